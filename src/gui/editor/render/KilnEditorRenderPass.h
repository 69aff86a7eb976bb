#pragma once

#include "core/concurrency/LYRDataMover.h"
#include "gui/editor/frame/KilnDrawTree.h"
#include "gui/editor/frame/KilnEditorBackground.h"
#include "gui/editor/frame/KilnEditorCPUFrame.h"
#include "gui/foundation/gpu/KilnGLMultisample.h"
#include "gui/foundation/gpu/KilnGLTypes.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "processor/KilnCPUUsage.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class KilnEditorSketchFrame;
class KilnSketchPublic;

/** The editor's render pass: the renderer of its OpenGL context, and the
    passes of the frame composed without OpenGL (it is that frame's Host).

    Each tick hands the draw tree it collected to the pass through a
    mailbox; each pass runs the processor's render jobs, configures the
    sketch and delivers its meters, then on the OpenGL path checks the GPU
    until a pass completed, paints the background again when it is dirty
    or the size or scale changed, draws the sketch, and composites
    background, sketch and tree into the window's framebuffer. A pass that
    finds the GPU unusable says why once and marks it so; the tick then
    draws without OpenGL.

    @code
    openGLContext.setRenderer (&renderPass);            // construction
    renderPass.handOver (nodes, ring);                  // each tick
    KilnEditorCPUFrame cpuFrame { editor, renderPass }; // the other path
    @endcode

    Threads: the constructor, handOver, invalidateBackground,
    repaintBackgroundAtNextPass, takeBackgroundChanged and getGPUProblem
    (once the status says gpuUnusable) on the message thread;
    newOpenGLContextCreated, renderOpenGL and openGLContextClosing on the
    context's render thread, the CPU frame's Host calls on its worker's
    thread, each with the Host calls it makes; the other getters from any
    thread. The GPU renderer is the render thread's alone. */
class KilnEditorRenderPass : public juce::OpenGLRenderer, public KilnEditorCPUFrame::Host
{
public:
    /** getRenderStatus values. */
    enum RenderStatus : int
    {
        noPassYet = 0,
        gpuUnusable = 1,
        passCompleted = 2
    };

    /** What a pass needs of the window. Every call comes from the thread
        that runs the pass. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** Whether this OpenGL pass may draw; one that may not ends at once. */
        virtual bool passMayDraw() = 0;

        /** Runs the processor's jobs for the render thread. */
        virtual void runRenderJobs() = 0;

        /** The GL entry-point loader. */
        virtual KilnGLProcLoader glLoader() const = 0;

        /** The window scale (1 = 100 %). */
        virtual float passZoom() const = 0;

        /** Device pixels per editor unit for a viewport `viewportWidth`
            pixels wide. */
        virtual float deviceScale (int viewportWidth) const = 0;

        /** Paints the layout layers into the background `image` at `scale`. */
        virtual void paintBackgroundLayers (juce::Image& image, float scale) = 0;

        /** Shows the focus ring of the pass's tree. */
        virtual void showFocusRing (const KilnFocusRingParent::RingSlot& ring) = 0;

        /** An OpenGL pass that passed the GPU check starts drawing, before it
            changes any GL state. */
        virtual void passStarting() = 0;

        /** That pass has given the GL state back, on every way out of it. */
        virtual void passEnded() = 0;

        /** An OpenGL pass completed; the framebuffer is still bound. */
        virtual void frameDrawn (int width, int height) = 0;
    };

    /** `context` is the editor's OpenGL context, `renderUsage` the load
        measurement of the passes. */
    KilnEditorRenderPass (Host& host, juce::OpenGLContext& context, KilnSketchPublic& sketchHost,
                          KilnEditorSketchFrame& sketchFrame, const std::shared_ptr<KilnCPUUsage>& renderUsage);
    ~KilnEditorRenderPass() override;

    KilnEditorRenderPass (const KilnEditorRenderPass&) = delete;
    KilnEditorRenderPass& operator= (const KilnEditorRenderPass&) = delete;

    //==============================================================================
    // The tick's side (message thread).

    /** Hands the tick's draw tree and focus ring to the next pass, copied
        into the memory of the trees handed before. */
    void handOver (const std::vector<KilnDrawNode>& nodes, const KilnFocusRingParent::RingSlot& ring);

    /** Marks the background layers for painting again at the next pass, and
        asks for one. */
    void invalidateBackground();

    /** Marks the background layers for painting again at the next pass. */
    void repaintBackgroundAtNextPass() { backgroundDirty.store (true); }

    /** Whether invalidateBackground was called since the last call. */
    bool takeBackgroundChanged() noexcept { return std::exchange (backgroundChanged, false); }

    /** Why the GPU is unusable; read once getRenderStatus says gpuUnusable. */
    const std::string& getGPUProblem() const noexcept { return gpuProblem; }

    //==============================================================================
    // Read by the tick, tests and the diagnostics (any thread).

    int getRenderStatus() const noexcept { return renderStatus.load(); }
    uint64_t getCompletedPasses() const noexcept { return completedPasses.load(); }
    /** When the last pass on either path started (steadyClockNs). */
    int64_t getLastPassStartNs() const noexcept { return lastRenderStartNs.load(); }
    /** Times the background layers were painted in software. */
    uint64_t getBackgroundPaints() const noexcept { return background.getPaints(); }

    //==============================================================================
    // juce::OpenGLRenderer (render thread).

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    //==============================================================================
    // KilnEditorCPUFrame::Host (the CPU frame's worker).

    const KilnDrawTree& beginCPUPass() override;
    float getCPUPassZoom() const override { return host.passZoom(); }
    bool updateCPUBackground (int width, int height, float scale) override;
    const juce::Image& getCPUBackground() const override { return background.getImage(); }
    void showCPUFocusRing (const KilnFocusRingParent::RingSlot& ring) override { host.showFocusRing (ring); }
    juce::Rectangle<int> drawCPUSketch (float deviceScale, uint64_t passesBefore) override;
    void compositeCPUSketch (SkCanvas& frame) override;
    void finishCPUSketchFrame() override;
    void endCPUPass() override { renderUsage->stop (1, 60.0); }

private:
    void beginPass();
    void releaseGLResources();
    std::string findGPUProblem() const;
    void markGPUUnusable (const std::string& problem);
    void renderFrame();
    bool updateBackground (KilnGPURenderer::Impl& impl, int width, int height);
    void compositeTree (const KilnDrawTree& tree);

    Host& host;
    juce::OpenGLContext& context;
    KilnSketchPublic& sketchHost;
    KilnEditorSketchFrame& sketchFrame;
    const std::shared_ptr<KilnCPUUsage>& renderUsage;
    KilnGLMultisampleEntryPoints multisampleEntryPoints;
    std::atomic<int> renderStatus { noPassYet };
    std::unique_ptr<KilnGPURenderer> gpuRenderer;
    LYRDataMover<KilnDrawTree> drawTreeMailbox;
    std::atomic<int64_t> lastRenderStartNs { 0 };
    std::atomic<uint64_t> completedPasses { 0 };
    std::atomic<bool> backgroundDirty { true };
    KilnEditorBackground background;
    bool backgroundChanged = false; ///< the message thread's
    std::string gpuProblem;         ///< written by the render thread before renderStatus becomes gpuUnusable
};
