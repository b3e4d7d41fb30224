#include "villagers/CActivityRule.h"

namespace {

// The designer's tuning of the autonomy, one rule per activity id. Each row names only the
// fields it changes; the rest keep the defaults of CActivityRule. Ages are in age units
// (20 a year), needs are meters 1..100. Activities that only the player, an event or
// another script starts stay disabled.
// Columns: {.id, time-of-day flags, .weight, .minimumWeight, need windows, age window,
//           career group, boost thresholds, exclusive activity, environment effect,
//           illness and pregnancy flags, weather, liked and disliked topics, spot groups,
//           house spot, .joblessOrNoDesk, .enabled}  // script name
constexpr CActivityRule kBuiltInRules[] = {
    {.id = 0},  // Idle: defaults, never chosen
    {.id = 1},  // TestBevmacChunk: defaults, never chosen
    {.id = 2, .dayOnly = 1, .weight = 10000, .happinessMin = 15, .hungerMax = 75, .energyMin = 30, .minimumAge = 280, .requiredEffect = 12, .notPregnant = 1, .dislikedTopic = 111, .enabled = 1},  // FillGopherHole
    {.id = 3, .dayOnly = 1, .weight = 1200, .energyMin = 45, .minimumAge = 280, .notPregnant = 1, .likedTopic = 111, .enabled = 1},  // DoAerobics
    {.id = 4, .dayOnly = 1, .weight = 600, .energyMin = 50, .maximumAge = 280, .energyAbove = 85, .exclusiveActivity = 4, .likedTopic = 111, .enabled = 1},  // PlayOnLawn
    {.id = 5, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 21, .enabled = 1},  // PlayCook
    {.id = 6, .weight = 800, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 21, .enabled = 1},  // PlayCookA
    {.id = 7, .enabled = 0},  // (no script): no script
    {.id = 8, .enabled = 0},  // (no script): no script
    {.id = 9, .enabled = 0},  // (no script): no script
    {.id = 10, .enabled = 0},  // (no script): no script
    {.id = 11, .weight = 1200, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 24, .enabled = 1},  // PlayOffice
    {.id = 12, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 25, .enabled = 1},  // PlayWorkshop
    {.id = 13, .weight = 800, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 25, .enabled = 1},  // PlayWorkshopA
    {.id = 14, .enabled = 0},  // (no script): no script
    {.id = 15, .enabled = 0},  // (no script): no script
    {.id = 16, .enabled = 0},  // (no script): no script
    {.id = 17, .weight = 1200, .hungerMax = 60, .minimumAge = 280, .enabled = 1},  // ClearMealTable
    {.id = 18, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .likedTopic = 30, .enabled = 1},  // DoLaundry
    {.id = 19, .dayOnly = 1, .weight = 1200, .energyMin = 40, .minimumAge = 200, .exclusiveActivity = 19, .likedTopic = 19, .enabled = 1},  // DoKungFu
    {.id = 20, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},  // DustFurniture
    {.id = 21, .morningOnly = 1, .weight = 1800, .minimumAge = 80, .likedTopic = 62, .enabled = 1},  // BrushTeeth
    {.id = 22, .weight = 1500, .dirtinessMin = 40, .minimumAge = 120, .dirtinessAbove = 75, .enabled = 1},  // TakeUpgradedShower
    {.id = 23, .weight = 3000, .happinessMax = 25, .happinessBelow = 15, .notWhenIll = 0, .enabled = 1},  // FeelDepressed
    {.id = 24, .weight = 10000, .energyAbove = 2, .notWhenIll = 0, .onlyWhenIll = 1, .needsProneFlag = 1, .enabled = 1},  // FeelVerySick
    {.id = 25, .weight = 1800, .hungerMin = 30, .enabled = 1},  // GetDrink
    {.id = 26, .weight = 3000, .hungerMin = 55, .hungerAbove = 75, .notWhenIll = 0, .enabled = 1},  // ChooseDiningSeat
    {.id = 27, .enabled = 0},  // MealAtSeat0: picked by its selector
    {.id = 28, .enabled = 0},  // MealAtSeat1: picked by its selector
    {.id = 29, .enabled = 0},  // MealAtSeat2: picked by its selector
    {.id = 30, .enabled = 0},  // MealAtSeat3: picked by its selector
    {.id = 31, .enabled = 0},  // MealAtSeat4: picked by its selector
    {.id = 32, .dayOnly = 1, .weight = 600, .minimumAge = 280, .enabled = 1},  // InspectFoundation
    {.id = 33, .weight = 2000, .energyMin = 25, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // PlayWithToys
    {.id = 34, .dayOnly = 1, .weight = 800, .energyMin = 40, .maximumAge = 279, .minimumAge = 40, .requiredEffect = 11, .enabled = 1},  // DigHoleToChina
    {.id = 35, .weight = 1200, .energyMax = 70, .minimumAge = 200, .enabled = 1},  // HammockReserved
    {.id = 36, .dayOnly = 1, .weight = 1500, .energyMax = 70, .minimumAge = 200, .energyBelow = 30, .enabled = 1},  // Hammock
    {.id = 37, .weight = 2000, .hungerMin = 45, .hungerAbove = 80, .notWhenIll = 0, .enabled = 1},  // ChooseSnackSeat
    {.id = 38, .enabled = 0},  // SnackStanding: picked by its selector
    {.id = 39, .enabled = 0},  // SnackAtSeat1: picked by its selector
    {.id = 40, .enabled = 0},  // SnackAtSeat2: picked by its selector
    {.id = 41, .enabled = 0},  // SnackAtSeat3: picked by its selector
    {.id = 42, .enabled = 0},  // SnackAtSeat4: picked by its selector
    {.id = 43, .weight = 5000, .healthBelow = 30, .notWhenIll = 0, .onlyWhenIll = 1, .enabled = 1},  // WashWhenUnwell
    {.id = 44, .dayOnly = 1, .weight = 500, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 2, .notPregnant = 1, .likedTopic = 82, .enabled = 1},  // WorkOnCareer
    {.id = 45, .enabled = 0},  // PickUpSock: a dropped mess item or collectable starts it
    {.id = 46, .enabled = 0},  // ThrowAwayWrapper: a dropped mess item or collectable starts it
    {.id = 47, .enabled = 0},  // PullWeed: a dropped mess item or collectable starts it
    {.id = 48, .enabled = 0},  // CleanCobwebs: a dropped mess item or collectable starts it
    {.id = 49, .enabled = 0},  // CleanDirtSmudge: a dropped mess item or collectable starts it
    {.id = 50, .weight = 1500, .hungerMin = 40, .minimumAge = 280, .hungerAbove = 70, .enabled = 1},  // PrepareMeal
    {.id = 51, .weight = 1500, .energyMax = 80, .minimumAge = 200, .enabled = 1},  // ReadMagazine
    {.id = 52, .weight = 2500, .dirtinessMin = 35, .minimumAge = 120, .dirtinessAbove = 70, .notWhenIll = 0, .enabled = 1},  // TakeShower
    {.id = 53, .lateNightOnly = 1, .weight = 5000, .minimumWeight = 100, .hungerMax = 70, .energyMax = 65, .energyBelow = 25, .happinessBelow = 15, .notWhenIll = 0, .houseSpot = 18, .enabled = 1},  // SleepInBed
    {.id = 54, .nightOnly = 1, .weight = 4500, .minimumWeight = 100, .energyMax = 60, .energyBelow = 20, .notWhenIll = 0, .houseSpot = 96, .enabled = 1},  // SleepInBed96
    {.id = 55, .nightOnly = 1, .weight = 4500, .minimumWeight = 100, .energyMax = 65, .energyBelow = 25, .notWhenIll = 0, .houseSpot = 96, .joblessOrNoDesk = 1, .enabled = 1},  // SleepAnywhere
    {.id = 56, .dayOnly = 1, .weight = 1200, .happinessMin = 20, .minimumAge = 200, .enabled = 1},  // EnjoyPatio
    {.id = 57, .weight = 8000, .minimumWeight = 500, .minimumAge = 200, .requiredEffect = 41, .enabled = 1},  // TurnOffShower
    {.id = 58, .nightOnly = 1, .weight = 600, .minimumAge = 200, .enabled = 1},  // TurnOffTv
    {.id = 59, .weight = 8000, .minimumWeight = 500, .minimumAge = 280, .requiredEffect = 43, .enabled = 1},  // TurnOffStoveBurner43
    {.id = 60, .weight = 8000, .minimumWeight = 500, .minimumAge = 280, .requiredEffect = 42, .enabled = 1},  // TurnOffStoveBurner42
    {.id = 61, .weight = 8000, .minimumWeight = 500, .minimumAge = 280, .requiredEffect = 38, .enabled = 1},  // TurnOffStoveBurner38
    {.id = 62, .weight = 2500, .energyMax = 85, .minimumAge = 120, .enabled = 1},  // WatchTv
    {.id = 63, .enabled = 0},  // WatchTvPlace1: picked by its selector
    {.id = 64, .enabled = 0},  // WatchTvPlace2: picked by its selector
    {.id = 65, .enabled = 0},  // WatchTvPlace3: picked by its selector
    {.id = 66, .enabled = 0},  // WatchTvPlace4: picked by its selector
    {.id = 67, .enabled = 0},  // WatchTvPlace5: picked by its selector
    {.id = 68, .enabled = 0},  // WatchTvPlace6: picked by its selector
    {.id = 69, .weight = 1500, .energyMax = 85, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // WatchTvIdle
    {.id = 70, .morningOnly = 1, .weight = 500, .minimumAge = 280, .enabled = 1},  // CheckWeight
    {.id = 71, .dayOnly = 1, .weight = 500, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 1, .notPregnant = 1, .likedTopic = 39, .enabled = 1},  // KitchenCareerStart
    {.id = 72, .dayOnly = 1, .weight = 300, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 1, .notPregnant = 1, .likedTopic = 39, .enabled = 1},  // KitchenCareerWork
    {.id = 73, .weight = 800, .energyMin = 50, .minimumAge = 280, .notPregnant = 1, .enabled = 1},  // WalkTreadmill
    {.id = 74, .weight = 1000, .energyMin = 55, .minimumAge = 280, .energyAbove = 85, .notPregnant = 1, .enabled = 1},  // WorkOut
    {.id = 75, .dayOnly = 1, .weight = 500, .hungerMax = 75, .energyMin = 20, .minimumAge = 360, .requiredCareerGroup = 3, .notPregnant = 1, .likedTopic = 81, .enabled = 1},  // WorkshopCareerWork
    {.id = 76, .eveningOnly = 1, .weight = 1500, .happinessMin = 55, .hungerMax = 55, .energyMin = 30, .minimumAge = 1100, .enabled = 1},  // WriteMemoirs
    {.id = 77, .dayOnly = 1, .weight = 800, .minimumAge = 280, .enabled = 1},  // AdmireBirdBath
    {.id = 78, .enabled = 0},  // FixBathroomSink3: repair: the player drops an adult on the broken object
    {.id = 79, .enabled = 0},  // ResumeAntSprayMixing: repair: the player drops an adult on the broken object
    {.id = 80, .dayOnly = 1, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 111, .enabled = 1},  // PlayInGrass
    {.id = 81, .dayOnly = 1, .weight = 1000, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // PokeAtPlants
    {.id = 82, .dayOnly = 1, .weight = 1500, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .likedTopic = 55, .enabled = 1},  // LookForBugs
    {.id = 83, .weight = 800, .maximumAge = 279, .minimumAge = 80, .enabled = 1},  // Hide
    {.id = 84, .dayOnly = 1, .weight = 1200, .energyMin = 30, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // PlayInDirt
    {.id = 85, .weight = 1500, .energyMin = 55, .maximumAge = 279, .minimumAge = 40, .energyAbove = 80, .enabled = 1},  // JumpOnBed
    {.id = 86, .dayOnly = 1, .weight = 1500, .maximumAge = 379, .minimumAge = 120, .likedTopic = 7, .enabled = 1},  // StudyAtDesk
    {.id = 87, .weight = 1500, .minimumAge = 200, .likedTopic = 24, .enabled = 1},  // ChatOnline
    {.id = 88, .weight = 4000, .healthBelow = 40, .notWhenIll = 0, .onlyWhenIll = 1, .enabled = 1},  // FeelUnwell
    {.id = 89, .enabled = 0},  // ExerciseOutdoors: started by the main scene, the letter home or a collectable
    {.id = 90, .weight = 1200, .minimumAge = 200, .likedTopic = 24, .enabled = 1},  // BrowseWeb
    {.id = 91, .enabled = 0},  // SendEmailToPlayer: started by the main scene, the letter home or a collectable
    {.id = 92, .enabled = 0},  // PrepareAntSprayIngredient: repair: the player drops an adult on the broken object
    {.id = 93, .weight = 1000, .minimumAge = 280, .enabled = 1},  // ReadEmail
    {.id = 94, .dayOnly = 1, .weight = 1200, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},  // Dusting
    {.id = 95, .dayOnly = 1, .weight = 700, .minimumAge = 280, .likedTopic = 40, .enabled = 1},  // CareForTools
    {.id = 96, .dayOnly = 1, .weight = 800, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},  // UseHandVacuum
    {.id = 97, .dayOnly = 1, .weight = 2000, .maximumAge = 360, .requiredWeather = 2, .likedTopic = 49, .enabled = 1},  // PlayInRain
    {.id = 98, .weight = 3000, .bladderMin = 70, .bladderAbove = 85, .notWhenIll = 0, .enabled = 1},  // AnswerNatureCall
    {.id = 99, .dayOnly = 1, .weight = 800, .minimumAge = 120, .enabled = 1},  // CheckOutHouse
    {.id = 100, .weight = 600, .happinessMin = 70, .happinessAbove = 90, .enabled = 1},  // Celebrate
    {.id = 101, .weight = 1000, .minimumAge = 280, .enabled = 1},  // Organize
    {.id = 102, .dayOnly = 1, .weight = 1500, .energyMax = 80, .requiredWeather = 2, .enabled = 1},  // WatchRain
    {.id = 103, .morningOnly = 1, .weight = 1500, .minimumAge = 280, .enabled = 1},  // MakeBed
    {.id = 104, .morningOnly = 1, .weight = 1000, .minimumAge = 280, .enabled = 1},  // CheckWeather
    {.id = 105, .morningOnly = 1, .weight = 1200, .energyMin = 40, .minimumAge = 280, .likedTopic = 19, .enabled = 1},  // TaiChi
    {.id = 106, .weight = 1200, .energyMin = 35, .minimumAge = 280, .energyAbove = 80, .enabled = 1},  // StretchingPoses
    {.id = 107, .enabled = 0},  // (no script): no script
    {.id = 108, .dayOnly = 1, .weight = 800, .minimumAge = 280, .enabled = 1},  // PutAwayGroceries
    {.id = 109, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .enabled = 1},  // LookForLaundry
    {.id = 110, .morningOnly = 1, .weight = 900, .minimumAge = 360, .enabled = 1},  // MakeChildrensBeds
    {.id = 111, .dayOnly = 1, .weight = 1000, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},  // VacuumLivingRoom
    {.id = 112, .dayOnly = 1, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // ShowBabyGarden
    {.id = 113, .dayOnly = 1, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // ShowBabyToys
    {.id = 114, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // ChangeDiapers
    {.id = 115, .weight = 900, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // Cuddle
    {.id = 116, .enabled = 0},  // WalkOffHiccups: no fixed caller and no rule
    {.id = 117, .dayOnly = 1, .weight = 1200, .minimumAge = 160, .likedTopic = 55, .enabled = 1},  // WaterFlowers
    {.id = 118, .dayOnly = 1, .weight = 1200, .minimumAge = 160, .likedTopic = 55, .enabled = 1},  // WaterEastFlowers
    {.id = 119, .enabled = 0},  // WaterFlowerBed: started by the player, an event or another script
    {.id = 120, .dayOnly = 1, .weight = 900, .minimumAge = 200, .likedTopic = 55, .enabled = 1},  // TalkToPlants
    {.id = 121, .dayOnly = 1, .weight = 1500, .energyMax = 75, .minimumAge = 120, .enabled = 1},  // DaydreamInYard
    {.id = 122, .enabled = 0},  // CelebrateMarriage: started by the player, an event or another script
    {.id = 123, .enabled = 0},  // CelebrateNewBaby: started by the player, an event or another script
    {.id = 124, .enabled = 0},  // BeDisrupted: started by the player, an event or another script
    {.id = 125, .enabled = 0},  // CelebrateUpgrade: started by the player, an event or another script
    {.id = 126, .enabled = 0},  // CelebrateUpgradeEast: started by the player, an event or another script
    {.id = 127, .enabled = 0},  // CelebrateUpgradeCentre: started by the player, an event or another script
    {.id = 128, .enabled = 0},  // CelebrateUpgradeSouth: started by the player, an event or another script
    {.id = 129, .dayOnly = 1, .weight = 400, .minimumAge = 280, .enabled = 1},  // TapeLeakyHose
    {.id = 130, .weight = 1000, .minimumAge = 280, .dislikedTopic = 30, .enabled = 1},  // CleanFloor
    {.id = 131, .weight = 2500, .energyMax = 40, .energyBelow = 20, .notWhenIll = 0, .enabled = 1},  // TakeNap
    {.id = 132, .weight = 1500, .energyMax = 70, .minimumAge = 200, .enabled = 1},  // Daydream
    {.id = 133, .eveningOnly = 1, .weight = 2000, .minimumAge = 360, .enabled = 1},  // CallChildrenToBed
    {.id = 134, .eveningOnly = 1, .weight = 1500, .minimumAge = 360, .enabled = 1},  // MakeChildrenBrushTeeth
    {.id = 135, .nightOnly = 1, .weight = 6000, .notWhenIll = 0, .requiredWeather = 3, .enabled = 1},  // ScaredOfLightning
    {.id = 136, .weight = 1000, .minimumAge = 280, .enabled = 1},  // TakeOutTrash
    {.id = 137, .enabled = 0},  // Argue: started by the player, an event or another script
    {.id = 138, .enabled = 0},  // Plead: no fixed caller and no rule
    {.id = 139, .weight = 1200, .energyMin = 50, .minimumAge = 280, .energyAbove = 85, .notPregnant = 1, .enabled = 1},  // QuickWorkout
    {.id = 140, .enabled = 0},  // RememberTheDead: no fixed caller and no rule
    {.id = 141, .weight = 800, .minimumAge = 280, .enabled = 1},  // MendButton
    {.id = 142, .weight = 800, .minimumAge = 280, .enabled = 1},  // Iron
    {.id = 143, .weight = 800, .minimumAge = 280, .enabled = 1},  // DealWithSocks
    {.id = 144, .weight = 800, .minimumAge = 280, .enabled = 1},  // PutAwayShirts
    {.id = 145, .dayOnly = 1, .weight = 1500, .energyMin = 40, .minimumAge = 160, .notPregnant = 1, .likedTopic = 11, .enabled = 1},  // SwimInPool
    {.id = 146, .dayOnly = 1, .weight = 1500, .energyMin = 40, .maximumAge = 279, .minimumAge = 120, .likedTopic = 11, .enabled = 1},  // SplashInPool
    {.id = 147, .weight = 1500, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // SitOnKidsSofa
    {.id = 148, .eveningOnly = 1, .weight = 800, .minimumAge = 360, .notPregnant = 1, .houseSpot = 58, .enabled = 1},  // HaveCocktail
    {.id = 149, .weight = 1200, .houseSpot = 43, .enabled = 1},  // WarmByFire
    {.id = 150, .weight = 1000, .energyMin = 35, .minimumAge = 200, .houseSpot = 45, .enabled = 1},  // PlayFoosball
    {.id = 151, .weight = 1000, .minimumAge = 200, .likedTopic = 14, .houseSpot = 113, .enabled = 1},  // PlayGuitar
    {.id = 152, .weight = 1000, .minimumAge = 200, .likedTopic = 14, .houseSpot = 47, .enabled = 1},  // PlayPiano
    {.id = 153, .weight = 1000, .minimumAge = 280, .houseSpot = 54, .enabled = 1},  // PlayPool
    {.id = 154, .enabled = 0},  // ShowOffNewClothes: started by the player, an event or another script
    {.id = 155, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {1, 0, 0, 0, 0, 0, 0}, .enabled = 1},  // HiccupSymptom
    {.id = 156, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 1, 0, 0, 0, 0, 0}, .enabled = 1},  // SoreThroat
    {.id = 157, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 1, 0, 0, 0, 0}, .enabled = 1},  // UpsetStomach
    {.id = 158, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 1, 0, 0, 0}, .enabled = 1},  // Headache
    {.id = 159, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 0, 1, 0, 0}, .enabled = 1},  // Coughing
    {.id = 160, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 0, 0, 1, 0}, .enabled = 1},  // Itching
    {.id = 161, .weight = 12000, .minimumWeight = 800, .energyAbove = 2, .needsDisease = {0, 0, 0, 0, 0, 0, 1}, .enabled = 1},  // Sneezing
    {.id = 162, .enabled = 0},  // StartQueued: no fixed caller and no rule
    {.id = 163, .enabled = 0},  // StartQueued: no fixed caller and no rule
    {.id = 164, .weight = 1500, .minimumAge = 120, .dirtinessAbove = 60, .enabled = 1},  // WashAtFreeSink
    {.id = 165, .enabled = 0},  // WashAtSink1: picked by its selector
    {.id = 166, .enabled = 0},  // WashAtSink2: picked by its selector
    {.id = 167, .enabled = 0},  // WashAtSink3: picked by its selector
    {.id = 168, .enabled = 0},  // WashAtSink4: picked by its selector
    {.id = 169, .weight = 900, .minimumAge = 280, .enabled = 1},  // ApplyLotion
    {.id = 170, .eveningOnly = 1, .weight = 800, .minimumAge = 200, .enabled = 1},  // Floss
    {.id = 171, .morningOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},  // BrushHair
    {.id = 172, .weight = 1000, .dirtinessMin = 45, .minimumAge = 200, .enabled = 1},  // WashHair
    {.id = 173, .morningOnly = 1, .weight = 1000, .minimumAge = 280, .enabled = 1},  // ShaveOrRemoveMakeup
    {.id = 174, .weight = 800, .minimumAge = 200, .enabled = 1},  // Gargle
    {.id = 175, .weight = 700, .minimumAge = 280, .enabled = 1},  // EyeDrops
    {.id = 176, .weight = 500, .maximumAge = 600, .minimumAge = 200, .enabled = 1},  // SqueezePimple
    {.id = 177, .enabled = 0},  // (no script): no script
    {.id = 178, .enabled = 0},  // (no script): no script
    {.id = 179, .enabled = 0},  // (no script): no script
    {.id = 180, .enabled = 0},  // (no script): no script
    {.id = 181, .weight = 800, .happinessMin = 60, .minimumAge = 280, .enabled = 1},  // AdmireSelf
    {.id = 182, .morningOnly = 1, .weight = 900, .minimumAge = 280, .enabled = 1},  // ApplyDeodorant
    {.id = 183, .weight = 1200, .hungerMin = 20, .enabled = 1},  // DrinkAtSink
    {.id = 184, .enabled = 0},  // (no script): no script
    {.id = 185, .enabled = 0},  // (no script): no script
    {.id = 186, .enabled = 0},  // (no script): no script
    {.id = 187, .enabled = 0},  // (no script): no script
    {.id = 188, .weight = 800, .dirtinessMin = 40, .minimumAge = 120, .enabled = 1},  // WashFeet
    {.id = 189, .enabled = 0},  // SellCollectibleOnline: started by the main scene, the letter home or a collectable
    {.id = 190, .weight = 400, .happinessMin = 50, .enabled = 1},  // SayHey
    {.id = 191, .dayOnly = 1, .weight = 1200, .maximumAge = 379, .minimumAge = 120, .requiredCareerGroup = 0, .enabled = 1},  // SchoolProject
    {.id = 192, .dayOnly = 1, .weight = 1500, .maximumAge = 379, .minimumAge = 120, .requiredCareerGroup = 0, .enabled = 1},  // DoHomework
    {.id = 193, .dayOnly = 1, .weight = 1000, .maximumAge = 379, .minimumAge = 160, .requiredCareerGroup = 0, .enabled = 1},  // OnlineTest
    {.id = 194, .dayOnly = 1, .weight = 1000, .maximumAge = 379, .minimumAge = 160, .requiredCareerGroup = 0, .enabled = 1},  // StudyOnPatio
    {.id = 195, .dayOnly = 1, .weight = 1000, .maximumAge = 379, .minimumAge = 160, .requiredCareerGroup = 0, .enabled = 1},  // StudyInKitchen
    {.id = 196, .enabled = 0},  // ChooseStudySpot: picked by its selector
    {.id = 197, .enabled = 0},  // (no script): no script
    {.id = 198, .enabled = 0},  // (no script): no script
    {.id = 199, .enabled = 0},  // (no script): no script
    {.id = 200, .enabled = 0},  // (no script): no script
    {.id = 201, .weight = 800, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},  // ThinkAboutWorkA
    {.id = 202, .weight = 800, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},  // ThinkAboutWorkB
    {.id = 203, .weight = 800, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},  // ThinkAboutWorkC
    {.id = 204, .weight = 800, .minimumAge = 280, .likedTopic = 21, .enabled = 1},  // StudyRecipe
    {.id = 205, .weight = 800, .hungerMin = 40, .minimumAge = 280, .enabled = 1},  // ThinkAboutCooking
    {.id = 206, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},  // CleanFridge
    {.id = 207, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},  // ThrowOutOldFood
    {.id = 208, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},  // CleanOven
    {.id = 209, .weight = 4000, .minimumAge = 280, .requiredEffect = 48, .enabled = 1},  // DoDishes
    {.id = 210, .dayOnly = 1, .weight = 900, .minimumAge = 280, .enabled = 1},  // CleanCounters
    {.id = 211, .morningOnly = 1, .weight = 2000, .minimumAge = 280, .energyBelow = 40, .enabled = 1},  // MakeCoffee
    {.id = 212, .weight = 500, .minimumAge = 280, .enabled = 1},  // CheckStrangeSmell
    {.id = 213, .weight = 1500, .hungerMin = 50, .minimumAge = 280, .enabled = 1},  // HeatUpFood
    {.id = 214, .morningOnly = 1, .weight = 3000, .hungerMin = 35, .hungerAbove = 70, .notWhenIll = 0, .enabled = 1},  // HaveBreakfast
    {.id = 215, .dayOnly = 1, .weight = 1500, .energyMin = 35, .maximumAge = 279, .minimumAge = 120, .likedTopic = 11, .enabled = 1},  // PlayInPool
    {.id = 216, .middayOnly = 1, .weight = 2000, .hungerMin = 50, .minimumAge = 200, .enabled = 1},  // EatBurger
    {.id = 217, .morningOnly = 1, .weight = 1000, .minimumAge = 280, .energyBelow = 35, .enabled = 1},  // MakeLatte
    {.id = 218, .eveningOnly = 1, .weight = 1200, .hungerMin = 40, .minimumAge = 360, .enabled = 1},  // Barbecue
    {.id = 219, .weight = 600, .minimumAge = 280, .enabled = 1},  // CleanBarbecue
    {.id = 220, .weight = 1200, .minimumAge = 160, .likedTopic = 26, .enabled = 1},  // PlayGameMachine
    {.id = 221, .weight = 800, .minimumAge = 160, .likedTopic = 26, .enabled = 1},  // PlayGameMachineA
    {.id = 222, .weight = 600, .minimumAge = 280, .enabled = 1},  // PlaySlotMachine
    {.id = 223, .weight = 800, .minimumAge = 160, .likedTopic = 26, .enabled = 1},  // PlayGameMachineB
    {.id = 224, .weight = 1000, .energyMin = 55, .minimumAge = 280, .notPregnant = 1, .enabled = 1},  // RunTreadmill
    {.id = 225, .dayOnly = 1, .weight = 900, .minimumAge = 120, .enabled = 1},  // FeedFish
    {.id = 226, .weight = 900, .enabled = 1},  // LookAtFish
    {.id = 227, .weight = 700, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // BotherFish
    {.id = 228, .weight = 500, .enabled = 1},  // AdmireMagicFish
    {.id = 229, .weight = 400, .minimumAge = 280, .enabled = 1},  // AdjustPaintingK
    {.id = 230, .weight = 400, .minimumAge = 280, .enabled = 1},  // AdjustPaintingBR
    {.id = 231, .weight = 800, .dirtinessMin = 30, .enabled = 1},  // UseWarmTowel
    {.id = 232, .nightOnly = 1, .weight = 700, .enabled = 1},  // WarmHands
    {.id = 233, .weight = 700, .minimumAge = 200, .enabled = 1},  // DryHair
    {.id = 234, .weight = 600, .enabled = 1},  // DryFeet
    {.id = 235, .dayOnly = 1, .weight = 1000, .minimumAge = 120, .likedTopic = 56, .enabled = 1},  // FeedBirds
    {.id = 236, .weight = 3000, .happinessMax = 30, .happinessBelow = 15, .enabled = 1},  // FeelDown
    {.id = 237, .weight = 1200, .happinessMin = 40, .energyMin = 50, .likedTopic = 17, .enabled = 1},  // DanceToRadio
    {.id = 238, .morningOnly = 1, .weight = 900, .minimumAge = 280, .enabled = 1},  // CheckOutfit
    {.id = 239, .morningOnly = 1, .weight = 1500, .minimumAge = 280, .enabled = 1},  // ReadNewspaper
    {.id = 240, .enabled = 0},  // MournTheDead: started by the player, an event or another script
    {.id = 241, .enabled = 0},  // LieInRepose: started by the player, an event or another script
    {.id = 242, .enabled = 0},  // WaveGoodbye: started by the player, an event or another script
    {.id = 243, .dayOnly = 1, .weight = 800, .minimumAge = 280, .enabled = 1},  // HangClothesToDry
    {.id = 244, .weight = 800, .minimumAge = 280, .enabled = 1},  // IronClothes
    {.id = 245, .weight = 1200, .minimumAge = 120, .likedTopic = 17, .enabled = 1},  // ListenToRadio
    {.id = 246, .weight = 600, .minimumAge = 280, .enabled = 1},  // TakeInsectOutside
    {.id = 247, .nightOnly = 1, .weight = 600, .minimumAge = 120, .enabled = 1},  // ChaseMosquito
    {.id = 248, .eveningOnly = 1, .weight = 1500, .dislikedTopic = 45, .occupiedSpotGroup = 14, .enabled = 1},  // EntertainFamily
    {.id = 249, .dayOnly = 1, .weight = 1200, .energyMin = 35, .maximumAge = 279, .minimumAge = 40, .likedTopic = 55, .enabled = 1},  // CatchGrasshoppers
    {.id = 250, .weight = 1200, .maximumAge = 200, .minimumAge = 40, .happinessBelow = 30, .enabled = 1},  // LookForParent
    {.id = 251, .weight = 1000, .happinessMax = 40, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // FeelLonely
    {.id = 252, .weight = 800, .maximumAge = 279, .minimumAge = 40, .needsPregnantAdult = 1, .enabled = 1},  // JealousOfBaby
    {.id = 253, .weight = 800, .maximumAge = 279, .minimumAge = 40, .needsPregnantAdult = 1, .enabled = 1},  // ExcitedAboutBaby
    {.id = 254, .weight = 1000, .maximumAge = 279, .minimumAge = 80, .enabled = 1},  // PlayParent
    {.id = 255, .weight = 1000, .maximumAge = 279, .minimumAge = 40, .happinessBelow = 35, .enabled = 1},  // SeekAttention
    {.id = 256, .dayOnly = 1, .weight = 1500, .energyMin = 40, .maximumAge = 379, .minimumAge = 80, .enabled = 1},  // Explore
    {.id = 257, .dayOnly = 1, .weight = 800, .minimumAge = 80, .enabled = 1},  // CallBirds
    {.id = 258, .eveningOnly = 1, .weight = 1500, .minimumAge = 360, .enabled = 1},  // CallChildrenToEat
    {.id = 259, .nightOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},  // WatchStars
    {.id = 260, .dayOnly = 1, .weight = 900, .minimumAge = 120, .enabled = 1},  // EnjoyNatureSounds
    {.id = 261, .weight = 500, .minimumAge = 280, .enabled = 1},  // AdmireTools
    {.id = 262, .weight = 1200, .minimumAge = 280, .enabled = 1},  // WorkOnHobby
    {.id = 263, .eveningOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},  // PlayBoardGame
    {.id = 264, .weight = 800, .minimumAge = 280, .enabled = 1},  // HobbyMoment
    {.id = 265, .weight = 900, .maximumAge = 160, .minimumAge = 40, .enabled = 1},  // PlayInToilet
    {.id = 266, .weight = 500, .minimumAge = 360, .excludedCareerGroup = 0, .enabled = 1},  // ShredDocuments
    {.id = 267, .weight = 1500, .maximumAge = 160, .minimumAge = 40, .enabled = 1},  // PlayTrain
    {.id = 268, .nightOnly = 1, .weight = 900, .maximumAge = 160, .minimumAge = 40, .enabled = 1},  // FlickLightSwitch
    {.id = 269, .weight = 900, .maximumAge = 160, .minimumAge = 40, .energyAbove = 80, .enabled = 1},  // Jumpy
    {.id = 270, .enabled = 0},  // TellStory: started by the player, an event or another script
    {.id = 271, .enabled = 0},  // ListenToStory: started by the player, an event or another script
    {.id = 272, .enabled = 0},  // Tickle: started by the player, an event or another script
    {.id = 273, .enabled = 0},  // BeTickled: started by the player, an event or another script
    {.id = 274, .enabled = 0},  // GiggleParty: started by the player, an event or another script
    {.id = 275, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},  // SortMail
    {.id = 276, .weight = 1500, .maximumAge = 700, .minimumAge = 120, .likedTopic = 26, .enabled = 1},  // PlayVideoGames
    {.id = 277, .weight = 1000, .maximumAge = 160, .minimumAge = 40, .happinessBelow = 25, .enabled = 1},  // Tantrum
    {.id = 278, .weight = 900, .hungerMin = 50, .maximumAge = 160, .minimumAge = 40, .enabled = 1},  // BangDishes
    {.id = 279, .weight = 800, .maximumAge = 160, .minimumAge = 40, .enabled = 1},  // DrawOnWall
    {.id = 280, .enabled = 0},  // DrawAtEasel: started by the player, an event or another script
    {.id = 281, .weight = 600, .minimumAge = 360, .enabled = 1},  // MeasureHeight
    {.id = 282, .enabled = 0},  // ReadRouterManual: started by the player, an event or another script
    {.id = 283, .weight = 0, .onlyPregnant = 1, .likedTopic = 71, .enabled = 1},  // BuyDiapersOnline
    {.id = 284, .enabled = 0},  // PutSocksInBasket: the player drops a villager on the zone
    {.id = 285, .weight = 1200, .minimumAge = 120, .enabled = 1},  // LookAtSky
    {.id = 286, .dayOnly = 1, .weight = 1200, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // Playhouse
    {.id = 287, .weight = 700, .minimumAge = 360, .enabled = 1},  // TeachFirstWords
    {.id = 288, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // ThrowClothesOnFloor
    {.id = 289, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // TearBooks
    {.id = 290, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // JumpDownStairs
    {.id = 291, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // DigInTrash
    {.id = 292, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // HideUnderBed
    {.id = 293, .weight = 800, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // RunLikeLunatic
    {.id = 294, .eveningOnly = 1, .weight = 1200, .minimumAge = 360, .enabled = 1},  // CallChildrenToRead
    {.id = 295, .weight = 1800, .minimumAge = 1100, .energyBelow = 40, .enabled = 1},  // RestTiredBody
    {.id = 296, .morningOnly = 1, .weight = 1500, .minimumAge = 1100, .enabled = 1},  // Stretch
    {.id = 297, .weight = 1800, .minimumAge = 1100, .enabled = 1},  // ElderPastime
    {.id = 298, .weight = 1000, .minimumAge = 1100, .enabled = 1},  // Reminisce
    {.id = 299, .enabled = 0},  // ReadBook: started by the player, an event or another script
    {.id = 300, .dayOnly = 1, .weight = 700, .minimumAge = 280, .enabled = 1},  // OrganizeTools
    {.id = 301, .dayOnly = 1, .weight = 1200, .minimumAge = 120, .enabled = 1},  // GetFreshAir
    {.id = 302, .weight = 900, .minimumAge = 280, .likedTopic = 27, .enabled = 1},  // BrowseFurnitureOnline
    {.id = 303, .weight = 900, .minimumAge = 280, .likedTopic = 27, .enabled = 1},  // ReadFurnitureMagazine
    {.id = 304, .weight = 1200, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // PlayQuietly
    {.id = 305, .enabled = 0},  // ReactOvenFire: emergency reaction put in place of the requested activity
    {.id = 306, .enabled = 0},  // ReactKitchenSinkLeak: emergency reaction put in place of the requested activity
    {.id = 307, .enabled = 0},  // ReactBathroomSinkLeak: emergency reaction put in place of the requested activity
    {.id = 308, .enabled = 0},  // ReactShowerClogged: emergency reaction put in place of the requested activity
    {.id = 309, .enabled = 0},  // ReactShowerCloggedUpstairs: emergency reaction put in place of the requested activity
    {.id = 310, .enabled = 0},  // ReactToiletClogged: emergency reaction put in place of the requested activity
    {.id = 311, .enabled = 0},  // ReactToiletCloggedUpstairs: emergency reaction put in place of the requested activity
    {.id = 312, .enabled = 0},  // ReactDryerLintFire: emergency reaction put in place of the requested activity
    {.id = 313, .enabled = 0},  // ReactNoInternet: emergency reaction put in place of the requested activity
    {.id = 314, .enabled = 0},  // FinishAntSpray: repair: the player drops an adult on the broken object
    {.id = 315, .enabled = 0},  // PutOutStoveFire: repair: the player drops an adult on the broken object
    {.id = 316, .enabled = 0},  // FixKitchenSink: repair: the player drops an adult on the broken object
    {.id = 317, .enabled = 0},  // FixBathroomSink1: repair: the player drops an adult on the broken object
    {.id = 318, .enabled = 0},  // FixBathroomSink2: repair: the player drops an adult on the broken object
    {.id = 319, .enabled = 0},  // FixShower: repair: the player drops an adult on the broken object
    {.id = 320, .enabled = 0},  // FixBathroomShower2: repair: the player drops an adult on the broken object
    {.id = 321, .enabled = 0},  // FixToilet: repair: the player drops an adult on the broken object
    {.id = 322, .enabled = 0},  // FixBathroomToilet2: repair: the player drops an adult on the broken object
    {.id = 323, .enabled = 0},  // PutOutLaundryFire: repair: the player drops an adult on the broken object
    {.id = 324, .enabled = 0},  // FixRouter: repair: the player drops an adult on the broken object
    {.id = 325, .enabled = 0},  // FixComputers: repair: the player drops an adult on the broken object
    {.id = 326, .enabled = 0},  // BuildDeck: construction crew, watching it, or a placed object
    {.id = 327, .enabled = 0},  // BuildLargeNorthRoom: construction crew, watching it, or a placed object
    {.id = 328, .enabled = 0},  // BuildLargeCentralRoom: construction crew, watching it, or a placed object
    {.id = 329, .enabled = 0},  // BuildSmallCentralRoom: construction crew, watching it, or a placed object
    {.id = 330, .enabled = 0},  // BuildBedroom1: construction crew, watching it, or a placed object
    {.id = 331, .enabled = 0},  // BuildBedroom2: construction crew, watching it, or a placed object
    {.id = 332, .enabled = 0},  // BuildSecondBathroom: construction crew, watching it, or a placed object
    {.id = 333, .enabled = 0},  // BuildWestAuxiliaryRoom: construction crew, watching it, or a placed object
    {.id = 334, .enabled = 0},  // BuildRearDeck: construction crew, watching it, or a placed object
    {.id = 335, .enabled = 0},  // RenovateWestRoom: construction crew, watching it, or a placed object
    {.id = 336, .enabled = 0},  // WatchDeckWorkers: construction crew, watching it, or a placed object
    {.id = 337, .enabled = 0},  // WatchLargeNorthRoomWorkers: construction crew, watching it, or a placed object
    {.id = 338, .enabled = 0},  // WatchLargeCentralRoomWorkers: construction crew, watching it, or a placed object
    {.id = 339, .enabled = 0},  // WatchSmallCentralRoomWorkers: construction crew, watching it, or a placed object
    {.id = 340, .enabled = 0},  // WatchBedroom1Workers: construction crew, watching it, or a placed object
    {.id = 341, .enabled = 0},  // WatchBedroom2Workers: construction crew, watching it, or a placed object
    {.id = 342, .enabled = 0},  // WatchSecondBathroomWorkers: construction crew, watching it, or a placed object
    {.id = 343, .enabled = 0},  // WatchWestAuxiliaryRoomWorkers: construction crew, watching it, or a placed object
    {.id = 344, .enabled = 0},  // WatchRearDeckWorkers: construction crew, watching it, or a placed object
    {.id = 345, .enabled = 0},  // WatchWestRoomRenovation: construction crew, watching it, or a placed object
    {.id = 346, .enabled = 0},  // LookAtNewObject: construction crew, watching it, or a placed object
    {.id = 347, .weight = 300, .minimumAge = 120, .enabled = 1},  // WishRoom
    {.id = 348, .weight = 300, .minimumAge = 120, .enabled = 1},  // WishSecondBathroom
    {.id = 349, .weight = 300, .minimumAge = 120, .enabled = 1},  // WishDeck
    {.id = 350, .weight = 300, .minimumAge = 120, .enabled = 1},  // WishBathroomStuff
    {.id = 351, .weight = 300, .minimumAge = 120, .enabled = 1},  // WishBedroomStuff
    {.id = 352, .weight = 400, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // WishToys
    {.id = 353, .enabled = 0},  // WishOutdoorStuff: no rule and no fixed starter
    {.id = 354, .enabled = 0},  // WishStuff: no rule and no fixed starter
    {.id = 355, .weight = 600, .minimumAge = 280, .happinessBelow = 30, .enabled = 1},  // PaceBackAndForth
    {.id = 356, .enabled = 0},  // Embrace: started by the player, an event or another script
    {.id = 357, .enabled = 0},  // WaitForPartner: started by the player, an event or another script
    {.id = 358, .enabled = 0},  // MakeBaby: started by the player, an event or another script
    {.id = 359, .enabled = 0},  // MakeBabySpot90: started by the player, an event or another script
    {.id = 360, .enabled = 0},  // MakeBabySpot96: started by the player, an event or another script
    {.id = 361, .enabled = 0},  // RunAway: started by the player, an event or another script
    {.id = 362, .enabled = 0},  // RunAwayInDisgust: started by the player, an event or another script
    {.id = 363, .enabled = 0},  // CleanOffMud: started by the player, an event or another script
    {.id = 364, .enabled = 0},  // FleeContaminatedRoom: started by the player, an event or another script
    {.id = 365, .weight = 1000, .happinessMin = 50, .energyMin = 50, .likedTopic = 17, .enabled = 1},  // DanceFreely
    {.id = 366, .weight = 1500, .energyMax = 70, .minimumAge = 200, .enabled = 1},  // Relax
    {.id = 367, .enabled = 0},  // (no script): no script
    {.id = 368, .dayOnly = 1, .weight = 1200, .minimumAge = 160, .enabled = 1},  // HangOutByPool
    {.id = 369, .enabled = 0},  // Confused: started by the player, an event or another script
    {.id = 370, .enabled = 0},  // (no script): no script
    {.id = 371, .enabled = 0},  // (no script): no script
    {.id = 372, .enabled = 0},  // PickUpCollectible: a dropped mess item or collectable starts it
    {.id = 373, .enabled = 0},  // ShakeHead: started by the player, an event or another script
    {.id = 374, .enabled = 0},  // ShakeHeadTwice: started by the player, an event or another script
    {.id = 375, .weight = 1500, .energyMax = 60, .enabled = 1},  // SitAWhile
    {.id = 376, .weight = 2000, .happinessMin = 25, .minimumAge = 120, .enabled = 1},  // Chat
    {.id = 377, .weight = 1000, .minimumAge = 280, .enabled = 1},  // WalkAndPonder
    {.id = 378, .weight = 1500, .minimumAge = 80, .requiredWeather = 2, .enabled = 1},  // DrinkRain
    {.id = 379, .enabled = 0},  // StompAnts: emergency reaction put in place of the requested activity
    {.id = 380, .weight = 1500, .hungerMin = 45, .hungerAbove = 75, .enabled = 1},  // EatSnack
    {.id = 381, .weight = 1000, .enabled = 1},  // WanderNearby
    {.id = 382, .weight = 1000, .enabled = 1},  // StandAbout
    {.id = 383, .weight = 2000, .notWhenIll = 0, .onlyWhenIll = 1, .enabled = 1},  // SneezingFit
    {.id = 384, .weight = 800, .happinessMax = 40, .minimumAge = 120, .enabled = 1},  // LonelyMoment
    {.id = 385, .weight = 700, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // WashBaby
    {.id = 386, .weight = 700, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // ChangeBaby
    {.id = 387, .enabled = 0},  // WatchPeopleWork: started by the player, an event or another script
    {.id = 388, .weight = 300, .enabled = 1},  // Refuse
    {.id = 389, .weight = 1500, .hungerMin = 60, .minimumAge = 280, .enabled = 1},  // WorryAboutFood
    {.id = 390, .weight = 1200, .happinessMax = 60, .enabled = 1},  // Bored
    {.id = 391, .enabled = 0},  // ShelterFromRain: started by the player, an event or another script
    {.id = 392, .weight = 2500, .energyMax = 45, .energyBelow = 25, .notWhenIll = 0, .enabled = 1},  // RestInBed
    {.id = 393, .enabled = 0},  // NeedRest: started by the player, an event or another script
    {.id = 394, .weight = 900, .maximumAge = 200, .minimumAge = 40, .enabled = 1},  // SearchForParent
    {.id = 395, .weight = 700, .maximumAge = 160, .minimumAge = 40, .enabled = 1},  // SearchForMommy
    {.id = 396, .weight = 1500, .maximumAge = 279, .minimumAge = 40, .requiredWeather = 2, .enabled = 1},  // PlayInPuddles
    {.id = 397, .weight = 700, .maximumAge = 279, .minimumAge = 160, .likedTopic = 17, .enabled = 1},  // PracticeDanceSecretly
    {.id = 398, .dayOnly = 1, .weight = 1200, .maximumAge = 279, .minimumAge = 40, .enabled = 1},  // PlayInDirtSpots
    {.id = 399, .weight = 700, .minimumAge = 360, .needsPregnantAdult = 1, .enabled = 1},  // TeachBabyWords
    {.id = 400, .dayOnly = 1, .weight = 900, .maximumAge = 279, .minimumAge = 120, .enabled = 1},  // ThrowRocks
    {.id = 401, .enabled = 0},  // MaidService: service visitor or a toy the player drops a child on
    {.id = 402, .enabled = 0},  // GardeningService: service visitor or a toy the player drops a child on
    {.id = 403, .enabled = 0},  // PlayToyDrum: service visitor or a toy the player drops a child on
    {.id = 404, .enabled = 0},  // HugPlushBear: service visitor or a toy the player drops a child on
    {.id = 405, .enabled = 0},  // DrivePlayCar: service visitor or a toy the player drops a child on
    {.id = 406, .enabled = 0},  // PlaySandbox: service visitor or a toy the player drops a child on
    {.id = 407, .enabled = 0},  // PlayToyKitchen: service visitor or a toy the player drops a child on
    {.id = 408, .enabled = 0},  // PlayTrainTable: service visitor or a toy the player drops a child on
    {.id = 409, .enabled = 0},  // JumpTrampoline: service visitor or a toy the player drops a child on
    {.id = 410},  // Petting: defaults, never chosen
};
static_assert(sizeof kBuiltInRules / sizeof kBuiltInRules[0] == 411, "one row per activity id");

constexpr bool RowsAreInIdOrder() {
    for (int i = 0; i < 411; ++i)
        if (kBuiltInRules[i].id != i) return false;
    return true;
}
static_assert(RowsAreInIdOrder(), "row n holds the rule of activity n");

constexpr int kFirstBuiltIn = 2;
constexpr int kLastBuiltIn = 409;
constexpr int kDiaperRule = 283;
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
