/*
 * Turns the state of the household into a flat list of sprites and paints that list over the
 * house. Rebuild empties the list and asks each Add method to append what applies now, reading
 * ownership, effects and stocks through theHouseOverlayLinks or its fallbacks. Draw only walks the
 * finished list, so a change in the household shows after the next Rebuild. Slots fill from the
 * front and are painted in that order, so the order of the Add calls decides what covers what. The
 * pointer picture is kept apart from the list and survives a Rebuild.
 */
#include "world/theHouseOverlay.h"

#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/theItemIds.h"

namespace {

constexpr int kSockImage = eImage_sockPileStrip;
// World position shared by all the pile's cells; only the cell changes with the number of socks.
constexpr int kSockX = 607;
constexpr int kSockY = 1434;
// socks at least, cell
constexpr int kSockSteps[][2] = {{30, 5}, {25, 4}, {15, 3}, {10, 2}, {5, 1}, {1, 0}};

constexpr int kPuddleImage = eImage_puddles;
// effect, cell, x, y (the first puddle shows for either of two effects)
constexpr int kPuddles[][4] = {
    {31, 1, 1185, 1212}, {26, 1, 614, 1539}, {27, 1, 913, 1541},
    {73, 1, 1118, 330},  {74, 1, 948, 372},  {72, 1, 1181, 358},
};

// repair item, service effect, damage image, x, y
constexpr int kRooms[][5] = {
    {233, 62, 446, 50, 596},   {231, 64, 447, 620, 406},  {228, 65, 445, 1067, 629},
    {232, 63, 444, 654, 807},  {227, 69, 448, 318, 1052}, {230, 67, 453, 805, 151},
    {229, 66, 449, 1061, 261}, {226, 68, 450, 272, 1443}, {225, 61, 451, 1427, 1243},
    {234, 70, 452, 92, 549},
};

// An upgrade picture: shown when `item` is owned (or not, by `owned`), and `other` (when
// not 0) is owned or not by `otherOwned`.
struct UpgradeRow {
    int16_t item;
    // Compared as a yes or no with Owned. A pair of rows for one item, 1 and 0, swaps two
    // pictures, as items 235 and 236 do for the new and old computers.
    uint8_t owned;
    int16_t other;
    // Not looked at when other is 0.
    uint8_t otherOwned;
    int16_t image;
    int16_t x, y;
};
// item, owned, other item, other owned, image, x, y
constexpr UpgradeRow kUpgrades[] = {
    {235, 1, 0, 0, eImage_2ndMoitor_NW, 1418, 965},
    {235, 0, 0, 0, eImage_Old_computer_NW, 1424, 963},
    {236, 1, 0, 0, eImage_2ndMoitor_NE, 1753, 879},
    {236, 0, 0, 0, eImage_Old_computer_NE, 1755, 878},
    {237, 1, 0, 0, eImage_airPurifierOffice, 1853, 997},
    {238, 1, 0, 0, eImage_BatteryBackup_NW, 1461, 960},
    {239, 1, 0, 0, eImage_fax_upgrade, 1811, 933},
    {241, 1, 0, 0, eImage_printer_upgrade, 1846, 950},
    {242, 1, 0, 0, eImage_Shredder_NE, 1369, 1016},
    {240, 1, 0, 0, eImage_GarbageBin_NE, 1355, 1040},
    {243, 1, 0, 0, eImage_speaker_upgrade, 1732, 887},
    {243, 1, 0, 0, eImage_speaker_upgrade, 1793, 924},
    {244, 1, 0, 0, eImage_SuperRouter_NE, 1507, 1088},
    {245, 1, 0, 0, eImage_WhiteBoard_NW, 1496, 878},
    {246, 1, 0, 0, eImage_Microwave_NW, 1294, 1033},
    {247, 1, 0, 0, eImage_coffeeMachine_NW, 1234, 1066},
    {250, 1, 0, 0, eImage_Blender_NW, 1457, 1112},
    {254, 1, 0, 0, eImage_WaffleGrill_NE, 1339, 1055},
    {249, 1, 0, 0, eImage_juicer_NE, 1472, 1128},
    {251, 1, 0, 0, eImage_Knife_NE, 1340, 1082},
    {248, 1, 0, 0, eImage_EspressoMachine_NW, 1266, 1051},
    {252, 1, 246, 1, eImage_FancySpiceRack_NE, 1305, 1013},
    {252, 1, 246, 0, eImage_FancySpiceRack_NE, 1305, 1041},
    {253, 1, 0, 0, eImage_MortarAndPestle_NE, 1368, 1071},
    {255, 1, 0, 0, eImage_superFridge_NW, 1110, 1126},
    {256, 1, 0, 0, eImage_drillpress, 1093, 1533},
    {257, 1, 0, 0, eImage_fan, 1279, 1606},
    {258, 1, 0, 0, eImage_furnace, 1055, 1576},
    {259, 1, 0, 0, eImage_grinder, 1123, 1535},
    {260, 1, 0, 0, eImage_lathe, 1061, 1665},
    {264, 1, 0, 0, eImage_toolwall, 986, 1540},
    {262, 1, 0, 0, eImage_red_toolbox, 928, 1602},
    {261, 1, 0, 0, eImage_partsbox, 886, 1614},
    {263, 1, 0, 0, eImage_shopvac, 1323, 1637},
    {265, 1, 0, 0, eImage_toolbox, 1025, 1731},
};

constexpr int kGarbageImage = eImage_kitchenGarbageFull;
// Each threshold is tested by itself, so food of 1200 shows both pictures and 700 only the cans.
constexpr int kFoodImages[][4] = {{1000, eImage_breads, 1239, 1090}, {500, eImage_cans, 1126, 1117}};  // food at least, image, x, y

// The two inactive rules are for things that show until an effect hides them, such as the door of
// effect 59. The last one also needs the second bathroom to be owned.
enum EffectRule : uint8_t { kWhileActive, kWhileInactive, kWhileInactiveAndOwned };
// An effect may have several rows, one for each picture it shows.
struct EffectRow {
    int16_t effect;
    int16_t image;
    int16_t cell;  // -1 whole picture
    int16_t x, y;
    EffectRule rule;
};
// effect, image, cell, x, y, rule; effects 3, 4 and 13 are drawn by code
constexpr EffectRow kEffects[] = {
    {5, eImage_holeSM1, -1, 326, 255, kWhileActive},
    {6, eImage_holeLG1, -1, 326, 255, kWhileActive},
    {7, eImage_gopherInHole, -1, 326, 255, kWhileActive},
    {8, eImage_holeSM1, -1, 556, 260, kWhileActive},
    {9, eImage_holeLG1, -1, 556, 260, kWhileActive},
    {10, eImage_gopherInHole, -1, 556, 260, kWhileActive},
    {11, eImage_holeSM1, -1, 1664, 193, kWhileActive},
    {12, eImage_holeLG1, -1, 1664, 193, kWhileActive},
    {14, eImage_foodWork1, 0, 1378, 1095, kWhileActive},
    {15, eImage_foodWork1, 1, 1418, 1105, kWhileActive},
    {17, eImage_foodWorkRecipe, -1, 1490, 1160, kWhileActive},
    {18, eImage_carrying, 54, 1245, 1219, kWhileActive},
    {19, eImage_carrying, 5, 1448, 1048, kWhileActive},
    {20, eImage_carrying, 5, 1184, 909, kWhileActive},
    {21, eImage_carrying, 5, 475, 924, kWhileActive},
    {22, eImage_greenLight, -1, 532, 949, kWhileActive},
    {22, eImage_greenLight, -1, 500, 977, kWhileActive},
    {23, eImage_redLight, -1, 1545, 1129, kWhileActive},
    {24, eImage_carrying, 49, 1736, 727, kWhileActive},
    {25, eImage_carrying, 35, 1249, 1235, kWhileActive},
    {34, eImage_meal, -1, 1240, 1222, kWhileActive},
    {38, eImage_carrying, 23, 1096, 1176, kWhileActive},
    {39, eImage_carrying, 21, 173, 1505, kWhileActive},
    {40, eImage_carrying, 25, 1096, 1176, kWhileActive},
    {41, eImage_curtain_closed_southb, -1, 807, 1540, kWhileActive},
    {42, eImage_carrying, 23, 1096, 1176, kWhileActive},
    {43, eImage_carrying, 23, 1096, 1176, kWhileActive},
    {44, eImage_carrying, 24, 1088, 1178, kWhileActive},
    {45, eImage_carrying, 30, 1088, 1178, kWhileActive},
    {46, eImage_carrying, 28, 1088, 1178, kWhileActive},
    {47, eImage_carrying, 26, 1187, 1116, kWhileActive},
    {48, eImage_carrying, 64, 1206, 1115, kWhileActive},
    {51, eImage_workdocs, 1, 918, 1645, kWhileActive},
    {52, eImage_workWork1, 1, 1158, 1620, kWhileActive},
    {53, eImage_workWork1, 2, 1121, 1648, kWhileActive},
    {54, eImage_workdocs, 2, 900, 1665, kWhileActive},
    {59, eImage_closes_door_SE, -1, 607, 1463, kWhileInactive},
    {60, eImage_closed_door_SW, -1, 1189, 281, kWhileInactiveAndOwned},
    {71, eImage_curtain_closed, -1, 1071, 212, kWhileActive},
    {80, eImage_antPuzzleOrangePeel, 7, 1452, 1901, kWhileActive},
    {81, eImage_carrying, 6, 1235, 1081, kWhileActive},
    {82, eImage_CinnamonBowl, -1, 1113, 1552, kWhileActive},
    {83, eImage_CinnamonBowl, -1, 1113, 1552, kWhileActive},
    {84, eImage_carrying, 51, 1078, 1532, kWhileActive},
};
// AddEffects visits this range only, so a row in kEffects with a number outside it would not be
// shown. Numbers within it that have neither a row nor a special case add nothing.
constexpr int kFirstEffect = 3;
constexpr int kLastEffect = 84;

constexpr int kFridgeEffect = 3;
constexpr int kFridgeImage = eImage_fridgeStates;
constexpr int kFridgeX = 1129;
constexpr int kFridgeY = 1129;
constexpr int kGroceriesEffect = 4;
constexpr int kGroceriesImage = eImage_InventoryItems;
// Indexed by the slot number that is passed to storedEffectValue.
constexpr int kGroceriesSlots[4][2] = {{1260, 1208}, {1251, 1214}, {1244, 1220}, {1235, 1227}};
constexpr int kPetalsEffect = 13;
constexpr int kPetalsImage = eImage_rosepetalsOnBed;

theHouseOverlayLinks& L() { return theHouseOverlayLinks::Get(); }

// A connected link replaces the catalogue's answer completely; the two are not combined.
bool Owned(int item) { return L().isOwned ? L().isOwned(item) : theSubsystemLinks::IsOwned(item); }
// Without a link no effect is active, so rows that show while an effect is inactive still appear.
bool Active(int effect) { return L().isEffectActive && L().isEffectActive(effect); }

int Garbage() {
    // The link comes first, then the game state. With neither, the count is 0 and no garbage is
    // drawn.
    if (L().garbage) return L().garbage();
    theGameState* state = theGameState::Peek();
    return state ? static_cast<int>(state->household[eHousehold_Trash].value) : 0;
}

int Food() { return L().food ? L().food() : theFoodPantry::Get().GetFood(); }

}  // namespace

theHouseOverlayLinks& theHouseOverlayLinks::Get() {
    static theHouseOverlayLinks links;
    return links;
}

theHouseOverlay& theHouseOverlay::Get() {
    static theHouseOverlay overlay;
    return overlay;
}

void theHouseOverlay::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] {
        Get().Clear();
        // Clear empties only the sprite list, so the pointer picture has to be dropped separately.
        Get().ClearPointerImage();
    };
    theGameState::SetPartHooks(eFamilyPart_HouseOverlay, std::move(hooks));
}

void theHouseOverlay::LoadImages() {
    static bool loaded = false;
    theImageTable* images = theImageTable::GetInstance();
    if (loaded || !images) return;
    // Set only once the image table exists, so a call made too early can be repeated. After that,
    // further calls do nothing.
    loaded = true;
    // Pictures placed by code and not by a table row have to be listed here by hand; the loops
    // below pick up new rows by themselves.
    for (int id : {kSockImage, kPuddleImage, kGarbageImage, kFridgeImage, kGroceriesImage, kPetalsImage})
        images->GetImage(id);
    for (const auto& r : kRooms) images->GetImage(r[2]);
    for (const UpgradeRow& r : kUpgrades) images->GetImage(r.image);
    for (const auto& f : kFoodImages) images->GetImage(f[1]);
    for (const EffectRow& r : kEffects) images->GetImage(r.image);
}

void theHouseOverlay::Clear() {
    // Resets every slot, used or not. The pointer picture and m_fullLogged stay as they are.
    for (Sprite& s : m_sprites) s = Sprite{};
}

bool theHouseOverlay::AddSprite(int image, int x, int y, float opacity) { return AddCell(image, x, y, -1, opacity); }

bool theHouseOverlay::AddCell(int image, int x, int y, int cell, float opacity) {
    // Takes the first free slot. Sprites are never removed one at a time, so the used slots stay
    // together at the front, which GetCount and Draw rely on when they stop at the first unused
    // one.
    for (Sprite& s : m_sprites) {
        if (s.used) continue;
        s = Sprite{1, x, y, image, cell, opacity};
        return true;
    }
    // Logged once in the life of the overlay, as Clear does not reset the flag; a full list would
    // otherwise write a line for each sprite refused.
    if (!m_fullLogged) kivLog::Write("House overlay: all %d sprites in use", kCapacity);
    m_fullLogged = true;
    return false;
}

int theHouseOverlay::GetCount() const {
    int n = 0;
    while (n < kCapacity && m_sprites[n].used) ++n;
    return n;
}

// ---- Rebuild -------------------------------------------------------------------------

void theHouseOverlay::Rebuild() {
    // The Add methods only append, so without this each rebuild would double the list. Sprites
    // added from outside since the last rebuild are lost here too.
    Clear();
    AddSockPile(L().sockCount ? L().sockCount() : 0);
    AddPuddles();
    // AddRoomDamage both adds the sprites and reports damage, so it must run on every rebuild.
    // Once no room shows damage, Unlock is called again on each later rebuild.
    if (!AddRoomDamage()) theAchievements::Get().Unlock(theAchievements::kHouseRepairedGoal);
    AddUpgrades();
    AddFood();
    AddEffects();
}

void theHouseOverlay::AddSockPile(int socks) {
    // Steps run from the largest down and the first match wins: 27 socks fail 30, pass 25 and show
    // cell 4. With no socks nothing matches and no pile is added.
    for (const auto& step : kSockSteps) {
        if (socks < step[0]) continue;
        AddCell(kSockImage, kSockX, kSockY, step[1], 1.0f);
        return;
    }
}

void theHouseOverlay::AddPuddles() {
    // One test for both effects, so this puddle is added once even when both are active.
    if (Active(28) || Active(29)) AddCell(kPuddleImage, 748, 1428, 0, 1.0f);
    for (const auto& p : kPuddles)
        if (Active(p[0])) AddCell(kPuddleImage, p[2], p[3], p[1], 1.0f);
}

// True when any room still shows its damage.
bool theHouseOverlay::AddRoomDamage() {
    bool damaged = false;
    for (const auto& r : kRooms) {
        // Owning the repair item is not enough while the room's effect is active: with item 233
        // owned and effect 62 active, picture 446 is still shown.
        if (Owned(r[0]) && !Active(r[1])) continue;
        AddSprite(r[2], r[3], r[4], 1.0f);
        damaged = true;
    }
    return damaged;
}

void theHouseOverlay::AddUpgrades() {
    for (const UpgradeRow& r : kUpgrades) {
        // Both sides are reduced to a bool, so a row is skipped when ownership differs from what
        // it asks for.
        if (Owned(r.item) != (r.owned != 0)) continue;
        // Places the spice rack, item 252, by whether item 246 is owned: at y 1013 with it and at
        // y 1041 without.
        if (r.other != 0 && Owned(r.other) != (r.otherOwned != 0)) continue;
        AddSprite(r.image, r.x, r.y, 1.0f);
    }
}

void theHouseOverlay::AddFood() {
    if (Garbage() != 0) AddSprite(kGarbageImage, 1048, 1231, 1.0f);
    const int food = Food();
    for (const auto& f : kFoodImages)
        if (food >= f[0]) AddSprite(f[1], f[2], f[3], 1.0f);
}

void theHouseOverlay::AddEffects() {
    // Going by effect number makes that number the paint order. The order of rows in kEffects
    // matters only between rows of the same effect.
    for (int effect = kFirstEffect; effect <= kLastEffect; ++effect) AddEffect(effect);
}

void theHouseOverlay::AddEffect(int effect) {
    const bool active = Active(effect);
    if (effect == kFridgeEffect) {
        if (!active) return;
        const int food = Food();
        // Three fill levels, with a second set of three for the super fridge: food 100 gives cell
        // 0, 101 gives 1 and 1000 gives 2, while 450 with the super fridge gives 1 + 3 = 4.
        const int cell = (food < 101 ? 0 : food < 1000 ? 1 : 2) + (Owned(eItem_SuperFridge) ? 3 : 0);
        AddCell(kFridgeImage, kFridgeX, kFridgeY, cell, 1.0f);
        return;
    }
    if (effect == kGroceriesEffect) {
        if (!active || !L().storedEffectValue) return;
        for (int slot = 0; slot < 4; ++slot) {
            const int value = L().storedEffectValue(slot);
            // The stored value is itself the cell to draw, so 0 is a real item and only negative
            // values mean an empty slot.
            if (value >= 0) AddCell(kGroceriesImage, kGroceriesSlots[slot][0], kGroceriesSlots[slot][1], value, 1.0f);
        }
        return;
    }
    if (effect == kPetalsEffect) {
        int x = 0, y = 0;
        // The petals have no fixed place, so nothing is added unless the link reports a position.
        if (active && L().effectPosition && L().effectPosition(effect, &x, &y)) AddSprite(kPetalsImage, x, y, 1.0f);
        return;
    }
    // Goes through the whole table without stopping at a match, because an effect can have more
    // than one row; effect 22 lights two green lamps.
    for (const EffectRow& r : kEffects) {
        if (r.effect != effect) continue;
        const bool show = r.rule == kWhileActive     ? active
                          : r.rule == kWhileInactive ? !active
                                                     : !active && Owned(eItem_SecondBathroom);
        if (show) AddCell(r.image, r.x, r.y, r.cell, 1.0f);
    }
}

// ---- Drawing -------------------------------------------------------------------------

void theHouseOverlay::Draw() {
    theImageTable* images = theImageTable::GetInstance();
    if (!images || !kivScreen::GetInstance()) return;
    // Sprites hold world positions and the camera is taken off only here, so scrolling needs no
    // Rebuild.
    const int vx = g_Camera.GetX();
    const int vy = g_Camera.GetY();
    for (const Sprite& s : m_sprites) {
        // The used slots are contiguous, so the first free one ends the list.
        if (!s.used) break;
        images->DrawImageFrame(s.image, s.cell < 0 ? 0 : s.cell, s.x - vx, s.y - vy, s.opacity, 100);
    }
}

void theHouseOverlay::SetPointerImage(kivImage* image, int x, int y) {
    // Only the pointer is kept, so the picture must stay alive until it is replaced or
    // ClearPointerImage is called.
    m_pointer = image;
    m_pointerX = x;
    m_pointerY = y;
}

void theHouseOverlay::ClearPointerImage() { m_pointer = nullptr; }

void theHouseOverlay::DrawPointerImage() {
    kivScreen* screen = kivScreen::GetInstance();
    // Does nothing while no picture is set, so it can be called whether or not a tip is showing.
    if (!m_pointer || !screen) return;
    screen->DrawImage(m_pointer, m_pointerX - g_Camera.GetX(), m_pointerY - g_Camera.GetY());
}
