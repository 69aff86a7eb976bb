// The built plug-in's editor as hosts open it, through JUCE's VST3 and LV2
// hosting, in a window on the virtual display: drawn, scaled by the host,
// closed and opened again while a thread processes audio.

#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltPluginFormats.h"
#include "JuceHostEvents.h"
#include "XEmbedHostWindows.h"
#include "XScreenCapture.h"
#include "XWindowManagerAtoms.h"
#include "support/HostWindow.h"
#include "support/JuceImagePng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{
/** Whether a pixel is the editor's sidebar, a known purple: drawn, and with
    red and blue in their places. */
bool isSidebarPurple (uint32_t argb)
{
    const int red = int ((argb >> 16) & 0xff), green = int ((argb >> 8) & 0xff), blue = int (argb & 0xff);
    return (argb >> 24) == 0xff && blue > red + 40 && blue > green + 40;
}

/** A point of the sidebar between the task strip's buttons, in editor units. */
constexpr int sidebarX = 420, sidebarY = 200;

juce::Image imageOf (const swivel_test::ScreenPixels& pixels)
{
    juce::Image image (juce::Image::ARGB, pixels.width, pixels.height, false);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            image.setPixelAt (x, y, juce::Colour (pixels.argb[size_t (y) * size_t (pixels.width) + size_t (x)]));
    return image;
}

/** The screen's pixels where the window is. */
swivel_test::ScreenPixels capture (const juce::Component& window)
{
    const auto area = window.getScreenBounds();
    return swivel_test::captureScreenArea (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

class PluginEditorHost : public ::testing::TestWithParam<swivel_test::FormatCase>
{
protected:
    void SetUp() override
    {
        findBuiltPlugin (formatManager, GetParam(), descriptions);
        ASSERT_EQ (descriptions.size(), 1) << "no plug-in found in " << GetParam().bundle;
        juce::String error;
        plugin = formatManager.createPluginInstance (*descriptions[0], sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    void TearDown() override
    {
        stopProcessing();
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    void startProcessing()
    {
        processing.store (true);
        audioThread = std::thread ([this] {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            double phase = 0.0;
            const auto period = std::chrono::microseconds (int64_t (1.0e6 * blockSize / sampleRate));
            auto next = std::chrono::steady_clock::now();
            while (processing.load())
            {
                for (int i = 0; i < blockSize; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate)
                {
                    buffer.setSample (0, i, float (0.5 * std::sin (phase)));
                    buffer.setSample (1, i, 0.0f);
                }
                plugin->processBlock (buffer, midi);
                midi.clear();
                blocks.fetch_add (1);
                next += period;
                std::this_thread::sleep_until (next);
            }
        });
    }

    void stopProcessing()
    {
        processing.store (false);
        if (audioThread.joinable())
            audioThread.join();
    }

    /** Delivers messages until the condition holds; false after 20 s. */
    static bool pumpUntil (const std::function<bool()>& condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        return true;
    }

    /** Pumps until the window shows the editor's sidebar at `x`, `y` of
        the window; the screen's pixels then. A host window of JUCE's LV2
        host left at 1×1 is given its plug-in window's size on the way
        (XEmbedHostWindows.h). */
    static swivel_test::ScreenPixels waitForSidebarAt (const juce::Component& window, int x, int y)
    {
        swivel_test::ScreenPixels pixels;
        pumpUntil ([&] {
            if (auto* peer = window.getPeer())
                swivel_test::growUndersizedEmbeddingWindows ((unsigned long) peer->getNativeHandle());
            pixels = capture (window);
            return x < pixels.width && y < pixels.height && isSidebarPurple (pixelAt (pixels, x, y));
        });
        return pixels;
    }

    /** The native handle of the window's peer; 0 without one. */
    static unsigned long nativeWindowOf (const juce::Component& window)
    {
        auto* peer = window.getPeer();
        return peer != nullptr ? (unsigned long) peer->getNativeHandle() : 0;
    }

    static uint32_t pixelAt (const swivel_test::ScreenPixels& pixels, int x, int y)
    {
        return pixels.argb[size_t (y) * size_t (pixels.width) + size_t (x)];
    }

    /** The picture's name: the format, the display's kind (SWIVEL_PICTURE_TAG) and `suffix`. */
    std::string pictureName (const std::string& suffix) const
    {
        const char* tag = std::getenv ("SWIVEL_PICTURE_TAG");
        return std::string (GetParam().formatName) + (tag != nullptr ? std::string ("-") + tag : std::string()) + suffix;
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    /** Whether the display stands for one where no window manager has run
        and the host has not made a window yet (SWIVEL_TEST_BARE_DISPLAY). */
    static bool bareDisplay() { return std::getenv ("SWIVEL_TEST_BARE_DISPLAY") != nullptr; }

    // created before either JUCE opens the display, except on a bare one
    std::unique_ptr<swivel_test::XWindowManagerAtoms> atoms =
        bareDisplay() ? nullptr : std::make_unique<swivel_test::XWindowManagerAtoms>();
    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioPluginFormatManager formatManager;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::atomic<bool> processing { false };
    std::atomic<int64_t> blocks { 0 };
    std::thread audioThread;
};
} // namespace

TEST_P (PluginEditorHost, TheEditorDrawsItsFrameAndFillsTheWindowAtHostFactorsOneAndTwo)
{
    ASSERT_TRUE (plugin->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    swivel_test::HostWindow window (*editor);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing() && window.getWidth() > 0; }));

    const int width = window.getWidth(), height = window.getHeight();
    EXPECT_TRUE (width == 453 || width == 709) << width;
    EXPECT_EQ (height, 402);
    auto pixels = waitForSidebarAt (window, sidebarX, sidebarY);
    ASSERT_TRUE (isSidebarPurple (pixelAt (pixels, sidebarX, sidebarY))) << std::hex << pixelAt (pixels, sidebarX, sidebarY);
    EXPECT_TRUE (swivel_test::writeJuceImagePng (imageOf (pixels), pictureName ("-host-factor-1")));

    editor->setScaleFactor (2.0f);
    ASSERT_TRUE (pumpUntil ([&] {
        window.fitToEditor();
        return window.getWidth() == 2 * width && window.getHeight() == 2 * height;
    })) << window.getWidth()
        << "x" << window.getHeight();
    // The frame reaches the sidebar's column, down to the bottom of an
    // 800-line screen.
    const int x = 2 * sidebarX, low = 700;
    pixels = waitForSidebarAt (window, x, low);
    ASSERT_EQ (pixels.width, 2 * width);
    ASSERT_GT (pixels.height, low);
    EXPECT_TRUE (isSidebarPurple (pixelAt (pixels, x, low))) << std::hex << pixelAt (pixels, x, low);
    EXPECT_TRUE (swivel_test::writeJuceImagePng (imageOf (pixels), pictureName ("-host-factor-2")));
    EXPECT_TRUE (swivel_test::settleJuceHostEvents (nativeWindowOf (window)));
}

TEST_P (PluginEditorHost, TwentyOpenCloseCyclesWhileAThreadProcesses)
{
    startProcessing();
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << cycle;
        swivel_test::HostWindow window (*editor);
        const auto pixels = waitForSidebarAt (window, sidebarX, sidebarY);
        ASSERT_FALSE (pixels.argb.empty()) << cycle;
        EXPECT_TRUE (isSidebarPurple (pixelAt (pixels, sidebarX, sidebarY))) << cycle;
        ASSERT_TRUE (swivel_test::settleJuceHostEvents (nativeWindowOf (window))) << cycle;
    }
    const auto before = blocks.load();
    EXPECT_TRUE (pumpUntil ([&] { return blocks.load() > before + 10; })) << "processing went on";
}

// The plug-in is loaded while the display has no window-manager atoms: its
// JUCE looks them up then, finds none and keeps that. The host then makes
// its first window, as a toolkit does, with the atoms of the protocol, and
// opens the editor.
TEST_P (PluginEditorHost, TheEditorOpensOnADisplayThatHadNoWindowManagerAtomsWhenThePlugInWasLoaded)
{
    if (! bareDisplay())
        GTEST_SKIP() << "run by the registrations on a display without window-manager atoms";
    atoms = std::make_unique<swivel_test::XWindowManagerAtoms>();
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    swivel_test::HostWindow window (*editor);
    const auto pixels = waitForSidebarAt (window, sidebarX, sidebarY);
    ASSERT_FALSE (pixels.argb.empty());
    EXPECT_TRUE (isSidebarPurple (pixelAt (pixels, sidebarX, sidebarY))) << std::hex << pixelAt (pixels, sidebarX, sidebarY);
    EXPECT_TRUE (swivel_test::settleJuceHostEvents (nativeWindowOf (window)));
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginEditorHost, ::testing::ValuesIn (swivel_test::builtFormats),
                          [] (const auto& info) { return std::string (info.param.formatName); });
