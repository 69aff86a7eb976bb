// The look and feel on the message thread: schemes switch the palette and
// JUCE's colour table together, the wrapper is JUCE's default look and feel
// while it lives, and its last reference dropped on another thread destroys
// it on the message thread.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "product/KilnParameterIndex.h"
#include "support/MessagePump.h"

#include <thread>

namespace
{
uint32_t juceColour (const KilnLookAndFeel& lookAndFeel, int id)
{
    // Reads JUCE's own colour table, which is separate from the palette, and packs the colour as
    // ARGB so that both compare as plain numbers.
    return lookAndFeel.findColour (id).getARGB();
}
} // namespace

TEST (LookAndFeel, StartsLightWithTheSchemeUndecided)
{
    KilnLookAndFeel lookAndFeel;
    // The scheme reads as automatic from the start, while the colours in both tables are already
    // the light ones.
    EXPECT_EQ (lookAndFeel.getColourScheme(), KilnColourSchemes::automatic);
    EXPECT_EQ (lookAndFeel.uiScalePercent.load(), 100);
    EXPECT_EQ (lookAndFeel.getPalette().size(), 23u);
    for (const auto& [id, argb] : KilnColourSchemes::allColours (KilnColourSchemes::light))
    {
        EXPECT_EQ (lookAndFeel.getPalette().find (id), argb);
        EXPECT_EQ (juceColour (lookAndFeel, id), argb) << std::hex << id;
    }
}

TEST (LookAndFeel, SchemesSwitchThePaletteAndJucesTableButNotTheFixedColours)
{
    KilnLookAndFeel lookAndFeel;
    // Kept by value before the switch, to compare with what the palette holds afterwards.
    const auto brand = *lookAndFeel.getPalette().find (KilnColourIds::brand);

    lookAndFeel.setColourScheme (KilnColourSchemes::dark);
    EXPECT_EQ (lookAndFeel.getPalette().find (juce::PopupMenu::textColourId), 0xD9FFFFFFu);
    EXPECT_EQ (juceColour (lookAndFeel, juce::PopupMenu::textColourId), 0xD9FFFFFFu) << "menus drawn by JUCE follow";
    EXPECT_EQ (juceColour (lookAndFeel, juce::TooltipWindow::backgroundColourId), 0xFF383838u) << "tooltips too";
    EXPECT_EQ (*lookAndFeel.getPalette().find (KilnColourIds::brand), brand);

    // Light is set while dark is active, so its values must really be restored; automatic then has
    // to keep them while still being reported as the scheme.
    for (const int scheme : { KilnColourSchemes::light, KilnColourSchemes::automatic })
    {
        lookAndFeel.setColourScheme (scheme);
        EXPECT_EQ (lookAndFeel.getColourScheme(), scheme);
        EXPECT_EQ (lookAndFeel.getPalette().find (juce::PopupMenu::textColourId), 0xD9000000u);
        EXPECT_EQ (juceColour (lookAndFeel, juce::PopupMenu::textColourId), 0xD9000000u);
    }
}

TEST (LookAndFeel, ControlColoursFollowTheScheme)
{
    KilnLookAndFeel lookAndFeel;
    EXPECT_EQ (lookAndFeel.getControlColour (KilnParam::MasterPan), 0xFF473C8Au);
    lookAndFeel.setColourScheme (KilnColourSchemes::dark);
    EXPECT_EQ (lookAndFeel.getControlColour (KilnParam::MasterPan), 0xFF685BB8u);
    // 28 has to lie past the last parameter, so a longer parameter table needs a larger number
    // here.
    EXPECT_THROW (lookAndFeel.getControlColour (28), std::out_of_range);
}

TEST (LookAndFeelWrapper, IsJucesDefaultWhileAnyoneHoldsIt)
{
    auto first = getSharedLookAndFeel();
    auto second = getSharedLookAndFeel();
    // Both calls must hand out the same object while it is held; the two resets below rely on
    // sharing one reference count.
    ASSERT_EQ (first, second);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &first->getLookAndFeel());

    // Kept only to compare addresses. After the last reset the object may be gone, so this pointer
    // must not be followed.
    const auto* ours = &first->getLookAndFeel();
    first.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), ours);
    second.reset();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), ours) << "released on the message thread: at once";
}

TEST (LookAndFeelWrapper, ALastReferenceDroppedElsewhereIsDestroyedOnTheMessageThread)
{
    auto shared = getSharedLookAndFeel();
    const auto* ours = &shared->getLookAndFeel();

    // Moving the reference into the thread leaves none here, so the reset inside drops the last
    // one. The lambda is mutable because reset changes its captured pointer.
    std::thread renderThread ([last = std::move (shared)]() mutable { last.reset(); });
    // Joining first makes sure that the release has happened before the check. No messages have
    // been pumped yet, so the look and feel must still be installed.
    renderThread.join();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), ours) << "not destroyed on the other thread";

    // Pumping lets the posted destruction run on this thread; the changed default shows that it
    // did.
    ASSERT_TRUE (swivel_test::pumpUntil ([ours] { return &juce::LookAndFeel::getDefaultLookAndFeel() != ours; }));
}

TEST (LookAndFeelWrapper, ALateReleaseLeavesANewerWrapperInstalled)
{
    auto old = getSharedLookAndFeel();
    // Drops the last reference on another thread, which leaves the destruction waiting for the
    // message loop.
    std::thread renderThread ([last = std::move (old)]() mutable { last.reset(); });
    renderThread.join();

    // Before the posted release runs, an editor opens again.
    const auto newer = getSharedLookAndFeel();
    // Runs the old wrapper's release while the newer one is installed. It may only take back its
    // own look and feel; resetting the default regardless would leave the new editor's menus in
    // JUCE's style.
    swivel_test::pumpPending();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &newer->getLookAndFeel());
}
