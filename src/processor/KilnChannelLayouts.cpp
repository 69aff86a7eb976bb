/*
 * Converts between layout indices and JUCE channel sets in both directions. The switch in
 * channelSetForLayoutIndex is the only table; the reverse lookup searches it by calling that
 * function for one index after another, so the two directions cannot disagree. Four of the sets
 * are assembled by the local helpers, which add channels to a smaller set.
 */
#include "processor/KilnChannelLayouts.h"

namespace KilnChannelLayouts
{
namespace
{
using CS = juce::AudioChannelSet;

// Sets this JUCE version has no factory for, built from their channels.
CS withExtraChannels (CS set, std::initializer_list<CS::ChannelType> extra)
{
    for (auto type : extra)
        set.addChannel (type);
    return set;
}

CS create7point0point6() { return withExtraChannels (CS::create7point0point4(), { CS::topSideLeft, CS::topSideRight }); }
CS create9point0point4() { return withExtraChannels (CS::create7point0point4(), { CS::wideLeft, CS::wideRight }); }
// Builds on the 9.0.4 helper, itself 7.0.4 plus two wide channels, so a change to that helper also
// changes this set and 9.1.4.
CS create9point0point6() { return withExtraChannels (create9point0point4(), { CS::topSideLeft, CS::topSideRight }); }
CS create9point1point4() { return withExtraChannels (create9point0point4(), { CS::LFE }); }
}

juce::AudioChannelSet channelSetForLayoutIndex (int index)
{
    switch (index)
    {
        case 0: return CS::mono();
        case 1: return CS::stereo();
        case 2: return CS::createLCR();
        case 3: return CS::createLCRS();
        case 4: return CS::quadraphonic();
        case 5: return CS::create5point0();
        case 6: return CS::create5point1();
        case 7: return CS::create5point1point2();
        case 8: return CS::create5point1point4();
        case 9: return CS::create6point0();
        case 10: return CS::create6point1();
        case 11: return CS::create7point0();
        case 12: return CS::create7point0SDDS();
        case 13: return CS::create7point0point2();
        case 14: return CS::create7point0point4();
        case 15: return create7point0point6();
        case 16: return CS::create7point1();
        case 17: return CS::create7point1SDDS();
        case 18: return CS::create7point1point2();
        case 19: return CS::create7point1point4();
        case 20: return CS::create7point1point6();
        case 21: return create9point0point4();
        case 22: return create9point0point6();
        case 23: return create9point1point4();
        case 24: return CS::create9point1point6();
        default: return CS::disabled();
    }
}

int layoutIndexForChannelSet (const juce::AudioChannelSet& set)
{
    // The bound must match the switch: a case added beyond numLayouts would never be found, and a
    // bound beyond the last case would let the disabled set match an index instead of giving -1.
    for (int index = 0; index < numLayouts; ++index)
        if (channelSetForLayoutIndex (index) == set)
            return index;
    return -1;
}
}
