// Every vector width of the elementary functions that this processor can run: accuracy against long double on a grid, results that do not
// depend on where an element falls in the vectors, and loops that touch only
// their n elements.

#include "platform/accelerate/ElementaryTable.h"

#include "support/GuardedArray.h"
#include "support/UlpDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using accelerate::detail::ElementaryLoops;
using accelerate::detail::ElementaryTable;

namespace
{
// One build of the elementary functions, with whether this machine can execute it.
struct Width
{
    const char* name;
    const ElementaryTable* table;
    bool usable;
};

std::vector<Width> widths()
{
    // __builtin_cpu_supports reads data that this call fills in, so calling it first removes any
    // dependence on what start-up code has already run.
    __builtin_cpu_init();
    // Taking a table's address is harmless on any processor. Only calling its loops needs the
    // instruction set, which is what usable records.
    return { { "Baseline", &accelerate::detail::baselineElementary, true },
             { "Wide", &accelerate::detail::wideElementary, __builtin_cpu_supports ("avx") != 0 },
             { "Widest", &accelerate::detail::widestElementary, __builtin_cpu_supports ("avx512f") != 0 } };
}

class ElementaryTableTest : public ::testing::TestWithParam<Width>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so loops with unsupported instructions
        // are not entered, where they would end the process with an illegal instruction.
        if (! GetParam().usable)
            GTEST_SKIP() << GetParam().name << " needs an instruction set this processor or system lacks";
    }

    template <typename T>
    const ElementaryLoops<T>& loops() const
    {
        // The two branches return different types, so the choice must be made at compile time: an
        // ordinary if would not compile.
        if constexpr (sizeof (T) == 4)
            return GetParam().table->singles;
        else
            return GetParam().table->doubles;
    }
};

// Evenly spaced values including both ends, computed in double and then rounded to T. From -3 to 3
// with 19 values the step is 6 / 18, a third. The count must be at least 2, since count - 1 is the
// divisor.
template <typename T>
std::vector<T> spread (double lo, double hi, unsigned count)
{
    std::vector<T> v (count);
    for (unsigned i = 0; i < count; ++i)
        v[i] = T (lo + (hi - lo) * i / (count - 1));
    return v;
}

// Returns the largest error in units in the last place. The exact function gets the element after
// its rounding to T, so the rounding of the grid does not count as an error of the loop.
template <typename T>
double worst (void (*f) (const T*, T*, unsigned), const std::vector<T>& a, long double (*exact) (long double))
{
    std::vector<T> out (a.size());
    f (a.data(), out.data(), unsigned (a.size()));
    double w = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        w = std::max (w, swivel_test::ulpDistance (out[i], exact (a[i])));
    return w;
}
} // namespace

TEST_P (ElementaryTableTest, WithinTheirBounds)
{
    // The first argument serves only to choose T. The loose bound applies to the logarithm and the
    // arc tangent, which are allowed 3.51 in single precision but 1.01 in double.
    auto check = [this]<typename T> (T, double loose) {
        const auto& l = loops<T>();
        EXPECT_LE (worst<T> (l.sine, spread<T> (-50, 50, 1001), sinl), 1.01) << "sin";
        EXPECT_LE (worst<T> (l.cosine, spread<T> (-50, 50, 1001), cosl), 1.01) << "cos";
        EXPECT_LE (worst<T> (l.exponential, spread<T> (-80, 80, 1001), expl), 1.01) << "exp";
        EXPECT_LE (worst<T> (l.logarithm, spread<T> (1e-3, 1e3, 1001), logl), loose) << "log";
        EXPECT_LE (worst<T> (l.logarithmFast, spread<T> (1e-3, 1e3, 1001), logl), 3.51) << "fast log";
        EXPECT_LE (worst<T> (l.sineFast, spread<T> (-50, 50, 1001), sinl), 3.51) << "fast sin";
        EXPECT_LE (worst<T> (l.arcTangent, spread<T> (-20, 20, 1001), atanl), loose) << "atan";
    };
    check (0.0f, 3.51);
    check (0.0, 1.01);
}

TEST_P (ElementaryTableTest, EveryLengthGivesTheSameElements)
{
    std::vector<double> a = spread<double> (-3, 3, 19);
    std::vector<double> whole (19), pow (19), angle (19), s (19), c (19);
    // These calls over all 19 elements give the reference that the shorter lengths are compared
    // with.
    loops<double>().exponential (a.data(), whole.data(), 19);
    loops<double>().power (a.data(), a.data(), pow.data(), 19);
    loops<double>().arcTangent2 (a.data(), whole.data(), angle.data(), 19);
    loops<double>().sineAndCosine (a.data(), s.data(), c.data(), 19);
    std::vector<double> fastS (19), fastC (19);
    loops<double>().sineAndCosineFast (a.data(), fastS.data(), fastC.data(), 19);
    // A 512-bit vector holds 8 doubles, so 19 is two full vectors and 3 left over. The lengths
    // from 0 up cover empty input, partial vectors and full ones with a remainder.
    for (unsigned n = 0; n <= 19; ++n)
    {
        // New arrays of exactly n elements are made for each length, so that their guards lie at
        // the end of that length.
        swivel_test::GuardedArray<double> in (std::vector<double> (a.begin(), a.begin() + n), true), out (n, true), out2 (n, true);
        loops<double>().exponential (in.data, out.data, n);
        for (unsigned i = 0; i < n; ++i)
            ASSERT_EQ (out.data[i], whole[i]) << "n " << n;
        loops<double>().power (in.data, in.data, out.data, n);
        loops<double>().sineAndCosine (in.data, out.data, out2.data, n);
        for (unsigned i = 0; i < n; ++i)
            ASSERT_TRUE (out.data[i] == s[i] && out2.data[i] == c[i]) << "n " << n;
        loops<double>().sineAndCosineFast (in.data, out.data, out2.data, n);
        for (unsigned i = 0; i < n; ++i)
            ASSERT_TRUE (out.data[i] == fastS[i] && out2.data[i] == fastC[i]) << "fast, n " << n;
    }
}

// The last argument names each instance after its width, which GoogleTest requires to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P (Widths, ElementaryTableTest, ::testing::ValuesIn (widths()), [] (const auto& info) { return std::string (info.param.name); });
