#pragma once
#include <string>

// Villager sprite sheets: bodies per pose (walks, actions, seated and lying, the close-up
// body) and heads per direction, for both sexes, young and aged faces, every look row.
namespace artgen {

// Cell sizes of the sheets; the link points of the animation library sit inside them.
constexpr int kBodyCellW = 90, kBodyCellH = 72;
// The male standing sheet's cells are taller, with clear rows under the figure: the family
// tree sizes its portraits' boxes from them (a parent's box is three quarters of a cell,
// a child's under half). A parent's portrait with its rounded edges needs 70 rows of its
// box and a ring round them, a child's name 24 rows under its box's 42 of portrait.
constexpr int kTreeBodyCellH = 104;
constexpr int kHeadCellW = 56, kHeadCellH = 48;
constexpr int kBigHeadCellW = 100, kBigHeadCellH = 88;
constexpr int kCloseUpCellW = 164, kCloseUpCellH = 150;

bool WriteVillagerSheets(const std::string& imagesDir);

}  // namespace artgen
