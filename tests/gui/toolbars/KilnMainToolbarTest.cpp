// The main toolbar on the message thread: the preset name laid in once both
// the name and the modified flag are known (also when the theme changes
// first), italic only after the delay and upright at once, the same name
// with force changing nothing and a new one replaying the change; names that
// are long or hold control characters or right-to-left text; the compare
// slot, undo and redo; and the banner's menu items put back without a change
// animation.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/toolbars/KilnBannerToolbar.h"
#include "gui/toolbars/KilnMainToolbar.h"
#include "gui/toolbars/KilnToolbarItemLook.h"
#include "support/MessagePump.h"

#include <chrono>
#include <memory>
#include <vector>

namespace
{
using Id = ForgeTaskButtonId;
using MainToolbarClock = std::chrono::steady_clock;

const KilnParagraph* shownPresetName (const KilnMainToolbar& toolbar)
{
    const auto& label = toolbar.getItem (Id::Presets).getStateLabel (0);
    return label != nullptr ? label->paragraph.get() : nullptr;
}

bool presetLabelHasText (const KilnMainToolbar& toolbar)
{
    const auto* paragraph = shownPresetName (toolbar);
    if (paragraph != nullptr)
        return ! paragraph->isEmpty();
    const auto& label = toolbar.getItem (Id::Presets).getStateLabel (0);
    if (label == nullptr || label->textLine == nullptr)
        return false;
    for (const auto& run : label->textLine->runs)
        if (! run.text.empty())
            return true;
    return false;
}

/** Whether the label now shown is a new one since `before`. */
bool presetLabelReplaced (const KilnMainToolbar& toolbar, const std::shared_ptr<KilnTextButton::ButtonData>& before)
{
    return toolbar.getItem (Id::Presets).getStateLabel (0) != before;
}

/** Whether a change animation was asked for since the last tick; clears the
    mark. */
bool changeReplayed (KilnTextButton& button)
{
    auto& change = button.getPainter().animations[KilnTextButton::Painter::changeAnimation];
    const bool replayed = change.retrigger.load();
    button.getPainter().onEditorTick();
    return replayed;
}

/** Busy-waits without delivering messages until `deadline`. */
void holdMessagesUntil (MainToolbarClock::time_point deadline)
{
    while (MainToolbarClock::now() < deadline)
    {
    }
}

size_t presetNameLineCount (const KilnParagraph& paragraph)
{
    std::vector<skia::textlayout::LineMetrics> lines;
    paragraph.getParagraph()->getLineMetrics (lines);
    return lines.size();
}

KilnMainToolbar& toolbarShowing (KilnMainToolbar& toolbar, const juce::String& name, bool modified)
{
    toolbar.setPresetModified (modified);
    toolbar.setPresetName (name, KilnTextButton::Animation::none);
    return toolbar;
}
} // namespace

TEST (MainToolbar, AThemeChangeBeforeTheNameShowsNoTextAndThrowsNothing)
{
    // Held for the whole test: the shared look and feel lives only while
    // someone holds it.
    const auto sharedLookAndFeel = getSharedLookAndFeel();
    auto& lookAndFeel = sharedLookAndFeel->getLookAndFeel();
    for (const auto order : { 0, 1, 2 })
    {
        SCOPED_TRACE (order);
        auto toolbar = std::make_shared<KilnMainToolbar> (0);
        if (order == 1)
            toolbar->setPresetName ("Wide Drums", KilnTextButton::Animation::none);
        if (order == 2)
            toolbar->setPresetModified (true);
        EXPECT_NO_THROW (toolbar->sendLookAndFeelChange());
        EXPECT_NO_THROW (toolbar->setLookAndFeel (&lookAndFeel));
        EXPECT_FALSE (presetLabelHasText (*toolbar)) << "no text until both are known";

        toolbar->setPresetModified (false);
        toolbar->setPresetName ("Wide Drums", KilnTextButton::Animation::none);
        EXPECT_TRUE (presetLabelHasText (*toolbar));
        toolbar->setLookAndFeel (nullptr);
    }
}

TEST (MainToolbar, AModifiedPresetTurnsItalicAfterTheDelayOncePerBurstAndUprightAtOnce)
{
    KilnMainToolbar toolbar (0);
    toolbarShowing (toolbar, "Wide Drums", false);
    const auto upright = toolbar.getItem (Id::Presets).getStateLabel (0);

    const auto changed = MainToolbarClock::now();
    toolbar.setPresetModified (true);
    EXPECT_FALSE (presetLabelReplaced (toolbar, upright)) << "not at once";
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return presetLabelReplaced (toolbar, upright); }));
    // The message thread's timers may fire up to one timer-thread period
    // (100 ms) early.
    EXPECT_GE (MainToolbarClock::now() - changed, std::chrono::milliseconds (KilnMainToolbar::modifiedDelayMs / 2));

    const auto italic = toolbar.getItem (Id::Presets).getStateLabel (0);
    toolbar.setPresetModified (false);
    EXPECT_TRUE (presetLabelReplaced (toolbar, italic)) << "upright at once";
    const auto uprightAgain = toolbar.getItem (Id::Presets).getStateLabel (0);
    EXPECT_FALSE (toolbar.isPresetModified());

    // A second change while the delay is pending does not start it again:
    // once the first delay is due, the italic name follows at once.
    const auto first = MainToolbarClock::now();
    toolbar.setPresetModified (true);
    holdMessagesUntil (first + std::chrono::milliseconds (3 * KilnMainToolbar::modifiedDelayMs));
    toolbar.setPresetModified (false);
    const auto uprightAtOnce = toolbar.getItem (Id::Presets).getStateLabel (0);
    EXPECT_EQ (uprightAtOnce, uprightAgain) << "the upright name is already shown: nothing laid in";
    toolbar.setPresetModified (true);
    const auto second = MainToolbarClock::now();
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return presetLabelReplaced (toolbar, uprightAtOnce); }));
    // A delay started again would end no sooner than its length less one
    // timer-thread period after the second change; the due one ends at once.
    EXPECT_LT (MainToolbarClock::now() - second, std::chrono::milliseconds (KilnMainToolbar::modifiedDelayMs - 100))
        << "the pending delay ran on";
}

TEST (MainToolbar, TheSameNameWithForceChangesNothingAndANewOneReplaysTheChange)
{
    KilnMainToolbar toolbar (0);
    toolbarShowing (toolbar, "Wide Drums", false);
    auto& presets = toolbar.getItem (Id::Presets);
    changeReplayed (presets);
    const auto shown = presets.getStateLabel (0);

    toolbar.setPresetName ("Wide Drums", KilnTextButton::Animation::replay);
    EXPECT_EQ (presets.getStateLabel (0), shown);
    EXPECT_FALSE (changeReplayed (presets));

    toolbar.setPresetName ("Narrow Keys", KilnTextButton::Animation::none);
    EXPECT_NE (presets.getStateLabel (0), shown);
    EXPECT_FALSE (changeReplayed (presets));

    toolbar.setPresetName ("Wide Drums", KilnTextButton::Animation::replay);
    EXPECT_TRUE (changeReplayed (presets));
    EXPECT_EQ (toolbar.getPresetName(), "Wide Drums");
}

TEST (MainToolbar, AnyNameStaysOneCentredLineInsideTheButton)
{
    const juce::String names[] = {
        "A preset name far too long for the button, however narrow its letters are",
        "Tab\there",
        "Line\nbreak and\r\nCRLF",
        "Separator\xe2\x80\xa8line",
        juce::String::fromUTF8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d wide"),
        juce::String::fromUTF8 ("Embedded \xe2\x80\xae"
                                "override \xe2\x80\xab"
                                "levels"),
        "",
    };
    KilnMainToolbar toolbar (0);
    toolbar.setPresetModified (false);
    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_NO_THROW (toolbar.setPresetName (name, KilnTextButton::Animation::none));
        const auto* paragraph = shownPresetName (toolbar);
        ASSERT_NE (paragraph, nullptr);
        if (name.isEmpty())
            continue;
        ASSERT_NE (paragraph->getParagraph(), nullptr);
        EXPECT_EQ (presetNameLineCount (*paragraph), 1u);
        EXPECT_LE (paragraph->getParagraph()->getLongestLine(), KilnMainToolbar::presetNameWidth());
        EXPECT_EQ (paragraph->getJustification(), 1) << "centred";
    }
}

TEST (MainToolbar, UndoAndRedoFollowEveryEmissionAndTheSlotShowsOnBothLetters)
{
    KilnMainToolbar toolbar (1);
    EXPECT_EQ (toolbar.getItem (Id::ToggleA).getState(), 0u);
    EXPECT_EQ (toolbar.getItem (Id::ToggleB).getState(), 1u);

    changeReplayed (toolbar.getItem (Id::Undo));
    KilnSignals::Signal<void (bool, bool)> undoStateChanged;
    undoStateChanged.connect (&toolbar, &KilnMainToolbar::setUndoRedoEnabled);
    const std::pair<bool, bool> emissions[] = { { false, false }, { true, false }, { true, true }, { false, true }, { false, false } };
    for (const auto& [canUndo, canRedo] : emissions)
    {
        undoStateChanged (canUndo, canRedo);
        EXPECT_EQ (toolbar.getItem (Id::Undo).getState(), canUndo ? 1u : 0u);
        EXPECT_EQ (toolbar.getItem (Id::Redo).getState(), canRedo ? 1u : 0u);
        EXPECT_FALSE (changeReplayed (toolbar.getItem (Id::Undo)));
        EXPECT_FALSE (toolbar.getItem (Id::Redo).getPainter().animations[KilnTextButton::Painter::flashAnimation].active.load());
    }
    toolbar.setUndoRedoEnabled (true, false);
    EXPECT_EQ (toolbar.getItem (Id::Undo).getState(), 1u);
}

TEST (BannerToolbar, MenuItemsGoBackWithoutAChangeAndMidiLearnFlashesUntilStopped)
{
    KilnBannerToolbar banner;
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::Language, Id::MidiLearn })
    {
        banner.getItem (id).setState (1, KilnTextButton::Animation::none);
        changeReplayed (banner.getItem (id));
    }
    banner.resetMenuButtons();
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::Language, Id::MidiLearn })
    {
        EXPECT_EQ (banner.getItem (id).getState(), 0u) << static_cast<int> (id);
        EXPECT_FALSE (changeReplayed (banner.getItem (id))) << static_cast<int> (id);
    }

    auto& midiLearn = banner.getItem (Id::MidiLearn);
    midiLearn.flash (KilnTextButton::untilStopped);
    auto& flashing = midiLearn.getPainter().animations[KilnTextButton::Painter::flashAnimation];
    EXPECT_EQ (flashing.getDuration(), 1000.0f);
    EXPECT_EQ (flashing.repeatCount.load(), 1);
    EXPECT_EQ (flashing.repeatIncrement.load(), 0) << "repeats until a stop is requested";
    midiLearn.stopFlash();
    EXPECT_TRUE (flashing.stopRequested.load());

    KilnMainToolbar main (0);
    EXPECT_THROW (main.resetMenuButtons(), std::out_of_range) << "the main toolbar has no menu items";
}
