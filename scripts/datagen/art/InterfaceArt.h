#pragma once
#include <string>

namespace artgen {

// Pictures of every image-table row that is not a villager, pet or house picture: dialog
// frames, buttons, HUD, icons, collectables, backgrounds, effects and cursors.
bool WriteInterfaceArt(const std::string& imagesDir, const std::string& fontDir);

}  // namespace artgen
