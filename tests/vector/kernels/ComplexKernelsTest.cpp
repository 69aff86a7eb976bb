// Complex kernels against a model of their formulas: the product with
// its fused form, and the multiply-accumulates whose real part is associated
// one way in the main part and another in the tail.

#include "KernelTestSupport.h"

using namespace kerneltest;

namespace
{
// A plain value type for the expected and collected results, kept apart from the library's own
// complex types so that the model does not depend on them.
template <typename T>
struct Complex
{
    T re, im;
};

//==============================================================================
// The model

template <typename T>
Complex<T> productModel (Complex<T> a, Complex<T> b, bool fused)
{
    // In the fused form the product of the imaginary parts is rounded first and the other product
    // enters the fma exactly. Swapping the two would be equal in algebra but could change the last
    // bit. The imaginary part likewise rounds a.im * b.re first.
    if (fused)
        return { std::fma (a.re, b.re, -(a.im * b.im)), std::fma (a.re, b.im, a.im * b.re) };
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}

/** The tail form of every multiply-accumulate. */
template <typename T>
Complex<T> tailAccumulateModel (Complex<T> a, Complex<T> b, Complex<T> c, bool fused)
{
    // The real part adds c.re before it subtracts the second product: for a = (1, 2), b = (3, 4),
    // c = (10, 20) it goes 3 + 10 = 13, then 13 - 8 = 5. The imaginary part finishes the product
    // first, 4 + 6 = 10, and then adds 20.
    if (fused)
        return { std::fma (-a.im, b.im, std::fma (a.re, b.re, c.re)), std::fma (a.re, b.im, a.im * b.re) + c.im };
    // The brackets carry the order of rounding and are part of the expected result, so they must
    // not be regrouped.
    return { ((a.re * b.re) + c.re) - (a.im * b.im), ((a.re * b.im) + (a.im * b.re)) + c.im };
}

/** The main part of the split multiply-accumulates. */
template <typename T>
Complex<T> splitAccumulateModel (Complex<T> a, Complex<T> b, Complex<T> c, bool fused)
{
    // Here c joins the a.im products first. With the same numbers the real part goes 10 - 8 = 2,
    // then 2 + 3 = 5, and the imaginary part 6 + 20 = 26, then 26 + 4 = 30. The totals agree with
    // the tail form on small integers, but rounding can separate them on other data.
    if (fused)
        return { std::fma (a.re, b.re, std::fma (-a.im, b.im, c.re)), std::fma (a.re, b.im, std::fma (a.im, b.re, c.im)) };
    return { (a.re * b.re) + (c.re - (a.im * b.im)), (a.re * b.im) + ((a.im * b.re) + c.im) };
}

/** The main part of the interleaved multiply-accumulate: the product, then c. */
template <typename T>
Complex<T> interleavedAccumulateModel (Complex<T> a, Complex<T> b, Complex<T> c, bool fused)
{
    // The product is complete before c is added, -5 + 10 = 5 in the same example, so the addition
    // is a separate rounding even on a fused tier.
    const Complex<T> p = productModel (a, b, fused);
    return { p.re + c.re, p.im + c.im };
}

// Selects the model, the step, the label and the kernel call. A new form needs a case in each of
// those switches and an entry in the list in checkAllForms, or it is not run.
enum class Form
{
    add,
    mulInterleaved,
    mulSplit,
    mulInPlace,
    mulAddInterleaved,
    mulAddSplit,
    mulAdd2
};

const char* formName (Form f)
{
    switch (f)
    {
        case Form::add: return "zvAdd";
        case Form::mulInterleaved: return "zvMul LYRComplex";
        case Form::mulSplit: return "zvMul records";
        case Form::mulInPlace: return "zvMul in place";
        case Form::mulAddInterleaved: return "zvMulAdd LYRComplex";
        case Form::mulAddSplit: return "zvMulAdd split";
        case Form::mulAdd2: return "zvMulAdd2";
    }
    // Reached just for a value outside the enumerators, since each of them returns above.
    return "";
}

/** Main-part step in complex elements. */
template <typename T>
unsigned stepOf (Form f, const VectorTier& t)
{
    // For the accumulations this must equal the kernel's real main-part step, because checkForm
    // switches models at the last multiple of it. For the sum and the products one model serves
    // all elements, and the step merely helps to set the range of n.
    switch (f)
    {
        case Form::add: return t.wideLanes<T>();
        case Form::mulInterleaved: return t.narrowLanes<T>(); // two vectors of lanes / 2
        case Form::mulSplit: return t.narrowLanes<T>();
        case Form::mulInPlace: return t.wideLanes<T>();
        case Form::mulAddInterleaved: return t.narrowLanes<T>();
        // The double kernel is modelled as taking two wide vectors per step: with 4 lanes the step
        // is 8, so 13 elements split into 8 in the main part and 5 in the tail.
        case Form::mulAddSplit: return sizeof (T) == 4 ? t.wideLanes<T>() : 2 * t.wideLanes<T>();
        case Form::mulAdd2: return t.wideLanes<T>();
    }
    return 1;
}

//==============================================================================

class ComplexKernels : public TierTest
{
protected:
    /** Split data of n elements: the arrays a1, a2, b, c1, c2 (re and im each). */
    template <typename T>
    struct SplitData
    {
        // Each complex operand is a pair of neighbouring arrays, real part first, so operands
        // start at the even indices 0, 2, 4, 6 and 8.
        std::vector<std::vector<T>> arrays; // a1re a1im a2re a2im bre bim c1re c1im c2re c2im
        explicit SplitData (unsigned n, unsigned seed)
        {
            for (unsigned k = 0; k < 10; ++k)
                arrays.push_back (finiteValues<T> (n, seed + k, -6, 6));
        }
        // Takes the index of the real array and reads the imaginary part from the next one: at (4,
        // i) is element i of b. An odd index would mix two operands.
        Complex<T> at (unsigned array, unsigned i) const { return { arrays[array][i], arrays[array + 1][i] }; }
    };

    // For each count, placement and aliasing choice, computes the expected outputs element by
    // element, lets run call the kernel on the same data and compares the two.
    template <typename T>
    void checkForm (Form form)
    {
        const VectorTier& t = tier();
        const bool fused = t.fused;
        const unsigned step = stepOf<T> (form, t);
        // Counts run from 0 to at least three full steps plus one, so each remainder length is
        // met, with and without a main part before it. A step of 8 gives 49, a step of 32 gives
        // 97.
        const unsigned maxN = 3 * std::max (step, 16u) + 1;

        for (unsigned n = 0; n <= maxN; ++n)
            for (unsigned misaligned = 0; misaligned < 3; ++misaligned) // 0 aligned; 1 an input off; 2 an output off
                for (bool inPlace : { false, true })
                {
                    // The seed leaves out inPlace, so the separate and in-place runs of one
                    // placement work on the same numbers.
                    const SplitData<T> d (n, 100 * n + misaligned);
                    // The largest multiple of step not above n. With step 8 and n = 13, elements 0
                    // to 7 follow the main-part model and 8 to 12 the tail model; for n below step
                    // m is 0 and everything is tail.
                    const unsigned m = n - n % step;
                    // The second half holds the C2 results of zvMulAdd2, with element i at n + i.
                    std::vector<Complex<T>> want (2 * size_t (n));
                    for (unsigned i = 0; i < n; ++i)
                    {
                        const bool mainPart = i < m;
                        const auto a1 = d.at (0, i), a2 = d.at (2, i), b = d.at (4, i), c1 = d.at (6, i), c2 = d.at (8, i);
                        switch (form)
                        {
                            case Form::add: want[i] = { a1.re + b.re, a1.im + b.im }; break;
                            case Form::mulInterleaved:
                            case Form::mulSplit:
                            case Form::mulInPlace: want[i] = productModel (a1, b, fused); break;
                            case Form::mulAddInterleaved:
                                want[i] = mainPart ? interleavedAccumulateModel (a1, b, c1, fused) : tailAccumulateModel (a1, b, c1, fused);
                                break;
                            case Form::mulAddSplit:
                            // The second accumulation is filled in for both forms but compared for
                            // mulAdd2 alone. It shares b with the first one.
                            case Form::mulAdd2:
                                want[i] = mainPart ? splitAccumulateModel (a1, b, c1, fused) : tailAccumulateModel (a1, b, c1, fused);
                                want[n + i] = mainPart ? splitAccumulateModel (a2, b, c2, fused) : tailAccumulateModel (a2, b, c2, fused);
                                break;
                        }
                    }

                    std::vector<Complex<T>> got = run<T> (form, d, n, misaligned, inPlace);

                    const unsigned outputs = form == Form::mulAdd2 ? 2 * n : n;
                    for (unsigned i = 0; i < outputs; ++i)
                    {
                        const T scale = T (64);
                        // A mismatch leaves checkForm at once, which keeps one fault from flooding
                        // the log, while checkAllForms still goes on to the next form.
                        ASSERT_TRUE (matches (t, got[i].re, want[i].re, scale) && matches (t, got[i].im, want[i].im, scale))
                            << t.name << " " << formName (form) << " " << typeName<T>() << " n=" << n << " i=" << i
                            << " misaligned=" << misaligned << " inPlace=" << inPlace << " got (" << got[i].re << ", "
                            << got[i].im << ") want (" << want[i].re << ", " << want[i].im << ")";
                    }
                }
    }

    /** Runs one form and returns its outputs (for zvMulAdd2 C1 then C2). In
        place means the output is the A array (the C array for the
        accumulations, which always are). */
    template <typename T>
    std::vector<Complex<T>> run (Form form, const SplitData<T>& d, unsigned n, unsigned misaligned, bool inPlace)
    {
        // Offsets are one element, and they move a single buffer: the real part of A1 for an
        // input, the real part of the output or of C1 for an output. The other split pointers keep
        // offset 0, so the kernel meets operands of mixed alignment.
        const unsigned inOff = misaligned == 1 ? 1 : 0, outOff = misaligned == 2 ? 1 : 0;
        std::vector<AlignedBuffer<T>> bufs;
        // Ten buffers for the operands and two for separate outputs. They are all created before
        // any pointer is taken, and the extra two elements leave room for the offset, also at n =
        // 0.
        for (int k = 0; k < 12; ++k)
            bufs.emplace_back (2 * size_t (n) + 2);
        std::vector<T*> p;
        for (unsigned k = 0; k < 10; ++k)
            p.push_back (bufs[k].place (d.arrays[k], (k == 0 ? inOff : 0) + (k == 6 ? outOff : 0)));
        // With inPlace the result overwrites A1, so outOff has no effect on the sum and the split
        // product in that case.
        T* outRe = inPlace ? p[0] : bufs[10].at (outOff);
        T* outIm = inPlace ? p[1] : bufs[11].at (0);

        std::vector<Complex<T>> got (2 * size_t (n));
        switch (form)
        {
            case Form::add:
                kernels().zvAdd (p[0], p[1], p[4], p[5], outRe, outIm, n);
                for (unsigned i = 0; i < n; ++i)
                    got[i] = { outRe[i], outIm[i] };
                break;
            case Form::mulSplit:
            {
                const LYRSplitComplex<T> A { p[0], p[1] }, B { p[4], p[5] }, C { outRe, outIm };
                kernels().zvMul (&A, &B, &C, n);
                for (unsigned i = 0; i < n; ++i)
                    got[i] = { outRe[i], outIm[i] };
                break;
            }
            case Form::mulInPlace:
            {
                // This overload writes its result back into A, so the record is not const and the
                // outputs are read from p[0] and p[1].
                LYRSplitComplex<T> A { p[0], p[1] };
                const LYRSplitComplex<T> B { p[4], p[5] };
                kernels().zvMul (&A, &B, n);
                for (unsigned i = 0; i < n; ++i)
                    got[i] = { p[0][i], p[1][i] };
                break;
            }
            case Form::mulInterleaved:
            case Form::mulAddInterleaved:
            {
                // interleave A, B, C into LYRComplex arrays
                AlignedBuffer<LYRComplex<T>> ia (n), ib (n), ic (n);
                LYRComplex<T>* A = ia.at (inOff);
                LYRComplex<T>* B = ib.at (0);
                LYRComplex<T>* C = ic.at (outOff);
                for (unsigned i = 0; i < n; ++i)
                {
                    A[i] = { d.arrays[0][i], d.arrays[1][i] };
                    B[i] = { d.arrays[4][i], d.arrays[5][i] };
                    // C is the starting value for the accumulation. For the product it is merely
                    // old content that the kernel must overwrite.
                    C[i] = { d.arrays[6][i], d.arrays[7][i] };
                }
                // Just the product can be redirected onto A. The accumulation reads and writes C,
                // so its result is there whatever inPlace says.
                LYRComplex<T>* out = form == Form::mulInterleaved && inPlace ? A : C;
                if (form == Form::mulInterleaved)
                    kernels().zvMul (A, B, out, n);
                else
                    kernels().zvMulAdd (A, B, C, n);
                for (unsigned i = 0; i < n; ++i)
                    got[i] = { out[i].re, out[i].im };
                break;
            }
            case Form::mulAddSplit:
                kernels().zvMulAdd (p[0], p[1], p[4], p[5], p[6], p[7], n);
                for (unsigned i = 0; i < n; ++i)
                    got[i] = { p[6][i], p[7][i] };
                break;
            case Form::mulAdd2:
                // The argument order is A1, A2, B, C1, C2, the order in which SplitData lays out
                // its arrays, so the pointers pass straight through.
                kernels().zvMulAdd2 (p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], n);
                for (unsigned i = 0; i < n; ++i)
                {
                    got[i] = { p[6][i], p[7][i] };
                    got[n + i] = { p[8][i], p[9][i] };
                }
                break;
        }
        return got;
    }

    template <typename T>
    void checkAllForms()
    {
        for (Form f : { Form::add, Form::mulInterleaved, Form::mulSplit, Form::mulInPlace, Form::mulAddInterleaved, Form::mulAddSplit, Form::mulAdd2 })
            checkForm<T> (f);
    }
};
} // namespace

TEST_P (ComplexKernels, FloatFormsMatchTheModel) { checkAllForms<float>(); }
TEST_P (ComplexKernels, DoubleFormsMatchTheModel) { checkAllForms<double>(); }

TEST_P (ComplexKernels, SmallProductsAndAccumulations)
{
    // (1, 2)·(3, 4) = (−5, 10), onto (10, 20) gives (5, 30) in every form.
    LYRComplex<float> a[1] = { { 1, 2 } }, b[1] = { { 3, 4 } }, c[1] = { { 10, 20 } };
    // The output is also the first operand, so the kernel must read both parts of an element
    // before storing either. The operand is lost here and has to be set again before the
    // accumulation.
    kernels().zvMul (a, b, a, 1);
    EXPECT_EQ (a[0].re, -5.0f);
    EXPECT_EQ (a[0].im, 10.0f);
    a[0] = { 1, 2 };
    kernels().zvMulAdd (a, b, c, 1);
    EXPECT_EQ (c[0].re, 5.0f);
    EXPECT_EQ (c[0].im, 30.0f);

    double are = 1, aim = 2, bre = 3, bim = 4, cre = 10, cim = 20, c2re = 10, c2im = 20;
    kernels().zvMulAdd (&are, &aim, &bre, &bim, &cre, &cim, 1);
    EXPECT_EQ (cre, 5.0);
    EXPECT_EQ (cim, 30.0);
    // The previous call accumulated into these two, so without the reset zvMulAdd2 would start
    // from (5, 30). Passing the same A twice makes both outputs come to the same value.
    cre = 10, cim = 20;
    kernels().zvMulAdd2 (&are, &aim, &are, &aim, &bre, &bim, &cre, &cim, &c2re, &c2im, 1);
    EXPECT_EQ (cre, 5.0);
    EXPECT_EQ (c2re, 5.0);
    EXPECT_EQ (c2im, 30.0);

    // B = (0, 1) turns A a quarter: (re, im) becomes (−im, re)
    std::vector<double> re { 1, -2, 3.5 }, im { 4, 5, -6 }, zre (3, 0.0), zim (3, 1.0);
    LYRSplitComplex<double> A { re.data(), im.data() };
    const LYRSplitComplex<double> B { zre.data(), zim.data() };
    // For the first element, (1, 4) · (0, 1) gives 1·0 - 4·1 = -4 and 1·1 + 4·0 = 1. The new
    // imaginary parts are the old real ones, so a kernel that stored re too early would show it
    // here.
    kernels().zvMul (&A, &B, 3);
    EXPECT_EQ (re, (std::vector<double> { -4, -5, 6 }));
    EXPECT_EQ (im, (std::vector<double> { 1, -2, 3.5 }));
}

TEST_P (ComplexKernels, DeinterleaveCopiesBits)
{
    const float z[6] = { 1, 2, 3, 4, 5, 6 };
    float re[3], im[3];
    kernels().vComplexToReal (z, re, im, 3);
    EXPECT_EQ (std::vector<float> (re, re + 3), (std::vector<float> { 1, 3, 5 }));
    EXPECT_EQ (std::vector<float> (im, im + 3), (std::vector<float> { 2, 4, 6 }));

    // A NaN with its sign changed and a negative zero would expose a copy that goes through
    // arithmetic. Both need bitsOf, as a NaN is unequal to itself and -0.0 equals 0.0.
    const double nan = -std::numeric_limits<double>::quiet_NaN();
    const LYRComplex<double> zc[2] = { { nan, -0.0 }, { 7, 8 } };
    double dre[2], dim[2];
    kernels().vComplexToReal (zc, dre, dim, 2);
    EXPECT_EQ (bitsOf (dre[0]), bitsOf (nan));
    EXPECT_EQ (bitsOf (dim[0]), bitsOf (-0.0));
    EXPECT_EQ (dre[1], 7.0);
    EXPECT_EQ (dim[1], 8.0);
}

TEST_P (ComplexKernels, InfinityTimesZeroGivesNaN)
{
    // The real part is ∞·0 - 0·1, and ∞·0 is NaN. The kernel must follow the plain formula and let
    // the NaN through, without the recovery of infinities that some complex multiplications
    // perform.
    LYRComplex<double> a[1] = { { std::numeric_limits<double>::infinity(), 0 } }, b[1] = { { 0, 1 } }, c[1];
    kernels().zvMul (a, b, c, 1);
    EXPECT_TRUE (std::isnan (c[0].re));
}

// Runs each TEST_P above once per entry of vectorTiers; the models adapt through the tier's fused
// flag and lane counts.
INSTANTIATE_TEST_SUITE_P (Tiers, ComplexKernels, ::testing::ValuesIn (vectorTiers), tierTestName);
