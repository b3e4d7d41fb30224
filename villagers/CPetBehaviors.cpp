// The pets' behaviour scripts and the idle chooser.
#include "villagers/CPetBehaviors.h"

#include <initializer_list>

#include "core/theGameState.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "villagers/CPet.h"
#include "villagers/CPetBehaviorTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillagerManager.h"
#include "world/CDayNightLight.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/SpotCodes.h"

namespace {

constexpr int kWalkSpeed = 200;
constexpr int kGoOutSpeed = 350;
constexpr int kSlurpSound = eSound_slurp;
constexpr int kEatSound = eSound_eat;
constexpr int kEatAnimation = 18;
constexpr int kSound2D = 2;

// The list lookups below index with R(count), so they rely on results from 0 to n - 1; R(130) + 30
// therefore spans 30 to 159.
int R(int n) { return RandomInt(n); }

// Holds at most eight points and Add drops further ones without notice. Behavior8 already fills
// all eight, so a longer list needs a larger array and a larger limit in Add.
struct PointList {
    WorldPoint points[8];
    int count = 0;
    void Add(int x, int y) {
        if (count < 8) points[count++] = {x, y};
    }
};

PointList List(std::initializer_list<WorldPoint> ps) {
    PointList l;
    for (WorldPoint p : ps) l.Add(p.x, p.y);
    return l;
}

// A link set in CPetLinks takes precedence and the game's own global is the fallback; the four
// helpers after this one follow the same pattern.
bool IsRainy() {
    const auto& link = CPetLinks::Get().weatherKind;
    const int kind = link ? link() : g_Weather.GetKind();
    return kind == eWeather_Rain || kind == eWeather_Storm;
}

bool IsDay() {
    const auto& link = CPetLinks::Get().isDaytime;
    return link ? link() : g_DayNightLight.IsDaytime();
}

bool Owns(int item) {
    const auto& link = CPetLinks::Get().isItemOwned;
    return link ? link(item) : g_itemCatalog.IsOwned(item);
}

int SpotHolder(int spot) {
    const auto& link = CPetLinks::Get().spotHolder;
    if (link) return link(spot);
    const theGameState* state = theGameState::Peek();
    // Without a game state, or with a spot number out of range, the answer is -1, which Behavior9
    // reads as nobody there.
    return state && spot >= 0 && spot < theGameState::kSpotReservations ? state->spotReservations[spot] : -1;
}

int RandomVillager() {
    const auto& link = CPetLinks::Get().randomVillager;
    return link ? link() : g_VillagerManager.PickRandomVillagerIndex(false);
}

// Callers don't get a success flag: they treat an x below 1 as no free point and give up or try
// something else.
WorldPoint FindNear(WorldPoint p, int w, int h) {
    WorldPoint out;
    g_WalkMap.FindFreePointNear(out, p.x, p.y, w, h, false, true, 0);
    return out;
}

void Walk(CPet* pet, WorldPoint p, int speed = kWalkSpeed) { pet->PushWalkTo(p.x, p.y, speed, false); }
void Pose(CPet* pet, int seconds, int state) { pet->PushPlayAnim(seconds, state); }
void Anim(CPet* pet, int seconds, int animation) { pet->PushAnimation(seconds, animation, false, 0.0f); }
void Call(CPet* pet) { pet->PushSound(pet->GetSpeciesSound(), 1.0f, kSound2D); }

// The tarantula keeps away from the furniture the family owns.
PointList TarantulaItemPoints() {
    PointList l;
    struct ItemPoint {
        int item, x, y;
    };
    // Items 228 and 229 share one point, so when the family owns neither, that point is in the
    // list twice and is drawn twice as often as the others.
    static constexpr ItemPoint kItems[] = {{228, 1260, 842}, {229, 1260, 842}, {231, 829, 1054}, {233, 247, 964}};
    for (const ItemPoint& i : kItems)
        if (!Owns(i.item)) l.Add(i.x, i.y);
    return l;
}

// A resting place from the species' own list; x below 1 when none.
WorldPoint SpeciesRestPoint(CPet* pet, bool shortList) {
    switch (pet->species) {
        case ePet_Cat: {
            const PointList l = List({{1593, 1146}, {1067, 1634}, {1837, 1108}, {1556, 626}, {123, 525}, {868, 1775}});
            // The short list is simply the first three entries, so the order of the points
            // matters: reordering them changes where the pet may rest when shortList is set.
            return l.points[R(shortList ? 3 : l.count)];
        }
        case ePet_Dog: {
            const PointList l = List({{1165, 1735}, {1538, 1014}, {1884, 1090}, {1576, 1579}, {1612, 655}, {193, 1194}});
            return l.points[R(shortList ? 3 : l.count)];
        }
        case ePet_Turtle: {
            // Four times in ten the turtle picks a listed place; otherwise it rests about where it
            // already stands.
            if (R(100) < 40) {
                const PointList l = List({{1340, 1768}, {1893, 1199}, {1541, 555}, {794, 1431}});
                return l.points[R(l.count)];
            }
            return pet->GetFeetPosition();
        }
        case ePet_Lizard: {
            const PointList l = List({{1650, 488}, {1129, 121}, {300, 532}, {190, 1138}, {909, 1425}});
            return l.points[R(shortList ? 3 : l.count)];
        }
        case ePet_Tarantula: {
            PointList l = TarantulaItemPoints();
            // The fixed places serve only when the family owns all four items and no item point is
            // left.
            if (l.count == 0) l = List({{1947, 652}, {1393, 1750}, {323, 128}, {1091, 1626}});
            return l.points[R(l.count)];
        }
        case ePet_Hamster: {
            const PointList l = List({{961, 1732}, {452, 1485}, {1708, 923}});
            return l.points[R(l.count)];
        }
        default: return {0, 0};
    }
}

// Shows the pattern the scripts share: clear the queue, push the steps in the order they should
// run, then StartCommand. Returning after the clear but before StartCommand leaves the pet with
// nothing queued by this script.
void Rest(CPet* pet, bool shortList) {
    pet->ClearCommandQueue();
    // Seven times in ten a furniture rest spot near the pet is tried first. If there is none, or
    // no free ground beside it, control falls through to the species' own places below.
    if (R(100) < 70) {
        FurnitureUsePoint use;
        const WorldPoint feet = pet->GetFeetPosition();
        if (g_furnitureManager.FindUsePoint(Code(eSpot::PetRest), feet.x, feet.y, use, false, 0)) {
            const WorldPoint p = FindNear({use.x, use.y}, 10, 10);
            if (p.x > 0) {
                Walk(pet, p);
                Pose(pet, R(130) + 30, 9);
                pet->StartCommand();
                return;
            }
        }
    }
    // Only these three species have a shortened list; the others draw from their usual places even
    // when shortList is set.
    const bool speciesShort = shortList && (pet->species == ePet_Cat || pet->species == ePet_Dog ||
                                            pet->species == ePet_Lizard);
    const WorldPoint p = FindNear(SpeciesRestPoint(pet, speciesShort), 20, 20);
    if (p.x < 1) return;
    Walk(pet, p);
    Pose(pet, R(130) + 30, 9);
    pet->StartCommand();
}

void Behavior1(CPet* pet) { Rest(pet, false); }
void Behavior2(CPet* pet) { Rest(pet, true); }

void Behavior3(CPet* pet) {
    pet->ClearCommandQueue();
    // The dog leaves by a different point than the other species. The target is used as it stands,
    // with no search for free ground around it.
    const WorldPoint door = pet->species == ePet_Dog ? WorldPoint{1868, 138} : WorldPoint{109, 203};
    Walk(pet, door, kGoOutSpeed);
    Pose(pet, R(130) + 50, CPet::kAwayState);
    pet->StartCommand();
}

// Rests on the spot: unlike Rest, no walk is queued, so this works wherever the pet is.
void Behavior4(CPet* pet) {
    pet->ClearCommandQueue();
    Pose(pet, R(130) + 30, 9);
    pet->StartCommand();
}

void Behavior5(CPet* pet) {
    pet->ClearCommandQueue();
    const PointList l = List({{165, 1765}, {1856, 190}, {268, 296}, {752, 184}});
    const WorldPoint p = FindNear(l.points[R(4)], 100, 100);
    if (p.x < 1) return;
    Walk(pet, p);
    Anim(pet, R(30) + 20, 11);
    pet->StartCommand();
}

// Moves the point 30 units along both axes, each direction drawn separately; (505, 276) may become
// (535, 246).
WorldPoint Nudge(WorldPoint p) {
    p.x += R(2) == 0 ? 30 : -30;
    p.y += R(2) == 0 ? 30 : -30;
    return p;
}

void Behavior6(CPet* pet) {
    pet->ClearCommandQueue();
    const PointList l = List({{1773, 568}, {505, 276}, {234, 1796}, {164, 1043}});
    WorldPoint p = l.points[R(4)];
    const int dx = R(30);
    const int dy = R(30);
    p = FindNear({p.x + dx, p.y + dy}, 100, 100);
    if (p.x < 1) return;
    Walk(pet, p);
    Anim(pet, R(5) + 3, 12);
    // Each nudge starts from the previous target, so after the second one each axis is 60 units
    // off or back where it began, and the pet may end at its first stop.
    p = Nudge(p);
    Walk(pet, p);
    Anim(pet, R(4) + 3, 13);
    p = Nudge(p);
    Walk(pet, p);
    Anim(pet, R(3) + 3, 12);
    Pose(pet, R(20) + 20, 9);
    pet->StartCommand();
}

// Walk to one of the points unless it is blocked, and play an animation there.
template <class Then>
void WalkToFixed(CPet* pet, const PointList& l, Then then) {
    pet->ClearCommandQueue();
    const int i = R(l.count);
    const WorldPoint p = l.points[i];
    // Tests the exact point instead of searching around it, so a blocked place cancels the whole
    // behaviour rather than shifting it.
    if (CPet::IsBlockedAt(p.x, p.y)) return;
    Walk(pet, p);
    // The callback pushes its steps after the walk and before the start; it receives the index of
    // the chosen point so the animation can depend on the place.
    then(i);
    pet->StartCommand();
}

void Behavior7(CPet* pet) {
    WalkToFixed(pet, List({{377, 1429}, {1038, 1748}, {258, 166}, {1494, 1927}}), [pet](int) {
        Anim(pet, R(3) + 4, 14);
        Pose(pet, R(3) + 1, 2);
        if (R(100) < 50) Anim(pet, R(5) + 2, 14);
    });
}

void Behavior8(CPet* pet) {
    pet->ClearCommandQueue();
    PointList l = List({{1297, 1896}, {262, 1790}, {181, 1261}, {265, 371}, {865, 147}, {1703, 234}, {1867, 678},
                        {1881, 1590}});
    // The tarantula swaps the common list for the points of items not owned, and keeps the common
    // list when all of them are owned.
    if (pet->species == ePet_Tarantula) {
        const PointList items = TarantulaItemPoints();
        if (items.count > 0) l = items;
    }
    const WorldPoint p = FindNear(l.points[R(l.count)], 100, 100);
    if (p.x < 1) return;
    Walk(pet, p);
    // The bound is drawn again on each pass: three passes are certain, since it is at least 3, and
    // six are the most, since it never exceeds 6.
    for (int k = 0; k < R(4) + 3; ++k) {
        // Separate statements fix the order of the two draws; as arguments of one call, C++ would
        // leave that order open.
        const int seconds = R(10) + 2;
        const int speed = R(50) + 200;
        pet->PushWander(seconds, speed);
        if (R(100) < 50) {
            Pose(pet, R(5) + 2, 2);
            if (R(100) < 30) Pose(pet, R(20) + 5, 9);
        }
    }
    pet->StartCommand();
}

void Behavior9(CPet* pet) {
    struct Seat {
        int spot, x, y, pose;
    };
    static constexpr Seat kSeats[] = {
        {14, 1208, 1327, 2}, {15, 1241, 1356, 2}, {16, 1312, 1353, 18}, {17, 1362, 1321, 18}, {18, 1402, 1292, 18}};
    pet->ClearCommandQueue();
    // Sized to the five entries of kSeats; a new seat needs a larger array here.
    const Seat* taken[5];
    int n = 0;
    // Only seats whose spot somebody holds are candidates, so the pet goes to a person and not to
    // an empty place.
    for (const Seat& s : kSeats)
        if (SpotHolder(s.spot) >= 0) taken[n++] = &s;
    if (n == 0) return;
    const Seat& s = *taken[R(n)];
    const WorldPoint p = FindNear({s.x, s.y}, 5, 5);
    if (p.x < 1) return;
    Walk(pet, p);
    if (R(100) < 60 && (pet->kind == 579 || pet->kind == 580)) {
        // The animation goes with the seat's pose: 15 with pose 18, 14 with pose 2. The pose after
        // each call uses the same seat value, so the two stay matched.
        const int beg = s.pose == 18 ? 15 : 14;
        Anim(pet, R(5) + 2, beg);
        Call(pet);
        Pose(pet, R(3) + 2, s.pose);
        Anim(pet, R(5) + 2, beg);
        Call(pet);
        Pose(pet, R(3) + 2, s.pose);
    } else {
        Call(pet);
        Pose(pet, R(3) + 5, s.pose);
        Call(pet);
        Pose(pet, R(3) + 5, s.pose);
    }
    pet->StartCommand();
}

void Behavior11(CPet* pet) {
    const int villager = RandomVillager();
    // Leaves before the queue is cleared, so commands already queued stay in place when there is
    // nobody to follow.
    if (villager < 0) return;
    pet->ClearCommandQueue();
    pet->PushFollowVillager(villager, kWalkSpeed, false);
    pet->StartCommand();
}

// Picks the food bowl four times in ten, otherwise the water bowl, and searches from the given
// point. When no bowl is found, the pet's queue is left untouched.
void GoToBowls(CPet* pet, WorldPoint from, bool alwaysEat) {
    const int code = R(100) < 40 ? Code(eSpot::PetFood) : Code(eSpot::PetWater);
    FurnitureUsePoint use;
    if (!g_furnitureManager.FindUsePoint(code, from.x, from.y, use, true, 0)) return;
    pet->ClearCommandQueue();
    WorldPoint p{use.x, use.y};
    // Where the pet stands depends on both the direction of the furniture and the kind of bowl,
    // hence four pairs of offsets.
    if (use.direction != 0) {
        p.x += code == Code(eSpot::PetFood) ? -22 : -19;
        p.y += code == Code(eSpot::PetFood) ? -10 : -18;
    } else {
        p.x += code == Code(eSpot::PetFood) ? 2 : 3;
        p.y += code == Code(eSpot::PetFood) ? -10 : -14;
    }
    const int row = pet->GetKindIndex();
    // Shifts the target by the difference between the feet point and the first anchor point of
    // column 56 in this pet's row. With a first point of (10, 20) and a feet point of (14, 50),
    // the target moves by (4, 30), so that with the feet there the first point falls on the bowl
    // position.
    const CPetPoint second = g_PetAnimTable.GetSecondPoint(56, 0, row, 1.0f, nullptr, nullptr);
    const CPetPoint first = g_PetAnimTable.GetFirstPoint(56, 0, row, 1.0f);
    p.x += second.x - first.x;
    p.y += second.y - first.y;
    // With no animation handle on the bowl the pet stands slightly aside, -14 to 5 across and 0 to
    // 9 down, and alternates waiting and calling five times. alwaysEat skips this branch.
    if (!alwaysEat && use.animHandle == -1) {
        const int dx = 5 - R(20);
        const int dy = R(10);
        p.x += dx;
        p.y += dy;
        Walk(pet, p);
        for (int i = 0; i < 5; ++i) {
            Pose(pet, R(3) + 2, 2);
            Call(pet);
        }
    } else {
        const int sound = code == Code(eSpot::PetFood) ? kSlurpSound : kEatSound;
        Walk(pet, p);
        pet->PushSound(sound, 1.0f, kSound2D);
        Anim(pet, R(7) + 5, kEatAnimation);
        pet->PushSound(sound, 1.0f, kSound2D);
        Anim(pet, R(7) + 5, kEatAnimation);
    }
    pet->StartCommand();
}

void Behavior13(CPet* pet) { GoToBowls(pet, pet->GetFeetPosition(), false); }
// The first two parameter words are the point from which the bowl search starts, in place of the
// pet's own position.
void Behavior14(CPet* pet, CActivityParam p) { GoToBowls(pet, {p.words[0], p.words[1]}, true); }

void Behavior15(CPet* pet) {
    int candidates[CPetManager::kPets];
    int n = 0;
    for (int i = 0; i < CPetManager::kPets; ++i) {
        // Leaves out the pet itself, inactive pets and those already running this behaviour, so at
        // the moment of choosing it does not pick a pet that is itself following another.
        const CPet* other = g_PetManager.GetPet(i);
        if (other != pet && g_PetManager.IsPetActive(i) && other->behavior != 15) candidates[n++] = i;
    }
    if (n == 0) return;
    const int chosen = candidates[R(n)];
    pet->ClearCommandQueue();
    pet->PushFollowPet(chosen, kWalkSpeed, false);
    pet->StartCommand();
}

int EitherSpecial() { return R(2) == 0 ? 15 : 14; }

void Behavior16(CPet* pet) {
    pet->ClearCommandQueue();
    const PointList l = List({{1807, 297}, {258, 259}, {232, 1814}});
    const WorldPoint base = l.points[R(3)];
    WorldPoint p = FindNear(base, 30, 30);
    if (p.x < 1) return;
    Walk(pet, p);
    // Drawn ahead of the call so that the duration is always rolled before EitherSpecial makes its
    // own draw.
    int seconds = R(8) + 3;
    Anim(pet, seconds, EitherSpecial());
    // Searches around the base again, not around the first stop, so the pet stays near the chosen
    // place. If this search fails, the first walk and animation still run.
    p = FindNear(base, 30, 30);
    if (p.x > 0) {
        Walk(pet, p);
        seconds = R(8) + 3;
        Anim(pet, seconds, EitherSpecial());
    }
    pet->StartCommand();
}

void Behavior17(CPet* pet) {
    WalkToFixed(pet, List({{404, 1442}, {1695, 147}, {280, 172}, {902, 1422}}),
                [pet](int) { Anim(pet, R(4) + 6, 16); });
}

void Behavior18(CPet* pet) {
    WalkToFixed(pet, List({{1975, 657}, {1942, 362}, {1634, 90}, {105, 713}, {100, 1379}, {83, 1754}}),
                [pet](int i) { Anim(pet, R(4) + 6, i < 2 ? 14 : 15); });
}

void Behavior19(CPet* pet) {
    WalkToFixed(pet, List({{816, 1776}, {1283, 1780}, {1915, 1169}, {1503, 554}, {974, 1812}, {552, 1796}, {365, 1693}}),
                [pet](int i) { Anim(pet, R(4) + 6, i < 2 ? 15 : 14); });
}

// Each list needs at least three entries, because the night draw uses the first three, and
// dayCount must not exceed the entries given: unused places are zero and would be drawn as
// behaviour 0.
struct IdleChoice {
    int dayThreshold, nightThreshold;
    int list[6];
    int dayCount;
};
// Per species: thresholds by day / night, the behaviours, how many of them by day (3 at night).
constexpr IdleChoice kIdle[6] = {
    {50, 30, {15, 7, 8, 11, 13}, 5},       // cat
    {30, 60, {15, 16, 8, 11, 6, 13}, 6},   // dog
    {40, 70, {15, 5, 8, 11}, 4},           // turtle
    {40, 70, {15, 18, 8, 11}, 4},          // lizard
    {40, 70, {15, 17, 8, 11}, 4},          // tarantula
    {40, 70, {15, 19, 8, 11, 13}, 5},      // hamster
};

}  // namespace

void RegisterPetBehaviors() {
    CPetBehaviorTable& t = g_PetBehaviorTable;
    // Emptying the table first makes a repeated call give the same result. Slot 14 is the only one
    // here whose script takes a parameter.
    t.Clear();
    t.SetScript(1, Behavior1);
    t.SetScript(2, Behavior2);
    t.SetScript(3, Behavior3);
    t.SetScript(4, Behavior4);
    t.SetScript(5, Behavior5);
    t.SetScript(6, Behavior6);
    t.SetScript(7, Behavior7);
    t.SetScript(8, Behavior8);
    t.SetScript(9, Behavior9);
    t.SetScript(11, Behavior11);
    t.SetScript(13, Behavior13);
    t.SetScriptWithParam(14, Behavior14);
    t.SetScript(15, Behavior15);
    t.SetScript(16, Behavior16);
    t.SetScript(17, Behavior17);
    t.SetScript(18, Behavior18);
    t.SetScript(19, Behavior19);
}

// Rest, behaviour 1, is the default and also what a species outside 0 to 5 gets. A roll above the
// threshold replaces it with a behaviour from the species' list, and rain may then change the
// outcome.
void CPet::ChooseIdleBehavior() {
    int choice = 1;
    if (species >= 0 && species <= 5) {
        const IdleChoice& c = kIdle[species];
        const bool day = IsDay();
        int t = day ? c.dayThreshold : c.nightThreshold;
        // A pet that has just rested is more likely to get up: for a cat by day the threshold
        // drops from 50 to 25, so 74 rolls in 100 lead to an activity instead of 49.
        if (behavior == 1 || behavior == 2) t /= 2;
        // At night only the first three entries count, so a cat can then draw 15, 7 or 8 but not
        // 11 or 13.
        if (R(100) > t) choice = c.list[R(day ? c.dayCount : 3)];
    }
    // Rain turns ordinary rest into behaviour 2, which uses the short lists, and also keeps cats
    // and hamsters from wandering with behaviour 8.
    if (IsRainy()) {
        if ((species == ePet_Cat || species == ePet_Hamster) && choice == 8) choice = 2;
        if (choice == 1) choice = 2;
    }
    StartBehavior(choice, CActivityParam::None());
}
