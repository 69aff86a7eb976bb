// A writer publishes an increasing counter with a payload that checks itself;
// the reader takes values as fast as it can and asserts that they never go
// back and are never torn. Run under ThreadSanitizer as well.

#include "core/concurrency/LYRDataMover.h"
#include "core/concurrency/LYRTripleBuffer.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace
{
using namespace std::chrono_literals;

/** A counter and words derived from it; whole only when they agree (the
    default record, all zero, is whole). */
struct Record
{
    int64_t counter = 0;
    std::array<int64_t, 7> payload {};

    static Record make (int64_t counter)
    {
        Record record;
        record.counter = counter;
        for (std::size_t i = 0; i < record.payload.size(); ++i)
            record.payload[i] = counter * static_cast<int64_t> (i + 3);
        return record;
    }

    bool isWhole() const { return *this == make (counter); }
    bool operator== (const Record&) const = default;
};

/** The two mailboxes behind one interface: publish a record, take the newest. */
struct TripleBufferMailbox
{
    void publish (int64_t counter) { buffer.write (Record::make (counter)); }
    const Record& take()
    {
        buffer.read();
        return buffer.current();
    }
    LYRTripleBuffer<Record> buffer;
};

struct DataMoverMailbox
{
    void publish (int64_t counter) { *mover.write() = Record::make (counter); }
    const Record& take() { return mover.read(); }
    LYRDataMover<Record> mover;
};

template <typename Mailbox>
class MailboxStress : public testing::Test
{
};

using Mailboxes = testing::Types<TripleBufferMailbox, DataMoverMailbox>;
TYPED_TEST_SUITE (MailboxStress, Mailboxes);

TYPED_TEST (MailboxStress, TheReaderNeverGoesBackAndNeverSeesATornValue)
{
    testing_support::runWithinTimeLimit (120s, "mailbox stress", [] {
        constexpr int64_t numPublishes = 300000;
        TypeParam mailbox;
        std::atomic<bool> writerDone { false };

        std::thread writer ([&] {
            for (int64_t counter = 1; counter <= numPublishes; ++counter)
                mailbox.publish (counter);
            writerDone = true;
        });

        int64_t last = 0;
        int64_t wentBack = 0;
        int64_t torn = 0;
        bool finalRead = false;
        while (! finalRead)
        {
            finalRead = writerDone.load();
            const Record& taken = mailbox.take();
            if (! taken.isWhole())
                ++torn;
            if (taken.counter < last)
                ++wentBack;
            else
                last = taken.counter;
        }
        writer.join();

        EXPECT_EQ (torn, 0);
        EXPECT_EQ (wentBack, 0) << "the reader took an older value after a newer one";
        EXPECT_EQ (last, numPublishes) << "the last value published is the one the reader keeps";
        EXPECT_EQ (mailbox.take().counter, numPublishes);
    });
}
} // namespace
