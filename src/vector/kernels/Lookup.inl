// Table lookup, thresholds, triangle shapers, sign split (also clipped and
// offset), mid/side and the index sort. Included inside a tier namespace after
// Pattern.inl; no include guard.

//==============================================================================
// Table lookup with linear interpolation

/** (1 − f)·t[q] + f·t[q + 1] for 0 ≤ p < L − 1; where the tier fuses, the
    second product is rounded first and the first fused. */
template <bool Fused, class T>
inline T interpolateInside (T p, const T* t)
{
    const unsigned q = static_cast<unsigned> (p);
    const T f = p - T (q);
    return mulAdd<Fused> (T (1) - f, t[q], f * t[q + 1]);
}

/** Runs the main part of a table lookup in steps of U vectors: position(x)
    gives the position vector, clamp(p) the clamped one (0 ≤ c ≤ L − 1),
    combine(p, c, lower, upper, atTop) the result, which emit(j, access,
    result) puts away for the elements from j on (arrays: every array emit
    touches, for the alignment test). lower and upper hold
    t[q] and t[q + 1] for q = trunc(c), fetched entry by entry, or as
    adjacent pairs where the vector type has fetchAdjacent and the table two
    entries or more (the pair's index then stops at L − 2); where every lane
    has the same indices, as while a position glides slowly, each entry is
    read once and broadcast (the same values). A position at the top of the
    table (c = L − 1) gets t[L − 1] for both and reads nothing beyond it. */
template <class V, int U, class Position, class Clamp, class Combine, class Emit, class Tail, class T, class... P>
inline void runTableSteps (const T* x, const T* t, unsigned L, unsigned n, Position&& position, Clamp&& clamp,
                           Combine&& combine, Emit&& emit, Tail&& tail, const P*... arrays)
{
    constexpr unsigned lanes = V::lanes;
    const V top = V::set1 (T (L - 1));
    const V last = V::set1 (t[L - 1]);
    const unsigned lastIndex = L - 1;

    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            // Local copies: the stores to out cannot reach them, so they stay
            // in registers through the step.
            const auto positionOf = position;
            const auto clampOf = clamp;
            const auto combineOf = combine;
            const auto emitOf = emit;
            const V topLocal = top;
            const V lastLocal = last;
            const T* const input = x;
            const T* const table = t;
            int lowerIndex[lanes];
            int upperIndex[lanes];
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * lanes;
                const V p = positionOf (Access::template load<V> (input + j));
                const V c = clampOf (p);
                // c ≤ L − 1, so only the top (or a count beyond int) reaches lastIndex
                const auto atTop = V::equal (c, topLocal);
                V lower, upper;
                if constexpr (requires (V a) { V::fetchAdjacent (table, lowerIndex, a, a); })
                {
                    if (lastIndex > 0)
                    {
                        if (V::tableIndices (c, lastIndex - 1, lowerIndex, upperIndex))
                        {
                            lower = V::set1 (table[lowerIndex[0]]);
                            upper = V::set1 (table[lowerIndex[0] + 1]);
                        }
                        else
                        {
                            V::fetchAdjacent (table, lowerIndex, lower, upper);
                        }
                        lower = V::select (atTop, lower, lastLocal);
                        upper = V::select (atTop, upper, lastLocal);
                        emitOf (j, access, combineOf (p, c, lower, upper, atTop));
                        continue;
                    }
                }
                if (V::tableIndices (c, lastIndex, lowerIndex, upperIndex))
                {
                    lower = V::set1 (table[lowerIndex[0]]);
                    upper = V::set1 (table[upperIndex[0]]);
                }
                else
                {
                    lower = V::fetch (table, lowerIndex);
                    upper = V::fetch (table, upperIndex);
                }
                lower = V::select (atTop, lower, lastLocal);
                upper = V::select (atTop, upper, lastLocal);
                emitOf (j, access, combineOf (p, c, lower, upper, atTop));
            }
        },
        tail, x, arrays...);
}

/** emit for runTableSteps: the results stored into out. */
template <class V>
inline auto storeTo (typename V::T* out)
{
    return [out] (unsigned j, auto access, V value) { decltype (access)::store (out + j, value); };
}

/** kTableLookup's tail rule for one position p = scale·x + offset: t[0]
    below 0, t[L − 1] at or above top = L − 1 and for NaN, otherwise
    (1 − f)·t[q] + f·t[q+1]. */
template <bool Fused, class T>
inline T clampedLookupAt (T p, const T* t, unsigned L, T top)
{
    if (p < T (0))
        return t[0];
    if (p < top)
        return interpolateInside<Fused> (p, t);
    return t[L - 1];
}

/** combine for runTableSteps of the clamped lookup: t[q] + f·(t[q+1] − t[q]),
    exactly t[L − 1] at the top. */
template <bool Fused, class V>
inline auto clampedCombine()
{
    return [] (V, V c, V lower, V upper, auto atTop) {
        const V f = c - roundToZero (c);
        return V::select (atTop, mulAdd<Fused> (f, upper - lower, lower), lower);
    };
}

/** Clamped lookup. Main part: c = min(max(p, 0), L − 1) with NaN as 0,
    result t[q] + f·(t[q+1] − t[q]), exactly t[L − 1] at the top. Tail: t[0]
    below 0, t[L − 1] at or above L − 1 and for NaN, otherwise
    (1 − f)·t[q] + f·t[q+1]. p = scale·x + offset. The top is where c equals
    L − 1 as T (for a float table of more than 2^24 entries that value is
    rounded), so no position reads beyond t[L − 1]. An empty table gives +0
    everywhere and is not read. */
template <class V, int U, bool Fused, class T>
void kTableLookup (const T* x, T scale, T offset, const T* t, unsigned L, T* out, unsigned n)
{
    if (n == 0)
        return;
    if (L == 0)
    {
        for (unsigned i = 0; i < n; ++i)
            out[i] = T (0);
        return;
    }

    const T top = T (L - 1);
    const V vScale = V::set1 (scale), vOffset = V::set1 (offset), vZero = V::set1 (T (0)), vTop = V::set1 (top);

    runTableSteps<V, U> (
        x, t, L, n, [=] (V xv) { return mulAdd<Fused> (vScale, xv, vOffset); },
        [=] (V p) { return keepIfLess (keepIfGreater (p, vZero), vTop); }, clampedCombine<Fused, V>(), storeTo<V> (out),
        [&] (unsigned i) { out[i] = clampedLookupAt<Fused> (mulAdd<Fused> (scale, x[i], offset), t, L, top); }, out);
}

/** Lookup with linear extrapolation past both ends, slopes sL = t[1] − t[0]
    and sH = t[L−1] − t[L−2]. Main part: (t[q] + e) + f·(t[q+1] − t[q]) with
    e = (p − m)·sL + (p − min(p, u))·sH, m = max(p, 0); where the tier fuses,
    (p − m)·sL is rounded first and the sH product fused. At the top the
    interpolation term is left out: t[L − 1] + e. Tail: p·sL + t[0] below 0,
    sH·(p − u) + t[L−1] at or above u = L − 1 and for NaN, else as
    kTableLookup. A table of fewer than two entries has no slopes: the lookup
    is then kTableLookup's. */
template <class V, int U, bool Fused, class T>
void kTableLookupExtrapolated (const T* x, T scale, T offset, const T* t, unsigned L, T* out, unsigned n)
{
    if (L < 2)
        return kTableLookup<V, U, Fused> (x, scale, offset, t, L, out, n);
    if (n == 0)
        return;

    const T top = T (L - 1);
    const T slopeLow = t[1] - t[0];
    const T slopeHigh = t[L - 1] - t[L - 2];
    const V vScale = V::set1 (scale), vOffset = V::set1 (offset), vZero = V::set1 (T (0)), vTop = V::set1 (top);
    const V vSlopeLow = V::set1 (slopeLow), vSlopeHigh = V::set1 (slopeHigh);

    runTableSteps<V, U> (
        x, t, L, n,
        [=] (V xv) { return mulAdd<Fused> (vScale, xv, vOffset); },
        [=] (V p) { return keepIfLess (keepIfGreater (p, vZero), vTop); },
        [=] (V p, V c, V lower, V upper, auto atTop) {
            const V belowPart = p - keepIfGreater (p, vZero);
            const V abovePart = p - keepIfLess (p, vTop);
            const V outside = mulAdd<Fused> (vSlopeHigh, abovePart, belowPart * vSlopeLow);
            const V base = lower + outside;
            const V f = c - roundToZero (c);
            return V::select (atTop, mulAdd<Fused> (f, upper - lower, base), base);
        },
        storeTo<V> (out),
        [&] (unsigned i) {
            const T p = mulAdd<Fused> (scale, x[i], offset);
            if (p < T (0))
                out[i] = mulAdd<Fused> (p, slopeLow, t[0]);
            else if (p < top)
                out[i] = interpolateInside<Fused> (p, t);
            else
                out[i] = mulAdd<Fused> (slopeHigh, p - top, t[L - 1]);
        },
        out);
}

//==============================================================================
// Six-point interpolated read

/** The six-point interpolator between y0 and y1 at fraction t, from the
    samples two before to three after y0; the same operations in the same
    order on a scalar and on a vector. */
template <class T, class X>
inline X sixPointValue (X ym2, X ym1, X y0, X y1, X y2, X y3, X t)
{
    const X a = T (16) * (y1 - ym1) + T (2) * (ym2 - y2);
    const X b = T (16) * ym1 - ym2 - T (30) * y0 + T (16) * y1 - y2;
    const X c = T (-9) * ym2 + T (39) * ym1 - T (70) * y0 + T (66) * y1 - T (33) * y2 + T (7) * y3;
    const X d = T (13) * ym2 - T (64) * ym1 + T (126) * y0 - T (124) * y1 + T (61) * y2 - T (12) * y3;
    const X e = T (5) * (y3 - ym2) + T (25) * (ym1 - y2) + T (50) * (y1 - y0);

    return y0 + (t / splat<X> (T (24))) * (a + t * (b + t * (c + t * (d + t * e))));
}

/** out[i] = the six-point interpolation of y at x = positions[i] + i, with
    positions[i] first clamped to lowest … highest (NaN to lowest): between
    y[i + q] and y[i + q + 1] at t = x − q, q = trunc(x). y must hold the
    samples from lowest − 2 to highest + n + 3. Steps of U vectors, then of
    R vectors, then single elements. */
template <class V, int U, int R, class T>
void kSixPointRead (const T* y, const T* positions, T lowest, T highest, T* out, unsigned n)
{
    constexpr unsigned lanes = V::lanes;
    const V vLowest = V::set1 (lowest), vHighest = V::set1 (highest);

    runStepsThenShorterSteps<V, U, R> (
        n,
        [&] (unsigned i, auto access, auto vectors) {
            using Access = decltype (access);
            // Local copies: the stores to out cannot reach them, so they stay
            // in registers through the step.
            const V lowestLocal = vLowest, highestLocal = vHighest;
            const T* const samples = y;
            const T* const read = positions;
            T* const output = out;
            for (unsigned u = 0; u < decltype (vectors)::value; ++u)
            {
                const unsigned j = i + u * lanes;
                const V x = keepIfLess (keepIfGreater (Access::template load<V> (read + j), lowestLocal), highestLocal);
                int whole[lanes];
                // Where every lane has the same whole part, as while a delay
                // glides, each neighbour of the lanes is a contiguous run.
                const bool sameWhole = V::truncToInts (x, whole);

                V neighbours[6];
                if (sameWhole)
                {
                    const T* const first = samples + j + whole[0] - 2;
                    for (int m = 0; m < 6; ++m)
                        neighbours[m] = V::loadu (first + m);
                }
                else
                {
                    int index[lanes];
                    for (unsigned k = 0; k < lanes; ++k)
                        index[k] = whole[k] + int (k) - 2;
                    for (int m = 0; m < 6; ++m)
                    {
                        neighbours[m] = V::fetch (samples + j, index);
                        for (unsigned k = 0; k < lanes; ++k)
                            ++index[k];
                    }
                }
                Access::store (output + j, sixPointValue<T> (neighbours[0], neighbours[1], neighbours[2], neighbours[3],
                                                             neighbours[4], neighbours[5], x - roundToZero (x)));
            }
        },
        [&] (unsigned i) {
            T x = positions[i];
            if (! (x >= lowest))
                x = lowest;
            else if (x > highest)
                x = highest;
            const unsigned q = static_cast<unsigned> (x);
            const T* at = y + i + q;
            out[i] = sixPointValue<T> (at[-2], at[-1], at[0], at[1], at[2], at[3], x - T (q));
        },
        positions, out);
}

/** w = the clamped lookup of kTableLookup at x; then inOut = (1 − w)·other +
    w·inOut with 1 − w, both products and the sum each rounded, never fused.
    One pass: each vector of weights is blended as soon as it is looked up. */
template <class V, int U, bool Fused, class T>
void kTableLookupBlend (const T* x, T scale, T offset, const T* t, unsigned L, const T* other, T* inOut, unsigned n)
{
    auto blendScalar = [other, inOut] (unsigned i, T w) { inOut[i] = (T (1) - w) * other[i] + w * inOut[i]; };
    if (n == 0)
        return;
    if (L == 0)
    {
        for (unsigned i = 0; i < n; ++i)
            blendScalar (i, T (0));
        return;
    }

    const T top = T (L - 1);
    const V vScale = V::set1 (scale), vOffset = V::set1 (offset), vZero = V::set1 (T (0)), vTop = V::set1 (top);
    const V one = V::set1 (T (1));

    runTableSteps<V, U> (
        x, t, L, n, [=] (V xv) { return mulAdd<Fused> (vScale, xv, vOffset); },
        [=] (V p) { return keepIfLess (keepIfGreater (p, vZero), vTop); }, clampedCombine<Fused, V>(),
        [other, inOut, one] (unsigned j, auto access, V w) {
            using Access = decltype (access);
            const V kept = w * Access::template load<V> (inOut + j);
            Access::store (inOut + j, (one - w) * Access::template load<V> (other + j) + kept);
        },
        [&] (unsigned i) { blendScalar (i, clampedLookupAt<Fused> (mulAdd<Fused> (scale, x[i], offset), t, L, top)); },
        other, inOut);
}

//==============================================================================
// Thresholds

/** thresh ≤ x ? x : thresh (NaN gives thresh). */
template <class V, int U, class T>
void kThreshold (const T* x, T thresh, T* out, unsigned n)
{
    mapArrays<V, U> (
        [thresh] (V a) { return V::select (V::greaterEqual (a, V::set1 (thresh)), V::set1 (thresh), a); },
        [thresh] (T a) { return thresh <= a ? a : thresh; },
        n, out, x);
}

/** x ≥ thresh ? c : −c, −c being c with its sign bit flipped (NaN gives −c). */
template <class V, int U, class T>
void kThresholdToConstant (const T* x, T thresh, T c, T* out, unsigned n)
{
    const T negated = flipSign (c);
    mapArrays<V, U> (
        [=] (V a) { return V::select (V::greaterEqual (a, V::set1 (thresh)), V::set1 (negated), V::set1 (c)); },
        [=] (T a) { return a >= thresh ? c : negated; },
        n, out, x);
}

/** The magnitude of x raised to thresh, the sign of x kept. Main part:
    m = |x| > t ? |x| : t, its sign bit exclusive-or'ed with that of x. Tail:
    t where |x| is NaN, else (t > |x| ? t : |x|) with the sign bit of x. For
    a threshold of +0 or above both give the same values; with a NaN or
    negative threshold they differ for NaN and zero elements. */
template <class V, int U, class T>
void kSignedThreshold (const T* x, T thresh, T* out, unsigned n)
{
    mapArrays<V, U> (
        [thresh] (V a) { return xorSignBit (keepIfGreater (clearSign (a), V::set1 (thresh)), a); },
        [thresh] (T a) {
            const T m = clearSign (a);
            return copySignBit (m != m ? thresh : keepIfGreater (thresh, m), a);
        },
        n, out, x);
}

//==============================================================================
// Triangle shapers

/** (a + a)·|h − k| with h = b·x and k the nearest integer: ties to even in
    the main part, away from zero in the tail (d is the same either way). */
template <class V, int U, class T>
void kTriangle (const T* x, T a, T b, T* out, unsigned n)
{
    const T peak = a + a;
    mapArrays<V, U> (
        [=] (V xv) {
            const V h = V::set1 (b) * xv;
            return V::set1 (peak) * clearSign (h - V::roundEven (h));
        },
        [=] (T xs) {
            const T h = b * xs;
            return peak * clearSign (h - roundHalfAway (h));
        },
        n, out, x);
}

/** Period 1, 0 at integers, 1 at half-integers. Main part
    |2·(x − floor(x + 0.5))|, tail |2·(round(x) − x)| (ties away from zero).
    They differ where x + 0.5 rounds up to the next integer: just below one
    half (1 against 2x) and for odd integers from 2^23 (float) or 2^52
    (double) up (2 against 0). */
template <class V, int U, class T>
void kTriangleNormalised (const T* x, T* out, unsigned n)
{
    mapArrays<V, U> (
        [] (V xv) {
            const V d = xv - roundDown (xv + T (0.5));
            return clearSign (d + d);
        },
        [] (T xs) {
            const T d = roundHalfAway (xs) - xs;
            return clearSign (d + d);
        },
        n, out, x);
}

//==============================================================================
// Sign split and mid/side

/** x ≥ 0 (−0 included): pos = x, neg = +0. Otherwise (NaN included):
    pos = +0, neg = −x when negate, else x; the main part computes the
    negative part as p − x or x − p with p = +0. For a non-negative element
    the main part selects +0 rather than computing a difference with p = x,
    which would give +∞ a NaN where +0 is due: one value, one result, in the
    main part and the tail. Each input element is read once, before its
    outputs are written, so neg (or pos) may be the input array. */
template <class V, int U, class T>
void kSignSplit (const T* x, T* pos, T* neg, unsigned n, bool negate)
{
    const V zero = V::set1 (T (0));
    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * V::lanes;
                const V xv = Access::template load<V> (x + j);
                const auto nonNegative = V::greaterEqual (xv, zero);
                Access::store (pos + j, V::select (nonNegative, zero, xv));
                Access::store (neg + j, V::select (nonNegative, negate ? zero - xv : xv - zero, zero));
            }
        },
        [&] (unsigned i) {
            const T v = x[i];
            const bool nonNegative = v >= T (0);
            pos[i] = nonNegative ? v : T (0);
            neg[i] = nonNegative ? T (0) : (negate ? flipSign (v) : v);
        },
        x, pos, neg);
}

/** Each x clipped to lo … hi as kClip clips it (NaN to lo), split by sign as
    kSignSplit splits it with negate, and each part subtracted from origin:
    v ≥ 0 (−0 included): first = origin − v, second = origin − (+0);
    otherwise first = origin − (+0), second = origin − (0 − v). Returns bit 0
    when some clipped value lies above 0 and bit 1 when some lies below. Each
    input element is read once, before its outputs are written, so either
    output may be the input array. */
template <class V, int U, class T>
unsigned kClipSignSplitOffset (const T* x, T lo, T hi, T origin, T* first, T* second, unsigned n)
{
    constexpr unsigned lanes = V::lanes;
    const V zero = V::set1 (T (0)), vLo = V::set1 (lo), vHi = V::set1 (hi), vOrigin = V::set1 (origin);
    // The bits of every part ored together, lane by lane: a part is +0, −0
    // (the positive part of −0) or a positive number, so a lane met a number
    // above 0 in that part where bits other than the sign bit are set.
    V positiveBits = zero, negativeBits = zero;
    unsigned sides = 0;

    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            V positiveSeen = positiveBits, negativeSeen = negativeBits;
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * lanes;
                const V v = keepIfLess (keepIfGreater (Access::template load<V> (x + j), vLo), vHi);
                const auto nonNegative = V::greaterEqual (v, zero);
                const V positivePart = V::select (nonNegative, zero, v);
                const V negativePart = V::select (nonNegative, zero - v, zero);
                positiveSeen = V::bitOr (positiveSeen, positivePart);
                negativeSeen = V::bitOr (negativeSeen, negativePart);
                Access::store (first + j, vOrigin - positivePart);
                Access::store (second + j, vOrigin - negativePart);
            }
            positiveBits = positiveSeen;
            negativeBits = negativeSeen;
        },
        [&] (unsigned i) {
            const T v = keepIfLess (keepIfGreater (x[i], lo), hi);
            sides |= (v > T (0) ? 1u : 0u) | (v < T (0) ? 2u : 0u);
            const bool nonNegative = v >= T (0);
            first[i] = origin - (nonNegative ? v : T (0));
            second[i] = origin - (nonNegative ? T (0) : flipSign (v));
        },
        x, first, second);

    T positiveLanes[lanes], negativeLanes[lanes];
    V::storeu (positiveLanes, positiveBits);
    V::storeu (negativeLanes, negativeBits);
    const auto magnitudeBits = ~signBit<T>();
    for (unsigned l = 0; l < lanes; ++l)
        sides |= ((toBits (positiveLanes[l]) & magnitudeBits) != 0 ? 1u : 0u)
                 | ((toBits (negativeLanes[l]) & magnitudeBits) != 0 ? 2u : 0u);
    return sides;
}

/** halve: out1 = (a + b)·0.5, out2 = (a − b)·0.5; else out1 = a + b,
    out2 = a − b. The outputs may be the inputs. */
template <class V, int U, class T>
void kMidSide (const T* a, const T* b, T* out1, T* out2, unsigned n, bool halve)
{
    auto eval = [halve] (auto av, auto bv) {
        using X = decltype (av);
        X sum = av + bv;
        X difference = av - bv;
        if (halve)
        {
            sum = sum * splat<X> (T (0.5));
            difference = difference * splat<X> (T (0.5));
        }
        return ComplexPair<X> { sum, difference };
    };

    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * V::lanes;
                const auto r = eval (Access::template load<V> (a + j), Access::template load<V> (b + j));
                Access::store (out1 + j, r.re);
                Access::store (out2 + j, r.im);
            }
        },
        [&] (unsigned i) {
            const auto r = eval (a[i], b[i]);
            out1[i] = r.re;
            out2[i] = r.im;
        },
        a, b, out1, out2);
}

//==============================================================================
// Index sort

/** The baseline sort every tier shares (see LYRSortIndex.h). */
template <class T>
void kSortIndex (const T* x, int* idx, unsigned n, bool ascending)
{
    ::LYRSortIndexByKeys (x, idx, n, ascending);
}
