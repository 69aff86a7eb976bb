#pragma once

#include "platform/skia/core/SkData.h"
#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/core/SkString.h"
#include "platform/skia/text/SkFontArguments.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace sklayer
{
class FontFile;
struct FaceInfo;
struct VariationCoordinate;
} // namespace sklayer
struct _cairo_font_face;

using SkTypefaceID = uint32_t;

/** One face of a font file, at one position of its design space when the
    font is variable. Immutable and shared between threads.

    A font that FreeType cannot open (or that has no scalable outlines)
    gives no typeface: the factories return null, and fonts and paragraphs
    then use the default typeface instead.
*/
class SkTypeface : public SkRefCnt
{
public:
    /** A typeface from font bytes in memory (kept for the typeface's life). */
    static sk_sp<SkTypeface> MakeFromData (sk_sp<SkData> data, int index = 0);

    /** A typeface from a font file, which must stay in place while the
        typeface lives. */
    static sk_sp<SkTypeface> MakeFromFile (const char path[], int index = 0);

    /** The same font at another face index and design position. Starting
        from this typeface's position, each given coordinate is clamped to
        its axis's range; axes the font lacks are ignored, except a width
        ("wdth", percent) that the font lacks: it is drawn by scaling glyphs
        horizontally (50 to 200 percent), outlines and advances alike.
        Returns null when the face cannot be opened. */
    sk_sp<SkTypeface> makeClone (const SkFontArguments& arguments) const;

    /** The family name the font file gives its face (empty when it gives
        none); a clone keeps it. */
    void getFamilyName (SkString* name) const;

    /** A number no other typeface of the process has. */
    SkTypefaceID uniqueID() const { return id; }

    ~SkTypeface() override;

private:
    friend class SkTypefacePriv;

    struct State;

    explicit SkTypeface (std::unique_ptr<State> state);
    static sk_sp<SkTypeface> Make (std::shared_ptr<const sklayer::FontFile> file, int index,
                                   std::vector<sklayer::VariationCoordinate> variation, float widthScale);

    std::unique_ptr<State> state;
    SkTypefaceID id;
    mutable std::once_flag cairoFaceOnce;
    mutable _cairo_font_face* cairoFace = nullptr;
};
