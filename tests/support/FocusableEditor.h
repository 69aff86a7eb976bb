#pragma once

// A bare plug-in editor that wants the keyboard focus: the place a control
// hands the focus back to, for suites that need no real editor.
//
//   swivel_test::FocusableEditor editor (processor);
//   editor.addAndMakeVisible (control);

#include <juce_audio_processors/juce_audio_processors.h>

namespace swivel_test
{
struct FocusableEditor : juce::AudioProcessorEditor
{
    explicit FocusableEditor (juce::AudioProcessor& processor) : juce::AudioProcessorEditor (processor)
    {
        setWantsKeyboardFocus (true);
    }
};
} // namespace swivel_test
