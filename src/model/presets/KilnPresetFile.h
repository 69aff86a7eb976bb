#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

/** A preset file, read safely; and the user preset file, which all of the
    maker's products share, changed safely while other instances and other
    products do the same. The factory file is only ever read.

    Reading tells a missing file apart from one that cannot be used (see
    KilnPresetText for what a usable text is). A change is made under an
    flock on "<file>.lock" beside the file, waited for a bounded time: the
    file is read afresh under the lock, so whatever other writers put there
    is kept; the changed document is written in the written form to a
    temporary file and renamed over the file (platform/files). A file that
    cannot be used is never written over.

    @code
    KilnPresetFile file (path);
    std::string problem;
    auto outcome = file.update ([] (nlohmann::json& root) { return KilnPresetDocument::migrateOlderLayout (root); },
                                &problem);
    @endcode

    Message thread (any thread is safe; nothing is cached).
*/
class KilnPresetFile
{
public:
    /** How long a change waits for another writer's lock by default. */
    static constexpr std::chrono::milliseconds defaultLockTimeout { 2000 };

    enum class Status
    {
        missing,
        loaded,
        unusable
    };

    /** The file as it is now. */
    struct Contents
    {
        Status status = Status::missing;
        nlohmann::json root = nlohmann::json::object(); ///< the document when loaded
        std::string problem;                            ///< why it is unusable
    };

    enum class Outcome
    {
        written,   ///< the file holds the changed document
        unchanged, ///< the change asked for no write (or the file is missing)
        failed     ///< nothing was written: see the problem
    };

    /** Edits the document in place; returns whether it should be written. */
    using Change = std::function<bool (nlohmann::json& root)>;

    /** What a change does when the file does not exist. */
    enum class WhenMissing
    {
        leaveMissing, ///< nothing (unchanged)
        create        ///< starts from an empty document, creating the folders (0700) and the file (0600)
    };

    explicit KilnPresetFile (std::filesystem::path file, std::chrono::milliseconds lockTimeout = defaultLockTimeout);

    const std::filesystem::path& getPath() const { return path; }

    /** Reads and parses the whole file, without a lock. */
    Contents read() const;

    /** Locks, reads the file afresh, lets `change` edit its document and
        writes it when asked to. The lock is held from the read to the
        replacement, so what other writers put there meanwhile is kept. Only a
        missing file counts as empty: a file that cannot be used fails before
        `change` sees it. On failure *problem completes a sentence ("cannot
        lock ...", "<path> is not valid JSON: ...", "cannot write ..."). */
    Outcome update (const Change& change, std::string* problem, WhenMissing whenMissing = WhenMissing::leaveMissing) const;

private:
    std::filesystem::path path;
    std::chrono::milliseconds lockTimeout;
};
