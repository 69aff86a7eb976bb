// Distinct transform objects on different threads at once: each gives, bit
// for bit, what it gives alone (they share no mutable state).

#include "FFTTestSupport.h"

#include <thread>

using namespace ffttest;

namespace
{
/** One thread's work: every entry point of one class, repeated. */
template <typename T>
struct Worker
{
    Worker (Kind k, unsigned n) : kind (k), length (n), arrays (arraysFor<T> (k, n, n)), transform (k, n) {}

    /** Output of the last entry point after `rounds` passes over all of them. */
    std::vector<T> run (int rounds)
    {
        for (int r = 0; r < rounds; ++r)
            for (Entry e : allEntries)
                transform.run (e, arrays);
        auto out = arrays.outA;
        out.insert (out.end(), arrays.outB.begin(), arrays.outB.end());
        return out;
    }

    Kind kind;
    unsigned length;
    Arrays<T> arrays;
    AnyTransform<T> transform;
};
} // namespace

TEST (FFTThreads, DistinctObjectsRunTogetherAsTheyRunAlone)
{
    const unsigned lengths[] = { 256, 1024 };
    std::vector<std::unique_ptr<Worker<float>>> floats;
    std::vector<std::unique_ptr<Worker<double>>> doubles;
    for (unsigned n : lengths)
        for (Kind k : allKinds)
        {
            floats.push_back (std::make_unique<Worker<float>> (k, n));
            doubles.push_back (std::make_unique<Worker<double>> (k, n));
        }

    std::vector<std::vector<float>> aloneF, togetherF (floats.size());
    std::vector<std::vector<double>> aloneD, togetherD (doubles.size());
    for (auto& w : floats)
        aloneF.push_back (w->run (1));
    for (auto& w : doubles)
        aloneD.push_back (w->run (1));

    std::vector<std::thread> threads;
    for (size_t i = 0; i < floats.size(); ++i)
    {
        threads.emplace_back ([&, i] { togetherF[i] = floats[i]->run (20); });
        threads.emplace_back ([&, i] { togetherD[i] = doubles[i]->run (20); });
    }
    for (auto& t : threads)
        t.join();

    for (size_t i = 0; i < floats.size(); ++i)
    {
        EXPECT_EQ (togetherF[i], aloneF[i]) << kindName (floats[i]->kind) << "<float>(" << floats[i]->length << ")";
        EXPECT_EQ (togetherD[i], aloneD[i]) << kindName (doubles[i]->kind) << "<double>(" << doubles[i]->length << ")";
    }
}
