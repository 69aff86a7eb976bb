/*
 * Decodes raw MIDI bytes into an event, looks up its key in the binding map, and turns its value
 * into a plain parameter value that is checked before it is normalised. A stage that finds nothing
 * usable answers with None or an empty optional, so a caller gets either a complete change or
 * none. Learning, filtering and lookup share isValidBinding(), which keeps a bound index within
 * lastParameterIndex before the parameter table is read with it.
 */
#include "processor/midi/KilnMidiMap.h"

#include "processor/parameters/KilnDisplayResolution.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterRange.h"
#include "product/KilnParameterTable.h"

#include <algorithm>

namespace
{
constexpr uint8_t noteOff = 0x80, noteOn = 0x90, keyPressure = 0xA0, controlChange = 0xB0, pitchBend = 0xE0;

bool isDataByte (uint8_t byte) noexcept
{
    return byte < 0x80;
}

uint32_t clampedPosition (int samplePosition, int blockLength) noexcept
{
    // Keeps the upper bound at 0 or more, as std::clamp requires: length 0 gives position 0, and
    // position 600 in a block of 512 gives 511.
    const int last = std::max (blockLength, 1) - 1;
    return static_cast<uint32_t> (std::clamp (samplePosition, 0, last));
}

int32_t stepsOf (uint32_t index) noexcept
{
    const auto count = parameterInfoTable[index].valueCount;
    return count < 2 ? 1 : static_cast<int32_t> (count);
}

/** The plain value an event asks for, before the parameter's own check; nothing
    for key pressure on a switch. */
std::optional<float> plainValueForEvent (const KilnMidiEvent& event, uint32_t index) noexcept
{
    const bool isNote = event.type == KilnMidiMessageType::Note;

    // Switches come before the general note rules, so velocity is not scaled: a note on with
    // velocity 1 still gives a full 1.
    if (isNote && stepsOf (index) == 2)
    {
        if (! event.isNoteEvent)
            return std::nullopt;
        return event.isNoteOn ? 1.0f : 0.0f;
    }

    // This is plain 0, not minValue; where the range leaves out 0, the later value check drops the
    // change.
    if (isNote && event.isNoteEvent && ! event.isNoteOn)
        return 0.0f;

    const auto& info = parameterInfoTable[index];
    const float value = std::clamp (event.value, 0.0f, 1.0f);
    // With a range of -100 to 100, controller 64 gives 64 / 127 = 0.504, hence about 0.787, which
    // snaps to 0.8 at a resolution of 0.1.
    const float plain = info.minValue + value * (info.maxValue - info.minValue);
    return kilnSnapToDisplayResolution (index, plain);
}

class TableValueCheck final : public KilnMidiValueCheck
{
public:
    bool isValueEnabled (uint32_t index, float plainValue) const noexcept override
    {
        if (index > KilnMidiMapping::lastParameterIndex)
            return false;

        const auto& info = parameterInfoTable[index];
        const auto position = static_cast<uint32_t> (kilnRoundHalfAway (plainValue));
        // A position past the end of the exclusion list counts as not excluded, leaving the range
        // test to decide.
        if (position < info.excludedValues.size() && info.excludedValues[position])
            return false;
        return info.minValue <= plainValue && plainValue <= info.maxValue;
    }
};
} // namespace

namespace KilnMidiMapping
{
KilnMidiEvent decodeMessage (const uint8_t* data, int numBytes, int samplePosition, int blockLength) noexcept
{
    KilnMidiEvent event;
    event.samplePosition = clampedPosition (samplePosition, blockLength);

    // The length is tested before the data bytes are read. Two-byte messages such as program
    // change also end here, as None with a valid position.
    if (data == nullptr || numBytes < 3 || ! isDataByte (data[1]) || ! isDataByte (data[2]))
        return event;

    // Drops the channel, so 0xB0 and 0xB5 both decode as a control change and share one binding.
    const auto status = static_cast<uint8_t> (data[0] & 0xF0);
    const float byteValue = static_cast<float> (data[2]) / 127.0f;

    switch (status)
    {
        case noteOff:
        case noteOn:
        case keyPressure:
            event.type = KilnMidiMessageType::Note;
            event.number = data[1];
            event.value = byteValue;
            event.isNoteEvent = status != keyPressure;
            // A note on with velocity 0 is MIDI's other form of note off; isNoteEvent stays true,
            // so it acts as a release.
            event.isNoteOn = status == noteOn && data[2] != 0;
            break;

        case controlChange:
            event.type = KilnMidiMessageType::ControlChange;
            event.number = data[1];
            event.value = byteValue;
            break;

        case pitchBend:
            event.type = KilnMidiMessageType::PitchBend;
            event.number = -1;
            // Data byte 2 holds the upper seven bits: the centre, bytes 0 and 64, gives 8192 /
            // 16383, just above 0.5.
            event.value = std::min (static_cast<float> (data[2] * 128 + data[1]) / 16383.0f, 1.0f);
            break;

        default:
            break;
    }
    return event;
}

// The 64-bit arguments hold both unsigned map indices and signed targets unchanged, so 4294967295
// stays too large and -1 stays negative.
bool isValidBinding (KilnMidiMessageType type, int64_t number, int64_t parameterIndex) noexcept
{
    if (parameterIndex < 0 || parameterIndex > static_cast<int64_t> (lastParameterIndex))
        return false;

    switch (type)
    {
        case KilnMidiMessageType::PitchBend: return number == -1;
        case KilnMidiMessageType::ControlChange:
        case KilnMidiMessageType::Note: return number >= 0 && number <= 127;
        case KilnMidiMessageType::None: break;
    }
    return false;
}

std::optional<KilnMidiParameterChange> parameterChangeForEvent (const KilnMidiEvent& event, const KilnMidiMap& map,
                                                                const KilnMidiValueCheck& check) noexcept
{
    const auto binding = map.find ({ event.type, event.number });
    if (binding == map.end() || ! isValidBinding (event.type, event.number, binding->second))
        return std::nullopt;

    const uint32_t index = binding->second;
    const auto plain = plainValueForEvent (event, index);
    if (! plain || ! check.isValueEnabled (index, *plain))
        return std::nullopt;

    return KilnMidiParameterChange { index, parameterToNormalised (index, *plain) };
}

std::optional<KilnMidiParameterChange> parameterChangeForMessage (const uint8_t* data, int numBytes,
                                                                  const KilnMidiMap& map,
                                                                  const KilnMidiValueCheck& check) noexcept
{
    return parameterChangeForEvent (decodeMessage (data, numBytes, 0, 1), map, check);
}

bool learnBinding (KilnMidiMap& map, const KilnMidiEvent& candidate, int32_t targetIndex)
{
    // Rejects negative targets before the cast below could wrap them into large indices.
    if (! isValidBinding (candidate.type, candidate.number, targetIndex))
        return false;

    map[{ candidate.type, candidate.number }] = static_cast<uint32_t> (targetIndex);
    return true;
}

KilnMidiMap validBindingsOf (const KilnMidiMap& map)
{
    KilnMidiMap valid;
    // The source is already in key order, so the hint at the end makes each insertion amortised
    // constant time.
    for (const auto& [key, index] : map)
        if (isValidBinding (key.first, key.second, index))
            valid.emplace_hint (valid.end(), key, index);
    return valid;
}

const KilnMidiValueCheck& tableValueCheck() noexcept
{
    static const TableValueCheck check;
    return check;
}
} // namespace KilnMidiMapping
