#pragma once

/** Value types shared by the complex kernels, the FFT wrappers and the free
    vector functions. Plain aggregates: what they fix is the memory layout. */

/** One complex number; an array of them is interleaved re, im, re, im ... */
template <typename T>
struct LYRComplex
{
    T re;
    T im;
};

/** A split complex vector: element k is re[k] + i·im[k]. The pointers are not owned. */
template <typename T>
struct LYRSplitComplex
{
    T* re;
    T* im;
};

static_assert (sizeof (LYRComplex<float>) == 2 * sizeof (float));
static_assert (sizeof (LYRComplex<double>) == 2 * sizeof (double));
static_assert (sizeof (LYRSplitComplex<float>) == 2 * sizeof (float*));
