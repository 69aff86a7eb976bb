/*
 * Tells the tick whether the sketch needs a pass, and inside a pass configures the sketch,
 * delivers its meters and draws it. The pass reports back through the atomic `awaited`, which
 * configure() sets and owesAFrame() reads. Within a pass, render() has to run before the
 * compositing, redraw and finish steps, because they act only when it left `drawnThisPass` true.
 */
#include "gui/editor/render/KilnEditorSketchFrame.h"

#include "dsp/meter/MeterMessaging.h"
#include "gui/editor/frame/KilnEditorPassScheduler.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/sketch/host/KilnSketchPublic.h"

#include <utility>
#include <vector>

using namespace juce;

namespace
{
/** Sketch-less passes before the sketch gets the default configuration. */
constexpr int sketchWaitLimit = 6;

/** The sketch's full redraw comes once a second. */
constexpr int64_t fullRedrawSpacingNs = 1'000'000'000;
} // namespace

KilnEditorSketchFrame::KilnEditorSketchFrame (KilnSketchPublic& host, LYRTripleBuffer<AudioParamsForUI>& published,
                                              std::function<bool()> isModalShown)
    : sketchHost (host), configurations (published), modalShown (std::move (isModalShown))
{
}

//==============================================================================
bool KilnEditorSketchFrame::meterBlocksArrived()
{
    const auto transport = tickMeterTransport.lock();
    if (transport == nullptr)
        return false;
    const auto queued = transport->getBlocksQueued();
    // The count is stored as it is compared, so one batch is reported once: with 5 seen and 8
    // queued this goes on, and the next tick at 8 returns false.
    if (std::exchange (blocksQueuedSeen, queued) == queued)
        return false;
    // Quiet blocks that would leave the resting picture as it is are
    // dropped here, so that they need no pass.
    return ! (sketchHost.isMeterPictureAtRest() && transport->dropQuietPending (sketchHost.getQuietMeterLevel()));
}

bool KilnEditorSketchFrame::owesAFrame (int64_t lastPassStartNs) const
{
    // Comes before every other reason, since mayDraw() refuses the sketch under a modal state
    // anyway.
    if (modalShown())
        return false;
    if (awaited.load())
        return true;
    switch (sketchHost.getOwedFrame())
    {
        case KilnSketchAbstract::OwedFrame::now: return true;
        case KilnSketchAbstract::OwedFrame::atFullRedraw:
            // Any pass restarts the wait: after one that started at 2.0 s, a tick at 2.9 s owes
            // nothing and one at 3.0 s does.
            return KilnEditorPassScheduler::steadyClockNs() - lastPassStartNs >= fullRedrawSpacingNs;
        case KilnSketchAbstract::OwedFrame::none: break;
    }
    return false;
}

//==============================================================================
void KilnEditorSketchFrame::configure()
{
    const bool fresh = configurations.read();
    const auto params = ForgeSketchAudioParams::from (configurations.current());
    // A fresh configuration goes out even when invalid. One already read is handed over again only
    // while `configured` is false, as after releaseGLResources().
    if (fresh || (! configured && params.isValid()))
    {
        configured = true;
        sketchHost.setAudioParams (configurations.current().meterMessaging, params);
    }
    // The count is compared before it grows, so passes one to six wait and the seventh hands over
    // the default. That leaves `configured` false, so a valid configuration can still replace it
    // later.
    if (sketchHost.hasSketch() || configured)
        waitFrames = 0;
    else if (waitFrames++ >= sketchWaitLimit)
        sketchHost.setAudioParams ({}, ForgeSketchAudioParams::defaultRecord());
    awaited.store (! sketchHost.hasSketch() && ! configured);
}

void KilnEditorSketchFrame::deliverMeters()
{
    if (auto transport = sketchHost.getMeterTransport().lock())
        KilnEditorFaults::guard (KilnEditorFaults::Step::meterDelivery, [&] { transport->deliverPending(); });
}

bool KilnEditorSketchFrame::mayDraw (uint64_t passesBefore) const
{
    return passesBefore > 0 && ! modalShown();
}

void KilnEditorSketchFrame::render (float deviceScale, KilnGLProcLoader glLoader, uint64_t passesBefore)
{
    // Cleared before the early return, or a pass that skips the sketch would composite on the
    // strength of the previous one.
    drawnThisPass = false;
    if (! mayDraw (passesBefore))
        return;
    KilnSketchAbstract::RenderContext context;
    context.loader = glLoader;
    context.renderingScale = deviceScale;
    drawnThisPass = KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.renderSketch (context); });
}

void KilnEditorSketchFrame::compositeOnGLPath()
{
    if (drawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.compositeSketch(); });
}

void KilnEditorSketchFrame::compositeOnCPUPath (SkCanvas& frame)
{
    if (drawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.compositeSketch (frame); });
}

Rectangle<int> KilnEditorSketchFrame::redrawOnCPUPath()
{
    std::vector<KilnRectF> areas;
    if (drawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.redrawSketch (areas); });
    Rectangle<int> changed;
    for (const auto& area : areas)
    {
        // Rounded outwards so that partly covered pixels count: x 10.4 with width 20.3 ends at
        // 30.7 and becomes 10 to 31.
        const auto pixels = Rectangle<float> (area.x, area.y, area.width, area.height).getSmallestIntegerContainer();
        changed = changed.isEmpty() ? pixels : changed.getUnion (pixels);
    }
    return changed;
}

void KilnEditorSketchFrame::finishCPUFrame()
{
    if (drawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.finishFrame(); });
}

void KilnEditorSketchFrame::releaseGLResources()
{
    sketchHost.releaseGLResources();
    // Makes configure() hand over the current configuration again, even if nothing new was
    // published.
    configured = false;
}
