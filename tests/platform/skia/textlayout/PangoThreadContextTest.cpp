/*
 * Asks for Pango contexts from two threads and for two font environments, and compares the
 * pointers. Asking again on one thread gives the same context, while another thread gets a
 * different one with its own font map.
 */
#include "platform/skia/textlayout/PangoThreadContext.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using skia::textlayout::TypefaceFontProvider;
using sklayer::FontEnvironment;
using sklayer::pangoContextFor;

std::shared_ptr<const FontEnvironment> someFonts()
{
    auto provider = sk_make_sp<TypefaceFontProvider>();
    provider->registerTypeface (swivel_test::boxesTypeface(), SkString ("TestBoxes"));
    return std::make_shared<const FontEnvironment> (provider, nullptr);
}
} // namespace

TEST (PangoThreadContextTest, EachThreadHasAContextOfItsOwnPerEnvironment)
{
    const auto fonts = someFonts();
    PangoContext* here = pangoContextFor (fonts);
    ASSERT_NE (here, nullptr);
    EXPECT_EQ (pangoContextFor (fonts), here);

    PangoContext* there = nullptr;
    std::thread other ([&] { there = pangoContextFor (fonts); });
    other.join();
    EXPECT_NE (there, nullptr);
    EXPECT_NE (there, here);
    EXPECT_NE (pango_context_get_font_map (there), pango_context_get_font_map (here));

    // Built in the same way with the same family name, yet a separate environment object, so it
    // gets a separate context.
    const auto otherFonts = someFonts();
    EXPECT_NE (pangoContextFor (otherFonts), here);
    EXPECT_EQ (pangoContextFor (nullptr), nullptr);
}
