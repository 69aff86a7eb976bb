/*
 * Opens a file, checks its type and size, and reads it whole, sorting the outcome into missing,
 * loaded or unusable. After a successful open the problem text decides the end: if a step has set
 * it, the text read so far is dropped and the status becomes unusable. The size is tested before
 * and during the read, since a file can grow in between.
 */
#include "platform/files/BoundedFileRead.h"

#include "platform/files/ScopedDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
bool readAll (int fd, long maxBytes, std::string* text)
{
    char buffer[8192];

    for (;;)
    {
        const auto count = ::read (fd, buffer, sizeof (buffer));

        if (count == 0)
            return true;

        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }

        text->append (buffer, static_cast<size_t> (count));

        // Exactly maxBytes still passes. EFBIG lets the caller tell this case from a failed read.
        if (text->size() > static_cast<size_t> (maxBytes))
        {
            errno = EFBIG;
            return false;
        }
    }
}
} // namespace

std::string describeSystemError (const std::string& what)
{
    return what + " (" + std::strerror (errno) + ")";
}

BoundedFileRead BoundedFileRead::of (const std::filesystem::path& path, long maxBytes)
{
    BoundedFileRead result;
    ScopedDescriptor file { ::open (path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) };

    if (file.fd < 0)
    {
        if (errno == ENOENT)
            return result;

        result.status = Status::unusable;
        result.problem = describeSystemError ("cannot be opened");
        return result;
    }

    struct stat status
    {};

    // Examining the descriptor and not the path makes the checks and the read concern the same
    // file.
    if (::fstat (file.fd, &status) != 0)
        result.problem = describeSystemError ("cannot be examined");
    else if (! S_ISREG (status.st_mode))
        result.problem = "is not a regular file";
    else if (status.st_size > maxBytes)
    {
        result.problem = "is larger than " + std::to_string (maxBytes) + " bytes";
        result.oversized = true;
    }
    else if (! readAll (file.fd, maxBytes, &result.text))
    {
        result.oversized = errno == EFBIG; // grew past the limit while read
        result.problem = describeSystemError ("cannot be read");
    }

    if (! result.problem.empty())
        result.text.clear();

    result.status = result.problem.empty() ? Status::loaded : Status::unusable;
    return result;
}
