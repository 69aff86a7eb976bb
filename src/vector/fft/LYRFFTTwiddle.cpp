#include "vector/fft/LYRFFTTwiddle.h"

#include <cmath>
#include <numbers>

namespace vLYR_FFT
{

template <typename T>
LYRComplex<T> twiddle (unsigned j, unsigned L)
{
    // j/L = q/4 + r/L with r < L/4; for L < 4 every j is a quarter turn.
    const unsigned long long scaled = 4ull * j;
    const unsigned quarterTurns = unsigned (scaled / L);
    const unsigned long long remainder = scaled % L;

    const long double angle = 2.0L * std::numbers::pi_v<long double> * (long double) remainder / (4.0L * (long double) L);
    T re = remainder == 0 ? T (1) : T (std::cos (angle));
    T im = remainder == 0 ? T (0) : T (-std::sin (angle));

    // Each quarter turn multiplies by −i: (re + i·im)(−i) = im − i·re.
    for (unsigned q = 0; q < quarterTurns; ++q)
    {
        const T turnedRe = im;
        im = -re;
        re = turnedRe;
    }
    return { re, im };
}

template LYRComplex<float> twiddle<float> (unsigned, unsigned);
template LYRComplex<double> twiddle<double> (unsigned, unsigned);

} // namespace vLYR_FFT
