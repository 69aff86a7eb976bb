// Complex kernels: split arrays (real parts and imaginary parts apart) and
// interleaved arrays (re, im, re, im ...). Included inside a tier namespace
// after Pattern.inl; no include guard.
//
// Every product and sum is rounded in the order of the formula's
// parentheses. The multiply-accumulate kernels evaluate the real part in one
// association in the main part and in another in the tail, so the step
// decides which elements get which. All inputs of an element (or of a vector)
// are read before its outputs are written: an output may be an input array.

template <class X>
struct ComplexPair
{
    X re;
    X im;
};

//==============================================================================
// Per-element formulas, the same for scalars and vectors.

/** a + b */
struct ComplexSum
{
    template <class X>
    static ComplexPair<X> eval (X ar, X ai, X br, X bi)
    {
        return { ar + br, ai + bi };
    }
};

/** a·b: re = (ar·br) − (ai·bi), im = (ar·bi) + (ai·br); where the tier fuses,
    the products with ar are fused and those with ai rounded first. */
template <bool Fused>
struct ComplexProduct
{
    template <class X>
    static ComplexPair<X> eval (X ar, X ai, X br, X bi)
    {
        return { mulSub<Fused> (ar, br, ai * bi), mulAdd<Fused> (ar, bi, ai * br) };
    }
};

/** c + a·b as the main part of the split multiply-accumulate computes it:
    re = (ar·br) + (cr − (ai·bi)), im = (ar·bi) + ((ai·br) + ci). */
template <bool Fused>
struct SplitMulAccumulate
{
    template <class X>
    static ComplexPair<X> eval (X ar, X ai, X br, X bi, X cr, X ci)
    {
        return { mulAdd<Fused> (ar, br, negMulAdd<Fused> (ai, bi, cr)), mulAdd<Fused> (ar, bi, mulAdd<Fused> (ai, br, ci)) };
    }
};

/** c + a·b as the tails of every multiply-accumulate compute it:
    re = ((ar·br) + cr) − (ai·bi), im = ((ar·bi) + (ai·br)) + ci. */
template <bool Fused>
struct TailMulAccumulate
{
    template <class X>
    static ComplexPair<X> eval (X ar, X ai, X br, X bi, X cr, X ci)
    {
        return { negMulAdd<Fused> (ai, bi, mulAdd<Fused> (ar, br, cr)), mulAdd<Fused> (ar, bi, ai * br) + ci };
    }
};

//==============================================================================
// Split arrays

/** (Cre, Cim)[i] = MainOp(A[i], B[i]) over the main part and TailOp in the
    tail; the split inputs are read whole before the outputs are written. */
template <class V, int U, class MainOp, class TailOp, class T>
void mapSplitComplex (const T* Are, const T* Aim, const T* Bre, const T* Bim, T* Cre, T* Cim, unsigned n)
{
    runSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * V::lanes;
                const auto c = MainOp::eval (Access::template load<V> (Are + j), Access::template load<V> (Aim + j),
                                             Access::template load<V> (Bre + j), Access::template load<V> (Bim + j));
                Access::store (Cre + j, c.re);
                Access::store (Cim + j, c.im);
            }
        },
        [&] (unsigned i) {
            const auto c = TailOp::eval (Are[i], Aim[i], Bre[i], Bim[i]);
            Cre[i] = c.re;
            Cim[i] = c.im;
        },
        Are, Aim, Bre, Bim, Cre, Cim);
}

template <class V, int U, class T>
void kComplexAdd (const T* Are, const T* Aim, const T* Bre, const T* Bim, T* Cre, T* Cim, unsigned n)
{
    mapSplitComplex<V, U, ComplexSum, ComplexSum> (Are, Aim, Bre, Bim, Cre, Cim, n);
}

template <class V, int U, bool Fused, class T>
void kComplexMulSplit (const T* Are, const T* Aim, const T* Bre, const T* Bim, T* Cre, T* Cim, unsigned n)
{
    mapSplitComplex<V, U, ComplexProduct<Fused>, ComplexProduct<Fused>> (Are, Aim, Bre, Bim, Cre, Cim, n);
}

/** C += A·B for NumPairs accumulations sharing B; all of a step's inputs are
    loaded before its outputs are stored. */
template <class V, int U, bool Fused, int NumPairs, class T>
void mulAccumulateSplit (const T* const (&Are)[NumPairs], const T* const (&Aim)[NumPairs], const T* Bre, const T* Bim,
                         T* const (&Cre)[NumPairs], T* const (&Cim)[NumPairs], unsigned n)
{
    auto body = [&] (unsigned i, auto access) {
        using Access = decltype (access);
        for (int u = 0; u < U; ++u)
        {
            const unsigned j = i + unsigned (u) * V::lanes;
            const V br = Access::template load<V> (Bre + j);
            const V bi = Access::template load<V> (Bim + j);
            ComplexPair<V> c[NumPairs];
            for (int k = 0; k < NumPairs; ++k)
                c[k] = SplitMulAccumulate<Fused>::eval (Access::template load<V> (Are[k] + j), Access::template load<V> (Aim[k] + j),
                                                        br, bi,
                                                        Access::template load<V> (Cre[k] + j), Access::template load<V> (Cim[k] + j));
            for (int k = 0; k < NumPairs; ++k)
            {
                Access::store (Cre[k] + j, c[k].re);
                Access::store (Cim[k] + j, c[k].im);
            }
        }
    };
    auto tail = [&] (unsigned i) {
        ComplexPair<T> c[NumPairs];
        for (int k = 0; k < NumPairs; ++k)
            c[k] = TailMulAccumulate<Fused>::eval (Are[k][i], Aim[k][i], Bre[i], Bim[i], Cre[k][i], Cim[k][i]);
        for (int k = 0; k < NumPairs; ++k)
        {
            Cre[k][i] = c[k].re;
            Cim[k][i] = c[k].im;
        }
    };

    if constexpr (NumPairs == 1)
        runSteps<V, U> (n, body, tail, Are[0], Aim[0], Bre, Bim, Cre[0], Cim[0]);
    else
        runSteps<V, U> (n, body, tail, Are[0], Aim[0], Are[1], Aim[1], Bre, Bim, Cre[0], Cim[0], Cre[1], Cim[1]);
}

template <class V, int U, bool Fused, class T>
void kComplexMulAddSplit (const T* Are, const T* Aim, const T* Bre, const T* Bim, T* Cre, T* Cim, unsigned n)
{
    mulAccumulateSplit<V, U, Fused, 1> ({ Are }, { Aim }, Bre, Bim, { Cre }, { Cim }, n);
}

template <class V, int U, bool Fused, class T>
void kComplexMulAdd2Split (const T* A1re, const T* A1im, const T* A2re, const T* A2im, const T* Bre, const T* Bim,
                           T* C1re, T* C1im, T* C2re, T* C2im, unsigned n)
{
    mulAccumulateSplit<V, U, Fused, 2> ({ A1re, A2re }, { A1im, A2im }, Bre, Bim, { C1re, C2re }, { C1im, C2im }, n);
}

//==============================================================================
// Interleaved arrays: a vector holds lanes / 2 complex numbers.

/** The product of two vectors of interleaved complex numbers:
    t = (ai·bi, ai·br) rounded, then (ar·br − t.re, ar·bi + t.im), the ar
    products fused where the tier fuses. */
template <bool Fused, class V>
inline V interleavedProduct (V a, V b)
{
    const V crossed = V::dupImag (a) * V::swapPairs (b);
    if constexpr (Fused)
        return V::fusedSubAdd (V::dupReal (a), b, crossed);
    else
        return V::subAdd (V::dupReal (a) * b, crossed);
}

/** Runs body over the main part of n interleaved complex numbers (steps of U
    vectors) and tail(k) for every complex number after it. */
template <class V, int U, class Body, class Tail, class T>
inline void runInterleavedSteps (unsigned n, Body&& body, Tail&& tail, const T* A, const T* B, const T* C)
{
    constexpr unsigned complexStep = V::lanes * U / 2;
    const unsigned m = mainPartLength<complexStep> (n);
    runSteps<V, U> (
        2 * m, body, [] (unsigned) {}, A, B, C);
    for (unsigned k = m; k < n; ++k)
        tail (k);
}

template <class V, int U, bool Fused, class T>
void kComplexMulInterleaved (const LYRComplex<T>* A, const LYRComplex<T>* B, LYRComplex<T>* C, unsigned n)
{
    const T* a = reinterpret_cast<const T*> (A);
    const T* b = reinterpret_cast<const T*> (B);
    T* c = reinterpret_cast<T*> (C);
    runInterleavedSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * V::lanes;
                Access::store (c + j, interleavedProduct<Fused> (Access::template load<V> (a + j), Access::template load<V> (b + j)));
            }
        },
        [&] (unsigned k) {
            const auto r = ComplexProduct<Fused>::eval (a[2 * k], a[2 * k + 1], b[2 * k], b[2 * k + 1]);
            c[2 * k] = r.re;
            c[2 * k + 1] = r.im;
        },
        a, b, c);
}

/** Main part: the product, then c added; tail: the tail association. */
template <class V, int U, bool Fused, class T>
void kComplexMulAddInterleaved (const LYRComplex<T>* A, const LYRComplex<T>* B, LYRComplex<T>* C, unsigned n)
{
    const T* a = reinterpret_cast<const T*> (A);
    const T* b = reinterpret_cast<const T*> (B);
    T* c = reinterpret_cast<T*> (C);
    runInterleavedSteps<V, U> (
        n,
        [&] (unsigned i, auto access) {
            using Access = decltype (access);
            for (int u = 0; u < U; ++u)
            {
                const unsigned j = i + unsigned (u) * V::lanes;
                const V product = interleavedProduct<Fused> (Access::template load<V> (a + j), Access::template load<V> (b + j));
                Access::store (c + j, product + Access::template load<V> (c + j));
            }
        },
        [&] (unsigned k) {
            const auto r = TailMulAccumulate<Fused>::eval (a[2 * k], a[2 * k + 1], b[2 * k], b[2 * k + 1], c[2 * k], c[2 * k + 1]);
            c[2 * k] = r.re;
            c[2 * k + 1] = r.im;
        },
        a, b, c);
}

/** re[i] = z[2i], im[i] = z[2i + 1]: a plain copy loop. */
template <class T>
void kDeinterleave (const T* z, T* re, T* im, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        re[i] = z[2 * i];
        im[i] = z[2 * i + 1];
    }
}
