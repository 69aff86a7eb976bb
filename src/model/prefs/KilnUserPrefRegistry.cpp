/*
 * Gives each preference its scope, its id and the shared map during construction; get then looks
 * the object up by id.
 */
#include "model/prefs/KilnUserPrefRegistry.h"

namespace juce::KilnUserPrefs
{
PrefRegistry::PrefRegistry()
{
    // These calls must stay in the body: prefs is declared last, so it does not exist yet while
    // the preferences themselves are being constructed.
    alwaysOpenAdvPane.init (productScope, Prefs::alwaysOpenAdvPane, prefs);
    darkMode.init (makerScope, Prefs::darkMode, prefs);
    doubleClickKeyEntry.init (makerScope, Prefs::doubleClickKeyEntry, prefs);
    gpuAcceleration.init (makerScope, Prefs::gpuAcceleration, prefs);
    language.init (makerScope, Prefs::language, prefs);
    metering.init (makerScope, Prefs::metering, prefs);
    scrolling.init (makerScope, Prefs::scrolling, prefs);
    tooltips.init (makerScope, Prefs::tooltips, prefs);
    uiScale.init (productScope, Prefs::uiScale, prefs);
    hoverMarkers.init (makerScope, Prefs::hoverMarkers, prefs);
    granularity.init (makerScope, Prefs::granularity, prefs);
}

PrefBase* PrefRegistry::get (Prefs id) const
{
    const auto entry = prefs.find (id);
    return entry != prefs.end() ? entry->second : nullptr;
}
} // namespace juce::KilnUserPrefs
