#pragma once

/** idx = 0 … n−1 sorted by the keys x[idx[k]], ascending or descending, by an
    introspective sort (not stable). NaN keys are ordered after every number
    in both directions, so the comparison stays a strict weak order and the
    sort never leaves the index array.

    Sorting has no vector form, so every kernel tier calls this one copy,
    compiled for the baseline: the standard library's sorting templates are
    instantiated outside the tier objects, where a tier's instruction set
    could otherwise leak into code the linker shares. */
void LYRSortIndexByKeys (const float* x, int* idx, unsigned n, bool ascending);
void LYRSortIndexByKeys (const double* x, int* idx, unsigned n, bool ascending);
