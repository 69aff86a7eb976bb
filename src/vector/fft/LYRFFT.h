#pragma once

#include "vector/fft/LYRFFTData.h"

#include <memory>

/** Fast Fourier transforms of one power-of-two length N, for float and double.

    With the unnormalised forward transform X[k] = Σ x[n]·e^(−2πi·kn/N) and
    the unnormalised inverse y[n] = Σ Y[k]·e^(+2πi·kn/N), sums over 0 … N−1:

    | class      | execute         | executeRaw | executeTrue          |
    |------------|-----------------|------------|----------------------|
    | Fwd_RtoC   | packed X        | packed X   | packed X divided by N |
    | Fwd_CtoC   | X               | X          | X divided by N       |
    | Inv_CtoC   | y divided by N  | y          | y                    |
    | Inv_CtoR   | z divided by N  | z          | z                    |

    so a forward execute followed by an inverse execute returns the input, as
    does the executeTrue pair, and the executeRaw pair returns N times it.

    Layouts (N is the object's length):
    - a real signal is N values;
    - complex data is split: N real parts and N imaginary parts;
    - a packed half spectrum is two arrays re and im of N/2 values: re[0] =
      X[0] and im[0] = X[N/2] (both real for a real signal), re[k] = Re X[k]
      and im[k] = Im X[k] for 1 ≤ k < N/2; the bins above N/2 are the
      conjugates of those below and are not stored;
    - z is the real signal a packed spectrum describes: z[n] = re[0] +
      im[0]·(−1)^n + 2·Σ (re[k]·cos(2πkn/N) − im[k]·sin(2πkn/N)), 1 ≤ k < N/2.

    Lengths: every power of two from 1 (2 for the real classes) up to
    maxLength; other lengths throw from the constructor (see FFTDataBase).

    Aliasing: an output of a real class may share storage with its input in
    any way, since the input is read wholly into the object before an output
    is written. An output of a complex class may be the very array of the
    corresponding input (outRe == inRe, outIm == inIm: in place); arrays that
    overlap in any other way are outside the contract.

    Threads and memory: the constructor allocates everything and throws on
    failure; the entry points allocate nothing, lock nothing and throw
    nothing. They read only their inputs and write only their outputs and the
    object's own holder, so one object runs one transform at a time, and
    distinct objects may run on different threads at once (each has its own
    tables; nothing is shared). The scaling passes run on the active kernel
    tier. Objects can be neither copied nor moved. */
namespace vLYR_FFT
{

/** Real signal of N values to packed half spectrum. */
template <typename T>
class Fwd_RtoC
{
public:
    explicit Fwd_RtoC (unsigned length);
    ~Fwd_RtoC();
    Fwd_RtoC (const Fwd_RtoC&) = delete;
    Fwd_RtoC& operator= (const Fwd_RtoC&) = delete;

    /** Packed X of in (N values) into re and im (N/2 values each). */
    void execute (const T* in, T* re, T* im) noexcept;
    /** The same as execute. */
    void executeRaw (const T* in, T* re, T* im) noexcept;
    /** Packed X divided by N. */
    void executeTrue (const T* in, T* re, T* im) noexcept;

    /** No output: leaves twice the packed X of in (N values) in the holder's
        workSplit (N/2 values in each array). */
    void execute (const T* in) noexcept;

    /** 1 for ScaleInverse, 1/N otherwise. */
    T getScale (Scaling scaling) const noexcept;

    std::unique_ptr<FFTData<DataType::Real, T>> fftData;
};

/** Split complex data of N values to its spectrum. */
template <typename T>
class Fwd_CtoC
{
public:
    explicit Fwd_CtoC (unsigned length);
    ~Fwd_CtoC();
    Fwd_CtoC (const Fwd_CtoC&) = delete;
    Fwd_CtoC& operator= (const Fwd_CtoC&) = delete;

    /** X of inRe + i·inIm into outRe, outIm (N values each). */
    void execute (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept;
    /** The same as execute. */
    void executeRaw (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept;
    /** X divided by N. */
    void executeTrue (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept;

    /** 1 for ScaleInverse, 1/N otherwise. */
    T getScale (Scaling scaling) const noexcept;

    std::unique_ptr<FFTData<DataType::Complex, T>> fftData;
};

/** Split complex spectrum of N values back to split complex data. */
template <typename T>
class Inv_CtoC
{
public:
    explicit Inv_CtoC (unsigned length);
    ~Inv_CtoC();
    Inv_CtoC (const Inv_CtoC&) = delete;
    Inv_CtoC& operator= (const Inv_CtoC&) = delete;

    /** y divided by N, of inRe + i·inIm into outRe, outIm (N values each). */
    void execute (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept;
    /** y. */
    void executeRaw (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept;
    /** y (multiplied by 1). */
    void executeTrue (const T* inRe, const T* inIm, T* outRe, T* outIm) noexcept;

    /** 1/N for ScaleInverse, 1 otherwise. */
    T getScale (Scaling scaling) const noexcept;

    std::unique_ptr<FFTData<DataType::Complex, T>> fftData;
};

/** Packed half spectrum back to a real signal of N values. */
template <typename T>
class Inv_CtoR
{
public:
    explicit Inv_CtoR (unsigned length);
    ~Inv_CtoR();
    Inv_CtoR (const Inv_CtoR&) = delete;
    Inv_CtoR& operator= (const Inv_CtoR&) = delete;

    /** z divided by N, of the packed re and im (N/2 values each) into out (N
        values). */
    void execute (const T* re, const T* im, T* out) noexcept;
    /** z. */
    void executeRaw (const T* re, const T* im, T* out) noexcept;
    /** z (multiplied by 1). */
    void executeTrue (const T* re, const T* im, T* out) noexcept;

    /** There is no inverse with one input array: a call fails to compile
        rather than leave the output as it was. */
    void execute (const T* in, T* out) = delete;

    /** 1/N for ScaleInverse, 1 otherwise. */
    T getScale (Scaling scaling) const noexcept;

    std::unique_ptr<FFTData<DataType::Real, T>> fftData;
};

/** The step of the forward real entry points: packs in into the holder's
    workSplit, transforms it there (leaving twice the packed X) and writes
    half of it to re and im. */
template <typename T>
void Fwd_RtoC_execute (FFTData<DataType::Real, T>* data, const T* in, T* re, T* im) noexcept;

/** The step of the inverse real entry points: z of the packed re and im into
    out, unscaled, through the holder's workSplit. */
template <typename T>
void Inv_CtoR_execute (FFTData<DataType::Real, T>* data, const T* re, const T* im, T* out) noexcept;

extern template class Fwd_RtoC<float>;
extern template class Fwd_RtoC<double>;
extern template class Fwd_CtoC<float>;
extern template class Fwd_CtoC<double>;
extern template class Inv_CtoC<float>;
extern template class Inv_CtoC<double>;
extern template class Inv_CtoR<float>;
extern template class Inv_CtoR<double>;

} // namespace vLYR_FFT
