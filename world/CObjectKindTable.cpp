/*
 * Holds the fixed data of the house-object kinds and answers it by kind id or by table position.
 * The rows are written in a compact form and not in id order; ExpandAll widens them into full
 * records, and BuildIndex works out which row belongs to which id. Both run at compile time, and
 * static assertions stop the build when a kind is missing, named twice or out of range. At run
 * time Get goes from the id through the index to the record, while Row goes straight to the
 * record. Both answer the first row when their argument is out of range.
 */
#include "world/CObjectKindTable.h"

#include <array>

#include "services/theImageIds.h"
#include "services/theSoundBank.h"
#include "services/theStringIds.h"

namespace {

// The columns that differ between kinds; directions 2 and 3 never carry a use animation.
struct KindRow {
    // Rows are filled by position and these columns share one type, so two swapped numbers compile
    // without complaint, and a column inserted in the middle shifts the meaning of the numbers
    // after it. The id identifies a row, the other columns do not: kinds 571..584 share one image,
    // and 550, 556, 563, 567 and 568 share one pair of descriptions. The layer is 3 for rugs,
    // welcome mats and the bathroom scale, 1 for the two pools, 6 for 501, 512 and 514, and 5 for
    // the rest. A sound of 0 stands in the rows that name no use sound.
    int32_t id, image, price, unlock, layer, shortDesc, longDesc, sound;
    // The digit at the end of a name is the direction. An animation of 0 means none, and offsets
    // may be negative: kind 429 uses animation 19 in both directions, at x 0, with y -20 in
    // direction 0 and y -40 in direction 1. The directions may also differ in the animation
    // itself, as in kind 498 with 41 and 26. Sound and animation are independent: kind 500 has a
    // sound and no animation, kind 501 an animation and no sound. The frame delay differs from 0
    // in just three rows, 479, 498 and 499.
    int32_t anim0, anim1, animX0, animX1, animY0, animY1, frameDelay;
};

// id, image, price, unlock, layer, short, long, use sound, anim dir 0, 1, x dir 0, 1, y dir 0, 1, frame delay
constexpr KindRow kRows[] = {
    {500, eImage_AntiqueRadioStd, 175, 0, 5, eString_AntiqueRadioStdShortDesc, eString_AntiqueRadioStdLongDesc, eSound_Radio, 0, 0, 0, 0, 0, 0, 0},
    {501, eImage_AqauriumStd, 900, 1, 6, eString_AquariumStdShortDesc, eString_AquariumStdLongDesc, 0, 47, 48, 9, 10, 20, 21, 0},
    {502, eImage_BallonsStd, 20, 0, 5, eString_BalloonsStdShortDesc, eString_BalloonsStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {429, eImage_bbq_pair, 450, 1, 5, eString_BBQPairShortDesc, eString_BBQPairLongDesc, eSound_FireWhoosh, 19, 19, 0, 0, -20, -40, 0},
    {432, eImage_bbq_pair_red, 400, 1, 5, eString_BBQPairRedShortDesc, eString_BBQPairRedLongDesc, eSound_FireWhoosh, 19, 19, 0, 0, -40, -40, 0},
    {503, eImage_BookCaseBirchSmStd, 150, 0, 5, eString_BookCaseBirchSmStdShortDesc, eString_BookCaseBirchSmStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {504, eImage_BookCaseBirchStd, 300, 0, 5, eString_BookCaseBirchStdShortDesc, eString_BookCaseBirchStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {433, eImage_Rendered_BedPair_1, 600, 0, 5, eString_RenderedBed1PairShortDesc, eString_RenderedBed1PairLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {430, eImage_BBQSmallStd, 150, 0, 5, eString_BBQSmallStdShortDesc, eString_BBQSmallStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {431, eImage_BBQUltimateStd, 1200, 2, 5, eString_BBQUltimateStdShortDesc, eString_BBQUltimateStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {438, eImage_BedAdultOrangeStd, 650, 0, 5, eString_BedAdultOrangeStdShortDesc, eString_BedAdultOrangeStdLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {439, eImage_BedAdultBrownStd, 650, 0, 5, eString_BedAdultBrownStdShortDesc, eString_BedAdultBrownStdLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {434, eImage_BedBoatStd, 900, 1, 5, eString_BedBoatStdShortDesc, eString_BedBoatStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {435, eImage_BedCarRedStd, 900, 1, 5, eString_BedCarRedStdShortDesc, eString_BedCarRedStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {436, eImage_BedKidsPinkStd, 350, 0, 5, eString_BedKidsPinkStdShortDesc, eString_BedKidsPinkStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {437, eImage_BedKidsBlueStd, 350, 0, 5, eString_BedKidsBlueStdShortDesc, eString_BedKidsBlueStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {440, eImage_BedAdultGreenStd, 650, 0, 5, eString_BedAdultGreenStdShortDesc, eString_BedAdultGreenStdLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {441, eImage_BedAdultRedStd, 650, 0, 5, eString_BedAdultRedStdShortDesc, eString_BedAdultRedStdLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {442, eImage_BedAdultRoseStd, 700, 1, 5, eString_BedAdultRoseStdShortDesc, eString_BedAdultRoseStdLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {443, eImage_BedAdultSkyBlueStd, 700, 1, 5, eString_BedAdultSkyBlueStdShortDesc, eString_BedAdultSkyBlueStdLongDesc, 0, 10, 10, 50, 0, 10, 0, 0},
    {444, eImage_CleaningSuppliesStd, 60, 0, 5, eString_CleaninSuppliesStdShortDesc, eString_CleaninSuppliesStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {445, eImage_CouchBeigeStd, 1100, 1, 5, eString_CouchBeigeStdShortDesc, eString_CouchBeigeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {446, eImage_CouchBrownStd, 1100, 1, 5, eString_CouchBrownStdShortDesc, eString_CouchBrownStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {447, eImage_CouchGoldStd, 1150, 1, 5, eString_CouchGoldStdShortDesc, eString_CouchGoldStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {448, eImage_CouchLandlordGreenStd, 800, 1, 5, eString_CouchLandLordGreenStdShortDesc, eString_CouchLandLordGreenStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {449, eImage_CouchPlumbStd, 1100, 1, 5, eString_CouchPlumbStdShortDesc, eString_CouchPlumbStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {450, eImage_CouchTrashedBeigeStd, 80, 0, 5, eString_CouchTrashedBeigeStdShortDesc, eString_CouchTrashedBeigeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {451, eImage_CouchLightlyWornBeigeStd, 200, 0, 5, eString_CouchWornBeigeStdShortDesc, eString_CouchWornBeigeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {452, eImage_CouchWornLandlordGreenStd, 200, 0, 5, eString_CouchWornLandLordGreenStdShortDesc, eString_CouchWornLandLordGreenStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {453, eImage_CouchWornSteelBlueStd, 200, 0, 5, eString_CouchWornSteelBlueStdShortDesc, eString_CouchWornSteelBlueStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {454, eImage_LargeCradenzaStd, 500, 0, 5, eString_CradenzaLargeStdShortDesc, eString_CradenzaLargeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {455, eImage_SmallCradenzaStd, 450, 0, 5, eString_WideCabinetStdShortDesc, eString_WideCabinetStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {456, eImage_DollHippoPurpleStd, 40, 0, 5, eString_DollHippoPurpleStdShortDesc, eString_DollHippoPurpleStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {457, eImage_DollPinkStd, 40, 0, 5, eString_DollPinkStdShortDesc, eString_DollPinkStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {458, eImage_DresserStd1, 300, 0, 5, eString_DresserStd1ShortDesc, eString_DresserStd1LongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {459, eImage_DryerStd, 550, 0, 5, eString_DryerStdShortDesc, eString_DryerStdLongDesc, 0, 19, 19, 36, 24, 1, -28, 0},
    {460, eImage_EaselChildrensStd, 120, 0, 5, eString_EaselChildrensStdShortDesc, eString_EaselChildrensStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {461, eImage_IroningBoardStd, 90, 0, 5, eString_IroningBoardStdShortDesc, eString_IroningBoardStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {462, eImage_KidsTableAndChairsStd, 150, 0, 5, eString_KidsTableAndChairsStdShortDesc, eString_KidsTableAndChairsStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {463, eImage_LaundryDryingRackStd, 45, 0, 5, eString_DryingRackStdShortDesc, eString_DryingRackStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {464, eImage_NightLightChlidrensStd, 35, 0, 5, eString_NightLightChildrensStdShortDesc, eString_NightLightChildrensStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {465, eImage_SewingKitStd, 55, 0, 5, eString_SewingKitStdShortDesc, eString_SewingKitStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {466, eImage_SofaChildrensGreyYellowStd, 180, 0, 5, eString_SofaChildrensGreyYellowStdShortDesc, eString_SofaChildrensGreyYellowStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {467, eImage_SofaWhiteStd, 450, 0, 5, eString_SofaWhiteStdShortDesc, eString_SofaWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {468, eImage_SofaTanStd, 450, 0, 5, eString_SofaTanStdShortDesc, eString_SofaTanStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {469, eImage_SofaBrownStd, 450, 0, 5, eString_SofaBrownStdShortDesc, eString_SofaBrownStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {470, eImage_SofaWornWhiteStd, 120, 0, 5, eString_SofaWornWhiteStdShortDesc, eString_SofaWornWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {471, eImage_TableRectangularWhiteStd, 350, 0, 5, eString_TableRectangularWhiteStdShortDesc, eString_TableRectangularWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {472, eImage_TableRoundWhiteStd, 350, 0, 5, eString_TableRoundWhiteStdShortDesc, eString_TableRoundWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {473, eImage_TableRoundWornWhiteStd, 100, 0, 5, eString_TableRoundWornWhiteStdShortDesc, eString_TableRoundWornWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {474, eImage_TableRectangularWhiteStools, 420, 1, 5, eString_TableRectangularWhiteStdShortDesc, eString_TableRectangularWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {475, eImage_TableRoundWhiteStools, 420, 1, 5, eString_TableRoundWhiteStdShortDesc, eString_TableRoundWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {476, eImage_TableRoundWornWhiteStools, 140, 0, 5, eString_TableRoundWornWhiteStdShortDesc, eString_TableRoundWornWhiteStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {477, eImage_TeddyBearStd, 30, 0, 5, eString_TeddyBearStdShortDesc, eString_TeddyBearStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {478, eImage_ToysChidrensStd, 75, 0, 5, eString_ToysChildrensStdShortDesc, eString_ToysChildrensStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {479, eImage_WasherStd, 600, 0, 5, eString_WasherStdShortDesc, eString_WasherStdLongDesc, 0, 45, 46, 48, 19, 44, 46, 3},
    {480, eImage_BubbleMakerStd, 250, 1, 5, eString_BubbleMakerStdShortDesc, eString_BubbleMakerStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {481, eImage_HammockStd, 300, 0, 5, eString_HammockStdShortDesc, eString_HammockStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {482, eImage_PirateShipStd, 850, 2, 5, eString_PirateShipStdShortDesc, eString_PirateShipStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {483, eImage_PlayStructureStd, 1500, 2, 5, eString_PlayStructureStdShortDesc, eString_PlayStructureStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {484, eImage_PoolChildrensStd, 200, 0, 1, eString_PoolChildrensStdShortDesc, eString_PoolChildrensStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {485, eImage_PoolLargeStd, 5000, 3, 1, eString_PoolLargeStdShortDesc, eString_PoolLargeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {486, eImage_RugOvalBlackStd, 80, 0, 3, eString_RugOvalBlackStdShortDesc, eString_RugOvalBlackStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {487, eImage_RugOvalBlueStd, 80, 0, 3, eString_RugOvalBlueStdShortDesc, eString_RugOvalBlueStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {488, eImage_RugOvalBrownStd, 80, 0, 3, eString_RugOvalBrownStdShortDesc, eString_RugOvalBrownStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {489, eImage_RugOvalGreenStd, 80, 0, 3, eString_RugOvalGreenStdShortDesc, eString_RugOvalGreenStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {490, eImage_ScaleBathroomStd, 40, 0, 3, eString_ScaleBathroomStdShortDesc, eString_ScaleBathroomStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {491, eImage_SoapBlueStd, 25, 0, 5, eString_SoapBlueStdShortDesc, eString_SoapBlueStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {492, eImage_SoapBrownStd, 25, 0, 5, eString_SoapBrownStdShortDesc, eString_SoapBrownStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {493, eImage_SoapPinkStd, 25, 0, 5, eString_SoapPinkStdShortDesc, eString_SoapPinkStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {494, eImage_ToothbrushStd, 30, 0, 5, eString_ToothbrushStdShortDesc, eString_ToothbrushStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {495, eImage_TowelRackBathroomBlackStd, 45, 0, 5, eString_TowelRackBathroomBlackStdShortDesc, eString_TowelRackBathroomBlackStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {496, eImage_TowelRackBathroomBlueStd, 45, 0, 5, eString_TowelRackBathroomBlueStdShortDesc, eString_TowelRackBathroomBlueStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {497, eImage_TowelRackBathroomGreenStd, 45, 0, 5, eString_TowelRackBathroomGreenStdShortDesc, eString_TowelRackBathroomGreenStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {498, eImage_OldStyleTV, 250, 0, 5, eString_TVOldStyleStdShortDesc, eString_TVOldStyleStdLongDesc, eSound_OnOffSwitch, 41, 26, 36, 24, 40, 38, 35},
    {499, eImage_TVFlatScreenStd, 1800, 1, 5, eString_TVFlatScreenStdShortDesc, eString_TVFlatScreenStdLongDesc, eSound_OnOffSwitch, 42, 25, 19, 12, 12, 13, 35},
    {505, eImage_CarouselStd, 700, 2, 5, eString_CarouselStdShortDesc, eString_CarouselStdLongDesc, eSound_MusicBox01, 0, 0, 0, 0, 0, 0, 0},
    {506, eImage_ChairBeanbagBlueStd, 90, 0, 5, eString_ChairBeanbagBlueStdShortDesc, eString_ChairBeanbagBlueStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {507, eImage_ChairBeanbagBrownStd, 90, 0, 5, eString_ChairBeanbagBrownStdShortDesc, eString_ChairBeanbagBrownStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {508, eImage_ChairBeanbagGreenStd, 90, 0, 5, eString_ChairBeanbagGreenStdShortDesc, eString_ChairBeanbagGreenStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {509, eImage_ChairBeanbagOrgStd, 90, 0, 5, eString_ChairBeanbagOrgStdShortDesc, eString_ChairBeanbagOrgStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {510, eImage_ChairBeanbagRedStd, 90, 0, 5, eString_ChairBeanbagRedStdShortDesc, eString_ChairBeanbagRedStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {511, eImage_CocktailCradenzaStd, 650, 2, 5, eString_CocktailCradenzaStdShortDesc, eString_CocktailCradenzaStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {512, eImage_DeskLampStd, 60, 0, 6, eString_DeskLampStdShortDesc, eString_DeskLampStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {513, eImage_FirePlaceRusticStd, 1500, 2, 5, eString_FirePlaceRusticStdShortDesc, eString_FirePlaceRusticStdLongDesc, eSound_FireWhoosh, 49, 50, 0, 0, 0, 0, 0},
    {514, eImage_FishBowlStd, 75, 0, 6, eString_FishBowlStdShortDesc, eString_FishBowlStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {515, eImage_FloorLampChromeStd, 120, 0, 5, eString_FloorLampChromeStdShortDesc, eString_FloorLampChromeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {516, eImage_FoosballTableStd, 650, 1, 5, eString_FoosballTableStdShortDesc, eString_FoosballTableStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {517, eImage_GrandfatherClockStd, 1100, 2, 5, eString_GrandfatherClockStdShortDesc, eString_GrandfatherClockStdLongDesc, eSound_ClockChime01, 0, 0, 0, 0, 0, 0, 0},
    {518, eImage_GuitarAcousticStd, 300, 1, 5, eString_GuitarAcousticStdShortDesc, eString_GuitarAcousticStdLongDesc, eSound_Guitar01, 0, 0, 0, 0, 0, 0, 0},
    {519, eImage_IpodSpeakersStd, 350, 1, 5, eString_IpodSpeakersStdShortDesc, eString_IpodSpeakersStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {520, eImage_PachinkoStd, 1200, 3, 5, eString_PachinkoStdShortDesc, eString_PachinkoStdLongDesc, eSound_Pinball, 53, 54, 0, 0, 0, 0, 0},
    {521, eImage_PianoGrandBlkStd, 6000, 4, 5, eString_PianoGrandStdShortDesc, eString_PianoGrandStdLongDesc, eSound_Piano01, 0, 0, 0, 0, 0, 0, 0},
    {522, eImage_PianoUprightStd, 2500, 2, 5, eString_PianoUprightStdShortDesc, eString_PianoUprightStdLongDesc, eSound_Piano01, 0, 0, 0, 0, 0, 0, 0},
    {523, eImage_PinballStd, 2200, 3, 5, eString_PinballStdShortDesc, eString_PinballStdLongDesc, eSound_Pinball, 51, 52, -28, -20, -1, -2, 0},
    {524, eImage_PoolTableStd, 2800, 3, 5, eString_PoolTableStdShortDesc, eString_PoolTableStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {525, eImage_Poster1Std, 30, 0, 5, eString_Poster1StdShortDesc, eString_Poster1StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {526, eImage_Poster2Std, 30, 0, 5, eString_Poster2StdShortDesc, eString_Poster2StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {527, eImage_Poster3Std, 30, 0, 5, eString_Poster3StdShortDesc, eString_Poster3StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {528, eImage_Poster4Std, 30, 0, 5, eString_Poster4StdShortDesc, eString_Poster4StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {529, eImage_RugOriental1Std, 900, 2, 3, eString_RugOriental1StdShortDesc, eString_RugOriental1StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {530, eImage_RugOriental2Std, 500, 1, 3, eString_RugOriental2StdShortDesc, eString_RugOriental2StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {531, eImage_RugOriental3Std, 700, 1, 3, eString_RugOriental3StdShortDesc, eString_RugOriental3StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {532, eImage_RugOriental4Std, 450, 1, 3, eString_RugOriental4StdShortDesc, eString_RugOriental4StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {533, eImage_SlotMachineBlkStd, 3000, 4, 5, eString_SlotMachineBlkStdShortDesc, eString_SlotMachineBlkStdLongDesc, eSound_Pinball, 55, 56, 4, 6, 6, 6, 0},
    {534, eImage_TelescopeStd, 800, 2, 5, eString_TelescopeStdShortDesc, eString_TelescopeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {535, eImage_TreadmillStd, 950, 1, 5, eString_TreadmillStdShortDesc, eString_TreadmillStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {536, eImage_WallClockRoundChromeStd, 70, 0, 5, eString_ClockRoundChromeStdShortDesc, eString_ClockRoundChromeStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {537, eImage_WallPainting1Std, 150, 0, 5, eString_WallPainting1StdShortDesc, eString_WallPainting1StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {538, eImage_WallPainting2Std, 150, 0, 5, eString_WallPainting2StdShortDesc, eString_WallPainting2StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {539, eImage_WallPainting3Std, 200, 0, 5, eString_WallPainting3StdShortDesc, eString_WallPainting3StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {540, eImage_WallPainting4Std, 300, 1, 5, eString_WallPainting4StdShortDesc, eString_WallPainting4StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {541, eImage_WelcomeMat1Std, 20, 0, 3, eString_WelcomeMat1StdShortDesc, eString_WelcomeMat1StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {542, eImage_WelcomeMat2Std, 30, 0, 3, eString_WelcomeMat2StdShortDesc, eString_WelcomeMat2StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {543, eImage_WoodpileSmallStd, 50, 0, 5, eString_WoodpileSmallStdShortDesc, eString_WoodpileSmallStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {544, eImage_YogaGearStd, 110, 0, 5, eString_YogaGearStdShortDesc, eString_YogaGearStdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {545, eImage_BigPosterBarbies, 45, 0, 5, 1425, 1426, 0, 0, 0, 0, 0, 0, 0, 0},
    {546, eImage_BigPosterCatsAndDogs, 45, 0, 5, 1427, 1428, 0, 0, 0, 0, 0, 0, 0, 0},
    {547, eImage_BigPosterDinosaurs, 45, 0, 5, 1429, 1430, 0, 0, 0, 0, 0, 0, 0, 0},
    {548, eImage_BigPosterFish, 45, 0, 5, 1431, 1432, 0, 0, 0, 0, 0, 0, 0, 0},
    {549, eImage_BigPosterHearts, 45, 0, 5, 1433, 1434, 0, 0, 0, 0, 0, 0, 0, 0},
    {550, eImage_BroadLeaf, 60, 0, 5, eString_HousePlantShortDesc, eString_HousePlantLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {551, eImage_DrumForKids, 40, 0, 5, eString_ToyDrumShortDesc, eString_ToyDrumLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {552, eImage_GiraffePlushToy, 55, 0, 5, eString_Plush1ToyShortDesc, eString_Plush1ToyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {553, eImage_HorsePlushToy, 55, 0, 5, eString_Plush2ToyShortDesc, eString_Plush2ToyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {554, eImage_HugePlushBear, 250, 1, 5, eString_PlushBigToyShortDesc, eString_PlushBigToyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {555, eImage_LargePlasticPlayCar, 350, 1, 5, eString_PlayCarShortDesc, eString_PlayCarLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {556, eImage_Leafy, 80, 0, 5, eString_HousePlantShortDesc, eString_HousePlantLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {557, eImage_ModernPainting1, 1200, 3, 5, eString_WallPainting5StdShortDesc, eString_WallPainting5StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {558, eImage_ModernPainting2, 1200, 3, 5, eString_WallPainting5StdShortDesc, eString_WallPainting5StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {559, eImage_ModernPainting3, 1200, 3, 5, eString_WallPainting5StdShortDesc, eString_WallPainting5StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {560, eImage_ModernPainting4, 1200, 3, 5, eString_WallPainting5StdShortDesc, eString_WallPainting5StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {561, eImage_ModernPainting5, 2500, 4, 5, eString_WallPainting6StdShortDesc, eString_WallPainting6StdLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {562, eImage_MonkeyPlushToy, 55, 0, 5, eString_Plush3ToyShortDesc, eString_Plush3ToyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {563, eImage_Palm, 150, 1, 5, eString_HousePlantShortDesc, eString_HousePlantLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {564, eImage_PigPlushToy, 55, 0, 5, eString_Plush4ToyShortDesc, eString_Plush4ToyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {565, eImage_Sandbox, 250, 0, 5, eString_SandboxShortDesc, eString_SandboxLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {566, eImage_SmallKitchenForKids, 300, 0, 5, eString_PlayKitchenShortDesc, eString_PlayKitchenLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {567, eImage_SmallLeaf, 70, 0, 5, eString_HousePlantShortDesc, eString_HousePlantLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {568, eImage_Tiered, 120, 1, 5, eString_HousePlantShortDesc, eString_HousePlantLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {569, eImage_TrainTableForKids, 450, 1, 5, eString_ToyTrainTableShortDesc, eString_ToyTrainTableLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {570, eImage_Trampoline, 600, 1, 5, eString_TrampolineShortDesc, eString_TrampolineLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {571, eImage_pet_grid, 350, 0, 5, eString_KittenShortDesc, eString_KittenLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {572, eImage_pet_grid, 850, 1, 5, eString_Snow_WhiteShortDesc, eString_Snow_WhiteLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {573, eImage_pet_grid, 550, 0, 5, eString_TabbyShortDesc, eString_TabbyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {574, eImage_pet_grid, 11000, 4, 5, eString_HairlessShortDesc, eString_HairlessLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {575, eImage_pet_grid, 3500, 2, 5, eString_Fluffy_GreyShortDesc, eString_Fluffy_GreyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {576, eImage_pet_grid, 800, 1, 5, eString_BeagleShortDesc, eString_BeagleLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {577, eImage_pet_grid, 750, 0, 5, eString_Yellow_LabShortDesc, eString_Yellow_LabLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {578, eImage_pet_grid, 750, 0, 5, eString_Black_LabShortDesc, eString_Black_LabLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {579, eImage_pet_grid, 375, 0, 5, eString_Longhair_PuppyShortDesc, eString_Longhair_PuppyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {580, eImage_pet_grid, 3250, 2, 5, eString_ChihuahuaShortDesc, eString_ChihuahuaLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {581, eImage_pet_grid, 900, 1, 5, eString_TurtleShortDesc, eString_TurtleLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {582, eImage_pet_grid, 4650, 3, 5, eString_LizardShortDesc, eString_LizardLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {583, eImage_pet_grid, 150, 0, 5, eString_HamsterShortDesc, eString_HamsterLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {584, eImage_pet_grid, 15000, 5, 5, eString_TarantulaShortDesc, eString_TarantulaLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {585, eImage_ElephantPlushToy, 55, 0, 5, eString_Plush5ToyShortDesc, eString_Plush5ToyLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {586, eImage_BlackBookshelf, 600, 3, 5, eString_BlackBookshelfShortDesc, eString_BlackBookshelfLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {587, eImage_BlackCoffeeTable, 450, 3, 5, eString_BlackCoffeeTableShortDesc, eString_BlackCoffeeTableLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {588, eImage_BlackNightStand, 300, 3, 5, eString_BlackNightStandShortDesc, eString_BlackNightStandLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {589, eImage_Credenza, 750, 3, 5, eString_CredenzaShortDesc, eString_CredenzaLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {590, eImage_Gothic_DoubleBedStripedDuvetBlue, 2200, 4, 5, eString_Gothic_DoubleBedStripedDuvetBlueShortDesc, eString_Gothic_DoubleBedStripedDuvetBlueLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {591, eImage_Gothic_DoubleBedStripedDuvetRed, 2200, 4, 5, eString_Gothic_DoubleBedStripedDuvetRedShortDesc, eString_Gothic_DoubleBedStripedDuvetRedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {592, eImage_Gothic_SingleBedBlue, 1200, 3, 5, eString_Gothic_SingleBedBlueShortDesc, eString_Gothic_SingleBedBlueLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {593, eImage_Gothic_SingleBedRed, 1200, 3, 5, eString_Gothic_SingleBedRedShortDesc, eString_Gothic_SingleBedRedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {594, eImage_HeartShapedBed, 4000, 7, 5, eString_HeartShapedBedShortDesc, eString_HeartShapedBedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {595, eImage_LowerBookshelf, 400, 2, 5, eString_LowerBookshelfShortDesc, eString_LowerBookshelfLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {596, eImage_Modern_DoubleBedStripedDuvetBlue, 2400, 4, 5, eString_Modern_DoubleBedStripedDuvetBlueShortDesc, eString_Modern_DoubleBedStripedDuvetBlueLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {597, eImage_Modern_DoubleBedStripedDuvetRed, 2400, 4, 5, eString_Modern_DoubleBedStripedDuvetRedShortDesc, eString_Modern_DoubleBedStripedDuvetRedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {598, eImage_ModernMirrorBlack, 350, 2, 5, eString_ModernMirrorBlackShortDesc, eString_ModernMirrorBlackLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {599, eImage_ModernMirrorSilver, 400, 2, 5, eString_ModernMirrorSilverShortDesc, eString_ModernMirrorSilverLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {600, eImage_ModernRug1, 650, 3, 3, eString_ModernRug1ShortDesc, eString_ModernRug1LongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {601, eImage_ModernRug2, 500, 2, 3, eString_ModernRug2ShortDesc, eString_ModernRug2LongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {602, eImage_ModernRug3, 500, 2, 3, eString_ModernRug3ShortDesc, eString_ModernRug3LongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {603, eImage_ModernRug4, 500, 2, 3, eString_ModernRug4ShortDesc, eString_ModernRug4LongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {604, eImage_WhiteBookshelf, 550, 3, 5, eString_WhiteBookshelfShortDesc, eString_WhiteBookshelfLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {605, eImage_WhiteCoffeeTable, 450, 3, 5, eString_WhiteCoffeeTableShortDesc, eString_WhiteCoffeeTableLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {606, eImage_WhiteCredenza, 700, 3, 5, eString_WhiteCredenzaShortDesc, eString_WhiteCredenzaLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {607, eImage_WhiteNightstand, 300, 3, 5, eString_WhiteNightstandShortDesc, eString_WhiteNightstandLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {608, eImage_BlackCouch, 2600, 5, 5, eString_BlackCouchShortDesc, eString_BlackCouchLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {609, eImage_SofaFlowers, 1900, 4, 5, eString_SofaFlowersShortDesc, eString_SofaFlowersLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {610, eImage_SofaStripes, 1900, 4, 5, eString_SofaStripesShortDesc, eString_SofaStripesLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {611, eImage_WhiteCouch, 2400, 5, 5, eString_WhiteCouchShortDesc, eString_WhiteCouchLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {612, eImage_DoubleBedCheckeredDuvetBlue, 2600, 5, 5, eString_DoubleBedCheckeredDuvetBlueShortDesc, eString_DoubleBedCheckeredDuvetBlueLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {613, eImage_DoubleBedCheckeredDuvetGreen, 2600, 5, 5, eString_DoubleBedCheckeredDuvetGreenShortDesc, eString_DoubleBedCheckeredDuvetGreenLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {614, eImage_DoubleBedCheckeredDuvetRed, 2600, 5, 5, eString_DoubleBedCheckeredDuvetRedShortDesc, eString_DoubleBedCheckeredDuvetRedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {615, eImage_DoubleBedFloweryDuvetBlue, 2800, 5, 5, eString_DoubleBedFloweryDuvetBlueShortDesc, eString_DoubleBedFloweryDuvetBlueLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {616, eImage_DoubleBedFloweryDuvetRed, 2800, 5, 5, eString_DoubleBedFloweryDuvetRedShortDesc, eString_DoubleBedFloweryDuvetRedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {617, eImage_SingleBedCheckeredDuvetBlue, 1400, 4, 5, eString_SingleBedCheckeredDuvetBlueShortDesc, eString_SingleBedCheckeredDuvetBlueLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {618, eImage_SingleBedCheckeredDuvetRed, 1400, 4, 5, eString_SingleBedCheckeredDuvetRedShortDesc, eString_SingleBedCheckeredDuvetRedLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {619, eImage_WhiteSingleBedAirplanes, 1600, 6, 5, eString_WhiteSingleBedAirplanesShortDesc, eString_WhiteSingleBedAirplanesLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {620, eImage_WhiteSingleBedPrincesses, 1600, 6, 5, eString_WhiteSingleBedPrincessesShortDesc, eString_WhiteSingleBedPrincessesLongDesc, 0, 0, 0, 0, 0, 0, 0, 0},
    {621, eImage_PetBowls, 35, 0, 5, eString_PetBowlsShortDesc, eString_PetBowlsLongDesc, 0, 62, 63, 0, 0, 0, 0, 0},
};
// The array takes its length from the rows written above, while the loops below run to kKindCount.
// With a row too few, ExpandAll would read past the end; with a row too many, the last one would
// be left out of the records. Adding a kind therefore means adding its row and widening the id
// range together, in one change.
static_assert(std::size(kRows) == CObjectKindTable::kKindCount);

// Turns one compact row into the record that callers get. It is constexpr so that ExpandAll can
// use it while the table is being built by the compiler, and it takes nothing but the row, so a
// record depends on its own row alone. A column added to KindRow does not reach callers until it
// is passed on here as well.
constexpr FurnitureKindRecord Expand(const KindRow& r) {
    // The values go into the record by position, so their order must follow the field order of
    // FurnitureKindRecord, not that of KindRow. The two differ: the record has one more number
    // between the long description and the sound, which is 0 for all kinds, and it keeps four
    // directions where a row has two. Kind 479 shows the result: its 45, 46, 48, 19, 44, 46 become
    // the animations {45, 46, 0, 0}, the x offsets {48, 19, 0, 0} and the y offsets {44, 46, 0,
    // 0}, followed by its frame delay of 3.
    return {r.id,         r.image,       r.price, r.unlock, r.layer, r.shortDesc, r.longDesc, 0, r.sound,
            {r.anim0, r.anim1, 0, 0}, {r.animX0, r.animX1, 0, 0}, {r.animY0, r.animY1, 0, 0}, r.frameDelay};
}

// Widens the whole table in one pass. The array is returned by value, which std::array allows and
// a plain array would not, and this lets the result become the initial value of a constant.
constexpr std::array<FurnitureKindRecord, CObjectKindTable::kKindCount> ExpandAll() {
    // The braces set all records to zero first, so no field is read or copied without a value,
    // which constant evaluation would reject.
    std::array<FurnitureKindRecord, CObjectKindTable::kKindCount> out{};
    // Record i comes from row i, so the order of the written rows is kept. BuildIndex stores
    // positions in this order, Row hands it out to callers, and the fallback to position 0 depends
    // on it.
    for (int i = 0; i < CObjectKindTable::kKindCount; ++i) out[i] = Expand(kRows[i]);
    return out;
}

// The records that Get and Row return references to. They are constants with static lifetime, so
// such a reference stays valid as long as the program runs, and callers can keep it without
// copying. Being constexpr also makes the ids readable in the static assertions further down.
constexpr std::array<FurnitureKindRecord, CObjectKindTable::kKindCount> kKinds = ExpandAll();

// Row index by kind id - 429; the table must name every kind exactly once.
constexpr std::array<int16_t, CObjectKindTable::kKindCount> BuildIndex() {
    // The result maps an id to a position: kind 429 is written in the fourth row, so entry 0
    // becomes 3, and kind 430 stands in the ninth row, so entry 1 becomes 8. This is why rows can
    // be moved or grouped freely, as long as the first one stays in place. The entries are 16 bits
    // wide, which is ample for positions below kKindCount.
    std::array<int16_t, CObjectKindTable::kKindCount> index{};
    // Marks the entries as not yet taken. Zero could not serve as the mark, because 0 is a real
    // position, that of kind 500, and a second row for that kind would then go unnoticed.
    for (int16_t& i : index) i = -1;
    // Goes through the rows in written order and enters each one under its id. The order does not
    // affect the finished index, since a second row for the same id does not replace the first but
    // ends the function.
    for (int row = 0; row < CObjectKindTable::kKindCount; ++row) {
        const int id = kKinds[row].id;
        // The range test has to come first, because the entry is found by subtracting the first
        // kind from the id, and an id outside the range would reach beyond the array. The second
        // test finds a repeated id: its entry already holds a position instead of -1. In both
        // cases the braces give back an array full of zeros, not one with some entries filled.
        // That all-zero array is the failure signal which IndexIsComplete recognises, so the two
        // functions have to be changed together.
        if (!CObjectKindTable::IsKind(id) || index[id - CObjectKindTable::kFirstKind] != -1) return {};
        // For the first row, id 500, this writes 0 into entry 71, since 500 - 429 is 71. The cast
        // only makes the narrowing from int explicit; the position is below kKindCount and keeps
        // its value.
        index[id - CObjectKindTable::kFirstKind] = static_cast<int16_t>(row);
    }
    // Getting here means that every row had a valid id of its own. There are as many rows as
    // entries, so each entry has then been filled and no -1 is left over.
    return index;
}

// Used by Get for each lookup by id, which makes the lookup two array accesses instead of a search
// through the rows. An entry is a position in kKinds and means nothing without that array, so both
// must be built from the same rows.
constexpr std::array<int16_t, CObjectKindTable::kKindCount> kIndex = BuildIndex();

// Tells whether BuildIndex succeeded, by looking at nothing but its result. It has to recognise
// two kinds of bad index: one with an entry that no row claimed, and the all-zero array given back
// for an id that is repeated or out of range. It is constexpr because its answer is needed while
// compiling, for the assertion below.
constexpr bool IndexIsComplete() {
    // An entry still at -1 would be a kind without a row. Get would use that value as a position
    // and read in front of the first record, so no such entry may pass.
    for (int16_t row : kIndex)
        if (row < 0) return false;
    // Catches the all-zero array, which the loop above lets through because 0 is not negative. In
    // that array the first two entries are both 0 and compare equal. In a good index they can't be
    // equal, since two kinds never share a row; here they are 3 for kind 429 and 8 for kind 430.
    // Comparing one pair is enough, because BuildIndex gives back either a full index or zeros
    // throughout.
    return kIndex[0] != kIndex[1];
}
// Makes a mistake in the rows a build error instead of a wrong record at run time. If it fails,
// look for an id that was typed twice, is out of range, or was left out while another took its
// place.
static_assert(IndexIsComplete(), "every kind 429..621 must have exactly one row");
// Get and Row use position 0 as their fallback, so whichever kind is written first is what callers
// see for a bad argument. Sorting the rows by id would put 429 there and change that answer
// without any other sign, so this keeps kind 500 in front. The remaining rows may change places.
static_assert(kKinds[0].id == 500, "the first row answers ids that are not kinds");

}  // namespace

// Answers the record of a kind and has no failure result: an id outside the range, such as 0, -1
// or 622, gives the record of kind 500, with its price of 175. A caller that must tell the two
// cases apart can test IsKind beforehand, or compare the id in the record with the one it asked
// for. Kind 432 takes the normal path: 432 - 429 is entry 3, which holds position 4, the fifth
// row.
const FurnitureKindRecord& CObjectKindTable::Get(int kind) {
    // The index is read only after IsKind has accepted the id, so the subtraction can't give a
    // negative or too large entry. The 0 in the other branch is a position in kKinds, not a kind
    // id.
    return kKinds[IsKind(kind) ? kIndex[kind - kFirstKind] : 0];
}

// Answers by position in the written table, for walking through the kinds without knowing their
// ids. Running from 0 to kKindCount - 1 visits every kind once, in the order of the rows: 500,
// 501, 502, 429, 432 and so on. The argument must not be a kind id: Row(429) is out of range and
// gives the first row, not kind 429. The kind at a position is found in the id field of the
// record.
const FurnitureKindRecord& CObjectKindTable::Row(int index) {
    // Both ends are tested because the position is a signed int. A loop that runs past the end
    // does not fail here but keeps getting kind 500 again, so it has to stop at kKindCount by
    // itself.
    return kKinds[index >= 0 && index < kKindCount ? index : 0];
}
