#pragma once

#include "gui/editor/frame/KilnCPUPathNotice.h"
#include "gui/editor/frame/KilnDrawTree.h"
#include "gui/editor/frame/KilnEditorWorker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class SkCanvas;

/** The editor's frame without OpenGL: a thread of its own composes each
    pass's draw tree in software over the background and the sketch, and the
    message thread paints the composed frame over the editor's children,
    with the notice that says why the editor draws this way.

    A pass reads the geometry the tick set last; only the part of the frame
    that changed is composed again and copied to the frame the window shows,
    and only that part of the editor is repainted.

    @code
    cpuFrame.updateGeometry (hostScaleFactor);   // every tick
    if (cpuFrame.isStarted())
        cpuFrame.triggerPass();
    cpuFrame.paint (g);                          // paintOverChildren
    @endcode

    Threads: the constructor, updateGeometry, startWorker, triggerPass,
    stop, paint, getNotice and the destructor on the message thread; the
    passes, and every call of the Host, on the worker's thread;
    copyShownFrame and the counters from any thread. The geometry and the
    shown frame are handed over under their own mutexes; the composed frame
    and the last draw nodes are the worker's alone. */
class KilnEditorCPUFrame
{
public:
    /** What a pass needs of the editor. Every call comes from the worker's
        thread, during a pass. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** Starts a pass as the OpenGL path does (its start time, the load
            measurement, the render jobs, the sketch's configuration, the
            meters) and returns the draw tree the tick handed over last. */
        virtual const KilnDrawTree& beginCPUPass() = 0;

        /** The window scale (1 = 100 %). */
        virtual float getCPUPassZoom() const = 0;

        /** Paints the background again when it is marked dirty or the size
            or scale (device pixels per unit, zoom included) changed;
            whether it was painted. */
        virtual bool updateCPUBackground (int width, int height, float scale) = 0;

        /** The painted background (null before the first painting). */
        virtual const juce::Image& getCPUBackground() const = 0;

        /** Shows the focus ring of the pass's tree. */
        virtual void showCPUFocusRing (const KilnFocusRingParent::RingSlot& ring) = 0;

        /** Draws the sketch at `deviceScale` when it may (passes before this
            one: `passesBefore`); the device-pixel area it changed. */
        virtual juce::Rectangle<int> drawCPUSketch (float deviceScale, uint64_t passesBefore) = 0;

        /** Composites the sketch drawn in this pass into `frame`. */
        virtual void compositeCPUSketch (SkCanvas& frame) = 0;

        /** Ends the sketch's frame when it drew in a pass that composed
            nothing. */
        virtual void finishCPUSketchFrame() = 0;

        /** Ends a pass that reached its end (the load measurement). */
        virtual void endCPUPass() = 0;
    };

    KilnEditorCPUFrame (juce::Component& editor, Host& host);
    ~KilnEditorCPUFrame();

    KilnEditorCPUFrame (const KilnEditorCPUFrame&) = delete;
    KilnEditorCPUFrame& operator= (const KilnEditorCPUFrame&) = delete;

    /** Takes the editor's size and its display's scale times
        `hostScaleFactor` as the geometry of the next passes. */
    void updateGeometry (float hostScaleFactor);

    /** Starts the worker's thread. */
    void startWorker();

    /** Whether the worker's thread was started. */
    bool isStarted() const noexcept { return worker != nullptr; }

    /** Asks the worker for one more pass. */
    void triggerPass();

    /** Ends the worker's thread after the pass under way, if any. */
    void stop();

    /** The composed frame, at the editor's scale, then the notice. */
    void paint (juce::Graphics& g);

    /** A copy of the last frame composed (null before one). */
    juce::Image copyShownFrame() const;

    /** Frames composed (those in which something changed). */
    uint64_t getFramesComposed() const noexcept { return framesComposed.load(); }

    /** Passes run, whether or not anything changed. */
    uint64_t getPasses() const noexcept { return passes.load(); }

    KilnCPUPathNotice& getNotice() noexcept { return notice; }

private:
    struct Geometry
    {
        int width = 0, height = 0; ///< the editor's size in its units
        float scale = 1.0f;        ///< device pixels per editor unit
    };

    void renderPass();
    juce::Rectangle<int> updateFrame (const KilnDrawTree& tree, int width, int height, float scale);
    void composeFrame (const std::vector<KilnDrawNode>& nodes, juce::Rectangle<int> area);
    void showFrame (juce::Rectangle<int> area, float scale);

    KilnCPUPathNotice notice;
    juce::Component& editor;
    Host& host;
    std::mutex geometryMutex;
    Geometry geometry;
    juce::Image composed;                // the worker's
    std::vector<KilnDrawNode> lastNodes; // the worker's
    mutable std::mutex shownMutex;
    juce::Image shown;
    float shownScale = 1.0f;
    std::atomic<uint64_t> framesComposed { 0 };
    std::atomic<uint64_t> passes { 0 };
    std::unique_ptr<KilnEditorWorker> worker;
};
