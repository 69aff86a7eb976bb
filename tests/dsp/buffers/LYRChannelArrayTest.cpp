/*
 * Checks the memory layout and ownership rules of a multichannel sample array. Allocation puts the
 * channels in one block at aligned, equal strides and clears the samples; a refused size throws
 * and leaves the earlier contents in place. Views and arrays with pointers set from outside refer
 * to memory they do not own, while copies of an allocated array get their own. The last test
 * covers LYRCopyChannels, which copies between arrays of different channel counts.
 */
#include "dsp/buffers/LYRChannelArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace
{
bool isAligned (const void* p)
{
    return reinterpret_cast<std::uintptr_t> (p) % vLYR_alignment() == 0;
}

template <typename T>
unsigned int unitFor()
{
    // The smallest number of samples that fills whole alignment steps: with 32 bytes, 8 floats or
    // 4 doubles. The least common multiple also covers a sample size that does not divide the
    // alignment.
    return std::lcm (vLYR_alignment(), (unsigned int) sizeof (T)) / (unsigned int) sizeof (T);
}

// Works out the expected stride independently of the class and compares every channel with it. A
// failing ASSERT leaves only this helper, so the caller goes on to the next size.
template <typename T>
void expectLayout (unsigned int channels, unsigned int samples)
{
    SCOPED_TRACE (std::to_string (channels) + " x " + std::to_string (samples) + " of size " + std::to_string (sizeof (T)));
    LYRChannelArray<T> a (channels);
    a.allocate (samples);

    const unsigned int unit = unitFor<T>();
    // Integer division rounds up to whole units. With a unit of 8, 511 samples give 518 / 8 = 64
    // units, or 512, while 512 gives 519 / 8 = 64 and stays as it is.
    const unsigned int expectedStride = (samples + unit - 1) / unit * unit;
    EXPECT_EQ (a.getStride(), expectedStride);
    EXPECT_EQ (a.getNumSamples(), samples);
    // Has to stop here on a mismatch, because the loop below indexes channels by the requested
    // count.
    ASSERT_EQ (a.getNumChannels(), channels);
    for (unsigned int c = 0; c < channels; ++c)
    {
        // Equal spacing from channel 0 is what lets code reach any channel from the first pointer
        // and the stride. The multiplication is widened so it cannot wrap at 32 bits.
        EXPECT_EQ (a[c], a[0] + (std::size_t) c * expectedStride);
        EXPECT_TRUE (isAligned (a[c]));
        for (unsigned int k = 0; k < samples; ++k)
            ASSERT_EQ (a[c][k], T (0));
    }
}
}

TEST (LYRChannelArray, ChannelsStartAtAlignedStridesRoundedUpToWholeUnits)
{
    // With 32-byte alignment 2 x 511 floats have stride 512; the unit follows the tier.
    for (unsigned int samples : { 1u, 7u, 8u, 9u, 500u, 511u, 512u })
    {
        // The sizes sit on both sides of 8 and 512, where rounding errors by one unit would
        // appear.
        expectLayout<float> (2, samples);
        expectLayout<double> (3, samples);
    }
    EXPECT_EQ (LYRChannelArray<float>::strideFor (511), 512u);
}

TEST (LYRChannelArray, ZeroSamplesWithChannelsThrowsAndLeavesTheArrayAsItWas)
{
    LYRChannelArray<float> a (2);
    a.allocate (64);
    // A marker value: it must survive the failed call, which shows that the size is checked before
    // the old storage is touched.
    a[1][3] = 4.0f;

    // Caught by hand instead of with EXPECT_THROW, because the message text is part of what is
    // checked.
    try
    {
        a.allocate (0);
        FAIL() << "allocate (0) must throw";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "LYRArray::at() : index is out of range");
    }
    EXPECT_EQ (a.getNumSamples(), 64u);
    EXPECT_EQ (a[1][3], 4.0f);

    // With no channels there is nothing to place, so a size of zero is accepted, and even 16
    // samples leave the array owning no storage.
    LYRChannelArray<float> none (0);
    EXPECT_NO_THROW (none.allocate (0));
    EXPECT_NO_THROW (none.allocate (16));
    EXPECT_FALSE (none.ownsStorage());
}

TEST (LYRChannelArray, SizesBeyondA32BitCountAreRefused)
{
    LYRChannelArray<double> a (3);
    a.allocate (8);
    // In 32-bit arithmetic, rounding this up to a unit of 4 would wrap round to a stride of 0 and
    // pass for a tiny request.
    EXPECT_THROW (a.allocate (std::numeric_limits<unsigned int>::max()), std::length_error);
    // Here the stride itself still fits, at 2147483648, but three channels of it exceed the 32-bit
    // range, so the product needs its own check.
    EXPECT_THROW (a.allocate (std::numeric_limits<unsigned int>::max() / 2), std::length_error);
    EXPECT_EQ (a.getNumSamples(), 8u);
    EXPECT_NE (a[2], nullptr);
}

TEST (LYRChannelArray, ViewsShareTheSourcesMemory)
{
    LYRChannelArray<float> source (4);
    source.allocate (32);

    // The range is half open: 1 to 3 means channels 1 and 2. The view keeps the source's stride
    // but reports zero samples, so the length has to be known from elsewhere, and the source must
    // outlive the view.
    const auto middle = LYRChannelArray<float>::view (source, 1, 3);
    EXPECT_EQ (middle.getNumChannels(), 2u);
    EXPECT_EQ (middle.getNumSamples(), 0u);
    EXPECT_EQ (middle.getStride(), source.getStride());
    EXPECT_FALSE (middle.ownsStorage());
    EXPECT_EQ (middle[0], source[1]);
    EXPECT_EQ (middle[1], source[2]);

    // Copying a view copies its pointers, not the samples, unlike copying an array that owns its
    // storage.
    const auto copyOfView = middle;
    EXPECT_EQ (copyOfView[1], source[2]);

    // An empty range at the very end is valid; an end beyond the channel count or before the start
    // throws.
    EXPECT_EQ (LYRChannelArray<float>::view (source, 4, 4).getNumChannels(), 0u);
    EXPECT_THROW (LYRChannelArray<float>::view (source, 2, 5), std::out_of_range);
    EXPECT_THROW (LYRChannelArray<float>::view (source, 3, 2), std::out_of_range);

    LYRChannelArray<float> hostOutput (2); // pointers set block by block
    float left[4] {}, right[4] {};
    hostOutput.setChannelPointer (0, left);
    hostOutput.setChannelPointer (1, right);
    EXPECT_EQ (hostOutput.getChannelPointers()[1], right);
}

TEST (LYRChannelArray, CopiesOwnTheirSamples)
{
    LYRChannelArray<double> a (2);
    a.allocate (10);
    a[1][9] = 2.5;

    LYRChannelArray<double> b (a);
    // Starts with five channels so that the assignment has to replace the channel count as well as
    // the samples.
    LYRChannelArray<double> c (5);
    c = a;
    for (auto* copy : { &b, &c })
    {
        EXPECT_EQ (copy->getNumChannels(), 2u);
        EXPECT_EQ ((*copy)[1][9], 2.5);
        EXPECT_NE ((*copy)[0], a[0]);
        EXPECT_EQ ((*copy)[1], (*copy)[0] + copy->getStride());
    }

    // Writing to the source afterwards proves the separation: a shared buffer would show -1 in the
    // copy.
    a[1][9] = -1.0;
    EXPECT_EQ (b[1][9], 2.5);
}

TEST (LYRChannelArray, CopyChannelsFollowsTheChannelRule)
{
    LYRChannelArray<float> mono (1), stereo (2), three (3);
    mono.allocate (4);
    stereo.allocate (4);
    three.allocate (4);
    // Each value encodes its origin, for example 22 is channel 1, sample 2 of the three-channel
    // array, so a wrong channel or offset is recognisable.
    for (unsigned int k = 0; k < 4; ++k)
    {
        mono[0][k] = 1.0f + k;
        three[0][k] = 10.0f + k;
        three[1][k] = 20.0f + k;
        three[2][k] = 30.0f + k;
    }

    LYRCopyChannels (mono, stereo, 4); // one channel into every channel
    for (unsigned int k = 0; k < 4; ++k)
        EXPECT_TRUE (stereo[0][k] == 1.0f + k && stereo[1][k] == 1.0f + k);

    LYRCopyChannels (three, stereo, 3); // up to the smaller count, n samples only
    EXPECT_EQ (stereo[0][2], 12.0f);
    EXPECT_EQ (stereo[1][2], 22.0f);
    // Sample 3 lies beyond the three copied, so it still holds 1 + 3 = 4 from the mono copy
    // before.
    EXPECT_EQ (stereo[1][3], 4.0f);

    LYRCopyChannels (stereo, three, 4);
    EXPECT_EQ (three[2][0], 30.0f); // left alone
}
