// Complex kernels (temporary per-element forms).

template <class T>
void kDeinterleavePlain (const T* z, T* re, T* im, unsigned n)
{
    // n counts complex pairs, so z holds 2n values: 1, 2, 3, 4 gives re 1, 3 and im 2, 4.
    for (unsigned i = 0; i < n; ++i)
    {
        re[i] = z[2 * i];
        im[i] = z[2 * i + 1];
    }
}

template <class T>
void kComplexAddPlain (const T* Are, const T* Aim, const T* Bre, const T* Bim, T* Cre, T* Cim, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        // Both sums are formed before either store, so the outputs may overwrite the inputs at the
        // same index.
        const T re = Are[i] + Bre[i];
        const T im = Aim[i] + Bim[i];
        Cre[i] = re;
        Cim[i] = im;
    }
}

template <class T>
void kComplexMulPlain (const T* Are, const T* Aim, std::size_t sa, const T* Bre, const T* Bim, std::size_t sb,
                       T* Cre, T* Cim, std::size_t sc, unsigned n)
{
    // Strides count elements, and an input stride of 0 reuses one complex factor for the whole
    // run.
    for (unsigned i = 0; i < n; ++i)
    {
        // All four parts are loaded first, so a product can replace its own operand: (1 + 2i)(3 +
        // 4i) gives -5 and 10.
        const T ar = Are[i * sa], ai = Aim[i * sa], br = Bre[i * sb], bi = Bim[i * sb];
        Cre[i * sc] = ar * br - ai * bi;
        Cim[i * sc] = ar * bi + ai * br;
    }
}

template <class T>
void kComplexMulAddPlain (const T* Are, const T* Aim, std::size_t sa, const T* Bre, const T* Bim, std::size_t sb,
                          T* Cre, T* Cim, std::size_t sc, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T ar = Are[i * sa], ai = Aim[i * sa], br = Bre[i * sb], bi = Bim[i * sb];
        const T cr = Cre[i * sc], ci = Cim[i * sc];
        // The old value is added between the two products. Regrouping the terms could change the
        // last bits.
        Cre[i * sc] = ((ar * br) + cr) - (ai * bi);
        Cim[i * sc] = ((ar * bi) + (ai * br)) + ci;
    }
}
