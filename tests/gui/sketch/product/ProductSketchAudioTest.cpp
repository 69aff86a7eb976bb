/*
 * Runs test signals through the real processor and checks the picture its goniometer draws from
 * them. Blocks are processed on a separate thread and travel through the processor's own meter
 * transport to a sketch rendered on the test's thread. Each frame has to play, deliver and render
 * in that order, so that new blocks reach the trace before it is drawn. The pixels are then
 * compared with the line, cloud or bare cross that the signal should give.
 */
#include "ProductSketchScene.h"

#include "processor/KilnAudioProcessor.h"

#include "support/GoniometerPixels.h"
#include "support/PngOverBackground.h"
#include "support/StereoTestSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
using swivel_test::GoniometerLine;
using swivel_test::StereoSignal;

constexpr int blockSize = 256;

// A processor at 48 kHz in blocks of 256 with its default parameters, fed on
// a thread of its own as a host's audio thread feeds it.
struct AudioSide
{
    AudioSide() { processor.prepareToPlay (48000.0, blockSize); }

    void play (StereoSignal signal, int blocks)
    {
        // The thread is joined before play() returns, so the lambda may capture locals by
        // reference, and fed is never touched by two threads at once.
        std::thread audio ([&] {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (int b = 0; b < blocks; ++b)
            {
                // The buffer is refilled for every block because processBlock works in place and
                // leaves its output there.
                for (int c = 0; c < 2; ++c)
                    for (int k = 0; k < blockSize; ++k)
                        buffer.setSample (c, k, swivel_test::stereoSample (signal, unsigned (c), fed + k));
                // Counting on across calls keeps the signal continuous from one frame to the next.
                fed += blockSize;
                processor.processBlock (buffer, midi);
            }
        });
        audio.join();
    }

    juce::KilnAudioProcessor processor;
    int64_t fed = 0;
};

// The goniometer's square in the window.
constexpr float squareX = 395, squareY = 64, squareSize = 54;
} // namespace

TEST (ProductSketchFromAudio, ProcessedBlocksDrawTheirStereoPicture)
{
    struct Case
    {
        StereoSignal signal;
        int line; // a GoniometerLine, or -1 for noise and silence
    };
    const Case cases[] = {
        { StereoSignal::mono, int (GoniometerLine::vertical) },
        { StereoSignal::hardLeft, int (GoniometerLine::falling) },
        { StereoSignal::hardRight, int (GoniometerLine::rising) },
        { StereoSignal::antiPhase, int (GoniometerLine::horizontal) },
        { StereoSignal::noise, -1 },
        { StereoSignal::silence, -1 },
    };
    for (float scale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            const std::string name = std::string ("audio-") + swivel_test::stereoSignalName (c.signal) + "-x" + std::to_string (int (scale));
            SCOPED_TRACE (name);
            AudioSide audio;
            audio.processor.uiParamsForRender.read(); // as the sketch host takes it
            const auto published = audio.processor.uiParamsForRender.current();
            // The local shared pointer keeps the transport alive for the scene, which gets only a
            // raw pointer and is destroyed first.
            const auto transport = published.meterMessaging.lock();
            ASSERT_NE (transport, nullptr);
            transport->detach();
            // The configuration comes from the same published record as the transport, so both
            // describe one prepared processor.
            ProductSketchScene scene (scale, ForgeSketchAudioParams::from (published), transport.get());
            transport->setClosing (false);

            // 40 frames play 10 x 4 + 30 x 3 = 130 blocks, enough to replace the silence the ring
            // starts with.
            for (int frame = 0; frame < 40; ++frame)
            {
                audio.play (c.signal, frame % 4 == 0 ? 4 : 3); // 800 samples a frame, on average
                transport->deliverPending();
                scene.render();
            }
            const int s = int (scale);
            swivel_test::writePngOver (scene.frame, name, swivel_test::windowDark,
                                       { int (squareX) * s, int (squareY) * s, int (squareSize) * s, int (squareSize) * s });

            const auto seen = swivel_test::goniometerPixels (scene.frame, squareX, squareY, squareSize, scale);
            if (c.line >= 0)
            {
                // Without a minimum of bright pixels an empty picture would pass the next check,
                // having nothing off the line.
                EXPECT_GT (seen.bright.size(), 20u);
                EXPECT_EQ (seen.offLine (GoniometerLine (c.line)), 0);
                for (int other = 0; other < 4; ++other)
                {
                    if (other == c.line)
                        continue;
                    // The four lines cross in the centre, so a mere dot there would lie on all of
                    // them. Pixels off the other three show that the trace has a direction.
                    EXPECT_GT (seen.offLine (GoniometerLine (other)), 5) << "not along line " << other;
                }
            }
            else if (c.signal == StereoSignal::noise)
            {
                // Noise in both channels has no preferred line, so each quarter of the square must
                // receive some of it.
                for (int count : seen.quadrants())
                    EXPECT_GT (count, 5);
            }
            else
            {
                EXPECT_TRUE (seen.bright.empty());
                // Ink counts any alpha above 0, so the faint cross is found here although it adds
                // no bright pixels.
                const auto cross = scene.inkWithin (squareX, squareY, squareSize, squareSize);
                EXPECT_NEAR (float (cross.right - cross.left + 1) / scale, squareSize, 1.01f) << "only the cross";
            }
            transport->detach();
        }
}
