#pragma once

/** Reading tables at computed positions. No allocation, no lock: fit for the
    audio thread.

    gather and the two interpolations take no table length and read the table
    without bounds: the caller keeps every position non-negative and inside
    the table (linear: trunc(p) + 1 inside it; quadratic: max(trunc(p), 1) + 1
    inside it). A NaN position or one beyond any index never reaches a
    conversion of the language: it is limited first (NaN as 0), so only the
    table read is the caller's to keep in bounds. */
namespace accelerate
{

/** out[i] = table[trunc(pos[i])] */
void gather (const float* table, const float* pos, float* out, unsigned n);
void gather (const double* table, const double* pos, double* out, unsigned n);

/** b = trunc(p), a = p − b: out[i] = table[b] + a · (table[b+1] − table[b]) */
void interpolateLinear (const float* table, const float* pos, float* out, unsigned n);
void interpolateLinear (const double* table, const double* pos, double* out, unsigned n);

/** b = max(trunc(p), 1), a = p − b: out[i] = (table[b−1] · (a² − a) +
    table[b+1] · (a² + a)) · 0.5 + table[b] · (1 − a²), the parabola through
    the points b−1, b, b+1 at offset a from b. */
void interpolateQuadratic (const float* table, const float* pos, float* out, unsigned n);
void interpolateQuadratic (const double* table, const double* pos, double* out, unsigned n);

/** Clamped linear lookup in a table of `length` entries at p = scale · x[i] +
    offset (product and sum rounded on their own): table[0] for p below 0,
    table[length − 1] for p at or above length − 1 and for NaN, otherwise
    table[q] + r · (table[q+1] − table[q]) with q = trunc(p), r = p − q. Only
    entries 0 … length − 1 are read, whatever the positions; length 0 reads and
    writes nothing. out may be x. */
void lookupClamped (const float* x, float scale, float offset, const float* table, unsigned length, float* out, unsigned n);

}
