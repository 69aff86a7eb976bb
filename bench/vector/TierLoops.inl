// Loop bodies of TierLoops.h. Included once per compilation inside a
// namespace of its own, after `constexpr bool fused` (whether products are
// fused as the tier fuses them). No include guard.

template <class T>
T mad (T a, T b, T c)
{
    if constexpr (fused)
        return std::fma (a, b, c);
    else
        return a * b + c;
}

void add (const float* a, const float* b, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = a[i] + b[i];
}

void scalarMul (const float* a, float s, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = s * a[i];
}

void crossfade (const float* a, const float* b, const float* w, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = mad (-b[i], w[i], mad (a[i], w[i], b[i]));
}

void scalarMulAdd (const float* a, float s, const float* b, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = mad (a[i], s, b[i]);
}

void poly4 (const float* x, const float* c, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        float p = c[3], q = x[i];
        for (int k = 2; k >= 0; --k)
        {
            p = mad (q, c[k], p);
            q = q * x[i];
        }
        out[i] = p;
    }
}

void signSplit (const double* x, double* pos, double* neg, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const bool nonNegative = x[i] >= 0.0;
        pos[i] = nonNegative ? x[i] : 0.0;
        neg[i] = nonNegative ? 0.0 : x[i];
    }
}

template <class T>
void lookUp (const T* x, T scale, T offset, const T* table, unsigned length, T* out, unsigned n)
{
    const T last = T (length - 1);
    for (unsigned i = 0; i < n; ++i)
    {
        const T p = mad (x[i], scale, offset);
        if (p < T (0))
            out[i] = table[0];
        else if (p < last)
        {
            const auto q = unsigned (p);
            const T f = p - T (q);
            out[i] = mad (T (1) - f, table[q], f * table[q + 1]);
        }
        else
            out[i] = table[length - 1];
    }
}

void tableLookup (const double* x, double scale, double offset, const double* table, unsigned length, double* out, unsigned n)
{
    lookUp (x, scale, offset, table, length, out, n);
}

void tableLookupFloat (const float* x, float scale, float offset, const float* table, unsigned length, float* out, unsigned n)
{
    lookUp (x, scale, offset, table, length, out, n);
}

float dot (const float* a, const float* b, unsigned n)
{
    float s = 0.0f;
    for (unsigned i = 0; i < n; ++i) s = mad (a[i], b[i], s);
    return s;
}

float sumSq (const float* a, unsigned n)
{
    float s = 0.0f;
    for (unsigned i = 0; i < n; ++i) s = mad (a[i], a[i], s);
    return s;
}

void biquad (double* data, unsigned n, const double* coeffs, double* state, unsigned sections)
{
    for (unsigned i = 0; i < n; ++i)
    {
        double x = data[i];
        for (unsigned j = 0; j < sections; ++j)
        {
            const double* c = coeffs + 6 * j;
            double* s = state + 2 * j;
            const double y = mad (c[0], x, s[0]);
            s[0] = mad (-c[4], y, mad (c[1], x, s[1]));
            s[1] = mad (c[2], x, -(c[5] * y));
            x = y;
        }
        data[i] = x;
    }
}

void complexMulAdd (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const float re = mad (ar[i], br[i], mad (-ai[i], bi[i], cr[i]));
        const float im = mad (ar[i], bi[i], mad (ai[i], br[i], ci[i]));
        cr[i] = re;
        ci[i] = im;
    }
}

void convolve (const float* a, const float* f, float* out, unsigned n, unsigned taps)
{
    for (unsigned k = 0; k < n; ++k)
    {
        float s = 0.0f;
        for (unsigned p = 0; p < taps; ++p) s = mad (a[k + p], f[p], s);
        out[k] = s;
    }
}

void dot2 (const float* a, const float* b, const float* c, float* out1, float* out2, unsigned n)
{
    float s1 = 0.0f, s2 = 0.0f;
    for (unsigned i = 0; i < n; ++i)
    {
        s1 = mad (a[i], c[i], s1);
        s2 = mad (b[i], c[i], s2);
    }
    *out1 = s1;
    *out2 = s2;
}

void downsample (const float* a, int factor, const float* f, unsigned taps, float* out, unsigned n)
{
    for (unsigned k = 0; k < n; ++k)
    {
        float s = 0.0f;
        for (unsigned p = 0; p < taps; ++p) s = mad (a[size_t (k) * unsigned (factor) + p], f[p], s);
        out[k] = s;
    }
}

const TierLoops loops { add, scalarMul, crossfade, scalarMulAdd, poly4, signSplit, tableLookup, dot, sumSq, biquad, complexMulAdd, convolve, dot2, downsample, tableLookupFloat };
