#pragma once

#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>
#include <vector>

/** The factory presets that ship with the product: sections of presets, each
    preset given by what it changes from the table defaults. The generator
    writes them as the factory preset file; the measuring tool renders a test
    signal through the engine with each. */
struct FactoryPreset
{
    const char* name;
    const char* note;
    const char* uuid;
    std::vector<std::pair<KilnParam::Index, float>> changes; ///< plain values that differ from the table defaults
    bool stereoInputOnly = false;                            ///< makes no sense with a mono input (both sides carry the same signal)
};

struct FactorySection
{
    const char* name;
    const char* about;
    std::vector<FactoryPreset> presets;
};

/** Every section, in the order the file lists them. */
const std::vector<FactorySection>& factoryPresetSections();

/** The 28 plain values of a preset: the table defaults with its changes. */
std::array<float, kilnNumParameters> plainValuesOf (const FactoryPreset& preset);

/** The factory preset file's document. */
nlohmann::json factoryPresetDocument();
