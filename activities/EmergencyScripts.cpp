// Reactions to household emergencies: the villager runs to the trouble, panics, waves at
// the player and stares at the floor. They repair nothing; the fixes are their own
// activities.
#include "activities/ActivityScripts.h"
#include "activities/CScript.h"
#include "activities/theActivityIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"

namespace {

// Builds the scripts that villagers play when something in the house breaks or catches fire. Each
// activity makes a CScript for its villager, adds a caption, walks, sounds, poses and animations
// in the order they should play, and hands the whole over with Start. Random lengths and offsets
// are drawn while the script is built, so they are settled before the first step. The shower and
// toilet scenes each have one body serving two bathrooms, with thin wrappers that choose which.
// The registration function at the end ties the activities to their ids, and the tables list the
// resources the scripts name.
inline int32_t R(int32_t n) { return CScript::R(n); }

// Both are walking speeds: kHurry for a brisk approach, kRun for the more urgent legs.
constexpr int kHurry = 240;
constexpr int kRun = 350;

// Voice sounds, female first; any gender but 0 counts as female here.
int Voice(const CVillager* v, int female, int male) { return v->identity.gender != 0 ? female : male; }

void LookDown(CScript& s) {
    s.Anim("HeadDownSE", 1);
    s.Anim("HeadDownSW", 1);
}

void Jumps(CScript& s, int times, int32_t height) {
    for (int i = 0; i < times; ++i) s.Jump(height);
}

// The two offsets are drawn in separate statements because C++ leaves the evaluation order of
// function arguments open. Written inside the WalkTo call, x and y could swap draws between
// compilers.
void WalkAround(CScript& s, int32_t x, int32_t rx, int32_t y, int32_t ry, int32_t speed) {
    const int32_t dx = R(rx);
    const int32_t dy = R(ry);
    s.WalkTo(x + dx, y + dy, speed);
}

void ActivityReactOvenFire(CVillager* v) {
    CScript s(v);
    s.Caption(eString_FreakOutKitchenFire);
    s.WalkToSpot(eSpot::Oven, kRun);
    s.Sound(Voice(v, eSound_Ohwoman2, eSound_Ohman10));
    // The pose lasts 1 or 2, drawn separately from the one before the last jumps.
    s.Pose(13, 1 + R(2));
    s.Sound(Voice(v, eSound_Ohwoman2, eSound_Ohman10));
    Jumps(s, 3, 15);
    s.WalkToSpot(eSpot::Extinguisher, kRun);
    s.Anim("WaveAtPlayer", 3);
    s.WalkToSpot(eSpot::Oven, kRun);
    s.Anim("WaveAtPlayer", 3);
    s.Pose(13, 1 + R(2));
    Jumps(s, 3, 15);
    s.WalkToSpot(eSpot::Oven);
    s.WalkToSpot(eSpot::Oven, kRun);
    s.Start();
}

void ActivityReactKitchenSinkLeak(CVillager* v) {
    CScript s(v);
    s.Caption(eString_FreakOutKitchenSinkLeak);
    s.WalkToSpot(eSpot::KitchenSink, kHurry);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    LookDown(s);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    LookDown(s);
    s.Anim("CheckingFloor", 2);
    s.Anim("WaveAtPlayer", 3);
    s.WalkToSpot(eSpot::SnackCorner);
    s.WalkToSpot(eSpot::KitchenSink, kHurry);
    s.Bend(2);
    s.WalkToSpot(eSpot::Worktop, kHurry);
    s.TwirlCW(3);
    Jumps(s, 2, 10);
    s.WalkToSpot(eSpot::KitchenSink, kHurry);
    s.TwirlCW(3);
    s.Pose(23, 1);
    s.Bend(1);
    s.Anim("CheckingFloor", 2);
    s.Bend(3);
    LookDown(s);
    s.Start();
}

void ActivityReactBathroomSinkLeak(CVillager* v) {
    CScript s(v);
    s.Caption(eString_FreakOutBathroomSinkLeak);
    s.WalkToSpot(eSpot::BathroomDoor, kHurry);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    s.Pose(12, 2);
    s.WalkToSpot(eSpot::BathroomSink1, kRun);
    s.Pose(23, 1);
    s.Pose(1, 1);
    s.Anim("CheckingFloor", 2);
    LookDown(s);
    s.Anim("WaveAtPlayer", 3);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    LookDown(s);
    s.Anim("CheckingFloor", 2);
    s.WalkToSpot(eSpot::BathroomDoor, kRun);
    s.TwirlCW(3);
    Jumps(s, 2, 10);
    s.Sound(Voice(v, eSound_Ohwoman7, eSound_Ohman8));
    s.Anim("WaveAtPlayer", 3);
    s.WalkToSpot(eSpot::BathroomSink1, kRun);
    s.Anim("CheckingFloor", 2);
    s.Bend(3);
    LookDown(s);
    s.Start();
}

// The shower downstairs goes by zones, the second bathroom's by points around it.
struct ShowerScene {
    eSpot doorSpot;  // 0: the point below
    // One range serves both axes. For kShowerUp, 994 and 511 with range 3 give x from 994 to 996
    // and y from 511 to 513.
    int32_t doorX, doorRange, doorY;
    int doorSpeed;
    int doorPose;
    eSpot showerZone;  // 0: the point below
    int32_t showerX, showerY;
    // Again shared by x and y: 1135 and 357 with range 10 end at 1144 and 366 at most.
    int showerRange;
    // The stop between the two visits to the shower, always a spot and never a point, so it must
    // not be None.
    eSpot sinkZone;
    int returnSpeed;
};
// The zero coordinates and ranges are never read here, since both spots are set and a spot wins
// over its point.
constexpr ShowerScene kShowerDown{eSpot::BathroomDoor,  0,     0, 0, kHurry, 12, eSpot::ShowerFront, 0, 0, 0,
                                  eSpot::BathroomSink1, kHurry};
constexpr ShowerScene kShowerUp{eSpot::None,          994, 3, 511, kRun, 10, eSpot::None, 1135, 357, 10,
                                eSpot::BathroomSink3, kRun};

// The speed is a parameter because the two visits differ: the first is always at kRun, the second
// at the scene's returnSpeed, 240 downstairs and 350 upstairs.
void WalkToShower(CScript& s, const ShowerScene& scene, int speed) {
    if (scene.showerZone != eSpot::None)
        s.WalkToSpot(scene.showerZone, speed);
    else
        WalkAround(s, scene.showerX, scene.showerRange, scene.showerY, scene.showerRange, speed);
}

// Plays one sequence for both bathrooms: door, shower, sink, shower again. Whatever differs
// between them belongs in ShowerScene, so a change to the steps here alters both scenes.
void ReactShowerClogged(CVillager* v, const ShowerScene& scene) {
    CScript s(v);
    s.Caption(eString_FreakOutShowerLeak);
    if (scene.doorSpot != eSpot::None)
        s.WalkToSpot(scene.doorSpot, scene.doorSpeed);
    else
        WalkAround(s, scene.doorX, scene.doorRange, scene.doorY, scene.doorRange, scene.doorSpeed);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    s.Pose(scene.doorPose, 3);
    Jumps(s, 2, 10);
    WalkToShower(s, scene, kRun);
    LookDown(s);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    s.Anim("CheckingFloor", 2);
    s.Pose(23, 1);
    s.Pose(1, 1);
    LookDown(s);
    s.WalkToSpot(scene.sinkZone, kRun);
    s.TwirlCCW(2);
    Jumps(s, 2, 10);
    WalkToShower(s, scene, scene.returnSpeed);
    s.Anim("CheckingFloor", 2);
    s.Sound(Voice(v, eSound_Ohwoman7, eSound_Ohman8));
    s.Anim("WaveAtPlayer", 3);
    s.Anim("CheckingFloor", 2);
    s.Bend(3);
    LookDown(s);
    s.Start();
}

// The wrappers exist because registered activities take only a villager; the scene has to be bound
// here.
void ActivityReactShowerClogged(CVillager* v) { ReactShowerClogged(v, kShowerDown); }
void ActivityReactShowerCloggedUpstairs(CVillager* v) { ReactShowerClogged(v, kShowerUp); }

// The toilet downstairs goes by zones, the second bathroom's by fixed points.
void WalkToToilet(CScript& s, bool upstairs, int speed) {
    // Upstairs the target is x 1223 to 1226 and y 389 to 393, always at kRun; the speed argument
    // counts only downstairs.
    if (upstairs)
        WalkAround(s, 1223, 4, 389, 5, kRun);
    else
        s.WalkToSpot(eSpot::ToiletDoor, speed);
}

// Same plan as the shower scene, with the toilet as the place visited twice and the sink in
// between. The flag picks the places and the first pose, while the remaining steps are common.
void ReactToiletClogged(CVillager* v, bool upstairs) {
    CScript s(v);
    s.Caption(eString_FreakOutToiletLeak);
    if (upstairs)
        s.WalkTo(995, 508, kRun);
    else
        s.WalkToSpot(eSpot::BathroomDoor, kHurry);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    s.Pose(upstairs ? 10 : 12, 2);
    WalkToToilet(s, upstairs, kHurry);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    s.Pose(23, 1);
    s.Pose(1, 1);
    LookDown(s);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman12));
    s.Anim("WaveAtPlayer", 3);
    LookDown(s);
    s.WalkToSpot(upstairs ? eSpot::BathroomSink3 : eSpot::BathroomSink1, kRun);
    s.TwirlCCW(1);
    Jumps(s, 2, 10);
    WalkToToilet(s, upstairs, kRun);
    s.Pose(23, 1);
    s.Pose(1, 1);
    s.Anim("CheckingFloor", 2);
    s.Sound(Voice(v, eSound_Ohwoman7, eSound_Ohman8));
    s.Anim("WaveAtPlayer", 3);
    s.Bend(3);
    LookDown(s);
    s.Start();
}

void ActivityReactToiletClogged(CVillager* v) { ReactToiletClogged(v, false); }
void ActivityReactToiletCloggedUpstairs(CVillager* v) { ReactToiletClogged(v, true); }

void ActivityReactDryerLintFire(CVillager* v) {
    CScript s(v);
    const WorldPoint feet = s.Feet();
    const UsePoint dryer = CScript::FindUsePoint(eSpot::Washer, feet.x, feet.y);
    // Leaves before the caption and before Start, so without such a point no step of this scene is
    // added.
    if (!dryer.found) return;
    // Later walks are offsets from this one point, which keeps the whole scene around the same
    // machine even though the villager moves.
    const int32_t x = dryer.x, y = dryer.y;
    s.Caption(eString_FreakOutLaundryFire);
    s.WalkTo(x, y, kRun);
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman10));
    s.Pose(13, 1 + R(2));
    s.Sound(Voice(v, eSound_Ohwoman_First, eSound_Ohman10));
    Jumps(s, 3, 15);
    // Backs off by 20 at the default speed and then runs back to the point; the later retreats use
    // 30.
    s.WalkTo(x, y + 20);
    s.WalkTo(x, y, kRun);
    s.Anim("WaveAtPlayer", 3);
    s.WalkTo(x, y + 30);
    s.WalkTo(x, y, kRun);
    s.Sound(Voice(v, eSound_Ohwoman7, eSound_Ohman8));
    s.Anim("WaveAtPlayer", 3);
    s.Pose(13, 1 + R(2));
    Jumps(s, 3, 15);
    s.WalkTo(x, y + 30);
    s.Start();
}

// The calmest of the reactions: a single walk at the default speed, then everything happens in
// front of the router.
void ActivityReactNoInternet(CVillager* v) {
    CScript s(v);
    s.Caption(eString_FreakOutRouter);
    s.WalkToSpot(eSpot::Router);
    Jumps(s, 3, 15);
    s.Pose(16, 1 + R(2));
    s.Sound(Voice(v, eSound_Femaleno4, eSound_Maleno8));
    s.Anim("Shake Head", 3);
    s.Pose(16, 1 + R(2));
    s.Start();
}

// These three tables repeat by hand what the scripts above use. A step with a new animation,
// caption or sound needs its entry here too, or the lists stop being complete.
const char* const kAnims[] = {"HeadDownSE", "HeadDownSW", "WaveAtPlayer", "CheckingFloor", "Shake Head"};
const int kStrings[] = {eString_FreakOutKitchenFire, eString_FreakOutKitchenSinkLeak, eString_FreakOutBathroomSinkLeak,
                        eString_FreakOutShowerLeak, eString_FreakOutToiletLeak, eString_FreakOutLaundryFire,
                        eString_FreakOutRouter};
// Holds both the female and the male sound of each Voice call, since either can be picked at run
// time.
const int kSounds[] = {eSound_Femaleno4, eSound_Maleno8,       eSound_Ohman8,   eSound_Ohman10,
                       eSound_Ohman12,   eSound_Ohwoman_First, eSound_Ohwoman2, eSound_Ohwoman7};

}  // namespace

// The upstairs scenes have ids of their own, so the caller chooses the bathroom by choosing the
// activity.
void RegisterEmergencyScripts(CActivityRegistrar& r) {
    r.Plain(eActivity_ReactOvenFire, ActivityReactOvenFire);
    r.Plain(eActivity_ReactKitchenSinkLeak, ActivityReactKitchenSinkLeak);
    r.Plain(eActivity_ReactBathroomSinkLeak, ActivityReactBathroomSinkLeak);
    r.Plain(eActivity_ReactShowerClogged, ActivityReactShowerClogged);
    r.Plain(eActivity_ReactShowerCloggedUpstairs, ActivityReactShowerCloggedUpstairs);
    r.Plain(eActivity_ReactToiletClogged, ActivityReactToiletClogged);
    r.Plain(eActivity_ReactToiletCloggedUpstairs, ActivityReactToiletCloggedUpstairs);
    r.Plain(eActivity_ReactDryerLintFire, ActivityReactDryerLintFire);
    r.Plain(eActivity_ReactNoInternet, ActivityReactNoInternet);
}

// A const at namespace scope is private to its source file by default; extern gives it the outside
// linkage other files need to refer to it. The tables it points to stay private.
extern const CScriptUses kEmergencyScriptUses{
    .file = "emergencies",
    .anims = kAnims,
    .strings = kStrings,
    .sounds = kSounds,
};
