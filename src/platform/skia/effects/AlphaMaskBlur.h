#pragma once

#include <cstddef>
#include <cstdint>

namespace sklayer
{
/** The largest standard deviation, in device pixels, a blur uses; larger
    ones are drawn with this one. The interface's blurs are a few pixels;
    the limit bounds the mask a blurred draw allocates (its clip grown by
    three sigma on each side) and the time it takes. */
constexpr float maxDeviceBlurSigma = 256.0f;

/** How far a blur of this sigma (device pixels, already limited) spreads
    coverage: 3 sigma, rounded up. */
int blurReach (float sigma);

/** Blurs an 8-bit coverage mask in place with a Gaussian of standard
    deviation sigma pixels along both axes; pixels outside the mask count
    as empty.

    Below sigma 2 the exact Gaussian kernel is used; from 2 up, three box
    blurs per axis whose sizes give the same variance (the recipe of the
    W3C filter effects for feGaussianBlur), as fast for any sigma.
    sigma must be positive, finite and at most maxDeviceBlurSigma.
*/
void blurAlphaMask (uint8_t* pixels, int width, int height, size_t rowBytes, float sigma);
} // namespace sklayer
