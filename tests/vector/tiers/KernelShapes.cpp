/*
 * Gives the tests the step of each kernel's vector loop in each tier, and from it the point where
 * the main part of a call ends and the tail begins. A lookup goes from the kernel name to a row,
 * from the tier name to a column of that row, and from the element type to one shape. The list of
 * tiers to test is filtered through the same column mapping, so a tier taken from that list has
 * shapes. An unknown kernel or tier is reported as a test failure and yields a default shape.
 */
#include "KernelShapes.h"

#include "AVX512FHalves.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tiermodels
{
namespace
{
struct PerType
{
    // Shape for float elements. Rows of int kernels repeat one shape in both members, so either
    // choice of element type finds it.
    Shape f;
    Shape d;
};

/** One kernel: its shape in each tier. LYRAVX and LYRAVXFMA step alike. */
struct Row
{
    // Key of the lookup, compared as a whole string: "vMul" and "vMul int" are separate rows, and
    // a caller must pass the suffix exactly. The table fills this struct by position, so the order
    // of the members here has to match the order of its columns; swapping two of them would still
    // compile, since they share a type.
    const char* kernel;
    PerType sse41;
    PerType avx;
    PerType avx2;
    // Serves both AVX512F and AVX512FHalves. The widths differ from kernel to kernel, and even
    // between the two types of one row: svDiv has 16 for float but 4 for double.
    PerType avx512;
};

// Stands in the table for kernels that have no vector step to describe. It equals the value that
// shapeOf returns after a failed lookup, so only the reported failure tells the two apart.
constexpr Shape plain {};

// SSE4.1 float and AVX / AVX+FMA: the tables of the element-wise, reduction,
// polynomial and lookup, filter and complex kernels of those tiers (U is the
// same in both; W = 4 / 2 and 8 / 4). SSE4.1 double: the table of its
// double-precision kernels (W = 2). AVX2+FMA: the member tables of the wide
// tiers' families (W × U as they write it; ints 8 lanes × 4). AVX-512F: the
// width of each operation in the kernel frame and the same member tables.
// clang-format off
const Row rows[] = {
    // kernel                   SSE4.1 float, double    AVX float, double       AVX2+FMA float, double  AVX-512F float, double
    { "svDiv",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 4, 1 } } },
    { "vAbs",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vAdd",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vAddMul",                { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vConvert",               { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vCopySign",              { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vCrossfade",             { { 4, 2 }, { 2, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } } },
    { "vDiv",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vClr",                   { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vFill",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vMidSide",               { { 4, 2 }, { 2, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 16, 2 }, { 8, 2 } } },
    { "vMul",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vMul int",               { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vMulAdd",                { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vMulMul",                { { 4, 2 }, { 2, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } } },
    { "vMulMulAdd",             { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vMulMulSub",             { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vMulSub",                { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vNeg",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vRec",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 4, 1 } } },
    { "vsDiv",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vSub",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vsAdd",                  { { 4, 2 }, { 2, 4 } }, { { 8, 2 }, { 4, 4 } }, { { 8, 2 }, { 4, 4 } }, { { 16, 2 }, { 4, 4 } } },
    { "vsAdd int",              { { 4, 4 }, { 4, 4 } }, { { 4, 4 }, { 4, 4 } }, { { 8, 4 }, { 8, 4 } }, { { 8, 4 }, { 8, 4 } } },
    { "vsMul",                  { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 16, 2 }, { 8, 4 } } },
    { "vsMul int",              { { 4, 4 }, { 4, 4 } }, { { 4, 4 }, { 4, 4 } }, { { 8, 4 }, { 8, 4 } }, { { 8, 4 }, { 8, 4 } } },
    { "vsMulAdd",               { { 4, 2 }, { 2, 1 } }, { { 8, 2 }, { 4, 1 } }, { { 8, 2 }, { 4, 1 } }, { { 8, 2 }, { 4, 1 } } },
    { "vsMulsAdd",              { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vsMulsMulAdd",           { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vSubMul",                { { 4, 2 }, { 2, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } } },
    { "vSubsMul",               { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vSq",                    { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vSwap",                  { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "mean",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "sumSq",                  { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } } },
    { "dotProduct",             { { 4, 2 }, { 2, 4 } }, { { 8, 2 }, { 4, 4 } }, { { 8, 2 }, { 4, 4 } }, { { 16, 2 }, { 8, 4 } } },
    { "dotProduct2",            { { 4, 2 }, { 2, 4 } }, { { 8, 2 }, { 4, 4 } }, { { 8, 2 }, { 4, 4 } }, { { 16, 2 }, { 8, 4 } } },
    { "vMax",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vMaxMag",                { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vClip",                  { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } } },
    { "vFloor",                 { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vFrac",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vSignSplit",             { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } } },
    { "vThreshold",             { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vThreshSignedConst",     { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } } },
    { "vSignedThreshold",       { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vComplexToReal",         { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vPoly",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vTabi",                  { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 16, 2 }, { 8, 4 } } },
    { "vTabiExtrp",             { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 16, 2 }, { 8, 4 } } },
    { "vTri",                   { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vTriNorm",               { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vBiquadProcess",         { plain,    plain    }, { plain,    plain    }, { plain,    plain    }, { plain,     plain     } },
    { "vConv",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "vDownsample",            { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "vInterpQuad",            { { 4, 4 }, { 2, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } }, { { 8, 4 }, { 4, 4 } } },
    { "zvAdd",                  { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "zvMul interleaved",      { { 4, 2 }, { 2, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } } },
    { "zvMul split",            { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } } },
    { "zvMul in place",         { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
    { "zvMulAdd interleaved",   { { 4, 2 }, { 2, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } }, { { 8, 2 }, { 4, 2 } } },
    { "zvMulAdd split",         { { 4, 1 }, { 2, 2 } }, { { 8, 1 }, { 4, 2 } }, { { 8, 1 }, { 4, 2 } }, { { 16, 1 }, { 8, 2 } } },
    { "zvMulAdd2",              { { 4, 1 }, { 2, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 8, 1 }, { 4, 1 } }, { { 16, 1 }, { 8, 1 } } },
};
// clang-format on

const PerType* column (const Row& row, const std::string& tier)
{
    // Matches the tier name exactly. The result points into the row passed in, and a null result
    // is how both callers learn that a tier has no shapes.
    if (tier == "SSE41") return &row.sse41;
    if (tier == "AVX" || tier == "AVXFMA") return &row.avx;
    if (tier == "AVX2FMA") return &row.avx2;
    if (tier == "AVX512F" || tier == "AVX512FHalves") return &row.avx512;
    return nullptr;
}
} // namespace

// Searches the rows from the top, and the first row with the name wins, so a second row of the
// same name would never be reached. For example, "dotProduct" in AVX512F gives { 16, 2 } for float
// and { 8, 4 } for double.
Shape shapeOf (const std::string& kernel, const std::string& tier, bool isDouble)
{
    for (const auto& row : rows)
        if (kernel == row.kernel)
        {
            // The kernel is known at this point, so a null column can only mean an unknown tier;
            // the two failures therefore carry different messages.
            if (const PerType* shapes = column (row, tier))
                return isDouble ? shapes->d : shapes->f;
            // ADD_FAILURE is not fatal: it marks the running test as failed and execution goes on,
            // so a shape still has to be returned.
            ADD_FAILURE() << "no shapes of tier " << tier;
            return {};
        }
    // Reached only when no row matched, as a matching row returns from inside the loop in either
    // case.
    ADD_FAILURE() << "no shape of kernel " << kernel;
    return {};
}

// Keeps the order of swivel_test::vectorTiers and leaves out the tiers that `column` does not
// know. A new tier joins the parameterised tests only once `column` maps its name.
std::vector<swivel_test::VectorTier> modelledTiers()
{
    std::vector<swivel_test::VectorTier> tiers;
    // Any row would do for the probe, because whether `column` returns null depends on the tier
    // name alone; the first is taken, so the table must not be empty.
    for (const auto& tier : swivel_test::vectorTiers)
        if (column (rows[0], tier.name) != nullptr)
            tiers.push_back (tier);
    // Added by hand after the filtered tiers. Its name must stay the one `column` maps to the
    // AVX-512F shapes, because this entry skips the filter and a different name would make each
    // lookup fail.
    tiers.push_back ({ "AVX512FHalves", 8, true, 64, 32, 64, &makeAVX512FHalves });
    return tiers;
}

// Counts the leading elements that whole steps cover; the remaining n − result form the tail. The
// result is 0 when n is 0 or shorter than one step. With `interleavedComplex`, both n and the
// result count complex numbers, not reals.
unsigned mainPartLength (const Shape& shape, unsigned n, bool interleavedComplex)
{
    // A plain loop has no step to divide by, so the whole of n counts as the main part and the
    // tail is empty.
    if (shape.plainLoop())
        return n;
    // An interleaved complex number fills two lanes, so a step covers half as many of them. With
    // 16 elements per step and n = 13, the step is 8 complex numbers and the result is 8, while
    // the same n of reals gives 0. The flag needs a shape of at least two elements per step, or
    // the halved step would be 0 and the remainder below undefined.
    const unsigned step = interleavedComplex ? shape.elementsPerStep() / 2 : shape.elementsPerStep();
    return n - n % step;
}
} // namespace tiermodels
