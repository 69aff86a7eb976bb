// The sketch host's message-thread side: mouse events routed into the
// sketch and the changes they make applied to the parameters, the cursor,
// keys and the key forwarder, the keyboard focus and its ring, file drops.

#include "gui/sketch/host/KilnSketchPublic.h"

#include "gui/controls/keys/KilnEditorFocus.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterTable.h"

namespace
{
/** The toolkit's flags of the three mouse buttons. */
constexpr unsigned sketchMouseButtonFlags = juce::ModifierKeys::leftButtonModifier
                                            | juce::ModifierKeys::rightButtonModifier
                                            | juce::ModifierKeys::middleButtonModifier;

/** The colour of a sketch layer's focus ring: opaque white. */
constexpr std::array<float, 4> sketchFocusRingColour { 1.0f, 1.0f, 1.0f, 1.0f };
} // namespace

//==============================================================================
KilnGranularity KilnSketchPublic::snappingModeFor (const KilnSketchParameterChange& change, int granularity) noexcept
{
    const bool coarsePreference = granularity == 1;
    // A drag event carries the flag of the button held down, so the buttons are masked out first;
    // otherwise a plain left drag would never compare equal to zero below.
    const unsigned keys = change.modifiers & ~sketchMouseButtonFlags;
    // The comparisons are exact, so only no key at all or the command modifier alone gives fine.
    // Shift with command falls through to the last return.
    if (! change.hasModifiers || keys == 0 || keys == unsigned (juce::ModifierKeys::commandModifier))
        return KilnGranularity::fine;
    // The preference swaps the two remaining modes. Shift alone gives coarse at granularity 0 and
    // standard at granularity 1, and other key combinations give the opposite.
    if (keys == unsigned (juce::ModifierKeys::shiftModifier))
        return coarsePreference ? KilnGranularity::standard : KilnGranularity::coarse;
    return coarsePreference ? KilnGranularity::coarse : KilnGranularity::standard;
}

KilnAudioParameter& KilnSketchPublic::parameterAt (unsigned index)
{
    return processor.getKilnParameter (int (index));
}

// Opens no gesture itself, so callers wrap it in one where the host application needs it.
// Listeners get the same snapped number that was stored, not the raw value from the sketch.
void KilnSketchPublic::applyChange (const KilnSketchParameterChange& change, KilnGranularity mode)
{
    auto& parameter = parameterAt (change.index);
    const auto snapped = snapNormalisedValue (change.index, KilnParameterTable::records().at (change.index), mode,
                                              change.value);
    parameter.setValue (snapped.normalised);
    parameter.sendValueChangedMessageToListeners (snapped.normalised);
}

//==============================================================================
bool KilnSketchPublic::handleMouseEvent (int kind, const juce::MouseEvent& event)
{
    // Held until the changes are applied, because the render thread replaces the sketch under this
    // mutex. If the focus move below leads to focusLost() within this call, that method locks
    // again on the same thread, which only a recursive mutex allows.
    const std::lock_guard lock (mutex);
    if (sketch == nullptr)
    {
        // Gives back the saved cursor when the sketch was removed while one of its layers had
        // overridden it.
        updateMouseCursor (std::nullopt);
        return false;
    }
    const bool handled = sketch->dispatchMouseEvent (kind, event, pendingChanges, pendingMarks);
    const unsigned engaged = sketch->getEngagedLayer();
    // Done before the check of `handled`, so an event no layer took still restores the cursor. An
    // engaged layer that supplies no cursor restores it too.
    updateMouseCursor (engaged != KilnSketchAbstract::noLayer ? sketch->getLayerSketches()[engaged]->getMouseCursor()
                                                              : std::nullopt);
    if (! handled)
        return false;
    // Runs after the dispatch, so the focused layer it reads already reflects this press.
    moveKeyboardFocusOnPress (kind, event);
    applyMouseChanges();
    return true;
}

// Applies one event's marks and changes in the order begins, changes, ends. An event that begins
// parameter 5, sets it to 0.25 and ends it therefore still has its change inside the gesture. The
// caller holds `mutex`.
void KilnSketchPublic::applyMouseChanges()
{
    if (! midiLearnActive.load())
    {
        for (const auto& mark : pendingMarks)
            if (mark.begin)
            {
                parameterAt (mark.index).beginGesture (mouseSource);
                // Remembers that this gesture really began, for the end loop below. The index must
                // be below `numValues`, since the bitset's set() and test() throw for 28 and
                // above.
                begunGestures.set (mark.index);
            }
        // Reads the value without take(), so the setting's pending flag stays as it is, and one
        // reading serves the whole batch.
        const int granularity = settings.granularity.value.load();
        for (const auto& change : pendingChanges)
            applyChange (change, snappingModeFor (change, granularity));
    }
    // Also cleared during MIDI learn, so changes dropped then are not applied once it is switched
    // off.
    pendingChanges.clear();
    // Stands outside the MIDI learn check: a gesture begun before learning started must still end.
    // Conversely, if the press came during learning and the release after it, the bit was never
    // set and no unmatched end is sent.
    for (const auto& mark : pendingMarks)
        if (! mark.begin && begunGestures.test (mark.index))
        {
            begunGestures.reset (mark.index);
            parameterAt (mark.index).endGesture (mouseSource);
        }
    pendingMarks.clear();
}

void KilnSketchPublic::moveKeyboardFocusOnPress (int kind, const juce::MouseEvent& event)
{
    // Presses that started on another component and reach the host as a listener leave the focus
    // alone.
    if (kind != KilnSketchAbstract::mouseDown || event.originalComponent != this)
        return;
    // Passing false to hasKeyboardFocus() leaves child components out, so the host takes the focus
    // even from a child of its own.
    if (sketch->getFocusedLayer() == KilnSketchAbstract::noLayer)
        handKeyboardFocusToEditor (*this);
    else if (! hasKeyboardFocus (false))
        grabKeyboardFocus();
}

void KilnSketchPublic::updateMouseCursor (std::optional<juce::MouseCursor> cursor)
{
    if (cursor.has_value())
    {
        // Saves the cursor only on the first override. When the pointer passes from one layer's
        // cursor straight to another's, the saved one remains the cursor from before both.
        if (! std::exchange (cursorOverridden, true))
            savedCursor = getMouseCursor();
        setMouseCursor (*cursor);
    }
    else if (std::exchange (cursorOverridden, false))
        setMouseCursor (savedCursor);
}

void KilnSketchPublic::forwardToParent (int kind, const juce::MouseEvent& event)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Handlers expect positions in their own coordinates: with the host at y 60 in its parent, an
    // event at y 10 arrives as y 70.
    const auto relative = event.getEventRelativeTo (parent);
    switch (kind)
    {
        case KilnSketchAbstract::mouseEnter: parent->mouseEnter (relative); break;
        case KilnSketchAbstract::mouseExit: parent->mouseExit (relative); break;
        case KilnSketchAbstract::mouseDown: parent->mouseDown (relative); break;
        case KilnSketchAbstract::mouseUp: parent->mouseUp (relative); break;
        case KilnSketchAbstract::mouseMove: parent->mouseMove (relative); break;
        default: parent->mouseDrag (relative); break;
    }
}

void KilnSketchPublic::routeMouseEvent (int kind, const juce::MouseEvent& event)
{
    // The lock ends with handleMouseEvent(), so the parent's handler does not run under it.
    if (! handleMouseEvent (kind, event))
        forwardToParent (kind, event);
}

void KilnSketchPublic::mouseEnter (const juce::MouseEvent& event) { routeMouseEvent (KilnSketchAbstract::mouseEnter, event); }
void KilnSketchPublic::mouseExit (const juce::MouseEvent& event) { routeMouseEvent (KilnSketchAbstract::mouseExit, event); }
void KilnSketchPublic::mouseDown (const juce::MouseEvent& event) { routeMouseEvent (KilnSketchAbstract::mouseDown, event); }
void KilnSketchPublic::mouseUp (const juce::MouseEvent& event) { routeMouseEvent (KilnSketchAbstract::mouseUp, event); }
void KilnSketchPublic::mouseMove (const juce::MouseEvent& event) { routeMouseEvent (KilnSketchAbstract::mouseMove, event); }
void KilnSketchPublic::mouseDrag (const juce::MouseEvent& event) { routeMouseEvent (KilnSketchAbstract::mouseDrag, event); }

//==============================================================================
bool KilnSketchPublic::keyPressed (const juce::KeyPress& key)
{
    const std::lock_guard lock (mutex);
    // Returning false lets the toolkit offer the key to the parent components.
    return sketch != nullptr && sketch->keyPressed (key, this);
}

bool KilnSketchPublic::keyStateChanged (bool isKeyDown)
{
    const std::lock_guard lock (mutex);
    return sketch != nullptr && sketch->keyStateChanged (isKeyDown, this);
}

template <typename Offer>
bool KilnSketchPublic::SketchControlKeyForwarder::offerToBindingLayers (juce::Component* originatingComponent,
                                                                        Offer&& offer)
{
    const std::lock_guard lock (host.mutex);
    if (host.sketch == nullptr)
        return false;
    for (const auto& layer : host.sketch->getLayerSketches())
        for (const auto& bound : layer->boundControls)
            if (bound != nullptr && &bound->getFocusComponent() == originatingComponent && offer (*layer))
                return true;
    return false;
}

bool KilnSketchPublic::SketchControlKeyForwarder::keyPressed (const juce::KeyPress& key,
                                                              juce::Component* originatingComponent)
{
    return offerToBindingLayers (originatingComponent,
                                 [&] (LYRSketch& layer) { return layer.keyPressed (key, originatingComponent); });
}

bool KilnSketchPublic::SketchControlKeyForwarder::keyStateChanged (bool isKeyDown, juce::Component* originatingComponent)
{
    return offerToBindingLayers (originatingComponent, [&] (LYRSketch& layer) {
        return layer.keyStateChanged (isKeyDown, originatingComponent);
    });
}

//==============================================================================
void KilnSketchPublic::focusGained (FocusChangeType)
{
    focusShown.store (true);
}

void KilnSketchPublic::focusLost (FocusChangeType)
{
    focusShown.store (false);
    // The ring is hidden before the lock is taken, so this neither waits for a render pass holding
    // `mutex` nor depends on a sketch. Only `visible` changes in the copy; position and colour
    // stay.
    auto ring = *getRingData()->load();
    ring.visible = false;
    getRingData()->publish (ring);
    const std::lock_guard lock (mutex);
    if (sketch == nullptr)
        return;
    // Releases of keys still held go to whichever component has the focus next, so the layers
    // would otherwise keep them as pressed.
    sketch->releaseAllKeys();
    sketch->clearFocusedLayer();
}

void KilnSketchPublic::publishFocusRing()
{
    // read() comes first so that a ring handed over without focus is taken and dropped, not shown
    // late when the focus returns.
    if (! handedRing.read() || ! focusShown.load())
        return;
    const auto& handed = handedRing.current();
    auto ring = *getRingData()->load();
    ring.x = handed.x;
    ring.y = handed.y;
    ring.width = handed.width;
    ring.height = handed.height;
    ring.cornerRadius = handed.cornerSize;
    // A ring of zero width and height means nothing to outline: it is published with an all-zero,
    // transparent colour, although `visible` is still set. One non-zero side is enough for white.
    const bool any = handed.width > 0.0f || handed.height > 0.0f;
    ring.colour = any ? sketchFocusRingColour : std::array<float, 4> {};
    ring.visible = true;
    getRingData()->publish (ring);
}

//==============================================================================
bool KilnSketchPublic::isInterestedInFileDrag (const juce::StringArray& files)
{
    const std::lock_guard lock (mutex);
    return sketch != nullptr && sketch->isInterestedInFileDrag (files);
}

void KilnSketchPublic::filesDropped (const juce::StringArray& files, int x, int y)
{
    const std::lock_guard lock (mutex);
    if (sketch == nullptr)
        return;
    // The sketch receives the files even during MIDI learn; only the resulting changes are
    // dropped. The list is shared with the mouse path, so it must be empty again on leaving.
    sketch->filesDropped (files, x, y, pendingChanges);
    if (! midiLearnActive.load())
        for (const auto& change : pendingChanges)
        {
            auto& parameter = parameterAt (change.index);
            parameter.beginGesture (dropSource);
            applyChange (change, KilnGranularity::fine);
            parameter.endGesture (dropSource);
        }
    pendingChanges.clear();
}
