#pragma once

#include <cstdint>

/** The font ids by which every text the editor draws names its typeface (the
    font id of a text style), 0 to 13. The ids are product data, so they never
    change; KilnFontFamilyNames gives each its family name. */
namespace KilnFontId
{
enum Id : int32_t
{
    textRegular = 0,
    textItalic = 1,
    textBold = 2,
    symbols = 3, ///< the glyphs of the toolbars, the arrows and the dismiss cross
    numbers = 4,
    numbersNarrow = 5, ///< shaped with stylistic set 1
    pluginSymbols = 6,
    textBoldNarrow = 7,
    textBoldNumbers = 8,
    textNarrowest = 9,
    textTableNumbers = 10,
    swissNumbers = 11,
    customEmbed = 12,
    textVariable = 13, ///< with it, the controls show units as glyphs

    count = 14
};
} // namespace KilnFontId
