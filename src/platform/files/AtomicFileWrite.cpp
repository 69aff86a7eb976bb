/*
 * Writes the new contents beside the target under a hidden temporary name, then renames that file
 * over the target. The data is written and flushed before the rename, so the target's name never
 * leads to half-written text. Symbolic links are resolved first, because renaming onto a link
 * would replace the link itself.
 */
#include "platform/files/AtomicFileWrite.h"

#include "platform/files/BoundedFileRead.h"
#include "platform/files/ScopedDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace
{
bool writeAll (int fd, const std::string& text)
{
    size_t written = 0;

    while (written < text.size())
    {
        const auto count = ::write (fd, text.data() + written, text.size() - written);

        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }

        // write may take only part of the text; the next round continues after the bytes already
        // accepted.
        written += static_cast<size_t> (count);
    }

    return true;
}

void syncFolder (const std::filesystem::path& folder)
{
    ScopedDescriptor dir { ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };

    if (dir.fd >= 0)
        ::fsync (dir.fd);
}
} // namespace

std::filesystem::path replacementTargetOf (const std::filesystem::path& path)
{
    std::error_code error;

    if (! std::filesystem::is_symlink (path, error))
        return path;

    auto target = std::filesystem::canonical (path, error);
    // A dangling link cannot be resolved, so its own path is returned and a replacement takes the
    // link's place.
    return error ? path : target;
}

bool replaceFileAtomically (const std::filesystem::path& path, const std::string& text, std::string* problem)
{
    const auto target = replacementTargetOf (path);
    const auto folder = target.parent_path();
    std::string hiddenName (".");
    hiddenName += target.filename().string();
    hiddenName += ".tmp-XXXXXX";
    auto temporaryName = (folder / hiddenName).string();

    // mkostemp fills in the X's, so temporaryName holds the real name from here on. Sharing the
    // target's folder keeps the rename within one file system.
    ScopedDescriptor temporary { ::mkostemp (temporaryName.data(), O_CLOEXEC) };

    if (temporary.fd < 0)
    {
        *problem = describeSystemError ("cannot create a temporary file in " + folder.string());
        return false;
    }

    struct stat existing
    {};

    if (::stat (target.c_str(), &existing) == 0)
        ::fchmod (temporary.fd, existing.st_mode & 07777);

    const bool replaced = writeAll (temporary.fd, text)
                          && ::fsync (temporary.fd) == 0
                          && ::rename (temporaryName.c_str(), target.c_str()) == 0;

    if (! replaced)
    {
        *problem = describeSystemError ("cannot write " + target.string());
        ::unlink (temporaryName.c_str());
        return false;
    }

    syncFolder (folder);
    return true;
}
