/*
 * Keeps a font as a path or as a block of bytes and gives both kinds a path to open. Each factory
 * fills one of the two members, and openablePath tells them apart by whether the path is empty.
 * Bytes are copied into a memory file at most once, and the destructor closes its descriptor.
 */
#include "platform/skia/text/FontFile.h"

#include <sys/mman.h>
#include <unistd.h>

namespace sklayer
{
namespace
{
bool writeAll (int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0)
    {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = ::write (fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t (written);
    }
    return true;
}
} // namespace

FontFile::FontFile (std::string path, sk_sp<SkData> data) : filePath (std::move (path)), bytes (std::move (data))
{
}

std::shared_ptr<const FontFile> FontFile::fromPath (std::string path)
{
    return std::shared_ptr<const FontFile> (new FontFile (std::move (path), nullptr));
}

std::shared_ptr<const FontFile> FontFile::fromData (sk_sp<SkData> data)
{
    return std::shared_ptr<const FontFile> (new FontFile ({}, std::move (data)));
}

FontFile::~FontFile()
{
    if (memoryFile >= 0)
        ::close (memoryFile);
}

const std::string& FontFile::openablePath() const
{
    if (! filePath.empty())
        return filePath;

    // A failure also uses up the flag: later calls return the empty path without trying again.
    std::call_once (memoryFileOnce, [this] {
        const int fd = ::memfd_create ("swivel-font", MFD_CLOEXEC);
        if (fd < 0)
            return;
        if (! writeAll (fd, static_cast<const uint8_t*> (bytes->data()), bytes->size()))
        {
            ::close (fd);
            return;
        }
        memoryFile = fd;
        memoryFilePath = "/proc/self/fd/" + std::to_string (fd);
    });
    return memoryFilePath;
}
} // namespace sklayer
