// Feeds arbitrary bytes to the settings loader (slot 0, "Kinhaven 20.kiv"): as the whole
// file, or, when the first byte is odd, as a record inside a well-formed container so
// that the record's own checks are reached. Whatever loads must name only family slots,
// keep its slot names terminated, and save and load back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivClock.h"
#include "engine/kivSaveFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

theGameState* g_state = nullptr;

void WriteRaw(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void CheckLoaded() {
    Check(g_state->currentSlot >= 0 && g_state->currentSlot <= kFamilySlots);
    Check(g_state->previousSlot >= 0 && g_state->previousSlot <= kFamilySlots);
    for (const char* name : g_state->slotNames) Check(std::memchr(name, '\0', kSlotNameField) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_state = UsePrivateGameState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string path = g_state->GetSaveFilePath(0);
    if (data[0] & 1) {
        std::vector<uint8_t> record(kSettingsRecordSize, 0);
        std::memcpy(record.data(), data + 1, std::min(size - 1, record.size()));
        Check(kivSaveFile::Write(path, "", record.data(), static_cast<uint32_t>(record.size())));
    } else {
        WriteRaw(path, data + 1, size - 1);
    }
    if (!g_state->LoadGame(0)) return 0;
    CheckLoaded();
    const std::vector<uint8_t> saved = g_state->EncodeSettingsRecord();
    Check(saved.size() == kSettingsRecordSize);
    Check(g_state->SaveGame(0));
    Check(g_state->LoadGame(0));
    Check(g_state->EncodeSettingsRecord() == saved);
    return 0;
}
