#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The 25 standard channel sets, numbered as the parameter table's layout
    rules and the host configuration name them (0 mono, 1 stereo, 2 LCR, 3 LCRS,
    4 quadraphonic, 5 5.0, 6 5.1, 7 5.1.2, 8 5.1.4, 9 6.0, 10 6.1, 11 7.0,
    12 7.0 SDDS, 13 7.0.2, 14 7.0.4, 15 7.0.6, 16 7.1, 17 7.1 SDDS, 18 7.1.2,
    19 7.1.4, 20 7.1.6, 21 9.0.4, 22 9.0.6, 23 9.1.4, 24 9.1.6). */
namespace KilnChannelLayouts
{
inline constexpr int numLayouts = 25;

/** The set of a layout index; any index outside 0..24 gives the disabled set. */
juce::AudioChannelSet channelSetForLayoutIndex (int index);

/** The first layout index whose set equals set, or -1. */
int layoutIndexForChannelSet (const juce::AudioChannelSet& set);
}
