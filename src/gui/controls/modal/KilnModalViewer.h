#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/button/KilnTextButton.h"
#include "gui/foundation/components/KilnMetaComponentWithBackground.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

/** The full-window overlay in which the editor shows its modal views (the
    preset browser, the preset dialogs).

    It dims everything below it with its own painter (the palette colour
    KilnColourIds::brandDeep at the painter's opacity), takes the clicks and
    the keyboard focus so that nothing below reacts, shows one content
    component at a time over its whole area, and offers a Dismiss button while
    the settings allow dismissing; then Escape closes too.

    Escape while dismissable emits `closeRequested` and never reaches the
    content: the viewer listens to the content's keys before the content does.
    Other keys go to the content. A content component removed while one of its
    own callbacks runs stays alive until the viewer's next asynchronous update.

    @code
    viewer.closeRequested.connect (this, &KilnEditorModalStack::popModal);
    viewer.presentContent (dialog, { true });    // dismissable
    ...
    viewer.closeModal();
    @endcode

    Threads: message thread; the render thread reads `modalShown` and runs
    the painter, which reads its opacity (atomic) and the palette.
*/
class KilnModalViewer : public KilnMetaComponentWithBackground, public juce::AsyncUpdater, public KilnSignals::Trackable
{
public:
    /** How a modal view is shown: whether it may be dismissed. */
    struct ModalSettings
    {
        bool dismissable = false;
    };

    /** Fills the viewer, replacing its pixels, with the dimming colour. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;

        /** The dimming colour's opacity (0 to 1). */
        std::atomic<float> alpha { 0.5f };
    };

    KilnModalViewer();
    ~KilnModalViewer() override;

    /** Emitted when the user asks to close the modal view (the Dismiss button,
        or Escape while dismissable). */
    KilnSignals::Signal<void()> closeRequested;

    /** True while a modal view is presented; read on the render thread. */
    std::atomic<bool> modalShown { false };

    //==============================================================================
    /** Stores the settings, shows the Dismiss button exactly when they are
        dismissable, repaints and marks the viewer dirty. */
    void applySettings (ModalSettings newSettings);

    /** Removes every child and drawn child, resets the settings, and hands the
        content to the deferred release (released by the next asynchronous
        update); the viewer then shows nothing. */
    void clearContent();

    /** Clears the viewer, dims at 0.925, applies the settings and shows
        `content` over the whole viewer, which becomes visible, marked as
        showing a modal, with the keyboard focus on the content (or on itself
        when the content takes none). */
    void presentContent (std::shared_ptr<juce::Component> content, ModalSettings newSettings);

    /** Hides the viewer, clears `modalShown` and the content. */
    void closeModal();

    const ModalSettings& getSettings() const noexcept { return settings; }
    const std::shared_ptr<juce::Component>& getContent() const noexcept { return content; }
    KilnTextButton& getDismissButton() noexcept { return *dismissButton; }
    Painter& getPainter() noexcept { return *painter; }

    //==============================================================================
    /** Escape while dismissable: `closeRequested`, handled. Otherwise the
        key goes to the content (unless it already had it); false without
        content. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Gives the first child the viewer's whole area. */
    void resized() override;

    /** Releases the removed contents, the most recent first. */
    void handleAsyncUpdate() override;

private:
    /** Catches Escape at the content before the content sees it. */
    class EscapeCatcher : public juce::KeyListener
    {
    public:
        explicit EscapeCatcher (KilnModalViewer& owner) : viewer (owner) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

    private:
        KilnModalViewer& viewer;
    };

    bool dismissesWith (const juce::KeyPress& key) const;
    void requestClose();
    void onDismissClicked (unsigned state, unsigned kindWord);
    void showDismissButton (bool shown);

    ModalSettings settings;
    std::shared_ptr<KilnTextButton> dismissButton;
    std::shared_ptr<juce::Component> content;
    std::vector<std::shared_ptr<juce::Component>> pendingRelease;
    std::shared_ptr<Painter> painter;
    EscapeCatcher escapeCatcher { *this };
};
