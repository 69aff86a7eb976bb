#pragma once

// The element-wise operations as plain loops, compiled twice: once kept
// scalar, once auto-vectorised for AVX (same formulas, no contraction).

namespace scalar_loops
{
void add (const float* a, const float* b, float* out, unsigned n);
void mul (const float* a, const float* b, float* out, unsigned n);
void scalarMul (const float* a, float s, float* out, unsigned n);
void mulAdd (const float* a, const float* b, const float* c, float* out, unsigned n);
void crossfade (const float* a, const float* b, const float* w, float* out, unsigned n);
}

namespace vectorised_loops
{
void add (const float* a, const float* b, float* out, unsigned n);
void mul (const float* a, const float* b, float* out, unsigned n);
void scalarMul (const float* a, float s, float* out, unsigned n);
void mulAdd (const float* a, const float* b, const float* c, float* out, unsigned n);
void crossfade (const float* a, const float* b, const float* w, float* out, unsigned n);
}
