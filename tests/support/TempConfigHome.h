#pragma once

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/** A fresh, empty XDG configuration folder for one test: a temporary folder
    (swivel_test::TempFolder) that XDG_CONFIG_HOME names while the object
    lives; the old value comes back, and the folder goes, with the object. */
class TempConfigHome
{
public:
    TempConfigHome() : configHome ("XDG_CONFIG_HOME", root.path().string()) {}

    TempConfigHome (const TempConfigHome&) = delete;
    TempConfigHome& operator= (const TempConfigHome&) = delete;

    const std::filesystem::path& getRoot() const { return root.path(); }
    std::filesystem::path folder() const { return root / "lyrmont"; }
    std::filesystem::path fileOf (const std::string& domain) const { return folder() / (domain + ".json"); }

    /** Writes a domain file's raw bytes, creating the folder. */
    void writeFile (const std::string& domain, const std::string& bytes) const { swivel_test::writeBytes (fileOf (domain), bytes); }

    /** A domain file's raw bytes (empty when missing). */
    std::string readFile (const std::string& domain) const { return swivel_test::readBytes (fileOf (domain)).value_or (""); }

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
            contents.push_back (swivel_test::readBytes (path).value_or (""));
        return contents;
    }

private:
    swivel_test::TempFolder root;
    swivel_test::ScopedEnvironment configHome;
};
