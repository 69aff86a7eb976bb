// 512-bit AVX-512F vectors of float and double. Included inside a tier
// namespace compiled with -mavx512f -mfma and nothing more; no include guard
// (see VecCommon.inl). Within AVX-512F alone:
// - float bit operations run in the integer domain (the float forms are DQ);
// - comparisons give mask registers, and selections are masked blends, with
//   the results of the 256-bit blends;
// - floor and trunc use explicit rounding immediates;
// - the float table fetch is a gather of indices that never pass the table.

// clang-format off
template <class T> struct V512;

/** A lane mask, the result of a comparison. */
template <class K>
struct V512Mask
{
    K k;
};

template <>
struct V512<float>
{
    using T = float;
    using IsVector = void;
    using Mask = V512Mask<__mmask16>;
    static constexpr unsigned lanes = 16;
    static constexpr unsigned bytes = 64;
    __m512 v;

    static V512 load (const T* p)         { return { _mm512_load_ps (p) }; }
    static V512 loadu (const T* p)        { return { _mm512_loadu_ps (p) }; }
    static void store (T* p, V512 a)      { _mm512_store_ps (p, a.v); }
    static void storeu (T* p, V512 a)     { _mm512_storeu_ps (p, a.v); }
    static V512 set1 (T s)                { return { _mm512_set1_ps (s) }; }
    static V512 add (V512 a, V512 b)      { return { _mm512_add_ps (a.v, b.v) }; }
    static V512 sub (V512 a, V512 b)      { return { _mm512_sub_ps (a.v, b.v) }; }
    static V512 mul (V512 a, V512 b)      { return { _mm512_mul_ps (a.v, b.v) }; }
    static V512 div (V512 a, V512 b)      { return { _mm512_div_ps (a.v, b.v) }; }
    static V512 bitAnd (V512 a, V512 b)   { return fromInts (_mm512_and_si512 (ints (a), ints (b))); }
    static V512 bitOr (V512 a, V512 b)    { return fromInts (_mm512_or_si512 (ints (a), ints (b))); }
    static V512 bitXor (V512 a, V512 b)   { return fromInts (_mm512_xor_si512 (ints (a), ints (b))); }
    static V512 andNot (V512 a, V512 b)   { return fromInts (_mm512_andnot_si512 (ints (a), ints (b))); } // ~a & b
    static V512 signMask()                { return set1 (-0.0f); }
    static Mask greater (V512 a, V512 b)  { return { _mm512_cmp_ps_mask (a.v, b.v, _CMP_GT_OQ) }; }
    static Mask less (V512 a, V512 b)     { return { _mm512_cmp_ps_mask (a.v, b.v, _CMP_LT_OQ) }; }
    static Mask greaterEqual (V512 a, V512 b) { return { _mm512_cmp_ps_mask (a.v, b.v, _CMP_GE_OQ) }; }
    static Mask equal (V512 a, V512 b)    { return { _mm512_cmp_ps_mask (a.v, b.v, _CMP_EQ_OQ) }; }
    /** mask ? b : a, lane by lane. */
    static V512 select (Mask mask, V512 a, V512 b) { return { _mm512_mask_blend_ps (mask.k, a.v, b.v) }; }
    static V512 floor (V512 a)  { return { _mm512_roundscale_ps (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V512 trunc (V512 a)  { return { _mm512_roundscale_ps (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    /** Nearest integer, ties to even. */
    static V512 roundEven (V512 a) { return { _mm512_roundscale_ps (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }
    /** The lanes in reverse order. */
    static V512 reverse (V512 a)
    {
        return { _mm512_permutexvar_ps (_mm512_set_epi32 (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), a.v) };
    }
    /** Lanes 0 … 7 and 8 … 15 as 256-bit vectors. */
    static V256<T> lowerHalf (V512 a) { return { _mm256_castpd_ps (_mm512_maskz_extractf64x4_pd (0xF, _mm512_castps_pd (a.v), 0)) }; }
    static V256<T> upperHalf (V512 a) { return { _mm256_castpd_ps (_mm512_maskz_extractf64x4_pd (0xF, _mm512_castps_pd (a.v), 1)) }; }

    /** The lanes truncated to int32 (INT_MIN where out of range or NaN), stored to out[0 … 15]. */
    /** out[l] = trunc(a[l]) as int; true when every lane's equals lane 0's. */
    static bool truncToInts (V512 a, int* out)
    {
        const __m512i q = _mm512_cvttps_epi32 (a.v);
        _mm512_storeu_si512 (out, q);
        return _mm512_cmpeq_epi32_mask (q, _mm512_broadcastd_epi32 (_mm512_castsi512_si128 (q))) == 0xFFFF;
    }
    /** For table positions c ≥ 0: lower[l] = min(trunc(c[l]), last) and
        upper[l] = min(trunc(c[l]) + 1, last), as unsigned comparisons. True
        when every lower index equals lane 0's (every upper one then does as
        well). */
    static bool tableIndices (V512 c, unsigned last, int* lower, int* upper)
    {
        const __m512i q = _mm512_cvttps_epi32 (c.v);
        const __m512i top = _mm512_set1_epi32 (int (last));
        const __m512i low = _mm512_min_epu32 (q, top);
        _mm512_storeu_si512 (lower, low);
        _mm512_storeu_si512 (upper, _mm512_min_epu32 (_mm512_add_epi32 (q, _mm512_set1_epi32 (1)), top));
        return _mm512_cmpeq_epi32_mask (low, _mm512_broadcastd_epi32 (_mm512_castsi512_si128 (low))) == 0xFFFF;
    }
    /** Lane l = base[index[l]], by one gather with every lane enabled. */
    static V512 fetch (const T* base, const int* index)
    {
        return { _mm512_i32gather_ps (_mm512_loadu_si512 (index), base, 4) };
    }
    static V512 fmadd (V512 a, V512 b, V512 c)  { return { _mm512_fmadd_ps (a.v, b.v, c.v) }; }
    static V512 fmsub (V512 a, V512 b, V512 c)  { return { _mm512_fmsub_ps (a.v, b.v, c.v) }; }
    static V512 fnmadd (V512 a, V512 b, V512 c) { return { _mm512_fnmadd_ps (a.v, b.v, c.v) }; }

private:
    static __m512i ints (V512 a)          { return _mm512_castps_si512 (a.v); }
    static V512 fromInts (__m512i a)      { return { _mm512_castsi512_ps (a) }; }
};

template <>
struct V512<double>
{
    using T = double;
    using IsVector = void;
    using Mask = V512Mask<__mmask8>;
    static constexpr unsigned lanes = 8;
    static constexpr unsigned bytes = 64;
    __m512d v;

    static V512 load (const T* p)         { return { _mm512_load_pd (p) }; }
    static V512 loadu (const T* p)        { return { _mm512_loadu_pd (p) }; }
    static void store (T* p, V512 a)      { _mm512_store_pd (p, a.v); }
    static void storeu (T* p, V512 a)     { _mm512_storeu_pd (p, a.v); }
    static V512 set1 (T s)                { return { _mm512_set1_pd (s) }; }
    static V512 add (V512 a, V512 b)      { return { _mm512_add_pd (a.v, b.v) }; }
    static V512 sub (V512 a, V512 b)      { return { _mm512_sub_pd (a.v, b.v) }; }
    static V512 mul (V512 a, V512 b)      { return { _mm512_mul_pd (a.v, b.v) }; }
    static V512 div (V512 a, V512 b)      { return { _mm512_div_pd (a.v, b.v) }; }
    static V512 bitAnd (V512 a, V512 b)   { return fromInts (_mm512_and_si512 (ints (a), ints (b))); }
    static V512 bitOr (V512 a, V512 b)    { return fromInts (_mm512_or_si512 (ints (a), ints (b))); }
    static V512 bitXor (V512 a, V512 b)   { return fromInts (_mm512_xor_si512 (ints (a), ints (b))); }
    static V512 andNot (V512 a, V512 b)   { return fromInts (_mm512_andnot_si512 (ints (a), ints (b))); }
    static V512 signMask()                { return set1 (-0.0); }
    static Mask greater (V512 a, V512 b)  { return { _mm512_cmp_pd_mask (a.v, b.v, _CMP_GT_OQ) }; }
    static Mask less (V512 a, V512 b)     { return { _mm512_cmp_pd_mask (a.v, b.v, _CMP_LT_OQ) }; }
    static Mask greaterEqual (V512 a, V512 b) { return { _mm512_cmp_pd_mask (a.v, b.v, _CMP_GE_OQ) }; }
    static Mask equal (V512 a, V512 b)    { return { _mm512_cmp_pd_mask (a.v, b.v, _CMP_EQ_OQ) }; }
    static V512 select (Mask mask, V512 a, V512 b) { return { _mm512_mask_blend_pd (mask.k, a.v, b.v) }; }
    static V512 floor (V512 a)  { return { _mm512_roundscale_pd (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V512 trunc (V512 a)  { return { _mm512_roundscale_pd (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    static V512 roundEven (V512 a) { return { _mm512_roundscale_pd (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }
    static V512 reverse (V512 a)
    {
        return { _mm512_permutexvar_pd (_mm512_set_epi64 (0, 1, 2, 3, 4, 5, 6, 7), a.v) };
    }
    static V256<T> lowerHalf (V512 a) { return { _mm512_maskz_extractf64x4_pd (0xF, a.v, 0) }; }
    static V256<T> upperHalf (V512 a) { return { _mm512_maskz_extractf64x4_pd (0xF, a.v, 1) }; }

    static bool truncToInts (V512 a, int* out)
    {
        const __m256i q = _mm512_cvttpd_epi32 (a.v);
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (out), q);
        return _mm256_movemask_epi8 (_mm256_cmpeq_epi32 (q, _mm256_broadcastd_epi32 (_mm256_castsi256_si128 (q)))) == -1;
    }
    static bool tableIndices (V512 c, unsigned last, int* lower, int* upper)
    {
        const __m256i q = _mm512_cvttpd_epi32 (c.v);
        const __m256i low = _mm256_min_epu32 (q, _mm256_set1_epi32 (int (last)));
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (lower), low);
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (upper),
                             _mm256_min_epu32 (_mm256_add_epi32 (q, _mm256_set1_epi32 (1)), _mm256_set1_epi32 (int (last))));
        return _mm256_movemask_epi8 (_mm256_cmpeq_epi32 (low, _mm256_broadcastd_epi32 (_mm256_castsi256_si128 (low)))) == -1;
    }
    /** Lane l = base[index[l]], each entry read on its own. */
    static V512 fetch (const T* base, const int* index)
    {
        return { _mm512_set_pd (base[index[7]], base[index[6]], base[index[5]], base[index[4]],
                                base[index[3]], base[index[2]], base[index[1]], base[index[0]]) };
    }
    /** Lane l of lower = base[index[l]], of upper = base[index[l] + 1]: one
        16-byte load per lane, the pairs of even and odd lanes interleaved. */
    static void fetchAdjacent (const T* base, const int* index, V512& lower, V512& upper)
    {
        auto pairs = [base, index] (int a, int b) {
            return _mm256_insertf128_pd (_mm256_castpd128_pd256 (_mm_loadu_pd (base + index[a])), _mm_loadu_pd (base + index[b]), 1);
        };
        const __m512d even = _mm512_insertf64x4 (_mm512_castpd256_pd512 (pairs (0, 2)), pairs (4, 6), 1);
        const __m512d odd = _mm512_insertf64x4 (_mm512_castpd256_pd512 (pairs (1, 3)), pairs (5, 7), 1);
        lower = { _mm512_unpacklo_pd (even, odd) };
        upper = { _mm512_unpackhi_pd (even, odd) };
    }
    static V512 fmadd (V512 a, V512 b, V512 c)  { return { _mm512_fmadd_pd (a.v, b.v, c.v) }; }
    static V512 fmsub (V512 a, V512 b, V512 c)  { return { _mm512_fmsub_pd (a.v, b.v, c.v) }; }
    static V512 fnmadd (V512 a, V512 b, V512 c) { return { _mm512_fnmadd_pd (a.v, b.v, c.v) }; }

private:
    static __m512i ints (V512 a)          { return _mm512_castpd_si512 (a.v); }
    static V512 fromInts (__m512i a)      { return { _mm512_castsi512_pd (a) }; }
};
// clang-format on
