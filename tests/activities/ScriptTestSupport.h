#pragma once
// The fake world every activity script is tested in: a small house built through the
// real singletons (walk map with spot codes, placed objects with use points, owned store
// items, environment effects, weather, food, the reservation table, a household) and a
// recorder that sees every phrase a script says, including those the queue refused.
//
// A script test arranges the house, scripts the draws, runs the activity and checks the
// decisions: which branch, which entries, which caption, which needs and effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "activities/CScript.h"
#include "activities/CScriptRecorder.h"
#include "core/theFoodPantry.h"
#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "tests/world/FurnitureTestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/GroundKinds.h"

namespace kivtest {

// Everything the phrase layer said, in order.
class ScriptRecorder : public CScriptRecorder {
public:
    struct Said {
        int villager;
        CScriptPhrase phrase;
        std::string name;  // the animation name, kept past the call
    };

    void OnPhrase(const CVillager& v, const CScriptPhrase& p) override {
        phrases.push_back({v.slotIndex, p, p.name ? p.name : ""});
    }
    void Clear() { phrases.clear(); }

    std::vector<CScriptPhrase> Of(ePhrase kind) const {
        std::vector<CScriptPhrase> out;
        for (const Said& s : phrases)
            if (s.phrase.kind == kind) out.push_back(s.phrase);
        return out;
    }
    // The commands the queue took, in order.
    std::vector<eCommand> KeptCommands() const {
        std::vector<eCommand> out;
        for (const Said& s : phrases)
            if (s.phrase.command != eCommand::Empty && s.phrase.kept) out.push_back(s.phrase.command);
        return out;
    }
    std::vector<int> Captions() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : Of(ePhrase::Caption)) out.push_back(p.a);
        return out;
    }
    std::vector<int> EntriesTaken() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : Of(ePhrase::TakeEntry)) out.push_back(p.a);
        return out;
    }
    // Need changes as {command, signed amount} pairs.
    std::vector<std::pair<eCommand, int>> Needs() const {
        std::vector<std::pair<eCommand, int>> out;
        for (const CScriptPhrase& p : Of(ePhrase::Need)) out.push_back({p.command, p.a});
        return out;
    }
    std::vector<std::string> AnimNames() const {
        std::vector<std::string> out;
        for (const Said& s : phrases)
            if (!s.name.empty()) out.push_back(s.name);
        return out;
    }
    bool Has(ePhrase kind, eCommand command, int a) const {
        return std::any_of(phrases.begin(), phrases.end(), [&](const Said& s) {
            return s.phrase.kind == kind && s.phrase.command == command && s.phrase.a == a;
        });
    }

    std::vector<Said> phrases;
};

class ScriptWorldTest : public VillagerTest {
protected:
    static constexpr int kCouch = 450;  // its footprint gets the cells a test asks for

    void SetUp() override {
        VillagerTest::SetUp();
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        CFurnitureLinks::Get().Clear();
        CFurnitureLinks::Get().imageCells = [](int, int* cells, int* w, int* h) {
            *cells = 2;
            *w = 64;
            *h = 48;
            return true;
        };
        CFurnitureLinks::Get().playSound = [](int) {};
        // Seat reservations ask who a villager is, as in the game.
        CFurnitureLinks::Get().userFacts = [](int slot, FurnitureUserFacts* out) {
            const CVillager* v = g_VillagerManager.GetVillager(slot);
            if (!v || !v->IsPresent()) return false;
            const WorldPoint feet = v->GetFeetPos();
            *out = {feet.x, feet.y, v->identity.nameIndex, static_cast<uint32_t>(v->activitiesStarted)};
            return true;
        };
        g_furnitureManager.Reset();
        g_Environment.ResetEffects();
        g_itemCatalog.Reset();
        theFoodPantry::Get().SetFoodForTest(100);
        m_weatherBefore = g_Weather.GetKind();
        CScriptRecorder::Install(&recorder);
        kivRandom::Seed(2024);
    }

    void TearDown() override {
        CScriptRecorder::Install(nullptr);
        kivRandom::SetScript({});
        for (auto it = m_addedAnims.rbegin(); it != m_addedAnims.rend(); ++it) g_animationLibrary.DeleteAnimation(*it);
        m_addedAnims.clear();
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        // The test's footprint file goes, and with it the footprints the manager read.
        std::filesystem::remove(exeFolder + "/assets/" + CFurnitureManager::FootprintFileName(kCouch));
        g_furnitureManager.LoadFootprints(kCouch, true);
        CFurnitureLinks::Get().Clear();
        g_Environment.ResetEffects();
        g_itemCatalog.Reset();
        if (g_Weather.GetKind() != m_weatherBefore) g_Weather.SetWeather(m_weatherBefore, 0);
        for (int row = 0; row < CWalkMap::kSize; ++row)
            for (int column = 0; column < CWalkMap::kSize; ++column) g_WalkMap.SetCode(row, column, 0);
        VillagerTest::TearDown();
    }

    // ---- the house ----
    // Cells of the w x h pixel box at (x, y) carry the spot (open ground).
    static void MarkSpot(eSpot spot, int x, int y, int w = 8, int h = 8) {
        for (int py = y; py < y + h; py += CWalkMap::kCellPixels)
            for (int px = x; px < x + w; px += CWalkMap::kCellPixels) {
                int row, column;
                CWalkMap::PixelToCell(px, py, row, column);
                g_WalkMap.SetCell(row, column, false, Code(eGround::Grass), Code(spot), 0, 0);
            }
    }
    // A couch-kind object at (x, y) whose footprint is one row of cells carrying the spots
    // in order (the seats 19, 20, 83 and 84 give it user slots); answers its serial.
    uint32_t PlaceObject(eSpot spot, int x, int y) { return PlaceObject(std::vector<eSpot>{spot}, x, y); }
    uint32_t PlaceObject(const std::vector<eSpot>& spots, int x, int y) {
        std::vector<uint32_t> cells;
        for (eSpot spot : spots) cells.push_back(FpCell(Code(spot)));
        const int width = static_cast<int>(cells.size());
        const FurnitureFootprint fp = MakeFootprint(0, 0, width, 1, cells);
        std::filesystem::create_directories(exeFolder + "/assets");
        WriteFootprintFile(exeFolder + "/assets/" + CFurnitureManager::FootprintFileName(kCouch), fp, fp);
        g_furnitureManager.LoadFootprints(kCouch, true);
        EXPECT_TRUE(g_furnitureManager.AddObject(kCouch));
        const int index = g_furnitureManager.GetObjectCount() - 1;
        FurniturePlacedObject& o = g_furnitureManager.Object(index);
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = x;
        o.y = y;
        g_furnitureManager.StampFootprint(index);
        return o.serial;
    }
    static void Own(int item) { ASSERT_TRUE(g_itemCatalog.OnItemBought(item)) << item; }
    static void StartEffect(int effect) { g_Environment.StartEffect(effect); }
    static void SetWeather(int kind) { g_Weather.SetWeather(kind, 0); }
    static void SetFood(int32_t food) { theFoodPantry::Get().SetFoodForTest(food); }
    void HoldEntry(int entry, int slot) { state->spotReservations[entry] = slot; }
    int32_t Entry(int entry) const { return state->spotReservations[entry]; }
    // An animation of that name in the library for the rest of the test.
    void AddAnim(const char* name) {
        const int32_t id = g_animationLibrary.AddAnimation(name, 0, 1.0f);
        ASSERT_GE(id, 0) << name;
        m_addedAnims.push_back(id);
    }

    // ---- the household ----
    // A present villager in the slot with the feet at (x, y).
    static CVillager& AddVillager(int slot, int age = 400, int gender = 0, int nameIndex = 1, int32_t x = 1000,
                                  int32_t y = 1000) {
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        v.Spawn(1, gender, age, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
        v.identity.gender = gender;
        v.identity.age = age;
        v.identity.nameIndex = nameIndex;
        v.ClearCommandQueue(false);
        v.SetFeetPos(x, y);
        return v;
    }

    // ---- running ----
    // The next draws, in order (cycled); an empty list gives the seeded generator back.
    static void Draws(std::vector<int> values) { kivRandom::SetScript(std::move(values)); }
    // The whole registered script set, as the game starts it.
    static void RegisterAll() { ASSERT_EQ(RegisterActivityScripts(g_ActivityTable), 0); }

    ScriptRecorder recorder;

private:
    std::vector<int32_t> m_addedAnims;
    int m_weatherBefore = 0;
};

}  // namespace kivtest
