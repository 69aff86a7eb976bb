// The audio path allocates nothing: every operator new in this test binary is
// counted while `counting` is set, and process() must leave the count at 0
// with the power fading and both gains gliding, in blocks shorter, equal to
// and longer than the prepared size.

#include "dsp/host/HostRig.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

using swivel_test::allocationsCounted;
using swivel_test::countingAllocations;
using swivel_test::freesCounted;

TEST (LYRPublicDSPAllocation, ProcessAllocatesNothingWhileEverythingGlides)
{
    HostRig rig (64, 2, 2, 5, 0.5f);
    const auto in = Signal { noise (4096, 1), noise (4096, 2) };
    std::vector<float> left (4096), right (4096);
    LYRChannelArray<float> inView (2), outView (2);

    auto& engine = *rig.host->getEngine();
    const unsigned int lengths[] = { 64, 17, 1, 300, 64, 1000 };
    float powerValue = 1.0f;
    float db = 9.0f;
    bool glided = false;

    countingAllocations = true;
    std::size_t start = 0;
    for (int round = 0; round < 4; ++round)
        for (unsigned int n : lengths)
        {
            if (start + n > in[0].size())
                start = 0;
            powerValue = 1.0f - powerValue; // a fade in every block, toggled back mid-fade
            db = -db;
            engine.setParameter (LYRPublicDSP::masterOnOff, powerValue);
            engine.setParameter (LYRPublicDSP::inputGainDb, db);
            engine.setParameter (LYRPublicDSP::outputGainDb, -db);
            inView.setChannelPointer (0, const_cast<float*> (in[0].data()) + start);
            inView.setChannelPointer (1, const_cast<float*> (in[1].data()) + start);
            outView.setChannelPointer (0, left.data() + start);
            outView.setChannelPointer (1, right.data() + start);
            rig.host->process (inView, outView, n, false);
            glided = glided || (rig.host->getInputGain().isEasing() && rig.host->getOutputGain().isEasing() && rig.host->getBypass().getCrossfade().isSwitching());
            start += n;
        }
    countingAllocations = false;

    EXPECT_EQ (allocationsCounted, 0);
    EXPECT_EQ (freesCounted, 0);
    EXPECT_TRUE (glided);
}

TEST (LYRPublicDSPAllocation, TheCounterSeesAllocations)
{
    countingAllocations = true;
    swivel_test::allocateAndFreeOneInt();
    countingAllocations = false;
    EXPECT_GE (std::exchange (allocationsCounted, 0), 1);
}
