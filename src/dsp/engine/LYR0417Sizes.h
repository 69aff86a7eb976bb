#pragma once

/** The sizes of the panner engine that follow from its sample rate.

    | rate (kHz)        | 44.1 | 48   | 96   | 192  |
    |-------------------|------|------|------|------|
    | look-ahead L      | 2    | 2    | 4    | 9    |
    | latency L + 3     | 5    | 5    | 7    | 12   |
    | phase interval S  | 512  | 512  | 1024 | 2048 |
    | delay limit D     | 928  | 1024 | 2016 | 4032 |

    Pure functions; any thread. fs must be a finite rate above 0 (the engine's
    base refuses any other before these are asked). */
namespace LYR0417Sizes
{
/** Samples of interpolation look-ahead in the delay pan's read position. */
inline constexpr int delayLookahead = 3;

/** Most samples of dry look-ahead the phase pan ever keeps. */
inline constexpr int maxLookahead = 16;

/** L = min(round(2 fs / 44100), 16): the phase pan's dry look-ahead. */
int lookahead (double fs);

/** L + 3: the engine's own latency in samples. */
int latency (double fs);

/** S = 2^round(log2(fs / 100)): the phase pan's update interval in samples
    (at least 1, also for rates below 100 Hz). */
unsigned int phaseInterval (double fs);

/** D = ceil(fs x 0.00025436046511627907 x 2.5707963267948966) x 32: the
    largest delay of the delay pan in samples (a quarter turn of the head at
    factor 32, rounded up to a multiple of 32). */
int delayLimit (double fs);

/** maximumStep x fs of the engine's gains, amounts and weights: 150 ms over
    a range of 1. */
inline constexpr double gainGlidePerSecond = 6.666666666666667;

/** a / c: head radius over the speed of sound (0.0875 m / 344 m/s), in seconds. */
inline constexpr double headDelaySeconds = 0.00025436046511627907;
}
