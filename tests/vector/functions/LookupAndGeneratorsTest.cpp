// Table lookup, interpolation, range mapping and generators: the stated
// cases, the refusal of an unknown interpolation type, and the float table
// lookup's safe handling of NaN, empty tables and far positions.

#include "FunctionTestSupport.h"

#include "support/GuardedArray.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <stdexcept>

using namespace functiontest;
using swivel_test::GuardedArray;

namespace
{
// Carries no state or setup. It exists to run each typed test once for float and once for double.
template <typename T>
class LookupAndGenerators : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (LookupAndGenerators, Precisions);

// The tolerance is four epsilons, absolute for expected values up to 1 and relative above that:
// for 2 it is eight epsilons. The size check comes first because a shorter result would otherwise
// be read past its end.
template <typename T>
void expectNear (const std::vector<T>& got, const std::vector<T>& want, const std::string& what)
{
    ASSERT_EQ (got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR (got[i], want[i], 4 * std::numeric_limits<T>::epsilon() * std::max (T (1), std::fabs (want[i]))) << typeName<T>() << " " << what << ", element " << i;
}
} // namespace

TYPED_TEST (LookupAndGenerators, StatedCases)
{
    using T = TypeParam;
    using V = std::vector<T>;
    V out (2);
    const V table { 10, 20, 30 }, positions { 2.9, 0.5 };
    // Positions are cut to whole indices, not rounded: 2.9 reads entry 2, which is 30, and 0.5
    // reads entry 0, which is 10.
    vLYR_vIndex (table.data(), positions.data(), out.data(), 2);
    EXPECT_EQ (out, (V { 30, 10 }));

    const V ramp { 0, 10, 20 }, at { 0.5, 1.25 };
    // Type 0 is linear: 0.5 gives 0 + 0.5 * 10 = 5 and 1.25 gives 10 + 0.25 * 10 = 12.5. Both are
    // exact in binary, so equality can be asked for.
    vLYR_vInterp (ramp.data(), at.data(), out.data(), 2, 0);
    EXPECT_EQ (out, (V { 5, 12.5 }));
    const V squares { 0, 1, 4, 9 }, middle { 1.5 };
    // Type 1 follows the curve of the squares and gives 1.5 * 1.5 = 2.25 exactly, where linear
    // interpolation between 1 and 4 would give 2.5.
    vLYR_vInterp (squares.data(), middle.data(), out.data(), 1, 1);
    EXPECT_EQ (out[0], T (2.25));

    V scaled (1);
    const V five { 5 };
    vLYR_vScale (five.data(), LYRRange<T> { 0, 10 }, scaled.data(), LYRRange<T> { -1, 1 }, 1);
    EXPECT_EQ (scaled[0], T (0));

    V spaced (5);
    // Both bounds are part of the output, so the step is 1 / (5 - 1) = 0.25.
    vLYR_vLinSpace (spaced.data(), LYRRange<T> { 0, 1 }, 5);
    EXPECT_EQ (spaced, (V { 0, 0.25, 0.5, 0.75, 1 }));
    V ramped (3);
    vLYR_vRamp (T (1), T (0.5), ramped.data(), 3);
    EXPECT_EQ (ramped, (V { 1, 1.5, 2 }));

    V window (4);
    // The window is periodic, with the length and not length - 1 as its period: 0.5 - 0.5 * cos (2
    // * pi * i / 4) gives 0, 0.5, 1, 0.5.
    vLYR_vHann (window.data(), 4, vLYR_vHann_UnityPeak);
    expectNear (window, V { 0, 0.5, 1, 0.5 }, "Hann, unity peak");
    // The unity-peak values average 0.5, so scaling to a mean of 1 doubles them.
    vLYR_vHann (window.data(), 4, vLYR_vHann_UnityMean);
    expectNear (window, V { 0, 1, 2, 1 }, "Hann, unity mean");
    V longWindow (512);
    vLYR_vHann (longWindow.data(), 512, vLYR_vHann_UnityMean);
    T mean = 0;
    for (T w : longWindow)
        mean += w;
    // mean holds the plain sum until this division. The bound is wider than in expectNear because
    // 512 additions in float gather rounding error.
    EXPECT_NEAR (mean / 512, T (1), 1e-5);

    const V x { 0.5 };
    V mapped (1);
    const V lookup { 0, 10, 20 };
    vLYR_vTabi (x.data(), LYRRange<T> { 0, 1 }, LYRRange<T> { 0, 2 }, lookup.data(), 3, mapped.data(), 1);
    EXPECT_EQ (mapped[0], T (10)) << "position 1";
}

TYPED_TEST (LookupAndGenerators, InterpolationRefusesOtherTypesBeforeWriting)
{
    using T = TypeParam;
    const std::vector<T> table { 0, 1, 2 }, pos { 0.5, 1.5 };
    std::vector<T> out { 7, 7 };
    for (int type : { 2, -1, 1000 })
    {
        try
        {
            // Types 0 and 1 are the accepted ones in the stated cases. A normal return reaches the
            // failure on the next line, and an exception of another kind leaves the handler unused
            // and fails the test too.
            vLYR_vInterp (table.data(), pos.data(), out.data(), 2, type);
            ADD_FAILURE() << "type " << type << " accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ (e.what(), "vLYR_vInterp: Unsupported Type");
        }
        // The sevens must survive, so the type has to be checked before the first element is
        // stored.
        EXPECT_EQ (out, (std::vector<T> { 7, 7 }));
    }
}

TYPED_TEST (LookupAndGenerators, LinSpaceOfOneValueIsTheLowBound)
{
    using T = TypeParam;
    std::vector<T> out { 9, 9 };
    // A step of (high - low) / (count - 1) would divide by zero here, so a single value needs its
    // own treatment. The 9 behind it shows that just one element is written.
    vLYR_vLinSpace (out.data(), LYRRange<T> { T (-2), T (3) }, 1);
    EXPECT_EQ (out, (std::vector<T> { -2, 9 }));
    vLYR_vLinSpace (out.data(), LYRRange<T> { T (5), T (6) }, 0);
    EXPECT_EQ (out, (std::vector<T> { -2, 9 }));
}

TEST (FloatTableLookup, StatedCaseAndSafeEnds)
{
    const std::vector<float> table { 0, 10, 20 };
    const std::vector<float> x { -1, 0.5, 5 };
    std::vector<float> out (3);
    // With factor 1 and offset 0 the inputs are the positions: -1 is held at entry 0, 0.5 gives 5,
    // and 5 is held at the last entry, 20.
    vLYR_vTabi (x.data(), 1, 0, table.data(), 3, out.data(), 3);
    EXPECT_EQ (out, (std::vector<float> { 0, 5, 20 }));

    // NaN and far positions, the table between inaccessible pages
    for (bool atEnd : { true, false })
        for (unsigned length : { 1u, 2u, 3u, 201u })
        {
            std::vector<float> values (length);
            // The values rise strictly (1, 3, 5 and so on), so the first and last entries are also
            // the smallest and largest, which the range check below relies on.
            for (unsigned i = 0; i < length; ++i)
                values[i] = float (i) * 2 + 1;
            GuardedArray<float> guarded (values, atEnd);
            // 4e9 is above the largest signed 32-bit integer and 3e38 is close to the largest
            // float, so limiting the position only after converting it to an integer would come
            // too late.
            const std::vector<float> positions { quietNaN<float>, -quietNaN<float>, infinity<float>, -infinity<float>, 3e38f, -3e38f, 4e9f, float (length) - 1.0f,
                                                 float (length) - 1.5f, std::nextafter (float (length) - 1.0f, 0.0f), 0.0f, -0.0f, 1e-30f };
            std::vector<float> got (positions.size());
            vLYR_vTabi (positions.data(), 1, 0, guarded.data, length, got.data(), unsigned (positions.size()));
            const float last = values.back();
            EXPECT_EQ (got[0], last) << "NaN gives the last entry";
            EXPECT_EQ (got[1], last);
            EXPECT_EQ (got[2], last);
            EXPECT_EQ (got[3], values[0]);
            EXPECT_EQ (got[4], last);
            EXPECT_EQ (got[5], values[0]);
            EXPECT_EQ (got[6], last);
            EXPECT_EQ (got[7], last);
            // Interpolating between neighbours cannot leave the range of the table. A NaN result
            // fails as well, since both comparisons are false for it.
            for (float g : got)
                EXPECT_TRUE (g >= values[0] && g <= last) << g;
        }

    // a scale that sends every position beyond the table
    GuardedArray<float> big (std::vector<float> (3, 4.0f), true);
    const std::vector<float> ones (8, 1.0f);
    std::vector<float> far (8);
    // All entries are 4, so the result does not tell which one was read. The point is that the
    // access stays in front of the guard page.
    vLYR_vTabi (ones.data(), 1e30f, 0, big.data, 3, far.data(), 8);
    EXPECT_EQ (far, std::vector<float> (8, 4.0f));
}

TEST (FloatTableLookup, AnEmptyTableReadsAndWritesNothing)
{
    GuardedArray<float> noTable (0, true);
    const std::vector<float> x { 0, 1, quietNaN<float> };
    std::vector<float> out (3, 7.0f);
    // With length 0 there is no last entry to fall back on, and an unsigned length - 1 would wrap.
    // The function must therefore return before it touches table or output.
    vLYR_vTabi (x.data(), 1, 0, noTable.data, 0, out.data(), 3);
    EXPECT_EQ (out, std::vector<float> (3, 7.0f));
}

TEST (FloatTableLookup, LongTablesStayInside)
{
    // table lengths whose top index a float cannot hold: positions near the
    // top never read past the last entry
    const unsigned length = (1u << 24) + 3;
    // From 2^24 on a float holds only even integers, so the length 16777219 becomes 16777220 when
    // converted. A limit computed from that rounded length could admit an index behind the last
    // entry, 16777218.
    GuardedArray<float> table (length, true);
    table.data[length - 1] = 5.0f;
    table.data[length - 2] = 3.0f;
    // The second position is the last index itself, and the two after it lie beyond the table.
    // Only the final result is compared; for the others the guard page is the check.
    const std::vector<float> x { 16777216.0f, 16777218.0f, 16777220.0f, 16777222.0f };
    std::vector<float> out (4);
    vLYR_vTabi (x.data(), 1, 0, table.data, length, out.data(), 4);
    EXPECT_EQ (out[3], 5.0f);
}
