// Compiled with -mfma.

#include "HardwareFma.h"

#include <immintrin.h>

namespace tiermodels
{
float hardwareFma (float x, float y, float z)
{
    // Only lane 0 carries data; _mm_set_ss zeroes the upper lanes, so their 0·0 + 0 raises no
    // exception flag.
    return _mm_cvtss_f32 (_mm_fmadd_ss (_mm_set_ss (x), _mm_set_ss (y), _mm_set_ss (z)));
}

double hardwareFma (double x, double y, double z)
{
    return _mm_cvtsd_f64 (_mm_fmadd_sd (_mm_set_sd (x), _mm_set_sd (y), _mm_set_sd (z)));
}
} // namespace tiermodels
