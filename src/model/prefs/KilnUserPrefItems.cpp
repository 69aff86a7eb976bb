/*
 * Turns preference values into the texts shown to the user, and stored forms back into values. The
 * on/off and language preferences map an unusable stored form to their default; Pref::load() then
 * sees that the default's stored form differs and writes it to the store. Enumeration values
 * beyond the listed cases still get a text, which matters because getIntValueText() casts plain
 * ints to the value type.
 */
#include "model/prefs/KilnUserPrefItems.h"

#include <cstdint>
#include <cstdlib>

namespace juce::KilnUserPrefs
{
namespace
{
std::string enabledText (bool value)
{
    return value ? "Enabled" : "Disabled";
}

// Names belong to exact percentages, so 110 is "Custom" although it lies between two named sizes.
std::string windowSizeName (int percent)
{
    switch (percent)
    {
        case 80: return "Small";
        case 100: return "Standard";
        case 120: return "Large";
        case 140: return "Extra Large";
        case 200: return "XXL";
        default: return "Custom";
    }
}

/** percent ÷ 100 rounded to the nearest tenth (halves away from zero),
    printed with one decimal. */
std::string scaleFactorText (int percent)
{
    // The value is widened first because the magnitude of the lowest int doesn't fit in an int.
    const auto magnitude = std::llabs (static_cast<long long> (percent));
    // Adding 5 before the integer division rounds halves up: 125 gives 13 tenths and so "1.3", 124
    // gives 12 and so "1.2".
    const auto tenths = (magnitude + 5) / 10;
    // A value such as -4 rounds to 0 tenths and prints as "0.0", without a minus sign.
    const bool negative = percent < 0 && tenths != 0;

    std::string text (negative ? "-" : "");
    text += std::to_string (tenths / 10);
    text += '.';
    text += std::to_string (tenths % 10);
    return text;
}
} // namespace

bool OnOffPref::fromStored (int stored) const
{
    if (stored == 0 || stored == 1)
        return stored == 1;

    return getDefault();
}

std::string AlwaysOpenAdvPanePref::getValueText (bool value) const
{
    return value ? "Open in New Instances" : "Closed in New Instances";
}

std::string DarkModePref::getValueText (DarkMode value) const
{
    switch (value)
    {
        case DarkMode::off: return "Off";
        case DarkMode::automatic: return "Auto";
        default: return "On";
    }
}

std::string MeteringPref::getValueText (bool value) const { return enabledText (value); }

std::string DoubleClickKeyEntryPref::getValueText (DoubleClickKeyEntry value) const
{
    return value == DoubleClickKeyEntry::doubleClick ? "Double-Click" : "Single-Click";
}

std::string ScrollingPref::getValueText (bool value) const { return enabledText (value); }

std::string TooltipsPref::getValueText (bool value) const { return enabledText (value); }

std::string UIScalePref::getValueText (int percent) const
{
    // 120 gives "Large (1.2x)" and 125 gives "Custom (1.3x)".
    return windowSizeName (percent) + " (" + scaleFactorText (percent) + "x)";
}

std::string LanguagePref::getValueText (KilnLanguage::Language value) const
{
    return KilnLanguage::getLanguageName (value);
}

KilnLanguage::Language LanguagePref::fromStored (std::string stored) const
{
    return KilnLanguage::findLanguageNamed (stored).value_or (getDefault());
}

std::string LanguagePref::toStored (KilnLanguage::Language value) const
{
    // The name itself is stored, so changing a language's name makes choices saved under the old
    // one fall back to the default.
    return KilnLanguage::getLanguageName (value);
}

std::string HoverMarkersPref::getValueText (bool value) const { return enabledText (value); }

std::string GranularityPref::getValueText (Granularity value) const
{
    return value == Granularity::coarse ? "Coarse" : "Standard";
}

std::string GPUAccelerationPref::getValueText (GPUAcceleration value) const
{
    return value == GPUAcceleration::enabled ? "Enabled" : "Reduced";
}
} // namespace juce::KilnUserPrefs
