#pragma once

#include "gui/foundation/gpu/KilnGLTypes.h"

#include <atomic>

class KilnSketchPublic;

namespace juce
{
class KilnAudioProcessorEditor;

/** The editor's replaceable parts for tests; all null in the plug-in. The
    ones the render thread calls may be set while it runs. */
struct KilnEditorSeams
{
    /** Reads the system's dark mode in place of JUCE's desktop query. */
    static inline bool (*systemDarkMode)() = nullptr;
    /** Called after each numbered construction step (1 to 32). */
    static inline void (*afterConstructionStep) (int step) = nullptr;
    /** Called on the message thread once the sketch host is set up, before
        any pass can build a sketch: a test replaces its sketch factory here. */
    static inline void (*sketchHostReady) (KilnSketchPublic& host) = nullptr;
    /** Called on the render thread at the end of every completed pass,
        with the framebuffer still bound and the viewport's size. */
    static inline std::atomic<void (*) (KilnAudioProcessorEditor& editor, int width, int height)> frameDrawn { nullptr };
    /** Called on the render thread when a pass that passed the GPU check
        starts drawing, before it changes any GL state. */
    static inline std::atomic<void (*) (KilnAudioProcessorEditor& editor)> passStarting { nullptr };
    /** Called on the render thread when that pass has given the GL state
        back, on every way out of it. */
    static inline std::atomic<void (*) (KilnAudioProcessorEditor& editor)> passEnded { nullptr };
    /** Called on the render thread before the layout layers are painted
        into the background. */
    static inline std::atomic<void (*)()> beforeLayoutPaint { nullptr };
    /** Asked on the render thread at the start of every OpenGL pass; a
        pass it answers false with ends there, drawing nothing. */
    static inline std::atomic<bool (*)()> passMayDraw { nullptr };
    /** Resolves the GL entry points in place of the toolkit's loader. */
    static inline KilnGLProcLoader glLoader = nullptr;
};
} // namespace juce
