#include "core/theFallbackSaves.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/theGameData.h"
#include "core/theGameInfo.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivSaveFile.h"
#include "platform/DurableFile.h"
#include "platform/PlatformPaths.h"

namespace {

// Family slot 3 has its previous save in slot 23.
constexpr int kBackupSlotOffset = 20;

// The family name stored in a family record (force-terminated).
std::string FamilyNameOf(const std::vector<uint8_t>& payload) {
    const size_t at = FamilyRecordOffset::kFamilyName;
    std::string name;
    // Stops at the first zero byte, at the longest name or at the end of the payload, so a name
    // without a terminator cannot run on into the next field.
    for (size_t i = at; i < payload.size() && i < at + theGameData::kFamilyNameMax && payload[i]; ++i)
        name.push_back(static_cast<char>(payload[i]));
    return name;
}

// One slot's file in one other place, and what becomes of it.
class SlotHomecoming {
public:
    // Slot 0 is the settings file and has its own record size; the other slots hold families.
    SlotHomecoming(kivGameState& state, const std::string& place, int slot)
        : m_state(state), m_slot(slot), m_place(place), m_size(slot == 0 ? kSettingsRecordSize : kFamilyRecordSize) {}

    // Adds to told what the player hears of this slot.
    void Run(std::string* told);
    // Whether a file of the slot stays in the other place (to be tried again).
    bool Left() const {
        // The previous save counts too, so a place is not forgotten while it still holds one.
        // Settings have none.
        return platform::FileExists(OtherPath(m_slot)) ||
               (m_slot > 0 && platform::FileExists(OtherPath(m_slot + kBackupSlotOffset)));
    }

private:
    std::string OtherPath(int slot) const {
        return m_place + "/" + m_state.GetSaveFileBaseName() + std::to_string(slot) + ".kiv";
    }
    bool Move(const kivSaveFile::FileImage& image, const std::string& to, const std::string& backup);
    static void RemoveAway(const std::string& there) {
        if (!platform::RemoveFile(there))
            kivLog::Failure("%s has come back but could not be removed: %s", there.c_str(), std::strerror(errno));
    }

    kivGameState& m_state;
    int m_slot;
    std::string m_place;
    uint32_t m_size;
};

// The record is checked under the family's own slot number even when the target is its previous
// save. False means the away file must not be removed.
bool SlotHomecoming::Move(const kivSaveFile::FileImage& image, const std::string& to, const std::string& backup) {
    const int slot = m_slot;
    kivGameState& state = m_state;
    const kivSaveFile::Outcome outcome =
        kivSaveFile::Commit(kivSaveFile::Prepare(to, backup, image.payload, image.header), {},
                            [&state, slot](const uint8_t* p, uint32_t n) { return state.CheckRecord(slot, p, n); });
    if (!outcome.ok)
        kivLog::Failure("%s could not be brought back (%s); it stays where it is", OtherPath(m_slot).c_str(),
                        outcome.failure.c_str());
    return outcome.ok;
}

void SlotHomecoming::Run(std::string* told) {
    const std::string there = OtherPath(m_slot);
    const kivSaveFile::FileImage away = kivSaveFile::Inspect(there, m_size);
    if (away.state == kivSaveFile::eFileState::Missing) return;
    if (away.state != kivSaveFile::eFileState::Sound) {
        kivLog::Failure("%s is left where it is: %s", there.c_str(), away.reason.c_str());
        return;
    }
    const std::string here = m_state.GetSaveFilePath(m_slot);
    const kivSaveFile::FileImage home = kivSaveFile::Inspect(here, m_size);
    // An unreadable file at home may be a good, newer save, so nothing is written over it. A
    // damaged or missing one does not stop the move.
    if (home.state == kivSaveFile::eFileState::Unreadable) {
        kivLog::Failure("%s is left where it is: %s could not be read (%s)", there.c_str(), here.c_str(),
                        home.reason.c_str());
        return;
    }
    // A copy that came back on an earlier start but could not be removed then is the
    // slot's family already: taken again as the older one, it would go over the previous
    // save at every start.
    if (home.state == kivSaveFile::eFileState::Sound && home.payload == away.payload) {
        RemoveAway(there);
        return;
    }
    // Anything but a sound file at home loses to the away copy whatever the times say. Between two
    // sound files an equal time counts for the one at home, because the test is a strict
    // greater-than.
    const bool awayIsNewer =
        home.state != kivSaveFile::eFileState::Sound || platform::ModifiedTime(there) > platform::ModifiedTime(here);
    const std::string previous = m_slot > 0 ? m_state.GetSaveFilePath(m_slot + kBackupSlotOffset) : std::string();
    // The newer copy takes the slot and the older one becomes its previous save; older
    // settings are simply dropped.
    if (awayIsNewer && !Move(away, here, previous)) return;
    if (!awayIsNewer && m_slot > 0 && !Move(away, previous, std::string())) return;
    // Reached once the away copy is committed, or for older settings, which are given up. Removing
    // it any earlier could lose the family if the commit failed.
    RemoveAway(there);
    if (m_slot == 0) {
        kivLog::Write("Settings from %s %s", there.c_str(), awayIsNewer ? "brought back" : "dropped: older");
        return;
    }
    platform::RemoveFile(OtherPath(m_slot + kBackupSlotOffset));
    const std::string slot = "Save slot " + std::to_string(m_slot) + " (" + FamilyNameOf(away.payload) + ")";
    if (!awayIsNewer)
        *told += slot + ": the save made in " + m_place + " is older than the one in " + here.substr(0, here.rfind('/')) +
                 "; it is kept as its previous save. ";
    else if (home.state == kivSaveFile::eFileState::Missing)
        *told += slot + " came back from " + m_place + ". ";
    else
        *told += slot + " came back from " + m_place + "; it is newer than the save that was there, which is kept as "
                 "its previous save. ";
    kivLog::Failure("%s brought back from %s (%s)", slot.c_str(), m_place.c_str(), awayIsNewer ? "newer" : "older");
}

}  // namespace

std::string theFallbackSaves::BringBack(kivGameState& state) {
    const UserFolderCheck& check = GetUserFolderCheck();
    // Moving files makes sense only while the game really uses the usual folder; with a problem
    // reported or another folder in use, nothing is touched.
    if (!check.problem.empty() || check.folder != check.usual) return {};
    std::string told;
    for (const std::string& place : GetUserFolderStandIns()) {
        bool left = false;
        for (int slot = 0; slot <= kFamilySlots; ++slot) {
            SlotHomecoming homecoming(state, place, slot);
            // Run comes before Left, which looks at the files that remain after the move.
            homecoming.Run(&told);
            left = left || homecoming.Left();
        }
        // A place with something left stays on the list, so the next start visits it again.
        if (!left) ForgetUserFolderStandIn(place);
    }
    // Settings add nothing to the text, so their return alone is logged but not told to the
    // player.
    if (told.empty()) return {};
    while (!told.empty() && told.back() == ' ') told.pop_back();
    return "Your saves are kept in " + check.usual + " again. " + told;
}
