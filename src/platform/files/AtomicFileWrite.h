#pragma once

#include <filesystem>
#include <string>

/** Replaces a file's contents as a whole, so that a reader sees either the
    old or the new text, never a part, and a failed write leaves the old file.

    The new text goes to a temporary file in the same folder with checked
    writes, is flushed to disk (fsync) and renamed over the file; the folder is
    flushed afterwards (best effort: the rename is already visible). When the
    path is a symbolic link, the file it points to is replaced and the link
    stays. An existing file keeps its permissions; a new file gets mode 0600.
    The folder must exist.

    Takes no lock: callers that share the file with other writers hold a
    FileLock around reading, changing and replacing it. Any thread.

    @return true when the file holds the text; otherwise false with *problem
            set, the old file as it was and the temporary file removed.
*/
bool replaceFileAtomically (const std::filesystem::path& path, const std::string& text, std::string* problem);

/** The file a replacement writes: the target of a symbolic link (when it can
    be resolved), otherwise the path itself. */
std::filesystem::path replacementTargetOf (const std::filesystem::path& path);
