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
