/*
 * Checks that installedFileOrPerUserCopy returns an existing path unchanged and otherwise a path
 * under XDG_DATA_HOME and the maker's name.
 */
#include "platform/files/PerUserDataCopy.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using swivel_test::ScopedEnvironment;

TEST (PerUserDataCopy, TheInstalledFileWhenItExistsElseItsCopyInTheMakersDataFolder)
{
    swivel_test::TempFolder folder;
    const auto system = folder.path() / "opt" / "maker";
    std::filesystem::create_directories (system / "assets");
    std::ofstream (system / "assets" / "present.1") << "font";
    const auto data = folder.path() / "data";
    // This points at a folder that is not created, so the last check can tell whether a lookup
    // made it.
    const ScopedEnvironment dataHome ("XDG_DATA_HOME", data.string());

    struct Case
    {
        std::filesystem::path installed, expected;
    };
    // What follows opt/maker is kept: opt/maker/assets/missing.1 becomes
    // data/maker/assets/missing.1, though no file exists there either.
    const Case cases[] {
        { system / "assets" / "present.1", system / "assets" / "present.1" },
        { system / "assets" / "missing.1", data / "maker" / "assets" / "missing.1" },
        { system / "v3.15.0" / "0417_i18n.gz", data / "maker" / "v3.15.0" / "0417_i18n.gz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (installedFileOrPerUserCopy (c.installed, "maker"), c.expected) << c.installed;
    EXPECT_FALSE (std::filesystem::exists (data)) << "finding creates nothing";
}
