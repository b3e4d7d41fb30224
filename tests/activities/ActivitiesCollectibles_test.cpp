/*
 * Starts activities by number and checks the phrases that their scripts hand to the recorder,
 * together with the caption, queue and status line they leave behind. The fixture registers the
 * scripts, points the status line at the string table and undoes its own changes afterwards. A
 * test first arranges what the script reads, such as draws, dislikes, energy or blocked cells,
 * then clears the recorder, calls StartActivity and reads the phrases back. Loops go through
 * several cases in one world, so whatever a case leaves behind must be cleared or overwritten
 * before the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "activities/CActivityRegistrar.h"
#include "core/theSubsystemLinks.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CActivityRule.h"
#include "world/GroundKinds.h"

namespace kivtest {
namespace {

class CollectiblesTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // The status line gets its texts through these two functions; TearDown takes them away
        // again with an empty source.
        theStatusLine::SetTextSource({theStringTable::GetString, theStringTable::FormatString});
        theStatusLine::Clear();
    }
    void TearDown() override {
        // Cells a test walled in are opened again, as the fixture found the map.
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        // Reloading the whole map is simpler than tracking cells, and it runs before the base
        // class takes its own world down.
        g_WalkMap.LoadMapFromMemory(open.data(), open.size());
        // The link is shared by the whole process, so a list set by one test would otherwise
        // decide which kinds the next test finds already collected.
        theSubsystemLinks::Get().collectedCount = nullptr;
        theStatusLine::Clear();
        theStatusLine::SetTextSource({});
        ScriptWorldTest::TearDown();
    }

    // The household already holds these kinds.
    static void AlreadyCollected(std::vector<int> kinds) {
        // The list is captured by value because the function is called long after AlreadyCollected
        // has returned. It answers 1 for a listed kind and 0 for others, however often a kind is
        // listed.
        theSubsystemLinks::Get().collectedCount = [kinds](int kind) {
            return std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ? 1 : 0;
        };
    }
    int CountMoves(eCommand command) const {
        int n = 0;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Move)) n += p.command == command ? 1 : 0;
        return n;
    }
    int CountSounds(int sound) const {
        int n = 0;
        // A sound phrase carries the sound's number in its field a.
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Sound)) n += p.a == sound ? 1 : 0;
        return n;
    }
};

// ---- Picking up a collectible ------------------------------------------------------------

TEST_F(CollectiblesTest, ANewKindShowsItsTierAndIsPutAway) {
    // The put-away walk needs a drawer to go to, so the spot is marked before any case runs.
    MarkSpot(eSpot::CollectionDrawer, 600, 600);
    // Both ranges of kinds go through the same three captions, 1812 to 1814. Kind 84 expects
    // caption 1813 with one bend, kind 110 the same caption with three.
    const struct {
        int kind;
        int caption;
        int bends;  // 1, or 3 with the extra digging of kinds 103..114
    } cases[] = {
        {79, 1812, 1}, {84, 1813, 1}, {90, 1814, 1}, {103, 1812, 3}, {110, 1813, 3}, {114, 1814, 3},
    };
    CVillager& v = AddVillager(0);
    for (const auto& c : cases) {
        recorder.Clear();
        v.StartActivity(372, CActivityParam::FromInt(c.kind));
        EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption}) << c.kind;
        EXPECT_EQ(CountMoves(eCommand::Bend), c.bends) << c.kind;
        // The digging kinds play sound 22 twice and the others once: kind 103 gives three bends
        // and two sounds, kind 79 one of each.
        EXPECT_EQ(CountSounds(22), c.bends == 3 ? 2 : 1) << c.kind;
        EXPECT_TRUE(recorder.Has(ePhrase::Prop, eCommand::HoldProp, c.kind)) << c.kind;
        // Exactly one walk is expected, whether or not the villager dug first; the assertion also
        // guards the front() below it.
        ASSERT_EQ(recorder.Of(ePhrase::Walk).size(), 1u) << c.kind;
        EXPECT_EQ(recorder.Of(ePhrase::Walk).front().d, 112) << c.kind;
        EXPECT_TRUE(recorder.Has(ePhrase::Need, eCommand::RaiseMood, 20)) << c.kind;
        EXPECT_EQ(v.currentActivity, 372);
        EXPECT_EQ(recorder.Of(ePhrase::Start).size(), 1u) << c.kind;
    }
}

TEST_F(CollectiblesTest, ClosingJoyFollowsTheDislikes) {
    // The dislikes outrank the draw. A draw of 0 gives three jumps and a draw of 60 one dance, but
    // with topic 38 disliked the draw of 0 also ends in a dance, and adding topic 31 leaves
    // neither.
    const struct {
        const char* what;
        std::vector<int> dislikes;
        int draws;  // every draw
        int jumps, dances;
    } cases[] = {
        {"jumps three times", {}, 0, 3, 0},
        {"dances instead", {}, 60, 0, 1},
        {"dislikes jumping: dances", {38}, 0, 0, 1},
        {"dislikes both: neither", {31, 38}, 0, 0, 0},
    };
    CVillager& v = AddVillager(0);
    for (const auto& c : cases) {
        // The same villager serves each case, so the dislikes of the case before must go first.
        v.dislikes.Clear();
        for (int topic : c.dislikes) v.dislikes.Add(topic);
        recorder.Clear();
        Draws({c.draws});
        v.StartActivity(372, CActivityParam::FromInt(80));
        EXPECT_EQ(CountMoves(eCommand::Jump), c.jumps) << c.what;
        EXPECT_EQ(CountMoves(eCommand::Dance), c.dances) << c.what;
        if (c.jumps + c.dances == 0) {
            // Ends with the mood and the stop of sounds.
            const auto& said = recorder.phrases;
            // The indexes below count back from the end, and with fewer than three phrases the
            // unsigned subtraction would wrap around.
            ASSERT_GE(said.size(), 3u);
            EXPECT_EQ(said[said.size() - 3].phrase.command, eCommand::RaiseMood) << c.what;
            EXPECT_EQ(said[said.size() - 2].phrase.kind, ePhrase::StopSounds) << c.what;
        }
    }
}

TEST_F(CollectiblesTest, AKnownKindIsHandedToTheOnlineSale) {
    // With kind 95 already held, activity 372 does not finish by itself: the villager ends up in
    // activity 189, which is why currentActivity is checked first.
    AlreadyCollected({95});
    CVillager& v = AddVillager(0);
    v.StartActivity(372, CActivityParam::FromInt(95));
    EXPECT_EQ(v.currentActivity, 189);
    EXPECT_EQ(recorder.Captions().front(), 1815);
    const std::vector<eCommand> kept = recorder.KeptCommands();
    ASSERT_GE(kept.size(), 5u);
    // Only the first five commands are compared, because what follows belongs to the sale's script
    // and depends on whether that one is registered.
    EXPECT_EQ(std::vector<eCommand>(kept.begin(), kept.begin() + 5),
              (std::vector<eCommand>{eCommand::HoldProp, eCommand::Bend, eCommand::PlaySound, eCommand::HoldProp,
                                     eCommand::StopSounds}));
    EXPECT_TRUE(recorder.Has(ePhrase::Prop, eCommand::HoldProp, 95));
    EXPECT_EQ(CountMoves(eCommand::Bend), 1);  // no put-away walk, no celebration of its own
    // The sale's script is written beside this one; once it is registered its caption
    // is the one left showing.
    if (g_ActivityTable.HasScript(189)) {
        EXPECT_STREQ(v.caption, "Selling a collectible online");
    }
}

TEST_F(CollectiblesTest, AKindOutsideTheCollectablesChangesNothing) {
    // 78 and 115 lie just outside the range 79 to 114. They are reported as collected so that the
    // path for known kinds is shown to refuse them too, not only the path for new ones.
    AlreadyCollected({78, 115});
    CVillager& v = AddVillager(0);
    v.SetCaption("Idle");
    v.PushWork(5);
    // Besides the two neighbours of the range, this tries a negative kind, zero and a very large
    // one, any of which would be a bad index if it were used before the range check.
    for (int kind : {78, 115, -1, 0, 1 << 30}) {
        recorder.Clear();
        v.StartActivity(372, CActivityParam::FromInt(kind));
        EXPECT_TRUE(recorder.phrases.empty()) << kind;
        EXPECT_STREQ(v.caption, "Idle") << kind;
        // The one entry is the work pushed above: a refused kind neither clears the queue nor adds
        // to it.
        EXPECT_EQ(v.queue.Count(), 1) << kind;
    }
}

// ---- Shaking the head and refusing -------------------------------------------------------

TEST_F(CollectiblesTest, StepAsideTakesTheFirstOpenSide) {
    // The four places are 20 pixels from the villager at 1000, 1000, and y grows downwards. They
    // are listed in the order in which the script is expected to try them.
    const WorldPoint below{1000, 1020}, right{1020, 1000}, left{980, 1000}, above{1000, 980};
    const struct {
        std::vector<WorldPoint> blocked;
        bool walks;
        WorldPoint to;
    } cases[] = {
        {{}, true, below},
        {{below}, true, right},
        {{below, right}, true, left},
        {{below, right, left}, true, above},
        {{below, right, left, above}, false, {}},
    };
    CVillager& v = AddVillager(0, 400, 1, 4, 1000, 1000);
    for (int id : {373, 374}) {
        for (const auto& c : cases) {
            // All four cells are written for each case, the open ones too, so that a wall from the
            // previous case or the previous activity does not linger. With below and right
            // blocked, the walk must go to 980, 1000.
            for (const WorldPoint& p : {below, right, left, above}) {
                int row, column;
                CWalkMap::PixelToCell(p.x, p.y, row, column);
                const bool blocked = std::find(c.blocked.begin(), c.blocked.end(), p) != c.blocked.end();
                g_WalkMap.SetCell(row, column, blocked, Code(eGround::Grass), 0, 0, 0);
            }
            recorder.Clear();
            v.ClearCommandQueue(false);
            v.StartActivity(id);
            const auto walks = recorder.Of(ePhrase::Walk);
            // With all four sides blocked there is no walk, yet the caption and the sounds checked
            // below are still expected.
            ASSERT_EQ(walks.size(), c.walks ? 1u : 0u) << id << " " << c.blocked.size();
            if (c.walks) {
                EXPECT_EQ((WorldPoint{walks[0].a, walks[0].b}), c.to) << id << " " << c.blocked.size();
            }
            EXPECT_EQ(recorder.Captions(), std::vector<int>{1830});
            // The remainder is taken before the sum, so this is sound 34. Activity 374 plays it
            // twice and 373 once.
            EXPECT_EQ(CountSounds(30 + 4 % 11), id == 374 ? 2 : 1);
            // Only 373 asks for a start itself; 374 leaves that out, as the last test of the suite
            // also checks.
            EXPECT_EQ(recorder.Of(ePhrase::Start).size(), id == 373 ? 1u : 0u) << id;
        }
    }
}

TEST_F(CollectiblesTest, RefusingShowsItsMessageOnlyForTheSelectedAndNeverAsAFormat) {
    const int kAward = 16;  // "You have been awarded %d coins!"
    const int kFire = 5;    // "Do you want to fire the %s?"
    // Builds the parameter of activity 388: the string's id in the first word and the number to
    // fill in in the second, where -1 stands for no number.
    auto block = [](int32_t s, int32_t n) {
        CActivityParam p;
        p.words[0] = s;
        p.words[1] = n;
        return p;
    };
    // Text 16 keeps its %d when no number comes with it and reads "40 coins" when 40 does. Text 5
    // has only a %s, so the number 7 must leave it as it stands. For id 99999 GetString would
    // answer "Unknown String Id!!!!", so the empty line expected here means that an id without a
    // row is not shown at all.
    const struct {
        const char* what;
        CActivityParam parameter;
        bool selected;
        const char* shown;
    } cases[] = {
        {"string alone", block(kAward, -1), true, "You have been awarded %d coins!"},
        {"with its number", block(kAward, 40), true, "You have been awarded 40 coins!"},
        {"no integer conversion", block(kFire, 7), true, "Do you want to fire the %s?"},
        {"zeroed block", CActivityParam{}, true, ""},
        {"no such string", block(99999, 3), true, ""},
        {"not selected", block(kAward, 40), false, ""},
    };
    // The two ages lie on either side of 280, from which a sound is expected with the refusal; the
    // message, caption and head shake are the same for both.
    for (int age : {400, 200}) {
        CVillager& v = AddVillager(0, age, 0, 7);
        for (const auto& c : cases) {
            // The text of the previous case would otherwise remain and hide that nothing was shown
            // in this one.
            theStatusLine::Clear();
            v.selected = c.selected ? 1 : 0;
            recorder.Clear();
            v.StartActivity(388, c.parameter);
            EXPECT_STREQ(theStatusLine::GetText(), c.shown) << c.what;
            EXPECT_STREQ(v.caption, "Refusing") << c.what;
            EXPECT_EQ(recorder.Of(ePhrase::Sound).size(), age >= 280 ? 1u : 0u) << c.what << " at " << age;
            EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0)) << c.what;
            EXPECT_EQ(recorder.Of(ePhrase::Start).size(), 1u) << c.what;
        }
        v.selected = 0;
    }
}

// ---- Chatting -------------------------------------------------------------------------------

TEST_F(CollectiblesTest, ChatWithNobodyHomeChangesNothing) {
    CVillager& visitor = AddVillager(31);  // no household member is present
    visitor.SetCaption("Visiting");
    visitor.PushWork(5);
    // Counted before the start so that the check below does not depend on how many entries
    // PushWork makes.
    const int queued = visitor.queue.Count();
    visitor.StartActivity(376);
    EXPECT_TRUE(recorder.phrases.empty());
    EXPECT_STREQ(visitor.caption, "Visiting");
    EXPECT_EQ(visitor.queue.Count(), queued);
}

TEST_F(CollectiblesTest, TheOnlyOneAtHomeListensToItself) {
    // With one villager at home, speaker and listener are the same, so the commands meant for both
    // end up in a single queue and their order can be seen.
    CVillager& v = AddVillager(0);
    v.PushWork(5);
    v.StartActivity(376);
    const std::vector<eCommand> kept = recorder.KeptCommands();
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept[0], eCommand::Pose);    // the listener's 30-second stand comes first
    EXPECT_EQ(kept[1], eCommand::WalkTo);  // then the walk up to the listener
    // The pose carries its seconds in b, while a walk carries its target in a and b and its speed
    // in c.
    EXPECT_EQ(recorder.Of(ePhrase::Pose).front().b, 30);
    EXPECT_EQ(recorder.Of(ePhrase::Walk).front().c, 240);
    EXPECT_EQ(recorder.Captions().size(), 1u);
    EXPECT_STRNE(v.caption, "");
}

// ---- Resting --------------------------------------------------------------------------------

TEST_F(CollectiblesTest, NeedingRestLiesOrSitsByEnergy) {
    // One object offers both spots, so the villager can always find a place and energy alone
    // decides between the two ways of resting.
    PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 1100, 1000);
    const struct {
        int32_t energy;
        int caption;
        int lo, hi;  // seconds of the rest
        int gain;
    } cases[] = {{35, 238, 45, 52, 10}, {36, 1888, 20, 33, 3}};
    // The two cases sit on either side of the limit: 35 still lies down, for 45 to 52 seconds and
    // 10 energy, while 36 sits, for 20 to 33 seconds and 3 energy.
    for (const auto& c : cases) {
        CVillager& v = AddVillager(0);
        v.needs.energy = c.energy;
        recorder.Clear();
        v.StartActivity(393);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption}) << c.energy;
        // Stays at -1 when the script names no rest at all, which then fails the lower bound.
        int seconds = -1;
        for (const ScriptRecorder::Said& s : recorder.phrases) {
            // Sitting is a pose with its seconds in b, lying down a move with them in a, so each
            // is read from its own field.
            if (s.phrase.kind == ePhrase::Pose) seconds = s.phrase.b;
            if (s.phrase.kind == ePhrase::Move && s.phrase.command == eCommand::LieDown) seconds = s.phrase.a;
        }
        EXPECT_GE(seconds, c.lo) << c.energy;
        EXPECT_LE(seconds, c.hi) << c.energy;
        EXPECT_TRUE(recorder.Has(ePhrase::Need, eCommand::RaiseEnergy, c.gain)) << c.energy;
        v.ClearCommandQueue(false);
    }
}

TEST_F(CollectiblesTest, NeedingRestWithEveryPlaceTakenOrNoneNear) {
    PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 1100, 1000);
    // Started first, so that this villager already holds the place when the next one looks for it.
    AddVillager(1, 400, 0, 3, 1100, 1010).StartActivity(393);  // takes the only place
    CVillager& v = AddVillager(0, 400, 0, 1, 1000, 1000);
    v.SetCaption("Tired");
    recorder.Clear();
    v.StartActivity(393);
    EXPECT_TRUE(recorder.Captions().empty());
    EXPECT_STREQ(v.caption, "Tired");
    // A taken place is answered with notice 176 and a shake of the head, and the old caption stays
    // because no rest begins.
    EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::ShowNoticeIfSelected, 176));
    EXPECT_TRUE(recorder.Has(ePhrase::Pose, eCommand::PoseShakeHead, 0));

    CVillager& far = AddVillager(2, 400, 0, 1, 100, 100);
    // Gives the queue something to lose, so that the count of 0 below shows a real clearing. At
    // 100, 100 the only place is too far away, and neither a notice nor a head shake follows.
    far.PushWork(5);
    recorder.Clear();
    far.StartActivity(393);
    EXPECT_EQ(far.queue.Count(), 0);
    EXPECT_EQ(recorder.phrases.size(), 1u);  // only the clearing
}

// ---- Puddles and the rest -------------------------------------------------------------------

TEST_F(CollectiblesTest, PuddleBoxByTheFirstDraw) {
    // Each first draw leads to a different box, given as its corner and size. The far edges are
    // excluded: a draw of 25 puts all five walks at x 612 to 691 and y 689 to 724.
    const struct {
        int d;
        int x, w, y, h;
    } cases[] = {{25, 612, 80, 689, 36}, {74, 525, 80, 717, 40}, {0, 625, 52, 624, 56}, {99, 676, 74, 718, 52}};
    CVillager& v = AddVillager(0);
    for (const auto& c : cases) {
        recorder.Clear();
        v.ClearCommandQueue(false);
        // Only the first value chooses the box; the others differ from each other so that the
        // points inside it are not all drawn alike.
        Draws({c.d, 3, 11, 50, 1, 70});
        v.StartActivity(396);
        const auto walks = recorder.Of(ePhrase::Walk);
        ASSERT_EQ(walks.size(), 5u);
        for (const CScriptPhrase& w : walks) {
            EXPECT_GE(w.a, c.x) << c.d;
            EXPECT_LT(w.a, c.x + c.w) << c.d;
            EXPECT_GE(w.b, c.y) << c.d;
            EXPECT_LT(w.b, c.y + c.h) << c.d;
            EXPECT_EQ(w.c, 350);
        }
    }
}

TEST_F(CollectiblesTest, ParentSearchesRunTheirRoutesAndGiveUpInTheHall) {
    // For 394 the draw decides the route: 50 and 60 take A, which ends in the hall, and 10 takes
    // B, which does not. For 395 the three draws must all end in the hall without a slow leg.
    const struct {
        int id;
        int draws;  // every draw
        int caption;
        size_t slowWalks;  // legs walked at 200 rather than run
        bool endsInTheHall;
    } cases[] = {
        {394, 60, 1890, 2, true},   // route A
        {394, 50, 1890, 2, true},   // route A from 50
        {394, 10, 1889, 2, false},  // route B
        {395, 10, 1889, 0, true},   {395, 40, 1889, 0, true}, {395, 80, 1889, 0, true},
    };
    CVillager& v = AddVillager(0, 120);
    for (const auto& c : cases) {
        recorder.Clear();
        // Each script fills much of the queue, so the next case needs it empty for the count at
        // the end to mean anything.
        v.ClearCommandQueue(false);
        Draws({c.draws});
        v.StartActivity(c.id);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption}) << c.id << "/" << c.draws;
        const auto walks = recorder.Of(ePhrase::Walk);
        ASSERT_GE(walks.size(), 3u);
        size_t slow = 0;
        for (const CScriptPhrase& w : walks) slow += w.c == 200 ? 1 : 0;
        EXPECT_EQ(slow, c.slowWalks) << c.id << "/" << c.draws;
        const CScriptPhrase& last = walks.back();
        // The hall is the box from 905, 1106 up to but not including 943, 1132; only the last walk
        // has to end there.
        const bool inHall = last.a >= 905 && last.a < 943 && last.b >= 1106 && last.b < 1132;
        EXPECT_EQ(inHall, c.endsInTheHall) << c.id << "/" << c.draws;
        const auto& said = recorder.phrases;
        ASSERT_GE(said.size(), 3u);
        EXPECT_EQ(said[said.size() - 3].phrase.command, eCommand::Pose);           // stands a moment
        EXPECT_EQ(said[said.size() - 2].phrase.command, eCommand::PoseShakeHead);  // and shakes its head
        EXPECT_EQ(said.back().phrase.kind, ePhrase::Start);
        // The script must queue more than ten commands and still stay below the number of slots,
        // so adding a step to a route can break this check.
        EXPECT_TRUE(v.queue.Count() > 10 && v.queue.Count() < CVillager::kQueueSlots);
    }
}

TEST_F(CollectiblesTest, WatchingPeopleWorkHasNowhereToWatch) {
    CVillager& v = AddVillager(0);
    v.SetCaption("Idle");
    // The start returns true although the script says nothing, so the result does not tell a
    // caller whether anything was queued.
    EXPECT_TRUE(v.StartActivity(387));
    EXPECT_TRUE(recorder.phrases.empty());
    EXPECT_STREQ(v.caption, "Idle");
    // The built-in rule is switched off as well, which fits a script that does nothing.
    EXPECT_EQ(CActivityRule::BuiltIn(387).enabled, 0);
}

TEST_F(CollectiblesTest, ScriptsThatLeaveTheStartToTheQueue) {
    CVillager& v = AddVillager(0);
    for (int id : {374, 381}) {
        recorder.Clear();
        v.ClearCommandQueue(false);
        v.StartActivity(id);
        // No start is recorded for these two, though their commands are queued; the check of the
        // queue below rules out a script that simply did nothing.
        EXPECT_TRUE(recorder.Of(ePhrase::Start).empty()) << id;
        EXPECT_GT(v.queue.Count(), 0) << id;
    }
}

}  // namespace
}  // namespace kivtest
