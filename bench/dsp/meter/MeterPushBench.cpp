// One push of a stereo output block into the meter transport, as the engine
// does after every block, against a plain copy of the same block:
//
//   active:    a consumer registered the stream; the push copies the block
//              into the queue's next slot (timed per push over a queue's
//              worth; the queue is delivered outside the timing);
//   inactive:  no consumer; the push reads its flags and returns;
//   delivered: active, while a thread standing for the editor's render
//              thread delivers the queue as fast as it can, reading every
//              sample: the producer's share of handing blocks to another core
//              (timed per push; run on two cores);
//   copy:      the two channels copied with memcpy, the floor of an active push.
//
// Aims: active within 2x the copy, inactive a few ns.
//
//   taskset -c 2,3 bench_dsp_meter

#include "dsp/meter/MeterMessaging.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
constexpr int meterId = 4;

LYRChannelArray<float> stereoBlock (unsigned int blockSize)
{
    LYRChannelArray<float> block (2);
    block.allocate (blockSize);
    for (unsigned int c = 0; c < 2; ++c)
        for (unsigned int k = 0; k < blockSize; ++k)
            block[c][k] = float (k % 64) / 64.0f - float (c);
    return block;
}

void BM_PushActive (benchmark::State& state)
{
    const auto blockSize = unsigned (state.range (0));
    const auto block = stereoBlock (blockSize);
    MeterMessaging transport (5);
    transport.registerStream (meterId, 0, 2, blockSize, [] (const MeterData&) {});
    transport.setClosing (false);
    // One iteration fills the queue (timed), then empties it (not timed).
    const unsigned int room = transport.getQueueCapacity() - 1;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (unsigned int k = 0; k < room; ++k)
            transport.push (meterId, block, blockSize);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime (std::chrono::duration<double> (end - start).count() / double (room));
        transport.deliverPending();
    }
    state.SetBytesProcessed (int64_t (state.iterations()) * 2 * blockSize * int64_t (sizeof (float)));
}

void BM_PushActiveWhileDelivered (benchmark::State& state)
{
    const auto blockSize = unsigned (state.range (0));
    const auto block = stereoBlock (blockSize);
    MeterMessaging transport (5);
    std::atomic<float> sum { 0.0f };
    transport.registerStream (meterId, 0, 2, blockSize, [&sum] (const MeterData& data) {
        const auto& delivered = static_cast<const MeterMessaging::AudioBlock&> (data);
        float total = 0.0f;
        for (unsigned int c = 0; c < 2; ++c)
            for (unsigned int k = 0; k < delivered.numSamples; ++k)
                total += delivered.buffer[c][k];
        sum.store (total, std::memory_order_relaxed);
    });
    transport.setClosing (false);
    std::atomic<bool> delivering { true };
    std::thread reader ([&] {
        while (delivering.load (std::memory_order_relaxed))
            transport.deliverPending();
    });
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        transport.push (meterId, block, blockSize);
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
    delivering.store (false);
    reader.join();
    state.counters["overflowed"] = transport.hasOverflowed() ? 1.0 : 0.0;
}

void BM_PushInactive (benchmark::State& state)
{
    const auto blockSize = unsigned (state.range (0));
    const auto block = stereoBlock (blockSize);
    MeterMessaging transport (5);
    for (auto _ : state)
        transport.push (meterId, block, blockSize);
}

void BM_PlainCopy (benchmark::State& state)
{
    const auto blockSize = unsigned (state.range (0));
    const auto block = stereoBlock (blockSize);
    auto target = stereoBlock (blockSize);
    for (auto _ : state)
    {
        for (unsigned int c = 0; c < 2; ++c)
            std::memcpy (target[c], block[c], sizeof (float) * blockSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed (int64_t (state.iterations()) * 2 * blockSize * int64_t (sizeof (float)));
}
} // namespace

BENCHMARK (BM_PushActive)->Arg (64)->Arg (256)->Arg (1024)->UseManualTime();
BENCHMARK (BM_PushActiveWhileDelivered)->Arg (256)->UseManualTime();
BENCHMARK (BM_PushInactive)->Arg (256);
BENCHMARK (BM_PlainCopy)->Arg (64)->Arg (256)->Arg (1024);

BENCHMARK_MAIN();
