#pragma once

#include <algorithm>

/** Weight, width and slant asked of a font manager.

    The weight is on the OpenType scale (100 thin, 400 normal, 700 bold,
    clamped to 0 to 1000), the width one of the nine OpenType width classes
    (1 ultra-condensed, 5 normal, 9 ultra-expanded, clamped to 1 to 9).
*/
class SkFontStyle
{
public:
    enum Weight
    {
        kInvisible_Weight = 0,
        kThin_Weight = 100,
        kExtraLight_Weight = 200,
        kLight_Weight = 300,
        kNormal_Weight = 400,
        kMedium_Weight = 500,
        kSemiBold_Weight = 600,
        kBold_Weight = 700,
        kExtraBold_Weight = 800,
        kBlack_Weight = 900,
        kExtraBlack_Weight = 1000
    };
    enum Width
    {
        kUltraCondensed_Width = 1,
        kExtraCondensed_Width = 2,
        kCondensed_Width = 3,
        kSemiCondensed_Width = 4,
        kNormal_Width = 5,
        kSemiExpanded_Width = 6,
        kExpanded_Width = 7,
        kExtraExpanded_Width = 8,
        kUltraExpanded_Width = 9
    };
    enum Slant
    {
        kUpright_Slant,
        kItalic_Slant,
        kOblique_Slant
    };

    constexpr SkFontStyle (int weight, int width, Slant slant) : styleWeight (std::clamp (weight, int (kInvisible_Weight), int (kExtraBlack_Weight))),
                                                                 styleWidth (std::clamp (width, int (kUltraCondensed_Width), int (kUltraExpanded_Width))),
                                                                 styleSlant (slant == kItalic_Slant || slant == kOblique_Slant ? slant : kUpright_Slant)
    {
    }

    /** Normal weight and width, upright. */
    constexpr SkFontStyle() = default;

    static constexpr SkFontStyle Normal() { return {}; }
    static constexpr SkFontStyle Bold() { return { kBold_Weight, kNormal_Width, kUpright_Slant }; }

    constexpr int weight() const { return styleWeight; }
    constexpr int width() const { return styleWidth; }
    constexpr Slant slant() const { return styleSlant; }

    friend constexpr bool operator== (const SkFontStyle& a, const SkFontStyle& b)
    {
        return a.styleWeight == b.styleWeight && a.styleWidth == b.styleWidth && a.styleSlant == b.styleSlant;
    }

private:
    int styleWeight = kNormal_Weight;
    int styleWidth = kNormal_Width;
    Slant styleSlant = kUpright_Slant;
};
