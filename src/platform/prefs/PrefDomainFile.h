#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

/** One domain's preference file: a JSON object of key/value pairs.

    Reading tells a missing file (an empty domain) apart from one that cannot
    be used (unreadable, not a regular file, larger than maxFileBytes, not
    JSON, nested deeper than maxNestingDepth, or a root that is not an
    object); the caller must never write over the latter. An unusable file
    that could be read but holds no usable document is marked damaged: its
    owner may set it aside (PrefFileAside.h). A file holding only white
    space reads as an empty domain.

    Writing replaces the file atomically: the new text goes to a temporary
    file in the same folder, is flushed to disk (fsync) and renamed over the
    old file, so a reader sees either the old or the new text, never a part.
    When the path is a symbolic link, the file it points to is replaced and
    the link stays. An existing file's permissions are kept; a new file gets
    mode 0600. This class takes no lock: callers serialise writers (see
    FileLock, platform/files). Any thread.
*/
class PrefDomainFile
{
public:
    static constexpr long maxFileBytes = 1 << 20;
    static constexpr int maxNestingDepth = 64;

    enum class ReadStatus
    {
        missing,
        loaded,
        unusable
    };

    struct ReadResult
    {
        ReadStatus status = ReadStatus::missing;
        nlohmann::json object = nlohmann::json::object(); ///< empty unless loaded
        std::string problem;                              ///< why it is unusable
        bool damaged = false;                             ///< unusable for what it holds (see above)
    };

    explicit PrefDomainFile (std::filesystem::path filePath);

    const std::filesystem::path& getPath() const { return path; }

    /** Reads and parses the whole file. */
    ReadResult read() const;

    /** Atomically replaces the file's contents by the object, written with an
        indentation of 4 and sorted keys. On failure returns false, sets
        *problem, leaves the old file as it was and removes the temporary. */
    bool replace (const nlohmann::json& object, std::string* problem) const;

private:
    std::filesystem::path path;
};
