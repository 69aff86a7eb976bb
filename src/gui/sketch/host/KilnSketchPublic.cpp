/*
 * Hosts one sketch as an editor component and feeds it host values, settings, hidden layers and
 * audio parameters. setAudioParams() builds, keeps or removes the sketch. Changes made in between
 * wait in atomics, flags and a staged map until renderSketch() applies them, just before it
 * renders the layers. A compositeSketch() overload completes the frame: it advances the glide,
 * hands over the focus ring and publishes what the next frame owes. Rendering and compositing do
 * nothing while there is no sketch.
 */
#include "gui/sketch/host/KilnSketchPublic.h"

#include "gui/controls/base/KilnControl.h"
#include "gui/sketch/product/LYR0417KilnSketch.h"

#include <algorithm>
#include <utility>

namespace
{
template <std::size_t... slots>
std::array<KilnAtomicFloatPair, sizeof...(slots)> zeroPairs (std::index_sequence<slots...>)
{
    // The comma operator discards the index, so the pack supplies just the length. Each pair is
    // constructed directly in its array element, without a copy or move.
    return { { (static_cast<void> (slots), KilnAtomicFloatPair (0.0f, 0.0f))... } };
}
std::unique_ptr<KilnSketchAbstract> makeProductSketch (const KilnSketchAbstract::Setup& setup,
                                                       const ForgeSketchAudioParams& params,
                                                       const std::shared_ptr<MeterMessaging>& transport)
{
    // The sketch receives a raw pointer and the host holds a weak one, so neither keeps the
    // transport alive.
    return std::make_unique<LYR0417KilnSketch> (setup, params, transport.get());
}

void detachTransport (const std::shared_ptr<MeterMessaging>& transport)
{
    if (transport != nullptr)
        transport->detach();
}
} // namespace

/** One of the editor's controls as the sketch sees it. */
class KilnSketchPublic::BoundControl : public KilnSketchBoundControl
{
public:
    explicit BoundControl (KilnControl& editorControl) : control (editorControl) {}

    unsigned getBoundParameterIndex() const override { return control.parameterIndex; }
    juce::Component& getFocusComponent() override { return control; }
    void handleArrowKey (const KilnKeyHandler::HeldKey& key) override { control.handleArrowKey (key); }
    bool handleKeyUp (const KilnKeyHandler::HeldKey& key) override { return control.handleKeyUp (key); }

private:
    // A reference: the adapter must not be used once the editor control is gone.
    KilnControl& control;
};

KilnSketchPublic::KilnSketchPublic (juce::KilnAudioProcessor& owner, bool gpu)
    : KilnFocusRing (-1), sketchFactory (&makeProductSketch), processor (owner), gpuRequested (gpu),
      values (zeroPairs (std::make_index_sequence<numValues>()))
{
    setBounds (0, 0, width, height);
    // The sketch takes the clicks itself and its child components get none.
    setInterceptsMouseClicks (true, false);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    hiddenLayers.write (stagedHiddenLayers);
    pendingChanges.reserve (numValues);
    pendingMarks.reserve (2 * numValues);
    // The ring data is copied, changed and published as a whole, so the other fields keep their
    // values.
    auto ring = *getRingData()->load();
    ring.outset = focusRingOutset;
    getRingData()->publish (ring);
}

KilnSketchPublic::~KilnSketchPublic()
{
    // The forwarder is a member of this object, so a control that outlives it must not keep it as
    // a listener.
    for (const auto& control : sketchControls)
        control->removeKeyListener (&keyForwarder);
    detachTransport (meterTransport.lock());
    // Held while the sketch is destroyed, so no other thread holding this mutex is using it at
    // that moment.
    const std::lock_guard lock (mutex);
    sketch.reset();
}

bool KilnSketchPublic::setValue (unsigned index, float uiValue, float value) noexcept
{
    if (index >= values.size())
        return false;
    // The pair is stored before the flag is raised, so a render pass that takes the flag finds the
    // new values in the slot.
    const auto previous = values[index].exchange (uiValue, value);
    if (! KilnAtomicFloatPair::sameBits (previous.first, uiValue) || ! KilnAtomicFloatPair::sameBits (previous.second, value))
        valuesChanged.store (true);
    return true;
}

KilnAtomicFloatPair::Pair KilnSketchPublic::getValue (unsigned index) const noexcept
{
    return index < values.size() ? values[index].load() : KilnAtomicFloatPair::Pair {};
}

void KilnSketchPublic::setControlHidden (int layer, unsigned index, bool hidden)
{
    // Each layer keeps the set of indices hiding it and stays hidden until the last is removed: if
    // 3 and 5 hide a layer, clearing 3 leaves 5 in force. The lookup creates an entry even when
    // showing, hence the removal of empty sets below.
    auto& hiders = stagedHiddenLayers[layer];
    const bool changed = hidden ? hiders.insert (index).second : hiders.erase (index) > 0;
    if (hiders.empty())
        stagedHiddenLayers.erase (layer);
    if (changed)
        hiddenLayers.write (stagedHiddenLayers);
}

void KilnSketchPublic::setAudioParams (std::weak_ptr<MeterMessaging> weakTransport, const ForgeSketchAudioParams& params)
{
    // Counts calls, including those that return early below.
    audioParamsCalls.fetch_add (1);
    const auto transport = weakTransport.lock();
    const auto current = meterTransport.lock();
    // An unchanged request keeps the running sketch. Without a sketch the call always proceeds, so
    // repeating parameters that were invalid runs through again.
    if (sketch != nullptr && transport == current && params == audioParams)
        return;
    detachTransport (current);
    detachTransport (transport);
    meterTransport = transport;

    const std::lock_guard lock (mutex);
    if (params.isValid())
        buildSketch (params, transport);
    else
        removeSketch();
}

void KilnSketchPublic::buildSketch (const ForgeSketchAudioParams& params, const std::shared_ptr<MeterMessaging>& transport)
{
    // The old sketch releases its GPU resources and is destroyed before the factory makes the new
    // one, so the two never coexist here.
    removeSketch();
    sketch = sketchFactory ({ width, height, false }, params, transport);
    if (transport != nullptr)
        transport->setClosing (false);
    sketch->setControls (boundSketchControls());
    // A one-shot mark: the next renderSketch() passes it to renderLayers() and clears it.
    rebuilt.store (true);
    sketchPresent.store (true);
    owedFrame.store (KilnSketchAbstract::OwedFrame::now);
    meterPictureAtRest.store (false);
    // A new sketch has seen none of the settings, and their change marks may already have been
    // used up by the previous one, so everything is applied again.
    initializeSketch();
    // Stored last, because setAudioParams() compares against it to skip a rebuild; an exception on
    // the way here leaves the new parameters unrecorded.
    audioParams = params;
}

void KilnSketchPublic::removeSketch()
{
    if (sketch == nullptr)
        return;
    // Must precede the reset, while the sketch still exists to release its resources.
    sketch->releaseGPUResources();
    sketch.reset();
    sketchPresent.store (false);
    owedFrame.store (KilnSketchAbstract::OwedFrame::none);
    meterPictureAtRest.store (false);
}

void KilnSketchPublic::releaseGLResources()
{
    if (sketch != nullptr)
        sketch->releaseGPUResources();
    detachTransport (meterTransport.lock());
    // The sketch itself stays. Forgetting the transport and parameters makes setAudioParams()
    // rebuild when it is given the same live transport again.
    meterTransport.reset();
    audioParams = {};
}

void KilnSketchPublic::initializeSketch()
{
    // buildSketch() and resetSketch() arrive here with the mutex already held by the same thread,
    // so it has to be a recursive one.
    const std::lock_guard lock (mutex);
    if (sketch == nullptr)
        return;
    installControlLookup();
    applyAllSettings();
    // Forced, since the sketch must receive the hidden map even when nothing new was published.
    applyHiddenLayers (true);
}

void KilnSketchPublic::resetSketch (KilnSketchAbstract::Clock::time_point now)
{
    const std::lock_guard lock (mutex);
    if (sketch == nullptr)
        return;
    sketch->reset();
    sketch->markRestart (now);
    initializeSketch();
}

void KilnSketchPublic::restartSketch (KilnSketchAbstract::Clock::time_point now)
{
    if (sketch != nullptr)
        sketch->markRestart (now);
}

void KilnSketchPublic::updateHostData (double newPpqPosition, double newBpm)
{
    // Repeated values raise no mark, so hostDataChanged() is not called for them.
    if (newPpqPosition == ppqPosition && newBpm == bpm)
        return;
    ppqPosition = newPpqPosition;
    bpm = newBpm;
    hostDataPending = true;
}

void KilnSketchPublic::renderSketch (const KilnSketchAbstract::RenderContext& context)
{
    if (sketch == nullptr)
        return;
    // Settings, host data and hidden layers go in first and parameter values next, so
    // renderLayers() draws with all of them up to date.
    applyPendingSettings();
    if (std::exchange (hostDataPending, false))
        sketch->hostDataChanged (ppqPosition, bpm);
    applyHiddenLayers (false);
    // The flag is cleared before the slots are read. A value written during the update raises it
    // again and is picked up in the next frame.
    sketch->updateParameterValues (valuesChanged.exchange (false), values);
    sketch->renderLayers (context, rebuilt.exchange (false));
}

void KilnSketchPublic::compositeSketch()
{
    if (sketch == nullptr)
        return;
    sketch->compositeLayers (nullptr);
    finishFrame();
}

void KilnSketchPublic::compositeSketch (SkCanvas& frame)
{
    if (sketch == nullptr)
        return;
    sketch->compositeLayers (frame);
    finishFrame();
}

void KilnSketchPublic::finishFrame()
{
    if (sketch == nullptr)
        return;
    // Advancing here ties the glide to composited frames; a frame that is rendered but not
    // composited does not move it. The owed frame is published last, so it reflects the advanced
    // transition.
    sketch->advanceTransition();
    handOverFocusRing();
    publishFrameOwed();
}

void KilnSketchPublic::redrawSketch (std::vector<KilnRectF>& areas)
{
    if (sketch != nullptr)
        sketch->redrawLayers (areas);
}

void KilnSketchPublic::publishFrameOwed()
{
    owedFrame.store (sketch->owedFrame());
    quietMeterLevel.store (sketch->quietMeterLevel());
    meterPictureAtRest.store (sketch->isMeterPictureAtRest());
}

void KilnSketchPublic::handOverFocusRing()
{
    // While focus is not shown nothing is written, and the ring handed over last stays in place.
    if (focusShown.load())
        handedRing.write (sketch->focusedLayerRing());
}

void KilnSketchPublic::applyPendingSettings()
{
    // Applies just the settings whose take() reports a change, whereas applyAllSettings() applies
    // them regardless.
    if (settings.paneOpen.take())
        applyPaneOpen();
    if (settings.language.take())
        applyLanguage();
    if (settings.darkMode.take())
        applyDarkMode();
    if (settings.colourScheme.take())
        applyColourScheme();
    if (settings.metering.take())
        applyMetering();
    if (settings.keyboardFocusMode.take())
        applyKeyboardFocusMode();
}

void KilnSketchPublic::adaptControls()
{
    // Once adapters exist they are reused across rebuilds and controlMap is not read again, so the
    // map must be complete before the first sketch is built.
    if (! boundControls.empty())
        return;
    for (const auto& [index, control] : controlMap)
        if (control != nullptr)
            boundControls[index] = std::make_shared<BoundControl> (*control);
}

std::vector<std::shared_ptr<KilnSketchBoundControl>> KilnSketchPublic::boundSketchControls()
{
    adaptControls();
    std::vector<std::shared_ptr<KilnSketchBoundControl>> bound;
    // Keeps the order of sketchControls and skips components that are not a KilnControl. Adapters
    // are found by parameter index, so two controls with the same index yield the same adapter
    // twice.
    for (const auto& component : sketchControls)
        if (const auto* control = dynamic_cast<const KilnControl*> (component.get()))
            if (const auto found = boundControls.find (control->parameterIndex); found != boundControls.end())
                bound.push_back (found->second);
    return bound;
}

void KilnSketchPublic::installControlLookup()
{
    adaptControls();
    // The lookup captures this object and returns a pointer owned by boundControls, or null for an
    // index without an adapter, so callers must not keep it beyond the host's life.
    sketch->controlLookup = [this] (unsigned index) -> KilnSketchBoundControl* {
        const auto found = boundControls.find (index);
        return found != boundControls.end() ? found->second.get() : nullptr;
    };
    sketch->isSketchControl = [this] (const juce::Component* component) { return isSketchControl (component); };
}

bool KilnSketchPublic::isSketchControl (const juce::Component* component) const
{
    return std::any_of (sketchControls.begin(), sketchControls.end(),
                        [component] (const auto& control) { return control.get() == component; });
}

void KilnSketchPublic::applyAllSettings()
{
    applyPaneOpen();
    applyColourScheme();
    applyMetering();
    applyKeyboardFocusMode();
    // The data is passed on directly below; a mark left standing would make renderSketch() send it
    // a second time.
    hostDataPending = false;
    sketch->hostDataChanged (ppqPosition, bpm);
    applyDarkMode();
    applyLanguage();
}

void KilnSketchPublic::applyPaneOpen()
{
    sketch->paneOpen.store (settings.paneOpen.value.load() != 0);
    sketch->advancedPaneChanged();
}

void KilnSketchPublic::applyColourScheme()
{
    const int scheme = settings.colourScheme.value.load();
    if (scheme == sketch->colourScheme)
        return;
    sketch->colourScheme = scheme;
    // No redrawAll here, unlike for dark mode and language: a layer's setColorScheme() has to mark
    // whatever the scheme affects.
    for (const auto& layer : sketch->getLayerSketches())
        layer->setColorScheme (scheme);
}

void KilnSketchPublic::applyMetering()
{
    const bool on = settings.metering.value.load() != 0;
    // Switching on returns the sketch to rest before the layers hear of it; switching off does not
    // reset it.
    if (on)
        sketch->reset();
    for (const auto& layer : sketch->getLayerSketches())
    {
        layer->metering = on;
        layer->meteringChanged();
        // Needed because metered layers that became dirty while metering was off were not redrawn.
        layer->redrawAll = true;
    }
}

void KilnSketchPublic::applyKeyboardFocusMode()
{
    const bool doubleClick = settings.keyboardFocusMode.value.load() == 1;
    sketch->doubleClickFocus.store (doubleClick);
    for (const auto& layer : sketch->getLayerSketches())
        layer->doubleClickFocus = doubleClick;
}

void KilnSketchPublic::applyDarkMode()
{
    const bool dark = settings.darkMode.value.load() == 1;
    for (const auto& layer : sketch->getLayerSketches())
    {
        // Layers wholly inside the side panel keep their light look: with dark mode on and
        // inSidePanel true, the result is false. The flag is written before darkModeChanged(),
        // which may read it.
        layer->dark = dark && ! layer->inSidePanel;
        layer->darkModeChanged();
        layer->redrawAll = true;
    }
    sketch->darkModeChanged();
}

void KilnSketchPublic::applyLanguage()
{
    const int language = settings.language.value.load();
    for (const auto& layer : sketch->getLayerSketches())
    {
        layer->language = language;
        layer->redrawAll = true;
    }
}

void KilnSketchPublic::applyHiddenLayers (bool always)
{
    // read() comes first in the condition, so a pending map is taken even when `always` is set and
    // is not applied again next frame.
    if (! hiddenLayers.read() && ! always)
        return;
    KilnSketchAbstract::HiddenMap hidden;
    // The lookup alone creates an empty entry, so a layer that nothing hides is passed on as such
    // instead of being absent. A layer hidden by index 3 ends up with {3: true}.
    for (const auto& layer : sketch->getLayerSketches())
        hidden[layer->id];
    for (const auto& [layer, hiders] : hiddenLayers.current())
        for (const unsigned index : hiders)
            hidden[layer][index] = true;
    sketch->applyHiddenLayers (hidden);
}

void KilnSketchPublic::applyKeyboardFocusMode (int mode)
{
    // In mode 1 a single click no longer takes keyboard focus, matching the doubleClickFocus flag
    // the sketch gets for that mode.
    setMouseClickGrabsKeyboardFocus (mode != 1);
}
