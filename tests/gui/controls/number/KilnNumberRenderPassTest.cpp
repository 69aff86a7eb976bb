// A number box drawn by the render pass (its scaffold's texture composited on
// an OpenGL context without a window) matches its raster paint.

#include "NumberFixture.h"

#include "gui/foundation/components/KilnScaffold.h"
#include "support/ControlRaster.h"
#include "support/GLTestRenderer.h"
#include "support/VisibleNode.h"

#include <cstdlib>
#include <vector>

using namespace swivel_test;

namespace
{
// One Stereo Width box is drawn twice, first by its painter onto a raster canvas and then by the
// render pass from its scaffold, and the two frames are compared pixel by pixel. A redraw is
// requested before each drawing, so both start from the same displayed value. The test is skipped
// where no OpenGL context can be made.
class NumberRenderPass : public NumberFixture
{
};

// Takes the largest difference among the four bytes, not their sum: 0xff204060 against 0xff234160
// gives 3.
int channelDistance (uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max (largest, std::abs (int ((a >> shift) & 0xff) - int ((b >> shift) & 0xff)));
    return largest;
}
} // namespace

TEST_F (NumberRenderPass, TheComposedFrameMatchesTheRasterPaint)
{
    auto control = makeNumber (KilnParam::StereoWidth, 150.0f);
    const auto& bounds = control->info.bounds;
    const int width = static_cast<int> (bounds.width), height = static_cast<int> (bounds.height);
    GLTestRenderer gl (width, height);
    if (! gl.ready())
        GTEST_SKIP() << gl.problem();

    control->needsRedraw (true);
    const auto raster = paintControl (*control);

    control->needsRedraw (true);
    std::vector<uint32_t> pixels;
    const std::vector<KilnDrawNode> topLevel { visibleNode (control->getScaffold(), { 0, 0, width, height }) };
    gl.renderPass (topLevel, &pixels);

    int worst = 0, inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            worst = std::max (worst, channelDistance (pixels[size_t (y * width + x)], raster->pixel (x, y)));
            inked += raster->alpha (x, y) > 0;
        }
    // Without this, two empty frames would match and pass.
    EXPECT_GT (inked, width * height / 4) << "the background, bar and text";
    // Each channel may differ by up to 2 of 255.
    EXPECT_LE (worst, 2);
}
