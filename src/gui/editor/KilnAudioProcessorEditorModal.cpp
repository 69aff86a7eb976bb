// The editor's modal states: no modal view, the preset browser over the
// main area, or a preset dialog in the modal viewer; the history that
// closing returns through, and presenting content in the viewer.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/window/KilnEditorWindowSize.h"
#include "gui/presets/dialogs/KilnPresetModalBuilder.h"
#include "model/presets/KilnCurrentStateURL.h"
#include "model/presets/KilnPresetController.h"
#include "processor/parameters/KilnDisplayResolution.h"

#include <optional>

namespace juce
{
namespace
{
constexpr int dismissButtonY = 4;
constexpr int dismissButtonSize = 28;
constexpr int dismissButtonRightMargin = 32;
} // namespace

bool KilnAudioProcessorEditor::setModalState (KilnModalState state, bool pushHistory, std::optional<KilnPresetDialogRequest> request)
{
    if (state == modalRecord.state && request == modalRecord.request)
        return true;
    std::shared_ptr<KilnPresetModal> dialog;
    if (state == PresetDialog)
    {
        dialog = request.has_value() ? buildPresetDialog (*request) : nullptr;
        if (dialog == nullptr)
            return false;
    }
    showModalView (state, std::move (dialog));
    if (pushHistory)
        modalHistory.push_back (modalRecord);
    modalRecord = { state, std::move (request) };
    return true;
}

void KilnAudioProcessorEditor::showModal (KilnModalState state, std::optional<KilnPresetDialogRequest> request)
{
    setModalState (state, true, std::move (request));
}

void KilnAudioProcessorEditor::popModal()
{
    while (! modalHistory.empty())
    {
        auto record = std::move (modalHistory.back());
        modalHistory.pop_back();
        if (setModalState (record.state, false, std::move (record.request)))
            return;
    }
    setModalState (NoModal, false, {});
}

void KilnAudioProcessorEditor::closeModals (unsigned count)
{
    for (unsigned closed = 0; closed < count; ++closed)
        popModal();
}

void KilnAudioProcessorEditor::showModalView (KilnModalState state, std::shared_ptr<KilnPresetModal> dialog)
{
    switch (state)
    {
        case NoModal:
            presetView->setVisible (false);
            hideModalViewer();
            controlRoom.setControlsDimmed (false, KilnEditorControls::ControlPanes::all);
            if (mainToolbar->hasItem (ForgeTaskButtonId::Presets))
                mainToolbar->getItem (ForgeTaskButtonId::Presets).setState (0, KilnTextButton::Animation::none);
            break;
        case PresetBrowser:
            hideModalViewer();
            controlRoom.setControlsDimmed (false, KilnEditorControls::ControlPanes::all);
            presetView->setVisible (true);
            controlRoom.setControlsDimmed (true, KilnEditorControls::ControlPanes::mainOnly);
            break;
        case PresetDialog:
            presetView->setVisible (false);
            presentPresetDialog (std::move (dialog));
            break;
    }
}

void KilnAudioProcessorEditor::hideModalViewer()
{
    modalViewer->closeModal();
}

std::shared_ptr<KilnPresetModal> KilnAudioProcessorEditor::buildPresetDialog (const KilnPresetDialogRequest& request)
{
    if (presetController == nullptr)
        return nullptr;
    const auto captured = captureParameterValues (processor);
    KilnPresetModal::PlainValues values {};
    for (uint32_t index = 0; index < values.size(); ++index)
        values[index] = kilnSnapToDisplayResolution (index, captured[index]);
    return presetDialogFactory (presetController, getCurrentStateURL (processor), request, values);
}

void KilnAudioProcessorEditor::presentPresetDialog (std::shared_ptr<KilnPresetModal> dialog)
{
    dialog->closeRequested.connect (this, &KilnAudioProcessorEditor::closeModals);
    dialog->openRequested.connect (this, [this] (KilnPresetDialogRequest next) { showModal (PresetDialog, std::move (next)); });
    // The shown dialog's record is the current one: going back to it rebuilds it from what it stored.
    dialog->requestStored.connect (this, [this] (KilnPresetDialogRequest kept) { modalRecord.request = std::move (kept); });
    const KilnModalViewer::ModalSettings settings { dialog->getRequest().dismissable };
    presentModalContent (std::move (dialog), settings);
}

void KilnAudioProcessorEditor::presentModalContent (std::shared_ptr<Component> content, KilnModalViewer::ModalSettings settings)
{
    const int width = advancedPaneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    // Sized first, so that the content takes the whole viewer.
    modalViewer->setBounds (0, 0, width, KilnEditorWindowSize::baseHeight);
    const bool dismissable = settings.dismissable;
    modalViewer->presentContent (std::move (content), std::move (settings));
    if (dismissable)
    {
        auto& dismiss = modalViewer->getDismissButton();
        dismiss.resetHoverState();
        dismiss.setBounds (width - dismissButtonRightMargin, dismissButtonY, dismissButtonSize, dismissButtonSize);
        dismiss.toFront (false);
    }
    controlRoom.setControlsDimmed (true, KilnEditorControls::ControlPanes::all);
}

void KilnAudioProcessorEditor::connectModalSignals()
{
    modalViewer->closeRequested.connect (this, &KilnAudioProcessorEditor::popModal);
    setPresetDialogFactory (nullptr);
}

void KilnAudioProcessorEditor::setPresetDialogFactory (PresetDialogFactory factory)
{
    presetDialogFactory = factory != nullptr ? std::move (factory) : PresetDialogFactory (&buildPresetModal);
}
} // namespace juce
