#pragma once
#include <filesystem>
#include <system_error>

// Generated game data is read by every user of the machine (files 0644, folders 0755),
// whatever the umask of the build; a file that only its builder can read would give
// everyone else stand-ins.
namespace datagen {

inline constexpr std::filesystem::perms kDataFilePerms =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read |
    std::filesystem::perms::others_read;
inline constexpr std::filesystem::perms kDataFolderPerms =
    kDataFilePerms | std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
    std::filesystem::perms::others_exec;

// Gives a written file, and the folder it lies in, the modes of game data.
inline bool ShareWithEveryone(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::permissions(file, kDataFilePerms, ec);
    if (ec) return false;
    if (file.has_parent_path()) std::filesystem::permissions(file.parent_path(), kDataFolderPerms, ec);
    return !ec;
}

}  // namespace datagen
