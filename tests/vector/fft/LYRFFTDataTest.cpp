/*
 * Checks which lengths the four transform classes accept at construction and what their data
 * holder contains right afterwards. The first test builds each kind through AnyTransform and
 * compares the text of the exception with the expected message, where an empty text stands for
 * success. The second builds the classes directly and reads the holder through fftData before any
 * transform has run.
 */
#include "FFTTestSupport.h"

#include <stdexcept>

using namespace ffttest;

namespace
{
template <typename T>
class FFTHolder : public ::testing::Test
{
};
TYPED_TEST_SUITE (FFTHolder, FloatTypes);

/** The message a construction throws, or "" when it succeeds. */
template <typename T>
std::string refusalOf (Kind kind, unsigned length)
{
    // Only std::runtime_error counts as a refusal; another exception, such as std::bad_alloc,
    // leaves this function and fails the test.
    try
    {
        AnyTransform<T> transform (kind, length);
        return "";
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
}
} // namespace

TYPED_TEST (FFTHolder, LengthsAreRefusedBeforeAnythingExists)
{
    using T = TypeParam;
    const std::string notPowerOfTwo = "vLYR_FFT: FFT length is not a power of two";
    const std::string realMinimum = "vLYR_FFT: a real FFT needs a length of at least 2";
    const std::string tooLong = "vLYR_FFT: FFT length is above the largest supported length of 16777216";
    struct Case
    {
        unsigned length;
        std::string complexRefusal, realRefusal;
    };
    // The rows also fix the order of the checks: maxLength + 1 is too long as well as no power of
    // two, and the power-of-two message must win. Length 1 separates the two columns, being valid
    // for complex kinds only.
    const Case cases[] = {
        { 0, notPowerOfTwo, notPowerOfTwo },
        { 1, "", realMinimum },
        { 2, "", "" },
        { 3, notPowerOfTwo, notPowerOfTwo },
        { 6, notPowerOfTwo, notPowerOfTwo },
        { 12, notPowerOfTwo, notPowerOfTwo },
        { 1000, notPowerOfTwo, notPowerOfTwo },
        { 1024, "", "" },
        { 65536, "", "" },
        { maxLength + 1, notPowerOfTwo, notPowerOfTwo },
        { 2 * maxLength, tooLong, tooLong },
        { 0x80000000u, tooLong, tooLong },
        { 0x80000001u, notPowerOfTwo, notPowerOfTwo },
        { 0xFFFFFFFFu, notPowerOfTwo, notPowerOfTwo },
    };
    for (const auto& c : cases)
        for (Kind kind : allKinds)
            EXPECT_EQ (refusalOf<T> (kind, c.length), isReal (kind) ? c.realRefusal : c.complexRefusal)
                << kindName (kind) << " (" << c.length << ")";
}

TYPED_TEST (FFTHolder, HoldsItsLengthAndStorage)
{
    using T = TypeParam;
    for (unsigned n : { 2u, 256u })
    {
        Fwd_RtoC<T> fwd (n);
        Inv_CtoR<T> inv (n);
        Fwd_CtoC<T> fwdC (n);
        Inv_CtoC<T> invC (n);
        for (const FFTDataBase<T>* data : std::initializer_list<const FFTDataBase<T>*> {
                 fwd.fftData.get(), inv.fftData.get(), fwdC.fftData.get(), invC.fftData.get() })
        {
            EXPECT_EQ (data->length, n);
            EXPECT_EQ (1u << data->log2n, n);
            EXPECT_NE (data->workSplit.re, nullptr);
            EXPECT_NE (data->workSplit.im, nullptr);
        }
        for (const LYRArray<T>* buffer : { &fwd.fftData->realBuffer, &inv.fftData->realBuffer })
        {
            // A wrong size ends the test here, before the contents are compared.
            ASSERT_EQ (buffer->size(), n);
            for (T v : *buffer)
                EXPECT_EQ (v, T (0));
        }
    }
    // The shortest complex length, 2^0, has zero stages.
    Fwd_CtoC<T> single (1);
    EXPECT_EQ (single.fftData->log2n, 0u);
}
