// Feeds arbitrary bytes to the petanimpts.dat loader. A refused file must leave the
// built-in points; an accepted one must only hold drawable values and survive a reload.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "fuzz/FuzzSupport.h"
#include "villagers/CPetAnimTable.h"

// Drives one long-lived table through each input: a refused load is compared with the built-in
// encoding, an accepted one is queried, encoded, loaded again and compared byte for byte with its
// first encoding.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CPetAnimTable* const table = new CPetAnimTable();
    static const std::vector<uint8_t> defaults = table->EncodeAnimPoints();
    // The table outlives the input, so points accepted earlier must be cleared before a refusal
    // can be compared with defaults.
    table->ApplyDefaultPoints(0, 0);
    if (!table->LoadAnimPointsFromMemory(data, size)) {
        if (table->EncodeAnimPoints() != defaults) __builtin_trap();
        return 0;
    }
    // Runs one column past each end: even -1 and kColumns must give a sheet column within
    // 0..kColumns - 1.
    for (int column = -1; column <= CPetAnimTable::kColumns; ++column)
        for (int row = 0; row < CPetAnimTable::kRows; ++row) {
            int32_t sheetColumn = -1;
            table->GetSecondPoint(column, 0, row, 1.0f, nullptr, &sheetColumn);
            if (sheetColumn < 0 || sheetColumn >= CPetAnimTable::kColumns) __builtin_trap();
            table->GetFirstPoint(column, 0, row, 3.5f);
        }
    const std::vector<uint8_t> saved = table->EncodeAnimPoints();
    table->ApplyDefaultPoints(0, 0);
    if (!table->LoadAnimPointsFromMemory(saved.data(), saved.size())) __builtin_trap();
    if (table->EncodeAnimPoints() != saved) __builtin_trap();
    return 0;
}
