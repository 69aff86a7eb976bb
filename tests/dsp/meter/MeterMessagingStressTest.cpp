// The audio thread pushes blocks without pause while the render thread
// registers, drains, replaces and releases the queues it pushes into. Run it
// under ThreadSanitizer (-DSWIVEL_TSAN=ON, ctest -L stress): a push that still
// writes into a queue being replaced or destroyed shows up there as a race,
// and here as a torn or out-of-order block.

#include "dsp/meter/MeterMessaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace
{
constexpr unsigned int producerBlockSize = 48;

struct StreamId
{
    int meterId;
    int index;
};

constexpr StreamId streams[] { { 4, 0 }, { 2, 3 } };

// Fills every sample of channel 0 with +sequence and of channel 1 with -sequence.
void stamp (LYRChannelArray<float>& block, float sequence)
{
    std::fill (block[0], block[0] + producerBlockSize, sequence);
    std::fill (block[1], block[1] + producerBlockSize, -sequence);
}

// Checks each delivered block: whole (one sequence number throughout, in both
// channels), of the expected length, and newer than the last one seen.
struct BlockChecker
{
    MeterMessaging::Callback callback()
    {
        return [this] (const MeterData& data) {
            const auto& block = static_cast<const MeterMessaging::AudioBlock&> (data);
            const unsigned int n = block.numSamples;
            const float sequence = block.buffer[0][0];
            bool whole = n == std::min (producerBlockSize, block.getCapacity()) && sequence > lastSequence;
            for (unsigned int k = 0; k < n; ++k)
                whole = whole && block.buffer[0][k] == sequence && block.buffer[1][k] == -sequence;
            if (! whole)
                ++faults;
            lastSequence = std::max (lastSequence, sequence);
            ++delivered;
        };
    }

    float lastSequence = 0.0f;
    long delivered = 0;
    long faults = 0;
};
}

TEST (MeterMessagingStress, QueuesChangeHandsWhileTheProducerPushes)
{
    auto transport = std::make_shared<MeterMessaging> (5);
    std::atomic<bool> finished { false };
    std::atomic<long> pushes { 0 };

    std::thread audioThread ([&] {
        LYRChannelArray<float> block (2);
        block.allocate (producerBlockSize);
        for (float sequence = 1.0f; ! finished.load (std::memory_order_relaxed); sequence += 1.0f)
        {
            stamp (block, sequence);
            for (const auto& s : streams)
                transport->push (s.meterId, block, producerBlockSize, s.index);
            if (pushes.fetch_add (1, std::memory_order_relaxed) % 8 == 0)
                std::this_thread::yield();
        }
    });

    BlockChecker checkers[2];
    auto registerAll = [&] (unsigned int blockSize) {
        transport->detach();
        for (int i = 0; i < 2; ++i)
            transport->registerStream (streams[i].meterId, streams[i].index, 2, blockSize, checkers[i].callback());
        transport->setClosing (false);
    };

    constexpr int rounds = 1500;
    for (int round = 0; round < rounds; ++round)
    {
        const unsigned int blockSize = round % 2 == 0 ? 32 : 64; // shorter and longer than the pushes
        switch (round % 4)
        {
            case 0: registerAll (blockSize); break;
            case 1: // replace one queue in place
                transport->installQueue (streams[0].meterId, streams[0].index, 2, blockSize);
                transport->activate (streams[0].meterId, streams[0].index);
                break;
            case 2: // release one stream, then take it up again
                transport->releaseStream (streams[1].meterId, streams[1].index);
                transport->registerStream (streams[1].meterId, streams[1].index, 2, blockSize, checkers[1].callback());
                break;
            default: break;
        }
        for (int frame = 0; frame < 3; ++frame)
        {
            transport->deliverPending();
            std::this_thread::yield();
        }
    }

    finished = true;
    audioThread.join();

    for (const auto& checker : checkers)
    {
        EXPECT_EQ (checker.faults, 0);
        EXPECT_GT (checker.delivered, 0);
    }
    EXPECT_GT (pushes.load(), 0);
}
