#pragma once

#include "model/prefs/KilnUserPrefItems.h"

#include <map>

namespace juce::KilnUserPrefs
{
/** One object of each of the eleven user preferences, loaded from the
    per-user preference store when the registry is built.

    The editor owns one: every time an editor opens, all eleven are loaded
    afresh, so a change made in one plug-in instance reaches the others when
    their editors next open. Building the registry repairs out-of-range stored
    values and writes the defaults of missing ones. The map reaches each
    preference by its id.

    Message thread only. Not copyable: the map points into the object.
*/
class PrefRegistry
{
public:
    /** Loads the eleven preferences, in the order AlwaysOpenAdvPane (product
        domain), DarkMode, DoubleClickKeyEntry, GPUAcceleration, Language,
        Metering, Scrolling, Tooltips (maker-wide domain), UIScale (product
        domain), HoverMarkers, Granularity (maker-wide domain). */
    PrefRegistry();

    PrefRegistry (const PrefRegistry&) = delete;
    PrefRegistry& operator= (const PrefRegistry&) = delete;

    /** The preference with an id, or null for an id that names none. */
    PrefBase* get (Prefs id) const;

    AlwaysOpenAdvPanePref alwaysOpenAdvPane;
    DarkModePref darkMode;
    LanguagePref language;
    MeteringPref metering;
    DoubleClickKeyEntryPref doubleClickKeyEntry;
    GPUAccelerationPref gpuAcceleration;
    ScrollingPref scrolling;
    TooltipsPref tooltips;
    GranularityPref granularity;
    UIScalePref uiScale;
    HoverMarkersPref hoverMarkers;

    /** Every preference by id, in id order. */
    std::map<Prefs, PrefBase*> prefs;
};
} // namespace juce::KilnUserPrefs
