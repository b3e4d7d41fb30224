#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "platform/SingleInstance.h"

// One game per family. A game holds the lock of every folder whose families it reads or
// writes (FamilyFolders): the folder its saves go to and, while they go elsewhere, the
// usual folder it still plays families from, or, once they come back, the places they
// come back from. Every start takes the locks in one order, so two starts that see the
// folders differently (one made while the usual folder could not be written, one made
// after) meet at the first folder they share. The running game keeps its record (its
// display, window and process) in the folder its saves go to, the one it can write.
class theFamilyLock {
public:
    using Outcome = platform::SingleInstance::Outcome;

    // The folders whose families a run that found the user folders so reads or writes,
    // in the order of GetUserFolderCandidates, which is the order every run locks them
    // in: the folder user files go to; while that is another place, the usual folder
    // when it is there (its families are still played); while it is the usual folder,
    // the places that stand in for it (their saves come back). It writes nothing.
    static std::vector<std::string> FamilyFolders(const UserFolderCheck& check);

    // Locks each of folders in turn; saveFolder, one of them, also gets the record
    // recordName once all are held. AlreadyRunning, with nothing held and nothing
    // written, as soon as another game holds one (GetHeldFolder). A saveFolder not there
    // yet is made once every other folder is held: nobody can hold a folder that is not
    // there. Unguarded when a folder could not be locked at all: the others stay locked
    // and the game may run (GetUnguardedFolder, GetLastError).
    Outcome Acquire(const std::vector<std::string>& folders, const std::string& saveFolder,
                    const std::string& recordName);
    void Release();

    // The folder another game holds (after AlreadyRunning).
    const std::string& GetHeldFolder() const { return m_heldFolder; }
    // The folder that could not be locked, and why (after Unguarded).
    const std::string& GetUnguardedFolder() const { return m_unguardedFolder; }
    const std::string& GetLastError() const { return m_error; }
    // The record in the folder the saves go to, as platform::SingleInstance keeps it.
    bool HasRecord() const { return m_saves && m_saves->HasRecord(); }
    std::string GetRecordProblem() const { return m_saves ? m_saves->GetRecordProblem() : std::string(); }
    bool PublishWindow(const std::string& display, uint64_t windowId) {
        return m_saves && m_saves->PublishWindow(display, windowId);
    }

    // The game that holds `held`, as a start that failed to lock it finds it.
    struct Holder {
        long pid = 0;  // 0 when neither the kernel nor a record names it
        platform::SingleInstance::Record record;
        std::string recordPath;
    };
    // The holder is the process the kernel names. Its record is the one in `held`, unless
    // that was left there by another process (the holder only reads that folder): then
    // the holder's own among `folders`. When the kernel names no one, the record in
    // `held` is taken at its word.
    static Holder FindHolder(const std::string& held, const std::vector<std::string>& folders,
                             const std::string& recordName);

private:
    std::vector<std::unique_ptr<platform::SingleInstance>> m_locks;
    platform::SingleInstance* m_saves = nullptr;
    std::string m_heldFolder;
    std::string m_unguardedFolder;
    std::string m_error;
};
