/*
 * Turns a preset file into a JSON document and runs edits on it as one locked cycle of read,
 * change and replace. Reading alone takes no lock; updating takes the lock first and then calls
 * the same read inside it, so the edit starts from what the last writer left. The edit callback
 * decides by its return value whether the file is replaced, and a return before that step leaves
 * the preset file as it was.
 */
#include "model/presets/KilnPresetFile.h"

#include "model/presets/KilnPresetText.h"
#include "platform/files/AtomicFileWrite.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/files/FileLock.h"
#include "platform/files/PrivateFolders.h"

#include <utility>

KilnPresetFile::KilnPresetFile (std::filesystem::path file, std::chrono::milliseconds timeout)
    : path (std::move (file)), lockTimeout (timeout)
{
}

KilnPresetFile::Contents KilnPresetFile::read() const
{
    Contents contents;
    auto file = BoundedFileRead::of (path, KilnPresetText::maxFileBytes);

    if (file.status == BoundedFileRead::Status::missing)
        return contents;

    if (file.status == BoundedFileRead::Status::unusable)
        contents.problem = std::move (file.problem);
    else if (file.text.find_first_not_of (" \t\r\n") == std::string::npos)
        contents.root = nlohmann::json::object(); // an empty file holds no presets
    else
        KilnPresetText::parse (file.text, &contents.root, &contents.problem);

    // An empty problem text is the only sign of success here, so every failing branch above has to
    // set one.
    contents.status = contents.problem.empty() ? Status::loaded : Status::unusable;
    return contents;
}

KilnPresetFile::Outcome KilnPresetFile::update (const Change& change, std::string* problem, WhenMissing whenMissing) const
{
    if (whenMissing == WhenMissing::create && ! makePrivateFolders (path.parent_path(), problem))
        return Outcome::failed;

    std::error_code ignored;
    if (whenMissing == WhenMissing::leaveMissing && ! std::filesystem::is_directory (path.parent_path(), ignored))
        return Outcome::unchanged; // no folder for the lock file: the file is missing too

    const FileLock writerLock (FileLock::lockFileFor (path), lockTimeout);

    if (! writerLock.isLocked())
    {
        *problem = writerLock.getProblem();
        return Outcome::failed;
    }

    auto contents = read();

    // With create, a missing file goes on from here with the empty object that Contents starts
    // with.
    if (contents.status == Status::missing && whenMissing == WhenMissing::leaveMissing)
        return Outcome::unchanged;

    if (contents.status == Status::unusable)
    {
        *problem = path.string() + " " + contents.problem;
        return Outcome::failed;
    }

    // Returning false drops whatever the callback did to the root, since only this local copy was
    // edited.
    if (! change (contents.root))
        return Outcome::unchanged;

    if (! replaceFileAtomically (path, KilnPresetText::written (contents.root), problem))
        return Outcome::failed;

    return Outcome::written;
}
