#pragma once

// The store's tool-tray items 1..74 by the names the catalogue shows for them
// (CatalogItemRecord.cpp), and the one-time upgrades (225..428) the game's rules name.
// 429..621 are house-object kinds (CItemCatalog.h). The room upgrades are the ones the
// house plan builds its sites for (scripts/datagen/house/HousePlan.h).
enum eItem {
    eItem_PraisingGlove = 1,
    eItem_ScoldingGlove = 2,
    eItem_Ball = 3,
    eItem_GroceriesGrains = 4,
    eItem_GroceriesDairy = 5,
    eItem_GroceriesMeats = 6,
    eItem_GroceriesFruitsAndVeggies = 7,
    eItem_OrganicGrains = 8,
    eItem_OrganicDairy = 9,
    eItem_OrganicMeats = 10,
    eItem_OrganicFruitsAndVeggies = 11,
    eItem_ChamomileDrink = 12,
    eItem_EnergyDrink = 13,
    eItem_MegaChamomileExtract = 14,
    eItem_DeliciousCandy = 15,
    eItem_SaltyCandy = 16,
    eItem_BloodOrange = 17,
    eItem_DiscountMaleOutfitOnSale = 18,
    eItem_DepartmentMaleOutfitOnSale = 19,
    eItem_DesignerMaleOutfitOnSale = 20,
    eItem_DiscountFemaleOutfitOnSale = 21,
    eItem_DepartmentFemaleOutfitOnSale = 22,
    eItem_DesignerFemaleOutfitOnSale = 23,
    eItem_ThroatLozenges = 24,
    eItem_PepticSyrup = 25,
    eItem_Analgesic = 26,
    eItem_AntitussiveSyrup = 27,
    eItem_CortisoneCream = 28,
    eItem_Antihistamine = 29,
    eItem_Penicillin = 30,
    eItem_Vancomycin = 31,
    eItem_BabyBoost = 32,
    eItem_DoctorConsultation = 33,
    eItem_SweetMango = 34,
    eItem_PerfectBananas = 35,
    eItem_FragranceForMen = 36,
    eItem_PerfumeForWomen = 37,
    eItem_Multivitamins = 38,
    eItem_HandGel = 39,
    eItem_Sunscreen = 40,
    eItem_Towelette = 41,
    eItem_NaturalFruitCandy = 42,
    eItem_LicoriceCandy = 43,
    eItem_MintCandy = 44,
    eItem_CinnamonCandy = 45,
    eItem_WoodFurnitureRepairKit = 46,
    eItem_WallRepairCompound = 47,
    eItem_FloorRepairKit = 48,
    eItem_WaterproofTape = 49,
    eItem_FountainPump = 50,
    eItem_AntiSpamSoftware = 51,
    eItem_KitchenMagazine = 52,
    eItem_OfficeMagazine = 53,
    eItem_WorkshopMagazine = 54,
    eItem_MovieTurtleAdventures = 55,
    eItem_MovieLittleManUnderTheSea = 56,
    eItem_MoviePluto = 57,
    eItem_ImportedCandy = 58,
    eItem_BottledTropicalRain = 59,
    eItem_BottledTropicalSunshine = 60,
    eItem_DesensitizationKit = 61,
    eItem_Encyclopedia = 62,
    eItem_WeedBomb = 63,
    eItem_StoryBook = 64,
    eItem_FogInABottle = 65,
    eItem_SnowInABottle = 66,
    eItem_PepPills = 67,
    eItem_SleepingPills = 68,
    eItem_DirtyCandy = 69,
    eItem_PetCat = 70,
    eItem_PetDog = 71,
    eItem_PetTurtle = 72,
    eItem_MaleOutfit = 73,
    eItem_FemaleOutfit = 74,
    // Room upgrades: each builds or repairs one room of the house.
    eItem_DeckExpansion = 225,
    eItem_WestAuxiliaryRoom = 226,
    eItem_WestRoomRenovation = 227,
    eItem_Bedroom1 = 228,
    eItem_Bedroom2 = 229,
    eItem_SecondBathroom = 230,
    eItem_SmallCentralRoom = 231,
    eItem_LargeCentralRoom = 232,
    eItem_LargeNorthRoom = 233,
    eItem_RearDeckExpansion = 234,
    eItem_PaperShredder = 242,
    eItem_SuperFridge = 255,
    eItem_BigRedToolBox = 262,
    eItem_ToolWall = 264,
    eItem_RockhoundCertificate = 266,
    eItem_OnCallMaidService = 277,
    eItem_OnCallGardeningService = 278,
};

// A run of tool-tray items that one handler of the play screen takes.
struct ItemGroup {
    int first, last;
    constexpr bool Holds(int item) const { return item >= first && item <= last; }
};
namespace ItemGroups {
inline constexpr ItemGroup kGroceries{eItem_GroceriesGrains, eItem_OrganicFruitsAndVeggies};
inline constexpr ItemGroup kOrganicGroceries{eItem_OrganicGrains, eItem_OrganicFruitsAndVeggies};
inline constexpr ItemGroup kTreats{eItem_ChamomileDrink, eItem_BloodOrange};  // used on a villager
inline constexpr ItemGroup kMedicines{eItem_ThroatLozenges, eItem_BabyBoost};
inline constexpr ItemGroup kVillagerItems{eItem_SweetMango, eItem_PetTurtle};  // used on a villager or the house
inline constexpr ItemGroup kPets{eItem_PetCat, eItem_PetTurtle};
inline constexpr ItemGroup kOutfits{eItem_MaleOutfit, eItem_FemaleOutfit};
}  // namespace ItemGroups
