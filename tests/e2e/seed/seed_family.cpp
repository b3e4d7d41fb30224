// Fills a user folder with a family, written by the game's own save code, so that the
// end-to-end checks start the game on a known household.
//
//   kiv_seed_family --out DIR [--slot N] [--name NAME] [--balance COINS] [--members N]
//                   [--paused] [--idle] [--nobody-home] [--parent-died] [--event-due]
//                   [--single] [--partner-search-due] [--groceries N] [--tutorial-done]
//                   [--tips-read] [--tutorial-step TIP] [--tray ITEM:COUNT]... [--jobless]
//                   [--tip-unread TIP]... [--generations N] [--no-letter-home] [--no-island-event] [--longest-names]
//                   [--first-female]
//   kiv_seed_family --read FILE
//
// DIR receives the settings file and the family's slot file under the game's file names
// (DIR is normally $XDG_DATA_HOME/KIV/kinhaven2). The family is already started (it has
// its first generation), so the game loads it as it stands. The same options seed the
// same household (names, looks, jobs) every time.
//
// Where a loaded villager stands is not saved: loading restarts every member with an
// activity of its own choosing and completes its first steps at once, so a member may
// stand anywhere its walks lead. With --idle every member weighs all its activities at
// zero, chooses nothing by itself, and so stands at the front door after loading (feet
// at world 1714, 1781) until the player moves it. With --parent-died the family
// is one parent, who has just died, and the children at home. With --single the first
// member brings up the others alone: no spouse, the rest are children. With --event-due
// the family's next island event is already due when it loads; with --partner-search-due
// its partner search is. With --groceries the tool tray holds N bags of groceries (a new
// family's tray holds one). With --tutorial-done every tip counts as shown, as after the whole
// tutorial: no tip comes up over the house, moves the view or deselects a villager.
// With --tips-read the tutorial and every other tip count as read,
// so no tip comes up over the screens. With --tutorial-step every tip is read but the
// confirmation of the tutorial's instruction TIP (an odd id, 1985..2011): the tutorial
// waits at that step, and the house offers to show its instruction again. --tray puts COUNT of the tool-tray item ITEM into
// the tray (once per option). With --jobless nobody has a job: a work shift holds one
// action for minutes, which a check that waits for the actions to change cannot use.
// --tip-unread leaves tip TIP unread after the others (once per option), so that the
// screen that shows it brings it up. With --generations N (2..30, needs --members 3 or
// more) the family's history has N generations, each after the first headed by the last
// child at home and the first generation's second parent: the family tree has N rows.
// With --no-letter-home no member writes a letter home in any run a check makes: a new
// family's first letter is due some minutes of play after it starts, and it comes up over
// the house whatever the player is doing; with --no-island-event no island event comes of
// itself either (a new family's first is due 900 s of play in). With --longest-names the family's name (the
// player's) and every member's first name are as long as the fields that take them allow
// (20 and 18 letters), in the widest letter of the game's fonts: the screens that show a
// name show the longest one they can meet.
//
// --read loads a family file through the game's own loader (no backup is tried) and
// prints what the checks look at, one "name value" a line (the tool tray as "tray ITEM:COUNT
// ..." over its nine slots, 0:0 for an empty one; "parents A B" as the household slots of
// the current generation's parents who are at home and alive, -1 for none; a line
// "member SLOT alive|dead YEARS FIRSTNAME" for each household member at home, followed by
// "job SLOT JOB" (its job, -1 none); "generations N" and a line "generation I FIRST SECOND"
// for each generation of the family history, its parents' names as the history keeps
// them ("-" for none); a line
// "object KIND placed|stored X Y DIRECTION" for each house object, in the list's order); it
// fails on a refused file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameData.h"
#include "core/theGameState.h"
#include "app/theGameWiring.h"
#include "core/theStatistics.h"
#include "core/theTipManager.h"
#include "engine/kivGlyph.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "screens/theVillagerScene.h"
#include "services/theGameFontGlyphs.h"
#include "villagers/CActivityRule.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"

namespace {

constexpr int kBackupSlotOffset = 20;  // the file of slot n + 20 holds slot n's previous save
constexpr int kGroceries = 4;          // the tray item a new family starts with

struct Options {
    std::string out;
    int slot = 1;
    std::string name = "Seedling";
    float balance = 250.0f;
    int members = 2;
    bool paused = false;
    bool idle = false;
    bool nobodyHome = false;
    bool parentDied = false;
    bool eventDue = false;
    bool single = false;
    bool partnerSearchDue = false;
    int groceries = 1;  // the bags of the first groceries item in the tray
    bool tutorialDone = false;
    bool tipsRead = false;
    int tutorialStep = 0;  // the instruction the tutorial waits at; 0 none
    bool jobless = false;
    bool noLetterHome = false;
    bool noIslandEvent = false;
    bool longestNames = false;
    bool firstFemale = false;  // the first member a woman (and a spouse a man)
    std::vector<int> unreadTips;
    int generations = 1;
    std::vector<std::pair<int, int>> tray;  // item, count
    std::string read;  // a family file to read back instead of seeding
};

// The letter that takes the most room in the game's fonts: the widest of each font's
// widest letters (it is the same letter in all four).
char WidestLetter() {
    char widest = 'A';
    int most = 0;
    for (const kivGlyphRecord* table : {kGlyphsSegoe24, kGlyphsSegoe24Bold, kGlyphsSegoe32Bold, kGlyphsSegoe36Bold})
        for (const kivGlyphRecord* g = table; g->code != 0; ++g) {
            const bool letter = (g->code >= 'A' && g->code <= 'Z') || (g->code >= 'a' && g->code <= 'z');
            if (letter && g->right - g->left > most) {
                most = g->right - g->left;
                widest = static_cast<char>(g->code);
            }
        }
    return widest;
}

bool IsInstruction(int tip) {
    return tip >= theTipManager::kFirstInstruction && tip <= theTipManager::kLastInstruction && tip % 2 == 1;
}

// Every tip read but the confirmation of instruction `tip`, which is the current step:
// written into the tips' saved block and read back, as a family saved there would be.
void WaitAtTutorialStep(int tip) {
    theTipManager& tips = theTipManager::Get();
    for (int t = theTipManager::kFirstTip; t <= theTipManager::kLastTip; ++t) tips.MarkShown(t);
    std::vector<uint8_t> block(theTipManager::kBlockSize);
    tips.Save(block);
    block[static_cast<size_t>(tip + 1 - theTipManager::kFirstTip) * theTipManager::kRecordSize] = 0;
    for (int i = 0; i < 4; ++i)
        block[theTipManager::kCurrentTipOffset + i] = static_cast<uint8_t>(static_cast<uint32_t>(tip) >> (8 * i));
    tips.Load(block);
}

// Tips read before are marked unread again, through the tips' saved block.
void LeaveUnread(const std::vector<int>& unread) {
    theTipManager& tips = theTipManager::Get();
    std::vector<uint8_t> block(theTipManager::kBlockSize);
    tips.Save(block);
    for (int tip : unread) block[static_cast<size_t>(tip - theTipManager::kFirstTip) * theTipManager::kRecordSize] = 0;
    tips.Load(block);
}

// Generations after the first: each headed by the last child at home, beside the first
// generation's second parent, with that child as its own.
void AddGenerations(int generations) {
    CVillager* spouse = g_VillagerManager.GetHouseholdMember(1);
    CVillager* head = nullptr;
    for (int slot = 2; slot < CVillagerManager::kHouseholdSlots; ++slot)
        if (g_VillagerManager.IsVillagerPresent(slot, false)) head = g_VillagerManager.GetHouseholdMember(slot);
    if (!spouse || !head) return;
    for (int g = 1; g < generations; ++g) {
        g_FamilyHistory.StartGenerationFrom(*head, head->slotIndex);
        g_FamilyHistory.AddSpouse(*head, *spouse);
        g_FamilyHistory.AddChild(*head);
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kiv_seed_family --out DIR [--slot 1..5] [--name NAME] [--balance COINS] "
                 "[--members 1..30] [--paused] [--idle] [--nobody-home] [--parent-died] [--event-due] [--single] "
                 "[--partner-search-due] [--groceries N] [--tutorial-done] [--tips-read] [--tutorial-step TIP] "
                 "[--tray ITEM:COUNT]... [--jobless] [--tip-unread TIP]... [--generations N] [--no-letter-home] [--no-island-event] "
                 "[--longest-names] [--first-female]\n"
                 "       kiv_seed_family --read FILE\n");
    return 2;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--paused") o.paused = true;
        else if (a == "--idle") o.idle = true;
        else if (a == "--nobody-home") o.nobodyHome = true;
        else if (a == "--parent-died") o.parentDied = true;
        else if (a == "--event-due") o.eventDue = true;
        else if (a == "--single") o.single = true;
        else if (a == "--partner-search-due") o.partnerSearchDue = true;
        else if (a == "--tutorial-done") o.tutorialDone = true;
        else if (a == "--tips-read") o.tipsRead = true;
        else if (a == "--jobless") o.jobless = true;
        else if (a == "--no-letter-home") o.noLetterHome = true;
        else if (a == "--no-island-event") o.noIslandEvent = true;
        else if (a == "--longest-names") o.longestNames = true;
        else if (a == "--first-female") o.firstFemale = true;
        else if (a == "--tray" && hasValue) {
            int item = 0, count = 0;
            if (std::sscanf(argv[++i], "%d:%d", &item, &count) != 2 || item < 1 || count < 1) return false;
            o.tray.emplace_back(item, count);
        }
        else if (a == "--read" && hasValue) o.read = argv[++i];
        else if (a == "--out" && hasValue) o.out = argv[++i];
        else if (a == "--slot" && hasValue) o.slot = std::atoi(argv[++i]);
        else if (a == "--name" && hasValue) o.name = argv[++i];
        else if (a == "--balance" && hasValue) o.balance = static_cast<float>(std::atof(argv[++i]));
        else if (a == "--members" && hasValue) o.members = std::atoi(argv[++i]);
        else if (a == "--groceries" && hasValue) o.groceries = std::atoi(argv[++i]);
        else if (a == "--tutorial-step" && hasValue) o.tutorialStep = std::atoi(argv[++i]);
        else if (a == "--tip-unread" && hasValue) {
            o.unreadTips.push_back(std::atoi(argv[++i]));
            if (o.unreadTips.back() < theTipManager::kFirstTip || o.unreadTips.back() > theTipManager::kLastTip)
                return false;
        }
        else if (a == "--generations" && hasValue) o.generations = std::atoi(argv[++i]);
        else return false;
    }
    if (!o.read.empty()) return o.out.empty();
    return !o.out.empty() && o.slot >= 1 && o.slot <= 5 && o.members >= 1 && o.members <= 30 && o.groceries >= 1 &&
           o.groceries <= 99 && (o.tutorialStep == 0 || IsInstruction(o.tutorialStep)) && o.generations >= 1 &&
           o.generations <= CFamilyHistory::kGenerations && (o.generations == 1 || (o.members >= 3 && !o.single && !o.parentDied)) &&
           o.name.size() <= static_cast<size_t>(theGameData::kFamilyNameMax);
}

// Two parents (a man and a woman of 25, the woman first with --first-female) and girls of
// 8 for the rest; one parent without a spouse when the parent has died or brings the
// children up alone.
void MakeHousehold(const Options& o) {
    const bool spouse = !o.parentDied && !o.single;
    for (int i = 0; i < o.members; ++i) {
        const int gender = i == 0 ? (o.firstFemale ? 1 : 0) : (i == 1 && spouse && o.firstFemale ? 0 : 1);
        const int age = i == 0 || (i == 1 && spouse) ? 500 : 160;
        const int slot = g_VillagerManager.SpawnVillager(-1, gender, age);
        CVillager* v = g_VillagerManager.GetHouseholdMember(slot);
        if (!v) continue;
        v->needs.upkeepStep = v->identity.age;
        if (o.idle)
            for (CActivityRule& rule : v->rules) rule.weight = 0;
        if (o.jobless) v->career.Clear();
        if (o.longestNames)
            std::snprintf(v->identity.firstName, sizeof v->identity.firstName, "%s",
                          std::string(theVillagerScene::kNameChars, WidestLetter()).c_str());
        if (i == 0) g_FamilyHistory.StartGeneration(*v);
        else if (i == 1 && spouse) g_FamilyHistory.AddSpouse(*g_VillagerManager.GetHouseholdMember(0), *v);
        else g_FamilyHistory.AddChild(*v);
    }
    // Dead on arrival: the game runs the death and its letter once the family is loaded.
    if (o.parentDied) g_VillagerManager.GetHouseholdMember(0)->needs.health = 0;
    if (!o.nobodyHome) return;
    for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot)
        g_VillagerManager.GetHouseholdMember(slot)->inUse = 0;
}

// The tray's groceries slot holds `bags` bags: its saved block (nine {item, count} pairs of
// little-endian words) with that count, loaded back.
void StackGroceries(int bags) {
    uint8_t block[CInventoryBar::kSlots * 8] = {};
    if (!g_inventoryBar.Save(block)) return;
    for (int slot = 0; slot < CInventoryBar::kSlots; ++slot) {
        uint8_t* pair = block + slot * 8;
        if (pair[0] != kGroceries || pair[1] || pair[2] || pair[3]) continue;
        pair[4] = static_cast<uint8_t>(bags);
        pair[5] = pair[6] = pair[7] = 0;
    }
    g_inventoryBar.Load(block);
}

bool CopyInto(const std::string& from, const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::path(folder) / std::filesystem::path(from).filename();
    std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "kiv_seed_family: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
    return !ec;
}

// The family file as the game would load it, then the figures the checks compare.
int ReadBack(const std::string& path) {
    ConnectSubsystems();
    theGameState* state = theGameState::GetInstance();
    state->SetDefaultSettings();
    const kivSaveFile::FileImage image = kivSaveFile::Inspect(path, kFamilyRecordSize);
    bool loaded = image.state == kivSaveFile::eFileState::Sound &&
                  state->LoadFamilyRecord(image.payload.data(), image.payload.size());
    if (loaded) {
        std::printf("family %s\n", state->familyName);
        std::printf("balance %.2f\ntray", static_cast<double>(theBankAccount::Get().GetBalance()));
        for (int slot = 0; slot < CInventoryBar::kSlots; ++slot) {
            const InventorySlot& s = g_inventoryBar.GetSlot(slot);
            std::printf(" %d:%d", s.item, s.count);
        }
        std::printf("\n");
        for (int id : {4, 5}) std::printf("achievement%d %d\n", id, theAchievements::Get().GetProgress(id));
        std::printf("next-island-event %u\n", static_cast<unsigned>(state->nextIslandEventTime));
        std::printf("adults %d\nparents", g_VillagerManager.CountAdults());
        const CFamilyGeneration* generation = g_FamilyHistory.GetCurrentGeneration();
        for (int i = 0; i < 2; ++i) {
            const CFamilyMemberEntry* parent = generation ? &generation->parents[i] : nullptr;
            const bool home = parent && parent->valid && g_VillagerManager.IsVillagerPresent(parent->slot, false) &&
                              g_VillagerManager.GetVillager(parent->slot)->IsAlive();
            std::printf(" %d", home ? parent->slot : -1);
        }
        std::printf("\n");
        for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot) {
            if (!g_VillagerManager.IsVillagerPresent(slot, false)) continue;
            const CVillager* v = g_VillagerManager.GetVillager(slot);
            std::printf("member %d %s %d %s\n", slot, v->IsAlive() ? "alive" : "dead", v->identity.age / 20,
                        v->identity.firstName);
            std::printf("job %d %d\n", slot, static_cast<int>(v->career.job));
        }
        const int generations = g_FamilyHistory.GetGenerationCount();
        std::printf("generations %d\n", generations);
        for (int g = 0; g < g_FamilyHistory.GetStoredGenerationCount(); ++g) {
            const CFamilyGeneration* one = g_FamilyHistory.GetGeneration(g);
            if (!one) continue;
            std::printf("generation %d", g);
            for (int i = 0; i < 2; ++i)
                std::printf(" %s", one->parents[i].valid && one->parents[i].firstName[0] ? one->parents[i].firstName : "-");
            std::printf("\n");
        }
        for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i) {
            const FurniturePlacedObject& o = g_furnitureManager.Object(i);
            std::printf("object %d %s %d %d %d\n", o.kind, o.IsPlaced() ? "placed" : "stored", o.x, o.y, o.direction);
        }
    } else {
        std::fprintf(stderr, "kiv_seed_family: %s could not be loaded%s%s\n", path.c_str(),
                     image.reason.empty() ? "" : ": ", image.reason.c_str());
    }
    theGameState::DestroyInstance();
    return loaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return Usage();
    if (o.longestNames) o.name.assign(theGameData::kFamilyNameMax, WidestLetter());
    if (!o.read.empty()) return ReadBack(o.read);
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    std::filesystem::permissions(o.out, std::filesystem::perms::owner_all, ec);

    ConnectSubsystems();
    theGameState* state = theGameState::GetInstance();
    // After the game state, whose making seeds the generator from the clock.
    kivRandom::Seed(20260101);
    state->SetDefaultSettings();
    state->ResetForNewGame();
    g_VillagerManager.Init();
    g_FamilyHistory.StartNewFamily();
    MakeHousehold(o);
    std::snprintf(state->familyName, sizeof state->familyName, "%s", o.name.c_str());
    theBankAccount::Get().SetBalance(o.balance);
    if (o.groceries > 1) StackGroceries(o.groceries);
    if (o.tutorialDone) {
        // Skipping keeps the welcome for the first look at the house; it counts as seen too.
        theTipManager& tips = theTipManager::Get();
        tips.SkipTutorial(true);
        for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) tips.MarkShown(tip);
    }
    if (o.paused) state->speedSetting += 999;
    if (o.eventDue) state->nextIslandEventTime = 0;
    // The play clock counts seconds from the family's start: this time is never reached.
    if (o.noLetterHome) state->nextLetterTime = 0xFFFFFFFFu;
    // Nor does an island event come of itself (a new family's first is due 900 s in).
    if (o.noIslandEvent) state->nextIslandEventTime = 0xFFFFFFFFu;
    // The game clock starts at 0 with the family: 1 is due as soon as the house runs.
    if (o.partnerSearchDue) state->partnerSearchTime = 1;
    if (o.tipsRead)
        for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) theTipManager::Get().MarkShown(tip);
    if (o.tutorialStep != 0) WaitAtTutorialStep(o.tutorialStep);
    if (!o.unreadTips.empty()) LeaveUnread(o.unreadTips);
    if (o.generations > 1) AddGenerations(o.generations);
    for (const auto& [item, count] : o.tray)
        if (!g_inventoryBar.AddItem(item, count)) {
            std::fprintf(stderr, "kiv_seed_family: the tray takes no %d of item %d\n", count, item);
            return 1;
        }
    // A family that has been started, as the end of the introduction leaves it: the
    // menu's Play goes on into its house.
    theStatistics::Get().SetWord(theStatistics::eStat_IdentityStamp, 1);

    state->currentSlot = o.slot;
    state->slotUsed[o.slot - 1] = 1;
    std::snprintf(state->slotNames[o.slot - 1], sizeof state->slotNames[0], "%s", o.name.c_str());
    const bool saved = state->SaveGame(o.slot) && state->SaveGame(0);
    bool copied = saved && CopyInto(state->GetSaveFilePath(o.slot), o.out) &&
                  CopyInto(state->GetSaveFilePath(0), o.out);
    // A slot seeded twice keeps the first family as its backup, as the game does.
    const std::string backup = state->GetSaveFilePath(o.slot + kBackupSlotOffset);
    if (copied && std::filesystem::exists(backup)) copied = CopyInto(backup, o.out);
    theGameState::DestroyInstance();
    if (!copied) {
        std::fprintf(stderr, "kiv_seed_family: the family could not be written\n");
        return 1;
    }
    std::printf("%s\n", o.out.c_str());
    return 0;
}
