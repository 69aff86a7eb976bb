#pragma once

#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"
#include "gui/controls/button/KilnTextButton.h"
#include "gui/foundation/components/KilnMetaComponentWithBackground.h"
#include "gui/presets/requests/KilnPresetDialogRequest.h"
#include "gui/presets/view/KilnPresetNotice.h"
#include "gui/presets/view/KilnViewport.h"

#include <array>
#include <memory>
#include <string>

class KilnPresetComponent;
class KilnPresetController;
class KilnPresetToolbar;

/** The preset browser panel of the editor, over the main area, hidden until
    the editor shows it.

    A title band "Presets" with three glyph buttons (new preset, the current
    preset's menu, close) over a scrolling list of the controller's sections
    and presets. Every reload of the controller rebuilds the list once, on a
    later turn of the message loop; each rebuilt list starts at the top and
    then scrolls just enough to show the current preset, and so does every
    change of the current preset. Opening the browser reads the preset files
    again.

    The menu of a preset (a row's popup click, or the menu button for the
    current preset) offers "Make Default", and for a user preset "Edit",
    "Update" and "Delete"; the keys are Escape (close), 'n' (new preset), 'f'
    (make the current preset the default) and, for a user preset, 'e', 'u'
    and Delete or Backspace. Menu items and keys act on a preset by its uuid
    after reading the files again, so a preset another instance changed is
    acted on as the file now holds it; when the preset is gone, or the user
    file cannot be written, a one-line notice under the title band says why
    until the next action or until the browser closes.

    The editor connects the three requests: `dialogRequested` to showing a
    preset dialog, `closeRequested` to leaving the browser, `menuShown` to
    its popup-menu flag.

    @code
    auto view = std::make_shared<KilnPresetView> (controller);
    view->setBounds (0, 0, 391, 350);
    view->closeRequested.connect (modalStack.get(), &KilnEditorModalStack::popModal);
    view->dialogRequested.connect (this, [this] (KilnPresetDialogRequest request) {
        modalStack->showModal (KilnEditorModalStack::PresetDialog, std::move (request));
    });
    @endcode

    Threads: message thread; the painters draw on the render thread.
*/
class KilnPresetView : public KilnMetaComponentWithBackground, public KilnSignals::Trackable, private juce::AsyncUpdater
{
public:
    /** Menu item ids of the preset menu. */
    enum MenuItem : int
    {
        makeDefaultItem = 1,
        editItem = 2,
        updateItem = 3,
        deleteItem = 4
    };

    /** The height of the title band the list starts under. */
    static constexpr int bandHeight = 24;

    /** Fills the view with the raised-surface colour at alpha 0xF2. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;
    };

    /** One glyph button of the title band. */
    struct ToolButton
    {
        int side = 0; ///< 0: the left group, 1: the right group
        std::shared_ptr<KilnTextButton> button;
        std::string glyph; ///< UTF-8
        float glyphSize = 15.0f;
    };

    /** The view of the controller's presets (hidden), built at once. */
    explicit KilnPresetView (std::shared_ptr<KilnPresetController> controller);
    ~KilnPresetView() override;

    /** Asks to close the browser. */
    KilnSignals::Signal<void()> closeRequested;
    /** Asks for a preset dialog, dismissable: a new preset, or an edit,
        update or delete naming the preset's uuid. */
    KilnSignals::Signal<void (KilnPresetDialogRequest)> dialogRequested;
    /** The preset menu opens (true) or its result comes back (false). */
    KilnSignals::Signal<void (bool)> menuShown;

    /** Builds a new list now, or (async) once on a later turn of the message
        loop for any number of requests. */
    void rebuild (bool async);

    /** Scrolls the list as little as needed to show the preset's row (to the
        top for a preset without a row). */
    void scrollToPreset (unsigned int index);

    /** Shows the menu of the preset with `uuid`, or of the current preset
        when `uuid` holds none; no menu for a preset that is not loaded or has
        no uuid. */
    void showPresetMenu (LYRChecked<std::string> uuid);
    /** The menu of the current preset, under the menu button. */
    void showCurrentPresetMenu();

    /** The preset menu for entry `index`: its quoted name as a header, then
        "Make Default", and for a user preset "Edit", "Update", "Delete".
        Empty when the entry does not exist or has no uuid. */
    juce::PopupMenu buildPresetMenu (unsigned int index) const;

    /** What a result of the preset menu does; nothing when `view` is null
        (destroyed meanwhile). */
    static void handlePresetMenuResult (int result, KilnPresetView* view, const std::string& uuid);

    /** Makes the preset with `uuid`, as the files now hold it, the default;
        the notice says why when it is gone or the write failed. */
    void makeDefault (const std::string& uuid);

    /** Asks for the new-preset dialog. */
    void openNewPresetDialog();

    /** Creates the buttons when missing and gives them the glyphs in the
        scheme's text colour. */
    void styleButtons();
    /** Ends the buttons' animations and clears their hover. */
    void resetButtonStates();

    /** Escape closes, 'n' asks for a new preset, 'f' makes the current preset
        the default; 'e', 'u', Delete and Backspace ask for the edit, update
        and delete dialogs of a current user preset. Other keys (capitals
        too), and every key but Escape and 'n' without a current preset, are
        passed on. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Opening reads the preset files again; closing hides the notice. */
    void setVisible (bool shouldBeVisible) override;
    /** Rebuilds the list in the new colours and re-styles the buttons. */
    void lookAndFeelChanged() override;
    /** Places the band, the buttons, the viewport and the notice, and sizes
        the list for the width. */
    void resized() override;
    bool needsRedraw (bool force) override;

    /** Keeps background clicks from the parent. */
    void mouseDown (const juce::MouseEvent& event) override;

    const std::shared_ptr<KilnPresetController>& getController() const noexcept { return controller; }
    const std::shared_ptr<KilnPresetComponent>& getContent() const noexcept { return content; }
    KilnViewport& getViewport() noexcept { return viewport; }
    KilnPresetToolbar& getToolbar() noexcept { return *toolbar; }
    KilnTextButton& getButton (std::size_t record) { return *buttons.at (record).button; }
    KilnPresetNotice& getNotice() noexcept { return *notice; }

private:
    /** Clears the notice on every press inside the view. */
    struct NoticeDismisser : public juce::MouseListener
    {
        explicit NoticeDismisser (KilnPresetNotice& n) : notice (n) {}
        void mouseDown (const juce::MouseEvent&) override { notice.clear(); }
        KilnPresetNotice& notice;
    };

    void handleAsyncUpdate() override;
    void layoutContent (int width);
    bool hasCurrentPreset() const;
    const juce::String* currentPresetUuid() const;
    LYRChecked<unsigned int> findAfreshByUuid (const std::string& uuid);
    void requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind kind, const std::string& uuid);
    void showFileProblem();
    void showMenuNear (juce::PopupMenu& menu, bool underMenuButton, const std::string& uuid);

    KilnViewport viewport;
    std::shared_ptr<KilnPresetToolbar> toolbar;
    std::array<ToolButton, 3> buttons;
    std::shared_ptr<KilnPresetNotice> notice;
    NoticeDismisser noticeDismisser;
    std::shared_ptr<KilnPresetComponent> content;
    std::shared_ptr<KilnPresetController> controller;
    std::shared_ptr<Painter> painter;
    KilnSignals::Connection scrollConnection;
};
