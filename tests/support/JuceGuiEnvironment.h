#pragma once

// JUCE's GUI for a whole test executable on a (virtual) display. A test
// source that includes this header (and links swivel_test_juce_gui) has it:
// the environment is registered once per executable, however many of its
// sources include the header.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
/** Registers JUCE's GUI for the whole suite with GoogleTest, on the first call only. */
::testing::Environment* addJuceGuiEnvironment();

/** The executable's one registration. */
inline ::testing::Environment* const juceGuiEnvironment = addJuceGuiEnvironment();
} // namespace swivel_test
