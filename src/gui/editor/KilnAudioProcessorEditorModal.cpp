// The editor's modal states: no modal view, the preset browser over the
// main area, or a preset dialog in the modal viewer; the history that
// closing returns through, and presenting content in the viewer.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/KilnEditorWindowSize.h"
#include "gui/presets/dialogs/KilnPresetModalBuilder.h"
#include "model/presets/KilnCurrentStateURL.h"
#include "model/presets/KilnPresetController.h"
#include "processor/parameters/KilnDisplayResolution.h"

#include <algorithm>

namespace juce
{
namespace
{
constexpr int dismissButtonY = 4;
constexpr int dismissButtonSize = 28;
constexpr int dismissButtonRightMargin = 32;

bool sameModalSettings (const KilnModalViewer::ModalSettings& a, const KilnModalViewer::ModalSettings& b)
{
    return a.dismissable == b.dismissable && a.values.size() == b.values.size()
           && std::equal (a.values.begin(), a.values.end(), b.values.begin(),
                          [] (const auto& x, const auto& y) { return x.first == y.first && x.second == y.second; });
}
} // namespace

bool KilnAudioProcessorEditor::setModalState (KilnModalState state, bool pushHistory, KilnModalViewer::ModalSettings settings)
{
    if (state == modalRecord.state && sameModalSettings (settings, modalRecord.settings))
        return true;
    std::shared_ptr<KilnPresetModal> dialog;
    if (state == PresetDialog)
    {
        dialog = buildPresetDialog (settings);
        if (dialog == nullptr)
            return false;
    }
    showModalView (state, std::move (dialog));
    if (pushHistory)
        modalHistory.push_back (modalRecord);
    modalRecord = { state, std::move (settings) };
    return true;
}

void KilnAudioProcessorEditor::showModal (KilnModalState state, KilnModalViewer::ModalSettings settings)
{
    setModalState (state, true, std::move (settings));
}

void KilnAudioProcessorEditor::popModal()
{
    while (! modalHistory.empty())
    {
        auto record = std::move (modalHistory.back());
        modalHistory.pop_back();
        if (setModalState (record.state, false, std::move (record.settings)))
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
            setControlsDimmed (false, ControlPanes::all);
            if (mainToolbar->hasItem (ForgeTaskButtonId::Presets))
                mainToolbar->getItem (ForgeTaskButtonId::Presets).setState (0, KilnTextButton::Animation::none);
            break;
        case PresetBrowser:
            hideModalViewer();
            setControlsDimmed (false, ControlPanes::all);
            presetView->setVisible (true);
            setControlsDimmed (true, ControlPanes::mainOnly);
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

void KilnAudioProcessorEditor::setControlsDimmed (bool dimmed, ControlPanes panes)
{
    for (const auto& control : controls)
        if (control != nullptr && (panes == ControlPanes::all || control->info.pane == 0))
            control->setDimmed (dimmed);
}

std::shared_ptr<KilnPresetModal> KilnAudioProcessorEditor::buildPresetDialog (const KilnModalViewer::ModalSettings& settings)
{
    if (presetController == nullptr)
        return nullptr;
    const auto captured = captureParameterValues (processor);
    KilnPresetModal::PlainValues values {};
    for (uint32_t index = 0; index < values.size(); ++index)
        values[index] = kilnSnapToDisplayResolution (index, captured[index]);
    return presetDialogFactory (presetController, getCurrentStateURL (processor), settings, values);
}

void KilnAudioProcessorEditor::presentPresetDialog (std::shared_ptr<KilnPresetModal> dialog)
{
    dialog->closeRequested.connect (this, &KilnAudioProcessorEditor::closeModals);
    dialog->openRequested.connect (this, [this] (KilnModalViewer::ModalSettings next) { showModal (PresetDialog, std::move (next)); });
    // The shown dialog's record is the current one: going back to it rebuilds it from what it stored.
    dialog->settingsStored.connect (this, [this] (KilnModalViewer::ModalSettings kept) { modalRecord.settings = std::move (kept); });
    auto settings = dialog->getModalSettings();
    presentModalContent (std::move (dialog), std::move (settings));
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
    setControlsDimmed (true, ControlPanes::all);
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
