#pragma once

#include "platform/skia/core/SkTypes.h"
#include "platform/skia/text/FontFile.h"

#include <optional>
#include <string>
#include <vector>

namespace sklayer
{
/** One axis of a variable font's design space. */
struct VariationAxis
{
    SkFourByteTag tag;
    float minimum, defaultValue, maximum;
};

/** A design coordinate on one axis. */
struct VariationCoordinate
{
    SkFourByteTag axis;
    float value;
};

/** What a typeface needs to know about its face, in font units (y up,
    descender negative), read once with the variation applied. */
struct FaceInfo
{
    std::vector<VariationAxis> axes;
    std::string familyName; ///< the face's family as FreeType reads it
    float unitsPerEm = 1000;
    float ascender = 0, descender = 0, lineGap = 0;
    float capHeight = 0, xHeight = 0;
    float top = 0, bottom = 0; ///< the font's bounding box
};

/** The face's axes and metrics with the variation applied, or nothing when
    FreeType cannot open face `index` of the font or it has no scalable
    outlines. The cap height is the OS/2 table's when its version is 2 or
    later (and not 0), otherwise the top of the glyph "H". */
std::optional<FaceInfo> readFaceInfo (const FontFile& file, int index, const std::vector<VariationCoordinate>& variation);
} // namespace sklayer
