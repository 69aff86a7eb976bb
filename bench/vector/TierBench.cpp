// The kernel tiers against each other and against plain loops: each tier this
// processor runs (through GetSIMDFor), the loop kept scalar, and the loop
// auto-vectorised with each runnable tier's flags. Sizes from 16 to 65536
// elements, aligned (64 bytes) and one element off.
//
//   taskset -c 2 bench_vector_tiers --benchmark_filter='vAdd/.*/1024/'
//
// Names read kernel/subject/n/misaligned; items are elements (samples for the
// biquad, outputs for vConv), so items/s compares subjects directly. Every
// case runs with denormals flushed, as the audio thread does.

#include "TierLoops.h"

#include "vector/LYRCPUDetect.h"
#include "vector/LYRDenormals.h"
#include "vector/LYRTierChoice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
/** What runs a case: a tier, or a set of plain loops. */
struct Subject
{
    // Becomes the middle part of the benchmark name, so it must be unique among the subjects for a
    // filter to tell them apart.
    std::string name;
    // Exactly one of tier and loops is set. The kernels test tier first and use loops only when
    // tier is null, so a subject with neither would dereference a null pointer.
    std::shared_ptr<const LYRSIMD> tier;
    const TierLoops* loops = nullptr;
};

// Puts the scalar loop first, then two subjects for each candidate the processor can run: the tier
// itself and the plain loops built with that tier's flags. Skipping the others matters, because
// their instructions would fault on this machine.
std::vector<Subject> runnableSubjects()
{
    struct Candidate
    {
        const char* name;
        int level;
        bool fma;
        const TierLoops* loops;
    };
    // Level alone does not identify a candidate: AVX and AVXFMA share level 7 and differ only in
    // the fma flag, which is also passed on to GetSIMDFor.
    const Candidate candidates[] = {
        { "SSE41", 5, false, &sse41Loops },
        { "AVX", 7, false, &avxLoops },
        { "AVXFMA", 7, true, &avxFmaLoops },
        { "AVX2FMA", 8, true, &avx2FmaLoops },
        { "AVX512F", 9, true, &avx512fLoops },
    };
    const int level = LYRCPUDetect::instrset_detect();
    const bool fma = LYRCPUDetect::hasFMA3() != 0;

    std::vector<Subject> subjects { { "scalar-loop", nullptr, &scalarLoops } };
    // Both conditions must hold. With level 8 but no FMA, SSE41 and AVX pass while the three fused
    // candidates drop out, leaving five subjects: the scalar loop and two pairs.
    for (const auto& c : candidates)
        if (level >= c.level && (! c.fma || fma))
        {
            // The shared pointer keeps the tier alive as long as a subject refers to it, and keeps
            // Subject copyable, which the initialiser list above requires.
            subjects.push_back ({ c.name, std::shared_ptr<const LYRSIMD> (GetSIMDFor (c.level, c.fma)), nullptr });
            subjects.push_back ({ std::string ("autovec-") + c.name, nullptr, c.loops });
        }
    return subjects;
}

/** 64-byte aligned storage with room for one element of offset. */
template <class T>
class Block
{
public:
    // Reserves 16 elements beyond n and rounds the byte count up to a multiple of 64, since
    // std::aligned_alloc expects a size that is a multiple of the alignment. For 201 floats, 217 *
    // 4 = 868 bytes become 896.
    explicit Block (size_t n, T fill) : data (static_cast<T*> (std::aligned_alloc (64, ((n + 16) * sizeof (T) + 63) / 64 * 64)))
    {
        // The spare elements are filled too, because the misaligned view and the longer reads of
        // the filters reach past n.
        for (size_t i = 0; i < n + 16; ++i)
            data[i] = fill;
    }
    ~Block() { std::free (data); }
    // The destructor frees the storage, so a copy would free it twice.
    Block (const Block&) = delete;
    Block& operator= (const Block&) = delete;
    // One element is 4 bytes for float and 8 for double. The shifted view of n elements ends at
    // index n, inside the 16 spare ones.
    T* at (bool misaligned) const { return data + (misaligned ? 1 : 0); }

private:
    T* data;
};

/** The arrays of one case, filled with moderate values. */
struct Operands
{
    // The float arrays get a tail because the filters need more than n elements: 32 taps with n
    // outputs reach n + 31 inputs. The extra 64 also give b enough room for all 32 taps when n is
    // only 16.
    explicit Operands (unsigned n)
        : a (2 * n + 64, 0.5f), b (n + 64, 0.25f), c (n + 64, 0.75f), out (n + 64, 0.0f), out2 (n + 64, 0.0f), positions (n, 0.0f), floatTable (201, 0.0f),
          x (n, 0.0), pos (n, 0.0), neg (n, 0.0), table (201, 0.0), samples (n, 0.0)
    {
        // Written from the aligned start through the spare elements, so both views see real data.
        // The sine stays within -1 to 1, which scale 100 and offset 100 turn into table positions
        // 0 to 200: 0.5 lands at 150, and 1 at the last of the 201 entries.
        float* q = positions.at (false);
        for (unsigned i = 0; i < n + 16; ++i)
            q[i] = std::sin (0.37f * float (i));
        float* u = floatTable.at (false);
        for (unsigned i = 0; i < 201; ++i)
            u[i] = std::cos (0.013f * float (i)) + 2.0f;
        // Values of both signs, so the sign split has work for both of its outputs; the same array
        // supplies the positions for the double table lookup.
        double* p = x.at (false);
        for (unsigned i = 0; i < n + 16; ++i)
            p[i] = std::sin (0.37 * i);
        double* t = table.at (false);
        for (unsigned i = 0; i < 201; ++i)
            t[i] = std::cos (0.013 * i) + 2.0;
        // The biquads filter this array in place, so from the second iteration on their input is
        // the previous iteration's output.
        double* s = samples.at (false);
        for (unsigned i = 0; i < n + 16; ++i)
            s[i] = std::sin (0.05 * i);
    }
    Block<float> a, b, c, out, out2, positions, floatTable;
    Block<double> x, pos, neg, table, samples;
};

// Highest power first: -2x^3 + 3x^2. The input array holds 0.5, which gives -0.25 + 0.75 = 0.5.
const float polyCoefficients[4] = { -2.0f, 3.0f, 0.0f, 0.0f }; // the easing ramp's smoothstep
// Six values per section, four sections in all. A run with fewer sections reads only the front of
// the array: one section uses the first 6 values, two use 12.
const double biquadCoefficients[24] = { 0.2, 0.3, 0.2, 1, -0.5, 0.2, 0.3, 0.1, 0.3, 1, -0.4, 0.1, 0.5, 0.2, 0.1, 1, -0.3, 0.05, 0.4, 0.1, 0.4, 1, -0.2, 0.1 };

using Run = std::function<void (const Subject&, Operands&, unsigned n, bool misaligned)>;

// Pairs the first part of the benchmark name with the call to time. The same callable serves every
// subject and decides between tier and loops when it runs.
struct Kernel
{
    std::string name;
    Run run;
};

std::vector<Kernel> kernels()
{
    // Returns a callable with the section count captured by value, so the three biquad entries
    // share one body and remain valid after this function returns.
    auto biquad = [] (unsigned sections) {
        return [sections] (const Subject& s, Operands& o, unsigned n, bool m) {
            // Two values per section, enough for the largest case of four. They start at zero on
            // each call, so no filter memory carries over between iterations.
            double state[8] = {};
            double* data = o.samples.at (m);
            if (s.tier)
                s.tier->vBiquadProcess (data, n, biquadCoefficients, state, sections);
            else
                s.loops->biquad (data, n, biquadCoefficients, state, sections);
        };
    };
    // The misaligned flag shifts the main input and usually one output, while the remaining arrays
    // stay aligned, so a misaligned case mixes alignments. Reductions write to locals and pass
    // them to DoNotOptimize, otherwise the work could be discarded. vDownsample2x16 makes n / 2
    // outputs, but its items still count n, the input it advances through.
    return {
        { "vAdd", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vAdd (o.a.at (m), o.b.at (false), o.out.at (m), n) : s.loops->add (o.a.at (m), o.b.at (false), o.out.at (m), n); } },
        { "vsMul", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vsMul (o.a.at (m), 0.7f, o.out.at (m), n) : s.loops->scalarMul (o.a.at (m), 0.7f, o.out.at (m), n); } },
        { "vCrossfade", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vCrossfade (o.a.at (m), o.b.at (false), o.c.at (false), o.out.at (m), n) : s.loops->crossfade (o.a.at (m), o.b.at (false), o.c.at (false), o.out.at (m), n); } },
        { "vsMulAdd", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vsMulAdd (o.a.at (m), 0.7f, o.b.at (false), o.out.at (m), n) : s.loops->scalarMulAdd (o.a.at (m), 0.7f, o.b.at (false), o.out.at (m), n); } },
        { "vPoly4", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vPoly (o.a.at (m), polyCoefficients, 4, o.out.at (m), n) : s.loops->poly4 (o.a.at (m), polyCoefficients, o.out.at (m), n); } },
        { "vSignSplitDouble", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vSignSplit (o.x.at (m), o.pos.at (m), o.neg.at (false), n, false) : s.loops->signSplit (o.x.at (m), o.pos.at (m), o.neg.at (false), n); } },
        { "vTabiDouble201", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vTabi (o.x.at (m), 100.0, 100.0, o.table.at (false), 201, o.pos.at (m), n) : s.loops->tableLookup (o.x.at (m), 100.0, 100.0, o.table.at (false), 201, o.pos.at (m), n); } },
        { "dotProduct", [] (const Subject& s, Operands& o, unsigned n, bool m) { float r = 0; if (s.tier) s.tier->dotProduct (o.a.at (m), o.b.at (false), &r, n); else r = s.loops->dot (o.a.at (m), o.b.at (false), n); benchmark::DoNotOptimize (r); } },
        { "sumSq", [] (const Subject& s, Operands& o, unsigned n, bool m) { float r = 0; if (s.tier) s.tier->sumSq (o.a.at (m), &r, n); else r = s.loops->sumSq (o.a.at (m), n); benchmark::DoNotOptimize (r); } },
        { "vBiquadDouble1", biquad (1) },
        { "vBiquadDouble2", biquad (2) },
        { "vBiquadDouble4", biquad (4) },
        { "zvMulAddSplit", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->zvMulAdd (o.a.at (m), o.b.at (false), o.c.at (false), o.a.at (false), o.out.at (m), o.out2.at (false), n) : s.loops->complexMulAdd (o.a.at (m), o.b.at (false), o.c.at (false), o.a.at (false), o.out.at (m), o.out2.at (false), n); } },
        { "vConv32", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vConv (o.a.at (m), 1, o.b.at (false), 1, o.out.at (m), 1, n, 32) : s.loops->convolve (o.a.at (m), o.b.at (false), o.out.at (m), n, 32); } },
        { "dotProduct2", [] (const Subject& s, Operands& o, unsigned n, bool m) { float r1 = 0, r2 = 0; s.tier ? s.tier->dotProduct2 (o.a.at (m), o.b.at (false), o.c.at (false), &r1, &r2, n) : s.loops->dot2 (o.a.at (m), o.b.at (false), o.c.at (false), &r1, &r2, n); benchmark::DoNotOptimize (r1); benchmark::DoNotOptimize (r2); } },
        { "vDownsample2x16", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vDownsample (o.a.at (m), 2, o.b.at (false), 16, o.out.at (m), n / 2) : s.loops->downsample (o.a.at (m), 2, o.b.at (false), 16, o.out.at (m), n / 2); } },
        { "vTabiFloat201", [] (const Subject& s, Operands& o, unsigned n, bool m) { s.tier ? s.tier->vTabi (o.positions.at (m), 100.0f, 100.0f, o.floatTable.at (false), 201, o.out.at (m), n) : s.loops->tableLookupFloat (o.positions.at (m), 100.0f, 100.0f, o.floatTable.at (false), 201, o.out.at (m), n); } },
    };
}

// Sets up one case, times it and reports its throughput. The operands are built before the timed
// loop, so allocation and the sine fills do not enter the result.
void runCase (benchmark::State& state, const Subject& subject, const Run& run, unsigned n, bool misaligned)
{
    Operands operands (n);
    vLYR_dazftzSentry denormalsOff; // as on the audio thread: decaying filters stay fast
    for (auto _ : state)
    {
        run (subject, operands, n, misaligned);
        // Makes the compiler treat the output arrays as read after each run, so the stores cannot
        // be dropped.
        benchmark::ClobberMemory();
    }
    // Widened before multiplying: 100000 iterations of 65536 elements are about 6.5 billion items,
    // too many for 32 bits.
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}
} // namespace

int main (int argc, char** argv)
{
    // The registered lambdas hold references to these elements, so the vector must stay alive and
    // unchanged until the benchmarks have run.
    const auto subjects = runnableSubjects();
    // The kernel list is a temporary that ends with this loop, which is why each lambda copies its
    // run function but only refers to the subject. Every kernel and subject pair yields 12 cases,
    // six sizes by two alignments.
    for (const auto& kernel : kernels())
        for (const auto& subject : subjects)
            for (const unsigned n : { 16u, 64u, 256u, 1024u, 4096u, 65536u })
                for (const bool misaligned : { false, true })
                    benchmark::RegisterBenchmark ((kernel.name + "/" + subject.name + "/" + std::to_string (n) + "/" + (misaligned ? "misaligned" : "aligned")).c_str(),
                                                  [&subject, run = kernel.run, n, misaligned] (benchmark::State& s) { runCase (s, subject, run, n, misaligned); });
    // Registration comes first because the filter on the command line selects among cases that are
    // already registered when they are run.
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
