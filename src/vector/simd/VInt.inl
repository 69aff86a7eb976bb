// Vectors of 32-bit ints with wrapping addition and multiplication.
// V128i needs SSE4.1; V256i needs AVX2 and exists only where it is enabled.
// Included inside a tier namespace; no include guard (see VecCommon.inl).

// clang-format off
struct V128i
{
    using T = int;
    static constexpr unsigned lanes = 4;
    static constexpr unsigned bytes = 16;
    __m128i v;

    static V128i load (const int* p)          { return { _mm_load_si128 (reinterpret_cast<const __m128i*> (p)) }; }
    static V128i loadu (const int* p)         { return { _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p)) }; }
    static void store (int* p, V128i a)       { _mm_store_si128 (reinterpret_cast<__m128i*> (p), a.v); }
    static void storeu (int* p, V128i a)      { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), a.v); }
    static V128i set1 (int s)                 { return { _mm_set1_epi32 (s) }; }
    static V128i add (V128i a, V128i b)       { return { _mm_add_epi32 (a.v, b.v) }; }
    static V128i mul (V128i a, V128i b)       { return { _mm_mullo_epi32 (a.v, b.v) }; }
};

#ifdef __AVX2__
struct V256i
{
    using T = int;
    static constexpr unsigned lanes = 8;
    static constexpr unsigned bytes = 32;
    __m256i v;

    static V256i load (const int* p)          { return { _mm256_load_si256 (reinterpret_cast<const __m256i*> (p)) }; }
    static V256i loadu (const int* p)         { return { _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (p)) }; }
    static void store (int* p, V256i a)       { _mm256_store_si256 (reinterpret_cast<__m256i*> (p), a.v); }
    static void storeu (int* p, V256i a)      { _mm256_storeu_si256 (reinterpret_cast<__m256i*> (p), a.v); }
    static V256i set1 (int s)                 { return { _mm256_set1_epi32 (s) }; }
    static V256i add (V256i a, V256i b)       { return { _mm256_add_epi32 (a.v, b.v) }; }
    static V256i mul (V256i a, V256i b)       { return { _mm256_mullo_epi32 (a.v, b.v) }; }
};
#endif
// clang-format on
