/*
 * Makes the font of a text style while the constructor initialises its members: the id's typeface
 * is looked up, moved to the given axis coordinates if there are any, and wrapped in a font with
 * fixed rendering settings. The remaining arguments are stored as given.
 */
#include "gui/foundation/text/KilnTextStyle.h"

namespace
{
sk_sp<SkTypeface> typefaceWithAxes (sk_sp<SkTypeface> typeface, const std::vector<KilnAxisCoordinate>& axes)
{
    // Without coordinates the shared typeface itself is used and no clone is made; a null typeface
    // passes through, as there is nothing to clone.
    if (axes.empty() || typeface == nullptr)
        return typeface;
    // The position only points into axes, which must stay alive until makeClone() returns.
    const SkFontArguments::VariationPosition position { axes.data(), static_cast<int> (axes.size()) };
    auto positioned = typeface->makeClone (SkFontArguments().setVariationDesignPosition (position));
    // A face that cannot be cloned at the position is used as it was, so the style keeps a font to
    // draw with.
    return positioned != nullptr ? positioned : typeface;
}

SkFont fontOf (sk_sp<SkTypeface> typeface, float size)
{
    SkFont font (std::move (typeface), size);
    font.setEdging (SkFont::Edging::kSubpixelAntiAlias);
    font.setHinting (SkFontHinting::kNone);
    font.setSubpixel (true);
    return font;
}
} // namespace

KilnTextStyle::KilnTextStyle (int32_t id, uint32_t textColour, int32_t textJustification, uint32_t textOutlineColour,
                              int32_t textOutlineWidth, float textSize, const std::vector<KilnAxisCoordinate>& axes,
                              const KilnTypefaces& typefaces) : fontId (id),
                                                                font (fontOf (typefaceWithAxes (typefaces.typefaceForFontId (id), axes), textSize)),
                                                                size (textSize),
                                                                colour (textColour),
                                                                justification (textJustification),
                                                                outlineColour (textOutlineColour),
                                                                outlineWidth (textOutlineWidth)
{
}
