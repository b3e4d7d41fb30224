#pragma once
#include <string>

// File-system facts the game needs from the operating system.
namespace platform {

// Full path of the running executable ("" when it cannot be read).
std::string ExecutablePath();

// The per-user data root: $XDG_DATA_HOME, else ~/.local/share.
std::string UserDataRoot();

// Creates one folder with the given mode; true when it exists afterwards.
bool MakeFolder(const std::string& path, unsigned mode = 0700);

// Creates every missing folder of path; true when it exists afterwards.
bool MakeFolders(const std::string& path, unsigned mode = 0700);

bool FileExists(const std::string& path);

// Whether new files can be made in the folder (tried with a probe file); reason says
// why not.
bool CanWriteFolder(const std::string& folder, std::string* reason);

// The path with its last component matched without regard to case when the exact
// name is missing; the input unchanged when nothing matches.
std::string ResolveCaseInsensitive(const std::string& path);

}  // namespace platform
