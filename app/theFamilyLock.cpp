/*
 * Decides which folders a game must lock, locks them in turn, and names the process behind a lock
 * that was refused. FamilyFolders gives the list, and Acquire either ends with each folder tried
 * or gives everything back at the first one another game holds. FindHolder uses no state of the
 * lock object, so it works after such a refusal, from the refused folder and the same list.
 */
#include "app/theFamilyLock.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/PlatformPaths.h"

namespace {

// Lets "/a/" and "/a" compare equal; the root "/" is kept as it is.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::vector<std::string> theFamilyLock::FamilyFolders(const UserFolderCheck& check) {
    const std::string saves = WithoutTrailingSlash(check.folder.empty() ? GetExeFolder() : check.folder);
    const bool away = !check.usual.empty() && check.folder != check.usual;
    const bool home = check.problem.empty() && !away;
    std::error_code error;
    const bool usualThere = away && std::filesystem::is_directory(check.usual, error);
    std::vector<std::string> folders;
    for (const std::string& place : GetUserFolderCandidates()) {
        // While saves go to the usual folder, usualThere is false, and that folder is listed
        // because it equals the save folder.
        const bool read = place == check.usual ? usualThere : home && IsUserFolderStandIn(place, check.usual);
        if (!place.empty() && (place == saves || read)) folders.push_back(place);
    }
    // When no candidate equals the save folder it goes last, so the list is never empty.
    if (std::find(folders.begin(), folders.end(), saves) == folders.end()) folders.push_back(saves);
    return folders;
}

theFamilyLock::Outcome theFamilyLock::Acquire(const std::vector<std::string>& folders, const std::string& saveFolder,
                                              const std::string& recordName) {
    // While locks are held the arguments are ignored and the earlier outcome is repeated; call
    // Release first to lock other folders.
    if (!m_locks.empty()) return m_unguardedFolder.empty() ? Outcome::First : Outcome::Unguarded;
    m_heldFolder.clear();
    m_unguardedFolder.clear();
    m_error.clear();
    const std::string saves = WithoutTrailingSlash(saveFolder);
    std::vector<std::string> order;
    std::string missingSaves;
    for (const std::string& folder : folders) {
        std::error_code error;
        if (WithoutTrailingSlash(folder) == saves && !std::filesystem::exists(folder, error))
            missingSaves = folder;
        else
            order.push_back(folder);
    }
    if (!missingSaves.empty()) order.push_back(missingSaves);
    for (const std::string& folder : order) {
        const bool forSaves = WithoutTrailingSlash(folder) == saves;
        // Reached only once no other folder turned out to be held, so a refused start does not
        // leave a new folder behind.
        if (folder == missingSaves) platform::MakeFolders(folder, 0700);
        auto lock = std::make_unique<platform::SingleInstance>();
        const Outcome outcome = lock->Acquire(folder, std::string());
        if (outcome == Outcome::AlreadyRunning) {
            Release();
            m_heldFolder = folder;
            return Outcome::AlreadyRunning;
        }
        // Only the first folder that could not be locked is reported; the loop still goes on,
        // since a later one may be held by another game.
        if (outcome == Outcome::Unguarded && m_unguardedFolder.empty()) {
            m_unguardedFolder = folder;
            m_error = lock->GetLastError();
        }
        // A plain pointer to an object m_locks owns; moving the unique_ptr into the vector does
        // not move the object itself.
        if (forSaves) m_saves = lock.get();
        m_locks.push_back(std::move(lock));
    }
    // Only the folder the saves go to keeps a record: the game can write there.
    if (m_saves && !recordName.empty()) m_saves->KeepRecord(recordName);
    return m_unguardedFolder.empty() ? Outcome::First : Outcome::Unguarded;
}

// m_saves points into m_locks, so both are cleared together; otherwise HasRecord would follow a
// dangling pointer.
void theFamilyLock::Release() {
    m_saves = nullptr;
    m_locks.clear();
}

theFamilyLock::Holder theFamilyLock::FindHolder(const std::string& held, const std::vector<std::string>& folders,
                                                const std::string& recordName) {
    using platform::SingleInstance;
    Holder holder;
    holder.pid = SingleInstance::LockHolderProcess(held);
    holder.recordPath = SingleInstance::RecordPath(held, recordName);
    holder.record = SingleInstance::ReadRecord(holder.recordPath);
    if (holder.pid <= 0) {
        holder.pid = holder.record.pid;
        return holder;
    }
    if (holder.record.readable && holder.record.pid == holder.pid) return holder;
    for (const std::string& folder : folders) {
        if (WithoutTrailingSlash(folder) == WithoutTrailingSlash(held)) continue;
        const std::string path = SingleInstance::RecordPath(folder, recordName);
        const SingleInstance::Record record = SingleInstance::ReadRecord(path);
        if (record.readable && record.pid == holder.pid) {
            holder.record = record;
            holder.recordPath = path;
            return holder;
        }
    }
    // A window noted by another process may now be anyone's.
    if (holder.record.readable) {
        // The stale display and window are dropped, while recordPath still names the file in the
        // held folder for the caller's message.
        holder.record = {};
        holder.record.problem = "it was left by another process";
    }
    return holder;
}
