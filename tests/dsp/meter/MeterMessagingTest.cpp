/*
 * Checks the path of an audio block from push, through a fixed-size queue per stream, to the
 * callbacks that deliverPending runs. A block is stored only while its stream has a queue and is
 * active and the transport is not closing, so the cases set up that state step by step and watch
 * what arrives. Blocks carry a number in their samples, which Received reads back to show order,
 * loss and channel mapping. The last case drives the same path through an engine, with the editor
 * side holding the transport weakly.
 */
#include "dsp/framework/LYRAbstractDSP.h"
#include "dsp/meter/AtomicFIFODataStore.h"
#include "dsp/meter/MeterMessaging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using AudioBlock = MeterMessaging::AudioBlock;

// The highest id that a transport built with 5 accepts; installQueue throws for id 5.
constexpr int meterId = 4;
constexpr unsigned int blockSize = 8;

// A stereo block whose every sample of channel c is (c + 1) x tag.
LYRChannelArray<float> makeBlock (unsigned int channels, float tag, unsigned int samples = blockSize)
{
    LYRChannelArray<float> block (channels);
    block.allocate (samples);
    for (unsigned int c = 0; c < channels; ++c)
        for (unsigned int k = 0; k < samples; ++k)
            block[c][k] = float (c + 1) * tag;
    return block;
}

// What the callbacks saw: each block's tag (channel 0's first sample) and length.
struct Received
{
    std::vector<float> tags;
    std::vector<unsigned int> lengths;
    // Channel 1's last valid sample, which shows the channel mapping and that the block is filled
    // up to its stated length.
    std::vector<float> secondChannel;

    MeterMessaging::Callback callback()
    {
        // The lambda keeps a pointer to this object, so a Received must neither move nor die while
        // its callback may still run.
        return [this] (const MeterData& data) {
            // A reference cast throws std::bad_cast for another kind of message, so an unexpected
            // quiet gap fails the case instead of being counted.
            const auto& block = dynamic_cast<const AudioBlock&> (data);
            tags.push_back (block.buffer[0][0]);
            lengths.push_back (block.numSamples);
            secondChannel.push_back (block.buffer[1][block.numSamples - 1]);
        };
    }
};

struct MeterMessagingTest : ::testing::Test
{
    // Registers stream (4, 0) with 2 channels, as the editor's sketch does.
    void registerConsumer()
    {
        // Detaching first removes earlier callbacks, which would otherwise see each block as well.
        // It also sets the closing state, so setClosing (false) has to come after it.
        transport.detach();
        transport.registerStream (meterId, 0, 2, blockSize, received.callback());
        transport.setClosing (false);
    }

    void pushTagged (float tag, unsigned int channels = 2)
    {
        transport.push (meterId, makeBlock (channels, tag), blockSize);
    }

    MeterMessaging transport { 5 };
    Received received;
};
}

//==============================================================================
TEST (AtomicFIFODataStore, HoldsOneBlockLessThanItsCapacity)
{
    AtomicFIFODataStore<AudioBlock> queue (4, 1u, 2u);
    EXPECT_TRUE (queue.isEmpty());
    int pushed = 0;
    // The counter rises inside the fill function, so a final value of 3 also shows that the
    // function is not run on a full queue. The limit of 10 ends the loop if pushes never fail.
    for (int i = 0; i < 10 && queue.tryPush ([&] (AudioBlock& b) { b.numSamples = (unsigned int) ++pushed; }); ++i)
    {}
    EXPECT_EQ (pushed, 3);
    EXPECT_EQ (queue.available(), 3u);

    // Wrap the indices round a few times.
    for (unsigned int round = 0; round < 7; ++round)
    {
        // Blocks are numbered from 1: round 0 finds 1 at the front, removes it and adds 4; round 6
        // finds 7 and adds 10.
        EXPECT_EQ (queue.frontBlock().numSamples, round + 1);
        queue.pop();
        ASSERT_TRUE (queue.tryPush ([&] (AudioBlock& b) { b.numSamples = (unsigned int) ++pushed; }));
        EXPECT_EQ (queue.available(), 3u);
    }
    while (! queue.isEmpty())
        queue.pop();
    queue.pop(); // nothing to pop: no effect
    EXPECT_EQ (queue.available(), 0u);

    // One block less than a capacity of 1 would leave room for none.
    EXPECT_THROW ((AtomicFIFODataStore<AudioBlock> (1, 2u, 8u)), std::invalid_argument);
}

TEST_F (MeterMessagingTest, NothingIsCopiedWithoutARegisteredConsumer)
{
    EXPECT_FALSE (transport.isEnabled());
    EXPECT_TRUE (transport.isClosing());
    pushTagged (1.0f); // no queue at all

    transport.installQueue (meterId, 0, 2, blockSize);
    transport.setClosing (false);
    pushTagged (2.0f); // a queue, but not active and not enabled
    EXPECT_TRUE (transport.getQueue (meterId, 0)->isEmpty());

    transport.addCallback (meterId, 0, received.callback());
    transport.activate (meterId, 0);
    transport.setClosing (true);
    pushTagged (3.0f); // closing
    EXPECT_TRUE (transport.getQueue (meterId, 0)->isEmpty());

    transport.setClosing (false);
    pushTagged (4.0f);
    transport.push (3, makeBlock (2, 5.0f), blockSize);  // another stream, not registered
    transport.push (99, makeBlock (2, 6.0f), blockSize); // no such stream
    // The stream index 20 is out of range: push ignores it, whereas activate throws for it.
    transport.push (meterId, makeBlock (2, 7.0f), blockSize, 20);
    transport.deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 4.0f }));
}

TEST_F (MeterMessagingTest, QueuedBlocksAreDeliveredInOrder)
{
    registerConsumer();
    for (float tag : { 1.0f, 2.0f, 3.0f })
        pushTagged (tag);
    transport.deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 1.0f, 2.0f, 3.0f }));
    EXPECT_EQ (received.secondChannel, (std::vector<float> { 2.0f, 4.0f, 6.0f }));
    EXPECT_TRUE (transport.getQueue (meterId, 0)->isEmpty());
    EXPECT_FALSE (transport.hasOverflowed());
}

TEST_F (MeterMessagingTest, AFullQueueDropsTheBlockAndOnlyTheNewestIsDeliveredAfterwards)
{
    registerConsumer();
    // 46 slots hold 45 blocks, so the loop below fills the queue exactly, without overflowing.
    ASSERT_EQ (transport.getQueueCapacity(), 46u);
    for (int i = 1; i <= 45; ++i)
        pushTagged (float (i));
    EXPECT_FALSE (transport.hasOverflowed());
    EXPECT_EQ (transport.getQueue (meterId, 0)->available(), 45u);

    pushTagged (46.0f); // the 46th without a pop
    EXPECT_TRUE (transport.hasOverflowed());
    EXPECT_EQ (transport.getQueue (meterId, 0)->available(), 45u);

    // After an overflow, delivery skips to the newest stored block, empties the queue and clears
    // the flag. Block 46 was never stored, so 45 is the newest.
    transport.deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 45.0f })); // the newest block that was kept
    EXPECT_FALSE (transport.hasOverflowed());
    EXPECT_TRUE (transport.getQueue (meterId, 0)->isEmpty());

    pushTagged (47.0f);
    pushTagged (48.0f);
    transport.deliverPending(); // back to every block
    EXPECT_EQ (received.tags, (std::vector<float> { 45.0f, 47.0f, 48.0f }));
}

TEST_F (MeterMessagingTest, BlocksFollowTheChannelRuleAndTheQueuesBlockSize)
{
    registerConsumer();
    pushTagged (5.0f, 1);                                  // mono into both channels
    transport.push (meterId, makeBlock (2, 6.0f, 20), 20); // longer than the queue's blocks
    transport.push (meterId, makeBlock (2, 7.0f), 3);
    transport.deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 5.0f, 6.0f, 7.0f }));
    // Mono gives 5 in channel 1 rather than 10. The 20-sample block is cut to the queue's 8, and
    // the 3-sample block is read at index 2, its last valid sample.
    EXPECT_EQ (received.secondChannel, (std::vector<float> { 5.0f, 12.0f, 14.0f }));
    EXPECT_EQ (received.lengths, (std::vector<unsigned int> { blockSize, blockSize, 3u }));
}

TEST_F (MeterMessagingTest, StreamsWithoutCallbacksKeepTheirBlocks)
{
    transport.installQueue (meterId, 0, 2, blockSize);
    transport.activate (meterId, 0);
    transport.setClosing (false);
    pushTagged (1.0f);
    // With no callback to receive it, the block is left in the queue, so a callback added later
    // still gets it.
    transport.deliverPending();
    EXPECT_EQ (transport.getQueue (meterId, 0)->available(), 1u);

    transport.addCallback (meterId, 0, received.callback());
    transport.addCallback (meterId, 0, received.callback()); // every callback sees every block
    transport.deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 1.0f, 1.0f }));
}

TEST_F (MeterMessagingTest, AThrowingCallbackLeavesItsBlockQueued)
{
    transport.registerStream (meterId, 0, 2, blockSize, [] (const MeterData&) { throw std::runtime_error ("meter"); });
    transport.setClosing (false);
    pushTagged (1.0f);
    // The exception leaves deliverPending before the block is popped, so the block is still there
    // for a later delivery.
    EXPECT_THROW (transport.deliverPending(), std::runtime_error);
    EXPECT_EQ (transport.getQueue (meterId, 0)->available(), 1u);
}

TEST_F (MeterMessagingTest, QuietBlocksAreDroppedUpToALouderOneAndArriveAsAGapBeforeTheNextBlock)
{
    std::vector<std::string> seen;
    transport.detach();
    // Two kinds of message arrive here. Audio blocks are named by their tag times 10000, rounded,
    // so 0.25 reads "block 2500".
    transport.registerStream (meterId, 0, 2, blockSize, [&seen] (const MeterData& data) {
        if (const auto* gap = dynamic_cast<const MeterMessaging::QuietGap*> (&data))
            seen.push_back ("gap " + std::to_string (gap->samples));
        else
            seen.push_back ("block " + std::to_string (std::lround (dynamic_cast<const AudioBlock&> (data).buffer[0][0] * 1e4f)));
    });
    transport.setClosing (false);

    // Quiet within 0.001 (the second channel carries twice the tag).
    const float level = 0.001f;
    // The first two blocks are quiet, the second just so: its channel 1 is exactly at 0.001, and
    // the limit itself counts as quiet. Dropping them makes a gap of 2 x 8 = 16 samples. The 0.25
    // block stops the dropping, so the quiet block behind it is delivered as audio.
    for (const float tag : { 0.0f, 0.0005f, 0.25f, 0.0f })
        pushTagged (tag);
    EXPECT_FALSE (transport.dropQuietPending (level)) << "a louder block waits";
    transport.deliverPending();
    EXPECT_EQ (seen, (std::vector<std::string> { "gap 16", "block 2500", "block 0" }));

    seen.clear();
    // The louder block is at the front here, so nothing is dropped, not even the silent block
    // behind it.
    pushTagged (0.0006f);
    pushTagged (0.0f);
    EXPECT_FALSE (transport.dropQuietPending (level)) << "0.0012 in the second channel is louder";
    transport.deliverPending();
    seen.clear();
    // A negative tag shows that the magnitude is compared. The queue ends up empty, which the true
    // result reports, and the second call adds nothing to the gap.
    pushTagged (-0.0005f);
    EXPECT_TRUE (transport.dropQuietPending (level));
    EXPECT_TRUE (transport.dropQuietPending (level)) << "nothing left";
    transport.deliverPending();
    EXPECT_EQ (seen, (std::vector<std::string> { "gap 8" }));
}

TEST_F (MeterMessagingTest, DetachReplaceAndRelease)
{
    registerConsumer();
    pushTagged (1.0f);

    transport.detach(); // the graphics context closes: queues stay, nothing else
    EXPECT_FALSE (transport.isEnabled());
    EXPECT_TRUE (transport.isClosing());
    EXPECT_FALSE (transport.isActive (meterId, 0));
    EXPECT_EQ (transport.getNumCallbacks (meterId, 0), 0u);
    ASSERT_NE (transport.getQueue (meterId, 0), nullptr);
    EXPECT_EQ (transport.getQueue (meterId, 0)->available(), 1u);
    pushTagged (2.0f);
    EXPECT_EQ (transport.getQueue (meterId, 0)->available(), 1u);

    registerConsumer(); // a fresh queue in place of the old one
    EXPECT_TRUE (transport.getQueue (meterId, 0)->isEmpty());
    pushTagged (3.0f);
    transport.deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 3.0f }));

    // Releasing removes the queue itself, unlike detach. The transport is not closing here, so
    // isEnabled is false only for want of an active stream.
    transport.releaseStream (meterId, 0);
    EXPECT_EQ (transport.getQueue (meterId, 0), nullptr);
    EXPECT_FALSE (transport.isEnabled()); // no active stream left
    pushTagged (4.0f);

    EXPECT_THROW (transport.installQueue (5, 0, 2, blockSize), std::out_of_range);
    EXPECT_THROW (transport.activate (0, 20), std::out_of_range);
    EXPECT_THROW (transport.installQueue (meterId, 0, 2, 0), std::out_of_range); // blocks of 0 samples
}

TEST (MeterMessagingWithDSP, TheEngineFeedsTheEditorUntilItIsDestroyed)
{
    struct Engine : LYRAbstractDSP
    {
        // config is static because it is called before the base class is constructed.
        Engine() : LYRAbstractDSP (config(), 0, {}, 0, 5, nullptr, nullptr) {}
        static HostConfig config()
        {
            HostConfig c;
            c.blockSize = 4;
            c.sampleRate = 44100.0;
            c.numInputChannels = c.numOutputChannels = 2;
            return c;
        }
        void process (const LYRChannelArray<float>&, LYRChannelArray<float>& output, const LYRChannelArray<float>*,
                      unsigned int n, bool) override
        {
            sendToMeter (meterId, output, n);
        }
    };

    auto engine = std::make_unique<Engine>();
    // A weak pointer, so that the editor side cannot keep the transport alive after the engine.
    std::weak_ptr<MeterMessaging> editorSide = engine->getMeterMessaging();
    Received received;
    LYRChannelArray<float> in (2), out = makeBlock (2, 9.0f, 4);

    engine->process (in, out, nullptr, 4, false); // no editor yet
    engine->updateFlags();
    EXPECT_FALSE (engine->getMeterEnabled().current);
    engine->clearChanges();

    // The locked pointer lives only inside this block; held longer, it would keep the transport
    // alive past engine.reset() and the last check would fail.
    if (auto transport = editorSide.lock())
    {
        transport->registerStream (meterId, 0, 2, 4, received.callback());
        transport->setClosing (false);
    }
    engine->updateFlags();
    EXPECT_TRUE (engine->getMeterEnabled().current);
    EXPECT_TRUE (engine->getMeterEnabled().started);
    engine->process (in, out, nullptr, 4, false);
    editorSide.lock()->deliverPending();
    EXPECT_EQ (received.tags, (std::vector<float> { 9.0f }));

    engine.reset();
    EXPECT_TRUE (editorSide.expired());
}
