// The execution pattern shared by the array kernels, and the scalar and
// vector helpers their formulas use. Included inside a tier namespace, after
// the tier's vector wrappers; no include guard (one inclusion per tier
// translation unit).
//
// A kernel over n elements works on vectors of V::lanes elements with a step
// of U vectors. The main part covers the first n rounded down to a multiple of
// the step, in ascending order; a scalar tail then covers the rest one element
// at a time. One test of all the call's array addresses decides between
// aligned and unaligned vector access; both compute identical values.

/** A count known to the compiler, for kernels that unroll a few common
    counts. It lives in the tier's namespace, where std::integral_constant's
    conversion would be template code the tiers share. */
template <unsigned N>
struct KnownCount
{
    static constexpr unsigned value = N;
    constexpr operator unsigned() const { return N; }
};

/** The smaller of two counts (std::min would be template code the tiers share). */
inline unsigned smallerCount (unsigned a, unsigned b)
{
    return a < b ? a : b;
}

struct AlignedAccess
{
    template <class V> static V load (const typename V::T* p) { return V::load (p); }
    template <class V> static void store (typename V::T* p, V a) { V::store (p, a); }
};

struct UnalignedAccess
{
    template <class V> static V load (const typename V::T* p) { return V::loadu (p); }
    template <class V> static void store (typename V::T* p, V a) { V::storeu (p, a); }
};

template <unsigned Bytes, class... P>
inline bool allAligned (const P*... arrays)
{
    const std::uintptr_t ored = (std::uintptr_t (0) | ... | reinterpret_cast<std::uintptr_t> (arrays));
    return (ored & (Bytes - 1)) == 0;
}

/** Number of elements the main part covers. */
template <unsigned Step>
inline unsigned mainPartLength (unsigned n)
{
    return n - n % Step;
}

/** Runs body(i, access) for every step of the main part and tail(i) for the
    elements after it. */
template <class V, int U, class Body, class Tail, class... P>
inline void runSteps (unsigned n, Body&& body, Tail&& tail, const P*... arrays)
{
    constexpr unsigned step = V::lanes * U;
    const unsigned m = mainPartLength<step> (n);

    if (m > 0)
    {
        if (allAligned<V::bytes> (arrays...))
            for (unsigned i = 0; i < m; i += step)
                body (i, AlignedAccess {});
        else
            for (unsigned i = 0; i < m; i += step)
                body (i, UnalignedAccess {});
    }

    for (unsigned i = m; i < n; ++i)
        tail (i);
}

/** runSteps with a shorter second step: body(i, access, KnownCount<U>{}) for
    every step of U vectors, then body(i, access, KnownCount<R>{}) for every
    step of R vectors (R < U, dividing U) in the rest, and tail(i) for the
    elements after those. */
template <class V, int U, int R, class Body, class Tail, class... P>
inline void runStepsThenShorterSteps (unsigned n, Body&& body, Tail&& tail, const P*... arrays)
{
    static_assert (R > 0 && R < U && U % R == 0);
    constexpr unsigned step = V::lanes * U;
    constexpr unsigned shorterStep = V::lanes * R;
    const unsigned m = mainPartLength<step> (n);
    const unsigned r = mainPartLength<shorterStep> (n);

    if (r > 0)
    {
        auto runBoth = [&] (auto access) {
            for (unsigned i = 0; i < m; i += step)
                body (i, access, KnownCount<U> {});
            for (unsigned i = m; i < r; i += shorterStep)
                body (i, access, KnownCount<R> {});
        };
        if (allAligned<V::bytes> (arrays...))
            runBoth (AlignedAccess {});
        else
            runBoth (UnalignedAccess {});
    }

    for (unsigned i = r; i < n; ++i)
        tail (i);
}

/** out[i] = vectorOp(in[i]...) in the main part, scalarOp(in[i]...) in the
    tail. Every operand of a vector is loaded before its result is stored, so
    out may be any of the inputs. */
template <class V, int U, class VectorOp, class ScalarOp, class... In>
inline void mapArrays (VectorOp vectorOp, ScalarOp scalarOp, unsigned n, typename V::T* out, const In*... in)
{
    constexpr unsigned lanes = V::lanes;
    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * lanes;
                Access::store (out + j, V (vectorOp (Access::template load<V> (in + j)...)));
            }
        },
        [&] (unsigned i) { out[i] = scalarOp (in[i]...); },
        out, in...);
}

/** mapArrays with one formula for the main part and the tail. */
template <class V, int U, class Op, class... In>
inline void mapArrays (Op op, unsigned n, typename V::T* out, const In*... in)
{
    mapArrays<V, U> (op, op, n, out, in...);
}

/** A scalar as the operand type X: itself, or broadcast into a vector. */
template <class X, class T>
inline X splat (T s)
{
    if constexpr (std::is_arithmetic_v<X>)
        return X (s);
    else
        return X::set1 (s);
}

//==============================================================================
// Bit-level helpers: the same operation on a scalar and on a vector. The
// compiler's built-in cast leaves no standard-library template code in a tier
// object.

inline float fromBits (std::uint32_t b) { return __builtin_bit_cast(float, b); }
inline double fromBits (std::uint64_t b) { return __builtin_bit_cast(double, b); }
inline std::uint32_t toBits (float x) { return __builtin_bit_cast(std::uint32_t, x); }
inline std::uint64_t toBits (double x) { return __builtin_bit_cast(std::uint64_t, x); }

template <class T> inline auto signBit() { return toBits (T (-0.0)); }

inline float clearSign (float x) { return fromBits (toBits (x) & ~signBit<float>()); }
inline double clearSign (double x) { return fromBits (toBits (x) & ~signBit<double>()); }
inline float flipSign (float x) { return fromBits (toBits (x) ^ signBit<float>()); }
inline double flipSign (double x) { return fromBits (toBits (x) ^ signBit<double>()); }
inline float copySignBit (float a, float b) { return fromBits ((toBits (a) & ~signBit<float>()) | (toBits (b) & signBit<float>())); }
inline double copySignBit (double a, double b) { return fromBits ((toBits (a) & ~signBit<double>()) | (toBits (b) & signBit<double>())); }

/** x with its sign bit exclusive-or'ed with the sign bit of s. */
inline float xorSignBit (float x, float s) { return fromBits (toBits (x) ^ (toBits (s) & signBit<float>())); }
inline double xorSignBit (double x, double s) { return fromBits (toBits (x) ^ (toBits (s) & signBit<double>())); }

template <class V, class = typename V::IsVector> inline V clearSign (V x) { return V::andNot (V::signMask(), x); }
template <class V, class = typename V::IsVector> inline V xorSignBit (V x, V s) { return V::bitXor (x, V::bitAnd (s, V::signMask())); }
template <class V, class = typename V::IsVector> inline V flipSign (V x) { return V::bitXor (x, V::signMask()); }
template <class V, class = typename V::IsVector> inline V copySignBit (V a, V b)
{
    return V::bitOr (V::andNot (V::signMask(), a), V::bitAnd (b, V::signMask()));
}

//==============================================================================
// Rounding in a fixed direction, independent of the current rounding mode.
// The scalar forms use the same rounding instruction as the vectors, so a
// tail element reads its operand as the main part does (a subnormal counts
// as zero under denormals-are-zero).

// clang-format off
inline float roundDown (float x)    { return _mm_cvtss_f32 (_mm_round_ss (_mm_setzero_ps(), _mm_set_ss (x), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)); }
inline double roundDown (double x)  { return _mm_cvtsd_f64 (_mm_round_sd (_mm_setzero_pd(), _mm_set_sd (x), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)); }
inline float roundToZero (float x)  { return _mm_cvtss_f32 (_mm_round_ss (_mm_setzero_ps(), _mm_set_ss (x), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)); }
inline double roundToZero (double x) { return _mm_cvtsd_f64 (_mm_round_sd (_mm_setzero_pd(), _mm_set_sd (x), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)); }
// clang-format on
template <class V, class = typename V::IsVector> inline V roundDown (V x) { return V::floor (x); }
template <class V, class = typename V::IsVector> inline V roundToZero (V x) { return V::trunc (x); }

/** The nearest integer, ties away from zero, whatever the rounding mode:
    trunc(x), moved one away from zero when the part cut off is at least one
    half. (trunc(x + 0.49999997) gives the same in the default mode, but
    rounding upward or downward moves large integers by one.) */
template <class T>
inline T roundHalfAway (T x)
{
    const T r = roundToZero (x);
    return clearSign (x - r) >= T (0.5) ? r + copySignBit (T (1), x) : r;
}

//==============================================================================
// Strict comparisons in which NaN compares false. The selections keep the
// chosen operand's bits (a max or min instruction would read a subnormal
// as zero under denormals-are-zero).

inline float selectIf (__m128 mask, float a, float b) { return _mm_cvtss_f32 (_mm_blendv_ps (_mm_set_ss (b), _mm_set_ss (a), mask)); }
inline double selectIf (__m128d mask, double a, double b) { return _mm_cvtsd_f64 (_mm_blendv_pd (_mm_set_sd (b), _mm_set_sd (a), mask)); }

// clang-format off
inline float keepIfGreater (float a, float b)   { return selectIf (_mm_cmpgt_ss (_mm_set_ss (a), _mm_set_ss (b)), a, b); }
inline double keepIfGreater (double a, double b) { return selectIf (_mm_cmpgt_sd (_mm_set_sd (a), _mm_set_sd (b)), a, b); }
inline float keepIfLess (float a, float b)      { return selectIf (_mm_cmplt_ss (_mm_set_ss (a), _mm_set_ss (b)), a, b); }
inline double keepIfLess (double a, double b)    { return selectIf (_mm_cmplt_sd (_mm_set_sd (a), _mm_set_sd (b)), a, b); }
// clang-format on

/** a > b ? a : b */
template <class V, class = typename V::IsVector> inline V keepIfGreater (V a, V b) { return V::select (V::greater (a, b), b, a); }

/** a < b ? a : b */
template <class V, class = typename V::IsVector> inline V keepIfLess (V a, V b) { return V::select (V::less (a, b), b, a); }

//==============================================================================
// Multiply-add in a tier's arithmetic: fused (one rounding) where the tier
// fuses, otherwise the product rounded before the addition.

inline float fusedMulAdd (float a, float b, float c) { return __builtin_fmaf (a, b, c); }
inline double fusedMulAdd (double a, double b, double c) { return __builtin_fma (a, b, c); }

template <bool Fused, class X>
inline X mulAdd (X a, X b, X c)
{
    if constexpr (! Fused)
        return a * b + c;
    else if constexpr (std::is_floating_point_v<X>)
        return fusedMulAdd (a, b, c);
    else
        return X::fmadd (a, b, c);
}

/** a·b − c */
template <bool Fused, class X>
inline X mulSub (X a, X b, X c)
{
    if constexpr (! Fused)
        return a * b - c;
    else if constexpr (std::is_floating_point_v<X>)
        return fusedMulAdd (a, b, -c);
    else
        return X::fmsub (a, b, c);
}

/** c − a·b */
template <bool Fused, class X>
inline X negMulAdd (X a, X b, X c)
{
    if constexpr (! Fused)
        return c - a * b;
    else if constexpr (std::is_floating_point_v<X>)
        return fusedMulAdd (-a, b, c);
    else
        return X::fnmadd (a, b, c);
}
