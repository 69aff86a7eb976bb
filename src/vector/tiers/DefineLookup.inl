// Lookup, threshold, shaping and sorting kernels (temporary per-element forms).

void LYR_TIER_CLASS::vTabi (const float* x, float scale, float offset, const float* table, unsigned L, float* out, unsigned n) const { K::kTabiPlain (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabi (const double* x, double scale, double offset, const double* table, unsigned L, double* out, unsigned n) const { K::kTabiPlain (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabiExtrp (const float* x, float scale, float offset, const float* table, unsigned L, float* out, unsigned n) const { K::kTabiExtrpPlain (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabiExtrp (const double* x, double scale, double offset, const double* table, unsigned L, double* out, unsigned n) const { K::kTabiExtrpPlain (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vThreshold (const float* x, float thresh, float* out, unsigned n) const { K::kThresholdPlain (x, thresh, out, n); }
void LYR_TIER_CLASS::vThreshold (const double* x, double thresh, double* out, unsigned n) const { K::kThresholdPlain (x, thresh, out, n); }
void LYR_TIER_CLASS::vThreshSignedConst (const float* x, float thresh, float c, float* out, unsigned n) const { K::kThreshSignedConstPlain (x, thresh, c, out, n); }
void LYR_TIER_CLASS::vThreshSignedConst (const double* x, double thresh, double c, double* out, unsigned n) const { K::kThreshSignedConstPlain (x, thresh, c, out, n); }
void LYR_TIER_CLASS::vSignedThreshold (const float* x, float thresh, float* out, unsigned n) const { K::kSignedThresholdPlain (x, thresh, out, n); }
void LYR_TIER_CLASS::vSignedThreshold (const double* x, double thresh, double* out, unsigned n) const { K::kSignedThresholdPlain (x, thresh, out, n); }
void LYR_TIER_CLASS::vTri (const float* x, float a, float b, float* out, unsigned n) const { K::kTriPlain (x, a, b, out, n); }
void LYR_TIER_CLASS::vTri (const double* x, double a, double b, double* out, unsigned n) const { K::kTriPlain (x, a, b, out, n); }
void LYR_TIER_CLASS::vTriNorm (const float* x, float* out, unsigned n) const { K::kTriNormPlain (x, out, n); }
void LYR_TIER_CLASS::vTriNorm (const double* x, double* out, unsigned n) const { K::kTriNormPlain (x, out, n); }
void LYR_TIER_CLASS::vSignSplit (const float* x, float* pos, float* neg, unsigned n, bool negate) const { K::kSignSplitPlain (x, pos, neg, n, negate); }
void LYR_TIER_CLASS::vSignSplit (const double* x, double* pos, double* neg, unsigned n, bool negate) const { K::kSignSplitPlain (x, pos, neg, n, negate); }
void LYR_TIER_CLASS::vMidSide (const float* a, const float* b, float* out1, float* out2, unsigned n, bool halve) const { K::kMidSidePlain (a, b, out1, out2, n, halve); }
void LYR_TIER_CLASS::vMidSide (const double* a, const double* b, double* out1, double* out2, unsigned n, bool halve) const { K::kMidSidePlain (a, b, out1, out2, n, halve); }
void LYR_TIER_CLASS::vSortIndex (const float* x, int* idx, unsigned n, bool ascending) const { K::kSortIndexPlain (x, idx, n, ascending); }
void LYR_TIER_CLASS::vSortIndex (const double* x, int* idx, unsigned n, bool ascending) const { K::kSortIndexPlain (x, idx, n, ascending); }
