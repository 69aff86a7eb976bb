#pragma once

// Frames of the editor read back on its render thread when a test asks for
// one: install onFrameDrawn as the editor's frameDrawn seam.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "FramePixels.h"
#include "support/MessagePump.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace swivel_test
{
/** Frames read back on the render thread when a test asks for one. */
class FrameCapture
{
public:
    static FrameCapture& get()
    {
        static FrameCapture capture;
        return capture;
    }

    static void onFrameDrawn (juce::KilnAudioProcessorEditor&, int width, int height)
    {
        auto& capture = get();
        std::lock_guard lock (capture.mutex);
        if (! capture.wanted)
            return;
        capture.pixels = readFramePixels (width, height);
        capture.width = width;
        capture.height = height;
        capture.wanted = false;
    }

    /** Asks for the next frame, makes `window` ask for a pass (a settled
        editor asks for none), and pumps until the frame was read; false
        when none came. */
    bool takeNextFrame (juce::Component& window)
    {
        {
            std::lock_guard lock (mutex);
            wanted = true;
        }
        window.repaint();
        return swivel_test::pumpUntil ([this] {
            std::lock_guard lock (mutex);
            return ! wanted;
        });
    }

    /** Takes frames until one is `expectedWidth` pixels wide with its bottom
        right pixel drawn: a new window size reaches the context's viewport,
        and then its drawable, a pass or more later. False when none came. */
    bool takeFrameOfWidth (juce::Component& window, int expectedWidth)
    {
        return swivel_test::pumpUntil ([&] {
            return takeNextFrame (window) && width == expectedWidth && ! pixels.empty() && (pixels.back() >> 24) == 0xffu;
        });
    }

    juce::Image image() const
    {
        juce::Image result (juce::Image::ARGB, width, height, true);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                result.setPixelAt (x, y, juce::Colour (pixels[size_t (y) * size_t (width) + size_t (x)]));
        return result;
    }

    std::mutex mutex;
    bool wanted = false;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

} // namespace swivel_test
