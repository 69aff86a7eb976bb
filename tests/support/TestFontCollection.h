#pragma once

// The test fonts of TestFonts.h as a paragraph font collection.

#include "platform/skia/textlayout/FontCollection.h"
#include "platform/skia/textlayout/TypefaceFontProvider.h"
#include "support/TestFonts.h"

namespace swivel_test
{
/** A collection of the test fonts only: "TestBoxes" (memory) and the Inter
    families "TestInter", "TestInterBold" (wght 800), "TestInterSlanted"
    (slnt -10) and "TestInterNarrow" (wdth 50, synthesised) from the file
    as assets; DejaVu Sans as the default manager's only font. */
inline sk_sp<skia::textlayout::FontCollection> testFontCollection()
{
    using namespace skia::textlayout;
    auto assets = sk_make_sp<TypefaceFontProvider>();
    const auto inter = interTypeface();
    assets->registerTypeface (boxesTypeface(), SkString ("TestBoxes"));
    assets->registerTypeface (inter, SkString ("TestInter"));
    assets->registerTypeface (withAxes (inter, { { wght, 800 } }), SkString ("TestInterBold"));
    assets->registerTypeface (withAxes (inter, { { slnt, -10 } }), SkString ("TestInterSlanted"));
    assets->registerTypeface (withAxes (inter, { { wdth, 50 } }), SkString ("TestInterNarrow"));
    auto fallback = sk_make_sp<TypefaceFontProvider>();
    fallback->registerTypeface (SkTypeface::MakeFromFile (dejaVuSansPath), SkString ("DejaVu Sans"));

    auto collection = sk_make_sp<FontCollection>();
    collection->setAssetFontManager (assets);
    collection->setDefaultFontManager (fallback);
    return collection;
}
} // namespace swivel_test
