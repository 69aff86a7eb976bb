#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/keys/KilnKeyHandler.h"
#include "gui/foundation/gpu/KilnGLTypes.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"
#include "gui/sketch/KilnSketchBoundControl.h"
#include "gui/sketch/KilnSketchGL.h"
#include "gui/sketch/KilnSketchParameterChange.h"
#include "gui/sketch/KilnSketchParameterValues.h"
#include "gui/sketch/LYRSketch.h"
#include "gui/sketch/SkiaCanvasWithBackingTexture.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

/** The base of a product's sketch: the animated part of the editor, made of
    layer sketches (LYRSketch) kept in the order of their order numbers
    (equal numbers in the order added), drawn into raster backings and
    composited onto the editor's frame.

    It keeps its own copy of the parameter values with a six-frame glide
    (KilnSketchParameterValues), holds the settings the sketch host hands
    down, and offers virtual hooks with defaults that a product overrides.

    Once per frame the host calls updateParameterValues(), renderLayers()
    (backings made or remade, layers advanced), compositeLayers() (dirty
    layers redrawn under a time budget, every layer composited) and
    advanceTransition(). On the GL path compositeLayers() draws each backing's
    texture onto the current frame; on the CPU path (a render context without
    a loader) backings keep only their pixels and compositeLayers() draws them
    onto the frame canvas the pass hands over, with no GL call.

    A layer whose drawing throws is put into the failed-layer set and is
    never drawn or composited again; the other layers go on and the GL state
    is restored as after a normal draw.

    @code
    KilnSketchAbstract sketch ({ 709, 402, false });
    sketch.addSketch (std::make_shared<Goniometer>());
    sketch.updateParameterValues (host.valuesChanged.exchange (false), slots);
    sketch.renderLayers ({ loader, context.getRenderingScale() }, rebuilt);
    sketch.compositeLayers (nullptr, INT_MIN, INT_MAX);
    sketch.advanceTransition();
    @endcode

    Threads: the render thread (with the GL context current on the GL path),
    except input and key handling, which run on the message thread under the
    sketch host's lock.
*/
class KilnSketchAbstract : public KilnSignals::Trackable, public KilnKeyHandler
{
public:
    /** The construction record. */
    struct Setup
    {
        int width = 0;  ///< pixels
        int height = 0; ///< pixels
        bool useGPU = false;
    };

    using ParameterView = KilnSketchParameterValues::ParameterView;
    using ParameterChange = KilnSketchParameterChange;
    using Slots = KilnSketchParameterValues::Slots;

    /** A change gesture the sketch asks the host to begin or end. */
    struct GestureMark
    {
        unsigned index = 0; ///< parameter
        bool begin = false; ///< true begins a gesture, false ends one
    };

    /** The editor's control of a parameter (null when none). */
    using ControlLookup = std::function<KilnSketchBoundControl*(unsigned parameterIndex)>;

    /** Whether a component is a control that puts a parameter onto a sketch. */
    using SketchControlTest = std::function<bool (const juce::Component* component)>;

    /** The focus ring of the focused layer in window pixels. */
    using FocusRing = LYRSketch::FocusRing;

    /** Mouse event kinds of dispatchMouseEvent(). */
    enum MouseKind
    {
        mouseEnter = 0,
        mouseExit = 1,
        mouseDown = 2,
        mouseUp = 3,
        mouseMove = 4,
        mouseDrag = 5
    };

    /** The index of no layer (focusedLayer, hitLayer()). */
    static constexpr unsigned noLayer = ~0u;

    /** For each layer id, the parameters that may hide it and whether they do. */
    using HiddenMap = std::map<int, std::map<unsigned, bool>>;

    using Clock = std::chrono::steady_clock;
    using ClockFunction = Clock::time_point (*)();

    /** What renderLayers() knows of the editor's drawing context. */
    struct RenderContext
    {
        /** The GL entry-point loader of the editor's renderer; null on the
            CPU path. */
        KilnGLProcLoader loader = nullptr;
        float renderingScale = 1.0f; ///< device pixels per window unit
        bool active = true;          ///< the context is current on this thread
    };

    /** The frame a sketch owes its picture after a frame (owedFrame()). */
    enum class OwedFrame
    {
        none,        ///< another frame would draw the same pixels
        now,         ///< a value transition runs, or a listed layer waits to be redrawn
        atFullRedraw ///< a forced-only layer's dirty draw layers wait for the next full redraw
    };

    /** The frame step every frame hook receives: 1/60 s. */
    static constexpr float frameStep = 1.0f / 60.0f;
    /** The draw-time budget of a layer: 1000/240 ms. */
    static constexpr float drawBudgetMs = 1000.0f / 240.0f;
    /** The pane kind of areas that slide with the advanced pane and are
        composited only into a render target. */
    static constexpr int32_t slidingPlacement = 4;

    explicit KilnSketchAbstract (const Setup& setup);
    ~KilnSketchAbstract() override;

    //==============================================================================
    /** The host's sketch controls, as the framework knows them, after each
        rebuild. Nothing here. */
    virtual void setControls (std::vector<std::shared_ptr<KilnSketchBoundControl>> controls);

    /** Every rendered frame, before the layers advance. Nothing here. */
    virtual void updateFromParameters (float frameStepSeconds);

    /** Every rendered frame, after the layers advanced. Nothing here. */
    virtual void frameFinished (float frameStepSeconds);

    /** The host's transport changed: calls tempoChanged (bpm). */
    virtual void hostDataChanged (double ppqPosition, double bpm);

    /** Nothing here. */
    virtual void tempoChanged (double bpm);

    /** Whether a layer has keyboard focus. */
    virtual bool hasFocusedLayer();

    /** With a focused layer: Tab and Shift+Tab move the keyboard focus on
        from the layer's control, Escape hands it back to the editor,
        backquote moves it back (or from the originator to its previous
        sibling), and arrow keys go to handleArrowKey(). Not taken without a
        focused layer. */
    bool handleKeyDown (const HeldKey& key) override;

    /** An arrow key that controls took goes up on each of them, wherever
        the focus went meanwhile; other keys are not taken. */
    bool handleKeyUp (const HeldKey& key) override;

    /** False here. */
    virtual bool isInterestedInFileDrag (const juce::StringArray& files);

    /** Appends no change here. */
    virtual void filesDropped (const juce::StringArray& files, int x, int y, std::vector<ParameterChange>& changes);

    /** Whether meter blocks whose samples all lie within quietMeterLevel()
        would leave the picture as it is. False here. */
    virtual bool isMeterPictureAtRest() const;

    /** The sample level within which a meter block counts as quiet: 0 here. */
    virtual float quietMeterLevel() const;

    /** Resets every layer, forces a redraw and restarts the full-redraw second. */
    virtual void reset();

    /** Marks a restart of the animation at `now` and forces a redraw. */
    void markRestart (Clock::time_point now) noexcept;

    /** After every layer took a new dark flag. Nothing here. */
    virtual void darkModeChanged();

    /** After paneOpen changed. Nothing here. */
    virtual void advancedPaneChanged();

    /** Keys are accepted from any component while a layer has focus. */
    bool acceptsKeysFrom (juce::Component* originatingComponent) override;

    //==============================================================================
    /** Adds a layer sketch, keeping the list stably sorted by order number. */
    void addSketch (std::shared_ptr<LYRSketch> sketch);

    /** Once per rendered frame, before rendering: takes the host's slots and
        glides the shown values; emits transitionFinished when a transition
        finished. */
    void updateParameterValues (bool valuesChanged, Slots& slots);

    /** Once per composited frame: advances the value transition, then clears
        the forced redraw. */
    void advanceTransition();

    /** Sets each listed layer's hiddenByParameters to whether any of its
        flags is set. */
    void applyHiddenLayers (const HiddenMap& hiddenLayers);

    /** Releases every layer's surfaces and the renderer. On the GL path the
        context must be current; on the CPU path only pixels are freed. */
    void releaseGPUResources();

    /** Advances the sketch and its layers and keeps one backing per listed
        layer. A `rebuild` frame takes the rendering scale (releasing every
        backing when it changed) and makes the renderer on the GL path. */
    void renderLayers (const RenderContext& context, bool rebuild);

    /** GL path: redraws the layers that need it and draws every listed
        layer of an order in [minimumOrder, maximumOrder] onto `target`
        (null: the framebuffer bound at the call, at the size of the current
        viewport; framebuffer 0 in the editor's pass), premultiplied. Without
        a target only layers of other pane kinds than slidingPlacement are
        drawn, with one only those. */
    void compositeLayers (KilnRenderTarget* target, int minimumOrder = INT_MIN, int maximumOrder = INT_MAX);

    /** CPU path: as above without a target, drawing each backing's pixels
        onto `frame` at the backing's whole-pixel device position. After
        redrawLayers() in the same frame the layers are only composited. */
    void compositeLayers (SkCanvas& frame, int minimumOrder = INT_MIN, int maximumOrder = INT_MAX);

    /** CPU path, before compositeLayers (frame): redraws the layers that
        need it, as compositeLayers would, and appends the device rectangle
        of each layer it redrew (or tried to) to `areas`: the only parts of
        the frame the sketch changes. */
    void redrawLayers (std::vector<KilnRectF>& areas);

    /** After a frame: what the sketch still owes its picture. */
    OwedFrame owedFrame() const;

    /** Redraws one layer sketch into its backing unless its average draw time
        reached the budget (then the average decays instead). */
    void drawLayerSketch (SkiaCanvasWithBackingTexture& backing, LYRSketch& layer, bool force);

    void markLayerFailed (int id);

    //==============================================================================
    /** Message thread, under the host's lock: routes a mouse event (window
        pixels) to the topmost hittable layer at the press position, with
        enter and exit events when the engaged layer changes, and appends the
        parameter changes the layers made and the gesture marks around them
        (a begin at a parameter's first change, every end at mouse-up).
        True when a layer was hit. */
    bool dispatchMouseEvent (int kind, const juce::MouseEvent& event, std::vector<ParameterChange>& changes,
                             std::vector<GestureMark>& marks);

    /** Sends an event to layer `index`, translated into its area; a handled
        press gives the layer the keyboard focus (see doubleClickFocus). */
    bool sendMouseEvent (unsigned index, int kind, const juce::MouseEvent& event, std::vector<ParameterChange>& changes);

    /** The topmost layer that can be hit at the event's press position, or
        noLayer. Layers naming a parameter, layers whose draw layers are all
        hidden and advanced-pane layers not showing are passed over. */
    unsigned hitLayer (const juce::MouseEvent& event) const;

    /** Moves the keyboard focus from the control of layer `index`'s focus
        parameter to the next component of its focus order, or (backwards)
        the one before it. False when there is no such control or target. */
    bool moveKeyboardFocus (unsigned index, bool forward);

    /** An arrow key for the controls layer `index` names: each takes it and
        is remembered until the key goes up. */
    bool handleArrowKey (unsigned index, const HeldKey& key);

    /** Render thread: the focused layer's ring in window pixels; all zero
        without a focused layer. */
    FocusRing focusedLayerRing();

    /** The host lost the keyboard focus: no layer keeps it. */
    void clearFocusedLayer() noexcept { focusedLayer.store (noLayer); }

    unsigned getFocusedLayer() const noexcept { return focusedLayer.load(); }
    /** The layer receiving the pointer's events, or noLayer. */
    unsigned getEngagedLayer() const noexcept { return engaged ? engagedLayer : noLayer; }
    const std::vector<unsigned>& getOpenGestures() const noexcept { return openGestures; }
    const std::map<int, std::vector<unsigned>>& getHeldArrowKeys() const noexcept { return heldArrowKeys; }

    //==============================================================================
    const Setup& getSetup() const noexcept { return setup; }
    const std::vector<ParameterView>& getCurrentView() const noexcept { return values.currentView; }
    const std::vector<ParameterView>& getShownView() const noexcept { return values.shownView; }
    const KilnSketchParameterValues& getValues() const noexcept { return values; }
    const std::vector<std::shared_ptr<LYRSketch>>& getLayerSketches() const noexcept { return layerSketches; }
    const std::vector<std::shared_ptr<LYRSketch>>& getDrawList() const noexcept { return drawList; }
    const std::set<int>& getFailedLayers() const noexcept { return failedLayers; }
    float getRenderScale() const noexcept { return renderScale; }
    bool isForcingRedraw() const noexcept { return forceRedraw; }
    bool isRestartMarked() const noexcept { return restartMarked; }
    Clock::time_point getRestartTime() const noexcept { return restartTime; }
    bool isOnCPUPath() const noexcept { return cpuPath; }

    /** Replaces the clock of the draw-time budget and the full-redraw second
        (null restores the steady clock). */
    void setClock (ClockFunction clock) noexcept;

    //==============================================================================
    std::atomic<bool> paneOpen { false };
    std::atomic<float> paneOffset { 0.0f }; ///< window pixels, written by the editor every frame
    int colourScheme = -1;
    std::atomic<bool> doubleClickFocus { false };
    ControlLookup controlLookup;
    SketchControlTest isSketchControl;
    KilnSignals::Signal<void()> transitionFinished;

protected:
    Setup setup;
    bool useGPU = false;
    std::vector<std::shared_ptr<LYRSketch>> layerSketches;
    std::vector<std::shared_ptr<LYRSketch>> drawList;
    std::set<int> failedLayers;
    std::unique_ptr<KilnGPURenderer> renderer;

    unsigned engagedLayer = 0;
    bool engaged = false;
    std::atomic<unsigned> focusedLayer { noLayer };
    std::map<int, std::vector<unsigned>> heldArrowKeys;
    std::vector<unsigned> openGestures;

private:
    void rebuildFrame (const RenderContext& context);
    void forceRedrawEverySecond();
    void rebuildDrawList (bool rebuild);
    bool isListable (const LYRSketch& layer) const;
    bool isShownInPane (const KilnSketchInfo& area) const;
    bool isHittable (const LYRSketch& layer) const;
    juce::Point<float> areaOrigin (const LYRSketch& layer) const;
    void routeToHitLayer (unsigned hit, int kind, const juce::MouseEvent& event, std::vector<ParameterChange>& changes);
    void markGestures (int kind, const std::vector<ParameterChange>& changes, size_t firstNewChange,
                       std::vector<GestureMark>& marks);
    void takeFocusOnPress (unsigned index, const juce::MouseEvent& event);
    LYRSketch* focusedLayerSketch() const;
    void list (LYRSketch& layer);
    void unlist (LYRSketch& layer, bool rebuild);
    void prepareBacking (LYRSketch& layer);
    bool isComposited (const LYRSketch& layer, bool withTarget, int minimumOrder, int maximumOrder) const;
    bool needsRedraw (LYRSketch& layer) const;
    void redrawOnGLPath (LYRSketch& layer, const KilnSketchGL::Viewport& viewport);
    void redrawOnCPUPath (LYRSketch& layer);
    bool owesARedraw (const LYRSketch& layer) const;
    static bool waitsForFullRedraw (const LYRSketch& layer);
    void drawIntoBacking (SkiaCanvasWithBackingTexture& backing, LYRSketch& layer, bool force);
    void switchPath (bool toCPUPath);
    void releaseLayerSurfaces();

    KilnSketchParameterValues values;
    ClockFunction now = &Clock::now;
    float renderScale = 0.0f;
    Clock::time_point lastFullRedraw {};
    bool forceRedraw = true;
    bool restartMarked = false;
    Clock::time_point restartTime {};
    bool cpuPath = false;
    bool layersRedrawn = false;
};
