// Filter and resampling kernels (temporary per-element forms).

template <class T>
void kBiquadPlain (T* data, unsigned n, const T* coeffs, T* state, unsigned sections)
{
    // With no sections the data passes through unchanged and state is not touched.
    if (n == 0 || sections == 0)
        return;
    for (unsigned i = 0; i < n; ++i)
    {
        T x = data[i];
        for (unsigned j = 0; j < sections; ++j)
        {
            // Each section owns six coefficients, of which c[3] is not read, and two state values
            // that carry over to the next call.
            const T* c = coeffs + 6 * j;
            T* s = state + 2 * j;
            const T y = c[0] * x + s[0];
            // Uses the previous s[1], so it must run before the line that replaces it.
            s[0] = (c[1] * x + s[1]) - c[4] * y;
            s[1] = c[2] * x - c[5] * y;
            x = y;
        }
        data[i] = x;
    }
}

template <class T>
void kConvPlain (const T* A, const T* F, int strideF, T* C, unsigned N, unsigned P)
{
    // Reads A up to index N + P - 2. A negative strideF walks the filter backwards, so F must then
    // point at its last tap.
    for (unsigned k = 0; k < N; ++k)
    {
        T s = T (0);
        for (unsigned p = 0; p < P; ++p)
            s = s + A[k + p] * F[std::ptrdiff_t (p) * strideF];
        C[k] = s;
    }
}

template <class T>
void kDownsamplePlain (const T* A, int D, const T* F, unsigned P, T* C, unsigned N)
{
    // The input window moves D samples per output: with D = 2 and P = 3, C[1] uses A[2] to A[4].
    for (unsigned k = 0; k < N; ++k)
    {
        T s = T (0);
        for (unsigned p = 0; p < P; ++p)
            s = s + A[std::ptrdiff_t (k) * D + p] * F[p];
        C[k] = s;
    }
}

template <class T>
void kInterpQuadPlain (const T* Y, const T* X, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T x = X[i];
        const T t = roundToZero (x);
        // At least 1, so Y[k - 1] exists; x = 0.25 uses k = 1 and f = -0.75. Nothing limits k
        // above, so Y must reach k + 1.
        const int k = t >= T (1) ? int (t) : 1;
        const T f = x - T (k);
        const T f2 = f * f;
        // The parabola through three neighbours: f = -1, 0 and 1 give exactly Y[k - 1], Y[k] and
        // Y[k + 1] as weights.
        out[i] = T (0.5) * ((f2 - f) * Y[k - 1] + (f + f2) * Y[k + 1]) + (T (1) - f2) * Y[k];
    }
}

template <class T>
void kPolyPlain (const T* x, const T* c, unsigned m, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        // Without coefficients, c[m - 1] would have no valid index.
        if (m == 0)
        {
            out[i] = T (0);
            continue;
        }
        const T xi = x[i];
        // Coefficients run from the highest power down to the constant: 2, 3, 4 at x = 2 gives 4 +
        // 6 + 8 = 18.
        T acc = c[m - 1];
        T pw = xi;
        for (unsigned k = 1; k < m; ++k)
        {
            acc = acc + pw * c[m - 1 - k];
            pw = pw * xi;
        }
        out[i] = acc;
    }
}
