/*
 * Routes mouse and key events to the sketch's layers and the controls bound to them. A mouse event
 * goes to the topmost layer under its press position, in that layer's own coordinates, with enter
 * and exit events added so that one layer at a time is engaged. Parameter changes the layers ask
 * for become gesture marks, opened at a parameter's first change and closed on mouse up. A handled
 * press may move the focus to its layer, and key events start from that focused layer.
 */
#include "gui/sketch/KilnSketchAbstract.h"

#include "gui/controls/keys/KilnEditorFocus.h"

#include <algorithm>
#include <cmath>

namespace
{
bool isSketchArrowKey (int keyCode) noexcept
{
    return keyCode == juce::KeyPress::upKey || keyCode == juce::KeyPress::downKey || keyCode == juce::KeyPress::leftKey
           || keyCode == juce::KeyPress::rightKey;
}

bool allDrawLayersHidden (const LYRSketch& layer)
{
    // all_of holds for an empty range, so without the first test a layer that has no draw layers
    // would count as hidden and could not be hit.
    return ! layer.layers.empty()
           && std::all_of (layer.layers.begin(), layer.layers.end(), [] (const auto& drawLayer) { return drawLayer.hidden; });
}

/** The event moved by `-origin`, every other field kept (withNewPosition
    would keep the press position). */
juce::MouseEvent translatedSketchEvent (const juce::MouseEvent& event, juce::Point<float> origin)
{
    return { event.source,
             event.position - origin,
             event.mods,
             event.pressure,
             event.orientation,
             event.rotation,
             event.tiltX,
             event.tiltY,
             event.eventComponent,
             event.originalComponent,
             event.eventTime,
             event.mouseDownPosition - origin,
             event.mouseDownTime,
             event.getNumberOfClicks(),
             event.mouseWasDraggedSinceMouseDown() };
}

void giveAwaySketchKeyFocusFrom (juce::Component* originator)
{
    if (originator != nullptr)
        handKeyboardFocusToEditor (*originator);
    else if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}
} // namespace

//==============================================================================
bool KilnSketchAbstract::dispatchMouseEvent (int kind, const juce::MouseEvent& event, std::vector<ParameterChange>& changes,
                                             std::vector<GestureMark>& marks)
{
    const size_t firstNewChange = changes.size();
    const unsigned hit = hitLayer (event);
    if (hit != noLayer)
        routeToHitLayer (hit, kind, event, changes);
    else if (engaged)
    {
        sendMouseEvent (engagedLayer, mouseExit, event, changes);
        engaged = false;
    }
    markGestures (kind, changes, firstNewChange, marks);
    return hit != noLayer;
}

void KilnSketchAbstract::routeToHitLayer (unsigned hit, int kind, const juce::MouseEvent& event,
                                          std::vector<ParameterChange>& changes)
{
    // The old layer gets its exit before the new one gets an enter. When the event is itself an
    // exit, the new layer gets nothing.
    if (engaged && engagedLayer != hit)
    {
        sendMouseEvent (engagedLayer, mouseExit, event, changes);
        engaged = false;
        if (kind == mouseExit)
            return;
    }
    const bool wasEngaged = engaged;
    // A press on a layer that is not engaged arrives as enter, then press, while a plain enter is
    // sent just once.
    if (! wasEngaged)
        sendMouseEvent (hit, mouseEnter, event, changes);
    if (wasEngaged || kind != mouseEnter)
        sendMouseEvent (hit, kind, event, changes);
    engaged = kind != mouseExit;
    engagedLayer = hit;
}

void KilnSketchAbstract::markGestures (int kind, const std::vector<ParameterChange>& changes, size_t firstNewChange,
                                       std::vector<GestureMark>& marks)
{
    for (size_t i = firstNewChange; i < changes.size(); ++i)
    {
        const unsigned index = changes[i].index;
        // A parameter opens once per gesture: a drag that changes 3, 3 and 5 gives opening marks
        // for 3 and 5, and the mouse up gives both closing marks. A change made by the mouse up
        // itself is opened and closed in the same call.
        if (std::find (openGestures.begin(), openGestures.end(), index) == openGestures.end())
        {
            marks.push_back ({ index, true });
            openGestures.push_back (index);
        }
    }
    if (kind != mouseUp)
        return;
    for (const unsigned index : openGestures)
        marks.push_back ({ index, false });
    openGestures.clear();
}

bool KilnSketchAbstract::sendMouseEvent (unsigned index, int kind, const juce::MouseEvent& event,
                                         std::vector<ParameterChange>& changes)
{
    auto& layer = *layerSketches.at (index);
    const auto translated = translatedSketchEvent (event, areaOrigin (layer));
    if (kind == mouseDown)
        releaseAllKeys();
    const bool handled = layer.handleMouse (kind, translated, changes);
    if (handled && kind == mouseDown)
        takeFocusOnPress (index, event);
    return handled;
}

void KilnSketchAbstract::takeFocusOnPress (unsigned index, const juce::MouseEvent& event)
{
    if (isSketchControl && isSketchControl (event.originalComponent))
        return;
    // With doubleClickFocus on, a single click gives no focus: it clears the focus if another
    // layer had it and leaves it if this layer has it.
    if (! doubleClickFocus.load() || event.getNumberOfClicks() == 2)
        focusedLayer.store (index);
    else if (focusedLayer.load() != index)
        focusedLayer.store (noLayer);
}

unsigned KilnSketchAbstract::hitLayer (const juce::MouseEvent& event) const
{
    // Later layers are drawn over earlier ones within a compositing pass, so the search runs from
    // the end. Testing i before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = layerSketches.size(); i-- > 0;)
    {
        auto& layer = *layerSketches[i];
        if (! isHittable (layer))
            continue;
        // The press position decides, not the current one, so a drag keeps hitting the place it
        // began at after the pointer has moved away.
        const auto local = event.mouseDownPosition - areaOrigin (layer);
        if (layer.hitTest (SkPoint::Make (local.x, local.y)))
            return unsigned (i);
    }
    return noLayer;
}

bool KilnSketchAbstract::isHittable (const LYRSketch& layer) const
{
    const auto& area = *layer.info;
    return ! area.parameter.isValid() && ! allDrawLayersHidden (layer) && isShownInPane (area);
}

juce::Point<float> KilnSketchAbstract::areaOrigin (const LYRSketch& layer) const
{
    const auto& area = *layer.info;
    // Read once, so that the test and the sum use the same offset. With an offset of 120, a
    // sliding area at x 40 starts at 160, while another area stays at 40.
    const float offset = paneOffset.load();
    const float slide = offset != 0.0f && area.placement == slidingPlacement ? offset : 0.0f;
    return { slide + area.bounds.x, area.bounds.y };
}

//==============================================================================
bool KilnSketchAbstract::handleKeyDown (const HeldKey& key)
{
    const unsigned focused = focusedLayer.load();
    if (focused >= layerSketches.size())
        return false;
    const int keyCode = key.key.getKeyCode();
    if (keyCode == juce::KeyPress::tabKey)
        return moveKeyboardFocus (focused, ! key.key.getModifiers().isShiftDown());
    if (keyCode == juce::KeyPress::escapeKey)
    {
        giveAwaySketchKeyFocusFrom (key.originator);
        return true;
    }
    if (key.key.getTextCharacter() == '`')
    {
        // The backquote steps backwards like Shift+Tab, but is taken even when no focus moves,
        // whereas Tab reports whether it moved.
        if (! moveKeyboardFocus (focused, false) && key.originator != nullptr)
            key.originator->moveKeyboardFocusToSibling (false);
        return true;
    }
    return handleArrowKey (focused, key);
}

bool KilnSketchAbstract::handleKeyUp (const HeldKey& key)
{
    const auto entry = heldArrowKeys.find (key.key.getKeyCode());
    if (entry == heldArrowKeys.end())
        return false;
    // The list is moved out and the entry erased before a control runs, so a release caused by
    // that control finds this key already gone.
    const auto indices = std::move (entry->second);
    heldArrowKeys.erase (entry);
    for (const unsigned index : indices)
        if (auto* control = controlLookup ? controlLookup (index) : nullptr)
            control->handleKeyUp (key);
    return true;
}

bool KilnSketchAbstract::moveKeyboardFocus (unsigned index, bool forward)
{
    const auto parameter = layerSketches.at (index)->getFocusParameter();
    if (! parameter.isValid() || ! controlLookup)
        return false;
    auto* control = controlLookup (unsigned (parameter.get()));
    if (control == nullptr)
        return false;
    auto& component = control->getFocusComponent();
    const auto traverser = component.createKeyboardFocusTraverser();
    if (traverser == nullptr)
        return false;
    // The neighbour is looked up first because moveKeyboardFocusToSibling returns nothing: this is
    // how the method can report false and leave the focus alone.
    auto* target = forward ? traverser->getNextComponent (&component) : traverser->getPreviousComponent (&component);
    if (target == nullptr)
        return false;
    component.moveKeyboardFocusToSibling (forward);
    return true;
}

bool KilnSketchAbstract::handleArrowKey (unsigned index, const HeldKey& key)
{
    const int keyCode = key.key.getKeyCode();
    if (! isSketchArrowKey (keyCode))
        return false;
    std::vector<unsigned> parameters;
    layerSketches.at (index)->collectArrowKeyControls (key, parameters);
    // Indexing makes an entry even if no control takes the key; the erase below removes an empty
    // one, so that handleKeyUp claims only keys a control has taken.
    auto& taken = heldArrowKeys[keyCode];
    bool handled = false;
    for (const unsigned parameter : parameters)
    {
        auto* control = controlLookup ? controlLookup (parameter) : nullptr;
        if (control == nullptr)
            continue;
        control->handleArrowKey (key);
        if (std::find (taken.begin(), taken.end(), parameter) == taken.end())
            taken.push_back (parameter);
        handled = true;
    }
    if (taken.empty())
        heldArrowKeys.erase (keyCode);
    return handled;
}

KilnSketchAbstract::FocusRing KilnSketchAbstract::focusedLayerRing()
{
    auto* layer = focusedLayerSketch();
    if (layer == nullptr)
        return {};
    auto ring = layer->getFocusRing();
    const auto origin = areaOrigin (*layer);
    // The layer gives its ring relative to its own area; the origin, slide included, puts it into
    // sketch coordinates.
    ring.x += origin.x;
    ring.y += origin.y;
    return ring;
}

LYRSketch* KilnSketchAbstract::focusedLayerSketch() const
{
    const unsigned focused = focusedLayer.load();
    return focused < layerSketches.size() ? layerSketches[focused].get() : nullptr;
}
