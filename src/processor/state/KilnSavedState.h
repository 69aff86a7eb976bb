#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <optional>

/** The blob the host keeps in its project: JUCE's binary XML block
    (AudioProcessor::copyXmlToBinary) around the document

    @code
    <MYPLUGINSETTINGS _0="1.0" _1="0.5" ... _27="0.5">
      <PluginState LastPresetRecorded="" InstantiationVersion="3.15.0" ParameterLockStates="{...}"/>
    </MYPLUGINSETTINGS>
    @endcode

    with the "PluginState" element (KilnPluginState) as the root's first child
    and one root attribute per parameter: "_" + the parameter index, holding its
    normalised value written with JUCE's double serialisation, which reads back
    to the same float. The index names the value in every plug-in format, so a
    state saved by one format loads in another.

    Reading is defensive, since the blob comes from a file: anything that is not
    a binary XML block, longer than maximumBytes, nested deeper than a state can
    be, not XML, or rooted elsewhere reads as nothing; a value attribute that is
    not a plain finite number reads as unreadable, so that it never reaches the
    parameter's rounding. Reading never throws but std::bad_alloc.

    Threads: any thread but the audio thread (allocates).
*/
namespace KilnSavedState
{
constexpr int numParameters = 28;

/** Blobs longer than this are not read (a real state is a few kilobytes). */
constexpr int maximumBytes = 1024 * 1024;

/** The root element's name. */
constexpr const char* rootName = "MYPLUGINSETTINGS";

/** One parameter's entry in a loaded state. */
struct LoadedValue
{
    enum class Kind
    {
        absent,    ///< no attribute: the parameter keeps its value
        number,    ///< `normalisedValue` holds it (not yet clamped)
        unreadable ///< not a finite number a float can hold
    };

    Kind kind = Kind::absent;
    float normalisedValue = 0.0f;
};

/** What a readable state holds. */
struct Contents
{
    std::array<LoadedValue, numParameters> values;
    std::unique_ptr<juce::XmlElement> pluginState; ///< the first "PluginState" child, copied; may be null
};

/** The state blob of the parameter values (normalised, index order) and the
    "PluginState" element; appended to nothing: `destination` is replaced. */
void write (juce::MemoryBlock& destination, const std::array<float, numParameters>& normalisedValues,
            const juce::XmlElement& pluginState);

/** The contents of a blob, or nothing when it cannot be read (see above). */
std::optional<Contents> read (const void* data, int sizeInBytes);
} // namespace KilnSavedState
