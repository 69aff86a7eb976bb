#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/buffers/LYRDelayBuffer.h"
#include "vector/LYRArray.h"

#include <cstdint>

/** The goniometer's signal path, from delivered audio blocks to the points
    of one frame's trace, without any drawing.

    Blocks go into a ring of the newest N samples per channel (N, the window,
    is the smallest whole number of blocks covering 1/30 s). A reader walks
    the window frame by frame: each frame takes the samples that correspond to
    the frame step, applies an automatic gain (falling with a 20 ms, rising
    with a 2 s time constant towards 0.63 over the block's peak, the peak taken
    as at least -45 dB), rotates left/right into side/mid and maps the result
    into the area: the centre is silence, mono draws the vertical, the left
    channel alone the diagonal from lower right to upper left, the right
    channel alone the other diagonal, opposite polarity the horizontal.

    A new block moves the reader back by its length (never before the ring's
    oldest sample), so the reader keeps pointing at the same sample; without
    new data the reader stops at the window's end and takes nothing more.

    Positions and counts are computed in signed 64-bit arithmetic, and the
    read start is the ring's oldest position plus the reader, modulo N, read
    from the ring's mirrored storage, so no combination of reader, block length
    and window leaves the ring.

    Everything is allocated by the constructor; a block or a frame allocates
    nothing. Thread: one thread (the render thread) for everything.

    @code
    LYRGoniometerTrace trace (256, 48000.0, 54.0f, 54.0f);
    trace.takeBlock (block, block.numSamples);     // for each delivered block
    if (trace.advance (1.0f / 60.0f) && ! trace.isSilent())
        drawPolyline (trace.getPoints(), trace.getSampleCount());
    @endcode
*/
class LYRGoniometerTrace
{
public:
    /** The automatic gain's state after construction. */
    static constexpr float initialGain = 0.5f;
    /** The loudest point of a block settles at this gain times its peak. */
    static constexpr float gainTargetLevel = 0.63f;
    /** Peaks below this (-45 dB) count as this: the gain's ceiling is 0.63 / floor. */
    static constexpr float peakFloor = 0.0056234132f;
    /** Per second of frame step: -50 while the gain falls (20 ms), -0.5 while it rises (2 s). */
    static constexpr float fallingRate = -50.0f;
    static constexpr float risingRate = -0.5f;
    /** A frame whose rotated samples all stay within this (-96 dB) is silent. */
    static constexpr float silenceThreshold = 1.5848942e-5f;
    /** Blocks whose samples all stay within this make silent frames at any
        gain: the threshold over the largest gain (0.63 / floor) on the sum
        of two channels. */
    static constexpr float quietSampleLevel = silenceThreshold * peakFloor / (2.0f * gainTargetLevel);

    /** A trace for blocks of blockSize samples at sampleRate, mapped into an
        area of width x height. Throws std::invalid_argument when blockSize is
        0 or sampleRate not positive and finite, std::length_error when the
        window would not fit the ring's 32-bit counts, std::bad_alloc when an
        allocation fails. */
    LYRGoniometerTrace (unsigned int blockSize, double sampleRate, float width, float height);

    /** N: blockSize x ceil(sampleRate / 30 / blockSize). */
    static int64_t windowLengthFor (unsigned int blockSize, double sampleRate);

    //==============================================================================
    /** Takes n samples of a delivered block into the ring: a one-channel block
        into both channels, else channel by channel (a missing channel keeps
        the staging's previous samples). n is cut to the staging size (the
        block size); the reader moves back by the samples taken, not below 0. */
    void takeBlock (const LYRChannelArray<float>& block, unsigned int n);

    /** One frame of dt seconds: takes floor(sampleRate x dt) samples (at most
        N) from the reader on, when that many lie before the window's end, and
        turns them into points. Returns false, changing nothing, when they do
        not (or the frame holds no sample). */
    bool advance (float dt);

    /** Silence of `samples` samples that was not taken: the automatic gain
        moves as silent frames of that many samples would have moved it.
        The ring, the reader and the points stay. */
    void passSilence (uint64_t samples);

    /** The ring full of silence again, the reader at 0, the staging zeroed.
        The gain and the last frame's points stay. */
    void reset();

    //==============================================================================
    int64_t getWindowLength() const { return windowLength; }
    int64_t getReadPosition() const { return readPosition; }
    unsigned int getBlockSize() const { return blockSize; }

    /** Samples a frame of dt seconds takes: floor(sampleRate x dt), at most N. */
    int64_t samplesPerFrame (float dt) const;

    /** The automatic gain after the last sample of the last frame. */
    float getGain() const { return gain; }

    /** Samples taken by the last frame that took any. */
    unsigned int getSampleCount() const { return sampleCount; }

    /** The last frame stayed within the silence threshold. */
    bool isSilent() const { return silent; }

    /** The last frame's gain per sample, side (x, right minus left) and mid
        (y, left plus right) after the gain, and the points: x, y pairs in the
        area's units, getSampleCount() of them. */
    const float* getGains() const { return gains.data(); }
    const float* getSide() const { return x.data(); }
    const float* getMid() const { return y.data(); }
    const float* getPoints() const { return points.data(); }

private:
    void readWindow (int64_t n);
    void applyAutomaticGain (float dt, unsigned int n);
    void rotateToMidSide (unsigned int n);
    bool staysWithinSilence (unsigned int n) const;
    void mapIntoArea (unsigned int n);

    unsigned int blockSize;
    double sampleRate;
    float width, height;
    int64_t windowLength;
    LYRArray<float> x, y, points, negated, gains;
    float gain = initialGain;
    unsigned int sampleCount = 0;
    int64_t readPosition = 0;
    LYRDelayBuffer<float> ring;
    LYRChannelArray<float> staging { 2 };
    bool silent = true;
};
