#pragma once
#include <string_view>

// Which generator draws which image-table row: one each, as both write beside the
// executable at once. The house generator owns the pictures of house objects (furniture,
// upgrades, object animations, damage overlays, foundations, doors and curtains) and the
// lamps' light masks; the villager and pet sheets come from the character art; the help
// picture is drawn from the help text; every other row that names a file is interface
// art (the store's catalogue grids included).
namespace artgen {

constexpr std::string_view kHouseRowMarks[] = {
    "Furniture/",  "Upgrades/",      "damage_",       "oundation",      "closed_door",   "closes_door",
    "curtain_",    "Old_computer",   "kitchenGarbage", "fridgeStates",  "WasherAnim",    "TVAnim",
    "fishTankAnim", "fireplaceAnim", "PinballAnim",   "PachinkoAnim",   "SlotMachineAnim", "BBQMeatAnim",
    "CPUAnim",     "airPurifier",    "PetBowls",       "puddles",       "LightSourceMask",
};

constexpr std::string_view kCharacterRowMarks[] = {
    "pet_grid.png", "female_heads", "male_heads", "_bodies00.png", "_actions00.png", "_sit00.png", "bigheads",
    "highrez_bodies",
};

constexpr bool ContainsAny(std::string_view file, const std::string_view* marks, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (file.find(marks[i]) != std::string_view::npos) return true;
    return false;
}

constexpr bool IsHouseRow(std::string_view file) {
    return ContainsAny(file, kHouseRowMarks, sizeof kHouseRowMarks / sizeof kHouseRowMarks[0]);
}

constexpr bool IsCharacterRow(std::string_view file) {
    return ContainsAny(file, kCharacterRowMarks, sizeof kCharacterRowMarks / sizeof kCharacterRowMarks[0]);
}

constexpr bool IsHelpRow(std::string_view file) { return file == "help.jpg"; }

constexpr bool IsInterfaceRow(std::string_view file) {
    return !file.empty() && file != "No Graphic" && !IsHouseRow(file) && !IsCharacterRow(file) && !IsHelpRow(file);
}

static_assert(IsHouseRow("Furniture/PoolTableStd.png") && IsHouseRow("LightSourceMask180x8.png") && IsCharacterRow("male_heads") &&
              IsInterfaceRow("btn_blue.png") && !IsInterfaceRow("No Graphic") && IsHelpRow("help.jpg") &&
              !IsInterfaceRow("help.jpg"));

}  // namespace artgen
