#pragma once

#include "gui/foundation/gpu/KilnGLTypes.h"

#include <atomic>

class KilnSketchPublic;

namespace juce
{
class KilnAudioProcessorEditor;

/** The editor's construction steps, in the order the editor takes them. */
enum class KilnEditorBuildStep
{
    sharedDrawing,       ///< the shared window drawing parsed once per process
    layers,              ///< the layers the controls are placed in
    tooltips,            ///< the tooltips, and the preset controller taken
    focusRing,           ///< the keyboard focus ring
    lookAndFeel,         ///< the colour scheme and the scale of the look and feel
    desktopListeners,    ///< focus changes and the system's appearance followed
    modalStack,          ///< the modal stack with its viewer, hidden
    midiMapListener,     ///< the stored MIDI map's changes followed
    controls,            ///< the controls, toolbars, task strip and preset view
    modalSignals,        ///< the preset view's requests for modal states
    sketchSettings,      ///< the sketch host's settings from the preferences
    advancedPane,        ///< the advanced pane opened or closed as stored
    undoAvailability,    ///< the toolbar's undo and redo states followed
    parameterValues,     ///< the controls show the parameters' values
    hudValues,           ///< values chosen on the HUD reach the parameters
    keyboardFocusMode,   ///< whether a click gives the editor the keyboard focus
    locks,               ///< the stored locks shown
    midiMap,             ///< the stored MIDI map copied
    valueAnimation,      ///< the value animation's timing
    hostTempo,           ///< the tempo assumed until the host gives one
    openGLConfiguration, ///< the OpenGL context's settings
    staleJobsDiscarded,  ///< editor jobs queued before this editor dropped
    drawingPath,         ///< OpenGL attached, or the path without it taken
    firstTick,           ///< the first timer tick run
    ticking,             ///< the timer started
};

/** The editor's replaceable parts for tests; all null in the plug-in. The
    ones the render thread calls may be set while it runs. */
struct KilnEditorSeams
{
    /** Reads the system's dark mode in place of JUCE's desktop query. */
    static inline bool (*systemDarkMode)() = nullptr;
    /** Called after each construction step. */
    static inline void (*afterConstructionStep) (KilnEditorBuildStep step) = nullptr;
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
