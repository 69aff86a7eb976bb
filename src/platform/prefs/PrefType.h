#pragma once

#include <nlohmann/json.hpp>

#include <string>

/** Access to single values in the per-user preference store.

    A value lives under a key inside a domain. Two domains are used: the
    maker-wide one, shared by all of the maker's plug-ins, and one per product,
    the maker-wide name followed by "." and the product number. Values are
    integers or texts; the store is PrefStore::forCurrentUser(), so the
    domains are the files $XDG_CONFIG_HOME/lyrmont/<domain>.json.

    Nothing is reported: a missing key, a value of the other kind, a number
    that is not exactly an int, or a text longer than maxTextBytes reads as not
    found (found false; 0 or an empty text). Writes are kept in memory until
    cfPreferencesSynchronize saves them. Message thread (any thread is safe).
*/

/** The maker's reverse-DNS identifier: the maker-wide domain. */
inline constexpr char makerPreferencesDomain[] = "com.lyrmont.plugins";

/** The kinds of value the store keeps. */
enum class PrefValueType
{
    number,
    text
};

/** The maker-wide domain for an empty suffix; otherwise the maker-wide
    domain, "." and the suffix (e.g. "0417" names the product's domain). */
std::string cfPreferencesDomain (const std::string& suffix);

/** Records a value under a key in a domain (saved by the next synchronize). */
void cfPreferencesSetValue (const std::string& domain, const std::string& key, const nlohmann::json& value);

/** Saves this process's changes to the domain, merging them with what other
    processes saved, and picks up their changes. Returns false when the
    changes could not be saved (they stay in memory); callers may ignore it. */
bool cfPreferencesSynchronize (const std::string& domain);

/** One key in one domain, with whether the last read found a value. */
class PrefType
{
public:
    /** Longest text read back whole, in bytes (UTF-8). */
    static constexpr size_t maxTextBytes = 8191;

    PrefType (std::string domain, std::string key);

    /** The integer under the key, or 0 with found false when there is no
        number there or it is not exactly an int (1.0 reads as 1; 1.5,
        3000000000 and true read as not found). */
    int readInt();

    /** The text under the key up to its first NUL character, or an empty
        text with found false when there is no text there or it is longer
        than maxTextBytes. */
    std::string readString();

    /** Writes an integer under the key; found becomes true. */
    void writeInt (int value);

    /** Writes a text under the key; found becomes true. */
    void writeString (const std::string& value);

    /** The value under a key if there is one of the given kind: returns true
        and sets *value, else returns false and leaves *value alone. */
    static bool copyTypedAppValue (const std::string& domain, const std::string& key,
                                   PrefValueType type, nlohmann::json* value);

    std::string key;
    std::string domain;
    bool found = false;
};
