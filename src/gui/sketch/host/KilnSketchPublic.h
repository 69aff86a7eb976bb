#pragma once

#include "core/concurrency/KilnAtomicFloatPair.h"
#include "core/concurrency/LYRTripleBuffer.h"
#include "gui/foundation/focus/KilnFocusRing.h"
#include "gui/sketch/ForgeSketchAudioParams.h"
#include "gui/sketch/KilnSketchAbstract.h"
#include "product/KilnParameterRange.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace juce
{
class KilnAudioProcessor;
}
class KilnAudioParameter;
class KilnControl;
class SkCanvas;

/** The window-sized component that hosts the product's sketch, and what the
    editor hands it: the editor's settings, the 28 parameter values and the
    sketch layers that parameters hide.

    setAudioParams() builds the sketch (through `sketchFactory`) for every new
    host configuration or meter transport, after detaching the old and the new
    transport, gives it the sketch controls adapted to what the sketch
    knows of them (KilnSketchBoundControl), and opens the transport to
    producers once the sketch registered its streams; an invalid
    configuration removes the sketch.
    releaseGLResources() also detaches the transport and forgets the
    configuration, so that the next one sent (even an equal one) builds and
    registers the sketch again.

    Each frame the editor's render pass calls renderSketch() (pending
    settings, host data and hidden layers handed over, values taken, layers
    advanced) and compositeSketch() (layers drawn onto the frame, the
    transition advanced, the focused layer's ring handed to the message
    thread). The message thread publishes that ring from publishFocusRing()
    only while the host holds the keyboard focus, so a focus loss always
    clears it for good.

    The settings are value-and-pending-flag pairs: the editor writes a value
    and then raises its flag, and the reader takes the value when it clears
    the flag. Each value slot holds the pair (value shown in the interface,
    parameter value); a write that changes a slot raises `valuesChanged`.

    Mouse events go to the sketch's layers; the changes they make are
    snapped (snapNormalisedValue, the mode chosen from the event's modifiers
    and the granularity setting) and set on the parameters inside gestures
    of source 0; dropped files' changes use source 2. While MIDI learn is on
    no change is applied and no gesture begins, but every gesture that began
    still ends.

    Sketch layers are drawn in software on this platform whatever the GPU
    request, which is only recorded.

    @code
    host.settings.language.set (3);
    host.setValue (5, 0.25f, 0.25f);
    host.setControlHidden (4, 0, true);   // parameter 0 hides layer 4
    @endcode

    Threads: construction, settings writes, setValue(), setControlHidden(),
    input and publishFocusRing() on the message thread, taking `mutex`
    around whatever touches the sketch; the render pass reads the settings,
    the values, the hidden layers (triple buffer) and the rebuilt flag, and
    is the only thread that replaces the sketch, under `mutex`. */
class KilnSketchPublic : public juce::Component, public KilnFocusRing
{
public:
    static constexpr int numValues = 28;
    static constexpr int width = 709;
    static constexpr int height = 402;
    /** The distance of the focused layer's ring outside the layer's ring rectangle. */
    static constexpr float focusRingOutset = 2.5f;

    /** Gesture sources of the changes the host applies. */
    static constexpr int32_t mouseSource = 0;
    static constexpr int32_t dropSource = 2;

    /** One setting: its value and whether the reader has yet to take it. */
    struct Setting
    {
        /** Writer: stores the value, then raises the pending flag. */
        void set (int newValue) noexcept
        {
            value.store (newValue);
            pending.store (true);
        }

        /** Reader: whether the flag was raised, clearing it. */
        bool take() noexcept { return pending.exchange (false); }

        std::atomic<int> value { 0 };
        std::atomic<bool> pending { false };
    };

    struct Settings
    {
        Setting language, darkMode, metering, keyboardFocusMode, granularity, colourScheme, paneOpen;
    };

    /** The key listener the editor adds to every sketch control: offers the
        control's keys, under the host's lock, to each sketch layer that
        lists the control among its bound controls, in layer order; the
        first that takes a key ends the offer. */
    class SketchControlKeyForwarder : public juce::KeyListener
    {
    public:
        explicit SketchControlKeyForwarder (KilnSketchPublic& owner) : host (owner) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
        bool keyStateChanged (bool isKeyDown, juce::Component* originatingComponent) override;

    private:
        template <typename Offer>
        bool offerToBindingLayers (juce::Component* originatingComponent, Offer&& offer);

        KilnSketchPublic& host;
    };

    /** For each sketch layer, the parameters that currently hide it. */
    using HiddenLayers = std::map<int, std::set<unsigned>>;

    /** Builds the sketch for a valid configuration; the sketch registers its
        meter streams on the transport (null when there is none). */
    using SketchFactory = std::function<std::unique_ptr<KilnSketchAbstract> (
        const KilnSketchAbstract::Setup& setup, const ForgeSketchAudioParams& params,
        const std::shared_ptr<MeterMessaging>& transport)>;

    KilnSketchPublic (juce::KilnAudioProcessor& processor, bool gpuRequested);

    /** Takes the key forwarder off every sketch control and detaches the
        meter transport, so that the engine copies no more blocks. The
        render thread must have stopped. */
    ~KilnSketchPublic() override;

    /** Stores the values of parameter `index` and raises `valuesChanged` when
        the pair differs from the stored one; false for an index of no slot. */
    bool setValue (unsigned index, float uiValue, float value) noexcept;

    /** The stored pair of parameter `index` (zeros for an index of no slot). */
    KilnAtomicFloatPair::Pair getValue (unsigned index) const noexcept;

    /** Records that parameter `index` hides sketch layer `layer` or no longer
        does, and publishes the hidden layers when that changed them. */
    void setControlHidden (int layer, unsigned index, bool hidden);

    /** Message thread: the hidden layers as last published. */
    const HiddenLayers& getHiddenLayers() const noexcept { return stagedHiddenLayers; }

    /** Applies the keyboard-focus setting: with Double-Click key entry (1) a
        click on the host takes no keyboard focus. */
    void applyKeyboardFocusMode (int mode);

    //==============================================================================
    /** Render thread: the host configuration the sketch is to run with, and
        the engine's meter transport (none for the default record). Nothing
        changes for the current transport and an equal configuration while a
        sketch is hosted; otherwise both transports are detached and, under
        `mutex`, the sketch is rebuilt and initialised (valid) or removed
        (invalid, the stored configuration kept). */
    void setAudioParams (std::weak_ptr<MeterMessaging> transport, const ForgeSketchAudioParams& params);

    /** Render thread, under `mutex`: installs the control lookup, applies every
        setting and the last published hidden layers. Nothing without a sketch. */
    void initializeSketch();

    /** Render thread: the processor was reset. Under `mutex`: every layer
        reset, a restart marked at `now`, the sketch initialised again.
        Nothing without a sketch. */
    void resetSketch (KilnSketchAbstract::Clock::time_point now);

    /** Render thread: marks a restart of the sketch's animation at `now`. */
    void restartSketch (KilnSketchAbstract::Clock::time_point now);

    /** Render thread: stores the host's position (quarter notes) and tempo
        when they differ from the stored pair; the next renderSketch() hands
        them to the sketch. */
    void updateHostData (double ppqPosition, double bpm);

    /** Render thread, each frame before the background is drawn: the pending
        settings (pane, language, dark mode, colour scheme, metering,
        keyboard-focus mode), pending host data and newly published hidden
        layers applied, the value slots taken, the layers advanced (a
        rebuild when `rebuilt` was set, which it clears). Nothing without a
        sketch. */
    void renderSketch (const KilnSketchAbstract::RenderContext& context);

    /** Render thread, each frame after the background: the layers drawn onto
        the current GL frame, the transition advanced and the focused
        layer's ring handed over. Nothing without a sketch. */
    void compositeSketch();

    /** The same on the path without OpenGL, onto the frame's canvas. */
    void compositeSketch (SkCanvas& frame);

    /** Render thread: the end of compositeSketch() without compositing,
        for a frame on the path without OpenGL in which nothing changed:
        the transition advanced, the ring handed over, the frame owed
        published. Nothing without a sketch. */
    void finishFrame();

    /** Render thread, on the path without OpenGL, between renderSketch()
        and compositeSketch (frame): redraws the layers that need it and
        appends the device rectangles it redrew to `areas`. Nothing without
        a sketch. */
    void redrawSketch (std::vector<KilnRectF>& areas);

    /** Any thread: what the sketch owed its picture after the render
        thread's last frame (a frame now once a sketch is built, until it
        was composited; none without a sketch). */
    KilnSketchAbstract::OwedFrame getOwedFrame() const noexcept { return owedFrame.load(); }

    /** Any thread: after the last composited frame, whether meter blocks
        whose samples all lie within getQuietMeterLevel() leave the picture
        as it is. */
    bool isMeterPictureAtRest() const noexcept { return meterPictureAtRest.load(); }
    float getQuietMeterLevel() const noexcept { return quietMeterLevel.load(); }

    /** Render thread: the configuration last built with, and how often one was given. */
    const ForgeSketchAudioParams& getAudioParams() const noexcept { return audioParams; }
    uint64_t getAudioParamsCalls() const noexcept { return audioParamsCalls.load(); }

    /** Render thread: the meter transport last given (expired when none). */
    const std::weak_ptr<MeterMessaging>& getMeterTransport() const noexcept { return meterTransport; }

    /** Render thread: whether a sketch is hosted. */
    bool hasSketch() const noexcept { return sketch != nullptr; }

    /** Any thread: whether a sketch was hosted when the render thread last
        built or removed one. */
    bool isSketchPresent() const noexcept { return sketchPresent.load(); }

    /** Render thread, under `mutex`: the hosted sketch (null when none). */
    KilnSketchAbstract* getSketch() const noexcept { return sketch.get(); }

    /** Render thread (the graphics context closing): releases the sketch's
        surfaces, detaches the meter transport and forgets it and the
        configuration; the sketch stays until the next configuration. */
    void releaseGLResources();

    bool isGPURequested() const noexcept { return gpuRequested; }

    //==============================================================================
    /** Message thread, under `mutex`: routes a mouse event (kind as in
        KilnSketchAbstract::MouseKind) to the sketch, overrides the cursor
        for an engaged layer, moves the keyboard focus on a press, and
        applies the changes and gesture marks. False when no layer took it
        (or there is no sketch). */
    bool handleMouseEvent (int kind, const juce::MouseEvent& event);

    /** Message thread: whether the sketch wants exactly these files. */
    bool isInterestedInFileDrag (const juce::StringArray& files);

    /** Message thread: the files go to the sketch; its changes are applied,
        each in a gesture of its own (source 2, fine snapping). */
    void filesDropped (const juce::StringArray& files, int x, int y);

    /** Message thread, each editor tick: publishes the ring the render pass
        handed over last while the host holds the keyboard focus. */
    void publishFocusRing();

    /** The snapping mode of a sketch change: from its modifier flags (mouse
        buttons ignored) and the control-granularity setting (1 = Coarse). */
    static KilnGranularity snappingModeFor (const KilnSketchParameterChange& change, int granularity) noexcept;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

    Settings settings;
    /** Makes the sketches: the product's (LYR0417KilnSketch) unless replaced. */
    SketchFactory sketchFactory;
    /** The controls that put parameters onto the sketch (filled by the editor). */
    std::vector<std::shared_ptr<juce::Component>> sketchControls;
    /** Every parameter's control, by parameter index (filled by the editor). */
    std::unordered_map<unsigned, KilnControl*> controlMap;
    SketchControlKeyForwarder keyForwarder { *this };
    std::atomic<bool> valuesChanged { false };
    /** Set by the render pass when the sketch must redraw in full. */
    std::atomic<bool> rebuilt { false };
    /** Written by the editor when MIDI learn is switched. */
    std::atomic<bool> midiLearnActive { false };
    /** The focus-ring index of the component the keyboard focus went to
        (-1 for none of the parameters'), written by the editor with
        `focusIndexChanged` set after it. */
    std::atomic<int> pendingFocusIndex { -1 };
    std::atomic<bool> focusIndexChanged { false };
    /** The host holds the keyboard focus. */
    std::atomic<bool> focusShown { false };
    /** The sketch's horizontal pane offset (render thread, under `mutex`). */
    float paneOffset = 0.0f;
    LYRTripleBuffer<HiddenLayers> hiddenLayers;
    std::recursive_mutex mutex;

private:
    juce::KilnAudioProcessor& processor;
    const bool gpuRequested;
    std::array<KilnAtomicFloatPair, numValues> values;
    HiddenLayers stagedHiddenLayers;
    void buildSketch (const ForgeSketchAudioParams& params, const std::shared_ptr<MeterMessaging>& transport);
    void removeSketch();
    void adaptControls();
    std::vector<std::shared_ptr<KilnSketchBoundControl>> boundSketchControls();
    void installControlLookup();
    bool isSketchControl (const juce::Component* component) const;
    void applyAllSettings();
    void applyPendingSettings();
    void applyPaneOpen();
    void applyColourScheme();
    void applyMetering();
    void applyKeyboardFocusMode();
    void applyDarkMode();
    void applyLanguage();
    void applyHiddenLayers (bool always);
    void handOverFocusRing();
    void publishFrameOwed();
    void routeMouseEvent (int kind, const juce::MouseEvent& event);
    void forwardToParent (int kind, const juce::MouseEvent& event);
    void updateMouseCursor (std::optional<juce::MouseCursor> cursor);
    void moveKeyboardFocusOnPress (int kind, const juce::MouseEvent& event);
    void applyMouseChanges();
    void applyChange (const KilnSketchParameterChange& change, KilnGranularity mode);
    KilnAudioParameter& parameterAt (unsigned index);

    /** Adapts one of the editor's controls to what the sketch knows of it. */
    class BoundControl;

    std::unique_ptr<KilnSketchAbstract> sketch;
    std::atomic<bool> sketchPresent { false };
    std::atomic<KilnSketchAbstract::OwedFrame> owedFrame { KilnSketchAbstract::OwedFrame::none };
    std::atomic<bool> meterPictureAtRest { false };
    std::atomic<float> quietMeterLevel { 0.0f };
    /** The editor's controls as the sketch knows them, by parameter index. */
    std::map<unsigned, std::shared_ptr<BoundControl>> boundControls;
    ForgeSketchAudioParams audioParams;
    std::weak_ptr<MeterMessaging> meterTransport;
    double ppqPosition = 0.0;
    double bpm = 120.0;
    bool hostDataPending = true;
    std::atomic<uint64_t> audioParamsCalls { 0 };

    std::vector<KilnSketchParameterChange> pendingChanges;
    std::vector<KilnSketchAbstract::GestureMark> pendingMarks;
    /** The parameters whose mouse gesture began and has yet to end. */
    std::bitset<numValues> begunGestures;
    juce::MouseCursor savedCursor;
    bool cursorOverridden = false;
    /** The focused layer's ring, from the render thread to the message thread. */
    LYRTripleBuffer<KilnSketchAbstract::FocusRing> handedRing;
};
