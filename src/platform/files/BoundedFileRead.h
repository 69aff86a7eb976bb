#pragma once

#include <filesystem>
#include <string>

/** Reads a whole file of bounded size, telling a missing file apart from one
    that cannot be used.

    A file that does not exist is `missing` (no problem). Any other failure
    makes it `unusable` with a short reason that completes a sentence after
    the file's name: "cannot be opened (Permission denied)", "is not a regular
    file", "is larger than 1048576 bytes", "cannot be read (Input/output
    error)". A file larger than maxBytes is refused before more than
    maxBytes + 8 KiB are read, so a huge file cannot exhaust memory. Opening
    never blocks (a FIFO in the file's place reads as not a regular file).

    Any thread; takes no lock.
*/
struct BoundedFileRead
{
    enum class Status
    {
        missing,
        loaded,
        unusable
    };

    Status status = Status::missing;
    std::string text;       ///< the file's bytes when loaded
    std::string problem;    ///< why it is unusable
    bool oversized = false; ///< unusable because it holds more than maxBytes

    /** Reads the file at path, refusing it when it is larger than maxBytes. */
    static BoundedFileRead of (const std::filesystem::path& path, long maxBytes);
};

/** The reason errno gives, in the form "what (reason)". */
std::string describeSystemError (const std::string& what);
