#include "dsp/blocks/LYRCrossfaded.h"

#include "dsp/host/HostRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int blockSize = 64;

using Crossfade = LYRCrossfaded<float, bool>;

// A crossfade that has run one quiet block, so its construction snap is spent.
struct Settled : Crossfade
{
    explicit Settled (double sampleRate = 48000.0, float fadeMs = 50.0f, bool state = false)
        : Crossfade ({ blockSize, sampleRate, nullptr, 1 })
    {
        setFadeTime (fadeMs);
        jumpTo (state);
        update (blockSize);
    }
};

// Runs blocks of `blockSize` with s = 0 for state false and 1 for state true;
// before block b calls requests[b] when set. Returns every mixed sample.
std::vector<float> runBlocks (Crossfade& x, std::size_t numBlocks, const std::vector<int>& requests = {})
{
    const std::vector<float> off (blockSize, 0.0f), on (blockSize, 1.0f);
    std::vector<float> out, block (blockSize);
    for (std::size_t b = 0; b < numBlocks; ++b)
    {
        if (b < requests.size() && requests[b] >= 0)
            x.request (requests[b] != 0);
        x.update (blockSize);
        x.mix ((x.getState() ? on : off).data(), (x.getNextState() ? on : off).data(), block.data(), blockSize);
        out.insert (out.end(), block.begin(), block.end());
    }
    return out;
}

struct FadeLength
{
    double sampleRate;
    float fadeMs;
    std::size_t samples;
};

class CrossfadeLength : public testing::TestWithParam<FadeLength>
{
};

} // namespace

// The weight follows the smoothstep curve over ceil (fade x rate / 1000)
// samples, starting in the block of the request; the next update after the
// last mixing block makes the new state the heard one.
TEST_P (CrossfadeLength, FadesAlongSmoothstepOverTheFadeTime)
{
    const auto [sampleRate, fadeMs, samples] = GetParam();
    Settled x (sampleRate, fadeMs);

    const std::size_t numBlocks = samples / blockSize + 3;
    const auto out = runBlocks (x, numBlocks, { 1 });

    for (std::size_t k = 0; k < samples; ++k)
        ASSERT_NEAR (out[k], fadeWeight (k, samples), 2e-6) << "sample " << k;
    EXPECT_EQ (out[samples - 1], 1.0f);
    EXPECT_LT (out[samples - 2], 1.0f);
    for (std::size_t k = samples; k < out.size(); ++k)
        ASSERT_EQ (out[k], 1.0f);

    EXPECT_TRUE (x.getState());
    EXPECT_FALSE (x.isSwitching());
    EXPECT_FALSE (x.isPending());
}

INSTANTIATE_TEST_SUITE_P (FadeTimes, CrossfadeLength,
                          testing::Values (FadeLength { 48000.0, 50.0f, 2400 }, FadeLength { 48000.0, 100.0f, 4800 },
                                           FadeLength { 44100.0, 50.0f, 2205 }, FadeLength { 96000.0, 50.0f, 4800 }));

TEST (LYRCrossfaded, ToggleBackDuringAFadeCompletesItThenFadesBack)
{
    Settled x;

    std::vector<int> requests (80, -1);
    requests[0] = 1;  // false -> true
    requests[10] = 0; // and back, 640 samples into the fade
    const auto out = runBlocks (x, 120, requests);

    // The first fade runs to its end untouched.
    for (std::size_t k = 0; k < 2400; ++k)
        ASSERT_NEAR (out[k], fadeWeight (k, 2400), 2e-6);
    EXPECT_TRUE (x.getRequestedState() == false);

    // Then a full fade back to false follows.
    const auto firstZeroAfter = std::find (out.begin() + 2400, out.end(), 0.0f);
    ASSERT_NE (firstZeroAfter, out.end());
    const auto fallStart = std::find_if (out.begin() + 2400, out.end(), [] (float v) { return v < 1.0f; });
    EXPECT_EQ (firstZeroAfter - fallStart, 2399);
    EXPECT_TRUE (std::is_sorted (fallStart, firstZeroAfter, std::greater<float>()));
    EXPECT_FALSE (x.getState());
    EXPECT_FALSE (x.isSwitching());
}

TEST (LYRCrossfaded, RequestForTheHeardStateDoesNothing)
{
    Settled x (48000.0, 50.0f, true);
    x.request (true);
    EXPECT_FALSE (x.isPending());
    const auto out = runBlocks (x, 4);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v) { return v == 1.0f; }));
    EXPECT_FALSE (x.isSwitching());
}

TEST (LYRCrossfaded, ZeroFadeTimeSwitchesInTheBlockOfTheRequest)
{
    Settled x (48000.0, 0.0f);
    const auto out = runBlocks (x, 3, { 1 });
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v) { return v == 1.0f; }));
    EXPECT_TRUE (x.getState());
    EXPECT_FALSE (x.isSwitching());
}

// A fade that starts in the first update after construction or after the
// owner arms the snap completes at once; a later one glides again.
TEST (LYRCrossfaded, SnapCompletesOnlyTheFirstFade)
{
    Crossfade x ({ blockSize, 48000.0, nullptr, 1 });
    x.setFadeTime (50.0f);
    x.jumpTo (false);

    auto out = runBlocks (x, 2, { 1 });
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v) { return v == 1.0f; }));
    EXPECT_TRUE (x.getState());

    x.reset();
    out = runBlocks (x, 2, { 0 });
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v) { return v == 0.0f; }));
    EXPECT_FALSE (x.getState());

    out = runBlocks (x, 2, { 1 });
    EXPECT_GT (out[0], 0.0f);
    EXPECT_LT (out[blockSize * 2 - 1], 0.1f); // gliding, far from done
    EXPECT_TRUE (x.isSwitching());
}

// A reset ends a running fade in the state it was heading for; a request
// made during the fade stays pending and completes within the next update.
TEST (LYRCrossfaded, ResetEndsARunningFadeWhereItWasHeading)
{
    for (const bool requestDuringFade : { false, true })
    {
        SCOPED_TRACE (requestDuringFade ? "request back during the fade" : "no further request");
        Settled x;
        runBlocks (x, 5, { 1, -1, requestDuringFade ? 0 : -1 });
        ASSERT_TRUE (x.isSwitching());

        x.reset();
        EXPECT_FALSE (x.isSwitching());
        EXPECT_TRUE (x.getState());
        EXPECT_EQ (x.isPending(), requestDuringFade);
        const auto out = runBlocks (x, 2);
        const float heard = requestDuringFade ? 0.0f : 1.0f;
        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [heard] (float v) { return v == heard; }));
        EXPECT_FALSE (x.isSwitching());
    }
}

TEST (LYRCrossfaded, JumpToEndsARunningFadeAtOnce)
{
    Settled x;
    runBlocks (x, 5, { 1 });
    ASSERT_TRUE (x.isSwitching());

    x.jumpTo (false);
    EXPECT_FALSE (x.isSwitching());
    EXPECT_FALSE (x.getState());
    EXPECT_EQ (x.getWeight().getCurrent(), 0.0f);
    const auto out = runBlocks (x, 2);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v) { return v == 0.0f; }));
}

TEST (LYRCrossfaded, MixesInPlace)
{
    Settled x;
    x.request (true);
    x.update (blockSize);
    std::vector<float> s (blockSize, 2.0f), t (blockSize, 4.0f);
    x.mix (s.data(), t.data(), s.data(), blockSize);
    for (unsigned int k = 0; k < blockSize; ++k)
        ASSERT_NEAR (s[k], 2.0 + 2.0 * fadeWeight (k, 2400), 1e-5);
}
