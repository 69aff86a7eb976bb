#pragma once

#include "gui/controls/keys/KilnKeyHandler.h"
#include "gui/sketch/KilnSketchParameterChange.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/canvas/SkSamplingOptions.h"
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/core/SkPoint.h"
#include "platform/skia/core/SkRefCnt.h"
#include "product/KilnPluginInfo.h"
#include "vector/LYRArray.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KilnSketchBoundControl;
struct SkiaCanvasWithBackingTexture;

/** Draws something onto a canvas with an optional paint (null for none) and
    sampling options. */
using CanvasDrawFunction = std::function<void (SkCanvas*, SkPaint*, SkSamplingOptions)>;

/** One animated visual of a sketch: it occupies one sketch area of the
    plug-in information and draws itself as an ordered stack of draw layers.

    Each draw layer keeps its own raster surface of the backing's size, is
    redrawn only when dirty and is composited onto the backing's canvas every
    time the sketch is drawn. Subclass constructors add layers with
    setDrawLayer(); the framework (KilnSketchAbstract) sets `listed`,
    `redrawAll`, the settings and the backing, and calls drawAll() with the
    backing's canvas.

    A layer for which no surface can be made (an empty or oversized backing,
    pixels that cannot be allocated) is neither drawn nor composited; it
    tries again when the backing's size changes.

    @code
    struct Dot : LYRSketch
    {
        Dot() : LYRSketch (4)
        {
            setDrawLayer (0, [] (SkCanvas* canvas) { canvas->drawCircle (27, 27, 10, SkPaint()); });
        }
    };
    @endcode

    Threads: the render thread, except hitTest(), handleMouse(),
    getMouseCursor(), getFocusParameter(), collectArrowKeyControls(),
    keyPressed() and keyStateChanged(), which the framework calls on the
    message thread under the sketch host's lock.
*/
class LYRSketch
{
public:
    /** A draw layer's redraw state. */
    static constexpr int clean = 0;
    static constexpr int dirty = 1;
    static constexpr int forced = 2; ///< dirty, and drawn even when only forced layers are

    /** The opacity of an effectively hidden sketch: 40 %. */
    static constexpr uint8_t dimmedAlpha = 102;

    /** The averaging factor of the draw time: 0.01^(1/15). */
    static constexpr float defaultDrawTimeFactor = 0.7356422f;

    /** One draw layer. Its default composite and canvas-draw functions hold
        a pointer to the layer itself, so a layer never moves (the deque only
        appends). */
    struct SkiaDrawLayer
    {
        SkiaDrawLayer();
        SkiaDrawLayer (const SkiaDrawLayer&) = delete;
        SkiaDrawLayer& operator= (const SkiaDrawLayer&) = delete;

        /** Makes the layer's raster surface at the parent canvas's base-layer
            size when it has none, its canvas carrying the parent's
            local-to-device matrix, cleared to transparent. Throws
            std::bad_alloc when the pixels cannot be allocated. A size for
            which no surface can be made is remembered and not tried again. */
        void prepareSurface (SkCanvas* parent);

        /** Whether the layer has a surface that yields a canvas. */
        bool hasCanvas() const;

        /** Drops the surface; the pixels stay allocated. */
        void dropSurface();

        sk_sp<SkSurface> surface;
        LYRArray<char> pixels;
        std::function<void (SkCanvas*)> draw;
        int redrawState = clean;
        std::function<bool()> changeChecker; ///< true forces a redraw
        SkSamplingOptions sampling;          ///< used when the surface is composited
        SkPaint paint;
        bool usePaint = false; ///< pass `paint` to the canvas-draw function
        bool metered = false;  ///< neither drawn nor composited while metering is off
        bool hidden = false;   ///< drawn when dirty, never composited
        std::function<void (SkCanvas*, CanvasDrawFunction&)> composite;
        CanvasDrawFunction canvasDraw;

    private:
        void rememberUnmade (int width, int height) noexcept;

        int unmadeWidth = -1;
        int unmadeHeight = -1;
    };

    /** A keyboard-focus ring in area coordinates (all zero: no ring). */
    struct FocusRing
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float cornerSize = 0.0f;
    };

    /** The sketch of area `id`; an id without an area throws
        std::out_of_range ("map::at:  key not found"). */
    explicit LYRSketch (int id);
    virtual ~LYRSketch();

    LYRSketch (const LYRSketch&) = delete;
    LYRSketch& operator= (const LYRSketch&) = delete;

    //==============================================================================
    /** Advances animations by dt seconds, once per rendered frame. Nothing here. */
    virtual void advance (float dt);

    /** Releases the backing's surface, texture and pixels and drops every
        layer's surface (their pixels stay until the next prepare). */
    virtual void releaseSurfaces();

    virtual FocusRing getFocusRing();

    /** A mouse event in area coordinates; appends the parameter changes it
        makes. False (not handled) here. */
    virtual bool handleMouse (int kind, const juce::MouseEvent& event, std::vector<KilnSketchParameterChange>& changes);

    /** Appends the parameters whose controls take an arrow key. Nothing here. */
    virtual void collectArrowKeyControls (const KilnKeyHandler::HeldKey& key, std::vector<unsigned>& controls);

    /** The area's shown parameter. */
    virtual LYRChecked<int32_t> getFocusParameter();

    virtual bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent);
    virtual bool keyStateChanged (bool isKeyDown, juce::Component* originatingComponent);

    /** The cursor over the sketch; empty keeps the host's. */
    virtual std::optional<juce::MouseCursor> getMouseCursor();

    /** Draws the dirty layers into their surfaces, then composites the
        visible ones onto `canvas` (dimmed as one group while effectively
        hidden). */
    virtual void drawAll (SkCanvas* canvas, bool force);

    /** Returns to rest. Nothing here. */
    virtual void reset();

    /** Called when `listed` changed. Nothing here. */
    virtual void listedChanged();

    /** Called after `dark` was written. Nothing here. */
    virtual void darkModeChanged();

    virtual void setColorScheme (int scheme);

    /** Called after `metering` was written. Nothing here. */
    virtual void meteringChanged();

    /** Stores the sketch's own hidden flag and recomputes effectiveHidden,
        setting `recomposite` when that changed. */
    virtual void setHidden (bool value);

    /** Whether a point in area coordinates lies inside the area. */
    virtual bool hitTest (SkPoint local);

    /** Binds the sketch controls of a parameter this area lists among its
        controlled parameters. */
    virtual void bindControls (const std::vector<std::shared_ptr<KilnSketchBoundControl>>& controls);

    /** Sets every layer's hidden flag and `redrawAll`. */
    virtual void setLayersHidden (bool value);

    //==============================================================================
    /** Sets layer `index`'s draw function (adding empty layers up to it) and
        marks it forced; the layer is metered when the area is. */
    void setDrawLayer (unsigned index, std::function<void (SkCanvas*)> draw);

    /** Stores hiddenByParameters and recomputes effectiveHidden, setting
        `recomposite` when that changed. */
    void setHiddenByParameters (bool value);

    /** Whether a layer is drawn this time: it has a draw function and is
        either covered by redrawAll or dirty (forced only, when `forcedOnly`
        is set and the draw is not forced) and not silenced by metering. */
    bool layerNeedsDrawing (const SkiaDrawLayer& layer, bool force) const;

    /** Whether a layer is composited: it has a canvas, is not hidden and not
        silenced by metering. */
    bool layerIsComposited (const SkiaDrawLayer& layer) const;

    //==============================================================================
    int id = 0;
    bool listed = false;
    bool forcedOnly = false;
    const KilnSketchInfo* info = nullptr;
    bool inSidePanel = false; ///< the area lies wholly inside the plug-in's side panel
    std::vector<std::shared_ptr<KilnSketchBoundControl>> boundControls;
    float drawTimeFactor = defaultDrawTimeFactor;
    bool redrawAll = false;
    bool recomposite = false;
    int order = 0;
    int language = 12;
    bool dark = false;
    bool metering = true;
    bool doubleClickFocus = false;
    int colourScheme = -1;
    bool hidden = false;
    bool hiddenByParameters = false;
    bool effectiveHidden = false;
    std::shared_ptr<SkiaCanvasWithBackingTexture> backing;
    std::deque<SkiaDrawLayer> layers;
    float averageDrawTime = 0.0f; ///< milliseconds

private:
    bool silencedByMetering (const SkiaDrawLayer& layer) const { return layer.metered && ! metering; }
    void updateEffectiveHidden();
    void drawLayers (SkCanvas* canvas, bool force);
    void compositeLayers (SkCanvas* canvas);
};

/** Whether `area` lies wholly inside `panel`. */
bool kilnAreaInsidePanel (const KilnRectF& area, const KilnRectF& panel) noexcept;
