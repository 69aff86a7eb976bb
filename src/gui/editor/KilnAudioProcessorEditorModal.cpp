// The editor's modal states: no modal view, the preset browser over the
// main area, or a preset dialog in the modal viewer; the history that
// closing returns through, and presenting content in the viewer.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/KilnEditorWindowSize.h"
#include "model/presets/KilnCurrentStateURL.h"
#include "model/presets/KilnPresetController.h"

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

void KilnAudioProcessorEditor::setModalState (KilnModalState state, bool pushHistory, KilnModalViewer::ModalSettings settings)
{
    if (state == modalRecord.state && sameModalSettings (settings, modalRecord.settings))
        return;
    showModalView (state, settings);
    if (pushHistory)
        modalHistory.push_back (modalRecord);
    modalRecord = { state, std::move (settings) };
}

void KilnAudioProcessorEditor::showModal (KilnModalState state, KilnModalViewer::ModalSettings settings)
{
    setModalState (state, true, std::move (settings));
}

void KilnAudioProcessorEditor::popModal()
{
    if (modalHistory.empty())
    {
        setModalState (NoModal, false, {});
        return;
    }
    auto record = std::move (modalHistory.back());
    modalHistory.pop_back();
    setModalState (record.state, false, std::move (record.settings));
}

void KilnAudioProcessorEditor::closeModals (unsigned count)
{
    for (unsigned closed = 0; closed < count; ++closed)
        popModal();
}

void KilnAudioProcessorEditor::showModalView (KilnModalState state, const KilnModalViewer::ModalSettings& settings)
{
    switch (state)
    {
        case NoModal:
            presetView->setVisible (false);
            hideModalViewer();
            setControlsDimmed (false, false);
            if (mainToolbar->hasItem (ForgeTaskButtonId::Presets))
                mainToolbar->getItem (ForgeTaskButtonId::Presets).setState (0, false);
            break;
        case PresetBrowser:
            hideModalViewer();
            setControlsDimmed (false, false);
            presetView->setVisible (true);
            setControlsDimmed (true, true);
            break;
        case PresetDialog:
            presetView->setVisible (false);
            presentPresetDialog (settings);
            break;
    }
}

void KilnAudioProcessorEditor::hideModalViewer()
{
    modalViewer->closeModal();
}

void KilnAudioProcessorEditor::setControlsDimmed (bool dimmed, bool mainPaneOnly)
{
    for (const auto& control : controls)
        if (control != nullptr && (! mainPaneOnly || control->info.pane == 0))
            control->setDimmed (dimmed);
}

void KilnAudioProcessorEditor::presentPresetDialog (const KilnModalViewer::ModalSettings& settings)
{
    if (presetController == nullptr || presetDialogFactory == nullptr)
        return;
    const int width = advancedPaneOpen ? KilnEditorWindowSize::openWidth : KilnEditorWindowSize::closedWidth;
    auto dialog = presetDialogFactory (*presetController, getCurrentStateURL (processor), settings, width);
    if (dialog == nullptr)
        return;
    dialog->closeRequested.connect (this, &KilnAudioProcessorEditor::closeModals);
    dialog->openRequested.connect (this, [this] (KilnModalViewer::ModalSettings next) { showModal (PresetDialog, std::move (next)); });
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
    setControlsDimmed (true, false);
}

void KilnAudioProcessorEditor::connectModalSignals()
{
    modalViewer->closeRequested.connect (this, &KilnAudioProcessorEditor::popModal);
    presetView->closeRequested.connect (this, &KilnAudioProcessorEditor::popModal);
    presetView->dialogRequested.connect (this, [this] (KilnModalViewer::ModalSettings settings) {
        showModal (PresetDialog, std::move (settings));
    });
    presetDialogFactory = [] (KilnPresetController&, const String& url, const KilnModalViewer::ModalSettings& settings, int) {
        return std::make_shared<KilnPresetDialogStandIn> (url, settings);
    };
}
} // namespace juce
