// The host's transport as block processing keeps it: what a play head's
// answer becomes, the frame-rate codes, and the transport of each sub-block.

#include "processor/KilnHostData.h"

#include <gtest/gtest.h>

using FrameRate = juce::AudioPlayHead::FrameRate;
using PositionInfo = juce::AudioPlayHead::PositionInfo;

TEST (KilnHostData, FrameRateCodesFollowBaseRatePullDownAndDrop)
{
    struct Case
    {
        // The base is the nominal rate before pull-down, so 29.97 is written as 30 with pull-down.
        // Where a base has one code for both drop settings, as 24 does, the rows show that the
        // flag is ignored. A base outside the table, such as 23 or 0, gives 0.
        int base;
        bool pullDown, drop;
        int code;
    };
    // clang-format off
    const Case cases[] = {
        { 24, true, false, 1 },   { 24, true, true, 1 },    { 24, false, false, 2 },  { 24, false, true, 2 },
        { 25, true, true, 3 },    { 25, false, false, 3 },  { 30, true, false, 4 },   { 30, true, true, 5 },
        { 30, false, false, 6 },  { 30, false, true, 7 },   { 48, true, false, 8 },   { 48, false, true, 9 },
        { 50, true, false, 10 },  { 60, true, false, 11 },  { 60, true, true, 12 },   { 60, false, false, 13 },
        { 60, false, true, 14 },  { 100, false, false, 15 }, { 120, true, false, 16 }, { 120, true, true, 17 },
        { 120, false, false, 18 }, { 120, false, true, 19 }, { 23, false, false, 0 },  { 0, false, false, 0 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto rate = FrameRate().withBaseRate (c.base).withPullDown (c.pullDown).withDrop (c.drop);
        EXPECT_EQ (KilnHostData::frameRateCode (rate), c.code) << c.base << " pull " << c.pullDown << " drop " << c.drop;
    }
    // JUCE's named rates must land on the same codes as rates built by hand: 29.97 drop is base 30
    // with pull-down and drop, the row with code 5.
    EXPECT_EQ (KilnHostData::frameRateCode (FrameRate (juce::AudioPlayHead::fps2997drop)), 5);
    EXPECT_EQ (KilnHostData::frameRateCode (FrameRate (juce::AudioPlayHead::fps30)), 6);
}

TEST (KilnHostData, TakesWhatTheHostReportsAndTempoOnlyWithAPosition)
{
    KilnHostData data;

    PositionInfo full;
    full.setIsPlaying (true);
    full.setBpm (96.0);
    full.setPpqPosition (12.5);
    full.setTimeInSeconds (7.25);
    full.setFrameRate (FrameRate().withBaseRate (25));
    data.read (full);
    EXPECT_TRUE (data.hostIsPlaying.get());
    EXPECT_EQ (data.hostTempo.get(), 96.0);
    EXPECT_EQ (data.hostPpqPosition.get(), 12.5);
    EXPECT_EQ (data.hostTimeInSeconds.get(), 7.25);
    EXPECT_EQ (data.hostFrameRate.get(), 3);

    PositionInfo tempoOnly; // e.g. a host between position updates
    tempoOnly.setBpm (140.0);
    // A read replaces the whole state, so nothing from the full answer before it may remain. The
    // playing flag stays valid because PositionInfo always carries it as a plain bool, whereas the
    // other values are optional.
    data.read (tempoOnly);
    EXPECT_FALSE (data.hostIsPlaying.get());
    EXPECT_FALSE (data.hostTempo.isValid()) << "a tempo without a position gives neither";
    EXPECT_FALSE (data.hostPpqPosition.isValid());
    EXPECT_FALSE (data.hostTimeInSeconds.isValid());
    EXPECT_FALSE (data.hostFrameRate.isValid());
    // Reading an invalid field throws instead of returning a stale or default number, so callers
    // have to ask isValid() first.
    EXPECT_THROW (data.hostTempo.get(), std::runtime_error);

    // The fields are filled first, so that the null play head is seen to clear them and not just
    // to leave them unset.
    data.read (full);
    data.read (static_cast<juce::AudioPlayHead*> (nullptr));
    EXPECT_FALSE (data.hostIsPlaying.isValid()) << "no play head: nothing valid";
    EXPECT_FALSE (data.hostTimeInSeconds.isValid());
}

TEST (KilnHostData, SubBlocksSeeTimeAndPositionAdvancedAndTheRestOnlyOnce)
{
    KilnHostData block;
    PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (120.0);
    info.setPpqPosition (4.0);
    info.setTimeInSeconds (2.0);
    info.setFrameRate (FrameRate().withBaseRate (30));
    block.read (info);

    // The sub-block at offset 0 carries the full state, including the play state and the frame
    // rate. Later ones leave those two invalid, so that a consumer handles them once per host
    // block.
    const auto first = block.forSubBlock (0, 48000.0);
    EXPECT_EQ (first.hostTimeInSeconds.get(), 2.0);
    EXPECT_EQ (first.hostPpqPosition.get(), 4.0);
    EXPECT_TRUE (first.hostIsPlaying.isValid());
    EXPECT_EQ (first.hostFrameRate.get(), 6);

    for (uint32_t start : { 100u, 200u })
    {
        const auto sub = block.forSubBlock (start, 48000.0);
        // At start 100 this is 100 / 48000, about 0.00208 s. At 120 BPM, or 2 beats a second, the
        // position moves from 4.0 to about 4.00417.
        const double seconds = start / 48000.0;
        EXPECT_DOUBLE_EQ (sub.hostTimeInSeconds.get(), 2.0 + seconds);
        EXPECT_DOUBLE_EQ (sub.hostPpqPosition.get(), 4.0 + seconds * 2.0) << "two beats a second";
        EXPECT_EQ (sub.hostTempo.get(), 120.0);
        EXPECT_FALSE (sub.hostIsPlaying.isValid());
        EXPECT_FALSE (sub.hostFrameRate.isValid());
    }
    EXPECT_EQ (block.hostTimeInSeconds.get(), 2.0) << "the block's own fields stay";

    KilnHostData nothing;
    // With no time or position reported there is nothing to advance. The fields have to stay
    // invalid, and the offset must not be passed off as a time.
    const auto sub = nothing.forSubBlock (100, 48000.0);
    EXPECT_FALSE (sub.hostTimeInSeconds.isValid());
    EXPECT_FALSE (sub.hostPpqPosition.isValid());
}
