/*
 * Builds closures that carry transport values by copy and find their receiver through one
 * process-wide atomic function pointer. The lookup happens when a job runs, not when it is made,
 * so a job made before setLookup() still takes effect if it runs afterwards.
 */
#include "processor/KilnTransportReceiver.h"

std::atomic<KilnTransportReceiver::Lookup> KilnTransportReceiver::lookup { nullptr };

void KilnTransportReceiver::setLookup (Lookup newLookup) noexcept
{
    lookup.store (newLookup);
}

KilnTransportReceiver* KilnTransportReceiver::of (Editor* editor) noexcept
{
    // Loaded once into a local, so the null test and the call use the same pointer even if
    // setLookup() runs in between.
    const auto find = lookup.load();
    return editor != nullptr && find != nullptr ? find (editor) : nullptr;
}

KilnTransportReceiver::EditorJob KilnTransportReceiver::tempoJob (double tempo)
{
    return [tempo] (Editor* editor) {
        if (auto* receiver = of (editor))
            receiver->getTempoRecord().update (tempo);
    };
}

KilnTransportReceiver::EditorJob KilnTransportReceiver::sketchHostDataJob (double ppqPosition, double tempo)
{
    return [ppqPosition, tempo] (Editor* editor) {
        if (auto* receiver = of (editor))
            receiver->updateSketchHostData (ppqPosition, tempo);
    };
}

KilnTransportReceiver::EditorJob KilnTransportReceiver::resetJob()
{
    return [] (Editor* editor) {
        // The clock is read when the job runs, so the restart time excludes the wait in the queue.
        if (auto* receiver = of (editor))
            receiver->resetSketch (Clock::now());
    };
}

KilnTransportReceiver::EditorJob KilnTransportReceiver::playStateJob (bool isPlaying)
{
    return [isPlaying] (Editor* editor) {
        if (! isPlaying)
            return;
        if (auto* receiver = of (editor))
            receiver->restartSketch (Clock::now());
    };
}
