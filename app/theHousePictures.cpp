#include "app/theHousePictures.h"

#include <algorithm>
#include <utility>

#include "engine/kivImage.h"
#include "services/theImageTable.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CPet.h"
#include "villagers/CPetAnimTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CFurnitureManager.h"
#include "world/CTiledBackground.h"
#include "world/theHouseOverlay.h"

namespace {

// Villagers: their shadow, the selection ring, carried things, collectables and the
// water ripple. Pets: the ball's shadow.
constexpr int kVillagerParts[] = {eImage_peep_shadow1, eImage_focus_circle, eImage_carrying, eImage_collectables_small,
                                  eImage_ripple, eImage_ball_shadow};

// The HUD: cursors, the decorating strip's arrows, tile and tab, the coin, the buttons
// (menu, store, decor, bank, portrait), "touch to select", the bar and the tool tray, the
// inventory's items, and the tip that greets the player (frame, OK button, arrows).
constexpr int kHud[] = {eImage_hand_open, eImage_hand, eImage_fbtn_left, eImage_fbtn_right, eImage_StorageCube,
                        eImage_decorModeTab, eImage_coins, eImage_btn_orange, eImage_btn_green, eImage_btn_purple,
                        eImage_invisibleBankButton, eImage_inisiblePortraitButton, eImage_touchToSelectButton,
                        eImage_main_BG_ws, eImage_mainToolTray_ws, eImage_InventoryItems, eImage_OrangeDlgTileGrid_292,
                        eImage_arrowglow, eImage_arrowglowdown, eImage_arrowleftglow, eImage_arrowrightglow};

// The light shapes of the lamps.
constexpr int kFirstLightMask = eImage_LightSourceMask100;
constexpr int kLastLightMask = eImage_LightSourceMask500;

std::vector<int>& ServicePictures() {
    static std::vector<int> ids;
    return ids;
}

bool AnyoneHome() {
    for (int i = 0; i < CVillagerManager::kSlots; ++i)
        if (g_VillagerManager.GetVillager(i)->IsPresent()) return true;
    return false;
}

// The sheets a villager of the sex is drawn from, body sheets (rows by body look) and
// head sheets (rows by head look), as the animation library names them.
void SheetsOf(int32_t sex, std::vector<int>* bodies, std::vector<int>* heads) {
    const auto add = [](std::vector<int>* ids, int id) {
        if (id > 0 && std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
    };
    for (int32_t pose = 0; pose < kAnimBodyPoses; ++pose)
        for (int sheet = 0; sheet < 2; ++sheet)
            add(bodies, static_cast<int>(g_animationLibrary.GetPoseLinkPoints(pose).sheets[sex * 2 + sheet].imageId));
    for (int32_t head = 0; head < kAnimHeadDirections; ++head)
        add(heads, static_cast<int>(g_animationLibrary.GetHeadSheet(sex, head).imageId));
}

// Calls picture(id) for every whole picture of the house, row(id, row) for every row of a
// sheet, and tile(image) for every world tile.
template <class Picture, class Row, class Tile>
void ForEachHousePicture(Picture picture, Row row, Tile tile) {
    for (int id : ServicePictures()) picture(id);
    for (int id : kVillagerParts) picture(id);
    for (int id : kHud) picture(id);
    for (int id = kFirstLightMask; id <= kLastLightMask; ++id) picture(id);
    // Objects in the inventory are drawn in its bar as soon as it opens.
    for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i)
        picture(CFurnitureManager::GetKind(g_furnitureManager.Object(i).kind).image);
    const theHouseOverlay& overlay = theHouseOverlay::Get();
    for (int i = 0; i < overlay.GetCount(); ++i) picture(overlay.GetSprite(i).image);
    for (int k = 0; k < CTiledBackground::kTiles; ++k)
        if (kivImage* image = g_TiledBackground.GetTileImage(k)) tile(image);

    std::vector<int> sheets[2][2];  // [sex][0 bodies, 1 heads]
    for (int32_t sex = 0; sex < 2; ++sex) SheetsOf(sex, &sheets[sex][0], &sheets[sex][1]);
    for (int i = 0; i < CVillagerManager::kSlots; ++i) {
        const CVillager& v = *g_VillagerManager.GetVillager(i);
        if (!v.IsPresent()) continue;
        const int sex = v.identity.gender == 1 ? 1 : 0;
        for (int id : sheets[sex][0]) row(id, v.identity.bodyLook);
        for (int id : sheets[sex][1]) row(id, v.identity.headLook);
    }
    for (int i = 0; i < CPetManager::kPets; ++i) {
        const CPet* pet = g_PetManager.GetPet(i);
        if (pet->IsActive()) row(CPetAnimTable::kSheetImage, pet->GetKindIndex());
    }
}

}  // namespace

void SetHouseServicePictures(std::vector<int> ids) { ServicePictures() = std::move(ids); }

void PreloadHousePictures() {
    theImageTable* images = theImageTable::GetInstance();
    ForEachHousePicture([images](int id) { images->Preload(id); },
                        [images](int id, int row) { images->KeepRow(id, row, kivDecode::Now); },
                        [](kivImage* tile) {
                            tile->Keep(kivDecode::Now);
                            tile->FinishDecoding();
                        });
    // Rows asked for ahead may still be on their way from the loader.
    images->FinishPending();
}

void KeepHousePictures() {
    if (!AnyoneHome()) return;
    theImageTable* images = theImageTable::GetInstance();
    ForEachHousePicture([images](int id) { images->Keep(id, kivDecode::Later); },
                        [images](int id, int row) { images->KeepRow(id, row, kivDecode::Later); },
                        [](kivImage* tile) { tile->Keep(kivDecode::Later); });
}
