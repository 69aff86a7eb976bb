#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

/** A fresh, empty XDG configuration folder for one test: sets
    XDG_CONFIG_HOME to a new temporary folder and puts the old value back
    (and removes the folder) when it goes. */
class TempConfigHome
{
public:
    TempConfigHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swivel-prefs-XXXXXX").string();
        root = ::mkdtemp (pattern.data());

        if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
            previous = old;

        ::setenv ("XDG_CONFIG_HOME", root.c_str(), 1);
    }

    ~TempConfigHome()
    {
        if (previous)
            ::setenv ("XDG_CONFIG_HOME", previous->c_str(), 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");

        std::error_code ignored;
        std::filesystem::remove_all (root, ignored);
    }

    TempConfigHome (const TempConfigHome&) = delete;
    TempConfigHome& operator= (const TempConfigHome&) = delete;

    const std::filesystem::path& getRoot() const { return root; }
    std::filesystem::path folder() const { return root / "lyrmont"; }
    std::filesystem::path fileOf (const std::string& domain) const { return folder() / (domain + ".json"); }

    /** Writes a domain file's raw bytes, creating the folder. */
    void writeFile (const std::string& domain, const std::string& bytes) const
    {
        std::filesystem::create_directories (folder());
        std::ofstream (fileOf (domain), std::ios::binary) << bytes;
    }

    /** A domain file's raw bytes (empty when missing). */
    std::string readFile (const std::string& domain) const
    {
        std::ifstream in (fileOf (domain), std::ios::binary);
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }

    /** A domain file as JSON (an empty object when missing). */
    nlohmann::json readJson (const std::string& domain) const
    {
        const auto bytes = readFile (domain);
        return bytes.empty() ? nlohmann::json::object() : nlohmann::json::parse (bytes);
    }

    /** The contents of the damaged files of a domain that were set aside
        (<domain>.json.damaged-...), in the order of their names. */
    std::vector<std::string> readDamagedFilesKept (const std::string& domain) const
    {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator (folder()))
            if (entry.path().filename().string().starts_with (domain + ".json.damaged-"))
                kept.push_back (entry.path());
        std::sort (kept.begin(), kept.end());

        std::vector<std::string> contents;
        for (const auto& path : kept)
        {
            std::ifstream in (path, std::ios::binary);
            contents.emplace_back (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
        }
        return contents;
    }

private:
    std::filesystem::path root;
    std::optional<std::string> previous;
};
