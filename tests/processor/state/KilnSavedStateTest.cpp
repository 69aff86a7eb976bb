// The processor's saved state and MIDI map, driven as a host drives them.

#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using juce::KilnAudioProcessor;
using Type = KilnMidiMessageType;

namespace
{
constexpr int numParameters = KilnAudioProcessor::numParameters;
// These indices also appear in the saved form: parameter 3 is the attribute "_3" on the root
// element and the last number of a binding such as [[1,74],3].
constexpr int masterPan = 1, levelPanAmount = 3, leftTrim = 17, glideTime = 24;

/** A binary XML block around any text, as JUCE frames it. */
juce::MemoryBlock blobOfText (const std::string& text)
{
    juce::MemoryOutputStream out;
    // The frame is a little-endian magic number, a little-endian text length, the text and a zero
    // byte. A text of 5 characters therefore gives 4 + 4 + 5 + 1 = 14 bytes, the first eight of
    // them header.
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (text.size()));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Goes through JUCE's own writer, so the text inside is well formed. Text that no XmlElement could
// produce has to go through blobOfText instead.
juce::MemoryBlock blobOf (const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (document, block);
    return block;
}

// Gives null when the block holds no readable XML, so a test that expects a document has to check
// before using it.
std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

juce::MemoryBlock saved (KilnAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void load (KilnAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

/** What the host hears: value notifications per parameter. */
struct ListenerCounts : juce::AudioProcessorListener
{
    // operator[] creates missing entries as 0, so a parameter that was never announced fails a
    // comparison with 1 instead of being skipped. There is no lock: notifications must arrive on
    // the thread that reads the counts.
    std::map<int, int> changes;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++changes[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

/** Everything a saved state carries, to compare two processors or two moments. */
struct Snapshot
{
    std::array<float, numParameters> values {};
    KilnPluginStateFormat::LockStates locks {};
    KilnMidiMap map;
    juce::String pluginStateText;

    // Values are compared by their bits, not with ==. A NaN then equals itself, and 0.0 differs
    // from -0.0, so "unchanged" means exactly unchanged.
    bool operator== (const Snapshot& other) const
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (std::memcmp (&values[i], &other.values[i], sizeof (float)) != 0)
                return false;
        return locks == other.locks && map == other.map && pluginStateText == other.pluginStateText;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Snapshot. Without it a failed comparison would print raw bytes.
void PrintTo (const Snapshot& s, std::ostream* out)
{
    *out << "values";
    for (float v : s.values)
        *out << ' ' << v;
    *out << "; locks";
    for (bool lock : s.locks)
        *out << (lock ? '1' : '0');
    *out << "; " << s.map.size() << " bindings; " << s.pluginStateText;
}

Snapshot snapshotOf (KilnAudioProcessor& processor)
{
    Snapshot s;
    for (int i = 0; i < numParameters; ++i)
        s.values[size_t (i)] = processor.getKilnParameter (i).getValue();
    auto& state = processor.getPluginState();
    s.locks = state.readParameterLockStates();
    s.map = state.getMidiMap();
    // The element's text also covers attributes that have no field here, such as AdvancedPaneOpen,
    // and it makes the order of the attributes count in a comparison.
    s.pluginStateText = state.createCopyOfElement()->toString (juce::XmlElement::TextFormat().singleLine());
    return s;
}

struct Processor : ::testing::Test
{
    // Declared before the processor so that JUCE's message handling exists while the processor is
    // constructed and until after it is destroyed. Members are built in order of declaration and
    // destroyed in reverse.
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnAudioProcessor processor;

    /** Processes one block of silence carrying the given MIDI messages, all at `position`. */
    static void processWithMidi (KilnAudioProcessor& target, std::initializer_list<juce::MidiMessage> messages,
                                 int position = 0, int blockSize = 64)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        // A newly allocated AudioBuffer holds undefined samples, so silence has to be written
        // explicitly.
        buffer.clear();
        juce::MidiBuffer midi;
        for (const auto& message : messages)
            midi.addEvent (message, position);
        target.processBlock (buffer, midi);
    }

    /** A state away from the defaults: values, locks, bindings and an editor flag. */
    static void makeDistinctive (KilnAudioProcessor& target, std::uint32_t seed)
    {
        // One generator feeds first the values and then the locks, so the same seed gives the same
        // state again. A different number of parameters would also shift the lock pattern.
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        for (int i = 0; i < numParameters; ++i)
            target.getKilnParameter (i).setValue (unit (random));

        KilnPluginStateFormat::LockStates locks {};
        for (auto& lock : locks)
            lock = (random() & 1) != 0;
        auto& state = target.getPluginState();
        state.setParameterLockStates (locks);
        // The bindings do not depend on the seed. Other tests rely on them: controller 74 moves
        // parameter 3, the pitch wheel moves parameter 1 and note 60 moves parameter 0.
        state.setMidiMap ({ { { Type::PitchBend, -1 }, 1u }, { { Type::ControlChange, 74 }, 3u }, { { Type::Note, 60 }, 0u } });
        state.setLastPresetRecorded ("0b0c7a4e-3f1d-4d8e-9a6b-2c5e8f1a7d30");
        state.setAttribute ("AdvancedPaneOpen", "1");
        state.setAttribute ("AdvancedPaneIsOpen", "1");
    }
};
} // namespace

//==============================================================================
TEST_F (Processor, FreshInstanceSavesItsDefaultsAndANewPluginState)
{
    const auto document = documentOf (saved (processor));
    ASSERT_NE (document, nullptr);
    EXPECT_TRUE (document->hasTagName ("MYPLUGINSETTINGS"));

    // The exact count rules out extra attributes on the root, and the loop then checks that they
    // stand in index order.
    ASSERT_EQ (document->getNumAttributes(), numParameters);
    for (int i = 0; i < numParameters; ++i)
    {
        EXPECT_EQ (document->getAttributeName (i), "_" + juce::String (i));
        // The text is read as a double and narrowed to float. The result must equal the default
        // exactly, so enough digits have to be written.
        EXPECT_EQ (float (document->getDoubleAttribute ("_" + juce::String (i))),
                   processor.getKilnParameter (i).getDefaultValue());
    }

    ASSERT_EQ (document->getNumChildElements(), 1);
    const auto* state = document->getFirstChildElement();
    EXPECT_TRUE (state->hasTagName ("PluginState"));
    ASSERT_EQ (state->getNumAttributes(), 3);
    EXPECT_EQ (state->getAttributeName (0), "LastPresetRecorded");
    EXPECT_EQ (state->getAttributeValue (0), "");
    EXPECT_EQ (state->getAttributeName (1), "InstantiationVersion");
    EXPECT_EQ (state->getAttributeValue (1), "3.15.0");
    EXPECT_EQ (state->getAttributeName (2), "ParameterLockStates");
    EXPECT_EQ (state->getAttributeValue (2), juce::String (KilnPluginStateFormat::lockStatesToText ({})));
    // With no binding made yet the attribute is left out altogether, not written as an empty list.
    EXPECT_FALSE (state->hasAttribute ("MidiMap"));
}

TEST_F (Processor, RoundTripReproducesEverythingAcrossInstancesAndSampleRates)
{
    processor.prepareToPlay (44100.0, 256);
    for (std::uint32_t round = 0; round < 20; ++round)
    {
        makeDistinctive (processor, round);
        const auto blob = saved (processor);

        // A new instance in each round, so nothing from an earlier load can hide a value that
        // failed to arrive.
        KilnAudioProcessor restored;
        restored.prepareToPlay (96000.0, 512);
        load (restored, blob);
        restored.prepareToPlay (48000.0, 128); // a changed configuration keeps the state

        EXPECT_EQ (snapshotOf (restored), snapshotOf (processor)) << "round " << round;
        // Comparing bytes is stricter than comparing snapshots: a different number format or
        // attribute order would show here although the loaded values are equal.
        EXPECT_EQ (saved (restored), blob) << "saving again gives the same blob";
    }
}

TEST_F (Processor, EveryValueOfEveryParameterSurvivesTheRoundTripExactly)
{
    // All parameters step through their value grids side by side; a value
    // that came back one step off after saving and loading would show here.
    KilnAudioProcessor restored;
    // The parameter with the most values sets the number of steps. Shorter grids start again from
    // their minimum through the modulo below.
    int longestGrid = 0;
    for (const auto& info : parameterInfoTable)
        longestGrid = std::max (longestGrid, int (info.valueCount));

    for (int step = 0; step < longestGrid; ++step)
    {
        for (int i = 0; i < numParameters; ++i)
        {
            const auto& info = parameterInfoTable[size_t (i)];
            // At least 1, because a count of 0 or 1 would otherwise lead to a division by zero or
            // a negative divisor; such a parameter alternates between its two ends. With five
            // values from 0 to 8, last is 4, and step 6 gives 6 % 5 = 2, so plain is 0 + 2 * 8 / 4
            // = 4.
            const int last = std::max (int (info.valueCount) - 1, 1);
            const float plain = info.minValue + float (step % (last + 1)) * (info.maxValue - info.minValue) / float (last);
            processor.getKilnParameter (i).setValue (parameterToNormalised (uint32_t (i), plain));
        }
        // One save and load per step serves all parameters at once. The target is reused, so a
        // value that was not restored would still show the previous step.
        load (restored, saved (processor));
        for (int i = 0; i < numParameters; ++i)
            ASSERT_EQ (restored.getKilnParameter (i).getPlainValue(), processor.getKilnParameter (i).getPlainValue())
                << "parameter " << i << " step " << step;
    }

    // Master pan is finer (tenths) between -10 and 10.
    for (int tenth = -100; tenth <= 100; ++tenth)
    {
        // Tenth -35 stands for -3.5. Both sides are read back as plain values, so any rounding
        // done by setValue applies to both and only a change made by the trip itself can fail.
        processor.getKilnParameter (masterPan).setValue (parameterToNormalised (masterPan, float (tenth) / 10.0f));
        load (restored, saved (processor));
        ASSERT_EQ (restored.getKilnParameter (masterPan).getPlainValue(), processor.getKilnParameter (masterPan).getPlainValue())
            << tenth;
    }
}

TEST_F (Processor, RestoredMidiMapDrivesParametersFromTheNextBlock)
{
    makeDistinctive (processor, 7);
    KilnAudioProcessor restored;
    restored.prepareToPlay (48000.0, 64);
    int announced = 0;
    // Connected before the load, since an announcement made earlier would be missed.
    restored.midiMapChanged.connect ([&announced] { ++announced; });

    load (restored, saved (processor));
    // No messages are pumped in between: a load on the message thread announces the map before it
    // returns. A load from another thread is announced later, as a further test shows.
    EXPECT_EQ (announced, 1);

    // The binding holds a type and a number but no channel, so channel 5 works as well as channel
    // 1 does elsewhere.
    processWithMidi (restored, { juce::MidiMessage::controllerEvent (5, 74, 0) });
    EXPECT_EQ (restored.getKilnParameter (levelPanAmount).getPlainValue(), 0.0f);
    // 16383 is the top of the 14-bit pitch wheel range and must reach the upper end of the
    // parameter, 100.
    processWithMidi (restored, { juce::MidiMessage::pitchWheel (1, 16383) });
    EXPECT_EQ (restored.getKilnParameter (masterPan).getPlainValue(), 100.0f);
}

TEST_F (Processor, StateOfAnOlderVersionLoads)
{
    // The null pointer stands for an attribute that is absent, the empty string for one that is
    // present but blank. Both must be taken as 3.6.4, and the filled-in version is what the next
    // save writes.
    for (const char* version : { static_cast<const char*> (nullptr), "" })
    {
        juce::XmlElement document ("MYPLUGINSETTINGS");
        auto* state = document.createNewChildElement ("PluginState");
        state->setAttribute ("LastPresetRecorded", "");
        if (version != nullptr)
            state->setAttribute ("InstantiationVersion", version);
        document.setAttribute ("_3", 0.25);

        load (processor, blobOf (document));
        EXPECT_EQ (processor.getPluginState().getAttribute ("InstantiationVersion"), "3.6.4");
        EXPECT_EQ (processor.getKilnParameter (levelPanAmount).getPlainValue(), 25.0f);

        const auto resaved = documentOf (saved (processor));
        EXPECT_EQ (resaved->getChildByName ("PluginState")->getStringAttribute ("InstantiationVersion"), "3.6.4");
        EXPECT_EQ (processor.getPluginState().readParameterLockStates(), KilnPluginStateFormat::LockStates {})
            << "no lock attribute: all off";
    }
}

TEST_F (Processor, MissingValuesKeepTheirValueAndAreAnnouncedAgain)
{
    processor.getKilnParameter (masterPan).setValue (0.75f);
    ListenerCounts counts;
    // Added after the setValue above, so that change is not counted. It is removed again before
    // the checks because the listener is a local that the fixture's processor outlives.
    processor.addListener (&counts);

    juce::XmlElement document ("MYPLUGINSETTINGS");
    document.setAttribute ("_3", 0.5);
    load (processor, blobOf (document));
    processor.removeListener (&counts);

    EXPECT_EQ (processor.getKilnParameter (levelPanAmount).getPlainValue(), 50.0f);
    EXPECT_EQ (processor.getKilnParameter (masterPan).getValue(), 0.75f);
    // The count is 1 both for the parameter in the document and for those left out of it, so the
    // host hears about each one once per load, even where the value did not move.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (counts.changes[i], 1) << i;
}

TEST_F (Processor, StateWithoutPluginStateKeepsLocksPresetAndBindings)
{
    makeDistinctive (processor, 3);
    const auto before = snapshotOf (processor);

    // The root has neither values nor a child element. The whole snapshot must stay equal, so a
    // missing PluginState means "keep", not "reset to defaults".
    juce::XmlElement document ("MYPLUGINSETTINGS");
    load (processor, blobOf (document));
    EXPECT_EQ (snapshotOf (processor), before);
}

TEST_F (Processor, LoadedPluginStateReplacesTheWholeElementAndSavesUnchanged)
{
    // Gives the element editor flags, locks and three bindings first, so there is something old
    // for the load to remove.
    makeDistinctive (processor, 4);

    const char* text = R"(<MYPLUGINSETTINGS><PluginState LastPresetRecorded="x" InstantiationVersion="3.9.1" )"
                       R"(FutureFlag="kept" MidiMap="[[[1,20],6]]"/></MYPLUGINSETTINGS>)";
    load (processor, blobOfText (text));

    auto& state = processor.getPluginState();
    EXPECT_FALSE (state.hasAttribute ("AdvancedPaneOpen")) << "old attributes are dropped";
    EXPECT_FALSE (state.hasAttribute ("ParameterLockStates"));
    EXPECT_EQ ((state.getMidiMap()), (KilnMidiMap { { { Type::ControlChange, 20 }, 6u } }));

    const auto resaved = documentOf (saved (processor));
    const auto* element = resaved->getChildByName ("PluginState");
    // The text must match to the character: the unknown FutureFlag is kept, the order stays, and
    // no lock attribute is added although the loaded element had none.
    EXPECT_EQ (element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               R"(<PluginState LastPresetRecorded="x" InstantiationVersion="3.9.1" FutureFlag="kept" MidiMap="[[[1,20],6]]"/>)");
}

//==============================================================================
TEST_F (Processor, ValuesThatAreNoFiniteNumbersGiveTheDefault)
{
    // "1e999" overflows even a double, while "3.5e38" fits a double but exceeds the largest float,
    // about 3.4e38, so finiteness has to hold for the float too. "0.5x" starts with a number, but
    // the whole text must be one.
    for (const char* text : { "nan", "-nan", "inf", "-inf", "1e999", "3.5e38", "abc", "", "0.5x" })
    {
        // A missing value would leave 0.9 in place. Starting from there tells an unusable value,
        // which gives the default, from one that was merely ignored.
        processor.getKilnParameter (leftTrim).setValue (0.9f);
        processor.getKilnParameter (glideTime).setValue (0.9f);

        juce::XmlElement document ("MYPLUGINSETTINGS");
        document.setAttribute ("_17", text);
        document.setAttribute ("_24", 0.0);
        load (processor, blobOf (document));

        EXPECT_EQ (processor.getKilnParameter (leftTrim).getValue(), processor.getKilnParameter (leftTrim).getDefaultValue())
            << '"' << text << '"';
        EXPECT_EQ (processor.getKilnParameter (glideTime).getPlainValue(), 10.0f) << "its neighbour still loads";
    }

    // Finite numbers outside 0..1 are clamped, as every value set on a parameter is.
    juce::XmlElement document ("MYPLUGINSETTINGS");
    // 1e30 is finite as a float, so it counts as a number and is clamped to 1, the upper end of
    // 100. In the same way -4.5 becomes 0, which is -24 for the left trim.
    document.setAttribute ("_1", "1e30");
    document.setAttribute ("_17", "-4.5");
    load (processor, blobOf (document));
    EXPECT_EQ (processor.getKilnParameter (masterPan).getPlainValue(), 100.0f);
    EXPECT_EQ (processor.getKilnParameter (leftTrim).getPlainValue(), -24.0f);
}

TEST_F (Processor, BindingsThatCannotActAreDroppedFromALoadedMap)
{
    processor.prepareToPlay (48000.0, 64);
    const auto before = snapshotOf (processor).values;

    // The first entry names parameter 40, the second an unusable type, and the third gives pitch
    // bend the number 5 where -1 is required. They have the right shape, so reading goes on to the
    // fourth, which is kept.
    const char* text = R"(<MYPLUGINSETTINGS><PluginState MidiMap="[[[1,74],40],[[3,0],2],[[0,5],1],[[1,75],3]]"/>)"
                       R"(</MYPLUGINSETTINGS>)";
    load (processor, blobOfText (text));
    EXPECT_EQ ((processor.getPluginState().getMidiMap()), (KilnMidiMap { { { Type::ControlChange, 75 }, 3u } }));

    // Controller 74 and the pitch wheel would move something if the first or third entry had been
    // kept in some form. Clock and start messages must match nothing.
    processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 74, 127), juce::MidiMessage::midiClock(),
                                  juce::MidiMessage::midiStart(), juce::MidiMessage::pitchWheel (1, 0) });
    EXPECT_EQ (snapshotOf (processor).values, before) << "nothing moves";

    processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 75, 127) });
    EXPECT_EQ (processor.getKilnParameter (levelPanAmount).getPlainValue(), 100.0f);
}

//==============================================================================
TEST_F (Processor, MidiLearnBindsTheFocusedParameterAndStoresTheBinding)
{
    processor.prepareToPlay (48000.0, 64);
    int announced = 0;
    processor.midiMapChanged.connect ([&announced] { ++announced; });

    // Learning needs both the flag and a target index; the next suitable message in a block is
    // then bound to that parameter.
    processor.midiLearnActive = true;
    processor.midiLearnTarget = masterPan;
    // A clock message after the controller must not keep it from being learned.
    processWithMidi (processor, { juce::MidiMessage::controllerEvent (3, 21, 127), juce::MidiMessage::midiClock() });
    EXPECT_EQ (processor.getKilnParameter (masterPan).getPlainValue(), 100.0f) << "moves in the same block";

    // The audio side uses the new binding at once, but storing and announcing it waits for a job
    // on the message thread. The stored map can therefore only be checked after pumping.
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return announced == 1; }));
    EXPECT_EQ ((processor.getPluginState().getMidiMap()), (KilnMidiMap { { { Type::ControlChange, 21 }, 1u } }));
    EXPECT_NE (processor.getPluginState().getAttribute ("MidiMap").indexOf ("[[1,21],1]"), -1);

    processor.midiLearnActive = false;
    // With learning switched off, the controller acts purely through its binding. The value 0 is
    // sent because the parameter already stands at 100, and only a move to the other end proves
    // anything.
    processWithMidi (processor, { juce::MidiMessage::controllerEvent (3, 21, 0) });
    EXPECT_EQ (processor.getKilnParameter (masterPan).getPlainValue(), -100.0f) << "mapped now";
}

// Learning in one block, then a state load before the learn job has run: the
// loaded map stays stored and is the one played; the next save writes it.
TEST_F (Processor, AMidiLearnMadeBeforeAStateLoadNeverOverwritesTheLoadedMap)
{
    processor.prepareToPlay (48000.0, 64);
    const KilnMidiMap loadedMap { { { Type::ControlChange, 74 }, uint32_t (levelPanAmount) } };
    // This second instance serves only to produce a genuine blob holding one binding.
    KilnAudioProcessor other;
    other.getPluginState().setMidiMap (loadedMap);
    const auto blob = saved (other);

    processor.midiLearnActive = true;
    processor.midiLearnTarget = masterPan;
    processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 21, 127) }); // its job waits
    processor.midiLearnActive = false;
    // Nothing may pump messages between the learning block and this load, or the learn job would
    // run first and the order under test would be lost.
    load (processor, blob);

    // A change the loaded map drives: its job, queued after the learn job,
    // tells the host, so once the host has heard it the learn job has run.
    std::atomic<bool> hostHeard { false };
    struct Heard final : juce::AudioProcessorListener
    {
        // A local class cannot use the surrounding local variables, so the flag comes in by
        // reference. It is atomic because the notification need not come on the thread that polls
        // it.
        std::atomic<bool>& flag;
        explicit Heard (std::atomic<bool>& f) : flag (f) {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            if (index == levelPanAmount)
                flag = true;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } listener (hostHeard);
    processor.addListener (&listener);
    processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 74, 127) });
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return hostHeard.load(); }));
    // The listener is a local, while the processor lives on in the fixture, so it must be taken
    // off before this scope ends.
    processor.removeListener (&listener);

    EXPECT_EQ (processor.getPluginState().getMidiMap(), loadedMap);
    // The map used for playing is separate from the stored one, and a late learn job could spoil
    // either, so both are compared. Reading it directly is possible because this test also makes
    // the processBlock calls, on this same thread.
    EXPECT_EQ (processor.audioMidiMap, loadedMap);
    EXPECT_EQ (processor.getKilnParameter (levelPanAmount).getPlainValue(), 100.0f) << "the loaded map plays";
    EXPECT_EQ (documentOf (saved (processor))->getChildByName ("PluginState")->getStringAttribute ("MidiMap"),
               "[[[1,74],3]]");
}

TEST_F (Processor, MidiLearnWithoutAFocusedControlLearnsNothing)
{
    processor.prepareToPlay (48000.0, 64);
    processor.midiLearnActive = true;
    // -1 means that no control has the focus, so there is no parameter to bind.
    processor.midiLearnTarget = -1;
    processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 21, 127) });
    // A binding made by mistake would reach the stored map only through a queued job. Without
    // pumping first, the checks below could pass too early.
    swivel_test::pumpPending();
    EXPECT_TRUE (processor.getPluginState().getMidiMap().empty());
    EXPECT_TRUE (processor.audioMidiMap.empty());
}

TEST_F (Processor, StateLoadedOnAnotherThreadIsAnnouncedOnTheMessageThread)
{
    makeDistinctive (processor, 9);
    const auto blob = saved (processor);

    KilnAudioProcessor restored;
    restored.prepareToPlay (48000.0, 64);
    std::atomic<bool> announced { false };
    // A plain bool is enough because it is written before the atomic flag is set and read only
    // after that flag has been seen. Swapping the two assignments in the callback would break
    // this.
    bool onMessageThread = false;
    restored.midiMapChanged.connect ([&] {
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        announced = true;
    });

    std::thread hostThread ([&] { load (restored, blob); });
    hostThread.join();
    // Compared before any message is pumped: values, locks and map are complete when the load
    // returns on the host's thread, and only the announcement comes later.
    EXPECT_EQ (snapshotOf (restored), snapshotOf (processor));

    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return announced.load(); }));
    EXPECT_TRUE (onMessageThread);
    processWithMidi (restored, { juce::MidiMessage::controllerEvent (1, 74, 127) });
    EXPECT_EQ (restored.getKilnParameter (levelPanAmount).getPlainValue(), 100.0f);
}

//==============================================================================
namespace
{
// Builds well-formed XML with the expected root, so the depth is the only unusual thing about it.
// Depth 2 gives the root around <a><a></a></a>.
std::string nestedDocument (int depth)
{
    std::string text = "<MYPLUGINSETTINGS>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</MYPLUGINSETTINGS>";
}

// Returns each blob with a name. The names are more than labels: the caller recognises the two
// readable states by the beginnings "length field" and "absurd", so renaming those changes what is
// expected of them.
std::vector<std::pair<std::string, juce::MemoryBlock>> hostileStates (const juce::MemoryBlock& valid)
{
    std::vector<std::pair<std::string, juce::MemoryBlock>> states;
    const auto add = [&states] (std::string name, juce::MemoryBlock block) { states.emplace_back (std::move (name), std::move (block)); };
    const auto bytes = [] (std::initializer_list<int> values) {
        juce::MemoryBlock block;
        for (int v : values)
            block.append (&v, 1);
        return block;
    };

    add ("empty", {});
    // The first four bytes are the correct magic number in little-endian order, followed by a
    // length of 0, so the header is right but there is no text.
    add ("eight header bytes only", bytes ({ 0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0 }));
    add ("wrong magic", bytes ({ 1, 2, 3, 4, 5, 0, 0, 0, '<', 'a', '/', '>', 0 }));
    // 26 is the length of the text without its terminating zero. The XML itself would be
    // acceptable; only the frame around it is absent.
    add ("plain XML without the block", juce::MemoryBlock ("<MYPLUGINSETTINGS _0=\"0\"/>", 26));
    add ("not XML", blobOfText ("this is not xml at all"));
    // Carries a value and a PluginState, so a loader that did not look at the root's name would
    // change parameter 0 and replace the element.
    add ("another root", blobOfText ("<OTHERSETTINGS _0=\"0.0\"><PluginState/></OTHERSETTINGS>"));
    add ("deeply nested", blobOfText (nestedDocument (100000)));
    add ("nested a little too deep", blobOfText (nestedDocument (20)));
    // Here b stands for five times a, so it would expand to 5 * 10 = 50 letters. Loading that as a
    // value would put parameter 0 at its default, but the caller expects no change at all, so the
    // document has to be refused as a whole.
    add ("entity declarations", blobOfText ("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                                            "<MYPLUGINSETTINGS _0=\"&b;\"/>"));
    // 0xF0 opens a four-byte sequence, but 0x28 cannot continue one. The last 0xF0 opens another
    // sequence that the text never finishes.
    add ("invalid UTF-8", blobOfText ("<MYPLUGINSETTINGS _0=\"\xF0\x28\x8C\xBC\"/>\xF0"));
    add ("unterminated attribute", blobOfText ("<MYPLUGINSETTINGS _0=\"0.5"));
    add ("absurd character references", blobOfText ("<MYPLUGINSETTINGS _0=\"&#999999999999;&#xFFFFFFFF;\"/>"));

    std::string huge = "<MYPLUGINSETTINGS _0=\"";
    huge.append (2 * 1024 * 1024, '1');
    add ("over the size limit", blobOfText (huge + "\"/>"));

    auto lying = valid;
    // Written over the length at offset 4, just behind the magic number. Read as a signed integer
    // it is -16, and as unsigned it is far beyond the block, yet the text behind it is intact.
    const juce::uint32 longLength = 0xFFFFFFF0u;
    lying.copyFrom (&longLength, 4, 4);
    add ("length field beyond the block (still readable)", lying);

    // The cuts fall inside the magic number, one byte into the text, at a third and at half. The
    // last one removes the closing zero and the final character of the text, which leaves the XML
    // incomplete.
    for (size_t cut : { size_t (1), size_t (9), valid.getSize() / 3, valid.getSize() / 2, valid.getSize() - 2 })
    {
        juce::MemoryBlock truncated (valid.getData(), cut);
        add ("truncated to " + std::to_string (cut), truncated);
    }

    std::mt19937 random (1234);
    for (int i = 0; i < 4; ++i)
    {
        // Sizes run from 1 to 4096 bytes, and the fixed seed gives the same noise in each run.
        juce::MemoryBlock noise (size_t (1 + random() % 4096));
        for (size_t b = 0; b < noise.getSize(); ++b)
            noise[b] = char (random());
        add ("random bytes " + std::to_string (i), noise);
    }
    return states;
}

/** Runs `work` on a thread with a small stack, as some hosts give their
    threads: a parser that descends once per nesting level overflows it. */
void runOnSmallStack (std::function<void()> work)
{
    pthread_attr_t attributes;
    pthread_attr_init (&attributes);
    // 256 KiB spread over 100000 nesting levels is less than 3 bytes per level, so no parser that
    // recurses per level can get through.
    pthread_attr_setstacksize (&attributes, 256 * 1024);
    pthread_t thread;
    // pthread_create takes a plain function pointer, to which a lambda converts only if it
    // captures nothing. The work is therefore passed through the void pointer.
    auto entry = [] (void* argument) -> void* {
        (*static_cast<std::function<void()>*> (argument))();
        return nullptr;
    };
    ASSERT_EQ (pthread_create (&thread, &attributes, entry, &work), 0);
    // The thread uses the address of the parameter `work`, so this function must not return before
    // the thread has ended.
    pthread_join (thread, nullptr);
    pthread_attr_destroy (&attributes);
}

/** Whatever was loaded, the processor holds a state it could have made itself. */
void expectSane (KilnAudioProcessor& processor, const std::string& what)
{
    for (int i = 0; i < numParameters; ++i)
    {
        const float value = processor.getKilnParameter (i).getValue();
        // Written as two comparisons that must both hold, so a NaN fails too. A test for "below 0
        // or above 1" would let it pass.
        ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << what << ": parameter " << i << " = " << value;
    }
    for (const auto& [key, index] : processor.getPluginState().getMidiMap())
        ASSERT_TRUE (KilnMidiMapping::isValidBinding (key.first, key.second, index)) << what;
}
} // namespace

TEST_F (Processor, HostileStatesLeaveTheProcessorWorking)
{
    processor.prepareToPlay (48000.0, 64);
    makeDistinctive (processor, 11);
    const auto valid = saved (processor);

    for (const auto& [name, blob] : hostileStates (valid))
    {
        // Taken anew in each round, because the readable states and the controller message further
        // down can both change the values.
        const auto before = snapshotOf (processor);
        load (processor, blob);

        // Two of them are readable: the length field is only an upper bound,
        // and a value made of character references is simply no number.
        const bool readable = name.rfind ("length field", 0) == 0 || name.rfind ("absurd", 0) == 0;
        if (! readable)
        {
            EXPECT_EQ (snapshotOf (processor), before) << name << ": nothing changes";
        }
        expectSane (processor, name);
        processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 74, 64) });
        // Eight bytes are the header alone, so a larger blob shows that the processor still writes
        // a document after the bad load.
        EXPECT_GT (saved (processor).getSize(), 8u) << name;
    }

    // A host thread with a small stack survives a deeply nested document.
    runOnSmallStack ([&] { load (processor, blobOfText (nestedDocument (100000))); });

    const auto before = snapshotOf (processor);
    // A null pointer with a positive size, then a valid pointer with a negative size and with
    // zero: each call must leave the state as it was.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.getData(), -5);
    processor.setStateInformation (valid.getData(), 0);
    EXPECT_EQ (snapshotOf (processor), before);
}

TEST_F (Processor, MutatedStatesNeverBreakTheProcessor)
{
    // Fuzzing with a fixed seed: truncated, bit-flipped, spliced and
    // rewritten copies of a real state, loaded one after the other.
    processor.prepareToPlay (48000.0, 32);
    makeDistinctive (processor, 21);
    const auto valid = saved (processor);
    // Cuts off the eight header bytes in front and the zero byte at the end: a blob of 100 bytes
    // has 100 - 9 = 91 bytes of text. The text cases below edit this and frame it again with a
    // correct length.
    const std::string validText (static_cast<const char*> (valid.getData()) + 8, valid.getSize() - 9);

    // All iterations draw from this one generator, and each load starts from the state the
    // previous one left. A failure at some iteration therefore needs the earlier ones to be run as
    // well.
    std::mt19937 random (20240611);
    // Gives 0 to n - 1; the case of n = 0 is caught because a modulo by zero is undefined.
    const auto below = [&random] (size_t n) { return n == 0 ? size_t (0) : size_t (random() % n); };
    // Characters that matter to XML, to numbers including "inf" and "nan", and to binding lists,
    // so that edits often give nearly valid text. The last bytes can break the UTF-8. The array
    // ends in a zero, which the - 1 at its use leaves out.
    const char alphabet[] = "<>/=\"' _0123456789.-+eEinfaMIDP[],&#;x\xC3\xA9\xF0";

    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        juce::MemoryBlock blob;
        switch (iteration % 4)
        {
            case 0: // truncated
                // The + 1 lets the cut fall anywhere from an empty block up to the complete,
                // undamaged one.
                blob = juce::MemoryBlock (valid.getData(), below (valid.getSize() + 1));
                break;
            case 1: // bit flips anywhere, the header included
            {
                blob = valid;
                // One to eight flips. Two may hit the same bit and cancel out, so now and then the
                // blob stays valid.
                for (size_t flips = 1 + below (8); flips > 0; --flips)
                    blob[below (blob.getSize())] ^= char (1 << below (8));
                break;
            }
            case 2: // the XML text rewritten in places, framed correctly
            {
                auto text = validText;
                // One to six characters are overwritten in place, so the length of the text does
                // not change.
                for (size_t edits = 1 + below (6); edits > 0; --edits)
                    text[below (text.size())] = alphabet[below (sizeof (alphabet) - 1)];
                blob = blobOfText (text);
                break;
            }
            default: // a stretch of the text repeated or cut out
            {
                auto text = validText;
                const auto start = below (text.size());
                // The stretch always ends inside the text: with 100 characters and start 90,
                // length is 0 to 9. A length of 0 leaves the text as it was.
                const auto length = below (text.size() - start);
                if (random() & 1)
                    text.insert (start, text.substr (start, length));
                else
                    text.erase (start, length);
                blob = blobOfText (text);
                break;
            }
        }

        load (processor, blob);
        expectSane (processor, "iteration " + std::to_string (iteration));
        // Controller 74 and note 60 are bound in the original state, so bindings that survive a
        // mutation are also played. The position is below 32 and so lies inside the block of 32
        // samples.
        processWithMidi (processor, { juce::MidiMessage::controllerEvent (1, 74, int (below (128))), juce::MidiMessage::noteOn (1, 60, juce::uint8 (below (128))) },
                         int (below (32)), 32);
        // A failed ASSERT in expectSane leaves only that function. Without this check the loop
        // would go on and bury the first failure under later ones.
        if (testing::Test::HasFatalFailure())
            return;
    }

    // Still a working instance whose own state round-trips.
    const auto after = saved (processor);
    // Compares against an instance that has seen none of the damaged loads, so leftovers that a
    // save does not carry over would show as a difference.
    KilnAudioProcessor fresh;
    load (fresh, after);
    EXPECT_EQ (snapshotOf (fresh), snapshotOf (processor));
}
