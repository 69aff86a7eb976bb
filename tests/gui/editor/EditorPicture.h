#pragma once

// An editor opened on a processor of its own with the preferences a test
// chooses, brought to a state, and its next full frame written as a
// picture. Install FrameCapture::onFrameDrawn as the frameDrawn seam first.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "FrameCapture.h"
#include "support/EditorHarness.h"
#include "support/JuceImagePng.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace swivel_test
{
/** Sets the preferences with `prefer` in a fresh configuration folder,
    opens an editor (no audio), lets `show` act on it once it has drawn, and
    writes the first full frame drawn afterwards as png/<name>.png. Returns
    that frame; a null image, with a failure, when none came. */
inline juce::Image writeEditorPicture (const std::string& name,
                                       const std::function<void (juce::KilnUserPrefs::PrefRegistry&)>& prefer,
                                       const std::function<void (juce::KilnAudioProcessorEditor&)>& show)
{
    SCOPED_TRACE (name);
    TempConfigHome configHome;
    {
        juce::KilnUserPrefs::PrefRegistry preferences;
        prefer (preferences);
    }
    EditorHarness harness (TestSignal::silence, false);
    auto& editor = harness.openEditor();
    if (! harness.waitForPasses (2))
    {
        ADD_FAILURE() << "no first frame";
        return {};
    }
    show (editor);
    auto& capture = FrameCapture::get();
    if (! harness.waitForPasses (3) || ! capture.takeFrameOfWidth (editor, editor.getWidth()))
    {
        ADD_FAILURE() << "no frame after the change";
        return {};
    }
    auto image = capture.image();
    EXPECT_TRUE (writeJuceImagePng (image, name));
    return image;
}
} // namespace swivel_test
