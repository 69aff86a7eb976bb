#pragma once

/** Correlation and convolution of a signal with a short filter. No
    allocation, no lock: fit for the audio thread.

    For k = 0 … n−1: out[k·strideOut] = Σ over j = 0 … p−1 of
    a[(k + j)·strideA] · f[j·strideF], the products added to 0 one at a time in
    increasing j (each product rounded before it is added). A positive filter
    stride correlates; a filter pointer at its last tap with a negative stride
    convolves. a holds n + p − 1 elements at its stride. Strides are in
    elements; out must not overlap a or f. The cost is n · p multiply-adds,
    vectorised across outputs when a and out have unit strides. */
namespace accelerate
{

void convolve (const float* a, int strideA, const float* f, int strideF, float* out, int strideOut, unsigned n, unsigned p);
void convolve (const double* a, int strideA, const double* f, int strideF, double* out, int strideOut, unsigned n, unsigned p);

}
