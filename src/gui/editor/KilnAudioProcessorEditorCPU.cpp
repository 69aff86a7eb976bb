// The editor's path without OpenGL: the same tick hands its trees to a
// thread of the editor's own, which composes the frame in software from the
// same background and scaffolds; the message thread shows it.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/editor/frame/KilnEditorTreeChange.h"
#include "gui/foundation/components/KilnScaffold.h"

#include <cmath>
#include <cstring>

namespace juce
{
namespace
{
/** The pass's clear colour, dark grey (0.2, 0.2, 0.2). */
constexpr SkColor cpuBackdrop = 0xff333333;

/** Passes asked for when the path starts: the first frame, and one more. */
constexpr int firstCPUPasses = 2;

/** A surface over a software image's pixels, drawing straight into them. */
sk_sp<SkSurface> surfaceOverImage (const Image::BitmapData& pixels)
{
    return SkSurface::MakeRasterDirect (
        SkImageInfo::Make (pixels.width, pixels.height, kBGRA_8888_SkColorType, kPremul_SkAlphaType), pixels.data,
        size_t (pixels.lineStride));
}

Rectangle<int> deviceArea (const KilnRectF& area)
{
    return Rectangle<float> (area.x, area.y, area.width, area.height).getSmallestIntegerContainer();
}
} // namespace

void KilnAudioProcessorEditor::drawWithoutOpenGL (const std::string& reason, bool showNotice)
{
    if (cpuPath.load())
        return;
    drawingPathReason = reason;
    if (openGLContext.isAttached())
        openGLContext.detach();
    updateCPUGeometry();
    backgroundDirty.store (true);
    cpuPath.store (true);
    if (showNotice)
        cpuPathNotice.show (reason, uiScale);
    cpuWorker = std::make_unique<KilnEditorWorker> ([this] { renderCPUFrame(); });
    passesOwed = firstCPUPasses;
}

void KilnAudioProcessorEditor::updateCPUGeometry()
{
    const auto* peer = getPeer();
    const float displayScale = peer != nullptr ? float (peer->getPlatformScaleFactor()) : 1.0f;
    const std::lock_guard lock (cpuGeometryMutex);
    cpuGeometry = { getWidth(), getHeight(), displayScale * hostScaleFactor };
}

Image KilnAudioProcessorEditor::getCPUFrame() const
{
    const std::lock_guard lock (cpuShownMutex);
    return cpuShown.createCopy();
}

//==============================================================================
void KilnAudioProcessorEditor::renderCPUFrame()
{
    lastRenderStartNs.store (steadyClockNs());
    gpuUsage->start();
    runRenderJobs();
    configureSketch();
    deliverMeters();

    const auto& tree = drawTreeMailbox.read();
    if (! tree.collected)
        return;
    CPUGeometry geometry;
    {
        const std::lock_guard lock (cpuGeometryMutex);
        geometry = cpuGeometry;
    }
    if (! (std::isfinite (geometry.scale) && geometry.scale > 0.0f))
        return;
    const int width = int (std::ceil (float (geometry.width) * geometry.scale));
    const int height = int (std::ceil (float (geometry.height) * geometry.scale));
    if (width <= 0 || height <= 0)
        return;

    const auto passesBefore = cpuPasses.load();
    auto changed = updateCPUFrame (tree, width, height, geometry.scale);
    renderSketch (geometry.scale * uiScale, false, passesBefore);
    if (const auto sketchArea = redrawSketchOnCPUPath(); ! sketchArea.isEmpty())
        changed = (changed.isEmpty() ? sketchArea : changed.getUnion (sketchArea)).getIntersection ({ width, height });
    if (! changed.isEmpty())
    {
        KilnEditorFaults::guard (KilnEditorFaults::Step::compositing, [&] { composeCPUFrame (tree.nodes, changed); });
        showCPUFrame (changed, geometry.scale);
        cpuFramesComposed.fetch_add (1);
    }
    else if (sketchDrawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.finishFrame(); });
    gpuUsage->stop (1, 60.0);
    cpuPasses.fetch_add (1);
}

Rectangle<int> KilnAudioProcessorEditor::updateCPUFrame (const KilnDrawTree& tree, int width, int height, float scale)
{
    const Rectangle<int> whole (width, height);
    bool all = false;
    if (cpuComposed.getWidth() != width || cpuComposed.getHeight() != height)
    {
        cpuComposed = Image (Image::ARGB, width, height, true, SoftwareImageType());
        all = true;
    }

    const bool dirty = backgroundDirty.exchange (false);
    const auto paintLayers = [this] (Image& image, float imageScale) { paintBackgroundLayers (image, imageScale); };
    KilnEditorFaults::guard (KilnEditorFaults::Step::layoutPaint, [&] {
        if (background.update (dirty, width, height, scale * uiScale, paintLayers, nullptr)
            == KilnEditorBackground::Outcome::repainted)
        {
            sketchHost.rebuilt.store (true);
            all = true;
        }
    });

    focusRingParent->updateShownRing (tree.focusRing);
    if (! kilnSameDrawTree (tree.nodes, cpuLastNodes))
        all = true;
    cpuLastNodes = tree.nodes;

    std::vector<KilnRectF> changedAreas;
    KilnEditorFaults::guard (KilnEditorFaults::Step::compositing, [&] {
        for (const auto& node : tree.nodes)
            node.scaffold->applyDrawNode (node);
        for (const auto& node : tree.nodes)
            node.scaffold->updateRasterTree (scale, uiScale, changedAreas);
    });
    if (all)
        return whole;
    Rectangle<int> changed;
    for (const auto& area : changedAreas)
        changed = changed.isEmpty() ? deviceArea (area) : changed.getUnion (deviceArea (area));
    return changed.getIntersection (whole);
}

void KilnAudioProcessorEditor::composeCPUFrame (const std::vector<KilnDrawNode>& nodes, Rectangle<int> area)
{
    const Image::BitmapData target (cpuComposed, Image::BitmapData::readWrite);
    const auto frame = surfaceOverImage (target);
    if (frame == nullptr)
        return;
    auto* canvas = frame->getCanvas();
    canvas->save();
    canvas->clipRect (SkRect::MakeXYWH (float (area.getX()), float (area.getY()), float (area.getWidth()),
                                        float (area.getHeight())));
    canvas->clear (cpuBackdrop);
    if (const auto& backgroundImage = background.getImage(); backgroundImage.isValid())
    {
        const Image::BitmapData layers (backgroundImage, Image::BitmapData::readOnly);
        if (const auto layersSurface = surfaceOverImage (layers))
            layersSurface->draw (canvas, 0.0f, 0.0f, SkSamplingOptions());
    }
    compositeSketchOnCPUPath (*canvas);
    for (const auto& node : nodes)
        node.scaffold->compositeRasterTree (canvas);
    canvas->restore();
}

void KilnAudioProcessorEditor::showCPUFrame (Rectangle<int> area, float scale)
{
    {
        const std::lock_guard lock (cpuShownMutex);
        if (cpuShown.getBounds() != cpuComposed.getBounds())
        {
            cpuShown = Image (Image::ARGB, cpuComposed.getWidth(), cpuComposed.getHeight(), true, SoftwareImageType());
            area = cpuComposed.getBounds();
        }
        const Image::BitmapData from (cpuComposed, Image::BitmapData::readOnly);
        const Image::BitmapData to (cpuShown, Image::BitmapData::writeOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (area.getX(), y), from.getPixelPointer (area.getX(), y),
                         size_t (area.getWidth()) * 4);
        cpuShownScale = scale;
    }
    const auto editorArea = area.toFloat().transformedBy (AffineTransform::scale (1.0f / scale)).getSmallestIntegerContainer();
    MessageManager::callAsync ([editor = Component::SafePointer<Component> (this), editorArea] {
        if (editor != nullptr)
            editor->repaint (editorArea.expanded (1));
    });
}

void KilnAudioProcessorEditor::paintOverChildren (Graphics& g)
{
    if (! cpuPath.load())
        return;
    {
        const std::lock_guard lock (cpuShownMutex);
        if (cpuShown.isValid())
        {
            g.setImageResamplingQuality (Graphics::lowResamplingQuality);
            g.drawImageTransformed (cpuShown, AffineTransform::scale (1.0f / cpuShownScale));
        }
    }
    cpuPathNotice.paint (g);
}
} // namespace juce
