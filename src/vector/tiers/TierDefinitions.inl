// Member definitions of one tier class. Included once by each tier's
// translation unit after LYR_TIER_CLASS (the class) and LYR_TIER_NS (the
// namespace holding its kernels and its `Tier` description) are defined.
//
// The description gives:
//   Vec<T>     the tier's own vector of T
//   Narrow<T>  the vector of T used by the kernels this tier runs on at most
//              256 bits (the same as Vec<T> below AVX-512)
//   VecInt     the vector of int for the int kernels
//   fused      whether the multiply-add formulas are fused
//   alignment  getAlignment() in bytes
//   floatLanes, doubleLanes  getNumParallel()

namespace
{
namespace K = LYR_TIER_NS;
using Tier = K::Tier;
template <class T> using Vec = typename Tier::template Vec<T>;
template <class T> using Narrow = typename Tier::template Narrow<T>;
constexpr bool fused = Tier::fused;
constexpr int intSteps = 4; // vectors per step of the int kernels: 4 × 4 or 4 × 8 ints

/** Vectors per step of a float kernel that steps by fewer of the tier's own
    vectors where they are 512 bits wide. */
constexpr int floatSteps (int narrowerTiers, int tier512)
{
    return Vec<float>::bytes == 64 ? tier512 : narrowerTiers;
}
}

//==============================================================================
// Queries and floating-point control

unsigned int LYR_TIER_CLASS::getAlignment() const { return Tier::alignment; }
bool LYR_TIER_CLASS::getIsAligned (const float* p) const { return (reinterpret_cast<std::uintptr_t> (p) & (Tier::alignment - 1)) == 0; }
bool LYR_TIER_CLASS::getIsAligned (const double* p) const { return (reinterpret_cast<std::uintptr_t> (p) & (Tier::alignment - 1)) == 0; }
unsigned int LYR_TIER_CLASS::getNumParallel (const float*) const { return Tier::floatLanes; }
unsigned int LYR_TIER_CLASS::getNumParallel (const double*) const { return Tier::doubleLanes; }

long LYR_TIER_CLASS::getDAZFTZMask() const { return K::dazFtzMask; }
long LYR_TIER_CLASS::getCSR() const { return K::readCSR(); }
void LYR_TIER_CLASS::setCSR (long csr) const { K::writeCSR (csr); }
void LYR_TIER_CLASS::setDAZFTZ (bool on) const { K::switchDAZFTZ (on); }

//==============================================================================
// Element-wise arithmetic

void LYR_TIER_CLASS::svDiv (float s, const float* A, float* out, unsigned n) const { K::kScalarDiv<Vec<float>, 1> (s, A, out, n); }
void LYR_TIER_CLASS::svDiv (double s, const double* A, double* out, unsigned n) const { K::kScalarDiv<Narrow<double>, 1> (s, A, out, n); }
void LYR_TIER_CLASS::vAbs (const float* A, float* out, unsigned n) const { K::kAbs<Narrow<float>, 1> (A, out, n); }
void LYR_TIER_CLASS::vAbs (const double* A, double* out, unsigned n) const { K::kAbs<Narrow<double>, 1> (A, out, n); }
void LYR_TIER_CLASS::vAdd (const float* A, float* data, unsigned n) const { K::kAdd<Vec<float>, 1> (A, data, data, n); }
void LYR_TIER_CLASS::vAdd (const double* A, double* data, unsigned n) const { K::kAdd<Vec<double>, 1> (A, data, data, n); }
void LYR_TIER_CLASS::vAdd (const float* A, const float* B, float* out, unsigned n) const { K::kAdd<Vec<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vAdd (const double* A, const double* B, double* out, unsigned n) const { K::kAdd<Vec<double>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vAddMul (const float* A, const float* B, const float* C, float* out, unsigned n) const { K::kAddMul<Vec<float>, 1> (A, B, C, out, n); }
void LYR_TIER_CLASS::vAddMul (const double* A, const double* B, const double* C, double* out, unsigned n) const { K::kAddMul<Vec<double>, 1> (A, B, C, out, n); }
void LYR_TIER_CLASS::vAddsMul (const double* A, const double* B, double s, double* out, unsigned n) const { K::kAddScalarMul<Vec<double>, 2> (A, B, s, out, n); }
void LYR_TIER_CLASS::vConvert (const float* A, double* out, unsigned n) const { K::kConvert (A, out, n); }
void LYR_TIER_CLASS::vConvert (const double* A, float* out, unsigned n) const { K::kConvert (A, out, n); }
void LYR_TIER_CLASS::vCopySign (const float* A, const float* B, float* out, unsigned n) const { K::kCopySign<Narrow<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vCopySign (const double* A, const double* B, double* out, unsigned n) const { K::kCopySign<Narrow<double>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vCrossfade (const float* A, const float* B, const float* W, float* out, unsigned n) const { K::kCrossfade<Narrow<float>, 2, fused> (A, B, W, out, n); }
void LYR_TIER_CLASS::vCrossfade (const double* A, const double* B, const double* W, double* out, unsigned n) const { K::kCrossfade<Narrow<double>, 2, fused> (A, B, W, out, n); }
void LYR_TIER_CLASS::vDiv (const float* A, const float* B, float* out, unsigned n) const { K::kDiv<Narrow<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vDiv (const double* A, const double* B, double* out, unsigned n) const { K::kDiv<Narrow<double>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vClip (const float* A, float lo, float hi, float* out, unsigned n) const { K::kClip<Narrow<float>, 4> (A, lo, hi, out, n); }
void LYR_TIER_CLASS::vClip (const double* A, double lo, double hi, double* out, unsigned n) const { K::kClip<Narrow<double>, 4> (A, lo, hi, out, n); }
void LYR_TIER_CLASS::vClr (float* data, unsigned n) const { K::kClear (data, n); }
void LYR_TIER_CLASS::vClr (double* data, unsigned n) const { K::kClear (data, n); }
void LYR_TIER_CLASS::vFill (float* data, float value, unsigned n) const { K::kFill<Vec<float>, 1> (data, value, n); }
void LYR_TIER_CLASS::vFill (double* data, double value, unsigned n) const { K::kFill<Vec<double>, 1> (data, value, n); }
void LYR_TIER_CLASS::vFloor (const float* A, float* out, unsigned n) const { K::kFloor<Narrow<float>, 1> (A, out, n); }
void LYR_TIER_CLASS::vFloor (const double* A, double* out, unsigned n) const { K::kFloor<Narrow<double>, 1> (A, out, n); }
void LYR_TIER_CLASS::vFrac (const float* A, float* out, unsigned n) const { K::kFrac<Narrow<float>, 1> (A, out, n); }
void LYR_TIER_CLASS::vFrac (const double* A, double* out, unsigned n) const { K::kFrac<Narrow<double>, 1> (A, out, n); }
void LYR_TIER_CLASS::vMul (const float* A, float* data, unsigned n) const { K::kMul<Vec<float>, 1> (A, data, data, n); }
void LYR_TIER_CLASS::vMul (const double* A, double* data, unsigned n) const { K::kMul<Vec<double>, 1> (A, data, data, n); }
void LYR_TIER_CLASS::vMul (const float* A, const float* B, float* out, unsigned n) const { K::kMul<Vec<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vMul (const double* A, const double* B, double* out, unsigned n) const { K::kMul<Vec<double>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vMul (const int* A, const float* B, int* out, unsigned n) const { K::kMulIntByReal (A, B, out, n); }
void LYR_TIER_CLASS::vMul (const int* A, const double* B, int* out, unsigned n) const { K::kMulIntByReal (A, B, out, n); }
void LYR_TIER_CLASS::vMulAdd (const float* A, const float* B, const float* C, float* out, unsigned n) const { K::kMulAdd<Narrow<float>, 1, fused> (A, B, C, out, n); }
void LYR_TIER_CLASS::vMulAdd (const double* A, const double* B, const double* C, double* out, unsigned n) const { K::kMulAdd<Narrow<double>, 1, fused> (A, B, C, out, n); }
void LYR_TIER_CLASS::vMulMul (const float* A, const float* B, const float* C, float* out, unsigned n) const { K::kMulMul<Narrow<float>, 2> (A, B, C, out, n); }
void LYR_TIER_CLASS::vMulMul (const double* A, const double* B, const double* C, double* out, unsigned n) const { K::kMulMul<Narrow<double>, 2> (A, B, C, out, n); }
void LYR_TIER_CLASS::vMulMulAdd (const float* A, const float* B, const float* C, const float* D, float* out, unsigned n) const { K::kMulMulAdd<Narrow<float>, 1, fused> (A, B, C, D, out, n); }
void LYR_TIER_CLASS::vMulMulAdd (const double* A, const double* B, const double* C, const double* D, double* out, unsigned n) const { K::kMulMulAdd<Narrow<double>, 1, fused> (A, B, C, D, out, n); }
void LYR_TIER_CLASS::vMulMulSub (const float* A, const float* B, const float* C, const float* D, float* out, unsigned n) const { K::kMulMulSub<fused> (A, B, C, D, out, n); }
void LYR_TIER_CLASS::vMulMulSub (const double* A, const double* B, const double* C, const double* D, double* out, unsigned n) const { K::kMulMulSub<fused> (A, B, C, D, out, n); }
void LYR_TIER_CLASS::vMulSub (const float* A, const float* B, const float* C, float* out, unsigned n) const { K::kMulSub<fused> (A, B, C, out, n); }
void LYR_TIER_CLASS::vMulSub (const double* A, const double* B, const double* C, double* out, unsigned n) const { K::kMulSub<fused> (A, B, C, out, n); }
void LYR_TIER_CLASS::vNeg (const float* A, float* out, unsigned n) const { K::kNeg<Narrow<float>, 1> (A, out, n); }
void LYR_TIER_CLASS::vNeg (const double* A, double* out, unsigned n) const { K::kNeg<Narrow<double>, 1> (A, out, n); }
void LYR_TIER_CLASS::vRec (const float* A, float* out, unsigned n) const { K::kReciprocal<Vec<float>, 1> (A, out, n); }
void LYR_TIER_CLASS::vRec (const double* A, double* out, unsigned n) const { K::kReciprocal<Narrow<double>, 1> (A, out, n); }
void LYR_TIER_CLASS::vsDiv (const float* A, float s, float* out, unsigned n) const { K::kDivScalar<Vec<float>, 1> (A, s, out, n); }
void LYR_TIER_CLASS::vsDiv (const double* A, double s, double* out, unsigned n) const { K::kDivScalar<Vec<double>, 1> (A, s, out, n); }
void LYR_TIER_CLASS::vSub (const float* A, const float* B, float* out, unsigned n) const { K::kSub<Vec<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vSub (const double* A, const double* B, double* out, unsigned n) const { K::kSub<Vec<double>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vsAdd (const float* A, float s, float* out, unsigned n) const { K::kAddScalar<Vec<float>, 2> (A, s, out, n); }
void LYR_TIER_CLASS::vsAdd (const double* A, double s, double* out, unsigned n) const { K::kAddScalar<Narrow<double>, 4> (A, s, out, n); }
void LYR_TIER_CLASS::vsAdd (const int* A, int s, int* out, unsigned n) const { K::kAddScalarInt<typename Tier::VecInt, intSteps> (A, s, out, n); }
void LYR_TIER_CLASS::vsAddsMul (const double* A, double s1, double s2, double* out, unsigned n) const { K::kScalarAddScalarMul<Vec<double>, 4> (A, s1, s2, out, n); }
void LYR_TIER_CLASS::vsMul (const float* A, float s, float* out, unsigned n) const { K::kMulScalar<Vec<float>, floatSteps (4, 2)> (A, s, out, n); }
void LYR_TIER_CLASS::vsMul (const double* A, double s, double* out, unsigned n) const { K::kMulScalar<Vec<double>, 4> (A, s, out, n); }
void LYR_TIER_CLASS::vsMul (const int* A, int s, int* out, unsigned n) const { K::kMulScalarInt<typename Tier::VecInt, intSteps> (A, s, out, n); }
void LYR_TIER_CLASS::vsMulAdd (const float* A, float s, const float* B, float* out, unsigned n) const { K::kScalarMulAdd<Narrow<float>, 2, fused> (A, s, B, out, n); }
void LYR_TIER_CLASS::vsMulAdd (const double* A, double s, const double* B, double* out, unsigned n) const { K::kScalarMulAdd<Narrow<double>, 1, fused> (A, s, B, out, n); }
void LYR_TIER_CLASS::vsMulsAdd (const float* A, float s1, float s2, float* out, unsigned n) const { K::kScalarMulScalarAdd<Narrow<float>, 1, fused> (A, s1, s2, out, n); }
void LYR_TIER_CLASS::vsMulsAdd (const double* A, double s1, double s2, double* out, unsigned n) const { K::kScalarMulScalarAdd<Narrow<double>, 1, fused> (A, s1, s2, out, n); }
void LYR_TIER_CLASS::vsMulsMulAdd (const float* A, float s1, const float* B, float s2, float* out, unsigned n) const { K::kScalarMulScalarMulAdd<Narrow<float>, 1, fused> (A, s1, B, s2, out, n); }
void LYR_TIER_CLASS::vsMulsMulAdd (const double* A, double s1, const double* B, double s2, double* out, unsigned n) const { K::kScalarMulScalarMulAdd<Narrow<double>, 1, fused> (A, s1, B, s2, out, n); }
void LYR_TIER_CLASS::vSubMul (const float* A, const float* B, const float* C, float* out, unsigned n) const { K::kSubMul<Narrow<float>, 2> (A, B, C, out, n); }
void LYR_TIER_CLASS::vSubMul (const double* A, const double* B, const double* C, double* out, unsigned n) const { K::kSubMul<Narrow<double>, 2> (A, B, C, out, n); }
void LYR_TIER_CLASS::vSubsMul (const float* A, const float* B, float s, float* out, unsigned n) const { K::kSubScalarMul<Narrow<float>, 1> (A, B, s, out, n); }
void LYR_TIER_CLASS::vSubsMul (const double* A, const double* B, double s, double* out, unsigned n) const { K::kSubScalarMul<Narrow<double>, 1> (A, B, s, out, n); }
void LYR_TIER_CLASS::vSq (float* data, unsigned n) const { K::kSquare<Vec<float>, 1> (data, data, n); }
void LYR_TIER_CLASS::vSq (double* data, unsigned n) const { K::kSquare<Vec<double>, 1> (data, data, n); }
void LYR_TIER_CLASS::vSq (const float* A, float* out, unsigned n) const { K::kSquare<Vec<float>, 1> (A, out, n); }
void LYR_TIER_CLASS::vSq (const double* A, double* out, unsigned n) const { K::kSquare<Vec<double>, 1> (A, out, n); }
void LYR_TIER_CLASS::vSwap (float* A, float* B, unsigned n) const { K::kSwap (A, B, n); }
void LYR_TIER_CLASS::vSwap (double* A, double* B, unsigned n) const { K::kSwap (A, B, n); }

//==============================================================================
// The other kernel families

#include "vector/tiers/DefineReductions.inl"
#include "vector/tiers/DefineComplex.inl"
#include "vector/tiers/DefineFilters.inl"
#include "vector/tiers/DefineLookup.inl"
