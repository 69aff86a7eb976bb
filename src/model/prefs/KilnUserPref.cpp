/*
 * Picks the store domain for a scope, treating any value but productScope as maker-wide.
 */
#include "model/prefs/KilnUserPref.h"

namespace juce::KilnUserPrefs
{
std::string domainForScope (PrefScope scope)
{
    return cfPreferencesDomain (scope == productScope ? productDomainSuffix : "");
}
} // namespace juce::KilnUserPrefs
