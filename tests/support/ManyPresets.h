#pragma once
// Large preset documents for benchmarks: sections of given sizes, presets
// named "<prefix> preset <n>" with uuids "<prefix>-<n>", every third with a
// note.
//
//   auto user = swivel_test::manyPresetsDocument ({ 500, 250, 150, 100 }, "User");

#include "support/PresetFixtures.h"

#include <string>
#include <vector>

namespace swivel_test
{
inline json manyPresetsDocument (const std::vector<int>& sizes, const std::string& prefix)
{
    std::vector<json> sections;
    int n = 0;
    for (int size : sizes)
    {
        std::vector<json> presets;
        for (int p = 0; p < size; ++p, ++n)
        {
            auto preset = presetObject (prefix + " preset " + std::to_string (n), prefix + "-" + std::to_string (n));
            if (n % 3 == 0)
                preset["note"] = "a note that makes the row's text longer";
            presets.push_back (preset);
        }
        sections.push_back (sectionObject (prefix + " section " + std::to_string (sections.size()), presets));
    }
    return presetDocument (sections);
}
} // namespace swivel_test
