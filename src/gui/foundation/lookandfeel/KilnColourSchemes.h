#pragma once

#include "gui/foundation/lookandfeel/KilnColorPalette.h"

#include "product/KilnParameterInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** The framework's own colour ids (JUCE's ids keep their JUCE names), named
    after what the window drawing paints with them. */
namespace KilnColourIds
{
inline constexpr int32_t brand = 0x03000001;
inline constexpr int32_t brandDeep = 0x03000002; ///< also the modal viewer's dimming
inline constexpr int32_t textOnBrand = 0x03000003;
inline constexpr int32_t textOnBrandDim = 0x03000004;
inline constexpr int32_t text = 0x03000005; ///< also the recolouring of drawn labels in menus
inline constexpr int32_t backgroundDeep = 0x03000006;
inline constexpr int32_t accentTranslucent = 0x03000007;
inline constexpr int32_t surfaceRaised = 0x03000008;
inline constexpr int32_t advancedPane = 0x03000009;
inline constexpr int32_t mainArea = 0x0300000B; ///< also the slider fill of control style 1
} // namespace KilnColourIds

/** The colours of the look and feel: a fixed list that is the same in both
    schemes, and the light and dark values of the scheme list.

    A scheme is 1 for dark; any other value (0 light, 2 automatic until the
    editor resolves it) reads as light. The lists hold JUCE colour ids as well
    (popup menus, tooltips, scroll bars, text editors, the toggle tick), so the
    look and feel keeps them in JUCE's colour table too.
*/
namespace KilnColourSchemes
{
using Pair = KilnColorPalette::Pair;

inline constexpr int light = 0;
inline constexpr int dark = 1;
inline constexpr int automatic = 2;

/** The colours that do not change with the scheme. */
const std::vector<Pair>& fixedColours();

/** The scheme list's colours for `scheme` (dark for 1, light otherwise). */
const std::vector<Pair>& schemeColours (int scheme);

/** The fixed list followed by the scheme list for `scheme`. */
std::vector<Pair> allColours (int scheme);

/** The opaque ARGB colour of a parameter's control in `scheme`: the
    parameter table's dark colour for the dark scheme, its light colour
    otherwise, each channel made a byte by KilnColourBytes::fromUnit. An index
    past the table throws std::out_of_range "array::at". */
uint32_t parameterColour (std::size_t parameterIndex, int scheme);

/** parameterColour() of a descriptor row (which may be a copy). */
uint32_t parameterColour (const KilnParameterInfo& row, int scheme);
} // namespace KilnColourSchemes
