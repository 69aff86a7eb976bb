// The diagnostics menu and its panel: the measurements switched on at each
// opening, the panel's size from its paragraphs, its live figures, its
// pixels and pictures in the light and dark schemes, and a click that
// copies, shows the confirmation and closes the menus after the delay.

#include "support/JuceGuiEnvironment.h"

#include "gui/diagnostics/DiagnosticsParagraphs.h"
#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/diagnostics/TextCaches.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"
#include "support/FocusedOwnerWindow.h"
#include "support/JuceImagePng.h"
#include "support/MessagePump.h"
#include "support/ShownMenuWindow.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace
{
using PanelClock = std::chrono::steady_clock;

// Fixed values stand in for a real host's report, so the panel's text and size do not depend on
// the machine's plug-in state.
DiagnosticsInfo panelTestInfo()
{
    return { { "architecture", "x86_64" }, { "version", "3.15.0" }, { "format", "VST3" }, { "sampleRate", "48" }, { "bufferSize", "256" }, { "channels", "Stereo -> Stereo" }, { "latency", "128" }, { "scale", "1.00" }, { "numFactoryPresets", "40" }, { "numUserPresets", "0" }, { "prefsTest", "Passed" } };
}

/** The menu's one item and its panel. */
struct PanelOfMenu
{
    // These pointers own nothing. They stay usable while the menu, or a window showing it, keeps
    // the item's custom component alive.
    KilnPopupMenu::CustomComponent* item = nullptr;
    TextCaches* panel = nullptr;
    int identifier = 0;
};

// Walks the menu's items and keeps what it finds in the last one, which is enough for a menu of
// one item. Either pointer stays null when its cast fails, and `panel` is looked for only once
// `item` was found, so callers check `panel` before using it.
PanelOfMenu panelOf (const juce::PopupMenu& menu)
{
    PanelOfMenu found;
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        auto& item = items.getItem();
        found.identifier = item.itemID;
        found.item = dynamic_cast<KilnPopupMenu::CustomComponent*> (item.customComponent.get());
        found.panel = found.item != nullptr ? dynamic_cast<TextCaches*> (found.item->getContent()) : nullptr;
    }
    return found;
}

/** A left click on `component`. */
juce::MouseEvent panelClick (juce::Component& component)
{
    // One time and one position serve for both pairs of arguments, so the event carries no sign of
    // a drag or a long press.
    const auto now = juce::Time::currentTimeMillis();
    return swivel_test::mouseEventOn (component, { 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier, now, { 20.0f, 20.0f }, now);
}

class DiagnosticPanel : public ::testing::Test
{
protected:
    // Order matters here. The callback given to showMenuAsync captures this fixture and writes
    // `showing`, so the menu is dismissed and messages are pumped until that callback has run,
    // while the members still exist. The look and feel is shared beyond one test, so the light
    // scheme is put back for the next one.
    ~DiagnosticPanel() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        swivel_test::pumpUntil ([this] { return ! showing; });
        lookAndFeel->getLookAndFeel().setColourScheme (KilnColourSchemes::light);
    }

    // Building the menu already switches the measurements on and sets both figures to -1. A test
    // that wants certain figures must therefore write them after this call.
    juce::PopupMenu makeMenu()
    {
        return KilnDiagnostic::getPopupMenu (panelTestInfo(), dsp, gpu, lookAndFeel->getLookAndFeel(), [this] { ++copies; });
    }

    /** Shows the menu at the top left of the display and waits for its window. */
    juce::Component* show (juce::PopupMenu& menu)
    {
        // Set before the menu is shown, because the callback that clears it runs later from the
        // message loop, for a dismissal as well as for a choice.
        showing = true;
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 40, 40, 1, 1 }), [this] (int) { showing = false; });
        if (! swivel_test::pumpUntil ([] { return swivel_test::findShownMenuWindow() != nullptr; }))
            return nullptr;
        auto* window = swivel_test::findShownMenuWindow();
        // The window can be found before it has its final size. Waiting for more than 40 pixels of
        // height, and then for the queued messages, keeps a snapshot from being taken of a half
        // laid out menu.
        swivel_test::pumpUntil ([&] { return window->getHeight() > 40; });
        swivel_test::pumpPending();
        return window;
    }

    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel = getSharedLookAndFeel();
    // The fixture holds these records by shared pointer so that a test can drop them while a panel
    // still exists.
    std::shared_ptr<KilnCPUUsage> dsp = std::make_shared<KilnCPUUsage>();
    std::shared_ptr<KilnCPUUsage> gpu = std::make_shared<KilnCPUUsage>();
    int copies = 0;
    bool showing = false;
    swivel_test::FocusedOwnerWindow owner { { 600, 300, 200, 100 } };
};
} // namespace

TEST_F (DiagnosticPanel, EachOpeningSwitchesBothMeasurementsOnAndRestartsTheirFigures)
{
    // Two rounds with different old figures show that a later opening restarts the measurements
    // just as the first one does.
    for (float previous : { 5.0f, 7.5f })
    {
        dsp->enabled = false;
        dsp->value = previous;
        gpu->enabled = false;
        gpu->value = previous;
        const auto menu = makeMenu();
        EXPECT_TRUE (dsp->enabled.load());
        EXPECT_TRUE (gpu->enabled.load());
        // -1 means that no figure has been measured yet, and the panel words it as "Loading...".
        EXPECT_EQ (dsp->value.load(), -1.0f);
        EXPECT_EQ (gpu->value.load(), -1.0f);
        const auto found = panelOf (menu);
        EXPECT_EQ (found.identifier, KilnDiagnostic::itemIdentifier);
        ASSERT_NE (found.panel, nullptr);
        EXPECT_TRUE (juce::String (joinDiagnosticsRuns (found.panel->getRuns())).contains ("DSP Usage: Loading..."));
    }
    KilnDiagnostic::stopMeasuring (dsp);
    KilnDiagnostic::stopMeasuring (gpu);
    EXPECT_FALSE (dsp->enabled.load());
    EXPECT_FALSE (gpu->enabled.load());
    EXPECT_EQ (dsp->value.load(), -1.0f);
    // Stopping without a record must simply return; the test passes this point if the call does
    // not crash.
    KilnDiagnostic::stopMeasuring (nullptr);
}

TEST_F (DiagnosticPanel, ThePanelIsItsParagraphsLongestLinePlus24AndTheirHeightPlus4)
{
    const auto menu = makeMenu();
    const auto found = panelOf (menu);
    ASSERT_NE (found.panel, nullptr);
    // Lays out the panel's own runs a second time, so the expected size follows the fonts of the
    // machine instead of fixed numbers.
    const auto size = DiagnosticsParagraphs (found.panel->getRuns()).getSize();
    EXPECT_EQ (found.panel->getPanelWidth(), size.width + 20);
    EXPECT_EQ (found.panel->getPanelHeight(), size.height);
    // The fraction is cut off before the 4 is added. Text 200.6 wide and 90.3 high gives a panel
    // width of 220.6 and a component of 224 by 94.
    EXPECT_EQ (found.panel->getWidth(), int (size.width + 20) + 4);
    EXPECT_EQ (found.panel->getHeight(), int (size.height) + 4);
    int width = 0, height = 0;
    // The menu sizes its window from the item's ideal size, so this must agree with the panel's
    // own or the panel would be cut off or padded.
    found.item->getIdealSize (width, height);
    EXPECT_EQ (width, found.panel->getWidth());
    EXPECT_EQ (height, found.panel->getHeight());
}

TEST_F (DiagnosticPanel, EachPaintShowsTheFiguresOfTheMomentAndLoadingOnceTheRecordsAreGone)
{
    auto menu = makeMenu();
    auto* panel = panelOf (menu).panel;
    ASSERT_NE (panel, nullptr);
    // Written after the menu was made, which had put both figures at -1.
    dsp->value = 4.25f;
    gpu->value = 0.4f;
    // The picture is thrown away. The snapshot is taken because painting is what brings the runs
    // up to date.
    panel->createComponentSnapshot (panel->getLocalBounds());
    auto text = joinDiagnosticsRuns (panel->getRuns());
    // 4.25 is exact in binary and so lies halfway between two one-decimal texts; 4.2 is the
    // expected one. A figure of 0.4 is below one and is worded as "< 1%".
    EXPECT_TRUE (text.contains ("DSP Usage: 4.2%")) << text;
    EXPECT_TRUE (text.contains ("GPU Usage: < 1%")) << text;

    // These were the fixture's references, so the panel must notice that the records are gone and
    // must not keep them alive itself.
    dsp.reset();
    gpu.reset();
    panel->createComponentSnapshot (panel->getLocalBounds());
    text = joinDiagnosticsRuns (panel->getRuns());
    EXPECT_TRUE (text.contains ("DSP Usage: Loading...")) << text;
    EXPECT_TRUE (text.contains ("GPU Usage: Loading...")) << text;
}

TEST_F (DiagnosticPanel, ThePanelReadsWellInBothSchemesAndIsSavedAsPictures)
{
    for (const auto& [scheme, name, background, dark] :
         { std::tuple { KilnColourSchemes::light, "panel-light", 0xFFF2F2F2u, false },
           std::tuple { KilnColourSchemes::dark, "panel-dark", 0xFF2A2A2Au, true } })
    {
        lookAndFeel->getLookAndFeel().setColourScheme (scheme);
        dsp->value = 3.4f;
        auto menu = makeMenu();
        // Needed after makeMenu, which has just reset both figures to -1.
        dsp->value = 3.4f;
        gpu->value = 12.0f;
        auto* panel = panelOf (menu).panel;
        ASSERT_NE (panel, nullptr);
        auto* window = show (menu);
        ASSERT_NE (window, nullptr) << name;
        EXPECT_TRUE (swivel_test::writeJuceImagePng (window->createComponentSnapshot (window->getLocalBounds(), true, 2.0f),
                                                     std::string ("menu-") + name));

        const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (image, name));
        // At a scale of 2 this pixel lies within the panel's first logical pixel, in the corner
        // that the text leaves free.
        EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), background) << name;
        // The text: many pixels far from the background, towards the scheme's text colour.
        int textPixels = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto brightness = image.getPixelAt (x, y).getBrightness();
                // The comparison adds 1 or 0. Dark text on light must fall below 0.35 and light
                // text on dark must exceed 0.75, so the soft edges of glyphs mostly do not count.
                textPixels += dark ? brightness > 0.75f : brightness < 0.35f;
            }
        // Asks for more than a fiftieth of the picture: one of 400 by 200 pixels needs over 1600
        // text pixels.
        EXPECT_GT (textPixels, image.getWidth() * image.getHeight() / 50) << name;
        // The menu must be gone before the next round, or the search for a shown menu window could
        // return this one.
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (swivel_test::pumpUntil ([this] { return ! showing; }));
    }
}

TEST_F (DiagnosticPanel, AClickCopiesShowsTheConfirmationAndClosesTheMenusAfterTheDelayNotAtOnce)
{
    auto menu = makeMenu();
    const auto found = panelOf (menu);
    ASSERT_NE (found.panel, nullptr);
    ASSERT_NE (show (menu), nullptr);
    ASSERT_TRUE (found.panel->isShowing());
    const auto before = found.panel->createComponentSnapshot (found.panel->getLocalBounds(), true, 2.0f);

    // Taken before the click, so the time measured at the end covers the whole delay.
    const auto clicked = PanelClock::now();
    found.panel->mouseDown (panelClick (*found.panel));
    EXPECT_EQ (copies, 1);
    EXPECT_TRUE (found.panel->isCopied());
    const auto after = found.panel->createComponentSnapshot (found.panel->getLocalBounds(), true, 2.0f);
    EXPECT_TRUE (swivel_test::writeJuceImagePng (after, "panel-copied"));
    int changed = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y);
    EXPECT_GT (changed, 100) << "the confirmation replaces the report";

    // Messages keep running for 300 ms, so a menu that closed too early would have cleared
    // `showing` by the check below.
    const auto soon = PanelClock::now() + std::chrono::milliseconds (300);
    swivel_test::pumpUntil ([&] { return PanelClock::now() >= soon; });
    EXPECT_TRUE (showing) << "not closed at once";
    ASSERT_TRUE (swivel_test::pumpUntil ([this] { return ! showing; }));
    // The 20 ms allow for a timer that fires slightly early.
    EXPECT_GE (PanelClock::now() - clicked, std::chrono::milliseconds (KilnDiagnostic::dismissDelayMs - 20));
}

namespace
{
/** Pixels of `image` in the rows from `top` to `bottom` that stand out from
    `background` (text or lines). */
int pixelsStandingOut (const juce::Image& image, int top, int bottom, juce::Colour background)
{
    // Rows outside the picture are clamped away, and `bottom` itself is not counted. Only
    // brightness is compared, so a colour of another hue but similar brightness does not stand
    // out. Against a background of 0.95, a pixel of 0.31 counts and one of 0.80 does not.
    int count = 0;
    for (int y = std::max (top, 0); y < std::min (bottom, image.getHeight()); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            count += std::abs (pixel.getBrightness() - background.getBrightness()) > 0.25f;
        }
    return count;
}
} // namespace

TEST_F (DiagnosticPanel, EachClickCopiesOnceAndTheConfirmationCoversTheWholePanelInBothSchemes)
{
    for (const auto& [scheme, name] : { std::pair { KilnColourSchemes::light, "light" }, std::pair { KilnColourSchemes::dark, "dark" } })
    {
        SCOPED_TRACE (name);
        lookAndFeel->getLookAndFeel().setColourScheme (scheme);
        // The fixture lives through both rounds, so the count starts again for each scheme.
        copies = 0;
        auto menu = makeMenu();
        const auto found = panelOf (menu);
        ASSERT_NE (found.panel, nullptr);
        ASSERT_NE (show (menu), nullptr);
        const auto background = found.panel->findColour (juce::PopupMenu::backgroundColourId);
        const auto before = found.panel->createComponentSnapshot (found.panel->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (before, std::string ("panel-before-click-") + name));

        found.panel->mouseDown (panelClick (*found.panel));
        EXPECT_EQ (copies, 1);
        // The second click arrives while the confirmation is already up and the menu is still
        // waiting to close.
        found.panel->mouseDown (panelClick (*found.panel));
        EXPECT_EQ (copies, 2) << "each click copies again";
        const auto after = found.panel->createComponentSnapshot (found.panel->getLocalBounds(), true, 2.0f);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (after, std::string ("panel-after-click-") + name));

        const int height = after.getHeight();
        // The snapshots are at scale 2, so the band of 24 logical pixels is 48 rows of the
        // picture.
        const int band = 2 * 24;
        EXPECT_GT (pixelsStandingOut (before, 0, band, background), 20) << "the report's heading";
        EXPECT_EQ (pixelsStandingOut (after, 0, band, background), 0) << "covered at the top";
        EXPECT_EQ (pixelsStandingOut (after, height - band, height, background), 0) << "covered at the bottom";
        // Covers 18 rows above and 18 below the middle, which is a strip of 18 logical pixels.
        EXPECT_GT (pixelsStandingOut (after, height / 2 - 2 * 9, height / 2 + 2 * 9, background), 50) << "the confirmation, centred";
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (swivel_test::pumpUntil ([this] { return ! showing; }));
    }
}
