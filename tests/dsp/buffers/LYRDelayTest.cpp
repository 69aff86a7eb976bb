/*
 * Tests a delay line at two levels: the ring that stores each sample twice, and the delay on top
 * of it that writes a block and then reads one back a chosen number of samples later. Delays count
 * from the block written last, so a block is written before it is read, and a delay of 0 returns
 * that same block. The ring tests follow the write position, read position and fill count through
 * writes, refused writes and clearing. The delay tests compare output with values worked out from
 * time alone, and expect silence wherever a read has nothing to return.
 */
#include "dsp/buffers/LYRDelay.h"
#include "dsp/buffers/LYRDelayBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The value of input sample t (1-based so that silence is distinguishable).
float sampleAt (long long t, unsigned int channel)
{
    // The opposite signs make swapped channels show up. The largest time here is a few thousand,
    // and a float holds such whole numbers exactly, so outputs can be compared with ASSERT_EQ.
    return channel == 0 ? float (t + 1) : -float (t + 1);
}

// The second half of the storage must repeat the first, so that a read crossing the end can run
// straight on. With a length of 10, positions 8 to 12 hold the same samples as 8, 9, 0, 1 and 2.
template <typename T>
void expectMirrored (const LYRDelayBuffer<T>& ring)
{
    const unsigned int length = ring.getLength();
    for (unsigned int c = 0; c < ring.getNumChannels(); ++c)
        for (unsigned int p = 0; p < length; ++p)
            ASSERT_EQ (ring.getChannel (c)[p], ring.getChannel (c)[p + length]) << "channel " << c << " position " << p;
}

struct DelayCase
{
    // Upper limit for the entries of blockPattern, because the input and output arrays are
    // allocated with this many samples.
    unsigned int blockSize;
    // Added to blockSize for the ring's length, so that writing a full block leaves the samples
    // the following read needs: 512 + 5 = 517.
    unsigned int delay;
    std::vector<unsigned int> blockPattern; // block lengths, repeated
};

std::string describe (const DelayCase& c)
{
    std::ostringstream s;
    s << "N=" << c.blockSize << " d=" << c.delay << " blocks";
    for (auto n : c.blockPattern)
        s << ' ' << n;
    return s.str();
}
}

TEST (LYRDelay, BlocksComeOutExactlyTheDelayLaterAcrossTheWrap)
{
    // clang-format off
    const std::vector<DelayCase> cases {
        { 512, 5, { 512 } },              // a ring of 517 written with 512-sample blocks
        { 512, 5, { 512, 100, 1, 511 } }, // shorter blocks too
        { 1, 1, { 1 } },
        { 7, 3, { 7, 2, 5 } },
        { 16, 0, { 16, 3 } },
        { 16, 100, { 16, 9, 1 } },        // longer delay than block
        { 3, 17, { 1, 2, 3 } },
        { 64, 63, { 64, 64, 17 } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (describe (c));
        LYRDelay<float> delay (2, c.blockSize + c.delay, c.blockSize);
        LYRChannelArray<float> in (2), out (2);
        in.allocate (c.blockSize);
        out.allocate (c.blockSize);

        long long t = 0;
        const long long total = 6LL * (c.blockSize + c.delay) + 37; // several trips round the ring
        for (std::size_t b = 0; t < total; ++b)
        {
            const unsigned int n = c.blockPattern[b % c.blockPattern.size()];
            for (unsigned int ch = 0; ch < 2; ++ch)
                for (unsigned int k = 0; k < n; ++k)
                    in[ch][k] = sampleAt (t + k, ch);

            delay.write (in, n);
            delay.read (c.delay, out, n);

            for (unsigned int ch = 0; ch < 2; ++ch)
                for (unsigned int k = 0; k < n; ++k)
                {
                    // Negative until the delay has passed, when the ring's initial zeros are due.
                    // With d = 5, outputs 0 to 4 are silent and output 5 is input sample 0, which
                    // is 1 on channel 0.
                    const long long source = t + k - (long long) c.delay;
                    const float expected = source < 0 ? 0.0f : sampleAt (source, ch);
                    ASSERT_EQ (out[ch][k], expected) << "time " << t + k << " channel " << ch;
                }
            t += n;
        }
        expectMirrored (*delay.getBuffer());
    }
}

TEST (LYRDelayBuffer, WritesKeepBothCopiesAndThePositions)
{
    // An overwrite ring counts as full from the start, its zeros being the samples it holds.
    LYRDelayBuffer<double> ring (2, 10, true);
    EXPECT_EQ (ring.getFillCount(), 10u);

    std::vector<double> a (7), b (7);
    const double* channels[] { a.data(), b.data() };
    unsigned int expectedWrite = 0;
    // The write position goes to 4, 0, 7, 0, 0 and 1. The writes of 6, 3 and 10 end exactly at the
    // ring's end, where it must return to 0 and not stay at 10.
    for (unsigned int n : { 4u, 6u, 7u, 3u, 10u, 1u })
    {
        std::fill (a.begin(), a.end(), double (n));
        std::fill (b.begin(), b.end(), -double (n));
        // The source vectors hold only 7 samples, so the full-length case uses fill, which needs
        // no source.
        if (n > 7)
        {
            EXPECT_TRUE (ring.fill (n, 9.0));
        }
        else
        {
            EXPECT_TRUE (ring.write (channels, 0, n));
        }
        EXPECT_EQ (ring.getLastWriteStart(), expectedWrite);
        expectedWrite = (expectedWrite + n) % 10;
        EXPECT_EQ (ring.getWritePosition(), expectedWrite);
        EXPECT_EQ (ring.getReadPosition(), expectedWrite); // full: the oldest follows the newest
        EXPECT_EQ (ring.getFillCount(), 10u);
        expectMirrored (ring);
    }

    // The offset picks samples further into the source.
    std::iota (a.begin(), a.end(), 0.0);
    // Reads a[5] and a[6], the last two samples of the source; offset plus count must not go
    // beyond 7.
    ASSERT_TRUE (ring.write (channels, 5, 2));
    EXPECT_EQ (ring.getChannel (0)[ring.getLastWriteStart()], 5.0);
    EXPECT_EQ (ring.getChannel (0)[ring.getLastWriteStart() + 1], 6.0);
}

TEST (LYRDelayBuffer, WritesThatDoNotFitFailAndWriteNothing)
{
    std::vector<float> samples (20, 1.0f);
    const float* channels[] { samples.data() };

    // Without overwrite the ring starts empty and refuses a write as a whole: 5 + 4 exceeds 8,
    // while 5 + 3 fits exactly and brings the write position back to 0.
    LYRDelayBuffer<float> keeping (1, 8, false);
    EXPECT_EQ (keeping.getFillCount(), 0u);
    EXPECT_TRUE (keeping.write (channels, 0, 5));
    EXPECT_FALSE (keeping.write (channels, 0, 4));
    EXPECT_EQ (keeping.getFillCount(), 5u);
    EXPECT_EQ (keeping.getWritePosition(), 5u);
    EXPECT_TRUE (keeping.write (channels, 0, 3));
    EXPECT_EQ (keeping.getWritePosition(), 0u);

    // With overwrite, n > length drops everything held, then fails.
    LYRDelayBuffer<float> overwriting (1, 8, true);
    ASSERT_TRUE (overwriting.write (channels, 0, 3));
    EXPECT_FALSE (overwriting.write (channels, 0, 9));
    EXPECT_EQ (overwriting.getFillCount(), 0u);
    EXPECT_EQ (overwriting.getReadPosition(), 3u); // advanced by the 8 dropped, modulo 8
    EXPECT_EQ (overwriting.getWritePosition(), 3u);
    // The first write filled positions 0 to 2 and the refused one would have begun at 3, so zeros
    // here rule out a partial copy.
    for (unsigned int p = 3; p < 8; ++p)
        EXPECT_EQ (overwriting.getChannel (0)[p], 0.0f);

    // A length of 0 is allowed; only an empty write fits.
    LYRDelayBuffer<float> empty (1, 0, true);
    EXPECT_FALSE (empty.write (channels, 0, 1));
    EXPECT_TRUE (empty.write (channels, 0, 0));

    // Two copies need twice the length, and 2^31 doubled wraps to 0 in a 32-bit unsigned int.
    EXPECT_THROW (LYRDelayBuffer<float> (1, std::numeric_limits<unsigned int>::max() / 2 + 1, true), std::length_error);
}

TEST (LYRDelayBuffer, ClearOnAnOverwriteRingZeroesBothCopies)
{
    LYRDelayBuffer<float> ring (2, 6, true);
    ASSERT_TRUE (ring.fill (4, 3.0f));
    // 4 + 5 samples in a ring of 6 leave the write position at 3, so clear() has a position to
    // reset as well as samples.
    ASSERT_TRUE (ring.fill (5, 2.0f));
    ring.clear();
    EXPECT_EQ (ring.getFillCount(), 6u);
    EXPECT_EQ (ring.getWritePosition(), 0u);
    EXPECT_EQ (ring.getReadPosition(), 0u);
    for (unsigned int c = 0; c < 2; ++c)
        for (unsigned int k = 0; k < 12; ++k)
            EXPECT_EQ (ring.getChannel (c)[k], 0.0f);

    LYRDelayBuffer<float> keeping (1, 6, false);
    ASSERT_TRUE (keeping.fill (4, 3.0f));
    keeping.clear();
    EXPECT_EQ (keeping.getFillCount(), 0u);
    EXPECT_EQ (keeping.getChannel (0)[2], 3.0f); // only the positions are reset
}

TEST (LYRDelay, ReadsOutOfReachOrWithoutARingGiveSilence)
{
    LYRChannelArray<float> block (2), out (3);
    block.allocate (4);
    out.allocate (4);
    std::fill (block[0], block[0] + 4, 1.0f);
    std::fill (block[1], block[1] + 4, 2.0f);

    LYRDelay<float> notReady;
    // Filled with 7 beforehand, so that output left untouched cannot pass for silence.
    std::fill (out[0], out[0] + 4, 7.0f);
    notReady.read (0, out, 4);
    EXPECT_EQ (out[0][0], 0.0f);

    LYRDelay<float> delay (2, 4 + 2, 4);
    delay.write (block, 4);
    std::fill (out[2], out[2] + 4, 7.0f);
    delay.read (0, out, 4);
    EXPECT_EQ (out[0][3], 1.0f);
    EXPECT_EQ (out[1][3], 2.0f);
    EXPECT_EQ (out[2][0], 0.0f); // the ring has no third channel

    float raw[4] { 7.0f, 7.0f, 7.0f, 7.0f };
    delay.read (50, raw, 4); // would start before the ring's storage
    EXPECT_EQ (raw[0], 0.0f);
    delay.read (0, raw, 4);
    EXPECT_EQ (raw[3], 1.0f);

    const unsigned int perChannel[] { 0, 2 };
    // One delay per ring channel: channel 0 gets the block itself, channel 1 starts 2 samples
    // earlier and gives 0, 0, 2, 2.
    delay.read (perChannel, out, 4);
    EXPECT_EQ (out[0][0], 1.0f);
    EXPECT_EQ (out[1][0], 0.0f); // the two samples of silence before the block
    EXPECT_EQ (out[1][2], 2.0f);

    LYRChannelArray<float> mono (1);
    mono.allocate (4);
    const unsigned int writeStart = delay.getBuffer()->getWritePosition();
    delay.write (mono, 4); // fewer channels than the ring: nothing written
    EXPECT_EQ (delay.getBuffer()->getWritePosition(), writeStart);
}

TEST (LYRDelay, PrimeAndSingleArrayWrites)
{
    LYRDelay<float> delay (2, 8, 4);
    delay.prime (0.5f);
    LYRArray<float> out (4, true);
    // Priming alone must supply these samples, as no block has been written yet.
    delay.read (7, out, 4);
    for (float v : out)
        EXPECT_EQ (v, 0.5f);

    LYRArray<float> one (4, 3.0f);
    delay.write (one, 4); // into every channel
    LYRChannelArray<float> both (2);
    both.allocate (4);
    delay.read (0, both, 4);
    EXPECT_EQ (both[0][3], 3.0f);
    EXPECT_EQ (both[1][3], 3.0f);

    delay.clear();
    delay.read (0, both, 4);
    EXPECT_EQ (both[1][3], 0.0f);
}

TEST (LYRDelay, VariableReadLooksUpWholeSamples)
{
    LYRDelay<float> delay (1, 8, 3); // work array of 3: the 5 lookups go in two rounds
    const float source[] { 10, 11, 12, 13, 14, 15, 16, 17 };
    const float delays[] { 0.0f, 1.5f, 0.25f, 2.0f, 4.0f };
    float out[5] {};
    // Looks up in source, not in the ring. The indices are 2, 1, 3, 3 and 2. The second round must
    // go on from k = 3: restarting at 0 would give index 0 and the value 10 for out[3].
    delay.readVariable (source, delays, out, 5, 2.0f);
    // index = truncate (k - delays[k] + 2)
    EXPECT_EQ (out[0], 12.0f);
    EXPECT_EQ (out[1], 11.0f); // 1.5
    EXPECT_EQ (out[2], 13.0f); // 3.75
    EXPECT_EQ (out[3], 13.0f);
    EXPECT_EQ (out[4], 12.0f);
}
