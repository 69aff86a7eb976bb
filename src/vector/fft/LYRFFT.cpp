/*
 * Runs the forward and inverse transforms through the plan each object owns and settles which
 * multiple of the result the caller receives. The constructors build the holder, and with it the
 * plan, so every later call uses it without a check. Complex transforms go straight from the
 * caller's input to the caller's output, while real ones pass through the holder's workSplit,
 * which the next real transform on the same object overwrites. Any scaling comes last, in place on
 * the output.
 */
#include "vector/fft/LYRFFT.h"

#include "vector/functions/LYRFreeFunctions.h"

namespace vLYR_FFT
{
namespace
{
/** Multiplies both arrays of n values in place by factor, on the active
    tier. Every scaling pass of the transforms goes through vLYR_vsMul. */
template <typename T>
void scaleInPlace (T* re, T* im, T factor, unsigned n) noexcept
{
    vLYR_vsMul (re, factor, re, n);
    vLYR_vsMul (im, factor, im, n);
}

/** 1 divided by N converted to T. */
template <typename T>
T reciprocalOfLength (uint32_t length) noexcept
{
    // Every accepted N is a power of two no larger than 2^24, so both N and 1/N are exact in float
    // as well as double: N = 8 gives exactly 0.125.
    return T (1) / T (length);
}

/** Leaves twice the packed spectrum of in in the holder's workSplit. */
template <typename T>
void transformIntoWorkSplit (FFTData<DataType::Real, T>* data, const T* in) noexcept
{
    // Even samples go to re and odd ones to im, so N real values become N/2 complex points. The
    // whole input has been read once pack returns, which is why the caller's output may overlap
    // it.
    data->plan.pack (in, data->workSplit);
    data->plan.forward (data->workSplit);
}

template <typename T>
T forwardScale (Scaling scaling, uint32_t length) noexcept
{
    // For either Scaling, this factor times the one from inverseScale is 1/N, so a matched pair
    // restores the input.
    return scaling == Scaling::ScaleInverse ? T (1) : reciprocalOfLength<T> (length);
}

template <typename T>
T inverseScale (Scaling scaling, uint32_t length) noexcept
{
    return scaling == Scaling::ScaleInverse ? reciprocalOfLength<T> (length) : T (1);
}
} // namespace

//==============================================================================
template <typename T>
void Fwd_RtoC_execute (FFTData<DataType::Real, T>* data, const T* in, T* re, T* im) noexcept
{
    const unsigned half = data->length / 2;
    transformIntoWorkSplit (data, in);
    // Halving removes the factor of two left by the real plan. With N = 2 and in = {3, 1},
    // workSplit holds 8 and 4, and the caller gets X[0] = 4 in re[0] and X[1] = 2 in im[0].
    vLYR_vsMul (data->workSplit.re, T (0.5), re, half);
    vLYR_vsMul (data->workSplit.im, T (0.5), im, half);
}

template <typename T>
void Inv_CtoR_execute (FFTData<DataType::Real, T>* data, const T* re, const T* im, T* out) noexcept
{
    // The plan reads all of re and im into workSplit before unpack writes out, so out may share
    // their storage. For N = 2, re[0] = 4 and im[0] = 2 give {6, 2}, which is N times the signal
    // {3, 1}.
    data->plan.inverse (re, im, data->workSplit);
    data->plan.unpack (data->workSplit, out);
}

//==============================================================================
template <typename T>
Fwd_RtoC<T>::Fwd_RtoC (unsigned length) : fftData (std::make_unique<FFTData<DataType::Real, T>> (length))
{
}

template <typename T>
Fwd_RtoC<T>::~Fwd_RtoC() = default;

template <typename T>
void Fwd_RtoC<T>::execute (const T* in, T* re, T* im) noexcept
{
    Fwd_RtoC_execute (fftData.get(), in, re, im);
}

template <typename T>
void Fwd_RtoC<T>::executeRaw (const T* in, T* re, T* im) noexcept
{
    Fwd_RtoC_execute (fftData.get(), in, re, im);
}

template <typename T>
void Fwd_RtoC<T>::executeTrue (const T* in, T* re, T* im) noexcept
{
    Fwd_RtoC_execute (fftData.get(), in, re, im);
    // The packed arrays hold N/2 values each, so the pass stops there, although the factor is
    // still 1/N.
    scaleInPlace (re, im, reciprocalOfLength<T> (fftData->length), fftData->length / 2);
}

template <typename T>
void Fwd_RtoC<T>::execute (const T* in) noexcept
{
    // The result stays doubled, so a reader of workSplit must halve it, and must do so before
    // another transform runs on this object.
    transformIntoWorkSplit (fftData.get(), in);
}

template <typename T>
T Fwd_RtoC<T>::getScale (Scaling scaling) const noexcept
{
    // Only reports a factor and changes no transform: ScaleInverse matches execute, and
    // ScaleForward matches executeTrue.
    return forwardScale<T> (scaling, fftData->length);
}

//==============================================================================
template <typename T>
Fwd_CtoC<T>::Fwd_CtoC (unsigned length) : fftData (std::make_unique<FFTData<DataType::Complex, T>> (length))
{
}

template <typename T>
Fwd_CtoC<T>::~Fwd_CtoC() = default;

template <typename T>
void Fwd_CtoC<T>::execute (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept
{
    fftData->plan.forward (inRe, inIm, outRe, outIm);
}

template <typename T>
void Fwd_CtoC<T>::executeRaw (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept
{
    fftData->plan.forward (inRe, inIm, outRe, outIm);
}

template <typename T>
void Fwd_CtoC<T>::executeTrue (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept
{
    fftData->plan.forward (inRe, inIm, outRe, outIm);
    // Unlike the packed real case, the full spectrum has N values in each array.
    scaleInPlace (outRe, outIm, reciprocalOfLength<T> (fftData->length), fftData->length);
}

template <typename T>
T Fwd_CtoC<T>::getScale (Scaling scaling) const noexcept
{
    return forwardScale<T> (scaling, fftData->length);
}

//==============================================================================
template <typename T>
Inv_CtoC<T>::Inv_CtoC (unsigned length) : fftData (std::make_unique<FFTData<DataType::Complex, T>> (length))
{
}

template <typename T>
Inv_CtoC<T>::~Inv_CtoC() = default;

template <typename T>
void Inv_CtoC<T>::execute (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept
{
    fftData->plan.inverse (inRe, inIm, outRe, outIm);
    scaleInPlace (outRe, outIm, reciprocalOfLength<T> (fftData->length), fftData->length);
}

template <typename T>
void Inv_CtoC<T>::executeRaw (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept
{
    fftData->plan.inverse (inRe, inIm, outRe, outIm);
}

template <typename T>
void Inv_CtoC<T>::executeTrue (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept
{
    fftData->plan.inverse (inRe, inIm, outRe, outIm);
    scaleInPlace (outRe, outIm, T (1), fftData->length);
}

template <typename T>
T Inv_CtoC<T>::getScale (Scaling scaling) const noexcept
{
    return inverseScale<T> (scaling, fftData->length);
}

//==============================================================================
template <typename T>
Inv_CtoR<T>::Inv_CtoR (unsigned length) : fftData (std::make_unique<FFTData<DataType::Real, T>> (length))
{
}

template <typename T>
Inv_CtoR<T>::~Inv_CtoR() = default;

template <typename T>
void Inv_CtoR<T>::execute (const T* re, const T* im, T* out) noexcept
{
    Inv_CtoR_execute (fftData.get(), re, im, out);
    // The input arrays hold N/2 values each, but out holds N real samples, so the pass covers the
    // full length.
    vLYR_vsMul (out, reciprocalOfLength<T> (fftData->length), out, fftData->length);
}

template <typename T>
void Inv_CtoR<T>::executeRaw (const T* re, const T* im, T* out) noexcept
{
    Inv_CtoR_execute (fftData.get(), re, im, out);
}

template <typename T>
void Inv_CtoR<T>::executeTrue (const T* re, const T* im, T* out) noexcept
{
    Inv_CtoR_execute (fftData.get(), re, im, out);
    vLYR_vsMul (out, T (1), out, fftData->length);
}

template <typename T>
T Inv_CtoR<T>::getScale (Scaling scaling) const noexcept
{
    return inverseScale<T> (scaling, fftData->length);
}

//==============================================================================
template void Fwd_RtoC_execute (FFTData<DataType::Real, float>*, const float*, float*, float*) noexcept;
template void Fwd_RtoC_execute (FFTData<DataType::Real, double>*, const double*, double*, double*) noexcept;
template void Inv_CtoR_execute (FFTData<DataType::Real, float>*, const float*, const float*, float*) noexcept;
template void Inv_CtoR_execute (FFTData<DataType::Real, double>*, const double*, const double*, double*) noexcept;

// The header declares these classes as extern templates and the member bodies are only here, so
// another element type would need its own instantiation in this list.
template class Fwd_RtoC<float>;
template class Fwd_RtoC<double>;
template class Fwd_CtoC<float>;
template class Fwd_CtoC<double>;
template class Inv_CtoC<float>;
template class Inv_CtoC<double>;
template class Inv_CtoR<float>;
template class Inv_CtoR<double>;

} // namespace vLYR_FFT
