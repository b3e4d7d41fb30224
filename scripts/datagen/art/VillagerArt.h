#pragma once
#include <string>

// Villager sprite sheets: bodies per pose (walks, actions, seated and lying, the close-up
// body) and heads per direction, for both sexes, young and aged faces, every look row.
namespace artgen {

// Cell sizes of the sheets; the link points of the animation library sit inside them.
constexpr int kBodyCellW = 90, kBodyCellH = 72;
constexpr int kHeadCellW = 56, kHeadCellH = 48;
constexpr int kBigHeadCellW = 100, kBigHeadCellH = 88;
constexpr int kCloseUpCellW = 164, kCloseUpCellH = 150;

bool WriteVillagerSheets(const std::string& imagesDir);

}  // namespace artgen
