// 128-bit SSE4.1 vectors of float and double. Included inside a tier namespace
// compiled with -msse4.1 (or wider); no include guard (see VecCommon.inl).
// Fused multiply-add exists only where the translation unit enables FMA.

// clang-format off
template <class T> struct V128;

template <>
struct V128<float>
{
    using T = float;
    using IsVector = void;
    static constexpr unsigned lanes = 4;
    static constexpr unsigned bytes = 16;
    __m128 v;

    static V128 load (const T* p)         { return { _mm_load_ps (p) }; }
    static V128 loadu (const T* p)        { return { _mm_loadu_ps (p) }; }
    static void store (T* p, V128 a)      { _mm_store_ps (p, a.v); }
    static void storeu (T* p, V128 a)     { _mm_storeu_ps (p, a.v); }
    static V128 set1 (T s)                { return { _mm_set1_ps (s) }; }
    static V128 add (V128 a, V128 b)      { return { _mm_add_ps (a.v, b.v) }; }
    static V128 sub (V128 a, V128 b)      { return { _mm_sub_ps (a.v, b.v) }; }
    static V128 mul (V128 a, V128 b)      { return { _mm_mul_ps (a.v, b.v) }; }
    static V128 div (V128 a, V128 b)      { return { _mm_div_ps (a.v, b.v) }; }
    static V128 bitAnd (V128 a, V128 b)   { return { _mm_and_ps (a.v, b.v) }; }
    static V128 bitOr (V128 a, V128 b)    { return { _mm_or_ps (a.v, b.v) }; }
    static V128 bitXor (V128 a, V128 b)   { return { _mm_xor_ps (a.v, b.v) }; }
    static V128 andNot (V128 a, V128 b)   { return { _mm_andnot_ps (a.v, b.v) }; } // ~a & b
    static V128 signMask()                { return { _mm_set1_ps (-0.0f) }; }
    static V128 greater (V128 a, V128 b)  { return { _mm_cmpgt_ps (a.v, b.v) }; }
    static V128 less (V128 a, V128 b)     { return { _mm_cmplt_ps (a.v, b.v) }; }
    static V128 greaterEqual (V128 a, V128 b) { return { _mm_cmpge_ps (a.v, b.v) }; }
    static V128 equal (V128 a, V128 b)    { return { _mm_cmpeq_ps (a.v, b.v) }; }
    /** mask ? b : a, lane by lane. */
    static V128 select (V128 mask, V128 a, V128 b) { return { _mm_blendv_ps (a.v, b.v, mask.v) }; }
    static V128 floor (V128 a)  { return { _mm_round_ps (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V128 trunc (V128 a)  { return { _mm_round_ps (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    /** Nearest integer, ties to even. */
    static V128 roundEven (V128 a) { return { _mm_round_ps (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }

    // Interleaved complex pairs (re, im) in adjacent lanes.
    static V128 dupReal (V128 a)          { return { _mm_moveldup_ps (a.v) }; }
    static V128 dupImag (V128 a)          { return { _mm_movehdup_ps (a.v) }; }
    static V128 swapPairs (V128 a)        { return { _mm_shuffle_ps (a.v, a.v, 0xB1) }; }
    /** a − b in the real lanes, a + b in the imaginary lanes. */
    static V128 subAdd (V128 a, V128 b)   { return { _mm_addsub_ps (a.v, b.v) }; }
    /** The lanes in reverse order. */
    static V128 reverse (V128 a)          { return { _mm_shuffle_ps (a.v, a.v, 0x1B) }; }

    /** The lanes truncated to int32 (INT_MIN where out of range or NaN), stored to out[0 … 3]. */
    /** out[l] = trunc(a[l]) as int; true when every lane's equals lane 0's. */
    static bool truncToInts (V128 a, int* out)
    {
        const __m128i q = _mm_cvttps_epi32 (a.v);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out), q);
        return _mm_movemask_epi8 (_mm_cmpeq_epi32 (q, _mm_shuffle_epi32 (q, 0))) == 0xFFFF;
    }
    /** For table positions c ≥ 0: lower[l] = min(trunc(c[l]), last) and
        upper[l] = min(trunc(c[l]) + 1, last), as unsigned comparisons (a lane
        beyond int range counts as above last). True when every lower index
        equals lane 0's (every upper one then does as well). */
    static bool tableIndices (V128 c, unsigned last, int* lower, int* upper)
    {
        const __m128i q = _mm_cvttps_epi32 (c.v);
        const __m128i top = _mm_set1_epi32 (int (last));
        const __m128i low = _mm_min_epu32 (q, top);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (lower), low);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (upper), _mm_min_epu32 (_mm_add_epi32 (q, _mm_set1_epi32 (1)), top));
        return _mm_movemask_epi8 (_mm_cmpeq_epi32 (low, _mm_shuffle_epi32 (low, 0))) == 0xFFFF;
    }
    /** Lane l = base[index[l]], each entry read on its own. */
    static V128 fetch (const T* base, const int* index)
    {
        return { _mm_set_ps (base[index[3]], base[index[2]], base[index[1]], base[index[0]]) };
    }
#ifdef __FMA__
    static V128 fmadd (V128 a, V128 b, V128 c)  { return { _mm_fmadd_ps (a.v, b.v, c.v) }; }
    static V128 fmsub (V128 a, V128 b, V128 c)  { return { _mm_fmsub_ps (a.v, b.v, c.v) }; }
    static V128 fnmadd (V128 a, V128 b, V128 c) { return { _mm_fnmadd_ps (a.v, b.v, c.v) }; }
    /** a·b − c in the real lanes, a·b + c in the imaginary lanes, one rounding. */
    static V128 fusedSubAdd (V128 a, V128 b, V128 c) { return { _mm_fmaddsub_ps (a.v, b.v, c.v) }; }
#endif
};

template <>
struct V128<double>
{
    using T = double;
    using IsVector = void;
    static constexpr unsigned lanes = 2;
    static constexpr unsigned bytes = 16;
    __m128d v;

    static V128 load (const T* p)         { return { _mm_load_pd (p) }; }
    static V128 loadu (const T* p)        { return { _mm_loadu_pd (p) }; }
    static void store (T* p, V128 a)      { _mm_store_pd (p, a.v); }
    static void storeu (T* p, V128 a)     { _mm_storeu_pd (p, a.v); }
    static V128 set1 (T s)                { return { _mm_set1_pd (s) }; }
    static V128 setPair (T a, T b)        { return { _mm_set_pd (b, a) }; } ///< a in lane 0, b in lane 1
    static V128 add (V128 a, V128 b)      { return { _mm_add_pd (a.v, b.v) }; }
    static V128 sub (V128 a, V128 b)      { return { _mm_sub_pd (a.v, b.v) }; }
    static V128 mul (V128 a, V128 b)      { return { _mm_mul_pd (a.v, b.v) }; }
    static V128 div (V128 a, V128 b)      { return { _mm_div_pd (a.v, b.v) }; }
    static V128 bitAnd (V128 a, V128 b)   { return { _mm_and_pd (a.v, b.v) }; }
    static V128 bitOr (V128 a, V128 b)    { return { _mm_or_pd (a.v, b.v) }; }
    static V128 bitXor (V128 a, V128 b)   { return { _mm_xor_pd (a.v, b.v) }; }
    static V128 andNot (V128 a, V128 b)   { return { _mm_andnot_pd (a.v, b.v) }; }
    static V128 signMask()                { return { _mm_set1_pd (-0.0) }; }
    static V128 greater (V128 a, V128 b)  { return { _mm_cmpgt_pd (a.v, b.v) }; }
    static V128 less (V128 a, V128 b)     { return { _mm_cmplt_pd (a.v, b.v) }; }
    static V128 greaterEqual (V128 a, V128 b) { return { _mm_cmpge_pd (a.v, b.v) }; }
    static V128 equal (V128 a, V128 b)    { return { _mm_cmpeq_pd (a.v, b.v) }; }
    static V128 select (V128 mask, V128 a, V128 b) { return { _mm_blendv_pd (a.v, b.v, mask.v) }; }
    static V128 floor (V128 a)  { return { _mm_round_pd (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V128 trunc (V128 a)  { return { _mm_round_pd (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    static V128 roundEven (V128 a) { return { _mm_round_pd (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }

    static V128 dupReal (V128 a)          { return { _mm_movedup_pd (a.v) }; }
    static V128 dupImag (V128 a)          { return { _mm_unpackhi_pd (a.v, a.v) }; }
    static V128 swapPairs (V128 a)        { return { _mm_shuffle_pd (a.v, a.v, 0x1) }; }
    static V128 subAdd (V128 a, V128 b)   { return { _mm_addsub_pd (a.v, b.v) }; }
    static V128 reverse (V128 a)          { return { _mm_shuffle_pd (a.v, a.v, 0x1) }; }
    static bool truncToInts (V128 a, int* out)
    {
        const __m128i q = _mm_cvttpd_epi32 (a.v);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (out), q);
        return (_mm_movemask_epi8 (_mm_cmpeq_epi32 (q, _mm_shuffle_epi32 (q, 0))) & 0xFF) == 0xFF;
    }
    static bool tableIndices (V128 c, unsigned last, int* lower, int* upper)
    {
        const __m128i q = _mm_cvttpd_epi32 (c.v);
        const __m128i top = _mm_set1_epi32 (int (last));
        const __m128i low = _mm_min_epu32 (q, top);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (lower), low);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (upper), _mm_min_epu32 (_mm_add_epi32 (q, _mm_set1_epi32 (1)), top));
        return (_mm_movemask_epi8 (_mm_cmpeq_epi32 (low, _mm_shuffle_epi32 (low, 0))) & 0xFF) == 0xFF;
    }
    static V128 fetch (const T* base, const int* index) { return { _mm_set_pd (base[index[1]], base[index[0]]) }; }
#ifdef __FMA__
    static V128 fmadd (V128 a, V128 b, V128 c)  { return { _mm_fmadd_pd (a.v, b.v, c.v) }; }
    static V128 fmsub (V128 a, V128 b, V128 c)  { return { _mm_fmsub_pd (a.v, b.v, c.v) }; }
    static V128 fnmadd (V128 a, V128 b, V128 c) { return { _mm_fnmadd_pd (a.v, b.v, c.v) }; }
    static V128 fusedSubAdd (V128 a, V128 b, V128 c) { return { _mm_fmaddsub_pd (a.v, b.v, c.v) }; }
#endif
};
// clang-format on
