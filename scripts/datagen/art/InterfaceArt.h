#pragma once
#include <string>

namespace artgen {

// Pictures of every image-table row that is not a villager, pet or house picture: dialog
// frames, buttons, HUD, icons, collectables, pages, effects and cursors, each drawn from
// its census row (InterfaceCensus.h). False when a picture cannot be written or a row of
// the table has no census row.
bool WriteInterfaceArt(const std::string& imagesDir, const std::string& fontDir);

}  // namespace artgen
