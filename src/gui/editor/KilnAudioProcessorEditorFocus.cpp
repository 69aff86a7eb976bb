// The editor's keyboard focus and MIDI learn: the Tab order over the
// parameter controls, the focused parameter handed to the processor and the
// sketch host, and MIDI-learn mode with its glowing frame.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "core/types/KilnCheckedRow.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkBlurTypes.h"
#include "platform/skia/effects/SkMaskFilter.h"
#include "product/KilnParameterTable.h"

#include <stdexcept>

namespace juce
{
namespace
{
constexpr unsigned numFocusRows = KilnParam::count;
constexpr float overlayStrokeWidth = 4.0f;
constexpr float overlayBlurRadius = 10.0f;
constexpr SkColor overlayColour = SkColorSetARGB (255, 255, 20, 147);

/** The parameter of each focus row: the inverse of the rows' focusOrder. */
const std::array<unsigned, numFocusRows>& focusRowToParameter()
{
    static const auto rows = [] {
        std::array<unsigned, numFocusRows> byRow {};
        const auto& table = KilnParameterTable::records();
        for (unsigned index = 0; index < numFocusRows; ++index)
            byRow.at (size_t (table.at (index).focusOrder)) = index;
        return byRow;
    }();
    return rows;
}

unsigned focusRowOfParameter (unsigned parameter)
{
    return unsigned (KilnParameterTable::records().at (parameter).focusOrder);
}

bool inAdvancedPaneForFocus (unsigned parameter)
{
    const auto pane = KilnParameterTable::records().at (parameter).pane;
    return pane == 2 || pane == 3;
}

bool enabledUpToTop (const Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isEnabled())
            return false;
    return true;
}
} // namespace

//==============================================================================
KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::KilnKeyboardFocusTraverser (
    Component& rootComponent, const std::vector<std::shared_ptr<KilnControl>>& editorControls, bool paneOpen)
    : root (&rootComponent), controls (&editorControls), advancedPaneOpen (paneOpen)
{
}

Component* KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::getDefaultComponent (Component*)
{
    return root->getWantsKeyboardFocus() && root->isEnabled() ? root : nullptr;
}

Component* KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::getNextComponent (Component* current)
{
    return stepFrom (current, 1);
}

Component* KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::getPreviousComponent (Component* current)
{
    return stepFrom (current, -1);
}

bool KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::isFocusableRow (unsigned row) const
{
    const auto parameter = focusRowToParameter().at (row);
    if (! advancedPaneOpen && inAdvancedPaneForFocus (parameter))
        return false;
    const auto& control = controls->at (parameter);
    if (control == nullptr || ! enabledUpToTop (*control) || ! control->isVisible() || ! control->isShowing())
        return false;
    return control->getWantsKeyboardFocus() && ! control->painter->data.staged().dimmed;
}

Component* KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::stepFrom (Component* current, int direction) const
{
    const auto* control = dynamic_cast<const KilnControl*> (current);
    if (control == nullptr)
    {
        const unsigned end = direction > 0 ? 0 : numFocusRows - 1;
        return isFocusableRow (end) ? controlOfRow (end) : nullptr;
    }
    const unsigned step = direction > 0 ? 1 : numFocusRows - 1;
    unsigned row = (focusRowOfParameter (unsigned (kilnCheckedIndex (control->parameterIndex, numFocusRows))) + step) % numFocusRows;
    for (unsigned tried = 0; tried < numFocusRows; ++tried, row = (row + step) % numFocusRows)
        if (isFocusableRow (row))
            return controlOfRow (row);
    return nullptr;
}

Component* KilnAudioProcessorEditor::KilnKeyboardFocusTraverser::controlOfRow (unsigned row) const
{
    return controls->at (focusRowToParameter().at (row)).get();
}

std::unique_ptr<ComponentTraverser> KilnAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<KilnKeyboardFocusTraverser> (*this, controlRoom.getControls(), advancedPaneOpen);
}

void KilnAudioProcessorEditor::globalFocusChanged (Component* focused)
{
    int index = -1;
    if (const auto* ring = dynamic_cast<const KilnFocusRing*> (focused))
        if (const auto& slot = ring->getRingData())
            index = slot->load()->index;
    sketchHost.pendingFocusIndex.store (index);
    sketchHost.focusIndexChanged.store (true);
    processor.midiLearnTarget.store (index);
}

//==============================================================================
void KilnAudioProcessorEditor::toggleMidiLearn()
{
    midiLearnOn = ! midiLearnOn;
    processor.midiLearnActive.store (midiLearnOn);
    auto& button = bannerToolbar->getItem (ForgeTaskButtonId::MidiLearn);
    if (midiLearnOn)
        button.flash (KilnTextButton::untilStopped);
    else
        button.stopFlash();
    for (const auto& control : controlRoom.getControls())
    {
        if (control == nullptr)
            continue;
        control->midiLearnActive = midiLearnOn;
        control->setMouseClickGrabsKeyboardFocus (control->keyboardFocusMode.load() != 1);
        control->updateMouseCursor();
    }
    sketchHost.midiLearnActive.store (midiLearnOn);
    showMidiLearnOverlay (midiLearnOn);
}

void KilnAudioProcessorEditor::showMidiLearnOverlay (bool shown)
{
    if (shown && midiLearnOverlay == nullptr)
    {
        midiLearnOverlay = std::make_shared<MidiLearnOverlay>();
        midiLearnOverlay->setInterceptsMouseClicks (false, false);
        midiLearnOverlay->setWantsKeyboardFocus (false);
        midiLearnOverlay->setBounds (rootLayer.getLocalBounds());
        rootLayer.addAndMakeVisible (*midiLearnOverlay);
    }
    else if (! shown && midiLearnOverlay != nullptr)
    {
        rootLayer.removeChildComponent (midiLearnOverlay.get());
        midiLearnOverlay.reset();
    }
}

//==============================================================================
KilnAudioProcessorEditor::MidiLearnOverlay::MidiLearnOverlay() : painter (std::make_shared<Painter>())
{
    setOpaque (false);
    setPainter (painter);
}

KilnAudioProcessorEditor::MidiLearnOverlay::~MidiLearnOverlay() = default;

void KilnAudioProcessorEditor::MidiLearnOverlay::Painter::paint (SkCanvas* canvas)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setStyle (SkPaint::kStroke_Style);
    paint.setStrokeWidth (overlayStrokeWidth);
    paint.setColor (overlayColour);
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (overlayBlurRadius), true));
    canvas->drawRect (SkRect::MakeWH (float (scaffold->bounds.width), float (scaffold->bounds.height)), paint);
}
} // namespace juce
