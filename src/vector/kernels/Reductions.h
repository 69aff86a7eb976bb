// Reduction kernels (temporary per-element forms).

template <class T>
void kSumSqPlain (const T* A, T* out, unsigned n)
{
    // Adds strictly in index order, which fixes the rounding; an empty array gives 0.
    T s = T (0);
    for (unsigned i = 0; i < n; ++i)
        s = A[i] * A[i] + s;
    *out = s;
}

// n must not be 0, or the division is 0 / 0 and yields NaN.
template <class T>
void kMeanPlain (const T* A, T* out, unsigned n)
{
    T s = T (0);
    for (unsigned i = 0; i < n; ++i)
        s = s + A[i];
    *out = s / T (n);
}

template <class T>
void kDotPlain (const T* A, const T* B, T* out, unsigned n)
{
    T s = T (0);
    for (unsigned i = 0; i < n; ++i)
        s = A[i] * B[i] + s;
    *out = s;
}

template <class T>
void kMaxPlain (const T* A, const T* B, T* out, unsigned n)
{
    // If either operand is NaN the comparison fails and B[i] is taken.
    for (unsigned i = 0; i < n; ++i)
        out[i] = A[i] > B[i] ? A[i] : B[i];
}

// Stores the larger absolute value, not the signed element: -3 and 2 give 3.
template <class T>
void kMaxMagPlain (const T* A, const T* B, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T a = clearSign (A[i]);
        const T b = clearSign (B[i]);
        out[i] = a > b ? a : b;
    }
}
