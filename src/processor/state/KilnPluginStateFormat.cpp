/*
 * Turns the lock flags and MIDI bindings into compact JSON text and reads them back. Both readers
 * pass the text through parseBounded first, which yields a parsed value or nothing, so neither
 * handles a parse error itself. Each then walks the value in order, checking shape and type before
 * it takes an entry, and returns what it has gathered so far instead of failing.
 */
#include "processor/state/KilnPluginStateFormat.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace KilnPluginStateFormat
{
namespace
{
using Json = nlohmann::json;

/** The parsed text, or nothing for a text that is too long, nested too deeply or not JSON. */
std::optional<Json> parseBounded (const std::string& text)
{
    if (text.empty() || text.size() > maximumTextLength)
        return std::nullopt;

    bool tooDeep = false;
    // Returning false only drops the value being parsed; the parser still runs on through the
    // text. The remainder could pass for valid JSON with pieces missing, so the flag lives outside
    // the lambda and the whole result is refused below.
    auto limitDepth = [&tooDeep] (int depth, Json::parse_event_t, Json&) {
        if (depth > maximumNestingDepth)
            tooDeep = true;
        return ! tooDeep;
    };

    auto parsed = Json::parse (text, limitDepth, false, false);
    if (tooDeep || parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

bool isInteger (const Json& value)
{
    return value.is_number_integer(); // signed or unsigned, never a fraction
}

/** A JSON integer as a 64-bit value; unsigned values beyond int64 become -1 (never valid). */
int64_t integerOf (const Json& value)
{
    if (value.is_number_unsigned())
    {
        const auto unsignedValue = value.get<uint64_t>();
        return unsignedValue > static_cast<uint64_t> (INT64_MAX) ? -1 : static_cast<int64_t> (unsignedValue);
    }
    return value.get<int64_t>();
}

bool hasBindingShape (const Json& element)
{
    // The order of the tests matters: each size is confirmed before an element is indexed, since
    // reading past the end of a const JSON array is undefined.
    return element.is_array() && element.size() == 2 && element[0].is_array() && element[0].size() == 2
           && isInteger (element[0][0]) && isInteger (element[0][1]) && isInteger (element[1]);
}

std::optional<KilnMidiMessageType> messageTypeOf (int64_t type)
{
    // Compared as a 64-bit value before the cast, so a large number cannot be narrowed into a
    // known type. None passes here and is left to isValidBinding.
    if (type < 0 || type > static_cast<int64_t> (KilnMidiMessageType::None))
        return std::nullopt;
    return static_cast<KilnMidiMessageType> (type);
}
} // namespace

//==============================================================================
std::string lockStatesToText (const LockStates& locks)
{
    Json object = Json::object(); // keys kept in text order
    for (std::size_t i = 0; i < locks.size(); ++i)
        object[std::to_string (i)] = locks[i];
    return object.dump();
}

LockStates lockStatesFromText (const std::string& text)
{
    LockStates locks {};
    const auto parsed = parseBounded (text);
    if (! parsed || ! parsed->is_object())
        return locks;

    // With {"0":true,"2":true} flag 0 is set, key "1" is missing and the loop stops, so flag 2
    // stays off.
    for (std::size_t i = 0; i < locks.size(); ++i)
    {
        const auto entry = parsed->find (std::to_string (i));
        if (entry == parsed->end() || ! entry->is_boolean())
            break;
        locks[i] = entry->get<bool>();
    }
    return locks;
}

//==============================================================================
std::string midiMapToText (const KilnMidiMap& map)
{
    Json entries = Json::array();
    for (const auto& [key, index] : map)
        if (KilnMidiMapping::isValidBinding (key.first, key.second, index))
            entries.push_back (Json::array ({ Json::array ({ static_cast<int32_t> (key.first), key.second }), index }));
    return entries.dump();
}

KilnMidiMap midiMapFromText (const std::string& text)
{
    KilnMidiMap map;
    const auto parsed = parseBounded (text);
    if (! parsed || ! parsed->is_array())
        return map;

    // In [[[1,74],3],[[1,75],28],5,[[2,60],4]] the first binding is stored, the second is skipped
    // for its index 28, and the bare 5 ends the loop before the note binding is reached.
    for (const auto& element : *parsed)
    {
        if (! hasBindingShape (element))
            break;

        const auto type = messageTypeOf (integerOf (element[0][0]));
        const auto number = integerOf (element[0][1]);
        const auto index = integerOf (element[1]);
        if (! type || ! KilnMidiMapping::isValidBinding (*type, number, index))
            continue;

        map[{ *type, static_cast<int32_t> (number) }] = static_cast<uint32_t> (index);
    }
    return map;
}
} // namespace KilnPluginStateFormat
