/*
 * Lays out and paints one preset row and forwards its mouse events. The message thread builds a
 * paragraph for a given width and publishes it, with the selected and default indices, through
 * atomics that the painter reads on the render thread. The layout is cached by width until resized
 * drops it. Controller signals update the indices, while a flip of the modified state forces a
 * fresh layout.
 */
#include "gui/presets/list/KilnPresetElement.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/text/KilnSimpleText.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

#include <algorithm>

namespace
{
constexpr const char* noteSeparator = "\xE2\x80\x89\xE2\x80\x93\xE2\x80\x89"; // thin space, en dash, thin space
constexpr const char* defaultPresetGlyph = "\xEE\xA4\x87";                    // U+E907
constexpr uint32_t rowTextOutline = 0xFF111111;
constexpr float rowTextSize = 14.0f;
constexpr float rowTextTop = 1.25f;
constexpr int highlightBarWidth = 4;
constexpr float highlightBarShade = 0.8333333f;

// Replaces the top byte and keeps the colour: 0xFFE0E0E0 with alpha 0x80 becomes 0x80E0E0E0.
uint32_t withAlpha (uint32_t colour, uint32_t alpha)
{
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

// Scales each channel, drops the fraction and forces full opacity: 0x40FF6400 becomes 0xFFD45300,
// as 255 gives 212 and 100 gives 83.
uint32_t darkerOpaqueShade (uint32_t colour)
{
    const auto shade = [colour] (int shift) { return uint32_t (float ((colour >> shift) & 0xFFu) * highlightBarShade) << shift; };
    return 0xFF000000u | shade (16) | shade (8) | shade (0);
}

// Minus one stands for no selection and equals no row index counted from zero, so no row is
// highlighted.
int currentIndexOf (const KilnPresetController& controller)
{
    return controller.hasSelectedPreset() ? int (controller.getCurrentIndex()) : -1;
}
} // namespace

//==============================================================================
KilnPresetElement::Painter::Painter (int preset, int selected, int defaultPreset)
    : presetIndex (preset),
      selectedIndex (selected),
      defaultIndex (defaultPreset)
{
}

void KilnPresetElement::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const auto width = float (scaffold->bounds.width);
    const auto height = float (scaffold->bounds.height);
    // The comparison happens at paint time, so a new selection needs only the index stored in each
    // row's painter, for the old row and the new one alike.
    if (selectedIndex.load() == presetIndex)
    {
        SkPaint fill;
        fill.setColor (scaffold->findColour (KilnColourIds::accentTranslucent));
        canvas->drawRect (SkRect::MakeWH (width, height), fill);
        // The bar is opaque, so it covers the translucent fill beneath it.
        fill.setColor (darkerOpaqueShade (fill.getColor()));
        canvas->drawRect (SkRect::MakeWH (float (highlightBarWidth), height), fill);
    }
    if (defaultIndex.load() == presetIndex)
        drawSimpleTextInRect (canvas, defaultPresetGlyph, scaffold->findColour (KilnColourIds::text),
                              SkRect::MakeLTRB (4, 0, float (textLeft), 20), 18.0f);
    // One load keeps this paragraph alive for the whole paint, even if the message thread
    // publishes another meanwhile.
    const auto paragraph = text.load();
    if (paragraph != nullptr && ! paragraph->isEmpty() && paragraph->getParagraph() != nullptr)
    {
        const float textWidth = paragraph->getLayoutWidth().isValid() ? paragraph->getLayoutWidth().get() : width;
        paragraph->paint (canvas, 0, 0, SkRect::MakeXYWH (float (textLeft), rowTextTop, textWidth, height));
    }
}

//==============================================================================
KilnPresetElement::KilnPresetElement (std::shared_ptr<KilnPresetController> presetController,
                                      KilnPresetController::PresetEntry presetEntry, int index)
    : controller (std::move (presetController)),
      entry (std::move (presetEntry)),
      presetIndex (index)
{
    currentAndModified = isCurrentAndModified();
    painter = std::make_shared<Painter> (presetIndex, currentIndexOf (*controller), int (controller->getDefaultIndex()));
    setPainter (painter);
    setWantsKeyboardFocus (true);
    controller->modifiedChanged.connect (this, [this] (bool) { refreshModified(); });
    controller->presetIndexChanged.connect (this, &KilnPresetElement::setSelectedIndex);
    controller->defaultPresetChanged.connect (this, &KilnPresetElement::refreshDefault);
}

KilnPresetElement::~KilnPresetElement() = default;

bool KilnPresetElement::isCurrentAndModified() const
{
    return presetIndex == currentIndexOf (*controller) && controller->isModified();
}

// The palette colour is fixed in the paragraph here, so a palette change shows only in a newly
// built one. A preset without a note gets no separator either.
std::shared_ptr<KilnParagraph> KilnPresetElement::buildText (int width) const
{
    auto paragraph = std::make_shared<KilnParagraph>();
    paragraph->buildParagraph (false);
    const uint32_t colour = getScaffold()->findColour (KilnColourIds::text);
    paragraph->addText (entry.name.toStdString(), KilnTextStyle (0, colour, 0, rowTextOutline, 0, rowTextSize));
    if (entry.note.isNotEmpty())
    {
        paragraph->addText (noteSeparator, KilnTextStyle (1, withAlpha (colour, 0x40), 1, rowTextOutline, 0, rowTextSize));
        paragraph->addText (entry.note.toStdString(), KilnTextStyle (1, withAlpha (colour, 0x80), 0, rowTextOutline, 0, rowTextSize));
    }
    // At width 300 the text wraps at 300 - 8 - 28 = 264; below 36 the limit stays at 0 instead of
    // going negative.
    paragraph->layout (float (std::max (0, width - scrollBarWidth - textLeft)));
    return paragraph;
}

int KilnPresetElement::layoutForWidth (int width)
{
    if (width == layoutWidth)
    {
        setBounds (getX(), getY(), width, textHeight + verticalPadding);
        return textHeight + verticalPadding;
    }
    auto paragraph = buildText (width);
    const auto* laidOut = paragraph->getParagraph();
    const int height = (paragraph->isEmpty() || laidOut == nullptr) ? 0 : int (laidOut->getHeight());
    painter->text.store (std::move (paragraph));
    setBounds (getX(), getY(), width, height + verticalPadding); // resizing drops the old layout ...
    textHeight = height;                                         // ... and this one is kept
    layoutWidth = width;
    return textHeight + verticalPadding;
}

// Each row hears the signal, and the stored value lets those whose state did not flip leave at
// once. The others call resized without a size change, purely to drop the cached layout.
void KilnPresetElement::refreshModified()
{
    const bool value = isCurrentAndModified();
    if (value == currentAndModified)
        return;
    currentAndModified = value;
    resized();
    getScaffold()->markDirty();
}

// Storing the index does not request a redraw; the list's own slot on the same signal marks the
// whole subtree dirty.
void KilnPresetElement::setSelectedIndex (unsigned int index)
{
    painter->selectedIndex.store (int (index));
}

void KilnPresetElement::refreshDefault()
{
    painter->defaultIndex.store (int (controller->getDefaultIndex()));
}

void KilnPresetElement::mouseDown (const juce::MouseEvent& event)
{
    mouseEvent (entry.uuid.toStdString(), event, false);
}

void KilnPresetElement::mouseDrag (const juce::MouseEvent& event)
{
    mouseEvent (entry.uuid.toStdString(), event, false);
}

void KilnPresetElement::mouseUp (const juce::MouseEvent& event)
{
    mouseEvent (entry.uuid.toStdString(), event, true);
}

bool KilnPresetElement::keyPressed (const juce::KeyPress&)
{
    return false;
}

// Zeroes the cache only: the painter keeps the last paragraph until layoutForWidth publishes
// another.
void KilnPresetElement::resized()
{
    layoutWidth = 0;
    textHeight = 0;
}
