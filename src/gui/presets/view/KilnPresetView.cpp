/*
 * Ties the preset list, the toolbar buttons, the popup menu and the notice strip together. Actions
 * from a menu, a key or a button end in a dialog request or a controller call. Those on an
 * existing preset carry its uuid, reload the presets and look the index up again, because a reload
 * can move entries. The list is replaced, not patched: presetsReloaded queues a rebuild, which
 * reconnects the signals, lays the rows out and scrolls to the current preset. Failures go to the
 * notice.
 */
#include "gui/presets/view/KilnPresetView.h"

#include "gui/foundation/KilnDisplayText.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/menus/KilnPopupMenuHeader.h"
#include "gui/presets/list/KilnPresetComponent.h"
#include "gui/presets/list/KilnPresetToolbar.h"
#include "model/presets/KilnPresetController.h"
#include "platform/skia/canvas/SkCanvas.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t presetViewAlpha = 0xf2;
constexpr int toolbarHeight = 48;
constexpr int toolButtonSize = 20;
constexpr int toolButtonY = 2;
constexpr int toolButtonSpacing = 24;
constexpr int toolButtonMargin = 2;
constexpr int presetMenuItemHeight = 22;
// Index into buttons, and so tied to their order in the constructor: record 1 opens the current
// preset's menu.
constexpr int menuButtonRecord = 1;
const char* const goneNotice = "The preset is no longer in the preset files; nothing was changed.";

std::string glyphText (juce::juce_wchar glyph)
{
    return juce::String::charToString (glyph).toStdString();
}

juce::String fromUtf8 (const std::string& text)
{
    return juce::String::fromUTF8 (text.c_str(), int (text.size()));
}

/** The problem for one line: every absolute path shortened to its file name. */
juce::String problemForNotice (const juce::String& problem)
{
    // Works word by word at spaces: "Cannot write /a/b/user.json" becomes "Not changed: Cannot
    // write user.json". Words that do not begin with a slash stay as they are.
    juce::StringArray words;
    words.addTokens (problem, " ", "");
    for (auto& word : words)
        if (word.startsWithChar ('/'))
            word = word.fromLastOccurrenceOf ("/", false, false);
    return "Not changed: " + words.joinIntoString (" ");
}
} // namespace

void KilnPresetView::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    // The palette's own alpha is replaced by 0xf2, 242 of 255, so about five percent of what lies
    // behind shows through.
    const uint32_t colour = (scaffold->findColour (KilnColourIds::surfaceRaised) & 0x00ffffffu) | (presetViewAlpha << 24);
    canvas->drawColor (colour, SkBlendMode::kSrcOver);
}

//==============================================================================
KilnPresetView::KilnPresetView (std::shared_ptr<KilnPresetController> presetController)
    : toolbar (std::make_shared<KilnPresetToolbar> (presetController)),
      buttons { { { 0, nullptr, glyphText (0xE23B), 15.0f }, { 0, nullptr, glyphText (0xE104), 17.0f }, { 1, nullptr, glyphText (0xE906), 15.0f } } },
      notice (std::make_shared<KilnPresetNotice>()),
      noticeDismisser (*notice),
      controller (std::move (presetController)),
      painter (std::make_shared<Painter>())
{
    setPainter (painter);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (false);
    juce::Component::setVisible (false);

    // Queued, because a reload can begin inside a callback of the present list, as in the
    // moveFailed slot in rebuild; replacing the list at once could destroy it while its signal is
    // still running.
    if (controller != nullptr)
        controller->presetsReloaded.connect (this, [this] { rebuild (true); });
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);

    // Creates the button objects as well, so it must precede the connections below.
    styleButtons();
    buttons[0].button->clicked.connect (this, [this] (unsigned int, unsigned int) { openNewPresetDialog(); });
    buttons[1].button->clicked.connect (this, [this] (unsigned int, unsigned int) { showCurrentPresetMenu(); });
    buttons[2].button->clicked.connect (this, [this] (unsigned int, unsigned int) {
        notice->clear();
        closeRequested();
    });

    childComponents.push_back (toolbar);
    addAndMakeVisible (*toolbar);
    for (auto& record : buttons)
    {
        childComponents.push_back (record.button);
        addAndMakeVisible (*record.button);
    }
    // Added last, so the strip lies in front of the viewport, whose top it overlaps.
    childComponents.push_back (notice);
    addChildComponent (*notice);
    addMouseListener (&noticeDismisser, true);

    rebuild (false);
}

KilnPresetView::~KilnPresetView()
{
    // A queued rebuild must not run on a view that is being destroyed.
    cancelPendingUpdate();
    removeMouseListener (&noticeDismisser);
    viewport.setViewedComponent (nullptr);
}

//==============================================================================
void KilnPresetView::rebuild (bool async)
{
    if (async)
    {
        triggerAsyncUpdate();
        return;
    }
    if (controller == nullptr)
        return;

    content = std::make_shared<KilnPresetComponent> (controller);
    content->setWantsKeyboardFocus (true);
    for (auto& header : content->getHeaders())
        header->menuRequested.connect (this, [this] (std::string uuid) { showPresetMenu (LYRChecked<std::string> (uuid)); });
    content->moveFailed.connect (this, [this] (juce::String problem) {
        notice->show (problemForNotice (problem));
        controller->loadPresets();
    });

    // Connected after the new list's own slot, so that a selection lays the
    // list out before it scrolls.
    scrollConnection.disconnect();
    scrollConnection = controller->presetIndexChanged.connect (this, &KilnPresetView::scrollToPreset);

    viewport.setViewedComponent (content);
    // Before the first resize the width is 0; resized then does this layout and scroll.
    if (getWidth() > 0)
    {
        layoutContent (getWidth());
        if (hasCurrentPreset())
            scrollToPreset (controller->getCurrentIndex());
    }
    // JUCE gives focus only to a showing component. The replaced list may have held it, and
    // without it the keys would stop reaching the list and this view.
    if (isShowing())
        content->grabKeyboardFocus();
    getScaffold()->markDirty();
}

void KilnPresetView::handleAsyncUpdate()
{
    rebuild (false);
}

void KilnPresetView::layoutContent (int width)
{
    if (content == nullptr)
        return;
    // layoutSections reads the width from the list, so it is set first; the old height is only
    // kept until the sum is known.
    content->setSize (width, content->getHeight());
    content->layoutSections();
}

bool KilnPresetView::hasCurrentPreset() const
{
    return controller != nullptr && controller->hasSelectedPreset() && controller->getCurrentIndex() < controller->getEntries().size();
}

// Null when nothing is selected or the preset has no uuid. The text belongs to the controller's
// entries, so callers copy it before an action reloads them.
const juce::String* KilnPresetView::currentPresetUuid() const
{
    if (! hasCurrentPreset())
        return nullptr;
    const auto& uuid = controller->getEntries()[controller->getCurrentIndex()].uuid;
    return uuid.isEmpty() ? nullptr : &uuid;
}

//==============================================================================
void KilnPresetView::scrollToPreset (unsigned int index)
{
    // An index that matches no row leaves both at 0, which brings the list to its top.
    int top = 0, height = 0;
    if (controller != nullptr && content != nullptr && index < controller->getEntries().size())
    {
        const auto section = std::size_t (controller->getEntries()[index].sectionIndex);
        if (section < content->getHeaders().size())
        {
            const auto& header = *content->getHeaders()[section];
            for (const auto& row : header.getRows())
                if (row->getPresetIndex() == int (index))
                {
                    top = header.getY() + row->getY();
                    height = row->getHeight();
                    break;
                }
        }
    }

    // Moves as little as possible. With 100 to 400 visible, a row at 390 of height 20 ends at 410,
    // so y becomes 110; a row at 50 gives y 50; a row at 200 moves nothing.
    const auto visible = viewport.getLastVisibleArea();
    int y = 0;
    if (top + height > visible.getBottom())
        y = top + height - visible.getHeight();
    else if (top >= visible.getY())
        return;
    else
        y = top;

    if (auto* viewed = viewport.getViewedComponent())
        viewed->setTopLeftPosition (viewport.viewportPosToCompPos ({ 0, y }));
}

//==============================================================================
juce::PopupMenu KilnPresetView::buildPresetMenu (unsigned int index) const
{
    juce::PopupMenu menu;
    // An empty menu means there is nothing to offer, and showPresetMenu then shows none.
    if (controller == nullptr || index >= controller->getEntries().size())
        return menu;
    const auto& entry = controller->getEntries()[index];
    if (entry.uuid.isEmpty())
        return menu;

    KilnPopupMenu::addHeader (menu, wrapInCurlyQuotes (entry.name));
    menu.addItem (makeDefaultItem, "Make Default");
    if (entry.isUser == 1)
    {
        menu.addItem (editItem, "Edit");
        menu.addItem (updateItem, "Update");
        menu.addItem (deleteItem, "Delete");
    }
    return menu;
}

// With a valid uuid the menu is for that row; without one it is for the current preset. The uuid
// is copied either way, since it, not the index, is what the chosen action gets.
void KilnPresetView::showPresetMenu (LYRChecked<std::string> uuid)
{
    if (controller == nullptr)
        return;
    LYRChecked<unsigned int> index;
    std::string presetUuid;
    if (uuid.isValid())
    {
        presetUuid = uuid.get();
        index = controller->findPresetIndex (fromUtf8 (presetUuid));
    }
    else if (const auto* current = currentPresetUuid())
    {
        presetUuid = current->toStdString();
        index = LYRChecked<unsigned int> (controller->getCurrentIndex());
    }
    if (! index.isValid() || presetUuid.empty())
        return;

    auto menu = buildPresetMenu (index.get());
    if (menu.getNumItems() == 0)
        return;
    notice->clear();
    juce::PopupMenu::dismissAllActiveMenus();
    // Paired with menuShown (false) in handlePresetMenuResult, which comes even when the menu is
    // dismissed without a choice.
    menuShown (true);
    showMenuNear (menu, ! uuid.isValid(), presetUuid);
}

void KilnPresetView::showCurrentPresetMenu()
{
    showPresetMenu (LYRChecked<std::string>());
}

void KilnPresetView::showMenuNear (juce::PopupMenu& menu, bool underMenuButton, const std::string& uuid)
{
    auto options = juce::PopupMenu::Options().withMaximumNumColumns (1).withStandardItemHeight (presetMenuItemHeight);
    if (underMenuButton)
        options = options.withTargetComponent (buttons[menuButtonRecord].button.get());
    else
    {
        const auto mouse = juce::Desktop::getMousePosition();
        options = options.withTargetComponent (this).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 });
    }
    // The menu outlasts this call and the view may be gone when it closes, so the callback holds a
    // SafePointer, which turns null, and its own copy of the uuid.
    menu.showMenuAsync (options, [safeView = juce::Component::SafePointer<KilnPresetView> (this), uuid] (int result) {
        handlePresetMenuResult (result, safeView.getComponent(), uuid);
    });
}

void KilnPresetView::handlePresetMenuResult (int result, KilnPresetView* view, const std::string& uuid)
{
    if (view == nullptr)
        return;
    // Reported before the result is tested, because 0, a dismissal, must end the menu state too.
    view->menuShown (false);
    if (result <= 0)
        return;
    switch (result)
    {
        case makeDefaultItem:
            view->makeDefault (uuid);
            break;
        case editItem:
            view->requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind::edit, uuid);
            break;
        case updateItem:
            view->requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind::update, uuid);
            break;
        case deleteItem:
            view->requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind::remove, uuid);
            break;
        default:
            break;
    }
    view->resetButtonStates();
}

//==============================================================================
LYRChecked<unsigned int> KilnPresetView::findAfreshByUuid (const std::string& uuid)
{
    if (controller == nullptr || uuid.empty())
        return {};
    // Reloading first makes the index fit the entries as they are now; an invalid result means the
    // preset is gone. The index holds only until the next reload.
    controller->loadPresets();
    return controller->findPresetIndex (fromUtf8 (uuid));
}

void KilnPresetView::makeDefault (const std::string& uuid)
{
    notice->clear();
    const auto index = findAfreshByUuid (uuid);
    if (! index.isValid())
    {
        notice->show (goneNotice);
        return;
    }
    if (! controller->setDefaultPreset (index.get()))
    {
        // The problem text is read before the reload, whose own file work could replace it.
        showFileProblem();
        controller->loadPresets();
    }
}

void KilnPresetView::showFileProblem()
{
    notice->show (problemForNotice (controller->getLastFileProblem()));
}

void KilnPresetView::requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind kind, const std::string& uuid)
{
    notice->clear();
    if (! findAfreshByUuid (uuid).isValid())
    {
        notice->show (goneNotice);
        return;
    }
    dialogRequested (KilnPresetDialogRequest::of (kind).withPreset (fromUtf8 (uuid)));
}

void KilnPresetView::openNewPresetDialog()
{
    notice->clear();
    dialogRequested (KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::newPreset));
}

//==============================================================================
void KilnPresetView::styleButtons()
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        auto& record = buttons[i];
        // Buttons are made once, so click connections survive a later restyle. The text is set
        // each time because its style holds the palette colour.
        if (record.button == nullptr)
            record.button = std::make_shared<KilnTextButton> (unsigned (i), 1);
        const KilnTextStyle style (3, getScaffold()->findColour (KilnColourIds::text), 1, 0xFF111111, 0, record.glyphSize);
        record.button->setText (record.glyph, style, false);
        record.button->setShape (KilnTextButton::roundedRectangle);
        record.button->setCycleOnClick (false);
        record.button->setWantsKeyboardFocus (false);
        record.button->setNeedsRedraw();
    }
}

void KilnPresetView::resetButtonStates()
{
    for (auto& record : buttons)
    {
        for (auto& animation : record.button->getPainter().animations)
            animation.requestStop();
        record.button->resetHoverState();
        record.button->setNeedsRedraw();
    }
}

//==============================================================================
bool KilnPresetView::keyPressed (const juce::KeyPress& key)
{
    // Keys that the list leaves unhandled climb to this view. Escape and n need no preset, f needs
    // one with a uuid, and the rest need a user preset.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        notice->clear();
        closeRequested();
        return true;
    }
    const auto character = key.getTextCharacter();
    if (character == 'n')
    {
        openNewPresetDialog();
        return true;
    }

    const auto* current = currentPresetUuid();
    if (current == nullptr)
        return false;
    // Copied because the actions below reload the entries that current points into.
    const auto uuid = current->toStdString();
    if (character == 'f')
    {
        makeDefault (uuid);
        return true;
    }
    if (controller->getEntries()[controller->getCurrentIndex()].isUser != 1)
        return false;

    if (character == 'e')
        requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind::edit, uuid);
    else if (character == 'u')
        requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind::update, uuid);
    else if (key.isKeyCode (juce::KeyPress::deleteKey) || key.isKeyCode (juce::KeyPress::backspaceKey))
        requestDialogForLoadedPreset (KilnPresetDialogRequest::Kind::remove, uuid);
    else
        return false;
    return true;
}

void KilnPresetView::setVisible (bool shouldBeVisible)
{
    if (shouldBeVisible)
    {
        resetButtonStates();
        if (controller != nullptr)
            controller->loadPresets();
    }
    else
        notice->clear();
    juce::Component::setVisible (shouldBeVisible);
}

// Row paragraphs hold the colours they were built with, so the list is built anew, at once,
// besides the restyled glyphs.
void KilnPresetView::lookAndFeelChanged()
{
    markSubtreeDirty();
    styleButtons();
    rebuild (false);
}

void KilnPresetView::resized()
{
    const int w = getWidth(), h = getHeight();
    toolbar->setBounds (0, 0, w, toolbarHeight);

    // Each side counts its own buttons from its edge, in record order. At width 383 the right one
    // stands at 383 - 20 - 2 = 361, the left ones at 2 and 26.
    int right = 0, left = 0;
    for (auto& record : buttons)
        if (record.side == 1)
            record.button->setBounds (w - toolButtonSize - toolButtonMargin - toolButtonSpacing * right++, toolButtonY, toolButtonSize, toolButtonSize);
    for (auto& record : buttons)
        if (record.side == 0)
            record.button->setBounds (toolButtonMargin + toolButtonSpacing * left++, toolButtonY, toolButtonSize, toolButtonSize);

    viewport.setBounds (0, bandHeight, w, std::max (h - bandHeight, 0));
    // The strip covers the top of the viewport instead of pushing it down, so the list does not
    // jump.
    notice->setBounds (0, bandHeight, w, KilnPresetNotice::stripHeight);

    layoutContent (w);
    // A new width can wrap the texts differently and shift the rows, so the current one is brought
    // back into view.
    if (hasCurrentPreset())
        scrollToPreset (controller->getCurrentIndex());
}

bool KilnPresetView::needsRedraw (bool force)
{
    bool redraw = false;
    if (isShowing() || force)
    {
        // The call stands before the || so that each child is asked even when redraw is already
        // true.
        redraw = toolbar->needsRedraw (false) || redraw;
        for (auto& record : buttons)
            redraw = record.button->needsRedraw (false) || redraw;
        redraw = notice->needsRedraw (false) || redraw;
    }
    if (content != nullptr)
        redraw = content->needsRedraw (force) || redraw;
    return redraw;
}

// Left empty: the view intercepts clicks, so a press beside the children stops here and does not
// reach what lies behind.
void KilnPresetView::mouseDown (const juce::MouseEvent&)
{
}
