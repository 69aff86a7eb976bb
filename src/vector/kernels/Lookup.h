// Lookup, threshold, shaping and sorting kernels (temporary per-element forms).

template <class T>
void kTabiPlain (const T* x, T scale, T offset, const T* t, unsigned L, T* out, unsigned n)
{
    // The last valid table position; L must be at least 1.
    const T u = T (L - 1);
    for (unsigned i = 0; i < n; ++i)
    {
        // Positions below 0 take the first entry and those from L - 1 up take the last. A NaN
        // fails both tests and so also takes the last.
        const T p = scale * x[i] + offset;
        T r;
        if (p < T (0))
            r = t[0];
        else if (p < u)
        {
            // Here p is below L - 1, so t[q + 1] still lies in the table. p = 2.25 gives 0.75 t[2]
            // + 0.25 t[3].
            const int q = int (p);
            const T f = p - T (q);
            r = (T (1) - f) * t[q] + f * t[q + 1];
        }
        else
            r = t[L - 1];
        out[i] = r;
    }
}

template <class T>
void kTabiExtrpPlain (const T* x, T scale, T offset, const T* t, unsigned L, T* out, unsigned n)
{
    const T u = T (L - 1);
    // The slopes of the first and last segments continue the table as straight lines beyond its
    // ends, meeting it at t[0] and t[L - 1]. This needs at least two entries.
    const T sL = t[1] - t[0];
    const T sH = t[L - 1] - t[L - 2];
    for (unsigned i = 0; i < n; ++i)
    {
        const T p = scale * x[i] + offset;
        T r;
        if (p < T (0))
            r = p * sL + t[0];
        else if (p < u)
        {
            const int q = int (p);
            const T f = p - T (q);
            r = (T (1) - f) * t[q] + f * t[q + 1];
        }
        else
            r = sH * (p - u) + t[L - 1];
        out[i] = r;
    }
}

template <class T>
void kThresholdPlain (const T* x, T thresh, T* out, unsigned n)
{
    // A NaN input fails the comparison and becomes thresh.
    for (unsigned i = 0; i < n; ++i)
        out[i] = thresh <= x[i] ? x[i] : thresh;
}

template <class T>
void kThreshSignedConstPlain (const T* x, T thresh, T c, T* out, unsigned n)
{
    // An input equal to thresh gives c; a NaN gives c with its sign flipped.
    for (unsigned i = 0; i < n; ++i)
        out[i] = x[i] >= thresh ? c : flipSign (c);
}

template <class T>
void kSignedThresholdPlain (const T* x, T thresh, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        // Raises the magnitude to at least thresh and then restores the sign: -0.1 with thresh 0.5
        // becomes -0.5, and so does -0.
        const T a = clearSign (x[i]);
        out[i] = copySignBit (a > thresh ? a : thresh, x[i]);
    }
}

template <class T>
void kTriPlain (const T* x, T a, T b, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T h = b * x[i];
        // The distance to the nearest integer is at most 0.5, so doubling a makes the peak equal
        // to a. With a = b = 1, x = 0.25 gives 0.5.
        const T d = clearSign (h - std::round (h));
        out[i] = (a + a) * d;
    }
}

template <class T>
void kTriNormPlain (const T* x, T* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        // Twice the distance to the nearest integer: 0 at whole phases, 1 halfway between them.
        const T d = std::round (x[i]) - x[i];
        out[i] = clearSign (d + d);
    }
}

template <class T>
void kSignSplitPlain (const T* x, T* pos, T* neg, unsigned n, bool negate)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T v = x[i];
        // -0 counts as positive, while a NaN takes the other branch and lands in neg.
        if (v >= T (0))
        {
            pos[i] = v;
            neg[i] = T (0);
        }
        else
        {
            pos[i] = T (0);
            neg[i] = negate ? -v : v;
        }
    }
}

template <class T>
void kMidSidePlain (const T* a, const T* b, T* out1, T* out2, unsigned n, bool halve)
{
    for (unsigned i = 0; i < n; ++i)
    {
        // Sum and difference are both taken before storing, so the outputs may replace the inputs.
        const T s = a[i] + b[i];
        const T d = a[i] - b[i];
        out1[i] = halve ? s * T (0.5) : s;
        out2[i] = halve ? d * T (0.5) : d;
    }
}

// Sorts positions and leaves x alone: 3, 1, 2 ascending gives 1, 2, 0. Equal values may come out
// in any order, and x must hold no NaN, because std::sort needs a consistent ordering.
template <class T>
void kSortIndexPlain (const T* x, int* idx, unsigned n, bool ascending)
{
    for (unsigned k = 0; k < n; ++k)
        idx[k] = int (k);
    if (ascending)
        std::sort (idx, idx + n, [x] (int i, int j) { return x[i] < x[j]; });
    else
        std::sort (idx, idx + n, [x] (int i, int j) { return x[i] > x[j]; });
}
