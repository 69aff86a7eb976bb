// Host automation on another thread while the message thread connects and
// disconnects slots (an editor opening and closing): the manager emits only
// on the message thread, and nothing crashes.

#include "model/undo/KilnParameterManager.h"
#include "processor/KilnAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (KilnParameterManagerThreads, HostAutomationElsewhereNeverReachesTheSlots)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::KilnAudioProcessor processor;
    KilnUndoManager undoManager;
    KilnParameterManager manager (processor, undoManager);

    const auto messageThread = std::this_thread::get_id();
    std::atomic<int> offThread { 0 };
    int onMessageThread = 0;
    std::atomic<bool> stop { false };
    std::atomic<int> hostChanges { 0 };

    // The host's thread (the audio thread for VST3 and LV2 on Linux).
    std::thread host ([&] {
        for (int i = 0; ! stop.load(); ++i, hostChanges.fetch_add (1))
            processor.getKilnParameter (i % 28).setValueNotifyingHost (float (i % 100) / 100.0f);
    });
    while (hostChanges.load() == 0)
        std::this_thread::yield();

    for (int round = 0; round < 50000; ++round)
    {
        struct Slot : KilnSignals::Trackable
        {
        } editor;
        manager.parameterValueChanged.connect (&editor, [&] (int, float) {
            if (std::this_thread::get_id() == messageThread)
                ++onMessageThread;
            else
                offThread.fetch_add (1);
        });
        auto connection = manager.parameterValueChanged.connect ([] (int, float) {});
        if (round % 10 == 0)
            processor.getKilnParameter (round % 28).setValueNotifyingHost (0.5f); // the editor's own change
        connection.disconnect();
    } // the editor goes, and its connection with it

    stop = true;
    host.join();
    EXPECT_GT (hostChanges.load(), 1000);
    EXPECT_EQ (offThread.load(), 0);
    EXPECT_EQ (onMessageThread, 5000);
    EXPECT_EQ (undoManager.getNumSteps(), 0u);
}
