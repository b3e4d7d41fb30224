/*
 * Exercises CEnvironment through its public calls: tests start and stop numbered effects, move
 * game time on, run the expiry or spawning update, then look at what changed. Results are read
 * from the effect records, the sound bank, the floating animations and the calls recorded by the
 * link functions. The animations, item catalogue and random source are shared globals, so the
 * first fixture resets them before each test. A second, smaller fixture adds the family record for
 * effects that read the household or write life events.
 */
#include "world/CEnvironment.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/kivSoundFx.h"
#include "engine/kivSoundSystem.h"
#include "services/theSoundBank.h"
#include "tests/core/GameStateFixture.h"
#include "tests/engine/kivSoundTestSupport.h"
#include "tests/world/WeatherTestSupport.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"

using kivtest::GameTimeTest;

namespace {

// The link functions are free functions, so what they record lives at file scope; SetUp empties
// both records before each test.
int g_rebuilds = 0;
std::vector<std::tuple<int, int, bool>> g_tips;
void CountRebuild() { ++g_rebuilds; }
void RecordTip(int tip, int context, bool force) { g_tips.emplace_back(tip, context, force); }

// Holds copies of a slot's fields, so a test can still check them after g_floatingAnims has been
// cleared.
struct Anim {
    int kind, x, y, frameDelay, motion, layer;
    bool loop;
};

// Walks the slots from 0 upwards, so the result is in slot order. The ants check relies on this
// when it compares three entries by index.
std::vector<Anim> AnimsOfKind(int kind) {
    std::vector<Anim> out;
    for (int i = 0; i < CFloatingAnim::kSlotCount; ++i) {
        const CFloatingAnim::Slot& s = g_floatingAnims.GetSlot(i);
        if (s.kind == kind) out.push_back({s.kind, s.x, s.y, s.frameDelay, s.motion, s.layer, s.loop});
    }
    return out;
}

// env is handed the addresses of bank and ambient, so it is declared after them: members are
// destroyed in reverse order, and env goes first.
class EnvironmentTest : public GameTimeTest {
protected:
    void SetUp() override {
        for (const char* file : {"running_sink.ogg", "shower_loop.ogg", "wood_door_close.ogg", "fridge_close.ogg",
                                 "groceries.ogg"})
            sounds.AddWav(file, 2.0);
        GameTimeTest::SetUp();
        // The files added above must be in place before these loads. A failed load ends SetUp
        // here, before env is wired, and gtest then skips the test body.
        for (int id : {eSound_Sink, eSound_Shower, eSound_DoorClose, eSound_FridgeClose, eSound_GroceriesDown})
            ASSERT_TRUE(bank.Load(id)) << id;
        env.SetSoundBank(&bank);
        env.SetAmbientSounds(&ambient);
        CEnvironment::Links links;
        links.rebuildOverlay = CountRebuild;
        links.requestTip = RecordTip;
        env.SetLinks(links);
        g_rebuilds = 0;
        g_tips.clear();
        g_floatingAnims.Clear();
        g_itemCatalog.Reset();
        // A fixed seed gives the tests that count random spawns the same draws on each run.
        kivRandom::Seed(99);
    }
    void TearDown() override {
        // Unloading comes before the check below, which expects no remaining user of the sound
        // system.
        bank.UnloadAll();
        EXPECT_EQ(kivSoundSystem::GetUseCount(), 0u);
        g_floatingAnims.Clear();
        g_itemCatalog.Reset();
        // One test pauses the clock; putting the speed back here keeps a pause from outliving its
        // test.
        theGameClock::Get().SetSpeed(10);
        GameTimeTest::TearDown();
    }
    // Jumps the whole span and then runs a single expiry update, so nothing is checked in between.
    // Expire(0) runs the update at the present time.
    void Expire(int seconds) {
        Advance(seconds);
        env.ExpireEffects();
    }

    kivsoundtest::SoundTestState sounds;  // the game state whose sounds folder the bank reads
    theSoundBank bank;
    CEnvironmentalSound ambient;
    CEnvironment env;
};

// Checks both sides of the expiry moment. Effect 3 lasts 5 seconds: it is still active after 4,
// off after one more, and its expiry is back at 0.
TEST_F(EnvironmentTest, EffectsRunForTheirDurationAndUntimedOnesUntilStopped) {
    const struct {
        int id;
        uint32_t duration;
    } cases[] = {
        {0, 180},  {3, 5},    {16, 15},  {22, 3600}, {33, 300}, {41, 180}, {49, 28},
        {58, 600}, {77, 240}, {84, 240}, {12, 0},    {36, 0},   {61, 0},   {67, 0},
    };
    for (const auto& c : cases) {
        const uint32_t start = GameNow();
        env.StartEffect(c.id);
        EXPECT_TRUE(env.IsEffectActive(c.id)) << c.id;
        EXPECT_EQ(env.GetEffect(c.id).expiry, c.duration ? start + c.duration : 0u) << c.id;
        // A duration of 0 marks an untimed effect: its expiry stays 0, and a jump of 100000
        // seconds must not end it, only StopEffect.
        if (c.duration == 0) {
            Expire(100000);
            EXPECT_TRUE(env.IsEffectActive(c.id)) << c.id;
            env.StopEffect(c.id);
            EXPECT_FALSE(env.IsEffectActive(c.id)) << c.id;
            continue;
        }
        Expire(static_cast<int>(c.duration) - 1);
        EXPECT_TRUE(env.IsEffectActive(c.id)) << c.id;
        Expire(1);
        EXPECT_FALSE(env.IsEffectActive(c.id)) << c.id;
        EXPECT_EQ(env.GetEffect(c.id).expiry, 0u) << c.id;
    }
    // Ids outside the effect range must be ignored rather than stored; the table above goes up to
    // 84.
    env.StartEffect(85);
    env.StartEffect(-1);
    EXPECT_FALSE(env.IsEffectActive(85));
    EXPECT_EQ(CEnvironment::GetDuration(2), 20u);
    EXPECT_EQ(CEnvironment::GetDuration(71), 180u);
}

TEST_F(EnvironmentTest, StartingAgainRestartsTheDurationAndPlaysMarkedSoundsOnce) {
    env.StartEffect(1);
    EXPECT_EQ(g_rebuilds, 1);
    ASSERT_TRUE(bank.IsPlaying(eSound_Sink));
    // The channel number shows whether the sound was started again: a new play moves it to another
    // channel, while an unchanged number means the first play was left alone.
    const int channel = bank.GetSound(eSound_Sink)->GetChannel();
    Expire(10);
    env.StartEffect(1);  // the sink still runs: not played again
    EXPECT_EQ(bank.GetSound(eSound_Sink)->GetChannel(), channel);
    // Counted from the second start: with a duration of 20 and a restart after 10 seconds, the
    // effect ends 30 seconds after it first began, not 20.
    EXPECT_EQ(env.GetEffect(1).expiry, GameNow() + 20);
    env.StartEffect(26);  // this one plays the sink sound whatever is playing
    EXPECT_NE(bank.GetSound(eSound_Sink)->GetChannel(), channel);
}

// The shower loop belongs to the shower effects: it ends when the last of them ends,
// whether by expiry or by a stop.
TEST_F(EnvironmentTest, TheShowerLoopEndsWithTheLastShower) {
    env.StartEffect(41);
    ASSERT_TRUE(bank.IsPlaying(eSound_Shower));
    EXPECT_TRUE(bank.GetLoop(eSound_Shower));
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_Shower), 0.4f);
    Expire(180);
    EXPECT_FALSE(env.IsEffectActive(41));
    EXPECT_FALSE(bank.IsPlaying(eSound_Shower));

    env.StartEffect(41);
    // The two showers overlap. Effect 41 ends at 180 seconds, when effect 71, begun at 100, still
    // has 100 to run, so the loop must go on until 71 is stopped.
    Expire(100);
    env.StartEffect(71);  // the other shower shares the running loop
    Expire(80);
    EXPECT_FALSE(env.IsEffectActive(41));
    EXPECT_TRUE(bank.IsPlaying(eSound_Shower));
    env.StopEffect(71);
    EXPECT_FALSE(bank.IsPlaying(eSound_Shower));

    // The same rule with the starts in the other order and a stop instead of an expiry: ending 41
    // must not silence the loop while 71 is active.
    env.StartEffect(71);
    env.StartEffect(41);
    env.StopEffect(41);
    EXPECT_TRUE(bank.IsPlaying(eSound_Shower));
    env.StopEffect(71);
    EXPECT_FALSE(bank.IsPlaying(eSound_Shower));
}

TEST_F(EnvironmentTest, TheFridgeClosesWhenItsEffectEnds) {
    env.StartEffect(3);
    EXPECT_TRUE(bank.IsPlaying(eSound_DoorClose));
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_DoorClose), 0.4f);
    EXPECT_FALSE(bank.IsPlaying(eSound_FridgeClose));
    // Taken after the start, so the comparison below counts just the one rebuild made when the
    // effect ends.
    const int rebuilds = g_rebuilds;
    Expire(5);
    EXPECT_TRUE(bank.IsPlaying(eSound_FridgeClose));
    EXPECT_FLOAT_EQ(bank.GetStoredVolume(eSound_FridgeClose), 0.4f);
    EXPECT_EQ(g_rebuilds, rebuilds + 1);

    // The closing sound is still playing from the expiry. It is silenced first so that the last
    // check can pass only if StopEffect plays it too.
    bank.Stop(eSound_FridgeClose);
    env.StartEffect(3);
    env.StopEffect(3);
    EXPECT_TRUE(bank.IsPlaying(eSound_FridgeClose));
}

TEST_F(EnvironmentTest, GroceriesKeepFourValuesAndAStopGivesUpTheLatest) {
    // Five values are offered for four places. The fifth call still restarts the 300 seconds and
    // asks for a tip, hence five tips, but 14 is dropped.
    for (int32_t v : {10, 11, 12, 13, 14}) env.StartTimedEffect(4, v);
    EXPECT_TRUE(env.IsEffectActive(4));
    EXPECT_EQ(env.GetEffect(4).expiry, GameNow() + 300);
    EXPECT_TRUE(bank.IsPlaying(eSound_GroceriesDown));
    ASSERT_EQ(g_tips.size(), 5u);
    EXPECT_EQ(g_tips[0], std::make_tuple(1998, 0, false));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(env.GetStoredValue(i), 10 + i);  // the fifth found no place

    // A stop turns the whole effect off even though three values remain; it empties just the last
    // filled place, so 13 becomes -1 and 12 stays.
    env.StopEffect(4);
    EXPECT_FALSE(env.IsEffectActive(4));
    EXPECT_EQ(env.GetStoredValue(3), -1);
    EXPECT_EQ(env.GetStoredValue(2), 12);
    env.StartTimedEffect(4, 20);  // the first empty place
    EXPECT_EQ(env.GetStoredValue(3), 20);

    Expire(300);  // an expiry keeps the values
    EXPECT_FALSE(env.IsEffectActive(4));
    EXPECT_EQ(env.GetStoredValue(3), 20);
    // The effect has already expired here, yet each stop still gives up one value, so four stops
    // empty all four places.
    for (int i = 0; i < 4; ++i) env.StopEffect(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(env.GetStoredValue(i), -1);
    env.StartEffect(4);
    env.StopEffect(4);  // nothing stored: only the flag goes
    EXPECT_FALSE(env.IsEffectActive(4));
}

// Effect 0 would run for 180 seconds, and the paused loop advances 1000 in all, so an expiry that
// ignored the pause would show.
TEST_F(EnvironmentTest, APausedClockStopsRandomObjectsAndExpiry) {
    env.StartEffect(0);
    env.StartEffect(80);
    theGameClock::Get().SetSpeed(theGameClock::kPauseValue);
    for (int i = 0; i < 1000; ++i) {
        Advance(1);
        env.SpawnRandomWorldObjects();
        env.ExpireEffects();
    }
    for (int kind : {3, 23, 44}) EXPECT_EQ(g_floatingAnims.CountKind(kind), 0) << kind;
    EXPECT_TRUE(env.IsEffectActive(0));

    theGameClock::Get().SetSpeed(10);
    // Counts the updates that add a bee. Clearing the animations each round keeps earlier bees
    // from filling the slots. At 5% about 50 of the 1000 updates should act, so the limits of 20
    // and 90 leave wide room for chance.
    int acting = 0;
    for (int i = 0; i < 1000; ++i) {
        const int bees = g_floatingAnims.CountKind(23);
        env.SpawnRandomWorldObjects();
        acting += g_floatingAnims.CountKind(23) > bees;
        g_floatingAnims.Clear();
    }
    EXPECT_GT(acting, 20);  // about 5% of updates
    EXPECT_LT(acting, 90);
}

TEST_F(EnvironmentTest, RandomObjectsAppearAtTheirPlaces) {
    env.StartEffect(80);
    env.StartEffect(2);
    // A one-value script answers each draw with 10, which fixes the offsets: 10 % 3 = 1 puts the
    // bee at (312, 1176), and 10 % 4 = 2 puts the ants at y 1886. An empty script ends this.
    kivRandom::SetScript({10});
    env.SpawnRandomWorldObjects();
    kivRandom::SetScript({});
    const std::vector<Anim> bees = AnimsOfKind(23);
    ASSERT_EQ(bees.size(), 1u);
    EXPECT_EQ(bees[0].x, 311 + 10 % 3);
    EXPECT_EQ(bees[0].y, 1175 + 10 % 3);
    EXPECT_EQ(bees[0].layer, 6);
    const std::vector<Anim> roaches = AnimsOfKind(44);
    ASSERT_EQ(roaches.size(), 1u);
    EXPECT_EQ(roaches[0].x, 557);
    EXPECT_EQ(roaches[0].frameDelay, 0);
    const std::vector<Anim> water = AnimsOfKind(32);  // effect 2, the sink
    ASSERT_EQ(water.size(), 1u);
    EXPECT_EQ(water[0].x, 784);
    EXPECT_EQ(water[0].y, 1337);
    EXPECT_EQ(water[0].layer, 3);
    const std::vector<Anim> ants = AnimsOfKind(3);  // effect 80
    ASSERT_EQ(ants.size(), 3u);
    const int xs[] = {1472, 1474, 1476};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ants[i].x, xs[i]);
        EXPECT_EQ(ants[i].y, 1884 + 10 % 4);
        EXPECT_EQ(ants[i].motion, 0);
        EXPECT_FALSE(ants[i].loop);
    }

    g_floatingAnims.Clear();
    // The purchase must stop the bees alone; the ants come from effect 80, which is still running,
    // so three of them appear again.
    g_itemCatalog.OnItemBought(227);  // no more bees in the yard
    kivRandom::SetScript({10});
    env.SpawnRandomWorldObjects();
    kivRandom::SetScript({});
    EXPECT_EQ(g_floatingAnims.CountKind(23), 0);
    EXPECT_EQ(g_floatingAnims.CountKind(3), 3);
}

TEST_F(EnvironmentTest, CabinetComputersFollowTheirUpgradeAndComeBackOnActivation) {
    env.StartEffect(36);
    // The second start must not add a second picture, which is why exactly one is expected below.
    env.StartEffect(36);
    std::vector<Anim> plain = AnimsOfKind(27);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].x, 1432);
    EXPECT_EQ(plain[0].y, 985);
    EXPECT_EQ(plain[0].frameDelay, 40);
    EXPECT_TRUE(plain[0].loop);
    EXPECT_EQ(plain[0].layer, 5);

    g_itemCatalog.OnItemBought(235);
    g_itemCatalog.OnItemBought(236);
    env.StartEffect(37);
    // Clearing removes the pictures but leaves the effects active. RespawnEffectObjects rebuilds
    // them from those effects and the catalogue as it is now, so effect 36, started before the
    // purchases, loses its kind 27 picture.
    g_floatingAnims.Clear();
    env.RespawnEffectObjects();
    EXPECT_EQ(AnimsOfKind(27).size(), 0u);
    const std::vector<Anim> upgraded = AnimsOfKind(40);
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(upgraded[0].x, 1423);
    const std::vector<Anim> other = AnimsOfKind(39);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].x, 1754);
    EXPECT_EQ(other[0].frameDelay, 33);
}

TEST_F(EnvironmentTest, StoppingTheTelevisionOrTheSmokeRemovesTheirPictures) {
    // One picture of each kind is placed by hand, so the checks can tell which kinds each effect
    // removes: 25, 26 and 41 go with effect 50, while 19 stays until effect 33 starts.
    for (int kind : {25, 26, 41, 19}) g_floatingAnims.Add(kind, 1, 1, 1, true, -1, 5, false);
    env.StartEffect(50);
    env.StopEffect(50);
    for (int kind : {25, 26, 41}) EXPECT_EQ(g_floatingAnims.CountKind(kind), 0) << kind;
    EXPECT_EQ(g_floatingAnims.CountKind(19), 1);
    env.StartEffect(33);
    EXPECT_EQ(g_floatingAnims.CountKind(19), 0);
}

EnvironmentUsePoint g_usePoint;
std::vector<std::tuple<int32_t, bool, int>> g_inUse;
// Fills in the point whatever spot is asked for, but reports success for spot 72 alone, so a
// search for another spot counts as not found.
bool FindUsePoint(int spot, EnvironmentUsePoint* out) {
    *out = g_usePoint;
    return spot == 72;
}
void SetInUse(int32_t serial, bool on, int frameDelay) { g_inUse.emplace_back(serial, on, frameDelay); }

TEST_F(EnvironmentTest, TheSmokingEffectSwitchesItsObjectOnOrClearsTheSmoke) {
    CEnvironment::Links links;
    links.findUsePoint = FindUsePoint;
    links.setInUse = SetInUse;
    env.SetLinks(links);
    env.StartEffect(33);
    // Drops any call made by the start itself, so the single entry expected below belongs to the
    // spawning update.
    g_inUse.clear();
    g_usePoint = {72, false, 17};
    kivRandom::SetScript({10});
    env.SpawnRandomWorldObjects();
    ASSERT_EQ(g_inUse.size(), 1u);
    EXPECT_EQ(g_inUse[0], std::make_tuple(17, true, 1));

    // With the middle field now true, the update makes no further setInUse call, so the count
    // stays at 1, and it removes the kind 19 picture instead.
    g_usePoint = {72, true, 17};
    g_floatingAnims.Add(19, 1, 1, 1, true, -1, 5, false);
    env.SpawnRandomWorldObjects();
    kivRandom::SetScript({});
    EXPECT_EQ(g_inUse.size(), 1u);
    EXPECT_EQ(g_floatingAnims.CountKind(19), 0);
}

TEST_F(EnvironmentTest, AmbientBirdsAndChimesStartAsOneShots) {
    // ambient is new for each test, so the six sounds land in slots 0 to 5 in the order they are
    // started, which the table below follows.
    env.StartAmbientSounds();
    const struct {
        uint32_t sound;
        int x, y;
        float chance;
    } expected[] = {
        {eSound_Bird2b, 20, 20, 0.8f},     {eSound_Bird3, 500, 20, 0.8f},    {eSound_Bird5b, 1200, 20, 0.8f},
        {eSound_Bird7, 700, 20, 0.8f},     {eSound_TinyChime, 1600, 1200, 0.1f}, {eSound_Chimes1, 1600, 300, 0.1f},
    };
    for (int i = 0; i < 6; ++i) {
        const CEnvironmentalSound::Slot& s = ambient.GetSlot(i);
        EXPECT_TRUE(s.active) << i;
        EXPECT_EQ(s.soundId, expected[i].sound) << i;
        EXPECT_EQ(s.x, expected[i].x) << i;
        EXPECT_EQ(s.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(s.chance, expected[i].chance) << i;
        EXPECT_EQ(s.mode, CEnvironmentalSound::kModeOneShot) << i;
        EXPECT_EQ(s.owner, -1) << i;
    }
}

TEST_F(EnvironmentTest, ResetTurnsEverythingOffAndPositionsAreKept) {
    env.SetEffectPosition(13, 400, 500);
    EXPECT_EQ(env.GetEffectPosition(13), (WorldPoint{400, 500}));
    env.StartEffect(13);
    env.StartTimedEffect(4, 9);
    env.ResetEffects();
    EXPECT_FALSE(env.IsEffectActive(13));
    EXPECT_EQ(env.GetEffect(13).expiry, 0u);
    // A position that was set lasts until the reset, which puts it back to (-1, -1); a stored
    // value likewise returns to -1.
    EXPECT_EQ(env.GetEffectPosition(13), (WorldPoint{-1, -1}));
    EXPECT_EQ(env.GetStoredValue(0), -1);
}

// Another family's clock can stand far behind an effect's expiry.
TEST_F(EnvironmentTest, AGameClockThatGoesBackDoesNotMakeEffectsEndless) {
    Advance(50000);
    env.StartEffect(41);
    env.StartEffect(22);
    // The expiries were set near 50180 and 53600. Against a clock back at 0 they would keep the
    // effects running for over 50000 seconds more.
    SetCalendar(kivtest::kMidsummerNoonPacific + 60000);  // game time back at 0
    // Lets the environment meet the earlier clock without any time passing. From here each effect
    // may last no longer than its own duration: 41 must be gone by 300 seconds and 22 by 3600.
    Expire(0);
    EXPECT_TRUE(env.IsEffectActive(41));
    Expire(300);
    EXPECT_FALSE(env.IsEffectActive(41));
    EXPECT_FALSE(bank.IsPlaying(eSound_Shower));
    Expire(3300);
    EXPECT_FALSE(env.IsEffectActive(22));
}

// ---- With the family record ---------------------------------------------------------------

class EnvironmentFamilyTest : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        g_floatingAnims.Clear();
    }
    void TearDown() override {
        g_floatingAnims.Clear();
        GameStateTest::TearDown();
    }
    // Left without a sound bank, ambient sounds or links, so these tests also need the effects to
    // work when none of them is set.
    CEnvironment env;
};

TEST_F(EnvironmentFamilyTest, AHiredServiceThatEndsQueuesALifeEvent) {
    env.StopEffect(62);  // not running: nothing to tell
    EXPECT_EQ(state->GetLifeEvent(0).kind, 0);
    env.StartEffect(62);
    env.StopEffect(62);
    EXPECT_EQ(state->GetLifeEvent(0).kind, 6);
    EXPECT_EQ(state->GetLifeEvent(0).villager, -1);
    // Effect 67 queues nothing when it ends: entry 1 keeps kind 0, the value entry 0 had before
    // its event.
    env.StartEffect(67);
    env.StopEffect(67);
    EXPECT_EQ(state->GetLifeEvent(1).kind, 0);
}

TEST_F(EnvironmentFamilyTest, TrashDrawsBeesToTheBin) {
    kivRandom::SetScript({7});
    env.SpawnRandomProp();  // no trash: no draw at all
    EXPECT_EQ(kivRandom::Next(), 7);
    // The draw is compared with twice the trash value: 4 gives a limit of 8, which 7 is under, and
    // 3 gives 6, which it is not. The same scripted 7 then serves as the offset in x and y.
    state->household[eHousehold_Trash].value = 4;  // 7 < 8: a bee
    env.SpawnRandomProp();
    kivRandom::SetScript({});
    const std::vector<Anim> bees = AnimsOfKind(23);
    ASSERT_EQ(bees.size(), 1u);
    EXPECT_EQ(bees[0].x, 1042 + 7);
    EXPECT_EQ(bees[0].y, 1206 + 7);
    EXPECT_EQ(bees[0].layer, 8);
    state->household[eHousehold_Trash].value = 3;  // 7 >= 6: none
    kivRandom::SetScript({7});
    env.SpawnRandomProp();
    kivRandom::SetScript({});
    // Still the one bee from the first spawn, as nothing has cleared the animations since.
    EXPECT_EQ(g_floatingAnims.CountKind(23), 1);
}

TEST_F(EnvironmentFamilyTest, ANewFamilyStartsWithEveryEffectOff) {
    // Hooks the global g_Environment, not the fixture's env, into the game state's reset. Effect
    // 12 is untimed, so only that reset can turn it off here.
    CEnvironment::ConnectToGame();
    g_Environment.StartEffect(12);
    state->ResetForNewGame();
    EXPECT_FALSE(g_Environment.IsEffectActive(12));
    // The hooks are not part of the fixture, so they are put back by hand to keep later tests from
    // running with them.
    theGameState::RestoreDefaultPartHooks();
}

}  // namespace
