// Filter and resampling kernels. Part of TierDefinitions.inl.
//
// vConv sums in lanes of the 256-bit (or narrower) vector, vDownsample in
// lanes of the tier's own; vInterpQuad takes blocks of four vectors, vPoly
// one vector at a time, vRampCubic two.

void LYR_TIER_CLASS::vBiquadProcess (double* data, unsigned n, const double* coeffs, double* state, unsigned sections) const { K::kBiquadCascade<fused> (data, n, coeffs, state, sections); }
void LYR_TIER_CLASS::vBiquadProcess (float* data, unsigned n, const float* coeffs, float* state, unsigned sections) const { K::kBiquadCascade<fused> (data, n, coeffs, state, sections); }
void LYR_TIER_CLASS::vBiquadProcessPair (double* data0, double* data1, unsigned n, const double* coeffs0, const double* coeffs1, double* state0, double* state1, unsigned sections) const { K::kBiquadCascadePair<Narrow<double>, fused> (data0, data1, n, coeffs0, coeffs1, state0, state1, sections); }
void LYR_TIER_CLASS::vBiquadProcessQuad (double* const* data, unsigned n, const double* const* coeffs, double* const* state, unsigned sections) const { K::kBiquadCascadeQuad<Narrow<double>, fused> (data, n, coeffs, state, sections); }

void LYR_TIER_CLASS::vConv (const float* A, int, const float* F, int strideF, float* C, int, unsigned N, unsigned P) const { K::kConvolve<Narrow<float>, fused> (A, F, strideF, C, N, P); }
void LYR_TIER_CLASS::vConv (const double* A, int, const double* F, int strideF, double* C, int, unsigned N, unsigned P) const { K::kConvolve<Narrow<double>, fused> (A, F, strideF, C, N, P); }

void LYR_TIER_CLASS::vDownsample (const float* A, int D, const float* F, unsigned P, float* C, unsigned N) const { K::kDecimate<Vec<float>, fused> (A, D, F, P, C, N); }
void LYR_TIER_CLASS::vDownsample (const double* A, int D, const double* F, unsigned P, double* C, unsigned N) const { K::kDecimate<Vec<double>, fused> (A, D, F, P, C, N); }

void LYR_TIER_CLASS::vDownsample2 (const float* A1, const float* A2, int D, const float* F, unsigned P, float* C1, float* C2, unsigned N) const
{
    K::kDecimate<Vec<float>, fused> (A1, D, F, P, C1, N);
    K::kDecimate<Vec<float>, fused> (A2, D, F, P, C2, N);
}

void LYR_TIER_CLASS::vDownsample2 (const double* A1, const double* A2, int D, const double* F, unsigned P, double* C1, double* C2, unsigned N) const
{
    K::kDecimate<Vec<double>, fused> (A1, D, F, P, C1, N);
    K::kDecimate<Vec<double>, fused> (A2, D, F, P, C2, N);
}

void LYR_TIER_CLASS::vInterpQuad (const float* Y, const float* X, float* out, unsigned n) const { K::kInterpolateQuadratic<Narrow<float>, 4, fused> (Y, X, out, n); }
void LYR_TIER_CLASS::vInterpQuad (const double* Y, const double* X, double* out, unsigned n) const { K::kInterpolateQuadratic<Narrow<double>, 4, fused> (Y, X, out, n); }

void LYR_TIER_CLASS::vPoly (const float* x, const float* c, unsigned m, float* out, unsigned n) const { K::kPolynomial<Vec<float>, fused> (x, c, m, out, n); }
void LYR_TIER_CLASS::vPoly (const double* x, const double* c, unsigned m, double* out, unsigned n) const { K::kPolynomial<Vec<double>, fused> (x, c, m, out, n); }
void LYR_TIER_CLASS::vRampCubic (float start, float increment, const float* c, float lo, float hi, float* out, unsigned n) const { K::kRampCubic<Vec<float>, 2> (start, increment, c, lo, hi, out, n); }
void LYR_TIER_CLASS::vRampCubic (double start, double increment, const double* c, double lo, double hi, double* out, unsigned n) const { K::kRampCubic<Vec<double>, 2> (start, increment, c, lo, hi, out, n); }
