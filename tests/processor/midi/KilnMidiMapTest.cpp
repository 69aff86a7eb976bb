/*
 * Turns raw MIDI bytes into parameter changes and checks each stage. decodeMessage makes an event
 * from the bytes, the event's type and number form the key into a KilnMidiMap, and the parameter
 * index found there decides how the value is converted. Channels play no part in the key.
 * learnBinding goes the other way and writes an event's key into the map. Both directions accept
 * just the bindings isValidBinding allows, so a damaged map cannot lead to an unknown parameter.
 */
#include "processor/midi/KilnMidiMap.h"
#include "product/KilnParameterConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace
{
using Type = KilnMidiMessageType;

constexpr uint32_t masterOnOff = 0, masterPan = 1, glideTime = 24, levelPanLaw = 22;

// Runs decoding and lookup in one step, with the message's exact length. The result is empty when
// the message is not understood, has no binding, or would give a value the parameter cannot take,
// so tests dereference it only where a change is certain.
std::optional<KilnMidiParameterChange> changeFor (std::initializer_list<uint8_t> bytes, const KilnMidiMap& map)
{
    const std::vector<uint8_t> message (bytes);
    return KilnMidiMapping::parameterChangeForMessage (message.data(), static_cast<int> (message.size()), map,
                                                       KilnMidiMapping::tableValueCheck());
}

/** The plain value a change sets (back through the parameter's range). */
float plainOf (const KilnMidiParameterChange& change)
{
    return parameterFromNormalised (change.parameterIndex, change.normalisedValue);
}

// The defaults suit tests that care about the type alone; the clamping test passes its own
// position and block length.
KilnMidiEvent decode (std::initializer_list<uint8_t> bytes, int position = 0, int blockLength = 512)
{
    const std::vector<uint8_t> message (bytes);
    return KilnMidiMapping::decodeMessage (message.data(), static_cast<int> (message.size()), position, blockLength);
}

//==============================================================================
TEST (KilnMidiMapDecoding, EachStatusDecodesAsTabled)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        Type type;
        int32_t number;
        float value;
        // Key pressure shares Type::Note with real notes, so `noteEvent` is what tells them apart.
        // It is true for note on and note off, and false for 0xA5.
        bool noteOn, noteEvent;
    };
    // clang-format off
    const Case cases[] = {
        { { 0x80, 60, 64 }, Type::Note, 60, 64.0f / 127.0f, false, true },
        { { 0x93, 60, 100 }, Type::Note, 60, 100.0f / 127.0f, true, true },
        { { 0x90, 60, 0 }, Type::Note, 60, 0.0f, false, true }, // velocity 0: a note off
        { { 0xA5, 61, 127 }, Type::Note, 61, 1.0f, false, false },
        { { 0xBF, 74, 127 }, Type::ControlChange, 74, 1.0f, false, false },
        { { 0xE0, 0, 64 }, Type::PitchBend, -1, 8192.0f / 16383.0f, false, false },
        { { 0xE9, 127, 127 }, Type::PitchBend, -1, 1.0f, false, false },
        { { 0xC0, 5, 0 }, Type::None, 0, 0.0f, false, false },    // program change
        { { 0xF8, 0, 0 }, Type::None, 0, 0.0f, false, false },    // clock
        { { 0xF0, 0x7E, 0x7F }, Type::None, 0, 0.0f, false, false }, // start of a sysex
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Pitch bend puts the low seven bits first: 0, 64 is 64 * 128 + 0 = 8192 of 16383. That is
        // slightly more than half, since a 14-bit range has no exact middle.
        const auto event = KilnMidiMapping::decodeMessage (c.bytes.data(), 3, 7, 64);
        SCOPED_TRACE (testing::Message() << "status 0x" << std::hex << int (c.bytes[0]));
        EXPECT_EQ (event.type, c.type);
        EXPECT_EQ (event.number, c.number);
        EXPECT_FLOAT_EQ (event.value, c.value);
        EXPECT_EQ (event.isNoteOn, c.noteOn);
        EXPECT_EQ (event.isNoteEvent, c.noteEvent);
        EXPECT_EQ (event.samplePosition, 7u);
    }
}

TEST (KilnMidiMapDecoding, ShortOrMalformedMessagesDecodeAsNoneWithoutReadingPastThem)
{
    const uint8_t controller[] = { 0xB0, 74, 127 };
    // The buffer holds a complete controller message and only the stated length is cut, so a
    // decoder that ignored the length would return ControlChange here.
    EXPECT_EQ (KilnMidiMapping::decodeMessage (controller, 2, 0, 64).type, Type::None);
    EXPECT_EQ (KilnMidiMapping::decodeMessage (controller, 1, 0, 64).type, Type::None);
    EXPECT_EQ (KilnMidiMapping::decodeMessage (controller, 0, 0, 64).type, Type::None);
    EXPECT_EQ (KilnMidiMapping::decodeMessage (nullptr, 3, 0, 64).type, Type::None);
    EXPECT_EQ (decode ({ 0xB0, 0x80, 10 }).type, Type::None); // data bytes are below 0x80
    EXPECT_EQ (decode ({ 0xB0, 10, 0xFF }).type, Type::None);
}

TEST (KilnMidiMapDecoding, PositionsAreClampedIntoTheBlock)
{
    // Sample positions index into the block, so the last one allowed is length - 1: 600 in a block
    // of 512 becomes 511.
    EXPECT_EQ (decode ({ 0xB0, 1, 1 }, 600, 512).samplePosition, 511u);
    EXPECT_EQ (decode ({ 0xB0, 1, 1 }, -5, 512).samplePosition, 0u);
    EXPECT_EQ (decode ({ 0xB0, 1, 1 }, 9, 0).samplePosition, 0u); // an empty block counts as one sample
}

//==============================================================================
TEST (KilnMidiMapChanges, ControllerOnMasterPanCoversItsRange)
{
    const KilnMidiMap map { { { Type::ControlChange, 10 }, masterPan } };

    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0xB0, 10, 0 }, map)), -100.0f);
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0xB0, 10, 127 }, map)), 100.0f);
    // 64 / 127 is about 0.504, and -100 + 0.504 * 200 rounds to 0.8. A seven-bit controller cannot
    // centre the pan exactly, as 63 gives -0.8.
    const auto middle = changeFor ({ 0xB0, 10, 64 }, map);
    ASSERT_TRUE (middle);
    EXPECT_EQ (middle->parameterIndex, masterPan);
    EXPECT_FLOAT_EQ (middle->normalisedValue, parameterToNormalised (masterPan, 0.8f)); // 0.787 at 0.1 resolution

    EXPECT_TRUE (changeFor ({ 0xBF, 10, 64 }, map)) << "any channel";
    EXPECT_FALSE (changeFor ({ 0xB0, 11, 64 }, map)) << "another controller";
}

TEST (KilnMidiMapChanges, PitchBendOfAnyChannelUsesItsOneKey)
{
    // Pitch bend has no controller number, so -1 stands in its place in the key. The decoder gives
    // the same -1 for each channel, which is why 0xE7 and 0xE0 both find this entry.
    const KilnMidiMap map { { { Type::PitchBend, -1 }, masterPan } };
    const auto centre = changeFor ({ 0xE7, 0, 64 }, map);
    ASSERT_TRUE (centre);
    // The bend's centre is slightly past half, but the pan's 0.1 resolution rounds the excess
    // away, so a wheel at rest gives a true centre.
    const float plain = -100.0f + 8192.0f / 16383.0f * 200.0f; // 0.0061 -> 0.0
    EXPECT_FLOAT_EQ (plainOf (*centre), std::round (plain * 10.0f) / 10.0f);
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0xE0, 127, 127 }, map)), 100.0f);
}

TEST (KilnMidiMapChanges, NotesSwitchTwoStepParametersAndLeaveKeyPressureAlone)
{
    const KilnMidiMap map { { { Type::Note, 60 }, masterOnOff } };

    // For a two-step parameter a note acts as a switch by its on or off state, not by its
    // velocity. Scaling would turn velocity 1 into 1 / 127 and leave the switch off.
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0x90, 60, 1 }, map)), 1.0f) << "any velocity switches on";
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0x80, 60, 127 }, map)), 0.0f);
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0x90, 60, 0 }, map)), 0.0f);
    // Pressure arrives while a key is held. If it counted as a note, it would alter the switch
    // between note on and note off.
    EXPECT_FALSE (changeFor ({ 0xA0, 60, 127 }, map)) << "key pressure";
}

TEST (KilnMidiMapChanges, ControllerOnSwitchTurnsOnFromHalfway)
{
    const KilnMidiMap map { { { Type::ControlChange, 20 }, masterOnOff } };
    // Controllers have no on or off state, so the value is rounded to the nearer step: 63 / 127 is
    // 0.496 and gives 0, 64 / 127 is 0.504 and gives 1.
    for (uint8_t value : { 0, 1, 63 })
        EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0xB0, 20, value }, map)), 0.0f) << int (value);
    for (uint8_t value : { 64, 100, 127 })
        EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0xB0, 20, value }, map)), 1.0f) << int (value);
}

TEST (KilnMidiMapChanges, NoteOnOtherParametersScalesVelocityAndNoteOffGivesZero)
{
    const KilnMidiMap map { { { Type::Note, 60 }, masterPan }, { { Type::Note, 62 }, glideTime }, { { Type::Note, 64 }, levelPanLaw } };

    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0x90, 60, 127 }, map)), 100.0f);
    // Note off sets the plain value 0, not the normalised one. On a range of -100 to 100 that is
    // the centre; normalised 0 would throw the pan hard left.
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0x80, 60, 127 }, map)), 0.0f) << "centre";
    // Since plain 0 is not allowed here, the message is dropped instead of being clamped to 10,
    // and the glide time keeps its value.
    EXPECT_FALSE (changeFor ({ 0x80, 62, 0 }, map)) << "plain 0 lies outside the glide time's 10..2500";
    EXPECT_TRUE (changeFor ({ 0x90, 62, 127 }, map));
    // Outside two-step parameters, key pressure scales like a velocity: 127 is 1.0 and picks the
    // last choice, 4.
    EXPECT_FLOAT_EQ (plainOf (*changeFor ({ 0xA0, 64, 127 }, map)), 4.0f) << "key pressure on a choice";
}

TEST (KilnMidiMapChanges, BrokenBindingsNeverAct)
{
    // Such entries can only come from a damaged saved state; the lookup on the
    // audio thread refuses them again.
    const KilnMidiMap map { { { Type::ControlChange, 1 }, 28u },
                            { { Type::ControlChange, 2 }, 0xFFFFFFFFu },
                            { { Type::None, 0 }, masterPan },
                            { { Type::PitchBend, 3 }, masterPan },
                            { { Type::ControlChange, 200 }, masterPan } };

    // The keys of these two entries match the messages, so only the check of the parameter index,
    // whose highest valid value is 27, stops them.
    EXPECT_FALSE (changeFor ({ 0xB0, 1, 64 }, map));
    EXPECT_FALSE (changeFor ({ 0xB0, 2, 64 }, map));
    // These statuses decode to type None with number 0, which is exactly the key of the map's
    // fourth entry. The lookup has to refuse the type itself, as a plain search would find master
    // pan.
    for (uint8_t status : { 0xF8, 0xFA, 0xF0, 0xC0, 0xD0 })
        EXPECT_FALSE (changeFor ({ status, 0, 0 }, map)) << "status " << int (status);

    // Built by hand, because the decoder gives a bend the number -1 and so could never reach the
    // entry with number 3.
    KilnMidiEvent bend;
    bend.type = Type::PitchBend;
    bend.number = 3;
    EXPECT_FALSE (KilnMidiMapping::parameterChangeForEvent (bend, map, KilnMidiMapping::tableValueCheck()));

    // This also covers controller 200, which no message can reach: the decoder rejects data bytes
    // from 0x80 up.
    EXPECT_EQ (KilnMidiMapping::validBindingsOf (map).size(), 0u);
}

TEST (KilnMidiMapChanges, ValidBindingsAreExactlyTheKnownTypesNumbersAndIndices)
{
    using KilnMidiMapping::isValidBinding;
    // The arguments are type, number and parameter index. A bend needs exactly -1, controllers and
    // notes take 0 to 127, and the index runs from 0 to 27.
    EXPECT_TRUE (isValidBinding (Type::PitchBend, -1, 0));
    EXPECT_TRUE (isValidBinding (Type::ControlChange, 0, 27));
    EXPECT_TRUE (isValidBinding (Type::Note, 127, 13));
    EXPECT_FALSE (isValidBinding (Type::PitchBend, 0, 0));
    EXPECT_FALSE (isValidBinding (Type::ControlChange, -1, 0));
    EXPECT_FALSE (isValidBinding (Type::Note, 128, 0));
    EXPECT_FALSE (isValidBinding (Type::None, 0, 0));
    // A saved number can be cast to a type that has no enumerator. The check must therefore accept
    // known types by name and not merely exclude None.
    EXPECT_FALSE (isValidBinding (static_cast<Type> (7), 0, 0));
    EXPECT_FALSE (isValidBinding (Type::ControlChange, 1, 28));
    EXPECT_FALSE (isValidBinding (Type::ControlChange, 1, -1));
}

//==============================================================================
TEST (KilnMidiMapLearning, BindsTheCandidateToTheTargetReplacingAnEarlierTarget)
{
    KilnMidiMap map { { { Type::ControlChange, 74 }, 3u } };

    // The message is the key, so one controller drives one parameter: 74 moves from 3 to 5. Its
    // channel and its value, 5 here too, have no effect on the binding.
    EXPECT_TRUE (KilnMidiMapping::learnBinding (map, decode ({ 0xB2, 74, 5 }), 5));
    EXPECT_TRUE (KilnMidiMapping::learnBinding (map, decode ({ 0xE0, 0, 0 }), 1));
    EXPECT_TRUE (KilnMidiMapping::learnBinding (map, decode ({ 0xA0, 60, 9 }), 2)) << "key pressure learns its note";

    // Comparing whole maps also shows that the old entry for 74 was overwritten and not kept
    // beside the new one.
    const KilnMidiMap expected { { { Type::PitchBend, -1 }, 1u }, { { Type::ControlChange, 74 }, 5u }, { { Type::Note, 60 }, 2u } };
    EXPECT_EQ (map, expected);
}

TEST (KilnMidiMapLearning, RefusesWhatCannotBeBound)
{
    KilnMidiMap map;
    EXPECT_FALSE (KilnMidiMapping::learnBinding (map, decode ({ 0xF8, 0, 0 }), 3)) << "clock";
    // The target index is signed so that -1 can mean that no control has the focus. It must be
    // refused before it becomes an unsigned map value, where it would turn into 0xFFFFFFFF.
    EXPECT_FALSE (KilnMidiMapping::learnBinding (map, decode ({ 0xB0, 1, 1 }), -1)) << "no focused control";
    EXPECT_FALSE (KilnMidiMapping::learnBinding (map, decode ({ 0xB0, 1, 1 }), 28));
    // A refused binding leaves the map as it was, without an empty or half-written entry.
    EXPECT_TRUE (map.empty());
}
} // namespace
