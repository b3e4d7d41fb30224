/*
 * Reads or writes the 144-byte settings record in one fixed field order. Transfer passes the
 * fields to the stream in turn, with Expect calls to catch a shifted layout, and TransferSlot
 * mends a slot number that was read.
 */
#include "core/theGameInfo.h"

#include <cstring>

#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"

namespace {

// A slot number from the file that names no family slot means "no family".
void TransferSlot(kivRecordStream& s, int32_t& slot, const char* what) {
    s.I32(slot);
    // Only a value that was really read is mended: after a failed read the slot is left alone, and
    // when writing it goes out as it stands.
    if (s.IsReading() && s.Ok() && (slot < 0 || slot > kFamilySlots)) {
        kivLog::Write("Settings: %s %d is not a family slot; using none", what, static_cast<int>(slot));
        slot = 0;
    }
}

static_assert(16 + kFamilySlots * kSlotNameField == 121, "slot names end where the used flags begin");
static_assert(121 + kFamilySlots + 2 == 128, "used flags and padding end at the version");

}  // namespace

theGameInfo::theGameInfo() {
    std::memset(slotNames, 0, sizeof slotNames);
    std::memset(slotUsed, 0, sizeof slotUsed);
}

void theGameInfo::Transfer(kivRecordStream& s, theGameInfo& info) {
    TransferSlot(s, info.currentSlot, "current slot");
    TransferSlot(s, info.previousSlot, "previous slot");
    s.U8(info.reserved8);
    s.U8(info.fullScreen);
    s.Padding(2);
    s.U32(info.reserved12);
    s.Expect(16, "slot names misplaced");
    // Five names of 21 bytes take the record from 16 to 121.
    for (char* name : info.slotNames) s.Text(name, kSlotNameField, kSlotNameField - 1);
    for (uint8_t& used : info.slotUsed) s.U8(used);
    s.Padding(2);
    s.Expect(128, "settings version misplaced");
    s.U32(info.settingsVersion);
    if (s.IsReading()) s.Check(info.settingsVersion == kSettingsVersion, "settings version is not 1001");
    s.U8(info.needsNewPlayer);
    s.Padding(3);
    s.U32(info.reserved136);
    s.U32(info.reserved140);
    s.Expect(kSettingsRecordSize, "settings record size");
}
