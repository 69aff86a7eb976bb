// Filter and resampling kernels (temporary per-element forms).

void LYR_TIER_CLASS::vBiquadProcess (double* data, unsigned n, const double* coeffs, double* state, unsigned sections) const { K::kBiquadPlain (data, n, coeffs, state, sections); }
void LYR_TIER_CLASS::vBiquadProcess (float* data, unsigned n, const float* coeffs, float* state, unsigned sections) const { K::kBiquadPlain (data, n, coeffs, state, sections); }
void LYR_TIER_CLASS::vConv (const float* A, int, const float* F, int strideF, float* C, int, unsigned N, unsigned P) const { K::kConvPlain (A, F, strideF, C, N, P); }
void LYR_TIER_CLASS::vConv (const double* A, int, const double* F, int strideF, double* C, int, unsigned N, unsigned P) const { K::kConvPlain (A, F, strideF, C, N, P); }
void LYR_TIER_CLASS::vDownsample (const float* A, int D, const float* F, unsigned P, float* C, unsigned N) const { K::kDownsamplePlain (A, D, F, P, C, N); }
void LYR_TIER_CLASS::vDownsample (const double* A, int D, const double* F, unsigned P, double* C, unsigned N) const { K::kDownsamplePlain (A, D, F, P, C, N); }
void LYR_TIER_CLASS::vDownsample2 (const float* A1, const float* A2, int D, const float* F, unsigned P, float* C1, float* C2, unsigned N) const { K::kDownsamplePlain (A1, D, F, P, C1, N); K::kDownsamplePlain (A2, D, F, P, C2, N); }
void LYR_TIER_CLASS::vDownsample2 (const double* A1, const double* A2, int D, const double* F, unsigned P, double* C1, double* C2, unsigned N) const { K::kDownsamplePlain (A1, D, F, P, C1, N); K::kDownsamplePlain (A2, D, F, P, C2, N); }
void LYR_TIER_CLASS::vInterpQuad (const float* Y, const float* X, float* out, unsigned n) const { K::kInterpQuadPlain (Y, X, out, n); }
void LYR_TIER_CLASS::vInterpQuad (const double* Y, const double* X, double* out, unsigned n) const { K::kInterpQuadPlain (Y, X, out, n); }
void LYR_TIER_CLASS::vPoly (const float* x, const float* c, unsigned m, float* out, unsigned n) const { K::kPolyPlain (x, c, m, out, n); }
void LYR_TIER_CLASS::vPoly (const double* x, const double* c, unsigned m, double* out, unsigned n) const { K::kPolyPlain (x, c, m, out, n); }
