#pragma once

/** Running and sliding-window sums over whole arrays.

    No allocation, no lock: fit for the audio thread. */
namespace accelerate
{

/** out[0] = 0 and out[k] = out[k−1] + scale · x[k] for k = 1 … n−1, added in
    that order (x[0] is not read). out may be x. Nothing is touched for
    n = 0. */
void runningSum (const float* x, float scale, float* out, unsigned n);
void runningSum (const double* x, double scale, double* out, unsigned n);

/** out[k] = x[k] + x[k+1] + … + x[k+window−1] for k = 0 … n−1, each window
    summed on its own from its first element (no running update, so a large
    value leaving the window leaves no rounding behind). x holds
    n + window − 1 elements; window 0 gives zeros and reads nothing. out may
    be x. The cost is n · window additions, vectorised across outputs. */
void slidingWindowSum (const float* x, float* out, unsigned n, unsigned window);
void slidingWindowSum (const double* x, double* out, unsigned n, unsigned window);

}
