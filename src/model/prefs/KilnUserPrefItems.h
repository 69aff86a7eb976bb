#pragma once

#include "product/KilnLanguage.h"
#include "model/prefs/KilnUserPref.h"

/** The eleven user preferences.

    | id | class                    | key                   | scope      | values                               | default |
    |----|--------------------------|-----------------------|------------|--------------------------------------|---------|
    | 0  | AlwaysOpenAdvPanePref    | "AlwaysOpenAdvPane"   | product    | false / true                         | false   |
    | 1  | DarkModePref             | "DarkMode"            | maker-wide | off, on, automatic (0..2)            | 2       |
    | 2  | MeteringPref             | "Metering"            | maker-wide | false / true                         | true    |
    | 3  | DoubleClickKeyEntryPref  | "DoubleClickKeyEntry" | maker-wide | singleClick, doubleClick (0..1)      | 0       |
    | 4  | ScrollingPref            | "Scrolling"           | maker-wide | false / true                         | true    |
    | 5  | TooltipsPref             | "Tooltips"            | maker-wide | false / true                         | true    |
    | 6  | UIScalePref              | "UIScale"             | product    | window size in percent (1..200)      | 100     |
    | 7  | LanguagePref             | "Language"            | maker-wide | a language, stored by its name       | none    |
    | 8  | HoverMarkersPref         | "HoverMarkers"        | maker-wide | false / true                         | true    |
    | 9  | GranularityPref          | "Granularity"         | maker-wide | standard, coarse (0..1)              | 0       |
    | 10 | GPUAccelerationPref      | "GPUAcceleration"     | maker-wide | reduced, enabled (0..1)              | 1       |

    The scope is given by PrefRegistry when it initialises each one. A stored
    number outside a preference's values reads as the default (and is
    repaired in the store by init), as does a language name that names no
    language. Message thread only.
*/
namespace juce::KilnUserPrefs
{
using AlwaysOpenAdvPane = bool;
using Metering = bool;
using Scrolling = bool;
using Tooltips = bool;
using HoverMarkers = bool;

enum class DarkMode : int
{
    off = 0,
    on = 1,
    automatic = 2
};
enum class DoubleClickKeyEntry : int
{
    singleClick = 0,
    doubleClick = 1
};
enum class Granularity : int
{
    standard = 0,
    coarse = 1
};
enum class GPUAcceleration : int
{
    reduced = 0,
    enabled = 1
};

//==============================================================================
/** An on/off preference stored as 0 or 1; any other number gives the default. */
class OnOffPref : public Pref<bool, int>
{
public:
    bool fromStored (int stored) const override;
    int toStored (bool value) const override { return value ? 1 : 0; }
};

/** A preference whose values are the ids 0 to highest of an enumeration,
    stored as the id; any other number gives the default. */
template <typename Item, int highest>
class IdChoicePref : public Pref<Item, int>
{
public:
    Item fromStored (int stored) const override
    {
        return stored >= 0 && stored <= highest ? static_cast<Item> (stored) : this->getDefault();
    }

    int toStored (Item value) const override { return static_cast<int> (value); }
};

//==============================================================================
/** Whether new editors open with the advanced pane open. */
class AlwaysOpenAdvPanePref : public OnOffPref
{
public:
    std::string getKey() const override { return "AlwaysOpenAdvPane"; }
    std::string getName() const override { return "Advanced Pane"; }
    std::string getValueText (bool value) const override;
    bool getDefault() const override { return false; }
};

/** Light, dark, or following the system. */
class DarkModePref : public IdChoicePref<DarkMode, 2>
{
public:
    std::string getKey() const override { return "DarkMode"; }
    std::string getName() const override { return "Dark Mode"; }
    std::string getValueText (DarkMode value) const override;
    DarkMode getDefault() const override { return DarkMode::automatic; }
};

/** Whether the editor shows meters. */
class MeteringPref : public OnOffPref
{
public:
    std::string getKey() const override { return "Metering"; }
    std::string getName() const override { return "Enable Metering"; }
    std::string getValueText (bool value) const override;
    bool getDefault() const override { return true; }
};

/** Whether a control takes keyboard focus on a single or a double click. */
class DoubleClickKeyEntryPref : public IdChoicePref<DoubleClickKeyEntry, 1>
{
public:
    std::string getKey() const override { return "DoubleClickKeyEntry"; }
    std::string getName() const override { return "Keyboard Focus"; }
    std::string getValueText (DoubleClickKeyEntry value) const override;
    DoubleClickKeyEntry getDefault() const override { return DoubleClickKeyEntry::singleClick; }
};

/** Whether the mouse wheel moves controls. */
class ScrollingPref : public OnOffPref
{
public:
    std::string getKey() const override { return "Scrolling"; }
    std::string getName() const override { return "Enable Scroll Input"; }
    std::string getValueText (bool value) const override;
    bool getDefault() const override { return true; }
};

/** Whether tooltips are shown. */
class TooltipsPref : public OnOffPref
{
public:
    std::string getKey() const override { return "Tooltips"; }
    std::string getName() const override { return "Enable Tooltips"; }
    std::string getValueText (bool value) const override;
    bool getDefault() const override { return true; }
};

/** The window size in percent of the standard size. Its text names the
    size ("Standard (1.0x)", "Custom (1.5x)"). A stored size of 0 or less
    cannot size a window, and one above the largest size on offer (200,
    "XXL") is no size this product offers: both read as the default. */
class UIScalePref : public Pref<int, int>
{
public:
    /** The largest window size the product offers, in percent. */
    static constexpr int largestPercent = 200;

    std::string getKey() const override { return "UIScale"; }
    std::string getName() const override { return "Window Size"; }
    std::string getValueText (int percent) const override;
    int getDefault() const override { return 100; }
    int fromStored (int stored) const override
    {
        return stored > 0 && stored <= largestPercent ? stored : getDefault();
    }
    int toStored (int percent) const override { return percent; }
};

/** The interface language, stored by its name. */
class LanguagePref : public Pref<KilnLanguage::Language, std::string>
{
public:
    std::string getKey() const override { return "Language"; }
    std::string getName() const override { return "Language"; }
    std::string getValueText (KilnLanguage::Language value) const override;
    KilnLanguage::Language getDefault() const override { return KilnLanguage::Language::None; }
    KilnLanguage::Language fromStored (std::string stored) const override;
    std::string toStored (KilnLanguage::Language value) const override;
};

/** Whether markers show where the mouse hovers over a control. */
class HoverMarkersPref : public OnOffPref
{
public:
    std::string getKey() const override { return "HoverMarkers"; }
    std::string getName() const override { return "Enable Hover Markers"; }
    std::string getValueText (bool value) const override;
    bool getDefault() const override { return true; }
};

/** How finely controls move under the mouse. */
class GranularityPref : public IdChoicePref<Granularity, 1>
{
public:
    std::string getKey() const override { return "Granularity"; }
    std::string getName() const override { return "Control Granularity"; }
    std::string getValueText (Granularity value) const override;
    Granularity getDefault() const override { return Granularity::standard; }
};

/** Whether drawing uses the GPU fully or in a reduced way. */
class GPUAccelerationPref : public IdChoicePref<GPUAcceleration, 1>
{
public:
    std::string getKey() const override { return "GPUAcceleration"; }
    std::string getName() const override { return "GPU Acceleration"; }
    std::string getValueText (GPUAcceleration value) const override;
    GPUAcceleration getDefault() const override { return GPUAcceleration::enabled; }
};
} // namespace juce::KilnUserPrefs
