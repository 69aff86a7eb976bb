// The loops of an elementary-function table over one vector type. Included by
// one translation unit per vector width, inside a namespace of its own, after
// it has defined `FloatBatch` and `DoubleBatch` (the vector types) and the
// SLEEF function names listed in ELEMENTARY_FUNCTIONS. No include guard.

template <typename T> struct BatchOf;
template <> struct BatchOf<float>
{
    using Type = FloatBatch;
};
template <> struct BatchOf<double>
{
    using Type = DoubleBatch;
};

template <typename T>
struct Batch
{
    using Type = typename BatchOf<T>::Type;
    static constexpr unsigned lanes = unsigned (sizeof (Type) / sizeof (T));

    static Type load (const T* p)
    {
        Type v;
        std::memcpy (&v, p, sizeof v);
        return v;
    }

    static void store (T* p, Type v) { std::memcpy (p, &v, sizeof v); }

    /** The last `count` elements (fewer than a vector), the rest zero. */
    static Type loadPart (const T* p, unsigned count)
    {
        T lanesIn[lanes] = {};
        std::memcpy (lanesIn, p, count * sizeof (T));
        return load (lanesIn);
    }

    static void storePart (T* p, Type v, unsigned count)
    {
        T lanesOut[lanes];
        store (lanesOut, v);
        std::memcpy (p, lanesOut, count * sizeof (T));
    }
};

template <typename T, class Op>
void mapBatches (const T* a, T* out, unsigned n, Op op)
{
    using B = Batch<T>;
    unsigned i = 0;
    for (; i + B::lanes <= n; i += B::lanes)
        B::store (out + i, op (B::load (a + i)));
    if (i < n)
        B::storePart (out + i, op (B::loadPart (a + i, n - i)), n - i);
}

template <typename T, class Op>
void mapBatches (const T* a, const T* b, T* out, unsigned n, Op op)
{
    using B = Batch<T>;
    unsigned i = 0;
    for (; i + B::lanes <= n; i += B::lanes)
        B::store (out + i, op (B::load (a + i), B::load (b + i)));
    if (i < n)
        B::storePart (out + i, op (B::loadPart (a + i, n - i), B::loadPart (b + i, n - i)), n - i);
}

/** first = f(a), second = g(a), vector by vector (so either output may be a). */
template <typename T, class F, class G>
void mapBatchesTwice (const T* a, T* first, T* second, unsigned n, F f, G g)
{
    using B = Batch<T>;
    unsigned i = 0;
    for (; i + B::lanes <= n; i += B::lanes)
    {
        const auto x = B::load (a + i);
        const auto y = f (x), z = g (x);
        B::store (first + i, y);
        B::store (second + i, z);
    }
    if (i < n)
    {
        const auto x = B::loadPart (a + i, n - i);
        B::storePart (first + i, f (x), n - i);
        B::storePart (second + i, g (x), n - i);
    }
}

/** first = f(a).x, second = f(a).y, vector by vector (so either output may be a). */
template <typename T, class F>
void mapBatchesPaired (const T* a, T* first, T* second, unsigned n, F f)
{
    using B = Batch<T>;
    unsigned i = 0;
    for (; i + B::lanes <= n; i += B::lanes)
    {
        const auto both = f (B::load (a + i));
        B::store (first + i, both.x);
        B::store (second + i, both.y);
    }
    if (i < n)
    {
        const auto both = f (B::loadPart (a + i, n - i));
        B::storePart (first + i, both.x, n - i);
        B::storePart (second + i, both.y, n - i);
    }
}

template <typename T>
constexpr ElementaryLoops<T> loopsOf (auto sine, auto cosine, auto exponential, auto logarithm, auto arcTangent, auto power, auto arcTangent2,
                                      auto sineAndCosineFast, auto sineFast, auto logarithmFast)
{
    (void) sine, (void) cosine, (void) exponential, (void) logarithm, (void) arcTangent, (void) power, (void) arcTangent2;
    (void) sineAndCosineFast, (void) sineFast, (void) logarithmFast;
    return {
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (sine) {}); },
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (cosine) {}); },
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (exponential) {}); },
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (logarithm) {}); },
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (arcTangent) {}); },
        [] (const T* a, const T* b, T* out, unsigned n) { mapBatches (a, b, out, n, decltype (power) {}); },
        [] (const T* a, const T* b, T* out, unsigned n) { mapBatches (a, b, out, n, decltype (arcTangent2) {}); },
        [] (const T* a, T* s, T* c, unsigned n) { mapBatchesTwice (a, s, c, n, decltype (sine) {}, decltype (cosine) {}); },
        [] (const T* a, T* s, T* c, unsigned n) { mapBatchesPaired (a, s, c, n, decltype (sineAndCosineFast) {}); },
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (sineFast) {}); },
        [] (const T* a, T* out, unsigned n) { mapBatches (a, out, n, decltype (logarithmFast) {}); },
    };
}
