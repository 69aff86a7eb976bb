/*
 * Runs the whole engine while many of its parameters are moving and requires that processing
 * neither allocates nor frees heap memory. Setup, a first run and the parameter changes come
 * before the counter is switched on, so only processBlock is counted.
 */
#include "EngineRig.h"

#include "dsp/meter/MeterMessaging.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// Counts the heap allocations of this test binary while `counting` is set.
using swivel_test::allocationsCounted;
using swivel_test::countingAllocations;
using swivel_test::freesCounted;

namespace P = LYR0417Param;

TEST (PannerEngine, ProcessingAllocatesNothingWhileEverythingGlides)
{
    EngineRig rig (48000.0, 256);
    auto& meter = *rig.dsp().getMeterMessaging();
    meter.registerStream (LYR0417DSP::meterSlot, 0, 2, 256, [] (const MeterData&) {});
    meter.setClosing (false);
    rig.set (P::LevelPanMode, 1.0f);
    const auto in = EngineRig::impulse (256 * 8, 3, 1.0f, 1.0f);
    rig.run (in);

    // Parameters handed over before the counted run.
    rig.set (P::MasterPan, 80.0f);
    rig.set (P::LevelPanAmt, 30.0f);
    rig.set (P::LevelPanLaw, 4.0f);
    rig.set (P::LeftTrim, -3.0f);
    rig.set (P::RightPolarity, 1.0f);
    rig.set (P::StereoWidth, 150.0f);
    rig.set (P::FlipLR, 1.0f);
    rig.set (P::PanGlideTime, 1000.0f);
    rig.set (P::DelayPanAmt, 70.0f);
    rig.set (P::DelayPanMult, 4.0f);
    rig.set (P::SpectralPanAmt, 60.0f);
    rig.set (P::PhasePanAmt, 80.0f);
    rig.set (P::PhasePanMult, 1.0f);

    // Written straight into the rig's input block, because run and runConstant return signals held
    // in vectors, which would be counted.
    for (unsigned int c = 0; c < 2; ++c)
        std::fill_n (rig.inputBlock()[c], 256, 0.25f);

    countingAllocations = true;
    // 20 blocks of 256 and 20 of 100 make 7120 samples, about 148 ms: long enough for the 100 ms
    // law fade-out and the switch after it, too short for the 1000 ms pan glide to finish.
    for (unsigned int block = 0; block < 40; ++block)
        rig.processBlock (block % 2 == 0 ? 256 : 100);
    countingAllocations = false;

    EXPECT_EQ (allocationsCounted, 0);
    EXPECT_EQ (freesCounted, 0);
    // A count of zero proves little if the engine was idle, so these confirm that the pans were
    // active and still gliding.
    EXPECT_TRUE (rig.dsp().getMasterPan().isEasing());
    EXPECT_TRUE (rig.dsp().getDelayPan().getMultiplier().isEasing());
    EXPECT_FALSE (rig.dsp().getDelayPan().isStaticDelayValid());
    EXPECT_NE (rig.dsp().getSpectralPan().getAmount().getOutput(), 0.0);
    EXPECT_NE (rig.dsp().getPhasePan().getAmount().getOutput(), 0.0);
}
