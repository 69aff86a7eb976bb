// Reduction kernels and the element-wise maxima. Included inside a tier
// namespace after Pattern.inl; no include guard.
//
// A reduction over n elements works on blocks of K vectors of L lanes with K
// accumulators: lane i of accumulator j receives element k + j·L + i of the
// block starting at k. The accumulators are combined lane by lane in index
// order, then the lanes are summed in a fixed pairwise association (laneSum).
// The elements after the last whole block are summed on their own and added
// last. So the order of every addition is fixed by (L, K) alone.

/** Sum of the lanes of v: pairwise within 128- and 256-bit vectors
    ((v0 + v1) + (v2 + v3)) + ((v4 + v5) + (v6 + v7)); a 512-bit vector first
    adds its upper half onto its lower half lane by lane. */
template <class V>
inline typename V::T laneSum (V v)
{
    if constexpr (V::bytes == 64)
    {
        // The fold is one lane-by-lane addition of the two 256-bit halves.
        return laneSum (V::lowerHalf (v) + V::upperHalf (v));
    }
    else
    {
        using T = typename V::T;
        alignas (32) T x[V::lanes];
        V::storeu (x, v);

        // Pairwise tree: each round adds neighbours, halving the width.
        for (unsigned width = V::lanes; width > 1; width /= 2)
            for (unsigned i = 0; i < width / 2; ++i)
                x[i] = x[2 * i] + x[2 * i + 1];

        return x[0];
    }
}

/** Lane-by-lane combination of K accumulators: ((acc0 + acc1) + acc2) + acc3. */
template <int K, class V>
inline V combineAccumulators (const V (&acc)[K])
{
    V sum = acc[0];
    for (int j = 1; j < K; ++j)
        sum = sum + acc[j];
    return sum;
}

/** Σ A[e]·B[e] for each of the NumSums pairs (A = As[s], B = Bs[s]) with K
    accumulators of V per sum; sums[s] receives the result. Each accumulation
    is product-then-add, or one fused multiply-add where the tier fuses. */
template <class V, int K, bool Fused, int NumSums, class T>
inline void sumsOfProducts (const T* const (&As)[NumSums], const T* const (&Bs)[NumSums], T (&sums)[NumSums], unsigned n)
{
    constexpr unsigned lanes = V::lanes;
    constexpr unsigned block = lanes * K;
    const unsigned m = mainPartLength<block> (n);

    V acc[NumSums][K];
    for (int s = 0; s < NumSums; ++s)
        for (int j = 0; j < K; ++j)
            acc[s][j] = V::set1 (T (0));

    auto accumulate = [&] (auto access) {
        using Access = decltype (access);
        for (unsigned k = 0; k < m; k += block)
            for (int s = 0; s < NumSums; ++s)
                for (int j = 0; j < K; ++j)
                {
                    const unsigned e = k + unsigned (j) * lanes;
                    acc[s][j] = mulAdd<Fused> (Access::template load<V> (As[s] + e), Access::template load<V> (Bs[s] + e), acc[s][j]);
                }
    };

    if (m > 0)
    {
        bool aligned = true;
        for (int s = 0; s < NumSums; ++s)
            aligned = aligned && allAligned<V::bytes> (As[s], Bs[s]);
        if (aligned)
            accumulate (AlignedAccess {});
        else
            accumulate (UnalignedAccess {});
    }

    for (int s = 0; s < NumSums; ++s)
    {
        const T blocks = laneSum (combineAccumulators<K> (acc[s]));
        if (m == n)
        {
            sums[s] = blocks;
            continue;
        }

        T tail = T (0);
        for (unsigned e = m; e < n; ++e)
            tail = mulAdd<Fused> (As[s][e], Bs[s][e], tail);
        sums[s] = tail + blocks;
    }
}

template <class V, int K, bool Fused, class T>
void kSumSq (const T* A, T* out, unsigned n)
{
    T sum[1];
    sumsOfProducts<V, K, Fused, 1> ({ A }, { A }, sum, n);
    *out = sum[0];
}

template <class V, int K, bool Fused, class T>
void kDotProduct (const T* A, const T* B, T* out, unsigned n)
{
    T sum[1];
    sumsOfProducts<V, K, Fused, 1> ({ A }, { B }, sum, n);
    *out = sum[0];
}

/** *out1 = Σ C·A and *out2 = Σ C·B, in one pass. */
template <class V, int K, bool Fused, class T>
void kDotProduct2 (const T* A, const T* B, const T* C, T* out1, T* out2, unsigned n)
{
    T sums[2];
    sumsOfProducts<V, K, Fused, 2> ({ C, C }, { A, B }, sums, n);
    *out1 = sums[0];
    *out2 = sums[1];
}

/** One accumulator of one vector; the elements after the last whole vector
    are added to the lane sum one by one, then the sum is divided by n. */
template <class V, class T>
void kMean (const T* A, T* out, unsigned n)
{
    constexpr unsigned lanes = V::lanes;
    V acc = V::set1 (T (0));
    runSteps<V, 1> (
        n,
        [&] (unsigned i, auto access) { acc = acc + decltype (access)::template load<V> (A + i); },
        [] (unsigned) {},
        A);

    T sum = laneSum (acc);
    for (unsigned e = mainPartLength<lanes> (n); e < n; ++e)
        sum = sum + A[e];
    *out = sum / T (n);
}

/** A > B ? A : B by the ordered comparison: NaN and equal pairs give B. */
template <class V, int U, class T>
void kMax (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return keepIfGreater (a, b); }, n, out, A, B);
}

/** The larger magnitude, sign bit cleared; NaN and equal pairs give |B|. */
template <class V, int U, class T>
void kMaxMag (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return keepIfGreater (clearSign (a), clearSign (b)); }, n, out, A, B);
}
