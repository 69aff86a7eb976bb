#include "vector/fft/LYRFFTData.h"

#include "vector/LYRTierChoice.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace vLYR_FFT
{
namespace
{
void checkLength (unsigned length, unsigned smallestLength)
{
    if (! std::has_single_bit (length))
        throw std::runtime_error ("vLYR_FFT: FFT length is not a power of two");
    if (length < smallestLength)
        throw std::runtime_error ("vLYR_FFT: a real FFT needs a length of at least 2");
    if (length > maxLength)
        throw std::runtime_error ("vLYR_FFT: FFT length is above the largest supported length of "
                                  + std::to_string (maxLength));
}

/** log2 of an accepted length. Refuses the length first, then the want of a
    kernel tier (vLYR_tier throws): the scaling passes run on the active tier,
    and once a tier is installed there is always one, so the entry points
    cannot fail. */
uint32_t acceptedLog2 (unsigned length, unsigned smallestLength)
{
    checkLength (length, smallestLength);
    (void) vLYR_tier();
    return uint32_t (std::countr_zero (length));
}

unsigned workLength (unsigned length)
{
    return (length & ~1u) + 2;
}
} // namespace

template <typename T>
FFTDataBase<T>::FFTDataBase (unsigned n, unsigned smallestLength)
    : log2n (acceptedLog2 (n, smallestLength)),
      length (n),
      workRe (workLength (n)),
      workIm (workLength (n))
{
    workSplit = { workRe.data(), workIm.data() };
}

template <typename T>
FFTDataBase<T>::~FFTDataBase() = default;

template <typename T>
FFTData<DataType::Real, T>::FFTData (unsigned n)
    : FFTDataBase<T> (n, 2),
      plan (n),
      realBuffer (n, true)
{
}

template <typename T>
FFTData<DataType::Real, T>::~FFTData() = default;

template <typename T>
FFTData<DataType::Complex, T>::FFTData (unsigned n)
    : FFTDataBase<T> (n, 1),
      plan (n)
{
}

template <typename T>
FFTData<DataType::Complex, T>::~FFTData() = default;

template class FFTDataBase<float>;
template class FFTDataBase<double>;
template class FFTData<DataType::Real, float>;
template class FFTData<DataType::Real, double>;
template class FFTData<DataType::Complex, float>;
template class FFTData<DataType::Complex, double>;

} // namespace vLYR_FFT
