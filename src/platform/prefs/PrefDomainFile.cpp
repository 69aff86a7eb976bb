#include "platform/prefs/PrefDomainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace
{
std::string systemError (const std::string& what)
{
    return what + " (" + std::strerror (errno) + ")";
}

/** Closes a descriptor when it leaves scope. */
struct ScopedDescriptor
{
    int fd = -1;
    ~ScopedDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
};

bool readAll (int fd, std::string* text)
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

        if (text->size() > static_cast<size_t> (PrefDomainFile::maxFileBytes))
        {
            errno = EFBIG;
            return false;
        }
    }
}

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

        written += static_cast<size_t> (count);
    }

    return true;
}

bool isBlank (const std::string& text)
{
    return text.find_first_not_of (" \t\r\n") == std::string::npos;
}

/** Parses a domain file's text; returns false and sets *problem for anything
    but a JSON object nested at most maxNestingDepth deep. */
bool parseDomainText (const std::string& text, nlohmann::json* object, std::string* problem)
{
    bool tooDeep = false;
    auto limitDepth = [&tooDeep] (int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > PrefDomainFile::maxNestingDepth)
            tooDeep = true;
        return ! tooDeep;
    };

    try
    {
        *object = nlohmann::json::parse (text, limitDepth, true, false);
    }
    catch (const nlohmann::json::exception& e)
    {
        *problem = std::string ("not valid JSON: ") + e.what();
        return false;
    }

    if (tooDeep)
        *problem = "nested too deeply";
    else if (! object->is_object())
        *problem = "not a JSON object";

    return problem->empty();
}

void syncFolder (const std::filesystem::path& folder)
{
    ScopedDescriptor dir { ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };

    if (dir.fd >= 0)
        ::fsync (dir.fd); // best effort: the rename is already visible
}

std::string documentText (const nlohmann::json& object)
{
    return object.dump (4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
} // namespace

PrefDomainFile::PrefDomainFile (std::filesystem::path filePath)
    : path (std::move (filePath))
{
}

PrefDomainFile::ReadResult PrefDomainFile::read() const
{
    ReadResult result;
    ScopedDescriptor file { ::open (path.c_str(), O_RDONLY | O_CLOEXEC) };

    if (file.fd < 0)
    {
        if (errno == ENOENT)
            return result;

        result.status = ReadStatus::unusable;
        result.problem = systemError ("cannot be opened");
        return result;
    }

    struct stat status
    {};
    std::string text;

    if (::fstat (file.fd, &status) != 0)
        result.problem = systemError ("cannot be examined");
    else if (! S_ISREG (status.st_mode))
        result.problem = "is not a regular file";
    else if (status.st_size > maxFileBytes)
    {
        result.problem = "is larger than " + std::to_string (maxFileBytes) + " bytes";
        result.damaged = true;
    }
    else if (! readAll (file.fd, &text))
    {
        result.damaged = errno == EFBIG; // grew past the limit while read
        result.problem = systemError ("cannot be read");
    }
    else if (! isBlank (text) && ! parseDomainText (text, &result.object, &result.problem))
    {
        result.object = nlohmann::json::object();
        result.damaged = true;
    }

    result.status = result.problem.empty() ? ReadStatus::loaded : ReadStatus::unusable;
    return result;
}

std::filesystem::path PrefDomainFile::replacementTarget() const
{
    std::error_code error;

    if (! std::filesystem::is_symlink (path, error))
        return path;

    auto target = std::filesystem::canonical (path, error);
    return error ? path : target;
}

bool PrefDomainFile::replace (const nlohmann::json& object, std::string* problem) const
{
    const auto target = replacementTarget();
    const auto folder = target.parent_path();
    auto temporaryName = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();

    ScopedDescriptor temporary { ::mkostemp (temporaryName.data(), O_CLOEXEC) };

    if (temporary.fd < 0)
    {
        *problem = systemError ("cannot create a temporary file in " + folder.string());
        return false;
    }

    struct stat existing
    {};

    if (::stat (target.c_str(), &existing) == 0)
        ::fchmod (temporary.fd, existing.st_mode & 07777);

    const bool replaced = writeAll (temporary.fd, documentText (object))
                          && ::fsync (temporary.fd) == 0
                          && ::rename (temporaryName.c_str(), target.c_str()) == 0;

    if (! replaced)
    {
        *problem = systemError ("cannot write " + target.string());
        ::unlink (temporaryName.c_str());
        return false;
    }

    syncFolder (folder);
    return true;
}
