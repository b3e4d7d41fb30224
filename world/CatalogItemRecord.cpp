/*
 * Holds the game's item catalogue as one fixed table built at compile time, with a single lookup
 * that hands out read-only pointers into it. A row's position doubles as its item id, so the
 * lookup is a range check followed by a plain subscript, with no search and no loading step. Three
 * compile-time checks guard that arrangement: the number of rows, the order of the ids, and which
 * rows are blank. Ids that carry no item keep an all-zero placeholder row, so the items above them
 * stay at their own positions. Changing an item usually means editing its row alone, while filling
 * a blank id also means changing the ranges in the last check.
 */
#include "world/CatalogItemRecord.h"
#include "services/theStringIds.h"

namespace {

// id, stock rule, kind, price, unlock generation, short desc, long desc, flags, fix item
constexpr CatalogItemRecord kRecords[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 10000, -1, 0, 0, eString_RewardSprayShortDesc, 0, 0, 0},                                         // Praising Glove
    {2, 10000, -1, 0, 0, eString_WhoopAssSprayShortDesc, 0, 0, 0},                                       // Scolding Glove
    {3, 1, -1, 10, 0, eString_BallShortDesc, eString_BallLongDesc, 0, 0},                                // Ball
    {4, -1, 1, 20, 0, eString_Groceries1ShortDesc, eString_Groceries1LongDesc, 1, 0},                    // Groceries: Grains
    {5, -1, 1, 30, 0, eString_Groceries2ShortDesc, eString_Groceries2LongDesc, 1, 0},                    // Groceries: Dairy
    {6, -1, 1, 70, 0, eString_Groceries3ShortDesc, eString_Groceries3LongDesc, 1, 0},                    // Groceries: Meats
    {7, -1, 1, 40, 0, eString_Groceries4ShortDesc, eString_Groceries4LongDesc, 1, 0},                    // Groceries: Fruits and Veggies
    {8, -1, 1, 40, 0, eString_GoodGroceries1ShortDesc, eString_GoodGroceries1LongDesc, 1, 0},            // Organics: Grains
    {9, -1, 1, 60, 0, eString_GoodGroceries2ShortDesc, eString_GoodGroceries2LongDesc, 1, 0},            // Organics: Dairy
    {10, -1, 1, 140, 0, eString_GoodGroceries3ShortDesc, eString_GoodGroceries3LongDesc, 1, 0},          // Organics: Meats
    {11, -1, 1, 80, 0, eString_GoodGroceries4ShortDesc, eString_GoodGroceries4LongDesc, 1, 0},           // Organics: Fruits and Veggies
    {12, -1, 1, 15, 0, eString_ChamomilleShortDesc, eString_ChamomilleLongDesc, 0, 0},                   // Chamomile Drink
    {13, -1, 1, 15, 0, eString_EnergyDrinkShortDesc, eString_EnergyDrinkLongDesc, 0, 0},                 // Energy Drink
    {14, -1, 1, 60, 0, eString_MegaCamomilleShortDesc, eString_MegaCamomilleLongDesc, 0, 0},             // Mega Chamomile Extract
    {15, -1, 1, 10, 0, eString_CandyShortDesc, eString_CandyLongDesc, 0, 0},                             // Delicious Candy
    {16, -1, 1, 10, 0, eString_SaltyCandyShortDesc, eString_SaltyCandyLongDesc, 0, 0},                   // Salty Candy
    {17, -1, 1, 20, 0, eString_BloodOrangeShortDesc, eString_BloodOrangeLongDesc, 0, 0},                 // Blood Orange
    {18, -1, 1, 75, 0, eString_BoysOutfitShortDesc, 952, 0, 0},                                          // Discount Store Male Outfit
    {19, -1, 1, 200, 2, eString_BoysOutfitUncommonShortDesc, 952, 0, 0},                                 // Department Store Male Outfit
    {20, -1, 1, 1500, 4, eString_BoysOutfitRareShortDesc, 952, 0, 0},                                    // Designer Male Outfit
    {21, -1, 1, 75, 0, eString_GirlsOutfitShortDesc, eString_GirlsOutfitLongDesc, 0, 0},                 // Discount Store Female Outfit
    {22, -1, 1, 200, 2, eString_GirlsOutfitUncommonShortDesc, eString_GirlsOutfitLongDesc, 0, 0},        // Department Store Female Outfit
    {23, -1, 1, 1500, 4, eString_GirlsOutfitRareShortDesc, eString_GirlsOutfitLongDesc, 0, 0},           // Designer Female Outfit
    {24, -1, 1, 25, 0, eString_Meds1ShortDesc, eString_Meds1LongDesc, 1, 0},                             // Throat Lozenges
    {25, -1, 1, 40, 0, eString_Meds2ShortDesc, eString_Meds2LongDesc, 1, 0},                             // Peptic Syrup
    {26, -1, 1, 45, 0, eString_Meds3ShortDesc, eString_Meds3LongDesc, 1, 0},                             // Analgesic/Anti-inflammatory
    {27, -1, 1, 40, 0, eString_Meds4ShortDesc, eString_Meds4LongDesc, 1, 0},                             // Antitussive Syrup
    {28, -1, 1, 60, 0, eString_Meds5ShortDesc, eString_Meds5LongDesc, 1, 0},                             // Cortisone Cream
    {29, -1, 1, 55, 0, eString_Meds6ShortDesc, eString_Meds6LongDesc, 1, 0},                             // Antihistamine
    {30, -1, 1, 150, 0, eString_Meds7ShortDesc, eString_Meds7LongDesc, 1, 0},                            // Penicillin
    {31, -1, 1, 300, 0, eString_Meds8ShortDesc, eString_Meds8LongDesc, 1, 0},                            // Vancomycin
    {32, -1, 1, 2500, 0, eString_Meds9ShortDesc, eString_Meds9LongDesc, 1, 0},                           // Baby Boost
    {33, -1, 1, 495, 0, eString_Meds10ShortDesc, eString_Meds10LongDesc, 1, 0},                          // Doctor Consultation
    {34, -1, 1, 20, 0, eString_MangoShortDesc, eString_MangoLongDesc, 0, 0},                             // Sweet Mango
    {35, -1, 1, 20, 0, eString_BananaShortDesc, eString_BananaLongDesc, 0, 0},                           // Perfect Bananas
    {36, -1, 1, 120, 0, eString_ManPerfumeShortDesc, eString_ManPerfumeLongDesc, 0, 0},                  // Virtuoso Fragrance for Men
    {37, -1, 1, 120, 0, eString_WomanPerfumeShortDesc, eString_WomanPerfumeLongDesc, 0, 0},              // Virtuosa Perfume for Women
    {38, -1, 1, 15, 0, eString_VitaminsShortDesc, eString_VitaminsLongDesc, 0, 0},                       // Multivitamins
    {39, -1, 1, 10, 0, eString_PurellShortDesc, eString_PurellLongDesc, 0, 0},                           // Antibacterial hand gel
    {40, -1, 1, 15, 0, eString_SunscreenShortDesc, eString_SunscreenLongDesc, 0, 0},                     // Sunscreen
    {41, 1, 1, 10, 0, eString_ToweletteShortDesc, eString_ToweletteLongDesc, 0, 0},                      // Towelette
    {42, -1, 1, 12, 0, eString_FruitCandyShortDesc, eString_FruitCandyLongDesc, 0, 0},                   // Natural Fruit Candy
    {43, -1, 1, 12, 0, eString_AniceCandyShortDesc, eString_AniceCandyLongDesc, 0, 0},                   // Licorice Candy
    {44, -1, 1, 12, 0, eString_MintCandyShortDesc, eString_MintCandyLongDesc, 0, 0},                     // Mint Candy
    {45, -1, 1, 12, 0, eString_CinnaminCandyShortDesc, eString_CinnaminCandyLongDesc, 0, 0},             // Cinnamon Candy
    {46, -1, 1, 50, 0, eString_WoodChairRepairKitShortDesc, eString_WoodChairRepairKitLongDesc, 0, 1},   // Wood Furniture Repair Kit
    {47, -1, 1, 45, 0, eString_SpackleShortDesc, eString_SpackleLongDesc, 0, 1},                         // Wall Repair Compound
    {48, -1, 1, 60, 0, eString_FloorRepairKitShortDesc, eString_FloorRepairKitLongDesc, 0, 1},           // Floor Repair Kit
    {49, -1, 1, 30, 0, eString_WaterproofTapeShortDesc, eString_WaterproofTapeLongDesc, 0, 1},           // Waterproof Tape
    {50, -1, 1, 80, 0, eString_FountainPumpShortDesc, eString_FountainPumpLongDesc, 0, 1},               // Fountain Pump
    {51, 1, 1, 125, 0, eString_AntiSpamShortDesc, eString_AntiSpamLongDesc, 0, 1},                       // Anti-spam Software
    {52, -1, 1, 30, 0, eString_KitchenMagazineShortDesc, eString_KitchenMagazineLongDesc, 0, 0},         // Kitchen Profession Magazine
    {53, -1, 1, 30, 0, eString_OfficeMagazineShortDesc, eString_OfficeMagazineLongDesc, 0, 0},           // Office Profession Magazine
    {54, -1, 1, 30, 0, eString_WorkshopMagazineShortDesc, eString_WorkshopMagazineLongDesc, 0, 0},       // Workshop Profession Magazine
    {55, -1, 1, 40, 0, eString_Movie1ShortDesc, eString_Movie1LongDesc, 0, 0},                           // Turtle Adventures
    {56, -1, 1, 40, 0, eString_Movie2ShortDesc, eString_Movie2LongDesc, 0, 0},                           // Little Man Under the Sea
    {57, -1, 1, 40, 0, eString_Movie3ShortDesc, eString_Movie3LongDesc, 0, 0},                           // Pluto, the Loneliest Planet
    {58, -1, 1, 35, 0, eString_ImportedCandyShortDesc, eString_ImportedCandyLongDesc, 0, 0},             // Imported Candy
    {59, -1, 1, 150, 0, eString_TropicalRainShortDesc, eString_TropicalRainLongDesc, 0, 0},              // Bottled Tropical Rain
    {60, -1, 1, 150, 0, eString_TropicalSunShortDesc, eString_TropicalSunLongDesc, 0, 0},                // Bottled Tropical Sunshine
    {61, -1, 1, 200, 0, eString_DesensitizationKitShortDesc, eString_DesensitizationKitLongDesc, 0, 0},  // Desensitization Kit
    {62, -1, 1, 250, 0, eString_EncyclopediaShortDesc, eString_EncyclopediaLongDesc, 0, 0},              // Encyclopedia
    {63, -1, 1, 75, 0, eString_WeedbombShortDesc, eString_WeedbombLongDesc, 0, 1},                       // Weed Bomb
    {64, -1, 1, 25, 0, eString_ChildrensBookShortDesc, eString_ChildrensBookLongDesc, 0, 0},             // Magic Barker and the Loose Screw
    {65, -1, 1, 150, 0, eString_FogInABottleShortDesc, eString_FogInABottleLongDesc, 0, 0},              // Fog In a Bottle
    {66, -1, 1, 150, 0, eString_SnowInABottleShortDesc, eString_SnowInABottleLongDesc, 0, 0},            // Snow in a Bottle
    {67, -1, 1, 50, 0, eString_PepPillsShortDesc, eString_PepPillsLongDesc, 0, 0},                       // Pep Pills
    {68, -1, 1, 50, 0, eString_SleepingPillsShortDesc, eString_SleepingPillsLongDesc, 0, 0},             // Sleeping Pills
    {69, -1, 1, 5, 0, eString_DirtyCandyShortDesc, eString_DirtyCandyLongDesc, 0, 0},                    // Dirty Candy
    {70, -1, 1, 500, 0, eString_PetCatShortDesc, eString_PetCatLongDesc, 0, 0},                          // Pet Cat
    {71, -1, 1, 500, 0, eString_PetDogShortDesc, eString_PetDogLongDesc, 0, 0},                          // Pet Dog
    {72, -1, 1, 300, 0, eString_PetTurtleShortDesc, eString_PetTurtleLongDesc, 0, 0},                    // Pet Turtle
    {73, 1, 1, 1, 0, eString_BoysOutfitShortDesc, eString_BoysOutfitShortDesc, 0, 0},                    // Discount Store Male Outfit
    {74, 1, 1, 1, 0, eString_GirlsOutfitShortDesc, eString_GirlsOutfitShortDesc, 0, 0},                  // Discount Store Female Outfit
    {75, 0, 0, 0, 0, 0, 0, 0, 0},
    {76, 0, 0, 0, 0, 0, 0, 0, 0},
    {77, 0, 0, 0, 0, 0, 0, 0, 0},
    {78, 0, 0, 0, 0, 0, 0, 0, 0},
    {79, 0, 0, 0, 0, 0, 0, 0, 0},
    {80, 0, 0, 0, 0, 0, 0, 0, 0},
    {81, 0, 0, 0, 0, 0, 0, 0, 0},
    {82, 0, 0, 0, 0, 0, 0, 0, 0},
    {83, 0, 0, 0, 0, 0, 0, 0, 0},
    {84, 0, 0, 0, 0, 0, 0, 0, 0},
    {85, 0, 0, 0, 0, 0, 0, 0, 0},
    {86, 0, 0, 0, 0, 0, 0, 0, 0},
    {87, 0, 0, 0, 0, 0, 0, 0, 0},
    {88, 0, 0, 0, 0, 0, 0, 0, 0},
    {89, 0, 0, 0, 0, 0, 0, 0, 0},
    {90, 0, 0, 0, 0, 0, 0, 0, 0},
    {91, 0, 0, 0, 0, 0, 0, 0, 0},
    {92, 0, 0, 0, 0, 0, 0, 0, 0},
    {93, 0, 0, 0, 0, 0, 0, 0, 0},
    {94, 0, 0, 0, 0, 0, 0, 0, 0},
    {95, 0, 0, 0, 0, 0, 0, 0, 0},
    {96, 0, 0, 0, 0, 0, 0, 0, 0},
    {97, 0, 0, 0, 0, 0, 0, 0, 0},
    {98, 0, 0, 0, 0, 0, 0, 0, 0},
    {99, 0, 0, 0, 0, 0, 0, 0, 0},
    {100, 0, 0, 0, 0, 0, 0, 0, 0},
    {101, 0, 0, 0, 0, 0, 0, 0, 0},
    {102, 0, 0, 0, 0, 0, 0, 0, 0},
    {103, 0, 0, 0, 0, 0, 0, 0, 0},
    {104, 0, 0, 0, 0, 0, 0, 0, 0},
    {105, 0, 0, 0, 0, 0, 0, 0, 0},
    {106, 0, 0, 0, 0, 0, 0, 0, 0},
    {107, 0, 0, 0, 0, 0, 0, 0, 0},
    {108, 0, 0, 0, 0, 0, 0, 0, 0},
    {109, 0, 0, 0, 0, 0, 0, 0, 0},
    {110, 0, 0, 0, 0, 0, 0, 0, 0},
    {111, 0, 0, 0, 0, 0, 0, 0, 0},
    {112, 0, 0, 0, 0, 0, 0, 0, 0},
    {113, 0, 0, 0, 0, 0, 0, 0, 0},
    {114, 0, 0, 0, 0, 0, 0, 0, 0},
    {115, 0, 0, 0, 0, 0, 0, 0, 0},
    {116, 0, 0, 0, 0, 0, 0, 0, 0},
    {117, 0, 0, 0, 0, 0, 0, 0, 0},
    {118, 0, 0, 0, 0, 0, 0, 0, 0},
    {119, 0, 0, 0, 0, 0, 0, 0, 0},
    {120, 0, 0, 0, 0, 0, 0, 0, 0},
    {121, 0, 0, 0, 0, 0, 0, 0, 0},
    {122, 0, 0, 0, 0, 0, 0, 0, 0},
    {123, 0, 0, 0, 0, 0, 0, 0, 0},
    {124, 0, 0, 0, 0, 0, 0, 0, 0},
    {125, 0, 0, 0, 0, 0, 0, 0, 0},
    {126, 0, 0, 0, 0, 0, 0, 0, 0},
    {127, 0, 0, 0, 0, 0, 0, 0, 0},
    {128, 0, 0, 0, 0, 0, 0, 0, 0},
    {129, 0, 0, 0, 0, 0, 0, 0, 0},
    {130, 0, 0, 0, 0, 0, 0, 0, 0},
    {131, 0, 0, 0, 0, 0, 0, 0, 0},
    {132, 0, 0, 0, 0, 0, 0, 0, 0},
    {133, 0, 0, 0, 0, 0, 0, 0, 0},
    {134, 0, 0, 0, 0, 0, 0, 0, 0},
    {135, 0, 0, 0, 0, 0, 0, 0, 0},
    {136, 0, 0, 0, 0, 0, 0, 0, 0},
    {137, 0, 0, 0, 0, 0, 0, 0, 0},
    {138, 0, 0, 0, 0, 0, 0, 0, 0},
    {139, 0, 0, 0, 0, 0, 0, 0, 0},
    {140, 0, 0, 0, 0, 0, 0, 0, 0},
    {141, 0, 0, 0, 0, 0, 0, 0, 0},
    {142, 0, 0, 0, 0, 0, 0, 0, 0},
    {143, 0, 0, 0, 0, 0, 0, 0, 0},
    {144, 0, 0, 0, 0, 0, 0, 0, 0},
    {145, 0, 0, 0, 0, 0, 0, 0, 0},
    {146, 0, 0, 0, 0, 0, 0, 0, 0},
    {147, 0, 0, 0, 0, 0, 0, 0, 0},
    {148, 0, 0, 0, 0, 0, 0, 0, 0},
    {149, 0, 0, 0, 0, 0, 0, 0, 0},
    {150, 0, 0, 0, 0, 0, 0, 0, 0},
    {151, 0, 0, 0, 0, 0, 0, 0, 0},
    {152, 0, 0, 0, 0, 0, 0, 0, 0},
    {153, 0, 0, 0, 0, 0, 0, 0, 0},
    {154, 0, 0, 0, 0, 0, 0, 0, 0},
    {155, 0, 0, 0, 0, 0, 0, 0, 0},
    {156, 0, 0, 0, 0, 0, 0, 0, 0},
    {157, 0, 0, 0, 0, 0, 0, 0, 0},
    {158, 0, 0, 0, 0, 0, 0, 0, 0},
    {159, 0, 0, 0, 0, 0, 0, 0, 0},
    {160, 0, 0, 0, 0, 0, 0, 0, 0},
    {161, 0, 0, 0, 0, 0, 0, 0, 0},
    {162, 0, 0, 0, 0, 0, 0, 0, 0},
    {163, 0, 0, 0, 0, 0, 0, 0, 0},
    {164, 0, 0, 0, 0, 0, 0, 0, 0},
    {165, 0, 0, 0, 0, 0, 0, 0, 0},
    {166, 0, 0, 0, 0, 0, 0, 0, 0},
    {167, 0, 0, 0, 0, 0, 0, 0, 0},
    {168, 0, 0, 0, 0, 0, 0, 0, 0},
    {169, 0, 0, 0, 0, 0, 0, 0, 0},
    {170, 0, 0, 0, 0, 0, 0, 0, 0},
    {171, 0, 0, 0, 0, 0, 0, 0, 0},
    {172, 0, 0, 0, 0, 0, 0, 0, 0},
    {173, 0, 0, 0, 0, 0, 0, 0, 0},
    {174, 0, 0, 0, 0, 0, 0, 0, 0},
    {175, 0, 0, 0, 0, 0, 0, 0, 0},
    {176, 0, 0, 0, 0, 0, 0, 0, 0},
    {177, 0, 0, 0, 0, 0, 0, 0, 0},
    {178, 0, 0, 0, 0, 0, 0, 0, 0},
    {179, 0, 0, 0, 0, 0, 0, 0, 0},
    {180, 0, 0, 0, 0, 0, 0, 0, 0},
    {181, 0, 0, 0, 0, 0, 0, 0, 0},
    {182, 0, 0, 0, 0, 0, 0, 0, 0},
    {183, 0, 0, 0, 0, 0, 0, 0, 0},
    {184, 0, 0, 0, 0, 0, 0, 0, 0},
    {185, 0, 0, 0, 0, 0, 0, 0, 0},
    {186, 0, 0, 0, 0, 0, 0, 0, 0},
    {187, 0, 0, 0, 0, 0, 0, 0, 0},
    {188, 0, 0, 0, 0, 0, 0, 0, 0},
    {189, 0, 0, 0, 0, 0, 0, 0, 0},
    {190, 0, 0, 0, 0, 0, 0, 0, 0},
    {191, 0, 0, 0, 0, 0, 0, 0, 0},
    {192, 0, 0, 0, 0, 0, 0, 0, 0},
    {193, 0, 0, 0, 0, 0, 0, 0, 0},
    {194, 0, 0, 0, 0, 0, 0, 0, 0},
    {195, 0, 0, 0, 0, 0, 0, 0, 0},
    {196, 0, 0, 0, 0, 0, 0, 0, 0},
    {197, 0, 0, 0, 0, 0, 0, 0, 0},
    {198, 0, 0, 0, 0, 0, 0, 0, 0},
    {199, 0, 0, 0, 0, 0, 0, 0, 0},
    {200, 0, 0, 0, 0, 0, 0, 0, 0},
    {201, 0, 0, 0, 0, 0, 0, 0, 0},
    {202, 0, 0, 0, 0, 0, 0, 0, 0},
    {203, 0, 0, 0, 0, 0, 0, 0, 0},
    {204, 0, 0, 0, 0, 0, 0, 0, 0},
    {205, 0, 0, 0, 0, 0, 0, 0, 0},
    {206, 0, 0, 0, 0, 0, 0, 0, 0},
    {207, 0, 0, 0, 0, 0, 0, 0, 0},
    {208, 0, 0, 0, 0, 0, 0, 0, 0},
    {209, 0, 0, 0, 0, 0, 0, 0, 0},
    {210, 0, 0, 0, 0, 0, 0, 0, 0},
    {211, 0, 0, 0, 0, 0, 0, 0, 0},
    {212, 0, 0, 0, 0, 0, 0, 0, 0},
    {213, 0, 0, 0, 0, 0, 0, 0, 0},
    {214, 0, 0, 0, 0, 0, 0, 0, 0},
    {215, 0, 0, 0, 0, 0, 0, 0, 0},
    {216, 0, 0, 0, 0, 0, 0, 0, 0},
    {217, 0, 0, 0, 0, 0, 0, 0, 0},
    {218, 0, 0, 0, 0, 0, 0, 0, 0},
    {219, 0, 0, 0, 0, 0, 0, 0, 0},
    {220, 0, 0, 0, 0, 0, 0, 0, 0},
    {221, 0, 0, 0, 0, 0, 0, 0, 0},
    {222, 0, 0, 0, 0, 0, 0, 0, 0},
    {223, 0, 0, 0, 0, 0, 0, 0, 0},
    {224, 0, 0, 0, 0, 0, 0, 0, 0},
    {225, 1, 1, 1500, 2, eString_DeckExpansionShortDesc, eString_DeckExpansionLongDesc, 0, 0},                          // Deck Expansion
    {226, 1, 1, 2500, 0, eString_LaundryExpansionShortDesc, eString_LaundryExpansionLongDesc, 0, 0},                    // West Auxiliary Room
    {227, 1, 1, 5000, 1, eString_Aux1ExpansionShortDesc, eString_Aux1ExpansionLongDesc, 0, 0},                          // West Room Renovation
    {228, 1, 1, 1750, 0, eString_Bedroom1ExpansionShortDesc, eString_Bedroom1ExpansionLongDesc, 0, 0},                  // Bedroom 1
    {229, 1, 1, 3000, 1, eString_Bedroom2ExpansionShortDesc, eString_Bedroom2ExpansionLongDesc, 0, 0},                  // Bedroom 2
    {230, 1, 1, 8000, 2, eString_Bathroom2ExpansionShortDesc, eString_Bathroom2ExpansionLongDesc, 0, 0},                // 2nd Bathroom
    {231, 1, 1, 35000, 5, eString_Livingroom2ExpansionShortDesc, eString_Livingroom2ExpansionLongDesc, 0, 0},           // Small Central Room
    {232, 1, 1, 20000, 3, eString_DiningroomExpansionShortDesc, eString_DiningroomExpansionLongDesc, 0, 0},             // Large Central Room
    {233, 1, 1, 45000, 5, eString_Livingroom1ExpansionShortDesc, eString_Livingroom1ExpansionLongDesc, 0, 0},           // Large North Room
    {234, 1, 1, 12000, 4, eString_ReardeckExpansionShortDesc, eString_ReardeckExpansionLongDesc, 0, 0},                 // Rear Deck Expansion
    {235, 1, 1, 4000, 5, eString_WestWorkWidescreenShortDesc, eString_WestWorkWidescreenLongDesc, 0, 0},                // Pro Computer (left)
    {236, 1, 1, 4000, 5, eString_EastWorkWidescreenShortDesc, eString_EastWorkWidescreenLongDesc, 0, 0},                // Pro Computer (right)
    {237, 1, 1, 900, 2, eString_OfficeAirPurifierShortDesc, eString_OfficeAirPurifierLongDesc, 0, 0},                   // Air Purifier
    {238, 1, 1, 1200, 3, eString_OfficeBatteryBackupShortDesc, eString_OfficeBatteryBackupLongDesc, 0, 0},              // High Capacity Battery Backup
    {239, 1, 1, 600, 0, eString_OfficeFaxUpgradeShortDesc, eString_OfficeFaxUpgradeLongDesc, 0, 0},                     // Phone System and Fax Machine
    {240, 1, 1, 250, 0, eString_OfficeCircularFileShortDesc, eString_OfficeCircularFileLongDesc, 0, 0},                 // Designer Waste Basket
    {241, 1, 1, 800, 2, eString_OfficePrinterUpgradeShortDesc, eString_OfficePrinterUpgradeLongDesc, 0, 0},             // Printer Upgrade
    {242, 1, 1, 400, 0, eString_OfficeShredderShortDesc, eString_OfficeShredderLongDesc, 0, 0},                         // Paper Shredder
    {243, 1, 1, 1500, 3, eString_OfficeSpeakerShortDesc, eString_OfficeSpeakerLongDesc, 0, 0},                          // Surround Sound System
    {244, 1, 1, 2500, 4, eString_OfficeRouterShortDesc, eString_OfficeRouterLongDesc, 0, 0},                            // Business Broadband
    {245, 1, 1, 2000, 4, eString_OfficeWhiteboardShortDesc, eString_OfficeWhiteboardLongDesc, 0, 0},                    // Digitizing White Board
    {246, 1, 1, 1000, 3, eString_KitchenMicrowaveShortDesc, eString_KitchenMicrowaveLongDesc, 0, 0},                    // Commercial Microwave Oven
    {247, 1, 1, 450, 0, eString_KitchenCoffeeMakerShortDesc, eString_KitchenCoffeeMakerLongDesc, 0, 0},                 // Professional Coffee Maker
    {248, 1, 1, 1800, 4, eString_KitchenEspressoMachineShortDesc, eString_KitchenEspressoMachineLongDesc, 0, 0},        // Espresso Machine
    {249, 1, 1, 1500, 4, eString_KitchenFoodProcessorShortDesc, eString_KitchenFoodProcessorLongDesc, 0, 0},            // Pro Food Processor and Slicers
    {250, 1, 1, 700, 2, eString_KitchenBlenderShortDesc, eString_KitchenBlenderLongDesc, 0, 0},                         // Pro Blender and Electric Mixer
    {251, 1, 1, 900, 3, eString_KitchenProCutleryShortDesc, eString_KitchenProCutleryLongDesc, 0, 0},                   // Professional Cutlery
    {252, 1, 1, 300, 0, eString_KitchenSpiceRackShortDesc, eString_KitchenSpiceRackLongDesc, 0, 0},                     // Spice Rack with Imported Spices
    {253, 1, 1, 500, 2, eString_KitchenMortarNPestleShortDesc, eString_KitchenMortarNPestleLongDesc, 0, 0},             // Fresh Herb and Spice Grinders
    {254, 1, 1, 350, 0, eString_KitchenWaffleIronShortDesc, eString_KitchenWaffleIronLongDesc, 0, 0},                   // Waffle Iron and Panini Press
    {255, 1, 1, 5000, 5, eString_KitchenSuperFridgeShortDesc, eString_KitchenSuperFridgeLongDesc, 0, 0},                // Super Fridge
    {256, 1, 1, 2500, 4, eString_WorkshopDrillpressShortDesc, eString_WorkshopDrillpressLongDesc, 0, 0},                // Industrial Drill and Drill Press
    {257, 1, 1, 1500, 3, eString_WorkshopFanShortDesc, eString_WorkshopFanLongDesc, 0, 0},                              // Workshop Ventilation System
    {258, 1, 1, 3000, 4, eString_WorkshopFurnaceShortDesc, eString_WorkshopFurnaceLongDesc, 0, 0},                      // Furnace
    {259, 1, 1, 1200, 2, eString_WorkshopGrinderShortDesc, eString_WorkshopGrinderLongDesc, 0, 0},                      // Power Tool Set
    {260, 1, 1, 4500, 5, eString_WorkshopLatheShortDesc, eString_WorkshopLatheLongDesc, 0, 0},                          // Lathe
    {261, 1, 1, 400, 0, eString_WorkshopPartsboxShortDesc, eString_WorkshopPartsboxLongDesc, 0, 0},                     // Parts Box and Assorted Hardware
    {262, 1, 1, 600, 0, eString_WorkshopRedToolboxShortDesc, eString_WorkshopRedToolboxLongDesc, 0, 0},                 // Big Red Tool Box
    {263, 1, 1, 700, 2, eString_WorkshopShopvacShortDesc, eString_WorkshopShopvacLongDesc, 0, 0},                       // Industrial Shop Vacuum
    {264, 1, 1, 1000, 3, eString_WorkshopToolwallShortDesc, eString_WorkshopToolwallLongDesc, 0, 0},                    // Tool Wall
    {265, 1, 1, 200, 0, eString_WorkshopToolboxShortDesc, eString_WorkshopToolboxLongDesc, 0, 0},                       // Starter Tool Box
    {266, 1, 1, 1500, 0, eString_RockHoundCertificateShortDesc, eString_RockHoundCertificateLongDesc, 0, 0},            // Rockhound Certificate
    {267, -1, 1, 1500, 0, eString_BoardingSchoolShortDesc, eString_BoardingSchoolLongDesc, 0, 0},                       // Boarding School
    {268, -1, 1, 750, 0, eString_SystematicDesensitizationShortDesc, eString_SystematicDesensitizationLongDesc, 0, 0},  // Systematic Desensitization
    {269, -1, 1, 1000, 0, eString_PsychotherapyShortDesc, eString_PsychotherapyLongDesc, 0, 0},                         // Psychotherapy
    {270, -1, 1, 1200, 0, eString_HigherLearningClassesShortDesc, eString_HigherLearningClassesLongDesc, 0, 0},         // Higher Learning Classes
    {271, -1, 1, 1100, 0, eString_AdvancedCareerTrainingShortDesc, eString_AdvancedCareerTrainingLongDesc, 0, 0},       // Advanced Career Training
    {272, -1, 1, 800, 0, eString_CareerChangesShortDesc, eString_CareerChangesLongDesc, 0, 0},                          // Career Change
    {273, -1, 1, 100, 0, eString_IslandEventShortDesc, eString_IslandEventLongDesc, 0, 0},                              // Roll the Dice (Random Event)
    {274, -1, 1, 2000, 0, eString_TimeWarpShortDesc, eString_TimeWarpLongDesc, 0, 0},                                   // Time Warp
    {275, -1, 1, 4000, 0, eString_AdoptionShortDesc, eString_AdoptionLongDesc, 0, 0},                                   // Adoption Services
    {276, -1, 1, 50, 0, eString_LottoTicketShortDesc, eString_LottoTicketLongDesc, 0, 0},                               // Lotto Ticket
    {277, 1, 1, 1000, 0, eString_MaidServiceShortDesc, eString_MaidServiceLongDesc, 0, 0},                              // On Call Maid Service
    {278, 1, 1, 1000, 0, eString_GardeningServiceShortDesc, eString_GardeningServiceLongDesc, 0, 0},                    // On Call Gardening Service
    {279, 0, 0, 0, 0, 0, 0, 0, 0},
    {280, 0, 0, 0, 0, 0, 0, 0, 0},
    {281, 0, 0, 0, 0, 0, 0, 0, 0},
    {282, 0, 0, 0, 0, 0, 0, 0, 0},
    {283, 0, 0, 0, 0, 0, 0, 0, 0},
    {284, 0, 0, 0, 0, 0, 0, 0, 0},
    {285, 0, 0, 0, 0, 0, 0, 0, 0},
    {286, 0, 0, 0, 0, 0, 0, 0, 0},
    {287, 0, 0, 0, 0, 0, 0, 0, 0},
    {288, 0, 0, 0, 0, 0, 0, 0, 0},
    {289, 0, 0, 0, 0, 0, 0, 0, 0},
    {290, 0, 0, 0, 0, 0, 0, 0, 0},
    {291, 0, 0, 0, 0, 0, 0, 0, 0},
    {292, 0, 0, 0, 0, 0, 0, 0, 0},
    {293, 0, 0, 0, 0, 0, 0, 0, 0},
    {294, 0, 0, 0, 0, 0, 0, 0, 0},
    {295, 0, 0, 0, 0, 0, 0, 0, 0},
    {296, 0, 0, 0, 0, 0, 0, 0, 0},
    {297, 0, 0, 0, 0, 0, 0, 0, 0},
    {298, 0, 0, 0, 0, 0, 0, 0, 0},
    {299, 0, 0, 0, 0, 0, 0, 0, 0},
    {300, 0, 0, 0, 0, 0, 0, 0, 0},
    {301, 0, 0, 0, 0, 0, 0, 0, 0},
    {302, 0, 0, 0, 0, 0, 0, 0, 0},
    {303, 0, 0, 0, 0, 0, 0, 0, 0},
    {304, 0, 0, 0, 0, 0, 0, 0, 0},
    {305, 0, 0, 0, 0, 0, 0, 0, 0},
    {306, 0, 0, 0, 0, 0, 0, 0, 0},
    {307, 0, 0, 0, 0, 0, 0, 0, 0},
    {308, 0, 0, 0, 0, 0, 0, 0, 0},
    {309, 0, 0, 0, 0, 0, 0, 0, 0},
    {310, 0, 0, 0, 0, 0, 0, 0, 0},
    {311, 0, 0, 0, 0, 0, 0, 0, 0},
    {312, 0, 0, 0, 0, 0, 0, 0, 0},
    {313, 0, 0, 0, 0, 0, 0, 0, 0},
    {314, 0, 0, 0, 0, 0, 0, 0, 0},
    {315, 0, 0, 0, 0, 0, 0, 0, 0},
    {316, 0, 0, 0, 0, 0, 0, 0, 0},
    {317, 0, 0, 0, 0, 0, 0, 0, 0},
    {318, 0, 0, 0, 0, 0, 0, 0, 0},
    {319, 0, 0, 0, 0, 0, 0, 0, 0},
    {320, 0, 0, 0, 0, 0, 0, 0, 0},
    {321, 0, 0, 0, 0, 0, 0, 0, 0},
    {322, 0, 0, 0, 0, 0, 0, 0, 0},
    {323, 0, 0, 0, 0, 0, 0, 0, 0},
    {324, 0, 0, 0, 0, 0, 0, 0, 0},
    {325, 0, 0, 0, 0, 0, 0, 0, 0},
    {326, 0, 0, 0, 0, 0, 0, 0, 0},
    {327, 0, 0, 0, 0, 0, 0, 0, 0},
    {328, 0, 0, 0, 0, 0, 0, 0, 0},
    {329, 0, 0, 0, 0, 0, 0, 0, 0},
    {330, 0, 0, 0, 0, 0, 0, 0, 0},
    {331, 0, 0, 0, 0, 0, 0, 0, 0},
    {332, 0, 0, 0, 0, 0, 0, 0, 0},
    {333, 0, 0, 0, 0, 0, 0, 0, 0},
    {334, 0, 0, 0, 0, 0, 0, 0, 0},
    {335, 0, 0, 0, 0, 0, 0, 0, 0},
    {336, 0, 0, 0, 0, 0, 0, 0, 0},
    {337, 0, 0, 0, 0, 0, 0, 0, 0},
    {338, 0, 0, 0, 0, 0, 0, 0, 0},
    {339, 0, 0, 0, 0, 0, 0, 0, 0},
    {340, 0, 0, 0, 0, 0, 0, 0, 0},
    {341, 0, 0, 0, 0, 0, 0, 0, 0},
    {342, 0, 0, 0, 0, 0, 0, 0, 0},
    {343, 0, 0, 0, 0, 0, 0, 0, 0},
    {344, 0, 0, 0, 0, 0, 0, 0, 0},
    {345, 0, 0, 0, 0, 0, 0, 0, 0},
    {346, 0, 0, 0, 0, 0, 0, 0, 0},
    {347, 0, 0, 0, 0, 0, 0, 0, 0},
    {348, 0, 0, 0, 0, 0, 0, 0, 0},
    {349, 0, 0, 0, 0, 0, 0, 0, 0},
    {350, 0, 0, 0, 0, 0, 0, 0, 0},
    {351, 0, 0, 0, 0, 0, 0, 0, 0},
    {352, 0, 0, 0, 0, 0, 0, 0, 0},
    {353, 0, 0, 0, 0, 0, 0, 0, 0},
    {354, 0, 0, 0, 0, 0, 0, 0, 0},
    {355, 0, 0, 0, 0, 0, 0, 0, 0},
    {356, 0, 0, 0, 0, 0, 0, 0, 0},
    {357, 0, 0, 0, 0, 0, 0, 0, 0},
    {358, 0, 0, 0, 0, 0, 0, 0, 0},
    {359, 0, 0, 0, 0, 0, 0, 0, 0},
    {360, 0, 0, 0, 0, 0, 0, 0, 0},
    {361, 0, 0, 0, 0, 0, 0, 0, 0},
    {362, 0, 0, 0, 0, 0, 0, 0, 0},
    {363, 0, 0, 0, 0, 0, 0, 0, 0},
    {364, 0, 0, 0, 0, 0, 0, 0, 0},
    {365, 0, 0, 0, 0, 0, 0, 0, 0},
    {366, 0, 0, 0, 0, 0, 0, 0, 0},
    {367, 0, 0, 0, 0, 0, 0, 0, 0},
    {368, 0, 0, 0, 0, 0, 0, 0, 0},
    {369, 0, 0, 0, 0, 0, 0, 0, 0},
    {370, 0, 0, 0, 0, 0, 0, 0, 0},
    {371, 0, 0, 0, 0, 0, 0, 0, 0},
    {372, 0, 0, 0, 0, 0, 0, 0, 0},
    {373, 0, 0, 0, 0, 0, 0, 0, 0},
    {374, 0, 0, 0, 0, 0, 0, 0, 0},
    {375, 0, 0, 0, 0, 0, 0, 0, 0},
    {376, 0, 0, 0, 0, 0, 0, 0, 0},
    {377, 0, 0, 0, 0, 0, 0, 0, 0},
    {378, 0, 0, 0, 0, 0, 0, 0, 0},
    {379, 0, 0, 0, 0, 0, 0, 0, 0},
    {380, 0, 0, 0, 0, 0, 0, 0, 0},
    {381, 0, 0, 0, 0, 0, 0, 0, 0},
    {382, 0, 0, 0, 0, 0, 0, 0, 0},
    {383, 0, 0, 0, 0, 0, 0, 0, 0},
    {384, 0, 0, 0, 0, 0, 0, 0, 0},
    {385, 0, 0, 0, 0, 0, 0, 0, 0},
    {386, 0, 0, 0, 0, 0, 0, 0, 0},
    {387, 0, 0, 0, 0, 0, 0, 0, 0},
    {388, 0, 0, 0, 0, 0, 0, 0, 0},
    {389, 0, 0, 0, 0, 0, 0, 0, 0},
    {390, 0, 0, 0, 0, 0, 0, 0, 0},
    {391, 0, 0, 0, 0, 0, 0, 0, 0},
    {392, 0, 0, 0, 0, 0, 0, 0, 0},
    {393, 0, 0, 0, 0, 0, 0, 0, 0},
    {394, 0, 0, 0, 0, 0, 0, 0, 0},
    {395, 0, 0, 0, 0, 0, 0, 0, 0},
    {396, 0, 0, 0, 0, 0, 0, 0, 0},
    {397, 0, 0, 0, 0, 0, 0, 0, 0},
    {398, 0, 0, 0, 0, 0, 0, 0, 0},
    {399, 0, 0, 0, 0, 0, 0, 0, 0},
    {400, 0, 0, 0, 0, 0, 0, 0, 0},
    {401, 0, 0, 0, 0, 0, 0, 0, 0},
    {402, 0, 0, 0, 0, 0, 0, 0, 0},
    {403, 0, 0, 0, 0, 0, 0, 0, 0},
    {404, 0, 0, 0, 0, 0, 0, 0, 0},
    {405, 0, 0, 0, 0, 0, 0, 0, 0},
    {406, 0, 0, 0, 0, 0, 0, 0, 0},
    {407, 0, 0, 0, 0, 0, 0, 0, 0},
    {408, 0, 0, 0, 0, 0, 0, 0, 0},
    {409, 0, 0, 0, 0, 0, 0, 0, 0},
    {410, 0, 0, 0, 0, 0, 0, 0, 0},
    {411, 0, 0, 0, 0, 0, 0, 0, 0},
    {412, 0, 0, 0, 0, 0, 0, 0, 0},
    {413, 0, 0, 0, 0, 0, 0, 0, 0},
    {414, 0, 0, 0, 0, 0, 0, 0, 0},
    {415, 0, 0, 0, 0, 0, 0, 0, 0},
    {416, 0, 0, 0, 0, 0, 0, 0, 0},
    {417, 0, 0, 0, 0, 0, 0, 0, 0},
    {418, 0, 0, 0, 0, 0, 0, 0, 0},
    {419, 0, 0, 0, 0, 0, 0, 0, 0},
    {420, 0, 0, 0, 0, 0, 0, 0, 0},
    {421, 0, 0, 0, 0, 0, 0, 0, 0},
    {422, 0, 0, 0, 0, 0, 0, 0, 0},
    {423, 0, 0, 0, 0, 0, 0, 0, 0},
    {424, 0, 0, 0, 0, 0, 0, 0, 0},
    {425, 0, 0, 0, 0, 0, 0, 0, 0},
    {426, 0, 0, 0, 0, 0, 0, 0, 0},
    {427, 0, 0, 0, 0, 0, 0, 0, 0},
    {428, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Ties the table to the constant that bounds the lookup. The rows run from id 0 to id 428, so the
// count has to be 429. The array takes its size from its initializer, so adding or dropping a row
// changes the left side only and stops the build until the constant agrees. With a constant that
// was too large, the lookup would accept ids past the end of the table; with one that was too
// small, it would refuse the last rows.
static_assert(sizeof kRecords / sizeof kRecords[0] == kCatalogRecordCount);

// Walks the table from the front and compares each stored id with its position, stopping at the
// first mismatch. It is constexpr so that the assertion after it can run it during compilation;
// the lookup does not call it, so a request for a record pays nothing for the check. It catches
// what the row count cannot: swapping rows 40 and 41 leaves 429 rows, but at i = 40 the stored id
// is 41 and the result is false.
constexpr bool RowsAreInIdOrder() {
    // The bound is the shared constant rather than the array's own size, so this loop covers the
    // whole table only because the size assertion has already made the two equal. Rows beyond the
    // constant would go unexamined here. A constant larger than the table would make the loop read
    // past the array, which is not allowed in a constant expression and so also fails to compile.
    for (int i = 0; i < kCatalogRecordCount; ++i)
        if (kRecords[i].id != i) return false;
    // Reached only when no position disagreed with its id. That also proves the ids are unique and
    // without gaps, since each value from 0 to 428 appears exactly at its own index.
    return true;
}
// This is the guarantee that lets GetCatalogItemRecord use an id directly as a subscript. Without
// it, a row pasted in the wrong place would still compile, and a request for one item would
// quietly return the price and texts of another. A new item therefore belongs in the row that
// already bears its number, not at the end of a group of similar items.
static_assert(RowsAreInIdOrder(), "row i must describe item i");

// Compares two independent views of each row: whether its id lies in a range reserved for blanks,
// and whether its data is all zero. Either kind of disagreement gives false, so the check finds an
// item wiped by accident as well as data typed into a reserved row. With the present ranges there
// are 301 blank rows (id 0, 150 from 75 to 224, and 150 from 279 to 428) and 128 rows with an item
// (74 and 54).
constexpr bool BlankRowsAreEmpty() {
    // Iterates over the array itself, so the row count plays no part here. Each row is judged by
    // the id it stores, not by its position; that the two are the same comes from the order check
    // above.
    for (const CatalogItemRecord& r : kRecords) {
        // The bounds are inclusive at both ends of the middle range: 74 is an item, 75 and 224 are
        // blank, and 225 is an item again. The last range is open upwards, so rows appended after
        // 428 count as blank until this line says otherwise. To put an item at id 75, the lower
        // bound has to become 76 in the same change; otherwise the filled row is still expected to
        // be empty and the build stops.
        bool blank = r.id == 0 || (r.id >= 75 && r.id <= 224) || r.id >= 279;
        // The id is left out on purpose, because a placeholder row keeps its number: row 80 is
        // empty although its id is 80. The other eight columns all have to be zero, since a single
        // zero proves nothing. Rows 1 and 2, for instance, have no price and no long description,
        // yet they count as filled through their stock rule of 10000 and kind of -1. A column
        // added to the record needs a term here too, or stray data in that column of a blank row
        // would go unnoticed.
        bool empty = r.stockRule == 0 && r.kind == 0 && r.price == 0 && r.unlockGeneration == 0 &&
                     r.shortDesc == 0 && r.longDesc == 0 && r.flags == 0 && r.fixItem == 0;
        // The inequality tests both directions at once. A price of 5 typed into row 80 gives blank
        // true and empty false; zeroing all the data of row 30 gives blank false and empty true;
        // both fail. It does not ask whether an item row is complete: one nonzero column is enough
        // to make a row count as filled, so a forgotten price or description passes.
        if (blank != empty) return false;
    }
    // Every row's contents matched what its id range calls for.
    return true;
}
// The ranges in this message are the complement of those tested in the function, written out by
// hand. When an id range is opened or closed, the condition and this text have to change together,
// or a later build failure will point the reader to the wrong rows.
static_assert(BlankRowsAreEmpty(), "only rows 1..74 and 225..278 carry an item");

}  // namespace

// Turns an item id into its row by direct indexing, in constant time. The pointer refers to
// static, read-only data: it stays valid for the whole run, two calls with the same id give the
// same address, and the caller must not free it. A non-null result does not mean that an item
// exists, because blank ids inside the table get a pointer too. Id 100, for example, yields a
// record whose id is 100 and whose other fields are all zero, so a caller who needs a real item
// has to look at a field such as the stock rule or the kind, which is nonzero in each filled row.
const CatalogItemRecord* GetCatalogItemRecord(int id) {
    // Both ends need testing because the id is signed: -1 would otherwise address memory before
    // the table, and 429 the place just after its last row. Ids 0 and 428 pass, although both are
    // blank rows. Callers that take an id from elsewhere have to be ready for the null result.
    if (id < 0 || id >= kCatalogRecordCount) return nullptr;
    // Gives out the address of the table's own row, not a copy, so nothing is allocated. The
    // subscript can stand in for a search only while row i describes item i, which the order
    // assertion enforces: id 46 lands on the row whose stored id is 46.
    return &kRecords[id];
}
