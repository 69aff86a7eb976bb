// Filter and resampling kernels: the biquad cascade, FIR correlation and
// decimation, quadratic table interpolation and polynomial evaluation.
// Included inside a tier namespace after Pattern.inl and Reductions.inl; no
// include guard.

//==============================================================================
// Biquad cascade

/** One transposed direct form II section: y = b0·x + s1,
    s1 = (b1·x + s2) − a1·y, s2 = b2·x − a2·y. Where the tier fuses:
    y = fma(x, b0, s1), s1 = fma(x, b1, s2) − a1·y with the subtraction fused,
    s2 = fma(b2, x, −(a2·y)) with a2·y rounded first. */
template <bool Fused, class T>
struct BiquadSection
{
    T b0, b1, b2, a1, a2;
    T s1, s2;

    void load (const T* c, const T* state)
    {
        b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[4], a2 = c[5];
        s1 = state[0], s2 = state[1];
    }

    T next (T x)
    {
        const T y = mulAdd<Fused> (x, b0, s1);
        s1 = negMulAdd<Fused> (a1, y, mulAdd<Fused> (x, b1, s2));
        s2 = mulSub<Fused> (b2, x, a2 * y);
        return y;
    }
};

/** Up to Sections sections, sample by sample, their state in registers. */
template <bool Fused, unsigned Sections, class T>
inline void runBiquadGroup (T* data, unsigned n, const T* coeffs, T* state)
{
    BiquadSection<Fused, T> section[Sections];
    for (unsigned j = 0; j < Sections; ++j)
        section[j].load (coeffs + 6 * j, state + 2 * j);

    for (unsigned i = 0; i < n; ++i)
    {
        T x = data[i];
        for (unsigned j = 0; j < Sections; ++j)
            x = section[j].next (x);
        data[i] = x;
    }

    for (unsigned j = 0; j < Sections; ++j)
    {
        state[2 * j] = section[j].s1;
        state[2 * j + 1] = section[j].s2;
    }
}

/** The cascade, one sample at a time through every section. Each section
    depends only on its own state and on the output of the one before, so a
    long cascade runs as consecutive groups of up to four sections over the
    block, with the same values. */
template <bool Fused, class T>
void kBiquadCascade (T* data, unsigned n, const T* coeffs, T* state, unsigned sections)
{
    if (n == 0 || sections == 0)
        return;

    for (unsigned first = 0; first < sections; first += 4)
    {
        const T* c = coeffs + 6 * std::size_t (first);
        T* s = state + 2 * std::size_t (first);
        switch (smallerCount (sections - first, 4u))
        {
            case 1: runBiquadGroup<Fused, 1> (data, n, c, s); break;
            case 2: runBiquadGroup<Fused, 2> (data, n, c, s); break;
            case 3: runBiquadGroup<Fused, 3> (data, n, c, s); break;
            default: runBiquadGroup<Fused, 4> (data, n, c, s); break;
        }
    }
}

/** Two cascades, each with its own coefficients and state, run side by side:
    channel 0 in lane 0 of V and channel 1 in lane 1, so that each sample of
    both goes through its sections at once. Every lane computes what
    kBiquadCascade computes for its channel alone, operation for operation;
    both cascades have the same number of sections. */
template <class V, bool Fused, unsigned Sections, class T>
inline void runBiquadPairGroup (T* data0, T* data1, unsigned n, const T* coeffs0, const T* coeffs1, T* state0,
                                T* state1)
{
    BiquadSection<Fused, V> section[Sections];
    for (unsigned j = 0; j < Sections; ++j)
    {
        const T* c0 = coeffs0 + 6 * j;
        const T* c1 = coeffs1 + 6 * j;
        BiquadSection<Fused, V>& s = section[j];
        s.b0 = V::setPair (c0[0], c1[0]);
        s.b1 = V::setPair (c0[1], c1[1]);
        s.b2 = V::setPair (c0[2], c1[2]);
        s.a1 = V::setPair (c0[4], c1[4]);
        s.a2 = V::setPair (c0[5], c1[5]);
        s.s1 = V::setPair (state0[2 * j], state1[2 * j]);
        s.s2 = V::setPair (state0[2 * j + 1], state1[2 * j + 1]);
    }

    T lanes[V::lanes];
    for (unsigned i = 0; i < n; ++i)
    {
        V x = V::setPair (data0[i], data1[i]);
        for (unsigned j = 0; j < Sections; ++j)
            x = section[j].next (x);
        V::storeu (lanes, x);
        data0[i] = lanes[0];
        data1[i] = lanes[1];
    }

    for (unsigned j = 0; j < Sections; ++j)
    {
        V::storeu (lanes, section[j].s1);
        state0[2 * j] = lanes[0];
        state1[2 * j] = lanes[1];
        V::storeu (lanes, section[j].s2);
        state0[2 * j + 1] = lanes[0];
        state1[2 * j + 1] = lanes[1];
    }
}

/** Both cascades in groups of up to four sections, as kBiquadCascade. */
template <class V, bool Fused, class T>
void kBiquadCascadePair (T* data0, T* data1, unsigned n, const T* coeffs0, const T* coeffs1, T* state0, T* state1,
                         unsigned sections)
{
    if (n == 0 || sections == 0)
        return;

    for (unsigned first = 0; first < sections; first += 4)
    {
        const std::size_t c = 6 * std::size_t (first), s = 2 * std::size_t (first);
        auto run = [&] (auto group) {
            runBiquadPairGroup<V, Fused, decltype (group)::value> (data0, data1, n, coeffs0 + c, coeffs1 + c,
                                                                   state0 + s, state1 + s);
        };
        switch (smallerCount (sections - first, 4u))
        {
            case 1: run (KnownCount<1> {}); break;
            case 2: run (KnownCount<2> {}); break;
            case 3: run (KnownCount<3> {}); break;
            default: run (KnownCount<4> {}); break;
        }
    }
}

/** Four cascades, each with its own coefficients and state, run side by side,
    channel k in lane k of V, with the same number of sections; every lane
    computes what kBiquadCascade computes for its channel alone, operation for
    operation. */
template <class V, bool Fused, unsigned Sections, class T>
inline void runBiquadQuadGroup (T* const* data, unsigned n, const T* const* coeffs, T* const* state,
                                std::size_t firstCoefficient, std::size_t firstState)
{
    auto across = [] (auto value) { return V::setQuad (value (0), value (1), value (2), value (3)); };

    BiquadSection<Fused, V> section[Sections];
    for (unsigned j = 0; j < Sections; ++j)
    {
        const std::size_t c = firstCoefficient + 6 * j, s = firstState + 2 * j;
        BiquadSection<Fused, V>& q = section[j];
        q.b0 = across ([&] (int k) { return coeffs[k][c]; });
        q.b1 = across ([&] (int k) { return coeffs[k][c + 1]; });
        q.b2 = across ([&] (int k) { return coeffs[k][c + 2]; });
        q.a1 = across ([&] (int k) { return coeffs[k][c + 4]; });
        q.a2 = across ([&] (int k) { return coeffs[k][c + 5]; });
        q.s1 = across ([&] (int k) { return state[k][s]; });
        q.s2 = across ([&] (int k) { return state[k][s + 1]; });
    }

    T* const d0 = data[0];
    T* const d1 = data[1];
    T* const d2 = data[2];
    T* const d3 = data[3];
    T lanes[V::lanes];
    for (unsigned i = 0; i < n; ++i)
    {
        V x = V::setQuad (d0[i], d1[i], d2[i], d3[i]);
        for (unsigned j = 0; j < Sections; ++j)
            x = section[j].next (x);
        V::storeu (lanes, x);
        d0[i] = lanes[0];
        d1[i] = lanes[1];
        d2[i] = lanes[2];
        d3[i] = lanes[3];
    }

    for (unsigned j = 0; j < Sections; ++j)
    {
        const std::size_t s = firstState + 2 * j;
        V::storeu (lanes, section[j].s1);
        for (int k = 0; k < 4; ++k)
            state[k][s] = lanes[k];
        V::storeu (lanes, section[j].s2);
        for (int k = 0; k < 4; ++k)
            state[k][s + 1] = lanes[k];
    }
}

/** Four cascades with the same number of sections: in the four lanes of V in
    groups of up to four sections, or as two pairs where V holds fewer lanes. */
template <class V, bool Fused, class T>
void kBiquadCascadeQuad (T* const* data, unsigned n, const T* const* coeffs, T* const* state, unsigned sections)
{
    if constexpr (V::lanes < 4)
    {
        kBiquadCascadePair<V, Fused> (data[0], data[1], n, coeffs[0], coeffs[1], state[0], state[1], sections);
        kBiquadCascadePair<V, Fused> (data[2], data[3], n, coeffs[2], coeffs[3], state[2], state[3], sections);
    }
    else
    {
        if (n == 0 || sections == 0)
            return;

        for (unsigned first = 0; first < sections; first += 4)
        {
            const std::size_t c = 6 * std::size_t (first), s = 2 * std::size_t (first);
            auto run = [&] (auto group) {
                runBiquadQuadGroup<V, Fused, decltype (group)::value> (data, n, coeffs, state, c, s);
            };
            switch (smallerCount (sections - first, 4u))
            {
                case 1: run (KnownCount<1> {}); break;
                case 2: run (KnownCount<2> {}); break;
                case 3: run (KnownCount<3> {}); break;
                default: run (KnownCount<4> {}); break;
            }
        }
    }
}

//==============================================================================
// FIR sums: correlation (vConv) and decimation (vDownsample)

/** C[o] = Σ_p A[o·inputStep + p] · F[p·filterStride] for o < N.

    With N ≥ W (W = V::lanes) the first ⌊N/W⌋·W outputs go W at a time: each
    output sums its taps below ⌊P/W⌋·W in W lanes (lane k takes the taps
    p ≡ k mod W in increasing p), sums the lanes pairwise, then adds the
    remaining taps one at a time. The other outputs add their P products one at
    a time from 0. Every addition of a product is fused where the tier fuses.
    The signal and the filter are read with unaligned vector loads; with
    filter stride −1 the filter is read backwards from F. */
template <class V, bool Fused, class T>
void firSums (const T* A, std::ptrdiff_t inputStep, const T* F, int filterStride, T* C, unsigned N, unsigned P)
{
    constexpr unsigned W = V::lanes;
    const bool blockedFilter = filterStride == 1 || filterStride == -1;
    const unsigned blockedOutputs = blockedFilter && N >= W ? mainPartLength<W> (N) : 0;
    const unsigned laneTaps = mainPartLength<W> (P);

    auto filterTap = [&] (unsigned p) { return F[std::ptrdiff_t (p) * filterStride]; };
    auto filterVector = [&] (unsigned p0) {
        return filterStride == 1 ? V::loadu (F + p0) : V::reverse (V::loadu (F - std::ptrdiff_t (p0) - std::ptrdiff_t (W - 1)));
    };

    for (unsigned o0 = 0; o0 < blockedOutputs; o0 += W)
    {
        V lanes[W];
        for (unsigned w = 0; w < W; ++w)
            lanes[w] = V::set1 (T (0));

        for (unsigned p0 = 0; p0 < laneTaps; p0 += W)
        {
            const V f = filterVector (p0);
            for (unsigned w = 0; w < W; ++w)
                lanes[w] = mulAdd<Fused> (V::loadu (A + std::ptrdiff_t (o0 + w) * inputStep + p0), f, lanes[w]);
        }

        for (unsigned w = 0; w < W; ++w)
        {
            const T* a = A + std::ptrdiff_t (o0 + w) * inputStep;
            T sum = laneSum (lanes[w]);
            for (unsigned p = laneTaps; p < P; ++p)
                sum = mulAdd<Fused> (a[p], filterTap (p), sum);
            C[o0 + w] = sum;
        }
    }

    for (unsigned o = blockedOutputs; o < N; ++o)
    {
        const T* a = A + std::ptrdiff_t (o) * inputStep;
        T sum = T (0);
        for (unsigned p = 0; p < P; ++p)
            sum = mulAdd<Fused> (a[p], filterTap (p), sum);
        C[o] = sum;
    }
}

/** Correlation with F (filter stride +1) or convolution with the filter
    ending at F (stride −1). The signal and output strides are not used: A and
    C are contiguous. A filter stride other than ±1 sums every output one tap
    at a time through the strided filter. */
template <class V, bool Fused, class T>
void kConvolve (const T* A, const T* F, int filterStride, T* C, unsigned N, unsigned P)
{
    firSums<V, Fused> (A, 1, F, filterStride, C, N, P);
}

/** C[o] = Σ_p A[o·D + p] · F[p]. */
template <class V, bool Fused, class T>
void kDecimate (const T* A, int D, const T* F, unsigned P, T* C, unsigned N)
{
    firSums<V, Fused> (A, D, F, 1, C, N, P);
}

//==============================================================================
// Quadratic interpolation

/** k = trunc(x) raised to 1 when below 1 (NaN gives 1), as T. */
template <class X>
inline X interpolationBase (X x)
{
    return keepIfGreater (roundToZero (x), splat<X> (1));
}

/** Blocks of 4 vectors compute (Y[k] − f²·Y[k]) + ½·((f² − f)·Y[k−1] +
    (f + f²)·Y[k+1]); the elements after the last block compute
    ½·((f² − f)·Y[k−1] + (f + f²)·Y[k+1]) + (1 − f²)·Y[k]. The table entries
    are fetched one by one. */
template <class V, int U, bool Fused, class T>
void kInterpolateQuadratic (const T* Y, const T* X, T* out, unsigned n)
{
    constexpr unsigned lanes = V::lanes;
    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            int at[lanes], below[lanes], above[lanes];
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * lanes;
                const V x = Access::template load<V> (X + j);
                const V k = interpolationBase (x);
                V::truncToInts (k, at);
                for (unsigned l = 0; l < lanes; ++l)
                {
                    below[l] = int (unsigned (at[l]) - 1u);
                    above[l] = int (unsigned (at[l]) + 1u);
                }
                const V yBelow = V::fetch (Y, below), yAt = V::fetch (Y, at), yAbove = V::fetch (Y, above);
                const V f = x - k;
                const V f2 = f * f;
                const V sides = mulAdd<Fused> (f2 - f, yBelow, (f + f2) * yAbove);
                const V centre = negMulAdd<Fused> (f2, yAt, yAt);
                Access::store (out + j, mulAdd<Fused> (sides, V::set1 (T (0.5)), centre));
            }
        },
        [&] (unsigned i) {
            const T x = X[i];
            const T k = interpolationBase (x);
            const std::ptrdiff_t q = static_cast<std::ptrdiff_t> (k);
            const T f = x - k;
            const T f2 = f * f;
            const T sides = mulAdd<Fused> (f2 - f, Y[q - 1], (f + f2) * Y[q + 1]);
            out[i] = mulAdd<Fused> (sides, T (0.5), (T (1) - f2) * Y[q]);
        },
        Y, X, out);
}

//==============================================================================
// Polynomial

/** out[i] = Σ_k c[m−1−k]·x[i]^k from the constant term upward:
    acc = c[m−1], pw = x; then acc = acc + pw·c[m−1−k], pw = pw·x.
    coefficient(k) gives c[m−1−k] in the operand type; m is an unsigned or
    a compile-time constant (then the loop unrolls). */
template <bool Fused, class X, class Count, class Coefficient>
inline X powerSum (X x, Count m, Coefficient&& coefficient)
{
    X acc = coefficient (0u);
    X pw = x;
    for (unsigned k = 1; k < m; ++k)
    {
        acc = mulAdd<Fused> (pw, coefficient (k), acc);
        pw = pw * x;
    }
    return acc;
}

/** Up to this many coefficients are broadcast into vectors once per call;
    longer polynomials broadcast each coefficient where it is used. */
inline constexpr unsigned polyWorkingCoefficients = 64;

/** m = 1 fills the output with c[0] without reading x; m = 0 writes zeros. */
template <class V, bool Fused, class T>
void kPolynomial (const T* x, const T* c, unsigned m, T* out, unsigned n)
{
    if (m <= 1)
    {
        const T value = m == 1 ? c[0] : T (0);
        for (unsigned i = 0; i < n; ++i)
            out[i] = value;
        return;
    }

    auto scalarCoefficient = [c, m] (unsigned k) { return c[m - 1 - k]; };

    if (m <= polyWorkingCoefficients)
    {
        V working[polyWorkingCoefficients];
        for (unsigned k = 0; k < m; ++k)
            working[k] = V::set1 (c[m - 1 - k]);
        auto vectorCoefficient = [&working] (unsigned k) { return working[k]; };

        // The common short polynomials (the easing ramps' cubics) with their
        // count known to the compiler; the same operations in the same order.
        auto run = [&] (auto count) {
            mapArrays<V, 1> ([&] (V xv) { return powerSum<Fused> (xv, count, vectorCoefficient); },
                             [&] (T xs) { return powerSum<Fused> (xs, count, scalarCoefficient); },
                             n, out, x);
        };
        switch (m)
        {
            case 2: run (KnownCount<2> {}); break;
            case 3: run (KnownCount<3> {}); break;
            case 4: run (KnownCount<4> {}); break;
            default: run (m); break;
        }
    }
    else
    {
        auto broadcastCoefficient = [c, m] (unsigned k) { return V::set1 (c[m - 1 - k]); };
        mapArrays<V, 1> ([&] (V xv) { return powerSum<Fused> (xv, m, broadcastCoefficient); },
                         [&] (T xs) { return powerSum<Fused> (xs, m, scalarCoefficient); },
                         n, out, x);
    }
}

/** The cubic c[0] + c[1]·u + c[2]·u² + c[3]·u³ along the ramp u = start +
    k·increment, k = 0 … n − 1 (k·increment rounded, then added): the powers
    u, u·u and u²·u, each term's product rounded and the terms added in that
    order, never fused, so that every tier gives the scalar formula's values.
    Each value v is then bounded: v < lo gives lo, then v > hi gives hi (NaN
    stays, and bounds of −∞ and +∞ leave every value as it is). The indices
    are exact for n up to 2^24 and converted from signed integers (the
    unsigned conversion is an AVX-512 instruction). */
template <class V, int U, class T>
void kRampCubic (T start, T increment, const T* c, T lo, T hi, T* out, unsigned n)
{
    constexpr unsigned lanes = V::lanes;
    auto cubic = [] (auto u, auto c0, auto c1, auto c2, auto c3) {
        auto power = u;
        auto sum = power * c1 + c0;
        power = power * u;
        sum = power * c2 + sum;
        power = power * u;
        return power * c3 + sum;
    };

    T laneIndices[lanes];
    for (unsigned l = 0; l < lanes; ++l)
        laneIndices[l] = T (int (l));
    const V vLanes = V::loadu (laneIndices), vStart = V::set1 (start), vIncrement = V::set1 (increment);
    const V c0 = V::set1 (c[0]), c1 = V::set1 (c[1]), c2 = V::set1 (c[2]), c3 = V::set1 (c[3]);
    const V vLo = V::set1 (lo), vHi = V::set1 (hi);
    auto bounded = [vLo, vHi] (V v) {
        v = V::select (V::less (v, vLo), v, vLo);
        return V::select (V::greater (v, vHi), v, vHi);
    };

    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * lanes;
                const V k = V::set1 (T (int (j))) + vLanes;
                Access::store (out + j, bounded (cubic (vStart + k * vIncrement, c0, c1, c2, c3)));
            }
        },
        [&] (unsigned i) {
            T v = cubic (start + T (int (i)) * increment, c[0], c[1], c[2], c[3]);
            v = v < lo ? lo : v;
            out[i] = v > hi ? hi : v;
        },
        out);
}
