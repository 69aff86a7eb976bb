// Element-wise arithmetic kernels. Included inside a tier namespace after
// Pattern.inl; no include guard. V is the vector type, U the vectors per step,
// Fused whether the tier computes the multiply-add formulas with one rounding.
//
// Each intermediate result is rounded in the order of the formula's
// parentheses; nothing is reassociated. Where a tier fuses, the fused product
// is the one the formula adds to or subtracts from another term; of two
// products added together, the second is rounded first.

template <class V, int U, class T>
void kAdd (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return a + b; }, n, out, A, B);
}

template <class V, int U, class T>
void kSub (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return a - b; }, n, out, A, B);
}

template <class V, int U, class T>
void kMul (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return a * b; }, n, out, A, B);
}

template <class V, int U, class T>
void kDiv (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return a / b; }, n, out, A, B);
}

template <class V, int U, class T>
void kScalarDiv (T s, const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a) { return s / a; }, n, out, A);
}

template <class V, int U, class T>
void kDivScalar (const T* A, T s, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a) { return a / s; }, n, out, A);
}

template <class V, int U, class T>
void kReciprocal (const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a) { return T (1) / a; }, n, out, A);
}

template <class V, int U, class T>
void kAddScalar (const T* A, T s, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a) { return s + a; }, n, out, A);
}

template <class V, int U, class T>
void kMulScalar (const T* A, T s, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a) { return s * a; }, n, out, A);
}

template <class V, int U, class T>
void kSquare (const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a) { return a * a; }, n, out, A);
}

template <class V, int U, class T>
void kAddMul (const T* A, const T* B, const T* C, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b, auto c) { return (a + b) * c; }, n, out, A, B, C);
}

template <class V, int U, class T>
void kSubMul (const T* A, const T* B, const T* C, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b, auto c) { return (a - b) * c; }, n, out, A, B, C);
}

template <class V, int U, class T>
void kSubScalarMul (const T* A, const T* B, T s, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a, auto b) { return (a - b) * s; }, n, out, A, B);
}

template <class V, int U, class T>
void kAddScalarMul (const T* A, const T* B, T s, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a, auto b) { return (a + b) * s; }, n, out, A, B);
}

template <class V, int U, class T>
void kScalarAddScalarMul (const T* A, T s1, T s2, T* out, unsigned n)
{
    mapArrays<V, U> ([s1, s2] (auto a) { return (a + s1) * s2; }, n, out, A);
}

template <class V, int U, class T>
void kMulMul (const T* A, const T* B, const T* C, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b, auto c) { return (a * b) * c; }, n, out, A, B, C);
}

template <class V, int U, bool Fused, class T>
void kMulAdd (const T* A, const T* B, const T* C, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b, auto c) { return mulAdd<Fused> (a, b, c); }, n, out, A, B, C);
}

template <class V, int U, bool Fused, class T>
void kMulMulAdd (const T* A, const T* B, const T* C, const T* D, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b, auto c, auto d) { return mulAdd<Fused> (a, b, c * d); },
                     n, out, A, B, C, D);
}

template <class V, int U, bool Fused, class T>
void kScalarMulAdd (const T* A, T s, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([s] (auto a, auto b) { return mulAdd<Fused> (splat<decltype (a)> (s), a, b); }, n, out, A, B);
}

template <class V, int U, bool Fused, class T>
void kScalarMulScalarAdd (const T* A, T s1, T s2, T* out, unsigned n)
{
    mapArrays<V, U> ([s1, s2] (auto a) {
        using X = decltype (a);
        return mulAdd<Fused> (splat<X> (s1), a, splat<X> (s2));
    },
                     n, out, A);
}

/** s1·A + s2·B; where the tier fuses, B·s2 is rounded first. */
template <class V, int U, bool Fused, class T>
void kScalarMulScalarMulAdd (const T* A, T s1, const T* B, T s2, T* out, unsigned n)
{
    mapArrays<V, U> ([s1, s2] (auto a, auto b) { return mulAdd<Fused> (splat<decltype (a)> (s1), a, s2 * b); },
                     n, out, A, B);
}

/** Weight 1 selects A, weight 0 selects B. The main part computes
    (B + W·A) − B·W, the tail B + (W·A − W·B); the two round differently, so
    the step decides which elements get which. */
template <class V, int U, bool Fused, class T>
void kCrossfade (const T* A, const T* B, const T* W, T* out, unsigned n)
{
    mapArrays<V, U> (
        [] (auto a, auto b, auto w) { return negMulAdd<Fused> (b, w, mulAdd<Fused> (a, w, b)); },
        [] (T a, T b, T w) { return b + mulSub<Fused> (w, a, w * b); },
        n, out, A, B, W);
}

template <class V, int U, class T>
void kAbs (const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a) { return clearSign (a); }, n, out, A);
}

template <class V, int U, class T>
void kNeg (const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a) { return flipSign (a); }, n, out, A);
}

template <class V, int U, class T>
void kCopySign (const T* A, const T* B, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a, auto b) { return copySignBit (a, b); }, n, out, A, B);
}

template <class V, int U, class T>
void kFloor (const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a) { return roundDown (a); }, n, out, A);
}

template <class V, int U, class T>
void kFrac (const T* A, T* out, unsigned n)
{
    mapArrays<V, U> ([] (auto a) { return a - roundToZero (a); }, n, out, A);
}

/** Lower bound first, upper bound second, both by strict comparisons. */
template <class V, int U, class T>
void kClip (const T* A, T lo, T hi, T* out, unsigned n)
{
    mapArrays<V, U> (
        [lo, hi] (auto a) {
            using X = decltype (a);
            return keepIfLess (keepIfGreater (a, X::set1 (lo)), X::set1 (hi));
        },
        [lo, hi] (T a) { return keepIfLess (keepIfGreater (a, lo), hi); },
        n, out, A);
}

template <class V, int U, class T>
void kFill (T* data, T value, unsigned n)
{
    const V broadcast = V::set1 (value);
    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            for (int u = 0; u < U; ++u)
                decltype (access)::store (data + i + unsigned (u) * V::lanes, broadcast);
        },
        [&] (unsigned i) { data[i] = value; },
        data);
}

template <class T>
void kClear (T* data, unsigned n)
{
    if (n > 0)
        std::memset (data, 0, std::size_t (n) * sizeof (T));
}

//==============================================================================
// Plain element loops: sequential results, also for overlapping arrays.

template <bool Fused, class T>
void kMulSub (const T* A, const T* B, const T* C, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = mulSub<Fused> (A[i], B[i], C[i]);
}

template <bool Fused, class T>
void kMulMulSub (const T* A, const T* B, const T* C, const T* D, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = mulSub<Fused> (A[i], B[i], C[i] * D[i]);
}

/** Each element converted to the other precision: float to double exactly,
    double to float rounded as the floating-point control state says. A plain
    loop, vectorised by the compiler in each tier's translation unit. */
template <class From, class To>
void kConvert (const From* A, To* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = static_cast<To> (A[i]);
}

template <class T>
void kSwap (T* A, T* B, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T a = A[i];
        A[i] = B[i];
        B[i] = a;
    }
}

/** Truncation toward zero; NaN and values outside the int range give the
    most negative int, as the processor's conversion does. */
inline int truncateToInt (float x) { return _mm_cvttss_si32 (_mm_set_ss (x)); }
inline int truncateToInt (double x) { return _mm_cvttsd_si32 (_mm_set_sd (x)); }

template <class T>
void kMulIntByReal (const int* A, const T* B, int* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = truncateToInt (T (A[i]) * B[i]);
}

//==============================================================================
// Int forms, wrapping modulo 2^32.

inline int wrappingAdd (int a, int b) { return int (unsigned (a) + unsigned (b)); }
inline int wrappingMul (int a, int b) { return int (unsigned (a) * unsigned (b)); }

template <class VI, int U>
void kAddScalarInt (const int* A, int s, int* out, unsigned n)
{
    mapArrays<VI, U> ([s] (VI a) { return VI::add (a, VI::set1 (s)); },
                      [s] (int a) { return wrappingAdd (a, s); }, n, out, A);
}

template <class VI, int U>
void kMulScalarInt (const int* A, int s, int* out, unsigned n)
{
    mapArrays<VI, U> ([s] (VI a) { return VI::mul (a, VI::set1 (s)); },
                      [s] (int a) { return wrappingMul (a, s); }, n, out, A);
}
