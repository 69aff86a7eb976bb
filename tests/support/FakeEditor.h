#pragma once

// An editor for the transport jobs: it records the tempo, the sketch's host
// data and how often the sketch was restarted and reset. The processor's
// queues take it as an editor pointer, which `lookup` turns back.
//
//   swivel_test::FakeEditor editor;
//   KilnTransportReceiver::setLookup (swivel_test::FakeEditor::lookup);
//   queue.drain (editor.asEditor());

#include "processor/KilnTempoRecord.h"
#include "processor/KilnTransportReceiver.h"

#include <utility>
#include <vector>

namespace swivel_test
{
struct FakeEditor final : KilnTransportReceiver
{
    KilnTempoRecord tempo;
    std::vector<std::pair<double, double>> sketchData;
    int restarts = 0;
    int resets = 0;

    KilnTempoRecord& getTempoRecord() override { return tempo; }
    void updateSketchHostData (double ppq, double bpm) override { sketchData.emplace_back (ppq, bpm); }
    void restartSketch (Clock::time_point) override { ++restarts; }
    void resetSketch (Clock::time_point) override { ++resets; }

    juce::KilnAudioProcessorEditor* asEditor() { return reinterpret_cast<juce::KilnAudioProcessorEditor*> (this); }

    /** The receiver behind an editor pointer made by asEditor(). */
    static KilnTransportReceiver* lookup (juce::KilnAudioProcessorEditor* editor)
    {
        return reinterpret_cast<FakeEditor*> (editor);
    }
};
} // namespace swivel_test
