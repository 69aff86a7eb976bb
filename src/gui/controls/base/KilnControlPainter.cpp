/*
 * Draws a parameter control on the render thread, one frame per paint() call. paint() is the outer
 * guard around paintControl(), which takes one record from the mailbox and works from that same
 * reference for the whole frame. The hover brackets go straight onto the canvas, while the lock
 * marker, the drawing lists and the kind's drawControl() share one saved state that may be a
 * translucent layer. The lock marker and the lists are cached in members and built in the first
 * frame that needs them, so a failed lookup can surface in the middle of a frame.
 */
#include "gui/controls/base/KilnControlPainter.h"

#include "gui/controls/base/KilnLockHatch.h"
#include "gui/foundation/drawing/KilnInstalledTranslations.h"
#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "product/KilnLanguage.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{
constexpr int32_t styleWithoutLayer = 3;
constexpr float bracketAlpha = 0.65f;
constexpr float disabledOpacityDrop = 0.6f;
constexpr float disabledTextAlphaDrop = 0.25f;
constexpr SkColor lightLockColour = 0x73ffffff;
constexpr SkColor darkLockColour = 0x73808080;
constexpr float pi = 3.14159265358979f;

/** (max + min of the three channels) / 2 / 255. */
float lightnessOf (uint32_t argb) noexcept
{
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<float> (std::max ({ r, g, b }) + std::min ({ r, g, b })) / 2.0f / 255.0f;
}

SkPaint hairline (SkColor colour)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStroke (true);
    paint.setStrokeWidth (1.0f);
    paint.setColor (colour);
    return paint;
}

/** The four corner brackets around a rectangle, each its own path. */
void strokeBrackets (SkCanvas* canvas, const KilnRectF& r, const SkPaint& paint)
{
    const float x = r.x, y = r.y, w = r.width, h = r.height;
    SkPath path;
    path.moveTo (x + 5, y).lineTo (x, y).lineTo (x, y + 6);
    canvas->drawPath (path, paint);
    path.reset().moveTo (x, y + h - 6).lineTo (x, y + h).lineTo (x + 5, y + h);
    canvas->drawPath (path, paint);
    path.reset().moveTo (x + w, y + h - 6).lineTo (x + w, y + h).lineTo (x + w - 5, y + h);
    canvas->drawPath (path, paint);
    path.reset().moveTo (x + w - 5, y).lineTo (x + w, y).lineTo (x + w, y + 6);
    canvas->drawPath (path, paint);
}

/** The lock marker of a descriptor row; empty for a grouped control that is
    not the first parameter of its sketch area. An unknown sketch area
    throws std::out_of_range. */
SkPath lockHatchFor (const KilnParameterInfo& row)
{
    if (row.controlClass == KilnControl::groupedStyleClass)
    {
        const auto& area = KilnPluginInfo::get().sketchInfo (row.sketchId);
        if (area.controlledParameters.empty() || area.controlledParameters.front() != static_cast<uint32_t> (row.index))
            return {};
    }
    const float width = row.useAlternativeSize ? row.alternativeSize.width : row.bounds.width;
    const float height = row.useAlternativeSize ? row.alternativeSize.height : row.bounds.height;
    return buildLockHatch (width, height, row.activeArea);
}

bool isInRangeControl (const KilnParameterInfo& row)
{
    // An index of -1 means that there is no partner or leader, so either link is enough to make
    // the row part of a range control.
    return row.rangePartner != -1 || row.rangeLeader != -1;
}
} // namespace

// numberOfAnimations has to be at least numAnimations, because the shared code uses indices up to
// tapPulse (6). descriptor receives the address of ownDescriptor before that member is built,
// which is fine as long as nothing reads through it during initialisation.
KilnControl::Painter::Painter (std::size_t numberOfAnimations, const KilnParameterInfo& descriptorRow,
                               float initialValue)
    : KilnPainterBase (numberOfAnimations),
      descriptor (&ownDescriptor),
      drawing (getSharedDrawing()),
      ownDescriptor (descriptorRow)
{
    animations.at (hoverFade).setDuration (500.0f);
    animations.at (disabledLook).animated = false;
    animations.at (dimming).animated = false;

    data.write()->value = initialValue;

    for (auto& value : animations)
        value.restart();
}

KilnControl::Painter::~Painter() = default;

uint32_t KilnControl::Painter::parameterColour (int scheme) const noexcept
{
    return KilnColourSchemes::parameterColour (*descriptor, scheme);
}

void KilnControl::Painter::paint (SkCanvas* canvas)
{
    const int saveCount = canvas->getSaveCount();
    try
    {
        paintControl (canvas);
    }
    catch (const std::out_of_range& failure)
    {
        // Saves left open by the failed drawing are undone first, so that clear() reaches the
        // control's surface and not a layer. Clearing also removes brackets drawn before the
        // failure.
        canvas->restoreToCount (saveCount);
        canvas->clear (SK_ColorTRANSPARENT);
        reportFailure (failure.what());
    }
    // Runs after a failed frame too, so the animations still move on.
    advanceAnimations();
}

void KilnControl::Painter::reportFailure (const char* what) noexcept
{
    // exchange() returns the old flag, so one painter prints one message in its lifetime, even if
    // a different lookup fails later.
    if (std::exchange (failureReported, true))
        return;
    std::fprintf (stderr, "control \"%s\" is not drawn: its product data lacks an entry (%s)\n", descriptor->name, what);
}

const KilnControl::Painter::Data& KilnControl::Painter::takeData()
{
    bool arrived = false;
    const Data& shown = data.read (arrived);
    if (arrived && shown.text != nullptr)
    {
        // The render thread alone writes the lines' alpha once the text is published.
        auto& lines = const_cast<TextData&> (*shown.text).lines;
        // A half disabled control (0.5) gets 1 - 0.25 x 0.5 = 0.875, a fully disabled one 0.75.
        // The opacity layer lowers the text further.
        for (auto& line : lines)
            line.alpha = 1.0f - disabledTextAlphaDrop * shown.disabledAmount;
    }
    return shown;
}

void KilnControl::Painter::paintControl (SkCanvas* canvas)
{
    const Data& shown = takeData();
    const uint32_t colour = parameterColour (shown.colourScheme);

    if (shown.hoverMarkers)
        drawHoverBrackets (canvas, shown, colour);

    const float opacity = layerOpacity (shown);
    // With false the guard saves nothing itself but remembers the current depth. It therefore
    // undoes whichever save follows, also when an exception passes through.
    SkAutoCanvasRestore restoreAtEnd (canvas, false);
    // The exact comparison works because an enabled control without a pulse keeps opacity at
    // precisely 1, and then a plain save avoids the cost of a layer. A fully disabled control
    // gives 0.4, which becomes layer alpha 102.
    if (opacity != 1.0f && descriptor->drawStyle != styleWithoutLayer)
        canvas->saveLayerAlpha (nullptr, static_cast<U8CPU> (std::lround (opacity * 255.0f)));
    else
        canvas->save();

    if (shown.lockable && shown.locked)
        drawLockMarker (canvas, colour);

    if (! isInRangeControl (*descriptor))
        drawDrawingLayers (canvas, shown);

    drawControl (canvas, shown);
}

void KilnControl::Painter::drawDrawingLayers (SkCanvas* canvas, const Data& shown)
{
    updateDrawingLayers (shown);
    backgroundList.draw (canvas);
    labelList.draw (canvas);
}

void KilnControl::Painter::drawHoverBrackets (SkCanvas* canvas, const Data& shown, uint32_t colour)
{
    // hoverAmount is both the start and the result, so the next frame goes on from the amount last
    // drawn.
    hoverAmount = animations.at (hoverFade).smooth (hoverAmount, shown.hover ? 1.0f : 0.0f);
    if (hoverAmount <= 0.0f)
        return;
    strokeBrackets (canvas, descriptor->hoverMarkFrame, hairline (KilnColourBytes::withAlpha (colour, hoverAmount * bracketAlpha)));
}

// The tap pulse dips to half opacity and comes back: at progress 0.25 the root is 0.5, the sine is
// 1 and the opacity 0.5; at progress 1 it is back at about 1. The disabled factor multiplies this,
// so both together can reach 0.5 x 0.4 = 0.2. Members of a range control skip the disabled factor.
float KilnControl::Painter::layerOpacity (const Data& shown) const
{
    float opacity = 1.0f;
    const auto& pulse = animations.at (tapPulse);
    if (pulse.active.load())
        opacity = 1.0f - 0.5f * std::sin (pi * std::sqrt (pulse.progress.load()));
    if (! isInRangeControl (*descriptor))
        opacity *= 1.0f - disabledOpacityDrop * shown.disabledAmount;
    return opacity;
}

void KilnControl::Painter::drawLockMarker (SkCanvas* canvas, uint32_t colour)
{
    if (! lockHatchBuilt)
    {
        lockHatch = lockHatchFor (*descriptor);
        // Set only after the build has returned, so a lookup that throws is tried again in the
        // next frame. An empty path counts as built.
        lockHatchBuilt = true;
    }
    // The limit of 0.8 needs max + min of the channels to be at least 408: white (1.0) gets the
    // light colour, pure red (0.5) the dark one.
    canvas->drawPath (lockHatch, hairline (lightnessOf (colour) >= 0.8f ? lightLockColour : darkLockColour));
}

void KilnControl::Painter::updateDrawingLayers (const Data& shown)
{
    const DrawingKey key { shown.language, shown.colourScheme, shown.hoverMarkers };
    if (layersBuilt && key == drawingKey)
        return;
    // The key is stored before the document is looked up, so a missing document is not searched
    // for in every frame. The lists then keep what they held until the key changes.
    drawingKey = key;
    layersBuilt = true;

    const std::string style = shown.colourScheme == 1 ? "dark" : "default";
    // The index can lie outside the enum's languages, so it is clamped before the cast; a negative
    // one becomes 0.
    const auto language = static_cast<KilnLanguage::Language> (std::clamp (shown.language, 0, KilnLanguage::numLanguages - 1));
    const auto document = drawing != nullptr ? KilnInstalledTranslations::documentFor (*drawing, language) : nullptr;
    if (document == nullptr)
        return;

    const std::string index = std::to_string (descriptor->index);
    backgroundList = parseDrawingElements (*document, { "param-bgs", index }, style, {});
    // Labels are stored per language and backgrounds are not: index 7 reads param-bgs / 7, but
    // param-labels / 7 / language code.
    labelList = parseDrawingElements (*document, { "param-labels", index, KilnLanguage::getLanguageCode (language) }, style, {});
}

void KilnControl::Painter::drawControl (SkCanvas*, const Data&) {}
