// Reductions (accumulators per sum: sumSq 4; dotProduct and dotProduct2 2 for
// float, 4 for double) and the element-wise maxima. Part of
// TierDefinitions.inl.

void LYR_TIER_CLASS::mean (const float* A, float* out, unsigned n) const { K::kMean<Narrow<float>> (A, out, n); }
void LYR_TIER_CLASS::mean (const double* A, double* out, unsigned n) const { K::kMean<Narrow<double>> (A, out, n); }

// The tier's own sumSq, then the division.
void LYR_TIER_CLASS::meanSq (const float* A, float* out, unsigned n) const
{
    sumSq (A, out, n);
    *out = *out / float (n);
}

void LYR_TIER_CLASS::meanSq (const double* A, double* out, unsigned n) const
{
    sumSq (A, out, n);
    *out = *out / double (n);
}

void LYR_TIER_CLASS::sumSq (const float* A, float* out, unsigned n) const { K::kSumSq<Narrow<float>, 4, fused> (A, out, n); }
void LYR_TIER_CLASS::sumSq (const double* A, double* out, unsigned n) const { K::kSumSq<Narrow<double>, 4, fused> (A, out, n); }
void LYR_TIER_CLASS::dotProduct (const float* A, const float* B, float* out, unsigned n) const { K::kDotProduct<Vec<float>, 2, fused> (A, B, out, n); }
void LYR_TIER_CLASS::dotProduct (const double* A, const double* B, double* out, unsigned n) const { K::kDotProduct<Vec<double>, 4, fused> (A, B, out, n); }
void LYR_TIER_CLASS::dotProduct2 (const float* A, const float* B, const float* C, float* out1, float* out2, unsigned n) const { K::kDotProduct2<Vec<float>, 2, fused> (A, B, C, out1, out2, n); }
void LYR_TIER_CLASS::dotProduct2 (const double* A, const double* B, const double* C, double* out1, double* out2, unsigned n) const { K::kDotProduct2<Vec<double>, 4, fused> (A, B, C, out1, out2, n); }
void LYR_TIER_CLASS::vMax (const float* A, const float* B, float* out, unsigned n) const { K::kMax<Narrow<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vMax (const double* A, const double* B, double* out, unsigned n) const { K::kMax<Narrow<double>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vMaxMag (const float* A, const float* B, float* out, unsigned n) const { K::kMaxMag<Narrow<float>, 1> (A, B, out, n); }
void LYR_TIER_CLASS::vMaxMag (const double* A, const double* B, double* out, unsigned n) const { K::kMaxMag<Narrow<double>, 1> (A, B, out, n); }
