#pragma once

#include "processor/midi/KilnMidiMap.h"

#include <array>
#include <cstddef>
#include <string>

/** The JSON texts the plug-in state keeps in two of its attributes.

    "ParameterLockStates": an object with the 28 keys "0" to "27" and boolean
    values, compact, keys in text order ("0", "1", "10", "11", ... "9"):
    @code
    {"0":false,"1":true,"10":false,...,"9":false}
    @endcode

    "MidiMap": an array with one element [[type, number], index] per binding,
    compact, in map order (type 0 pitch bend, 1 controller, 2 note; number -1
    for pitch bend):
    @code
    [[[0,-1],1],[[1,74],3]]
    @endcode

    Reading never throws: a text that is not JSON, too long or nested too
    deeply reads as empty (all locks off, no bindings).

    Plain C++ over nlohmann json; any thread but the audio thread (allocates).
*/
namespace KilnPluginStateFormat
{
/** One flag per parameter index: on = the parameter keeps its value when a preset is applied. */
using LockStates = std::array<bool, 28>;

/** Texts longer than this are not read (a real map holds at most 257 bindings). */
constexpr std::size_t maximumTextLength = 64 * 1024;

/** JSON nested deeper than this is not read (a map entry is 3 levels deep). */
constexpr int maximumNestingDepth = 8;

/** The "ParameterLockStates" text of 28 flags. */
std::string lockStatesToText (const LockStates& locks);

/** The flags of a "ParameterLockStates" text: a text that cannot be read gives
    28 false values; otherwise "0" to "27" are read in index order and a key that
    is missing or not a boolean ends the reading, leaving it and all later flags
    false. */
LockStates lockStatesFromText (const std::string& text);

/** The "MidiMap" text of a map; only valid bindings are written
    (KilnMidiMapping::isValidBinding). */
std::string midiMapToText (const KilnMidiMap& map);

/** The bindings of a "MidiMap" text. An empty text, or one that is not a JSON
    array, gives no bindings. Elements are read in order, a later one replacing
    an earlier one with the same key; an element that is not [[integer, integer],
    integer] ends the reading (what was read before it stays); an element of
    that shape that is not a valid binding (type None or unknown, a number the
    type cannot carry, an index above 27) is skipped. */
KilnMidiMap midiMapFromText (const std::string& text);
} // namespace KilnPluginStateFormat
