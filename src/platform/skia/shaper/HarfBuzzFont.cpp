/*
 * Builds HarfBuzz fonts from typefaces and shares them through a cache keyed by typeface id. of()
 * looks in the cache and calls make() on a miss; make() goes from blob to face to font, applies
 * the variation and freezes the result. Each object holds its typeface, because the blob may point
 * straight into that typeface's bytes.
 */
#include "platform/skia/shaper/HarfBuzzFont.h"

#include "platform/skia/text/SkTypefacePriv.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace sklayer
{
namespace
{
/** HarfBuzz units per font unit: positions keep 1/64 of a font unit. */
constexpr int harfBuzzUnitsPerFontUnit = 64;

/** How many typefaces' fonts are kept. */
constexpr size_t keptHarfBuzzFonts = 32;

hb_blob_t* blobOf (const FontFile& file)
{
    if (file.path() != nullptr)
        return hb_blob_create_from_file_or_fail (file.path()->c_str());
    const SkData* data = file.data();
    if (data == nullptr || data->size() > size_t (UINT32_MAX))
        return nullptr;
    // Read-only mode makes no copy and no release callback is given, so the data must outlive the
    // blob.
    return hb_blob_create_or_fail (static_cast<const char*> (data->data()), unsigned (data->size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
}

class HarfBuzzFontCache
{
public:
    template <typename Make>
    std::shared_ptr<const HarfBuzzFont> find (SkTypefaceID id, Make&& make)
    {
        // The lock is held while make runs, so two threads cannot build the same font twice. make
        // must not call back into the cache, as the mutex is not recursive.
        std::lock_guard<std::mutex> locked (lock);
        ++clock;
        for (auto& entry : entries)
            if (entry.id == id)
            {
                entry.lastUse = clock;
                return entry.font;
            }
        auto font = make();
        // The entry with the oldest lastUse goes first. Callers that still hold its font keep it
        // alive through their shared_ptr.
        if (entries.size() >= keptHarfBuzzFonts)
            entries.erase (std::min_element (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
        // A null font is stored too, so an unreadable typeface is not tried again while its entry
        // lasts.
        entries.push_back ({ id, font, clock });
        return font;
    }

private:
    struct Entry
    {
        SkTypefaceID id;
        std::shared_ptr<const HarfBuzzFont> font;
        uint64_t lastUse;
    };

    std::mutex lock;
    std::vector<Entry> entries;
    uint64_t clock = 0;
};
} // namespace

HarfBuzzFont::HarfBuzzFont (hb_font_t* f, float upem, float width, sk_sp<SkTypeface> face) : font (f),
                                                                                             unitsPerEm (upem),
                                                                                             widthScale (width),
                                                                                             typeface (std::move (face))
{
}

HarfBuzzFont::~HarfBuzzFont()
{
    // The members are destroyed after this body, so the typeface's bytes are still there while
    // HarfBuzz lets go of them.
    hb_font_destroy (font);
}

std::shared_ptr<const HarfBuzzFont> HarfBuzzFont::of (const sk_sp<SkTypeface>& typeface)
{
    if (typeface == nullptr)
        return nullptr;
    static HarfBuzzFontCache cache;
    return cache.find (typeface->uniqueID(), [&typeface] { return make (typeface); });
}

std::shared_ptr<const HarfBuzzFont> HarfBuzzFont::make (const sk_sp<SkTypeface>& typeface)
{
    hb_blob_t* blob = blobOf (SkTypefacePriv::File (*typeface));
    if (blob == nullptr)
        return nullptr;
    // A face index carries a named instance of a variable font in its upper bits.
    const int index = SkTypefacePriv::FaceIndex (*typeface);
    // The lower 16 bits pick the face and the upper ones the instance, counted from 1: 0x00020001
    // is face 1 with HarfBuzz's instance 1.
    hb_face_t* face = hb_face_create (blob, unsigned (index) & 0xFFFFu);
    hb_blob_destroy (blob);
    const unsigned upem = hb_face_get_upem (face);
    // HarfBuzz returns an empty face rather than null for data it cannot read, so the glyph count
    // is what shows the failure.
    if (hb_face_get_glyph_count (face) == 0 || upem == 0)
    {
        hb_face_destroy (face);
        return nullptr;
    }

    hb_font_t* font = hb_font_create (face);
    hb_face_destroy (face);
    const int scale = int (upem) * harfBuzzUnitsPerFontUnit;
    hb_font_set_scale (font, scale, scale);
    if (const unsigned instance = unsigned (index) >> 16; instance > 0)
        hb_font_set_var_named_instance (font, instance - 1);
    std::vector<hb_variation_t> variations;
    for (const auto& c : SkTypefacePriv::Variation (*typeface))
        variations.push_back ({ hb_tag_t (c.axis), c.value });
    // Set after the named instance, so that explicit axis values win over the instance's.
    if (! variations.empty())
        hb_font_set_variations (font, variations.data(), unsigned (variations.size()));
    hb_font_make_immutable (font);
    return std::shared_ptr<const HarfBuzzFont> (new HarfBuzzFont (font, float (scale), SkTypefacePriv::WidthScale (*typeface), typeface));
}

bool HarfBuzzFont::hasGlyph (char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph (font, character, &glyph) && glyph != 0;
}

SkVector HarfBuzzFont::scaleAt (SkScalar size) const
{
    // unitsPerEm holds the HarfBuzz scale, 64 times the font's own value. With 1000 units per em
    // at size 16 this is 16 / 64000, so an advance of 500 font units, 32000 here, is 8 pixels.
    const float perUnit = size / unitsPerEm;
    return { perUnit * widthScale, perUnit };
}
} // namespace sklayer
