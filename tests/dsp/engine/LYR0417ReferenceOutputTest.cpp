// The panner engine's output over a table of settings, compared with recorded
// outputs of the engine (data/<case>.f32: interleaved left/right float frames,
// little-endian).
//
// The recorded outputs come from the engine whose pan-law gains, head-delay
// sines and filter cascades were computed one sample and one channel at a
// time with the C library's functions. Faster forms of those computations must
// stay within float rounding of them: every sample within 1e-6 of the
// recorded one, relative to its magnitude (an absolute floor of 1e-9 of the
// case's peak keeps zero crossings meaningful).
//
// Environment:
//   SWIVEL_ENGINE_REFERENCE_WRITE=<folder>  writes the outputs of this build
//                                            into <folder> instead of comparing
//   SWIVEL_ENGINE_REFERENCE_EXACT=1         demands bit-identical outputs
//                                            (for changes that keep every value)

#include "EngineRig.h"

#include "vector/LYRDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace P = LYR0417Param;

namespace
{
// Each recorded file holds 2048 frames of two floats, 2 * 2048 * 4 = 16384 bytes. render and
// readFrames both size themselves by this value, so changing it makes every recorded file unusable
// until the outputs are written again.
constexpr std::size_t frames = 2048;
// The block size the rig is built with. Every entry of blockPattern must fit in it; the longest is
// 700.
constexpr int referenceBlock = 1024;
constexpr double relativeTolerance = 1e-6;
// Sets the smallest divisor of the relative difference and is not itself an allowance. With a peak
// of 0.5 the divisor is at least 5e-10, so a recorded zero tolerates a difference of only 5e-10 *
// 1e-6 = 5e-16.
constexpr double peakFloor = 1e-9;

/** Block lengths the host hands over, in turn: longer and shorter than the phase pan's update interval, single samples. */
constexpr unsigned int blockPattern[] = { 256, 100, 700, 37, 256, 1, 300, 64 };

// Decides whether render calls a case's change function: a held case never does, a gliding one
// does so at its change points.
enum class Motion
{
    held,
    gliding
};

struct Case
{
    // Names the data file and, with the dashes replaced, the test. It must be unique, or two cases
    // would share one file and the test names would clash.
    std::string name;
    double fs;
    Motion motion;
    std::function<void (EngineRig&)> settings;             ///< applied before the first block
    std::function<void (EngineRig&, unsigned int)> change; ///< the gliding changes, at each change point
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.name;
}

//==============================================================================
void onlyMethod (EngineRig& rig, unsigned int amountIndex, float amount)
{
    // All four amounts go to zero before the chosen one is raised. amountIndex is one of these
    // four, so setting it earlier would lose the value again.
    rig.set (P::LevelPanAmt, 0.0f);
    rig.set (P::DelayPanAmt, 0.0f);
    rig.set (P::SpectralPanAmt, 0.0f);
    rig.set (P::PhasePanAmt, 0.0f);
    rig.set (amountIndex, amount);
}

// Runs the four methods at full amount together with trim, polarity and width, so one case covers
// their interplay. cases() uses it at all six sample rates.
void allMethods (EngineRig& rig)
{
    rig.set (P::MasterPan, 50.0f);
    rig.set (P::LevelPanAmt, 100.0f);
    rig.set (P::DelayPanAmt, 100.0f);
    rig.set (P::DelayPanMult, 2.0f);
    rig.set (P::SpectralPanAmt, 100.0f);
    rig.set (P::PhasePanAmt, 100.0f);
    rig.set (P::PhasePanMult, 1.0f);
    rig.set (P::LeftTrim, -3.0f);
    rig.set (P::RightPolarity, 1.0f);
    rig.set (P::StereoWidth, 150.0f);
}

// Sets no method amounts, so those the rig starts with stay in force.
void dualMono (EngineRig& rig)
{
    rig.set (P::MasterPan, 30.0f);
    rig.set (P::LevelPanMode, 1.0f);
    rig.set (P::LevelPanLaw, 3.0f);
    rig.set (P::LevelPanVolComp, 0.0f);
}

/** The master pan swings between -80 % and +80 %, and at every other change
    point the method's amount moves (and at some the stereo controls), so
    that glides overlap and bend. */
void swingPan (EngineRig& rig, unsigned int step)
{
    // Step 0 goes to -80, step 1 to +80, and so on in turn.
    rig.set (P::MasterPan, step % 2 == 0 ? -80.0f : 80.0f);
}

std::function<void (EngineRig&, unsigned int)> swingWith (unsigned int amountIndex, float low, float high)
{
    // Captures by value, because the returned function is kept in a Case and runs long after these
    // arguments are gone.
    return [=] (EngineRig& rig, unsigned int step) {
        swingPan (rig, step);
        // Even steps move the pan alone. Step 1 also sets the amount to low and step 3 sets it to
        // high, so the four change points of a render visit both values.
        if (step % 2 == 1)
            rig.set (amountIndex, step % 4 == 1 ? low : high);
    };
}

void swingEverything (EngineRig& rig, unsigned int step)
{
    swingPan (rig, step);
    // A render has four change points, steps 0 to 3, so each branch is taken exactly once. Nothing
    // is set back: after step 3 all of these changes are in force together.
    switch (step % 4)
    {
        case 0:
            rig.set (P::LevelPanAmt, 60.0f);
            rig.set (P::DelayPanMult, 3.0f);
            break;
        case 1:
            rig.set (P::SpectralPanAmt, 40.0f);
            rig.set (P::StereoWidth, 70.0f);
            break;
        case 2:
            rig.set (P::PhasePanAmt, 30.0f);
            rig.set (P::FlipLR, 1.0f);
            rig.set (P::LeftTrim, 2.0f);
            break;
        default:
            rig.set (P::DelayPanAmt, 50.0f);
            rig.set (P::SpectralPanFlip, 1.0f);
            break;
    }
}

// Builds 24 cases: twelve at 48 kHz, which take the settings one group at a time, and a held and a
// gliding one with everything on at each of six rates. Each needs a recorded file of its name, so
// a new or renamed row calls for a new recording.
std::vector<Case> cases()
{
    // A callable that does nothing, rather than an empty std::function, which would throw if it
    // were called.
    const auto none = [] (EngineRig&, unsigned int) {};
    const auto defaults = [] (EngineRig&) {};
    const auto level = [] (EngineRig& rig) { onlyMethod (rig, P::LevelPanAmt, 100.0f), rig.set (P::MasterPan, 50.0f); };
    const auto delay = [] (EngineRig& rig) {
        onlyMethod (rig, P::DelayPanAmt, 100.0f);
        rig.set (P::DelayPanMult, 2.0f);
        rig.set (P::MasterPan, 50.0f);
    };
    const auto spectral = [] (EngineRig& rig) { onlyMethod (rig, P::SpectralPanAmt, 100.0f), rig.set (P::MasterPan, 50.0f); };
    const auto phase = [] (EngineRig& rig) {
        onlyMethod (rig, P::PhasePanAmt, 100.0f);
        rig.set (P::PhasePanMult, 1.0f);
        rig.set (P::MasterPan, 50.0f);
    };

    std::vector<Case> table {
        { "defaults-held-48k", 48000.0, Motion::held, defaults, none },
        { "defaults-gliding-48k", 48000.0, Motion::gliding, defaults, swingPan },
        { "level-held-48k", 48000.0, Motion::held, level, none },
        { "level-gliding-48k", 48000.0, Motion::gliding, level, swingWith (P::LevelPanAmt, 40.0f, 100.0f) },
        { "delay-held-48k", 48000.0, Motion::held, delay, none },
        { "delay-gliding-48k", 48000.0, Motion::gliding, delay, swingWith (P::DelayPanAmt, 40.0f, 100.0f) },
        { "spectral-held-48k", 48000.0, Motion::held, spectral, none },
        { "spectral-gliding-48k", 48000.0, Motion::gliding, spectral, swingWith (P::SpectralPanAmt, 40.0f, 100.0f) },
        { "phase-held-48k", 48000.0, Motion::held, phase, none },
        { "phase-gliding-48k", 48000.0, Motion::gliding, phase, swingWith (P::PhasePanAmt, 40.0f, 100.0f) },
        { "dualmono-held-48k", 48000.0, Motion::held, dualMono, none },
        { "dualmono-gliding-48k", 48000.0, Motion::gliding, dualMono, swingWith (P::LevelPanAmt, 50.0f, 100.0f) },
    };

    // The rate labels avoid a decimal point (44k1, not 44.1), because they end up in test names,
    // where only the dashes are replaced.
    const std::pair<double, const char*> rates[] = { { 44100.0, "44k1" }, { 48000.0, "48k" }, { 88200.0, "88k2" }, { 96000.0, "96k" }, { 176400.0, "176k4" }, { 192000.0, "192k" } };
    for (const auto& [fs, rate] : rates)
    {
        table.push_back ({ std::string ("all-held-") + rate, fs, Motion::held, allMethods, none });
        table.push_back ({ std::string ("all-gliding-") + rate, fs, Motion::gliding, allMethods, swingEverything });
    }
    return table;
}

//==============================================================================
/** Two uncorrelated test signals: a few sines and a little noise per channel. */
EngineRig::Signal testSignal (double fs)
{
    EngineRig::Signal s { std::vector<float> (frames), std::vector<float> (frames) };
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32 by definition, give the same
    // noise on every run. The recorded outputs depend on that.
    std::uint32_t state = 12345u;
    auto noise = [&state] {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 lie in [0, 1), so the noise lies in [-0.5, 0.5). The
        // first state is 87628868; shifted by 8 it gives 342300, which becomes 0.0204 - 0.5 =
        // -0.4796.
        return (double) (state >> 8) / 16777216.0 - 0.5;
    };
    const double w = 2.0 * 3.141592653589793 / fs;
    for (std::size_t k = 0; k < frames; ++k)
    {
        const double t = (double) k;
        // Both channels draw from one noise sequence, left first and then right in each frame.
        // Swapping these two statements would change both signals and with them every output. The
        // left peak stays within 0.4 + 0.2 + 0.025 = 0.625.
        s.left[k] = (float) (0.4 * std::sin (w * 220.0 * t) + 0.2 * std::sin (w * 3100.0 * t) + 0.05 * noise());
        s.right[k] = (float) (0.3 * std::sin (w * 330.0 * t + 1.0) + 0.2 * std::sin (w * 7700.0 * t) + 0.05 * noise());
    }
    return s;
}

/** The case's output, interleaved left/right. */
std::vector<float> render (const Case& c)
{
    // A named object, so that it lives until render returns and spans the rig's construction and
    // every block. An unnamed temporary would end with this statement.
    const vLYR_dazftzSentry flushDenormals; // as the DSP host runs the engine
    EngineRig rig (c.fs, referenceBlock);
    c.settings (rig);

    const EngineRig::Signal input = testSignal (c.fs);
    std::vector<float> output;
    output.reserve (2 * frames);

    unsigned int step = 0;
    std::size_t nextChange = 400;
    // One rig runs all the blocks, so its state carries over from each to the next. The pattern
    // adds up to 1714 frames and then starts again, which makes ten blocks in all.
    for (std::size_t start = 0, block = 0; start < frames; ++block)
    {
        // Changes fall on block starts, at most one per block. The blocks start at 0, 256, 356,
        // 1056, 1093, 1349, 1350, 1650, 1714 and 1970, so the points 400, 800, 1200 and 1600 take
        // effect at 1056, 1093, 1349 and 1650. Altering blockPattern moves these places and so the
        // outputs.
        if (c.motion == Motion::gliding && start >= nextChange)
        {
            c.change (rig, step++);
            nextChange += 400;
        }
        // The last block is cut to what remains: at frame 1970 the pattern asks for 100, but only
        // 78 are left.
        const std::size_t n = std::min<std::size_t> (blockPattern[block % std::size (blockPattern)], frames - start);
        const EngineRig::Signal slice { { input.left.begin() + (long) start, input.left.begin() + (long) (start + n) },
                                        { input.right.begin() + (long) start, input.right.begin() + (long) (start + n) } };
        const EngineRig::Signal out = rig.run (slice, (unsigned int) n);
        for (std::size_t k = 0; k < n; ++k)
        {
            output.push_back (out.left[k]);
            output.push_back (out.right[k]);
        }
        start += n;
    }
    return output;
}

//==============================================================================
std::string dataPath (const std::string& folder, const Case& c)
{
    // Writing and reading both go through this name, so files written by one run are found by a
    // later comparison once they lie in the reference folder.
    return folder + "/" + c.name + ".f32";
}

// Returns 2 * 2048 values, or an empty vector if the file is missing or short, which the caller's
// size check reports.
std::vector<float> readFrames (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    std::vector<float> values (2 * frames);
    std::vector<unsigned char> bytes (values.size() * 4);
    if (! file.read (reinterpret_cast<char*> (bytes.data()), (std::streamsize) bytes.size()))
        return {};
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        // Builds the value from its bytes by shifts, so the host's byte order does not matter: 00
        // 00 80 3F gives 0x3F800000, which is 1.0f. Each byte is widened first, because a byte of
        // 0x80 or more shifted by 24 would not fit in a signed int.
        const std::uint32_t bits = (std::uint32_t) bytes[4 * i] | (std::uint32_t) bytes[4 * i + 1] << 8
                                   | (std::uint32_t) bytes[4 * i + 2] << 16 | (std::uint32_t) bytes[4 * i + 3] << 24;
        // Copies the bit pattern; reading the integer through a float pointer would break the
        // aliasing rules.
        std::memcpy (&values[i], &bits, 4);
    }
    return values;
}

// The mirror of readFrames: the lowest byte goes first, so 1.0f is stored as 00 00 80 3F. The
// folder must already exist, since an ofstream creates a file but no directories.
void writeFrames (const std::string& path, const std::vector<float>& values)
{
    std::vector<unsigned char> bytes;
    for (float v : values)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, 4);
        for (int b = 0; b < 4; ++b)
            bytes.push_back ((unsigned char) (bits >> (8 * b)));
    }
    std::ofstream (path, std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
}

// Gives 0 for an empty or silent vector, which the test then rejects. A NaN leaves the peak as it
// was, because std::max keeps its first argument when the comparison is false.
double peakOf (const std::vector<float>& values)
{
    double peak = 0.0;
    for (float v : values)
        peak = std::max (peak, (double) std::abs (v));
    return peak;
}

class LYR0417ReferenceOutput : public testing::TestWithParam<Case>
{
};

TEST_P (LYR0417ReferenceOutput, StaysWithinRoundingOfTheRecordedOutput)
{
    const Case& c = GetParam();
    const std::vector<float> actual = render (c);

    // Any value of the variable selects writing, as only an unset one gives null. The test then
    // ends as skipped rather than passed, so a recording run cannot be mistaken for a successful
    // comparison.
    if (const char* folder = std::getenv ("SWIVEL_ENGINE_REFERENCE_WRITE"))
    {
        writeFrames (dataPath (folder, c), actual);
        GTEST_SKIP() << "wrote " << dataPath (folder, c);
    }

    const std::vector<float> expected = readFrames (dataPath (SWIVEL_ENGINE_REFERENCE_DIR, c));
    // Has to stop the test here, since the loop below indexes both vectors by this size. render
    // yields exactly two values per frame, so actual is as long.
    ASSERT_EQ (expected.size(), 2 * frames) << "missing or short reference data for " << c.name;

    const char* exactFlag = std::getenv ("SWIVEL_ENGINE_REFERENCE_EXACT");
    // Only the value 1 turns this on; any other text leaves the tolerance in force.
    const bool exact = exactFlag != nullptr && std::string (exactFlag) == "1";
    const double floor = peakFloor * peakOf (expected);
    // A floor of zero would let a recorded zero divide by zero below, and a silent recording could
    // prove nothing about the engine.
    ASSERT_GT (floor, 0.0) << "the recorded output is silent";

    double worst = 0.0;
    std::size_t worstIndex = 0, differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const double difference = std::abs ((double) actual[i] - (double) expected[i]);
        // A difference of 2e-7 passes at a recorded 0.5 (4e-7 relative) and fails at 0.1 (2e-6).
        const double relative = difference / std::max ((double) std::abs (expected[i]), floor);
        if (! (relative <= worst))
            worst = relative, worstIndex = i;
        differing += actual[i] != expected[i] ? 1 : 0;
    }
    std::ostringstream worstText;
    // Scientific form, because std::to_string prints six decimals and would show 3e-7 as 0.000000.
    worstText << std::scientific << worst;
    RecordProperty ("worst_relative_difference", worstText.str());
    RecordProperty ("differing_samples", std::to_string (differing));

    // Undoes the interleaving: index 301 is frame 150, right.
    const auto where = "frame " + std::to_string (worstIndex / 2) + (worstIndex % 2 == 0 ? " left" : " right");
    if (exact)
        EXPECT_EQ (differing, 0u) << c.name << ": first largest difference at " << where;
    else
        EXPECT_LE (worst, relativeTolerance) << c.name << ": " << where << " got " << actual[worstIndex]
                                             << ", recorded " << expected[worstIndex];
}

// GoogleTest accepts only letters, digits and underscores in these names, so all-held-44k1 becomes
// all_held_44k1. The change is made on a copy, and the data file keeps its dashes.
INSTANTIATE_TEST_SUITE_P (Settings, LYR0417ReferenceOutput, testing::ValuesIn (cases()),
                          [] (const testing::TestParamInfo<Case>& info) {
                              std::string name = info.param.name;
                              std::replace (name.begin(), name.end(), '-', '_');
                              return name;
                          });
}
