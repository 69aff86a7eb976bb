// The complex free functions: forwarded to the active tier, with the packed
// treatment of element 0 around the multiply-accumulate kernels.

#include "vector/functions/LYRFreeFunctions.h"

#include "vector/LYRTierChoice.h"

// Free complex-array functions that hand their work to whichever kernel set vLYR_tier() returns at
// the time of the call. Most are plain one-line forwards, some first unpacking a split record into
// its re and im pointers or building records from separate arrays. The split multiply-accumulate
// functions instead go through two file-local templates, which correct element 0 around the kernel
// call when packed is true. Those templates take what they need from element 0 before the kernel
// runs and patch the outputs afterwards, so that order must be kept.
void vLYR_vComplexToReal (const float* z, float* re, float* im, unsigned n) { vLYR_tier().vComplexToReal (z, re, im, n); }
void vLYR_vComplexToReal (const double* z, double* re, double* im, unsigned n) { vLYR_tier().vComplexToReal (z, re, im, n); }
void vLYR_vComplexToReal (const LYRComplex<float>* z, float* re, float* im, unsigned n) { vLYR_tier().vComplexToReal (z, re, im, n); }
void vLYR_vComplexToReal (const LYRComplex<double>* z, double* re, double* im, unsigned n) { vLYR_tier().vComplexToReal (z, re, im, n); }
void vLYR_vComplexToReal (const LYRComplex<float>* z, LYRSplitComplex<float>* out, unsigned n) { vLYR_tier().vComplexToReal (z, out->re, out->im, n); }
void vLYR_vComplexToReal (const LYRComplex<double>* z, LYRSplitComplex<double>* out, unsigned n) { vLYR_tier().vComplexToReal (z, out->re, out->im, n); }

void vLYR_zvAdd (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n) { vLYR_tier().zvAdd (ar, ai, br, bi, cr, ci, n); }
void vLYR_zvAdd (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n) { vLYR_tier().zvAdd (ar, ai, br, bi, cr, ci, n); }

void vLYR_zvMul (const LYRComplex<float>* a, const LYRComplex<float>* b, LYRComplex<float>* c, unsigned n) { vLYR_tier().zvMul (a, b, c, n); }
void vLYR_zvMul (const LYRComplex<double>* a, const LYRComplex<double>* b, LYRComplex<double>* c, unsigned n) { vLYR_tier().zvMul (a, b, c, n); }
// The const on c covers the record only: its pointers stay fixed while the product is written to
// the arrays they point at.
void vLYR_zvMul (const LYRSplitComplex<double>* a, const LYRSplitComplex<double>* b, const LYRSplitComplex<double>* c, unsigned n) { vLYR_tier().zvMul (a, b, c, n); }
void vLYR_zvMul (LYRSplitComplex<float>* a, const LYRSplitComplex<float>* b, unsigned n) { vLYR_tier().zvMul (a, b, n); }
void vLYR_zvMul (LYRSplitComplex<double>* a, const LYRSplitComplex<double>* b, unsigned n) { vLYR_tier().zvMul (a, b, n); }

void vLYR_zvMul (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n)
{
    // The record's pointers are to non-const elements, so the input constness has to be cast away
    // to fill it; a and b are then passed on as the operands and only c as the destination.
    const LYRSplitComplex<double> a { const_cast<double*> (ar), const_cast<double*> (ai) };
    const LYRSplitComplex<double> b { const_cast<double*> (br), const_cast<double*> (bi) };
    const LYRSplitComplex<double> c { cr, ci };
    vLYR_tier().zvMul (&a, &b, &c, n);
}

// The interleaved forms take no packed flag, so element 0 is accumulated as an ordinary complex
// number.
void vLYR_zvMulAdd (const LYRComplex<float>* a, const LYRComplex<float>* b, LYRComplex<float>* c, unsigned n) { vLYR_tier().zvMulAdd (a, b, c, n); }
void vLYR_zvMulAdd (const LYRComplex<double>* a, const LYRComplex<double>* b, LYRComplex<double>* c, unsigned n) { vLYR_tier().zvMulAdd (a, b, c, n); }

//==============================================================================
// Packed element 0. The kernel multiplies element 0 as a complex number; the
// corrections below turn it into two real products. They are computed from
// the inputs as they are at entry (an output may be an input), each operation
// rounded on its own: this file is compiled without contraction.

namespace
{
// With a[0] = (2, 3), b[0] = (5, 7) and c[0] = (1, 1), p is 21 and q is 22. The kernel leaves 1 +
// 10 − 21 = −10 in cr[0], and adding p gives 11 = 1 + 2 · 5; ci[0] becomes 22 = 1 + 3 · 7.
template <typename T>
void multiplyAddPacked (const T* ar, const T* ai, const T* br, const T* bi, T* cr, T* ci, unsigned n, bool packed)
{
    // The n == 0 test also protects the code below, which reads and writes element 0
    // unconditionally.
    if (! packed || n == 0)
    {
        vLYR_tier().zvMulAdd (ar, ai, br, bi, cr, ci, n);
        return;
    }

    const T p = ai[0] * bi[0];
    // Must precede the kernel call, which adds its cross products to ci[0] and so loses the old
    // value.
    const T q = ci[0] + p;
    vLYR_tier().zvMulAdd (ar, ai, br, bi, cr, ci, n);
    cr[0] = cr[0] + p; // the kernel subtracted p
    // Replaces the kernel's result outright, discarding the cross products ar[0] · bi[0] + ai[0] ·
    // br[0].
    ci[0] = q;
}

// Two accumulations share the factor (a5, a6), so each output pair needs its own correction: p
// belongs to (o7, o8) and q to (o9, o10).
template <typename T>
void multiplyAdd2Packed (const T* a1, const T* a2, const T* a3, const T* a4, const T* a5, const T* a6,
                         T* o7, T* o8, T* o9, T* o10, unsigned n, bool packed)
{
    if (! packed || n == 0)
    {
        vLYR_tier().zvMulAdd2 (a1, a2, a3, a4, a5, a6, o7, o8, o9, o10, n);
        return;
    }

    const T p = a2[0] * a6[0];
    const T q = a4[0] * a6[0];
    // Both imaginary sums are finished before the kernel overwrites o8[0] and o10[0]; the real
    // parts need only p and q afterwards.
    const T s8 = o8[0] + p;
    const T s10 = o10[0] + q;
    vLYR_tier().zvMulAdd2 (a1, a2, a3, a4, a5, a6, o7, o8, o9, o10, n);
    o7[0] = o7[0] + p;
    o8[0] = s8;
    o9[0] = o9[0] + q;
    o10[0] = s10;
}
}

void vLYR_zvMulAdd (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n, bool packed)
{
    multiplyAddPacked (ar, ai, br, bi, cr, ci, n, packed);
}

void vLYR_zvMulAdd (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n, bool packed)
{
    multiplyAddPacked (ar, ai, br, bi, cr, ci, n, packed);
}

// Passes the record's arrays to the same template as the separate-array form, so both treat
// element 0 identically.
void vLYR_zvMulAdd (const LYRSplitComplex<float>* a, const LYRSplitComplex<float>* b, LYRSplitComplex<float>* c, unsigned n, bool packed)
{
    multiplyAddPacked<float> (a->re, a->im, b->re, b->im, c->re, c->im, n, packed);
}

void vLYR_zvMulAdd (const LYRSplitComplex<double>* a, const LYRSplitComplex<double>* b, LYRSplitComplex<double>* c, unsigned n, bool packed)
{
    multiplyAddPacked<double> (a->re, a->im, b->re, b->im, c->re, c->im, n, packed);
}

void vLYR_zvMulAdd2 (const float* a1, const float* a2, const float* a3, const float* a4, const float* a5, const float* a6,
                     float* o7, float* o8, float* o9, float* o10, unsigned n, bool packed)
{
    multiplyAdd2Packed (a1, a2, a3, a4, a5, a6, o7, o8, o9, o10, n, packed);
}

void vLYR_zvMulAdd2 (const double* a1, const double* a2, const double* a3, const double* a4, const double* a5, const double* a6,
                     double* o7, double* o8, double* o9, double* o10, unsigned n, bool packed)
{
    multiplyAdd2Packed (a1, a2, a3, a4, a5, a6, o7, o8, o9, o10, n, packed);
}
