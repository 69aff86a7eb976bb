// Loop bodies shared by the scalar and the auto-vectorised build.

void add (const float* a, const float* b, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = a[i] + b[i];
}

void mul (const float* a, const float* b, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = a[i] * b[i];
}

void scalarMul (const float* a, float s, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = s * a[i];
}

void mulAdd (const float* a, const float* b, const float* c, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = a[i] * b[i] + c[i];
}

void crossfade (const float* a, const float* b, const float* w, float* out, unsigned n)
{
    for (unsigned i = 0; i < n; ++i) out[i] = (b[i] + w[i] * a[i]) - b[i] * w[i];
}
