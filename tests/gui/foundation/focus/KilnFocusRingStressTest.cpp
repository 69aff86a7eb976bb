// An element publishing new ring records and the focus coming and going on
// the message thread while a render thread takes each handed-over ring,
// copies its record into the painter and paints it: every record the painter
// holds is one that was published whole (or the default record), never a mix
// of two. Meant for ThreadSanitizer, which reports any unguarded access to a
// shared record.

#include "gui/foundation/focus/KilnFocusRingPainter.h"
#include "support/RasterCanvas.h"
#include "support/StartingGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Data = KilnFocusRing::Data;

/** Record number k: every field follows from k, and `index` is k. */
Data recordNumber (int k)
{
    Data ring;
    ring.index = k;
    ring.visible = true;
    ring.colour = { float (k % 2), 0.5f, float (k % 3) / 2.0f, 1.0f };
    ring.x = float (k % 7);
    ring.y = float (k % 5);
    ring.width = float (4 + k % 29);
    ring.height = float (2 + k % 11);
    ring.cornerRadius = float (k % 4);
    ring.shape = k % 4;
    ring.dashOn = float (2 + k % 3);
    ring.transform = juce::AffineTransform::translation (float (k % 3), 0.0f);
    return ring;
}

/** A focusable element's ring alone, as the controls carry it. */
class Element : public KilnFocusRing
{
public:
    Element() : KilnFocusRing (0) {}
};

TEST (KilnFocusRingThreads, RenderThreadCopiesOnlyWholeRecords)
{
    juce::ScopedJuceInitialiser_GUI juceInit; // this thread is the message thread
    KilnFocusRingParent parent;
    Element element;
    LYRAtomicSharedPtr<const KilnFocusRing::DataSlot> handedOver; // the draw-tree mailbox's ring
    constexpr int numRecords = 4000;

    swivel_test::StartingGate gate (2);
    std::atomic<bool> publishing { true };
    std::atomic<int> tornCopies { 0 }, copiesSeen { 0 };

    std::thread renderThread ([&] {
        swivel_test::RasterCanvas raster (64, 64);
        auto& painter = parent.getPainter();
        gate.arriveAndWait();
        while (publishing.load() || copiesSeen.load() < 100)
        {
            parent.updateShownRing (handedOver.load());
            const Data& shown = painter.ring;
            const bool whole = shown.index < 0 ? shown == Data {} : shown == recordNumber (shown.index);
            tornCopies += whole ? 0 : 1;
            ++copiesSeen;
            painter.paint (raster.canvas());
        }
    });

    gate.arriveAndWait();
    for (int k = 1; k <= numRecords; ++k)
    {
        element.getRingData()->publish (recordNumber (k));
        const bool focused = k % 97 > 10; // the focus leaves now and then
        parent.setFocusedRing (focused ? element.getRingData() : nullptr, nullptr);
        handedOver.store (parent.getFocusedRing());
        parent.needsRedraw (false);
    }
    publishing = false;
    renderThread.join();

    EXPECT_EQ (tornCopies.load(), 0);
    EXPECT_GE (copiesSeen.load(), 100);
}
} // namespace
