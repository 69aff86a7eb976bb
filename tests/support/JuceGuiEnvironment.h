#pragma once

// JUCE's GUI for a whole test executable on a (virtual) display. Register the
// environment once per executable, and link swivel_test_juce_gui:
//
//   [[maybe_unused]] auto* const juceGui = swivel_test::addJuceGuiEnvironment();

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
/** Registers JUCE's GUI for the whole suite with GoogleTest. */
::testing::Environment* addJuceGuiEnvironment();
} // namespace swivel_test
