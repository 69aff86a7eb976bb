#pragma once

// A fresh, empty folder for one test, removed (with everything in it) when
// the object goes; and small helpers for the files tests put there.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace swivel_test
{
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swivel-test-XXXXXX").string();
        if (::mkdtemp (pattern.data()) != nullptr)
            root = pattern;
    }

    ~TempFolder()
    {
        // Give back write permission that a test took away, so that all goes.
        std::error_code ignored;
        for (auto entry = std::filesystem::recursive_directory_iterator (root, ignored);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment (ignored))
            if (entry->is_directory (ignored) && ! entry->is_symlink (ignored))
                ::chmod (entry->path().c_str(), 0700);
        std::filesystem::remove_all (root, ignored);
    }

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path operator/ (const std::filesystem::path& relative) const { return root / relative; }

private:
    std::filesystem::path root;
};

/** Writes a file's raw bytes, creating its folder. */
inline void writeBytes (const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories (file.parent_path());
    std::ofstream (file, std::ios::binary | std::ios::trunc) << bytes;
}

/** A file's raw bytes, or nothing when it is no regular file or cannot be opened. */
inline std::optional<std::string> readBytes (const std::filesystem::path& file)
{
    std::error_code error;
    if (! std::filesystem::is_regular_file (file, error))
        return std::nullopt;
    std::ifstream in (file, std::ios::binary);
    if (! in)
        return std::nullopt;
    std::string bytes (std::filesystem::file_size (file, error), '\0');
    in.read (bytes.data(), std::streamsize (bytes.size()));
    bytes.resize (size_t (in.gcount()));
    return bytes;
}

/** The permission bits of a file or folder (the link's target for a link). */
inline unsigned permissionsOf (const std::filesystem::path& path)
{
    struct stat status
    {};
    ::stat (path.c_str(), &status);
    return status.st_mode & 07777u;
}

/** What is on disk at a path: its kind, size, modification time and, for a
    small file, its bytes; "missing" when there is nothing. */
inline std::string fileStateOf (const std::filesystem::path& path)
{
    struct stat status
    {};
    if (::lstat (path.c_str(), &status) != 0)
        return "missing";
    std::string state = std::to_string (status.st_mode) + ' ' + std::to_string (status.st_size) + ' '
                        + std::to_string (status.st_mtim.tv_sec) + '.' + std::to_string (status.st_mtim.tv_nsec);
    if (S_ISREG (status.st_mode) && status.st_size < (1 << 20))
        state += ' ' + readBytes (path).value_or ("");
    return state;
}

/** Whether the tests run as root, who ignores permission bits. */
inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

/** Sets an environment variable for the object's lifetime (nothing: unset). */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, const std::optional<std::string>& value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;
        set (value);
    }

    ~ScopedEnvironment() { set (previous); }

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
    void set (const std::optional<std::string>& value)
    {
        if (value)
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};
} // namespace swivel_test
