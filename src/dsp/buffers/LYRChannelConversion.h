#pragma once

#include "dsp/buffers/LYRChannelArray.h"

/** Conversions between the host's float samples and the engine's double
    working channels, by the framework's channel rule: equal channel counts
    go channel by channel; a one-channel source goes into every destination
    channel; otherwise channel by channel up to the smaller count (further
    destination channels are left as they are).

    Audio thread; no allocation. Both arrays must hold n samples per channel. */
void LYRConvertChannels (const LYRChannelArray<float>& source, LYRChannelArray<double>& destination, unsigned int n);

/** The same from double to float (each sample rounded to nearest). */
void LYRConvertChannels (const LYRChannelArray<double>& source, LYRChannelArray<float>& destination, unsigned int n);
