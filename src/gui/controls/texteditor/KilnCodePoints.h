#pragma once

#include "gui/controls/texteditor/KilnTextMetrics.h"

#include <juce_core/juce_core.h>

#include <string>

/** A JUCE string as code points (each character one element). */
std::u32string toCodePoints (const juce::String& text);

/** Code points as a JUCE string. */
juce::String fromCodePoints (const std::u32string& codePoints);

/** Code points as UTF-8. */
std::string utf8Of (const std::u32string& codePoints);

/** A JUCE range of positions as a text range; negative ends count as 0. */
KilnTextRange toTextRange (const juce::Range<int>& range);
