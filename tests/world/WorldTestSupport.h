#pragma once
// Helpers shared by the world and services tests: a game state whose asset folder and
// screen size a test chooses, and little-endian builders for walk files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "platform/PlatformPaths.h"
#include "tests/TestSupport.h"
#include "world/CWalkMap.h"

namespace kivtest {

// Data files are looked up in <temp>/assets; the screen is 1024 x 768 unless changed.
class WorldTestState : public TestGameState {
public:
    WorldTestState() : m_folder(MakeTempFolder("kivtest-world")) {
        baseName = "kivtest";
        SetExeFolderOverride(m_folder);
        platform::MakeFolders(m_folder + "/assets");
    }
    ~WorldTestState() override { SetExeFolderOverride(""); }

    std::string AssetFile(const std::string& name) const { return m_folder + "/assets/" + name; }

private:
    std::string m_folder;
};

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutU32At(std::vector<uint8_t>& out, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void PutFootprint(std::vector<uint8_t>& out, const FurnitureFootprint& fp) {
    PutU32(out, static_cast<uint32_t>(fp.originX));
    PutU32(out, static_cast<uint32_t>(fp.originY));
    PutU32(out, static_cast<uint32_t>(fp.width));
    PutU32(out, static_cast<uint32_t>(fp.height));
    for (uint32_t c : fp.cells) PutU32(out, c);
}

// A footprint file: the 16-byte header, then the first footprint, then the second.
inline std::vector<uint8_t> FootprintFile(uint32_t magic, const FurnitureFootprint& first,
                                          const FurnitureFootprint& second) {
    std::vector<uint8_t> out;
    PutU32(out, magic);
    PutU32(out, 0);
    PutU32(out, 16);
    PutU32(out, 0);
    PutFootprint(out, first);
    PutU32At(out, 12, static_cast<uint32_t>(out.size()));
    PutFootprint(out, second);
    return out;
}

// A whole cmap.dat image with one code everywhere.
inline std::vector<uint8_t> CmapImage(uint32_t code) {
    std::vector<uint8_t> out;
    out.reserve(CWalkMap::kMapBytes);
    for (size_t i = 0; i < CWalkMap::kMapBytes / 4; ++i) PutU32(out, code);
    return out;
}

}  // namespace kivtest
