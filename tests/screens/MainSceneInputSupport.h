#pragma once
// The house view on a small walk map of open ground with a few zones and a pond, a paused
// family (the figures stand still while the hand moves them), and every activity start
// recorded. Mouse events go through the engine's event manager as in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "activities/CActivityTable.h"
#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "core/theTipManager.h"
#include "engine/kivEventManager.h"
#include "engine/kivHintControl.h"
#include "engine/kivRandom.h"
#include "screens/theMainScene.h"
#include "services/theStatusLine.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/support/KeptState.h"
#include "tests/world/FurnitureTestSupport.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerDrop.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CInventoryBar.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/DropZones.h"
#include "world/GroundKinds.h"

namespace kivtest {

struct StartedActivity {
    int slot;
    int id;
    int32_t word0;
};
inline std::vector<StartedActivity>& StartedLog() {
    static std::vector<StartedActivity> log;
    return log;
}
inline void RecordStart(CVillager* v, CActivityParam p) {
    StartedLog().push_back({v->slotIndex, v->currentActivity, p.words[0]});
}

class MainSceneInputTest : public ScreenGameTest {
    kivtest::KeptWalkMap keptWalkMap;

protected:
    // pond: cells rows 200..215, columns 100..115 = world pixels x 800..927, y 1600..1727
    static constexpr int kPondX = 860, kPondY = 1660;

    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        CVillagerLinks::Get().Clear();
        CVillagerDrop::GetLinks() = {};
        g_ActivityTable.Clear();
        StartedLog().clear();
        for (int id = 0; id < CActivityTable::kActivityCount; ++id) g_ActivityTable.SetScriptWithParam(id, RecordStart);
        g_VillagerManager.Init();
        g_PetManager.Reset();
        g_Environment.ResetEffects();
        g_Weather.Reset();  // dry: dust rises where a figure lands
        g_floatingAnims.Clear();
        g_inventoryBar.Reset();
        theTipManager::Get().Reset();
        theAchievements::Get().Reset();
        theFoodPantry::Get().SetFoodForTest(0);
        theStatusLine::SetTextSource({&theStringTable::GetString, &theStringTable::FormatString});
        theStatusLine::Clear();
        theMainSceneLinks::Get().Clear();
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        ASSERT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        PaintZone(Code(eZone::KitchenWorkArea), 120, 135, 120, 140);  // x 960..1127, y 960..1087
        PaintZone(Code(eZone::TrashCan), 150, 155, 150, 155);        // x 1200..1247, y 1200..1247
        PaintZone(Code(eZone::Toilet), 100, 105, 150, 155);  // x 1200..1247, y 800..847
        for (int r = 200; r <= 215; ++r)
            for (int c = 100; c <= 115; ++c) g_WalkMap.SetCell(r, c, false, Code(eGround::Water), 0, 0, 0);
        state->speedSetting = 10 + 999;  // paused: only the hand moves figures
        kivClock::Advance(1000);  // an hour of play behind the family
        // The camera laid out for this screen: an earlier test may have left it laid out
        // for another view, which the scene would take as it stands.
        g_Camera.Reset(true);
        scene = theMainScene::GetInstance();
        events = kivEventManager::GetInstance();
        events->Register(scene, kivMask_Mouse, false);
        events->SetButtonReader([] { return true; });
        g_Camera.CenterOn(1024, 1024, false);
        kivRandom::Seed(99);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            events->ReleaseCapture();
            events->Unregister(scene, kivMask_Mouse);
            theMainScene::DestroyInstance();
        }
        kivHintControl::SetDefaultHintDelay(500);  // the tray's labels show theirs at once
        theMainSceneLinks::Get().Clear();
        CVillagerLinks::Get().Clear();
        CVillagerDrop::GetLinks() = {};
        g_VillagerManager.Init();
        g_PetManager.Reset();
        g_inventoryBar.Reset();
        g_Environment.ResetEffects();
        g_floatingAnims.Clear();
        theAchievements::Get().Reset();
        kivRandom::SetScript({});
        theStatusLine::SetTextSource(theStatusLine::TextSource{});
        theStatusLine::Clear();
        ScreenGameTest::TearDown();
    }

    static void PaintZone(int zone, int r0, int r1, int c0, int c1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) g_WalkMap.SetCell(r, c, true, 3, 0, zone, 0);
    }

    // A household member whose feet stand at the world point.
    CVillager* Spawn(int slot, int32_t age, int32_t gender, int feetX, int feetY, const char* name) {
        CVillager* v = g_VillagerManager.GetVillager(slot);
        v->Spawn(1, gender, age, nullptr, nullptr, 0, 0, 0, 0, 500, 500, false);
        std::strcpy(v->identity.firstName, name);
        v->career.Clear();
        v->queue.Clear();
        v->likes.Clear();
        v->dislikes.Clear();
        v->SetFeetPos(feetX, feetY);
        return v;
    }
    // The middle of the villager's sprite on the screen.
    static kivPoint ScreenPointOf(const CVillager& v) {
        int32_t w = 0, h = 0;
        v.GetScaledSize(&w, &h);
        return {v.x - g_Camera.GetX() + w / 2, v.y - g_Camera.GetY() + h / 2};
    }
    static kivPoint ScreenOf(int wx, int wy) { return {wx - g_Camera.GetX(), wy - g_Camera.GetY()}; }

    void Press(kivPoint p) { events->DispatchMouse(kivMouse_LeftDown, p.x, p.y); }
    void MoveTo(kivPoint p) { events->DispatchMouse(kivMouse_Move, p.x, p.y); }
    void Release(kivPoint p) { events->DispatchMouse(kivMouse_LeftUp, p.x, p.y); }
    // One frame of the scene without its slow pass: the hand carries the figures.
    void Frame() {
        scene->SetNextSlowPass(static_cast<uint32_t>(kivClock::Now()) + 2);
        scene->Update();
    }

    std::vector<int> StartsOf(int slot) const {
        std::vector<int> ids;
        for (const StartedActivity& s : StartedLog())
            if (s.slot == slot) ids.push_back(s.id);
        return ids;
    }
    bool Started(int slot, int id) const {
        const std::vector<int> ids = StartsOf(slot);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    std::string Status() const { return theStatusLine::GetText(); }

    // Picks the item of a tray slot up (press and release on it), as the player does.
    void PickUpSlot(int traySlot) {
        const kivPoint p = {36, traySlot * CInventoryBar::kSlotHeight + 30};
        Press(p);
        Release(p);
        ASSERT_TRUE(g_inventoryBar.IsDragging());
    }
    // Puts the item into the tray and picks it up; `slot` names where it lies.
    void TakeOut(int item, int count) {
        ASSERT_TRUE(g_inventoryBar.AddItem(item, count));
        for (int i = CInventoryBar::kFirstFreeSlot; i < CInventoryBar::kSlots; ++i)
            if (g_inventoryBar.GetSlot(i).item == item && g_inventoryBar.GetSlot(i).count == count) slot = i;
        PickUpSlot(slot);
    }
    // A press of the carried item at the world point.
    void UseAt(int wx, int wy) {
        const kivPoint p = ScreenOf(wx, wy);
        Press(p);
        Release(p);
    }
    void UseOn(const CVillager& v) {
        const kivPoint p = ScreenPointOf(v);
        Press(p);
        Release(p);
    }
    const InventorySlot& Slot() const { return g_inventoryBar.GetSlot(slot); }

    theMainScene* scene = nullptr;
    kivEventManager* events = nullptr;
    int slot = CInventoryBar::kFirstFreeSlot;  // where the item taken out lies
};

}  // namespace kivtest
