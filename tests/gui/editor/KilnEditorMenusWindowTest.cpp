// The editor's right-click menu and its settings menus on a real editor in
// a desktop window: what lies under the point, the clipboard as this process
// and another X client own it, the mouse's modifiers, clicks while a menu
// shows, MIDI bindings removed through the menu (also past a full ring),
// a result arriving after the editor closed, and the menus as pictures.

#include "gui/controls/sketchcontrol/KilnSketchControl.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/menus/KilnContextMenu.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"

#include "support/ControlFactory.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/OtherClipboardOwner.h"
#include "support/MenuIdentifierCheck.h"
#include "support/MenuModel.h"
#include "support/ShownMenuWindow.h"
#include "support/SyntheticMouse.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

namespace
{
using juce::KilnAudioProcessorEditor;
using swivel_test::EditorHarness;
using swivel_test::menuTexts;
using swivel_test::pumpUntil;
using MenuKey = KilnMidiKey;
using MenuKeyType = KilnMidiMessageType;

/** The centre of parameter `index`'s control in the root layer's coordinates. */
juce::Point<int> menuTestControlCentre (KilnAudioProcessorEditor& editor, unsigned index)
{
    // at() throws on an index past the list, so a wrong index ends the test with an exception
    // instead of measuring some other memory.
    auto& control = *editor.getControlRoom().getControls().at (index);
    return editor.getRootLayer().getLocalPoint (&control, control.getLocalBounds().getCentre());
}

/** A point of the closed window (the main area is tiled with controls: the
    sidebar's) that no showing control covers. */
juce::Point<int> menuTestEmptyPoint (KilnAudioProcessorEditor& editor)
{
    // Samples every fourth pixel, row by row from the top, so the result is the uppermost free
    // sample and the leftmost in its row. The limit of 453 is the root layer's width while the
    // advanced pane is closed; points further right would lie outside the window.
    for (int y = 2; y < 350; y += 4)
        for (int x = 2; x < 453; x += 4)
        {
            const juce::Point<int> point (x, y);
            bool covered = false;
            // Each sample is mapped into the control's own coordinates, because controls sit in
            // nested layers. Hidden controls do not count as cover, as a right click passes them
            // by too.
            for (const auto& control : editor.getControlRoom().getControls())
                covered = covered
                          || (control->isShowing()
                              && control->getLocalBounds().contains (control->getLocalPoint (&editor.getRootLayer(), point)));
            if (! covered)
                return point;
        }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with the
    // origin as its point.
    ADD_FAILURE() << "no empty point";
    return {};
}

// Opens one editor for each test and makes sure no menu outlives it. Most tests only build a menu
// with menuAt() and read its items; those that show one must close it with dismissMenus(), since
// an open menu blocks the editor's hit testing.
class EditorMenus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = &harness->openEditor();
        harness->editor->runTick();
    }

    // Asks the harness for the editor instead of using the fixture's own pointer, because a test
    // may have closed the editor. A menu's result arrives through the message loop, so the loop is
    // pumped until the editor no longer counts a menu as showing.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpUntil ([this] { return harness->editor == nullptr || ! harness->editor->isMenuShowing(); });
    }

    // Builds the menu and the description of what was hit without opening a window, so items can
    // be inspected without any waiting. The point is in the root layer's coordinates.
    std::pair<juce::PopupMenu, juce::PopupInfo> menuAt (juce::Point<int> point)
    {
        return editor->getMenus().contextMenuAt (point, &editor->getRootLayer());
    }

    bool pasteOffered (juce::Point<int> point)
    {
        const auto* paste = swivel_test::itemTexted (menuAt (point).first, "Paste From Clipboard");
        return paste != nullptr && paste->isEnabled;
    }

    /** Waits for the menu that showed to close and its result to arrive. */
    void dismissMenus()
    {
        // Dismissing only starts the closing; isMenuShowing() turns false when the result has come
        // through the message loop. A failed ASSERT here returns from this helper alone, and the
        // calling test continues.
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->isMenuShowing(); }));
    }

    // Declared before the harness, so the temporary configuration is in place when the editor is
    // created and is removed only after the harness is gone.
    TempConfigHome configHome;
    std::unique_ptr<EditorHarness> harness = std::make_unique<EditorHarness> (swivel_test::TestSignal::silence, false);
    // Not owned: the harness holds the editor. The pointer dangles after closeEditor() and must be
    // set again from openEditor().
    KilnAudioProcessorEditor* editor = nullptr;
};

//==============================================================================
TEST_F (EditorMenus, TheMenuFollowsWhatLiesUnderThePoint)
{
    // Empty space gives the general menu: the settings title comes first, the "General" section
    // appears exactly once, and the info names the root layer but no parameter.
    const auto [empty, emptyInfo] = menuAt (menuTestEmptyPoint (*editor));
    const auto emptyTexts = menuTexts (empty);
    EXPECT_EQ (emptyTexts.front(), "Plugin Settings");
    EXPECT_EQ (std::count (emptyTexts.begin(), emptyTexts.end(), "General"), 1);
    EXPECT_EQ (std::count (emptyTexts.begin(), emptyTexts.end(), "Show in Plugin Manual"), 0);
    EXPECT_FALSE (emptyInfo.parameterIndex.isValid());
    EXPECT_EQ (emptyInfo.component, &editor->getRootLayer());
    // Walks the submenus as well. The lower bound of 30 keeps the check from passing on a menu
    // that came out nearly empty.
    EXPECT_GT (swivel_test::expectEveryIdentifierDecodes (empty), 30) << "every item of every submenu";
    for (const auto* title : { "Language", "Preferences", "Diagnostics", "MIDI Learn" })
        EXPECT_NE (swivel_test::subMenuTitled (empty, title), nullptr) << title;

    // A control's menu puts the parameter's name and its own items in front and leaves the
    // "General" section out. The first four texts are compared in order, so moving one of these
    // items breaks the test.
    const auto [pan, panInfo] = menuAt (menuTestControlCentre (*editor, 1));
    auto panTexts = menuTexts (pan);
    EXPECT_EQ (std::vector<std::string> (panTexts.begin(), panTexts.begin() + 4),
               (std::vector<std::string> { "Master Pan", "Show in Plugin Manual", "Reset to Factory Default Value",
                                           "Lock When Switching Presets" }));
    EXPECT_EQ (std::count (panTexts.begin(), panTexts.end(), "General"), 0);
    // Stops the test here if nothing was hit, since the next line reads the index.
    ASSERT_TRUE (panInfo.parameterIndex.isValid());
    EXPECT_EQ (panInfo.parameterIndex.get(), 1);
    EXPECT_FALSE (panInfo.sketchKey.isValid());
    swivel_test::expectEveryIdentifierDecodes (pan);

    const auto power = menuTexts (menuAt (menuTestControlCentre (*editor, 0)).first);
    EXPECT_EQ (power.front(), "Master On/Off");
    EXPECT_EQ (std::count (power.begin(), power.end(), "Lock When Switching Presets"), 0) << "the power switch never locks";
}

TEST_F (EditorMenus, TheLockItemsTickFollowsTheStoredLockState)
{
    // Both states are tried so that a tick which is fixed either way fails one of the rounds.
    for (const bool locked : { true, false })
    {
        // The braces clear every lock, then only parameter 1 gets the state under test. The menu
        // is built anew afterwards, as the tick is decided while building.
        KilnPluginStateFormat::LockStates locks {};
        locks[1] = locked;
        harness->processor->getPluginState().setParameterLockStates (locks);
        const auto menu = menuAt (menuTestControlCentre (*editor, 1)).first;
        const auto* lock = swivel_test::itemTexted (menu, "Lock When Switching Presets");
        ASSERT_NE (lock, nullptr);
        EXPECT_EQ (lock->isTicked, locked);
    }
}

TEST_F (EditorMenus, AControlInAHiddenLayerIsNotHitAndTheWalkGoesOn)
{
    // Measured while the layer still shows, so that the point is certain to lie on Master Pan
    // before it is hidden.
    const auto point = menuTestControlCentre (*editor, 1);
    auto* layer = editor->getControlRoom().getControls()[1]->getParentComponent();
    ASSERT_NE (layer, nullptr);
    layer->setVisible (false);
    const auto [menu, info] = menuAt (point);
    // Shown again before the checks, so a failing expectation does not leave the layer hidden.
    layer->setVisible (true);
    // Another control, or none, may be found at the point; only parameter 1 is ruled out. The &&
    // keeps get() from being called on an invalid index.
    EXPECT_FALSE (info.parameterIndex.isValid() && info.parameterIndex.get() == 1);
    EXPECT_NE (menuTexts (menu).front(), "Master Pan");
}

TEST_F (EditorMenus, PasteIsOfferedForTheSlugCopiedInProcessOrByAnotherClientOnly)
{
    const auto point = menuTestEmptyPoint (*editor);
    // This text has "swivel" in lower case inside a link, which is enough for the item to be
    // enabled.
    juce::SystemClipboard::copyTextToClipboard ("https://example.com/swivel/3.15.0?mp=50");
    EXPECT_TRUE (pasteOffered (point));
    // Here the word occurs only with a capital S, so the match must respect case. The empty
    // clipboard that follows must not enable the item either.
    juce::SystemClipboard::copyTextToClipboard ("Swivel without the slug's case");
    EXPECT_FALSE (pasteOffered (point));
    juce::SystemClipboard::copyTextToClipboard ("");
    EXPECT_FALSE (pasteOffered (point));

    // The checks within this process have already run by now; only the part that needs a second X
    // client is skipped.
    if (! swivel_test::OtherClipboardOwner::available())
        GTEST_SKIP() << "xclip is not installed (tools/install-deps.sh)";
    const std::string text = "?mp=20 from swivel in another client";
    {
        swivel_test::OtherClipboardOwner other (text);
        ASSERT_TRUE (other.started);
        // Ownership of the X clipboard changes asynchronously. Without this wait the menu could
        // still be built from the empty text set above, and the next expectation would fail by
        // chance.
        ASSERT_TRUE (pumpUntil ([&] { return juce::SystemClipboard::getTextFromClipboard() == juce::String (text); }));
        EXPECT_TRUE (pasteOffered (point));

        // The other client keeps the clipboard but no longer replies to requests. Building the
        // menu has to get past the missing reply, leave Paste disabled and still open a window.
        other.stopAnswering();
        EXPECT_FALSE (pasteOffered (point)) << "an owner that does not answer offers nothing";
        editor->getMenus().buildContextMenu (point, &editor->getRootLayer());
        EXPECT_TRUE (editor->isMenuShowing()) << "the menu still opens";
        EXPECT_TRUE (pumpUntil ([] { return swivel_test::findShownMenuWindow() != nullptr; }));
        dismissMenus();
    }
    // Clears the text so that later tests in this process do not find an enabled Paste item.
    juce::SystemClipboard::copyTextToClipboard ("");
}

//==============================================================================
/** Parameter 14's control as a sketch control of the phase indicator's
    area, over parameter 3's control, in a window of their own. */
class SketchAreaWalk : public ::testing::Test
{
protected:
    SketchAreaWalk()
    {
        // The table is changed before the control is constructed from it. It is this fixture's own
        // copy, so the shared parameter records stay as they are.
        table[14].controlClass = 12;
        table[14].sketchId = 3;
        sketch = std::make_shared<KilnSketchControl> (&parameters.at (14), 14, nullptr, table);
        window.setBounds (0, 0, 400, 400);
        window.addAndMakeVisible (*sketch);
        // In window coordinates the control covers x 0 to 96 and y 116 to 313. The marker is given
        // in the control's own coordinates, so its centre (30, 20) lies at (30, 136) in the
        // window.
        sketch->setBounds (0, 116, 97, 198);
        sketch->setMarker ({ 10, 10, 40, 20 }, 5.0f);
        controls[14] = sketch;
        // A JUCE component counts as showing only when it and its parents are visible and the top
        // one is on the desktop, so the window is really opened and the loop pumped until that
        // holds.
        window.addToDesktop (0);
        window.setVisible (true);
        pumpUntil ([this] { return sketch->isShowing(); });
    }

    // Gives the plain control the very bounds of the sketch control, so each point tested lies in
    // both and only the order of the walk decides between them.
    void addPlainControlBelow()
    {
        controls[3] = swivel_test::makeControlFor (parameters, 3);
        window.addAndMakeVisible (*controls[3]);
        controls[3]->setBounds (0, 116, 97, 198);
    }

    KilnParameterTable::Records table = KilnParameterTable::records();
    swivel_test::ParameterHost parameters;
    juce::Component window;
    std::shared_ptr<KilnSketchControl> sketch;
    // One slot per parameter. Those not filled stay null, so the walk has to pass over empty
    // slots.
    std::vector<std::shared_ptr<KilnControl>> controls = std::vector<std::shared_ptr<KilnControl>> (28);
};

TEST_F (SketchAreaWalk, TheMarkerHitsTheControlTheRestOfItsBoundsNamesTheAreaAndALaterControlReplacesIt)
{
    // (30, 136) minus the control's origin (0, 116) is (30, 20), inside the marker, so the hit is
    // parameter 14 itself and not just its area.
    const auto marker = KilnContextMenu::findHit (controls, { 30, 136 }, &window);
    ASSERT_TRUE (marker.has_value());
    EXPECT_EQ (marker->parameterIndex, 14);
    EXPECT_EQ (marker->name, juce::String (table[14].name));
    EXPECT_EQ (marker->sketchKey.get(), 3);
    EXPECT_FALSE (marker->isSketchArea);

    // (50, 250) becomes (50, 134) locally: within the control's bounds but far below the marker.
    // The hit then carries the area's name in place of the parameter's.
    const auto area = KilnContextMenu::findHit (controls, { 50, 250 }, &window);
    ASSERT_TRUE (area.has_value());
    EXPECT_TRUE (area->isSketchArea);
    EXPECT_EQ (area->name, "Phase Indicator");
    EXPECT_EQ (area->sketchKey.get(), 3);

    // x 200 is beyond the control's width of 97, so nothing is hit. Without a component to measure
    // the point from, the result is empty as well.
    EXPECT_FALSE (KilnContextMenu::findHit (controls, { 200, 250 }, &window).has_value());
    EXPECT_FALSE (KilnContextMenu::findHit (controls, { 50, 250 }, nullptr).has_value());

    addPlainControlBelow(); // walked after the sketch control
    // An area hit is provisional: the walk continues, and the plain control found later takes its
    // place together with its sketch key.
    const auto replaced = KilnContextMenu::findHit (controls, { 50, 250 }, &window);
    ASSERT_TRUE (replaced.has_value());
    EXPECT_EQ (replaced->parameterIndex, 3);
    EXPECT_FALSE (replaced->sketchKey.isValid());
    EXPECT_EQ (KilnContextMenu::findHit (controls, { 30, 136 }, &window)->parameterIndex, 14)
        << "the marker's hit stops the walk";
}

//==============================================================================
TEST_F (EditorMenus, ModifiersDecideWhatAClickOnTheEditorDoes)
{
    using Keys = juce::ModifierKeys;
    struct Case
    {
        int modifiers;
        bool opensMenu;
    };
    // Only the plain right button opens the menu. Each modifier added to it, Ctrl included,
    // suppresses the menu, and so does Ctrl with the left button.
    const Case cases[] {
        { Keys::rightButtonModifier, true },
        { Keys::rightButtonModifier | Keys::shiftModifier, false },
        { Keys::rightButtonModifier | Keys::altModifier, false },
        { Keys::leftButtonModifier | Keys::ctrlModifier, false }, // Ctrl is Command on Linux
        { Keys::rightButtonModifier | Keys::ctrlModifier, false },
        { Keys::leftButtonModifier, false },
    };
    const auto point = menuTestEmptyPoint (*editor);
    // The empty point is found in root layer coordinates, but the event is sent to the editor, so
    // it is converted first.
    const auto inEditor = editor->getLocalPoint (&editor->getRootLayer(), point).toFloat();
    for (const auto& c : cases)
    {
        editor->mouseDown (swivel_test::mouseEventOn (*editor, inEditor, Keys (c.modifiers), 1000, inEditor, 1000));
        // An opened menu is dismissed before the next round; otherwise isMenuShowing() would still
        // be true for a case that must not open one. The focus check passes false so that a
        // focused child does not count.
        EXPECT_EQ (editor->isMenuShowing(), c.opensMenu) << c.modifiers;
        if (c.opensMenu)
            dismissMenus();
        else
            EXPECT_TRUE (editor->hasKeyboardFocus (false)) << c.modifiers << ": the editor takes the focus";
    }

    // Shift with the right button on a control: no menu, and no group copy
    // (this product has no groups) changes any other parameter.
    std::vector<float> before;
    for (int i = 0; i < 28; ++i)
        before.push_back (harness->processor->getKilnParameter (i).getValue());
    auto& pan = *editor->getControlRoom().getControls()[1];
    // currentModifiers is a static of the whole process. It is set to match the event, so that
    // code reading either source sees the same keys, and reset straight after the click so later
    // tests start without held keys.
    juce::ModifierKeys::currentModifiers = Keys (Keys::shiftModifier | Keys::rightButtonModifier);
    pan.mouseDown (swivel_test::mouseEventOn (pan, { 5.0f, 5.0f }, juce::ModifierKeys::currentModifiers, 1000, { 5.0f, 5.0f }, 1000));
    juce::ModifierKeys::currentModifiers = Keys();
    EXPECT_FALSE (editor->isMenuShowing());
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ (harness->processor->getKilnParameter (i).getValue(), before[size_t (i)]) << i;
}

TEST_F (EditorMenus, AltAloneHidesEveryParameterFromTheHost)
{
    using Keys = juce::ModifierKeys;
    struct Case
    {
        int modifiers;
        int expected;
    };
    auto& pan = *editor->getControlRoom().getControls()[1];
    // Alt must be the only key held: Alt with Shift gives the index 1 again, while Alt with the
    // left mouse button still gives -1, so mouse buttons do not count as keys.
    for (const auto& c : { Case { 0, 1 }, Case { Keys::altModifier, -1 }, Case { Keys::altModifier | Keys::shiftModifier, 1 },
                           Case { Keys::altModifier | Keys::leftButtonModifier, -1 }, Case { Keys::shiftModifier, 1 } })
    {
        juce::ModifierKeys::currentModifiers = Keys (c.modifiers);
        EXPECT_EQ (editor->getControlParameterIndex (pan), c.expected) << c.modifiers;
        // The root layer is no parameter's control and answers -1 whatever keys are held.
        EXPECT_EQ (editor->getControlParameterIndex (editor->getRootLayer()), -1) << c.modifiers;
    }
    juce::ModifierKeys::currentModifiers = Keys();
}

TEST_F (EditorMenus, WhileAnyOfTheEditorsMenusShowsNoClickReachesItsComponents)
{
    auto& pan = *editor->getControlRoom().getControls()[1];
    const auto point = editor->getLocalPoint (&pan, pan.getLocalBounds().getCentre());
    // Noted as the baseline: after each menu closes, the same component must be reachable again.
    auto* reached = editor->getComponentAt (point);
    ASSERT_NE (reached, nullptr);

    // Only reports a menu to the editor; none is opened. hitTest() then refuses the point, and
    // since JUCE asks it before looking at children, getComponentAt() finds nothing at all.
    pan.menuShown (true); // the control's own menu
    EXPECT_FALSE (editor->hitTest (point.x, point.y));
    EXPECT_EQ (editor->getComponentAt (point), nullptr);
    pan.menuShown (false);
    EXPECT_EQ (editor->getComponentAt (point), reached);

    juce::PopupMenu menu = editor->getMenus().buildPreferencesMenu();
    // The second way into the same state: a menu that the editor itself opens in a window, so the
    // end of the block comes with its result.
    editor->getMenus().showPopupMenu ({ 10, 10 }, menu);
    EXPECT_EQ (editor->getComponentAt (point), nullptr);
    dismissMenus();
    EXPECT_EQ (editor->getComponentAt (point), reached);
}

//==============================================================================
TEST_F (EditorMenus, RemovingABindingKeepsThoseLearntMeanwhileAndReachesTheAudioThreadPastAFullRing)
{
    auto& processor = *harness->processor;
    auto& state = processor.getPluginState();
    state.setMidiMap ({ { MenuKey { MenuKeyType::ControlChange, 1 }, 1u },
                        { MenuKey { MenuKeyType::ControlChange, 2 }, 2u },
                        { MenuKey { MenuKeyType::Note, 60 }, 3u } });
    // Setting the map in the plugin state does not change the editor's copy; this call brings it
    // over before the menu is built.
    editor->reloadMidiMap();
    const auto menu = editor->getMenus().buildMidiLearnMenu();
    const auto* mapped = swivel_test::subMenuTitled (menu, "Mapped (3) ");
    ASSERT_NE (mapped, nullptr);
    const auto* first = swivel_test::itemTexted (*mapped, "CC #1: Master Pan");
    ASSERT_NE (first, nullptr);

    // Learnt while the menu is open.
    auto learnt = state.getMidiMap();
    // The open menu was built from three bindings. If its action wrote that old map back, less one
    // entry, CC 9 would be lost.
    learnt[MenuKey { MenuKeyType::ControlChange, 9 }] = 4u;
    state.setMidiMap (learnt);

    // The audio thread's ring is full.
    int pushed = 0;
    // Pushes empty tasks until the queue refuses one. The limit only ends the loop should the
    // queue never refuse.
    while (processor.audioQueue.push ([] (juce::KilnAudioProcessor*) {}) && pushed < 1'000'000)
        ++pushed;
    ASSERT_GT (pushed, 0);

    // Removing CC 1 takes effect in the state and the editor at once, but the hand-over to the
    // audio side finds no room and stays pending. A tick tries again and must not drop it while
    // the ring is full.
    first->action();
    const KilnMidiMap expected { { MenuKey { MenuKeyType::ControlChange, 2 }, 2u },
                                 { MenuKey { MenuKeyType::ControlChange, 9 }, 4u },
                                 { MenuKey { MenuKeyType::Note, 60 }, 3u } };
    EXPECT_EQ (state.getMidiMap(), expected);
    EXPECT_EQ (editor->getMidiMap(), expected);
    EXPECT_TRUE (editor->isMidiMapHandOverPending());
    editor->runTick();
    EXPECT_TRUE (editor->isMidiMapHandOverPending()) << "the ring is still full";

    juce::AudioBuffer<float> buffer (2, EditorHarness::blockSize);
    juce::MidiBuffer midi;
    // Runs the audio side by hand, under the callback lock that a host's processing would hold.
    const auto processOneBlock = [&] {
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, midi);
    };
    // The order matters: this block runs the empty tasks and frees the ring, the tick then queues
    // the pending map, and only the next block takes it over.
    processOneBlock(); // drains the ring
    editor->runTick();
    EXPECT_FALSE (editor->isMidiMapHandOverPending());
    processOneBlock();
    EXPECT_EQ (processor.audioMidiMap, expected);

    const auto emptied = editor->getMenus().buildMidiLearnMenu();
    // Still three: three bindings, less the removed CC 1, plus the learnt CC 9.
    ASSERT_NE (swivel_test::subMenuTitled (emptied, "Mapped (3) "), nullptr);
    swivel_test::itemTexted (emptied, "Clear All")->action();
    const auto none = editor->getMenus().buildMidiLearnMenu();
    EXPECT_EQ (menuTexts (none), (std::vector<std::string> { "Mapped (0) ", "-", "MIDI Learn…" }));
    // No tick is needed this time, because the ring has room and Clear All queues its map
    // directly.
    processOneBlock();
    EXPECT_TRUE (processor.audioMidiMap.empty());
}

TEST_F (EditorMenus, AResultArrivingAfterTheEditorClosedChangesNothing)
{
    // Calls the result handler with no editor, the state a late result finds. It must return
    // without touching anything.
    KilnEditorMenuActions::handleContextMenuResult (378, nullptr, {});
    editor->getMenus().buildContextMenu (menuTestEmptyPoint (*editor), &editor->getRootLayer());
    ASSERT_TRUE (pumpUntil ([] { return swivel_test::findShownMenuWindow() != nullptr; }));
    // Closes the editor while its menu is on screen. The menu window must go too, and pumping what
    // is pending lets a late result arrive before a new editor exists.
    harness->closeEditor();
    EXPECT_TRUE (pumpUntil ([] { return swivel_test::findShownMenuWindow() == nullptr; }));
    swivel_test::pumpPending();
    // Also gives the fixture a live pointer again in place of the one closeEditor() invalidated.
    editor = &harness->openEditor();
    EXPECT_FALSE (editor->isMenuShowing());
}

//==============================================================================
TEST_F (EditorMenus, PicturesOfTheMenusInBothSchemes)
{
    // Focus is requested again on every poll, as the window system may grant it late or ignore an
    // early request.
    ASSERT_TRUE (pumpUntil ([this] {
        editor->grabKeyboardFocus();
        return editor->hasKeyboardFocus (true);
    }));
    auto& lookAndFeel = editor->getKilnLookAndFeel();
    // Takes the picture of the menu that was just opened and closes it, so each call needs one
    // fresh menu before it. A failed ASSERT leaves only the lambda, without the dismissal.
    const auto snapshot = [&] (const std::string& name) {
        ASSERT_TRUE (pumpUntil ([] { return swivel_test::findShownMenuWindow() != nullptr; })) << name;
        auto* window = swivel_test::findShownMenuWindow();
        // The window can exist before its items are laid out; a height above 40 and the pending
        // messages are awaited so the picture shows a finished menu.
        ASSERT_TRUE (pumpUntil ([&] { return window->getHeight() > 40; })) << name;
        swivel_test::pumpPending();
        const auto image = window->createComponentSnapshot (window->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (image, name));
        dismissMenus();
    };

    harness->processor->getPluginState().setMidiMap ({ { MenuKey { MenuKeyType::ControlChange, 7 }, 1u },
                                                       { MenuKey { MenuKeyType::Note, 61 }, 2u },
                                                       { MenuKey { MenuKeyType::PitchBend, -1 }, 25u } });
    editor->reloadMidiMap();
    // Two menus in two schemes give four pictures. Three more follow in the light scheme alone.
    for (const auto& [scheme, suffix] : { std::pair { KilnColourSchemes::light, "light" },
                                          std::pair { KilnColourSchemes::dark, "dark" } })
    {
        lookAndFeel.setColourScheme (scheme);
        editor->getMenus().buildContextMenu (menuTestEmptyPoint (*editor), &editor->getRootLayer());
        snapshot (std::string ("context-menu-empty-space-") + suffix);
        editor->getMenus().buildContextMenu (menuTestControlCentre (*editor, 1), &editor->getRootLayer());
        snapshot (std::string ("context-menu-control-") + suffix);
    }
    lookAndFeel.setColourScheme (KilnColourSchemes::light);
    auto preferences = editor->getMenus().buildPreferencesMenu();
    editor->getMenus().showPopupMenu ({ 20, 20 }, preferences);
    snapshot ("preferences-menu");
    auto midiLearn = editor->getMenus().buildMidiLearnMenu();
    ASSERT_NE (swivel_test::subMenuTitled (midiLearn, "Mapped (3) "), nullptr);
    // Copies the submenu so that it can be opened as a menu of its own; a picture of its parent
    // would not show these entries.
    auto mapped = *swivel_test::subMenuTitled (midiLearn, "Mapped (3) ");
    editor->getMenus().showPopupMenu ({ 20, 20 }, mapped);
    snapshot ("midi-learn-mapped-menu");
    editor->getMenus().showPopupMenu ({ 20, 20 }, midiLearn);
    snapshot ("midi-learn-menu");
}
} // namespace
