/*
 * Turns a table of animations, written as short text, into the villager animation files, and
 * writes the pet point file beside them. Each row passes through AddPlanned, which opens a record
 * in a freshly made animation library and parses the frame text into it. The library is saved only
 * when every row has parsed, and the pet points are written only after that save has succeeded. A
 * false result can therefore mean that none or only some of the files were renewed.
 */
#include "AnimationPlan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ArtCanvas.h"
#include "PetArt.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CPetAnimTable.h"

namespace artgen {

// Poses: 0..31 walks (8 frames per facing NE, SE, SW, NW; frames 2 and 6 stand), 32..35
// bending down (NW), 36..39 arms up facing away, 40..43 reaching forward NE/SE/SW/NW,
// 44 both arms up, 45 one arm up, 46 hands at the head, 47/49 sitting on the floor NE/NW,
// 48 sitting facing the viewer, 50..53 on a chair NE/NW (50 and 52 a hand to the mouth),
// 54/55 lying SE/SW. Heads: 0 NE, 1 SE, 2 SW, 3 NW, 4 SE looking down, 5 front, 6 SW eyes
// closed, 7 looking up, 8 NE, 9 SW eyes closed, 10 NW, 11 front eyes closed.
// name, mode, speed, frames
constexpr AnimationPlanRow kAnimationPlan[] = {
    {"AbsolutelyNot", 1, 0.20f, "46/1/6 46/2/6 46/1/6 46/2/6"},
    {"BentUpStill", 0, 0.10f, "34/-2/3"},
    {"CheckingAbove", 2, 0.08f, "41/7/1 36/-1/4 42/7/2"},
    {"CheckingFloor", 2, 0.08f, "32/-2/3 33/-2/3 34/-2/3"},
    {"Crunches", 2, 0.15f, "54/1/1 48/5/6"},
    {"Dance1", 1, 0.13f, "44/5/6 41/1/1 45/5/6 42/2/2"},
    {"Dance2", 1, 0.13f, "46/5/6 44/7/6 46/5/6 2/0/0"},
    {"Dance3", 1, 0.15f, "10/1/1 44/5/6 18/2/2 44/5/6"},
    {"Dance4", 1, 0.12f, "41/1/1 40/0/0 43/3/3 42/2/2"},
    {"Dance5", 1, 0.14f, "45/5/6 46/5/6 44/7/6 46/11/6"},
    {"Dizzy", 1, 0.12f, "10/4/1 18/6/2 10/11/1 18/9/2"},
    {"EmbraceE", 0, 0.10f, "41/1/1"},
    {"EmbraceW", 0, 0.10f, "42/2/2"},
    {"FaceEast", 0, 0.10f, "10/1/1"},
    {"FaceWest", 0, 0.10f, "18/2/2"},
    {"FallAsleep", 0, 0.05f, "48/5/6 48/4/6 48/11/6"},
    {"GettingNE", 2, 0.08f, "40/0/0 36/8/0 37/8/0"},
    {"GettingNW", 2, 0.08f, "43/3/3 36/10/3 39/10/3"},
    {"GoRoundCW", 1, 0.18f, "2/0/0 10/1/1 18/2/2 26/3/3"},
    {"HandUpSouth", 0, 0.10f, "45/5/6"},
    {"HaveToPeeNW", 1, 0.22f, "26/3/3 27/3/3 26/3/3 31/3/3"},
    {"HaveToPeeW", 1, 0.22f, "18/2/2 19/2/2 18/6/2 23/2/2"},
    {"HeadDown", 0, 0.10f, "10/4/1"},
    {"HeadDownSE", 0, 0.10f, "10/4/1"},
    {"HeadDownSW", 0, 0.10f, "18/6/2"},
    {"HeadUpDown", 2, 0.08f, "46/7/6 46/5/6 46/11/6"},
    {"HeadUpEyeCloseE", 0, 0.10f, "10/7/1 10/11/1"},
    {"HeadUpEyeCloseNE", 0, 0.10f, "2/8/0"},
    {"HeadUpEyeCloseNW", 0, 0.10f, "26/10/3"},
    {"HeadUpEyeCloseW", 0, 0.10f, "18/7/2 18/9/2"},
    {"HeadUpOpenE", 0, 0.10f, "10/7/1"},
    {"HeadUpOpenEW", 2, 0.06f, "10/7/1 46/7/6 18/7/2"},
    {"HeadUpOpenW", 0, 0.10f, "18/7/2"},
    {"Headache", 2, 0.07f, "46/11/6 46/6/6 46/11/6 46/4/6"},
    {"Itchy", 1, 0.18f, "46/4/6 45/6/6 46/11/6 45/4/6"},
    {"JumpingJacks", 1, 0.16f, "44/5/6 2/-1/1 44/5/6 10/5/1"},
    {"Knocking", 2, 0.20f, "37/-1/4 38/-1/4 39/-1/4"},
    {"Lie SE", 0, 0.10f, "54/1/1"},
    {"LookingAround", 2, 0.05f, "10/1/1 10/5/1 18/5/2 18/2/2"},
    {"LyingInBedE", 0, 0.10f, "54/11/1"},
    {"MartialArtsNE", 1, 0.16f, "40/0/0 37/0/0 3/0/0 36/8/0"},
    {"MartialArtsNW", 1, 0.16f, "43/3/3 39/3/3 27/3/3 36/10/3"},
    {"MoonwalkNE", 1, 0.0f, "23/2/2 22/-1/2 21/-1/2 20/-1/2 19/-1/2 18/-1/2 17/-1/2 16/-1/2"},
    {"MoonwalkNW", 1, 0.0f, "15/1/1 14/-1/1 13/-1/1 12/-1/1 11/-1/1 10/-1/1 9/-1/1 8/-1/1"},
    {"Reaching SE", 0, 0.10f, "41/1/1"},
    {"Reaching SW", 0, 0.10f, "42/2/2"},
    {"ReachingNE", 2, 0.08f, "40/0/0 2/0/0"},
    {"ReachingNW", 2, 0.08f, "43/3/3 26/3/3"},
    {"ReachingSE", 2, 0.08f, "41/1/1 41/4/1"},
    {"ReachingSW", 2, 0.08f, "42/2/2 42/6/2"},
    {"RestingLegsE", 1, 0.05f, "51/8/0 51/0/0"},
    {"RestingLegsW", 1, 0.05f, "53/10/3 53/3/3"},
    {"ScaredSitting", 1, 0.25f, "48/7/6 48/5/6"},
    {"ShowingOffDress", 1, 0.12f, "10/1/1 46/5/6 18/2/2 45/5/6"},
    {"Sigh", 2, 0.06f, "10/5/1 10/4/1 10/11/1"},
    {"SitChairEHeadUp", 0, 0.10f, "51/8/0"},
    {"SitChairELookDown", 0, 0.10f, "51/0/0"},
    {"SitChairWHeadUp", 0, 0.10f, "53/10/3"},
    {"SitChairWLookDown", 0, 0.10f, "53/3/3"},
    {"SitHeadUpEyeOpenE", 0, 0.10f, "47/8/0"},
    {"SitHeadUpEyeOpenW", 0, 0.10f, "49/10/3"},
    {"SitSHeadDown", 0, 0.10f, "48/11/6"},
    {"SittingDownW", 0, 0.12f, "26/3/3 53/3/3"},
    {"SleepNE", 1, 0.03f, "54/11/1 54/11/1 54/6/1"},
    {"SleepNW", 1, 0.03f, "55/9/2 55/9/2 55/6/2"},
    {"SoreThroat", 2, 0.08f, "46/5/6 46/4/6"},
    {"StandNEHeadMove", 2, 0.05f, "2/0/0 2/8/0"},
    {"StandNWHeadMove", 2, 0.05f, "26/3/3 26/10/3"},
    {"StandStillN", 0, 0.10f, "36/8/4"},
    {"StandStillNE", 0, 0.10f, "2/0/0"},
    {"StandStillNW", 0, 0.10f, "26/3/3"},
    {"StomAcheSit", 2, 0.06f, "48/4/6 48/11/6"},
    {"StompingE", 1, 0.25f, "8/1/1 10/1/1 12/1/1 10/1/1"},
    {"StompingW", 1, 0.25f, "16/2/2 18/2/2 20/2/2 18/2/2"},
    {"Sweeping", 2, 0.10f, "43/3/3 32/3/3 33/3/3"},
    {"SwingArm", 2, 0.12f, "45/5/6 46/5/6"},
    {"ThrillerDanceN", 1, 0.14f, "36/8/4 37/10/4 38/8/4 39/10/4"},
    {"TwirlCW", 1, 0.27142859f, "2/0/0 10/1/1 18/2/2 26/3/3"},
    {"UnrestfulSleepE", 1, 0.06f, "54/11/1 54/1/1 54/11/1 54/4/1"},
    {"UnrestfulSleepW", 1, 0.06f, "55/9/2 55/2/2 55/9/2 55/6/2"},
    {"WashHair", 2, 0.16f, "46/11/6 44/11/6"},
    {"WaveAtPlayer", 2, 0.14f, "45/5/6 44/5/6"},
    {"WorkingSouth", 2, 0.10f, "46/4/6 48/4/6"},
    {"ZelwinDance", 1, 0.14f, "44/5/6 41/1/1 45/5/6 42/2/2 46/7/6 43/3/3"},
};
// Taken from the array itself, so a new row is picked up by the loop below without a number to
// keep in step.
constexpr int kAnimationPlanCount = static_cast<int>(sizeof kAnimationPlan / sizeof kAnimationPlan[0]);
// The built-in animations and the planned ones share one library, so too many rows stop the build
// here instead of failing while the data is generated.
static_assert(kAnimationPlanCount + CAnimationLibrary::kBuiltInCount <= CAnimationLibrary::kMaxRecords);

namespace {

// Adds the record first and fills it afterwards. A row that fails halfway leaves its unfinished
// record in the library, so the caller must not save after a false result.
bool AddPlanned(CAnimationLibrary& lib, const AnimationPlanRow& row) {
    const int32_t id = lib.AddAnimation(row.name, row.mode, row.speed);
    CAnimation* a = lib.GetAnimation(id);
    // Without a record there is nothing to put frames into, so the row counts as failed.
    if (!a) return false;
    const char* p = row.frames;
    while (*p) {
        int pose = 0, head = 0, facing = 0, used = 0;
        // The %n does not count towards sscanf's result, so 3 means a whole triple was read, and
        // `used` tells how many characters it took. In "41/7/1 36/-1/4" the first pass reads 41,
        // 7, 1 with used = 6, the second 36, -1, 4 with used = 7. %d accepts the sign of the
        // negative head codes.
        if (std::sscanf(p, " %d/%d/%d%n", &pose, &head, &facing, &used) != 3) {
            std::fprintf(stderr, "bad frame list of %s\n", row.name);
            return false;
        }
        // Tested before the frame is added: a row of exactly kAnimMaxFrames frames passes, and one
        // more fails the row instead of being cut short.
        if (a->frameCount >= kAnimMaxFrames) return false;
        a->AddFrame(pose, head, facing);
        // Steps over the triple and then over the blanks behind it, so a trailing blank ends the
        // list instead of being parsed as a broken triple.
        p += used;
        while (*p == ' ') ++p;
    }
    // An empty frame text never enters the loop and is refused here.
    return a->frameCount > 0;
}

}  // namespace

bool WriteAnimationFiles(const std::string& assetsDir) {
    // MakeFolders creates the folder a file lies in, not the file, so a file name has to be
    // appended to reach assetsDir itself.
    if (!MakeFolders(assetsDir + "/anims.dat")) return false;
    // The library on the heap: its records and link points are large.
    auto* lib = new CAnimationLibrary();
    lib->ApplyBuiltInLinkPoints();
    bool ok = true;
    // Stops at the first bad row. The save below is then skipped, and animation files from an
    // earlier run stay as they are.
    for (int i = 0; i < kAnimationPlanCount && ok; ++i) ok = AddPlanned(*lib, kAnimationPlan[i]);
    ok = ok && lib->SaveToFiles(assetsDir + "/anims.dat", assetsDir + "/animpts.dat");
    delete lib;

    // The pet table shares nothing with the villager library. It is built and encoded even after a
    // failure above, but its bytes are then not written.
    auto* pets = new CPetAnimTable();
    pets->ApplyDefaultPoints(kPetCellW, kPetCellH);
    // The encoded bytes are held in a vector of their own, so the table can be deleted before they
    // are written.
    const std::vector<uint8_t> points = pets->EncodeAnimPoints();
    delete pets;
    return ok && WriteBytes(assetsDir + "/petanimpts.dat", points.data(), points.size());
}

}  // namespace artgen
