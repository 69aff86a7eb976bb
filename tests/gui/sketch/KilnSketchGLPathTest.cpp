/*
 * Draws a small two-layer sketch through OpenGL and through a raster canvas and compares the
 * pixels, then checks texture placement, compositing into a render target, recovery from a
 * throwing layer and idle frames that allocate nothing. SetUp has to load the GL functions before
 * a test makes its framebuffer. A GL frame then runs in one order: makeFrame binds and clears the
 * target, renderLayers prepares the layers at the context's scale, compositeLayers puts them on
 * screen, and the pixels are read back. The render context's loader decides which of the two paths
 * a sketch takes.
 */
#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "gui/sketch/SketchTestLayers.h"
#include "support/AllocationCounter.h"
#include "support/GLTestContext.h"
#include "support/PixelsPng.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using sketch_test::FillLayer;

namespace
{
constexpr int windowWidth = 120;
constexpr int windowHeight = 80;

/** The test sketch: a translucent disc layer at a whole position and a
    square layer at a fractional one. */
struct TestSketch
{
    // A null loader selects the CPU path, a GL loader the GL path. At scale 1 the disc's area
    // starts on a whole pixel and the square's at 60.5 x 30.25, so one sketch covers both
    // placements.
    explicit TestSketch (bool cpuPath)
    {
        sketch.setClock (&sketch_test::readTestClock);
        disc = std::make_shared<FillLayer> (0, 0xc0a9a2d7, SkRect::MakeXYWH (8, 3, 24, 24));
        disc->round = true;
        disc->setArea ({ 10, 10, 40, 30 });
        square = std::make_shared<FillLayer> (1, 0xff20b040, SkRect::MakeXYWH (2, 2, 20, 20));
        square->setArea ({ 60.5f, 30.25f, 30, 30 });
        sketch.addSketch (disc);
        sketch.addSketch (square);
        context.loader = cpuPath ? nullptr : &swivel_test::GLTestContext::loader;
    }

    KilnSketchAbstract sketch { { windowWidth, windowHeight, false } };
    std::shared_ptr<FillLayer> disc, square;
    KilnSketchAbstract::RenderContext context;
};

/** A GL context with a framebuffer of the window's size at a scale. */
struct SketchGLFrame : ::testing::Test
{
    void SetUp() override
    {
        // ASSERT_TRUE returns from SetUp on failure, so the GL functions are not loaded without a
        // current context.
        ASSERT_TRUE (gl.isCurrent()) << gl.problem();
        loadKilnGLFunctions (&swivel_test::GLTestContext::loader);
    }

    // The size is rounded up so that a fractional scale loses no edge; 120 x 80 at scale 2 gives
    // 240 x 160. The frame starts fully transparent, which lets the tests take a nonzero alpha as
    // proof that something was drawn there.
    void makeFrame (float scale)
    {
        width = int (std::ceil (windowWidth * scale));
        height = int (std::ceil (windowHeight * scale));
        frame = KilnRenderTarget::makeLayer ({}, { float (width), float (height) });
        const auto& functions = kilnGL();
        functions.glBindFramebuffer (GL_FRAMEBUFFER, frame->framebufferId);
        functions.glViewport (0, 0, width, height);
        functions.glClearColor (0, 0, 0, 0);
        functions.glClear (GL_COLOR_BUFFER_BIT);
        functions.glEnable (GL_BLEND);
    }

    std::vector<uint32_t> renderGL (TestSketch& test, float scale)
    {
        makeFrame (scale);
        test.context.renderingScale = scale;
        test.sketch.renderLayers (test.context, true);
        test.sketch.compositeLayers (nullptr);
        // readPixels is given just a size, so the frame has to be the bound framebuffer here,
        // whatever the sketch bound while it drew.
        kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, frame->framebufferId);
        auto pixels = swivel_test::GLTestContext::readPixels (width, height);
        return pixels;
    }

    // Runs before the fixture's members are destroyed, so the context in gl still exists when the
    // frame is released. The frame is null if SetUp stopped early.
    void TearDown() override
    {
        if (frame != nullptr)
            frame->release();
    }

    swivel_test::GLTestContext gl;
    std::shared_ptr<KilnRenderTarget> frame;
    int width = 0, height = 0;
};

// Makes the same renderLayers call as renderGL but composites into a canvas. Rows are appended
// from y = 0, so pixel (x, y) sits at y * width + x, the index the GL pixels use too.
std::vector<uint32_t> renderCPU (TestSketch& test, float scale)
{
    swivel_test::RasterCanvas canvas (int (std::ceil (windowWidth * scale)), int (std::ceil (windowHeight * scale)));
    test.context.renderingScale = scale;
    test.sketch.renderLayers (test.context, true);
    test.sketch.compositeLayers (*canvas.canvas());
    std::vector<uint32_t> pixels;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            pixels.push_back (canvas.pixel (x, y));
    return pixels;
}

// The top byte of an ARGB pixel is its alpha, so a pixel counts as soon as it is not fully
// transparent.
int inkedPixels (const std::vector<uint32_t>& pixels)
{
    int count = 0;
    for (const auto pixel : pixels)
        count += (pixel >> 24) != 0 ? 1 : 0;
    return count;
}
} // namespace

TEST_F (SketchGLFrame, TheGLPathShowsTheSameLayersAsTheCPUPathAtScalesOneAndTwo)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        TestSketch onGL (false);
        TestSketch onCPU (true);
        const auto glPixels = renderGL (onGL, scale);
        const auto cpuPixels = renderCPU (onCPU, scale);
        // The loop below indexes both vectors by the GL size, so unequal sizes must end the test
        // here.
        ASSERT_EQ (glPixels.size(), cpuPixels.size());

        const auto label = std::to_string (int (scale));
        swivel_test::writePixelsPng (glPixels, width, height, "sketch-gl-scale" + label);
        swivel_test::writePixelsPng (cpuPixels, width, height, "sketch-cpu-scale" + label);

        int differing = 0;
        for (size_t i = 0; i < glPixels.size(); ++i)
            if (! swivel_test::GLTestContext::nearARGB (glPixels[i], cpuPixels[i], 3))
                ++differing;
        EXPECT_EQ (differing, 0);
        // Two equally empty pictures would pass the comparison above. The square alone touches 21
        // x 21 = 441 pixels at scale 1 and 40 x 41 = 1640 at scale 2, so passing 500 and 2000
        // needs the disc as well.
        EXPECT_GT (inkedPixels (glPixels), int (500 * scale * scale));

        const auto& square = *onGL.square->backing;
        EXPECT_EQ (square.position.x, std::floor (60.5f * scale));
        // The texture has to hold the area plus the fraction cut off by flooring its position. At
        // scale 1 that is ceil (30 + 0.5) = 31; at scale 2 the position is a whole 121 and the
        // width is 60.
        EXPECT_EQ (square.texture->width, int (std::ceil (30 * scale + (60.5f * scale - std::floor (60.5f * scale)))));
        // Window point (70, 40), well inside the square's fill: index 40 * 120 + 70 = 4870 at
        // scale 1 and 80 * 240 + 140 = 19340 at scale 2.
        const auto inside = size_t (std::lround (40 * scale)) * size_t (width) + size_t (std::lround (70 * scale));
        EXPECT_TRUE (swivel_test::GLTestContext::nearARGB (glPixels[inside], 0xff20b040, 1));
    }
}

TEST_F (SketchGLFrame, AFractionalAreaGetsATextureOnePixelLargerAndACanvasShiftedByTheFraction)
{
    TestSketch onGL (false);
    const auto pixels = renderGL (onGL, 1.0f);
    const auto& backing = *onGL.square->backing;
    // The area at 60.5 x 30.25 is floored to 60 x 30, and the fractions 0.5 and 0.25 each push the
    // 30 pixel side up to 31.
    EXPECT_EQ (backing.position.x, 60.0f);
    EXPECT_EQ (backing.position.y, 30.0f);
    EXPECT_EQ (backing.texture->width, 31);
    EXPECT_EQ (backing.texture->height, 31);
    EXPECT_EQ (backing.texture->quadPosition, backing.position);

    // The square's fill starts at 2.5 x 2.25 inside its backing: column 62
    // is half covered, row 32 three quarters.
    const auto at = [&] (int x, int y) { return pixels[size_t (y) * size_t (width) + size_t (x)]; };
    // Column 62 is sampled at row 40 and row 32 at column 70, away from the other edges, so one
    // edge alone decides the coverage: 0.5 * 255 is about 128 and 0.75 * 255 about 191.
    EXPECT_NEAR (int (at (62, 40) >> 24), 128, 3);
    EXPECT_NEAR (int (at (70, 32) >> 24), 191, 3);
    EXPECT_EQ (at (63, 40) >> 24, 255u);
}

TEST_F (SketchGLFrame, OnlySlidingLayersAreCompositedIntoARenderTarget)
{
    TestSketch onGL (false);
    // The same bounds as before, now with sliding placement; the square keeps its default
    // placement and serves as the counterexample.
    onGL.disc->setArea ({ 10, 10, 40, 30 }, KilnSketchAbstract::slidingPlacement);
    makeFrame (1.0f);
    onGL.sketch.renderLayers (onGL.context, true);
    onGL.sketch.compositeLayers (frame.get());
    kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, frame->framebufferId);
    const auto pixels = swivel_test::GLTestContext::readPixels (width, height);
    // Window point (30, 25) is the disc's centre: its area starts at (10, 10) and its 24 pixel box
    // at (8, 3) inside that.
    EXPECT_GT (int (pixels[size_t (25) * size_t (width) + 30] >> 24), 0) << "the sliding disc";
    EXPECT_EQ (pixels[size_t (40) * size_t (width) + 70] >> 24, 0u) << "the square needs no target";
}

namespace
{
// A snapshot of the GL state that compositing must put back. The defaulted comparison covers each
// field, so a field added here also has to be filled in read().
struct GLStateRecord
{
    std::array<GLint, 4> viewport {};
    GLboolean blend = GL_FALSE;
    GLint blendEquation = 0, framebuffer = 0, texture = 0, vertexArray = 0;
    std::array<GLfloat, 4> blendColour {};

    bool operator== (const GLStateRecord&) const = default;

    static GLStateRecord read()
    {
        const auto& gl = kilnGL();
        GLStateRecord state;
        gl.glGetIntegerv (GL_VIEWPORT, state.viewport.data());
        state.blend = gl.glIsEnabled (GL_BLEND);
        gl.glGetIntegerv (GL_BLEND_EQUATION_RGB, &state.blendEquation);
        gl.glGetIntegerv (GL_FRAMEBUFFER_BINDING, &state.framebuffer);
        // GL reports the 2D binding of the active texture unit; bindings on other units are not
        // part of the record.
        gl.glGetIntegerv (GL_TEXTURE_BINDING_2D, &state.texture);
        gl.glGetIntegerv (GL_VERTEX_ARRAY_BINDING, &state.vertexArray);
        swivel_test::GLTestContext::function<PFNGLGETFLOATVPROC> ("glGetFloatv") (GL_BLEND_COLOR, state.blendColour.data());
        return state;
    }
};
} // namespace

TEST_F (SketchGLFrame, ALayerThatThrowsLeavesTheGLStateAsItWasAndIsNeverCompositedAgain)
{
    for (const bool throws : { false, true })
    {
        SCOPED_TRACE (throws);
        TestSketch onGL (false);
        onGL.disc->throwOnDraw = throws;
        makeFrame (1.0f);
        onGL.sketch.renderLayers (onGL.context, true);
        // Blend equation and colour are set to known values after renderLayers, so the snapshot
        // describes the state just before compositing.
        kilnGL().glBlendEquation (GL_FUNC_ADD);
        kilnGL().glBlendColor (0, 0, 0, 0);
        const auto before = GLStateRecord::read();
        EXPECT_NO_THROW (onGL.sketch.compositeLayers (nullptr));
        EXPECT_EQ (GLStateRecord::read(), before);
        EXPECT_EQ (onGL.sketch.getFailedLayers().contains (0), throws);

        // The disc could draw again from here on. After a throw it must stay out all the same,
        // while in the run without a throw it keeps showing.
        onGL.disc->throwOnDraw = false;
        onGL.disc->markAllDirty();
        onGL.sketch.renderLayers (onGL.context, false);
        onGL.sketch.compositeLayers (nullptr);
        // The frame is neither cleared nor bound again since makeFrame, so this read relies on the
        // sketch leaving it bound, and a transparent disc centre means that neither composite drew
        // the disc.
        const auto pixels = swivel_test::GLTestContext::readPixels (width, height);
        EXPECT_EQ (pixels[size_t (25) * size_t (width) + 30] >> 24 != 0, ! throws);
        EXPECT_EQ (pixels[size_t (40) * size_t (width) + 70], 0xff20b040u) << "the other layer goes on";
        onGL.sketch.releaseGPUResources();
    }
}

TEST_F (SketchGLFrame, AFrameWithNothingDirtyAllocatesNothing)
{
    TestSketch onGL (false);
    makeFrame (1.0f);
    // Two warm-up frames, one with a rebuild and one without, let the sketch allocate what it
    // keeps before the counting starts.
    for (const bool rebuild : { true, false })
    {
        onGL.sketch.renderLayers (onGL.context, rebuild);
        onGL.sketch.compositeLayers (nullptr);
        onGL.sketch.advanceTransition();
    }

    swivel_test::countingAllocations = true;
    onGL.sketch.renderLayers (onGL.context, false);
    onGL.sketch.compositeLayers (nullptr);
    onGL.sketch.advanceTransition();
    // Counting stops before the expectations and the release of GPU resources, so their own
    // allocations and frees stay out of the result.
    swivel_test::countingAllocations = false;
    EXPECT_EQ (swivel_test::allocationsCounted, 0);
    EXPECT_EQ (swivel_test::freesCounted, 0);
    onGL.sketch.releaseGPUResources();
}
