#pragma once

#include "core/types/LYRChecked.h"
#include "product/KilnParameterTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/** The loaded presets in plain C++: what the preset files give, before the
    preset controller turns the texts into JUCE strings.

    A preset's identity is its uuid text, never its name or position. */

/** One loaded preset. */
struct KilnPresetRecord
{
    int32_t sectionIndex = 0; ///< the section that lists it
    std::string name;
    std::string note; ///< empty when the file gives none
    std::string uuid; ///< empty when the file gives none
    /** Per parameter index: the stored plain value on the normalised scale
        (0..1 inside the range, not clamped), or empty where the file stores
        no usable number. */
    std::array<LYRChecked<float>, kilnNumParameters> values;
    int32_t isUser = 0; ///< 1: from the user file; 0: from the factory file
};

/** One listed section: a run of consecutive presets of one file. */
struct KilnPresetSectionRecord
{
    std::string name;
    bool expanded = false; ///< whether the preset list shows it opened
    int32_t firstIndex = 0;
    int32_t count = 0; ///< at least 1
    int32_t endIndex = 0;
    int32_t isUser = 0;
};

/** The channel counts of the main buses (a missing bus counts 0). */
struct KilnChannelCounts
{
    int32_t inputs = 2;
    int32_t outputs = 2;
};

/** What one preset file contributes: its sections and presets (indices
    counted within the file) and its default-preset candidate. */
struct KilnPresetFileContents
{
    std::vector<KilnPresetSectionRecord> sections;
    std::vector<KilnPresetRecord> entries;
    std::vector<std::string> favourites; ///< the product object's "favorite", when it names one
};
