#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/controls/text/KilnShapedTextLine.h"
#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "gui/foundation/elements/KilnDrawingElement.h"
#include "platform/skia/path/SkPath.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

/** The painter of a parameter control: what every control shares on the
    render thread, with the kind's own drawing in drawControl().

    The control hands it a small record (Data) through a triple-buffered
    mailbox: the control edits the staged copy and publishes it on the
    message thread, paint() takes the newest published copy. The painter
    keeps seven animated values, by index:

    | index | use                                   | duration | eased |
    |-------|---------------------------------------|----------|-------|
    | 0     | value change                          | 150 ms   | yes   |
    | 1     | disabled look                         | 150 ms   | no    |
    | 2     | step flash                            | 150 ms   | yes   |
    | 3     | dimming                               | 150 ms   | no    |
    | 4     | free for the kinds                    | 150 ms   | yes   |
    | 5     | hover fade                            | 500 ms   | yes   |
    | 6     | tap pulse (the control sets 90 ms)    | 150 ms   | yes   |

    A new painter restarts every value, so that its first frame shows the
    initial state without animation.

    paint() draws, in this order: the hover corner brackets (1 px, the
    parameter colour at 0.65 x the hover fade); then, inside one opacity
    layer when the tap pulse or the disabled look lowers the opacity (never
    for control style 3), the lock marker (margin ticks and corner marks,
    built once), the parameter's background and label lists from the window
    drawing (read again only when the language, the colour scheme or the
    hover-marker switch changes), and drawControl(); then it advances the
    animations. A lookup in the product data that fails (std::out_of_range)
    leaves the control's surface empty for that frame and is told once on
    stderr; nothing leaves paint().

    Threads: construction and the staged Data on the message thread; paint()
    on the render thread, which alone touches `hoverAmount`, the element
    lists and the lock marker; the animated values and `contentChanged` are
    atomic. Text data is built whole on the message thread and only read
    afterwards (the render thread sets its lines' alpha).
*/
class KilnControl::Painter : public KilnPainterBase
{
public:
    /** The animated values by use. */
    enum Animation : std::size_t
    {
        valueChange = 0,
        disabledLook = 1,
        stepFlash = 2,
        dimming = 3,
        freeForKinds = 4,
        hoverFade = 5,
        tapPulse = 6
    };

    /** The number of animated values every control painter has. */
    static constexpr std::size_t numAnimations = 7;

    /** The value text: line 0 the value (with its unit) or the typed text,
        line 1 the unit of a grouped control. */
    struct TextData
    {
        std::array<KilnShapedTextLine, 2> lines;
    };

    /** What the control shows, as the render thread reads it. */
    struct Data
    {
        int language = 12;           ///< language index; 12 is "none"
        int colourScheme = 2;        ///< 1 dark; 2 until the editor resolves it
        bool hoverMarkers = true;    ///< corner brackets while hovered
        float value = 0.0f;          ///< the displayed normalised value
        float disabledAmount = 0.0f; ///< 0 enabled to 1 disabled
        bool locked = false;         ///< the value is kept when presets switch
        bool hover = false;
        bool dimmed = false;
        bool lockable = false;
        std::shared_ptr<const TextData> text; ///< none until the control builds it
    };

    /** A painter with `numberOfAnimations` animated values (value 5 lasting
        500 ms, values 1 and 3 jumping to their ends) for a copy of the
        descriptor row, showing `initialValue`. */
    Painter (std::size_t numberOfAnimations, const KilnParameterInfo& descriptorRow, float initialValue);
    ~Painter() override;

    /** Render thread: draws the control for the newest data (see the class
        description), then advances the animations. */
    void paint (SkCanvas* canvas) override;

    /** Render thread: the kind's drawing; nothing here. */
    virtual void drawControl (SkCanvas* canvas, const Data& data);

    /** Render thread: reads the background and label lists again when the
        language, scheme or hover-marker switch of `shown` differs from the
        last read ones (or none were read yet). */
    void updateDrawingLayers (const Data& shown);

    /** Render thread: draws the background and then the label list for the
        language, scheme and hover-marker switch of `shown` (read again when
        they changed). A control in a range control leaves this to the range
        control, which draws its lower parameter's lists once. */
    void drawDrawingLayers (SkCanvas* canvas, const Data& shown);

    /** The ARGB colour of the parameter in a scheme (1 dark), opaque. */
    uint32_t parameterColour (int scheme) const noexcept;

    const KilnParameterInfo* descriptor; ///< the painter's own copy of the row
    float hoverAmount = 0.0f;            ///< render thread
    LYRDataMover<Data> data;
    std::shared_ptr<ForgeDrawingJSON> drawing;
    /** Set by the control whenever it changes something a kind's painter caches. */
    std::atomic<bool> contentChanged { false };

private:
    struct DrawingKey
    {
        int language = -1;
        int scheme = -1;
        bool hoverMarkers = false;
        bool operator== (const DrawingKey&) const = default;
    };

    void paintControl (SkCanvas* canvas);
    const Data& takeData();
    void drawHoverBrackets (SkCanvas* canvas, const Data& shown, uint32_t colour);
    float layerOpacity (const Data& shown) const;
    void drawLockMarker (SkCanvas* canvas, uint32_t colour);
    void reportFailure (const char* what) noexcept;

    const KilnParameterInfo ownDescriptor;
    DrawingKey drawingKey;
    bool layersBuilt = false;
    KilnDrawingElementList backgroundList;
    KilnDrawingElementList labelList;
    SkPath lockHatch;
    bool lockHatchBuilt = false;
    bool failureReported = false;
};
