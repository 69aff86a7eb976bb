// Four floats published as one unit: a load returns what one store wrote,
// and a reader racing a writer that never pauses never sees a rectangle put
// together from two stores. Run under ThreadSanitizer as well.

#include "core/concurrency/KilnAtomicFloatQuad.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

/** A rectangle whose four floats all derive from one counter. */
KilnAtomicFloatQuad::Values quadOf (float counter)
{
    return { counter, counter * 2.0f, counter + 0.5f, -counter };
}

bool isWholeQuad (const KilnAtomicFloatQuad::Values& values)
{
    return values == quadOf (values[0]);
}
} // namespace

TEST (AtomicFloatQuad, ALoadReturnsTheLastStore)
{
    KilnAtomicFloatQuad quad ({ 1, 2, 3, 4 });
    EXPECT_EQ (quad.load(), (KilnAtomicFloatQuad::Values { 1, 2, 3, 4 }));
    quad.store ({ 5, 6, 7, 8 });
    EXPECT_EQ (quad.load(), (KilnAtomicFloatQuad::Values { 5, 6, 7, 8 }));
}

TEST (AtomicFloatQuad, AReaderRacingAWriterNeverSeesATornRectangle)
{
    testing_support::runWithinTimeLimit (std::chrono::seconds (60), "quad race", [] {
        KilnAtomicFloatQuad quad (quadOf (0.0f));
        std::atomic<bool> stop { false };
        std::thread writer ([&] {
            for (float counter = 1.0f; ! stop.load (std::memory_order_relaxed); counter += 1.0f)
                quad.store (quadOf (counter < 1.0e6f ? counter : 1.0f));
        });

        int torn = 0;
        float newest = 0.0f;
        const auto end = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < end)
        {
            const auto seen = quad.load();
            torn += isWholeQuad (seen) ? 0 : 1;
            newest = seen[0];
        }
        stop.store (true);
        writer.join();
        EXPECT_EQ (torn, 0);
        EXPECT_GT (newest, 0.0f) << "the reader saw the writer's stores";
    });
}
