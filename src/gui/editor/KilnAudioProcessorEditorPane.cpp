// The editor state that outlives a window: the advanced pane and the window
// size it needs, the parameter locks and the editor's copy of the MIDI map.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/KilnEditorWindowSize.h"

#include <cmath>

namespace juce
{
namespace
{
bool isAdvancedPaneRow (const KilnParameterInfo& row)
{
    return row.pane == 2 || row.pane == 3;
}
} // namespace

//==============================================================================
void KilnAudioProcessorEditor::setAdvancedPaneOpen (bool open, bool force)
{
    if (! force && open == advancedPaneOpen)
        return;
    const float scale = float (preferences.uiScale.getValue()) * 0.01f;
    if (open)
    {
        for (const auto& control : controls)
            if (control != nullptr && isAdvancedPaneRow (control->info))
            {
                for (auto& animation : control->painter->animations)
                    animation.snapNext = true;
                control->needsRepaint.store (true);
            }
        if (force)
            setAdvancedPaneButton (1);
    }
    else if (force)
    {
        setAdvancedPaneButton (0);
    }

    if (! applyWindowScale (open, scale))
    {
        setAdvancedPaneButton (open ? 0 : 1);
    }
    else
    {
        rootLayer.setBounds (0, 0, open ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth,
                             KilnEditorWindowSize::baseHeight);
        sketchHost.settings.paneOpen.set (open ? 1 : 0);
        advancedPaneLayer.setVisible (open);
        processor.getPluginState().setAdvancedPaneOpen (open);
        advancedPaneOpen = open;
    }
    if (! open)
        moveFocusOutOfAdvancedPane();
}

void KilnAudioProcessorEditor::moveFocusOutOfAdvancedPane()
{
    auto* focused = Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused == &advancedPaneLayer || ! advancedPaneLayer.isParentOf (focused)
        || ! isParentOf (focused))
        return;
    if (getWantsKeyboardFocus() && isEnabled())
        grabKeyboardFocus();
    else
        focused->giveAwayKeyboardFocus();
}

void KilnAudioProcessorEditor::setAdvancedPaneButton (int)
{
}

//==============================================================================
bool KilnAudioProcessorEditor::applyWindowScale (bool open, float scale)
{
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
        tellBannerZoom (size.scale);
        return true;
    }

    const int base = advancedPaneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    const float kept = float (getWidth()) / float (base);
    uiScale.store (kept);
    requestedSize = { getWidth(), getHeight() };
    resized();
    tellBannerZoom (kept);
    return false;
}

void KilnAudioProcessorEditor::tellBannerZoom (float)
{
}

//==============================================================================
KilnPluginStateFormat::LockStates KilnAudioProcessorEditor::readParameterLockStates() const
{
    return processor.getPluginState().readParameterLockStates();
}

void KilnAudioProcessorEditor::applyParameterLockStates (const KilnPluginStateFormat::LockStates& flags)
{
    auto shown = flags;
    for (size_t index = 0; index < flags.size(); ++index)
    {
        auto& control = controls.at (index);
        if (control == nullptr)
            continue;
        control->setLocked (flags[index]);
        shown[index] = control->painter->data.staged().locked;
    }
    if (shown != flags)
        processor.getPluginState().setParameterLockStates (shown);
}

void KilnAudioProcessorEditor::reloadMidiMap()
{
    midiMap = processor.getPluginState().getMidiMap();
}
} // namespace juce
