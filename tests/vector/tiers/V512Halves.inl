// A test-only stand-in for the 512-bit vectors of the AVX-512F tier, built
// from two 256-bit halves: the interface of V512 (vector/simd/V512.inl) on
// processors with AVX2 and FMA3. Every operation works lane by lane on the
// low half (lanes 0 … W/2 − 1) and the high half alike, so the kernels get
// the lanes, steps, alignment tests, tails and lane-sum folds of the real
// 512-bit tier. Included inside the stand-in's namespace after V256.inl; no
// include guard.

// clang-format off
template <class Value>
struct V512Halves
{
    using T = Value;
    using Half = V256<T>;
    using IsVector = void;
    static constexpr unsigned lanes = 2 * Half::lanes;
    static constexpr unsigned bytes = 64;

    struct Mask
    {
        Half lo, hi;
    };

    Half lo, hi;

    static V512Halves load (const T* p)          { return { Half::load (p), Half::load (p + Half::lanes) }; }
    static V512Halves loadu (const T* p)         { return { Half::loadu (p), Half::loadu (p + Half::lanes) }; }
    static void store (T* p, V512Halves a)       { Half::store (p, a.lo); Half::store (p + Half::lanes, a.hi); }
    static void storeu (T* p, V512Halves a)      { Half::storeu (p, a.lo); Half::storeu (p + Half::lanes, a.hi); }
    static V512Halves set1 (T s)                 { return { Half::set1 (s), Half::set1 (s) }; }
    static V512Halves add (V512Halves a, V512Halves b)    { return { Half::add (a.lo, b.lo), Half::add (a.hi, b.hi) }; }
    static V512Halves sub (V512Halves a, V512Halves b)    { return { Half::sub (a.lo, b.lo), Half::sub (a.hi, b.hi) }; }
    static V512Halves mul (V512Halves a, V512Halves b)    { return { Half::mul (a.lo, b.lo), Half::mul (a.hi, b.hi) }; }
    static V512Halves div (V512Halves a, V512Halves b)    { return { Half::div (a.lo, b.lo), Half::div (a.hi, b.hi) }; }
    static V512Halves bitAnd (V512Halves a, V512Halves b) { return { Half::bitAnd (a.lo, b.lo), Half::bitAnd (a.hi, b.hi) }; }
    static V512Halves bitOr (V512Halves a, V512Halves b)  { return { Half::bitOr (a.lo, b.lo), Half::bitOr (a.hi, b.hi) }; }
    static V512Halves bitXor (V512Halves a, V512Halves b) { return { Half::bitXor (a.lo, b.lo), Half::bitXor (a.hi, b.hi) }; }
    static V512Halves andNot (V512Halves a, V512Halves b) { return { Half::andNot (a.lo, b.lo), Half::andNot (a.hi, b.hi) }; }
    static V512Halves signMask()                 { return { Half::signMask(), Half::signMask() }; }
    static Mask greater (V512Halves a, V512Halves b)      { return { Half::greater (a.lo, b.lo), Half::greater (a.hi, b.hi) }; }
    static Mask less (V512Halves a, V512Halves b)         { return { Half::less (a.lo, b.lo), Half::less (a.hi, b.hi) }; }
    static Mask greaterEqual (V512Halves a, V512Halves b) { return { Half::greaterEqual (a.lo, b.lo), Half::greaterEqual (a.hi, b.hi) }; }
    static Mask equal (V512Halves a, V512Halves b)        { return { Half::equal (a.lo, b.lo), Half::equal (a.hi, b.hi) }; }
    /** mask ? b : a, lane by lane. */
    static V512Halves select (Mask m, V512Halves a, V512Halves b) { return { Half::select (m.lo, a.lo, b.lo), Half::select (m.hi, a.hi, b.hi) }; }
    static V512Halves floor (V512Halves a)       { return { Half::floor (a.lo), Half::floor (a.hi) }; }
    static V512Halves trunc (V512Halves a)       { return { Half::trunc (a.lo), Half::trunc (a.hi) }; }
    static V512Halves roundEven (V512Halves a)   { return { Half::roundEven (a.lo), Half::roundEven (a.hi) }; }
    static V512Halves reverse (V512Halves a)     { return { Half::reverse (a.hi), Half::reverse (a.lo) }; }
    static Half lowerHalf (V512Halves a)         { return a.lo; }
    static Half upperHalf (V512Halves a)         { return a.hi; }

    static bool truncToInts (V512Halves a, int* out)
    {
        const bool lowSame = Half::truncToInts (a.lo, out);
        const bool highSame = Half::truncToInts (a.hi, out + Half::lanes);
        return lowSame && highSame && out[0] == out[Half::lanes];
    }
    static bool tableIndices (V512Halves c, unsigned last, int* lower, int* upper)
    {
        const bool lowSame = Half::tableIndices (c.lo, last, lower, upper);
        const bool highSame = Half::tableIndices (c.hi, last, lower + Half::lanes, upper + Half::lanes);
        return lowSame && highSame && lower[0] == lower[Half::lanes];
    }
    static V512Halves fetch (const T* base, const int* index) { return { Half::fetch (base, index), Half::fetch (base, index + Half::lanes) }; }
    static V512Halves fmadd (V512Halves a, V512Halves b, V512Halves c)  { return { Half::fmadd (a.lo, b.lo, c.lo), Half::fmadd (a.hi, b.hi, c.hi) }; }
    static V512Halves fmsub (V512Halves a, V512Halves b, V512Halves c)  { return { Half::fmsub (a.lo, b.lo, c.lo), Half::fmsub (a.hi, b.hi, c.hi) }; }
    static V512Halves fnmadd (V512Halves a, V512Halves b, V512Halves c) { return { Half::fnmadd (a.lo, b.lo, c.lo), Half::fnmadd (a.hi, b.hi, c.hi) }; }
};
// clang-format on
