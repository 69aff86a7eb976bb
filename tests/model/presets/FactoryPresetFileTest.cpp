// The shipped factory preset file: what every preset holds, and the file
// through the real loader.

#include "model/presets/KilnPresetLoader.h"
#include "model/presets/KilnPresetText.h"
#include "model/presets/KilnPresetUuid.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using json = nlohmann::json;

namespace
{
// The path comes from a macro set by the build, so the tests read the file that ships and not a
// copy made for them.
const std::filesystem::path shippedFile = SWIVEL_FACTORY_PRESET_FILE;

// Parses the file afresh for each caller. A parse error is reported here with the parser's own
// text, and the caller then gets whatever root holds, so its next lookup with at() throws rather
// than passing quietly.
json shippedDocument()
{
    json root;
    std::string problem;
    EXPECT_TRUE (KilnPresetText::parse (*swivel_test::readBytes (shippedFile), &root, &problem)) << problem;
    return root;
}

bool isOnStep (size_t index, double value)
{
    const auto& record = parameterInfoTable.at (index);
    const double steps = (value - record.minValue) / record.fineStep.value();
    return std::abs (steps - std::round (steps)) < 1e-4;
}
} // namespace

TEST (FactoryPresetFile, IsStoredInTheWrittenForm)
{
    // Parsing and writing again must give back the same bytes, so a hand edit that changes only
    // layout fails here as well.
    EXPECT_EQ (KilnPresetText::written (shippedDocument()), *swivel_test::readBytes (shippedFile));
}

TEST (FactoryPresetFile, EveryPresetIsNamedIdentifiedAndHoldsAll28ValuesInRangeOnTheirSteps)
{
    const auto root = shippedDocument();
    ASSERT_EQ (root.size(), 1u) << "the root holds only the product's object";
    const auto& product = root.at ("RQ4M");
    EXPECT_EQ (product.at ("favorite"), KilnPluginInfo::get().defaultPresetUuid);

    // Uuids are collected across the whole file, names afresh for each section: two sections may
    // share a preset name, but no two presets share a uuid.
    std::set<std::string> uuids;
    size_t count = 0;
    for (const auto& section : product.at ("sections"))
    {
        std::set<std::string> names;
        for (const auto& preset : section.at ("presets"))
        {
            ++count;
            const auto name = preset.at ("name").get<std::string>();
            const auto uuid = preset.at ("uuid").get<std::string>();
            EXPECT_FALSE (name.empty());
            EXPECT_TRUE (names.insert (name).second) << name << " twice in " << section.at ("section");
            EXPECT_FALSE (preset.at ("note").get<std::string>().empty()) << name;
            EXPECT_TRUE (isRandomPresetUuid (uuid)) << name << ": " << uuid;
            EXPECT_TRUE (uuids.insert (uuid).second) << uuid;

            const auto& values = preset.at ("values");
            // The exact count together with the lookups of each index below rules out both a
            // missing and a surplus key. It is an assertion because the lookups would throw on a
            // short list.
            ASSERT_EQ (values.size(), kilnNumParameters) << name;
            for (size_t i = 0; i < kilnNumParameters; ++i)
            {
                const auto& record = parameterInfoTable.at (i);
                const double value = values.at (std::to_string (i)).get<double>();
                EXPECT_GE (value, record.minValue) << name << " " << i;
                EXPECT_LE (value, record.maxValue) << name << " " << i;
                EXPECT_TRUE (isOnStep (i, value)) << name << " " << i << " " << value;
            }
            EXPECT_EQ (values.at ("0"), 1.0) << name << ": Master On/Off on";

            // The key is optional. Where it is present it has to name stereo in and stereo out
            // alone, which is what makes the mono-input load below leave the preset out.
            if (preset.contains ("channels"))
            {
                EXPECT_EQ (preset.at ("channels"), json::parse ("[[2,2]]")) << name;
            }
        }
    }
    EXPECT_GE (count, 15u);
}

TEST (FactoryPresetFile, LoadsWholeInAStereoInstanceWithDefaultAsItsDefault)
{
    const auto catalogue = KilnPresetLoader::load ({ { 0, shippedFile } }, { 2, 2 }, {});
    const auto root = shippedDocument();
    size_t stored = 0;
    // The count comes from the file itself, so adding a preset needs no change here. One preset
    // rejected or filtered by the loader makes the two sizes differ.
    for (const auto& section : root.at ("RQ4M").at ("sections"))
        stored += section.at ("presets").size();
    ASSERT_EQ (catalogue.entries.size(), stored);

    const auto& defaultEntry = catalogue.entries.at (catalogue.defaultIndex);
    EXPECT_EQ (defaultEntry.name, "Default");
    EXPECT_EQ (defaultEntry.uuid, KilnPluginInfo::get().defaultPresetUuid);
    // Entries hold normalised values, so each is converted back to plain units before it is
    // compared with the parameter table.
    for (uint32_t i = 0; i < kilnNumParameters; ++i)
        EXPECT_EQ (parameterFromNormalised (i, defaultEntry.values[i].get()), parameterInfoTable.at (i).defaultValue) << i;

    // One running index over the nested loops: the catalogue is flat, and the test relies on it
    // keeping the file's order of sections and presets.
    size_t e = 0;
    for (const auto& section : root.at ("RQ4M").at ("sections"))
        for (const auto& preset : section.at ("presets"))
        {
            const auto& entry = catalogue.entries.at (e++);
            for (uint32_t i = 0; i < kilnNumParameters; ++i)
            {
                // The file's number is a double and the conversion returns a float. Narrowing
                // first makes the exact comparison fair: 0.1 as a double does not equal 0.1 as a
                // float.
                const auto plain = static_cast<float> (preset.at ("values").at (std::to_string (i)).get<double>());
                EXPECT_EQ (parameterFromNormalised (i, entry.values[i].get()), plain) << entry.name << " " << i;
            }
        }
}

TEST (FactoryPresetFile, InAMonoInputInstanceOnlyThePresetsForStereoInputsAreLeftOut)
{
    const auto stereo = KilnPresetLoader::load ({ { 0, shippedFile } }, { 2, 2 }, {});
    const auto mono = KilnPresetLoader::load ({ { 0, shippedFile } }, { 1, 2 }, {});
    // Strictly fewer entries, so the shipped file must hold at least one preset that needs a
    // stereo input.
    EXPECT_LT (mono.entries.size(), stereo.entries.size());
    EXPECT_EQ (mono.entries.at (mono.defaultIndex).name, "Default");
}
