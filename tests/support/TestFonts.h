#pragma once

// Fonts the text tests control, and nothing else the machine may have:
//   - Swivel Test Boxes: tests/platform/skia/fonts, made by
//     tools/make-test-font.py; every glyph a box with a predictable advance
//     (see that script), 'tnum' and 'ss01' features; loaded from memory;
//   - the variable text font of Debian's fonts-inter-variable (axes wght
//     and slnt), loaded from its file;
//   - DejaVu Sans (fonts-dejavu-core), the fallback for Hebrew, Arabic and
//     symbols.
// TestFontCollection.h gathers them for paragraphs.
// Needs the compile definition SWIVEL_TEST_FONT_DIR (the fonts folder).

#include "platform/skia/text/SkTypeface.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace swivel_test
{
inline const char* const interVariablePath = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";
inline const char* const dejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::string testFontPath (const std::string& name)
{
    return (std::filesystem::path (SWIVEL_TEST_FONT_DIR) / name).string();
}

inline sk_sp<SkData> readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        throw std::runtime_error ("cannot read " + path);
    const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    return SkData::MakeWithCopy (bytes.data(), bytes.size());
}

/** The box font from memory; each glyph's advance is its font units / 1000 x size. */
inline sk_sp<SkTypeface> boxesTypeface (const char* file = "SwivelTestBoxes.ttf")
{
    auto typeface = SkTypeface::MakeFromData (readFile (testFontPath (file)));
    if (typeface == nullptr)
        throw std::runtime_error ("cannot load the box font");
    return typeface;
}

inline sk_sp<SkTypeface> interTypeface()
{
    auto typeface = SkTypeface::MakeFromFile (interVariablePath);
    if (typeface == nullptr)
        throw std::runtime_error ("cannot load Inter from the fonts-inter-variable package");
    return typeface;
}

/** A box-font typeface whose file was removed after it was made: its bytes
    can no longer be read (null when the copy cannot be made). */
inline sk_sp<SkTypeface> typefaceOfARemovedFile()
{
    const auto copy = std::filesystem::temp_directory_path() / ("swivel-removed-font-" + std::to_string (::getpid()) + ".ttf");
    std::filesystem::copy_file (testFontPath ("SwivelTestBoxes.ttf"), copy, std::filesystem::copy_options::overwrite_existing);
    auto typeface = SkTypeface::MakeFromFile (copy.c_str());
    std::filesystem::remove (copy);
    return typeface;
}

inline sk_sp<SkTypeface> withAxes (const sk_sp<SkTypeface>& typeface, std::vector<SkFontArguments::VariationPosition::Coordinate> axes)
{
    return typeface->makeClone (SkFontArguments().setVariationDesignPosition ({ axes.data(), int (axes.size()) }));
}

constexpr SkFourByteTag wght = SkSetFourByteTag ('w', 'g', 'h', 't');
constexpr SkFourByteTag wdth = SkSetFourByteTag ('w', 'd', 't', 'h');
constexpr SkFourByteTag slnt = SkSetFourByteTag ('s', 'l', 'n', 't');

} // namespace swivel_test
