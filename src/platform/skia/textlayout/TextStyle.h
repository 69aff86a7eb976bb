#pragma once

#include "platform/skia/core/SkColor.h"
#include "platform/skia/core/SkString.h"

#include <vector>

namespace skia::textlayout
{
/** An OpenType feature switched on (1) or off (0) for a run, e.g. "tnum". */
struct FontFeature
{
    SkString fName;
    int fValue;
};

/** How a run of paragraph text looks: font families in order of
    preference, size in pixels, colour and font features.

    Defaults: the family "sans-serif", size 14, white.
*/
class TextStyle
{
public:
    TextStyle();

    SkColor getColor() const { return color; }
    void setColor (SkColor newColor) { color = newColor; }

    const std::vector<SkString>& getFontFamilies() const { return families; }
    void setFontFamilies (std::vector<SkString> newFamilies) { families = std::move (newFamilies); }

    SkScalar getFontSize() const { return fontSize; }

    /** A size that is not positive and finite is ignored. */
    void setFontSize (SkScalar size);

    const std::vector<FontFeature>& getFontFeatures() const { return features; }
    void addFontFeature (const SkString& fontFeature, int value) { features.push_back ({ fontFeature, value }); }
    void resetFontFeatures() { features.clear(); }

private:
    std::vector<SkString> families;
    std::vector<FontFeature> features;
    SkScalar fontSize = 14;
    SkColor color = SK_ColorWHITE;
};
} // namespace skia::textlayout
