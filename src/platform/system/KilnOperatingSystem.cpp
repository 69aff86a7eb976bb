/*
 * Assembles a one-line system description from small text files under a root folder. The
 * os-release text is searched line by line for its name, the value is unquoted and then cleaned,
 * and describe appends whichever parts are not empty.
 */
#include "platform/system/KilnOperatingSystem.h"

#include "platform/system/KilnSystemText.h"

#include <sstream>

namespace KilnOperatingSystem
{
std::string unquoteValue (const std::string& value)
{
    // Single-quoted text is taken literally, backslashes included. The size check keeps a lone
    // quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return value.substr (1, value.size() - 2);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return value;
    std::string result;
    for (size_t index = 1; index + 1 < value.size(); ++index)
    {
        // The escaped character is copied without its backslash, so "a\"b" yields a"b. A backslash
        // right before the closing quote has nothing to escape and is kept.
        if (value[index] == '\\' && index + 2 < value.size())
            ++index;
        result += value[index];
    }
    return result;
}

std::string prettyNameOf (const std::string& osRelease)
{
    static const std::string key = "PRETTY_NAME=";
    std::istringstream lines (osRelease);
    std::string line, prettyName;
    while (std::getline (lines, line))
    {
        // getline strips only the newline; a leftover carriage return would hide the closing quote
        // from unquoteValue.
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        // Matches only at the start of the line, and the loop runs on so that a later assignment
        // replaces an earlier one.
        if (line.compare (0, key.size(), key) == 0)
            prettyName = unquoteValue (line.substr (key.size()));
    }
    return prettyName;
}

std::string readPrettyName (const std::filesystem::path& root)
{
    auto text = KilnSystemText::readFile (root, "etc/os-release");
    // An unreadable or oversized first file also leads here, as readFile returns empty for both.
    if (text.empty())
        text = KilnSystemText::readFile (root, "usr/lib/os-release");
    return KilnSystemText::clean (prettyNameOf (text));
}

std::string readKernelRelease (const std::filesystem::path& root)
{
    return KilnSystemText::readLine (root, "proc/sys/kernel/osrelease");
}

std::string describe (const std::filesystem::path& root)
{
    std::string text = "Linux";
    if (const auto prettyName = readPrettyName (root); ! prettyName.empty())
        text += " " + prettyName;
    if (const auto release = readKernelRelease (root); ! release.empty())
        text += " (" + release + ")";
    return text;
}
} // namespace KilnOperatingSystem
