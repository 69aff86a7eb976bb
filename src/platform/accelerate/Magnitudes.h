#pragma once

/** Euclidean lengths and complex products over whole arrays. No allocation,
    no lock: fit for the audio thread. */
namespace accelerate
{

/** out[i] = √(a[i]² + b[i]²), each square and the sum rounded on its own (so
    the squares may overflow to +∞ for magnitudes above about 1.8e19 in float
    and 1.3e154 in double). out may be a or b. */
void distance (const float* a, const float* b, float* out, unsigned n);
void distance (const double* a, const double* b, double* out, unsigned n);

/** (cr + i·ci)[k] = (ar + i·ai)[k] · (br + i·bi)[k]: real ar·br − ai·bi,
    imaginary ar·bi + ai·br, every product rounded before it is added. The
    outputs may be inputs. */
void complexMultiply (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n);
void complexMultiply (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n);

}
