#pragma once

/** Weight, width and slant asked of a font manager; the layer matches
    families in their normal style. */
class SkFontStyle
{
public:
    enum Weight
    {
        kNormal_Weight = 400
    };
    enum Width
    {
        kNormal_Width = 5
    };
    enum Slant
    {
        kUpright_Slant
    };

    constexpr SkFontStyle() = default;
    static constexpr SkFontStyle Normal() { return {}; }

    constexpr int weight() const { return kNormal_Weight; }
    constexpr int width() const { return kNormal_Width; }
    constexpr Slant slant() const { return kUpright_Slant; }
};
