#pragma once

// Shared pieces of the FFT suites: random signals, a naive DFT in long double
// at chosen output indices, and the objects of every class behind one shape.

#include "vector/fft/LYRFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace ffttest
{
using namespace vLYR_FFT;

using FloatTypes = ::testing::Types<float, double>;

template <typename T> const char* typeName() { return sizeof (T) == 4 ? "float" : "double"; }

enum class Kind
{
    fwdRtoC,
    fwdCtoC,
    invCtoC,
    invCtoR
};

enum class Entry
{
    execute,
    executeRaw,
    executeTrue
};

inline const Kind allKinds[] = { Kind::fwdRtoC, Kind::fwdCtoC, Kind::invCtoC, Kind::invCtoR };
inline const Entry allEntries[] = { Entry::execute, Entry::executeRaw, Entry::executeTrue };

inline const char* kindName (Kind k)
{
    switch (k)
    {
        case Kind::fwdRtoC: return "Fwd_RtoC";
        case Kind::fwdCtoC: return "Fwd_CtoC";
        case Kind::invCtoC: return "Inv_CtoC";
        case Kind::invCtoR: return "Inv_CtoR";
    }
    return "?";
}

inline const char* entryName (Entry e)
{
    switch (e)
    {
        case Entry::execute: return "execute";
        case Entry::executeRaw: return "executeRaw";
        case Entry::executeTrue: return "executeTrue";
    }
    return "?";
}

inline bool isReal (Kind k) { return k == Kind::fwdRtoC || k == Kind::invCtoR; }
inline bool isForward (Kind k) { return k == Kind::fwdRtoC || k == Kind::fwdCtoC; }

/** The factor each entry point applies to the unnormalised transform. */
inline long double entryFactor (Kind k, Entry e, unsigned n)
{
    const bool divides = isForward (k) ? e == Entry::executeTrue : e == Entry::execute;
    return divides ? 1.0L / (long double) n : 1.0L;
}

/** Values uniform in [−1, 1). */
template <typename T>
std::vector<T> randomValues (size_t count, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    std::vector<T> v (count);
    for (auto& x : v)
        x = T (d (rng));
    return v;
}

//==============================================================================
/** The arrays an entry point reads (a, b) and writes (outA, outB), sized for
    the kind: real signal in a (N), packed spectrum in a and b (N/2 each),
    split complex data in a and b (N each). */
template <typename T>
struct Arrays
{
    std::vector<T> a, b, outA, outB;
};

template <typename T>
Arrays<T> arraysFor (Kind k, unsigned n, unsigned seed)
{
    const size_t half = n / 2;
    switch (k)
    {
        case Kind::fwdRtoC: return { randomValues<T> (n, seed), {}, std::vector<T> (half), std::vector<T> (half) };
        case Kind::invCtoR:
            return { randomValues<T> (half, seed), randomValues<T> (half, seed + 1), std::vector<T> (n), {} };
        case Kind::fwdCtoC:
        case Kind::invCtoC: break;
    }
    return { randomValues<T> (n, seed), randomValues<T> (n, seed + 1), std::vector<T> (n), std::vector<T> (n) };
}

/** One object of any class, run through any entry point on raw pointers. */
template <typename T>
class AnyTransform
{
public:
    AnyTransform (Kind k, unsigned n) : kind (k)
    {
        switch (k)
        {
            case Kind::fwdRtoC: fwdR = std::make_unique<Fwd_RtoC<T>> (n); break;
            case Kind::fwdCtoC: fwdC = std::make_unique<Fwd_CtoC<T>> (n); break;
            case Kind::invCtoC: invC = std::make_unique<Inv_CtoC<T>> (n); break;
            case Kind::invCtoR: invR = std::make_unique<Inv_CtoR<T>> (n); break;
        }
    }

    /** Reads a (and b), writes outA (and outB); unused pointers may be null. */
    void run (Entry e, const T* a, const T* b, T* outA, T* outB)
    {
        switch (kind)
        {
            case Kind::fwdRtoC: call (*fwdR, e, a, outA, outB); break;
            case Kind::fwdCtoC: call (*fwdC, e, a, b, outA, outB); break;
            case Kind::invCtoC: call (*invC, e, a, b, outA, outB); break;
            case Kind::invCtoR: call (*invR, e, a, b, outA); break;
        }
    }

    void run (Entry e, Arrays<T>& x) { run (e, x.a.data(), x.b.data(), x.outA.data(), x.outB.data()); }

    /** Any object's entry point e with the arguments given. */
    template <typename F, typename... Args>
    static void call (F& f, Entry e, Args... args)
    {
        switch (e)
        {
            case Entry::execute: f.execute (args...); break;
            case Entry::executeRaw: f.executeRaw (args...); break;
            case Entry::executeTrue: f.executeTrue (args...); break;
        }
    }

private:
    Kind kind;
    std::unique_ptr<Fwd_RtoC<T>> fwdR;
    std::unique_ptr<Fwd_CtoC<T>> fwdC;
    std::unique_ptr<Inv_CtoC<T>> invC;
    std::unique_ptr<Inv_CtoR<T>> invR;
};

} // namespace ffttest
