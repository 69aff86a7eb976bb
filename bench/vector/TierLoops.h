#pragma once

// The benchmarked kernels as plain loops, one set per compilation: kept
// scalar (-O2 -fno-tree-vectorize), and auto-vectorised with each tier's
// instruction-set flags (-O3, no contraction, std::fma where the tier fuses).

struct TierLoops
{
    void (*add) (const float* a, const float* b, float* out, unsigned n);
    void (*scalarMul) (const float* a, float s, float* out, unsigned n);
    void (*crossfade) (const float* a, const float* b, const float* w, float* out, unsigned n);
    void (*scalarMulAdd) (const float* a, float s, const float* b, float* out, unsigned n);
    void (*poly4) (const float* x, const float* c, float* out, unsigned n);
    void (*signSplit) (const double* x, double* pos, double* neg, unsigned n);
    void (*tableLookup) (const double* x, double scale, double offset, const double* table, unsigned length, double* out, unsigned n);
    float (*dot) (const float* a, const float* b, unsigned n);
    float (*sumSq) (const float* a, unsigned n);
    void (*biquad) (double* data, unsigned n, const double* coeffs, double* state, unsigned sections);
    void (*complexMulAdd) (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n);
    void (*convolve) (const float* a, const float* f, float* out, unsigned n, unsigned taps);
    void (*dot2) (const float* a, const float* b, const float* c, float* out1, float* out2, unsigned n);
    void (*downsample) (const float* a, int factor, const float* f, unsigned taps, float* out, unsigned n);
    void (*tableLookupFloat) (const float* x, float scale, float offset, const float* table, unsigned length, float* out, unsigned n);
};

extern const TierLoops scalarLoops;  // -O2 -fno-tree-vectorize
extern const TierLoops sse41Loops;   // -O3 -msse4.1
extern const TierLoops avxLoops;     // -O3 -mavx
extern const TierLoops avxFmaLoops;  // -O3 -mavx -mfma
extern const TierLoops avx2FmaLoops; // -O3 -mavx2 -mfma
extern const TierLoops avx512fLoops; // -O3 -mavx512f -mfma
