/*
 * Checks that the data and config folders come from their XDG variables when those hold absolute
 * paths, and from the home folder otherwise. Each case sets the variables through scoped objects
 * and then calls both functions. A last test makes HOME unusable as well.
 */
#include "platform/files/XdgFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

using swivel_test::ScopedEnvironment;

TEST (XdgFolders, AbsoluteVariablesWinAndEverythingElseFallsBackToTheHomeFolder)
{
    struct Case
    {
        // An empty optional stands for an unset variable, which differs from one set to ""
        // although both fall back to the home folder.
        std::optional<std::string> data, config, home;
        const char* expectedData;
        const char* expectedConfig;
    };
    const Case cases[] = {
        { "/x/data", "/x/config", "/home/u", "/x/data", "/x/config" },
        { std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share", "/home/u/.config" },
        { "", "", "/home/u", "/home/u/.local/share", "/home/u/.config" },
        { "relative/data", "relative", "/home/u", "/home/u/.local/share", "/home/u/.config" },
    };
    for (const auto& c : cases)
    {
        const ScopedEnvironment data ("XDG_DATA_HOME", c.data);
        const ScopedEnvironment config ("XDG_CONFIG_HOME", c.config);
        const ScopedEnvironment home ("HOME", c.home);
        EXPECT_EQ (xdgDataHome(), c.expectedData) << c.data.value_or ("(unset)");
        EXPECT_EQ (xdgConfigHome(), c.expectedConfig) << c.config.value_or ("(unset)");
    }
}

TEST (XdgFolders, WithoutAUsableHomeVariableThePasswordDatabaseNamesTheHome)
{
    const ScopedEnvironment data ("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironment home ("HOME", "not/absolute");
    const auto folder = xdgDataHome();
    // The home folder now depends on the account running the test, so only the shape is checked:
    // absolute and ending in the "share" of .local/share.
    ASSERT_FALSE (folder.empty());
    EXPECT_TRUE (folder.is_absolute());
    EXPECT_EQ (folder.filename(), "share");
}
