/*
 * Paints runs of glyphs by adding cached coverage masks into one A8 surface and masking Cairo's
 * source through it. drawGlyphMasks turns device positions into keys and whole-pixel origins, asks
 * the shared GlyphMaskCache for the masks, has renderGlyphMask fill the missing ones, and merges
 * them with addCoverage over the visible part of the run. glyphMasksCanDraw is the cheap test of
 * size and scale to make beforehand. A glyph that still proves too big comes back as an oversized
 * mask, and the run is then refused before anything is painted.
 */
#include "platform/skia/canvas/GlyphMasks.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/text/CairoFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace sklayer
{
namespace
{
// The number of masks a glyph may need grows with the square of this: 4 phases across and 4 down
// give up to 16 for one size and scale.
constexpr int maskPhasesPerPixel = 4;
constexpr SkScalar tallestMaskedGlyph = 256;
constexpr int largestMaskSide = 1024;
constexpr size_t maskCacheBudgetBytes = size_t (8) << 20;
// Bounds the arithmetic in wholeAndPhase: 1.0e7 pixels are 4.0e7 quarters, which fit a 32-bit
// long.
constexpr SkScalar farthestMaskedPosition = 1.0e7f;

// Anything new that changes a mask's pixels must become a field here, or two different masks would
// share one cache entry.
struct GlyphMaskKey
{
    SkTypefaceID typeface;
    SkScalar size, scaleX, scaleY;
    SkGlyphID glyph;
    uint8_t phaseX, phaseY;
    bool aliased;

    bool operator== (const GlyphMaskKey&) const = default;
};

struct GlyphMaskKeyHash
{
    size_t operator() (const GlyphMaskKey& k) const
    {
        // Phases run from 0 to 3, so phaseY takes bits 1 and 2 and phaseX bits 8 and 9, clear of
        // the aliased flag in bit 0.
        size_t h = std::hash<uint64_t>() ((uint64_t (k.typeface) << 32) | (uint64_t (k.glyph) << 16)
                                          | (uint64_t (k.phaseX) << 8) | (uint64_t (k.phaseY) << 1) | uint64_t (k.aliased));
        for (const SkScalar f : { k.size, k.scaleX, k.scaleY })
            h = h * 31 + std::hash<SkScalar>() (f);
        return h;
    }
};

/** One glyph's coverage, one byte per pixel, with the offset of its
    top-left pixel from the whole pixel the glyph's position falls in. */
struct GlyphMask
{
    std::vector<uint8_t> coverage;
    int left = 0, top = 0, width = 0, height = 0;
    // Set with the coverage left empty. The flag tells a glyph too big for a mask from a blank
    // one, which is also empty but needs no drawing.
    bool oversized = false;
};

using SharedGlyphMask = std::shared_ptr<const GlyphMask>;

/** The glyph's outline filled at a device scale and a sub-pixel offset. */
SharedGlyphMask renderGlyphMask (const SkFont& font, const GlyphMaskKey& key)
{
    auto mask = std::make_shared<GlyphMask>();
    const double phaseX = double (key.phaseX) / maskPhasesPerPixel;
    const double phaseY = double (key.phaseY) / maskPhasesPerPixel;
    const cairo_glyph_t glyph { key.glyph, 0, 0 };

    // The ink's extent, in units before the device scale.
    cairo_surface_t* probe = cairo_image_surface_create (CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create (probe);
    cairo_scale (cr, key.scaleX, key.scaleY);
    cairo_text_extents_t ink {};
    const bool hasFont = setCairoFont (cr, font);
    if (hasFont)
        cairo_glyph_extents (cr, &glyph, 1, &ink);
    cairo_destroy (cr);
    cairo_surface_destroy (probe);
    // A blank glyph such as a space ends here with an empty mask, which is cached like the others,
    // so it is not measured again.
    if (! hasFont || ! (ink.width > 0 && ink.height > 0))
        return mask;

    // The extents come back in units before the scale, so they are scaled here and then shifted by
    // the phase. With phase 1/4, bearing 1, width 6 and scale 1 the ink runs from 1.25 to 7.25.
    const double inkLeft = phaseX + ink.x_bearing * key.scaleX, inkRight = inkLeft + ink.width * key.scaleX;
    const double inkTop = phaseY + ink.y_bearing * key.scaleY, inkBottom = inkTop + ink.height * key.scaleY;
    const double side = std::max (inkRight - inkLeft, inkBottom - inkTop);
    // Written as a negated comparison so that a NaN extent counts as oversized too.
    if (! (side < largestMaskSide))
    {
        mask->oversized = true;
        return mask;
    }
    // A pixel of margin for anti-aliased edges that reach past the extents.
    mask->left = int (std::floor (inkLeft)) - 1;
    mask->top = int (std::floor (inkTop)) - 1;
    mask->width = int (std::ceil (inkRight)) + 1 - mask->left;
    mask->height = int (std::ceil (inkBottom)) + 1 - mask->top;

    cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_A8, mask->width, mask->height);
    cr = cairo_create (surface);
    cairo_matrix_t placement;
    // Moves the mask's top-left pixel to the surface's origin and keeps the phase, so the glyph's
    // fraction of a pixel survives in the coverage.
    cairo_matrix_init (&placement, key.scaleX, 0, 0, key.scaleY, phaseX - mask->left, phaseY - mask->top);
    cairo_set_matrix (cr, &placement);
    if (setCairoFont (cr, font))
    {
        cairo_set_antialias (cr, key.aliased ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        cairo_glyph_path (cr, &glyph, 1);
        cairo_fill (cr);
    }
    cairo_destroy (cr);
    cairo_surface_flush (surface);

    const unsigned char* pixels = cairo_image_surface_get_data (surface);
    const int stride = cairo_image_surface_get_stride (surface);
    // The resize zeroes the bytes, so a surface without pixel data leaves a mask that covers
    // nothing.
    mask->coverage.resize (size_t (mask->width) * size_t (mask->height));
    // Rows are copied one at a time because Cairo's stride may be wider than the mask, while the
    // stored rows are packed.
    for (int y = 0; pixels != nullptr && y < mask->height; ++y)
        std::copy_n (pixels + size_t (y) * size_t (stride), mask->width, mask->coverage.data() + size_t (y) * size_t (mask->width));
    cairo_surface_destroy (surface);
    return mask;
}

// One lock guards the map and its byte count. It is held while missing masks are rendered, so two
// threads asking for the same glyph do not both fill it.
class GlyphMaskCache
{
public:
    static GlyphMaskCache& shared()
    {
        static GlyphMaskCache cache;
        return cache;
    }

    /** The masks of the keys, made where missing. */
    void find (const SkFont& font, const std::vector<GlyphMaskKey>& keys, std::vector<SharedGlyphMask>& found)
    {
        found.clear();
        // The keys must have been built from this same font, since a missing mask is rendered from
        // the font and the key together.
        std::lock_guard<std::mutex> locked (lock);
        for (const auto& key : keys)
        {
            auto& mask = masks[key];
            if (mask == nullptr)
            {
                mask = renderGlyphMask (font, key);
                bytes += mask->coverage.size() + sizeof (GlyphMask);
            }
            found.push_back (mask);
        }
        // Checked after the whole batch, so one call may run past the budget. Clearing the map
        // leaves the masks in `found` alive through their shared pointers.
        if (bytes > maskCacheBudgetBytes)
        {
            masks.clear();
            bytes = 0;
        }
    }

private:
    std::mutex lock;
    std::unordered_map<GlyphMaskKey, SharedGlyphMask, GlyphMaskKeyHash> masks;
    size_t bytes = 0;
};

/** A position in quarter pixels: the whole pixel and the quarter within it. */
std::pair<int, uint8_t> wholeAndPhase (SkScalar position)
{
    const long quarters = std::lround (position * maskPhasesPerPixel);
    // Rounds towards minus infinity, because plain division would round towards zero and give
    // negative positions a negative phase. Position -0.3 is -1 quarter: whole is -((1 + 3) / 4) =
    // -1 and the phase -1 + 4 = 3, so the glyph lands at -0.25.
    const long whole = quarters >= 0 ? quarters / maskPhasesPerPixel : -((-quarters + maskPhasesPerPixel - 1) / maskPhasesPerPixel);
    return { int (whole), uint8_t (quarters - whole * maskPhasesPerPixel) };
}

struct PlacedMask
{
    // Not owned: the caller's shared pointers must outlive this.
    const GlyphMask* mask;
    int left, top;
};

/** Adds the mask's coverage to the run's, as overlapping glyphs cover. */
void addCoverage (uint8_t* run, int runStride, int runLeft, int runTop, int runWidth, int runHeight, const PlacedMask& placed)
{
    const GlyphMask& m = *placed.mask;
    const int x0 = std::max (placed.left, runLeft), x1 = std::min (placed.left + m.width, runLeft + runWidth);
    const int y0 = std::max (placed.top, runTop), y1 = std::min (placed.top + m.height, runTop + runHeight);
    for (int y = y0; y < y1; ++y)
    {
        const uint8_t* source = m.coverage.data() + size_t (y - placed.top) * size_t (m.width) + size_t (x0 - placed.left);
        uint8_t* target = run + size_t (y - runTop) * size_t (runStride) + size_t (x0 - runLeft);
        // Sum less product, rounded, stays within a byte: 128 over 128 gives 256 - 16511 / 255 =
        // 192, and a pixel already at 255 stays 255.
        for (int x = x0; x < x1; ++x, ++source, ++target)
            *target = uint8_t (*target + *source - (*target * *source + 127) / 255);
    }
}
} // namespace

bool glyphMasksCanDraw (const SkFont& font, SkScalar scaleX, SkScalar scaleY)
{
    return SkIsFinite (scaleX, scaleY) && scaleX > 0 && scaleY > 0 && font.getSize() * scaleY <= tallestMaskedGlyph;
}

bool drawGlyphMasks (cairo_t* cr, const SkFont& font, SkScalar scaleX, SkScalar scaleY, const SkGlyphID glyphs[],
                     const SkPoint devicePositions[], size_t count)
{
    const sk_sp<SkTypeface> typeface = typefaceOf (font);
    // Reported as drawn, since without a typeface there is nothing to fall back to.
    if (typeface == nullptr)
        return true;

    std::vector<GlyphMaskKey> keys;
    std::vector<std::pair<int, int>> origins;
    for (size_t i = 0; i < count; ++i)
    {
        const SkPoint p = devicePositions[i];
        // A skipped position adds neither a key nor an origin, so keys, origins and masks keep
        // matching indices.
        if (! p.isFinite() || std::abs (p.fX) > farthestMaskedPosition || std::abs (p.fY) > farthestMaskedPosition)
            continue;
        const auto [x, phaseX] = wholeAndPhase (p.fX);
        const auto [y, phaseY] = wholeAndPhase (p.fY);
        keys.push_back ({ typeface->uniqueID(), font.getSize(), scaleX, scaleY, glyphs[i], phaseX, phaseY,
                          font.getEdging() == SkFont::Edging::kAlias });
        origins.emplace_back (x, y);
    }
    std::vector<SharedGlyphMask> masks;
    GlyphMaskCache::shared().find (font, keys, masks);
    if (std::any_of (masks.begin(), masks.end(), [] (const SharedGlyphMask& m) { return m->oversized; }))
        return false;

    // The run's coverage, over the part of its masks' union that the clip shows.
    const SkRect clip = deviceClipBounds (cr);
    int left = int (std::floor (clip.fLeft)), top = int (std::floor (clip.fTop));
    int right = int (std::ceil (clip.fRight)), bottom = int (std::ceil (clip.fBottom));
    // Starts as an inside-out rectangle that the masks widen. With no inked mask it stays so, and
    // the test below returns early.
    int inkLeft = right, inkTop = bottom, inkRight = left, inkBottom = top;
    std::vector<PlacedMask> placed;
    for (size_t i = 0; i < masks.size(); ++i)
    {
        const GlyphMask& m = *masks[i];
        if (m.coverage.empty())
            continue;
        placed.push_back ({ &m, origins[i].first + m.left, origins[i].second + m.top });
        inkLeft = std::min (inkLeft, placed.back().left);
        inkTop = std::min (inkTop, placed.back().top);
        inkRight = std::max (inkRight, placed.back().left + m.width);
        inkBottom = std::max (inkBottom, placed.back().top + m.height);
    }
    left = std::max (left, inkLeft);
    top = std::max (top, inkTop);
    right = std::min (right, inkRight);
    bottom = std::min (bottom, inkBottom);
    if (right <= left || bottom <= top)
        return true;

    // A new image surface starts at zero, which addCoverage relies on as it accumulates.
    cairo_surface_t* coverage = cairo_image_surface_create (CAIRO_FORMAT_A8, right - left, bottom - top);
    uint8_t* pixels = cairo_image_surface_get_data (coverage);
    if (pixels != nullptr)
    {
        const int stride = cairo_image_surface_get_stride (coverage);
        for (const auto& p : placed)
            addCoverage (pixels, stride, left, top, right - left, bottom - top, p);
        // Cairo must be told of bytes written behind its back before it reads the surface.
        cairo_surface_mark_dirty (coverage);
        cairo_mask_surface (cr, coverage, left, top);
    }
    cairo_surface_destroy (coverage);
    return true;
}
} // namespace sklayer
