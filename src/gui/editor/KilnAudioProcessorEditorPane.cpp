// The editor state that outlives a window: the advanced pane and the window
// size it needs, and the editor's copy of the MIDI map.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/editor/window/KilnEditorWindowSize.h"

#include <cmath>

namespace juce
{
//==============================================================================
void KilnAudioProcessorEditor::setAdvancedPaneOpen (bool open, bool force)
{
    if (! force && open == advancedPaneOpen)
        return;
    const float scale = float (preferences.uiScale.getValue()) * 0.01f;
    if (open)
        snapAdvancedPaneAnimations();
    if (force)
        setAdvancedPaneButton (open ? 1 : 0);
    // Noted before the layer hides: hiding it hands the focus elsewhere.
    const bool paneHadFocus = ! open && advancedPaneHoldsFocus();

    if (applyWindowScale (open, scale))
    {
        rootLayer.setBounds (0, 0, open ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth,
                             KilnEditorWindowSize::baseHeight);
        midiLearn.fitOverlayToParent();
        sketchHost.settings.paneOpen.set (open ? 1 : 0);
        advancedPaneLayer.setVisible (open);
        processor.getPluginState().setAdvancedPaneOpen (open);
        advancedPaneOpen = open;
    }
    else
    {
        setAdvancedPaneButton (open ? 0 : 1);
    }
    if (paneHadFocus)
        moveFocusOutOfAdvancedPane();
}

void KilnAudioProcessorEditor::snapAdvancedPaneAnimations()
{
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr && KilnEditorControlKinds::inAdvancedPane (control->info))
        {
            for (auto& animation : control->painter->animations)
                animation.snapNext = true;
            control->needsRepaint.store (true);
        }
}

bool KilnAudioProcessorEditor::advancedPaneHoldsFocus() const
{
    auto* focused = Component::getCurrentlyFocusedComponent();
    return focused != nullptr && advancedPaneLayer.isParentOf (focused) && isParentOf (focused);
}

void KilnAudioProcessorEditor::moveFocusOutOfAdvancedPane()
{
    if (getWantsKeyboardFocus() && isEnabled())
        grabKeyboardFocus();
    else if (auto* focused = Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

void KilnAudioProcessorEditor::setAdvancedPaneButton (int state)
{
    if (taskButtons != nullptr && taskButtons->getButtons().count (ForgeTaskButtonId::AdvancedControls) != 0)
        taskButtons->getButton (ForgeTaskButtonId::AdvancedControls).setState (unsigned (state), KilnTextButton::Animation::none);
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

    const int base = advancedPaneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    const float kept = float (getWidth()) / float (base);
    uiScale.store (kept);
    requestedSize = { getWidth(), getHeight() };
    resized();
    tellBannerZoom (size, kept, advancedPaneOpen);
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
