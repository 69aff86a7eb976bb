/*
 * Shows one section of the preset list as a bar with its rows below, and turns mouse events on the
 * rows into selection, menu requests and moves. The controller holds the expanded flag; applyOpen
 * carries it over to the rows, the height, the button and the painter. Row events enter through
 * handleRowMouse, which selects the preset, passes drags to followDrag and leaves the move to
 * finishDrag on release. Rows are built once in the constructor, so later actions check their
 * preset against the controller again.
 */
#include "gui/presets/list/KilnHeaderElement.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/presets/list/KilnHeaderDraggableElement.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/effects/SkGradientShader.h"

#include <algorithm>

namespace
{
constexpr const char* closedSectionGlyph = "\xEE\x84\x94"; // U+E114
constexpr const char* openSectionGlyph = "\xEE\x84\x93";   // U+E113
constexpr uint32_t headerTextOutline = 0xFF111111;
constexpr float headerTitleSize = 14.0f;
constexpr float openButtonGlyphSize = 13.0f;
constexpr int openButtonSize = 20;
constexpr float barLightShade = 0.9090909f;
constexpr float barDarkShade = 0.8695652f;
constexpr float lineShade = 0.8f;

/** A shade of `colour` keeping its alpha: towards black by `factor` in the
    light scheme, towards white in the dark one. */
uint32_t shadeOfBar (uint32_t colour, float factor, bool darkScheme)
{
    const auto channel = [&] (int shift) {
        const float x = float ((colour >> shift) & 0xFFu);
        // The factor scales the distance to black or to white: a channel of 100 with factor 0.8
        // becomes 80 in the light scheme and 255 - 155 * 0.8 = 131 in the dark one. A factor
        // between 0 and 1 keeps the result within 8 bits, so it cannot spill into the next
        // channel.
        const float shaded = darkScheme ? 255.0f - (255.0f - x) * factor : x * factor;
        return uint32_t (shaded) << shift;
    };
    return (colour & 0xFF000000u) | channel (16) | channel (8) | channel (0);
}

bool lookAndFeelIsDark()
{
    return getSharedLookAndFeel()->getLookAndFeel().getColourScheme() == KilnColourSchemes::dark;
}
} // namespace

//==============================================================================
KilnHeaderElement::Painter::Painter (unsigned int section, bool dark)
    : sectionIndex (section),
      darkScheme (dark)
{
}

void KilnHeaderElement::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const auto width = float (scaffold->bounds.width);
    const auto height = float (scaffold->bounds.height);
    const uint32_t base = scaffold->findColour (KilnColourIds::surfaceRaised);

    // The gradient ends at barHeight and not at the component's height, which also includes the
    // rows when the section is open.
    const SkPoint ends[2] = { { 0, 0 }, { 0, float (barHeight) } };
    const SkColor colours[2] = { shadeOfBar (base, barLightShade, darkScheme), shadeOfBar (base, barDarkShade, darkScheme) };
    SkPaint bar;
    bar.setShader (SkGradientShader::MakeLinear (ends, colours, nullptr, 2, SkTileMode::kClamp));
    canvas->drawRect (SkRect::MakeWH (width, float (barHeight)), bar);

    SkPaint line;
    line.setColor (shadeOfBar (base, lineShade, darkScheme));
    // This line parts the section from the one below it, so the last section goes without.
    if (! lastSection.load())
        canvas->drawRect (SkRect::MakeLTRB (0, height - 1, width, height), line);
    // Fills the one-pixel gap that resized() leaves between the bar and the first row.
    if (open.load())
        canvas->drawRect (SkRect::MakeLTRB (0, float (barHeight), width, float (barHeight + 1)), line);

    // The title begins to the right of the open button. The right edge is kept at least one pixel
    // further, so the rectangle has a width even when the bar is narrower than the button.
    title.draw (canvas, {}, SkRect::MakeLTRB (float (openButtonSize), 0, std::max (width, float (openButtonSize) + 1), float (barHeight)));
}

//==============================================================================
KilnHeaderElement::KilnHeaderElement (std::shared_ptr<KilnPresetController> presetController, unsigned int section)
    : controller (std::move (presetController)),
      sectionIndex (section),
      openButton (0, 2)
{
    const auto& sections = controller->getSections();
    // An index beyond the section list gives a header with no title and no rows, which counts as a
    // user section.
    const bool known = sectionIndex < sections.size();
    isFactorySection = known && sections[sectionIndex].isUser == 0;
    firstEntryIndex = known ? sections[sectionIndex].firstIndex : 0;

    painter = std::make_shared<Painter> (sectionIndex, lookAndFeelIsDark());
    const uint32_t textColour = getScaffold()->findColour (KilnColourIds::text);
    shapeText (painter->title, known ? sections[sectionIndex].name.toStdString() : std::string(),
               KilnTextStyle (0, textColour, 0, headerTextOutline, 0, headerTitleSize));
    setPainter (painter);

    const auto& entries = controller->getEntries();
    const int count = known ? sections[sectionIndex].count : 0;
    // Row p stands for entry firstEntryIndex + p. The second condition drops rows past the end of
    // the entries: a section starting at 10 with count 5 gets 3 rows when there are 13 entries.
    for (int p = 0; p < count && std::size_t (firstEntryIndex + p) < entries.size(); ++p)
        rows.push_back (std::make_shared<KilnPresetElement> (controller, entries[std::size_t (firstEntryIndex + p)], firstEntryIndex + p));
    for (auto& row : rows)
        row->mouseEvent.connect (this, &KilnHeaderElement::handleRowMouse);
    for (auto& row : rows)
    {
        childComponents.push_back (row);
        row->setVisible (true);
        addChildComponent (row.get());
    }

    // Has to exist before applyOpen() below, whose setBounds() can call resized(), which uses the
    // overlay. Factory sections create it too, but do not add it as a child.
    dragOverlay = std::make_unique<DraggableElement> (rows);

    const KilnTextStyle glyphStyle (3, textColour, 1, headerTextOutline, 0, openButtonGlyphSize);
    openButton.setStateText (0, closedSectionGlyph, glyphStyle, false);
    openButton.setStateText (1, openSectionGlyph, glyphStyle, false);
    openButton.setWantsKeyboardFocus (false);
    // The state is set by applyOpen() instead, so the glyph follows the section's flag and not the
    // number of clicks.
    openButton.setCycleOnClick (false);
    openButton.setNeedsRedraw();
    openButton.setBounds (0, 0, openButtonSize, openButtonSize);
    // Fills with zero alpha let the bar's gradient show behind the glyph.
    openButton.setSlotColour (KilnTextButton::fillOn, 0x00000000);
    openButton.setSlotColour (KilnTextButton::hoverFill, 0x00000000);
    openButton.clicked.connect (this, [this] (unsigned int, unsigned int) { toggleOpen(); });
    addAndMakeVisible (openButton);

    applyOpen (sectionIsOpen());
    controller->sectionOpened.connect (this, &KilnHeaderElement::applySectionOpened);
    painter->lastSection.store (sectionIndex + 1 == sections.size());
    if (! isFactorySection)
        addChildComponent (dragOverlay.get());

    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
}

KilnHeaderElement::~KilnHeaderElement() = default;

//==============================================================================
bool KilnHeaderElement::sectionIsOpen() const
{
    const auto& sections = controller->getSections();
    return sectionIndex < sections.size() && sections[sectionIndex].expanded;
}

void KilnHeaderElement::applyOpen (bool open)
{
    for (auto& row : rows)
        row->setVisible (open);
    // An open section reaches down to its last row's bottom edge; one without rows keeps the bar's
    // height, as a closed one does.
    const int height = (open && ! rows.empty()) ? rows.back()->getBottom() : barHeight;
    setBounds (getX(), getY(), getWidth(), height);
    openButton.setState (open ? 1 : 0, KilnTextButton::Animation::none);
    painter->open.store (open);
    getScaffold()->markDirty();
    // Comes last, so whatever it sets off finds the new height and row visibility in place.
    layoutChanged();
}

void KilnHeaderElement::toggleOpen()
{
    // The controller's list can be shorter than it was at construction. The header then closes and
    // writes nothing back.
    if (sectionIndex >= controller->getSections().size())
    {
        applyOpen (false);
        return;
    }
    const bool open = ! controller->getSections()[sectionIndex].expanded;
    controller->setSectionExpanded (sectionIndex, open);
    applyOpen (open);
}

void KilnHeaderElement::applySectionOpened (unsigned int index)
{
    // The flag is read again instead of assuming true, so the header can also close here.
    if (index == sectionIndex)
        applyOpen (sectionIsOpen());
}

//==============================================================================
int KilnHeaderElement::rowPositionOf (const juce::MouseEvent& event, const std::string& uuid) const
{
    // The event's own component is tried first, as this also works for rows without a uuid. The
    // uuid search serves events whose component is not itself one of the rows.
    for (std::size_t p = 0; p < rows.size(); ++p)
        if (rows[p].get() == event.eventComponent)
            return int (p);
    for (std::size_t p = 0; p < rows.size(); ++p)
        if (! uuid.empty() && rows[p]->getEntry().uuid.toStdString() == uuid)
            return int (p);
    return -1;
}

bool KilnHeaderElement::selectRow (int rowPosition, const std::string& uuid)
{
    if (! uuid.empty())
    {
        // Looking the uuid up again keeps the selection right even if presets have changed places
        // since the rows were built.
        if (! controller->findPresetIndex (juce::String::fromUTF8 (uuid.c_str())).isValid())
            return false;
        controller->selectPresetByUuid (uuid);
        return true;
    }
    if (rowPosition < 0)
        return false;
    const auto& row = *rows[std::size_t (rowPosition)];
    const auto& entries = controller->getEntries();
    const auto index = std::size_t (row.getPresetIndex());
    // Without a uuid a preset is known only by its position, so the entry now there must also lack
    // a uuid and bear the row's name. Otherwise the list has changed and nothing is selected.
    if (index >= entries.size() || entries[index].uuid.isNotEmpty() || entries[index].name != row.getEntry().name)
        return false;
    controller->selectPreset (unsigned (index), 1, true);
    return true;
}

void KilnHeaderElement::followDrag (int rowPosition, const std::string& uuid, const juce::MouseEvent& event)
{
    // The first drag event starts the overlay and later ones only update the offset. startDrag()
    // declines a section with a single row, so isDragging() is asked again before a slot is
    // sought.
    if (! dragOverlay->isDragging())
    {
        dragOverlay->startDrag (unsigned (rowPosition));
        dragOverlay->draggedUuid = uuid;
    }
    dragOverlay->dragOffsetX = 0;
    // Measured from the press and not from the previous event, so rounding does not add up over a
    // long drag.
    dragOverlay->dragOffsetY = juce::roundToInt (event.position.y - event.mouseDownPosition.y);
    dragOverlay->showMarkerFor (dragOverlay->isDragging() ? dragOverlay->findSlot() : std::nullopt);
}

void KilnHeaderElement::finishDrag()
{
    // Slot, row and uuid are read before resetDrag() clears them. The release of a plain click
    // also ends up here and gets -1, which means no drop.
    const int slot = dragOverlay->isDragging() ? dragOverlay->findSlot().value_or (-1) : -1;
    const int draggedRow = dragOverlay->getDraggedRow();
    const auto uuid = juce::String::fromUTF8 (dragOverlay->draggedUuid.c_str());
    dragOverlay->resetDrag();
    if (isFactorySection || slot < 0 || ! dropSlotMoves (slot, draggedRow) || uuid.isEmpty())
        return;
    // The index is looked up at the drop, since the preset's place in the list may have changed
    // during the drag.
    const auto index = controller->findPresetIndex (uuid);
    if (! index.isValid())
        return;
    if (! controller->moveUserPreset (index.get(), dropPosition (slot, draggedRow)))
        moveFailed (controller->getLastFileProblem());
}

void KilnHeaderElement::handleRowMouse (std::string uuid, const juce::MouseEvent& event, bool isMouseUp)
{
    // Handled before the modifier keys are looked at, so a release ends the drag even with Ctrl
    // held down.
    if (isMouseUp)
    {
        finishDrag();
        return;
    }
    // Returns before selectRow(), so a menu request does not itself select the preset.
    if (event.mods.isPopupMenu() || event.mods.isCtrlDown())
    {
        menuRequested (uuid);
        return;
    }
    const int rowPosition = rowPositionOf (event, uuid);
    if (! selectRow (rowPosition, uuid))
        return;
    // A drag needs a uuid because finishDrag() finds the preset by it. Rows without one, and
    // factory rows, can only be selected.
    if (! isFactorySection && ! uuid.empty() && rowPosition >= 0 && event.mouseWasDraggedSinceMouseDown())
        followDrag (rowPosition, uuid, event);
}

//==============================================================================
void KilnHeaderElement::mouseDown (const juce::MouseEvent&)
{
    toggleOpen();
    getScaffold()->markDirty();
}

bool KilnHeaderElement::keyPressed (const juce::KeyPress&)
{
    // The header takes keyboard focus but uses no key; false lets JUCE offer the key to the parent
    // components.
    return false;
}

void KilnHeaderElement::resized()
{
    // Rows are stacked without gaps, each keeping its own size: under a bar of 20, rows 20 high
    // start at 21, 41 and 61.
    int y = barHeight + 1;
    for (auto& row : rows)
    {
        row->setBounds (0, y, row->getWidth(), row->getHeight());
        y = row->getBottom();
    }
    // The overlay covers the area below the bar; the clamp prevents a negative height when the
    // header is shorter than the bar.
    dragOverlay->setBounds (0, barHeight, getWidth(), std::max (getHeight() - barHeight, 0));
}

bool KilnHeaderElement::needsRedraw (bool force)
{
    bool redraw = false;
    // In the loop the row's call stands to the left of ||, so each row is asked even after one has
    // answered true. The other way round, the remaining rows would be skipped.
    if (isShowing() || force)
        for (auto& row : rows)
            redraw = row->needsRedraw (false) || redraw;
    return openButton.needsRedraw (force) || redraw;
}
