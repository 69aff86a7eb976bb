#include "core/concurrency/LYRTripleBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (TripleBuffer, NothingNewUntilTheFirstWriteThenEachValueOnce)
{
    LYRTripleBuffer<int> buffer;
    EXPECT_FALSE (buffer.read());
    EXPECT_EQ (buffer.current(), 0);

    buffer.write (1);
    buffer.write (2);
    EXPECT_TRUE (buffer.read());
    EXPECT_EQ (buffer.current(), 2) << "the newest value";
    EXPECT_FALSE (buffer.read()) << "taken once";
    EXPECT_EQ (buffer.current(), 2);
}

TEST (TripleBuffer, ReaderNeverGoesBackInTimeUnderConcurrentWrites)
{
    // Values are increasing; a reader that took an older middle buffer after a
    // newer one would see a value go down (or the all-zero default again).
    struct Record
    {
        long value = 0;
        long check = 0; // equals value when the record is whole
    };
    LYRTripleBuffer<Record> buffer;
    constexpr long writes = 200000;
    std::atomic<bool> done { false };

    std::thread writer ([&] {
        for (long v = 1; v <= writes; ++v)
            buffer.write ({ v, v });
        done = true;
    });

    long last = 0;
    long reads = 0;
    while (! done || buffer.hasNewData())
    {
        if (! buffer.read())
            continue;
        const Record r = buffer.current();
        ASSERT_EQ (r.value, r.check) << "a torn record";
        ASSERT_GE (r.value, last) << "went back in time";
        ASSERT_GT (r.value, 0) << "the default came back";
        last = r.value;
        ++reads;
    }
    writer.join();
    EXPECT_EQ (last, writes);
    EXPECT_GT (reads, 0);
}
