// The editor state that outlives a window: what the advanced pane asks of
// the editor, the window size and scale, and the editor's copy of the MIDI
// map.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/window/KilnEditorWindowSize.h"

#include <cmath>

namespace juce
{
//==============================================================================
float KilnAudioProcessorEditor::storedWindowScale() const
{
    return float (preferences.uiScale.getValue()) * 0.01f;
}

void KilnAudioProcessorEditor::fitEditorToPane (bool open)
{
    rootLayer.setBounds (0, 0, open ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth,
                         KilnEditorWindowSize::baseHeight);
    midiLearn.fitOverlayToParent();
    sketchHost.settings.paneOpen.set (open ? 1 : 0);
}

void KilnAudioProcessorEditor::recordPaneState (bool open)
{
    processor.getPluginState().setAdvancedPaneOpen (open);
}

void KilnAudioProcessorEditor::showAdvancedControlsButton (bool on)
{
    if (taskButtons != nullptr && taskButtons->getButtons().count (ForgeTaskButtonId::AdvancedControls) != 0)
        taskButtons->getButton (ForgeTaskButtonId::AdvancedControls).setState (on ? 1u : 0u, KilnTextButton::Animation::none);
}

//==============================================================================
bool KilnAudioProcessorEditor::applyWindowScale (bool open, float scale)
{
    if (! std::isfinite (scale))
        return false;
    const bool limitedHost = processor.wrapperType == AudioProcessor::wrapperType_AAX;
    const auto size = KilnEditorWindowSize::forPane (open, scale, limitedHost);
    // The render pass takes the scale from here every frame; the GPU renderer
    // belongs to the render thread, which may be replacing it.
    uiScale.store (size.scale);
    requestedSize = { size.width, size.height };
    setBounds (getX(), getY(), size.width, size.height);
    resized();
    if (getWidth() == size.width && getHeight() == size.height)
    {
        tellBannerZoom (size, size.scale, open);
        return true;
    }

    const int base = advancedPane.isOpen() ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    const float kept = float (getWidth()) / float (base);
    uiScale.store (kept);
    requestedSize = { getWidth(), getHeight() };
    resized();
    tellBannerZoom (size, kept, advancedPane.isOpen());
    return false;
}

void KilnAudioProcessorEditor::tellBannerZoom (const KilnEditorWindowSize& limits, float scale, bool paneOpen)
{
    if (bannerToolbar == nullptr)
        return;
    const int paneCode = paneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    bannerToolbar->setZoomDisplay (int (std::lround (scale * 100.0f)), limits.minimum, limits.maximum, paneCode);
}

//==============================================================================
void KilnAudioProcessorEditor::reloadMidiMap()
{
    midiMap = processor.getPluginState().getMidiMap();
}
} // namespace juce
