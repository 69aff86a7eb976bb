// The editor's picture with the text fonts installed for the user and with
// none installed at all (a bundle copied by hand to another machine): the
// plug-in carries the fonts, so both are drawn alike. Each picture is taken
// by a process of its own, since a process loads the fonts once.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "product/KilnPluginInfo.h"

#include "EditorPicture.h"
#include "ExpectedOpenGL.h"
#include "FrameCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr const char* pictureVariable = "SWIVEL_TEST_FONTS_PICTURE";

std::filesystem::path thisProgram()
{
    return std::filesystem::read_symlink ("/proc/self/exe");
}

std::filesystem::path pictureFile (const std::string& name)
{
    return std::filesystem::path (SWIVEL_TEST_PNG_DIR) / (name + ".png");
}

/** Runs this suite's picture test in a new process whose XDG data folder is
    `dataHome`, writing png/<name>.png. */
int takePictureInOwnProcess (const std::filesystem::path& dataHome, const std::string& name)
{
    const std::string command = "XDG_DATA_HOME='" + dataHome.string() + "' " + pictureVariable + "='" + name + "' '"
                                + thisProgram().string() + "' --gtest_brief=1 --gtest_filter=EditorFonts.APictureForTheTestBelow";
    return std::system (command.c_str());
}

void installTextFontsFor (const std::filesystem::path& dataHome)
{
    const auto& info = KilnPluginInfo::get();
    const auto assets = dataHome / info.makerFolderName / "assets";
    std::filesystem::create_directories (assets);
    const std::filesystem::path fonts = std::filesystem::path (SWIVEL_RESOURCES_DIR) / "fonts";
    std::filesystem::copy_file (fonts / "InstalledTextVariable.ttf", assets / std::filesystem::path (info.textFontPath).filename());
    std::filesystem::copy_file (fonts / "InstalledTextStatic.ttf", assets / std::filesystem::path (info.variableFontPath).filename());
}

/** How many pixels of two pictures differ; -1 when their sizes do. */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return -1;
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB() ? 1 : 0;
    return count;
}

juce::Image loadPicture (const std::string& name)
{
    return juce::ImageFileFormat::loadFrom (juce::File (juce::String (pictureFile (name).string())));
}
} // namespace

// Only when the test below asks for it, in a process of its own.
TEST (EditorFonts, APictureForTheTestBelow)
{
    const char* name = std::getenv (pictureVariable);
    if (name == nullptr)
        GTEST_SKIP() << "taken only for EditorFonts.TheEditorLooksTheSameWithTheFontsInstalledOrNot";
    juce::KilnEditorSeams::frameDrawn = &swivel_test::FrameCapture::onFrameDrawn;
    swivel_test::writeEditorPicture (
        name, [] (auto&) {}, [] (auto&) {});
    juce::KilnEditorSeams::frameDrawn = nullptr;
}

TEST (EditorFonts, TheEditorLooksTheSameWithTheFontsInstalledOrNot)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    if (std::filesystem::exists (KilnPluginInfo::get().textFontPath))
        GTEST_SKIP() << "the fonts are installed system-wide here: a picture without them cannot be taken";

    const auto folder = std::filesystem::temp_directory_path() / ("swivel-editor-fonts-" + std::to_string (::getpid()));
    std::filesystem::remove_all (folder);
    installTextFontsFor (folder / "installed");
    std::filesystem::create_directories (folder / "none");

    ASSERT_EQ (takePictureInOwnProcess (folder / "installed", "editor-fonts-installed-for-the-user"), 0);
    ASSERT_EQ (takePictureInOwnProcess (folder / "none", "editor-fonts-none-installed"), 0);
    std::filesystem::remove_all (folder);

    const auto installed = loadPicture ("editor-fonts-installed-for-the-user");
    const auto none = loadPicture ("editor-fonts-none-installed");
    ASSERT_TRUE (installed.isValid());
    ASSERT_TRUE (none.isValid());
    EXPECT_EQ (differingPixels (installed, none), 0) << "the built-in fonts draw what the installed ones draw";
}
