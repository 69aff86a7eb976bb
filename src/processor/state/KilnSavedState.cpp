/*
 * Packs the parameter values and the plug-in state element into one binary XML block and unpacks
 * such a block again. Reading narrows the data in stages: header and length, UTF-8, nesting depth,
 * then the XML parse and the root's name; a failure at one of them yields nothing. Past that point
 * a bad parameter value no longer fails the read: it is marked in its own entry and the others
 * still load.
 */
#include "processor/state/KilnSavedState.h"

#include "processor/parameters/KilnUTF8.h"
#include "processor/state/KilnSavedStateText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <string_view>

namespace KilnSavedState
{
namespace
{
// The first word of JUCE's binary XML block (AudioProcessor::copyXmlToBinary).
constexpr juce::uint32 binaryXmlMagic = 0x21324356;
constexpr int headerBytes = 8;

juce::String valueAttributeName (int index)
{
    return "_" + juce::String (index);
}

/** The XML text of a binary XML block, cut at its first zero byte; empty when
    the block is not one, too long or not UTF-8. */
std::string_view xmlTextOf (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes || sizeInBytes > maximumBytes)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return {};

    // The stored length is capped by what is really there: if it says 5000 but the blob has 1200
    // bytes, 1200 - 8 = 1192 are used. The subtraction cannot go negative, because sizes up to
    // headerBytes were refused above.
    const auto declaredLength = juce::ByteOrder::littleEndianInt (bytes + 4);
    const auto available = static_cast<juce::uint32> (sizeInBytes - headerBytes);
    const auto length = static_cast<std::size_t> (std::min (declaredLength, available));

    std::string_view text (bytes + headerBytes, length);
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    text = text.substr (0, text.find ('\0'));

    if (text.empty() || ! juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size())))
        return {};
    return text;
}

LoadedValue loadedValueOf (const juce::XmlElement& root, int index)
{
    const auto name = valueAttributeName (index);
    // Tested first because a missing attribute reads as an empty string, which would come out as
    // unreadable instead of absent.
    if (! root.hasAttribute (name))
        return {};

    const auto text = root.getStringAttribute (name).toStdString();
    if (const auto number = KilnSavedStateText::finiteFloatOf (text))
        return { LoadedValue::Kind::number, *number };
    return { LoadedValue::Kind::unreadable, 0.0f };
}
} // namespace

void write (juce::MemoryBlock& destination, const std::array<float, numParameters>& normalisedValues,
            const juce::XmlElement& pluginState)
{
    juce::XmlElement root (rootName);
    // The root takes ownership of its child and deletes it, so it gets a copy and the caller keeps
    // its own element.
    root.addChildElement (new juce::XmlElement (pluginState));

    for (int i = 0; i < numParameters; ++i)
        root.setAttribute (valueAttributeName (i), static_cast<double> (normalisedValues[static_cast<std::size_t> (i)]));

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    destination.swapWith (block);
}

std::optional<Contents> read (const void* data, int sizeInBytes)
{
    try
    {
        const auto text = xmlTextOf (data, sizeInBytes);
        if (text.empty() || ! KilnSavedStateText::nestingWithin (text, KilnSavedStateText::maximumNestingDepth))
            return std::nullopt;

        auto root = juce::parseXML (juceStringFromUTF8 (text));
        if (root == nullptr || ! root->hasTagName (rootName))
            return std::nullopt;

        Contents contents;
        for (int i = 0; i < numParameters; ++i)
            contents.values[static_cast<std::size_t> (i)] = loadedValueOf (*root, i);

        // Copied because root, which owns the child, is destroyed on return.
        if (auto* pluginState = root->getChildByName ("PluginState"))
            contents.pluginState = std::make_unique<juce::XmlElement> (*pluginState);

        return contents;
    }
    catch (...)
    {
        return std::nullopt; // out of memory while reading: as unreadable
    }
}
} // namespace KilnSavedState
