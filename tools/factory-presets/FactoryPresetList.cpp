/*
 * Holds the factory presets as a table of sections and turns them into one JSON document. A preset
 * in the table lists only the parameters it changes; plainValuesOf fills in the rest from the
 * defaults in parameterInfoTable, and factoryPresetDocument writes the complete set for each
 * preset. Sections and presets keep their table order in the document, since both become JSON
 * arrays. The table is built during static initialization, so static initializers in other source
 * files must not rely on it being filled.
 */
#include "FactoryPresetList.h"

#include "product/KilnPluginInfo.h"

#include <string>

namespace
{
using namespace KilnParam;

// Methods other than the one a preset shows are set to amount 0, so that
// each placement preset is heard through its own method alone.
const std::vector<FactorySection> sections = {
    { "Start",
      "The plain starting point.",
      {
          { "Default", "Every control at its starting value: the signal passes unchanged.", "3f6c2a1e-8b4d-4c7a-9e21-5d0b7a41c9e3", {} },
      } },
    { "Place a Mono Source",
      "Each panning method on its own, then all four together.",
      {
          { "Level Half Left", "Level pan: the left side 2 dB up, the right side 5 dB down.", "fb2e32c1-6408-4bd3-aea1-a09caebc8acc", { { MasterPan, -50.0f } } },
          { "Level Hard Right", "Level pan: only the right side sounds, 3 dB up.", "38e5e617-2a46-452f-b770-687a07237b92", { { MasterPan, 100.0f } } },
          { "Delay Left", "Delay pan: the right side arrives 0.65 ms late, at equal level.", "3a48ba88-0fca-4455-9472-d5d507ff0747", { { MasterPan, -100.0f }, { LevelPanAmt, 0.0f }, { DelayPanAmt, 100.0f } } },
          { "Spectral Right", "Spectral pan: the left side loses its highs, as behind a head.", "b88fd34e-a40d-44b5-bc26-11bcd105b0bb", { { MasterPan, 70.0f }, { LevelPanAmt, 0.0f }, { SpectralPanAmt, 100.0f } } },
          { "Phase Left", "Phase pan: the sides differ in phase only; their levels stay equal.", "2e9b5c0f-1b97-4ff7-9089-0719868334e3", { { MasterPan, -70.0f }, { LevelPanAmt, 0.0f }, { PhasePanAmt, 100.0f } } },
          { "Natural Left", "All four methods at once: a source well to the left.", "8dbc1fd0-7237-4023-8839-6762b5c46d73", { { MasterPan, -60.0f }, { LevelPanAmt, 60.0f }, { DelayPanAmt, 60.0f }, { SpectralPanAmt, 60.0f }, { PhasePanAmt, 60.0f } } },
          { "Natural Right", "All four methods at once: a source well to the right.", "4456b0b5-1043-4ce3-9a35-bd7b996680eb", { { MasterPan, 60.0f }, { LevelPanAmt, 60.0f }, { DelayPanAmt, 60.0f }, { SpectralPanAmt, 60.0f }, { PhasePanAmt, 60.0f } } },
      } },
    { "Width",
      "Narrow or widen a stereo source.",
      {
          { "Mono", "Both sides carry the mid signal: no stereo image.", "83075b2f-efdb-45c3-bf95-825acfdd0123", { { StereoWidth, 0.0f } }, true },
          { "Narrow", "The side signal 3 dB down: a narrower image.", "44639701-a5d1-414c-b4ac-9361f0250478", { { StereoWidth, 50.0f } }, true },
          { "Wide", "The side signal 3 dB up: a wider image.", "81ef51a2-d35f-463d-91f2-870035f908f8", { { StereoWidth, 150.0f } }, true },
          { "Extra Wide", "The side signal 6 dB up: a much wider image.", "cfe5a1d3-9bb5-41ac-8219-843df8315076", { { StereoWidth, 200.0f } }, true },
      } },
    { "Fixes",
      "Repairs for recordings with swapped, inverted or uneven channels.",
      {
          { "Swap Channels", "Left and right change places.", "39bd9555-f62f-43b6-ac64-1e1684e34e40", { { FlipLR, 1.0f } }, true },
          { "Invert Left Polarity", "Turns the left side upside down.", "6f8620f9-0727-4d0b-adfe-8f4aa5a42d11", { { LeftPolarity, 1.0f } } },
          { "Invert Right Polarity", "Turns the right side upside down.", "b3e24764-d068-4469-9495-7f3c2eef9cdf", { { RightPolarity, 1.0f } } },
          { "Left Side Down 3 dB", "Evens out a recording whose left side is too loud.", "349b6f20-97c4-4256-a11b-1ab85f1897d6", { { LeftTrim, -3.0f } } },
          { "Right Side Down 3 dB", "Evens out a recording whose right side is too loud.", "c395dd53-d40b-4f8d-a5cf-16932572dcb5", { { RightTrim, -3.0f } } },
          { "Input Pad 6 dB", "Lowers a hot input by 6 dB before the panning.", "1e4514ab-9c75-4287-8d00-cafc147404e1", { { PreprocessInputGain, -6.0f } } },
      } },
};

// The key is the parameter's index in decimal, not its name, so renumbering the parameters changes
// what an already written document means.
std::string valueKey (unsigned int index)
{
    return std::to_string (index);
}
} // namespace

const std::vector<FactorySection>& factoryPresetSections()
{
    return sections;
}

// Starts from the defaults and lays the preset's changes over them. A new default therefore
// reaches every preset that doesn't list the parameter: Delay Left sets three values and takes its
// spectral and phase amounts from the table.
std::array<float, kilnNumParameters> plainValuesOf (const FactoryPreset& preset)
{
    std::array<float, kilnNumParameters> values {};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = parameterInfoTable.at (i).defaultValue;
    // If a parameter is listed twice, the later entry wins. An index past the end makes at() throw
    // std::out_of_range; the value itself is stored without a range check.
    for (const auto& [index, value] : preset.changes)
        values.at (index) = value;
    return values;
}

nlohmann::json factoryPresetDocument()
{
    // Created as an array explicitly, because a default-constructed json is null and an empty list
    // would then be written as null instead of [].
    auto sectionList = nlohmann::json::array();

    for (const auto& section : sections)
    {
        auto presets = nlohmann::json::array();

        for (const auto& preset : section.presets)
        {
            nlohmann::json values = nlohmann::json::object();
            const auto plain = plainValuesOf (preset);
            // Every parameter is written, also those left at their default. Widening float to
            // double is exact, so a value such as 0.1f would appear as 0.10000000149011612, not
            // 0.1.
            for (unsigned int i = 0; i < plain.size(); ++i)
                values[valueKey (i)] = static_cast<double> (plain[i]);

            nlohmann::json object = { { "name", preset.name }, { "note", preset.note }, { "uuid", preset.uuid }, { "values", values } };
            // Gives [[2, 2]], a list holding one pair. A preset without the flag gets no channels
            // key at all, rather than an empty list.
            if (preset.stereoInputOnly)
                object["channels"] = nlohmann::json::array ({ nlohmann::json::array ({ 2, 2 }) });
            presets.push_back (std::move (object));
        }

        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // so this appends one object with three keys.
        sectionList.push_back ({ { "section", section.name }, { "about", section.about }, { "presets", presets } });
    }

    const auto& info = KilnPluginInfo::get();
    // The same rule makes the outer braces an object with the product code as its single key. The
    // favorite comes from the plugin info and is not looked up in the sections here.
    return { { info.productCode, { { "favorite", info.defaultPresetUuid }, { "sections", sectionList } } } };
}
