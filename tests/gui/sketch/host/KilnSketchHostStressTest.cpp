/*
 * Puts one processor and one sketch host under load from three threads and checks at the end that
 * the meter registration survived it. The audio thread sets the length of the run: its flag,
 * raised after the last block, lets the render loop and the test's own loop finish once 50 frames
 * are done. HostStressReceiver takes the editor's place, so jobs drained from the render queue end
 * up in the host. What is asserted comes after both joins, when a single thread is left.
 */
#include "gui/sketch/host/KilnSketchPublic.h"
#include "gui/sketch/product/LYR0417KilnSketch.h"
#include "processor/KilnAudioProcessor.h"
#include "processor/KilnTransportReceiver.h"

#include "HostMouseEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
/** Stands for the editor: the processor's render jobs reach the host. */
struct HostStressReceiver final : KilnTransportReceiver
{
    explicit HostStressReceiver (KilnSketchPublic& sketchHost) : host (sketchHost) {}

    KilnTempoRecord& getTempoRecord() override { return tempo; }
    void updateSketchHostData (double ppq, double bpm) override { host.updateHostData (ppq, bpm); }
    void restartSketch (Clock::time_point now) override { host.restartSketch (now); }
    void resetSketch (Clock::time_point now) override { host.resetSketch (now); }

    // The pointer is only a token: the lookup set in the test casts it back to HostStressReceiver,
    // the type it was made from, before anything is called through it.
    juce::KilnAudioProcessorEditor* asEditor() { return reinterpret_cast<juce::KilnAudioProcessorEditor*> (this); }

    KilnSketchPublic& host;
    KilnTempoRecord tempo;
};

constexpr int stressBlocks = 3000;
constexpr int stressBlockSize = 256;
} // namespace

// The audio thread processes and resets, the render thread configures,
// delivers and renders raster, and the message thread writes settings,
// values and hidden layers and moves the mouse over the sketch, all at once.
TEST (SketchHostStress, AudioRenderAndMessageThreadsMeetOnlyThroughTheirHandOvers)
{
    juce::KilnAudioProcessor processor;
    processor.prepareToPlay (48000.0, stressBlockSize);
    KilnSketchPublic host (processor, false);
    HostStressReceiver receiver (host);
    KilnTransportReceiver::setLookup ([] (juce::KilnAudioProcessorEditor* editor) -> KilnTransportReceiver* {
        return reinterpret_cast<HostStressReceiver*> (editor);
    });
    processor.editorRenderQueue.registerConsumer();

    std::atomic<bool> audioDone { false };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, stressBlockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block < stressBlocks; ++block)
        {
            for (int i = 0; i < stressBlockSize; ++i)
            {
                // The channels repeat after 17 and 13 samples, so they differ from each other; the
                // left one runs from -0.5 to 16/17 - 0.5, about 0.44.
                buffer.setSample (0, i, float ((block + i) % 17) / 17.0f - 0.5f);
                buffer.setSample (1, i, float ((block * 3 + i) % 13) / 13.0f - 0.5f);
            }
            processor.processBlock (buffer, midi);
            // Resets after blocks 63, 127 and so on, 46 times in 3000 blocks.
            if (block % 64 == 63)
                processor.reset();
        }
        audioDone = true;
    });

    std::atomic<int> frames { 0 };
    std::thread render ([&] {
        // The surface draws straight into this vector, which is declared first so that it outlives
        // the surface.
        std::vector<uint32_t> pixels (size_t (KilnSketchPublic::width * KilnSketchPublic::height));
        const auto surface = SkSurface::MakeRasterDirect (
            SkImageInfo::Make (KilnSketchPublic::width, KilnSketchPublic::height, kBGRA_8888_SkColorType,
                               kPremul_SkAlphaType),
            pixels.data(), size_t (KilnSketchPublic::width) * 4);
        auto& published = processor.uiParamsForRender;
        for (int frame = 0; ! audioDone.load() || frame < 50; ++frame)
        {
            processor.editorRenderQueue.drain (receiver.asEditor());
            // read() stands first so that it runs in each frame; the second condition configures
            // the host at frame 0 and every 97th frame even without news.
            if (published.read() || frame % 97 == 0)
            {
                auto params = ForgeSketchAudioParams::from (published.current());
                // Odd multiples of 97 (97, 291, 485) double the block size and even ones do not,
                // so the configuration really changes back and forth.
                if (frame % 194 == 97)
                    params.blockSize = stressBlockSize * 2;
                host.setAudioParams (published.current().meterMessaging, params);
            }
            if (frame % 151 == 150)
                host.releaseGLResources();
            // The locked pointer keeps the transport alive until the delivery has returned.
            if (auto transport = host.getMeterTransport().lock())
                transport->deliverPending();
            host.renderSketch ({ nullptr, 1.0f, true });
            host.compositeSketch (*surface->getCanvas());
            frames = frame + 1;
        }
    });

    for (int i = 0; ! audioDone.load() || frames.load() < 50; ++i)
    {
        host.settings.language.set (i % 3);
        host.settings.darkMode.set (i % 2);
        host.settings.metering.set ((i / 7) % 2);
        host.setValue (unsigned (i % KilnSketchPublic::numValues), float (i % 11) / 10.0f, float (i % 7) / 6.0f);
        host.setControlHidden (LYR0417KilnSketch::goniometerId, 0, (i / 5) % 2 == 0);
        // Stays in a square of 54 by 54 from (395, 64); as 7 and 54 share no factor, y also takes
        // each of its 54 values, for example 66 at i = 8.
        const juce::Point<float> at { float (395 + i % 54), float (64 + (i * 7) % 54) };
        for (const int kind : { KilnSketchAbstract::mouseMove, KilnSketchAbstract::mouseDown,
                                KilnSketchAbstract::mouseDrag, KilnSketchAbstract::mouseUp })
            host.handleMouseEvent (kind, swivel_test::hostMouseEvent (host, at, at));
        host.publishFocusRing();
        std::this_thread::yield();
    }
    audio.join();
    render.join();

    processor.editorRenderQueue.unregisterConsumer();
    KilnTransportReceiver::setLookup (nullptr);
    EXPECT_GE (frames.load(), 50);
    const auto& published = processor.uiParamsForRender.current();
    // The render thread may have stopped on the doubled block size, so the published values are
    // applied once more; a single callback must remain after all the reconfiguring.
    host.setAudioParams (published.meterMessaging, ForgeSketchAudioParams::from (published));
    const auto transport = host.getMeterTransport().lock();
    ASSERT_NE (transport, nullptr);
    EXPECT_EQ (transport->getNumCallbacks (LYR0417KilnSketch::goniometerId, 0), 1u);
    processor.releaseResources();
}
