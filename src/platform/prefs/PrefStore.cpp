/*
 * Keeps, for each domain, the file's last known object and a separate map of unsaved changes.
 * Reads reload the file and let the unsaved changes win; saves merge them into a fresh copy of the
 * file under a lock between processes. The public methods that touch the domains take the mutex,
 * and the private ones expect it to be held already. Pending changes are dropped only after the
 * file has been replaced, so a failed save can be repeated.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/files/FileLock.h"
#include "platform/prefs/PrefDomainFile.h"
#include "platform/prefs/PrefFileAside.h"
#include "platform/prefs/PrefStoreFolder.h"
#include "platform/prefs/PrefStoreWarnings.h"

#include <memory>
#include <utility>

namespace
{
// Always returns false, so a failing save can warn and return in one statement. The subject leaves
// out the problem, so a second, different write problem for the same place is not printed.
bool warnWriteProblem (const std::string& where, const std::string& problem)
{
    prefStoreWarnOnce (where + ":write",
                       "cannot save preferences to " + where + ": " + problem
                           + "; the changes are kept in memory");
    return false;
}
} // namespace

PrefStore::PrefStore (std::filesystem::path storeFolder, std::chrono::milliseconds writerLockTimeout)
    : folder (std::move (storeFolder)), lockTimeout (writerLockTimeout)
{
}

PrefStore& PrefStore::forCurrentUser()
{
    static std::mutex storesMutex;
    static std::map<std::filesystem::path, std::unique_ptr<PrefStore>> stores;

    // Looked up on each call, so a changed environment leads to another store. Entries are never
    // erased and each store sits behind a pointer, so references handed out earlier stay valid as
    // the map grows.
    const auto currentFolder = prefStoreFolderForCurrentUser();
    const std::lock_guard lock (storesMutex);
    auto& store = stores[currentFolder];

    if (store == nullptr)
        store = std::make_unique<PrefStore> (currentFolder);

    return *store;
}

std::filesystem::path PrefStore::fileForDomain (const std::string& domain) const
{
    // An empty result tells reload to keep its state and savePending to refuse.
    if (folder.empty() || ! isUsablePrefDomain (domain))
        return {};

    return folder / (domain + ".json");
}

std::optional<nlohmann::json> PrefStore::copyValue (const std::string& domain, const std::string& key)
{
    const std::lock_guard lock (mutex);
    auto& state = domains[domain];
    reload (domain, state);

    // Pending changes come first: the file may still hold an older value for the key.
    if (auto change = state.pending.find (key); change != state.pending.end())
        return change->second;

    if (auto stored = state.stored.find (key); stored != state.stored.end())
        return *stored;

    return std::nullopt;
}

void PrefStore::setValue (const std::string& domain, const std::string& key, nlohmann::json value)
{
    const std::lock_guard lock (mutex);
    // A second change to the same key before a save replaces the first.
    domains[domain].pending[key] = std::move (value);
}

bool PrefStore::synchronize (const std::string& domain)
{
    const std::lock_guard lock (mutex);
    auto& state = domains[domain];

    if (state.pending.empty())
    {
        reload (domain, state);
        // With nothing to save, false means that the file exists but is unusable, damaged files
        // included.
        return state.usable;
    }

    return savePending (domain, state);
}

// Replaces everything known about the file but leaves the pending changes alone. Without a file
// name the domain keeps its state, so a store with no folder answers from the pending changes.
void PrefStore::reload (const std::string& name, Domain& domain)
{
    const auto file = fileForDomain (name);

    if (file.empty())
        return;

    const auto result = PrefDomainFile (file).read();
    domain.usable = result.status != PrefDomainFile::ReadStatus::unusable;
    domain.damaged = result.damaged;
    domain.problem = result.problem;
    domain.stored = result.object;

    // A damaged file is set aside at the next save, which says so.
    if (! domain.usable && ! domain.damaged)
        prefStoreWarnOnce (file.string() + ":read",
                           file.string() + " " + result.problem
                               + "; using default preferences and leaving the file as it is");
}

// Runs in a fixed order: make the folder, lock, read again, set a damaged file aside, merge,
// replace. Each early return leaves the pending changes in place.
bool PrefStore::savePending (const std::string& name, Domain& domain)
{
    const auto file = fileForDomain (name);

    if (file.empty())
        return warnWriteProblem (name, folder.empty() ? "no configuration folder is known (neither XDG_CONFIG_HOME nor HOME)"
                                                      : "the domain's name cannot name a file");

    std::string problem;

    if (! makePrefStoreFolder (folder, &problem))
        return warnWriteProblem (file.string(), problem);

    // Held until the function returns, so it covers the read, the rename and the replacement. The
    // store's mutex is held during the wait too, so other threads using its domains wait as well,
    // up to lockTimeout for the lock.
    const FileLock writerLock (FileLock::lockFileFor (file), lockTimeout);

    if (! writerLock.isLocked())
        return warnWriteProblem (file.string(), writerLock.getProblem());

    // Has to follow the locking: an object read earlier could lack keys that another process has
    // saved since, and writing it back would drop them.
    reload (name, domain);

    if (! domain.usable && domain.damaged && ! setDamagedFileAside (file, domain))
        return false;

    if (! domain.usable)
        return warnWriteProblem (file.string(), "the file could not be read and is left as it is");

    // Works on a copy, so a failed write leaves domain.stored matching the file. With
    // {"a":1,"b":2} stored and b=3 pending, the result is {"a":1,"b":3}. A pending null is written
    // as null and does not remove the key.
    auto merged = domain.stored;

    for (const auto& [key, value] : domain.pending)
        merged[key] = value;

    if (! PrefDomainFile (file).replace (merged, &problem))
        return warnWriteProblem (file.string(), problem);

    domain.stored = std::move (merged);
    domain.pending.clear();
    return true;
}

bool PrefStore::setDamagedFileAside (const std::filesystem::path& file, Domain& domain)
{
    std::string problem;
    const auto aside = setPrefFileAside (file, &problem);

    if (aside.empty())
        return warnWriteProblem (file.string(), "the damaged file " + problem);

    prefStoreWarnOnce (aside.string() + ":aside",
                       file.string() + " could not be used (" + domain.problem + "); it is kept as " + aside.string()
                           + " and a fresh file holds the current preferences");
    // The old path is now free, so the domain continues as if its file were missing; savePending
    // tests usable again right after this.
    domain.stored = nlohmann::json::object();
    domain.usable = true;
    domain.damaged = false;
    return true;
}
