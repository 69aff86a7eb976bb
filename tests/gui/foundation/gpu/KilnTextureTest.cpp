/*
 * Draws textures through the renderer into an offscreen framebuffer, reads the pixels back and
 * compares them with values computed from the uploaded bytes. The fixture pushes that framebuffer,
 * clears it and sets up blending before a test body runs, and pops it afterwards. Two gradient
 * helpers must agree: one makes the bytes to upload, the other the packed colour expected for the
 * same position. The last two tests draw nothing and look at GL texture names and the texture
 * binding instead.
 */
#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "support/GLTestRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using swivel_test::GLTestContext;

constexpr int frameWidth = 32;
constexpr int frameHeight = 24;

/** A renderer on a fresh context, drawing into a cleared framebuffer of
    frameWidth x frameHeight with premultiplied blending. */
class TextureDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but googletest still calls TearDown, which
        // therefore asks again whether the context is ready before it pops.
        ASSERT_TRUE (gl.ready()) << gl.problem();
        renderer->pushRenderTarget (gl.frame.get());
        clear();
        kilnGL().glEnable (GL_BLEND);
        // Over a cleared frame this blend leaves the source colour as it is, so pixels can be
        // compared with the uploaded values directly.
        kilnGL().glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    void TearDown() override
    {
        if (gl.ready())
            renderer->popRenderTarget();
    }

    static void clear()
    {
        // Transparent black makes an untouched pixel read as 0, which the checks outside the quads
        // depend on.
        kilnGL().glClearColor (0, 0, 0, 0);
        kilnGL().glClear (GL_COLOR_BUFFER_BIT);
    }

    void draw (const KilnTexture& texture) { renderer->getImpl()->quadRender->drawTexture (texture); }

    static std::vector<uint32_t> readFrame() { return GLTestContext::readPixels (frameWidth, frameHeight); }

    static uint32_t at (const std::vector<uint32_t>& pixels, int x, int y)
    {
        // There is no range check: x must stay below 32 and y below 24, with row 0 at the top.
        return pixels[size_t (y) * frameWidth + size_t (x)];
    }

    swivel_test::GLTestRenderer gl { frameWidth, frameHeight };
    // Refers to the owning pointer inside gl, so gl must be declared first and remains the owner.
    std::unique_ptr<KilnGPURenderer>& renderer = gl.renderer;
};

/** width x height BGRA bytes: each pixel a distinct opaque colour from its
    position, red = 40 x (x + 1), green = 50 x (y + 1), blue 7. */
std::vector<uint8_t> gradientBGRA (int width, int height)
{
    std::vector<uint8_t> bytes (size_t (width) * size_t (height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto* pixel = &bytes[(size_t (y) * size_t (width) + size_t (x)) * 4];
            pixel[0] = 7;
            // The products must fit a byte: up to 5 rows (50 x 5 = 250) and 6 columns (40 x 6 =
            // 240). A sixth row would wrap from 300 to 44.
            pixel[1] = uint8_t (50 * (y + 1));
            pixel[2] = uint8_t (40 * (x + 1));
            pixel[3] = 255;
        }
    return bytes;
}

uint32_t gradientARGB (int x, int y)
{
    // For (3, 2), red is 160, green 150 and blue 7, which gives 0xFFA09607.
    return 0xFF000000u | (uint32_t (40 * (x + 1)) << 16) | (uint32_t (50 * (y + 1)) << 8) | 7u;
}
} // namespace

TEST_F (TextureDrawing, UploadedRowsLandTopRowFirstAtTheQuadPosition)
{
    KilnTexture texture (4, 3);
    const auto bytes = gradientBGRA (4, 3);
    texture.upload (bytes.data(), 5.0f, 7.0f);
    EXPECT_EQ (texture.quadPosition, (KilnPointF { 5.0f, 7.0f }));
    draw (texture);

    const auto pixels = readFrame();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE (GLTestContext::nearARGB (at (pixels, 5 + x, 7 + y), gradientARGB (x, y), 1))
                << "texel " << x << "," << y << " drawn as " << std::hex << at (pixels, 5 + x, 7 + y);

    // The quad covers columns 5 to 8 and rows 7 to 9, so these four probes are its direct
    // neighbours and catch a shift or growth of one pixel.
    EXPECT_EQ (at (pixels, 4, 7), 0u) << "left of the quad";
    EXPECT_EQ (at (pixels, 9, 7), 0u) << "right of the quad";
    EXPECT_EQ (at (pixels, 5, 6), 0u) << "above the quad";
    EXPECT_EQ (at (pixels, 5, 10), 0u) << "below the quad";
    texture.release();
}

TEST_F (TextureDrawing, ExtraAlphaScalesAllFourPremultipliedChannels)
{
    KilnTexture texture (2, 2);
    const uint8_t opaque[] = { 50, 100, 200, 255 }; // 0xFFC86432
    std::vector<uint8_t> bytes (2 * 2 * 4);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = opaque[i % 4];
    texture.upload (bytes.data(), 1.0f, 1.0f);
    // Set after the upload, so it has to take effect when drawing, without new texel data.
    texture.extraAlpha = 0.5f;
    draw (texture);

    // Halved and rounded, 255 becomes 0x80, 200 becomes 0x64, 100 becomes 0x32 and 50 becomes
    // 0x19. Scaling alpha alone would leave the colours too bright for premultiplied blending.
    EXPECT_TRUE (GLTestContext::nearARGB (at (readFrame(), 1, 1), 0x80643219u, 1)) << std::hex << at (readFrame(), 1, 1);
    texture.release();
}

TEST_F (TextureDrawing, FlippedColourTextureDrawsAFramebuffersContentUpright)
{
    // Draw the gradient into a layer, then the layer's colour texture into the frame.
    const auto layer = KilnRenderTarget::makeLayer ({ 10.0f, 4.0f }, { 6.0f, 5.0f });
    ASSERT_TRUE (layer->colourTexture->flipY);
    KilnTexture texture (4, 3);
    const auto bytes = gradientBGRA (4, 3);
    texture.upload (bytes.data(), 11.0f, 5.0f); // (1, 1) inside the layer

    renderer->pushRenderTarget (layer.get());
    // Acts on the layer, which is now the target, so that its border is transparent for the check
    // at the end.
    clear();
    draw (texture);
    renderer->popRenderTarget();
    draw (*layer->colourTexture);

    const auto pixels = readFrame();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE (GLTestContext::nearARGB (at (pixels, 11 + x, 5 + y), gradientARGB (x, y), 1))
                << "texel " << x << "," << y << " drawn as " << std::hex << at (pixels, 11 + x, 5 + y);
    // This is the layer's own (0, 0), one pixel outside the gradient on both axes.
    EXPECT_EQ (at (pixels, 10, 4), 0u) << "the layer's cleared border";
    texture.release();
    layer->release();
}

TEST_F (TextureDrawing, ReleasingTwiceDeletesTheNameOnce)
{
    const auto isTexture = GLTestContext::function<PFNGLISTEXTUREPROC> ("glIsTexture");
    KilnTexture first (2, 2);
    // Kept aside because release() sets textureId to 0.
    const auto firstName = first.textureId;
    ASSERT_NE (firstName, 0u);
    first.release();
    EXPECT_EQ (first.textureId, 0u);
    EXPECT_FALSE (isTexture (firstName));

    KilnTexture second (2, 2); // may be given the freed name again
    first.release();
    // glIsTexture accepts a name once it has been bound, so this also needs the constructor to
    // have done that.
    EXPECT_TRUE (isTexture (second.textureId)) << "the second release must not delete another texture";
    second.release();
}

TEST_F (TextureDrawing, ConstructionAndUploadLeaveTheTextureBindingAlone)
{
    GLuint bound = 0;
    kilnGL().glGenTextures (1, &bound);
    // A nonzero name is bound so that code which merely resets the binding to 0 fails the test
    // too.
    kilnGL().glBindTexture (GL_TEXTURE_2D, bound);

    KilnTexture texture (3, 3);
    const auto bytes = gradientBGRA (3, 3);
    texture.upload (bytes.data(), 0.0f, 0.0f);

    GLint current = 0;
    kilnGL().glGetIntegerv (GL_TEXTURE_BINDING_2D, &current);
    EXPECT_EQ (GLuint (current), bound);
    texture.release();
    kilnGL().glDeleteTextures (1, &bound);
}
