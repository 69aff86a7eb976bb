// A tree of Skia components composited by a render pass on the toolkit's
// OpenGL context (a window on the virtual display), read back from the frame.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/components/KilnDrawNodeCollection.h"
#include "gui/foundation/components/KilnSkiaComponent.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "support/CompositeTopLevel.h"
#include "support/MessagePump.h"
#include "support/SolidPainter.h"

#include <juce_opengl/juce_opengl.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace
{
using namespace juce::gl;

/** The editor's render pass over the draw nodes handed to it, reading the
    frame back after compositing. */
class RenderPass : public juce::OpenGLRenderer
{
public:
    // JUCE calls the OpenGL callbacks on its render thread while the test runs on the message
    // thread, so the nodes, the frame and the rendered flag are exchanged under the mutex. The
    // context is only referenced and must outlive the pass.
    explicit RenderPass (juce::OpenGLContext& c) : context (c) {}

    void hand (std::vector<KilnDrawNode> nodes)
    {
        const std::lock_guard<std::mutex> lock (guard);
        topLevel = std::move (nodes);
        // Cleared in the same locked step as the new nodes, so that hasRendered waits for a frame
        // finished after the hand-over.
        rendered = false;
    }

    void newOpenGLContextCreated() override
    {
        // OpenGL functions can be looked up only while a context is current, which JUCE ensures in
        // this callback.
        renderer = std::make_unique<KilnGPURenderer> (&juce::OpenGLHelpers::getExtensionFunction);
        const std::lock_guard<std::mutex> lock (guard);
        problem = renderer->getProblem();
        created = true;
    }

    void renderOpenGL() override
    {
        std::vector<KilnDrawNode> nodes;
        {
            const std::lock_guard<std::mutex> lock (guard);
            // Copied rather than moved: the lock is not held while drawing, and a further frame
            // still finds the nodes.
            nodes = topLevel;
        }

        renderer->getImpl()->renderScale = static_cast<float> (context.getRenderingScale());
        auto frameTarget = KilnRenderTarget::forCurrentViewport();
        // Stays pushed until after glReadPixels, so that drawing and reading back use the same
        // target.
        renderer->pushRenderTarget (&frameTarget);
        glClearColor (0, 0, 0, 0);
        glClear (GL_COLOR_BUFFER_BIT);
        glEnable (GL_BLEND);
        // Blending for premultiplied colours: the source already contains its alpha and is added
        // at full weight. Weighting it by alpha once more would darken translucent parts.
        glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        swivel_test::compositeTopLevel (nodes, renderer.get());
        glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        const auto width = static_cast<int> (frameTarget.size.x), height = static_cast<int> (frameTarget.size.y);
        std::vector<uint8_t> rgba (size_t (width * height * 4));
        // Rows of 4-byte pixels always satisfy OpenGL's default pack alignment of 4, so the index
        // below needs no padding between rows.
        glReadPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        renderer->popRenderTarget();

        const std::lock_guard<std::mutex> lock (guard);
        frame = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // OpenGL's first row is the bottom one and the image's is the top one: y = 0 reads
                // row height - 1.
                const auto* p = &rgba[size_t ((height - 1 - y) * width + x) * 4];
                frame.setPixelAt (x, y, juce::Colour::fromRGBA (p[0], p[1], p[2], p[3]));
            }
        rendered = true;
    }

    void openGLContextClosing() override
    {
        // JUCE calls this with the context still current, the last moment at which OpenGL objects
        // can be deleted, so they are released before the renderer goes.
        renderer->releaseGPUResources();
        renderer.reset();
    }

    bool hasRendered()
    {
        const std::lock_guard<std::mutex> lock (guard);
        return rendered;
    }

    // A juce::Image is a shared handle, so no pixels are copied. A later pass assigns a new image
    // instead of writing into the one returned here.
    juce::Image takeFrame()
    {
        const std::lock_guard<std::mutex> lock (guard);
        return frame;
    }

    juce::OpenGLContext& context;
    std::unique_ptr<KilnGPURenderer> renderer;
    std::mutex guard;
    std::vector<KilnDrawNode> topLevel;
    juce::Image frame;
    std::string problem;
    bool created = false;
    bool rendered = false;
};

struct SolidComponent : KilnSkiaComponent
{
    explicit SolidComponent (juce::uint32 argb) : painter (std::make_shared<swivel_test::SolidPainter> (argb))
    {
        setPainter (painter);
    }
    std::shared_ptr<swivel_test::SolidPainter> painter;
};
} // namespace

TEST (GPUCompositingOnTheToolkitsContext, ATreeComposesParentsUnderChildrenAndATranslucentLayerAsAWhole)
{
    juce::Component window;
    // The layer itself paints nothing visible, so its alpha shows only in its two children.
    SolidComponent root (0xFF808080), layer (0x00000000), first (0xFFFF0000), second (0xFF0000FF), sibling (0xFF00FF00);
    window.setBounds (0, 0, 96, 64);
    window.addAndMakeVisible (root);
    root.setBounds (0, 0, 88, 56);
    root.addAndMakeVisible (layer);
    layer.setBounds (8, 8, 48, 40);
    layer.setAlpha (0.5f);
    layer.addAndMakeVisible (first);
    first.setBounds (4, 4, 24, 24);
    layer.addAndMakeVisible (second);
    // first covers 4 to 28 in the layer on both axes, so the two overlap from (16, 12) to (28,
    // 28). With the layer at (8, 8) that is (24, 20) to (36, 36) in the window, around the point
    // checked at (30, 26).
    second.setBounds (16, 12, 24, 24);
    root.addAndMakeVisible (sibling);
    sibling.setBounds (48, 20, 28, 20);

    juce::OpenGLContext context;
    RenderPass pass (context);
    context.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    context.setRenderer (&pass);
    // Keeps JUCE from painting the components into the frame, which then holds only what the
    // render pass drew.
    context.setComponentPaintingEnabled (false);
    context.setContinuousRepainting (false);

    std::vector<KilnDrawNode> nodes;
    collectSkiaDrawNodes (nodes, window);
    // Handed over before the context is attached, so the very first frame has the tree to draw.
    pass.hand (nodes);

    window.addToDesktop (0);
    window.setVisible (true);
    context.attachTo (window);
    // With continuous repainting off, the wait asks for a frame at every poll until one has been
    // drawn.
    ASSERT_TRUE (swivel_test::pumpUntil ([&] {
        context.triggerRepaint();
        return pass.hasRendered();
    })) << "no frame was rendered on the toolkit's OpenGL context";
    ASSERT_TRUE (pass.problem.empty()) << pass.problem;

    const auto frame = pass.takeFrame();
    // Must happen while pass is alive, because JUCE calls its openGLContextClosing during the
    // detach. Declared after the context, pass would otherwise be destroyed first.
    context.detach();
    window.removeFromDesktop();

    const std::filesystem::path folder (SWIVEL_TEST_PNG_DIR);
    std::filesystem::create_directories (folder);
    juce::FileOutputStream png (juce::File (juce::String ((folder / "toolkit-context-tree.png").string())));
    // A JUCE file stream starts at the end of an existing file; rewinding and truncating replaces
    // an older image instead of appending to it.
    png.setPosition (0);
    png.truncate();
    juce::PNGImageFormat().writeImageToStream (frame, png);

    const auto near = [] (juce::Colour actual, juce::uint32 expected) {
        const juce::Colour e (expected);
        return std::abs (actual.getRed() - e.getRed()) <= 2 && std::abs (actual.getGreen() - e.getGreen()) <= 2
               && std::abs (actual.getBlue() - e.getBlue()) <= 2 && std::abs (actual.getAlpha() - e.getAlpha()) <= 2;
    };
    // A frame 192 pixels wide gives 2, and at() then takes coordinates in window units.
    const auto scale = frame.getWidth() / 96; // the display's rendering scale
    const auto at = [&] (int x, int y) { return frame.getPixelAt (x * scale, y * scale); };
    EXPECT_TRUE (near (at (2, 2), 0xFF808080)) << at (2, 2).toDisplayString (true);
    // Half of red's 255 plus half of grey's 128 is about 192, or C0; the other channels keep half
    // the grey, 64, or 40.
    EXPECT_TRUE (near (at (14, 14), 0xFFC04040)) << "red at half over grey: " << at (14, 14).toDisplayString (true);
    EXPECT_TRUE (near (at (30, 26), 0xFF4040C0)) << "the overlap: blue at half, no red: " << at (30, 26).toDisplayString (true);
    EXPECT_TRUE (near (at (60, 30), 0xFF00FF00)) << at (60, 30).toDisplayString (true);
    EXPECT_TRUE (near (at (92, 60), 0x00000000)) << "outside the root: " << at (92, 60).toDisplayString (true);
}
