// Every tier-forwarding free function against a direct call of its kernel on
// a tier object of the installed kind, bit for bit, for every tier this
// processor runs: the same outputs, the same scalars, the same in-place
// changes to its inputs.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <functional>

using namespace functiontest;

namespace
{
/** Arrays and scalars a call may read and write. Every array is long enough
    for the longest span any case asks of n elements. */
template <typename T>
struct Workspace
{
    // Contents depend on n alone, so two workspaces built with the same n start out equal. The
    // comparison in expectForwarded rests on that: a difference found afterwards must come from
    // the two calls.
    explicit Workspace (unsigned n)
    {
        // Some calls need more than n elements. A complex view takes 2n values, 134 at n = 67,
        // where the length is 332. The constant 64 covers operands that do not shrink with n, such
        // as the 16-entry table passed to vTabi, which must still exist at n = 0.
        const std::size_t length = 4 * std::size_t (n) + 64;
        for (std::size_t k = 0; k < std::size (arrays); ++k)
            arrays[k] = randomValues<T> (length, unsigned (100 + k), true);
        // The remainder runs from 0 to 2000, so the integers lie between -1000 and 1000: i = 0
        // gives -1000 and i = 1 gives 1916 - 1000 = 916. The conversion to int has to come before
        // the subtraction, because the product is unsigned. Both integer arrays get the same
        // contents.
        for (std::size_t k = 0; k < std::size (ints); ++k)
            for (std::size_t i = 0; i < length; ++i)
                ints[k].push_back (int (i * 7919u % 2001u) - 1000);
        // a table lookup wants positions around its table, a sort index wants any
        for (std::size_t i = 0; i < length; ++i)
            arrays[9][i] = T (double (i % 23) - 3.5);
    }

    // Hands out a raw pointer so that the table rows read like ordinary calls. The index is not
    // checked and must stay within 0 to 9.
    T* operator[] (std::size_t k) { return arrays[k].data(); }
    int* integers (std::size_t k) { return ints[k].data(); }
    // Views the same storage as (re, im) pairs, so complex element i covers values 2i and 2i + 1.
    // Writes through this view land in arrays[k] and take part in the comparison.
    LYRComplex<T>* complex (std::size_t k) { return reinterpret_cast<LYRComplex<T>*> (arrays[k].data()); }

    // Compares whole arrays, inputs and the elements past n included, so a stray write on one side
    // shows up just as a wrong result does. Bits are compared rather than values: equal NaN
    // patterns match, while 0.0 and -0.0 differ.
    bool operator== (const Workspace& other) const
    {
        for (std::size_t k = 0; k < std::size (arrays); ++k)
            if (std::memcmp (arrays[k].data(), other.arrays[k].data(), arrays[k].size() * sizeof (T)) != 0)
                return false;
        for (std::size_t k = 0; k < std::size (ints); ++k)
            if (ints[k] != other.ints[k])
                return false;
        return std::memcmp (scalars, other.scalars, sizeof (scalars)) == 0;
    }

    // Ten arrays are what zvMulAdd2 takes, the widest call in the tables. Array 9 holds a sawtooth
    // from -3.5 to 18.5 in place of random values, so rows that use it as an ordinary operand see
    // that data.
    std::vector<T> arrays[10];
    std::vector<int> ints[2];
    // Zeroed so that slots a call leaves alone compare equal. Reductions write their results to
    // slots 0 and 1.
    T scalars[4] = {};
};

// Pairs two calls that must leave equal workspaces behind. Both members have to name the same
// slots in the same roles, otherwise the comparison fails although the forwarding is right.
template <typename T>
struct Case
{
    std::string name;
    std::function<void (Workspace<T>&, unsigned)> viaFunction;
    std::function<void (const LYRSIMD&, Workspace<T>&, unsigned)> viaKernel;
};

// clang-format off
// One case: the free function's call and the kernel call it must equal, both
// written over a workspace `w` and a count `n` (and the tier `k`).
#define FORWARDS(label, functionCall, kernelCall)                          \
    Case<T> { label, [] (Workspace<T>& w, unsigned n) { functionCall; },   \
              [] (const LYRSIMD& k, Workspace<T>& w, unsigned n) { kernelCall; } }

// Builds the rows shared by float and double, so each call here must compile for both types. Split
// records are initialised as ({ x, y }) with outer parentheses because the preprocessor does not
// treat braces as grouping: a bare { x, y } would be cut at its comma into two macro arguments.
template <typename T>
std::vector<Case<T>> forwardingCases()
{
    // Most rows mirror the call, but some pin down a translation. vRad2Deg must equal vsMul with a
    // constant chosen by the size of T, mode or type 0 must become true and values 1 and 2 false,
    // and the trailing false of the unpacked zvMulAdd forms has no counterpart in the kernel call.
    // The vSortIndex rows read array 9, which repeats every 23 elements, so at n = 67 both sides
    // must also order ties alike.
    return {
        FORWARDS ("meanSq", vLYR_meanSq (w[0], &w.scalars[0], n), k.meanSq (w[0], &w.scalars[0], n)),
        FORWARDS ("sumSq", vLYR_sumSq (w[0], &w.scalars[0], n), k.sumSq (w[0], &w.scalars[0], n)),
        FORWARDS ("dotProduct", vLYR_dotProduct (w[0], w[1], &w.scalars[0], n), k.dotProduct (w[0], w[1], &w.scalars[0], n)),
        FORWARDS ("dotProduct2", vLYR_dotProduct2 (w[0], w[1], w[2], &w.scalars[0], &w.scalars[1], n), k.dotProduct2 (w[0], w[1], w[2], &w.scalars[0], &w.scalars[1], n)),

        FORWARDS ("vAdd in place", vLYR_vAdd (w[0], w[1], n), k.vAdd (w[0], w[1], n)),
        FORWARDS ("vAdd", vLYR_vAdd (w[0], w[1], w[2], n), k.vAdd (w[0], w[1], w[2], n)),
        FORWARDS ("vAddMul", vLYR_vAddMul (w[0], w[1], w[2], w[3], n), k.vAddMul (w[0], w[1], w[2], w[3], n)),
        FORWARDS ("vCrossfade", vLYR_vCrossfade (w[0], w[1], w[2], w[3], n), k.vCrossfade (w[0], w[1], w[2], w[3], n)),
        FORWARDS ("vFill", vLYR_vFill (w[0], T (0.25), n), k.vFill (w[0], T (0.25), n)),
        FORWARDS ("vMul in place", vLYR_vMul (w[0], w[1], n), k.vMul (w[0], w[1], n)),
        FORWARDS ("vMul", vLYR_vMul (w[0], w[1], w[2], n), k.vMul (w[0], w[1], w[2], n)),
        FORWARDS ("vMul int", vLYR_vMul (w.integers (0), w[1], w.integers (1), n), k.vMul (w.integers (0), w[1], w.integers (1), n)),
        FORWARDS ("vMulAdd", vLYR_vMulAdd (w[0], w[1], w[2], w[3], n), k.vMulAdd (w[0], w[1], w[2], w[3], n)),
        FORWARDS ("vMulMul", vLYR_vMulMul (w[0], w[1], w[2], w[3], n), k.vMulMul (w[0], w[1], w[2], w[3], n)),
        FORWARDS ("vMulMulAdd", vLYR_vMulMulAdd (w[0], w[1], w[2], w[3], w[4], n), k.vMulMulAdd (w[0], w[1], w[2], w[3], w[4], n)),
        FORWARDS ("vMulMulSub", vLYR_vMulMulSub (w[0], w[1], w[2], w[3], w[4], n), k.vMulMulSub (w[0], w[1], w[2], w[3], w[4], n)),
        FORWARDS ("vMulSub", vLYR_vMulSub (w[0], w[1], w[2], w[3], n), k.vMulSub (w[0], w[1], w[2], w[3], n)),
        FORWARDS ("vRec", vLYR_vRec (w[0], w[1], n), k.vRec (w[0], w[1], n)),
        FORWARDS ("svDiv", vLYR_svDiv (T (3), w[0], w[1], n), k.svDiv (T (3), w[0], w[1], n)),
        FORWARDS ("vSub", vLYR_vSub (w[0], w[1], w[2], n), k.vSub (w[0], w[1], w[2], n)),
        FORWARDS ("vsAdd", vLYR_vsAdd (w[0], T (1.75), w[1], n), k.vsAdd (w[0], T (1.75), w[1], n)),
        FORWARDS ("vsAdd int", vLYR_vsAdd (w.integers (0), 12345, w.integers (1), n), k.vsAdd (w.integers (0), 12345, w.integers (1), n)),
        FORWARDS ("vsMul", vLYR_vsMul (w[0], T (1.75), w[1], n), k.vsMul (w[0], T (1.75), w[1], n)),
        FORWARDS ("vsMul int", vLYR_vsMul (w.integers (0), -77, w.integers (1), n), k.vsMul (w.integers (0), -77, w.integers (1), n)),
        FORWARDS ("vsMulAdd", vLYR_vsMulAdd (w[0], T (1.75), w[1], w[2], n), k.vsMulAdd (w[0], T (1.75), w[1], w[2], n)),
        FORWARDS ("vsMulsMulAdd", vLYR_vsMulsMulAdd (w[0], T (1.75), w[1], T (-0.3), w[2], n), k.vsMulsMulAdd (w[0], T (1.75), w[1], T (-0.3), w[2], n)),
        FORWARDS ("vSubMul", vLYR_vSubMul (w[0], w[1], w[2], w[3], n), k.vSubMul (w[0], w[1], w[2], w[3], n)),
        FORWARDS ("vSubsMul", vLYR_vSubsMul (w[0], w[1], T (-0.3), w[2], n), k.vSubsMul (w[0], w[1], T (-0.3), w[2], n)),
        FORWARDS ("vSq in place", vLYR_vSq (w[0], n), k.vSq (w[0], n)),
        FORWARDS ("vSq", vLYR_vSq (w[0], w[1], n), k.vSq (w[0], w[1], n)),
        FORWARDS ("vSwap", vLYR_vSwap (w[0], w[1], n), k.vSwap (w[0], w[1], n)),
        FORWARDS ("vRad2Deg", vLYR_vRad2Deg (w[0], w[1], n), k.vsMul (w[0], sizeof (T) == 4 ? T (57.29578f) : T (57.29577951308232), w[1], n)),

        FORWARDS ("vDownsample", vLYR_vDownsample (w[0], 2, w[1], 5, w[2], n), k.vDownsample (w[0], 2, w[1], 5, w[2], n)),
        FORWARDS ("vDownsample2", vLYR_vDownsample2 (w[0], w[1], 3, w[2], 6, w[3], w[4], n), k.vDownsample2 (w[0], w[1], 3, w[2], 6, w[3], w[4], n)),
        FORWARDS ("vPoly", vLYR_vPoly (w[0], w[1], 4, w[2], n), k.vPoly (w[0], w[1], 4, w[2], n)),
        FORWARDS ("vBiquadProcess", vLYR_vBiquadProcess (w[0], n, w[9], w[1], 2), k.vBiquadProcess (w[0], n, w[9], w[1], 2)),

        FORWARDS ("vMidSide 0", vLYR_vMidSide (w[0], w[1], w[2], w[3], n, vLYR_vMidSide_Mode (0)), k.vMidSide (w[0], w[1], w[2], w[3], n, true)),
        FORWARDS ("vMidSide 1", vLYR_vMidSide (w[0], w[1], w[2], w[3], n, vLYR_vMidSide_Mode (1)), k.vMidSide (w[0], w[1], w[2], w[3], n, false)),
        FORWARDS ("vMidSide 2", vLYR_vMidSide (w[0], w[1], w[2], w[3], n, vLYR_vMidSide_Mode (2)), k.vMidSide (w[0], w[1], w[2], w[3], n, false)),
        FORWARDS ("vSignSplit", vLYR_vSignSplit (w[0], w[1], w[2], n, true), k.vSignSplit (w[0], w[1], w[2], n, true)),
        FORWARDS ("vSignSplit keep", vLYR_vSignSplit (w[0], w[1], w[2], n, false), k.vSignSplit (w[0], w[1], w[2], n, false)),
        FORWARDS ("vSortIndex 0", vLYR_vSortIndex (w[9], w.integers (0), n, vLYR_vSortIndex_Type (0)), k.vSortIndex (w[9], w.integers (0), n, true)),
        FORWARDS ("vSortIndex 1", vLYR_vSortIndex (w[9], w.integers (0), n, vLYR_vSortIndex_Type (1)), k.vSortIndex (w[9], w.integers (0), n, false)),
        FORWARDS ("vSortIndex 2", vLYR_vSortIndex (w[9], w.integers (0), n, vLYR_vSortIndex_Type (2)), k.vSortIndex (w[9], w.integers (0), n, false)),
        FORWARDS ("vTri", vLYR_vTri (w[0], T (1.5), T (0.25), w[1], n), k.vTri (w[0], T (1.5), T (0.25), w[1], n)),
        FORWARDS ("vTriNorm", vLYR_vTriNorm (w[0], w[1], n), k.vTriNorm (w[0], w[1], n)),
        FORWARDS ("vSignedThreshold", vLYR_vSignedThreshold (w[0], T (0.5), w[1], n), k.vSignedThreshold (w[0], T (0.5), w[1], n)),

        FORWARDS ("vComplexToReal", vLYR_vComplexToReal (w[0], w[1], w[2], n), k.vComplexToReal (w[0], w[1], w[2], n)),
        FORWARDS ("vComplexToReal complex", vLYR_vComplexToReal (w.complex (0), w[1], w[2], n), k.vComplexToReal (w.complex (0), w[1], w[2], n)),
        FORWARDS ("vComplexToReal split", LYRSplitComplex<T> out ({ w[1], w[2] }); vLYR_vComplexToReal (w.complex (0), &out, n),
                  k.vComplexToReal (w.complex (0), w[1], w[2], n)),
        FORWARDS ("zvAdd", vLYR_zvAdd (w[0], w[1], w[2], w[3], w[4], w[5], n), k.zvAdd (w[0], w[1], w[2], w[3], w[4], w[5], n)),
        FORWARDS ("zvMul interleaved", vLYR_zvMul (w.complex (0), w.complex (1), w.complex (2), n), k.zvMul (w.complex (0), w.complex (1), w.complex (2), n)),
        FORWARDS ("zvMul in place", LYRSplitComplex<T> a ({ w[0], w[1] }); const LYRSplitComplex<T> b ({ w[2], w[3] }); vLYR_zvMul (&a, &b, n),
                  LYRSplitComplex<T> a ({ w[0], w[1] }); const LYRSplitComplex<T> b ({ w[2], w[3] }); k.zvMul (&a, &b, n)),
        FORWARDS ("zvMulAdd interleaved", vLYR_zvMulAdd (w.complex (0), w.complex (1), w.complex (2), n), k.zvMulAdd (w.complex (0), w.complex (1), w.complex (2), n)),
        FORWARDS ("zvMulAdd unpacked", vLYR_zvMulAdd (w[0], w[1], w[2], w[3], w[4], w[5], n, false), k.zvMulAdd (w[0], w[1], w[2], w[3], w[4], w[5], n)),
        FORWARDS ("zvMulAdd records unpacked", const LYRSplitComplex<T> a ({ w[0], w[1] }); const LYRSplitComplex<T> b ({ w[2], w[3] }); LYRSplitComplex<T> c ({ w[4], w[5] });
                  vLYR_zvMulAdd (&a, &b, &c, n, false), k.zvMulAdd (w[0], w[1], w[2], w[3], w[4], w[5], n)),
        FORWARDS ("zvMulAdd2 unpacked", vLYR_zvMulAdd2 (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], n, false),
                  k.zvMulAdd2 (w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], n)),
    };
}

/** The forms that exist for double only. */
std::vector<Case<double>> doubleOnlyCases()
{
    using T = double;
    // The alias T above is needed because FORWARDS spells its types with T, which is a template
    // parameter in the other table. The six-array zvMul is held to the kernel that takes split
    // records, so the expected side first wraps the same six pointers in records.
    return {
        FORWARDS ("vThreshSignedConst", vLYR_vThreshSignedConst (w[0], 0.5, 2.0, w[1], n), k.vThreshSignedConst (w[0], 0.5, 2.0, w[1], n)),
        FORWARDS ("vTabi", vLYR_vTabi (w[9], 0.75, 1.5, w[0], 16, w[1], n), k.vTabi (w[9], 0.75, 1.5, w[0], 16, w[1], n)),
        FORWARDS ("zvMul split records", const LYRSplitComplex<T> a ({ w[0], w[1] }); const LYRSplitComplex<T> b ({ w[2], w[3] }); const LYRSplitComplex<T> c ({ w[4], w[5] });
                  vLYR_zvMul (&a, &b, &c, n),
                  const LYRSplitComplex<T> a ({ w[0], w[1] }); const LYRSplitComplex<T> b ({ w[2], w[3] }); const LYRSplitComplex<T> c ({ w[4], w[5] }); k.zvMul (&a, &b, &c, n)),
        FORWARDS ("zvMul six arrays", vLYR_zvMul (w[0], w[1], w[2], w[3], w[4], w[5], n),
                  const LYRSplitComplex<T> a ({ w[0], w[1] }); const LYRSplitComplex<T> b ({ w[2], w[3] }); const LYRSplitComplex<T> c ({ w[4], w[5] }); k.zvMul (&a, &b, &c, n)),
    };
}

#undef FORWARDS
// clang-format on

class TierForwarding : public InstalledTier
{
protected:
    // Runs the two sides of each case on separate workspaces and compares the end states. The
    // check is an EXPECT, so one failing function does not hide the cases after it.
    template <typename T>
    void expectForwarded (const std::vector<Case<T>>& cases)
    {
        // Zero checks that both sides agree on an empty span, including what a reduction stores as
        // its result. 13 and 67 are odd, so a loop stepping by a power of two above 1 leaves a
        // remainder: 67 = 64 + 3.
        for (unsigned n : { 0u, 1u, 13u, 67u })
            for (const auto& c : cases)
            {
                // Built anew for each case, since calls overwrite their operands and a reused
                // workspace would make one case depend on those before it.
                Workspace<T> viaFunction (n), viaKernel (n);
                c.viaFunction (viaFunction, n);
                c.viaKernel (kernels(), viaKernel, n);
                EXPECT_TRUE (viaFunction == viaKernel) << c.name << " (" << typeName<T>() << ", n = " << n << ")";
            }
    }
};
} // namespace

// The double-only rows form a list of their own because forwardingCases is also instantiated for
// float, where those calls would have to compile too.
TEST_P (TierForwarding, EachFunctionEqualsItsKernelOnTheInstalledTier)
{
    expectForwarded (forwardingCases<float>());
    expectForwarded (forwardingCases<double>());
    expectForwarded (doubleOnlyCases());
}

TEST_P (TierForwarding, AlignmentQueriesFollowTheInstalledTier)
{
    // The base address is a multiple of 64, which makes the alignment of each offset below known
    // exactly. 128 bytes leave room for a second 64-byte boundary at block + 64.
    alignas (64) static char block[128];
    const unsigned alignment = kernels().getAlignment();
    EXPECT_TRUE (vLYR_isAligned (block));
    EXPECT_TRUE (vLYR_isAligned (block + 64));
    // This address is a multiple of 16 but not of 32, so the answer must be true just for a tier
    // that asks for 16 bytes.
    EXPECT_EQ (vLYR_isAligned (block + 16), alignment == 16);
    // A multiple of 32 but not of 64: accepted when the tier asks for 16 or 32, refused when it
    // asks for 64.
    EXPECT_EQ (vLYR_isAligned (block + 32), alignment <= 32);
    // A multiple of 8 but not of 16, so it must be refused on each tier tested, which rules out a
    // required alignment of 8 or less.
    EXPECT_FALSE (vLYR_isAligned (block + 8));

    // The null pointers serve to pick the element type by overload and are not read here.
    const float* f = nullptr;
    const double* d = nullptr;
    // Sixteen floats and eight doubles both make 64 bytes. The expected counts are constants, so
    // unlike the alignment above they must not change with the tier.
    EXPECT_EQ (vLYR_getNumParallel (f), 16u);
    // A misaligned, non-null pointer must give the same count as null: the answer may depend on
    // the type but not on the address.
    EXPECT_EQ (vLYR_getNumParallel (reinterpret_cast<const float*> (block + 4)), 16u);
    EXPECT_EQ (vLYR_getNumParallel (d), 8u);
}

// Repeats the TEST_P bodies above for each entry of allTiers, with tierName supplying the name of
// each instance.
INSTANTIATE_TEST_SUITE_P (Tiers, TierForwarding, ::testing::ValuesIn (allTiers), tierName);

//==============================================================================

TEST (ForwardingFunctions, RadiansToDegreesTurnsPiIntoExactly180)
{
    // The nearest float to π lies slightly above it, as does the float factor. Their exact product
    // exceeds 180 by about 0.0000071, less than half the float spacing there (about 0.0000076), so
    // a single rounded multiplication gives exactly 180.
    const float pif = 3.14159265358979323846f;
    const double pid = 3.14159265358979323846;
    float df = 0;
    double dd = 0;
    vLYR_vRad2Deg (&pif, &df, 1);
    vLYR_vRad2Deg (&pid, &dd, 1);
    EXPECT_EQ (df, 180.0f);
    EXPECT_EQ (dd, 180.0);
    EXPECT_EQ (57.29578f, float (180.0 / pid)); // the float nearest to 180/π
}

TEST (ForwardingFunctions, MidSideEncodeThenDecodeGivesTheInputsBack)
{
    // The values are short binary fractions, so their sums, differences and halves are exact in
    // double: 0.25 and 0.75 give 1 and -0.5. That is why the round trip can be held to exact
    // equality.
    const double a[] = { 0.25, -1.5, 3.0 }, b[] = { 0.75, 0.5, -2.0 };
    double mid[3], side[3], left[3], right[3];
    vLYR_vMidSide (a, b, mid, side, 3, vLYR_vMidSide_Encode);
    vLYR_vMidSide (mid, side, left, right, 3, vLYR_vMidSide_Decode);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (left[i], a[i]);
        EXPECT_EQ (right[i], b[i]);
    }
}

TEST (ForwardingFunctions, SortIndexOrdersByTheType)
{
    const float x[] = { 3, 1, 2 };
    int descending[3], ascending[3];
    vLYR_vSortIndex (x, descending, 3, vLYR_vSortIndex_Descending);
    vLYR_vSortIndex (x, ascending, 3, vLYR_vSortIndex_Ascending);
    // The result is a list of positions, not of sorted values: the largest, 3, sits at 0, then 2
    // at 2, then 1 at 1. The input array itself is const and stays in place.
    EXPECT_EQ (std::vector<int> (descending, descending + 3), (std::vector<int> { 0, 2, 1 }));
    EXPECT_EQ (std::vector<int> (ascending, ascending + 3), (std::vector<int> { 1, 2, 0 }));
}

TEST (ForwardingFunctions, QueriesAndPause)
{
    // Called without arguments, the name is a query usable in constant expressions. A false answer
    // for either type stops the build rather than failing at run time.
    static_assert (vLYR_vsMulsMulAdd<float>() && vLYR_vsMulsMulAdd<double>());
    // Nothing can be observed about the pause, so the test asks just that the call links and
    // returns.
    vLYR_pause();
}
