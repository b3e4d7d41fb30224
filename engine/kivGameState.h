#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivSaveFile.h"

class kivSaveWriter;

// The engine's view of the game configuration: title, screen, folders of data and
// saves, and the play clock whose start time travels in every save file's header.
class kivGameState {
public:
    kivGameState();
    virtual ~kivGameState();

    // The registered configuration object, or null; never creates one.
    static kivGameState* GetInstance();

    virtual std::string GetImagePath(const std::string& name);
    virtual std::string GetSoundPath(const std::string& name);
    virtual std::string GetAssetPath(const std::string& name);
    // Where the file of a slot is written.
    virtual std::string GetSaveFilePath(int slot);
    // Where the file of a slot is read: the same place, or, while saves go elsewhere
    // than the usual folder, the newer of the two copies (see GetUserFileReadPath).
    std::string FindSaveFile(int slot);
    virtual const char* GetTitle() = 0;
    virtual const char* GetSaveFileBaseName() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual int GetBitsPerPixel() = 0;
    virtual int GetGameMode() = 0;
    virtual int GetFramesPerSecond() { return 30; }
    virtual bool IsReserved() { return true; }
    virtual bool IsWindowed() = 0;
    virtual bool LoadGame(int slot) = 0;
    virtual bool SaveGame(int slot) = 0;
    // The owner's check of a record read from the file of a slot; it changes nothing.
    // A previous file that fails it never becomes the slot's backup.
    virtual bool CheckRecord(int /*slot*/, const uint8_t* /*payload*/, uint32_t /*size*/) { return true; }

    // Whole seconds since the start time; a clock set back restarts the count.
    uint32_t GetElapsedSeconds();
    void ShiftStartTime(int64_t seconds);

    // These wait for the saves started before, so that they see (or replace) what those wrote.
    bool WriteSaveFile(const void* payload, uint32_t size, int slot);
    bool ReadSaveFile(void* buffer, uint32_t size, int slot);
    // Removes every copy of the slot's file that is read, so that none comes back.
    bool DeleteSaveFile(int slot);

    // A save whose files go to disk on the save thread: the records are taken now, with
    // the play clock as it is now, and written one after the other, after every save
    // started before. done runs on the game thread (from the game-thread queue) once each
    // file is on disk or has failed, with one outcome per record, in order.
    struct SaveRecord {
        int slot = 0;
        std::vector<uint8_t> record;
    };
    struct SaveOutcome {
        int slot = 0;
        bool ok = false;
        std::string failure;  // the reason when not ok
    };
    void StartSaveFiles(std::vector<SaveRecord> records, std::function<void(std::vector<SaveOutcome>)> done);
    // Returns once every save started before is on disk or has failed. Its outcome is
    // still told through the game-thread queue.
    void WaitForSaves();

    // Where the data was found, relative to the executable's folder: "", "../" or
    // "../share/kinhaven2/".
    const std::string& DataPlace() const { return m_dataPlace; }

private:
    std::string DataPath(const char* folder, const std::string& name, bool markProbed);
    kivSaveFile::Prepared PrepareSaveFile(int slot, std::vector<uint8_t> record);

    bool m_foldersProbed = false;
    std::string m_dataPlace;
    std::unique_ptr<kivSaveWriter> m_writer;
};

// Where user files (saves, settings, the log, wc.dat) go this run, decided on first use
// and kept: the per-user folder when a file can be made to last there (created, written,
// synced and renamed, as every save is); otherwise the first fallback that passes the
// same probe: ~/.local/share when $XDG_DATA_HOME points elsewhere, then $XDG_STATE_HOME
// (~/.local/state), then the executable's folder. A full disk is no reason to move: the
// saves are where they are, and a later run with room again would not look elsewhere.
struct UserFolderCheck {
    std::string folder;    // where user files go (no trailing '/')
    std::string usual;     // the per-user folder
    std::string problem;   // why the usual folder cannot be used; empty when it can
    bool writable = true;  // folder passed the probe
    bool full = false;     // the usual folder's disk has no room (no other place was tried)
};
const UserFolderCheck& GetUserFolderCheck();
// The choice the check would make, judged without writing anything (no probe, no folder
// made, no record of a stand-in): a place is taken when it looks writable. A start locks
// the families it sees here before the check writes anywhere.
UserFolderCheck LookAtUserFolders();
// The per-user folder, named without being looked at (empty when no home is set).
std::string GetUsualUserFolder();
// Every place user files may go, the usual folder first, in the order they are tried.
std::vector<std::string> GetUserFolderCandidates();
// Whether an earlier run that could not write the usual folder left its files in place.
bool IsUserFolderStandIn(const std::string& place, const std::string& usual);
// Tests: the next use checks again (after changing $XDG_DATA_HOME or $HOME).
void ForgetUserFolderCheck();
// The places where user files went in earlier runs that could not write the usual
// folder: each such place names the usual folder it stood in for.
std::vector<std::string> GetUserFolderStandIns();
// The place holds nothing of the usual folder's any more.
void ForgetUserFolderStandIn(const std::string& place);

// A file in the user folder (created 0700 on first use), or beside the executable.
// This is where user files are written.
std::string GetUserFilePath(const std::string& name, bool useExeFolder);
// Where a user file is read. While user files go elsewhere than the usual folder, what
// was saved in the usual folder is still read from there: of the file there and the
// file in the place of this run, the newer one (the only one when one is missing).
std::string GetUserFileReadPath(const std::string& name);
// Empty when user files can be kept in the per-user folder; otherwise what the player
// must hear: why not, and where they are kept instead (only a place that passed the
// probe is named) or that nothing can be saved.
std::string GetUserFolderProblem();
// The executable's folder with its trailing '/'.
std::string GetExeFolder();
// Tests point the executable folder elsewhere; an empty string restores it.
void SetExeFolderOverride(const std::string& folder);

int GetIniInt(const std::string& key, int defaultValue, const std::string& iniFileName);
std::string GetIniString(const std::string& key, const std::string& defaultValue,
                         const std::string& iniFileName);

// Opens a web address in the browser; anything but http(s) is refused.
bool ShellOpen(const std::string& target);
