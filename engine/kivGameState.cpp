#include "engine/kivGameState.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstring>

#include "engine/kivClock.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "platform/DurableFile.h"
#include "platform/IniFile.h"
#include "platform/PlatformPaths.h"
#include "platform/PlatformShell.h"

namespace {
// Longer ini paths are not looked up (the defaults apply), as on the original platform
// but at this platform's path limit.
constexpr size_t kMaxIniPath = 4096;
kivGameState* g_instance = nullptr;
std::string g_exeFolderOverride;

std::string ExeBaseName() {
    std::string exe = platform::ExecutablePath();
    std::string base = exe.substr(exe.rfind('/') + 1);
    return base.substr(0, base.find('.'));
}

constexpr const char* kDataFolders[] = {"images", "sounds", "assets"};

// Whether the game's data lies in this place (relative to the executable's folder): one
// of its data folders is there. The first file asked for may be one that no installation
// has (the window icon), so a single file says nothing about where the data is.
bool HasData(const std::string& place) {
    for (const char* folder : kDataFolders) {
        std::error_code ec;
        const std::string path = platform::ResolveCaseInsensitive(GetUserFilePath(place + folder, true));
        if (std::filesystem::is_directory(path, ec)) return true;
    }
    return false;
}
}  // namespace

kivGameState::kivGameState() {
    int64_t now = kivClock::Now();
    kivSaveFile::SetStartTime(now);
    kivRandom::Seed(static_cast<uint32_t>(now));
    g_instance = this;
}

kivGameState::~kivGameState() {
    if (g_instance == this) g_instance = nullptr;
}

kivGameState* kivGameState::GetInstance() { return g_instance; }

std::string kivGameState::DataPath(const char* folder, const std::string& name, bool markProbed) {
    const std::string own = std::string(folder) + "/" + name;
    const std::string parent = std::string("../") + folder + "/" + name;
    if (!m_foldersProbed) {
        // One probe per run decides whether the data lies beside the executable or one
        // folder up; the parent is taken only when the data is there and not beside.
        m_useParent = !HasData("") && HasData("../");
        if (markProbed) m_foldersProbed = true;
    }
    return platform::ResolveCaseInsensitive(GetUserFilePath(m_useParent ? parent : own, true));
}

std::string kivGameState::GetImagePath(const std::string& name) { return DataPath("images", name, true); }
std::string kivGameState::GetSoundPath(const std::string& name) { return DataPath("sounds", name, true); }
std::string kivGameState::GetAssetPath(const std::string& name) { return DataPath("assets", name, false); }

std::string kivGameState::GetSaveFilePath(int slot) {
    return GetUserFilePath(std::string(GetSaveFileBaseName()) + std::to_string(slot) + ".kiv", false);
}

uint32_t kivGameState::GetElapsedSeconds() {
    int64_t now = kivClock::Now();
    int64_t start = kivSaveFile::GetStartTime();
    if (now - start < 0) {
        kivSaveFile::SetStartTime(now);
        start = now;
    }
    return static_cast<uint32_t>(now - start);
}

void kivGameState::ShiftStartTime(int64_t seconds) {
    kivSaveFile::SetStartTime(kivSaveFile::GetStartTime() + seconds);
}

bool kivGameState::WriteSaveFile(const void* payload, uint32_t size, int slot) {
    std::string backup = slot > 0 ? GetSaveFilePath(slot + 20) : std::string();
    return kivSaveFile::Write(GetSaveFilePath(slot), backup, payload, size, {},
                              [this, slot](const uint8_t* p, uint32_t n) { return CheckRecord(slot, p, n); });
}

bool kivGameState::ReadSaveFile(void* buffer, uint32_t size, int slot) {
    return kivSaveFile::Read(GetSaveFilePath(slot), buffer, size);
}

bool kivGameState::DeleteSaveFile(int slot) { return platform::RemoveFile(GetSaveFilePath(slot)); }

std::string GetExeFolder() {
    if (!g_exeFolderOverride.empty()) return g_exeFolderOverride;
    std::string exe = platform::ExecutablePath();
    return exe.substr(0, exe.rfind('/') + 1);
}

void SetExeFolderOverride(const std::string& folder) {
    g_exeFolderOverride = folder;
    if (!folder.empty() && folder.back() != '/') g_exeFolderOverride += '/';
}

std::string GetUserFolderProblem() {
    std::string root = platform::UserDataRoot();
    if (root.empty()) return "no home folder is set";
    std::string folder = root + "/KIV/" + ExeBaseName();
    if (!platform::MakeFolders(folder, 0700)) return folder + " cannot be created: " + std::strerror(errno);
    std::string reason;
    if (!platform::CanWriteFolder(folder, &reason)) return folder + " cannot be written: " + reason;
    return {};
}

std::string GetUserFilePath(const std::string& name, bool useExeFolder) {
    if (!useExeFolder) {
        std::string root = platform::UserDataRoot();
        if (!root.empty()) {
            std::string folder = root + "/KIV/" + ExeBaseName();
            if (platform::MakeFolders(folder, 0700)) return folder + "/" + name;
        }
    }
    // No usable per-user folder: user files go beside the executable.
    return GetExeFolder() + name;
}

int GetIniInt(const std::string& key, int defaultValue, const std::string& iniFileName) {
    std::string path = GetExeFolder() + iniFileName;
    if (path.size() >= kMaxIniPath) return defaultValue;
    return IniFile::GetInt(platform::ResolveCaseInsensitive(path), "kiv", key, defaultValue);
}

std::string GetIniString(const std::string& key, const std::string& defaultValue,
                         const std::string& iniFileName) {
    std::string path = GetExeFolder() + iniFileName;
    if (path.size() >= kMaxIniPath) return defaultValue;
    return IniFile::GetString(platform::ResolveCaseInsensitive(path), "kiv", key, defaultValue);
}

bool ShellOpen(const std::string& target) { return platform::OpenUrl(target); }
