/*
 * Both overloads fill idx with the identity permutation and sort only those indices through one
 * shared template, leaving the keys in x unmoved.
 */
#include "vector/LYRSortIndex.h"

#include <algorithm>
#include <cmath>

namespace
{
template <class T>
void sortIndexByKeys (const T* x, int* idx, unsigned n, bool ascending)
{
    for (unsigned k = 0; k < n; ++k)
        idx[k] = int (k);

    auto before = [x, ascending] (int i, int j) {
        const T a = x[i], b = x[j];
        // Testing a first makes two NaNs compare equivalent; keys {3, NaN, 1} ascending give idx
        // {2, 0, 1}.
        if (std::isnan (a))
            return false;
        if (std::isnan (b))
            return true;
        return ascending ? a < b : a > b;
    };
    std::sort (idx, idx + n, before);
}
} // namespace

void LYRSortIndexByKeys (const float* x, int* idx, unsigned n, bool ascending)
{
    sortIndexByKeys (x, idx, n, ascending);
}

void LYRSortIndexByKeys (const double* x, int* idx, unsigned n, bool ascending)
{
    sortIndexByKeys (x, idx, n, ascending);
}
