// What the modal stack asks of the window: dimming the controls, the preset
// browser's visibility, the Presets button, the preset controller, the
// current state and the area the modal viewer covers.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/window/KilnEditorWindowSize.h"
#include "model/presets/KilnCurrentStateURL.h"

namespace juce
{
void KilnAudioProcessorEditor::dimControls (bool dimmed, KilnEditorModalStack::DimmedControls which)
{
    using Panes = KilnEditorControls::ControlPanes;
    controlRoom.setControlsDimmed (dimmed, which == KilnEditorModalStack::DimmedControls::all ? Panes::all : Panes::mainOnly);
}

void KilnAudioProcessorEditor::showPresetBrowser (bool shown)
{
    presetView->setVisible (shown);
}

void KilnAudioProcessorEditor::releasePresetsButton()
{
    if (mainToolbar->hasItem (ForgeTaskButtonId::Presets))
        mainToolbar->getItem (ForgeTaskButtonId::Presets).setState (0, KilnTextButton::Animation::none);
}

std::shared_ptr<KilnPresetController> KilnAudioProcessorEditor::getDialogPresetController()
{
    return presetController;
}

String KilnAudioProcessorEditor::currentStatePresetURL()
{
    return getCurrentStateURL (processor);
}

KilnPresetURL::ParameterValues KilnAudioProcessorEditor::currentPlainValues()
{
    return captureParameterValues (processor);
}

Rectangle<int> KilnAudioProcessorEditor::getModalArea() const
{
    const int width = advancedPane.isOpen() ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    return { 0, 0, width, KilnEditorWindowSize::baseHeight };
}
} // namespace juce
