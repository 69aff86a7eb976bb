/*
 * Draws a small centred card and turns two keys into requests for the dialog's holder. The
 * constructor makes the painter and hands it to the base class, while the preset URL and settings
 * are only kept for the getters. A key press closes or opens nothing here: it emits a signal and
 * leaves the action to the listeners.
 */
#include "gui/editor/KilnPresetDialogStandIn.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/core/SkRRect.h"

#include <algorithm>

namespace
{
constexpr float standInCardWidth = 300.0f;
constexpr float standInCardHeight = 150.0f;
constexpr float standInCardCorner = 6.0f;
constexpr int updatePresetDialogKind = 1;
} // namespace

void KilnPresetDialogStandIn::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const float width = float (scaffold->bounds.width), height = float (scaffold->bounds.height);
    // The card shrinks with a component smaller than itself: at 800 x 100 it is 300 x 100, placed
    // at x 250, y 0.
    const float cardWidth = std::min (standInCardWidth, width), cardHeight = std::min (standInCardHeight, height);
    const auto card = SkRRect::MakeRectXY (
        SkRect::MakeXYWH ((width - cardWidth) * 0.5f, (height - cardHeight) * 0.5f, cardWidth, cardHeight),
        standInCardCorner, standInCardCorner);
    SkPaint fill;
    fill.setAntiAlias (true);
    fill.setColor (scaffold->findColour (KilnColourIds::surfaceRaised));
    canvas->drawRRect (card, fill);
    SkPaint outline;
    outline.setAntiAlias (true);
    outline.setStyle (SkPaint::kStroke_Style);
    outline.setStrokeWidth (1);
    outline.setColor (scaffold->findColour (KilnColourIds::brand));
    canvas->drawRRect (card, outline);
}

KilnPresetDialogStandIn::KilnPresetDialogStandIn (juce::String presetURL, KilnModalViewer::ModalSettings shownWith)
    : url (std::move (presetURL)),
      settings (std::move (shownWith)),
      painter (std::make_shared<Painter>())
{
    setWantsKeyboardFocus (true);
    setPainter (painter);
}

KilnPresetDialogStandIn::~KilnPresetDialogStandIn() = default;

bool KilnPresetDialogStandIn::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        closeRequested (1u);
        return true;
    }
    // The comparison is case-sensitive, so a capital U is not taken.
    if (key.getTextCharacter() == 'u')
    {
        openRequested (KilnModalViewer::ModalSettings { true, { { 0, updatePresetDialogKind } } });
        return true;
    }
    // False tells JUCE the key was not used, so it can go on to the parent components.
    return false;
}
