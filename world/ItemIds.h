#pragma once
#include <cstdint>

// Store items the game names in its rules, by name. The room upgrades are the ones the
// house plan builds its sites for (scripts/datagen/house/HousePlan.h). eItem is a type of
// its own, so that an object kind or a place id cannot be taken for an item.
enum class eItem : int32_t {
    Ball = 3,
    Medicine = 28,
    AntiSpam = 51,
    // Room upgrades: each builds or repairs one room of the house.
    FrontPorch = 225,
    Laundry = 226,
    WestBedroomPestControl = 227,
    EastBedroomCleanup = 228,
    KidsRoom = 229,
    SecondBathroom = 230,
    MasterBedroom = 231,
    DiningRoom = 232,
    LivingRoom = 233,
    RearDeck = 234,
    Shredder = 242,
    SuperFridge = 255,
    WorkshopSmall = 262,
    WorkshopLarge = 264,
    Certificate = 266,
    Maid = 277,
    Gardener = 278,
};

// The catalogue's number for an item.
constexpr int32_t Code(eItem item) { return static_cast<int32_t>(item); }
