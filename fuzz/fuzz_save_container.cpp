// Feeds arbitrary bytes to the save-file container reader as a file of the expected size.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/kivSaveFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = PrivateFuzzFolder() + "/save.kiv";
    if (size < 1 || PrivateFuzzFolder().empty()) return 0;
    // The first byte picks the payload size the caller expects.
    uint32_t expected = data[0];
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    std::vector<uint8_t> buffer(expected + 1, 0xAB);
    kivSaveFile::ResetTemplate();
    bool ok = kivSaveFile::Read(path, buffer.data(), expected);
    if (buffer[expected] != 0xAB) __builtin_trap();  // never writes past the payload
    if (!ok && kivSaveFile::GetStartTime() != 0) __builtin_trap();  // a refused file changes nothing
    return 0;
}
