// A new family starts every world subsystem afresh, and a loaded family inherits no timer
// of the family that was in memory before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/theAchievements.h"
#include "core/theGameClock.h"
#include "app/theGameWiring.h"
#include "core/theTipManager.h"
#include "services/CDrawList.h"
#include "services/theMusicPlayer.h"
#include "services/theStatusLine.h"
#include "tests/core/GameStateFixture.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerLinks.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CTiledBackground.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theBirds.h"
#include "world/theBubbles.h"
#include "world/theHouseOverlay.h"
#include "tests/support/KeptState.h"

namespace {

constexpr int kTv = 498;
constexpr int kStoredCouch = 450;

int LiveFloatingAnims() {
    int n = 0;
    for (int i = 0; i < CFloatingAnim::kSlotCount; ++i) n += g_floatingAnims.GetSlot(i).kind != -1;
    return n;
}

int ObjectsOn() {
    int n = 0;
    for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i) n += g_furnitureManager.Object(i).IsOn();
    return n;
}

std::string Weather() {
    return std::to_string(g_Weather.HasBegun()) + " kind " + std::to_string(g_Weather.GetKind()) + " queued " +
           std::to_string(g_Weather.GetQueuedKind()) + " ends " + std::to_string(g_Weather.GetEndTime()) +
           " settled " + std::to_string(g_Weather.GetSnowfall().CountSettled()) + " hail " +
           std::to_string(g_Weather.GetHailShower().GetCount());
}

// What a subsystem looks like from outside, and how it looks at the game's start.
struct Row {
    const char* subsystem;
    std::function<std::string()> probe;
    std::string atStart;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"forced daylight", [] { return std::to_string(g_DayNightLight.GetForcedDaylightEnd()); }, "0"},
        {"floating animations", [] { return std::to_string(LiveFloatingAnims()); }, "0"},
        {"weather", Weather, "0 kind 0 queued -1 ends 0 settled 0 hail 0"},
        {"house objects",
         [] {
             return std::to_string(g_furnitureManager.GetObjectCount()) + " first " +
                    std::to_string(g_furnitureManager.Object(0).kind) + " on " + std::to_string(ObjectsOn());
         },
         "1 first " + std::to_string(kStoredCouch) + " on 0"},
        {"switch-offs", [] { return std::to_string(g_furnitureManager.GetSwitchOffs().GetPendingCount()); }, "0"},
        {"bubbles", [] { return std::to_string(theBubbles::Get().IsEmitterOn()); }, "0"},
        {"goal popups", [] { return std::to_string(theAchievements::Get().GetPending(0)); }, "-1"},
    };
    return rows;
}

// The whole game wired as at start-up, over an empty data folder.
class FamilyResetTest : public kivtest::GameStateTest {
    kivtest::KeptTips keptTips;
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        ConnectSubsystems();
        state->ResetForNewGame();
    }

    void TearDown() override {
        g_DayNightLight.EndForcedDaylight();
        g_DayNightLight.SetHourOffset(0.0f);
        g_Weather.Reset();
        g_furnitureManager.Reset();
        g_floatingAnims.Clear();
        theBubbles::Get().StopEmitter();
        theAchievements::Get().ClearPending();
        UndoWiring();
        GameStateTest::TearDown();
    }

    // The wiring reaches into globals that other suites of this program test alone.
    static void UndoWiring() { DisconnectSubsystems(); }

    // A family played for a while: forced daylight, a television switched on with a pending
    // switch-off, a floating animation, snow lying and hail, and a goal waiting for its popup.
    void Play() {
        g_DayNightLight.ExtendDaylight(5000);
        ASSERT_TRUE(g_furnitureManager.AddObject(kTv));
        const int tv = g_furnitureManager.GetObjectCount() - 1;
        FurniturePlacedObject& o = g_furnitureManager.Object(tv);
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = 600;
        o.y = 700;
        g_furnitureManager.SetInUse(o.serial, true, 35);
        ASSERT_TRUE(o.IsOn());
        g_furnitureManager.ScheduleSwitchOff(o.serial, 600);
        g_floatingAnims.Add(2, 100, 120, 0, true, -1, 4, false);
        g_Weather.SetWeather(eWeather_Snow, 0);
        g_Weather.GetHailShower().AddStone(300, 300);
        theBubbles::Get().StartEmitter(400, 400);
        theAchievements::Get().Unlock(6);
        for (const Row& row : Rows()) ASSERT_NE(row.probe(), row.atStart) << row.subsystem << " was not played";
    }
};

}  // namespace

TEST_F(FamilyResetTest, EveryPartOfTheFamilyIsResetOnceWired) {
    for (int i = 0; i < eFamilyPart_Count; ++i)
        EXPECT_TRUE(theGameState::GetPartHooks(static_cast<eFamilyPart>(i)).reset) << kFamilyParts[i].name;
}

TEST_F(FamilyResetTest, NewFamilyFindsEverySubsystemAsAtTheGamesStart) {
    // An empty family loaded is the start every new family must look like.
    std::vector<uint8_t> empty = state->EncodeFamilyRecord();
    ASSERT_FALSE(empty.empty());
    empty[kFamilyParts[eFamilyPart_FamilyHistory].offset + 4] = 1;  // already started
    ASSERT_TRUE(state->LoadFamilyRecord(empty.data(), empty.size()));
    for (const Row& row : Rows()) EXPECT_EQ(row.probe(), row.atStart) << row.subsystem << " after loading";

    Play();
    state->ResetForNewGame();
    for (const Row& row : Rows()) EXPECT_EQ(row.probe(), row.atStart) << row.subsystem << " after the reset";
    // The sky begins again on the new family's clock.
    g_Weather.Update();
    EXPECT_TRUE(g_Weather.HasBegun());
    EXPECT_GE(g_Weather.GetEndTime(), theGameClock::Get().Now());
}

TEST_F(FamilyResetTest, LoadedFamilyWithAnEarlierClockInheritsNoTimer) {
    kivClock::Advance(200'000);
    const uint32_t later = theGameClock::Get().Now();
    // Another family whose clock read 1,000 game seconds when it was saved just now.
    std::vector<uint8_t> earlier = state->EncodeFamilyRecord();
    ASSERT_FALSE(earlier.empty());
    earlier[kFamilyParts[eFamilyPart_FamilyHistory].offset + 4] = 1;
    const size_t clock = kFamilyParts[eFamilyPart_GameClock].offset;
    kivtest::PutU32(earlier, clock + 8, theGameClock::PlayClockNow());  // play-clock base
    kivtest::PutU32(earlier, clock + 12, 1000);                         // game time at that base
    Play();

    ASSERT_TRUE(state->LoadFamilyRecord(earlier.data(), earlier.size()));
    const uint32_t now = theGameClock::Get().Now();
    ASSERT_LT(now, later);
    EXPECT_FALSE(g_DayNightLight.IsForcedDaylight());
    EXPECT_EQ(g_furnitureManager.GetSwitchOffs().GetPendingCount(), 0);
    EXPECT_EQ(ObjectsOn(), 0);
    // The running sky goes on, but never for longer than a spell lasts from now.
    g_Weather.Update();
    EXPECT_LE(g_Weather.GetEndTime(), now + 2400 + CWeather::kFadeSeconds);
}

// The music player's night is the light's "neither daytime nor dusk": the two hours after
// sunset still play the day's songs.
TEST_F(FamilyResetTest, MusicTakesDuskForDay) {
    theMusicPlayer player;
    player.LoadTracks();  // no music files: every track is silent and the choice shows
    const float sunset = g_DayNightLight.GetSunset();
    struct Case {
        float hoursAfterSunset;
        int song;
    };
    for (const Case& c : {Case{1.0f, 1}, Case{1.9f, 1}, Case{3.0f, 4}}) {
        g_DayNightLight.SetHourOffset(0.0f);
        g_DayNightLight.SetHourOffset(sunset + c.hoursAfterSunset - g_DayNightLight.GetHourOfDay());
        player.Stop();
        player.PlayNext(false);
        EXPECT_EQ(player.GetCurrentIndex(), c.song) << c.hoursAfterSunset << " hours after sunset";
    }
    player.UnloadTracks();
}
