// Writes the factory preset file from the list in FactoryPresetList.cpp, in
// the written form of every preset file; with --check, compares instead and
// fails when the committed file differs.
//
//   swivel-factory-presets resources/presets/0417_ForgePresets.json
//   swivel-factory-presets --check resources/presets/0417_ForgePresets.json

#include "FactoryPresetList.h"

#include "model/presets/KilnPresetText.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main (int argc, char** argv)
{
    const bool check = argc == 3 && std::strcmp (argv[1], "--check") == 0;
    if (argc != 2 && ! check)
    {
        std::fprintf (stderr, "usage: %s [--check] <factory preset file>\n", argv[0]);
        return 2;
    }

    const char* path = argv[argc - 1];
    const auto text = KilnPresetText::written (factoryPresetDocument());

    if (check)
    {
        std::ifstream in (path, std::ios::binary);
        const std::string committed { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
        if (committed == text)
            return 0;
        std::fprintf (stderr, "%s differs from the generated factory presets: run swivel-factory-presets %s\n", path, path);
        return 1;
    }

    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out << text;
    if (! out)
    {
        std::fprintf (stderr, "cannot write %s\n", path);
        return 1;
    }
    std::printf ("wrote %s\n", path);
    return 0;
}
