// The functions that work on the platform vector layer or in loops of their
// own, with every array ending at an inaccessible page (or starting right
// after one): a read or write outside the arrays faults. Also: the predicates
// read nothing past the element that decides them, and nothing allocates.

#include "FunctionTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/GuardedArray.h"

#include "vector/functions/LYRFreeFunctions.h"

using namespace functiontest;
using swivel_test::GuardedArray;

namespace
{
// The fixture holds no state: each call builds its own guarded arrays, and passing means finishing
// without a fault. The values computed by runAll and runPlatformFamilies are not compared with
// anything, so wrong arithmetic goes unnoticed here.
template <typename T>
class GuardedFunctions : public ::testing::Test
{
protected:
    /** Runs every function once over arrays of exactly the lengths its
        contract gives. */
    void runAll (unsigned n, bool atEnd)
    {
        // Specials are switched on, so zeros of both signs, infinities and NaN pass through the
        // searches, running maxima and conversions below. The seeds n + 1 and n + 2 make x and y
        // different sequences.
        GuardedArray<T> x (randomValues<T> (n, n + 1, true), atEnd), y (randomValues<T> (n, n + 2, true), atEnd);
        GuardedArray<T> out (n, atEnd);
        T value = 0;
        int index = 0;

        vLYR_sum (x.data, &value, n);
        vLYR_mean (x.data, &value, n);
        vLYR_rms (x.data, &value, n);
        vLYR_max (x.data, &value, n);
        vLYR_min (x.data, &value, n);
        vLYR_maxMag (x.data, &value, n);
        for (auto where : { vLYR_Index_First, vLYR_Index_Last, vLYR_Index_Location (3) })
        {
            vLYR_maxIndex (x.data, &value, &index, where, n);
            vLYR_maxMagIndex (x.data, &value, &index, where, n);
        }
        // The minimum search takes no choice of location, so it stays outside the loop above.
        vLYR_minIndex (x.data, &value, &index, n);
        (void) vLYR_isZero (x.data, n);
        (void) vLYR_equals (x.data, y.data, n);
        (void) vLYR_containsNaN (x.data, n);

        vLYR_vRunningSum (x.data, T (0.5), out.data, n);
        vLYR_vRunningMax (x.data, out.data, n, false);
        vLYR_vRunningMax (x.data, out.data, n, true);
        vLYR_vRunningMaxMag (x.data, out.data, n, false);
        vLYR_vRunningMaxMag (x.data, out.data, n, true);
        // Works in place on what the running maximum before it left in out, so it needs no input
        // array of its own.
        vLYR_vrsumMod (out.data, n);
        for (unsigned window : { 0u, 1u, 5u })
        {
            // A window sum of n outputs reads n + window - 1 inputs: 7 outputs with a window of 5
            // need 11. The condition covers n = 0 with window = 0, where the unsigned subtraction
            // would wrap to a huge length.
            GuardedArray<T> wide (randomValues<T> (n + window > 0 ? n + window - 1 : 0, 7), atEnd);
            vLYR_vSlideWinSum (wide.data, out.data, n, window);
        }

        // Each destination has exactly n elements of its own type, so a conversion that stores a
        // whole vector of the wider type, or one vector too many, crosses the end of the array.
        GuardedArray<int> ints (n, atEnd);
        GuardedArray<short> shorts (n, atEnd);
        GuardedArray<float> floats (n, atEnd);
        GuardedArray<double> doubles (n, atEnd);
        for (auto mode : { vLYR_Round_Truncate, vLYR_Round_Nearest })
        {
            vLYR_vCopy (x.data, ints.data, n, mode);
            vLYR_vCopy (x.data, shorts.data, n, mode);
        }
        // These read back the integers that the loop above wrote, so they have to follow it.
        vLYR_vCopy (ints.data, out.data, n);
        vLYR_vCopy (shorts.data, out.data, n);
        vLYR_vCopy (x.data, floats.data, n);
        vLYR_vCopy (x.data, doubles.data, n);
        vLYR_vCopy (x.data, 1, ints.data, 1, n);
        vLYR_vCopy (ints.data, 1, out.data, 1, n);
        // With n = 0 the unsigned n - 1 would wrap and the start pointers would lie far outside
        // the arrays. A negative stride starts at the last element and walks down to element 0, so
        // for n = 7 it visits indices 6 to 0.
        if (n > 0)
        {
            vLYR_vCopy (x.data + (n - 1), -1, ints.data + (n - 1), -1, n);
            vLYR_vClr (out.data + (n - 1), -1, n);
        }
        vLYR_vClr (out.data, 1, n);
        vLYR_vCopy (x.data, 1u, out.data, 1u, n);
        vLYR_vMove (x.data, out.data, n);
        vLYR_vReverse (out.data, n);
        // The shift n / 3 is 0 for lengths up to 2, then 2 for 7 and 366 for 1100, so both the
        // unshifted and the split copy are run.
        vLYR_vCircShift (x.data, n / 3, out.data, n);

        // Each complex value takes two consecutive T, hence 2 * n elements. The count is widened
        // before it is multiplied.
        GuardedArray<T> interleaved (2 * std::size_t (n), atEnd);
        vLYR_vRealToComplex (x.data, y.data, reinterpret_cast<LYRComplex<T>*> (interleaved.data), n);

        // the packed fix-up reads element 0 only when there is one
        vLYR_zvMulAdd (x.data, y.data, x.data, y.data, out.data, interleaved.data, n, true);
    }

    /** The arithmetic, elementary, lookup and shaping functions, whose vector
        loops end in a partial vector. */
    void runPlatformFamilies (unsigned n, bool atEnd)
    {
        // Only x carries special values here. y stays finite because it serves as exponent, second
        // operand or the input of the filter responses.
        GuardedArray<T> x (randomValues<T> (n, n + 3, true), atEnd), y (randomValues<T> (n, n + 4), atEnd);
        GuardedArray<T> out (n, atEnd), second (n, atEnd), third (n, atEnd);
        using U = void (*) (const T*, T*, unsigned);
        using B = void (*) (const T*, const T*, T*, unsigned);
        // Converting each name to U picks, from its overloads, the one for this precision that
        // takes input, output and count. For vLYR_vClip that is the form without explicit bounds.
        for (U f : { U (vLYR_vSin), U (vLYR_vCos), U (vLYR_vExp), U (vLYR_vLog), U (vLYR_vLogFast), U (vLYR_vSinFast), U (vLYR_vAtan), U (vLYR_vSqrt), U (vLYR_vInvSqrt), U (vLYR_vFloor),
                     U (vLYR_vRound), U (vLYR_vFrac), U (vLYR_vLog2), U (vLYR_vExp2), U (vLYR_vAmpToDecibels), U (vLYR_vDecibelsToAmp),
                     U (vLYR_vNeg), U (vLYR_vAbs), U (vLYR_vOneMinus), U (vLYR_vClip), U (vLYR_vUndenormalize), U (vLYR_vClipMirror),
                     U (vLYR_vClipWrapI), U (vLYR_vClipWrapII), U (vLYR_vSineNorm) })
            f (x.data, out.data, n);
        for (B f : { B (vLYR_vPow), B (vLYR_vAtan2), B (vLYR_vCopySign), B (vLYR_vDiv), B (vLYR_vMulOneMinus), B (vLYR_vMax), B (vLYR_vMin),
                     B (vLYR_vMaxMag), B (vLYR_vDist), B (vLYR_zvAbs) })
            f (x.data, y.data, out.data, n);
        vLYR_vSinCos (x.data, out.data, second.data, n);
        vLYR_vSinCosFast (x.data, out.data, second.data, n);
        vLYR_vConstantPow (x.data, T (2.5), out.data, n);
        vLYR_vExpConstBase (T (3), x.data, out.data, n);
        vLYR_vExpComplex (x.data, y.data, out.data, second.data, third.data, n);
        vLYR_vPolarToCart (x.data, y.data, out.data, second.data, n);
        vLYR_vCartToPolar (x.data, y.data, out.data, second.data, n);
        vLYR_vsCrossfade (x.data, y.data, T (0.3), out.data, n);
        vLYR_vThreshold (x.data, T (0.1), out.data, n, true);
        vLYR_vsMin (x.data, T (0.1), out.data, n);
        vLYR_vPhaseWrap (x.data, T (0.3), out.data, n);
        vLYR_vButterworthResp (T (2), T (3), true, y.data, out.data, n);
        vLYR_vLinkwitzRileyResp (T (2), T (3), false, y.data, out.data, n);
        vLYR_vHann (out.data, n, vLYR_vHann_UnityMean);
        vLYR_vLinSpace (out.data, LYRRange<T> { 1, 2 }, n);
        vLYR_vScale (x.data, LYRRange<T> { 0, 1 }, out.data, LYRRange<T> { 2, 3 }, n);
        vLYR_vSquareNorm (x.data, out.data, n);
        vLYR_vSquareNormBiased (x.data, out.data, y.data, n);
        T t = T (0.2), w = T (1);
        // The threshold and the wrap amount are passed by address, and the input is out as the
        // preceding calls left it.
        vLYR_vWrapGreaterThan (out.data, &t, &w, second.data, n);
        vLYR_vSincD (out.data, second.data, n);
        GuardedArray<T> table (randomValues<T> (4, 5), atEnd);
        // The ranges map -1..1 onto positions 0..3, the four entries of the table. x goes well
        // beyond ±1 and contains NaN and infinities, so the lookup itself has to keep its index
        // inside, or it hits the guard page.
        vLYR_vTabi (x.data, LYRRange<T> { -1, 1 }, LYRRange<T> { 0, 3 }, table.data, 4, out.data, n);
        vLYR_vTabiExtrp (x.data, LYRRange<T> { -1, 1 }, LYRRange<T> { 0, 3 }, table.data, 4, out.data, n);
        // vLYR_vInterp and vLYR_vIndex get no table length, so the caller must keep positions
        // valid. Position 1.5 lies between entries 1 and 2 and leaves one further entry on either
        // side for interpolation type 1.
        GuardedArray<T> positions (std::vector<T> (n, T (1.5)), atEnd);
        vLYR_vInterp (table.data, positions.data, out.data, n, 0);
        vLYR_vInterp (table.data, positions.data, out.data, n, 1);
        vLYR_vIndex (table.data, positions.data, out.data, n);
        // A convolution of n outputs with 3 coefficients reads n + 2 signal elements, which is
        // exactly what this array holds.
        GuardedArray<T> signal (randomValues<T> (n + 2, 6), atEnd);
        GuardedArray<T> filter (randomValues<T> (3, 7), atEnd);
        vLYR_vConv (signal.data, 1, filter.data, 1, out.data, 1, n, 3);
        // Runs the filter backwards: the pointer starts at coefficient 2 and the stride of -1 ends
        // at coefficient 0.
        vLYR_vConv (signal.data, 1, filter.data + 2, -1, out.data, 1, n, 3);
    }
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (GuardedFunctions, Precisions);
} // namespace

// The lengths include the empty array and ones that leave a remainder after whole vectors: 33
// leaves one element over for vectors of 4, 8 or 16, and 1100 leaves 12 for vectors of 16.
TYPED_TEST (GuardedFunctions, ArraysEndingAtAGuardPage)
{
    for (unsigned n : { 0u, 1u, 2u, 7u, 33u, 1100u })
    {
        this->runAll (n, true);
        this->runPlatformFamilies (n, true);
    }
}

// With the inaccessible page in front, the faults to expect come from reverse loops, negative
// strides and loads that begin before element 0.
TYPED_TEST (GuardedFunctions, ArraysStartingAfterAGuardPage)
{
    for (unsigned n : { 0u, 1u, 7u, 1100u })
    {
        this->runAll (n, false);
        this->runPlatformFamilies (n, false);
    }
}

TYPED_TEST (GuardedFunctions, PredicatesStopAtTheDecidingElement)
{
    using T = TypeParam;
    // The count says 1000, but the memory ends right after the element that
    // decides: reading one element further would fault.
    for (unsigned decidingAt : { 0u, 1u, 5u, 40u })
    {
        std::vector<T> zeros (decidingAt + 1, T (0));
        // Only the last readable element differs from zero. For decidingAt = 5 there are six
        // elements, five zeros and then the 3, and the predicate has to answer at the sixth.
        zeros.back() = T (3);
        GuardedArray<T> notAllZero (zeros, true);
        EXPECT_FALSE (vLYR_isZero (notAllZero.data, 1000));

        // NaN compares unequal to zero, so it ends the zero test just as the 3 did, while the NaN
        // search must pass all the zeros before it.
        zeros.back() = quietNaN<T>;
        GuardedArray<T> withNaN (zeros, true);
        EXPECT_FALSE (vLYR_isZero (withNaN.data, 1000));
        EXPECT_TRUE (vLYR_containsNaN (withNaN.data, 1000));

        std::vector<T> left (decidingAt + 1, T (1)), right (decidingAt + 1, T (1));
        right.back() = T (2);
        GuardedArray<T> a (left, true), b (right, true);
        EXPECT_FALSE (vLYR_equals (a.data, b.data, 1000));
    }
}

TYPED_TEST (GuardedFunctions, NothingAllocates)
{
    using T = TypeParam;
    // All buffers are created before counting is switched on, so their own allocations stay out of
    // the count.
    const auto x = randomValues<T> (300, 11, true);
    std::vector<T> out (300);
    std::vector<int> ints (300);
    T value;
    int index;

    swivel_test::countingAllocations = true;
    vLYR_sum (x.data(), &value, 300);
    vLYR_rms (x.data(), &value, 300);
    vLYR_maxIndex (x.data(), &value, &index, vLYR_Index_Last, 300);
    vLYR_minIndex (x.data(), &value, &index, 300);
    // 290 outputs with a window of 10 read 299 elements, which fits the 300 of x.
    vLYR_vSlideWinSum (x.data(), out.data(), 290, 10);
    vLYR_vRunningMax (x.data(), out.data(), 300, true);
    vLYR_vCopy (x.data(), ints.data(), 300, vLYR_Round_Nearest);
    vLYR_vCircShift (x.data(), 17, out.data(), 300);
    vLYR_vAdd (x.data(), out.data(), 300);
    // out is split into halves of 150, the first for the real and the second for the imaginary
    // accumulators.
    vLYR_zvMulAdd (x.data(), x.data(), x.data(), x.data(), out.data(), out.data() + 150, 150, true);
    vLYR_vSin (x.data(), out.data(), 300);
    vLYR_vSinCos (x.data(), out.data(), out.data(), 150);
    vLYR_vPow (x.data(), x.data(), out.data(), 299);
    vLYR_vButterworthResp (T (2), T (3), true, x.data(), out.data(), 300);
    // The reversed filter uses x[16] down to x[0], and the signal side reads 280 + 17 - 1 = 296
    // elements of x.
    vLYR_vConv (x.data(), 1, x.data() + 16, -1, out.data(), 1, 280, 17);
    vLYR_vHann (out.data(), 300, vLYR_vHann_UnityMean);
    // Counting stops before the check, because the test framework may allocate while it compares
    // and reports.
    swivel_test::countingAllocations = false;
    EXPECT_EQ (swivel_test::allocationsCounted, 0);
}
