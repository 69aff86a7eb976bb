/*
 * Walks the path from its first part downwards and creates each folder that is missing, stopping
 * at the first that cannot be made.
 */
#include "platform/files/PrivateFolders.h"

bool makePrivateFolders (const std::filesystem::path& folder, std::string* problem)
{
    std::error_code error;

    if (std::filesystem::is_directory (folder, error))
        return true;

    std::filesystem::path partial;

    for (const auto& part : folder)
    {
        partial /= part;

        if (std::filesystem::is_directory (partial, error))
            continue;

        std::filesystem::create_directory (partial, error);

        if (error)
        {
            *problem = "cannot create " + partial.string() + " (" + error.message() + ")";
            return false;
        }

        // create_directory leaves the mode to the umask, so it is narrowed to the owner
        // afterwards.
        std::filesystem::permissions (partial, std::filesystem::perms::owner_all,
                                      std::filesystem::perm_options::replace, error);
    }

    return true;
}
