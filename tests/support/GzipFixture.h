#pragma once

// Gzip files written by the tests: compressed texts in memory and a fresh
// temporary folder to put them in.

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace swivel_test
{
/** `text` as one gzip member (header, deflate data, CRC and length). */
inline std::string gzipped (const std::string& text, int level = Z_BEST_COMPRESSION)
{
    z_stream stream {};
    constexpr int gzipWrapper = 16 + MAX_WBITS;
    if (deflateInit2 (&stream, level, Z_DEFLATED, gzipWrapper, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error ("deflateInit2 failed");

    std::string packed (deflateBound (&stream, static_cast<uLong> (text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*> (const_cast<char*> (text.data()));
    stream.avail_in = static_cast<uInt> (text.size());
    stream.next_out = reinterpret_cast<Bytef*> (packed.data());
    stream.avail_out = static_cast<uInt> (packed.size());
    const int result = deflate (&stream, Z_FINISH);
    packed.resize (stream.total_out);
    deflateEnd (&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error ("deflate did not finish");
    return packed;
}

/** A new, empty folder under the system's temporary folder, removed with
    everything in it when the object goes. */
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swivel-test-XXXXXX").string();
        if (::mkdtemp (pattern.data()) == nullptr)
            throw std::runtime_error ("mkdtemp failed");
        root = pattern;
    }

    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (root, ignored);
    }

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    std::filesystem::path file (const std::string& name) const { return root / name; }

    /** Writes `bytes` to the file `name` in the folder and returns its path. */
    std::string write (const std::string& name, const std::string& bytes) const
    {
        std::ofstream (file (name), std::ios::binary) << bytes;
        return file (name).string();
    }

private:
    std::filesystem::path root;
};
} // namespace swivel_test
