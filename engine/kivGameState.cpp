#include "engine/kivGameState.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/kivClock.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "engine/kivSaveWriter.h"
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
// Where the data may lie, relative to the executable's folder, in the order they are
// taken: beside it (the build folder), one folder up, and an installation's share folder.
constexpr const char* kDataPlaces[] = {"", "../", "../share/kinhaven2/"};

std::string SaveFileName(const char* baseName, int slot) { return baseName + std::to_string(slot) + ".kiv"; }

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
    // A started save is finished before the state goes; its outcome has nobody left to tell.
    m_writer.reset();
    kivGameThreadQueue::Get().Cancel(this);
    if (g_instance == this) g_instance = nullptr;
}

kivGameState* kivGameState::GetInstance() { return g_instance; }

std::string kivGameState::DataPath(const char* folder, const std::string& name, bool markProbed) {
    if (!m_foldersProbed) {
        // One probe per run decides where the data lies: the first place that holds it.
        // Without data anywhere, it is looked for (and missed) beside the executable.
        const auto* found = std::find_if(std::begin(kDataPlaces), std::end(kDataPlaces), HasData);
        m_dataPlace = found == std::end(kDataPlaces) ? kDataPlaces[0] : *found;
        if (markProbed) {
            m_foldersProbed = true;
            kivLog::Write("Game data is read from %s%s", GetExeFolder().c_str(), m_dataPlace.c_str());
        }
    }
    return platform::ResolveCaseInsensitive(GetUserFilePath(m_dataPlace + folder + "/" + name, true));
}

std::string kivGameState::GetImagePath(const std::string& name) { return DataPath("images", name, true); }
std::string kivGameState::GetSoundPath(const std::string& name) { return DataPath("sounds", name, true); }
std::string kivGameState::GetAssetPath(const std::string& name) { return DataPath("assets", name, false); }

std::string kivGameState::GetSaveFilePath(int slot) {
    return GetUserFilePath(SaveFileName(GetSaveFileBaseName(), slot), false);
}

std::string kivGameState::FindSaveFile(int slot) {
    return GetUserFileReadPath(SaveFileName(GetSaveFileBaseName(), slot));
}

// The start time comes from a file: whatever it holds, the difference is taken without
// overflow and clamped to what 32 bits can count.
uint32_t kivGameState::GetElapsedSeconds() {
    const int64_t now = kivClock::Now();
    const int64_t start = kivSaveFile::GetStartTime();
    if (start > now) {
        kivSaveFile::SetStartTime(now);
        return 0;
    }
    // start <= now, so the unsigned difference is the exact one.
    const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(start);
    return elapsed > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(elapsed);
}

void kivGameState::ShiftStartTime(int64_t seconds) {
    int64_t shifted = 0;
    if (__builtin_add_overflow(kivSaveFile::GetStartTime(), seconds, &shifted))
        shifted = seconds < 0 ? INT64_MIN : INT64_MAX;
    kivSaveFile::SetStartTime(shifted);
}

bool kivGameState::WriteSaveFile(const void* payload, uint32_t size, int slot) {
    WaitForSaves();
    const uint8_t* bytes = static_cast<const uint8_t*>(payload);
    return kivSaveFile::Write(PrepareSaveFile(slot, std::vector<uint8_t>(bytes, bytes + size)), {},
                              [this, slot](const uint8_t* p, uint32_t n) { return CheckRecord(slot, p, n); });
}

bool kivGameState::ReadSaveFile(void* buffer, uint32_t size, int slot) {
    WaitForSaves();
    return kivSaveFile::Read(FindSaveFile(slot), buffer, size);
}

// While saves go elsewhere than the usual folder, the slot may have a copy in each; the
// one read is the newer. Each is removed in turn, the written one first, and the slot is
// looked up again after each: a copy left behind would come back as the slot's family.
bool kivGameState::DeleteSaveFile(int slot) {
    WaitForSaves();
    const std::string path = GetSaveFilePath(slot);
    if (!platform::RemoveFile(path)) return false;
    const std::string left = FindSaveFile(slot);
    return left == path || platform::RemoveFile(left);
}

// The previous file of a family slot is kept as slot + 20. While saves go elsewhere than
// the usual folder, the previous file may be the one there (the newer copy).
kivSaveFile::Prepared kivGameState::PrepareSaveFile(int slot, std::vector<uint8_t> record) {
    const std::string path = GetSaveFilePath(slot);
    const std::string backup = slot > 0 ? GetSaveFilePath(slot + 20) : std::string();
    kivSaveFile::Prepared file = kivSaveFile::Prepare(path, backup, std::move(record));
    file.previousPath = FindSaveFile(slot);
    return file;
}

void kivGameState::StartSaveFiles(std::vector<SaveRecord> records,
                                  std::function<void(std::vector<SaveOutcome>)> done) {
    struct File {
        int slot;
        kivSaveFile::Prepared prepared;
    };
    auto files = std::make_shared<std::vector<File>>();
    for (SaveRecord& r : records) files->push_back({r.slot, PrepareSaveFile(r.slot, std::move(r.record))});
    if (!m_writer) m_writer = std::make_unique<kivSaveWriter>();
    // The check of the previous file decodes only the bytes it is given; the state
    // outlives the job, as its destructor waits for the writer.
    m_writer->Start([this, files, done = std::move(done)]() mutable {
        std::vector<SaveOutcome> outcomes;
        for (const File& f : *files) {
            const int slot = f.slot;
            const kivSaveFile::Outcome o = kivSaveFile::Commit(
                f.prepared, {}, [this, slot](const uint8_t* p, uint32_t n) { return CheckRecord(slot, p, n); });
            outcomes.push_back({slot, o.ok, o.ok || !o.failure.empty() ? o.failure : "the file could not be written"});
        }
        if (done)
            kivGameThreadQueue::Get().Post(
                [done = std::move(done), outcomes = std::move(outcomes)]() mutable { done(std::move(outcomes)); },
                this);
    });
}

void kivGameState::WaitForSaves() {
    if (m_writer) m_writer->WaitUntilIdle();
}

std::string GetExeFolder() {
    if (!g_exeFolderOverride.empty()) return g_exeFolderOverride;
    std::string exe = platform::ExecutablePath();
    return exe.substr(0, exe.rfind('/') + 1);
}

void SetExeFolderOverride(const std::string& folder) {
    g_exeFolderOverride = folder;
    if (!folder.empty() && folder.back() != '/') g_exeFolderOverride += '/';
}

namespace {

std::optional<UserFolderCheck> g_userFolder;

std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The places user files may go, the usual one first.
std::vector<std::string> UserFolderCandidates() {
    const std::string base = "/KIV/" + ExeBaseName();
    std::vector<std::string> places;
    auto add = [&places](const std::string& place) {
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    };
    const std::string dataRoot = platform::UserDataRoot();
    add(dataRoot.empty() ? std::string() : dataRoot + base);
    const std::string home = platform::HomeFolder();
    if (!home.empty()) add(home + "/.local/share" + base);
    const std::string stateRoot = platform::UserStateRoot();
    if (!stateRoot.empty()) add(stateRoot + base);
    add(WithoutTrailingSlash(GetExeFolder()));
    return places;
}

// Empty when files can be made to last in the folder; otherwise why not. full tells a
// disk without room from a folder that refuses writing.
std::string ProbeUserFolder(const std::string& folder, bool* full) {
    *full = false;
    if (folder.empty()) return "no home folder is set";
    if (!platform::MakeFolders(folder, 0700)) return std::string("it cannot be created: ") + std::strerror(errno);
    platform::DurableError error;
    if (platform::ProbeFolder(folder, &error)) return {};
    *full = error.code == ENOSPC || error.code == EDQUOT;
    return "it cannot be written: " + error.Describe();
}

// A place that takes the user files of a run, because the usual folder could not be
// written, names the folder it stands in for. Only a later run whose usual folder that is
// takes the saves back from it; a folder that is itself used as the usual folder (the
// default one, when $XDG_DATA_HOME pointed elsewhere for a while) stands in for nothing.
constexpr const char* kStandInMark = "/.kiv-stands-in-for";

void MarkStandIn(const std::string& place, const std::string& usual) {
    const std::string text = usual + "\n";
    platform::DurableWrite w;
    w.payload = text.data();
    w.payloadSize = text.size();
    platform::WriteFileDurably(place + kStandInMark, w);
}

bool StandsInFor(const std::string& place, const std::string& usual) {
    std::vector<uint8_t> text;
    constexpr size_t kLongestPath = 4096;
    if (platform::ReadFileStart(place + kStandInMark, kLongestPath + 1, &text) != platform::ReadOutcome::Read)
        return false;
    return std::string(text.begin(), text.end()) == usual + "\n";
}

// Empty when the folder looks as if files could be made there, judged without writing.
std::string LookAtUserFolder(const std::string& folder, bool* full) {
    *full = false;
    if (folder.empty()) return "no home folder is set";
    int error = 0;
    if (platform::LooksWritable(folder, &error)) return {};
    return std::string("it cannot be written: ") + std::strerror(error);
}

// The usual folder when judge finds nothing against it; otherwise the first fallback it
// passes, unless the usual folder's disk is only full.
UserFolderCheck ChooseUserFolder(std::string (*judge)(const std::string&, bool*)) {
    const std::vector<std::string> places = UserFolderCandidates();
    UserFolderCheck check;
    check.usual = places.front();
    check.folder = places.front();
    check.problem = judge(check.usual, &check.full);
    if (check.problem.empty()) return check;
    check.writable = false;
    if (check.full) return check;  // the saves stay where they are; saving fails until there is room
    for (size_t i = 1; i < places.size(); ++i) {
        bool fallbackFull = false;
        if (!judge(places[i], &fallbackFull).empty()) continue;
        check.folder = places[i];
        check.writable = true;
        return check;
    }
    return check;
}

UserFolderCheck CheckUserFolders() {
    const UserFolderCheck check = ChooseUserFolder(ProbeUserFolder);
    if (check.problem.empty())
        platform::RemoveFile(check.usual + kStandInMark);
    else if (check.writable && !check.usual.empty())
        MarkStandIn(check.folder, check.usual);
    return check;
}

}  // namespace

const UserFolderCheck& GetUserFolderCheck() {
    if (!g_userFolder) g_userFolder = CheckUserFolders();
    return *g_userFolder;
}

void ForgetUserFolderCheck() { g_userFolder.reset(); }

UserFolderCheck LookAtUserFolders() { return ChooseUserFolder(LookAtUserFolder); }

std::string GetUsualUserFolder() { return UserFolderCandidates().front(); }

std::vector<std::string> GetUserFolderCandidates() { return UserFolderCandidates(); }

bool IsUserFolderStandIn(const std::string& place, const std::string& usual) { return StandsInFor(place, usual); }

std::string GetUserFolderProblem() {
    const UserFolderCheck& check = GetUserFolderCheck();
    if (check.problem.empty()) return {};
    const std::string usual = check.usual.empty() ? std::string("your user folder") : check.usual;
    if (check.writable) {
        const std::string moved = "Your saves cannot be kept in " + usual + " (" + check.problem +
                                  "). Until they can, the game saves in " + check.folder;
        // Only a folder that stands there can hold families to play.
        std::error_code error;
        if (check.usual.empty() || !std::filesystem::is_directory(check.usual, error)) return moved + ".";
        return moved + "; the families saved in " + usual +
               " are still there to play, and their newer saves go back there once it can be written again.";
    }
    if (check.full)
        return "Your saves cannot be kept in " + usual + " (" + check.problem +
               "). Nothing can be saved until there is room there again.";
    return "Your saves cannot be kept in " + usual + " (" + check.problem +
           "), and no other place could take them: nothing can be saved until this is mended.";
}

std::string GetUserFilePath(const std::string& name, bool useExeFolder) {
    if (useExeFolder) return GetExeFolder() + name;
    const UserFolderCheck& check = GetUserFolderCheck();
    // Made again should it have gone away since the check.
    if (!check.folder.empty()) platform::MakeFolders(check.folder, 0700);
    return check.folder.empty() ? GetExeFolder() + name : check.folder + "/" + name;
}

std::string GetUserFileReadPath(const std::string& name) {
    const std::string path = GetUserFilePath(name, false);
    const UserFolderCheck& check = GetUserFolderCheck();
    if (check.usual.empty() || check.folder == check.usual) return path;
    const std::string usual = check.usual + "/" + name;
    const int64_t here = platform::ModifiedTime(path);
    const int64_t there = platform::ModifiedTime(usual);
    return there > here ? usual : path;
}

std::vector<std::string> GetUserFolderStandIns() {
    const UserFolderCheck& check = GetUserFolderCheck();
    std::vector<std::string> places = UserFolderCandidates();
    places.erase(places.begin());
    std::erase_if(places, [&check](const std::string& place) { return !StandsInFor(place, check.usual); });
    return places;
}

void ForgetUserFolderStandIn(const std::string& place) { platform::RemoveFile(place + kStandInMark); }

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
