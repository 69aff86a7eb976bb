#pragma once

#include "core/concurrency/LYRTripleBuffer.h"
#include "gui/foundation/gpu/KilnGLTypes.h"
#include "processor/AudioParamsForUI.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class KilnSketchPublic;
class MeterMessaging;
class SkCanvas;

/** The sketch in the editor's frame: what the tick asks of it (whether
    meter blocks arrived, whether it owes a frame) and what a pass does with
    it on either drawing path (its configuration, the meters delivered, its
    drawing and its compositing).

    A pass configures the sketch from the render's copy of the processor's
    configuration, or, after a few passes without one, from the default;
    until the sketch has a configuration every tick owes a pass. No pass
    draws the sketch before the first pass completed nor while a modal
    state shows.

    @code
    sketchFrame.configure();                            // each pass
    sketchFrame.deliverMeters();
    sketchFrame.render (deviceScale, glLoader, passesBefore);
    sketchFrame.compositeOnGLPath();
    @endcode

    Threads: followMeterTransport, meterBlocksArrived and owesAFrame on the
    message thread (the tick); the rest on the thread that runs the pass
    (the context's render thread, or the worker of the frame composed
    without OpenGL). `modalShown` is asked on both. */
class KilnEditorSketchFrame
{
public:
    /** `sketchHost` is the editor's sketch, `configurations` the processor's
        configuration published for the render pass, `modalShown` whether a
        modal state shows. */
    KilnEditorSketchFrame (KilnSketchPublic& sketchHost, LYRTripleBuffer<AudioParamsForUI>& configurations,
                           std::function<bool()> modalShown);

    KilnEditorSketchFrame (const KilnEditorSketchFrame&) = delete;
    KilnEditorSketchFrame& operator= (const KilnEditorSketchFrame&) = delete;

    //==============================================================================
    // What the tick asks (message thread).

    /** Takes the meter transport of the configuration the tick took. */
    void followMeterTransport (std::weak_ptr<MeterMessaging> transport) { tickMeterTransport = std::move (transport); }

    /** Whether meter blocks arrived since the last tick that call for a
        pass; quiet blocks that would leave the resting picture as it is are
        dropped here. */
    bool meterBlocksArrived();

    /** Whether the sketch owes a frame: none while a modal state shows, one
        while no sketch is configured, one when the sketch asks for it now,
        and one for its full redraw once a second after the pass that started
        at `lastPassStartNs` (KilnEditorPassScheduler::steadyClockNs). */
    bool owesAFrame (int64_t lastPassStartNs) const;

    //==============================================================================
    // What a pass does (the pass's thread).

    /** Hands a fresh configuration to the sketch, or the first valid one;
        after six passes without a sketch or a configuration, the default. */
    void configure();

    /** Delivers the meter blocks queued for the sketch. */
    void deliverMeters();

    /** Draws the sketch at `deviceScale` when it may (passes completed
        before this one: `passesBefore`), resolving GL entry points with
        `glLoader` on the OpenGL path (null without OpenGL). */
    void render (float deviceScale, KilnGLProcLoader glLoader, uint64_t passesBefore);

    /** Composites the sketch drawn in this pass into the bound framebuffer. */
    void compositeOnGLPath();

    /** Composites the sketch drawn in this pass into `frame`. */
    void compositeOnCPUPath (SkCanvas& frame);

    /** Has the sketch drawn in this pass redraw its areas; the device-pixel
        area they cover. */
    juce::Rectangle<int> redrawOnCPUPath();

    /** Ends the sketch's frame when it drew in this pass. */
    void finishCPUFrame();

    /** Releases the sketch's GL objects; the next pass configures it again. */
    void releaseGLResources();

private:
    bool mayDraw (uint64_t passesBefore) const;

    KilnSketchPublic& sketchHost;
    LYRTripleBuffer<AudioParamsForUI>& configurations;
    std::function<bool()> modalShown;
    bool configured = false;
    /** No sketch yet and none configured: the passes that build one are owed. */
    std::atomic<bool> awaited { true };
    int waitFrames = 0;
    bool drawnThisPass = false;                       ///< the pass's thread's
    std::weak_ptr<MeterMessaging> tickMeterTransport; ///< the tick's
    uint64_t blocksQueuedSeen = 0;                    ///< the tick's
};
