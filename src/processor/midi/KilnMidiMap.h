#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

/** MIDI learn bindings and the routine that turns one incoming MIDI message
    into a parameter change.

    A binding ties a key {message type, number} to a parameter index: a
    controller (number = controller 0..127), a note (number = note 0..127; note
    on, note off and polyphonic key pressure all count as that note) or the
    pitch bend of any channel (number -1). One key binds at most one parameter;
    several keys may bind the same parameter. The processor names these types
    `KilnAudioProcessor::MidiMessageType`, `MidiMap` and `MidiEvent`.

    What a bound message does to its parameter:
    - a note bound to a two-step parameter (a switch): note on sets it on (1),
      note off sets it off (0), key pressure does nothing;
    - a note off bound to any other parameter sets plain value 0 (the centre of
      master pan; outside the glide time's range, so nothing there);
    - everything else moves the parameter to min + value x (max - min), rounded
      to its display resolution (controller 64 on master pan gives 0.8).
    A value the parameter does not allow (excluded or outside the range)
    changes nothing.

    Only well-formed bindings ever act: a known type, a number that type can
    carry and a parameter index 0..27 (isValidBinding). Maps read from a saved
    state are filtered with it, and the audio thread's lookup checks it again,
    so a damaged map can neither reach a parameter that does not exist nor
    match clock, sysex or other messages without a binding type.

    @code
    KilnMidiMap map { { { KilnMidiMessageType::ControlChange, 74 }, 1u } };
    const uint8_t message[] = { 0xB0, 74, 127 };
    auto change = KilnMidiMapping::parameterChangeForMessage (message, 3, map, KilnMidiMapping::tableValueCheck());
    // change->parameterIndex == 1, change->normalisedValue == 1.0f (master pan at 100)
    @endcode

    Threads: decoding and the lookups allocate nothing and run on the audio
    thread; learnBinding() inserts into a map and may allocate.
*/
enum class KilnMidiMessageType : int32_t
{
    PitchBend = 0,     ///< status 0xE0 to 0xEF
    ControlChange = 1, ///< status 0xB0 to 0xBF
    Note = 2,          ///< note off 0x80.., note on 0x90.., polyphonic key pressure 0xA0..
    None = 3           ///< every other message; never bound
};

/** {message type, number}: ordered by type first, number second. */
using KilnMidiKey = std::pair<KilnMidiMessageType, int32_t>;

/** The bindings: key -> parameter index, in key order. */
using KilnMidiMap = std::map<KilnMidiKey, uint32_t>;

/** One decoded MIDI message. */
struct KilnMidiEvent
{
    uint32_t samplePosition = 0; ///< within the block
    KilnMidiMessageType type = KilnMidiMessageType::None;
    int32_t number = 0;       ///< controller or note number, -1 for pitch bend
    float value = 0.0f;       ///< 0..1: data byte 2 / 127, or the 14-bit bend / 16383
    bool isNoteOn = false;    ///< a note on with a velocity above 0
    bool isNoteEvent = false; ///< note on or note off (false for key pressure)
};

/** The change a MIDI message causes: the parameter and its new normalised value. */
struct KilnMidiParameterChange
{
    uint32_t parameterIndex = 0;
    float normalisedValue = 0.0f;

    bool operator== (const KilnMidiParameterChange&) const = default;
};

/** Whether a parameter allows a plain value. The processor answers with its
    parameters (excluded values may change with the channel configuration);
    tableValueCheck() answers from the parameter table. Must not allocate,
    lock or throw: it runs on the audio thread. */
class KilnMidiValueCheck
{
public:
    virtual ~KilnMidiValueCheck() = default;
    virtual bool isValueEnabled (uint32_t parameterIndex, float plainValue) const noexcept = 0;
};

namespace KilnMidiMapping
{
/** The highest parameter index a binding may name. */
constexpr uint32_t lastParameterIndex = 27;

/** Decodes one MIDI message.
    @param data            the message bytes (status first)
    @param numBytes        how many bytes `data` holds; a channel message with
                           fewer than three bytes, or with a data byte of 0x80 or
                           more, decodes as None (never read past the message)
    @param samplePosition  its position in the block; clamped into [0, L - 1]
                           with L the larger of `blockLength` and 1 */
KilnMidiEvent decodeMessage (const uint8_t* data, int numBytes, int samplePosition, int blockLength) noexcept;

/** True for a binding that can act: PitchBend with number -1, ControlChange or
    Note with number 0..127, and a parameter index 0..27. */
bool isValidBinding (KilnMidiMessageType type, int64_t number, int64_t parameterIndex) noexcept;

/** The change a decoded event causes under a map, or nothing when its key is
    unbound, the binding is not valid, key pressure meets a switch, or the
    parameter does not allow the value. Allocates nothing. */
std::optional<KilnMidiParameterChange> parameterChangeForEvent (const KilnMidiEvent& event, const KilnMidiMap& map,
                                                                const KilnMidiValueCheck& check) noexcept;

/** decodeMessage() then parameterChangeForEvent(): the change one MIDI message
    causes (its sample position does not matter here). */
std::optional<KilnMidiParameterChange> parameterChangeForMessage (const uint8_t* data, int numBytes,
                                                                  const KilnMidiMap& map,
                                                                  const KilnMidiValueCheck& check) noexcept;

/** MIDI learn: binds the candidate's key to `targetIndex`, replacing what the
    key was bound to. Returns false, changing nothing, for a None candidate or
    a binding that would not be valid (a target of -1 included). May allocate. */
bool learnBinding (KilnMidiMap& map, const KilnMidiEvent& candidate, int32_t targetIndex);

/** The map without the entries isValidBinding() rejects. */
KilnMidiMap validBindingsOf (const KilnMidiMap& map);

/** The parameter table's rule: outside the range or an excluded value index
    is not allowed. */
const KilnMidiValueCheck& tableValueCheck() noexcept;
} // namespace KilnMidiMapping
