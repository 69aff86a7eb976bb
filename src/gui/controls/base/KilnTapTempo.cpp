#include "gui/controls/base/KilnTapTempo.h"

double KilnControl::TapTempo::longestIntervalFor (const KilnParameterInfo& descriptor)
{
    const double tapScale = descriptor.tapScale;
    double longestTapPeriod = 5.0;
    switch (descriptor.displayKind)
    {
        case 5: // Hz
        case 6: // rate
            longestTapPeriod = tapScale / static_cast<double> (descriptor.minValue);
            break;
        case 8: // ms
            longestTapPeriod = static_cast<double> (descriptor.maxValue) / tapScale;
            break;
        default: break;
    }
    const double longest = 1.2 * longestTapPeriod;
    return longest < 5.0 ? longest : 5.0; // NaN gives 5 as well
}

KilnControl::TapTempo::TapTempo (const KilnParameterInfo& descriptor) : longestInterval (longestIntervalFor (descriptor))
{
}

void KilnControl::TapTempo::reset()
{
    started = false;
    smoothedInterval = 0.0;
    smoothedValid = false;
    firstTapTime = 0.0;
    lastTapTime = 0.0;
    source = 0;
}
