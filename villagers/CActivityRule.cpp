#include "villagers/CActivityRule.h"

#include "activities/theActivityIds.h"

namespace {

// The designer's tuning of the autonomy, one rule per activity id. Each row names only the
// fields it changes; the rest keep the defaults of CActivityRule. Ages are in age units
// (20 a year), needs are meters 1..100. Activities that only the player, an event or
// another script starts stay disabled.
// Columns: {.id, time-of-day flags, .weight, .minimumWeight, need windows, age window,
//           career group, boost thresholds, exclusive activity, environment effect,
//           illness and pregnancy flags, weather, liked and disliked topics, spot groups,
//           house spot, .joblessOrNoDesk, .enabled}  // remark; rows of ids without a script are numbers
constexpr CActivityRule kBuiltInRules[] = {
    {.id = eActivity_Idle},  // defaults, never chosen
    {.id = eActivity_TestBevmacChunk},  // defaults, never chosen
    {.id = eActivity_FillGopherHole, .dayOnly = 1, .weight = 10000, .happinessMin = 15, .hungerMax = 75, .energyMin = 30, .minimumAge = 280, .requiredEffect = 12, .notPregnant = 1, .dislikedTopic = 111, .enabled = 1},
    {.id = eActivity_DoAerobics, .dayOnly = 1, .weight = 1200, .energyMin = 45, .minimumAge = 280, .notPregnant = 1, .likedTopic = 111, .enabled = 1},
    {.id = eActivity_PlayOnLawn, .dayOnly = 1, .weight = 600, .energyMin = 50, .maximumAge = 280, .energyAbove = 85, .exclusiveActivity = eActivity_PlayOnLawn, .likedTopic = 111, .enabled = 1},
    {.id = eActivity_PlayCook, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 21, .enabled = 1},
    {.id = eActivity_PlayCookA, .weight = 800, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 21, .enabled = 1},
    {.id = 7, .enabled = 0},  // (no script): no script
    {.id = 8, .enabled = 0},  // (no script): no script
    {.id = 9, .enabled = 0},  // (no script): no script
    {.id = 10, .enabled = 0},  // (no script): no script
    {.id = eActivity_PlayOffice, .weight = 1200, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 24, .enabled = 1},
    {.id = eActivity_PlayWorkshop, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 25, .enabled = 1},
    {.id = eActivity_PlayWorkshopA, .weight = 800, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 25, .enabled = 1},
    {.id = 14, .enabled = 0},  // (no script): no script
    {.id = 15, .enabled = 0},  // (no script): no script
    {.id = 16, .enabled = 0},  // (no script): no script
    {.id = eActivity_ClearMealTable, .weight = 1200, .hungerMax = 60, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_DoLaundry, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .likedTopic = 30, .enabled = 1},
    {.id = eActivity_DoKungFu, .dayOnly = 1, .weight = 1200, .energyMin = 40, .minimumAge = 200, .exclusiveActivity = eActivity_DoKungFu, .likedTopic = 19, .enabled = 1},
    {.id = eActivity_DustFurniture, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},
    {.id = eActivity_BrushTeeth, .morningOnly = 1, .weight = 1800, .minimumAge = 80, .likedTopic = 62, .enabled = 1},
    {.id = eActivity_TakeUpgradedShower, .weight = 1500, .dirtinessMin = 40, .minimumAge = 120, .dirtinessAbove = 75, .enabled = 1},
    {.id = eActivity_FeelDepressed, .weight = 3000, .happinessMax = 25, .happinessBelow = 15, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_FeelVerySick, .weight = 10000, .energyAbove = 2, .notWhenIll = 0, .onlyWhenIll = 1, .needsProneFlag = 1, .enabled = 1},
    {.id = eActivity_GetDrink, .weight = 1800, .hungerMin = 30, .enabled = 1},
    {.id = eActivity_ChooseDiningSeat, .weight = 3000, .hungerMin = 55, .hungerAbove = 75, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_MealAtSeat0, .enabled = 0},  // picked by its selector
    {.id = eActivity_MealAtSeat1, .enabled = 0},  // picked by its selector
    {.id = eActivity_MealAtSeat2, .enabled = 0},  // picked by its selector
    {.id = eActivity_MealAtSeat3, .enabled = 0},  // picked by its selector
    {.id = eActivity_MealAtSeat4, .enabled = 0},  // picked by its selector
    {.id = eActivity_InspectFoundation, .dayOnly = 1, .weight = 600, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PlayWithToys, .weight = 2000, .energyMin = 25, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_DigHoleToChina, .dayOnly = 1, .weight = 800, .energyMin = 40, .maximumAge = 279, .minimumAge = 40, .requiredEffect = 11, .enabled = 1},
    {.id = eActivity_HammockReserved, .weight = 1200, .energyMax = 70, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_Hammock, .dayOnly = 1, .weight = 1500, .energyMax = 70, .minimumAge = 200, .energyBelow = 30, .enabled = 1},
    {.id = eActivity_ChooseSnackSeat, .weight = 2000, .hungerMin = 45, .hungerAbove = 80, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_SnackStanding, .enabled = 0},  // picked by its selector
    {.id = eActivity_SnackAtSeat1, .enabled = 0},  // picked by its selector
    {.id = eActivity_SnackAtSeat2, .enabled = 0},  // picked by its selector
    {.id = eActivity_SnackAtSeat3, .enabled = 0},  // picked by its selector
    {.id = eActivity_SnackAtSeat4, .enabled = 0},  // picked by its selector
    {.id = eActivity_WashWhenUnwell, .weight = 5000, .healthBelow = 30, .notWhenIll = 0, .onlyWhenIll = 1, .enabled = 1},
    {.id = eActivity_WorkOnCareer, .dayOnly = 1, .weight = 500, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 2, .notPregnant = 1, .likedTopic = 82, .enabled = 1},
    {.id = eActivity_PickUpSock, .enabled = 0},  // a dropped mess item or collectable starts it
    {.id = eActivity_ThrowAwayWrapper, .enabled = 0},  // a dropped mess item or collectable starts it
    {.id = eActivity_PullWeed, .enabled = 0},  // a dropped mess item or collectable starts it
    {.id = eActivity_CleanCobwebs, .enabled = 0},  // a dropped mess item or collectable starts it
    {.id = eActivity_CleanDirtSmudge, .enabled = 0},  // a dropped mess item or collectable starts it
    {.id = eActivity_PrepareMeal, .weight = 1500, .hungerMin = 40, .minimumAge = 280, .hungerAbove = 70, .enabled = 1},
    {.id = eActivity_ReadMagazine, .weight = 1500, .energyMax = 80, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_TakeShower, .weight = 2500, .dirtinessMin = 35, .minimumAge = 120, .dirtinessAbove = 70, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_SleepInBed, .lateNightOnly = 1, .weight = 5000, .minimumWeight = 100, .hungerMax = 70, .energyMax = 65, .energyBelow = 25, .happinessBelow = 15, .notWhenIll = 0, .houseSpot = 18, .enabled = 1},
    {.id = eActivity_SleepInBed96, .nightOnly = 1, .weight = 4500, .minimumWeight = 100, .energyMax = 60, .energyBelow = 20, .notWhenIll = 0, .houseSpot = 96, .enabled = 1},
    {.id = eActivity_SleepAnywhere, .nightOnly = 1, .weight = 4500, .minimumWeight = 100, .energyMax = 65, .energyBelow = 25, .notWhenIll = 0, .houseSpot = 96, .joblessOrNoDesk = 1, .enabled = 1},
    {.id = eActivity_EnjoyPatio, .dayOnly = 1, .weight = 1200, .happinessMin = 20, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_TurnOffShower, .weight = 8000, .minimumWeight = 500, .minimumAge = 200, .requiredEffect = 41, .enabled = 1},
    {.id = eActivity_TurnOffTv, .nightOnly = 1, .weight = 600, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_TurnOffStoveBurner43, .weight = 8000, .minimumWeight = 500, .minimumAge = 280, .requiredEffect = 43, .enabled = 1},
    {.id = eActivity_TurnOffStoveBurner42, .weight = 8000, .minimumWeight = 500, .minimumAge = 280, .requiredEffect = 42, .enabled = 1},
    {.id = eActivity_TurnOffStoveBurner38, .weight = 8000, .minimumWeight = 500, .minimumAge = 280, .requiredEffect = 38, .enabled = 1},
    {.id = eActivity_WatchTv, .weight = 2500, .energyMax = 85, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WatchTvPlace1, .enabled = 0},  // picked by its selector
    {.id = eActivity_WatchTvPlace2, .enabled = 0},  // picked by its selector
    {.id = eActivity_WatchTvPlace3, .enabled = 0},  // picked by its selector
    {.id = eActivity_WatchTvPlace4, .enabled = 0},  // picked by its selector
    {.id = eActivity_WatchTvPlace5, .enabled = 0},  // picked by its selector
    {.id = eActivity_WatchTvPlace6, .enabled = 0},  // picked by its selector
    {.id = eActivity_WatchTvIdle, .weight = 1500, .energyMax = 85, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_CheckWeight, .morningOnly = 1, .weight = 500, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_KitchenCareerStart, .dayOnly = 1, .weight = 500, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 1, .notPregnant = 1, .likedTopic = 39, .enabled = 1},
    {.id = eActivity_KitchenCareerWork, .dayOnly = 1, .weight = 300, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 1, .notPregnant = 1, .likedTopic = 39, .enabled = 1},
    {.id = eActivity_WalkTreadmill, .weight = 800, .energyMin = 50, .minimumAge = 280, .notPregnant = 1, .enabled = 1},
    {.id = eActivity_WorkOut, .weight = 1000, .energyMin = 55, .minimumAge = 280, .energyAbove = 85, .notPregnant = 1, .enabled = 1},
    {.id = eActivity_WorkshopCareerWork, .dayOnly = 1, .weight = 500, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 3, .notPregnant = 1, .likedTopic = 81, .enabled = 1},
    {.id = eActivity_WriteMemoirs, .eveningOnly = 1, .weight = 1500, .happinessMin = 55, .hungerMax = 55, .energyMin = 30, .minimumAge = 1100, .enabled = 1},
    {.id = eActivity_AdmireBirdBath, .dayOnly = 1, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_FixBathroomSink3, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_ResumeAntSprayMixing, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_PlayInGrass, .dayOnly = 1, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 111, .enabled = 1},
    {.id = eActivity_PokeAtPlants, .dayOnly = 1, .weight = 1000, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_LookForBugs, .dayOnly = 1, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 55, .enabled = 1},
    {.id = eActivity_Hide, .weight = 800, .maximumAge = 279, .minimumAge = 80, .enabled = 1},
    {.id = eActivity_PlayInDirt, .dayOnly = 1, .weight = 1200, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_JumpOnBed, .weight = 1500, .energyMin = 55, .maximumAge = 279, .minimumAge = 40, .energyAbove = 80, .enabled = 1},
    {.id = eActivity_StudyAtDesk, .dayOnly = 1, .weight = 1500, .maximumAge = 379, .minimumAge = 120, .likedTopic = 7, .enabled = 1},
    {.id = eActivity_ChatOnline, .weight = 1500, .minimumAge = 200, .likedTopic = 24, .enabled = 1},
    {.id = eActivity_FeelUnwell, .weight = 4000, .healthBelow = 40, .notWhenIll = 0, .onlyWhenIll = 1, .enabled = 1},
    {.id = eActivity_ExerciseOutdoors, .enabled = 0},  // started by the main scene, the letter home or a collectable
    {.id = eActivity_BrowseWeb, .weight = 1200, .minimumAge = 200, .likedTopic = 24, .enabled = 1},
    {.id = eActivity_SendEmailToPlayer, .enabled = 0},  // started by the main scene, the letter home or a collectable
    {.id = eActivity_PrepareAntSprayIngredient, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_ReadEmail, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_Dusting, .dayOnly = 1, .weight = 1200, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},
    {.id = eActivity_CareForTools, .dayOnly = 1, .weight = 700, .minimumAge = 280, .likedTopic = 40, .enabled = 1},
    {.id = eActivity_UseHandVacuum, .dayOnly = 1, .weight = 800, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},
    {.id = eActivity_PlayInRain, .dayOnly = 1, .weight = 2000, .maximumAge = 360, .requiredWeather = 2, .likedTopic = 49, .enabled = 1},
    {.id = eActivity_AnswerNatureCall, .weight = 3000, .bladderMin = 70, .bladderAbove = 85, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_CheckOutHouse, .dayOnly = 1, .weight = 800, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_CelebratePromotion, .weight = 600, .happinessMin = 70, .happinessAbove = 90, .enabled = 1},  // Celebrate
    {.id = eActivity_Organize, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_WatchRain, .dayOnly = 1, .weight = 1500, .energyMax = 80, .requiredWeather = 2, .enabled = 1},
    {.id = eActivity_MakeBed, .morningOnly = 1, .weight = 1500, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_CheckWeather, .morningOnly = 1, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_TaiChi, .morningOnly = 1, .weight = 1200, .energyMin = 40, .minimumAge = 280, .likedTopic = 19, .enabled = 1},
    {.id = eActivity_StretchingPoses, .weight = 1200, .energyMin = 35, .minimumAge = 280, .energyAbove = 80, .enabled = 1},
    {.id = 107, .enabled = 0},  // (no script): no script
    {.id = eActivity_PutAwayGroceries, .dayOnly = 1, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_LookForLaundry, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_MakeChildrensBeds, .morningOnly = 1, .weight = 900, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_VacuumLivingRoom, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},
    {.id = eActivity_ShowBabyGarden, .dayOnly = 1, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_ShowBabyToys, .dayOnly = 1, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_ChangeDiapers, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_Cuddle, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_WalkOffHiccups, .enabled = 0},  // no fixed caller and no rule
    {.id = eActivity_WaterFlowers, .dayOnly = 1, .weight = 1200, .minimumAge = 160, .likedTopic = 55, .enabled = 1},
    {.id = eActivity_WaterEastFlowers, .dayOnly = 1, .weight = 1200, .minimumAge = 160, .likedTopic = 55, .enabled = 1},
    {.id = eActivity_WaterFlowerBed, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_TalkToPlants, .dayOnly = 1, .weight = 900, .minimumAge = 200, .likedTopic = 55, .enabled = 1},
    {.id = eActivity_DaydreamInYard, .dayOnly = 1, .weight = 1500, .energyMax = 75, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_CelebrateMarriage, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_CelebrateNewBaby, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_BeDisrupted, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_CelebrateUpgrade, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_CelebrateUpgradeEast, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_CelebrateUpgradeCentre, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_CelebrateUpgradeSouth, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_TapeLeakyHose, .dayOnly = 1, .weight = 400, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_CleanFloor, .weight = 1000, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},
    {.id = eActivity_TakeNap, .weight = 2500, .energyMax = 40, .energyBelow = 20, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_Daydream, .weight = 1500, .energyMax = 70, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_CallChildrenToBed, .eveningOnly = 1, .weight = 2000, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_MakeChildrenBrushTeeth, .eveningOnly = 1, .weight = 1500, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_ScaredOfLightning, .nightOnly = 1, .weight = 6000, .notWhenIll = 0, .requiredWeather = 3, .enabled = 1},
    {.id = eActivity_TakeOutTrash, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_Argue, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_Plead, .enabled = 0},  // no fixed caller and no rule
    {.id = eActivity_QuickWorkout, .weight = 1200, .energyMin = 50, .minimumAge = 280, .energyAbove = 85, .notPregnant = 1, .enabled = 1},
    {.id = eActivity_RememberTheDead, .enabled = 0},  // no fixed caller and no rule
    {.id = eActivity_MendButton, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_Iron, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_DealWithSocks, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PutAwayShirts, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_SwimInPool, .dayOnly = 1, .weight = 1500, .energyMin = 40, .minimumAge = 160, .notPregnant = 1, .likedTopic = 11, .enabled = 1},
    {.id = eActivity_SplashInPool, .dayOnly = 1, .weight = 1500, .energyMin = 40, .maximumAge = 279, .minimumAge = 120, .likedTopic = 11, .enabled = 1},
    {.id = eActivity_SitOnKidsSofa, .weight = 1500, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_HaveCocktail, .eveningOnly = 1, .weight = 800, .minimumAge = 360, .notPregnant = 1, .houseSpot = 58, .enabled = 1},
    {.id = eActivity_WarmByFire, .weight = 1200, .houseSpot = 43, .enabled = 1},
    {.id = eActivity_PlayFoosball, .weight = 1000, .energyMin = 35, .minimumAge = 200, .houseSpot = 45, .enabled = 1},
    {.id = eActivity_PlayGuitar, .weight = 1000, .minimumAge = 200, .likedTopic = 14, .houseSpot = 113, .enabled = 1},
    {.id = eActivity_PlayPiano, .weight = 1000, .minimumAge = 200, .likedTopic = 14, .houseSpot = 47, .enabled = 1},
    {.id = eActivity_PlayPool, .weight = 1000, .minimumAge = 280, .houseSpot = 54, .enabled = 1},
    {.id = eActivity_ShowOffNewClothes, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_HiccupSymptom, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {1, 0, 0, 0, 0, 0, 0}, .enabled = 1},
    {.id = eActivity_SoreThroat, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 1, 0, 0, 0, 0, 0}, .enabled = 1},
    {.id = eActivity_UpsetStomach, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 1, 0, 0, 0, 0}, .enabled = 1},
    {.id = eActivity_Headache, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 1, 0, 0, 0}, .enabled = 1},
    {.id = eActivity_Coughing, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 0, 1, 0, 0}, .enabled = 1},
    {.id = eActivity_Itching, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 0, 0, 1, 0}, .enabled = 1},
    {.id = eActivity_Sneezing, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 0, 0, 0, 1}, .enabled = 1},
    {.id = eActivity_StartQueued, .enabled = 0},  // no fixed caller and no rule
    {.id = 163, .enabled = 0},  // StartQueued: no fixed caller and no rule
    {.id = eActivity_WashAtFreeSink, .weight = 1500, .minimumAge = 120, .dirtinessAbove = 60, .enabled = 1},
    {.id = eActivity_WashAtSink1, .enabled = 0},  // picked by its selector
    {.id = eActivity_WashAtSink2, .enabled = 0},  // picked by its selector
    {.id = eActivity_WashAtSink3, .enabled = 0},  // picked by its selector
    {.id = eActivity_WashAtSink4, .enabled = 0},  // picked by its selector
    {.id = eActivity_ApplyLotion, .weight = 900, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_Floss, .eveningOnly = 1, .weight = 800, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_BrushHair, .morningOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WashHair, .weight = 1000, .dirtinessMin = 45, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_ShaveOrRemoveMakeup, .morningOnly = 1, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_Gargle, .weight = 800, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_EyeDrops, .weight = 700, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_SqueezePimple, .weight = 500, .maximumAge = 600, .minimumAge = 200, .enabled = 1},
    {.id = 177, .enabled = 0},  // (no script): no script
    {.id = 178, .enabled = 0},  // (no script): no script
    {.id = 179, .enabled = 0},  // (no script): no script
    {.id = 180, .enabled = 0},  // (no script): no script
    {.id = eActivity_AdmireSelf, .weight = 800, .happinessMin = 60, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_ApplyDeodorant, .morningOnly = 1, .weight = 900, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_DrinkAtSink, .weight = 1200, .hungerMin = 20, .enabled = 1},
    {.id = 184, .enabled = 0},  // (no script): no script
    {.id = 185, .enabled = 0},  // (no script): no script
    {.id = 186, .enabled = 0},  // (no script): no script
    {.id = 187, .enabled = 0},  // (no script): no script
    {.id = eActivity_WashFeet, .weight = 800, .dirtinessMin = 40, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_SellCollectibleOnline, .enabled = 0},  // started by the main scene, the letter home or a collectable
    {.id = eActivity_SayHey, .weight = 400, .happinessMin = 50, .enabled = 1},
    {.id = eActivity_SchoolProject, .dayOnly = 1, .weight = 1200, .maximumAge = 379, .minimumAge = 120, .requiredCareerGroup = 0, .enabled = 1},
    {.id = eActivity_DoHomework, .dayOnly = 1, .weight = 1500, .maximumAge = 379, .minimumAge = 120, .requiredCareerGroup = 0, .enabled = 1},
    {.id = eActivity_OnlineTest, .dayOnly = 1, .weight = 1000, .maximumAge = 379, .minimumAge = 160, .requiredCareerGroup = 0, .enabled = 1},
    {.id = eActivity_StudyOnPatio, .dayOnly = 1, .weight = 1000, .maximumAge = 379, .minimumAge = 160, .requiredCareerGroup = 0, .enabled = 1},
    {.id = eActivity_StudyInKitchen, .dayOnly = 1, .weight = 1000, .maximumAge = 379, .minimumAge = 160, .requiredCareerGroup = 0, .enabled = 1},
    {.id = eActivity_ChooseStudySpot, .enabled = 0},  // picked by its selector
    {.id = 197, .enabled = 0},  // (no script): no script
    {.id = 198, .enabled = 0},  // (no script): no script
    {.id = 199, .enabled = 0},  // (no script): no script
    {.id = 200, .enabled = 0},  // (no script): no script
    {.id = eActivity_ThinkAboutWorkA, .weight = 800, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},
    {.id = eActivity_ThinkAboutWorkB, .weight = 800, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},
    {.id = eActivity_ThinkAboutWorkC, .weight = 800, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},
    {.id = eActivity_StudyRecipe, .weight = 800, .minimumAge = 280, .likedTopic = 21, .enabled = 1},
    {.id = eActivity_ThinkAboutCooking, .weight = 800, .hungerMin = 40, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_CleanFridge, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_ThrowOutOldFood, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_CleanOven, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_DoDishes, .weight = 4000, .minimumAge = 280, .requiredEffect = 48, .enabled = 1},
    {.id = eActivity_CleanCounters, .dayOnly = 1, .weight = 900, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_MakeCoffee, .morningOnly = 1, .weight = 2000, .minimumAge = 280, .energyBelow = 40, .enabled = 1},
    {.id = eActivity_CheckStrangeSmell, .weight = 500, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_HeatUpFood, .weight = 1500, .hungerMin = 50, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_HaveBreakfast, .morningOnly = 1, .weight = 3000, .hungerMin = 35, .hungerAbove = 70, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_PlayInPool, .dayOnly = 1, .weight = 1500, .energyMin = 35, .maximumAge = 279, .minimumAge = 120, .likedTopic = 11, .enabled = 1},
    {.id = eActivity_EatBurger, .middayOnly = 1, .weight = 2000, .hungerMin = 50, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_MakeLatte, .morningOnly = 1, .weight = 1000, .minimumAge = 280, .energyBelow = 35, .enabled = 1},
    {.id = eActivity_Barbecue, .eveningOnly = 1, .weight = 1200, .hungerMin = 40, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_CleanBarbecue, .weight = 600, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PlayGameMachine, .weight = 1200, .minimumAge = 160, .likedTopic = 26, .enabled = 1},
    {.id = eActivity_PlayPinballA, .weight = 800, .minimumAge = 160, .likedTopic = 26, .enabled = 1},  // PlayGameMachineA
    {.id = eActivity_PlaySlotMachine, .weight = 600, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PlayPinballB, .weight = 800, .minimumAge = 160, .likedTopic = 26, .enabled = 1},  // PlayGameMachineB
    {.id = eActivity_RunTreadmill, .weight = 1000, .energyMin = 55, .minimumAge = 280, .notPregnant = 1, .enabled = 1},
    {.id = eActivity_FeedFish, .dayOnly = 1, .weight = 900, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_LookAtFish, .weight = 900, .enabled = 1},
    {.id = eActivity_BotherFish, .weight = 700, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_AdmireMagicFish, .weight = 500, .enabled = 1},
    {.id = eActivity_AdjustPaintingK, .weight = 400, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_AdjustPaintingBR, .weight = 400, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_UseWarmTowel, .weight = 800, .dirtinessMin = 30, .enabled = 1},
    {.id = eActivity_WarmHands, .nightOnly = 1, .weight = 700, .enabled = 1},
    {.id = eActivity_DryHair, .weight = 700, .minimumAge = 200, .enabled = 1},
    {.id = eActivity_DryFeet, .weight = 600, .enabled = 1},
    {.id = eActivity_FeedBirds, .dayOnly = 1, .weight = 1000, .minimumAge = 120, .likedTopic = 56, .enabled = 1},
    {.id = eActivity_FeelDown, .weight = 3000, .happinessMax = 30, .happinessBelow = 15, .enabled = 1},
    {.id = eActivity_DanceToRadio, .weight = 1200, .happinessMin = 40, .energyMin = 50, .likedTopic = 17, .enabled = 1},
    {.id = eActivity_CheckOutfit, .morningOnly = 1, .weight = 900, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_ReadNewspaper, .morningOnly = 1, .weight = 1500, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_MournDead, .enabled = 0},  // MournTheDead: started by the player, an event or another script
    {.id = eActivity_LieInRepose, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_WaveGoodbye, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_HangClothesToDry, .dayOnly = 1, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_IronClothes, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_ListenToRadio, .weight = 1200, .minimumAge = 120, .likedTopic = 17, .enabled = 1},
    {.id = eActivity_TakeInsectOutside, .weight = 600, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_ChaseMosquito, .nightOnly = 1, .weight = 600, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_EntertainFamily, .eveningOnly = 1, .weight = 1500, .dislikedTopic = 45, .occupiedSpotGroup = 14, .enabled = 1},
    {.id = eActivity_CatchGrasshoppers, .dayOnly = 1, .weight = 1200, .energyMin = 35, .maximumAge = 279, .minimumAge = 40, .likedTopic = 55, .enabled = 1},
    {.id = eActivity_LookForParent, .weight = 1200, .maximumAge = 200, .minimumAge = 40, .happinessBelow = 30, .enabled = 1},
    {.id = eActivity_FeelLonely, .weight = 1000, .happinessMax = 40, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_JealousOfBaby, .weight = 800, .maximumAge = 279, .minimumAge = 40, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_ExcitedAboutBaby, .weight = 800, .maximumAge = 279, .minimumAge = 40, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_PlayParent, .weight = 1000, .maximumAge = 279, .minimumAge = 80, .enabled = 1},
    {.id = eActivity_SeekAttention, .weight = 1000, .maximumAge = 279, .minimumAge = 40, .happinessBelow = 35, .enabled = 1},
    {.id = eActivity_Explore, .dayOnly = 1, .weight = 1500, .energyMin = 40, .maximumAge = 379, .minimumAge = 80, .enabled = 1},
    {.id = eActivity_CallBirds, .dayOnly = 1, .weight = 800, .minimumAge = 80, .enabled = 1},
    {.id = eActivity_CallChildrenToEat, .eveningOnly = 1, .weight = 1500, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_WatchStars, .nightOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_EnjoyNatureSounds, .dayOnly = 1, .weight = 900, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_AdmireTools, .weight = 500, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_WorkOnHobby, .weight = 1200, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PlayBoardGame, .eveningOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_HobbyMoment, .weight = 800, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PlayInToilet, .weight = 900, .maximumAge = 160, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_ShredDocuments, .weight = 500, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},
    {.id = eActivity_PlayTrain, .weight = 1500, .maximumAge = 160, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_FlickLightSwitch, .nightOnly = 1, .weight = 900, .maximumAge = 160, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_Jumpy, .weight = 900, .maximumAge = 160, .minimumAge = 40, .energyAbove = 80, .enabled = 1},
    {.id = eActivity_TellStory, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_ListenToStory, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_Tickle, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_BeTickled, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_GiggleParty, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_SortMail, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_PlayVideoGames, .weight = 1500, .maximumAge = 700, .minimumAge = 120, .likedTopic = 26, .enabled = 1},
    {.id = eActivity_Tantrum, .weight = 1000, .maximumAge = 160, .minimumAge = 40, .happinessBelow = 25, .enabled = 1},
    {.id = eActivity_BangDishes, .weight = 900, .hungerMin = 50, .maximumAge = 160, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_DrawOnWall, .weight = 800, .maximumAge = 160, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_DrawAtEasel, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_MeasureHeight, .weight = 600, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_ReadRouterManual, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_BuyDiapersOnline, .weight = 0, .onlyPregnant = 1, .likedTopic = 71, .enabled = 1},
    {.id = eActivity_PutSocksInBasket, .enabled = 0},  // the player drops a villager on the zone
    {.id = eActivity_LookAtSky, .weight = 1200, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_Playhouse, .dayOnly = 1, .weight = 1200, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_TeachFirstWords, .weight = 700, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_ThrowClothesOnFloor, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_TearBooks, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_JumpDownStairs, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_DigInTrash, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_HideUnderBed, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_RunLikeLunatic, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_CallChildrenToRead, .eveningOnly = 1, .weight = 1200, .minimumAge = 360, .enabled = 1},
    {.id = eActivity_RestTiredBody, .weight = 1800, .minimumAge = 1100, .energyBelow = 40, .enabled = 1},
    {.id = eActivity_Stretch, .morningOnly = 1, .weight = 1500, .minimumAge = 1100, .enabled = 1},
    {.id = eActivity_ElderPastime, .weight = 1800, .minimumAge = 1100, .enabled = 1},
    {.id = eActivity_Reminisce, .weight = 1000, .minimumAge = 1100, .enabled = 1},
    {.id = eActivity_ReadBook, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_OrganizeTools, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_GetFreshAir, .dayOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_BrowseFurnitureOnline, .weight = 900, .minimumAge = 280, .likedTopic = 27, .enabled = 1},
    {.id = eActivity_ReadFurnitureMagazine, .weight = 900, .minimumAge = 280, .likedTopic = 27, .enabled = 1},
    {.id = eActivity_PlayQuietly, .weight = 1200, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_ReactOvenFire, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactKitchenSinkLeak, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactBathroomSinkLeak, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactShowerClogged, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactShowerCloggedUpstairs, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactToiletClogged, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactToiletCloggedUpstairs, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactDryerLintFire, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_ReactNoInternet, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_FinishAntSpray, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_PutOutStoveFire, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixKitchenSink, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixBathroomSink1, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixBathroomSink2, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixShower, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixBathroomShower2, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixToilet, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixBathroomToilet2, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_PutOutLaundryFire, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixRouter, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_FixComputers, .enabled = 0},  // repair: the player drops an adult on the broken object
    {.id = eActivity_BuildDeck, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildLargeNorthRoom, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildLargeCentralRoom, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildSmallCentralRoom, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildBedroom1, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildBedroom2, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildSecondBathroom, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildWestAuxiliaryRoom, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_BuildRearDeck, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_RenovateWestRoom, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchDeckWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchLargeNorthRoomWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchLargeCentralRoomWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchSmallCentralRoomWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchBedroom1Workers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchBedroom2Workers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchSecondBathroomWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchWestAuxiliaryRoomWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchRearDeckWorkers, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchWestRoomRenovation, .enabled = 0},  // construction crew, watching it, or a placed object
    {.id = eActivity_WatchArranging, .enabled = 0},  // LookAtNewObject: construction crew, watching it, or a placed object
    {.id = eActivity_WishForRooms, .weight = 300, .minimumAge = 120, .enabled = 1},  // WishRoom
    {.id = eActivity_WishSecondBathroom, .weight = 300, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WishDeck, .weight = 300, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WishBathroomStuff, .weight = 300, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WishBedroomStuff, .weight = 300, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WishToys, .weight = 400, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_WishOutdoorStuff, .enabled = 0},  // no rule and no fixed starter
    {.id = eActivity_WishStuff, .enabled = 0},  // no rule and no fixed starter
    {.id = eActivity_PaceBackAndForth, .weight = 600, .minimumAge = 280, .happinessBelow = 30, .enabled = 1},
    {.id = eActivity_Embrace, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_WaitForPartner, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_MakeBaby, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_MakeBabySpot90, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_MakeBabySpot96, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_RunAway, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_RunAwayInDisgust, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_CleanOffMud, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_FleeContaminatedRoom, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_DanceFreely, .weight = 1000, .happinessMin = 50, .energyMin = 50, .likedTopic = 17, .enabled = 1},
    {.id = eActivity_Relax, .weight = 1500, .energyMax = 70, .minimumAge = 200, .enabled = 1},
    {.id = 367, .enabled = 0},  // (no script): no script
    {.id = eActivity_HangOutByPool, .dayOnly = 1, .weight = 1200, .minimumAge = 160, .enabled = 1},
    {.id = eActivity_Confused, .enabled = 0},  // started by the player, an event or another script
    {.id = 370, .enabled = 0},  // (no script): no script
    {.id = 371, .enabled = 0},  // (no script): no script
    {.id = eActivity_PickUpCollectible, .enabled = 0},  // a dropped mess item or collectable starts it
    {.id = eActivity_ShakeHead, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_ShakeHeadTwice, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_SitAWhile, .weight = 1500, .energyMax = 60, .enabled = 1},
    {.id = eActivity_Chat, .weight = 2000, .happinessMin = 25, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WalkAndPonder, .weight = 1000, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_DrinkRain, .weight = 1500, .minimumAge = 80, .requiredWeather = 2, .enabled = 1},
    {.id = eActivity_StompAnts, .enabled = 0},  // emergency reaction put in place of the requested activity
    {.id = eActivity_EatSnack, .weight = 1500, .hungerMin = 45, .hungerAbove = 75, .enabled = 1},
    {.id = eActivity_WanderNearby, .weight = 1000, .enabled = 1},
    {.id = eActivity_StandAbout, .weight = 1000, .enabled = 1},
    {.id = eActivity_SneezingFit, .weight = 2000, .notWhenIll = 0, .onlyWhenIll = 1, .enabled = 1},
    {.id = eActivity_LonelyMoment, .weight = 800, .happinessMax = 40, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_WashBaby, .weight = 700, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_ChangeBaby, .weight = 700, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_WatchPeopleWork, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_Refuse, .weight = 300, .enabled = 1},
    {.id = eActivity_WorryAboutFood, .weight = 1500, .hungerMin = 60, .minimumAge = 280, .enabled = 1},
    {.id = eActivity_Bored, .weight = 1200, .happinessMax = 60, .enabled = 1},
    {.id = eActivity_ShelterFromRain, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_RestInBed, .weight = 2500, .energyMax = 45, .energyBelow = 25, .notWhenIll = 0, .enabled = 1},
    {.id = eActivity_NeedRest, .enabled = 0},  // started by the player, an event or another script
    {.id = eActivity_SearchForParent, .weight = 900, .maximumAge = 200, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_SearchForMommy, .weight = 700, .maximumAge = 160, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_PlayInPuddles, .weight = 1500, .maximumAge = 279, .minimumAge = 40, .requiredWeather = 2, .enabled = 1},
    {.id = eActivity_PracticeDanceSecretly, .weight = 700, .maximumAge = 279, .minimumAge = 160, .likedTopic = 17, .enabled = 1},
    {.id = eActivity_PlayInDirtSpots, .dayOnly = 1, .weight = 1200, .maximumAge = 279, .minimumAge = 40, .enabled = 1},
    {.id = eActivity_TeachBabyWords, .weight = 700, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},
    {.id = eActivity_ThrowRocks, .dayOnly = 1, .weight = 900, .maximumAge = 279, .minimumAge = 120, .enabled = 1},
    {.id = eActivity_SpecialVisitorA, .enabled = 0},  // MaidService: service visitor or a toy the player drops a child on
    {.id = eActivity_SpecialVisitorB, .enabled = 0},  // GardeningService: service visitor or a toy the player drops a child on
    {.id = eActivity_PlayToyDrum, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_HugPlushBear, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_DrivePlayCar, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_PlaySandbox, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_PlayToyKitchen, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_PlayTrainTable, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_JumpTrampoline, .enabled = 0},  // service visitor or a toy the player drops a child on
    {.id = eActivity_Petting},  // defaults, never chosen
};
static_assert(sizeof kBuiltInRules / sizeof kBuiltInRules[0] == 411, "one row per activity id");

constexpr bool RowsAreInIdOrder() {
    for (int i = 0; i < 411; ++i)
        if (kBuiltInRules[i].id != i) return false;
    return true;
}
static_assert(RowsAreInIdOrder(), "row n holds the rule of activity n");

constexpr int kFirstBuiltIn = eActivity_FillGopherHole;
constexpr int kLastBuiltIn = eActivity_JumpTrampoline;
constexpr int kDiaperRule = eActivity_BuyDiapersOnline;
constexpr int32_t kDiaperWeightPerMember = 2000;

}  // namespace

CActivityRule CActivityRule::BuiltIn(int id) {
    if (id < kFirstBuiltIn || id > kLastBuiltIn) return Default(id);
    return kBuiltInRules[id];
}

void CActivityRule::FillBuiltIn(CActivityRule* rules, int count, int householdWithUnborn) {
    if (!rules) return;
    for (int i = kFirstBuiltIn; i <= kLastBuiltIn && i < count; ++i) rules[i] = kBuiltInRules[i];
    // Diapers are only worth buying online once the household outgrows a couple.
    if (kDiaperRule < count && householdWithUnborn > 2)
        rules[kDiaperRule].weight = (householdWithUnborn - 2) * kDiaperWeightPerMember;
}
