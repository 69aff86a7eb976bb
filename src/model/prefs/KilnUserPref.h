#pragma once

#include "platform/prefs/PrefType.h"

#include <map>
#include <string>
#include <type_traits>

/** The generic part of the user preferences: one persistent choice, its key,
    its shown name, its values and their texts, its default and its stored
    form, loaded from and written through to the per-user preference store
    (PrefType). The eleven concrete preferences are in KilnUserPrefItems.h and
    PrefRegistry holds one of each.

    Message thread only (editor construction and its menus).
*/
namespace juce::KilnUserPrefs
{
/** Identifies each preference. */
enum class Prefs : int
{
    alwaysOpenAdvPane = 0,
    darkMode = 1,
    metering = 2,
    doubleClickKeyEntry = 3,
    scrolling = 4,
    tooltips = 5,
    uiScale = 6,
    language = 7,
    hoverMarkers = 8,
    granularity = 9,
    gpuAcceleration = 10
};

/** Which domain a preference lives in: 0 the maker-wide domain, shared by
    all of the maker's plug-ins, 1 this product's own domain. */
using PrefScope = int;
inline constexpr PrefScope makerScope = 0;
inline constexpr PrefScope productScope = 1;

/** The product number that names the product's own domain. */
inline constexpr char productDomainSuffix[] = "0417";

/** The store domain of a scope. */
std::string domainForScope (PrefScope scope);

/** Whether a missing value may be taken over from the maker-wide domain. */
enum class Migration
{
    no,
    yes
};

/** What every preference offers, whatever its value type. */
class PrefBase
{
public:
    virtual ~PrefBase() = default;

    /** The key in the store. */
    virtual std::string getKey() const = 0;

    /** The name shown to the user. */
    virtual std::string getName() const = 0;

    /** The text of the current value. */
    virtual std::string getCurrentValueText() const = 0;

    /** The current value as an int (false 0, true 1, an enumeration's id,
        the window size in percent), for menus that handle every preference
        alike. */
    virtual int getIntValue() const = 0;

    /** The text of a value given as an int (see getIntValue). */
    virtual std::string getIntValueText (int value) const = 0;

    /** Sets the value given as an int (see getIntValue) and stores it. */
    virtual void setIntValue (int value) = 0;
};

/** A preference whose values are Items and whose stored form is Stored
    (int, or std::string for the language). */
template <typename Item, typename Stored>
class Pref : public PrefBase
{
public:
    static_assert (std::is_same_v<Stored, int> || std::is_same_v<Stored, std::string>);

    /** The text of any value. */
    virtual std::string getValueText (Item value) const = 0;

    /** The value used when nothing usable is stored. */
    virtual Item getDefault() const = 0;

    /** The value a stored form stands for; the default for one out of range. */
    virtual Item fromStored (Stored stored) const = 0;

    /** The stored form of a value. */
    virtual Stored toStored (Item value) const = 0;

    /** Loads the value from the store of the scope's domain (repairing an
        out-of-range stored value, writing the default for a missing one),
        registers this preference in the map under id and synchronises the
        domain. */
    void init (PrefScope newScope, Prefs id, std::map<Prefs, PrefBase*>& map);

    /** Sets the value and writes it to the store at once. */
    void setValue (Item newValue);

    /** The current value. */
    Item getValue() const { return value; }

    /** The scope given to init. */
    PrefScope getScope() const { return scope; }

    std::string getCurrentValueText() const override { return getValueText (value); }
    int getIntValue() const override { return static_cast<int> (value); }
    std::string getIntValueText (int intValue) const override { return getValueText (static_cast<Item> (intValue)); }
    void setIntValue (int intValue) override { setValue (static_cast<Item> (intValue)); }

protected:
    Pref() = default;

private:
    PrefScope scope = makerScope;
    Item value {};

    void load (PrefType& pref, Prefs id, Migration migration, const std::string& writeDomain);
    Stored readStored (PrefType& pref) const;
    void writeStored (const std::string& domain, const Stored& stored) const;
};

//==============================================================================
template <typename Item, typename Stored>
void Pref<Item, Stored>::init (PrefScope newScope, Prefs id, std::map<Prefs, PrefBase*>& map)
{
    scope = newScope;
    const auto domain = domainForScope (scope);
    PrefType pref (domain, getKey());
    load (pref, id, Migration::yes, domain);
    map[id] = this;
    cfPreferencesSynchronize (domain);
}

template <typename Item, typename Stored>
void Pref<Item, Stored>::setValue (Item newValue)
{
    value = newValue;
    const auto domain = domainForScope (scope);
    writeStored (domain, toStored (value));
    cfPreferencesSynchronize (domain);
}

/* Reads the value from the pref's domain. Every write goes to writeDomain,
   the preference's own domain, whichever domain the pref reads: a value found
   only in the maker-wide domain is adopted without being copied, unless it
   had to be repaired. */
template <typename Item, typename Stored>
void Pref<Item, Stored>::load (PrefType& pref, Prefs id, Migration migration, const std::string& writeDomain)
{
    const auto stored = readStored (pref);

    if (pref.found)
    {
        value = fromStored (stored);

        if (toStored (value) != stored)
            writeStored (writeDomain, toStored (value));

        return;
    }

    if (migration == Migration::yes && id == Prefs::alwaysOpenAdvPane && scope == productScope)
    {
        const auto makerDomain = domainForScope (makerScope);
        PrefType makerPref (makerDomain, getKey());
        load (makerPref, id, Migration::no, writeDomain);
        cfPreferencesSynchronize (makerDomain);
        return;
    }

    value = getDefault();
    writeStored (writeDomain, toStored (value));
}

template <typename Item, typename Stored>
Stored Pref<Item, Stored>::readStored (PrefType& pref) const
{
    if constexpr (std::is_same_v<Stored, int>)
        return pref.readInt();
    else
        return pref.readString();
}

template <typename Item, typename Stored>
void Pref<Item, Stored>::writeStored (const std::string& domain, const Stored& stored) const
{
    PrefType pref (domain, getKey());

    if constexpr (std::is_same_v<Stored, int>)
        pref.writeInt (stored);
    else
        pref.writeString (stored);
}
} // namespace juce::KilnUserPrefs
