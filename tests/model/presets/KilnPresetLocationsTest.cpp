// Where the preset files are.

#include "model/presets/KilnPresetLocations.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using swivel_test::ScopedEnvironment;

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
