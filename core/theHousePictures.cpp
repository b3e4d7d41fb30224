#include "core/theHousePictures.h"

#include "services/theImageTable.h"
#include "world/CFurnitureManager.h"

namespace {

// Villagers: heads, bodies, actions and sitting poses of both sexes, the big heads and
// close-up bodies, their shadow, the selection ring, carried things, collectables and
// the water ripple. Pets: their sheet and the ball's shadow.
constexpr int kSheets[] = {492, 493, 494, 495, 496, 497, 498, 499, 21, 22, 500, 305, 394, 409, 501, 7, 551};

// The HUD: cursors, the decorating strip's arrows, tile and tab, the coin, the bank
// button, "touch to select", the bar and the tool tray, the inventory's items, and the
// tip that greets the player (frame, OK button, arrows).
constexpr int kHud[] = {1, 2, 3, 4, 5, 6, 9, 240, 244, 313, 545, 524, 292, 237, 317, 318, 319, 320};

// The light shapes of the lamps.
constexpr int kFirstLightMask = 514;
constexpr int kLastLightMask = 523;

}  // namespace

void PreloadHousePictures() {
    theImageTable* images = theImageTable::GetInstance();
    for (int id : kSheets) images->Preload(id);
    for (int id : kHud) images->Preload(id);
    for (int id = kFirstLightMask; id <= kLastLightMask; ++id) images->Preload(id);
    // Objects in the inventory are drawn in its bar as soon as it opens.
    for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i)
        images->Preload(CFurnitureManager::GetKind(g_furnitureManager.Object(i).kind).image);
}
