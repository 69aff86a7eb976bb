/*
 * Renders the whole product sketch in software and checks how parameters and the meter transport
 * reach the picture. Parameter values go through the scene's slots and are picked up at the next
 * render; audio blocks are pushed into the transport and must be delivered before the render that
 * should show them. Tests with a transport detach it, build the scene, then call setClosing
 * (false). Pixel positions are window units times the scale.
 */
#include "ProductSketchScene.h"

#include "support/PngOverBackground.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using swivel_test::ProductSketchScene;

constexpr unsigned masterPan = 1;
// Indicator k's area starts at these window x positions; all at y 116.
constexpr float indicatorX[] = { 0, 97, 195, 293 };
constexpr float indicatorY = 116;
} // namespace

TEST (ProductSketch, RegistersOneQueueAndOneCallbackPerBuild)
{
    // One transport outlives all three sketches, so a callback left behind by an earlier build
    // would raise the count above 1.
    MeterMessaging transport (5);
    const auto params = ForgeSketchAudioParams::defaultRecord();
    for (int build = 0; build < 3; ++build)
    {
        // The same configuration again, then a new one.
        auto configuration = params;
        configuration.blockSize = build < 2 ? 256 : 512;
        transport.detach();
        ProductSketchScene scene (1.0f, configuration, &transport);
        transport.setClosing (false);
        ASSERT_NE (transport.getQueue (4, 0), nullptr);
        EXPECT_EQ (transport.getNumCallbacks (4, 0), 1u) << "build " << build;
        EXPECT_TRUE (transport.isActive (4, 0));
        EXPECT_TRUE (transport.isEnabled());
        // The capacity is the same for blocks of 256 and of 512.
        EXPECT_EQ (transport.getQueueCapacity(), 46u);
    }

    // Without a transport the goniometer stays empty; the indicators work.
    ProductSketchScene alone (1.0f, params, nullptr);
    alone.setPlain (masterPan, 100);
    alone.render();
    // 800 samples are one sixtieth of a second at 48 kHz, so the trace advances even though no
    // block ever arrives.
    EXPECT_EQ (alone.sketch->getGoniometer()->getTrace().getSampleCount(), 800u) << "it reads its silent ring";
    EXPECT_TRUE (alone.sketch->getGoniometer()->getTrace().isSilent());
}

TEST (ProductSketch, IndicatorsFollowPanFlipSwitchAndAmount)
{
    // Heights are parts of the inner height of 162: pan -50 with amount 100 gives a target of 50
    // and a bar of 81. In the last case the amounts 25, 50, 75 and 100 at full pan give 40.5, 81,
    // 121.5 and 162. A shift is compared only where a bar is expected, so the entries beside a
    // height of 0 have no effect.
    struct Case
    {
        const char* name;
        std::vector<std::pair<unsigned, float>> plainValues;
        std::array<float, 4> barHeights; // units; 0: no bar
        std::array<float, 4> shifts;
    };
    // Amounts 3, 7, 11, 14; flips 4, 8, 12, 15; switches 2, 6, 10, 13.
    const Case cases[] = {
        { "pan-50", { { 1, -50 }, { 3, 100 }, { 2, 1 }, { 4, 0 }, { 6, 0 }, { 10, 0 }, { 13, 0 } }, { 81, 0, 0, 0 }, { -4, -4, -4, -4 } },
        { "pan-50-flipped", { { 1, -50 }, { 3, 100 }, { 2, 1 }, { 4, 1 }, { 6, 0 }, { 10, 0 }, { 13, 0 } }, { 81, 0, 0, 0 }, { 4, -4, -4, -4 } },
        { "centred", { { 1, 0 }, { 3, 100 }, { 7, 100 }, { 11, 100 }, { 14, 100 }, { 2, 1 }, { 6, 1 }, { 10, 1 }, { 13, 1 } }, { 0, 0, 0, 0 }, { -4, -4, -4, -4 } },
        { "delay-off", { { 1, 100 }, { 7, 40 }, { 6, 0 }, { 3, 50 }, { 2, 1 }, { 10, 0 }, { 13, 0 } }, { 81, 0, 0, 0 }, { 4, 4, 4, 4 } },
        { "all-right", { { 1, 100 }, { 3, 25 }, { 7, 50 }, { 11, 75 }, { 14, 100 }, { 2, 1 }, { 6, 1 }, { 10, 1 }, { 13, 1 }, { 4, 0 }, { 8, 0 }, { 12, 0 }, { 15, 0 } }, { 40.5f, 81, 121.5f, 162 }, { 4, 4, 4, 4 } },
    };
    for (float scale : { 1.0f, 2.0f })
        for (bool dark : { false, true })
            for (const auto& c : cases)
            {
                const std::string name = std::string ("indicators-") + c.name + (dark ? "-dark" : "-light") + "-x" + std::to_string (int (scale));
                SCOPED_TRACE (name);
                ProductSketchScene scene (scale, ForgeSketchAudioParams::defaultRecord(), nullptr);
                // Parameters a case does not list keep the defaults that the scene's constructor
                // put into the slots.
                for (auto [index, plain] : c.plainValues)
                    scene.setPlain (index, plain);
                for (std::size_t k = 0; k < 4; ++k)
                    scene.sketch->getIndicator (k)->dark = dark;
                scene.render();
                // The second render reports no changed values and is no longer the first frame, so
                // the bars measured below must survive an update without news.
                scene.render();
                // Written ahead of the checks, so the picture is there to look at when one of them
                // fails.
                swivel_test::writePngOver (scene.frame, name, dark ? swivel_test::windowDark : swivel_test::windowLight);

                for (std::size_t k = 0; k < 4; ++k)
                {
                    const auto ink = scene.inkWithin (indicatorX[k], indicatorY, k == 0 ? 97 : 98, 198);
                    if (c.barHeights[k] == 0)
                    {
                        EXPECT_EQ (ink.right, -1) << "indicator " << k;
                        continue;
                    }
                    const float centre = indicatorX[k] + (k == 0 ? 48.5f : 49.0f) + c.shifts[k];
                    // Ink bounds are inclusive, hence the + 1. For a bar from 40.5 to 48.5 at
                    // scale 1 the pixels are 40 to 47 and their centre is 44 instead of 44.5; the
                    // tolerance allows for that half pixel.
                    EXPECT_NEAR ((float (ink.left) + float (ink.right) + 1.0f) / 2.0f / scale, centre, 0.51f) << "indicator " << k;
                    EXPECT_NEAR (float (ink.right - ink.left + 1) / scale, 8.0f, 1.01f / scale);
                    EXPECT_NEAR (float (ink.bottom + 1) / scale, indicatorY + 180.0f, 0.51f);
                    EXPECT_NEAR (float (ink.bottom - ink.top + 1) / scale, c.barHeights[k], 1.01f);
                    // The middle of the lowest row belongs to the bar whatever its height, so one
                    // sample point serves every case.
                    const int x = (ink.left + ink.right) / 2, y = ink.bottom;
                    EXPECT_NEAR (scene.frame.red (x, y), dark ? 169 / 2 : 71 / 2, 1);
                    EXPECT_NEAR (scene.frame.alpha (x, y), 128, 1);
                }
            }
}

TEST (ProductSketch, IndicatorsDrawWithMeteringOffAndTheGoniometerKeepsOnlyItsCross)
{
    MeterMessaging transport (5);
    transport.detach();
    ProductSketchScene scene (1.0f, ForgeSketchAudioParams::defaultRecord(), &transport);
    transport.setClosing (false);
    // Metering is switched off on every layer, yet the indicators must still draw: their bars come
    // from parameter values and not from the audio pushed below.
    for (const auto& layer : scene.sketch->getLayerSketches())
        layer->metering = false;
    scene.setPlain (masterPan, 100);
    scene.setPlain (3, 100);
    scene.setPlain (2, 1);

    LYRChannelArray<float> block (2);
    block.allocate (256);
    // Both channels carry the same ramp from -0.25 to about 0.23, loud enough to draw a vertical
    // trace if the goniometer were metering.
    for (unsigned int k = 0; k < 256; ++k)
        block[0][k] = block[1][k] = 0.5f * float (k % 32) / 32.0f - 0.25f;
    for (int frame = 0; frame < 10; ++frame)
    {
        // Four blocks are 1024 samples, more than the 800 a frame reads, so missing data cannot
        // explain an empty picture.
        for (int b = 0; b < 4; ++b)
            transport.push (4, block, 256);
        transport.deliverPending();
        scene.render();
    }
    const auto levelBar = scene.inkWithin (indicatorX[0], indicatorY, 97, 198);
    EXPECT_NEAR (float (levelBar.bottom - levelBar.top + 1), 162.0f, 1.01f) << "the level indicator at full height";
    const auto goniometer = scene.inkWithin (395, 64, 54, 54);
    EXPECT_EQ (goniometer.left, 395);
    // The last pixel of a square 54 wide that starts at 395 is 395 + 54 - 1 = 448.
    EXPECT_EQ (goniometer.right, 448) << "the cross's full width";
    for (int y = 64; y < 118; ++y)
        for (int x = 395; x < 449; ++x)
            ASSERT_LT (scene.frame.alpha (x, y), 60) << "no trace at " << x << ", " << y;
    // Runs while the scene still exists; being declared later, the scene is destroyed before the
    // transport.
    transport.detach();
}
