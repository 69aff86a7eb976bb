#pragma once

#include "platform/skia/core/SkData.h"

#include <memory>
#include <mutex>
#include <string>

namespace sklayer
{
/** The bytes of a font: a file on disk, or a block held in memory.

    Libraries that open fonts by path (fontconfig, HarfBuzz through Pango,
    Cairo) reach a font held in memory through an anonymous memory file,
    /proc/self/fd/N, made on first request and kept open while this object
    lives. Shared between a typeface and its clones; thread-safe.
*/
class FontFile
{
public:
    static std::shared_ptr<const FontFile> fromPath (std::string path);
    static std::shared_ptr<const FontFile> fromData (sk_sp<SkData> data);

    FontFile (const FontFile&) = delete;
    FontFile& operator= (const FontFile&) = delete;
    ~FontFile();

    /** The file's path, or null for a font in memory. */
    const std::string* path() const { return filePath.empty() ? nullptr : &filePath; }

    /** The bytes in memory, or null for a file. */
    const SkData* data() const { return bytes.get(); }

    /** A path other libraries can open, or an empty string when a memory
        file cannot be made. */
    const std::string& openablePath() const;

private:
    FontFile (std::string path, sk_sp<SkData> data);

    std::string filePath;
    sk_sp<SkData> bytes;
    mutable std::once_flag memoryFileOnce;
    mutable std::string memoryFilePath;
    mutable int memoryFile = -1;
};
} // namespace sklayer
