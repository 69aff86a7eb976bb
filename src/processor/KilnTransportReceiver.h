#pragma once

#include "processor/KilnTempoRecord.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace juce
{
class KilnAudioProcessorEditor;
}

/** The editor's side of the transport news the audio thread posts each block.

    Block processing reads the host's play head and pushes small jobs onto the
    editor's two rings (KilnAudioProcessor::editorTimerQueue and
    editorRenderQueue); each job, run by the editor's timer or render pass with
    the editor, reaches the editor through this interface:
    - timer: the tempo goes into the editor's tempo record;
    - render pass: the position and tempo go to the sketch
      (KilnSketchPublic::updateHostData), and a transport that starts playing
      marks the sketch for a restart.

    The editor implements the interface and, once per process, installs the
    lookup from its own type to it (setLookup), which only the editor's code
    can write; until a lookup is installed the jobs change nothing.

    @code
    // in the editor's source
    static const bool receiverInstalled = (KilnTransportReceiver::setLookup (
        [] (juce::KilnAudioProcessorEditor* e) -> KilnTransportReceiver* { return e; }), true);
    @endcode

    The jobs capture at most 16 bytes, so making and pushing them allocates
    nothing on the audio thread (std::function keeps them in its own buffer).

    Threads: getTempoRecord() on the editor's timer (message thread);
    updateSketchHostData() and restartSketch() on its render thread. */
class KilnTransportReceiver
{
public:
    using Editor = juce::KilnAudioProcessorEditor;
    using EditorJob = std::function<void (Editor*)>;
    using Lookup = KilnTransportReceiver* (*) (Editor*);
    using Clock = std::chrono::steady_clock;

    virtual ~KilnTransportReceiver() = default;

    /** The editor's tempo record (timer). */
    virtual KilnTempoRecord& getTempoRecord() = 0;

    /** Hands the host's position in quarter notes and its tempo in beats per
        minute to the sketch (render thread). */
    virtual void updateSketchHostData (double ppqPosition, double tempo) = 0;

    /** Marks the product sketch for a restart: restart flag set, restart time
        = now, redraw flag set; nothing while there is no sketch (render thread). */
    virtual void restartSketch (Clock::time_point now) = 0;

    /** Resets every layer of the sketch, marks it for a restart at `now` and
        initialises it again; nothing while there is no sketch (render thread). */
    virtual void resetSketch (Clock::time_point now) = 0;

    //==============================================================================
    /** Installs how a job finds the receiver of the editor it runs with (null:
        jobs change nothing). Any thread. */
    static void setLookup (Lookup lookup) noexcept;

    /** The receiver of an editor, or null (no editor, no lookup). */
    static KilnTransportReceiver* of (Editor* editor) noexcept;

    //==============================================================================
    /** Timer job: the tempo goes into the editor's tempo record. */
    static EditorJob tempoJob (double tempo);

    /** Render job: the position and tempo go to the sketch. */
    static EditorJob sketchHostDataJob (double ppqPosition, double tempo);

    /** Render job: the host's play state changed; a start restarts the sketch,
        a stop does nothing. */
    static EditorJob playStateJob (bool isPlaying);

    /** Render job: the processor was reset; resets the sketch. Making and
        destroying it allocates nothing (it holds no state). */
    static EditorJob resetJob();

private:
    static std::atomic<Lookup> lookup;
};
