#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/foundation/components/KilnMetaComponentWithBackground.h"

#include <memory>

class KilnPresetController;

/** The preset browser panel of the editor, over the main area, hidden until
    the editor shows it.

    It fills itself with the raised-surface colour, slightly translucent, and
    keeps the clicks on its background from the controls below. Escape asks
    to close the browser and 'n' asks for the new-preset dialog. The editor
    connects its three requests: `dialogRequested` to showing a preset dialog,
    `closeRequested` to leaving the browser, `menuShown` to its popup-menu
    flag.

    @code
    auto view = std::make_shared<KilnPresetView> (controller);
    view->setBounds (0, 0, 391, 350);
    view->closeRequested.connect (this, &Editor::popModal);
    @endcode

    Threads: message thread; the painter draws on the render thread from the
    scaffold's size and palette.
*/
class KilnPresetView : public KilnMetaComponentWithBackground, public KilnSignals::Trackable
{
public:
    /** Fills the view with the raised-surface colour at alpha 0xF2. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;
    };

    /** The view of the controller's presets (hidden). */
    explicit KilnPresetView (std::shared_ptr<KilnPresetController> controller);
    ~KilnPresetView() override;

    /** Asks for a preset dialog; the settings' value 0 names its kind. */
    KilnSignals::Signal<void (KilnModalViewer::ModalSettings)> dialogRequested;
    /** Asks to close the browser. */
    KilnSignals::Signal<void()> closeRequested;
    /** The browser's preset menu opens (true) or returns (false). */
    KilnSignals::Signal<void (bool)> menuShown;

    /** Asks for the new-preset dialog: dismissable, kind 0. */
    void openNewPresetDialog();

    /** Escape: `closeRequested`; 'n': the new-preset dialog; both handled.
        Every other key is not. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Keeps background clicks from the parent. */
    void mouseDown (const juce::MouseEvent& event) override;

    const std::shared_ptr<KilnPresetController>& getController() const noexcept { return controller; }

private:
    std::shared_ptr<KilnPresetController> controller;
    std::shared_ptr<Painter> painter;
};
