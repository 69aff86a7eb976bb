// Loop bodies shared by the scalar and the auto-vectorised build.

float sum (const float* x, unsigned n)
{
    float s = 0;
    for (unsigned i = 0; i < n; ++i)
        s += x[i];
    return s;
}

double sum (const double* x, unsigned n)
{
    double s = 0;
    for (unsigned i = 0; i < n; ++i)
        s += x[i];
    return s;
}

int maxIndex (const float* x, unsigned n, float* max)
{
    float best = -INFINITY;
    int at = 0;
    for (unsigned i = 0; i < n; ++i)
        if (x[i] > best)
        {
            best = x[i];
            at = int (i);
        }
    *max = best;
    return at;
}

void truncateToInt (const float* x, int* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = int (x[i]);
}

void roundToInt (const float* x, int* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = int (std::lround (x[i]));
}

void toFloat (const double* x, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = float (x[i]);
}

void runningSum (const float* x, float s, float* out, unsigned n)
{
    float total = 0;
    if (n > 0)
        out[0] = total;
    for (unsigned i = 1; i < n; ++i)
    {
        total += s * x[i];
        out[i] = total;
    }
}

void sine (const float* x, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::sin (x[i]);
}

void sine (const double* x, double* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::sin (x[i]);
}

void cosine (const float* x, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::cos (x[i]);
}

void exponential (const float* x, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::exp (x[i]);
}

void exponential (const double* x, double* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::exp (x[i]);
}

void logarithm (const float* x, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::log (x[i]);
}

void logarithm (const double* x, double* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::log (x[i]);
}

void clip (const float* x, float lo, float hi, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const float t = x[i] > lo ? x[i] : lo;
        out[i] = t < hi ? t : hi;
    }
}

void distance (const float* a, const float* b, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::sqrt (a[i] * a[i] + b[i] * b[i]);
}

void crossfade (const float* a, const float* b, float w, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        out[i] = b[i] + w * (a[i] - b[i]);
}

void convolve (const double* a, const double* f, double* out, unsigned n, unsigned p)
{
    for (unsigned k = 0; k < n; ++k)
    {
        double sum = 0;
        for (unsigned j = 0; j < p; ++j)
            sum += a[k + j] * f[j];
        out[k] = sum;
    }
}
