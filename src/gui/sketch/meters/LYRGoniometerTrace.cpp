/*
 * Buffers stereo blocks in a ring and turns a frame's share of them into points. Blocks pull the
 * reader back and frames push it forward, so it stays within the window while both keep coming. A
 * frame works in place on the x and y arrays, which hold left and right, then side and mid, so its
 * steps depend on their order: gain, rotation, silence test, mapping. The gain carries over from
 * frame to frame and also moves during silence that was never delivered.
 */
#include "gui/sketch/meters/LYRGoniometerTrace.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/ExtremeValues.h"
#include "platform/accelerate/Magnitudes.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace
{
unsigned int checkedWindowLength (unsigned int blockSize, double sampleRate)
{
    const auto length = LYRGoniometerTrace::windowLengthFor (blockSize, sampleRate);
    // Half the range, because the points array holds two floats per sample and its length is
    // computed in unsigned.
    if (length > int64_t (std::numeric_limits<unsigned int>::max() / 2))
        throw std::length_error ("LYRGoniometerTrace: window too long");
    return unsigned (length);
}
} // namespace

LYRGoniometerTrace::LYRGoniometerTrace (unsigned int blockSizeToUse, double sampleRateToUse, float areaWidth, float areaHeight)
    : blockSize (blockSizeToUse),
      sampleRate (sampleRateToUse),
      width (areaWidth),
      height (areaHeight),
      windowLength (checkedWindowLength (blockSizeToUse, sampleRateToUse)),
      x (unsigned (windowLength), true),
      y (unsigned (windowLength), true),
      points (2 * unsigned (windowLength), true),
      negated (unsigned (windowLength), true),
      gains (unsigned (windowLength), true),
      ring (2, unsigned (windowLength), true)
{
    staging.allocate (blockSize);
}

int64_t LYRGoniometerTrace::windowLengthFor (unsigned int blockSize, double sampleRate)
{
    // The negated comparison also rejects NaN.
    if (blockSize == 0 || ! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        throw std::invalid_argument ("LYRGoniometerTrace: needs a block size and a positive sample rate");
    // At 48000 Hz with blocks of 256, 1600 / 256 = 6.25 rounds up to 7 blocks, a window of 1792
    // samples.
    const double blocks = std::ceil (sampleRate / 30.0 / double (blockSize));
    if (blocks > double (std::numeric_limits<int32_t>::max()))
        throw std::length_error ("LYRGoniometerTrace: window too long");
    return int64_t (blockSize) * int64_t (blocks);
}

int64_t LYRGoniometerTrace::samplesPerFrame (float dt) const
{
    const double samples = std::floor (double (float (sampleRate) * dt));
    // Zero, negative and NaN steps all end here. The next line compares before converting, so a
    // huge step cannot overflow the integer.
    if (! (samples > 0.0))
        return 0;
    return samples >= double (windowLength) ? windowLength : int64_t (samples);
}

//==============================================================================
void LYRGoniometerTrace::takeBlock (const LYRChannelArray<float>& block, unsigned int n)
{
    const unsigned int taken = std::min (n, blockSize);
    LYRCopyChannels (block, staging, taken);
    ring.write (staging.getChannelPointers(), 0, taken);
    // The window has moved on by the samples taken, so the same sample now lies that much nearer
    // its start. Stopping at 0 skips samples the ring has already overwritten.
    readPosition = std::max<int64_t> (0, readPosition - int64_t (taken));
}

bool LYRGoniometerTrace::advance (float dt)
{
    const int64_t n = samplesPerFrame (dt);
    // In a window of 1792, frames of 800 samples succeed at reader 0 and 800, then fail at 1600
    // until new blocks move the reader back.
    if (n == 0 || readPosition + n > windowLength)
        return false;

    readWindow (n);
    readPosition += n;
    const auto count = unsigned (n);
    applyAutomaticGain (dt, count);
    rotateToMidSide (count);
    silent = staysWithinSilence (count);
    sampleCount = count;
    mapIntoArea (count);
    return true;
}

void LYRGoniometerTrace::passSilence (uint64_t samples)
{
    const float target = gainTargetLevel / peakFloor;
    const float rate = gain > target ? fallingRate : risingRate;
    // One step in place of a loop: n factors of exp (rate / sampleRate) multiply to this one. A
    // second of silence takes a gain of 0.5 to about 44.4, on the way to the ceiling of about 112.
    gain = (gain - target) * std::exp (rate * float (double (samples) / sampleRate)) + target;
}

void LYRGoniometerTrace::reset()
{
    ring.clear();
    readPosition = 0;
    // Cleared too, since a later block with a missing channel would otherwise bring back old
    // samples.
    for (unsigned int c = 0; c < staging.getNumChannels(); ++c)
        std::memset (staging[c], 0, sizeof (float) * blockSize);
}

//==============================================================================
void LYRGoniometerTrace::readWindow (int64_t n)
{
    // The sum can pass the end of the ring, hence the modulo. The n samples are then copied in one
    // piece, which relies on the mirrored storage.
    const int64_t start = (int64_t (ring.getReadPosition()) + readPosition) % windowLength;
    std::memcpy (x.data(), ring.getChannel (0) + start, sizeof (float) * size_t (n));
    std::memcpy (y.data(), ring.getChannel (1) + start, sizeof (float) * size_t (n));
}

void LYRGoniometerTrace::applyAutomaticGain (float dt, unsigned int n)
{
    // The gains array is scratch space here; once the peak is known, the loop overwrites it with
    // the real gains.
    accelerate::distance (x.data(), y.data(), gains.data(), n);
    const float peak = accelerate::largestMagnitude (gains.data(), n);
    const float target = gainTargetLevel / std::max (peakFloor, peak);
    const float rate = gain > target ? fallingRate : risingRate;
    // Spreads the frame's decay over its samples: falling for 1/60 s leaves exp (-50 / 60), about
    // 0.43, of the distance to the target, however many samples there are.
    const float k = std::exp (dt * rate / float (n));
    for (unsigned int i = 0; i < n; ++i)
    {
        gain = (gain - target) * k + target;
        gains[i] = gain;
    }
}

void LYRGoniometerTrace::rotateToMidSide (unsigned int n)
{
    const auto& tier = vLYR_tier();
    // The left channel is saved negated first, because the next line replaces x with the sum. The
    // second product puts right minus left in y, and the swap brings side to x and mid to y.
    accelerate::negate (x.data(), negated.data(), n);
    tier.vAddMul (x.data(), y.data(), gains.data(), x.data(), n);
    tier.vAddMul (negated.data(), y.data(), gains.data(), y.data(), n);
    tier.vSwap (x.data(), y.data(), n);
}

bool LYRGoniometerTrace::staysWithinSilence (unsigned int n) const
{
    return ! (accelerate::largestMagnitude (x.data(), n) > silenceThreshold
              || accelerate::largestMagnitude (y.data(), n) > silenceThreshold);
}

void LYRGoniometerTrace::mapIntoArea (unsigned int n)
{
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    for (unsigned int i = 0; i < n; ++i)
    {
        points[2 * i] = halfWidth + x[i] * halfWidth;
        // Subtracted because y grows downwards on the canvas: in an area of 54 x 54, side 0 and
        // mid 0.5 give the point (27, 13.5), above the centre.
        points[2 * i + 1] = halfHeight - y[i] * halfHeight;
    }
}
