// The generated fonts under resources/fonts/, opened as the editor opens them
// (FreeType) and shaped as the controls shape text (HarfBuzz): every code point
// the product draws has a glyph with ink in the font that serves it, the
// narrow figures of 'ss01' are narrower, the plug-in symbols are CFF outlines,
// and a specimen sheet shows every font for a person to look at.

#include "model/text/KilnDisplayTextCore.h"
#include "product/KilnPluginInfo.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Shared by both font readers, Face and Shaper, which append a bare file name, so the trailing
// slash is needed.
const std::string fontFolder = std::string (SWIVEL_RESOURCES_DIR) + "/fonts/";

const char* const numbersFont = "LyrNumbersCompressed.ttf";   // font ids 3, 4, 5
const char* const symbolsFont = "PluginSymbols.otf";          // font id 6
const char* const customFont = "CustomEmbedFont.ttf";         // font id 12
const char* const staticTextFont = "InstalledTextStatic.ttf"; // font id 13
const char* const variableFont = "InstalledTextVariable.ttf"; // font ids 0 to 2, 7 to 11

/** The head table's creation and modification time of every generated font:
    2024-01-01 00:00, in seconds since 1904-01-01. */
constexpr FT_ULong fixedTimeStamp = 3786912000u;

// Keys handed to KilnDisplayText::symbolForUnit, which answers with the text that stands for the
// unit in a given symbol set. The order here is also the order of the unit glyphs on the specimen
// sheet.
const std::array<const char*, 11> unitTexts { "dB/Oct", "kHz", "Hz", "dB", "%", "s", "ms", "BPM", "x", "#", "b" };

/** Icons of the symbol font: menu symbols, toolbar and button glyphs. */
const std::vector<char32_t> iconCodePoints {
    0xE104,
    0xE110,
    0xE111,
    0xE113,
    0xE114,
    0xE118,
    0xE11B,
    0xE11C,
    0xE11D,
    0xE11E,
    0xE11F,
    0xE120,
    0xE207,
    0xE208,
    0xE238,
    0xE23A,
    0xE23B,
    0xE80A,
    0xE80B,
    0xE80C,
    0xE80D,
    0xE906,
    0xE907,
};

/** Characters of the editor's own texts besides ASCII: curly quotes, ellipsis,
    thin space, en dash, bullet. */
const std::vector<char32_t> textPunctuation { 0x201C, 0x201D, 0x2026, 0x2009, 0x2013, 0x2022 };

// Turns a UTF-8 text of exactly one character into its code point, and anything shorter or longer
// into 0. A unit answered as plain text, such as "ms", has a lead byte of length 1 but a size of
// 2, so it gives 0. The continuation bytes are taken as well formed.
char32_t decodeSingleCodePoint (std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    const auto lead = static_cast<unsigned char> (utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2
                                             : lead < 0xF0   ? 3
                                                             : 4;
    if (utf8.size() != length)
        return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. Each further byte adds six bits, so EE 84 84 runs 0xE, 0x384, 0xE104.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char> (utf8[i]) & 0x3F);
    return code;
}

/** The glyph of a unit text in a symbol set, as a code point. */
char32_t unitGlyph (const char* unit, int symbolSet)
{
    return decodeSingleCodePoint (KilnDisplayText::symbolForUnit (unit, symbolSet));
}

// Both ends are included: 0x20 to 0x7E gives 95 code points.
std::vector<char32_t> range (char32_t first, char32_t last)
{
    std::vector<char32_t> codes;
    for (auto c = first; c <= last; ++c)
        codes.push_back (c);
    return codes;
}

// Keeps the order of the lists and any duplicates; the specimen sheet draws the characters in just
// this order.
std::vector<char32_t> joined (std::initializer_list<std::vector<char32_t>> lists)
{
    std::vector<char32_t> all;
    for (const auto& list : lists)
        all.insert (all.end(), list.begin(), list.end());
    return all;
}

// Collects the glyphs set by set, in the order of unitTexts. Without the filter each unit gives
// one entry per set, so three sets give 33 entries, and a unit without a single-character symbol
// enters as 0, which the ink test then reports. With privateUseOnly, only codes in U+E000 to
// U+F8FF stay, which drops those zeros and ordinary characters.
std::vector<char32_t> unitGlyphs (std::initializer_list<int> sets, bool privateUseOnly)
{
    std::vector<char32_t> codes;
    for (int set : sets)
        for (const auto* unit : unitTexts)
            if (const auto code = unitGlyph (unit, set); ! privateUseOnly || (code >= 0xE000 && code <= 0xF8FF))
                codes.push_back (code);
    return codes;
}

// Characters that must have a glyph but may be blank. Everything else in a role's list has to draw
// something, the soft hyphen U+00AD of the Latin-1 range included.
bool isSpace (char32_t c) { return c == 0x20 || c == 0xA0 || c == 0x2009; }

/** A font and the code points the editor draws with it. */
struct FontRole
{
    const char* file;
    const char* fontIds; ///< which font ids it serves, as text
    std::vector<char32_t> codePoints;
};

// The table that the ink test and the specimen sheet both walk. A character the editor starts to
// draw has to be added here to be covered by them. The numbers font has the longest fixed part: 95
// ASCII characters, 2 extra signs, 23 icons and 33 unit glyphs make 153.
std::vector<FontRole> fontRoles()
{
    const auto ascii = range (0x20, 0x7E);
    const auto latin1 = range (0xA0, 0xFF);
    // The unit run of a value is set in font id 4 whatever the value's font, so
    // the numbers font carries the glyphs of all three sets.
    return {
        { numbersFont, "font ids 3, 4, 5", joined ({ ascii, { 0x2212, 0x2714 }, iconCodePoints, unitGlyphs ({ 0, 1, 2 }, false) }) },
        { symbolsFont, "font id 6", { U'A', U'D' } },
        { customFont, "font id 12", ascii },
        { staticTextFont, "font id 13", joined ({ ascii, latin1, textPunctuation, unitGlyphs ({ 1, 2 }, true) }) },
        { variableFont, "font ids 0, 1, 2, 7 to 11", joined ({ ascii, latin1, textPunctuation }) },
    };
}

std::string hex (char32_t c)
{
    // The longest result, "U+" with eight digits and the terminator, takes 11 characters.
    char text[16];
    std::snprintf (text, sizeof (text), "U+%04X", static_cast<unsigned> (c));
    return text;
}

/** One FreeType face of a generated font, closed with the library. */
class Face
{
public:
    // Throws when the library does not start, but a font that cannot be opened only leaves get()
    // null, so that a test can report it with its own message. Tests check get() before they use
    // the face.
    explicit Face (const std::string& file)
    {
        if (FT_Init_FreeType (&library) != 0)
            throw std::runtime_error ("FreeType did not start");
        if (FT_New_Face (library, (fontFolder + file).c_str(), 0, &face) != 0)
            face = nullptr;
    }

    ~Face()
    {
        // The face goes first: closing the library also destroys the faces that belong to it, so a
        // later FT_Done_Face would work on freed memory.
        if (face != nullptr)
            FT_Done_Face (face);
        FT_Done_FreeType (library);
    }

    // A copy would hold the same two handles and release them a second time.
    Face (const Face&) = delete;
    Face& operator= (const Face&) = delete;

    FT_Face get() const { return face; }
    FT_Library freeType() const { return library; }

    /** Number of contours of a character's glyph in font units; -1 without a glyph. */
    int contours (char32_t c) const
    {
        // Index 0 is the font's "missing glyph" and means that the character is not mapped. It
        // becomes -1, which keeps it apart from 0, a glyph that exists but has no outline, as a
        // space has. FT_LOAD_NO_SCALE lets the outline load without a pixel size being set first.
        const auto index = FT_Get_Char_Index (face, c);
        if (index == 0 || FT_Load_Glyph (face, index, FT_LOAD_NO_SCALE) != 0)
            return -1;
        return face->glyph->format == FT_GLYPH_FORMAT_OUTLINE ? face->glyph->outline.n_contours : 0;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

/** HarfBuzz's view of a generated font: advances of shaped text. */
class Shaper
{
public:
    explicit Shaper (const std::string& file)
    {
        auto* blob = hb_blob_create_from_file ((fontFolder + file).c_str());
        face = hb_face_create (blob, 0);
        // The face keeps its own reference to the blob, so only the reference held here is given
        // up.
        hb_blob_destroy (blob);
        // No scale is set, so the font keeps HarfBuzz's default, the units per em of the face.
        // That is why shape() returns advances in font units.
        font = hb_font_create (face);
    }

    ~Shaper()
    {
        hb_font_destroy (font);
        hb_face_destroy (face);
    }

    Shaper (const Shaper&) = delete;
    Shaper& operator= (const Shaper&) = delete;

    bool hasSubstitutionFeature (const char* tag) const
    {
        std::array<hb_tag_t, 64> tags {};
        // Goes in as the capacity of the array and comes back as the number of tags written, so
        // the loop below reads only filled entries. A feature listed after the first 64 tags would
        // not be found.
        unsigned count = static_cast<unsigned> (tags.size());
        hb_ot_layout_table_get_feature_tags (face, HB_OT_TAG_GSUB, 0, &count, tags.data());
        for (unsigned i = 0; i < count; ++i)
            if (tags[i] == hb_tag_from_string (tag, -1))
                return true;
        return false;
    }

    /** (glyph id, x advance in font units) of each glyph of a shaped text. */
    std::vector<std::pair<unsigned, int>> shape (const char* text, const char* feature = nullptr) const
    {
        auto* buffer = hb_buffer_create();
        hb_buffer_add_utf8 (buffer, text, -1, 0, -1);
        // Derives direction, script and language from the text itself; shaping needs the direction
        // to be set.
        hb_buffer_guess_segment_properties (buffer);
        hb_feature_t features[1];
        // With no feature, or one that does not parse, the count is 0 and the uninitialised array
        // entry is not read.
        const unsigned featureCount = feature != nullptr && hb_feature_from_string (feature, -1, &features[0]) ? 1 : 0;
        hb_shape (font, buffer, features, featureCount);
        unsigned count = 0;
        const auto* infos = hb_buffer_get_glyph_infos (buffer, &count);
        const auto* positions = hb_buffer_get_glyph_positions (buffer, &count);
        std::vector<std::pair<unsigned, int>> glyphs;
        // After shaping, the codepoint field holds a glyph index of the font and no longer a
        // character. Both arrays belong to the buffer, so the values are copied out before it is
        // destroyed.
        for (unsigned i = 0; i < count; ++i)
            glyphs.emplace_back (infos[i].codepoint, positions[i].x_advance);
        hb_buffer_destroy (buffer);
        return glyphs;
    }

private:
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
};
} // namespace

TEST (ProductFonts, EveryCodePointTheEditorDrawsHasAGlyphWithInk)
{
    for (const auto& role : fontRoles())
    {
        SCOPED_TRACE (std::string (role.file) + " (" + role.fontIds + ")");
        Face face (role.file);
        // Ends the test, because contours() needs an open face. The checks below only record a
        // failure and go on, so one run lists every missing character of a font.
        ASSERT_NE (face.get(), nullptr) << "FreeType cannot open the font";

        for (auto c : role.codePoints)
        {
            const int contours = face.contours (c);
            EXPECT_GE (contours, 0) << hex (c) << " has no glyph";
            if (! isSpace (c))
            {
                EXPECT_GT (contours, 0) << hex (c) << " draws nothing";
            }
        }
    }
}

TEST (ProductFonts, UnitGlyphSetsAreDistinctCharacters)
{
    // Each set draws its own glyph for the seven units it has.
    for (const auto* unit : { "dB/Oct", "kHz", "Hz", "dB", "%", "s", "ms" })
    {
        SCOPED_TRACE (unit);
        EXPECT_NE (unitGlyph (unit, 0), unitGlyph (unit, 1));
        EXPECT_NE (unitGlyph (unit, 1), unitGlyph (unit, 2));
        Face numbers (numbersFont);
        // Two different code points could still be mapped to one glyph, so sets 1 and 2 are
        // compared by glyph index as well. Two unmapped characters would both give index 0 and
        // fail here too.
        EXPECT_NE (FT_Get_Char_Index (numbers.get(), unitGlyph (unit, 1)),
                   FT_Get_Char_Index (numbers.get(), unitGlyph (unit, 2)));
    }
}

TEST (ProductFonts, NarrowFiguresOfStylisticSetOneAreNarrowerThanTheTabularFigures)
{
    Shaper numbers (numbersFont);
    ASSERT_TRUE (numbers.hasSubstitutionFeature ("ss01"));

    const auto plain = numbers.shape ("0123456789+-.");
    const auto narrow = numbers.shape ("0123456789+-.", "ss01");
    // Ten figures, two signs and a point, one glyph each. Equal counts in both runs let glyph i of
    // one be compared with glyph i of the other.
    ASSERT_EQ (plain.size(), 13u);
    ASSERT_EQ (narrow.size(), plain.size());

    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        SCOPED_TRACE ("character " + std::to_string (i));
        EXPECT_NE (narrow[i].first, plain[i].first) << "ss01 substitutes every figure, sign and point";
        // The narrow advance must stay below three quarters of the default one, in whole font
        // units: a default of 600 gives a limit of 450, so 449 passes and 450 fails.
        EXPECT_LT (narrow[i].second, plain[i].second * 3 / 4);
        // Only the ten figures must share one width; the signs and the point may have widths of
        // their own.
        if (i < 10)
        {
            EXPECT_EQ (plain[i].second, plain[0].second) << "default figures are tabular";
            EXPECT_EQ (narrow[i].second, narrow[0].second) << "narrow figures are tabular";
        }
    }
}

TEST (ProductFonts, PluginSymbolsAreCffOutlinesOnAAndD)
{
    std::ifstream file (fontFolder + symbolsFont, std::ios::binary);
    // Starts as zeros, so a file that cannot be read fails the comparison below. "OTTO" is the tag
    // that opens an OpenType file with CFF outlines.
    std::array<char, 4> magic {};
    file.read (magic.data(), magic.size());
    EXPECT_EQ (std::string (magic.data(), magic.size()), "OTTO");

    Face face (symbolsFont);
    ASSERT_NE (face.get(), nullptr);
    EXPECT_STREQ (FT_Get_Font_Format (face.get()), "CFF");
    EXPECT_GT (face.contours (U'A'), 2) << "the product mark: a ring and an arrow";
    EXPECT_EQ (face.contours (U'D'), 3) << "three dots";
}

TEST (ProductFonts, InstalledVariableFontHasTheAxesOfTheTextFontIds)
{
    Face face (variableFont);
    ASSERT_NE (face.get(), nullptr);
    FT_MM_Var* variation = nullptr;
    // Fails for a font without variation axes, and the loop below needs the filled structure.
    ASSERT_EQ (FT_Get_MM_Var (face.get(), &variation), 0);

    // Weights 500 to 800 and slants -10 and 0 are asked for by the text font ids.
    bool weight = false, slant = false;
    for (FT_UInt i = 0; i < variation->num_axis; ++i)
    {
        const auto& axis = variation->axis[i];
        // Axis limits are 16.16 fixed-point numbers: 32768000 / 65536 is a weight of 500, and
        // -655360 / 65536 a slant of -10.
        const double low = axis.minimum / 65536.0, high = axis.maximum / 65536.0;
        // The axis range has to enclose the whole span asked for. A missing axis leaves its flag
        // false and so fails as well.
        if (axis.tag == FT_MAKE_TAG ('w', 'g', 'h', 't'))
            weight = low <= 500 && high >= 800;
        if (axis.tag == FT_MAKE_TAG ('s', 'l', 'n', 't'))
            slant = low <= -10 && high >= 0;
    }
    // The structure was allocated by this library and is given back to it; the two flags already
    // hold all that the checks need.
    FT_Done_MM_Var (face.freeType(), variation);
    EXPECT_TRUE (weight);
    EXPECT_TRUE (slant);
}

TEST (ProductFonts, GeneratedFontsCarryAFixedTimeStamp)
{
    for (const auto* file : { numbersFont, symbolsFont, customFont, staticTextFont })
    {
        SCOPED_TRACE (file);
        Face face (file);
        ASSERT_NE (face.get(), nullptr);
        const auto* head = static_cast<const TT_Header*> (FT_Get_Sfnt_Table (face.get(), FT_SFNT_HEAD));
        ASSERT_NE (head, nullptr);
        // The 64-bit time comes as two 32-bit words, the high one first. 3786912000 is below 2^32,
        // so the high word is 0, but it is above 2147483647, so the low word is compared as
        // unsigned.
        EXPECT_EQ (head->Created[0], 0);
        EXPECT_EQ (static_cast<FT_ULong> (head->Created[1]), fixedTimeStamp);
        EXPECT_EQ (head->Modified[0], head->Created[0]);
        EXPECT_EQ (head->Modified[1], head->Created[1]);
    }
}

TEST (ProductFonts, InstallScriptPlacesTheTextFontsAtTheInstalledFontPaths)
{
    std::ifstream file (std::string (SWIVEL_RESOURCES_DIR) + "/../tools/install-fonts.sh");
    std::stringstream script;
    script << file.rdbuf();
    // A script that cannot be read leaves this text empty, and the searches below then fail.
    const auto text = script.str();

    const auto& info = KilnPluginInfo::get();
    const std::filesystem::path variablePath (info.textFontPath), staticPath (info.variableFontPath);
    EXPECT_EQ (variablePath.parent_path(), staticPath.parent_path());
    // The line break belongs to the search text, so a longer path that merely begins with this
    // folder does not match.
    EXPECT_NE (text.find ("folder=" + variablePath.parent_path().string() + "\n"), std::string::npos);
    EXPECT_NE (text.find (std::string (variableFont) + "\" \"$folder/" + variablePath.filename().string() + "\""), std::string::npos);
    EXPECT_NE (text.find (std::string (staticTextFont) + "\" \"$folder/" + staticPath.filename().string() + "\""), std::string::npos);
}

//==============================================================================
namespace
{
/** A specimen sheet: each font's title and glyphs, drawn with FreeType's
    grey-scale bitmaps into a Cairo image. */
class SpecimenSheet
{
public:
    static constexpr int width = 1320;
    static constexpr int cell = 40;
    // (1320 - 40) / 40 gives 32 glyphs in a row, with a margin of 20 on either side.
    static constexpr int columns = (width - 40) / cell;

    explicit SpecimenSheet (int height)
        : surface (cairo_image_surface_create (CAIRO_FORMAT_RGB24, width, height)),
          cr (cairo_create (surface))
    {
        // A new image surface starts out black, so the sheet is painted white before any glyph is
        // drawn.
        cairo_set_source_rgb (cr, 1, 1, 1);
        cairo_paint (cr);
    }

    ~SpecimenSheet()
    {
        cairo_destroy (cr);
        cairo_surface_destroy (surface);
    }

    SpecimenSheet (const SpecimenSheet&) = delete;
    SpecimenSheet& operator= (const SpecimenSheet&) = delete;

    /** Draws one glyph with its origin at (x, baseline); returns its advance in pixels. */
    double glyph (FT_Face face, FT_UInt index, double x, double baseline, double red = 0, double green = 0, double blue = 0)
    {
        if (FT_Load_Glyph (face, index, FT_LOAD_RENDER) != 0)
            return 0;
        const auto& bitmap = face->glyph->bitmap;
        if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        {
            auto* mask = cairo_image_surface_create (CAIRO_FORMAT_A8, static_cast<int> (bitmap.width), static_cast<int> (bitmap.rows));
            cairo_surface_flush (mask);
            auto* pixels = cairo_image_surface_get_data (mask);
            const int stride = cairo_image_surface_get_stride (mask);
            // FreeType's grey values are coverage, one byte per pixel, which is just what an A8
            // mask holds. They are copied row by row because Cairo pads its rows to a stride of
            // its own.
            for (unsigned row = 0; row < bitmap.rows; ++row)
                std::copy_n (bitmap.buffer + row * static_cast<unsigned> (bitmap.pitch), bitmap.width, pixels + row * static_cast<unsigned> (stride));
            // Tells Cairo that the pixels were written directly, behind its drawing calls.
            cairo_surface_mark_dirty (mask);
            cairo_set_source_rgb (cr, red, green, blue);
            // bitmap_top counts upwards from the baseline while the sheet's y runs downwards,
            // hence the subtraction: baseline 54 and a top of 20 put the first row at y 34.
            cairo_mask_surface (cr, mask, x + face->glyph->bitmap_left, baseline - face->glyph->bitmap_top);
            cairo_surface_destroy (mask);
        }
        // The advance is in 1/64 pixel: 640 is 10 pixels.
        return face->glyph->advance.x / 64.0;
    }

    // Takes each byte as one character, so it suits ASCII only, and places glyphs by their plain
    // advances, without kerning. The cast to unsigned char keeps a byte above 127 from becoming a
    // negative code.
    void text (FT_Face face, const std::string& ascii, double x, double baseline)
    {
        for (char c : ascii)
            x += glyph (face, FT_Get_Char_Index (face, static_cast<unsigned char> (c)), x, baseline, 0.3, 0.25, 0.55);
    }

    bool save (const std::string& path) { return cairo_surface_write_to_png (surface, path.c_str()) == CAIRO_STATUS_SUCCESS; }

private:
    // Declared before the context, because members are initialised in this order and the context
    // is created from the surface.
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Division rounded up: 153 characters need (153 + 31) / 32 = 5 rows, 64 need 2 and 65 need 3.
int rowsFor (const FontRole& role)
{
    return (static_cast<int> (role.codePoints.size()) + SpecimenSheet::columns - 1) / SpecimenSheet::columns;
}
} // namespace

TEST (ProductFonts, SpecimenSheetShowsEveryFont)
{
    const auto roles = fontRoles();
    // Adds up the same steps that y takes below: 40 for a title, the glyph rows, 10 of space, and
    // three closing rows of 50. For the numbers font that is 40 + 200 + 10 = 250. A change to the
    // layout has to be made in both places, or the last rows fall outside the image.
    int height = 20;
    for (const auto& role : roles)
        height += 40 + rowsFor (role) * SpecimenSheet::cell + 10;
    height += 3 * 50;

    SpecimenSheet sheet (height);
    Face titles (staticTextFont);
    FT_Set_Pixel_Sizes (titles.get(), 0, 18);

    double y = 20;
    for (const auto& role : roles)
    {
        sheet.text (titles.get(), std::string (role.file) + "   " + role.fontIds, 20, y + 24);
        y += 40;
        Face face (role.file);
        FT_Set_Pixel_Sizes (face.get(), 0, 28);
        for (std::size_t i = 0; i < role.codePoints.size(); ++i)
        {
            // Character 40 lands in column 8 of row 1, so at x 340 with its baseline at y + 70.
            const auto column = static_cast<int> (i) % SpecimenSheet::columns;
            const auto row = static_cast<int> (i) / SpecimenSheet::columns;
            sheet.glyph (face.get(), FT_Get_Char_Index (face.get(), role.codePoints[i]),
                         20 + column * SpecimenSheet::cell, y + row * SpecimenSheet::cell + 30);
        }
        y += rowsFor (role) * SpecimenSheet::cell + 10;
    }

    // Value texts in the numbers font, tabular and narrow ('ss01'), as the
    // controls shape them; then the task-button symbols at button size.
    Face numbers (numbersFont);
    FT_Set_Pixel_Sizes (numbers.get(), 0, 32);
    Shaper shaper (numbersFont);
    // Turns HarfBuzz's font units into pixels at the size set above: with 1000 units per em, an
    // advance of 600 becomes 19.2 pixels.
    const double pixelsPerUnit = 32.0 / numbers.get()->units_per_EM;
    // The cast gives both list entries the type const char*, without which the list's type could
    // not be deduced.
    for (const auto* feature : { static_cast<const char*> (nullptr), "ss01" })
    {
        double x = 20;
        sheet.text (titles.get(), feature == nullptr ? "tabular" : "ss01", x, y + 34);
        x += 100;
        for (auto [glyph, advance] : shaper.shape ("+12.5  -30.0  0123456789", feature))
        {
            // The shaped glyph index goes straight to FreeType, without a character lookup. It is
            // valid there because both libraries opened the same font file.
            sheet.glyph (numbers.get(), glyph, x, y + 34);
            x += advance * pixelsPerUnit;
        }
        y += 50;
    }
    Face symbols (symbolsFont);
    FT_Set_Pixel_Sizes (symbols.get(), 0, 46);
    sheet.glyph (symbols.get(), FT_Get_Char_Index (symbols.get(), U'A'), 120, y + 42);
    sheet.glyph (symbols.get(), FT_Get_Char_Index (symbols.get(), U'D'), 200, y + 42);

    const auto path = std::string (SWIVEL_TEST_OUTPUT_DIR) + "/ProductFontsSpecimen.png";
    // Only the writing of the image is checked; its look is left to a person.
    EXPECT_TRUE (sheet.save (path)) << path;
    cairo_debug_reset_static_data();
}
