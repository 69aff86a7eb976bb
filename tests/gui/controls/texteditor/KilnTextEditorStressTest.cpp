// A render thread paints the text field while the message thread types,
// deletes and moves the caret: the painter draws the paragraph the field
// queries for its caret and selection at the same moment. Meant for
// ThreadSanitizer, which reports any access that is not ordered.

#include "gui/controls/texteditor/KilnTextEditor.h"
#include "support/RasterCanvas.h"
#include "support/StartingGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace swivel_test;

TEST (KilnTextEditorStress, PaintingWhileTheMessageThreadTypesAndMovesTheCaret)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnTextEditor field;
    field.setBounds (0, 0, 200, 30);
    field.setText (juce::String::fromUTF8 ("Pad \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d "));
    field.getScaffold()->focusRelation = 1;

    StartingGate gate (2);
    std::atomic<bool> done { false };
    std::atomic<int> frames { 0 };
    std::thread render ([&] {
        RasterCanvas raster (200, 30);
        gate.arriveAndWait();
        while (! done.load())
        {
            field.getPainter().paint (raster.canvas());
            frames.fetch_add (1);
        }
    });

    gate.arriveAndWait();
    // Typing goes on until the render thread has painted, however late it starts.
    for (int step = 0; step < 300 || frames.load() == 0; ++step)
    {
        field.keyPressed (juce::KeyPress ('a' + step % 26, 0, static_cast<juce::juce_wchar> ('a' + step % 26)));
        for (int position = 0; position <= field.getTotalNumChars(); position += 3)
            field.moveCaret (position, step % 2 == 0);
        field.setHighlightedRegion ({ 1, 5 });
        if (step % 5 == 4)
            field.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
        field.needsRedraw (true);
    }
    done.store (true);
    render.join();

    EXPECT_GT (frames.load(), 0);
}
