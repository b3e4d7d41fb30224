#include "services/theImageTable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/kivImage.h"
#include "engine/kivImageLoader.h"
#include "engine/kivScreen.h"

namespace {

using Row = theImageTableRow;

// Our own art's layout (129 plain pictures, 202 strips, 222 grids): strips hold the
// facings of house objects (two; four for couches and sofas, one for the oval rugs) and
// the states of buttons; grids hold animation frames, sprite sheets, the side-by-side
// "pair" pictures and, one cell each, the collection's pieces and the room overlays.
// Pictures drawn whole (backgrounds, icons, the rotate arrows) are plain.
// id, file (or stitched prefix), columns, rows, extension, file columns, file rows, flags
constexpr std::array<Row, theImageTable::kRowCount> kRows = {{
    {0, "No Graphic", 0, 0, nullptr, 0, 0, 0},
    {1, "hand_open.png", 0, 0, nullptr, 0, 0, 0},
    {2, "hand.png", 0, 0, nullptr, 0, 0, 0},
    {3, "fbtn_left.png", 0, 0, nullptr, 0, 0, 0},
    {4, "fbtn_right.png", 0, 0, nullptr, 0, 0, 0},
    {5, "StorageCube.png", 0, 0, nullptr, 0, 0, 0},
    {6, "decorModeTab.png", 0, 0, nullptr, 0, 0, 0},
    {7, "pet_grid.png", 76, 14, nullptr, 0, 0, 0},
    {8, "dollar.png", 0, 0, nullptr, 0, 0, 0},
    {9, "coins.png", 0, 0, nullptr, 0, 0, 0},
    {10, "coins_level1.png", 0, 0, nullptr, 0, 0, 0},
    {11, "coins_level2.png", 0, 0, nullptr, 0, 0, 0},
    {12, "coins_level3.png", 0, 0, nullptr, 0, 0, 0},
    {13, "coins_level4.png", 0, 0, nullptr, 0, 0, 0},
    {14, "coins_level5.png", 0, 0, nullptr, 0, 0, 0},
    {15, "coins_level6.png", 0, 0, nullptr, 0, 0, 0},
    {16, "coins_level7.png", 0, 0, nullptr, 0, 0, 0},
    {17, "BrokerUpgrade_icon.png", 0, 0, nullptr, 0, 0, 0},
    {18, "FoodClub_icon.png", 0, 0, nullptr, 0, 0, 0},
    {19, "HealthPlan_icon.png", 0, 0, nullptr, 0, 0, 0},
    {20, "LuckyRock_icon.png", 0, 0, nullptr, 0, 0, 0},
    {208, "LoadSceneBarBG.png", 0, 0, nullptr, 0, 0, 0},
    {209, "VD_progressbar-blue.jpg", 0, 0, nullptr, 0, 0, 0},
    {210, "VD_progressbar-red.jpg", 0, 0, nullptr, 0, 0, 0},
    {211, "VD_fade-01.png", 0, 0, nullptr, 0, 0, 0},
    {212, "VD_fade-02.png", 0, 0, nullptr, 0, 0, 0},
    {213, "VD_line-blue.jpg", 0, 0, nullptr, 0, 0, 0},
    {214, "VD_line-red.jpg", 0, 0, nullptr, 0, 0, 0},
    {216, "foodWork1.png", 1, 1, nullptr, 0, 0, 0},
    {217, "foodWorkRecipe.png", 1, 1, nullptr, 0, 0, 0},
    {218, "workWork1.png", 1, 1, nullptr, 0, 0, 0},
    {219, "workdocs.png", 1, 1, nullptr, 0, 0, 0},
    {220, "holeSM1.png", 1, 1, nullptr, 0, 0, 0},
    {221, "holeLG1.png", 1, 1, nullptr, 0, 0, 0},
    {222, "gopherInHole.png", 1, 1, nullptr, 0, 0, 0},
    {233, "rosepetalsOnBed.png", 1, 1, nullptr, 0, 0, 0},
    {223, "fridgeStates.png", 6, 1, nullptr, 0, 0, 0},
    {224, "greenLight.png", 1, 1, nullptr, 0, 0, 0},
    {225, "redLight.png", 1, 1, nullptr, 0, 0, 0},
    {226, "MalfunctionAnts1Strip.png", 2, 1, nullptr, 0, 0, 0},
    {227, "MalfunctionAnts2Strip.png", 4, 1, nullptr, 0, 0, 0},
    {228, "MalfunctionAnts3Strip.png", 4, 1, nullptr, 0, 0, 0},
    {215, "chopGreens1.png", 9, 1, nullptr, 0, 0, 0},
    {229, "breads.png", 1, 1, nullptr, 0, 0, 0},
    {230, "cans.png", 1, 1, nullptr, 0, 0, 0},
    {231, "meal.png", 1, 1, nullptr, 0, 0, 0},
    {232, "bbqmeat.png", 1, 1, nullptr, 0, 0, 0},
    {234, "ultra_wide_button.png", 3, 0, nullptr, 0, 0, 0},
    {235, "ultra_wide_button_Org_Thick.png", 3, 0, nullptr, 0, 0, 0},
    {26, "Furniture/bbq pair.png", 2, 1, nullptr, 0, 0, 0},
    {29, "Furniture/bbq pair red.png", 2, 1, nullptr, 0, 0, 0},
    {23, "Furniture/Rendered BedPair 1.png", 2, 1, nullptr, 0, 0, 0},
    {24, "Furniture/AntiqueRadioStd.png", 2, 0, nullptr, 0, 0, 0},
    {25, "Furniture/AqauriumStd.png", 2, 0, nullptr, 0, 0, 0},
    {27, "Furniture/BallonsStd.png", 2, 0, nullptr, 0, 0, 0},
    {31, "Furniture/BBQSmallStd.png", 2, 0, nullptr, 0, 0, 0},
    {32, "Furniture/BBQUltimateStd.png", 2, 0, nullptr, 0, 0, 0},
    {30, "Furniture/BedBoatStd.png", 2, 0, nullptr, 0, 0, 0},
    {33, "Furniture/BedCarRedStd.png", 2, 0, nullptr, 0, 0, 0},
    {34, "Furniture/BedAdultOrangeStd.png", 2, 0, nullptr, 0, 0, 0},
    {35, "Furniture/BedAdultBrownStd.png", 2, 0, nullptr, 0, 0, 0},
    {36, "Furniture/BedAdultGreenStd.png", 2, 0, nullptr, 0, 0, 0},
    {37, "Furniture/BedAdultRedStd.png", 2, 0, nullptr, 0, 0, 0},
    {38, "Furniture/BedAdultRoseStd.png", 2, 0, nullptr, 0, 0, 0},
    {39, "Furniture/BedAdultSkyBlueStd.png", 2, 0, nullptr, 0, 0, 0},
    {40, "Furniture/BookCaseBirchSmStd.png", 2, 0, nullptr, 0, 0, 0},
    {41, "Furniture/BookCaseBirchStd.png", 2, 0, nullptr, 0, 0, 0},
    {43, "Furniture/BubbleMakerStd.png", 2, 0, nullptr, 0, 0, 0},
    {44, "Furniture/CarouselStd.png", 2, 2, nullptr, 0, 0, 0},
    {45, "Furniture/ChairBeanbagBlueStd.png", 2, 0, nullptr, 0, 0, 0},
    {46, "Furniture/ChairBeanbagBrownStd.png", 2, 0, nullptr, 0, 0, 0},
    {47, "Furniture/ChairBeanbagGreenStd.png", 2, 0, nullptr, 0, 0, 0},
    {48, "Furniture/ChairBeanbagOrgStd.png", 2, 0, nullptr, 0, 0, 0},
    {49, "Furniture/ChairBeanbagRedStd.png", 2, 0, nullptr, 0, 0, 0},
    {50, "Furniture/CleaningSuppliesStd.png", 2, 0, nullptr, 0, 0, 0},
    {51, "Furniture/CocktailCradenzaStd.png", 2, 0, nullptr, 0, 0, 0},
    {52, "Furniture/CouchBeigeStd.png", 4, 0, nullptr, 0, 0, 0},
    {53, "Furniture/CouchBrownStd.png", 4, 0, nullptr, 0, 0, 0},
    {54, "Furniture/CouchGoldStd.png", 4, 0, nullptr, 0, 0, 0},
    {55, "Furniture/CouchLandlordGreenStd.png", 4, 0, nullptr, 0, 0, 0},
    {56, "Furniture/CouchPlumbStd.png", 4, 0, nullptr, 0, 0, 0},
    {57, "Furniture/CouchTrashedBeigeStd.png", 4, 0, nullptr, 0, 0, 0},
    {58, "Furniture/CouchLightlyWornBeigeStd.png", 4, 0, nullptr, 0, 0, 0},
    {59, "Furniture/CouchWornLandlordGreenStd.png", 4, 0, nullptr, 0, 0, 0},
    {60, "Furniture/CouchWornSteelBlueStd.png", 4, 0, nullptr, 0, 0, 0},
    {62, "Furniture/DeskLampStd.png", 2, 0, nullptr, 0, 0, 0},
    {63, "Furniture/DollHippoPurpleStd.png", 2, 0, nullptr, 0, 0, 0},
    {64, "Furniture/DollPinkStd.png", 2, 0, nullptr, 0, 0, 0},
    {266, "Furniture/DresserStd1.png", 2, 0, nullptr, 0, 0, 0},
    {267, "Furniture/LargeCradenzaStd.png", 2, 0, nullptr, 0, 0, 0},
    {268, "Furniture/SmallCradenzaStd.png", 2, 0, nullptr, 0, 0, 0},
    {65, "Furniture/DryerStd.png", 2, 0, nullptr, 0, 0, 0},
    {66, "Furniture/LaundryDryingRackStd.png", 2, 0, nullptr, 0, 0, 0},
    {67, "Furniture/EaselChildrensStd.png", 2, 0, nullptr, 0, 0, 0},
    {68, "Furniture/FirePlaceRusticStd.png", 2, 0, nullptr, 0, 0, 0},
    {69, "Furniture/FishBowlStd.png", 2, 0, nullptr, 0, 0, 0},
    {70, "Furniture/FloorLampChromeStd.png", 2, 0, nullptr, 0, 0, 0},
    {71, "Furniture/FoosballTableStd.png", 2, 0, nullptr, 0, 0, 0},
    {72, "Furniture/GrandfatherClockStd.png", 2, 0, nullptr, 0, 0, 0},
    {73, "Furniture/GuitarAcousticStd.png", 2, 0, nullptr, 0, 0, 0},
    {74, "Furniture/HammockStd.png", 2, 0, nullptr, 0, 0, 0},
    {76, "Furniture/IpodSpeakersStd.png", 2, 0, nullptr, 0, 0, 0},
    {75, "Furniture/IroningBoardStd.png", 2, 0, nullptr, 0, 0, 0},
    {78, "Furniture/KidsTableAndChairsStd.png", 2, 0, nullptr, 0, 0, 0},
    {77, "Furniture/LaundryBasketStd.png", 2, 0, nullptr, 0, 0, 0},
    {79, "Furniture/NightLightChlidrensStd.png", 2, 0, nullptr, 0, 0, 0},
    {80, "Furniture/PachinkoStd.png", 2, 0, nullptr, 0, 0, 0},
    {85, "Furniture/PirateShipStd.png", 2, 0, nullptr, 0, 0, 0},
    {81, "Furniture/PianoGrandBlkStd.png", 2, 0, nullptr, 0, 0, 0},
    {82, "Furniture/PianoUprightStd.png", 2, 0, nullptr, 0, 0, 0},
    {84, "Furniture/PinballStd.png", 2, 0, nullptr, 0, 0, 0},
    {85, "Furniture/PirateShipStd.png", 2, 0, nullptr, 0, 0, 0},
    {86, "Furniture/PlayStructureStd.png", 2, 0, nullptr, 0, 0, 0},
    {87, "Furniture/PoolChildrensStd.png", 2, 0, nullptr, 0, 0, 0},
    {88, "Furniture/PoolLargeStd.png", 2, 0, nullptr, 0, 0, 0},
    {89, "Furniture/PoolTableStd.png", 2, 0, nullptr, 0, 0, 0},
    {90, "Furniture/Poster1Std.png", 2, 0, nullptr, 0, 0, 0},
    {91, "Furniture/Poster2Std.png", 2, 0, nullptr, 0, 0, 0},
    {92, "Furniture/Poster3Std.png", 2, 0, nullptr, 0, 0, 0},
    {93, "Furniture/Poster4Std.png", 2, 0, nullptr, 0, 0, 0},
    {98, "Furniture/RugOvalBlackStd.png", 1, 0, nullptr, 0, 0, 0},
    {99, "Furniture/RugOvalBlueStd.png", 1, 0, nullptr, 0, 0, 0},
    {100, "Furniture/RugOvalBrownStd.png", 1, 0, nullptr, 0, 0, 0},
    {101, "Furniture/RugOvalGreenStd.png", 1, 0, nullptr, 0, 0, 0},
    {94, "Furniture/RugOriental1Std.png", 2, 0, nullptr, 0, 0, 0},
    {95, "Furniture/RugOriental2Std.png", 2, 0, nullptr, 0, 0, 0},
    {96, "Furniture/RugOriental3Std.png", 2, 0, nullptr, 0, 0, 0},
    {97, "Furniture/RugOriental4Std.png", 2, 0, nullptr, 0, 0, 0},
    {102, "Furniture/ScaleBathroomStd.png", 2, 0, nullptr, 0, 0, 0},
    {103, "Furniture/SewingKitStd.png", 2, 0, nullptr, 0, 0, 0},
    {104, "Furniture/SlotMachineBlkStd.png", 2, 0, nullptr, 0, 0, 0},
    {105, "Furniture/SoapBlueStd.png", 2, 0, nullptr, 0, 0, 0},
    {106, "Furniture/SoapBrownStd.png", 2, 0, nullptr, 0, 0, 0},
    {107, "Furniture/SoapPinkStd.png", 2, 0, nullptr, 0, 0, 0},
    {108, "Furniture/SofaChildrensGreyYellowStd.png", 4, 0, nullptr, 0, 0, 0},
    {109, "Furniture/SofaWhiteStd.png", 4, 0, nullptr, 0, 0, 0},
    {110, "Furniture/SofaTanStd.png", 4, 0, nullptr, 0, 0, 0},
    {111, "Furniture/SofaBrownStd.png", 4, 0, nullptr, 0, 0, 0},
    {112, "Furniture/SofaWornWhiteStd.png", 4, 0, nullptr, 0, 0, 0},
    {113, "Furniture/TableRectangularWhiteStd.png", 2, 0, nullptr, 0, 0, 0},
    {114, "Furniture/TableRoundWhiteStd.png", 2, 0, nullptr, 0, 0, 0},
    {115, "Furniture/TableRoundWornWhiteStd.png", 2, 0, nullptr, 0, 0, 0},
    {116, "Furniture/TableRectangularWhiteStools.png", 2, 0, nullptr, 0, 0, 0},
    {117, "Furniture/TableRoundWhiteStools.png", 2, 0, nullptr, 0, 0, 0},
    {118, "Furniture/TableRoundWornWhiteStools.png", 2, 0, nullptr, 0, 0, 0},
    {119, "Furniture/BedKidsPinkStd.png", 2, 0, nullptr, 0, 0, 0},
    {120, "Furniture/BedKidsBlueStd.png", 2, 0, nullptr, 0, 0, 0},
    {121, "Furniture/TeddyBearStd.png", 2, 0, nullptr, 0, 0, 0},
    {122, "Furniture/TelescopeStd.png", 2, 0, nullptr, 0, 0, 0},
    {123, "Furniture/ToothbrushStd.png", 2, 0, nullptr, 0, 0, 0},
    {124, "Furniture/TowelRackBathroomBlackStd.png", 2, 0, nullptr, 0, 0, 0},
    {125, "Furniture/TowelRackBathroomBlueStd.png", 2, 0, nullptr, 0, 0, 0},
    {126, "Furniture/TowelRackBathroomGreenStd.png", 2, 0, nullptr, 0, 0, 0},
    {127, "Furniture/ToysChidrensStd.png", 2, 0, nullptr, 0, 0, 0},
    {128, "Furniture/TreadmillStd.png", 2, 0, nullptr, 0, 0, 0},
    {130, "Furniture/OldStyleTV.png", 2, 0, nullptr, 0, 0, 0},
    {129, "Furniture/TVFlatScreenStd.png", 2, 0, nullptr, 0, 0, 0},
    {131, "Furniture/WallPainting1Std.png", 2, 0, nullptr, 0, 0, 0},
    {132, "Furniture/WallPainting2Std.png", 2, 0, nullptr, 0, 0, 0},
    {133, "Furniture/WallPainting3Std.png", 2, 0, nullptr, 0, 0, 0},
    {134, "Furniture/WallPainting4Std.png", 2, 0, nullptr, 0, 0, 0},
    {136, "Furniture/WasherStd.png", 2, 0, nullptr, 0, 0, 0},
    {135, "Furniture/WallClockRoundChromeStd.png", 2, 0, nullptr, 0, 0, 0},
    {137, "Furniture/WelcomeMat1Std.png", 2, 0, nullptr, 0, 0, 0},
    {138, "Furniture/WelcomeMat2Std.png", 2, 0, nullptr, 0, 0, 0},
    {139, "Furniture/WoodpileSmallStd.png", 2, 0, nullptr, 0, 0, 0},
    {140, "Furniture/YogaGearStd.png", 2, 0, nullptr, 0, 0, 0},
    {141, "Furniture/BigPosterBarbies.png", 2, 0, nullptr, 0, 0, 0},
    {142, "Furniture/BigPosterCatsAndDogs.png", 2, 0, nullptr, 0, 0, 0},
    {143, "Furniture/BigPosterDinosaurs.png", 2, 0, nullptr, 0, 0, 0},
    {144, "Furniture/BigPosterFish.png", 2, 0, nullptr, 0, 0, 0},
    {145, "Furniture/BigPosterHearts.png", 2, 0, nullptr, 0, 0, 0},
    {146, "Furniture/BroadLeaf.png", 2, 0, nullptr, 0, 0, 0},
    {147, "Furniture/DrumForKids.png", 2, 0, nullptr, 0, 0, 0},
    {148, "Furniture/ElephantPlushToy.png", 2, 0, nullptr, 0, 0, 0},
    {149, "Furniture/GiraffePlushToy.png", 2, 0, nullptr, 0, 0, 0},
    {150, "Furniture/HorsePlushToy.png", 2, 0, nullptr, 0, 0, 0},
    {151, "Furniture/HugePlushBear.png", 2, 0, nullptr, 0, 0, 0},
    {152, "Furniture/LargePlasticPlayCar.png", 2, 0, nullptr, 0, 0, 0},
    {153, "Furniture/Leafy.png", 2, 0, nullptr, 0, 0, 0},
    {154, "Furniture/ModernPainting1.png", 2, 0, nullptr, 0, 0, 0},
    {155, "Furniture/ModernPainting2.png", 2, 0, nullptr, 0, 0, 0},
    {156, "Furniture/ModernPainting3.png", 2, 0, nullptr, 0, 0, 0},
    {157, "Furniture/ModernPainting4.png", 2, 0, nullptr, 0, 0, 0},
    {158, "Furniture/ModernPainting5.png", 2, 0, nullptr, 0, 0, 0},
    {159, "Furniture/MonkeyPlushToy.png", 2, 0, nullptr, 0, 0, 0},
    {160, "Furniture/Palm.png", 2, 0, nullptr, 0, 0, 0},
    {161, "Furniture/PigPlushToy.png", 2, 0, nullptr, 0, 0, 0},
    {162, "Furniture/Sandbox.png", 2, 0, nullptr, 0, 0, 0},
    {163, "Furniture/SmallKitchenForKids.png", 2, 0, nullptr, 0, 0, 0},
    {164, "Furniture/SmallLeaf.png", 2, 0, nullptr, 0, 0, 0},
    {165, "Furniture/Tiered.png", 2, 0, nullptr, 0, 0, 0},
    {166, "Furniture/TrainTableForKids.png", 2, 0, nullptr, 0, 0, 0},
    {167, "Furniture/Trampoline.png", 2, 0, nullptr, 0, 0, 0},
    {168, "Furniture/BlackBookshelf.png", 2, 0, nullptr, 0, 0, 0},
    {169, "Furniture/BlackCoffeeTable.png", 2, 0, nullptr, 0, 0, 0},
    {170, "Furniture/BlackNightStand.png", 2, 0, nullptr, 0, 0, 0},
    {171, "Furniture/Credenza.png", 2, 0, nullptr, 0, 0, 0},
    {172, "Furniture/Gothic_DoubleBedStripedDuvetBlue.png", 2, 0, nullptr, 0, 0, 0},
    {173, "Furniture/Gothic_DoubleBedStripedDuvetRed.png", 2, 0, nullptr, 0, 0, 0},
    {174, "Furniture/Gothic_SingleBedBlue.png", 2, 0, nullptr, 0, 0, 0},
    {175, "Furniture/Gothic_SingleBedRed.png", 2, 0, nullptr, 0, 0, 0},
    {176, "Furniture/HeartShapedBed.png", 2, 0, nullptr, 0, 0, 0},
    {177, "Furniture/LowerBookshelf.png", 2, 0, nullptr, 0, 0, 0},
    {178, "Furniture/Modern_DoubleBedStripedDuvetBlue.png", 2, 0, nullptr, 0, 0, 0},
    {179, "Furniture/Modern_DoubleBedStripedDuvetRed.png", 2, 0, nullptr, 0, 0, 0},
    {180, "Furniture/ModernMirrorBlack.png", 2, 0, nullptr, 0, 0, 0},
    {181, "Furniture/ModernMirrorSilver.png", 2, 0, nullptr, 0, 0, 0},
    {182, "Furniture/ModernRug1.png", 2, 0, nullptr, 0, 0, 0},
    {183, "Furniture/ModernRug2.png", 2, 0, nullptr, 0, 0, 0},
    {184, "Furniture/ModernRug3.png", 2, 0, nullptr, 0, 0, 0},
    {185, "Furniture/ModernRug4.png", 2, 0, nullptr, 0, 0, 0},
    {186, "Furniture/WhiteBookshelf.png", 2, 0, nullptr, 0, 0, 0},
    {187, "Furniture/WhiteCoffeeTable.png", 2, 0, nullptr, 0, 0, 0},
    {188, "Furniture/WhiteCredenza.png", 2, 0, nullptr, 0, 0, 0},
    {189, "Furniture/WhiteNightstand.png", 2, 0, nullptr, 0, 0, 0},
    {190, "Furniture/BlackCouch.png", 4, 0, nullptr, 0, 0, 0},
    {191, "Furniture/SofaFlowers.png", 4, 0, nullptr, 0, 0, 0},
    {192, "Furniture/SofaStripes.png", 4, 0, nullptr, 0, 0, 0},
    {193, "Furniture/WhiteCouch.png", 4, 0, nullptr, 0, 0, 0},
    {194, "Furniture/DoubleBedCheckeredDuvetBlue.png", 2, 0, nullptr, 0, 0, 0},
    {195, "Furniture/DoubleBedCheckeredDuvetGreen.png", 2, 0, nullptr, 0, 0, 0},
    {196, "Furniture/DoubleBedCheckeredDuvetRed.png", 2, 0, nullptr, 0, 0, 0},
    {197, "Furniture/DoubleBedFloweryDuvetBlue.png", 2, 0, nullptr, 0, 0, 0},
    {198, "Furniture/DoubleBedFloweryDuvetRed.png", 2, 0, nullptr, 0, 0, 0},
    {199, "Furniture/SingleBedCheckeredDuvetBlue.png", 2, 0, nullptr, 0, 0, 0},
    {200, "Furniture/SingleBedCheckeredDuvetRed.png", 2, 0, nullptr, 0, 0, 0},
    {201, "Furniture/WhiteSingleBedAirplanes.png", 2, 0, nullptr, 0, 0, 0},
    {202, "Furniture/WhiteSingleBedPrincesses.png", 2, 0, nullptr, 0, 0, 0},
    {203, "Furniture/PetBowls.png", 2, 0, nullptr, 0, 0, 0},
    {204, "PetBowlsFull_SE.png", 1, 1, nullptr, 0, 0, 0},
    {205, "PetBowlsFull_SW.png", 1, 1, nullptr, 0, 0, 0},
    {206, "antPuzzleOrangePeel.png", 1, 1, nullptr, 0, 0, 0},
    {207, "CinnamonBowl.png", 1, 1, nullptr, 0, 0, 0},
    {28, "inisiblePortraitButton.png", 3, 0, nullptr, 0, 0, 0},
    {236, "btn_blue.png", 3, 0, nullptr, 0, 0, 0},
    {237, "btn_green.png", 3, 1, nullptr, 0, 0, 0},
    {238, "btn_orange.png", 3, 0, nullptr, 0, 0, 0},
    {239, "btn_red.png", 3, 1, nullptr, 0, 0, 0},
    {240, "invisibleBankButton.png", 3, 0, nullptr, 0, 0, 0},
    {241, "BankButtonLabel.png", 0, 0, nullptr, 0, 0, 0},
    {254, "btn_closewindow.png", 3, 0, nullptr, 0, 0, 0},
    {246, "MenuBtnTrophy1.png", 2, 0, nullptr, 0, 0, 0},
    {247, "MenuBtnFamily1.png", 2, 0, nullptr, 0, 0, 0},
    {248, "MenuBtnSettings1.png", 2, 0, nullptr, 0, 0, 0},
    {249, "MenuBtnCurrency1.png", 2, 0, nullptr, 0, 0, 0},
    {250, "MenuBtnHelp1.png", 2, 0, nullptr, 0, 0, 0},
    {251, "MenuBtnStore1.png", 2, 0, nullptr, 0, 0, 0},
    {252, "MenuBtnCollection1.png", 2, 0, nullptr, 0, 0, 0},
    {253, "MenuBtnSocial1.png", 2, 0, nullptr, 0, 0, 0},
    {255, "MenuButton.png", 3, 1, nullptr, 0, 0, 0},
    {256, "MenuBtnBackground.png", 0, 0, nullptr, 0, 0, 0},
    {257, "MenuStoreFeatured1.png", 0, 0, nullptr, 0, 0, 0},
    {258, "SpecializedCareerTraining_icon.png", 0, 0, nullptr, 0, 0, 0},
    {259, "living_icon.png", 0, 0, nullptr, 0, 0, 0},
    {260, "MenuStoreClothing1.png", 0, 0, nullptr, 0, 0, 0},
    {261, "meunStoreGoodies1.png", 0, 0, nullptr, 0, 0, 0},
    {262, "FoodClub_icon.png", 0, 0, nullptr, 0, 0, 0},
    {263, "MenuStoreAccessories1.png", 0, 0, nullptr, 0, 0, 0},
    {264, "MenuStoreHome1.png", 0, 0, nullptr, 0, 0, 0},
    {265, "Pets_icon.png", 0, 0, nullptr, 0, 0, 0},
    {269, "AdoptionServices_icon.png", 0, 0, nullptr, 0, 0, 0},
    {270, "BoardingSchool_icon.png", 0, 0, nullptr, 0, 0, 0},
    {271, "SpecializedCareerTraining_icon.png", 0, 0, nullptr, 0, 0, 0},
    {272, "DesensitizationTherapy_icon.png", 0, 0, nullptr, 0, 0, 0},
    {273, "GardeningServices_icon.png", 0, 0, nullptr, 0, 0, 0},
    {274, "IslandEvent_icon.png", 0, 0, nullptr, 0, 0, 0},
    {275, "LearningAnnex_icon.png", 0, 0, nullptr, 0, 0, 0},
    {276, "LotteryTicket_icon.png", 0, 0, nullptr, 0, 0, 0},
    {277, "MaidServices_icon.png", 0, 0, nullptr, 0, 0, 0},
    {278, "Psychotherapy_icon.png", 0, 0, nullptr, 0, 0, 0},
    {279, "CareerCounseling_icon.png", 0, 0, nullptr, 0, 0, 0},
    {280, "TimeWarp_icon.png", 0, 0, nullptr, 0, 0, 0},
    {281, "CommunityEvent_icon.png", 0, 0, nullptr, 0, 0, 0},
    {282, "accesories_icon.png", 0, 0, nullptr, 0, 0, 0},
    {283, "bathroom_icon.png", 0, 0, nullptr, 0, 0, 0},
    {284, "bedroom_icon.png", 0, 0, nullptr, 0, 0, 0},
    {285, "Appliances_icon.png", 0, 0, nullptr, 0, 0, 0},
    {286, "dining_icon.png", 0, 0, nullptr, 0, 0, 0},
    {287, "toys_icon.png", 0, 0, nullptr, 0, 0, 0},
    {288, "living_icon.png", 0, 0, nullptr, 0, 0, 0},
    {289, "outdoors_icon.png", 0, 0, nullptr, 0, 0, 0},
    {290, "sale_icon.png", 0, 0, nullptr, 0, 0, 0},
    {245, "btn_purple.png", 3, 0, nullptr, 0, 0, 0},
    {242, "btn_orange-big.png", 3, 0, nullptr, 0, 0, 0},
    {243, "btn_greenlong.png", 3, 0, nullptr, 0, 0, 0},
    {244, "touchToSelectButton.png", 0, 0, nullptr, 0, 0, 0},
    {291, "OrangeDlgTileGrid.png", 9, 1, nullptr, 0, 0, 0},
    {292, "OrangeDlgTileGrid.png", 9, 1, nullptr, 0, 0, 0},
    {293, "dlgemailgrid.png", 9, 1, nullptr, 0, 0, 0},
    {294, "VD_btn_left.png", 3, 0, nullptr, 0, 0, 0},
    {295, "VD_btn_right.png", 3, 0, nullptr, 0, 0, 0},
    {296, "radioblank.png", 0, 0, nullptr, 0, 0, 0},
    {297, "radioselected.png", 0, 0, nullptr, 0, 0, 0},
    {298, "CheckboxStrip.png", 2, 0, nullptr, 0, 0, 0},
    {299, "checkmark.png", 0, 0, nullptr, 0, 0, 0},
    {300, "WideSlider2.png", 0, 0, nullptr, 0, 0, 0},
    {301, "sliderhandle.png", 0, 0, nullptr, 0, 0, 0},
    {302, "StatusBarSliceB.png", 0, 0, nullptr, 0, 0, 0},
    {303, "StatusBarSliceR.png", 0, 0, nullptr, 0, 0, 0},
    {304, "LoadColor.png", 0, 0, nullptr, 0, 0, 0},
    {305, "focus_circle.png", 1, 1, nullptr, 0, 0, 0},
    {306, "awards_bg.jpg", 0, 0, nullptr, 0, 0, 0},
    {307, "loading.jpg", 0, 0, nullptr, 0, 0, 0},
    {380, "adoptbg.jpg", 0, 0, nullptr, 0, 0, 0},
    {308, "kivLogo.png", 0, 0, nullptr, 0, 0, 0},
    {309, "logo1.png", 0, 0, nullptr, 0, 0, 0},
    {310, "small_logo.png", 0, 0, nullptr, 0, 0, 0},
    {311, "Hill.jpg", 0, 0, nullptr, 0, 0, 0},
    {312, "House.jpg", 0, 0, nullptr, 0, 0, 0},
    {313, "main_BG_ws.png", 0, 0, nullptr, 0, 0, 0},
    {314, "help.jpg", 0, 0, nullptr, 0, 0, 0},
    {315, "kh2_boxshot.jpg", 0, 0, nullptr, 0, 0, 0},
    {316, "empty1.png", 0, 0, nullptr, 0, 0, 0},
    {317, "arrowglow.png", 0, 0, nullptr, 0, 0, 0},
    {318, "arrowglowdown.png", 0, 0, nullptr, 0, 0, 0},
    {319, "arrowleftglow.png", 0, 0, nullptr, 0, 0, 0},
    {320, "arrowrightglow.png", 0, 0, nullptr, 0, 0, 0},
    {323, "dating_bg.jpg", 0, 0, nullptr, 0, 0, 0},
    {324, "collection_bg.jpg", 0, 0, nullptr, 0, 0, 0},
    {325, "collection-all_arrowleft.png", 3, 0, nullptr, 0, 0, 0},
    {326, "collection-all_arrowright.png", 3, 0, nullptr, 0, 0, 0},
    {327, "collection_dash.png", 0, 0, nullptr, 0, 0, 0},
    {328, "collection_comm.png", 0, 0, nullptr, 0, 0, 0},
    {329, "collection-all_button.png", 3, 0, nullptr, 0, 0, 0},
    {330, "collection-insects_frame2.png", 0, 0, nullptr, 0, 0, 0},
    {331, "collection-insects_dialog.png", 0, 0, nullptr, 0, 0, 0},
    {332, "collection-insects_pin1.png", 1, 1, nullptr, 0, 0, 0},
    {333, "collection-insects_pin2.png", 1, 1, nullptr, 0, 0, 0},
    {334, "collection-insects_pin3.png", 1, 1, nullptr, 0, 0, 0},
    {335, "collection-insects_pin4.png", 1, 1, nullptr, 0, 0, 0},
    {336, "collection-insects_fly2.png", 1, 1, nullptr, 0, 0, 0},
    {337, "collection-insects_pincherbug2.png", 1, 1, nullptr, 0, 0, 0},
    {338, "collection-insects_scorpion2.png", 1, 1, nullptr, 0, 0, 0},
    {339, "collection-insects_redbug2.png", 1, 1, nullptr, 0, 0, 0},
    {340, "collection-insects_greybeetle2.png", 1, 1, nullptr, 0, 0, 0},
    {341, "collection-insects_ladybug2.png", 1, 1, nullptr, 0, 0, 0},
    {342, "collection-insects_butterfly2.png", 1, 1, nullptr, 0, 0, 0},
    {343, "collection-insects_cricket2.png", 1, 1, nullptr, 0, 0, 0},
    {344, "collection-insects_dragonfly2.png", 1, 1, nullptr, 0, 0, 0},
    {345, "collection-insects_leafbug2.png", 1, 1, nullptr, 0, 0, 0},
    {346, "collection-insects_spider2.png", 1, 1, nullptr, 0, 0, 0},
    {347, "collection-insects_greenbug2.png", 1, 1, nullptr, 0, 0, 0},
    {348, "collection-leaves_frame2.png", 0, 0, nullptr, 0, 0, 0},
    {349, "collection-leaves_dialog.png", 0, 0, nullptr, 0, 0, 0},
    {350, "collection-leaves_leaf6.png", 1, 1, nullptr, 0, 0, 0},
    {351, "collection-leaves_leaf1.png", 1, 1, nullptr, 0, 0, 0},
    {352, "collection-leaves_leaf7.png", 1, 1, nullptr, 0, 0, 0},
    {353, "collection-leaves_leaf8.png", 1, 1, nullptr, 0, 0, 0},
    {354, "collection-leaves_leaf10.png", 1, 1, nullptr, 0, 0, 0},
    {355, "collection-leaves_leaf5.png", 1, 1, nullptr, 0, 0, 0},
    {356, "collection-leaves_leaf11.png", 1, 1, nullptr, 0, 0, 0},
    {357, "collection-leaves_leaf2.png", 1, 1, nullptr, 0, 0, 0},
    {358, "collection-leaves_leaf4.png", 1, 1, nullptr, 0, 0, 0},
    {359, "collection-leaves_leaf12.png", 1, 1, nullptr, 0, 0, 0},
    {360, "collection-leaves_leaf3.png", 1, 1, nullptr, 0, 0, 0},
    {361, "collection-leaves_leaf9.png", 1, 1, nullptr, 0, 0, 0},
    {362, "collection-fossils_emptyframe.png", 0, 0, nullptr, 0, 0, 0},
    {363, "collection-fossils_dialog.png", 0, 0, nullptr, 0, 0, 0},
    {376, "fossil_mound.png", 0, 0, nullptr, 0, 0, 0},
    {364, "fossil1.png", 1, 1, nullptr, 0, 0, 0},
    {365, "fossil2.png", 1, 1, nullptr, 0, 0, 0},
    {366, "fossil3.png", 1, 1, nullptr, 0, 0, 0},
    {367, "fossil4.png", 1, 1, nullptr, 0, 0, 0},
    {368, "fossil5.png", 1, 1, nullptr, 0, 0, 0},
    {369, "fossil6.png", 1, 1, nullptr, 0, 0, 0},
    {370, "fossil7.png", 1, 1, nullptr, 0, 0, 0},
    {371, "fossil8.png", 1, 1, nullptr, 0, 0, 0},
    {372, "fossil9.png", 1, 1, nullptr, 0, 0, 0},
    {373, "fossil10.png", 1, 1, nullptr, 0, 0, 0},
    {374, "fossil11.png", 1, 1, nullptr, 0, 0, 0},
    {375, "fossil12.png", 1, 1, nullptr, 0, 0, 0},
    {378, "VD_BG_2.jpg", 0, 0, nullptr, 0, 0, 0},
    {379, "upgradeMeButton.png", 3, 0, nullptr, 0, 0, 0},
    {381, "waves_proto.png", 10, 1, nullptr, 0, 0, 0},
    {382, "yellow_sparkle.png", 10, 1, nullptr, 0, 0, 0},
    {383, "sparklestrip2.png", 10, 1, nullptr, 0, 0, 0},
    {384, "sparklestrip.png", 10, 1, nullptr, 0, 0, 0},
    {385, "dust2.png", 9, 1, nullptr, 0, 0, 0},
    {386, "algae.png", 16, 1, nullptr, 0, 0, 0},
    {387, "rainbow.png", 10, 1, nullptr, 0, 0, 0},
    {388, "bubble.png", 10, 1, nullptr, 0, 0, 0},
    {389, "bubbles1.png", 10, 1, nullptr, 0, 0, 0},
    {390, "bubbles2.png", 10, 1, nullptr, 0, 0, 0},
    {391, "candlestrip.png", 9, 1, nullptr, 0, 0, 0},
    {392, "petalstrip.png", 36, 1, nullptr, 0, 0, 0},
    {393, "foam.png", 8, 1, nullptr, 0, 0, 0},
    {394, "carrying.png", 39, 1, nullptr, 0, 0, 0},
    {395, "spray.png", 0, 0, nullptr, 0, 0, 0},
    {396, "spray_Grid_red.png", 4, 3, nullptr, 0, 0, 0},
    {397, "sharp_sparkle.png", 10, 1, nullptr, 0, 0, 0},
    {398, "email_anim.png", 2, 1, nullptr, 0, 0, 0},
    {399, "email_big_anim.png", 2, 1, nullptr, 0, 0, 0},
    {400, "water_spray_anim.png", 10, 1, nullptr, 0, 0, 0},
    {401, "faucet_water_anim.png", 10, 1, nullptr, 0, 0, 0},
    {402, "boiling_water_anim.png", 10, 1, nullptr, 0, 0, 0},
    {403, "salad_anim.png", 10, 1, nullptr, 0, 0, 0},
    {404, "sawdust_anim.png", 10, 1, nullptr, 0, 0, 0},
    {405, "shower_anim.png", 10, 1, nullptr, 0, 0, 0},
    {406, "steam_anim.png", 10, 1, nullptr, 0, 0, 0},
    {407, "dripping_water.png", 10, 1, nullptr, 0, 0, 0},
    {408, "blurry_sparkle.png", 10, 1, nullptr, 0, 0, 0},
    {409, "collectables_small.png", 54, 1, nullptr, 0, 0, 0},
    {410, "footprints.png", 15, 1, nullptr, 0, 0, 0},
    {411, "raindrops.png", 3, 1, nullptr, 0, 0, 0},
    {412, "smokestriplight.png", 12, 1, nullptr, 0, 0, 0},
    {413, "smokestriplightLg.png", 0, 0, nullptr, 0, 0, 0},
    {414, "roachstrip1.png", 6, 2, nullptr, 0, 0, 0},
    {415, "WasherAnimSE.png", 6, 1, nullptr, 0, 0, 0},
    {416, "WasherAnimSW.png", 6, 1, nullptr, 0, 0, 0},
    {418, "reefFish1.png", 30, 1, nullptr, 0, 0, 0},
    {419, "reefFish2.png", 40, 1, nullptr, 0, 0, 0},
    {420, "reefFish3.png", 50, 1, nullptr, 0, 0, 0},
    {421, "beestriplarge_final2.png", 28, 1, nullptr, 0, 0, 0},
    {422, "bubblestrip.png", 9, 1, nullptr, 0, 0, 0},
    {423, "TVAnimBig.png", 18, 1, nullptr, 0, 0, 0},
    {424, "TVAnimSmall.png", 18, 1, nullptr, 0, 0, 0},
    {425, "fishTankAnimStrip.png", 12, 1, nullptr, 0, 0, 0},
    {426, "fishTankAnimStripSW.png", 12, 1, nullptr, 0, 0, 0},
    {427, "fireplaceAnimSE.png", 8, 1, nullptr, 0, 0, 0},
    {428, "fireplaceAnimSW.png", 8, 1, nullptr, 0, 0, 0},
    {429, "PinballAnimStripSE.png", 12, 1, nullptr, 0, 0, 0},
    {430, "PinballAnimStripSW.png", 12, 1, nullptr, 0, 0, 0},
    {431, "PachinkoAnimStripSE.png", 12, 1, nullptr, 0, 0, 0},
    {432, "PachinkoAnimStripSW.png", 12, 1, nullptr, 0, 0, 0},
    {433, "SlotMachineAnimStripSE.png", 10, 1, nullptr, 0, 0, 0},
    {434, "SlotMachineAnimStripSW.png", 10, 1, nullptr, 0, 0, 0},
    {435, "BBQMeatAnimStripSE.png", 14, 1, nullptr, 0, 0, 0},
    {436, "BBQMeatAnimStripSE.png", 14, 1, nullptr, 0, 0, 0},
    {377, "sockPileStrip.png", 6, 1, nullptr, 0, 0, 0},
    {437, "eastCPUAnim.png", 12, 1, nullptr, 0, 0, 0},
    {438, "westCPUAnim.png", 12, 1, nullptr, 0, 0, 0},
    {439, "westCPUAnimLg.png", 6, 2, nullptr, 0, 0, 0},
    {440, "eastCPUAnimLg.png", 6, 2, nullptr, 0, 0, 0},
    {441, "TVAnimSmallE.png", 18, 1, nullptr, 0, 0, 0},
    {442, "TVAnimBigE.png", 18, 1, nullptr, 0, 0, 0},
    {443, "airPurifier.png", 1, 1, nullptr, 0, 0, 0},
    {458, "Upgrades/2ndMoitor_NW.png", 1, 1, nullptr, 0, 0, 0},
    {459, "Upgrades/2ndMoitor_NE.png", 1, 1, nullptr, 0, 0, 0},
    {460, "Old_computer_NW.png", 1, 1, nullptr, 0, 0, 0},
    {461, "Old_computer_NE.png", 1, 1, nullptr, 0, 0, 0},
    {462, "Upgrades/airPurifierOffice.png", 1, 1, nullptr, 0, 0, 0},
    {463, "Upgrades/BatteryBackup_NW.png", 1, 1, nullptr, 0, 0, 0},
    {464, "Upgrades/fax_upgrade.png", 1, 1, nullptr, 0, 0, 0},
    {465, "Upgrades/GarbageBin_NE.png", 1, 1, nullptr, 0, 0, 0},
    {466, "Upgrades/printer_upgrade.png", 1, 1, nullptr, 0, 0, 0},
    {467, "Upgrades/Shredder_NE.png", 1, 1, nullptr, 0, 0, 0},
    {468, "Upgrades/speaker_upgrade.png", 1, 1, nullptr, 0, 0, 0},
    {469, "Upgrades/SuperRouter_NE.png", 1, 1, nullptr, 0, 0, 0},
    {470, "Upgrades/WhiteBoard_NW.png", 1, 1, nullptr, 0, 0, 0},
    {471, "Upgrades/Blender_NW.png", 1, 1, nullptr, 0, 0, 0},
    {472, "Upgrades/coffeeMachine_NW.png", 1, 1, nullptr, 0, 0, 0},
    {473, "Upgrades/EspressoMachine_NW.png", 1, 1, nullptr, 0, 0, 0},
    {474, "Upgrades/FancySpiceRack_NE.png", 1, 1, nullptr, 0, 0, 0},
    {475, "Upgrades/juicer_NE.png", 1, 1, nullptr, 0, 0, 0},
    {476, "Upgrades/Knife_NE.png", 1, 1, nullptr, 0, 0, 0},
    {477, "Upgrades/Microwave_NW.png", 1, 1, nullptr, 0, 0, 0},
    {478, "Upgrades/MortarAndPestle_NE.png", 1, 1, nullptr, 0, 0, 0},
    {479, "Upgrades/superFridge_NW.png", 1, 1, nullptr, 0, 0, 0},
    {480, "Upgrades/WaffleGrill_NE.png", 1, 1, nullptr, 0, 0, 0},
    {481, "Upgrades/drillpress.png", 1, 1, nullptr, 0, 0, 0},
    {482, "Upgrades/fan.png", 1, 1, nullptr, 0, 0, 0},
    {483, "Upgrades/furnace.png", 1, 1, nullptr, 0, 0, 0},
    {484, "Upgrades/grinder.png", 1, 1, nullptr, 0, 0, 0},
    {485, "Upgrades/lathe.png", 1, 1, nullptr, 0, 0, 0},
    {486, "Upgrades/partsbox.png", 1, 1, nullptr, 0, 0, 0},
    {487, "Upgrades/red_toolbox.png", 1, 1, nullptr, 0, 0, 0},
    {488, "Upgrades/shopvac.png", 1, 1, nullptr, 0, 0, 0},
    {489, "Upgrades/toolwall.png", 1, 1, nullptr, 0, 0, 0},
    {417, "Upgrades/toolbox.png", 1, 1, nullptr, 0, 0, 0},
    {490, "kitchenGarbageFull.png", 1, 1, nullptr, 0, 0, 0},
    {491, "puddles.png", 2, 1, nullptr, 0, 0, 0},
    {492, "female_heads", 24, 50, ".png", 2, 1, 0},
    {493, "female_bodies00.png", 32, 50, nullptr, 0, 0, 0},
    {494, "female_actions00.png", 32, 50, nullptr, 0, 0, 0},
    {495, "female_sit00.png", 32, 50, nullptr, 0, 0, 0},
    {496, "male_heads", 24, 50, ".png", 2, 1, 0},
    {497, "male_bodies00.png", 32, 50, nullptr, 0, 0, 0},
    {498, "male_actions00.png", 32, 50, nullptr, 0, 0, 0},
    {499, "male_sit00.png", 32, 50, nullptr, 0, 0, 0},
    {21, "bigheads", 12, 50, ".png", 2, 1, 0},
    {22, "highrez_bodies_final2.png", 12, 50, nullptr, 0, 0, 0},
    {500, "peep_shadow1.png", 1, 1, nullptr, 0, 0, 0},
    {501, "ripple.png", 4, 1, nullptr, 0, 0, 0},
    {502, "sunbeam.png", 1, 1, nullptr, 0, 0, 0},
    {503, "map_fog.png", 1, 1, nullptr, 0, 0, 0},
    {504, "snowflake.png", 1, 1, nullptr, 0, 0, 0},
    {505, "hailstone.png", 1, 1, nullptr, 0, 0, 0},
    {506, "leaf1.png", 1, 1, nullptr, 0, 0, 0},
    {507, "leaf2.png", 1, 1, nullptr, 0, 0, 0},
    {508, "leaf3.png", 1, 1, nullptr, 0, 0, 0},
    {509, "bird.png", 12, 1, nullptr, 0, 0, 0},
    {510, "bird_shadow.png", 12, 1, nullptr, 0, 0, 0},
    {511, "dragonflies.png", 0, 0, nullptr, 0, 0, 0},
    {512, "butterflygreen.png", 4, 5, nullptr, 0, 0, 0},
    {513, "hummingbirdstrip.png", 0, 0, nullptr, 0, 0, 0},
    {514, "LightSourceMask100.png", 1, 1, nullptr, 0, 0, 0},
    {515, "LightSourceMask150.png", 1, 1, nullptr, 0, 0, 0},
    {516, "LightSourceMask180x8.png", 8, 1, nullptr, 0, 0, 0},
    {517, "LightSourceMask200x10.png", 10, 1, nullptr, 0, 0, 0},
    {518, "LightSourceMask250.png", 1, 1, nullptr, 0, 0, 0},
    {519, "LightSourceMask300x10.png", 10, 1, nullptr, 0, 0, 0},
    {520, "LightSourceMask350.png", 1, 1, nullptr, 0, 0, 0},
    {521, "LightSourceMask400.png", 1, 1, nullptr, 0, 0, 0},
    {522, "LightSourceMask450.png", 1, 1, nullptr, 0, 0, 0},
    {523, "LightSourceMask500.png", 1, 1, nullptr, 0, 0, 0},
    {524, "InventoryItems.png", 20, 22, nullptr, 0, 0, 0},
    {525, "home_grid.png", 12, 17, nullptr, 0, 0, 0},
    {526, "wedding.jpg", 0, 0, nullptr, 0, 0, 0},
    {527, "birth.jpg", 0, 0, nullptr, 0, 0, 0},
    {530, "death.jpg", 0, 0, nullptr, 0, 0, 0},
    {529, "promotion.jpg", 0, 0, nullptr, 0, 0, 0},
    {528, "college.jpg", 0, 0, nullptr, 0, 0, 0},
    {444, "damage_diningroom.png", 1, 1, nullptr, 0, 0, 0},
    {445, "damage_eastbedroom.png", 1, 1, nullptr, 0, 0, 0},
    {446, "damage_livingroom.png", 1, 1, nullptr, 0, 0, 0},
    {447, "damage_masterbedroom.png", 1, 1, nullptr, 0, 0, 0},
    {448, "damage_westbedroom.png", 1, 1, nullptr, 0, 0, 0},
    {449, "foundation_kidsroom.png", 1, 1, nullptr, 0, 0, 0},
    {450, "foundation_laundryroom.png", 1, 1, nullptr, 0, 0, 0},
    {451, "foundation_frontporch.png", 1, 1, nullptr, 0, 0, 0},
    {452, "foundation_backporch.png", 1, 1, nullptr, 0, 0, 0},
    {453, "bathroom2Foundation.png", 1, 1, nullptr, 0, 0, 0},
    {456, "closed_door_SW.png", 1, 1, nullptr, 0, 0, 0},
    {457, "closes_door_SE.png", 1, 1, nullptr, 0, 0, 0},
    {454, "curtain_closed.png", 1, 1, nullptr, 0, 0, 0},
    {455, "curtain_closed_southb.png", 1, 1, nullptr, 0, 0, 0},
    {531, "familytree_bg.jpg", 0, 0, nullptr, 0, 0, 0},
    {532, "familytree_parentframe.png", 0, 0, nullptr, 0, 0, 0},
    {533, "familytree_childframe.png", 0, 0, nullptr, 0, 0, 0},
    {534, "familytree_scrollknob_top.png", 0, 0, nullptr, 0, 0, 0},
    {535, "familytree_scrollknob_mid.png", 0, 0, nullptr, 0, 0, 0},
    {536, "familytree_scrollknob_btm.png", 0, 0, nullptr, 0, 0, 0},
    {537, "familytree_slidertrack.png", 0, 0, nullptr, 0, 0, 0},
    {538, "arrowup.png", 3, 1, nullptr, 0, 0, 0},
    {539, "arrowdown.png", 3, 1, nullptr, 0, 0, 0},
    {540, "verticalslidertrack.png", 0, 0, nullptr, 0, 0, 0},
    {541, "achievement_box.png", 0, 0, nullptr, 0, 0, 0},
    {542, "achievement_complete_box.png", 0, 0, nullptr, 0, 0, 0},
    {543, "achievement_progress_box.png", 0, 0, nullptr, 0, 0, 0},
    {545, "mainToolTray_ws.png", 0, 0, nullptr, 0, 0, 0},
    {546, "ScrollingStoreItemBox.png", 0, 0, nullptr, 0, 0, 0},
    {547, "getMoreCoinsScrollShadow.png", 0, 0, nullptr, 0, 0, 0},
    {548, "locked.png", 8, 1, nullptr, 0, 0, 0},
    {549, "money_console.png", 0, 0, nullptr, 0, 0, 0},
    {544, "main_no-comm.png", 0, 0, nullptr, 0, 0, 0},
    {550, "checkmark_red.png", 0, 0, nullptr, 0, 0, 0},
    {551, "ball_shadow.png", 0, 0, nullptr, 0, 0, 0},
    {552, "onsale.png", 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
    {0, nullptr, 0, 0, nullptr, 0, 0, 0},
}};

// Loaded pictures and counts live beside the table, so that they outlast the singleton
// like the table itself does.
struct RowState {
    int32_t references = 0;
    kivImage* image = nullptr;
    kivImageStrip* strip = nullptr;
    kivImageGrid* grid = nullptr;
};
std::array<RowState, theImageTable::kRowCount> g_state;
theImageTable* g_instance = nullptr;
std::vector<int>* g_taken = nullptr;  // ids handed out while recording

// Sheets with a row of cells per villager look (bodies, actions, seated poses, heads, big
// heads, close-ups) or per pet kind: their rows are decoded apart, so that only the
// looks something draws are held.
constexpr int kSheetsWithRowsApart[] = {7, 21, 22, 492, 493, 494, 495, 496, 497, 498, 499};

kivGridRows RowsOf(const Row& row) {
    for (int id : kSheetsWithRowsApart)
        if (row.id == static_cast<uint32_t>(id) && row.rows > 1) return kivGridRows::Apart;
    return kivGridRows::Together;
}

// Every draw looks its picture up by id, and ids past a gap in the table no longer sit at
// their own index: the rows are indexed by id once.
int RowIndex(int id) {
    static const std::vector<int> kIndexOfId = [] {
        uint32_t largest = 0;
        for (int i = 0; i < theImageTable::kRowCount; ++i) largest = std::max(largest, kRows[i].id);
        std::vector<int> index(static_cast<size_t>(largest) + 1, -1);
        // The first row of an id is the one found, as a search from the top would.
        for (int i = theImageTable::kRowCount - 1; i >= 0; --i) index[kRows[i].id] = i;
        return index;
    }();
    if (id < 0 || static_cast<size_t>(id) >= kIndexOfId.size()) return -1;
    return kIndexOfId[static_cast<size_t>(id)];
}

bool IsGridRow(const Row& row) { return row.rows >= 1 && row.columns >= 1; }
bool IsStripRow(const Row& row) { return row.columns >= 1 && row.rows == 0; }

void AddReference(RowState& state) {
    if (state.references < INT32_MAX) ++state.references;
    if (!g_taken) return;
    const int id = static_cast<int>(kRows[&state - g_state.data()].id);
    if (std::find(g_taken->begin(), g_taken->end(), id) == g_taken->end()) g_taken->push_back(id);
}

void FreePictures(RowState& state) {
    delete state.image;
    delete state.strip;
    delete state.grid;
    state.image = nullptr;
    state.strip = nullptr;
    state.grid = nullptr;
}

// A picture asked for at once gets its pixels now.
template <class Picture>
Picture* Finished(Picture* picture, kivDecode mode) {
    if (mode == kivDecode::Now) picture->FinishDecoding();
    return picture;
}

// The Load functions create a row's picture on first use without counting a reference:
// its size is read from the file, its pixels come when it is first drawn (kivPictureCache)
// or, asked for now, at once.
kivImage* LoadPlain(int index, kivDecode mode = kivDecode::OnUse) {
    RowState& state = g_state[index];
    if (!state.image) state.image = new kivImage(kRows[index].file ? kRows[index].file : "", kivDecode::OnUse);
    return Finished(state.image, mode);
}

kivImageStrip* LoadStrip(int index, kivDecode mode = kivDecode::OnUse) {
    RowState& state = g_state[index];
    if (!state.strip)
        state.strip = new kivImageStrip(kRows[index].file ? kRows[index].file : "", kRows[index].columns, kivDecode::OnUse);
    return Finished(state.strip, mode);
}

kivImageGrid* LoadGrid(int index, kivDecode mode = kivDecode::OnUse) {
    const Row& row = kRows[index];
    RowState& state = g_state[index];
    if (!state.grid) {
        const char* file = row.file ? row.file : "";
        state.grid = row.fileColumns != 0
                         ? new kivImageGrid(file, row.extension ? row.extension : "", row.fileColumns, row.fileRows,
                                            row.columns, row.rows, kivDecode::OnUse, RowsOf(row))
                         : new kivImageGrid(file, row.columns, row.rows, kivDecode::OnUse, RowsOf(row));
    }
    return Finished(state.grid, mode);
}

// The row's picture, made when missing, whichever kind the row holds.
kivImage* LoadAny(int index, kivDecode mode) {
    const Row& row = kRows[index];
    if (IsGridRow(row)) return LoadGrid(index, mode);
    if (IsStripRow(row)) return LoadStrip(index, mode);
    return LoadPlain(index, mode);
}

// The row's pictures, whichever exist.
std::array<kivImage*, 3> Pictures(const RowState& state) { return {state.image, state.strip, state.grid}; }

void FinishRow(RowState& state) {
    for (kivImage* picture : Pictures(state))
        if (picture && picture->IsPending()) picture->FinishDecoding();
}

}  // namespace

theImageTable* theImageTable::GetInstance() {
    if (!g_instance) g_instance = new theImageTable();
    return g_instance;
}

void theImageTable::DestroyInstance() {
    // The pictures go, and with them every hold on them: the table starts over. The
    // loader thread is joined after them, so no decode is left for a picture.
    for (RowState& state : g_state) {
        FreePictures(state);
        state.references = 0;
    }
    kivImageLoader::Get().Shutdown();
    kivPictureCache::Get().SetComeBack(kivDecode::Now);
    delete g_instance;
    g_instance = nullptr;
}

void theImageTable::SetDecodeLater(bool later) {
    kivPictureCache::Get().SetComeBack(later ? kivDecode::Later : kivDecode::Now);
}

bool theImageTable::IsDecodingLater() { return kivPictureCache::Get().GetComeBack() == kivDecode::Later; }

bool theImageTable::Preload(int id) {
    const int index = RowIndex(id);
    if (index < 0) return false;
    kivImage* picture = LoadAny(index, kivDecode::OnUse);
    picture->Keep(kivDecode::Now);
    picture->FinishDecoding();
    return true;
}

void theImageTable::RecordTakes(std::vector<int>* ids) { g_taken = ids; }

bool theImageTable::Keep(int id, kivDecode mode) {
    const int index = RowIndex(id);
    if (index < 0) return false;
    LoadAny(index, kivDecode::OnUse)->Keep(mode);
    return true;
}

bool theImageTable::KeepRow(int id, int row, kivDecode mode) {
    const int index = RowIndex(id);
    if (index < 0 || !IsGridRow(kRows[index])) return false;
    LoadGrid(index)->KeepRow(row, mode);
    return true;
}

bool theImageTable::IsRowReady(int id, int row) const {
    const int index = RowIndex(id);
    if (index < 0 || !IsGridRow(kRows[index]) || !g_state[index].grid) return false;
    return g_state[index].grid->IsRowReady(row);
}

void theImageTable::FinishPending() {
    for (RowState& state : g_state) FinishRow(state);
}

const theImageTableRow* theImageTable::FindRow(int id) {
    const int index = RowIndex(id);
    return index < 0 ? nullptr : &kRows[index];
}

const theImageTableRow& theImageTable::GetRow(int index) { return kRows[index]; }

kivImage* theImageTable::GetImage(int id) {
    const int index = RowIndex(id);
    if (index < 0) return nullptr;
    if (IsGridRow(kRows[index])) return GetImageGrid(id);
    if (IsStripRow(kRows[index])) return GetImageStrip(id);
    kivImage* image = LoadPlain(index);
    AddReference(g_state[index]);
    return image;
}

kivImageStrip* theImageTable::GetImageStrip(int id) {
    const int index = RowIndex(id);
    if (index < 0 || !IsStripRow(kRows[index])) return nullptr;
    kivImageStrip* strip = LoadStrip(index);
    AddReference(g_state[index]);
    return strip;
}

kivImageGrid* theImageTable::GetImageGrid(int id) {
    const int index = RowIndex(id);
    if (index < 0 || kRows[index].columns < 1) return nullptr;
    // A strip handed out as a grid is held like any other picture, so it counts too.
    kivImageGrid* grid = IsStripRow(kRows[index]) ? LoadStrip(index) : LoadGrid(index);
    AddReference(g_state[index]);
    return grid;
}

void theImageTable::ReleaseImage(int id, bool force) {
    const int index = RowIndex(id);
    if (index < 0) return;
    RowState& state = g_state[index];
    if (state.references > 0) {
        --state.references;
    } else if (!force) {
        return;
    }
    // Pictures with holders left stay; with none left they go when forced or flagged.
    if (state.references == 0 && (force || (kRows[index].flags & kFreeAtZero))) FreePictures(state);
}

const char* theImageTable::GetFileName(int id) const {
    const int index = RowIndex(id);
    return index < 0 ? nullptr : kRows[index].file;
}

int theImageTable::GetReferenceCount(int id) const {
    const int index = RowIndex(id);
    return index < 0 ? 0 : g_state[index].references;
}

bool theImageTable::IsLoaded(int id) const {
    const int index = RowIndex(id);
    if (index < 0) return false;
    const RowState& state = g_state[index];
    return state.image || state.strip || state.grid;
}

bool theImageTable::IsReady(int id) const {
    const int index = RowIndex(id);
    if (index < 0) return false;
    const RowState& state = g_state[index];
    bool loaded = false;
    for (const kivImage* picture : Pictures(state)) {
        if (!picture) continue;
        if (!picture->IsReady()) return false;
        loaded = true;
    }
    return loaded;
}

kivImageGrid* theImageTable::GetDialogTileGrid(int style) {
    return GetImageGrid(style == 1 ? 293 : style == 2 ? 291 : 292);
}

void theImageTable::GetDialogColour(uint32_t* colour, int style) {
    // (5, 76, 128, 255) for letters, else the default white.
    *colour = style == 1 ? 0xFF804C05u : 0xFFFFFFFFu;
}

void theImageTable::DrawImageCentred(int id, int x, int y) {
    kivScreen* screen = kivScreen::GetInstance();
    const int index = RowIndex(id);
    if (!screen || index < 0) return;
    const Row& row = kRows[index];
    if (IsGridRow(row)) {
        kivImageGrid* grid = LoadGrid(index);
        screen->DrawCell(grid, x - grid->GetCellWidth() / 2, y - grid->GetCellHeight() / 2, 0);
    } else if (!IsStripRow(row)) {
        kivImage* image = LoadPlain(index);
        screen->DrawImage(image, x - image->GetWidth() / 2, y - image->GetHeight() / 2);
    }
}

void theImageTable::DrawImage(int id, int x, int y, float alpha, int scalePercent) {
    DrawImageFrame(id, 0, x, y, alpha, scalePercent);
}

void theImageTable::DrawImageFrame(int id, int frame, int x, int y, float alpha, int scalePercent) {
    kivScreen* screen = kivScreen::GetInstance();
    const int index = RowIndex(id);
    if (!screen || index < 0) return;
    const Row& row = kRows[index];
    if (IsStripRow(row)) {
        screen->DrawCell(LoadStrip(index), x, y, frame);
    } else if (IsGridRow(row)) {
        if (scalePercent == 100)
            screen->DrawCellAlpha(LoadGrid(index), x, y, frame, alpha);
        else
            screen->DrawCellAlphaScaled(LoadGrid(index), x, y, frame, alpha, scalePercent, true);
    } else if (scalePercent == 100) {
        screen->DrawImageAlpha(LoadPlain(index), x, y, alpha);
    } else {
        screen->DrawImageAlphaScaled(LoadPlain(index), x, y, alpha, scalePercent, true);
    }
}
