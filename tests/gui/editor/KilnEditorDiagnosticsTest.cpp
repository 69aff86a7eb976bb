// The diagnostics menu on a real editor in a desktop window: measuring
// switched on by the menu (also inside the right-click menu) and off by any
// result, the host configuration in the panel, a click that puts the full
// report on the clipboard for this process and for another X client, with
// nothing that names the user or the machine, and a click after the editor
// has gone.

#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/diagnostics/TextCaches.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/menus/KilnPreferenceSelfTest.h"
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"
#include "platform/prefs/PrefType.h"

#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/MenuModel.h"
#include "support/OtherClipboardOwner.h"
#include "support/OtherClipboardReader.h"
#include "support/ShownMenuWindow.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace
{
using juce::KilnAudioProcessorEditor;
using swivel_test::EditorHarness;
using swivel_test::pumpUntil;

// Returns the content of the first item that carries a KilnPopupMenu::CustomComponent. The search
// ends there: content of another type gives null, as does a menu without such an item. Callers
// keep the menu in scope for as long as they use the panel, because its items hold the component.
TextCaches* diagnosticsPanelOf (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (auto* item = dynamic_cast<KilnPopupMenu::CustomComponent*> (items.getItem().customComponent.get()))
            return dynamic_cast<TextCaches*> (item->getContent());
    return nullptr;
}

/** A left click on `component`. */
juce::MouseEvent diagnosticsClick (juce::Component& component)
{
    const auto now = juce::Time::currentTimeMillis();
    return swivel_test::mouseEventOn (component, { 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier, now, { 20.0f, 20.0f }, now);
}

/** A point of the sidebar beside the power switch, where no control lies. */
const juce::Point<int> diagnosticsEmptyPoint { 420, 150 };

std::string storedDiagnosticValue()
{
    PrefType value (cfPreferencesDomain (""), KilnPreferenceSelfTest::key);
    cfPreferencesSynchronize (cfPreferencesDomain (""));
    return value.readString();
}

/** Texts that would name this user or this machine. */
std::vector<std::string> privateTextsOfThisMachine()
{
    std::vector<std::string> texts;
    // Zero-filled and read with one byte less than its size, so even a name that fills the buffer
    // stays terminated. Names under three characters are left out because they could occur in any
    // report by chance.
    char host[256] = {};
    if (::gethostname (host, sizeof (host) - 1) == 0 && std::string (host).size() >= 3)
        texts.emplace_back (host);
    // "root" and "/root" are passed over since they single out nobody, and an unset variable adds
    // nothing.
    for (const char* variable : { "USER", "LOGNAME", "HOME" })
        if (const char* value = std::getenv (variable); value != nullptr && std::string (value).size() >= 3
                                                        && std::string (value) != "root" && std::string (value) != "/root")
            texts.emplace_back (value);
    for (const char* file : { "/etc/machine-id", "/sys/class/dmi/id/product_serial", "/sys/class/dmi/id/product_uuid",
                              "/sys/class/dmi/id/board_serial", "/sys/class/net/eth0/address" })
    {
        // A file that is missing or may not be read yields no line and is skipped, so the list
        // depends on the machine and on the rights of the test run.
        std::string line;
        if (std::ifstream in (file); std::getline (in, line) && line.size() >= 6)
            texts.push_back (line);
    }
    return texts;
}

class EditorDiagnostics : public ::testing::Test
{
protected:
    // Ticks the editor by hand until the host configuration has arrived, because the panel's text
    // is checked against it. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        editor = &harness->openEditor();
        ASSERT_TRUE (pumpUntil ([this] {
            editor->runTick();
            return editor->hasHostConfiguration();
        }));
    }

    // Closes any menu a test left open and waits for it while the harness still exists. It asks
    // harness->editor, which may be null, because one test closes the editor itself.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpUntil ([this] { return harness->editor == nullptr || ! harness->editor->isMenuShowing(); });
    }

    std::unique_ptr<EditorHarness> harness = std::make_unique<EditorHarness> (swivel_test::TestSignal::silence, false);
    // Borrowed from the harness, and valid only until closeEditor().
    KilnAudioProcessorEditor* editor = nullptr;
};
} // namespace

TEST_F (EditorDiagnostics, TheMenuSwitchesMeasuringOnAndAnyMenuResultSwitchesItOff)
{
    auto& dsp = *editor->getDspUsage();
    auto& gpu = *editor->getGpuUsage();
    // The second round shows that measuring starts again after a dismissal has stopped it.
    for (int opening = 0; opening < 2; ++opening)
    {
        // Plants a stale reading: building the menu has to replace the 9 with -1, the value that
        // stands for no reading yet.
        dsp.value = 9.0f;
        auto menu = editor->getMenus().getDiagnosticsMenu();
        // Measuring runs as soon as the menu is built, before it is shown.
        EXPECT_TRUE (dsp.enabled.load());
        EXPECT_TRUE (gpu.enabled.load());
        EXPECT_EQ (dsp.value.load(), -1.0f) << "restarted at each opening";
        editor->getMenus().showPopupMenu ({ 20, 20 }, menu);
        // The menu window has to exist before the dismissal, or there would be nothing to dismiss
        // and no result to switch the measuring off.
        ASSERT_TRUE (pumpUntil ([] { return swivel_test::findShownMenuWindow() != nullptr; }));
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->isMenuShowing(); }));
        EXPECT_FALSE (dsp.enabled.load()) << "dismissed, the measuring stops";
        EXPECT_FALSE (gpu.enabled.load());
        EXPECT_EQ (gpu.value.load(), -1.0f);
    }
}

TEST_F (EditorDiagnostics, TheRightClickMenuBuildsItsDiagnosticsSubmenuAtOnce)
{
    // A known value is planted first, so that whatever an earlier run stored cannot pass for a
    // fresh write by the self-test.
    PrefType (cfPreferencesDomain (""), KilnPreferenceSelfTest::key).writeString ("0");
    cfPreferencesSynchronize (cfPreferencesDomain (""));
    const auto [menu, info] = editor->getMenus().contextMenuAt (diagnosticsEmptyPoint, &editor->getRootLayer());
    EXPECT_TRUE (editor->getDspUsage()->enabled.load());
    EXPECT_NE (storedDiagnosticValue(), "0") << "the self-test wrote the time";

    // The menu is never shown in this test, so the submenu must already hold its panel when
    // contextMenuAt returns.
    const auto* submenu = swivel_test::subMenuTitled (menu, "Diagnostics");
    ASSERT_NE (submenu, nullptr);
    auto* panel = diagnosticsPanelOf (*submenu);
    ASSERT_NE (panel, nullptr);
    const auto text = joinDiagnosticsRuns (panel->getRuns());
    for (const char* line : { "Channels: Stereo -> Stereo\n", "Max Buffer Size: 256\n", "Format: Undefined\n", "HiDPI: 1.00x\n" })
        EXPECT_TRUE (text.contains (line)) << line << " in\n"
                                           << text;
    // The same panel copies a longer text than it shows: the clipboard test below expects the
    // "DAW: " line that must be absent here.
    EXPECT_FALSE (text.contains ("DAW")) << "the brief report";
    EXPECT_TRUE (text.endsWith ("Click to Copy to Clipboard"));
    // Zero is JUCE's result for a menu closed without a choice. It is handed over directly, as no
    // menu was opened that could deliver it.
    KilnEditorMenuActions::handleContextMenuResult (0, &editor->getMenuActions(), {});
    EXPECT_FALSE (editor->getDspUsage()->enabled.load());
}

TEST_F (EditorDiagnostics, AClickPutsTheFullReportOnTheClipboardForEveryClientWithNothingPrivate)
{
    // Empties the clipboard, so that a report left by an earlier run cannot satisfy the checks
    // below.
    juce::SystemClipboard::copyTextToClipboard ("");
    auto menu = editor->getMenus().getDiagnosticsMenu();
    auto* panel = diagnosticsPanelOf (menu);
    ASSERT_NE (panel, nullptr);
    editor->getMenus().showPopupMenu ({ 20, 20 }, menu);
    ASSERT_TRUE (pumpUntil ([&] { return panel->isShowing(); }));
    // The click goes straight to the panel, and the clipboard is read next without pumping
    // messages, so the copy has to happen inside mouseDown.
    panel->mouseDown (diagnosticsClick (*panel));

    const auto report = juce::SystemClipboard::getTextFromClipboard().toStdString();
    // Searching backwards from position 0 can match only at the very start, so the heading must
    // open the report.
    EXPECT_EQ (report.rfind ("# Swivel Info\n", 0), 0u) << report;
    for (const char* part : { "DAW: ", "Presets: ", "Sample Rate: 48 kHz\n", "\n### System Info\n", "OS: Linux",
                              "\n### Preferences\nAdvanced Pane: ", "\n### Tests\nPrefs Test: Passed\n" })
        EXPECT_NE (report.find (part), std::string::npos) << part << " in\n"
                                                          << report;
    for (const auto& secret : privateTextsOfThisMachine())
        EXPECT_EQ (report.find (secret), std::string::npos) << "a private text in\n"
                                                            << report;

    // Keeps the report as a file to look at, replacing that of the previous run.
    const std::filesystem::path folder (SWIVEL_DIAGNOSTICS_PNG_DIR);
    std::filesystem::create_directories (folder);
    std::ofstream (folder / "diagnostics-report.txt", std::ios::binary | std::ios::trunc) << report;

    // The click also closes the menu, but not at once, so messages are pumped until it has gone.
    ASSERT_TRUE (pumpUntil ([this] { return ! editor->isMenuShowing(); })) << "closed after the delay";
    if (! swivel_test::OtherClipboardOwner::available())
        GTEST_SKIP() << "xclip is not installed (tools/install-deps.sh)";
    // An X selection is served by its owner on request. This process must go on handling events
    // while the other client reads, which is why the wait pumps messages instead of blocking.
    swivel_test::OtherClipboardReader reader;
    ASSERT_TRUE (reader.started);
    ASSERT_TRUE (pumpUntil ([&] { return reader.finished(); }));
    EXPECT_EQ (reader.text(), report);
}

TEST_F (EditorDiagnostics, AClickAfterTheEditorHasGoneCopiesNothing)
{
    // The local menu keeps the panel alive after its editor is closed, which is the situation
    // under test.
    auto menu = editor->getMenus().getDiagnosticsMenu();
    auto* panel = diagnosticsPanelOf (menu);
    ASSERT_NE (panel, nullptr);
    juce::SystemClipboard::copyTextToClipboard ("before");
    harness->closeEditor();
    // The editor is gone, so the fixture's pointer is cleared to keep anything from using it.
    editor = nullptr;
    panel->mouseDown (diagnosticsClick (*panel));
    // The panel still changes to its copied state, although the clipboard keeps the text put there
    // before.
    EXPECT_TRUE (panel->isCopied());
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "before");
}
