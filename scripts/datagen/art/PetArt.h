#pragma once
#include <string>

namespace artgen {

// The pet sheet: 76 columns (walk cycles for eight facings, sitting, lying, two special
// four-frame sequences) and one row per pet kind.
constexpr int kPetCellW = 90, kPetCellH = 100;

bool WritePetSheet(const std::string& imagesDir);

}  // namespace artgen
