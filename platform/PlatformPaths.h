#pragma once
#include <cstdint>
#include <string>

// File-system facts the game needs from the operating system.
namespace platform {

// Full path of the running executable ("" when it cannot be read).
std::string ExecutablePath();

// The user's home folder: $HOME, else the password database's entry ("" when neither).
std::string HomeFolder();
// The per-user data root: $XDG_DATA_HOME, else ~/.local/share.
std::string UserDataRoot();
// The per-user state root: $XDG_STATE_HOME, else ~/.local/state.
std::string UserStateRoot();

// Creates one folder with the given mode; true when it exists afterwards.
bool MakeFolder(const std::string& path, unsigned mode = 0700);

// Creates every missing folder of path; true when it exists afterwards.
bool MakeFolders(const std::string& path, unsigned mode = 0700);

bool FileExists(const std::string& path);

// When the file (or what a link points at) was last changed, in nanoseconds since the
// epoch; -1 when it is not there.
int64_t ModifiedTime(const std::string& path);

// The path with its last component matched without regard to case when the exact
// name is missing; the input unchanged when nothing matches.
std::string ResolveCaseInsensitive(const std::string& path);

}  // namespace platform
