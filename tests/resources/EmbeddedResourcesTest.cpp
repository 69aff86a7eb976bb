// The table of embedded resources compiled from resources/: four resources in
// a fixed order, named after their files, each the bytes of its file.

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Resource
{
    // Lookup key: the file name with its dots turned into underscores, so ForgeDrawing.json.gz
    // becomes ForgeDrawing_json_gz.
    const char* name;
    const char* fileName;
    const char* path; // below resources/
};

// The order counts, because the first test compares entry i here with entry i of the embedded
// list.
const std::array<Resource, 4> expected { {
    { "ForgeDrawing_json_gz", "ForgeDrawing.json.gz", "drawing/ForgeDrawing.json.gz" },
    { "LyrNumbersCompressed_ttf", "LyrNumbersCompressed.ttf", "fonts/LyrNumbersCompressed.ttf" },
    { "PluginSymbols_otf", "PluginSymbols.otf", "fonts/PluginSymbols.otf" },
    { "CustomEmbedFont_ttf", "CustomEmbedFont.ttf", "fonts/CustomEmbedFont.ttf" },
} };

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, which then fails the size comparison unless the resource is empty too.
std::vector<char> fileBytes (const std::string& path)
{
    std::ifstream file (std::filesystem::path (SWIVEL_RESOURCES_DIR) / path, std::ios::binary);
    return { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };
}
} // namespace

TEST (EmbeddedResources, ListsTheFourResourcesInTableOrder)
{
    ASSERT_EQ (BinaryData::namedResourceListSize, 4);
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], expected[static_cast<std::size_t> (i)].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], expected[static_cast<std::size_t> (i)].fileName);
    }
}

TEST (EmbeddedResources, EachResourceHoldsTheBytesOfItsFile)
{
    for (const auto& resource : expected)
    {
        SCOPED_TRACE (resource.name);
        int size = -1;
        const char* data = BinaryData::getNamedResource (resource.name, size);
        ASSERT_NE (data, nullptr);
        const auto bytes = fileBytes (resource.path);
        // Must come before std::equal, which reads bytes.size() bytes from data without knowing
        // where the resource ends.
        ASSERT_EQ (static_cast<std::size_t> (size), bytes.size());
        EXPECT_TRUE (std::equal (bytes.begin(), bytes.end(), data));
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (resource.name), resource.fileName);
    }

    int size = -1;
    const char* symbols = BinaryData::getNamedResource ("PluginSymbols_otf", size);
    // The data is not terminated text, so the length is given; OTTO is the tag that opens an
    // OpenType font with CFF outlines.
    EXPECT_EQ (std::string (symbols, 4), "OTTO");
}

TEST (EmbeddedResources, AnUnknownNameGivesNothing)
{
    // Starts at -1 so that the 0 checked after the first lookup proves the call wrote to it.
    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource ("Missing_ttf", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("Missing_ttf"), nullptr);
}
