/*
 * Checks when the host builds its sketch and how that ties to the meter transport it is handed. A
 * test passes a transport and a parameter record to setAudioParams, then reads the build count,
 * the host's state and the transport's registration of one meter stream. The fixture wraps the
 * host's factory so builds can be counted while the product's own sketch is still made. Steps
 * within a test share one host, so their order decides the expected counts.
 */
#include "gui/sketch/host/KilnSketchPublic.h"
#include "gui/sketch/product/LYR0417KilnSketch.h"
#include "processor/KilnAudioProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int hostMeterId = LYR0417KilnSketch::goniometerId;

/** A host building the product's sketch, counting the builds, and two
    meter transports. */
struct SketchHostConfiguration : ::testing::Test
{
    SketchHostConfiguration()
    {
        // The init capture copies the host's own factory before the assignment replaces it, so
        // make calls the original and not this wrapper.
        host.sketchFactory = [this, make = host.sketchFactory] (const KilnSketchAbstract::Setup& setup,
                                                                const ForgeSketchAudioParams& params,
                                                                const std::shared_ptr<MeterMessaging>& transport) {
            ++builds;
            return make (setup, params, transport);
        };
    }

    /** The stream of `transport` has its queue and exactly one callback, and
        takes blocks. */
    static void expectRegistered (const MeterMessaging& transport, const char* step)
    {
        ASSERT_NE (transport.getQueue (hostMeterId, 0), nullptr) << step;
        EXPECT_EQ (transport.getNumCallbacks (hostMeterId, 0), 1u) << step;
        EXPECT_TRUE (transport.isActive (hostMeterId, 0)) << step;
        EXPECT_FALSE (transport.isClosing()) << step;
    }

    static void expectDetached (const MeterMessaging& transport, const char* step)
    {
        EXPECT_EQ (transport.getNumCallbacks (hostMeterId, 0), 0u) << step;
        EXPECT_FALSE (transport.isActive (hostMeterId, 0)) << step;
        EXPECT_TRUE (transport.isClosing()) << step;
    }

    // Declared before host, which is built from it, so it is also destroyed after host.
    juce::KilnAudioProcessor processor;
    KilnSketchPublic host { processor, true };
    std::shared_ptr<MeterMessaging> first = std::make_shared<MeterMessaging> (5);
    std::shared_ptr<MeterMessaging> second = std::make_shared<MeterMessaging> (5);
    int builds = 0;
};

ForgeSketchAudioParams configuration (int blockSize)
{
    auto params = ForgeSketchAudioParams::defaultRecord();
    params.blockSize = blockSize;
    return params;
}
} // namespace

TEST_F (SketchHostConfiguration, EachDifferentConfigurationOrTransportRebuildsAndRegistersOnce)
{
    struct Step
    {
        const char* what;
        std::shared_ptr<MeterMessaging> transport;
        ForgeSketchAudioParams params;
        int builds;
        bool hasSketch;
        // Stays at 512 through the invalid steps: a rejected record drops the sketch but does not
        // replace the stored one.
        int storedBlockSize;
    };
    const auto invalid = ForgeSketchAudioParams {};
    // The build counts are running totals: 1, 1, 2, 3, 3, 3, 4. The last step sends the very
    // record still stored and the same transport, yet it must build, because the invalid steps
    // left no sketch. Comparing with the stored record alone would wrongly skip it.
    const std::vector<Step> steps {
        { "first", first, configuration (256), 1, true, 256 },
        { "equal", first, configuration (256), 1, true, 256 },
        { "one field changed", first, configuration (512), 2, true, 512 },
        { "other transport", second, configuration (512), 3, true, 512 },
        { "invalid", second, invalid, 3, false, 512 },
        { "invalid again", second, invalid, 3, false, 512 },
        { "the last valid one again", second, configuration (512), 4, true, 512 },
    };
    for (const auto& step : steps)
    {
        host.setAudioParams (step.transport, step.params);
        EXPECT_EQ (builds, step.builds) << step.what;
        EXPECT_EQ (host.hasSketch(), step.hasSketch) << step.what;
        EXPECT_EQ (host.getAudioParams().blockSize, step.storedBlockSize) << step.what;
        if (step.hasSketch)
            expectRegistered (*step.transport, step.what);
        else
            expectDetached (*step.transport, step.what);
    }
    // first was dropped at the fourth step and must not have been registered again by the later
    // ones.
    expectDetached (*first, "the transport left behind");
}

TEST_F (SketchHostConfiguration, AClosedGraphicsContextDetachesAndTheSameConfigurationRegistersAgain)
{
    host.setAudioParams (first, configuration (256));
    host.releaseGLResources();
    expectDetached (*first, "context closed");
    EXPECT_TRUE (host.hasSketch()) << "the sketch stays until the next configuration";
    // The fixture still owns first, so expired here means the host cleared its own weak reference,
    // not that the transport died.
    EXPECT_TRUE (host.getMeterTransport().expired());
    host.setAudioParams (first, configuration (256));
    // The arguments equal the earlier ones, so this second build comes from the release alone.
    EXPECT_EQ (builds, 2);
    expectRegistered (*first, "context created again");
}

TEST_F (SketchHostConfiguration, WithoutAnyConfigurationThereIsNoSketchAndTheDefaultOneHasNoMeterData)
{
    EXPECT_FALSE (host.hasSketch());
    host.setAudioParams ({}, ForgeSketchAudioParams::defaultRecord());
    EXPECT_TRUE (host.hasSketch());
    EXPECT_TRUE (host.getMeterTransport().expired());
    ASSERT_NE (dynamic_cast<LYR0417KilnSketch*> (host.getSketch()), nullptr);
}

TEST_F (SketchHostConfiguration, AResetRestartsTheSketchAndAppliesEverySettingAgain)
{
    const auto now = KilnSketchAbstract::Clock::now();
    host.resetSketch (now);
    host.restartSketch (now);
    EXPECT_FALSE (host.hasSketch()) << "nothing to reset";

    host.setAudioParams (first, configuration (256));
    // Shows the mark is clear after a build, so the one seen below comes from resetSketch.
    ASSERT_FALSE (host.getSketch()->isRestartMarked());
    host.settings.language.set (3);
    host.settings.darkMode.set (1);
    host.resetSketch (now);
    const auto* sketch = host.getSketch();
    EXPECT_TRUE (sketch->isRestartMarked());
    EXPECT_EQ (sketch->getRestartTime(), now);
    EXPECT_TRUE (sketch->isForcingRedraw());
    for (const auto& layer : sketch->getLayerSketches())
    {
        EXPECT_EQ (layer->language, 3) << layer->id;
        EXPECT_EQ (layer->dark, ! layer->inSidePanel) << layer->id << ": the side panel never turns dark";
    }
    expectRegistered (*first, "a reset keeps the registration");

    // The new block size builds another sketch, so the pointer taken above is not used from here
    // on.
    host.setAudioParams (first, configuration (512));
    const auto later = now + std::chrono::seconds (1);
    host.restartSketch (later);
    EXPECT_EQ (host.getSketch()->getRestartTime(), later) << "a transport that starts playing restarts the sketch";
}

TEST (SketchHostLifetime, AHostGoneLeavesItsTransportTakingNoBlocks)
{
    juce::KilnAudioProcessor processor;
    const auto transport = std::make_shared<MeterMessaging> (5);
    {
        // The inner scope ends the host while processor and transport live on, so what is read
        // afterwards is the state its destructor left behind.
        KilnSketchPublic host (processor, false);
        host.setAudioParams (transport, configuration (256));
        ASSERT_TRUE (transport->isActive (hostMeterId, 0));
    }
    EXPECT_FALSE (transport->isActive (hostMeterId, 0));
    EXPECT_FALSE (transport->isEnabled());
    EXPECT_EQ (transport->getNumCallbacks (hostMeterId, 0), 0u);
}
