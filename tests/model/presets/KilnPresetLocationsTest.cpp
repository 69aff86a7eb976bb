// Where the preset files are, and the installation step putting the factory
// file where the plug-in looks for it.

#include "model/presets/KilnPresetLocations.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using swivel_test::ScopedEnvironment;

// Each row sets both environment variables and compares both paths. The third row shows that a
// relative XDG_DATA_HOME is passed over for the folder below HOME, and that an empty factory
// variable counts as none.
TEST (KilnPresetLocations, TheUserFileIsInTheDataFolderAndTheEnvironmentCanNameTheFactoryFile)
{
    const ScopedEnvironment home ("HOME", "/home/u");
    struct Case
    {
        std::optional<std::string> dataHome, factory;
        const char* userFile;
        const char* factoryFile; // empty: the installed file or the per-user copy
    };
    const Case cases[] = {
        { "/x/data", "/fixtures/f.json", "/x/data/lyrmont/LyrUserPresets.json", "/fixtures/f.json" },
        { std::nullopt, "/fixtures/f.json", "/home/u/.local/share/lyrmont/LyrUserPresets.json", "/fixtures/f.json" },
        { "relative", "", "/home/u/.local/share/lyrmont/LyrUserPresets.json", "" },
        { "/x/data", std::nullopt, "/x/data/lyrmont/LyrUserPresets.json", "" },
    };
    for (const auto& c : cases)
    {
        const ScopedEnvironment data ("XDG_DATA_HOME", c.dataHome);
        const ScopedEnvironment factory ("SWIVEL_FACTORY_PRESETS", c.factory);
        const auto locations = KilnPresetLocations::forCurrentUser();
        EXPECT_EQ (locations.userFile, c.userFile);

        // Without a factory variable the answer depends on the machine: a factory file installed
        // below /opt wins over the per-user copy, so the test looks for it too and passes either
        // way.
        if (std::string (c.factoryFile).empty())
        {
            const std::filesystem::path installed = "/opt/lyrmont/v3.15.0/0417_ForgePresets.json";
            const auto perUser = KilnPresetLocations::makerDataFolder() / "v3.15.0" / "0417_ForgePresets.json";
            EXPECT_EQ (locations.factoryFile, std::filesystem::exists (installed) ? installed : perUser);
        }
        else
            EXPECT_EQ (locations.factoryFile, c.factoryFile);
    }
}

TEST (KilnPresetLocations, TheInstallationStepPutsTheFactoryFileWhereThePlugInLooks)
{
    swivel_test::TempFolder folder;
    const std::string script = SWIVEL_INSTALL_PRESETS;
    const auto shipped = swivel_test::readBytes (SWIVEL_FACTORY_PRESET_FILE);
    // Stops here because readBytes gives an optional: if the shipped file could not be read, a
    // missing installed file would compare equal to it.
    ASSERT_TRUE (shipped.has_value());

    // For this user, as anyone but root installs it, twice.
    const ScopedEnvironment data ("XDG_DATA_HOME", folder.path().string());
    // The second run must succeed over the files the first one left.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ (std::system ((script + " --user > /dev/null").c_str()), 0);
    const auto perUser = KilnPresetLocations::makerDataFolder() / "v3.15.0" / "0417_ForgePresets.json";
    EXPECT_EQ (swivel_test::readBytes (perUser), shipped);
    EXPECT_EQ (swivel_test::permissionsOf (perUser), 0644u);
    EXPECT_EQ (swivel_test::permissionsOf (perUser.parent_path()), 0700u);

    // For everyone, as root installs it, below a destination folder.
    const auto root = folder / "root";
    ASSERT_EQ (std::system (("DESTDIR=" + root.string() + " " + script + " --system > /dev/null").c_str()), 0);
    // relative_path drops the leading slash. Joined with an absolute path, root would be discarded
    // and the checks would read the real /opt.
    const auto system = root / std::filesystem::path ("/opt/lyrmont/v3.15.0/0417_ForgePresets.json").relative_path();
    EXPECT_EQ (swivel_test::readBytes (system), shipped);
    EXPECT_EQ (swivel_test::permissionsOf (system), 0644u);
    // Folders for everyone must be open to other users, unlike the 0700 of the per-user one.
    EXPECT_EQ (swivel_test::permissionsOf (system.parent_path()), 0755u);
    EXPECT_EQ (swivel_test::permissionsOf (root / "opt" / "lyrmont"), 0755u);
}
