/*
 * Tests CScript, through which activity scripts put commands into a villager's queue, along with
 * its searches, parameter checks and questions about the world. A phrase leaves two traces: the
 * command in the queue and a record in the recorder, which also keeps phrases the queue did not
 * accept, marked as not kept. Many tests compare the two. Searches that depend on chance are made
 * repeatable by setting the random draws beforehand, and reservations are read back from the game
 * state.
 */
#include "activities/CScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "services/theStringCatalog.h"
#include "services/theStringTable.h"
#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"
#include "world/theItemIds.h"

namespace kivtest {
namespace {

class ScriptPhraseTest : public ScriptWorldTest {
protected:
    static int CountOccurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Fills the queue up to `used` commands.
    static void FillQueue(CVillager& v, int used) {
        while (v.queue.Count() < used) v.PushPose(1, 0);
    }
};

TEST_F(ScriptPhraseTest, CaptionKeepsAtMost39CharactersZeroFilled) {
    CVillager& v = AddVillager(0);
    const kivStringRow* longRow = nullptr;
    // A text of more than 45 characters is certain to be cut at 39. It is looked up in the
    // catalogue, so the test does not depend on one particular id.
    for (size_t i = 0; i < kStringCatalogSize && !longRow; ++i)
        if (std::strlen(kStringCatalog[i].text) > 45) longRow = &kStringCatalog[i];
    ASSERT_NE(longRow, nullptr);
    int missing = 0;
    // Finds the lowest id without a text, for the case of an unknown string.
    for (int id = 1; id <= kMaxStringId && !missing; ++id)
        if (!theStringTable::HasRow(id)) missing = id;
    ASSERT_NE(missing, 0);

    CScript s(&v);
    struct Case {
        int id;
        std::string expected;
    } cases[] = {
        {longRow->id, std::string(theStringTable::GetString(longRow->id)).substr(0, 39)},
        {missing, "Unknown String Id!!!!"},
        {0, ""},
    };
    for (const Case& c : cases) {
        // Filling the caption with x shows up any byte the phrase fails to write. The unknown text
        // has 21 characters, for example, so every byte from index 21 on must be zero.
        std::memset(v.caption, 'x', sizeof v.caption);
        s.Caption(c.id);
        EXPECT_EQ(std::string(v.caption), c.expected) << c.id;
        for (size_t i = c.expected.size(); i < sizeof v.caption; ++i) EXPECT_EQ(v.caption[i], 0) << c.id << " at " << i;
    }
}

TEST_F(ScriptPhraseTest, PhrasesCarryTheirDefaults) {
    CVillager& v = AddVillager(0);
    const uint32_t serial = PlaceObject(eSpot::Scale, 400, 400);
    CScript s(&v);
    s.WalkTo(500, 600);
    s.Sound(165);
    s.UseObject(serial);
    s.Energy(-7);
    s.Mood(12);
    // The five phrases above were queued in the order they were called, so indexes 0 to 4 match
    // them one by one.
    const CVillagerCommand& walk = v.queue.At(0);
    EXPECT_EQ(walk.id, eCommand::WalkTo);
    EXPECT_EQ(walk.a1, CScript::kWalkSpeed);
    EXPECT_EQ((WorldPoint{walk.a2, walk.a3}), (WorldPoint{500, 600}));
    const CVillagerCommand& sound = v.queue.At(1);
    EXPECT_EQ(sound.id, eCommand::PlaySound);
    EXPECT_EQ(sound.a1, 165);
    // The command's words are integers, so this float travels as its bit pattern and has to be
    // turned back before it is compared.
    EXPECT_FLOAT_EQ(CVillagerCommand::BitsFloat(sound.a2), 1.0f);
    EXPECT_EQ(sound.a3, 2);
    EXPECT_EQ(v.queue.At(2).id, eCommand::UseObject);
    EXPECT_EQ(v.queue.At(2).a11, 1);
    EXPECT_EQ(v.queue.At(3).id, eCommand::LowerEnergy);  // a negative change lowers by its size
    EXPECT_EQ(v.queue.At(3).a10, 7);
    EXPECT_EQ(v.queue.At(4).id, eCommand::RaiseMood);
    EXPECT_EQ(v.queue.At(4).a10, 12);
}

TEST_F(ScriptPhraseTest, UnknownAnimationIsRecordedButNotQueued) {
    CVillager& v = AddVillager(0);
    AddAnim("Test Stretch");
    CScript s(&v);
    EXPECT_TRUE(s.Anim("Test Stretch", 4, 0.02f));
    EXPECT_FALSE(s.Anim("No Such Animation", 4));
    EXPECT_EQ(v.queue.Count(), 1);
    EXPECT_EQ(recorder.AnimNames(), (std::vector<std::string>{"Test Stretch", "No Such Animation"}));
    EXPECT_FALSE(recorder.phrases.back().phrase.kept);
}

TEST_F(ScriptPhraseTest, DrawsAreTakenInWrittenOrder) {
    // The prepared draws are handed out one per call. Each lies below the bound asked for (3 under
    // 4, 8 under 10, 1 under 2) and so comes back unchanged. Scripts should store each draw in its
    // own statement, because C++ does not fix the order in which function arguments are evaluated.
    Draws({3, 8, 1});
    const int first = CScript::R(4);
    const int second = CScript::R(10);
    const int third = CScript::R(2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 8);
    EXPECT_EQ(third, 1);
}

TEST_F(ScriptPhraseTest, BlockSearch) {
    using namespace SpotBlocks;
    // The start of a search is an offset into the block. Sinks begin at entry 35, so name index 1
    // gives (1 + 10) mod 4 = 3 and entry 38; if that is held, the search wraps to 35. Dining seats
    // run from 14 to 18, so a draw of 4 starts at 18 and, finding it held, moves on to 14.
    struct Case {
        const char* what;
        EntrySearch search;
        int nameIndex;
        std::vector<int> held;
        std::vector<int> draws;
        int expected;
        bool overwrote;
    } cases[] = {
        {"preferred entry: (1 + 10) mod 4", {kSinks}, 1, {}, {}, 38, false},
        {"wraps from the last entry to the first", {kSinks}, 1, {38}, {}, 35, false},
        {"two sinks: (1 + 10) mod 2", {kSinks, eEntryStart::NameIndex, eWhenAllHeld::GiveUp, 2}, 1, {}, {}, 36, false},
        {"two sinks probe only two", {kSinks, eEntryStart::NameIndex, eWhenAllHeld::GiveUp, 2}, 1, {35, 36}, {}, -1,
         false},
        {"full block gives up", {kDiningSeats}, 3, {14, 15, 16, 17, 18}, {}, -1, false},
        {"full block, young villager overwrites a random entry",
         {kSinks, eEntryStart::NameIndex, eWhenAllHeld::OverwriteRandom}, 3, {35, 36, 37, 38}, {2}, 37, true},
        {"random start", {kDiningSeats, eEntryStart::Random}, 1, {}, {3}, 17, false},
        {"random start, held, moves on", {kDiningSeats, eEntryStart::Random}, 1, {18}, {4}, 14, false},
        {"fixed order", {kPlayWorkshop, eEntryStart::First}, 2, {41}, {}, 42, false},
        {"desk: odd (n + 10) starts at entry 29", {kComputerDesks, eEntryStart::DeskParity}, 1, {}, {}, 29, false},
        {"desk: even (n + 10) starts at entry 30", {kComputerDesks, eEntryStart::DeskParity}, 2, {}, {}, 30, false},
        {"desk: preferred held, the other one", {kComputerDesks, eEntryStart::DeskParity}, 1, {29}, {}, 30, false},
    };
    for (const Case& c : cases) {
        // Every entry is freed first, since the villager of the case before may still hold one.
        // The holders then get slot 9, which differs from the searching villager's slot 2.
        for (int32_t& e : state->spotReservations) e = -1;
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = AddVillager(2, 100, 0, c.nameIndex);
        Draws(c.draws);
        recorder.Clear();
        CScript s(&v);
        EXPECT_EQ(s.TakeEntry(c.search), c.expected) << c.what;
        if (c.expected >= 0) {
            EXPECT_EQ(Entry(c.expected), 2) << c.what;
            EXPECT_TRUE(recorder.Has(ePhrase::TakeEntry, eCommand::Empty, c.expected)) << c.what;
            // The second value of the record tells whether the entry was free (0) or taken from a
            // holder (1).
            EXPECT_EQ(recorder.Of(ePhrase::TakeEntry).front().b, c.overwrote ? 1 : 0) << c.what;
        } else {
            // A search that gives up must leave no trace: nothing recorded, and every holder still
            // in place.
            EXPECT_TRUE(recorder.phrases.empty()) << c.what;
            for (int e : c.held) EXPECT_EQ(Entry(e), 9) << c.what;
        }
        Draws({});
    }
}

TEST_F(ScriptPhraseTest, FreedEntryIsTakenByTheNextRun) {
    // All three villagers have name index 1, so they all prefer desk 29. The first gets it, the
    // second moves on to 30 and the third finds nothing.
    CVillager& holder = AddVillager(1, 400, 0, 1);
    CVillager& next = AddVillager(2, 400, 0, 1);
    const EntrySearch desks{SpotBlocks::kComputerDesks, eEntryStart::DeskParity};
    CScript a(&holder);
    ASSERT_EQ(a.TakeEntry(desks), 29);
    CScript b(&next);
    ASSERT_EQ(b.TakeEntry(desks), 30);
    CVillager& third = AddVillager(3, 400, 0, 1);
    CScript c(&third);
    EXPECT_EQ(c.TakeEntry(desks), -1);
    // Clearing the queue also gives back the holder's reservation, so the same search, repeated by
    // the third villager, now finds 29.
    holder.ClearCommandQueue(false);
    EXPECT_EQ(c.TakeEntry(desks), 29);
}

TEST_F(ScriptPhraseTest, NoWalkAfterAFailedLookup) {
    CVillager& v = AddVillager(0);
    MarkSpot(eSpot::ComputerDesk1, 800, 808);
    CScript s(&v);
    EXPECT_FALSE(s.WalkToSpot(eSpot::DiningSeat0));                   // no cell carries the code
    EXPECT_FALSE(s.WalkTo(CScript::FindUsePoint(eSpot::Bed, 0, 0)));  // no object has the spot
    EXPECT_FALSE(s.WalkTo(ScriptPoint{}));
    // Rows and columns 118 to 132 cover 944 to 1063 in both directions, a blocked square around
    // the point.
    for (int row = 118; row <= 132; ++row)  // nothing free around (1000, 1000)
        for (int column = 118; column <= 132; ++column) g_WalkMap.SetCell(row, column, true, 3, 0, 0, 0);
    EXPECT_FALSE(s.WalkNear(1000, 1000, 64, 64));
    v.PushWalkToZone(eSpot::DiningSeat0, 200, 0);  // the villager's own pushes keep to it too
    v.PushWalkNear(1000, 1000, 64, 64, 200, 0, true);
    EXPECT_TRUE(v.queue.IsEmpty());
    // The four failed walks of the script are recorded, while the two pushes made directly on the
    // villager are not.
    EXPECT_EQ(recorder.Of(ePhrase::Walk).size(), 4u);  // the tests still see the intent
    EXPECT_TRUE(s.WalkToSpot(eSpot::ComputerDesk1));
    // Dividing by 8 compares cells, not exact points: the marked spot at (800, 808) is cell (100,
    // 101), and the walk may aim anywhere inside it.
    EXPECT_EQ((WorldPoint{v.queue.Head().a2 / 8, v.queue.Head().a3 / 8}), (WorldPoint{100, 101}));
    EXPECT_TRUE(s.WalkTo(5000, -30));  // a computed point stays inside the world
    // Coordinates are clamped, not refused: 5000 becomes 2047 and -30 becomes 0.
    EXPECT_EQ((WorldPoint{v.queue.At(1).a2, v.queue.At(1).a3}), (WorldPoint{2047, 0}));
    const uint32_t serial = PlaceObject(eSpot::Bed, 640, 640);
    const UsePoint p = CScript::FindUsePoint(eSpot::Bed, 600, 600);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.serial, serial);
    EXPECT_TRUE(s.WalkTo(p));
}

TEST_F(ScriptPhraseTest, ClearedQueueFreesEntriesAndReleasesItsObject) {
    // The commands need their handlers here, because the test depends on what they do to the
    // furniture and not only on their being queued.
    CCommandInterpreter::InstallHandlers();
    CVillager& v = AddVillager(0);
    CVillager& other = AddVillager(1);
    const uint32_t barbecue = PlaceObject(eSpot::Scale, 400, 400);
    const uint32_t machine = PlaceObject(eSpot::ToyBox, 800, 400);
    CScript s(&v);
    ASSERT_EQ(s.TakeEntry({SpotBlocks::kDiningSeats}), 15);
    s.UseObject(barbecue);
    s.Work(20);
    s.ReleaseObject(barbecue);
    s.ReleaseReservations();
    s.Start();  // the head marks the barbecue in use
    ASSERT_TRUE(g_furnitureManager.IsInUse(barbecue));

    // A release whose use is still queued: this villager never took that object.
    CScript o(&other);
    // The work in front keeps the use of the machine waiting, so the queue holds both a use and a
    // release that have not run.
    o.Work(5);
    o.UseObject(machine);
    o.ReleaseObject(machine);
    g_furnitureManager.SetInUse(machine, true, 1);  // someone else is on it meanwhile

    // Clearing must free the barbecue, whose use has run and whose release is still waiting. It
    // must leave the machine alone, because a release carried out here would take it from the
    // villager now using it.
    v.ClearCommandQueue(false);
    other.ClearCommandQueue(false);
    EXPECT_FALSE(g_furnitureManager.IsInUse(barbecue));
    EXPECT_TRUE(g_furnitureManager.IsInUse(machine));
    EXPECT_EQ(Entry(15), -1);
}

TEST_F(ScriptPhraseTest, ClosingAlwaysFitsAndAFullQueueLogsOncePerStart) {
    // The log may already hold such lines, so the test counts occurrences before and after and
    // looks only at the difference.
    const std::string fullLine = "Command queue of villager 0 is full";
    const int before = CountOccurrences(ReadLog(), fullLine);
    CVillager& v = AddVillager(0);
    v.StartActivity(5);
    // FillQueue repeats until the count is reached, so the target must stay within the queue's
    // capacity. This leaves exactly five slots free.
    FillQueue(v, CVillager::kQueueSlots - 5);
    CScript s(&v);
    // Three of the five free slots are kept back for the closing phrases, so optional phrases have
    // room for two but not for three.
    s.KeepForClosing(3);
    EXPECT_EQ(s.FreeSlots(), 5);
    EXPECT_TRUE(s.HasRoomFor(2));
    EXPECT_FALSE(s.HasRoomFor(3));
    // Only two of the four fit. The other two are turned away although the queue still has slots,
    // which leaves the three kept for closing.
    for (int i = 0; i < 4; ++i) s.Work(1);  // an optional routine that grew too long
    EXPECT_EQ(s.FreeSlots(), 3);
    // From here on the phrases may use the reserved slots. The three that follow fill them
    // exactly, with the release of reservations in the last one; without the reserve the optional
    // work could have crowded it out.
    s.Closing();
    s.WorkShift();
    s.EffectOff(36);
    s.ReleaseReservations();
    EXPECT_EQ(s.FreeSlots(), 0);
    EXPECT_EQ(v.queue.At(CVillager::kQueueSlots - 1).id, eCommand::ReleaseReservations);
    s.Mood(5);  // the queue itself is full now
    s.Mood(5);
    EXPECT_EQ(recorder.Of(ePhrase::Move).size(), 4u);
    EXPECT_FALSE(recorder.Of(ePhrase::Need).back().kept);
    // Two phrases met the full queue but only one line was logged.
    EXPECT_EQ(CountOccurrences(ReadLog(), fullLine), before + 1);
    // A new start allows one more line, so the next push into the full queue logs again.
    v.StartActivity(5);
    v.PushPose(1, 0);
    EXPECT_EQ(CountOccurrences(ReadLog(), fullLine), before + 2);
}

TEST_F(ScriptPhraseTest, VoiceByGenderAndNameIndex) {
    struct Case {
        int gender, nameIndex, no;
    } cases[] = {{1, 12, 31}, {1, 22, 30}, {0, 12, 43}, {0, 20, 41}};
    for (const Case& c : cases) {
        CVillager& v = AddVillager(0, 400, c.gender, c.nameIndex);
        CScript s(&v);
        EXPECT_EQ(s.VoiceNo(), c.no) << c.gender << "/" << c.nameIndex;
        // The first number is used for gender 1 and the second for gender 0.
        EXPECT_EQ(s.Voice(139, 152), c.gender == 1 ? 139 : 152);
    }
}

TEST_F(ScriptPhraseTest, ParametersAreCheckedBeforeUse) {
    int missing = 0;
    for (int id = 1; id <= kMaxStringId && !missing; ++id)
        if (!theStringTable::HasRow(id)) missing = id;
    struct StringCase {
        // A word is accepted only if a text exists for it. Negative numbers, numbers above the
        // highest id and ids without a text all become 0, the id that gives an empty caption.
        int32_t word, expected;
    } strings[] = {{1808, 1808}, {0, 0}, {-4, 0}, {kMaxStringId + 1, 0}, {missing, 0}};
    for (const StringCase& c : strings)
        EXPECT_EQ(ScriptParam::StringId(CActivityParam::FromInt(c.word)), c.expected) << c.word;

    EXPECT_EQ(ScriptParam::Kind(CActivityParam::FromInt(117), 115, 133), 117);
    // The range includes both ends and 134 lies just past it. Kinds outside the range come back as
    // -1.
    EXPECT_EQ(ScriptParam::Kind(CActivityParam::FromInt(134), 115, 133), -1);
    EXPECT_EQ(ScriptParam::Kind(CActivityParam::FromInt(-1), 115, 133), -1);

    // The smallest size allowed here is 80: 100 to 180 just passes, while 100 to 179 is one short.
    // Sides outside the world and reversed sides are refused. With INT32_MIN and INT32_MAX the
    // width does not fit into 32 bits, so a plain subtraction could not be relied on to catch that
    // case.
    struct RectCase {
        int32_t l, t, r, b;
        bool ok;
    } rects[] = {
        {100, 100, 180, 180, true},   {100, 100, 179, 180, false},       {-10, 100, 100, 200, false},
        {100, 100, 2100, 200, false}, {INT32_MIN, 0, INT32_MAX, 100, false}, {300, 300, 200, 400, false},
    };
    for (const RectCase& c : rects) {
        CActivityParam p;
        p.words[0] = c.l, p.words[1] = c.t, p.words[2] = c.r, p.words[3] = c.b;
        int32_t l, t, r, b;
        EXPECT_EQ(ScriptParam::Rect(p, 80, &l, &t, &r, &b), c.ok) << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

TEST_F(ScriptPhraseTest, WorldWordsTheScriptsRead) {
    EXPECT_EQ(CScript::ConstructionWorker(), -1);
    CScript::SetConstructionWorker(31);
    EXPECT_EQ(state->constructionWorker, 31);
    // A new game must forget the worker, so the value returns to -1.
    state->ResetForNewGame();
    EXPECT_EQ(CScript::ConstructionWorker(), -1);

    for (int flag : {7, 8, 19, 20}) EXPECT_FALSE(CScript::GameFlag(flag)) << flag;
    CCommandInterpreter::SetGameFlag(8);
    CCommandInterpreter::SetGameFlag(19);
    EXPECT_TRUE(CScript::GameFlag(8));
    EXPECT_TRUE(CScript::GameFlag(19));
    // Setting 19 must not touch its neighbour 20, so each flag is stored on its own.
    EXPECT_FALSE(CScript::GameFlag(20));

    state->AddTrash(12);
    EXPECT_EQ(CScript::TrashCount(), 12u);
    EXPECT_FALSE(CScript::TrashFull());
    // 12 and 8 make 20, the amount at which the can counts as full.
    state->AddTrash(8);
    EXPECT_TRUE(CScript::TrashFull());

    // Eleven units of food count as available and ten do not, so the limit lies between them.
    SetFood(11);
    EXPECT_TRUE(CScript::FoodAvailable());
    SetFood(10);
    EXPECT_FALSE(CScript::FoodAvailable());
    EXPECT_EQ(CScript::SinkCount(), 2);
    Own(eItem_SecondBathroom);
    // Owning the second bathroom doubles the sinks from two to four, which decides how many
    // entries of the sink block can be used.
    EXPECT_EQ(CScript::SinkCount(), 4);
    StartEffect(14);
    EXPECT_TRUE(CScript::EffectActive(14));
    EXPECT_FALSE(CScript::EffectActive(85));
}

TEST_F(ScriptPhraseTest, CollectableTiersAndCountsWithoutTheCollectables) {
    // The cases sit on both sides of the tier changes: 82 and 83, 86 and 87, 90 and 91, 114 and
    // 115. Moving a boundary by one would make a row fail.
    struct Case {
        int kind;
        bool middle, top;
    } cases[] = {{78, false, false},  {82, false, false}, {83, true, false},  {86, true, false},
                 {87, false, true},   {90, false, true},  {91, false, false}, {95, true, false},
                 {102, false, true},  {107, true, false}, {114, false, true}, {115, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CScript::IsMiddleTierKind(c.kind), c.middle) << c.kind;
        EXPECT_EQ(CScript::IsTopTierKind(c.kind), c.top) << c.kind;
    }
    // With nothing linked in to do the counting, the answer is 0.
    EXPECT_EQ(CScript::CollectedCount(90), 0);
    EXPECT_EQ(CScript::MessCount(115, 120), 0);
    // The linked function returns last minus first, so 3 shows that both ends arrive in the right
    // order; swapped they would give -3.
    theSubsystemLinks::Get().messCount = [](int first, int last) { return last - first; };
    EXPECT_EQ(CScript::MessCount(121, 124), 3);
}

}  // namespace
}  // namespace kivtest
