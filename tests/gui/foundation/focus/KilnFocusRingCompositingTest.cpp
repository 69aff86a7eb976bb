// The focus ring through the render pass on an OpenGL context without a
// window: the parent's scaffold paints the ring where the element lies,
// repaints it crawled on every tick while it is shown, and clears it once
// the focus has gone. The frames are written as PNG files into png/.

#include "gui/foundation/focus/KilnFocusRingPainter.h"
#include "support/FocusRingFixtures.h"
#include "support/GLTestRenderer.h"
#include "support/VisibleNode.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
constexpr int frameWidth = 80;
constexpr int frameHeight = 56;

class Element : public KilnFocusRing
{
public:
    Element() : KilnFocusRing (2) { getRingData()->publish (swivel_test::redRing()); }
};

int alphaOf (uint32_t argb) { return int (argb >> 24); }

void writeFramePng (std::vector<uint32_t> pixels, const std::string& name)
{
    const std::filesystem::path folder (SWIVEL_TEST_PNG_DIR);
    std::filesystem::create_directories (folder);
    auto* image = cairo_image_surface_create_for_data (reinterpret_cast<unsigned char*> (pixels.data()),
                                                       CAIRO_FORMAT_ARGB32, frameWidth, frameHeight, frameWidth * 4);
    cairo_surface_write_to_png (image, (folder / (name + ".png")).c_str());
    cairo_surface_destroy (image);
}

class FocusRingCompositing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (gl.ready()) << gl.problem();
        parent.setBounds (10, 10, 56, 36); // the element at (18, 18) grown by the margin
        parent.setVisible (true);
    }

    /** One editor tick and one render pass; returns whether the tick asked
        for a redraw, and the frame in `pixels`. */
    bool frame (std::vector<uint32_t>& pixels)
    {
        const bool redraw = parent.needsRedraw (false);
        const auto handed = parent.getFocusedRing();
        parent.updateShownRing (handed);
        const std::vector<KilnDrawNode> topLevel { swivel_test::visibleNode (parent.getScaffold(), { 10, 10, 56, 36 }) };
        gl.renderPass (topLevel, &pixels);
        return redraw;
    }

    juce::ScopedJuceInitialiser_GUI juceInit;
    swivel_test::GLTestRenderer gl { frameWidth, frameHeight };
    KilnFocusRingParent parent;
    Element element;
};

TEST_F (FocusRingCompositing, RingCrawlsWhileFocusedAndGoesWithTheFocus)
{
    parent.setFocusedRing (element.getRingData(), nullptr);
    std::vector<uint32_t> first, second, gone;
    EXPECT_TRUE (frame (first));
    for (int tick = 0; tick < 10; ++tick) // each a step of 1/90 period
        EXPECT_TRUE (frame (second));
    writeFramePng (first, "focus-ring-frame-1");
    writeFramePng (second, "focus-ring-frame-11");

    // The ring lies 3 outside the element (18..58 x 18..38) with a 2-unit
    // stroke, in red at 0.65 alpha; the element's inside stays clear.
    int left = frameWidth, top = frameHeight, right = -1, bottom = -1, strongest = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x)
            if (const int alpha = alphaOf (first[size_t (y * frameWidth + x)]); alpha > 0)
            {
                left = std::min (left, x), top = std::min (top, y);
                right = std::max (right, x), bottom = std::max (bottom, y);
                strongest = std::max (strongest, alpha);
            }
    EXPECT_NEAR (left, 14, 1);
    EXPECT_NEAR (top, 14, 1);
    EXPECT_NEAR (right, 61, 1);
    EXPECT_NEAR (bottom, 41, 1);
    EXPECT_NEAR (strongest, 166, 2);
    EXPECT_EQ (alphaOf (first[size_t (28 * frameWidth + 38)]), 0);

    int moved = 0;
    for (size_t i = 0; i < first.size(); ++i)
        moved += std::abs (alphaOf (first[i]) - alphaOf (second[i])) > 20;
    EXPECT_GT (moved, 10) << "every tick repainted the ring a step further on";

    parent.setFocusedRing (nullptr, nullptr);
    EXPECT_TRUE (frame (gone)) << "once, to take the ring away";
    writeFramePng (gone, "focus-ring-frame-unfocused");
    EXPECT_TRUE (std::all_of (gone.begin(), gone.end(), [] (uint32_t p) { return alphaOf (p) == 0; }));
    EXPECT_FALSE (frame (gone)) << "no redraws without a ring";
}
} // namespace
