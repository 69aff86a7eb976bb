/*
 * Gives typed access to single keys on top of the current user's PrefStore. A read fetches the
 * JSON value, checks its kind, then narrows it to an int or a bounded text, clearing found if any
 * step fails. Writes only reach the store's pending changes, which later reads in this process see
 * at once; cfPreferencesSynchronize has to follow for them to reach the file.
 */
#include "platform/prefs/PrefType.h"

#include "platform/prefs/PrefStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace
{
bool hasType (const nlohmann::json& value, PrefValueType type)
{
    switch (type)
    {
        // True for integers and floating-point numbers alike, but not for booleans.
        case PrefValueType::number: return value.is_number();
        case PrefValueType::text: return value.is_string();
    }

    return false;
}

/** The number as an int when it is exactly one. */
std::optional<int> exactInt (const nlohmann::json& number)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();

    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 range would not survive the signed conversion. 3000000000 arrives here and is refused,
    // being above 2147483647.
    if (number.is_number_unsigned())
    {
        const auto value = number.get<std::uint64_t>();
        return value <= static_cast<std::uint64_t> (highest) ? std::optional<int> (static_cast<int> (value)) : std::nullopt;
    }

    if (number.is_number_integer())
    {
        const auto value = number.get<std::int64_t>();
        return value >= lowest && value <= highest ? std::optional<int> (static_cast<int> (value)) : std::nullopt;
    }

    const auto value = number.get<double>();

    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined. 1.0 passes; 1.5 differs from its truncated value 1 and is refused.
    if (! std::isfinite (value) || value != std::trunc (value) || value < lowest || value > highest)
        return std::nullopt;

    return static_cast<int> (value);
}
} // namespace

std::string cfPreferencesDomain (const std::string& suffix)
{
    if (suffix.empty())
        return makerPreferencesDomain;

    return std::string (makerPreferencesDomain) + "." + suffix;
}

void cfPreferencesSetValue (const std::string& domain, const std::string& key, const nlohmann::json& value)
{
    PrefStore::forCurrentUser().setValue (domain, key, value);
}

bool cfPreferencesSynchronize (const std::string& domain)
{
    return PrefStore::forCurrentUser().synchronize (domain);
}

PrefType::PrefType (std::string domainName, std::string keyName)
    : key (std::move (keyName)), domain (std::move (domainName))
{
}

bool PrefType::copyTypedAppValue (const std::string& domain, const std::string& key,
                                  PrefValueType type, nlohmann::json* value)
{
    // The store is looked up on each call, so a PrefType object follows a change of the
    // configuration folder.
    auto stored = PrefStore::forCurrentUser().copyValue (domain, key);

    if (! stored.has_value() || ! hasType (*stored, type))
        return false;

    *value = std::move (*stored);
    return true;
}

int PrefType::readInt()
{
    nlohmann::json number;
    found = copyTypedAppValue (domain, key, PrefValueType::number, &number);

    if (! found)
        return 0;

    const auto value = exactInt (number);
    // A number of the right kind can still fail here, so found is set a second time.
    found = value.has_value();
    return value.value_or (0);
}

std::string PrefType::readString()
{
    nlohmann::json text;
    found = copyTypedAppValue (domain, key, PrefValueType::text, &text);

    if (! found)
        return {};

    auto value = text.get<std::string>();

    // Measures the whole stored text, including what follows a NUL, before the cut below.
    if (value.size() > maxTextBytes)
    {
        found = false;
        return {};
    }

    // Without a NUL, find returns npos, the largest size_t, and min keeps the full length.
    value.resize (std::min (value.size(), value.find ('\0')));
    return value;
}

void PrefType::writeInt (int value)
{
    cfPreferencesSetValue (domain, key, value);
    // Says that a value is recorded, not that it has been saved.
    found = true;
}

void PrefType::writeString (const std::string& value)
{
    cfPreferencesSetValue (domain, key, value);
    found = true;
}
