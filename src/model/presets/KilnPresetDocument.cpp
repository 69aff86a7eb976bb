/*
 * Turns a parsed JSON document into flat preset records. The read function finds the product
 * object and walks its sections and presets, appending to one shared contents object in which each
 * section names a range of entries. A broken rule throws from any depth and is caught in read,
 * which then empties the contents. Stored values are normalised first, and parameters that follow
 * others are filled in afterwards. Since read looks only under the product code, an older document
 * has to go through migrateOlderLayout before it.
 */
#include "model/presets/KilnPresetDocument.h"

#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

using json = nlohmann::json;

namespace
{
/** A rule of the document that it breaks. */
struct RuleBroken : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** A channel count as the file gives it: any number or a boolean, truncated
    toward zero; numbers beyond the int range saturate (and match no bus). */
int32_t channelCountOf (const json& member)
{
    constexpr auto lowest = std::numeric_limits<int32_t>::min();
    constexpr auto highest = std::numeric_limits<int32_t>::max();

    if (member.is_boolean())
        return member.get<bool>() ? 1 : 0;
    // Unsigned numbers are tested first because the library also counts them as integers, and one
    // above the int64_t range would turn negative if read as signed. For example, 5000000000
    // becomes 2147483647.
    if (member.is_number_unsigned())
        return static_cast<int32_t> (std::min<uint64_t> (member.get<uint64_t>(), highest));
    if (member.is_number_integer())
        return static_cast<int32_t> (std::clamp<int64_t> (member.get<int64_t>(), lowest, highest));
    // Clamping comes before the cast, since converting an out-of-range double to an integer is
    // undefined. A value of 2.9 gives 2, and -0.5 gives 0.
    if (member.is_number_float())
        return static_cast<int32_t> (std::clamp (std::trunc (member.get<double>()), double (lowest), double (highest)));

    throw RuleBroken ("a channel count is not a number");
}

/** Whether a preset's "channels" leave it out for these buses: it lists at
    least one pair and none is (inputs, outputs). */
bool isMeantForOtherBuses (const json& preset, KilnChannelCounts buses)
{
    const auto channels = preset.find ("channels");

    if (channels == preset.end() || channels->is_null())
        return false;

    bool anyPair = false;

    for (const auto& element : *channels)
    {
        // The library gives a plain value size 1 and null size 0, so both are skipped here. An
        // object with two members gets past this test and breaks the rule below.
        if (element.size() != 2)
            continue;
        if (element.is_object())
            throw RuleBroken ("a \"channels\" element is an object");

        anyPair = true;
        const auto inputs = channelCountOf (element[0]);
        const auto outputs = channelCountOf (element[1]);

        // The first match ends the search, so later elements are not checked at all.
        if (inputs == buses.inputs && outputs == buses.outputs)
            return false;
    }

    // With buses (1, 1), [[1, 2], [2, 2]] leaves the preset out, while [] or [[1]] holds no pair
    // and so restricts nothing.
    return anyPair;
}

/** Whether an optional key that holds null counts as absent. */
enum class NullIsAbsent
{
    no,
    yes
};

/** The text of an optional key: empty when absent (or null, where null counts
    as absent); any other kind breaks the rule. */
std::string optionalText (const json& preset, const char* key, NullIsAbsent nullIsAbsent)
{
    const auto value = preset.find (key);

    if (value == preset.end() || (nullIsAbsent == NullIsAbsent::yes && value->is_null()))
        return {};
    if (! value->is_string())
        throw RuleBroken (std::string ("a preset's \"") + key + "\" is not a text");

    return value->get<std::string>();
}

std::array<LYRChecked<float>, kilnNumParameters> valuesOf (const json& preset)
{
    std::array<LYRChecked<float>, kilnNumParameters> values;
    const auto stored = preset.find ("values");

    if (stored == preset.end() || ! stored->is_object() || stored->empty())
        return values;

    for (uint32_t i = 0; i < kilnNumParameters; ++i)
    {
        const auto value = stored->find (std::to_string (i));

        // Keys are decimal parameter indices such as "0" or "12". A missing or non-numeric value
        // breaks no rule; its slot stays as constructed.
        if (value != stored->end() && value->is_number())
            values[i].set (parameterToNormalised (i, static_cast<float> (value->get<double>())));
    }

    return values;
}

/** Parameters whose table record makes them follow another parameter while a
    switch is on take that parameter's stored value (1 - it when inverted). */
void applyFollowingValues (std::array<LYRChecked<float>, kilnNumParameters>& values)
{
    // The array is changed in index order, so a parameter whose source has a lower index and was
    // itself replaced takes the replaced value.
    for (size_t i = 0; i < kilnNumParameters; ++i)
    {
        const auto& record = parameterInfoTable.at (i);

        if (! record.mirrorEnabled)
            continue;

        const auto k = static_cast<size_t> (record.mirrorSwitch);
        const auto j = static_cast<size_t> (record.mirrorSource);

        if (k >= kilnNumParameters || j >= kilnNumParameters)
            continue;

        // A source without a value leaves the parameter's own value in place. When inverted, a
        // source of 0.25 gives 0.75.
        if (values[k].isValid() && values[k].get() == 1.0f && values[j].isValid())
            values[i].set (record.linkInverted == 1 ? 1.0f - values[j].get() : values[j].get());
    }
}

void readPreset (const json& preset, int32_t isUser, KilnChannelCounts buses, KilnPresetFileContents& contents)
{
    if (! preset.is_object())
        throw RuleBroken ("a preset is not an object");

    const auto name = preset.find ("name");

    if (name == preset.end() || ! name->is_string())
        throw RuleBroken ("a preset has no \"name\" text");

    KilnPresetRecord record;
    record.name = name->get<std::string>();
    record.note = optionalText (preset, "note", NullIsAbsent::yes);
    record.uuid = optionalText (preset, "uuid", NullIsAbsent::no);

    // The texts are checked before this filter, so a malformed "note" or "uuid" breaks the
    // document even in a preset for other buses. Its values are not looked at.
    if (isMeantForOtherBuses (preset, buses))
        return;

    record.values = valuesOf (preset);
    applyFollowingValues (record.values);
    // readSection adds the section after its presets, so the current size is the index that
    // section will get.
    record.sectionIndex = static_cast<int32_t> (contents.sections.size());
    record.isUser = isUser;
    contents.entries.push_back (std::move (record));
}

void readSection (const json& section, int32_t isUser, KilnChannelCounts buses, KilnPresetFileContents& contents)
{
    if (! section.is_object())
        throw RuleBroken ("a section is not an object");

    const auto name = section.find ("section");

    if (name == section.end() || ! name->is_string())
        throw RuleBroken ("a section has no \"section\" text");

    const auto first = static_cast<int32_t> (contents.entries.size());

    if (const auto presets = section.find ("presets"); presets != section.end())
        for (const auto& preset : *presets)
            readPreset (preset, isUser, buses, contents);

    // If 5 entries exist and this section adds 3, it records first 5, count 3 and end 8. A section
    // that adds none is dropped, which leaves the next section index free for reuse.
    const auto count = static_cast<int32_t> (contents.entries.size()) - first;

    if (count > 0)
        contents.sections.push_back ({ name->get<std::string>(), false, first, count, first + count, isUser });
}

void readProduct (const json& product, int32_t isUser, KilnChannelCounts buses, KilnPresetFileContents& contents)
{
    // For the library, null and an empty array or object are empty and count as no favourite; a
    // number or boolean is not and breaks the rule.
    if (const auto favourite = product.find ("favorite"); favourite != product.end() && ! favourite->empty())
    {
        if (! favourite->is_string())
            throw RuleBroken ("\"favorite\" is not a text");
        contents.favourites.push_back (favourite->get<std::string>());
    }

    if (const auto sections = product.find ("sections"); sections != product.end())
        for (const auto& section : *sections)
            readSection (section, isUser, buses, contents);
}
} // namespace

namespace KilnPresetDocument
{
bool migrateOlderLayout (json& root)
{
    const auto& info = KilnPluginInfo::get();

    // An existing entry under the product code wins, so newer presets are not overwritten by the
    // older copy.
    if (! root.is_object() || ! root.contains (info.productNumber) || root.contains (info.productCode))
        return false;

    root[info.productCode] = root[info.productNumber];
    return true;
}

bool read (const json& root, int32_t isUser, KilnChannelCounts busChannels, KilnPresetFileContents* contents,
           std::string* problem)
{
    *contents = {};
    const auto product = root.find (KilnPluginInfo::get().productCode);

    // A document without this product is valid and gives no presets. That includes a root that is
    // not an object, as find then returns the end.
    if (product == root.end() || ! product->is_object())
        return true;

    try
    {
        readProduct (*product, isUser, busChannels, *contents);
        return true;
    }
    catch (const RuleBroken& broken)
    {
        *problem = std::string ("breaks a preset rule: ") + broken.what();
    }
    catch (const json::exception& e)
    {
        *problem = std::string ("breaks a preset rule: ") + e.what();
    }

    *contents = {};
    return false;
}
} // namespace KilnPresetDocument
