// The scaffolds' textures, layers and repaint decisions frame by frame, and
// the composited frame read back, on an OpenGL context without a window.

#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "support/GLTestRenderer.h"
#include "support/PixelsPng.h"
#include "support/VisibleNode.h"
#include "support/SolidPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using swivel_test::GLTestContext;
using swivel_test::SolidPainter;

// A scaffold with a painter that counts its paints. The scaffold carries state from pass to pass,
// while nodes are built anew for each pass.
struct Component
{
    explicit Component (SkColor colour = 0xFF808080) : painter (std::make_shared<SolidPainter> (colour))
    {
        scaffold->setPainter (painter);
    }

    /** Its node at `bounds`, wholly visible (see swivel_test::visibleNode). */
    KilnDrawNode node (KilnRect bounds, float alpha = 1.0f, std::vector<KilnDrawNode> children = {},
                       KilnPointF origin = {}) const
    {
        return swivel_test::visibleNode (scaffold, bounds, alpha, std::move (children), origin);
    }

    int paints() const { return painter->paints; }
    // The scaffold refers to its texture and its layer only weakly, so a null result means that
    // there is none or that it has been released.
    std::shared_ptr<KilnTexture> texture() const { return scaffold->texture.lock(); }
    std::shared_ptr<KilnRenderTarget> layer() const { return scaffold->renderTarget.lock(); }

    std::shared_ptr<KilnScaffold> scaffold = std::make_shared<KilnScaffold> (nullptr, nullptr);
    std::shared_ptr<SolidPainter> painter;
};

constexpr int frameWidth = 48;
constexpr int frameHeight = 32;

/** A renderer and a frame of frameWidth x frameHeight device pixels,
    rendered as the editor's render pass does. */
class Compositing : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
    // working context.
    void SetUp() override { ASSERT_TRUE (gl.ready()) << gl.problem(); }

    /** One render pass over the top-level nodes; returns the frame's pixels. */
    std::vector<uint32_t> render (const std::vector<KilnDrawNode>& topLevel, float renderScale = 1.0f, float zoom = 1.0f)
    {
        // Both factors are set for each pass, so values from an earlier call do not carry over
        // into one that uses the defaults.
        gl.impl().renderScale = renderScale;
        gl.impl().zoom = zoom;
        std::vector<uint32_t> pixels;
        gl.renderPass (topLevel, &pixels);
        return pixels;
    }

    static uint32_t at (const std::vector<uint32_t>& pixels, int x, int y)
    {
        // Pixels are stored row by row from the top of the frame, as 0xAARRGGBB: (4, 2) is at 2 x
        // 48 + 4 = 100.
        return pixels[size_t (y) * frameWidth + size_t (x)];
    }

    static void writePng (const std::vector<uint32_t>& pixels, const std::string& name)
    {
        swivel_test::writePixelsPng (pixels, frameWidth, frameHeight, name);
    }

    // GoogleTest builds a new fixture for each test, so no texture or layer survives from one test
    // to the next.
    swivel_test::GLTestRenderer gl { frameWidth, frameHeight };
};

constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t green = 0xFF00FF00;
constexpr uint32_t blue = 0xFF0000FF;
constexpr uint32_t grey = 0xFF808080;
} // namespace

//==============================================================================
TEST_F (Compositing, AComponentOfZeroSizeGetsNoTextureUntilItGrows)
{
    Component c;
    // One side of zero is enough to go without a texture, even with a height of 10.
    render ({ c.node ({ 2, 2, 0, 10 }) });
    EXPECT_EQ (c.texture(), nullptr);
    EXPECT_EQ (c.paints(), 0);

    const auto pixels = render ({ c.node ({ 2, 2, 6, 10 }) });
    ASSERT_NE (c.texture(), nullptr);
    EXPECT_EQ (c.paints(), 1);
    EXPECT_EQ (at (pixels, 4, 4), grey);
}

TEST_F (Compositing, ScaleOrZoomChangesRecreateEveryTextureAndRepaint)
{
    Component parent, child;
    const auto tree = [&] { return parent.node ({ 0, 0, 10, 7 }, 1.0f, { child.node ({ 1, 1, 3, 3 }) }); };

    render ({ tree() });
    const auto firstParentTexture = parent.texture();
    EXPECT_EQ (firstParentTexture->width, 11); // ceil (10 x 1 + 1)
    EXPECT_EQ (firstParentTexture->height, 8);

    struct Case
    {
        float renderScale, zoom;
        int parentWidth, parentHeight, childWidth;
    };
    int expectedPaints = 1;
    // Each case changes one factor against the pass before it. Sizes are ceil (size x scale x zoom
    // + 1): at 1.5 x 1.25 = 1.875 the parent's 10 x 7 gives ceil (19.75) = 20 and ceil (14.125) =
    // 15, and the child's 3 gives ceil (6.625) = 7.
    for (const auto& c : { Case { 1.5f, 1.0f, 16, 12, 6 }, Case { 1.5f, 1.25f, 20, 15, 7 }, Case { 2.0f, 1.25f, 26, 19, 9 } })
    {
        // Holding the old texture keeps its object readable after the replacement, and rules out
        // that the new one gets the same address and passes for it.
        const auto parentBefore = parent.texture();
        render ({ tree() }, c.renderScale, c.zoom);
        ++expectedPaints;
        EXPECT_NE (parent.texture(), parentBefore) << c.renderScale << " x " << c.zoom;
        EXPECT_EQ (parent.texture()->width, c.parentWidth) << c.renderScale << " x " << c.zoom;
        EXPECT_EQ (parent.texture()->height, c.parentHeight) << c.renderScale << " x " << c.zoom;
        EXPECT_EQ (child.texture()->width, c.childWidth) << c.renderScale << " x " << c.zoom;
        EXPECT_EQ (parent.paints(), expectedPaints);
        EXPECT_EQ (child.paints(), expectedPaints);
        EXPECT_TRUE (parentBefore->textureId == 0) << "the replaced texture is released at the end of the pass";
    }
}

TEST_F (Compositing, AlphaBelowOneMakesALayerAndFullAlphaDropsIt)
{
    Component c (blue);
    render ({ c.node ({ 4, 4, 8, 8 }) });
    EXPECT_EQ (c.layer(), nullptr);

    const auto half = render ({ c.node ({ 4, 4, 8, 8 }, 0.5f) });
    ASSERT_NE (c.layer(), nullptr);
    // The frame is premultiplied: blue at half over an empty frame has 80 in both alpha and blue.
    // The tolerance of 1 allows for rounding.
    EXPECT_TRUE (GLTestContext::nearARGB (at (half, 6, 6), 0x80000080, 1)) << std::hex << at (half, 6, 6);

    const auto full = render ({ c.node ({ 4, 4, 8, 8 }) });
    EXPECT_EQ (c.layer(), nullptr) << "the orphaned layer is released when the pass ends";
    EXPECT_EQ (at (full, 6, 6), blue);
    EXPECT_EQ (c.paints(), 1) << "an alpha change alone composites without repainting";
}

TEST_F (Compositing, NothingUnchangedIsRepaintedButDirtOrAClipChangeRepaintsAtOnce)
{
    Component c;
    render ({ c.node ({ 3, 3, 10, 10 }) });
    ASSERT_EQ (c.paints(), 1);

    // Three unchanged frames are as many as a moved component waits for its sharp repaint; without
    // a move they must bring none.
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex)
        render ({ c.node ({ 3, 3, 10, 10 }) });
    EXPECT_EQ (c.paints(), 1);
    EXPECT_FALSE (c.scaffold->isSubtreeDirty());

    c.scaffold->markDirty();
    render ({ c.node ({ 3, 3, 10, 10 }) });
    EXPECT_EQ (c.paints(), 2);

    auto clipped = c.node ({ 3, 3, 10, 10 });
    // The clip is in the component's own coordinates. Placed at x = 3, its width of 5 ends at 8,
    // so (4, 4) is still drawn, while (10, 4), inside the old area up to 13, is not.
    clipped.clip = { 0, 0, 5, 10 };
    const auto pixels = render ({ clipped });
    EXPECT_EQ (c.paints(), 3);
    EXPECT_EQ (at (pixels, 4, 4), grey);
    EXPECT_EQ (at (pixels, 10, 4), 0u) << "outside the new clip";
}

TEST_F (Compositing, APureMoveShiftsTheQuadThenRepaintsSharpOnTheThirdUnchangedFrame)
{
    Component c;
    struct Frame
    {
        float x;     // editor position
        int paints;  // paints so far
        float quadX; // where the texture is drawn
    };
    // Dragged by 0.3 device pixels per frame from 10, then left at 10.6.
    const Frame frames[] = {
        { 10.0f, 1, 10.0f },
        { 10.3f, 1, 10.3f },
        { 10.6f, 1, 10.6f },
        { 10.6f, 1, 10.6f }, // first unchanged frame
        { 10.6f, 1, 10.6f }, // second
        { 10.6f, 2, 10.0f }, // third: repainted with the fraction inside the pixels
        { 10.6f, 2, 10.0f },
    };
    int index = 0;
    for (const auto& f : frames)
    {
        // Only the editor position varies between frames. Bounds, clip and alpha stay the same and
        // nothing is marked dirty, which is what makes this a pure move.
        auto node = c.node ({ 0, 0, 6, 6 });
        node.editorPosition = { f.x, 4.0f };
        render ({ node });
        EXPECT_EQ (c.paints(), f.paints) << "frame " << index;
        EXPECT_FLOAT_EQ (c.texture()->quadPosition.x, f.quadX) << "frame " << index;
        ++index;
    }
    // 10.6 is split into pixel 10 for the quad and 0.6 inside the texture, so the content stays
    // where it was on screen. Subtracting 10 from a float near 10.6 loses some digits, hence the
    // tolerance.
    EXPECT_NEAR (c.scaffold->subpixelOffset.get().x, 0.6f, 1e-5f);
}

TEST_F (Compositing, AMoveThatIsAlsoDirtyRepaintsAtOnce)
{
    Component c;
    auto node = c.node ({ 0, 0, 6, 6 });
    render ({ node });
    node.editorPosition = { 5.5f, 2.0f };
    // The dirty mark forces a repaint anyway, so the new fraction is taken up at once instead of
    // after three unchanged frames: 5.5 becomes a quad at 5 with 0.5 inside.
    c.scaffold->markDirty();
    render ({ node });
    EXPECT_EQ (c.paints(), 2);
    EXPECT_EQ (c.texture()->quadPosition, (KilnPointF { 5.0f, 2.0f }));
}

TEST_F (Compositing, ANegativeDevicePositionKeepsANegativeFraction)
{
    Component c;
    auto node = c.node ({ 0, 0, 6, 6 });
    node.editorPosition = { -2.25f, 1.5f };
    render ({ node });
    // The position is cut towards zero, not rounded down: -2.25 gives -2 and -0.25, where floor
    // would give -3 and 0.75.
    EXPECT_EQ (c.texture()->quadPosition, (KilnPointF { -2.0f, 1.0f }));
    EXPECT_EQ (c.scaffold->subpixelOffset.get(), (KilnPointF { -0.25f, 0.5f }));
}

TEST_F (Compositing, ReorderingSiblingsMarksTheParentForCompositing)
{
    Component parent, a (red), b (green);
    // a covers 2 to 10 and b covers 6 to 14 on both axes, so (7, 7) lies in both and shows which
    // one is drawn last.
    render ({ parent.node ({ 0, 0, 20, 20 }, 1.0f, { a.node ({ 2, 2, 8, 8 }), b.node ({ 6, 6, 8, 8 }) }) });
    EXPECT_FALSE (parent.scaffold->needsComposite);

    const auto pixels = render ({ parent.node ({ 0, 0, 20, 20 }, 1.0f, { b.node ({ 6, 6, 8, 8 }), a.node ({ 2, 2, 8, 8 }) }) });
    EXPECT_EQ (at (pixels, 7, 7), red) << "a is now drawn above b";
    // Both paints date from the first pass, one for each sibling.
    EXPECT_EQ (a.paints() + b.paints(), 2) << "reordering repaints nothing";
}

TEST_F (Compositing, ParentsUnderChildrenSiblingsInOrderAndAHalfTransparentLayerAsAWhole)
{
    // An opaque grey parent; a half-transparent layer holding a red and a
    // blue child that overlap; a green sibling of the layer on top.
    Component root (grey), layer (0x00000000), first (red), second (blue), sibling (green);
    // The trailing { 4, 4 } on the layer's children is the layer's own position in the frame, so
    // first begins at 4 + 2 = 6 and second at (12, 10). Both cover (14, 12), the overlap checked
    // below.
    const auto tree = [&] {
        return root.node ({ 0, 0, 44, 28 }, 1.0f,
                          { layer.node ({ 4, 4, 24, 20 }, 0.5f,
                                        { first.node ({ 2, 2, 12, 12 }, 1.0f, {}, { 4, 4 }),
                                          second.node ({ 8, 6, 12, 12 }, 1.0f, {}, { 4, 4 }) }),
                            sibling.node ({ 24, 10, 14, 10 }) });
    };
    const auto pixels = render ({ tree() });
    writePng (pixels, "composited-tree");

    EXPECT_EQ (at (pixels, 1, 1), grey) << "the parent alone";
    // Blending each child at half on its own would leave 192 / 2 = 96 of red in the overlap. The
    // expected 64 comes only from composing the layer at full strength first and then fading it
    // once.
    const uint32_t halfRed = 0xFFC04040, halfBlue = 0xFF4040C0;
    EXPECT_TRUE (GLTestContext::nearARGB (at (pixels, 7, 7), halfRed, 2)) << std::hex << at (pixels, 7, 7);
    EXPECT_TRUE (GLTestContext::nearARGB (at (pixels, 14, 12), halfBlue, 2))
        << "the overlap shows blue at half over grey, no red: " << std::hex << at (pixels, 14, 12);
    EXPECT_EQ (at (pixels, 26, 14), green) << "the later sibling lies above the layer";
    EXPECT_EQ (at (pixels, 40, 2), grey);

    // The layer is rebuilt only when its subtree changed: spoil its cached
    // content, and an unchanged frame shows the spoiled cache.
    kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, layer.layer()->framebufferId);
    // Clearing the framebuffer directly goes past the scaffolds, so nothing is marked as changed
    // and the next pass has no reason to rebuild the layer.
    kilnGL().glClearColor (0, 0, 0, 0);
    kilnGL().glClear (GL_COLOR_BUFFER_BIT);
    // The spoiled cache is fully transparent, so the root's grey shows through where the overlap
    // was.
    EXPECT_EQ (at (render ({ tree() }), 14, 12), grey) << "the cached layer is drawn again";

    // The mark is set on the child alone, yet the layer above it must notice, or its stale cache
    // would hide the repaint.
    second.scaffold->markDirty();
    EXPECT_TRUE (GLTestContext::nearARGB (at (render ({ tree() }), 14, 12), halfBlue, 2)) << "a child's repaint rebuilds it";
}

TEST_F (Compositing, ARendererThatCannotDrawIsTreatedAsAbsent)
{
    Component c;
    c.scaffold->applyDrawNode (c.node ({ 0, 0, 6, 6 }));
    // Called directly instead of through render(), to pass a null renderer. Even with a drawable
    // size and a node applied, both steps must return without painting or creating a texture.
    c.scaffold->updateGPUTree (nullptr);
    c.scaffold->compositeGPUTree (nullptr);
    EXPECT_EQ (c.texture(), nullptr);
    EXPECT_EQ (c.paints(), 0);
}

TEST (ScaffoldLifetime, ADyingScaffoldOrphansItsGPUObjectsWithoutGLCalls)
{
    // Held here as well, because the scaffold's weak reference would not keep the layer alive for
    // the check after the scope. No fixture is used, so the test sets up no OpenGL context and the
    // destructor can only mark the layer for later release.
    auto layer = std::make_shared<KilnRenderTarget> (0, false, KilnPointF {}, KilnPointF {});
    {
        KilnScaffold scaffold (nullptr, nullptr);
        scaffold.renderTarget = layer;
        EXPECT_FALSE (layer->isOrphaned());
    }
    EXPECT_TRUE (layer->isOrphaned());
}
