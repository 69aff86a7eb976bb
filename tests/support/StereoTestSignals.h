#pragma once

// Stereo test signals for the goniometer: a 440 Hz sine at 48 kHz placed
// in the stereo field, uncorrelated noise, or silence, sample by sample.
//
//   float left = swivel_test::stereoSample (swivel_test::StereoSignal::hardLeft, 0, k);

#include <cmath>
#include <cstdint>
#include <numbers>

namespace swivel_test
{
enum class StereoSignal
{
    mono,      // the same sine in both channels
    hardLeft,  // the sine in the left channel only
    hardRight, // the sine in the right channel only
    antiPhase, // the sine left, inverted right
    noise,     // independent noise in each channel
    silence
};

inline const char* stereoSignalName (StereoSignal signal)
{
    switch (signal)
    {
        case StereoSignal::mono: return "mono";
        case StereoSignal::hardLeft: return "hard-left";
        case StereoSignal::hardRight: return "hard-right";
        case StereoSignal::antiPhase: return "anti-phase";
        case StereoSignal::noise: return "noise";
        case StereoSignal::silence: return "silence";
    }
    return "";
}

/** Uniform in [-amplitude, amplitude), the same for the same (channel, k). */
inline float stereoNoise (unsigned int channel, int64_t k, float amplitude)
{
    uint64_t x = uint64_t (k) * 2u + channel + 0x9E3779B97F4A7C15ull;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return amplitude * (float (x >> 40) / float (1ull << 23) - 1.0f);
}

/** Sample k of channel 0 (left) or 1 (right), amplitude 0.5. */
inline float stereoSample (StereoSignal signal, unsigned int channel, int64_t k)
{
    constexpr float amplitude = 0.5f;
    const float sine = amplitude * std::sin (2.0f * std::numbers::pi_v<float> * 440.0f * float (k % 48000) / 48000.0f);
    switch (signal)
    {
        case StereoSignal::mono: return sine;
        case StereoSignal::hardLeft: return channel == 0 ? sine : 0.0f;
        case StereoSignal::hardRight: return channel == 1 ? sine : 0.0f;
        case StereoSignal::antiPhase: return channel == 0 ? sine : -sine;
        case StereoSignal::noise: return stereoNoise (channel, k, amplitude);
        case StereoSignal::silence: return 0.0f;
    }
    return 0.0f;
}
} // namespace swivel_test
