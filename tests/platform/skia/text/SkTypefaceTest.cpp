/*
 * Opens test fonts and asks the default font manager for system ones, then tells the resulting
 * typefaces apart by what they measure. Two helpers wrap a typeface in an SkFont and return either
 * the advance of a text or the bounds of its ink; the tests compare these between typefaces,
 * mostly as ratios. Identity, family names and the answers for fonts that cannot be opened are
 * checked directly. The manager tests rely on the fonts installed on the machine, DejaVu Sans and
 * Inter among them.
 */
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkFontMgr.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace swivel_test;

// The sum of the glyphs' advances in pixels. The length comes from strlen, so the text must be
// terminated and hold no NUL.
SkScalar advance (const sk_sp<SkTypeface>& typeface, const char* text, SkScalar size = 20)
{
    return SkFont (typeface, size).measureText (text, std::strlen (text), SkTextEncoding::kUTF8);
}

// Ink bounds come through measureText's last argument, and the advance it returns is dropped. The
// default size is twice that of advance(), which makes small differences in shape easier to see.
SkRect inkBounds (const sk_sp<SkTypeface>& typeface, const char* text, SkScalar size = 40)
{
    SkRect bounds;
    SkFont (typeface, size).measureText (text, std::strlen (text), SkTextEncoding::kUTF8, &bounds);
    return bounds;
}
} // namespace

TEST (SkTypefaceTest, FontsFreeTypeCannotOpenGiveNoTypeface)
{
    const auto font = readFile (testFontPath ("SwivelTestBoxes.ttf"));
    EXPECT_NE (SkTypeface::MakeFromData (font), nullptr);
    EXPECT_EQ (SkTypeface::MakeFromData (SkData::MakeWithCopy (font->data(), 100)), nullptr) << "truncated";
    EXPECT_EQ (SkTypeface::MakeFromData (SkData::MakeWithCopy ("not a font at all", 17)), nullptr);
    EXPECT_EQ (SkTypeface::MakeFromData (SkData::MakeWithCopy (nullptr, 0)), nullptr);
    EXPECT_EQ (SkTypeface::MakeFromData (nullptr), nullptr);
    // Face indices count from 0, so 3 asks for a fourth face, which this file does not have.
    EXPECT_EQ (SkTypeface::MakeFromData (font, 3), nullptr) << "no face 3";
    EXPECT_EQ (SkTypeface::MakeFromFile ("/nonexistent/font.ttf"), nullptr);
    // An existing file that is no font, unlike the missing path above. The path is relative to the
    // font folder, and it tests this case just as long as a file is there.
    EXPECT_EQ (SkTypeface::MakeFromFile (testFontPath ("../CMakeLists.txt").c_str()), nullptr);
    EXPECT_EQ (SkTypeface::MakeFromFile (nullptr), nullptr);

    // A font without a typeface falls back to the default one.
    EXPECT_GT (SkFont (nullptr, 20).measureText ("Hello", 5, SkTextEncoding::kUTF8), 20.0f);
}

TEST (SkTypefaceTest, EveryTypefaceHasItsOwnIdentity)
{
    // Two typefaces from the same font must still have different IDs, so anything keyed by the ID
    // keeps them apart. The same goes for a clone at another variation position.
    const auto a = boxesTypeface();
    const auto b = boxesTypeface();
    const auto clone = withAxes (interTypeface(), { { wght, 700 } });
    EXPECT_NE (a->uniqueID(), b->uniqueID());
    EXPECT_NE (clone->uniqueID(), a->uniqueID());
}

TEST (SkTypefaceTest, VariationPositionsChangeWeightSlantAndWidth)
{
    const auto inter = interTypeface();
    const char* text = "Hamburgefonstiv";
    const SkScalar regular = advance (inter, text);

    EXPECT_GT (advance (withAxes (inter, { { wght, 800 } }), text), regular * 1.04f) << "heavier is wider";
    // An axis value past the end of its range is pulled back to the end. 5000 gives the very
    // advance of 900, so exact equality is asked for.
    EXPECT_EQ (advance (withAxes (inter, { { wght, 5000 } }), text), advance (withAxes (inter, { { wght, 900 } }), text)) << "clamped";
    EXPECT_EQ (advance (withAxes (inter, { { SkSetFourByteTag ('X', 'X', 'X', 'X'), 3 } }), text), regular) << "unknown axes are ignored";

    // A slant leans the capital I to the right: its ink grows wider.
    EXPECT_GT (inkBounds (withAxes (inter, { { slnt, -10 } }), "I").width(), inkBounds (inter, "I").width() + 3);

    // Inter has no width axis: it is synthesised, advances and outlines alike.
    const auto narrow = withAxes (inter, { { wdth, 50 } });
    EXPECT_NEAR (advance (narrow, text), regular * 0.5f, 0.01f);
    EXPECT_NEAR (inkBounds (narrow, "H").width(), inkBounds (inter, "H").width() * 0.5f, 0.5f);
    EXPECT_NEAR (inkBounds (narrow, "H").height(), inkBounds (inter, "H").height(), 0.01f);

    // Clones keep the position of the typeface they come from.
    const auto heavyThenNarrow = withAxes (withAxes (inter, { { wght, 800 } }), { { wdth, 50 } });
    // Had the second clone started again from the default position, it would measure half of the
    // regular advance. The heavy text is more than 4% wider than that, far outside the tolerance
    // of 0.01.
    EXPECT_NEAR (advance (heavyThenNarrow, text), advance (withAxes (inter, { { wght, 800 } }), text) * 0.5f, 0.01f);
}

TEST (SkTypefaceTest, TheDefaultManagerMatchesFamiliesAndFallsBackByCharacter)
{
    const auto manager = SkFontMgr::RefDefault();
    EXPECT_NE (manager->matchFamilyStyle ("DejaVu Sans", SkFontStyle()), nullptr);
    EXPECT_NE (manager->matchFamilyStyle (nullptr, SkFontStyle()), nullptr);

    // The character asked for is the Hebrew letter alef, written as the UTF-8 bytes D7 90 below.
    // The family named need not contain it; the manager may answer with another font that does.
    const auto hebrew = manager->matchFamilyStyleCharacter ("Swivel Test Boxes", SkFontStyle(), nullptr, 0, 0x05D0);
    ASSERT_NE (hebrew, nullptr);
    EXPECT_GT (advance (hebrew, "\xD7\x90"), 5.0f);
    // Unicode ends at 0x10FFFF, so the next value is no character and no font can be found for it.
    EXPECT_EQ (manager->matchFamilyStyleCharacter (nullptr, SkFontStyle(), nullptr, 0, 0x110000), nullptr);
}

TEST (SkTypefaceTest, TheDefaultManagerMatchesTheAskedWeightAndSlant)
{
    const auto manager = SkFontMgr::RefDefault();
    const auto regular = manager->matchFamilyStyle ("Inter", SkFontStyle::Normal());
    const auto bold = manager->matchFamilyStyle ("Inter", SkFontStyle::Bold());
    const auto italic = manager->matchFamilyStyle ("Inter", SkFontStyle (SkFontStyle::kNormal_Weight, SkFontStyle::kNormal_Width, SkFontStyle::kItalic_Slant));
    // These have to stop the test: an SkFont without a typeface falls back to the default one, so
    // the helpers would go on and compare widths of the wrong font.
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    ASSERT_NE (italic, nullptr);
    EXPECT_GT (advance (bold, "Hamburgefonstiv"), advance (regular, "Hamburgefonstiv") * 1.04f) << "heavier is wider";
    EXPECT_GT (inkBounds (italic, "I").width(), inkBounds (regular, "I").width() + 3) << "the italic leans";

    // Fallback asks in the style too.
    const auto boldFallback = manager->matchFamilyStyleCharacter ("DejaVu Sans", SkFontStyle::Bold(), nullptr, 0, 0x05D0);
    const auto normalFallback = manager->matchFamilyStyleCharacter ("DejaVu Sans", SkFontStyle::Normal(), nullptr, 0, 0x05D0);
    ASSERT_NE (boldFallback, nullptr);
    ASSERT_NE (normalFallback, nullptr);
    // sk_sp compares by pointer, so bold and normal must yield two typeface objects for the same
    // character. An answer remembered without its style would hand the first one out again.
    EXPECT_NE (boldFallback, normalFallback);
    EXPECT_GT (inkBounds (boldFallback, "\xD7\x90").width(), inkBounds (normalFallback, "\xD7\x90").width());
}

TEST (SkTypefaceTest, FallbackAnswersAreKeptPerCharacterIncludingNone)
{
    const auto manager = SkFontMgr::RefDefault();
    // The null entry is deliberate: a language list with a gap in it must still give an answer.
    const char* languages[] { "en", nullptr, "he" };
    const auto first = manager->matchFamilyStyleCharacter ("Times", SkFontStyle::Bold(), languages, 3, 0x05D0);
    ASSERT_NE (first, nullptr);
    // The same question must return the same object and not merely an equal font.
    EXPECT_EQ (manager->matchFamilyStyleCharacter ("Times", SkFontStyle::Bold(), languages, 3, 0x05D0), first);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (manager->matchFamilyStyleCharacter ("Times", SkFontStyle::Bold(), languages, 3, 0x0378), nullptr) << "U+0378 is unassigned";
    // A malformed language tag must not spoil the match: 'A' still finds a font.
    const char* notALanguage[] { "no such language!" };
    EXPECT_NE (manager->matchFamilyStyleCharacter ("Times", SkFontStyle::Bold(), notALanguage, 1, 'A'), nullptr);
}

TEST (SkTypefaceTest, FamilyNamesComeFromTheFontAndSurviveCloning)
{
    // Reads the name stored in the font, which is independent of any alias it is registered under
    // in a font provider.
    const auto familyOf = [] (const sk_sp<SkTypeface>& typeface) {
        SkString name;
        typeface->getFamilyName (&name);
        return std::string (name.c_str());
    };
    EXPECT_EQ (familyOf (boxesTypeface()), "Swivel Test Boxes");
    EXPECT_EQ (familyOf (interTypeface()), "Inter");
    EXPECT_EQ (familyOf (withAxes (interTypeface(), { { wght, 800 }, { wdth, 50 } })), "Inter");
}
