/*
 * Turns one list of kernels into an abstract class. LYR_SIMD_OPERATIONS applies the macro it is
 * given to every entry; the two macros after it turn an entry into a pure virtual declaration or
 * into an override, so interface and tiers take their signatures from the same text. In a call,
 * the compiler picks the overload from the argument types, and the virtual dispatch picks the tier
 * at run time. A new kernel needs an entry in the list, a matching kLYRSIMDOperationCount and a
 * definition in every tier class.
 */
#pragma once

#include "vector/LYRComplex.h"

/** The kernel interface of the vector library.

    All array arithmetic of the plug-in runs through one object of this
    interface: the tier chosen for the processor when the library loads (see
    LYRTierChoice.h). Five tier classes implement it (LYRSSE41, LYRAVX,
    LYRAVXFMA, LYRAVX2FMA, LYRAVX512F); they hold no data, so a call depends
    only on its arguments and on the calling thread's floating-point control
    state (MXCSR).

    Conventions of every kernel:
    - operands in the order of the formula, then the outputs, then the count;
    - arrays are contiguous; an output may be the very array of an input, but
      arrays that overlap at an offset are outside the contract (except for the
      plain-loop kernels, which behave as their sequential loop);
    - the kernels allocate nothing, take no lock, report no error and never
      change the floating-point control state (except setCSR / setDAZFTZ);
    - aligned and unaligned arrays give identical results;
    - n = 0 touches no array element (a reduction still writes its scalar).

    Inputs outside the kernels' limits get these results in every tier, and
    no kernel reads outside its arrays for them:
    - vTabi with an empty table (L = 0) stores +0 in every element;
      vTabiExtrp with fewer than two entries stores what vTabi stores. A
      float table of more than 2^24 entries is clamped at its last position
      as a float (L − 1 rounded), where it gives its last entry;
    - vPoly with no coefficient (m = 0) stores +0; with more than 64 it gives
      the values the power accumulation gives for any m;
    - vSortIndex orders NaN keys after every number, in both directions.

    The operations are listed once, in the order of their virtual slots, by
    LYR_SIMD_OPERATIONS; every tier class declares its overrides from the same
    list. Each entry is X(result, name, (parameters)).
*/
// clang-format off
#define LYR_SIMD_OPERATIONS(X)                                                                                     \
    X (void, vBiquadProcess, (double* data, unsigned n, const double* coeffs, double* state, unsigned sections))   \
    X (void, vBiquadProcess, (float* data, unsigned n, const float* coeffs, float* state, unsigned sections))      \
    X (void, vBiquadProcessPair, (double* data0, double* data1, unsigned n, const double* coeffs0, const double* coeffs1, double* state0, double* state1, unsigned sections)) \
    X (void, vBiquadProcessQuad, (double* const* data, unsigned n, const double* const* coeffs, double* const* state, unsigned sections)) \
    X (unsigned int, getAlignment, ())                                                                             \
    X (bool, getIsAligned, (const float* p))                                                                       \
    X (bool, getIsAligned, (const double* p))                                                                      \
    X (unsigned int, getNumParallel, (const float* p))                                                             \
    X (unsigned int, getNumParallel, (const double* p))                                                            \
    X (void, mean, (const float* A, float* out, unsigned n))                                                       \
    X (void, mean, (const double* A, double* out, unsigned n))                                                     \
    X (void, meanSq, (const float* A, float* out, unsigned n))                                                     \
    X (void, meanSq, (const double* A, double* out, unsigned n))                                                   \
    X (void, sumSq, (const float* A, float* out, unsigned n))                                                      \
    X (void, sumSq, (const double* A, double* out, unsigned n))                                                    \
    X (void, svDiv, (float s, const float* A, float* out, unsigned n))                                             \
    X (void, svDiv, (double s, const double* A, double* out, unsigned n))                                          \
    X (void, vAbs, (const float* A, float* out, unsigned n))                                                       \
    X (void, vAbs, (const double* A, double* out, unsigned n))                                                     \
    X (void, vAdd, (const float* A, float* data, unsigned n))                                                      \
    X (void, vAdd, (const double* A, double* data, unsigned n))                                                    \
    X (void, vAdd, (const float* A, const float* B, float* out, unsigned n))                                       \
    X (void, vAdd, (const double* A, const double* B, double* out, unsigned n))                                    \
    X (void, vAddMul, (const float* A, const float* B, const float* C, float* out, unsigned n))                    \
    X (void, vAddMul, (const double* A, const double* B, const double* C, double* out, unsigned n))                \
    X (void, vAddsMul, (const double* A, const double* B, double s, double* out, unsigned n))                      \
    X (void, vComplexToReal, (const float* z, float* re, float* im, unsigned n))                                   \
    X (void, vComplexToReal, (const double* z, double* re, double* im, unsigned n))                                \
    X (void, vComplexToReal, (const LYRComplex<float>* z, float* re, float* im, unsigned n))                       \
    X (void, vComplexToReal, (const LYRComplex<double>* z, double* re, double* im, unsigned n))                    \
    X (void, vConv, (const float* A, int strideA, const float* F, int strideF, float* C, int strideC, unsigned N, unsigned P))       \
    X (void, vConv, (const double* A, int strideA, const double* F, int strideF, double* C, int strideC, unsigned N, unsigned P))    \
    X (void, vConvert, (const float* A, double* out, unsigned n))                                                  \
    X (void, vConvert, (const double* A, float* out, unsigned n))                                                  \
    X (void, vCopySign, (const float* A, const float* B, float* out, unsigned n))                                  \
    X (void, vCopySign, (const double* A, const double* B, double* out, unsigned n))                               \
    X (void, vCrossfade, (const float* A, const float* B, const float* W, float* out, unsigned n))                 \
    X (void, vCrossfade, (const double* A, const double* B, const double* W, double* out, unsigned n))             \
    X (void, vDiv, (const float* A, const float* B, float* out, unsigned n))                                       \
    X (void, vDiv, (const double* A, const double* B, double* out, unsigned n))                                    \
    X (void, dotProduct, (const float* A, const float* B, float* out, unsigned n))                                 \
    X (void, dotProduct, (const double* A, const double* B, double* out, unsigned n))                              \
    X (void, dotProduct2, (const float* A, const float* B, const float* C, float* out1, float* out2, unsigned n))   \
    X (void, dotProduct2, (const double* A, const double* B, const double* C, double* out1, double* out2, unsigned n)) \
    X (long, getDAZFTZMask, ())                                                                                    \
    X (long, getCSR, ())                                                                                           \
    X (void, setCSR, (long csr))                                                                                   \
    X (void, setDAZFTZ, (bool on))                                                                                 \
    X (void, vClip, (const float* A, float lo, float hi, float* out, unsigned n))                                  \
    X (void, vClip, (const double* A, double lo, double hi, double* out, unsigned n))                              \
    X (void, vClr, (float* data, unsigned n))                                                                      \
    X (void, vClr, (double* data, unsigned n))                                                                     \
    X (void, vDownsample, (const float* A, int D, const float* F, unsigned P, float* C, unsigned N))               \
    X (void, vDownsample, (const double* A, int D, const double* F, unsigned P, double* C, unsigned N))            \
    X (void, vDownsample2, (const float* A1, const float* A2, int D, const float* F, unsigned P, float* C1, float* C2, unsigned N))      \
    X (void, vDownsample2, (const double* A1, const double* A2, int D, const double* F, unsigned P, double* C1, double* C2, unsigned N)) \
    X (void, vFill, (float* data, float value, unsigned n))                                                        \
    X (void, vFill, (double* data, double value, unsigned n))                                                      \
    X (void, vFloor, (const float* A, float* out, unsigned n))                                                     \
    X (void, vFloor, (const double* A, double* out, unsigned n))                                                   \
    X (void, vFrac, (const float* A, float* out, unsigned n))                                                      \
    X (void, vFrac, (const double* A, double* out, unsigned n))                                                    \
    X (void, vInterpQuad, (const float* Y, const float* X, float* out, unsigned n))                                \
    X (void, vInterpQuad, (const double* Y, const double* X, double* out, unsigned n))                             \
    X (void, vMax, (const float* A, const float* B, float* out, unsigned n))                                       \
    X (void, vMax, (const double* A, const double* B, double* out, unsigned n))                                    \
    X (void, vMaxMag, (const float* A, const float* B, float* out, unsigned n))                                    \
    X (void, vMaxMag, (const double* A, const double* B, double* out, unsigned n))                                 \
    X (void, vMidSide, (const float* a, const float* b, float* out1, float* out2, unsigned n, bool halve))         \
    X (void, vMidSide, (const double* a, const double* b, double* out1, double* out2, unsigned n, bool halve))     \
    X (void, vMul, (const float* A, float* data, unsigned n))                                                      \
    X (void, vMul, (const double* A, double* data, unsigned n))                                                    \
    X (void, vMul, (const float* A, const float* B, float* out, unsigned n))                                       \
    X (void, vMul, (const double* A, const double* B, double* out, unsigned n))                                    \
    X (void, vMul, (const int* A, const float* B, int* out, unsigned n))                                           \
    X (void, vMul, (const int* A, const double* B, int* out, unsigned n))                                          \
    X (void, vMulAdd, (const float* A, const float* B, const float* C, float* out, unsigned n))                    \
    X (void, vMulAdd, (const double* A, const double* B, const double* C, double* out, unsigned n))                \
    X (void, vMulMul, (const float* A, const float* B, const float* C, float* out, unsigned n))                    \
    X (void, vMulMul, (const double* A, const double* B, const double* C, double* out, unsigned n))                \
    X (void, vMulMulAdd, (const float* A, const float* B, const float* C, const float* D, float* out, unsigned n)) \
    X (void, vMulMulAdd, (const double* A, const double* B, const double* C, const double* D, double* out, unsigned n)) \
    X (void, vMulMulSub, (const float* A, const float* B, const float* C, const float* D, float* out, unsigned n)) \
    X (void, vMulMulSub, (const double* A, const double* B, const double* C, const double* D, double* out, unsigned n)) \
    X (void, vMulSub, (const float* A, const float* B, const float* C, float* out, unsigned n))                    \
    X (void, vMulSub, (const double* A, const double* B, const double* C, double* out, unsigned n))                \
    X (void, vNeg, (const float* A, float* out, unsigned n))                                                       \
    X (void, vNeg, (const double* A, double* out, unsigned n))                                                     \
    X (void, vPoly, (const float* x, const float* c, unsigned m, float* out, unsigned n))                          \
    X (void, vPoly, (const double* x, const double* c, unsigned m, double* out, unsigned n))                       \
    X (void, vRampCubic, (float start, float increment, const float* c, float lo, float hi, float* out, unsigned n))  \
    X (void, vRampCubic, (double start, double increment, const double* c, double lo, double hi, double* out, unsigned n)) \
    X (void, vRec, (const float* A, float* out, unsigned n))                                                       \
    X (void, vRec, (const double* A, double* out, unsigned n))                                                     \
    X (void, vsDiv, (const float* A, float s, float* out, unsigned n))                                             \
    X (void, vsDiv, (const double* A, double s, double* out, unsigned n))                                          \
    X (void, vSignSplit, (const float* x, float* pos, float* neg, unsigned n, bool negate))                        \
    X (void, vSignSplit, (const double* x, double* pos, double* neg, unsigned n, bool negate))                     \
    X (unsigned, vClipSignSplitOffset, (const double* x, double lo, double hi, double origin, double* first, double* second, unsigned n)) \
    X (void, vSortIndex, (const float* x, int* idx, unsigned n, bool ascending))                                   \
    X (void, vSortIndex, (const double* x, int* idx, unsigned n, bool ascending))                                  \
    X (void, vSub, (const float* A, const float* B, float* out, unsigned n))                                       \
    X (void, vSub, (const double* A, const double* B, double* out, unsigned n))                                    \
    X (void, vsAdd, (const float* A, float s, float* out, unsigned n))                                             \
    X (void, vsAdd, (const double* A, double s, double* out, unsigned n))                                          \
    X (void, vsAdd, (const int* A, int s, int* out, unsigned n))                                                   \
    X (void, vsAddsMul, (const double* A, double s1, double s2, double* out, unsigned n))                          \
    X (void, vsMul, (const float* A, float s, float* out, unsigned n))                                             \
    X (void, vsMul, (const double* A, double s, double* out, unsigned n))                                          \
    X (void, vsMul, (const int* A, int s, int* out, unsigned n))                                                   \
    X (void, vsMulAdd, (const float* A, float s, const float* B, float* out, unsigned n))                          \
    X (void, vsMulAdd, (const double* A, double s, const double* B, double* out, unsigned n))                      \
    X (void, vsMulsAdd, (const float* A, float s1, float s2, float* out, unsigned n))                              \
    X (void, vsMulsAdd, (const double* A, double s1, double s2, double* out, unsigned n))                          \
    X (void, vsMulsMulAdd, (const float* A, float s1, const float* B, float s2, float* out, unsigned n))           \
    X (void, vsMulsMulAdd, (const double* A, double s1, const double* B, double s2, double* out, unsigned n))      \
    X (void, vSubMul, (const float* A, const float* B, const float* C, float* out, unsigned n))                    \
    X (void, vSubMul, (const double* A, const double* B, const double* C, double* out, unsigned n))                \
    X (void, vSubsMul, (const float* A, const float* B, float s, float* out, unsigned n))                          \
    X (void, vSubsMul, (const double* A, const double* B, double s, double* out, unsigned n))                      \
    X (void, vSq, (float* data, unsigned n))                                                                       \
    X (void, vSq, (double* data, unsigned n))                                                                      \
    X (void, vSq, (const float* A, float* out, unsigned n))                                                        \
    X (void, vSq, (const double* A, double* out, unsigned n))                                                      \
    X (void, vSwap, (float* A, float* B, unsigned n))                                                              \
    X (void, vSwap, (double* A, double* B, unsigned n))                                                            \
    X (void, vTabi, (const float* x, float scale, float offset, const float* table, unsigned L, float* out, unsigned n))         \
    X (void, vTabi, (const double* x, double scale, double offset, const double* table, unsigned L, double* out, unsigned n))    \
    X (void, vTabiExtrp, (const float* x, float scale, float offset, const float* table, unsigned L, float* out, unsigned n))    \
    X (void, vTabiExtrp, (const double* x, double scale, double offset, const double* table, unsigned L, double* out, unsigned n)) \
    X (void, vTabiBlend, (const double* x, double scale, double offset, const double* table, unsigned L, const double* other, double* inOut, unsigned n))\
    X (void, vSixPointRead, (const double* y, const double* positions, double lowest, double highest, double* out, unsigned n)) \
    X (void, vThreshold, (const float* x, float thresh, float* out, unsigned n))                                   \
    X (void, vThreshold, (const double* x, double thresh, double* out, unsigned n))                                \
    X (void, vThreshSignedConst, (const float* x, float thresh, float c, float* out, unsigned n))                  \
    X (void, vThreshSignedConst, (const double* x, double thresh, double c, double* out, unsigned n))              \
    X (void, vSignedThreshold, (const float* x, float thresh, float* out, unsigned n))                             \
    X (void, vSignedThreshold, (const double* x, double thresh, double* out, unsigned n))                          \
    X (void, vTri, (const float* x, float a, float b, float* out, unsigned n))                                     \
    X (void, vTri, (const double* x, double a, double b, double* out, unsigned n))                                 \
    X (void, vTriNorm, (const float* x, float* out, unsigned n))                                                   \
    X (void, vTriNorm, (const double* x, double* out, unsigned n))                                                 \
    X (void, zvAdd, (const float* Are, const float* Aim, const float* Bre, const float* Bim, float* Cre, float* Cim, unsigned n))         \
    X (void, zvAdd, (const double* Are, const double* Aim, const double* Bre, const double* Bim, double* Cre, double* Cim, unsigned n))   \
    X (void, zvMul, (const LYRComplex<float>* A, const LYRComplex<float>* B, LYRComplex<float>* C, unsigned n))    \
    X (void, zvMul, (const LYRComplex<double>* A, const LYRComplex<double>* B, LYRComplex<double>* C, unsigned n)) \
    X (void, zvMul, (const LYRSplitComplex<float>* A, const LYRSplitComplex<float>* B, const LYRSplitComplex<float>* C, unsigned n))     \
    X (void, zvMul, (const LYRSplitComplex<double>* A, const LYRSplitComplex<double>* B, const LYRSplitComplex<double>* C, unsigned n))  \
    X (void, zvMul, (LYRSplitComplex<float>* A, const LYRSplitComplex<float>* B, unsigned n))                      \
    X (void, zvMul, (LYRSplitComplex<double>* A, const LYRSplitComplex<double>* B, unsigned n))                    \
    X (void, zvMulAdd, (const LYRComplex<float>* A, const LYRComplex<float>* B, LYRComplex<float>* C, unsigned n)) \
    X (void, zvMulAdd, (const LYRComplex<double>* A, const LYRComplex<double>* B, LYRComplex<double>* C, unsigned n)) \
    X (void, zvMulAdd, (const float* Are, const float* Aim, const float* Bre, const float* Bim, float* Cre, float* Cim, unsigned n))     \
    X (void, zvMulAdd, (const double* Are, const double* Aim, const double* Bre, const double* Bim, double* Cre, double* Cim, unsigned n)) \
    X (void, zvMulAdd2, (const float* A1re, const float* A1im, const float* A2re, const float* A2im, const float* Bre, const float* Bim, float* C1re, float* C1im, float* C2re, float* C2im, unsigned n))          \
    X (void, zvMulAdd2, (const double* A1re, const double* A1im, const double* A2re, const double* A2im, const double* Bre, const double* Bim, double* C1re, double* C1im, double* C2re, double* C2im, unsigned n))
// clang-format on

/** Number of operations in LYR_SIMD_OPERATIONS (the destructor not counted). */
inline constexpr int kLYRSIMDOperationCount = 155;

// The third argument carries its own parentheses, which keep the commas between parameters from
// splitting it into several macro arguments. X (void, vClr, (float* data, unsigned n)) thus
// becomes virtual void vClr (float* data, unsigned n) const = 0; with the semicolon supplied here,
// so list entries stand side by side without separators. The const lets kernels be called through
// a const LYRSIMD reference, as the denormal guard does. A result type containing a comma outside
// parentheses would break the expansion.
#define LYR_SIMD_DECLARE_PURE(result, name, params) virtual result name params const = 0;
// Gives a tier class the declaration that matches the pure one, for example void vClr (float*
// data, unsigned n) const override; and leaves the body to be defined by the tier. The override
// keyword makes the compiler reject a declaration that no longer matches a virtual function of the
// base, such as one with a changed parameter type or a lost const. Expanding the whole list also
// matters for overloads: a class that declared only the float form of a name would hide the
// inherited double form from calls made on that class.
#define LYR_SIMD_DECLARE_OVERRIDE(result, name, params) result name params const override;

// Has no data members and cannot be instantiated, since its operations are pure virtual; a tier
// class that leaves out even one of them stays abstract too. Callers work with a reference to this
// type and need not know which tier is behind it. As each call costs a virtual dispatch, the
// kernels take whole arrays with a count, so that this cost is paid once per array and not once
// per element. The virtual destructor allows a tier object to be destroyed through a pointer to
// this class.
class LYRSIMD
{
public:
    // Declares the operations in list order, and that order sets their places in the virtual
    // table. Inserting, removing or moving an entry shifts the ones after it, so all code that
    // uses this header must be rebuilt together. Many names are overloaded: vMul has six forms,
    // told apart by the number and types of the arguments. Array pointers settle the precision, so
    // vsMul on a float array with the scalar 0.1 takes the float form and rounds the scalar to
    // float. A bare nullptr, as in vClr (nullptr, 0), fits both forms and does not compile.
    LYR_SIMD_OPERATIONS (LYR_SIMD_DECLARE_PURE)

    virtual ~LYRSIMD();
};
