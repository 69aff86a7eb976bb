#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/presets/dialogs/KilnPresetModal.h"
#include "model/presets/KilnPresetURL.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class KilnPresetController;

/** The editor's modal states: at most one modal view over the controls, with
    a history to return through. No modal view, the preset browser over the
    main area, or a preset dialog in the modal viewer, which this builds and
    owns; the editor makes the viewer a child of its root layer.

    What the stack needs of the window comes through its Host: dimming the
    controls, the preset browser's visibility, the main toolbar's Presets
    button, the preset controller, the current state and the area the viewer
    covers.

    Threads: message thread, except isModalShown(), which the render thread
    reads. */
class KilnEditorModalStack : public KilnSignals::Trackable
{
public:
    enum KilnModalState : int
    {
        NoModal = 0,
        PresetBrowser = 1,
        PresetDialog = 2
    };

    /** A modal state with the dialog request it was shown for (none but
        for the preset-dialog state). */
    struct ModalRecord
    {
        KilnModalState state = NoModal;
        std::optional<KilnPresetDialogRequest> request;
    };

    /** Builds the dialog of the preset-dialog state from the preset
        controller, the current state's preset URL, the request and the 28
        current plain values rounded to their display resolution; an empty
        pointer when the request asks for no dialog it can build. By default
        buildPresetModal(). */
    using PresetDialogFactory = std::function<std::shared_ptr<KilnPresetModal> (
        std::shared_ptr<KilnPresetController> presets, const juce::String& url,
        const KilnPresetDialogRequest& request, const KilnPresetModal::PlainValues& values)>;

    /** The controls a modal state dims. */
    enum class DimmedControls
    {
        all,
        mainOnly
    };

    /** What the stack asks of the window it shows its views in. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** Dims or undims every control, or the main area's only. */
        virtual void dimControls (bool dimmed, DimmedControls which) = 0;

        /** Shows or hides the preset browser. */
        virtual void showPresetBrowser (bool shown) = 0;

        /** Puts the main toolbar's Presets button, when there is one, back
            in state 0 without animation. */
        virtual void releasePresetsButton() = 0;

        /** The preset controller the dialogs work on; null when there is none. */
        virtual std::shared_ptr<KilnPresetController> getDialogPresetController() = 0;

        /** The current state's preset URL. */
        virtual juce::String currentStatePresetURL() = 0;

        /** The 28 current plain values of the parameters. */
        virtual KilnPresetURL::ParameterValues currentPlainValues() = 0;

        /** The area the viewer covers, in the root layer's coordinates: the
            whole window at the advanced pane's width. */
        virtual juce::Rectangle<int> getModalArea() const = 0;
    };

    /** Builds the hidden modal viewer, its Dismiss button showing a tooltip
        when `dismissTooltipShown`. `host` must outlive the stack. */
    KilnEditorModalStack (Host& host, bool dismissTooltipShown);

    KilnEditorModalStack (const KilnEditorModalStack&) = delete;
    KilnEditorModalStack& operator= (const KilnEditorModalStack&) = delete;

    /** Connects the viewer's close request to popModal() and installs the
        default dialog factory. */
    void connectSignals();

    /** Switches to a state: nothing happens when state and request equal
        the current ones. 0 hides the preset view and the viewer and undims
        every control; 1 shows the preset view and dims the main area's
        controls; 2 builds a new dialog through the factory, connects its
        close and open requests and presents it. With `pushHistory` the
        record left goes onto the history.
        @returns false, changing nothing, when state 2's dialog could not be
                 built (no preset controller, or the factory built none). */
    bool setModalState (KilnModalState state, bool pushHistory, std::optional<KilnPresetDialogRequest> request);

    /** setModalState (state, true, request). */
    void showModal (KilnModalState state, std::optional<KilnPresetDialogRequest> request);

    /** Returns to the newest record of the history, removing it, or to no
        modal view when the history is empty. A dialog record whose dialog
        can no longer be built is passed over for the one before it. */
    void popModal();

    /** popModal() `count` times. */
    void closeModals (unsigned count);

    /** Shows `content` in the modal viewer over the whole window at the
        pane's width, with the Dismiss button at the top right while
        dismissable, the keyboard focus on it, and every control dimmed. */
    void presentModalContent (std::shared_ptr<juce::Component> content, KilnModalViewer::ModalSettings settings);

    /** Replaces how the preset-dialog state builds its dialog; an empty
        function restores buildPresetModal(). */
    void setPresetDialogFactory (PresetDialogFactory factory);

    const ModalRecord& getModalRecord() const noexcept { return modalRecord; }
    const std::deque<ModalRecord>& getModalHistory() const noexcept { return modalHistory; }
    KilnModalViewer& getModalViewer() noexcept { return *modalViewer; }

    /** Whether the viewer presents a modal view; any thread. */
    bool isModalShown() const noexcept { return modalViewer->modalShown.load(); }

private:
    void showModalView (KilnModalState state, std::shared_ptr<KilnPresetModal> dialog);
    void hideModalViewer();
    std::shared_ptr<KilnPresetModal> buildPresetDialog (const KilnPresetDialogRequest& request);
    void presentPresetDialog (std::shared_ptr<KilnPresetModal> dialog);

    Host& host;
    std::unique_ptr<KilnModalViewer> modalViewer;
    ModalRecord modalRecord;
    std::deque<ModalRecord> modalHistory;
    PresetDialogFactory presetDialogFactory;
};
