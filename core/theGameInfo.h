#pragma once
#include <cstdint>

class kivRecordStream;

inline constexpr uint32_t kSettingsRecordSize = 144;
inline constexpr uint32_t kSettingsVersion = 1001;
inline constexpr int kFamilySlots = 5;      // family slots 1..5
inline constexpr int kSlotNameField = 21;   // 20 characters and the terminator

// The settings record (save slot 0): which family slot is current, the slot names
// shown by the menu and the full-screen switch.
class theGameInfo {
public:
    theGameInfo();

    // Serialises the record at its fixed offsets. Reading force-terminates the slot
    // names and puts slot numbers outside 0..5 back to 0 (no family).
    static void Transfer(kivRecordStream& s, theGameInfo& info);

    int32_t currentSlot = 0;   // 0 none, else 1..5
    int32_t previousSlot = 0;  // kept by the change-player dialog
    uint8_t reserved8 = 0;
    uint8_t fullScreen = 0;
    uint32_t reserved12 = 0;
    char slotNames[kFamilySlots][kSlotNameField];
    uint8_t slotUsed[kFamilySlots];
    uint32_t settingsVersion = kSettingsVersion;
    uint8_t needsNewPlayer = 0;
    uint32_t reserved136 = 0;
    uint32_t reserved140 = 0;
};
