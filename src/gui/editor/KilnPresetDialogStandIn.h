#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/foundation/components/KilnMetaComponentWithBackground.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The preset dialog the editor's preset-dialog state shows: a card in the
    middle of the modal viewer that keeps the settings and the preset URL it
    was built with. It has the two requests of every preset dialog: close a
    number of modal views, and open another dialog.

    Return finishes the dialog (closeRequested (1)); 'u' asks for the
    update-preset dialog (openRequested with kind 1).

    @code
    auto dialog = std::make_shared<KilnPresetDialogStandIn> (url, settings);
    dialog->closeRequested.connect (this, &Editor::closeModals);
    @endcode

    Threads: message thread; the painter draws on the render thread from the
    scaffold's size and palette. */
class KilnPresetDialogStandIn : public KilnMetaComponentWithBackground, public KilnSignals::Trackable
{
public:
    /** Fills a card of the raised-surface colour, centred, 300 x 150 at most. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;
    };

    KilnPresetDialogStandIn (juce::String presetURL, KilnModalViewer::ModalSettings shownWith);
    ~KilnPresetDialogStandIn() override;

    /** Asks to close this many modal views. */
    KilnSignals::Signal<void (unsigned)> closeRequested;
    /** Asks for another dialog with these settings. */
    KilnSignals::Signal<void (KilnModalViewer::ModalSettings)> openRequested;

    bool keyPressed (const juce::KeyPress& key) override;

    const juce::String& getPresetURL() const noexcept { return url; }
    const KilnModalViewer::ModalSettings& getSettings() const noexcept { return settings; }

private:
    juce::String url;
    KilnModalViewer::ModalSettings settings;
    std::shared_ptr<Painter> painter;
};
