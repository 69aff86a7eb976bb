/*
 * Turns one file into a JSON object and back. Reading goes through a size-bounded read, a blank
 * check and a depth-limited parse, and the first problem text found decides the status. Writing
 * serialises the object and hands the text to the atomic replace.
 */
#include "platform/prefs/PrefDomainFile.h"

#include "platform/files/AtomicFileWrite.h"
#include "platform/files/BoundedFileRead.h"

#include <utility>

namespace
{
bool isBlank (const std::string& text)
{
    return text.find_first_not_of (" \t\r\n") == std::string::npos;
}

/** Parses a domain file's text; returns false and sets *problem for anything
    but a JSON object nested at most maxNestingDepth deep. */
bool parseDomainText (const std::string& text, nlohmann::json* object, std::string* problem)
{
    bool tooDeep = false;
    // Returning false only makes the parser drop values, it does not stop it or throw, so the flag
    // is what reports the excess depth afterwards.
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

    // Relies on the caller passing in an empty *problem.
    return problem->empty();
}

std::string documentText (const nlohmann::json& object)
{
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default handler would throw.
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
    auto file = BoundedFileRead::of (path, maxFileBytes);

    if (file.status == BoundedFileRead::Status::missing)
        return result;

    result.problem = std::move (file.problem);
    // Of the read failures only an oversized file counts as damaged; others, such as a refused
    // open, leave it false.
    result.damaged = file.oversized;

    if (result.problem.empty() && ! isBlank (file.text) && ! parseDomainText (file.text, &result.object, &result.problem))
    {
        // A failed parse may have left an array or a partial tree here.
        result.object = nlohmann::json::object();
        result.damaged = true;
    }

    result.status = result.problem.empty() ? ReadStatus::loaded : ReadStatus::unusable;
    return result;
}

bool PrefDomainFile::replace (const nlohmann::json& object, std::string* problem) const
{
    return replaceFileAtomically (path, documentText (object), problem);
}
