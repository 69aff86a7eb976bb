// 256-bit AVX vectors of float and double. Included inside a tier namespace
// compiled with -mavx (or wider); no include guard (see VecCommon.inl).
// Fused multiply-add exists only where the translation unit enables FMA.

// clang-format off
template <class T> struct V256;

template <>
struct V256<float>
{
    using T = float;
    using IsVector = void;
    static constexpr unsigned lanes = 8;
    static constexpr unsigned bytes = 32;
    __m256 v;

    static V256 load (const T* p)         { return { _mm256_load_ps (p) }; }
    static V256 loadu (const T* p)        { return { _mm256_loadu_ps (p) }; }
    static void store (T* p, V256 a)      { _mm256_store_ps (p, a.v); }
    static void storeu (T* p, V256 a)     { _mm256_storeu_ps (p, a.v); }
    static V256 set1 (T s)                { return { _mm256_set1_ps (s) }; }
    static V256 add (V256 a, V256 b)      { return { _mm256_add_ps (a.v, b.v) }; }
    static V256 sub (V256 a, V256 b)      { return { _mm256_sub_ps (a.v, b.v) }; }
    static V256 mul (V256 a, V256 b)      { return { _mm256_mul_ps (a.v, b.v) }; }
    static V256 div (V256 a, V256 b)      { return { _mm256_div_ps (a.v, b.v) }; }
    static V256 bitAnd (V256 a, V256 b)   { return { _mm256_and_ps (a.v, b.v) }; }
    static V256 bitOr (V256 a, V256 b)    { return { _mm256_or_ps (a.v, b.v) }; }
    static V256 bitXor (V256 a, V256 b)   { return { _mm256_xor_ps (a.v, b.v) }; }
    static V256 andNot (V256 a, V256 b)   { return { _mm256_andnot_ps (a.v, b.v) }; } // ~a & b
    static V256 signMask()                { return { _mm256_set1_ps (-0.0f) }; }
    static V256 greater (V256 a, V256 b)  { return { _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ) }; }
    static V256 less (V256 a, V256 b)     { return { _mm256_cmp_ps (a.v, b.v, _CMP_LT_OQ) }; }
    static V256 greaterEqual (V256 a, V256 b) { return { _mm256_cmp_ps (a.v, b.v, _CMP_GE_OQ) }; }
    static V256 equal (V256 a, V256 b)    { return { _mm256_cmp_ps (a.v, b.v, _CMP_EQ_OQ) }; }
    /** mask ? b : a, lane by lane (the sign bit of each mask lane decides).
        Without AVX2, GCC expands the blend intrinsic into one branch per lane,
        so the plain AVX form issues the instruction itself. */
#ifdef __AVX2__
    static V256 select (V256 mask, V256 a, V256 b) { return { _mm256_blendv_ps (a.v, b.v, mask.v) }; }
#else
    static V256 select (V256 mask, V256 a, V256 b)
    {
        __m256 r;
        asm ("vblendvps %3, %2, %1, %0" : "=x"(r) : "x"(a.v), "x"(b.v), "x"(mask.v));
        return { r };
    }
#endif
    static V256 floor (V256 a)  { return { _mm256_round_ps (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V256 trunc (V256 a)  { return { _mm256_round_ps (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    /** Nearest integer, ties to even. */
    static V256 roundEven (V256 a) { return { _mm256_round_ps (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }

    // Interleaved complex pairs (re, im) in adjacent lanes.
    static V256 dupReal (V256 a)          { return { _mm256_moveldup_ps (a.v) }; }
    static V256 dupImag (V256 a)          { return { _mm256_movehdup_ps (a.v) }; }
    static V256 swapPairs (V256 a)        { return { _mm256_permute_ps (a.v, 0xB1) }; }
    /** a − b in the real lanes, a + b in the imaginary lanes. */
    static V256 subAdd (V256 a, V256 b)   { return { _mm256_addsub_ps (a.v, b.v) }; }
    /** The lanes in reverse order. */
    static V256 reverse (V256 a)
    {
        const __m256 halvesSwapped = _mm256_permute2f128_ps (a.v, a.v, 0x01);
        return { _mm256_permute_ps (halvesSwapped, 0x1B) };
    }

    /** The lanes truncated to int32 (INT_MIN where out of range or NaN), stored to out[0 … 7]. */
    /** out[l] = trunc(a[l]) as int; true when every lane's equals lane 0's. */
    static bool truncToInts (V256 a, int* out)
    {
        const __m256i q = _mm256_cvttps_epi32 (a.v);
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (out), q);
        const __m128i low = _mm256_castsi256_si128 (q), high = _mm256_extractf128_si256 (q, 1);
        const __m128i first = _mm_shuffle_epi32 (low, 0);
        return (_mm_movemask_epi8 (_mm_cmpeq_epi32 (low, first)) & _mm_movemask_epi8 (_mm_cmpeq_epi32 (high, first))) == 0xFFFF;
    }
    /** For table positions c ≥ 0: lower[l] = min(trunc(c[l]), last) and
        upper[l] = min(trunc(c[l]) + 1, last), as unsigned comparisons (a lane
        beyond int range counts as above last). True when every lower index
        equals lane 0's (every upper one then does as well). */
    static bool tableIndices (V256 c, unsigned last, int* lower, int* upper)
    {
        const __m256i q = _mm256_cvttps_epi32 (c.v);
        const __m128i top = _mm_set1_epi32 (int (last)), one = _mm_set1_epi32 (1);
        const __m128i halves[2] = { _mm256_castsi256_si128 (q), _mm256_extractf128_si256 (q, 1) };
        __m128i low[2];
        for (int h = 0; h < 2; ++h)
        {
            low[h] = _mm_min_epu32 (halves[h], top);
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (lower + 4 * h), low[h]);
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (upper + 4 * h), _mm_min_epu32 (_mm_add_epi32 (halves[h], one), top));
        }
        const __m128i first = _mm_shuffle_epi32 (low[0], 0);
        return (_mm_movemask_epi8 (_mm_cmpeq_epi32 (low[0], first)) & _mm_movemask_epi8 (_mm_cmpeq_epi32 (low[1], first))) == 0xFFFF;
    }
    /** Lane l = base[index[l]], each entry read on its own. */
    static V256 fetch (const T* base, const int* index)
    {
        return { _mm256_set_ps (base[index[7]], base[index[6]], base[index[5]], base[index[4]],
                                base[index[3]], base[index[2]], base[index[1]], base[index[0]]) };
    }
#ifdef __FMA__
    static V256 fmadd (V256 a, V256 b, V256 c)  { return { _mm256_fmadd_ps (a.v, b.v, c.v) }; }
    static V256 fmsub (V256 a, V256 b, V256 c)  { return { _mm256_fmsub_ps (a.v, b.v, c.v) }; }
    static V256 fnmadd (V256 a, V256 b, V256 c) { return { _mm256_fnmadd_ps (a.v, b.v, c.v) }; }
    /** a·b − c in the real lanes, a·b + c in the imaginary lanes, one rounding. */
    static V256 fusedSubAdd (V256 a, V256 b, V256 c) { return { _mm256_fmaddsub_ps (a.v, b.v, c.v) }; }
#endif
};

template <>
struct V256<double>
{
    using T = double;
    using IsVector = void;
    static constexpr unsigned lanes = 4;
    static constexpr unsigned bytes = 32;
    __m256d v;

    static V256 load (const T* p)         { return { _mm256_load_pd (p) }; }
    static V256 loadu (const T* p)        { return { _mm256_loadu_pd (p) }; }
    static void store (T* p, V256 a)      { _mm256_store_pd (p, a.v); }
    static void storeu (T* p, V256 a)     { _mm256_storeu_pd (p, a.v); }
    static V256 set1 (T s)                { return { _mm256_set1_pd (s) }; }
    static V256 setPair (T a, T b)        { return { _mm256_setr_pd (a, b, a, b) }; } ///< a in the even lanes, b in the odd
    static V256 setQuad (T a, T b, T c, T d) { return { _mm256_setr_pd (a, b, c, d) }; } ///< a in lane 0 … d in lane 3
    static V256 add (V256 a, V256 b)      { return { _mm256_add_pd (a.v, b.v) }; }
    static V256 sub (V256 a, V256 b)      { return { _mm256_sub_pd (a.v, b.v) }; }
    static V256 mul (V256 a, V256 b)      { return { _mm256_mul_pd (a.v, b.v) }; }
    static V256 div (V256 a, V256 b)      { return { _mm256_div_pd (a.v, b.v) }; }
    static V256 bitAnd (V256 a, V256 b)   { return { _mm256_and_pd (a.v, b.v) }; }
    static V256 bitOr (V256 a, V256 b)    { return { _mm256_or_pd (a.v, b.v) }; }
    static V256 bitXor (V256 a, V256 b)   { return { _mm256_xor_pd (a.v, b.v) }; }
    static V256 andNot (V256 a, V256 b)   { return { _mm256_andnot_pd (a.v, b.v) }; }
    static V256 signMask()                { return { _mm256_set1_pd (-0.0) }; }
    static V256 greater (V256 a, V256 b)  { return { _mm256_cmp_pd (a.v, b.v, _CMP_GT_OQ) }; }
    static V256 less (V256 a, V256 b)     { return { _mm256_cmp_pd (a.v, b.v, _CMP_LT_OQ) }; }
    static V256 greaterEqual (V256 a, V256 b) { return { _mm256_cmp_pd (a.v, b.v, _CMP_GE_OQ) }; }
    static V256 equal (V256 a, V256 b)    { return { _mm256_cmp_pd (a.v, b.v, _CMP_EQ_OQ) }; }
#ifdef __AVX2__
    static V256 select (V256 mask, V256 a, V256 b) { return { _mm256_blendv_pd (a.v, b.v, mask.v) }; }
#else
    static V256 select (V256 mask, V256 a, V256 b)
    {
        __m256d r;
        asm ("vblendvpd %3, %2, %1, %0" : "=x"(r) : "x"(a.v), "x"(b.v), "x"(mask.v));
        return { r };
    }
#endif
    static V256 floor (V256 a)  { return { _mm256_round_pd (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V256 trunc (V256 a)  { return { _mm256_round_pd (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    static V256 roundEven (V256 a) { return { _mm256_round_pd (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }

    static V256 dupReal (V256 a)          { return { _mm256_movedup_pd (a.v) }; }
    static V256 dupImag (V256 a)          { return { _mm256_permute_pd (a.v, 0xF) }; }
    static V256 swapPairs (V256 a)        { return { _mm256_permute_pd (a.v, 0x5) }; }
    static V256 subAdd (V256 a, V256 b)   { return { _mm256_addsub_pd (a.v, b.v) }; }
    static V256 reverse (V256 a)
    {
        const __m256d halvesSwapped = _mm256_permute2f128_pd (a.v, a.v, 0x01);
        return { _mm256_permute_pd (halvesSwapped, 0x5) };
    }
    static bool truncToInts (V256 a, int* out)
    {
        const __m128i q = _mm256_cvttpd_epi32 (a.v);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out), q);
        return _mm_movemask_epi8 (_mm_cmpeq_epi32 (q, _mm_shuffle_epi32 (q, 0))) == 0xFFFF;
    }
    static bool tableIndices (V256 c, unsigned last, int* lower, int* upper)
    {
        const __m128i q = _mm256_cvttpd_epi32 (c.v);
        const __m128i top = _mm_set1_epi32 (int (last));
        const __m128i low = _mm_min_epu32 (q, top);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (lower), low);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (upper), _mm_min_epu32 (_mm_add_epi32 (q, _mm_set1_epi32 (1)), top));
        return _mm_movemask_epi8 (_mm_cmpeq_epi32 (low, _mm_shuffle_epi32 (low, 0))) == 0xFFFF;
    }
    static V256 fetch (const T* base, const int* index)
    {
        return { _mm256_set_pd (base[index[3]], base[index[2]], base[index[1]], base[index[0]]) };
    }
#ifdef __FMA__
    static V256 fmadd (V256 a, V256 b, V256 c)  { return { _mm256_fmadd_pd (a.v, b.v, c.v) }; }
    static V256 fmsub (V256 a, V256 b, V256 c)  { return { _mm256_fmsub_pd (a.v, b.v, c.v) }; }
    static V256 fnmadd (V256 a, V256 b, V256 c) { return { _mm256_fnmadd_pd (a.v, b.v, c.v) }; }
    static V256 fusedSubAdd (V256 a, V256 b, V256 c) { return { _mm256_fmaddsub_pd (a.v, b.v, c.v) }; }
#endif
};
// clang-format on
