#include "ProductSketchScene.h"

#include "processor/KilnAudioProcessor.h"

#include "support/StereoTestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// The processor fed at audio rate on one thread while another delivers
// slowly into the product's sketch and rebuilds it on the same transport, as
// the sketch host does for a new configuration. Run under ThreadSanitizer by
// the stress stage.
TEST (ProductSketchStress, SlowFramesAndRebuildsAgainstAFeedingAudioThread)
{
    constexpr int blockSize = 256;
    juce::KilnAudioProcessor processor;
    processor.prepareToPlay (48000.0, blockSize);
    processor.uiParamsForRender.read();
    const auto published = processor.uiParamsForRender.current();
    const auto transport = published.meterMessaging.lock();
    ASSERT_NE (transport, nullptr);
    const auto params = ForgeSketchAudioParams::from (published);

    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        int64_t fed = 0;
        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < blockSize; ++k)
                    buffer.setSample (c, k, swivel_test::stereoSample (swivel_test::StereoSignal::noise, unsigned (c), fed + k));
            fed += blockSize;
            processor.processBlock (buffer, midi);
            std::this_thread::sleep_for (std::chrono::microseconds (5333)); // about the pace of 256 samples at 48 kHz
        }
    });

    unsigned int delivered = 0, broken = 0;
    const auto checkBlock = [&] (const MeterData& data) {
        const auto& block = dynamic_cast<const MeterMessaging::AudioBlock&> (data);
        ++delivered;
        bool whole = block.numSamples == unsigned (blockSize) && block.buffer.getNumChannels() == 2;
        for (unsigned int c = 0; whole && c < 2; ++c)
            for (unsigned int k = 0; k < block.numSamples; ++k)
                whole = whole && std::isfinite (block.buffer[c][k]);
        broken += whole ? 0 : 1;
    };

    for (int build = 0; build < 12; ++build)
    {
        transport->detach();
        swivel_test::ProductSketchScene scene (1.0f, params, transport.get());
        transport->addCallback (4, 0, checkBlock);
        transport->setClosing (false);
        const auto* queue = transport->getQueue (4, 0);
        ASSERT_NE (queue, nullptr);
        for (int frame = 0; frame < 8; ++frame)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (frame % 3 == 0 ? 40 : 4)); // slow frames now and then
            transport->deliverPending();
            scene.render();
            EXPECT_EQ (transport->getQueue (4, 0), queue) << "delivery builds nothing";
            EXPECT_EQ (transport->getNumCallbacks (4, 0), 2u);
        }
        // However slow this machine, the last build sees a block.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (build == 11 && delivered == 0 && std::chrono::steady_clock::now() < limit)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
            transport->deliverPending();
        }
    }
    stop = true;
    audio.join();
    transport->detach();

    EXPECT_GT (delivered, 0u);
    EXPECT_EQ (broken, 0u);
}
