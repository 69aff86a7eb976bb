// The processor as a host drives it, without a plug-in wrapper.

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/host/LYRPublicDSP.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using juce::AudioChannelSet;
using juce::KilnAudioProcessor;

namespace
{
struct Processor : ::testing::Test
{
    // Declared before the processor: members are built in order and destroyed in reverse, so JUCE
    // is up for the processor's whole life.
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnAudioProcessor processor;

    // Call this before prepareToPlay. The ASSERT leaves only this helper: after a refused layout
    // the failure is recorded, but the calling test carries on.
    void setLayout (const AudioChannelSet& in, const AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        ASSERT_TRUE (processor.setBusesLayout (layout));
    }

    // Returns the sum of both channels' RMS over the last block only, so the earlier blocks serve
    // as run-in. The phase counts from b * blockSize + i, so the sine runs on across block edges
    // within a call and starts again at zero with the next call.
    float processSine (int blockSize, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            // processBlock writes its output over its input, so the sine is written afresh for
            // each block.
            for (int i = 0; i < blockSize; ++i)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, 0.5f * std::sin (0.05f * float (b * blockSize + i)));
            processor.processBlock (buffer, midi);
        }
        return buffer.getRMSLevel (0, 0, blockSize) + buffer.getRMSLevel (1, 0, blockSize);
    }
};
}

TEST_F (Processor, AnswersTheHostsQuestions)
{
    EXPECT_EQ (processor.getName(), "Swivel");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getAlternateDisplayNames().size(), 8);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Swivel") << "hosts list the one program by name";

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 28);
    for (int i = 0; i < 28; ++i)
    {
        // The cast gives null for a parameter that carries no ID, and the ASSERT stops before it
        // is dereferenced. The IDs must be the plain indices as text, "0" to "27", in list order.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, juce::String (i));
    }
}

TEST_F (Processor, AcceptsMonoOrStereoIntoStereoOnly)
{
    struct Case
    {
        AudioChannelSet in, out;
        bool supported;
    };
    const Case cases[] = {
        { AudioChannelSet::mono(), AudioChannelSet::stereo(), true },
        { AudioChannelSet::stereo(), AudioChannelSet::stereo(), true },
        { AudioChannelSet::mono(), AudioChannelSet::mono(), false },
        { AudioChannelSet::stereo(), AudioChannelSet::mono(), false },
        { AudioChannelSet::create5point1(), AudioChannelSet::create5point1(), false },
        { AudioChannelSet::disabled(), AudioChannelSet::stereo(), false },
        { AudioChannelSet::stereo(), AudioChannelSet::disabled(), false },
    };
    // checkBusesLayoutSupported only asks and leaves the processor's layout as it is, so the cases
    // do not depend on their order.
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_F (Processor, LayoutIndicesRoundTripIncludingSetsBuiltByHand)
{
    // Going from index to set and back must give the same index, so no two of the 25 indices may
    // share a set.
    for (int index = 0; index < 25; ++index)
    {
        const auto set = KilnAudioProcessor::channelSetForLayoutIndex (index);
        EXPECT_FALSE (set.isDisabled()) << index;
        EXPECT_EQ (KilnAudioProcessor::layoutIndexForChannelSet (set), index) << index;
    }
    // Channel counts by layout index. Counts repeat (indices 3 and 4 both have 4 channels), so the
    // round trip above works only when sets are told apart by their speakers and not by their
    // size.
    const int expectedSizes[] = { 1, 2, 3, 4, 4, 5, 6, 8, 10, 6, 7, 7, 7, 9, 11, 13, 8, 8, 10, 12, 14, 13, 15, 14, 16 };
    for (int index = 0; index < 25; ++index)
        EXPECT_EQ (KilnAudioProcessor::channelSetForLayoutIndex (index).size(), expectedSizes[index]) << index;
    // One step past either end of the range 0 to 24 gives the disabled set.
    EXPECT_TRUE (KilnAudioProcessor::channelSetForLayoutIndex (25).isDisabled());
    EXPECT_TRUE (KilnAudioProcessor::channelSetForLayoutIndex (-1).isDisabled());
    // Three discrete channels match index 2 in size but not in speakers, so the answer is -1 for
    // "not listed".
    EXPECT_EQ (KilnAudioProcessor::layoutIndexForChannelSet (AudioChannelSet::discreteChannels (3)), -1);
}

TEST_F (Processor, PreparingAgainKeepsTheEngineUnlessTheConfigurationChanges)
{
    processor.prepareToPlay (48000.0, 512);
    const auto first = processor.getEngineHost();
    ASSERT_NE (first, nullptr);
    EXPECT_GT (processor.getLatencySamples(), 0);
    // read() tells whether something was published since this reader's last read, and makes it
    // current(). These two calls use up the first publication; the false expected after the second
    // prepare depends on that.
    EXPECT_TRUE (processor.uiParamsForTimer.read());
    EXPECT_TRUE (processor.uiParamsForRender.read());
    EXPECT_EQ (processor.uiParamsForTimer.current().hostBlockSize, 512);
    EXPECT_FALSE (processor.uiParamsForTimer.current().meterMessaging.expired());

    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getEngineHost(), first) << "unchanged: reset, not rebuilt";
    EXPECT_FALSE (processor.uiParamsForTimer.read()) << "nothing new published";

    processor.prepareToPlay (48000.0, 256);
    EXPECT_NE (processor.getEngineHost(), first);
    ASSERT_TRUE (processor.uiParamsForTimer.read());
    EXPECT_EQ (processor.uiParamsForTimer.current().hostBlockSize, 256);

    processor.prepareToPlay (96000.0, 256);
    // This reader was last read after the first prepare, and two publications have come since. A
    // single read must land on the latest, 96000 Hz, and not on the one before it.
    ASSERT_TRUE (processor.uiParamsForRender.read());
    EXPECT_EQ (processor.uiParamsForRender.current().hostSampleRate, 96000.0);
}

TEST_F (Processor, RefusesAnUnusableConfigurationAndStaysSilent)
{
    // A zero rate, a zero block size and a negative rate, each on a processor of its own, so that
    // no engine from an earlier case can be there.
    for (auto [rate, block] : { std::pair { 0.0, 512 }, std::pair { 48000.0, 0 }, std::pair { -1.0, 64 } })
    {
        KilnAudioProcessor fresh;
        fresh.prepareToPlay (rate, block);
        EXPECT_EQ (fresh.getEngineHost(), nullptr);
        EXPECT_TRUE (fresh.getPreparationProblem().isNotEmpty());
        juce::AudioBuffer<float> buffer (2, 64);
        // A new AudioBuffer's samples are not initialised, so they are silenced first. The single
        // 1.0 is then the only input, and a magnitude of 0 afterwards shows that processBlock
        // cleared the buffer and did not just leave it alone.
        buffer.applyGain (0.0f);
        buffer.setSample (0, 0, 1.0f);
        juce::MidiBuffer midi;
        fresh.processBlock (buffer, midi);
        EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
    }

    // A bad configuration after a good one keeps the working engine.
    processor.prepareToPlay (48000.0, 128);
    const auto working = processor.getEngineHost();
    processor.prepareToPlay (0.0, 128);
    EXPECT_EQ (processor.getEngineHost(), working);
}

TEST_F (Processor, ProcessesAudioAndLongerBlocksThanPrepared)
{
    processor.prepareToPlay (48000.0, 128);
    // A sine of peak 0.5 has an RMS of about 0.354, so two channels at unity add up to about 0.7;
    // 0.1 only tells sound from silence. A block of 128 holds roughly one period (2π / 0.05 is
    // about 126 samples).
    EXPECT_GT (processSine (128, 100), 0.1f);
    const float longBlock = processSine (1000, 3); // the host sends more than it announced
    EXPECT_TRUE (std::isfinite (longBlock));
    EXPECT_GT (longBlock, 0.1f);
}

TEST_F (Processor, OutputGainParameterReachesTheEngine)
{
    processor.prepareToPlay (48000.0, 256);
    // Both levels are taken from the last of 100 blocks, so the change of gain has 99 blocks to
    // settle before it is measured. Half the level is about 6 dB down.
    const float unity = processSine (256, 100);
    processor.getKilnParameter (27).setValueNotifyingHost (0.0f);
    const float quiet = processSine (256, 100);
    EXPECT_LT (quiet, unity * 0.5f);
}

TEST_F (Processor, MonoInStereoOutFixesLevelPanMode)
{
    setLayout (AudioChannelSet::mono(), AudioChannelSet::stereo());
    processor.prepareToPlay (48000.0, 256);
    // The same parameter object is watched through both layouts; the checks follow prepareToPlay
    // each time, not the change of layout alone.
    auto& mode = processor.getKilnParameter (5);
    EXPECT_FALSE (mode.isEnabled());
    EXPECT_FALSE (mode.isHiddenByConfiguration());
    EXPECT_EQ (mode.getValue(), 0.0f);
    mode.setValueNotifyingHost (1.0f);
    EXPECT_EQ (mode.getValue(), 0.0f) << "host automation is ignored";

    // With stereo input again, the parameter is enabled and back at its default, so the value the
    // host tried to set under mono input leaves no trace.
    setLayout (AudioChannelSet::stereo(), AudioChannelSet::stereo());
    processor.prepareToPlay (48000.0, 256);
    EXPECT_TRUE (mode.isEnabled());
    EXPECT_EQ (mode.getValue(), mode.getDefaultValue());
}

TEST_F (Processor, ResetKeepsTheEngineHost)
{
    processor.prepareToPlay (44100.0, 64);
    const auto host = processor.getEngineHost();
    processor.reset();
    EXPECT_EQ (processor.getEngineHost(), host);
    KilnAudioProcessor unprepared;
    unprepared.reset(); // no engine: nothing to do, nothing breaks
}

// The VST3 wrapper may call reset on the audio thread (setProcessing (false)).
// A host call in progress on another thread, here a state load held up while
// it tells a parameter's listener, must not make it wait.
TEST_F (Processor, ResetDoesNotWaitForAHostCallInProgress)
{
    processor.prepareToPlay (48000.0, 64);
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // Stops whichever thread changes the parameter inside its notification, so the test can keep a
    // state load half done for as long as it needs. `entered` says that the load has got there,
    // `release` lets it go on.
    struct HoldingListener final : juce::AudioProcessorParameter::Listener
    {
        std::promise<void> entered;
        std::shared_future<void> release;
        std::atomic<bool> held { false };
        void parameterValueChanged (int, float) override
        {
            // Only the first notification holds. A second set_value on the same promise would
            // throw, and later notifications have to let the load run to its end.
            if (held.exchange (true))
                return;
            entered.set_value();
            release.wait();
        }
        void parameterGestureChanged (int, bool) override {}
    } listener;
    std::promise<void> release;
    listener.release = release.get_future().share();
    // Both futures are set up before the listener is added, so no notification can meet a
    // half-prepared listener.
    auto entered = listener.entered.get_future();
    processor.getKilnParameter (0).addListener (&listener);

    // The state is the processor's own, saved above, yet loading it must still notify parameter
    // 0's listener: the wait below has no time limit and would never return otherwise.
    std::thread hostThread ([&] { processor.setStateInformation (state.getData(), int (state.getSize())); });
    entered.wait(); // the load is in progress and stays there

    // launch::async gives the reset a thread of its own. A deferred call would not start until
    // resetDone.wait(), and wait_for would never report it ready.
    auto resetDone = std::async (std::launch::async, [&] { processor.reset(); });
    const bool waited = resetDone.wait_for (std::chrono::seconds (5)) != std::future_status::ready;
    // The result is kept in `waited` and judged only at the end: the load is released first, so
    // that a reset that did wait can finish and both threads end whether the test passes or fails.
    release.set_value();
    resetDone.wait();
    hostThread.join();
    // The listener is a local destroyed before the fixture's processor, so it has to be taken off,
    // and only after the host thread that calls it has been joined.
    processor.getKilnParameter (0).removeListener (&listener);

    EXPECT_FALSE (waited) << "reset waited for the state load";
}

// The first block after a prepare plays a stored output gain from its first
// sample, at the first preparation and after a change of rate and block size
// (a new engine host each time), instead of gliding down from 0 dB.
TEST_F (Processor, TheFirstBlockAfterAPreparePlaysTheStoredGain)
{
    // Set before any preparation, so the first engine host is built with the gain already stored.
    processor.getKilnParameter (KilnParam::PostprocessOutputGain)
        .setValue (parameterToNormalised (KilnParam::PostprocessOutputGain, -30.0f));

    for (const auto& [rate, blockSize] : { std::pair { 48000.0, 256 }, std::pair { 96000.0, 512 } })
    {
        processor.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, 0.5f * std::sin (0.05f * float (i)));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        // -30 dB: at most 0.0316 of the input's peak of 0.5 (a little more for the pan law).
        const float peak = std::max (buffer.getMagnitude (0, 0, blockSize), buffer.getMagnitude (1, 0, blockSize));
        // Silence would also meet the upper limit below, so the block must be shown to carry
        // sound.
        EXPECT_GT (peak, 0.0f);
        // The limit is 0.01585. The input sine reaches its first peak about 31 samples in (π/2 /
        // 0.05), so a longer glide down from 0 dB would let a higher peak through.
        EXPECT_LT (peak, 0.5f * 0.0317f) << rate << " Hz";
    }
}

namespace
{
/** Feeds a processor blocks of noise, the same sequence for every feed. */
struct NoiseFeed
{
    KilnAudioProcessor& processor;
    int blockSize;
    // The fixed seed makes two feeds give identical input as long as they use the same block size
    // and the same number of calls.
    std::minstd_rand random { 17 };

    // Returns the processor's output, in the buffer that held the noise. The left channel is
    // filled before the right: with blocks of 256, draws 0 to 255 go left and 256 to 511 go right.
    // Which sample gets which value therefore depends on blockSize, and feeds of different sizes
    // cannot be compared.
    juce::AudioBuffer<float> next()
    {
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, noise (random));
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return buffer;
    }

    // Runs the processor on and drops the output; the noise advances as it does with next().
    void play (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
            next();
    }
};

// Reads the fade inside the running engine. The processor must have been prepared, since there is
// no engine host before that, and the cast throws if the engine is not an LYR0417DSP. Ask again
// after each prepare instead of keeping the reference, as a new configuration brings a new engine.
const LYRFadeInFadeOut<double>& levelPanFadeOf (const KilnAudioProcessor& processor)
{
    const auto& engine = dynamic_cast<const LYR0417DSP&> (*processor.getEngineHost()->getEngine());
    return engine.getLevelPan().getFade();
}

/** Resets `used` (or prepares it again), prepares `fresh`, a processor not
    prepared before, alike and returns the largest distance between their
    outputs over the next 8 blocks, both fed the same noise. */
float restartedDistanceFromAFreshOne (KilnAudioProcessor& used, KilnAudioProcessor& fresh, bool reprepare, double rate,
                                      int blockSize)
{
    if (reprepare)
        used.prepareToPlay (rate, blockSize);
    else
        used.reset();

    // Values meant for `fresh` must be set before this call. Set later, they would be changes
    // during playback, with glides of their own.
    fresh.prepareToPlay (rate, blockSize);
    NoiseFeed freshFeed { fresh, blockSize };
    NoiseFeed afterRestart { used, blockSize }; // the same noise as freshFeed
    float worst = 0.0f;
    // Eight blocks of 256 are 2048 samples, about 43 ms at 48 kHz, in which anything left over
    // from before the restart can show up as a difference.
    for (int b = 0; b < 8; ++b)
    {
        const auto expected = freshFeed.next();
        const auto actual = afterRestart.next();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                worst = std::max (worst, std::abs (actual.getSample (c, i) - expected.getSample (c, i)));
    }
    return worst;
}
} // namespace

// A reset, or a preparation at an unchanged rate and block size, leaves the
// processor sounding as a newly prepared one given the same values: a level-pan
// setting changed just before takes effect at once, without the fade to
// silence and back that the same change makes during playback.
TEST_F (Processor, AResetOrRepreparedProcessorSoundsLikeAFreshOne)
{
    using Fade = LYRFadeInFadeOut<double>;
    // One discrete setting whose change is played with a fade out, a switch and a fade in.
    struct Setting
    {
        int index;
        float otherValue; // plain; the default is the value set back
    };
    const Setting settings[] = { { KilnParam::LevelPanMode, 1.0f },
                                 { KilnParam::LevelPanLaw, 3.0f },
                                 { KilnParam::LevelPanVolComp, 0.0f } };
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    // Three settings, two ways to restart and two moments give 12 cases, each with its own pair of
    // processors so that nothing carries over.
    for (const auto& setting : settings)
        for (const bool reprepare : { false, true })
            for (const bool fadeRunning : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "parameter " << setting.index << (reprepare ? ", prepared again" : ", reset")
                                                 << (fadeRunning ? ", fade running" : ", change not yet played"));
                KilnAudioProcessor used;
                used.prepareToPlay (rate, blockSize);
                NoiseFeed usedFeed { used, blockSize };
                auto& parameter = used.getKilnParameter (setting.index);
                // Already normalised, so it goes back through setValue as it is, while otherValue
                // is plain and needs converting.
                const float original = parameter.getValue();
                parameter.setValue (parameterToNormalised (uint32_t (setting.index), setting.otherValue));
                // 64 blocks of 256 are 16384 samples, about a third of a second. The fade must be
                // over by then, or the idle state expected below for the unplayed change would not
                // hold.
                usedFeed.play (64); // out, switch and back in: the other value plays
                parameter.setValue (original);
                // With no block played, the engine has not met the change yet and its fade is
                // idle; one block is enough for it to start fading out, but not to finish.
                if (fadeRunning)
                    usedFeed.play (1);
                // Checks the starting point before the restart. If the fade had already ended or
                // never begun, the comparison could succeed without trying the case it is named
                // for.
                ASSERT_EQ (levelPanFadeOf (used).state, fadeRunning ? Fade::fadingOut : Fade::idle);

                // Needs no values set: `used` was put back to the default, which a new processor
                // already has.
                KilnAudioProcessor fresh;
                // 1e-6 is 120 dB below full scale: it leaves room for rounding, but not for a
                // fade.
                EXPECT_LT (restartedDistanceFromAFreshOne (used, fresh, reprepare, rate, blockSize), 1e-6f);
                EXPECT_EQ (levelPanFadeOf (used).state, Fade::idle);
            }
}

// The same for a change that glides (or fades, or crossfades filters): a
// glide still running at the restart ends there, at its value, instead of
// carrying on for blocks.
TEST_F (Processor, AResetOrRepreparationEndsEveryGlideAtItsValue)
{
    // A parameter moved away to `from` and then sent back. What is in alsoSet goes to both
    // processors, so the glide is the only difference between them before the restart.
    struct Glide
    {
        int index;
        float from;                                 // plain; the glide heads back to the default
        std::vector<std::pair<int, float>> alsoSet; // plain values, set for good before
    };
    const Glide glides[] = {
        { KilnParam::MasterPan, 100.0f, {} },
        { KilnParam::MasterPan, -60.0f, { { KilnParam::DelayPanAmt, 100.0f }, { KilnParam::SpectralPanAmt, 100.0f } } },
        { KilnParam::StereoWidth, 0.0f, {} },
        { KilnParam::StereoWidth, 200.0f, {} },
        { KilnParam::LeftTrim, 12.0f, {} },
        { KilnParam::RightTrim, -24.0f, {} },
        { KilnParam::LeftPolarity, 1.0f, {} },
        { KilnParam::FlipLR, 1.0f, {} },
        { KilnParam::LevelPanAmt, 0.0f, { { KilnParam::MasterPan, 80.0f } } },
        { KilnParam::DelayPanAmt, 100.0f, { { KilnParam::MasterPan, 80.0f } } },
        { KilnParam::SpectralPanAmt, 100.0f, { { KilnParam::MasterPan, 80.0f } } }, // filter crossfade
        { KilnParam::PhasePanAmt, 100.0f, { { KilnParam::MasterPan, 80.0f } } },
        { KilnParam::MasterOnOff, 0.0f, { { KilnParam::MasterPan, 80.0f } } }, // power fade
        { KilnParam::PreprocessInputGain, -30.0f, {} },
        { KilnParam::PostprocessOutputGain, 30.0f, {} },
    };
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    for (const auto& glide : glides)
        for (const bool reprepare : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "parameter " << glide.index << " from " << glide.from
                                             << (reprepare ? ", prepared again" : ", reset"));
            // setValue wants a normalised value, while the table holds plain ones such as -30 or
            // 200.
            const auto set = [] (KilnAudioProcessor& processor, int index, float plain) {
                processor.getKilnParameter (index).setValue (parameterToNormalised (uint32_t (index), plain));
            };
            KilnAudioProcessor used;
            used.prepareToPlay (rate, blockSize);
            // Set after the preparation here but before it for `fresh`: `used` may glide to these
            // values during the 200 blocks, whereas `fresh` starts out on them.
            for (const auto& [index, plain] : glide.alsoSet)
                set (used, index, plain);
            NoiseFeed usedFeed { used, blockSize };
            auto& parameter = used.getKilnParameter (glide.index);
            const float original = parameter.getValue();
            set (used, glide.index, glide.from);
            // 200 blocks of 256 are 51200 samples, a little over a second at 48 kHz.
            usedFeed.play (200); // the glide there ends
            parameter.setValue (original);
            // Two blocks are 512 samples, about 11 ms. This has to stay shorter than the glides in
            // the table, or the restart would find nothing left to end.
            usedFeed.play (2); // the glide back runs

            // Never sees glide.from: its parameter stays at the default, the value `used` was
            // heading for, so equal output means that the glide ended exactly there.
            KilnAudioProcessor fresh;
            for (const auto& [index, plain] : glide.alsoSet)
                set (fresh, index, plain);
            EXPECT_LT (restartedDistanceFromAFreshOne (used, fresh, reprepare, rate, blockSize), 1e-6f);
        }
}
