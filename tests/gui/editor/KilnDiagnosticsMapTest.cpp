// The diagnostics information from its sources: which names each variant
// holds with and without a host configuration, the values' forms, channel
// layout names, host names, the preferences in name order, the preference
// store's self-test over a usable and an unusable folder (inside the
// sandbox's configuration folder), and a full report over a fixture tree
// full of private names that shows none of them.

#include "gui/diagnostics/DiagnosticsText.h"
#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/editor/menus/KilnDiagnosticsMap.h"
#include "gui/editor/menus/KilnMenuItemIds.h"
#include "gui/editor/menus/KilnPreferenceSelfTest.h"
#include "platform/prefs/PrefType.h"
#include "platform/system/KilnMachineModel.h"
#include "platform/system/KilnOperatingSystem.h"
#include "platform/system/KilnProcessorBrand.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using DiagnosticsPrefId = juce::KilnUserPrefs::Prefs;

/** A configuration folder of its own inside the sandbox's (XDG_CONFIG_HOME
    as the test runs), named while the object lives. */
class SandboxConfigFolder
{
public:
    // The constructor names the folder but does not make it, so a path that cannot exist, such as
    // one below a regular file, is as good an argument as a usable one.
    explicit SandboxConfigFolder (const std::string& name)
        : folder (sandboxRoot() / name), configHome ("XDG_CONFIG_HOME", folder.string())
    {
    }

    // The body runs before the members are destroyed, so the folder is deleted while
    // XDG_CONFIG_HOME still names it.
    ~SandboxConfigFolder()
    {
        // The overload with an error code reports a failure instead of throwing, since an
        // exception that leaves a destructor ends the whole test run. A folder that was never made
        // passes through here without any trouble.
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }

    // Reads the variable at the moment of the call: while a SandboxConfigFolder lives, the answer
    // is that object's own folder. A relative, empty or unset value gives way to the system's
    // temporary folder.
    static std::filesystem::path sandboxRoot()
    {
        const char* home = std::getenv ("XDG_CONFIG_HOME");
        return home != nullptr && *home == '/' ? std::filesystem::path (home) : std::filesystem::temp_directory_path();
    }

    // Has to stay declared before configHome. Members are initialised in the order of their
    // declaration, and configHome takes its value from this path; the other way round it would
    // read a path not yet built.
    std::filesystem::path folder;

private:
    swivel_test::ScopedEnvironment configHome;
};

// Leaves hostConfiguration unset, so a test that wants sample rate, buffer size, channels and
// latency in its map has to add one. Wrapper type 2 is the one written as "VST3".
DiagnosticsSources diagnosticsMapTestSources()
{
    DiagnosticsSources sources;
    sources.wrapperType = 2;
    sources.version = "3.15.0";
    sources.hostScaleFactor = 2.0f;
    // The two counts differ on purpose: three entries of kind 0 give "3" factory presets and two
    // of kind 1 give "2" user presets. The 7 shows that neither count is worked out as the rest of
    // the six.
    sources.presetKinds = { 0, 0, 0, 1, 1, 7 };
    sources.full = [] {
        DiagnosticsFullSources full;
        full.daw = "Bitwig Studio";
        full.setting = juce::String ("https://example.com/swivel?mp=50");
        full.model = "Vendor Model";
        full.os = "Linux Test (6.1)";
        full.processor = "Test CPU";
        full.cores = 4;
        full.preferences = "Dark Mode: Auto\n";
        return full;
    };
    return sources;
}

// The processing and the host fields get equal numbers, so the tests do not depend on which of the
// two the map reads. Layout 1 is "Stereo" on both sides.
ForgeSketchAudioParams diagnosticsStereoConfiguration (double sampleRate)
{
    ForgeSketchAudioParams params;
    params.blockSize = params.hostBlockSize = 512;
    params.sampleRate = params.hostSampleRate = sampleRate;
    params.numInputs = params.numOutputs = 2;
    params.latencySamples = 128;
    params.inputLayout = params.outputLayout = 1;
    return params;
}

// Reduces the map to its names, so that a comparison of whole sets fails on a name too many as
// well as on one missing.
std::set<std::string> diagnosticsNamesOf (const DiagnosticsInfo& info)
{
    std::set<std::string> names;
    for (const auto& entry : info)
        names.insert (entry.first);
    return names;
}
} // namespace

// The expected set grows by groups over the four combinations: 7 brief names, 4 more with a
// configuration and 7 more outside the popup. That makes 7 or 11 for the popup and 14 or 18 for
// the full variant.
TEST (DiagnosticsMap, EachVariantHoldsItsNamesAndTheConfigurationOnlyOnceThereIsOne)
{
    // Building the map runs the preference store's self-test, which writes, so even a test about
    // names needs a configuration folder of its own.
    SandboxConfigFolder store ("map-names");
    const std::set<std::string> brief = { "architecture", "version", "format", "scale", "numFactoryPresets",
                                          "numUserPresets", "prefsTest" };
    const std::set<std::string> configuration = { "sampleRate", "bufferSize", "channels", "latency" };
    const std::set<std::string> fullOnly = { "daw", "setting", "model", "os", "processor", "cores", "preferences" };
    for (const bool forPopup : { true, false })
        for (const bool configured : { false, true })
        {
            auto sources = diagnosticsMapTestSources();
            if (configured)
                sources.hostConfiguration = diagnosticsStereoConfiguration (48000);
            auto expected = brief;
            if (configured)
                expected.insert (configuration.begin(), configuration.end());
            if (! forPopup)
                expected.insert (fullOnly.begin(), fullOnly.end());
            const auto info = buildDiagnosticsMap (sources, forPopup);
            EXPECT_EQ (diagnosticsNamesOf (info), expected) << "popup " << forPopup << ", configured " << configured;
            EXPECT_LE (info.size(), forPopup ? 11u : 18u);
        }

    auto withoutSetting = diagnosticsMapTestSources();
    const auto full = withoutSetting.full;
    // The replacement calls the copy taken above. If it captured withoutSetting by reference and
    // called its full member, it would call itself without end.
    withoutSetting.full = [full] {
        auto sources = full();
        sources.setting.reset();
        return sources;
    };
    EXPECT_EQ (buildDiagnosticsMap (withoutSetting, false).count ("setting"), 0u) << "none given, none shown";
}

TEST (DiagnosticsMap, ValuesTakeTheirWrittenForms)
{
    SandboxConfigFolder store ("map-values");
    auto sources = diagnosticsMapTestSources();
    sources.hostConfiguration = diagnosticsStereoConfiguration (44100);
    auto info = buildDiagnosticsMap (sources, true);
    EXPECT_EQ (info["architecture"], "x86_64");
    EXPECT_EQ (info["version"], "3.15.0");
    EXPECT_EQ (info["format"], "VST3");
    EXPECT_EQ (info["sampleRate"], "44.1");
    EXPECT_EQ (info["bufferSize"], "512");
    EXPECT_EQ (info["channels"], "Stereo -> Stereo");
    EXPECT_EQ (info["latency"], "128");
    EXPECT_EQ (info["scale"], "2.00");
    EXPECT_EQ (info["numFactoryPresets"], "3");
    EXPECT_EQ (info["numUserPresets"], "2") << "a kind other than 0 and 1 counts for neither";
    EXPECT_EQ (info["prefsTest"], "Passed");

    // The rate is written in kilohertz with no trailing zeros: 48000 / 1000 gives "48" and not
    // "48.0", while 22050 keeps both its decimals as "22.05".
    const std::pair<double, const char*> rates[] = { { 48000, "48" }, { 88200, "88.2" }, { 96000, "96" }, { 22050, "22.05" }, { 352800, "352.8" } };
    for (const auto& [rate, text] : rates)
    {
        sources.hostConfiguration = diagnosticsStereoConfiguration (rate);
        EXPECT_EQ (buildDiagnosticsMap (sources, true)["sampleRate"], text) << rate;
    }
    // numOutputs stays at 2 here, so "5.1" can come from the layout index and not from the channel
    // count.
    sources.hostConfiguration->outputLayout = 6;
    EXPECT_EQ (buildDiagnosticsMap (sources, true)["channels"], "Stereo -> 5.1");
    sources.hostScaleFactor = 1.0f;
    EXPECT_EQ (buildDiagnosticsMap (sources, true)["scale"], "1.00");
    // The float nearest to 1.255 lies just below it, at about 1.254999995, so two decimals give
    // "1.25" and not "1.26".
    sources.hostScaleFactor = 1.255f;
    EXPECT_EQ (buildDiagnosticsMap (sources, true)["scale"], "1.25");
}

TEST (DiagnosticsMap, NamesOfLayoutsWrapperTypesAndHosts)
{
    const std::pair<int, const char*> layouts[] = { { 0, "Mono" }, { 1, "Stereo" }, { 2, "LCR" }, { 4, "Quad" }, { 6, "5.1" }, { 16, "7.1" }, { 19, "7.1.4" }, { 24, "9.1.6" } };
    for (const auto& [index, name] : layouts)
        EXPECT_EQ (channelLayoutName (index), name) << index;
    // An index below the table has no fixed text to compare with; the test asks just that it is
    // not passed off as a surround layout.
    EXPECT_FALSE (channelLayoutName (-1).contains ("Surround"));

    const char* const wrappers[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ (wrapperTypeName (type), wrappers[type]) << type;
    // One past the last type and one before the first both give an empty text, so neither may be
    // used to index a table of names.
    EXPECT_EQ (wrapperTypeName (9), "");
    EXPECT_EQ (wrapperTypeName (-1), "");

    struct HostCase
    {
        const char* description;
        const char* path;
        const char* name;
    };
    // A known description wins over the path. "Unknown" or an empty description falls back to the
    // last part of the path, so "/opt/daw/bin/host" becomes "host", and with no path either the
    // answer stays "Unknown".
    const HostCase hosts[] = {
        { "Ardour", "/usr/bin/ardour8", "Ardour" },
        { "Unknown", "/home/ragnhild/bin/carla-rack", "carla-rack" },
        { "Unknown", "", "Unknown" },
        { "", "/opt/daw/bin/host", "host" },
    };
    for (const auto& c : hosts)
        EXPECT_EQ (diagnosticsHostName (c.description, c.path), c.name) << c.path;
}

TEST (DiagnosticsMap, ThePanelItemCarriesTheIdentifierOfTheDiagnosticsAction)
{
    // The panel's identifier and the menu's encoding are two separate definitions. Should the
    // action's number change in one of them, the panel item would no longer lead to the
    // diagnostics action.
    EXPECT_EQ (KilnMenuItemIds::encode (ContextMenuAction::DiagnosticsItem, 0), KilnDiagnostic::itemIdentifier);
}

TEST (DiagnosticsMap, PreferencesAreListedByNameByteWise)
{
    SandboxConfigFolder store ("map-preferences");
    const juce::KilnUserPrefs::PrefRegistry registry;
    const auto text = diagnosticsPreferencesText (registry).toStdString();
    std::vector<std::string> names;
    // Each round takes one line: start is its first character, end its newline, and the name runs
    // up to the first ": ", so "Dark Mode: Auto" yields "Dark Mode". A last line without a newline
    // would be missed, and the comparison would then fail.
    for (size_t start = 0, end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
        names.push_back (text.substr (start, text.find (": ", start) - start));
    const std::vector<std::string> expected = { "Advanced Pane", "Control Granularity", "Dark Mode",
                                                "Enable Hover Markers", "Enable Metering", "Enable Scroll Input",
                                                "Enable Tooltips", "GPU Acceleration", "Keyboard Focus",
                                                "Language", "Window Size" };
    EXPECT_EQ (names, expected);
    EXPECT_NE (text.find ("Window Size: " + registry.uiScale.getCurrentValueText() + "\n"), std::string::npos);

    // Byte-wise: capitals before small letters, an id without a name first, ties kept in order.
    const std::map<DiagnosticsPrefId, std::string> names2 = {
        { DiagnosticsPrefId::darkMode, "b" },
        { DiagnosticsPrefId::metering, "B" },
        { DiagnosticsPrefId::scrolling, "" },
        { DiagnosticsPrefId::tooltips, "B" },
        { DiagnosticsPrefId::language, "\xc3\xa4" }
    };
    const auto sorted = sortPreferenceIdsByName ({ DiagnosticsPrefId::language, DiagnosticsPrefId::darkMode, DiagnosticsPrefId::metering, DiagnosticsPrefId::scrolling, DiagnosticsPrefId::tooltips },
                                                 [&] (DiagnosticsPrefId id) { return names2.at (id); });
    // By first byte the order is none, 0x42 twice, 0x62, 0xc3. The last needs bytes compared as
    // unsigned: as a signed char 0xc3 is negative and would come before the capitals. Metering
    // precedes tooltips because it does so in the input.
    EXPECT_EQ (sorted, (std::vector<DiagnosticsPrefId> { DiagnosticsPrefId::scrolling, DiagnosticsPrefId::metering, DiagnosticsPrefId::tooltips, DiagnosticsPrefId::darkMode, DiagnosticsPrefId::language }));
}

TEST (PreferenceSelfTest, PassesOverAUsableFolderAndTellsTheTruthOverAnUnusableOne)
{
    {
        SandboxConfigFolder usable ("self-test-usable");
        EXPECT_TRUE (KilnPreferenceSelfTest::run (1765900000));
        // Reads the file itself and not the store, so a value that stayed in memory cannot pass
        // for a saved one. The number given to run makes the stored text predictable.
        const auto stored = swivel_test::readBytes (usable.folder / "lyrmont" / (cfPreferencesDomain ("") + ".json"));
        ASSERT_TRUE (stored.has_value());
        EXPECT_EQ (nlohmann::json::parse (*stored, nullptr, false).value ("Diagnostic", ""), "1765900000") << *stored;
        EXPECT_TRUE (KilnPreferenceSelfTest::run()) << "with the current time";
    }
    {
        // The configuration folder lies below a regular file: nothing can be saved there.
        const auto blocker = SandboxConfigFolder::sandboxRoot() / "self-test-blocker";
        // The path is worked out before the next line changes XDG_CONFIG_HOME, on which
        // sandboxRoot() depends. A regular file in the way also stops a run as root, which a
        // folder without write permission would not.
        swivel_test::writeBytes (blocker, "not a folder");
        SandboxConfigFolder unusable ("self-test-blocker/config");
        EXPECT_FALSE (KilnPreferenceSelfTest::run (1765900001)) << "the value read back came from memory only";
        EXPECT_FALSE (KilnPreferenceSelfTest::synchronise());
        for (const bool forPopup : { true, false })
            EXPECT_EQ (buildDiagnosticsMap (diagnosticsMapTestSources(), forPopup)["prefsTest"], "Failed") << forPopup;
        // The destructor of unusable removes just the path below the blocker, so the blocker has
        // to be deleted by hand, or it would stay behind in the sandbox.
        std::filesystem::remove (blocker);
    }
}

// The tree mixes the files the report is meant to use with others that hold a host name, an
// account, a serial number, a UUID and a network address. A reader that took in too much would
// therefore bring a private value into the text.
TEST (DiagnosticsMap, AFullReportOverAFixtureTreeFullOfPrivateNamesShowsNoneOfThem)
{
    SandboxConfigFolder store ("map-private");
    swivel_test::TempFolder root;
    const std::string hostName = "host-ragnhild", userName = "ragnhild", home = "/home/ragnhild", serial = "SERIAL-4711",
                      uuid = "4c4c4544-0042-3510-8052-b4c04f4e3832", mac = "00:1b:21:aa:bb:cc";
    swivel_test::writeBytes (root / "etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    swivel_test::writeBytes (root / "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    swivel_test::writeBytes (root / "proc/sys/kernel/hostname", hostName + "\n");
    swivel_test::writeBytes (root / "etc/hostname", hostName + "\n");
    swivel_test::writeBytes (root / "etc/passwd", userName + ":x:1000:1000::" + home + ":/bin/sh\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/sys_vendor", "LENOVO\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/product_name", "20XW\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/product_serial", serial + "\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/product_uuid", uuid + "\n");
    swivel_test::writeBytes (root / "sys/class/net/eth0/address", mac + "\n");
    swivel_test::writeBytes (root / "proc/cpuinfo", "model name\t: Test CPU\n");

    auto sources = diagnosticsMapTestSources();
    sources.hostConfiguration = diagnosticsStereoConfiguration (48000);
    // The sources are read from the fixture tree through root.path(), captured by reference, so
    // root has to outlive the call of buildDiagnosticsMap below. No setting and no preferences are
    // filled in.
    sources.full = [&] {
        DiagnosticsFullSources full;
        full.daw = diagnosticsHostName ("Unknown", juce::String (home + "/bin/carla-rack"));
        full.model = KilnMachineModel::describe (root.path());
        full.os = KilnOperatingSystem::describe (root.path());
        full.processor = KilnProcessorBrand::fromCpuInfo (root.path());
        full.cores = 2;
        return full;
    };
    DiagnosticsRuns runs;
    buildDiagnosticsText (runs, buildDiagnosticsMap (sources, false), nullptr, nullptr, false);
    // The runs are joined before the search, so a private name split over two neighbouring runs
    // would still be found.
    const auto report = joinDiagnosticsRuns (runs).toStdString();
    EXPECT_NE (report.find ("OS: Linux Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)\n"), std::string::npos) << report;
    EXPECT_NE (report.find ("Model: LENOVO 20XW\n"), std::string::npos) << report;
    for (const auto& secret : { hostName, userName, home, serial, uuid, mac })
        EXPECT_EQ (report.find (secret), std::string::npos) << secret << " in\n"
                                                            << report;
    EXPECT_NE (report.find ("DAW: carla-rack\n"), std::string::npos) << "a file name, never its path";
}
