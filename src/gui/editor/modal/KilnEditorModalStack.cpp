/*
 * Moves the editor between modal states and remembers those left behind, so that closing one
 * returns to the one before. showModal() and popModal() both go through setModalState(), the first
 * adding to the history and the second consuming it. A dialog is built before anything on screen
 * changes, and its signals then lead back here to close it, open another or update the stored
 * request. connectSignals() has to run before the first dialog, as it installs the default
 * factory.
 */
#include "gui/editor/modal/KilnEditorModalStack.h"

#include "gui/presets/dialogs/KilnPresetModalBuilder.h"
#include "model/presets/KilnPresetController.h"
#include "processor/parameters/KilnDisplayResolution.h"

#include <utility>

namespace
{
constexpr int dismissButtonY = 4;
constexpr int dismissButtonSize = 28;
constexpr int dismissButtonRightMargin = 32;
} // namespace

KilnEditorModalStack::KilnEditorModalStack (Host& windowHost, bool dismissTooltipShown)
    : host (windowHost), modalViewer (std::make_unique<KilnModalViewer>())
{
    modalViewer->getDismissButton().setShowsTooltip (dismissTooltipShown);
    modalViewer->setVisible (false);
}

bool KilnEditorModalStack::setModalState (KilnModalState state, bool pushHistory, std::optional<KilnPresetDialogRequest> request)
{
    // This also keeps a repeated call from pushing a duplicate record onto the history.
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
    // The record still describes the state being left, so it has to be pushed before the
    // assignment below replaces it.
    if (pushHistory)
        modalHistory.push_back (modalRecord);
    modalRecord = { state, std::move (request) };
    return true;
}

void KilnEditorModalStack::showModal (KilnModalState state, std::optional<KilnPresetDialogRequest> request)
{
    setModalState (state, true, std::move (request));
}

void KilnEditorModalStack::popModal()
{
    while (! modalHistory.empty())
    {
        // Taken off the history before it is tried, so a record that cannot be shown is dropped
        // and the loop moves on. With the browser on top of an empty state, one call shows the
        // browser and leaves the empty state for the next.
        auto record = std::move (modalHistory.back());
        modalHistory.pop_back();
        if (setModalState (record.state, false, std::move (record.request)))
            return;
    }
    setModalState (NoModal, false, {});
}

void KilnEditorModalStack::closeModals (unsigned count)
{
    // A count larger than the history ends in NoModal, where further rounds change nothing.
    for (unsigned closed = 0; closed < count; ++closed)
        popModal();
}

void KilnEditorModalStack::showModalView (KilnModalState state, std::shared_ptr<KilnPresetModal> dialog)
{
    switch (state)
    {
        case NoModal:
            host.showPresetBrowser (false);
            hideModalViewer();
            host.dimControls (false, DimmedControls::all);
            host.releasePresetsButton();
            break;
        case PresetBrowser:
            hideModalViewer();
            // The state being left may have dimmed everything, so all controls are restored before
            // only the main area is dimmed again.
            host.dimControls (false, DimmedControls::all);
            host.showPresetBrowser (true);
            host.dimControls (true, DimmedControls::mainOnly);
            break;
        case PresetDialog:
            host.showPresetBrowser (false);
            presentPresetDialog (std::move (dialog));
            break;
    }
}

void KilnEditorModalStack::hideModalViewer()
{
    modalViewer->closeModal();
}

std::shared_ptr<KilnPresetModal> KilnEditorModalStack::buildPresetDialog (const KilnPresetDialogRequest& request)
{
    auto presetController = host.getDialogPresetController();
    if (presetController == nullptr)
        return nullptr;
    const auto captured = host.currentPlainValues();
    KilnPresetModal::PlainValues values {};
    // The index selects both the parameter's value and the resolution it is rounded to.
    for (uint32_t index = 0; index < values.size(); ++index)
        values[index] = kilnSnapToDisplayResolution (index, captured[index]);
    return presetDialogFactory (std::move (presetController), host.currentStatePresetURL(), request, values);
}

void KilnEditorModalStack::presentPresetDialog (std::shared_ptr<KilnPresetModal> dialog)
{
    // The dialog supplies the count, so it can close itself together with records beneath it.
    dialog->closeRequested.connect (this, &KilnEditorModalStack::closeModals);
    dialog->openRequested.connect (this, [this] (KilnPresetDialogRequest next) { showModal (PresetDialog, std::move (next)); });
    // The shown dialog's record is the current one: going back to it rebuilds it from what it stored.
    dialog->requestStored.connect (this, [this] (KilnPresetDialogRequest kept) { modalRecord.request = std::move (kept); });
    // Read out before the dialog is moved into the next call.
    const KilnModalViewer::ModalSettings settings { dialog->getRequest().dismissable };
    presentModalContent (std::move (dialog), settings);
}

void KilnEditorModalStack::presentModalContent (std::shared_ptr<juce::Component> content, KilnModalViewer::ModalSettings settings)
{
    const auto area = host.getModalArea();
    // Sized first, so that the content takes the whole viewer.
    modalViewer->setBounds (area);
    // Kept aside because `settings` is moved from in the next statement.
    const bool dismissable = settings.dismissable;
    modalViewer->presentContent (std::move (content), std::move (settings));
    if (dismissable)
    {
        auto& dismiss = modalViewer->getDismissButton();
        dismiss.resetHoverState();
        // At a width of 800 the button starts at 768 and ends at 796, leaving the same 4 pixels at
        // the right as at the top.
        dismiss.setBounds (area.getWidth() - dismissButtonRightMargin, dismissButtonY, dismissButtonSize, dismissButtonSize);
        // Raised after the content is in place, so that it lies above it; false leaves the
        // keyboard focus alone.
        dismiss.toFront (false);
    }
    host.dimControls (true, DimmedControls::all);
}

void KilnEditorModalStack::connectSignals()
{
    modalViewer->closeRequested.connect (this, &KilnEditorModalStack::popModal);
    // Null selects the default, so a factory set before this call is replaced; a custom one has to
    // be set afterwards.
    setPresetDialogFactory (nullptr);
}

void KilnEditorModalStack::setPresetDialogFactory (PresetDialogFactory factory)
{
    presetDialogFactory = factory != nullptr ? std::move (factory) : PresetDialogFactory (&buildPresetModal);
}
