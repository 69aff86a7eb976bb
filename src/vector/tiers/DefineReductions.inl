// Reduction kernels (temporary per-element forms).

void LYR_TIER_CLASS::mean (const float* A, float* out, unsigned n) const { K::kMeanPlain (A, out, n); }
void LYR_TIER_CLASS::mean (const double* A, double* out, unsigned n) const { K::kMeanPlain (A, out, n); }
void LYR_TIER_CLASS::meanSq (const float* A, float* out, unsigned n) const { sumSq (A, out, n); *out = *out / float (n); }
void LYR_TIER_CLASS::meanSq (const double* A, double* out, unsigned n) const { sumSq (A, out, n); *out = *out / double (n); }
void LYR_TIER_CLASS::sumSq (const float* A, float* out, unsigned n) const { K::kSumSqPlain (A, out, n); }
void LYR_TIER_CLASS::sumSq (const double* A, double* out, unsigned n) const { K::kSumSqPlain (A, out, n); }
void LYR_TIER_CLASS::dotProduct (const float* A, const float* B, float* out, unsigned n) const { K::kDotPlain (A, B, out, n); }
void LYR_TIER_CLASS::dotProduct (const double* A, const double* B, double* out, unsigned n) const { K::kDotPlain (A, B, out, n); }
void LYR_TIER_CLASS::dotProduct2 (const float* A, const float* B, const float* C, float* out1, float* out2, unsigned n) const { K::kDotPlain (C, A, out1, n); K::kDotPlain (C, B, out2, n); }
void LYR_TIER_CLASS::dotProduct2 (const double* A, const double* B, const double* C, double* out1, double* out2, unsigned n) const { K::kDotPlain (C, A, out1, n); K::kDotPlain (C, B, out2, n); }
void LYR_TIER_CLASS::vMax (const float* A, const float* B, float* out, unsigned n) const { K::kMaxPlain (A, B, out, n); }
void LYR_TIER_CLASS::vMax (const double* A, const double* B, double* out, unsigned n) const { K::kMaxPlain (A, B, out, n); }
void LYR_TIER_CLASS::vMaxMag (const float* A, const float* B, float* out, unsigned n) const { K::kMaxMagPlain (A, B, out, n); }
void LYR_TIER_CLASS::vMaxMag (const double* A, const double* B, double* out, unsigned n) const { K::kMaxMagPlain (A, B, out, n); }
