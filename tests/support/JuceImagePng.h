#pragma once

// Writes a JUCE image as <png folder>/<name>.png, replacing an older file,
// for a person to look at. The folder is the compile definition
// SWIVEL_TEST_PNG_DIR (a folder in the test's build tree).

#include <juce_graphics/juce_graphics.h>

#include <filesystem>
#include <string>

namespace swivel_test
{
/** False when the file could not be written. */
inline bool writeJuceImagePng (const juce::Image& image, const std::string& name)
{
    const std::filesystem::path folder (SWIVEL_TEST_PNG_DIR);
    std::filesystem::create_directories (folder);
    const juce::File file (juce::String ((folder / (name + ".png")).string()));
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace swivel_test
