/*
 * Opens a face with FreeType, reads its axes and metrics in font units and closes it again.
 * readFaceInfo runs the sequence: openFace loads the face and applies the variation, the figures
 * are copied into a FaceInfo, and closeFace releases it. Each of these three stages takes the lock
 * for itself, while the helpers they call (applyVariation, axesOf, heightOfH) take none and rely
 * on the caller holding it.
 */
#include "platform/skia/text/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <mutex>

namespace sklayer
{
namespace
{
/** FreeType's library object may not be used by two threads at once:
    opening, changing and closing faces all happen under this lock. */
std::mutex& freeTypeLock()
{
    static std::mutex lock;
    return lock;
}

FT_Library freeTypeLibrary()
{
    // Created on the first call and kept for the life of the process. A failed start stays null,
    // and openFace then gives no face.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType (&created) == 0 ? created : nullptr;
    }();
    return library;
}

float fromFixed (FT_Fixed value)
{
    // FT_Fixed is 16.16 fixed point: 98304 / 65536 gives 1.5.
    return float (value) / 65536.0f;
}

void applyVariation (FT_Face face, const std::vector<VariationCoordinate>& variation)
{
    FT_MM_Var* space = nullptr;
    if (variation.empty() || ! FT_HAS_MULTIPLE_MASTERS (face) || FT_Get_MM_Var (face, &space) != 0)
        return;
    std::vector<FT_Fixed> coordinates (space->num_axis);
    for (FT_UInt i = 0; i < space->num_axis; ++i)
    {
        // An axis the variation doesn't name stays at its default. A named one is clamped to the
        // axis: 1000 on an axis from 100 to 900 becomes 900. If a tag is given twice, the last one
        // counts.
        coordinates[i] = space->axis[i].def;
        for (const auto& c : variation)
            if (c.axis == SkFourByteTag (space->axis[i].tag))
                coordinates[i] = std::clamp (FT_Fixed (c.value * 65536.0f), space->axis[i].minimum, space->axis[i].maximum);
    }
    FT_Set_Var_Design_Coordinates (face, space->num_axis, coordinates.data());
    FT_Done_MM_Var (freeTypeLibrary(), space);
}

std::vector<VariationAxis> axesOf (FT_Face face)
{
    std::vector<VariationAxis> axes;
    FT_MM_Var* space = nullptr;
    if (! FT_HAS_MULTIPLE_MASTERS (face) || FT_Get_MM_Var (face, &space) != 0)
        return axes;
    for (FT_UInt i = 0; i < space->num_axis; ++i)
    {
        const auto& a = space->axis[i];
        axes.push_back ({ SkFourByteTag (a.tag), fromFixed (a.minimum), fromFixed (a.def), fromFixed (a.maximum) });
    }
    FT_Done_MM_Var (freeTypeLibrary(), space);
    return axes;
}

/** The top of the glyph "H" in font units, or 0 without one. */
float heightOfH (FT_Face face)
{
    const FT_UInt glyph = FT_Get_Char_Index (face, 'H');
    // Unscaled loading keeps the outline in font units, so the face needs no size set and the
    // result compares with the OS/2 cap height.
    if (glyph == 0 || FT_Load_Glyph (face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0;
    FT_BBox box;
    FT_Outline_Get_CBox (&face->glyph->outline, &box);
    return float (box.yMax);
}
FT_Face openFace (const FontFile& file, int index, const std::vector<VariationCoordinate>& variation)
{
    std::lock_guard<std::mutex> locked (freeTypeLock());
    FT_Library library = freeTypeLibrary();
    // FreeType takes a negative index as a request to probe the file, not to open a face.
    if (library == nullptr || index < 0)
        return nullptr;

    FT_Face face = nullptr;
    // FreeType doesn't copy a memory font, so the file's bytes must stay alive until the face is
    // closed.
    const FT_Error error = file.path() != nullptr
                               ? FT_New_Face (library, file.path()->c_str(), index, &face)
                               : FT_New_Memory_Face (library, static_cast<const FT_Byte*> (file.data()->data()),
                                                     FT_Long (file.data()->size()), index, &face);
    if (error != 0)
        return nullptr;
    if (! FT_IS_SCALABLE (face))
    {
        FT_Done_Face (face);
        return nullptr;
    }
    // Applied before the face is handed out, so the "H" that heightOfH measures is the varied one.
    applyVariation (face, variation);
    return face;
}

void closeFace (FT_Face face)
{
    if (face == nullptr)
        return;
    std::lock_guard<std::mutex> locked (freeTypeLock());
    FT_Done_Face (face);
}

} // namespace

std::optional<FaceInfo> readFaceInfo (const FontFile& file, int index, const std::vector<VariationCoordinate>& variation)
{
    FT_Face face = openFace (file, index, variation);
    if (face == nullptr)
        return std::nullopt;

    FaceInfo info;
    {
        // The block ends before closeFace, which takes the same lock; std::mutex isn't recursive,
        // so holding it there would deadlock.
        std::lock_guard<std::mutex> locked (freeTypeLock());
        info.axes = axesOf (face);
        info.familyName = face->family_name != nullptr ? face->family_name : "";
        // The fallback keeps SkFont::getMetrics from dividing by zero.
        info.unitsPerEm = face->units_per_EM > 0 ? float (face->units_per_EM) : 1000.0f;
        info.ascender = float (face->ascender);
        info.descender = float (face->descender);
        // The descender is negative, so adding it subtracts its depth: height 1200, ascender 900
        // and descender -200 leave a gap of 100. A height smaller than the two gives 0.
        info.lineGap = std::max (0.0f, float (face->height) - info.ascender + info.descender);
        info.top = float (face->bbox.yMax);
        info.bottom = float (face->bbox.yMin);
        const auto* os2 = static_cast<const TT_OS2*> (FT_Get_Sfnt_Table (face, FT_SFNT_OS2));
        // FreeType marks an absent OS/2 table with version 0xFFFF, which the test for 2 or later
        // would let through.
        const bool hasCapHeight = os2 != nullptr && os2->version != 0xFFFF && os2->version >= 2 && os2->sCapHeight > 0;
        info.capHeight = hasCapHeight ? float (os2->sCapHeight) : heightOfH (face);
        info.xHeight = hasCapHeight ? float (os2->sxHeight) : 0.0f;
    }
    closeFace (face);
    return info;
}
} // namespace sklayer
