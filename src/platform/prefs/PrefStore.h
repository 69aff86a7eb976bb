#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

/** The per-user preference store: values under keys inside named domains.

    Each domain is one JSON object in its own file, <folder>/<domain>.json;
    for the current user the folder is $XDG_CONFIG_HOME/lyrmont (default
    ~/.config/lyrmont, see PrefStoreFolder.h). Several plug-in instances in
    several host processes share these files.

    - setValue only records a change in memory; synchronize saves this
      process's pending changes: under an flock on <domain>.json.lock it reads
      the file again, applies only the pending changes over what it found (so
      keys other processes wrote in the meantime survive) and replaces the
      file atomically. A synchronize with nothing pending just reloads.
    - copyValue answers from this process's pending changes, then from the
      file as it is now (the files are small, so every read loads the file:
      changes another process saved are seen at once).
    - A missing file is an empty domain. A damaged file (not JSON, not an
      object, too large or too deeply nested) reads as empty; the next save
      renames it aside with a time stamp (PrefFileAside.h: kept, never
      deleted), writes a fresh file with the pending changes, and says so
      once on standard error. A file that cannot be read at all (no
      permission, not a regular file) is never written over: changes to its
      domain stay in memory, synchronize reports false until the file is
      usable again, and the problem is reported once per file.

    Values are whatever JSON holds; callers check the kind they expect (see
    PrefType). Thread-safe: one mutex guards the object, so plug-in instances
    on different threads of one host can share forCurrentUser().
*/
class PrefStore
{
public:
    /** How long synchronize waits for another writer's lock by default. */
    static constexpr std::chrono::milliseconds defaultLockTimeout { 2000 };

    /** A store over the files in a folder; an empty folder keeps everything
        in memory only. The folder is created (mode 0700) on the first save.
        synchronize gives up after waiting lockTimeout for another writer. */
    explicit PrefStore (std::filesystem::path folder,
                        std::chrono::milliseconds lockTimeout = defaultLockTimeout);

    PrefStore (const PrefStore&) = delete;
    PrefStore& operator= (const PrefStore&) = delete;

    /** The process-wide store of the current user's folder, as the
        environment names it now (one store per folder, kept for the life of
        the process). */
    static PrefStore& forCurrentUser();

    /** The folder this store keeps its files in. */
    const std::filesystem::path& getFolder() const { return folder; }

    /** The file that holds a domain (empty when the domain name cannot name
        a file, or when the store has no folder). */
    std::filesystem::path fileForDomain (const std::string& domain) const;

    /** The value under a key in a domain, or nothing when there is none. */
    std::optional<nlohmann::json> copyValue (const std::string& domain, const std::string& key);

    /** Records a new value for a key in a domain; saved by synchronize. */
    void setValue (const std::string& domain, const std::string& key, nlohmann::json value);

    /** Saves the domain's pending changes (merging with the file as it is
        now) or, with none pending, reloads it. Returns false when the
        changes could not be saved; they stay pending for the next call. */
    bool synchronize (const std::string& domain);

private:
    struct Domain
    {
        nlohmann::json stored = nlohmann::json::object(); ///< the file's object as last read or written
        std::map<std::string, nlohmann::json> pending;    ///< this process's unsaved changes
        bool usable = true;
        bool damaged = false; ///< unusable for its contents: set aside at the next save
        std::string problem;  ///< why the file is unusable
    };

    std::filesystem::path folder;
    std::chrono::milliseconds lockTimeout;
    std::mutex mutex;
    std::map<std::string, Domain> domains;

    void reload (const std::string& name, Domain& domain);
    bool savePending (const std::string& name, Domain& domain);
    bool setDamagedFileAside (const std::filesystem::path& file, Domain& domain);
};
