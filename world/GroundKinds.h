#pragma once
#include <cstdint>

// The ground kinds of the walk map by name, as the house plan lays them
// (scripts/datagen/house/HousePlan.h: its grounds and the kinds of its building sites).
// eGround is a type of its own, so that a spot code or a zone cannot be taken for a kind.
enum class eGround : int32_t {
    None = 0,
    Grass = 2,    // open lawn
    Dirt = 3,     // paths and beds: footprints show
    Shallow = 4,  // a puddle or the pond's shore: splashes
    Water = 5,
    Deck = 6,
    Floor = 7,
    // A room that a store upgrade builds or repairs, until the upgrade is owned.
    LaundrySite = 8,
    DiningRoomSite = 9,
    WestBedroomSite = 10,
    LivingRoomSite = 11,
    MasterBedroomSite = 12,
    SecondBathroomSite = 13,
    KidsRoomSite = 14,
    EastBedroomSite = 15,
    FrontPorchSite = 16,
    RearDeckSite = 17,
};

// The walk map's number for a ground kind.
constexpr int32_t Code(eGround kind) { return static_cast<int32_t>(kind); }
