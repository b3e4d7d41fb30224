/*
 * Checks how new villagers are made: names, looks, age, job, parents, twins, adult copies and
 * their lists of likes and dislikes. Randomness is handled in three ways: a fixed seed makes two
 * whole households comparable, repeated draws check ranges, and a script of prepared draws pins
 * one exact name. The villagers live in the records of the global manager, so a test that spawns
 * into the same slot again overwrites what was there. The small string helpers at the top rebuild
 * the permitted names from the game's own lists, so that a generated name can be checked without
 * knowing which draw produced it.
 */
#include "villagers/CVillagerSpawner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/kivRandom.h"
#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CPreferenceList.h"

namespace {

class VillagerSpawnerTest : public kivtest::VillagerTest {};

// The items of a comma-separated name list.
std::set<std::string> ListItems(const char* list) {
    // An item enters the set when its comma is reached, so "Al,Bo," gives Al and Bo, and text
    // after the last comma is not returned.
    std::set<std::string> items;
    std::string item;
    for (const char* p = list; *p; ++p) {
        if (*p == ',') {
            items.insert(item);
            item.clear();
        } else {
            item += *p;
        }
    }
    return items;
}

// Splits at spaces. The closing null is handled inside the loop like a space, so the last word
// needs no space after it, and several spaces in a row give no empty words.
std::vector<std::string> Words(const char* list) {
    std::vector<std::string> words;
    std::string w;
    for (const char* p = list;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!w.empty()) words.push_back(w);
            w.clear();
            if (*p == '\0') break;
        } else {
            w += *p;
        }
    }
    return words;
}

// Tries each prefix with each suffix, because the name alone does not show where the two parts
// meet.
bool IsSyllableName(const std::string& name, const char* prefixes, const char* suffixes) {
    for (const std::string& p : Words(prefixes))
        for (const std::string& s : Words(suffixes))
            if (name == p + s) return true;
    return false;
}

// What a household spawned from one seed looks like, for comparing two runs.
struct Snapshot {
    std::string name;
    int32_t gender, age, head, body, job;
    int32_t likes[3], dislikes[3];
    // The two arrays hold plain 32-bit integers without padding, so comparing their bytes equals
    // comparing their values.
    bool operator==(const Snapshot& o) const {
        return name == o.name && gender == o.gender && age == o.age && head == o.head && body == o.body &&
               job == o.job && std::memcmp(likes, o.likes, sizeof likes) == 0 &&
               std::memcmp(dislikes, o.dislikes, sizeof dislikes) == 0;
    }
};

std::vector<Snapshot> SpawnHousehold(uint32_t seed) {
    g_VillagerManager.Init();
    // Seeding comes after Init so that the spawns start from the seed's first draw, whatever Init
    // itself may use.
    kivRandom::Seed(seed);
    std::vector<Snapshot> out;
    for (int i = 0; i < 30; ++i) {
        // Of each three villagers two get a fixed gender and the third gets -1, which leaves the
        // choice to the spawner. The first 15 also get age -1; the others get 300 + 20 * i, from
        // 600 for i = 15 to 880 for i = 29, so the household holds both very young and working
        // villagers.
        const int slot = g_VillagerManager.SpawnVillager(-1, i % 3 == 2 ? -1 : i % 2, i < 15 ? -1 : 300 + 20 * i);
        const CVillager& v = *g_VillagerManager.GetVillager(slot);
        Snapshot s{v.identity.firstName, v.identity.gender, v.identity.age, v.identity.headLook,
                   v.identity.bodyLook, v.career.job, {}, {}};
        for (int k = 0; k < 3; ++k) {
            s.likes[k] = v.likes.Get(k);
            s.dislikes[k] = v.dislikes.Get(k);
        }
        out.push_back(s);
    }
    return out;
}

// Relies on the 30 spawns filling slots 0 to 29 in order after Init, which lets the loop work out
// from the slot number what each villager was asked to be.
TEST_F(VillagerSpawnerTest, SeededHouseholdIsValidAndRepeatable) {
    const std::set<std::string> males = ListItems(kMaleNames), females = ListItems(kFemaleNames);
    const std::vector<Snapshot> first = SpawnHousehold(4242);
    int listNames = 0, syllableNames = 0;
    for (int slot = 0; slot < 30; ++slot) {
        const CVillager& v = *g_VillagerManager.GetVillager(slot);
        const CVillagerIdentity& id = v.identity;
        ASSERT_TRUE(v.inUse) << slot;
        ASSERT_TRUE(id.gender == 0 || id.gender == 1) << slot;
        if (slot % 3 != 2) {
            EXPECT_EQ(id.gender, slot % 2) << slot;
        }
        const std::string name = id.firstName;
        ASSERT_FALSE(name.empty()) << slot;
        ASSERT_LE(name.size(), 24u);
        EXPECT_NE(name, "Ajax");
        EXPECT_NE(name, "Ada");
        const bool female = id.gender == 1;
        // Lists and syllables are chosen by the villager's own gender, so a name from the other
        // gender's list fails unless both have it.
        const bool fromList = (female ? females : males).count(name) > 0;
        const bool syllables = female ? IsSyllableName(name, kFemaleNamePrefixes, kFemaleNameSuffixes)
                                      : IsSyllableName(name, kMaleNamePrefixes, kMaleNameSuffixes);
        EXPECT_TRUE(fromList || syllables) << name;
        listNames += fromList;
        syllableNames += syllables;
        // The index is a draw plus one, as the scripted test at the end shows: draw 0 gives 1 and
        // draw 156 gives 157.
        EXPECT_GE(id.nameIndex, 1);
        EXPECT_LE(id.nameIndex, 157);
        EXPECT_GE(id.familyValue, 1);
        EXPECT_LE(id.familyValue, 50);
        for (int32_t look : {id.headLook, id.bodyLook}) {
            EXPECT_GE(look, 0);
            EXPECT_LT(look, 50);
        }
        if (slot < 15) {
            EXPECT_LT(id.age, 30);
        }
        // One set serves both lists, so a topic fails when it is repeated within the likes, within
        // the dislikes or across the two. An empty place reads -1 and is skipped.
        std::set<int32_t> topics;
        for (int k = 0; k < 3; ++k) {
            for (int32_t t : {v.likes.Get(k), v.dislikes.Get(k)}) {
                if (t == -1) continue;
                EXPECT_GE(t, 0);
                EXPECT_LE(t, 120);
                EXPECT_TRUE(topics.insert(t).second) << "topic " << t << " listed twice";
            }
        }
        EXPECT_EQ(v.likes.Get(2), -1);  // at most two of each
        EXPECT_EQ(v.career.HasJob(), id.age >= 340) << id.age;
        EXPECT_EQ(v.heldProp, -1);
        EXPECT_FALSE(v.IsQueueEmpty());  // the short starting stance
    }
    EXPECT_GT(listNames, 0);
    EXPECT_GT(syllableNames, 0);
    // Both calls run Init again and overwrite the records, so they must follow the loop that reads
    // them. The snapshots in first are copies and stay valid.
    EXPECT_TRUE(SpawnHousehold(4242) == first);
    EXPECT_FALSE(SpawnHousehold(4243) == first);
}

TEST_F(VillagerSpawnerTest, SpawnedVillagerKeepsAJobFrom340) {
    // The same record is used for each case, so age 0 after age 340 also shows that a new spawn
    // takes away the job of the previous one.
    for (auto [age, job] : {std::pair{339, false}, {340, true}, {0, false}, {1100, true}}) {
        CVillager& v = *g_VillagerManager.GetVillager(0);
        v.Spawn(3, 0, age, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
        EXPECT_EQ(v.career.HasJob(), job) << age;
        EXPECT_EQ(v.needs.upkeepStep, age);
    }
}

TEST_F(VillagerSpawnerTest, ParentsAreStoredOnlyWithBothNames) {
    CVillager& v = *g_VillagerManager.GetVillager(0);
    // The third number after the parents' names ends up as the family value and the fourth as the
    // mother's head look. Both coordinates are given, so the queue gets 2 * 2 + 1 = 5 commands.
    v.Spawn(3, 1, 40, "Maximilianus-Bartholomew-The-Third", "Ada", 1, 2, 3, 4, 1397, 1114, false);
    EXPECT_EQ(std::string(v.identity.fatherName), "Maximilianus-Bartholomew-");  // 25 characters
    EXPECT_STREQ(v.identity.motherName, "Ada");
    EXPECT_EQ(v.identity.motherHeadLook, 4);
    EXPECT_EQ(v.identity.familyValue, 3);
    EXPECT_EQ(v.x, 1397);
    EXPECT_EQ(v.queue.Count(), 5);  // two stances per given coordinate, then the starting one
    EXPECT_STREQ(v.caption, "Nothing");

    // An empty mother's name drops the father too, with his looks, even though the record held
    // both parents a moment ago. Coordinates of 0 count as not given: the default x is used and
    // only the starting stance is queued.
    v.Spawn(3, 1, 40, "Bono", "", 1, 2, 3, 4, 0, 0, false);
    EXPECT_STREQ(v.identity.fatherName, "");
    EXPECT_EQ(v.identity.fatherBodyLook, 0);
    EXPECT_EQ(v.x, CVillager::kDefaultX);
    EXPECT_EQ(v.queue.Count(), 1);
}

TEST_F(VillagerSpawnerTest, TwinsAndAdultCopies) {
    CVillager& first = *g_VillagerManager.GetVillager(0);
    first.Spawn(8, 0, 40, "Bono", "Ada", 1, 2, 3, 4, 0, 0, false);
    CVillager& twin = *g_VillagerManager.GetVillager(1);
    twin.SpawnTwinOf(first);
    EXPECT_TRUE(twin.inUse);
    EXPECT_EQ(twin.identity.age, 40);
    EXPECT_EQ(twin.identity.gender, first.identity.gender);
    EXPECT_STREQ(twin.identity.motherName, "Ada");
    EXPECT_GE(twin.x, 1397);
    EXPECT_LT(twin.x, 1427);

    // The age is drawn from 460, 480, 500, 520 and 540, so the copy is made 40 times into the same
    // slot. These ages are above 340, which is why a copy of a jobless child of 40 has a job.
    for (int i = 0; i < 40; ++i) {
        CVillager& copy = *g_VillagerManager.GetVillager(2);
        copy.SpawnAdultCopyOf(first);
        ASSERT_GE(copy.identity.age, 460);
        ASSERT_LE(copy.identity.age, 540);
        ASSERT_EQ(copy.identity.age % 20, 0);
        EXPECT_STREQ(copy.identity.firstName, first.identity.firstName);
        EXPECT_TRUE(copy.career.HasJob());
    }
}

TEST_F(VillagerSpawnerTest, PreferenceLists) {
    CPreferenceList list;
    EXPECT_STREQ(list.GetLikesText(), "");
    // Topic 0 is a real topic, because an empty place is marked by -1 and not by 0.
    EXPECT_TRUE(list.Add(0));
    EXPECT_FALSE(list.Add(0));
    EXPECT_TRUE(list.Add(37));
    EXPECT_TRUE(list.Add(120));  // a topic without a name
    EXPECT_FALSE(list.Add(5));   // full
    EXPECT_EQ(list.AddRandom(), -1);
    // Topic 120 occupies a place but adds nothing to the text. The text starts with a space, and
    // removing the first topic leaves no stray comma.
    EXPECT_STREQ(list.GetLikesText(), " ants, sleeping");
    EXPECT_STREQ(list.GetDislikesText(), " ants, sleeping");
    EXPECT_TRUE(list.Remove(0));
    EXPECT_FALSE(list.Remove(0));
    EXPECT_STREQ(list.GetLikesText(), " sleeping");

    CPreferenceList likes, dislikes;
    // The likes are drawn first because the dislikes are chosen against them. Both lists are
    // reused, so each round must also replace the topics of the round before.
    for (int i = 0; i < 200; ++i) {
        likes.Randomize();
        dislikes.RandomizeExcluding(likes);
        for (int k = 0; k < 3; ++k)
            if (dislikes.Get(k) != -1) {
                ASSERT_FALSE(likes.Contains(dislikes.Get(k)));
            }
    }
}

// The three bands 0 to 31, 32 to 43 and 44 to 49 join without gap or overlap and together cover
// the looks 0 to 49 that a spawned villager may have.
TEST_F(VillagerSpawnerTest, LookBands) {
    for (int i = 0; i < 200; ++i) {
        const int32_t common = RandomLookCommon(), uncommon = RandomLookUncommon(), rare = RandomLookRare();
        ASSERT_TRUE(common >= 0 && common <= 31);
        ASSERT_TRUE(uncommon >= 32 && uncommon <= 43);
        ASSERT_TRUE(rare >= 44 && rare <= 49);
    }
}

TEST_F(VillagerSpawnerTest, GeneratedNamesFromTheLists) {
    CVillagerIdentity id;
    id.gender = 0;
    kivRandom::SetScript({0, 9, 50});  // index 1, family value 10, a list name
    id.GenerateName(-1);
    EXPECT_EQ(id.nameIndex, 1);
    EXPECT_EQ(id.familyValue, 10);
    EXPECT_STREQ(id.firstName, "Alex");
    id.gender = 1;
    // Only two draws are scripted, because a given family value uses none; -1 in the first call
    // cost a draw of its own.
    kivRandom::SetScript({156, 99});  // index 157, the family value is given
    id.GenerateName(33);
    EXPECT_EQ(id.familyValue, 33);
    EXPECT_STREQ(id.firstName, "Zodiac");
    // Empties the script so that no prepared draw is left for a later test.
    kivRandom::SetScript({});
}

}  // namespace
