/*
 * Opens faces of font files and clones them at other design positions. The factories and makeClone
 * all end in Make, which reads the face, fits the coordinates to its axes and stores the result in
 * a State that SkTypefacePriv then reads without locking. The Cairo face comes later: it is built
 * under a once flag on first request and released with the typeface, while shared ownership keeps
 * the font file alive for as long as Cairo needs it.
 */
#include "platform/skia/text/SkTypeface.h"

#include "platform/skia/text/SkFontMgr.h"
#include "platform/skia/text/SkTypefacePriv.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace
{
constexpr SkFourByteTag widthAxis = SkSetFourByteTag ('w', 'd', 't', 'h');
constexpr float narrowestSyntheticWidth = 50, widestSyntheticWidth = 200;

SkTypefaceID nextTypefaceID()
{
    static std::atomic<SkTypefaceID> next { 1 };
    return next.fetch_add (1);
}

/** Keeps the font's bytes (and so the memory file Cairo opens) for as
    long as Cairo keeps its font face: its caches may outlive the typeface. */
struct CairoFaceOwner
{
    std::shared_ptr<const sklayer::FontFile> file;

    static void release (void* owner) { delete static_cast<CairoFaceOwner*> (owner); }
};

// Cairo tells user data apart by the key's address, so the key's value does not matter.
const cairo_user_data_key_t cairoFaceOwnerKey {};

const sklayer::VariationAxis* findAxis (const std::vector<sklayer::VariationAxis>& axes, SkFourByteTag tag)
{
    const auto found = std::find_if (axes.begin(), axes.end(), [tag] (const auto& a) { return a.tag == tag; });
    return found != axes.end() ? &*found : nullptr;
}
} // namespace

struct SkTypeface::State
{
    std::shared_ptr<const sklayer::FontFile> file;
    int index = 0;
    std::vector<sklayer::VariationCoordinate> variation;
    float widthScale = 1;
    sklayer::FaceInfo info;
};

SkTypeface::SkTypeface (std::unique_ptr<State> s) : state (std::move (s)), id (nextTypefaceID())
{
}

SkTypeface::~SkTypeface()
{
    if (cairoFace != nullptr)
        cairo_font_face_destroy (cairoFace);
}

// The file must not be null, as it is read at once. makeClone checks coordinates against the axes
// of its own face, so they are filtered again here for the face at the requested index.
sk_sp<SkTypeface> SkTypeface::Make (std::shared_ptr<const sklayer::FontFile> file, int index,
                                    std::vector<sklayer::VariationCoordinate> variation, float widthScale)
{
    auto info = sklayer::readFaceInfo (*file, index, variation);
    if (! info)
        return nullptr;

    // Keep the coordinates on axes the font has, clamped, in the font's axis order.
    std::vector<sklayer::VariationCoordinate> applied;
    for (const auto& axis : info->axes)
        for (const auto& c : variation)
            if (c.axis == axis.tag)
                applied.push_back ({ axis.tag, std::clamp (c.value, axis.minimum, axis.maximum) });

    auto state = std::make_unique<State>();
    state->file = std::move (file);
    state->index = index;
    state->variation = std::move (applied);
    state->widthScale = widthScale;
    state->info = std::move (*info);
    return sk_sp<SkTypeface> (new SkTypeface (std::move (state)));
}

sk_sp<SkTypeface> SkTypeface::MakeFromData (sk_sp<SkData> data, int index)
{
    if (data == nullptr || data->isEmpty())
        return nullptr;
    return Make (sklayer::FontFile::fromData (std::move (data)), index, {}, 1);
}

sk_sp<SkTypeface> SkTypeface::MakeFromFile (const char path[], int index)
{
    if (path == nullptr || *path == 0)
        return nullptr;
    return Make (sklayer::FontFile::fromPath (path), index, {}, 1);
}

// A coordinate repeated for one axis updates its entry instead of adding a second, so the last one
// wins. Clamping to the axis range is left to Make. The face index comes from the arguments, not
// from this typeface.
sk_sp<SkTypeface> SkTypeface::makeClone (const SkFontArguments& arguments) const
{
    auto variation = state->variation;
    float widthScale = state->widthScale;
    const auto position = arguments.getVariationDesignPosition();
    for (int i = 0; i < position.coordinateCount && position.coordinates != nullptr; ++i)
    {
        const auto& c = position.coordinates[i];
        // Comparisons with NaN are false, so std::clamp would let it through; non-finite values
        // are dropped before they reach the width scale or the font.
        if (! std::isfinite (c.value))
            continue;
        if (findAxis (state->info.axes, c.axis) == nullptr)
        {
            // A width of 75 gives a scale of 0.75, and 300 is held to 200, which gives 2. When the
            // arguments name no width, this typeface's own scale carries over.
            if (c.axis == widthAxis)
                widthScale = std::clamp (c.value, narrowestSyntheticWidth, widestSyntheticWidth) / 100.0f;
            continue;
        }
        const auto existing = std::find_if (variation.begin(), variation.end(), [&c] (const auto& v) { return v.axis == c.axis; });
        if (existing != variation.end())
            existing->value = c.value;
        else
            variation.push_back ({ c.axis, c.value });
    }
    return Make (state->file, arguments.getCollectionIndex(), std::move (variation), widthScale);
}

void SkTypeface::getFamilyName (SkString* name) const
{
    if (name != nullptr)
        *name = SkString (state->info.familyName);
}

//==============================================================================
const sklayer::FontFile& SkTypefacePriv::File (const SkTypeface& t)
{
    return *t.state->file;
}

int SkTypefacePriv::FaceIndex (const SkTypeface& t)
{
    return t.state->index;
}

const std::vector<sklayer::VariationCoordinate>& SkTypefacePriv::Variation (const SkTypeface& t)
{
    return t.state->variation;
}

std::string SkTypefacePriv::VariationString (const SkTypeface& t)
{
    std::string text;
    for (const auto& c : t.state->variation)
    {
        // An entry needs at most 20 bytes: a comma, four tag characters, an equals sign, up to 13
        // characters from %g and the terminator. The tag's first letter sits in its highest byte.
        char entry[32];
        std::snprintf (entry, sizeof (entry), "%s%c%c%c%c=%g", text.empty() ? "" : ",", char (c.axis >> 24),
                       char (c.axis >> 16), char (c.axis >> 8), char (c.axis), double (c.value));
        text += entry;
    }
    return text;
}

float SkTypefacePriv::WidthScale (const SkTypeface& t)
{
    return t.state->widthScale;
}

const sklayer::FaceInfo& SkTypefacePriv::Info (const SkTypeface& t)
{
    return t.state->info;
}

cairo_font_face_t* SkTypefacePriv::CairoFace (const SkTypeface& t)
{
    // Concurrent first callers wait here for a single attempt. A failed attempt also counts as
    // done, so the face then stays null for the typeface's life.
    std::call_once (t.cairoFaceOnce, [&t] {
        // Cairo opens the face itself, by path, with the variation applied.
        const std::string& path = t.state->file->openablePath();
        if (path.empty())
            return;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString (pattern, FC_FILE, reinterpret_cast<const FcChar8*> (path.c_str()));
        FcPatternAddInteger (pattern, FC_INDEX, t.state->index);
        const std::string variation = VariationString (t);
        if (! variation.empty())
            FcPatternAddString (pattern, FC_FONT_VARIATIONS, reinterpret_cast<const FcChar8*> (variation.c_str()));
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_pattern (pattern);
        FcPatternDestroy (pattern);

        auto* owner = new CairoFaceOwner { t.state->file };
        if (cairo_font_face_status (cairoFace) != CAIRO_STATUS_SUCCESS
            || cairo_font_face_set_user_data (cairoFace, &cairoFaceOwnerKey, owner, CairoFaceOwner::release) != CAIRO_STATUS_SUCCESS)
        {
            // Cairo runs the release callback only for user data it has accepted. In both failures
            // here it holds none, so the owner is freed by hand.
            cairo_font_face_destroy (cairoFace);
            CairoFaceOwner::release (owner);
            return;
        }
        t.cairoFace = cairoFace;
    });
    return t.cairoFace;
}

sk_sp<SkTypeface> SkTypefacePriv::Default()
{
    // Matched once, on first use, and shared from then on, even when the answer is null. The null
    // family leaves the choice to the font manager; SystemFontMgr reads it as "sans-serif".
    static const sk_sp<SkTypeface> sans = SkFontMgr::RefDefault()->matchFamilyStyle (nullptr, SkFontStyle());
    return sans;
}
