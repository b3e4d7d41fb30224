/*
 * Composes whole letters from a small test household and compares their text, mostly by string
 * table id, with what a change to that household should produce. The fixture builds the family and
 * sets defaults, and its helpers fix the random draws while a letter is composed. The event log
 * and the string table are shared singletons, so the tear-down clears one and destroys the other.
 * Letters composed within one test are not independent: composing one sets the first-letter flag
 * and can use up logged events, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/theGameClock.h"
#include "events/CLifeEventLog.h"
#include "services/theStringTable.h"
#include "tests/events/IslandEventTestSupport.h"

namespace {

// A small household: a working father (25 years) and a mother, with enough food, money
// and buffs that the letter's status comment runs to its last branch unless a test
// changes one thing. Every random pick of a letter takes the first of its pool.
class Letters : public kivtest::IslandEventTest {
protected:
    // The base set-up has to come first, because the state and the villagers changed here belong
    // to it. The table tests also call this directly to start over between cases.
    void SetUp() override {
        IslandEventTest::SetUp();
        CLifeEventLog::Get().Clear();
        std::strcpy(state->familyName, "Bloom");
        writer = &Worker(0);
        std::strcpy(writer->identity.firstName, "Ash");
        mother = &Member(1, 500, false);
        std::strcpy(mother->identity.firstName, "Ivy");
        theFoodPantry::Get().SetFoodForTest(500);
        // Both buffs need an end time far ahead, here 2^30, to count as running; clearing just one
        // of them already changes the status comment to 554.
        for (int b : {0, 1}) {
            writer->needs.buff[b] = 1;
            writer->needs.buffEnd[b] = 1u << 30;
        }
        state->reservedFlag = 1;  // not the first letter
        for (int& m : mess) m = 0;
        // The hook reads the array when it is called, so a test can change the counts after set-up
        // and still affect the next letter.
        CIslandEventLinks::Get().messGroupCount = [this](int group) { return mess[group]; };
    }
    void TearDown() override {
        CLifeEventLog::Get().Clear();
        theStringTable::DestroyInstance();
        IslandEventTest::TearDown();
    }
    // The log and the composer take slot numbers rather than pointers. Searches the 38 slots and
    // gives -1 for a villager that is in none of them.
    int Slot(const CVillager* v) const {
        for (int i = 0; i < 38; ++i)
            if (g_VillagerManager.GetVillager(i) == v) return i;
        return -1;
    }
    // The buffer is one byte longer than the size passed on and is filled with 'x', so the text
    // ends correctly only if the composer writes its own terminator. The random script is emptied
    // afterwards, so the fixed draws end with this letter.
    std::string LetterHome(int size = kLetterHomeSize) {
        std::vector<char> out(size + 1, 'x');
        Draws(0);
        EXPECT_TRUE(CLifeEventLog::Get().ComposeLetterHome(Slot(writer), out.data(), size));
        kivRandom::SetScript({});
        return out.data();
    }
    static bool RelativeLetter(char* out, int size) {
        Draws(0);
        const bool written = ComposeRelativeLetter(out, size);
        kivRandom::SetScript({});
        return written;
    }
    static std::string S(int id) { return theStringTable::GetString(id); }
    // Searches for the raw table text, so it suits only lines that reach the letter with nothing
    // filled in. Lines with names are compared as formatted or literal text instead.
    static bool Has(const std::string& letter, int id) { return letter.find(S(id)) != std::string::npos; }

    CVillager* writer = nullptr;
    CVillager* mother = nullptr;
    int mess[5] = {};
};

// Each case changes one condition and names the comment id expected. Pairs of cases pin the
// limits: food 100 gives 551 but 101 gives 564, and 299 coins give 555 but 300 give 564. 564 is
// what remains when no earlier condition applies.
TEST_F(Letters, TheFirstStatusCommentThatApplies) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int expected;
    } cases[] = {
        {"nothing to remark", [] {}, 564},
        {"ill", [this] { writer->needs.disease[0] = 1; }, 858},
        {"alone", [this] { mother->inUse = 0; }, 548},
        {"food 100", [] { theFoodPantry::Get().SetFoodForTest(100); }, 551},
        {"food 101", [] { theFoodPantry::Get().SetFoodForTest(101); }, 564},
        {"one buff", [this] { writer->needs.buff[1] = 0; }, 554},
        {"299 coins", [] { SetBalance(299.0f); }, 555},
        {"300 coins", [] { SetBalance(300.0f); }, 564},
        {"unhappy", [this] { writer->needs.happiness = 29; }, 558},
        {"happiness 30", [this] { writer->needs.happiness = 30; }, 564},
        {"trash full", [this] { state->household[eHousehold_Trash].flag = 1; }, 561},
        {"messy", [this] { mess[0] = mess[1] = mess[2] = 3, mess[4] = 2; }, 562},
        {"only group D messy", [this] { mess[3] = 20; }, 564},
        {"wants a baby", [this] { writer->needs.wantsChildren = 51; }, 563},
        {"wants children 50", [this] { writer->needs.wantsChildren = 50; }, 564},
        {"wants a baby at 31", [this] {
             // Ages count 20 to the year, so this is 620. The wish of 51 is enough at the writer's
             // usual 25 years, but no longer at 31.
             writer->needs.wantsChildren = 51;
             writer->identity.age = 31 * 20;
         }, 564},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh household, so one case's change can't reach the next. The
        // lambdas look up writer and mother through the fixture when they run, and so see the
        // pointers this new set-up assigned.
        TearDown();
        SetUp();
        c.arrange();
        const std::string letter = LetterHome();
        EXPECT_TRUE(Has(letter, c.expected)) << c.what << ":\n" << letter;
    }
}

TEST_F(Letters, OwnedUnlockablesDecideBetweenTiredAndHappy) {
    int owned = 0;
    // Not every id in the range need be an item that can be owned, so only purchases that the
    // catalog confirms count towards the 20.
    for (int item = 225; item <= 428 && owned < 20; ++item)
        if (g_itemCatalog.OnItemBought(item) && g_itemCatalog.IsOwned(item)) ++owned;
    ASSERT_EQ(owned, 20);
    EXPECT_TRUE(Has(LetterHome(), 567));
    writer->needs.energy = 19;
    EXPECT_TRUE(Has(LetterHome(), 565));
}

TEST_F(Letters, HeaderGreetingThanksAndSignOff) {
    // Clearing the flag makes this the first letter. Composing it sets the flag again and puts the
    // next letter 64,800 seconds, or 18 hours, ahead.
    state->reservedFlag = 0;
    const std::string first = LetterHome();
    EXPECT_EQ(first.find("To: Bloom\nFrom: Ash\n\n" + S(894) + "\n\n  " + S(904)), 0u) << first;
    EXPECT_EQ(state->reservedFlag, 1);
    EXPECT_EQ(state->nextLetterTime, theGameClock::PlayClockNow() + 64800);
    const std::string ending = "\n\n" + S(899) + ",\nAsh";
    EXPECT_EQ(first.substr(first.size() - ending.size()), ending);
    EXPECT_FALSE(Has(LetterHome(), 904)) << "thanks only once";
}

TEST_F(Letters, AbsenceIsRemarkedOnlyInTheFirstLetterAfterALoad) {
    uint8_t clock[theGameClock::kBlockSize] = {};
    theGameClock::Get().Save(clock);
    // The clock was saved before this jump, so loading it back makes a day of absence.
    SetPlayNow(1000 + 24 * 3600);
    theGameClock::Get().Load(clock);
    std::vector<uint8_t> log(CLifeEventLog::kBlockSize, 0);
    CLifeEventLog::Get().Load(log);
    EXPECT_TRUE(Has(LetterHome(), 836)) << "the second 'we' form";
    // With the mother gone the writer lives alone, and the remark changes from the 'we' form to
    // the 'I' form. It still appears in this second letter, because composing doesn't end it;
    // ClearLoaded does.
    mother->inUse = 0;
    EXPECT_TRUE(Has(LetterHome(), 835)) << "the second 'I' form";
    CLifeEventLog::Get().ClearLoaded();
    EXPECT_FALSE(Has(LetterHome(), 835));
}

TEST_F(Letters, BirthLinesFollowTheReservedBabySlots) {
    CVillager& baby = Baby();
    std::strcpy(baby.identity.firstName, "Pip");
    struct Case {
        int32_t slots[3];
        int line;
    } cases[] = {
        {{1, 2, 3}, 845}, {{1, 2, -1}, 844}, {{-1, -1, -1}, 843}, {{1, -1, -1}, 841},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) state->reservedVillagerSlots[i] = c.slots[i];
        CLifeEventLog::Get().Add(1, -1, nullptr);
        // The record's name differs from the villager's present one on purpose: the expected line
        // has "Pip", so a villager in use is named from its slot, not from the log.
        CLifeEventLog::Get().Add(2, Slot(&baby), "Old name");
        const std::string letter = LetterHome();
        // The formatted text is shorter than the 512 bytes, so the search uses c_str() to stop at
        // the terminator.
        std::string line(512, '\0');
        theStringTable::FormatString(line.data(), 512, c.line, "Pip", 1, 0, "", 1);
        EXPECT_NE(letter.find(line.c_str()), std::string::npos) << c.line << ":\n" << letter;
        EXPECT_FALSE(Has(letter, 852)) << "the birth wins over the wedding";
        EXPECT_EQ(CLifeEventLog::Get().PickForLetter(), -1) << "both are gone";
    }
}

TEST_F(Letters, NamesComeFromVillagersStillInUse) {
    CVillager& baby = Baby();
    const int slot = Slot(&baby);
    baby.inUse = 0;  // the slot is free again
    state->reservedVillagerSlots[0] = slot;  // the line that names the baby
    // With the slot free, the name kept in the record is the only one left to use.
    CLifeEventLog::Get().Add(2, slot, "Wren");
    EXPECT_NE(LetterHome().find("Let me introduce Wren,"), std::string::npos);

    std::strcpy(mother->identity.firstName, "Ivy");
    CLifeEventLog::Get().Add(3, Slot(mother), "stale");
    const std::string partner = LetterHome();
    EXPECT_NE(partner.find("Ivy is doing great at her job"), std::string::npos) << partner;
    // A promotion of the writer's own gets a line without a name, so the record needs none.
    CLifeEventLog::Get().Add(3, Slot(writer), nullptr);
    EXPECT_TRUE(Has(LetterHome(), 846));
    CLifeEventLog::Get().Add(4, Slot(mother), "Ivy");
    EXPECT_NE(LetterHome().find("You probably already know, but Ivy died."), std::string::npos);
}

TEST_F(Letters, ALetterStaysWithinItsSize) {
    std::strcpy(state->familyName, "Abcdefghijklmnopqrst");
    std::memset(writer->identity.firstName, 'N', CVillagerIdentity::kFirstNameField - 1);
    writer->identity.firstName[CVillagerIdentity::kFirstNameField - 1] = '\0';
    state->reservedFlag = 0;
    const std::string full = LetterHome();
    EXPECT_LT(full.size(), static_cast<size_t>(kLetterHomeSize));
    EXPECT_EQ(full.substr(full.size() - 24), std::string(24, 'N'));
    state->reservedFlag = 0;
    // One of the 60 bytes is for the terminator, leaving 59 characters. The family line takes 4 +
    // 20 + 1 = 25 and the sender's at least 6 + 24 + 1 = 31, so the cut comes at the latest 3
    // characters after them.
    const std::string cut = LetterHome(60);
    EXPECT_EQ(cut.size(), 59u);
    EXPECT_EQ(full.substr(0, 59), cut);
}

TEST_F(Letters, ARelativeWritesToWhoeverIsAtTheComputer) {
    CVillager& relative = Member(1, 400, false);
    std::strcpy(relative.identity.firstName, "Rue");
    // This mark makes the villager a possible sender; once it is cleared below, no letter is
    // written and the call returns false.
    relative.leftHome = 1;
    char out[kRelativeLetterSize];
    ASSERT_TRUE(RelativeLetter(out, sizeof out));
    std::string letter = out;
    EXPECT_EQ(letter.find("To: \nFrom: Rue\n\n" + S(894) + "\n\n  " + S(884)), 0u) << letter;
    const std::string ending = "\n\n" + S(899) + ",\nRue";
    EXPECT_EQ(letter.substr(letter.size() - ending.size()), ending);

    // Until now nobody was at the computer and the "To:" line stayed empty; this activity makes
    // the mother the addressee.
    mother->currentActivity = 93;
    ASSERT_TRUE(RelativeLetter(out, sizeof out));
    EXPECT_EQ(std::string(out).find("To: Ivy\nFrom: Rue"), 0u);

    relative.leftHome = 0;
    EXPECT_FALSE(RelativeLetter(out, sizeof out));
}

}  // namespace
