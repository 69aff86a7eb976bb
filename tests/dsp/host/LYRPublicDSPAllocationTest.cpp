// The audio path allocates nothing: every operator new in this test binary is
// counted while `counting` is set, and process() must leave the count at 0
// with the power fading and both gains gliding, in blocks shorter, equal to
// and longer than the prepared size.

#include "dsp/host/HostRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting.load())
        allocations.fetch_add (1);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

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

    counting = true;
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
            glided = glided || (rig.host->getInputGain().isEasing() && rig.host->getOutputGain().isEasing()
                                && rig.host->getBypass().getCrossfade().isSwitching());
            start += n;
        }
    counting = false;

    EXPECT_EQ (allocations.load(), 0);
    EXPECT_TRUE (glided);
}

TEST (LYRPublicDSPAllocation, TheCounterSeesAllocations)
{
    counting = true;
    auto* p = new int (3);
    counting = false;
    delete p;
    EXPECT_GE (allocations.exchange (0), 1);
}
