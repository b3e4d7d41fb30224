#pragma once
// A house of open ground, a house-object manager of its own, footprint files for the kinds
// a test names, and links that record what the objects ask of the other subsystems.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/kivRandom.h"
#include "tests/support/KeptState.h"
#include "tests/world/WorldTestSupport.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace kivtest {

inline const uint32_t kOpenCode = CWalkMap::EncodeCell(false, Code(eGround::Grass), 0, 0, 0);

// A footprint cell: blocked, ground kind 3 and a spot code.
inline uint32_t FpCell(int spot = 0) { return CWalkMap::EncodeCell(true, 3, spot, 0, 0); }

inline FurnitureFootprint MakeFootprint(int originX, int originY, int width, int height,
                                        std::vector<uint32_t> cells) {
    FurnitureFootprint fp;
    fp.originX = originX;
    fp.originY = originY;
    fp.width = width;
    fp.height = height;
    fp.cells = std::move(cells);
    return fp;
}

inline std::vector<uint32_t> MapCells(const CWalkMap& map) {
    std::vector<uint32_t> cells;
    cells.reserve(CWalkMap::kSize * CWalkMap::kSize);
    for (int r = 0; r < CWalkMap::kSize; ++r)
        for (int c = 0; c < CWalkMap::kSize; ++c) cells.push_back(map.GetCode(r, c));
    return cells;
}

// Writes the footprint file of a kind (the two-footprint form unless told otherwise).
inline void WriteFootprintFile(const std::string& assetFolderFile, const FurnitureFootprint& first,
                               const FurnitureFootprint& second, uint32_t magic = CWalkMap::kMagicTwoFootprints) {
    ASSERT_TRUE(WriteFile(assetFolderFile, FootprintFile(magic, first, second)));
}

class FurnitureTest : public ::testing::Test {
protected:
    // Taken before SetUp, put back after TearDown: each test seeds the generator and lays
    // an open walk map of its own.
    KeptRandom keptRandom;
    KeptWalkMap keptWalkMap;

    void SetUp() override {
        kivRandom::SetScript({});
        kivRandom::Seed(7);
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        g_floatingAnims.Clear();
        manager = std::make_unique<CFurnitureManager>();
        CFurnitureLinks& l = CFurnitureLinks::Get();
        l.Clear();
        l.imageCells = [this](int image, int* cells, int* w, int* h) {
            auto it = imageCellCounts.find(image);
            *cells = it == imageCellCounts.end() ? 2 : it->second;
            *w = 64;
            *h = 48;
            return true;
        };
        l.playSound = [this](int sound) { sounds.push_back(sound); };
        l.gameNow = [this] { return now; };
        l.userFacts = [this](int villager, FurnitureUserFacts* out) {
            auto it = villagers.find(villager);
            if (it == villagers.end()) return false;
            *out = it->second;
            return true;
        };
        l.isBubbleEmitterOn = [this] { return bubbles; };
        l.startBubbleEmitter = [this](int x, int y) {
            bubbles = true;
            bubbleAt = {x, y};
        };
        l.stopBubbleEmitter = [this] { bubbles = false; };
        l.attractAllPetsTo = [this](int x, int y) { petsCalledTo.push_back({x, y}); };
    }

    void TearDown() override {
        CFurnitureLinks::Get().Clear();
        g_floatingAnims.Clear();
        kivRandom::SetScript({});  // a script left behind would feed the next test
    }

    void WriteFootprints(int kind, const FurnitureFootprint& first, const FurnitureFootprint& second,
                         uint32_t magic = CWalkMap::kMagicTwoFootprints) {
        WriteFootprintFile(state.AssetFile(CFurnitureManager::FootprintFileName(kind)), first, second, magic);
    }

    // Adds an object of the kind and places it at (x, y), stamped; returns its index.
    int AddPlaced(int kind, int x, int y, int direction = 0) {
        EXPECT_TRUE(manager->AddObject(kind));
        const int index = manager->GetObjectCount() - 1;
        Place(index, x, y, direction);
        return index;
    }

    void Place(int index, int x, int y, int direction = 0) {
        FurniturePlacedObject& o = manager->Object(index);
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = x;
        o.y = y;
        o.direction = direction;
        manager->StampFootprint(index);
    }

    WorldTestState state;
    std::unique_ptr<CFurnitureManager> manager;
    std::map<int, int> imageCellCounts;  // image id -> cells (2 when not named)
    std::map<int, FurnitureUserFacts> villagers;
    std::vector<int> sounds;
    uint32_t now = 1000;
    bool bubbles = false;
    WorldPoint bubbleAt;
    std::vector<WorldPoint> petsCalledTo;
};

}  // namespace kivtest
