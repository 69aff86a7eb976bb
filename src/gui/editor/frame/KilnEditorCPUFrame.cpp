/*
 * Composes the editor's picture in software on a worker thread and shows it on the message thread.
 * In a pass, updateFrame() works out which device pixels changed, the sketch's area is added,
 * composeFrame() redraws that area in `composed`, and showFrame() copies it to `shown` and posts a
 * repaint. With two images, painting the window has to wait only for the copy, not for the
 * composing. A pass without changed pixels composes and posts nothing.
 */
#include "gui/editor/frame/KilnEditorCPUFrame.h"

#include "gui/editor/frame/KilnEditorTreeChange.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/foundation/components/KilnScaffold.h"

#include <cmath>
#include <cstring>

using namespace juce;

namespace
{
/** The pass's clear colour, dark grey (0.2, 0.2, 0.2). */
constexpr SkColor cpuBackdrop = 0xff333333;

/** A surface over a software image's pixels, drawing straight into them. */
sk_sp<SkSurface> surfaceOverImage (const Image::BitmapData& pixels)
{
    // The colour type matches the byte order of JUCE's premultiplied ARGB pixels on a
    // little-endian machine. The surface does not own the pixels, so the BitmapData must outlive
    // it.
    return SkSurface::MakeRasterDirect (
        SkImageInfo::Make (pixels.width, pixels.height, kBGRA_8888_SkColorType, kPremul_SkAlphaType), pixels.data,
        size_t (pixels.lineStride));
}

Rectangle<int> deviceArea (const KilnRectF& area)
{
    // Rounds outwards so that partly covered pixels are included: x 10.4 with width 5.2 ends at
    // 15.6 and gives x 10, width 6.
    return Rectangle<float> (area.x, area.y, area.width, area.height).getSmallestIntegerContainer();
}
} // namespace

KilnEditorCPUFrame::KilnEditorCPUFrame (Component& owner, Host& passHost) : notice (owner), editor (owner), host (passHost)
{
}

KilnEditorCPUFrame::~KilnEditorCPUFrame() = default;

void KilnEditorCPUFrame::updateGeometry (float hostScaleFactor)
{
    const auto* peer = editor.getPeer();
    const float displayScale = peer != nullptr ? float (peer->getPlatformScaleFactor()) : 1.0f;
    const std::lock_guard lock (geometryMutex);
    geometry = { editor.getWidth(), editor.getHeight(), displayScale * hostScaleFactor };
}

void KilnEditorCPUFrame::startWorker()
{
    worker = std::make_unique<KilnEditorWorker> ([this] { renderPass(); });
}

// Needs a started worker, as isStarted() reports; stop() also accepts that none was started.
void KilnEditorCPUFrame::triggerPass()
{
    worker->trigger();
}

void KilnEditorCPUFrame::stop()
{
    if (worker != nullptr)
        worker->stop();
}

Image KilnEditorCPUFrame::copyShownFrame() const
{
    const std::lock_guard lock (shownMutex);
    // A JUCE Image shares its pixels when copied by value, so a real copy is made that later
    // passes cannot write into.
    return shown.createCopy();
}

//==============================================================================
void KilnEditorCPUFrame::renderPass()
{
    const auto& tree = host.beginCPUPass();
    // This return and the two below skip endCPUPass() and the pass count, so getPasses() counts
    // only passes that reached the end.
    if (! tree.collected)
        return;
    Geometry current;
    {
        const std::lock_guard lock (geometryMutex);
        current = geometry;
    }
    // Rejects zero, negative, infinite and NaN scales before the sizes are converted to int and
    // showFrame() divides by the scale.
    if (! (std::isfinite (current.scale) && current.scale > 0.0f))
        return;
    // Rounds up so that a fractional last pixel is kept: 333 units at scale 1.5 are 499.5, giving
    // 500 pixels.
    const int width = int (std::ceil (float (current.width) * current.scale));
    const int height = int (std::ceil (float (current.height) * current.scale));
    if (width <= 0 || height <= 0)
        return;

    const auto passesBefore = passes.load();
    auto changed = updateFrame (tree, width, height, current.scale);
    // The sketch's area is clipped to the frame because showFrame() copies rows through raw
    // pointers.
    if (const auto sketchArea = host.drawCPUSketch (current.scale * host.getCPUPassZoom(), passesBefore);
        ! sketchArea.isEmpty())
        changed = (changed.isEmpty() ? sketchArea : changed.getUnion (sketchArea)).getIntersection ({ width, height });
    if (! changed.isEmpty())
    {
        KilnEditorFaults::guard (KilnEditorFaults::Step::compositing, [&] { composeFrame (tree.nodes, changed); });
        showFrame (changed, current.scale);
        framesComposed.fetch_add (1);
    }
    else
        host.finishCPUSketchFrame();
    host.endCPUPass();
    passes.fetch_add (1);
}

Rectangle<int> KilnEditorCPUFrame::updateFrame (const KilnDrawTree& tree, int width, int height, float scale)
{
    const Rectangle<int> whole (width, height);
    bool all = false;
    if (composed.getWidth() != width || composed.getHeight() != height)
    {
        composed = Image (Image::ARGB, width, height, true, SoftwareImageType());
        all = true;
    }

    // The background lies under everything else, so painting it again means composing the whole
    // frame.
    if (host.updateCPUBackground (width, height, scale * host.getCPUPassZoom()))
        all = true;

    host.showCPUFocusRing (tree.focusRing);
    // Compared before `lastNodes` is replaced. A different tree composes everything, which also
    // clears the places that moved or removed components have left.
    if (! kilnSameDrawTree (tree.nodes, lastNodes))
        all = true;
    lastNodes = tree.nodes;

    std::vector<KilnRectF> changedAreas;
    KilnEditorFaults::guard (KilnEditorFaults::Step::compositing, [&] {
        // Runs even when the whole frame is due, so that the raster trees are updated before
        // composeFrame() composites them.
        for (const auto& node : tree.nodes)
            node.scaffold->applyDrawNode (node);
        for (const auto& node : tree.nodes)
            node.scaffold->updateRasterTree (scale, host.getCPUPassZoom(), changedAreas);
    });
    if (all)
        return whole;
    Rectangle<int> changed;
    for (const auto& area : changedAreas)
        changed = changed.isEmpty() ? deviceArea (area) : changed.getUnion (deviceArea (area));
    return changed.getIntersection (whole);
}

void KilnEditorCPUFrame::composeFrame (const std::vector<KilnDrawNode>& nodes, Rectangle<int> area)
{
    const Image::BitmapData target (composed, Image::BitmapData::readWrite);
    const auto frame = surfaceOverImage (target);
    if (frame == nullptr)
        return;
    auto* canvas = frame->getCanvas();
    canvas->save();
    // Confines the clear and all the layers to the changed area; outside it, `composed` keeps the
    // previous frame's pixels.
    canvas->clipRect (SkRect::MakeXYWH (float (area.getX()), float (area.getY()), float (area.getWidth()),
                                        float (area.getHeight())));
    canvas->clear (cpuBackdrop);
    if (const auto& backgroundImage = host.getCPUBackground(); backgroundImage.isValid())
    {
        const Image::BitmapData layers (backgroundImage, Image::BitmapData::readOnly);
        if (const auto layersSurface = surfaceOverImage (layers))
            layersSurface->draw (canvas, 0.0f, 0.0f, SkSamplingOptions());
    }
    host.compositeCPUSketch (*canvas);
    for (const auto& node : nodes)
        node.scaffold->compositeRasterTree (canvas);
    canvas->restore();
}

void KilnEditorCPUFrame::showFrame (Rectangle<int> area, float scale)
{
    {
        const std::lock_guard lock (shownMutex);
        // A new image holds no earlier frame, so all of it is copied, whatever area was passed in.
        if (shown.getBounds() != composed.getBounds())
        {
            shown = Image (Image::ARGB, composed.getWidth(), composed.getHeight(), true, SoftwareImageType());
            area = composed.getBounds();
        }
        const Image::BitmapData from (composed, Image::BitmapData::readOnly);
        const Image::BitmapData to (shown, Image::BitmapData::writeOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (area.getX(), y), from.getPixelPointer (area.getX(), y),
                         size_t (area.getWidth()) * 4);
        // Stored under the same lock as the pixels, so paint() never pairs a frame with another
        // frame's scale.
        shownScale = scale;
    }
    // Converts device pixels back to editor units: at scale 1.5, pixels 15 to 45 become units 10
    // to 30.
    const auto editorArea = area.toFloat().transformedBy (AffineTransform::scale (1.0f / scale)).getSmallestIntegerContainer();
    // The repaint must run on the message thread, and the SafePointer is null there if the editor
    // has been deleted meanwhile.
    MessageManager::callAsync ([target = Component::SafePointer<Component> (&editor), editorArea] {
        if (target != nullptr)
            target->repaint (editorArea.expanded (1));
    });
}

void KilnEditorCPUFrame::paint (Graphics& g)
{
    {
        const std::lock_guard lock (shownMutex);
        if (shown.isValid())
        {
            g.setImageResamplingQuality (Graphics::lowResamplingQuality);
            g.drawImageTransformed (shown, AffineTransform::scale (1.0f / shownScale));
        }
    }
    notice.paint (g);
}
