// 256-bit AVX vectors of float and double. Included inside a tier namespace
// compiled with -mavx (or wider); no include guard (see VecCommon.h).
// Fused multiply-add exists only where the translation unit enables FMA.

template <class T> struct V256;

// A thin value type around one AVX register: each operation is static, takes its operands by value
// and returns a new vector. V256<double> offers the same set of names, so a kernel templated on
// the element type can use either.
template <>
struct V256<float>
{
    using T = float;
    using IsVector = void;
    // Eight 4-byte floats fill the 32 bytes; a loop over an array advances by this count.
    static constexpr unsigned lanes = 8;
    static constexpr unsigned bytes = 32;
    __m256 v;

    // The address must be 32-byte aligned, otherwise the instruction can fault. Use loadu where
    // alignment is not known.
    static V256 load (const T* p)         { return { _mm256_load_ps (p) }; }
    static V256 loadu (const T* p)        { return { _mm256_loadu_ps (p) }; }
    // Has the same alignment requirement as load; storeu accepts any address.
    static void store (T* p, V256 a)      { _mm256_store_ps (p, a.v); }
    static void storeu (T* p, V256 a)     { _mm256_storeu_ps (p, a.v); }
    static V256 set1 (T s)                { return { _mm256_set1_ps (s) }; }
    static V256 add (V256 a, V256 b)      { return { _mm256_add_ps (a.v, b.v) }; }
    static V256 sub (V256 a, V256 b)      { return { _mm256_sub_ps (a.v, b.v) }; }
    static V256 mul (V256 a, V256 b)      { return { _mm256_mul_ps (a.v, b.v) }; }
    static V256 div (V256 a, V256 b)      { return { _mm256_div_ps (a.v, b.v) }; }
    // The bitwise operations work on the raw bits of each lane, which lets them combine comparison
    // masks and edit signs without any arithmetic or rounding.
    static V256 bitAnd (V256 a, V256 b)   { return { _mm256_and_ps (a.v, b.v) }; }
    static V256 bitOr (V256 a, V256 b)    { return { _mm256_or_ps (a.v, b.v) }; }
    static V256 bitXor (V256 a, V256 b)   { return { _mm256_xor_ps (a.v, b.v) }; }
    static V256 andNot (V256 a, V256 b)   { return { _mm256_andnot_ps (a.v, b.v) }; } // ~a & b
    // -0.0f has just the sign bit set. bitXor with this mask negates, bitAnd extracts the sign,
    // and andNot with the mask as first operand gives the absolute value.
    static V256 signMask()                { return { _mm256_set1_ps (-0.0f) }; }
    // Comparisons return a mask, all ones in lanes where they hold and all zeros elsewhere, ready
    // for select or the bitwise operations. They are ordered, so a lane with a NaN on either side
    // is false.
    static V256 greater (V256 a, V256 b)  { return { _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ) }; }
    static V256 less (V256 a, V256 b)     { return { _mm256_cmp_ps (a.v, b.v, _CMP_LT_OQ) }; }
    static V256 greaterEqual (V256 a, V256 b) { return { _mm256_cmp_ps (a.v, b.v, _CMP_GE_OQ) }; }
    // +0 and -0 compare equal, and a NaN is not equal to itself.
    static V256 equal (V256 a, V256 b)    { return { _mm256_cmp_ps (a.v, b.v, _CMP_EQ_OQ) }; }
    /** mask ? b : a, lane by lane. */
    static V256 select (V256 mask, V256 a, V256 b) { return { _mm256_blendv_ps (a.v, b.v, mask.v) }; }
    // Rounds towards minus infinity, where trunc rounds towards zero: -1.5 becomes -2 here and -1
    // there. The extra flag suppresses the inexact exception.
    static V256 floor (V256 a)  { return { _mm256_round_ps (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V256 trunc (V256 a)  { return { _mm256_round_ps (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    /** Nearest integer, ties to even. */
    static V256 roundEven (V256 a) { return { _mm256_round_ps (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }

    // Interleaved complex pairs (re, im) in adjacent lanes.
    static V256 dupReal (V256 a)          { return { _mm256_moveldup_ps (a.v) }; }
    // Copies each imaginary part over its real neighbour, so the pair (1, 2) becomes (2, 2);
    // dupReal makes it (1, 1).
    static V256 dupImag (V256 a)          { return { _mm256_movehdup_ps (a.v) }; }
    // Exchanges the parts of each pair. A complex product a b is then subAdd (dupReal (a) * b,
    // dupImag (a) * swapPairs (b)): for (1, 2) and (3, 4) that is (3, 4) with (8, 6), giving (-5,
    // 10).
    static V256 swapPairs (V256 a)        { return { _mm256_permute_ps (a.v, 0xB1) }; }
    /** a − b in the real lanes, a + b in the imaginary lanes. */
    static V256 subAdd (V256 a, V256 b)   { return { _mm256_addsub_ps (a.v, b.v) }; }
    /** The lanes in reverse order. */
    static V256 reverse (V256 a)
    {
        // The in-lane permute cannot move values between the 128-bit halves, so these are
        // exchanged first: 0 1 2 3 4 5 6 7 becomes 4 5 6 7 0 1 2 3, and reversing within each half
        // then gives 7 6 5 4 3 2 1 0.
        const __m256 halvesSwapped = _mm256_permute2f128_ps (a.v, a.v, 0x01);
        return { _mm256_permute_ps (halvesSwapped, 0x1B) };
    }
#ifdef __FMA__
    // Computes a * b + c with a single rounding, so its last bits can differ from mul followed by
    // add.
    static V256 fmadd (V256 a, V256 b, V256 c)  { return { _mm256_fmadd_ps (a.v, b.v, c.v) }; }
    // The third operand is subtracted: a * b - c.
    static V256 fmsub (V256 a, V256 b, V256 c)  { return { _mm256_fmsub_ps (a.v, b.v, c.v) }; }
    // The product is negated, not the sum: c - a * b.
    static V256 fnmadd (V256 a, V256 b, V256 c) { return { _mm256_fnmadd_ps (a.v, b.v, c.v) }; }
    /** a·b − c in the real lanes, a·b + c in the imaginary lanes, one rounding. */
    static V256 fusedSubAdd (V256 a, V256 b, V256 c) { return { _mm256_fmaddsub_ps (a.v, b.v, c.v) }; }
#endif
};

// The double counterpart, with half the lanes in the same 32 bytes. Code that steps through arrays
// must use lanes and not a fixed count.
template <>
struct V256<double>
{
    using T = double;
    using IsVector = void;
    static constexpr unsigned lanes = 4;
    static constexpr unsigned bytes = 32;
    __m256d v;

    // Needs 32-byte alignment, as for float; loadu does not.
    static V256 load (const T* p)         { return { _mm256_load_pd (p) }; }
    static V256 loadu (const T* p)        { return { _mm256_loadu_pd (p) }; }
    static void store (T* p, V256 a)      { _mm256_store_pd (p, a.v); }
    static void storeu (T* p, V256 a)     { _mm256_storeu_pd (p, a.v); }
    static V256 set1 (T s)                { return { _mm256_set1_pd (s) }; }
    static V256 add (V256 a, V256 b)      { return { _mm256_add_pd (a.v, b.v) }; }
    static V256 sub (V256 a, V256 b)      { return { _mm256_sub_pd (a.v, b.v) }; }
    static V256 mul (V256 a, V256 b)      { return { _mm256_mul_pd (a.v, b.v) }; }
    static V256 div (V256 a, V256 b)      { return { _mm256_div_pd (a.v, b.v) }; }
    static V256 bitAnd (V256 a, V256 b)   { return { _mm256_and_pd (a.v, b.v) }; }
    static V256 bitOr (V256 a, V256 b)    { return { _mm256_or_pd (a.v, b.v) }; }
    static V256 bitXor (V256 a, V256 b)   { return { _mm256_xor_pd (a.v, b.v) }; }
    // The first operand is the inverted one, so the order of arguments matters: andNot
    // (signMask(), a) is the absolute value of a.
    static V256 andNot (V256 a, V256 b)   { return { _mm256_andnot_pd (a.v, b.v) }; }
    static V256 signMask()                { return { _mm256_set1_pd (-0.0) }; }
    // Mask lanes are 64 bits wide here, and a NaN operand again gives false.
    static V256 greater (V256 a, V256 b)  { return { _mm256_cmp_pd (a.v, b.v, _CMP_GT_OQ) }; }
    static V256 less (V256 a, V256 b)     { return { _mm256_cmp_pd (a.v, b.v, _CMP_LT_OQ) }; }
    static V256 greaterEqual (V256 a, V256 b) { return { _mm256_cmp_pd (a.v, b.v, _CMP_GE_OQ) }; }
    static V256 equal (V256 a, V256 b)    { return { _mm256_cmp_pd (a.v, b.v, _CMP_EQ_OQ) }; }
    // Takes b where the mask is set and a elsewhere. The blend looks at just the top bit of each
    // mask lane, so a sign bit can serve as a mask as well as a full comparison result.
    static V256 select (V256 mask, V256 a, V256 b) { return { _mm256_blendv_pd (a.v, b.v, mask.v) }; }
    static V256 floor (V256 a)  { return { _mm256_round_pd (a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC) }; }
    static V256 trunc (V256 a)  { return { _mm256_round_pd (a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC) }; }
    // Ties go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2. std::round,
    // which goes away from zero, differs at such ties.
    static V256 roundEven (V256 a) { return { _mm256_round_pd (a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC) }; }

    static V256 dupReal (V256 a)          { return { _mm256_movedup_pd (a.v) }; }
    // Each control bit picks the upper or lower element within one 128-bit half. With all four
    // set, both lanes of each pair receive the imaginary part.
    static V256 dupImag (V256 a)          { return { _mm256_permute_pd (a.v, 0xF) }; }
    // Alternating control bits exchange the two elements of each half.
    static V256 swapPairs (V256 a)        { return { _mm256_permute_pd (a.v, 0x5) }; }
    static V256 subAdd (V256 a, V256 b)   { return { _mm256_addsub_pd (a.v, b.v) }; }
    static V256 reverse (V256 a)
    {
        // A half holds just two doubles, so after this exchange one swap inside each half finishes
        // the job: 0 1 2 3 becomes 2 3 0 1, then 3 2 1 0.
        const __m256d halvesSwapped = _mm256_permute2f128_pd (a.v, a.v, 0x01);
        return { _mm256_permute_pd (halvesSwapped, 0x5) };
    }
#ifdef __FMA__
    static V256 fmadd (V256 a, V256 b, V256 c)  { return { _mm256_fmadd_pd (a.v, b.v, c.v) }; }
    static V256 fmsub (V256 a, V256 b, V256 c)  { return { _mm256_fmsub_pd (a.v, b.v, c.v) }; }
    static V256 fnmadd (V256 a, V256 b, V256 c) { return { _mm256_fnmadd_pd (a.v, b.v, c.v) }; }
    // Subtracts c in the real lanes and adds it in the imaginary ones, fusing the second product
    // of a complex multiply into a single rounding.
    static V256 fusedSubAdd (V256 a, V256 b, V256 c) { return { _mm256_fmaddsub_pd (a.v, b.v, c.v) }; }
#endif
};
