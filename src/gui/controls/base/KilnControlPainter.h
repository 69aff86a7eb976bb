#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "gui/controls/base/KilnControl.h"
#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/drawing/ForgeDrawingJSON.h"

#include <atomic>
#include <cstddef>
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

    Threads: construction and the staged Data on the message thread; paint()
    on the render thread; the animated values and `contentChanged` are
    atomic.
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
    };

    /** A painter with `numberOfAnimations` animated values (value 5 lasting
        500 ms, values 1 and 3 jumping to their ends) for the descriptor row,
        which must outlive the painter, showing `initialValue`. */
    Painter (std::size_t numberOfAnimations, const KilnParameterInfo& descriptorRow, float initialValue);
    ~Painter() override;

    /** Render thread: draws the kind's control for the newest data, then
        advances the animations. */
    void paint (SkCanvas* canvas) override;

    /** Render thread: the kind's drawing; nothing here. */
    virtual void drawControl (SkCanvas* canvas, const Data& data);

    const KilnParameterInfo* descriptor;
    float hoverAmount = 0.0f; ///< render thread
    LYRDataMover<Data> data;
    std::shared_ptr<ForgeDrawingJSON> drawing;
    /** Set by the control whenever it changes something a kind's painter caches. */
    std::atomic<bool> contentChanged { false };
};
