/*
 * Converts between JUCE strings, code points and UTF-8, and turns signed JUCE ranges into unsigned
 * text ranges.
 */
#include "gui/controls/texteditor/KilnCodePoints.h"

#include <algorithm>

std::u32string toCodePoints (const juce::String& text)
{
    std::u32string codePoints;
    codePoints.reserve (static_cast<std::size_t> (text.length()));
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        codePoints.push_back (static_cast<char32_t> (p.getAndAdvance()));
    return codePoints;
}

juce::String fromCodePoints (const std::u32string& codePoints)
{
    // The pointer constructor reads up to the terminating zero, so a zero element inside the text
    // would end the string there.
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (codePoints.c_str())));
}

std::string utf8Of (const std::u32string& codePoints)
{
    return fromCodePoints (codePoints).toStdString();
}

KilnTextRange toTextRange (const juce::Range<int>& range)
{
    // Clamping comes before the cast, since a negative int would become a huge size: -3 to 5 gives
    // 0 to 5.
    return { static_cast<std::size_t> (std::max (0, range.getStart())), static_cast<std::size_t> (std::max (0, range.getEnd())) };
}
