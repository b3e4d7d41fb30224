// A household lives on the full repertoire: six villagers in the generated default house
// with every room built, patched with every spot code and use point the scripts name that
// the house itself lacks (furniture brings most of them in play), every upgrade owned, the
// game's command handlers and autonomy wired, on a fake clock that moves one second per
// update. Part of the time the next activity is drawn evenly among the registered ids, so
// every script runs.
//
// KIV_SOAK_SEED and KIV_SOAK_DAYS choose a different or longer run (default ten days).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "app/theGameWiring.h"
#include "core/theWalkMapUpgrades.h"
#include "services/theStringTable.h"
#include "activities/SocialScripts.h"
#include "tests/activities/ScriptTestSupport.h"
#include "tests/activities/WiredWorldTestSupport.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CVillagerCommand.h"
#include "villagers/CVillagerMovement.h"
#include "villagers/CVillagerLinks.h"
#include "world/CItemCatalog.h"

namespace kivtest {
namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Every id in the catalogue has its own script, and no stand-in is left.
TEST(ActivityRegistration, EveryCatalogueIdHasItsScript) {
    CActivityTable table;
    CActivityRegistrar r(table);
    RegisterScriptFiles(r);
    EXPECT_EQ(r.MissingIds(), std::vector<int>{});
    int registered = 0, empty = 0, withParam = 0;
    for (int id = 0; id < CActivityTable::kActivityCount; ++id) {
        registered += table.HasScript(id) ? 1 : 0;
        empty += table.HasScript(id) ? 0 : 1;
        withParam += table.TakesParameter(id) ? 1 : 0;
    }
    EXPECT_EQ(r.Rejected(), 0);
    EXPECT_EQ(registered, 388);
    EXPECT_EQ(empty, 23);
    EXPECT_EQ(withParam, 13);
    EXPECT_EQ(r.DistinctScripts(), 387);
    EXPECT_EQ(r.StandInIds(), std::vector<int>{});
}

// Ids the even draw leaves out: the body in repose (held until the life simulation lets it
// go) and the scripts that take a villager out of the house (farewell copy, special visitors).
bool LeftOutOfTheDraw(int id) { return id == 241 || id == 242 || id == 401 || id == 402; }

// Which objects each villager's use commands took and its release commands gave back,
// seen through the command handlers' table; the game's own handlers still do the work.
struct ObjectUseWatch {
    static inline CVillagerCommandHandlers::Handler use = nullptr, release = nullptr;
    static inline std::map<int, std::set<int32_t>> taken;  // slot -> object serials in use

    static void Use(CVillager& v, CVillagerCommand& c, uint32_t now) {
        use(v, c, now);
        taken[v.slotIndex].insert(c.a10);
    }
    static void Release(CVillager& v, CVillagerCommand& c, uint32_t now) {
        release(v, c, now);
        taken[v.slotIndex].erase(c.a10);
    }
    ObjectUseWatch() {
        CVillagerCommandHandlers& h = CVillagerCommandHandlers::Get();
        use = h.Start(eCommand::UseObject);
        release = h.Start(eCommand::ReleaseObject);
        h.Start(eCommand::UseObject) = &Use;
        h.Start(eCommand::ReleaseObject) = &Release;
        taken.clear();
    }
    ~ObjectUseWatch() {
        CVillagerCommandHandlers& h = CVillagerCommandHandlers::Get();
        h.Start(eCommand::UseObject) = use;
        h.Start(eCommand::ReleaseObject) = release;
        taken.clear();
    }
};

class HouseholdSoakTest : public ScriptWorldTest {
protected:
    void TearDown() override {
        StartNewFamily();
        UndoGameWiring();
        // The generated house goes with the soak: open ground, as every script test starts.
        const std::vector<uint8_t> open = CmapImage(kOpenCode);
        EXPECT_TRUE(g_WalkMap.LoadMapFromMemory(open.data(), open.size()));
        ScriptWorldTest::TearDown();
    }

    // The soak runs the whole game on its singletons: with the game's own parts plugged in,
    // every part of the family record starts afresh through the game's reset for a new
    // family, whatever earlier tests of this program left in them, and the soak leaves a
    // new family behind. Then what keeps its state outside the record: the draw that
    // every sitting shares.
    void StartNewFamily() {
        state->ResetForNewGame();
        ResetSitAWhileDuration();
    }

    static constexpr int kHousehold = 6;
    static constexpr int kSlots = 30;  // household slots, newborns included
    // A villager whose queue and feet stay unchanged this long counts as stuck. No command
    // of the repertoire budgets more than a few minutes (the longest poses and naps are
    // 60 s, a career shift stands in a few minutes), and a walk that cannot get on is given
    // up by the interpreter well within that.
    static constexpr int kStuckSeconds = 10 * 60;
    // A walk ends (arrives, or is given up) within the updates that three world widths take
    // at the slowest walking speed: a path through the house's doors to the far end of the
    // yard is about two widths long, and replanning around others adds less than one more.
    // Speeds are hundredths of a pixel per update.
    static constexpr int kWalkUpdates = 3 * CWalkMap::kWorldPixels * 100 / CVillagerMovement::kSlowSpeed;

    // The default house the build generates, every room built, when it is there; open
    // ground otherwise. Every walk-map spot code the scripts name and the house lacks gets
    // a small patch of its own on the lawn south of the house, a good way in from the
    // world's bottom edge: the trampoline's leaps land up to two body heights lower.
    void BuildHouse() {
        usesGeneratedHouse = g_WalkMap.LoadMapFromFile(std::string(KIV_HOUSE_DATA_DIR) + "/assets/cmap.dat");
        if (usesGeneratedHouse)
            for (const theWalkMapUpgrades::Rewrite& r : theWalkMapUpgrades::kRewrites)
                g_WalkMap.ReplaceKind(r.oldKind, r.newKind, r.blocked != 0, r.clearZone != 0, r.zoneFilter, r.spot);
        std::set<int> carried;
        WalkCell cell;
        for (int row = 1; row < CWalkMap::kSize; ++row)
            for (int column = 1; column < CWalkMap::kSize; ++column) {
                g_WalkMap.GetCell(row, column, cell);
                if (cell.spot && !cell.blocked) carried.insert(cell.spot);
            }
        std::set<eSpot> missing;
        for (const SpotRow& row : kSpotRows)
            if (row.spot != eSpot::None && !carried.count(Code(row.spot))) missing.insert(row.spot);
        int i = 0;
        for (eSpot spot : missing) {
            const int x = usesGeneratedHouse ? 160 + (i % 40) * 40 : 128 + (i % 14) * 128;
            const int y = usesGeneratedHouse ? 1840 + (i / 40) * 24 : 128 + (i / 14) * 128;
            MarkSpot(spot, x, y, 16, 16);
            ++i;
        }
        patchedCodes = static_cast<int>(missing.size());
        // One piece of furniture carrying every use point the scripts look for, with seats,
        // on the workshop floor (open ground when there is no house).
        PlaceObject({eSpot::Bed, eSpot::ToyBox, eSpot::MagazineRack, eSpot::LaundryBasket, eSpot::Radio, eSpot::Easel,
                     eSpot::ReadingSeat, eSpot::ChildrensBed, eSpot::Organising, eSpot::Seat19, eSpot::Seat20,
                     eSpot::Seat83, eSpot::Seat84},
                    1024, 1700);
        for (const CScriptUses& u : AllScriptUses())
            for (int item : u.items)
                if (!g_itemCatalog.IsOwned(item)) g_itemCatalog.OnItemBought(item);
    }

    bool usesGeneratedHouse = false;
    int patchedCodes = 0;

    void ExpectNoReservation(const CVillager& v, int update) {
        for (int e = 0; e < SpotBlocks::kReleased; ++e)
            EXPECT_NE(Entry(e), v.slotIndex) << "entry " << e << " still held by " << v.slotIndex << " after activity "
                                             << v.currentActivity << " at second " << update;
    }

    static void ExpectNeedsInRange(const CVillager& v) {
        const CVillagerNeeds& n = v.needs;
        EXPECT_TRUE(n.health >= 0 && n.health <= 100) << n.health;
        EXPECT_TRUE(n.energy >= 0 && n.energy <= 100) << n.energy;
        EXPECT_TRUE(n.happiness >= 0 && n.happiness <= 100) << n.happiness;
        EXPECT_TRUE(n.mood >= -500 && n.mood <= 500) << n.mood;
        EXPECT_TRUE(n.hunger >= 0 && n.hunger <= 100) << n.hunger;
        EXPECT_TRUE(n.dirtiness >= 0 && n.dirtiness <= 100) << n.dirtiness;
        EXPECT_TRUE(n.bladder >= 0 && n.bladder <= 100) << n.bladder;
    }
};

// What each script shows as the villager's caption once it has run, id by id over the
// whole table: the string ids it may show (one of them, when the script draws or looks at
// who runs it), or kKeeps for a script that names none and leaves the caption it finds.
constexpr int kKeeps = -1;
constexpr int kLiteral = -2;        // its own text, "Testing bevmac chunk"
constexpr int kFromParameter = -3;  // the string id in its parameter
struct CaptionRow {
    int id;
    int shown[8];  // ends at the first 0
};
constexpr CaptionRow kCaptionRows[] = {
    {0, {1823, 1829}},
    {1, {kLiteral}},
    {2, {151, 156}},
    {3, {153}},
    {4, {156}},
    {5, {177}},
    {6, {177}},
    {11, {178}},
    {12, {179}},
    {13, {179}},
    {17, {180}},
    {18, {181}},
    {19, {182}},
    {20, {183}},
    {21, {155, 195}},
    {22, {237}},
    {23, {192}},
    {24, {193}},
    {25, {221}},
    {26, {223}},
    {27, {223}},
    {28, {223}},
    {29, {223}},
    {30, {223}},
    {31, {223}},
    {32, {224}},
    {33, {225}},
    {34, {152}},
    {35, {226}},
    {36, {226}},
    {37, {227}},
    {38, {227}},
    {39, {227}},
    {40, {227}},
    {41, {227}},
    {42, {227}},
    {43, {1804}},
    {44, {228}},
    {45, {229}},
    {46, {231}},
    {47, {232}},
    {48, {233}},
    {49, {234}},
    {50, {222}},
    {51, {236}},
    {52, {237}},
    {53, {238}},
    {54, {238}},
    {55, {238}},
    {56, {240}},
    {57, {241}},
    {58, {343}},
    {59, {242}},
    {60, {242}},
    {61, {242}},
    {62, {154, 1971, 176}},
    {63, {154}},
    {64, {154}},
    {65, {154}},
    {66, {154}},
    {67, {154}},
    {68, {154}},
    {69, {154}},
    {70, {618}},
    {71, {345}},
    {72, {345}},
    {73, {619}},
    {74, {347}},
    {75, {348}},
    {76, {349}},
    {77, {1957}},
    {78, {215}},
    {79, {kKeeps}},
    {80, {1867}},
    {81, {247}},
    {82, {248}},
    {83, {331}},
    {84, {340}},
    {85, {243}},
    {86, {244, 245}},
    {87, {246}},
    {88, {1804}},
    {89, {332}},
    {90, {1697}},
    {91, {1696}},
    {92, {196}},
    {93, {1695}},
    {94, {184}},
    {95, {333, 334}},
    {96, {335}},
    {97, {336}},
    {98, {339}},
    {99, {337}},
    {100, {338}},
    {101, {249}},
    {102, {250}},
    {103, {251}},
    {104, {252}},
    {105, {253}},
    {106, {254}},
    {108, {256, 257}},
    {109, {258}},
    {110, {259}},
    {111, {260}},
    {112, {261}},
    {113, {262}},
    {114, {263}},
    {115, {264}},
    {116, {265}},
    {117, {266}},
    {118, {266}},
    {119, {266}},
    {120, {267}},
    {121, {268}},
    {122, {269}},
    {123, {270}},
    {124, {201}},
    {125, {271}},
    {126, {271}},
    {127, {271}},
    {128, {271}},
    {129, {70}},
    {130, {272}},
    {131, {239}},
    {132, {273}},
    {133, {274}},
    {134, {275}},
    {135, {276}},
    {136, {277}},
    {137, {278}},
    {138, {279}},
    {139, {280}},
    {140, {281}},
    {141, {282}},
    {142, {283}},
    {143, {284}},
    {144, {285}},
    {145, {286}},
    {146, {287}},
    {147, {194}},
    {148, {190}},
    {149, {289, 295}},
    {150, {290}},
    {151, {291}},
    {152, {292}},
    {153, {293}},
    {154, {294}},
    {155, {296}},
    {156, {297}},
    {157, {298}},
    {158, {299}},
    {159, {300}},
    {160, {301}},
    {161, {302}},
    {162, {kKeeps}},
    {163, {kKeeps}},
    {164, {303, 304}},
    {165, {303, 304}},
    {166, {303, 304}},
    {167, {303, 304}},
    {168, {303, 304}},
    {169, {305, 306, 307, 308, 309}},
    {170, {310}},
    {171, {311}},
    {172, {312}},
    {173, {313, 314}},
    {174, {315}},
    {175, {316}},
    {176, {317}},
    {181, {318}},
    {182, {319}},
    {183, {320}},
    {188, {321}},
    {189, {322}},
    {190, {323}},
    {191, {324, 325, 326}},
    {192, {245}},
    {193, {327}},
    {194, {329}},
    {195, {328}},
    {196, {244}},
    {201, {330}},
    {202, {330}},
    {203, {330}},
    {204, {583}},
    {205, {584}},
    {206, {585}},
    {207, {586}},
    {208, {587}},
    {209, {588}},
    {210, {589}},
    {211, {590}},
    {212, {591}},
    {213, {592}},
    {214, {593}},
    {215, {235}},
    {216, {594}},
    {217, {595}},
    {218, {596}},
    {219, {597}},
    {220, {598}},
    {221, {598}},
    {222, {599}},
    {223, {598}},
    {224, {629}},
    {225, {600}},
    {226, {601}},
    {227, {602}},
    {228, {603}},
    {229, {604}},
    {230, {605}},
    {231, {606}},
    {232, {607}},
    {233, {608}},
    {234, {609}},
    {235, {610}},
    {236, {611}},
    {237, {612}},
    {238, {614}},
    {239, {615}},
    {240, {616}},
    {241, {617}},
    {242, {630}},
    {243, {185}},
    {244, {186}},
    {245, {620}},
    {246, {621}},
    {247, {622}},
    {248, {623, 624, 625}},
    {249, {157}},
    {250, {170, 169}},
    {251, {171}},
    {252, {172}},
    {253, {173}},
    {254, {174, 175}},
    {255, {168}},
    {256, {158}},
    {257, {159}},
    {258, {167}},
    {259, {161, 160}},
    {260, {162}},
    {261, {163}},
    {262, {164}},
    {263, {165}},
    {264, {164}},
    {265, {366}},
    {266, {166}},
    {267, {341}},
    {268, {342}},
    {269, {354}},
    {270, {352}},
    {271, {353}},
    {272, {350}},
    {273, {351}},
    {274, {355}},
    {275, {356}},
    {276, {357}},
    {277, {358}},
    {278, {359}},
    {279, {360}},
    {280, {361}},
    {281, {362}},
    {282, {363}},
    {283, {364}},
    {284, {230}},
    {285, {189, 187, 188}},
    {286, {191}},
    {287, {365}},
    {288, {367}},
    {289, {368}},
    {290, {369}},
    {291, {370}},
    {292, {371}},
    {293, {372}},
    {294, {373}},
    {295, {374, 375, 376}},
    {296, {377, 378, 379}},
    {297, {380, 382, 381, 383}},
    {298, {384, 385}},
    {299, {386}},
    {300, {387}},
    {301, {388}},
    {302, {389}},
    {303, {390}},
    {304, {391}},
    {305, {204}},
    {306, {205}},
    {307, {206}},
    {308, {207}},
    {309, {207}},
    {310, {208}},
    {311, {208}},
    {312, {209}},
    {313, {210}},
    {314, {197}},
    {315, {214}},
    {316, {215}},
    {317, {215}},
    {318, {215}},
    {319, {219}},
    {320, {219}},
    {321, {218}},
    {322, {218}},
    {323, {220}},
    {324, {216}},
    {325, {217}},
    {326, {146}},
    {327, {146}},
    {328, {146}},
    {329, {146}},
    {330, {146}},
    {331, {146}},
    {332, {146}},
    {333, {146}},
    {334, {146}},
    {335, {146}},
    {336, {198}},
    {337, {198}},
    {338, {198}},
    {339, {198}},
    {340, {198}},
    {341, {198}},
    {342, {198}},
    {343, {198}},
    {344, {198}},
    {345, {198}},
    {346, {14}},
    {347, {407, 408, 409, 411, 412, 413, 414, 415}},
    {348, {199, 400}},
    {349, {200, 401}},
    {350, {402}},
    {351, {403}},
    {352, {404}},
    {353, {405}},
    {354, {406}},
    {355, {kKeeps}},
    {356, {1821}},
    {357, {1820}},
    {358, {631}},
    {359, {631, 632}},
    {360, {631, 632}},
    {361, {kFromParameter}},
    {362, {1969}},
    {363, {1970}},
    {364, {1966}},
    {365, {2494}},
    {366, {2503}},
    {368, {288}},
    {369, {2499}},
    {372, {1812, 1813, 1814}},
    {373, {1830}},
    {374, {1830}},
    {375, {2495}},
    {376, {1798, 1799, 1800, 1801, 1802, 1803, 1818}},
    {377, {2490, 2491, 2492}},
    {378, {1827}},
    {379, {1826}},
    {380, {2497}},
    {381, {kKeeps}},
    {382, {kKeeps}},
    {383, {kKeeps}},
    {384, {1878}},
    {385, {1879}},
    {386, {1880}},
    {387, {kKeeps}},
    {388, {1884}},
    {389, {2491}},
    {390, {627}},
    {391, {1868}},
    {392, {628}},
    {393, {238, 1888}},
    {394, {1890, 1889}},
    {395, {1889}},
    {396, {1891}},
    {397, {1894}},
    {398, {1865}},
    {399, {1866}},
    {400, {1869}},
    {401, {1225}},
    {402, {1226}},
    {403, {392}},
    {404, {393}},
    {405, {394}},
    {406, {395}},
    {407, {396}},
    {408, {397}},
    {409, {398}},
    {410, {3}},
};

// The scripts that find nothing to do in this test's house, in at least one of the six runs
// of each, and leave the villager as it was: no aerobics mat (3), no television on (58), no
// scale (70), no treadmill (73, 224), no pool (145, 146), no barbecue (218), no game
// machine (220..223), no towel rack (231, 234), no dryer (312), nothing to watch (387), and
// a busy villager's queue started again as it was (162, 163).
constexpr int kGivesUpHere[] = {3, 58, 70, 73, 145, 146, 162, 163, 218, 220, 221, 222, 223, 224, 231, 234, 312, 387};
// The scripts that leave the queue empty in at least one run: with no fish tank (225..228),
// no trash to take out (136) or the room they wish for built already (347) they clear it;
// for an idle villager these queue nothing of their own in this house and start the empty
// queue, which shows "Nothing" (69, 96, 162, 163, 243, 272, 350..354, 356).
constexpr int kClearsHere[] = {69, 96, 136, 162, 163, 225, 226, 227, 228, 243, 272, 347, 350, 351, 352, 353, 354, 356};

bool SameQueue(const CVillagerCommandQueue& a, const CVillagerCommandQueue& b) {
    for (int i = 0; i < CVillagerCommandQueue::kSlots; ++i)
        if (std::memcmp(&a.At(i), &b.At(i), sizeof(CVillagerCommand)) != 0) return false;
    return true;
}

// A script sets the caption when it runs, whatever the villager was busy with: the caption
// says what the queue now holds. A script that names none keeps the caption it found.
// Run for every registered id, by a grown-up of each gender and a child, idle and a minute
// into work of its own.
TEST_F(HouseholdSoakTest, EveryScriptShowsItsOwnCaptionOrKeepsTheOneItFound) {
    ConnectSubsystems();
    StartNewFamily();
    RegisterAll();
    BuildHouse();
    CScriptRecorder::Install(nullptr);
    static constexpr char kBefore[] = "what it was doing before";
    struct Who {
        int32_t age, gender;
        const char* name;
    };
    constexpr Who kWho[] = {{430, 1, "woman"}, {420, 0, "man"}, {120, 1, "child"}};
    const auto text = [](int stringId) { return std::string(theStringTable::GetString(stringId)).substr(0, 39); };
    std::set<int> covered, gaveUp, emptied;
    std::string wrong;
    const uint32_t start = PlayNow();
    for (const CaptionRow& row : kCaptionRows) {
        ASSERT_TRUE(covered.insert(row.id).second) << row.id;
        if (!g_ActivityTable.HasScript(row.id)) {
            wrong.append(" ").append(std::to_string(row.id)).append(" has no script;");
            continue;
        }
        CActivityParam parameter;
        if (row.id == 361) parameter = CActivityParam::FromInt(1808);
        if (row.id == 369) parameter = CActivityParam::FromInt(1681);
        if (row.id == 372) parameter = CActivityParam::FromInt(79);  // a kind not collected yet
        constexpr int kMessKind[] = {115, 121, 125, 129, 131};       // a sock, a wrapper, a weed, ...
        if (row.id >= 45 && row.id <= 49) parameter = CActivityParam::FromInt(kMessKind[row.id - 45]);
        std::vector<std::string> allowed;
        const bool keeps = row.shown[0] == kKeeps;
        for (int s : row.shown) {
            if (s == 0) break;
            if (s == kKeeps) allowed.push_back(kBefore);
            else if (s == kLiteral) allowed.push_back("Testing bevmac chunk");
            else if (s == kFromParameter) allowed.push_back(text(parameter.words[0]));
            else allowed.push_back(text(s));
        }
        for (const Who& who : kWho)
            for (bool busy : {false, true}) {
                SetPlayNow(start);
                AddVillager(1, 440, 1 - who.gender, 9, 1100, 1340);  // a partner for the social scripts
                CVillager& v = AddVillager(0, who.age, who.gender, 3, 1000, 1340);
                if (busy) {
                    v.PushPose(60, 0);
                    v.StartCommand();
                }
                v.SetCaption(kBefore);
                const CVillagerCommandQueue before = v.queue;
                kivRandom::Seed(1);  // each run draws alike, whatever ran before it
                v.StartActivity(row.id, parameter);
                // A script that found nothing to do (no place of its kind in this house)
                // leaves the villager as it was. One that leaves the queue empty leaves the
                // empty caption of a clear, or "Nothing" when it started the empty queue;
                // a script that keeps the caption it found must not have emptied a queue.
                const std::string run = std::to_string(row.id) + " (" + who.name + (busy ? ", busy" : ", idle") + ")";
                const bool untouched = SameQueue(before, v.queue) && std::string(v.caption) == kBefore;
                const bool cleared = v.queue.IsEmpty() && (v.caption[0] == '\0' ||
                                                           std::string(v.caption) == text(CVillager::kNothingString));
                if (untouched) gaveUp.insert(row.id);
                else if (cleared) emptied.insert(row.id);
                if (keeps && cleared && !before.IsEmpty())
                    wrong += " " + run + " emptied the queue but keeps its caption: \"" + v.caption + "\";";
                else if (!untouched && !cleared &&
                         std::find(allowed.begin(), allowed.end(), std::string(v.caption)) == allowed.end())
                    wrong += " " + run + ": \"" + v.caption + "\";";
                g_Environment.ResetEffects();
                std::fill(std::begin(state->spotReservations), std::end(state->spotReservations), -1);
                for (int slot = 0; slot < kSlots; ++slot) g_VillagerManager.GetVillager(slot)->ClearCommandQueue(true);
            }
    }
    for (int id = 0; id < CActivityTable::kActivityCount; ++id)
        if (g_ActivityTable.HasScript(id) && !covered.count(id))
            wrong.append(" ").append(std::to_string(id)).append(" has no row;");
    EXPECT_EQ(wrong, "");
    // Every other script finds what it needs in this house and runs to its caption in all
    // six runs; the ones named do as named in at least one.
    const auto list = [](const std::set<int>& ids) {
        std::string out;
        for (int id : ids) out.append(" ").append(std::to_string(id));
        return out;
    };
    EXPECT_EQ(list(gaveUp), list(std::set<int>(std::begin(kGivesUpHere), std::end(kGivesUpHere))));
    EXPECT_EQ(list(emptied), list(std::set<int>(std::begin(kClearsHere), std::end(kClearsHere))));
}

TEST_F(HouseholdSoakTest, SixVillagersLiveOnTheWholeRepertoire) {
    const int seed = EnvInt("KIV_SOAK_SEED", 2026);
    const int days = EnvInt("KIV_SOAK_DAYS", 10);
    ConnectSubsystems();
    StartNewFamily();
    kivRandom::Seed(static_cast<uint32_t>(seed));
    CScriptRecorder::Install(nullptr);  // the game never records
    const size_t logBefore = ReadLog().size();  // earlier suites may have logged a full queue
    RegisterAll();
    BuildHouse();
    std::vector<int> ids;
    for (int id = 0; id < CActivityTable::kActivityCount; ++id)
        if (g_ActivityTable.HasScript(id) && !LeftOutOfTheDraw(id)) ids.push_back(id);
    ASSERT_FALSE(ids.empty());

    // Ten days at the slowest ageing (one age unit every twenty minutes, 3.6 years a day):
    // two grown-ups with careers who stay and may have children, two elders who reach old
    // age within the ten days, two children who grow up and, without a job, leave home.
    // Age units are twentieths of a year.
    state->speedSetting = 20;
    const int ages[kHousehold] = {420, 460, 1060, 1090, 40, 120};
    for (int slot = 0; slot < kHousehold; ++slot)
        AddVillager(slot, ages[slot], slot % 2, 1 + slot * 7, 700 + slot * 60, 1340);  // along the hallway

    std::set<int> ran;
    int stillFor[kSlots] = {};
    int idleSince[kSlots], chosenAt[kSlots];
    std::fill(std::begin(idleSince), std::end(idleSince), -1);
    std::fill(std::begin(chosenAt), std::end(chosenAt), -1);
    int second = 0;
    int lastLived = 0;
    // Watch the game's chooser without changing what it does.
    const auto chooser = CVillagerLinks::Get().chooseAutonomousActivity;
    ASSERT_TRUE(chooser);
    CVillagerLinks::Get().chooseAutonomousActivity = [&](CVillager& v) {
        if (v.slotIndex >= 0 && v.slotIndex < kSlots) chosenAt[v.slotIndex] = second;
        chooser(v);
    };
    // Playing in the grass, exercising outdoors and a tantrum.
    const std::string pushupCaptions[] = {theStringTable::GetString(1867), theStringTable::GetString(332),
                                          theStringTable::GetString(358)};
    constexpr int32_t kPushupsAnim = TraitsOf(eCommand::Pushups).animation;
    ObjectUseWatch objects;
    std::set<int32_t> releasesQueued[kSlots];  // objects a queued release command names
    bool wasBusy[kSlots] = {};
    int walkFor[kSlots] = {}, walkQueue[kSlots] = {};
    eCommand walkCommand[kSlots] = {};
    int longestWalk = 0;
    const auto noteReleases = [&](const CVillager& v) {
        for (int i = 0; i < CVillagerCommandQueue::kSlots && v.queue.At(i).id != eCommand::Empty; ++i)
            if (v.queue.At(i).id == eCommand::ReleaseObject) releasesQueued[v.slotIndex].insert(v.queue.At(i).a10);
    };
    int lastCount[kSlots] = {};
    WorldPoint lastFeet[kSlots] = {};
    const auto begin = std::chrono::steady_clock::now();
    const int seconds = days * 24 * 3600;
    uint32_t now = PlayNow();
    const uint32_t kFirstNow = now;  // deadlines lie after it; limits not yet started are small
    for (second = 0; second < seconds && !HasFailure(); ++second) {
        SetPlayNow(++now);
        // The player keeps the pantry stocked; the life simulation does the rest: ageing,
        // upkeep, births and deaths.
        if (second % 3600 == 0) SetFood(1000);
        CLifeSimulation::AdvanceAges(false);
        CLifeSimulation::UpkeepHousehold();
        int anyone = 0;
        for (int slot = 0; slot < kSlots; ++slot) anyone += g_VillagerManager.GetVillager(slot)->IsPresent() ? 1 : 0;
        if (anyone > 0) lastLived = second;
        for (int slot = 0; slot < kSlots; ++slot) {
            CVillager& v = *g_VillagerManager.GetVillager(slot);
            if (!v.IsPresent()) continue;
            if (v.IsQueueEmpty() && RandomInt(2) == 0) {
                // Half the time an idle villager takes an even draw over every id; else
                // the game's own chooser picks, as it does in play.
                const int id = ids[RandomInt(static_cast<int>(ids.size()))];
                v.StartActivity(id, CActivityParam{});
                ran.insert(id);
            }
            // Busy now, or since this villager's last update (another one may have cleared it).
            const bool busy = wasBusy[slot] || !v.IsQueueEmpty();
            const int before = v.currentActivity;
            noteReleases(v);
            v.Update();
            noteReleases(v);
            wasBusy[slot] = !v.IsQueueEmpty();
            if (busy && v.IsQueueEmpty()) {
                ExpectNoReservation(v, second);
                // Every queued release of an object this villager took has run (a release
                // whose use never ran is left alone by design).
                for (int32_t serial : releasesQueued[slot])
                    EXPECT_EQ(ObjectUseWatch::taken[slot].count(serial), 0u)
                        << "villager " << slot << " still holds object " << serial << " after activity " << before
                        << " at second " << second;
                releasesQueued[slot].clear();
            }
            // A timed head ends within one update of its limit.
            const CVillagerCommand& head = v.queue.Head();
            if (head.id != eCommand::Empty && head.a14 != CVillagerCommand::kFinished && head.a14 >= kFirstNow) {
                EXPECT_LE(now, head.a14 + 1)
                    << "villager " << slot << " command " << head.id << " outlived its limit in " << v.currentActivity;
            }
            // A walk arrives, or is given up, within its bound.
            const bool sameWalk =
                IsWalkCommand(head.id) && head.id == walkCommand[slot] && v.queue.Count() == walkQueue[slot];
            walkFor[slot] = sameWalk ? walkFor[slot] + 1 : IsWalkCommand(head.id) ? 1 : 0;
            walkCommand[slot] = head.id;
            walkQueue[slot] = v.queue.Count();
            longestWalk = std::max(longestWalk, walkFor[slot]);
            EXPECT_LE(walkFor[slot], kWalkUpdates) << "villager " << slot << " walks on in " << v.currentActivity;
            if (v.currentActivity != before && !v.IsQueueEmpty()) ran.insert(v.currentActivity);
            // An idle villager's chooser runs again within two game seconds (whether or
            // not it finds anything to do).
            if (!v.IsQueueEmpty())
                idleSince[slot] = -1;
            else if (idleSince[slot] < 0 || chosenAt[slot] >= idleSince[slot])
                idleSince[slot] = std::max(second, chosenAt[slot]);
            if (idleSince[slot] >= 0) {
                EXPECT_LE(second - idleSince[slot], 2) << "villager " << slot << " waits for its chooser";
            }
            // Push-ups are played only under the caption of a script that plays them: never
            // under a caption left over from an earlier activity (the groceries put away).
            if (head.id == eCommand::Pushups || (head.id == eCommand::PlayAnim && head.a1 == kPushupsAnim)) {
                const std::string caption = v.caption;
                EXPECT_TRUE(caption == pushupCaptions[0] || caption == pushupCaptions[1] ||
                            caption == pushupCaptions[2])
                    << "villager " << slot << " does push-ups under \"" << caption << "\" in " << v.currentActivity
                    << " at second " << second;
            }
            ExpectNeedsInRange(v);
            const WorldPoint feet = v.GetFeetPos();
            EXPECT_TRUE(feet.x >= 0 && feet.x < CWalkMap::kWorldPixels && feet.y >= 0 &&
                        feet.y < CWalkMap::kWorldPixels)
                << "villager " << slot << " at (" << feet.x << ", " << feet.y << ") during " << v.currentActivity;
            const int count = v.queue.Count();
            const bool still = count > 0 && count == lastCount[slot] && feet.x == lastFeet[slot].x &&
                               feet.y == lastFeet[slot].y;
            // A body in repose lies until the life simulation lets it go.
            const bool lying = v.currentActivity == CLifeSimulation::kReposeActivity || v.needs.health <= 0;
            stillFor[slot] = still && !lying ? stillFor[slot] + 1 : 0;
            EXPECT_LE(stillFor[slot], kStuckSeconds) << "villager " << slot << " stuck in " << v.currentActivity;
            lastCount[slot] = count;
            lastFeet[slot] = feet;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(ReadLog().find("Command queue of villager", logBefore), std::string::npos)
        << "a push was lost to a full queue";

    int present = 0, living = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const CVillager& v = *g_VillagerManager.GetVillager(slot);
        present += v.IsPresent() ? 1 : 0;
        living += v.IsPresent() && v.needs.health > 0 ? 1 : 0;
    }
    std::string never;
    for (int id : ids)
        if (!ran.count(id)) never.append(" ").append(std::to_string(id));
    // Over the ten days of the default run the household carries on through its births;
    // longer runs may see it die out under the ageing rules.
    if (days <= 10) {
        EXPECT_EQ(lastLived + 1, seconds) << "the house was empty from second " << lastLived + 1;
    }
    std::printf(
        "soak: %s house (%d spot codes added), seed %d, %d game days, %zu of %zu ids ran, %.1f s wall, %d present (%d "
        "living) at the end, the house empty from second %d, the longest walk %d updates (bound %d)\n  never ran:%s\n",
        usesGeneratedHouse ? "the generated" : "an open-ground", patchedCodes, seed, days, ran.size(), ids.size(), wall,
        present, living, lastLived + 1, longestWalk, kWalkUpdates, never.empty() ? " none" : never.c_str());
}

}  // namespace
}  // namespace kivtest

