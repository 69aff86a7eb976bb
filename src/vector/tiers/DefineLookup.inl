// Lookup, threshold, shaping, sign-split, mid/side and sort kernels. Part of
// TierDefinitions.inl.
//
// Steps: vTabi, vTabiExtrp (two 512-bit float vectors), vThreshSignedConst and
// vSignSplit four vectors, vSixPointRead, vClipSignSplitOffset and vMidSide
// two, the other thresholds and the triangle shapers one.

void LYR_TIER_CLASS::vTabi (const float* x, float scale, float offset, const float* table, unsigned L, float* out, unsigned n) const { K::kTableLookup<Vec<float>, floatSteps (4, 2), fused> (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabi (const double* x, double scale, double offset, const double* table, unsigned L, double* out, unsigned n) const { K::kTableLookup<Vec<double>, 4, fused> (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabiExtrp (const float* x, float scale, float offset, const float* table, unsigned L, float* out, unsigned n) const { K::kTableLookupExtrapolated<Vec<float>, floatSteps (4, 2), fused> (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabiExtrp (const double* x, double scale, double offset, const double* table, unsigned L, double* out, unsigned n) const { K::kTableLookupExtrapolated<Vec<double>, 4, fused> (x, scale, offset, table, L, out, n); }
void LYR_TIER_CLASS::vTabiBlend (const double* x, double scale, double offset, const double* table, unsigned L, const double* other, double* inOut, unsigned n) const { K::kTableLookupBlend<Vec<double>, 4, fused> (x, scale, offset, table, L, other, inOut, n); }
void LYR_TIER_CLASS::vSixPointRead (const double* y, const double* positions, double lowest, double highest, double* out, unsigned n) const { K::kSixPointRead<Vec<double>, 4, 2> (y, positions, lowest, highest, out, n); }
void LYR_TIER_CLASS::vThreshold (const float* x, float thresh, float* out, unsigned n) const { K::kThreshold<Narrow<float>, 1> (x, thresh, out, n); }
void LYR_TIER_CLASS::vThreshold (const double* x, double thresh, double* out, unsigned n) const { K::kThreshold<Narrow<double>, 1> (x, thresh, out, n); }
void LYR_TIER_CLASS::vThreshSignedConst (const float* x, float thresh, float c, float* out, unsigned n) const { K::kThresholdToConstant<Narrow<float>, 4> (x, thresh, c, out, n); }
void LYR_TIER_CLASS::vThreshSignedConst (const double* x, double thresh, double c, double* out, unsigned n) const { K::kThresholdToConstant<Narrow<double>, 4> (x, thresh, c, out, n); }
void LYR_TIER_CLASS::vSignedThreshold (const float* x, float thresh, float* out, unsigned n) const { K::kSignedThreshold<Narrow<float>, 1> (x, thresh, out, n); }
void LYR_TIER_CLASS::vSignedThreshold (const double* x, double thresh, double* out, unsigned n) const { K::kSignedThreshold<Narrow<double>, 1> (x, thresh, out, n); }
void LYR_TIER_CLASS::vTri (const float* x, float a, float b, float* out, unsigned n) const { K::kTriangle<Narrow<float>, 1> (x, a, b, out, n); }
void LYR_TIER_CLASS::vTri (const double* x, double a, double b, double* out, unsigned n) const { K::kTriangle<Narrow<double>, 1> (x, a, b, out, n); }
void LYR_TIER_CLASS::vTriNorm (const float* x, float* out, unsigned n) const { K::kTriangleNormalised<Narrow<float>, 1> (x, out, n); }
void LYR_TIER_CLASS::vTriNorm (const double* x, double* out, unsigned n) const { K::kTriangleNormalised<Narrow<double>, 1> (x, out, n); }
void LYR_TIER_CLASS::vSignSplit (const float* x, float* pos, float* neg, unsigned n, bool negate) const { K::kSignSplit<Narrow<float>, 4> (x, pos, neg, n, negate); }
void LYR_TIER_CLASS::vSignSplit (const double* x, double* pos, double* neg, unsigned n, bool negate) const { K::kSignSplit<Narrow<double>, 4> (x, pos, neg, n, negate); }
unsigned LYR_TIER_CLASS::vClipSignSplitOffset (const double* x, double lo, double hi, double origin, double* first, double* second, unsigned n) const { return K::kClipSignSplitOffset<Vec<double>, 2> (x, lo, hi, origin, first, second, n); }
void LYR_TIER_CLASS::vMidSide (const float* a, const float* b, float* out1, float* out2, unsigned n, bool halve) const { K::kMidSide<Vec<float>, 2> (a, b, out1, out2, n, halve); }
void LYR_TIER_CLASS::vMidSide (const double* a, const double* b, double* out1, double* out2, unsigned n, bool halve) const { K::kMidSide<Vec<double>, 2> (a, b, out1, out2, n, halve); }
void LYR_TIER_CLASS::vSortIndex (const float* x, int* idx, unsigned n, bool ascending) const { K::kSortIndex (x, idx, n, ascending); }
void LYR_TIER_CLASS::vSortIndex (const double* x, int* idx, unsigned n, bool ascending) const { K::kSortIndex (x, idx, n, ascending); }
