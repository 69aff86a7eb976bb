#pragma once

#include "vector/LYRArray.h"
#include "vector/LYRComplex.h"
#include "vector/fft/LYRComplexFFTPlan.h"
#include "vector/fft/LYRRealFFTPlan.h"

#include <cstdint>
#include <vector>

namespace vLYR_FFT
{

/** The kind of holder: Real for Fwd_RtoC and Inv_CtoR, Complex for Fwd_CtoC
    and Inv_CtoC. */
enum class DataType
{
    Real = 0,
    Complex = 1
};

/** Where the 1/N of a forward-inverse pair goes: ScaleForward on the forward
    transform (the executeTrue convention), ScaleInverse on the inverse one
    (the execute convention). */
enum class Scaling
{
    ScaleForward = 0,
    ScaleInverse = 1
};

/** The largest length any transform accepts (2^24). Larger lengths are
    refused before anything is allocated, so no size computation can
    overflow. */
inline constexpr unsigned maxLength = 1u << 24;

/** What every transform's holder has: the length and the packing storage.

    The constructor refuses a length before anything is allocated, with
    std::runtime_error:
    - 0 and every length that is not a power of two: "vLYR_FFT: FFT length is
      not a power of two";
    - a length below the kind's minimum (2 for the real kind): "vLYR_FFT: a
      real FFT needs a length of at least 2";
    - a length above maxLength: "vLYR_FFT: FFT length is above the largest
      supported length of 16777216".
    With no kernel tier installed it throws what vLYR_tier() throws, since
    the scaling passes need one. Storage that cannot be had throws
    std::bad_alloc; whatever was allocated by then is released. */
template <typename T>
class FFTDataBase
{
public:
    virtual ~FFTDataBase();

    FFTDataBase (const FFTDataBase&) = delete;
    FFTDataBase& operator= (const FFTDataBase&) = delete;

    /** log2 of length. */
    uint32_t log2n = 0;

    /** The length N, a power of two. */
    uint32_t length = 0;

    /** Packing storage of the real transforms: each array holds (N with its
        lowest bit cleared) + 2 elements. */
    LYRSplitComplex<T> workSplit { nullptr, nullptr };

protected:
    FFTDataBase (unsigned length, unsigned smallestLength);

private:
    std::vector<T> workRe, workIm;
};

template <DataType Kind, typename T>
class FFTData;

/** The holder of Fwd_RtoC and Inv_CtoR: a real plan of N points and a
    zero-filled N-element array that no transform reads or writes. */
template <typename T>
class FFTData<DataType::Real, T> final : public FFTDataBase<T>
{
public:
    /** Checks length (see FFTDataBase) and builds everything. */
    explicit FFTData (unsigned length);
    ~FFTData() override;

    RealPlan<T> plan;
    LYRArray<T> realBuffer;
};

/** The holder of Fwd_CtoC and Inv_CtoC: a complex plan of N points. */
template <typename T>
class FFTData<DataType::Complex, T> final : public FFTDataBase<T>
{
public:
    /** Checks length (see FFTDataBase) and builds everything. */
    explicit FFTData (unsigned length);
    ~FFTData() override;

    ComplexPlan<T> plan;
};

extern template class FFTDataBase<float>;
extern template class FFTDataBase<double>;
extern template class FFTData<DataType::Real, float>;
extern template class FFTData<DataType::Real, double>;
extern template class FFTData<DataType::Complex, float>;
extern template class FFTData<DataType::Complex, double>;

} // namespace vLYR_FFT
