#include "services/theSoundBank.h"

#include "engine/kivSoundFx.h"

namespace {

// Sound definitions: id, enum name, file in the sounds folder, load on demand.
constexpr theSoundDefinition kSoundDefinitions[theSoundBank::kDefinitionCount] = {
    {  0, "eSound_Babygurgle2",               "babygurgle2.wav", 0},
    {  1, "eSound_Beaker",                    "beaker.wav", 0},
    {  2, "eSound_BIRD1",                     "owl.ogg", 0},
    {  3, "eSound_Bird1b",                    "bird1b.wav", 0},
    {  4, "eSound_BIRD2",                     "bIRD2.wav", 0},
    {  5, "eSound_Bird2b",                    "bird2b.wav", 0},
    {  6, "eSound_Bird3",                     "bird3.wav", 0},
    {  7, "eSound_Bird4",                     "bird4.wav", 0},
    {  8, "eSound_Bird5b",                    "bird5b.wav", 0},
    {  9, "eSound_Bird6",                     "bird6.wav", 0},
    { 10, "eSound_Bird7",                     "insect.ogg", 0},
    { 11, "eSound_Bush3",                     "bush3.wav", 0},
    { 12, "eSound_Chimeslow",                 "chimeslow.wav", 0},
    { 13, "eSound_Chiselloop",                "chiselloop.wav", 0},
    { 14, "eSound_Cough1",                    "cough1.wav", 0},
    { 15, "eSound_Cough2",                    "cough2.wav", 0},
    { 16, "eSound_Cough3",                    "cough3.wav", 0},
    { 17, "eSound_FemaleSneeze",              "femsneeze.ogg", 0},
    { 18, "eSound_FemaleCough",               "femcough.ogg", 0},
    { 19, "eSound_Creek",                     "waterfall.ogg", 0},
    { 20, "eSound_Rain",                      "waterfall.ogg", 0},
    { 21, "eSound_Dirt",                      "drop.ogg", 0},
    { 22, "eSound_DirtCrunch2",               "dirtcrunch2.wav", 0},
    { 23, "eSound_Drip",                      "drip.wav", 0},
    { 24, "eSound_Fire",                      "fire.ogg", 0},
    { 25, "eSound_SmokingStick",              "fire.ogg", 0},
    { 26, "eSound_Hammerwoodloop",            "hammerwoodloop.wav", 0},
    { 27, "eSound_Kiss",                      "kiss.wav", 0},
    { 28, "eSound_Menubutton3",               "menubutton3.wav", 0},
    { 29, "eSound_Msg_gratz",                 "msg-gratz.wav", 0},
    { 30, "eSound_Femaleno_First",            "fem.no1.ogg", 0},
    { 31, "eSound_Femaleno2",                 "fem.no2.ogg", 0},
    { 32, "eSound_Femaleno3",                 "fem.no3.ogg", 0},
    { 33, "eSound_Femaleno4",                 "fem.no4.ogg", 0},
    { 34, "eSound_Femaleno5",                 "fem.no5.ogg", 0},
    { 35, "eSound_Femaleno6",                 "fem.no6.ogg", 0},
    { 36, "eSound_Femaleno7",                 "fem.no7.ogg", 0},
    { 37, "eSound_Femaleno8",                 "fem.no8.ogg", 0},
    { 38, "eSound_Femaleno9",                 "fem.no9.ogg", 0},
    { 39, "eSound_Femaleno10",                "fem.no10.ogg", 0},
    { 40, "eSound_Femaleno_Last",             "fem.no11.ogg", 0},
    { 41, "eSound_Maleno_First",              "male.no1.ogg", 0},
    { 42, "eSound_Maleno2",                   "male.no2.ogg", 0},
    { 43, "eSound_Maleno3",                   "male.no3.ogg", 0},
    { 44, "eSound_Maleno4",                   "male.no4.ogg", 0},
    { 45, "eSound_Maleno5",                   "male.no5.ogg", 0},
    { 46, "eSound_Maleno6",                   "male.no6.ogg", 0},
    { 47, "eSound_Maleno7",                   "male.no7.ogg", 0},
    { 48, "eSound_Maleno8",                   "male.no8.ogg", 0},
    { 49, "eSound_Maleno9",                   "male.no9.ogg", 0},
    { 50, "eSound_Maleno_Last",               "male.no10.ogg", 0},
    { 51, "eSound_Ohkid_First",               "Child1.ogg", 0},
    { 52, "eSound_Ohkid2",                    "Child2.ogg", 0},
    { 53, "eSound_Ohkid3",                    "Child3.wav", 0},
    { 54, "eSound_Ohkid4",                    "Child4.ogg", 0},
    { 55, "eSound_Ohkid5",                    "Child5.ogg", 0},
    { 56, "eSound_Ohkid6",                    "Child6.ogg", 0},
    { 57, "eSound_Ohkid7",                    "Child7.wav", 0},
    { 58, "eSound_Ohkid8",                    "Child8.wav", 0},
    { 59, "eSound_Ohkid9",                    "Child9.ogg", 0},
    { 60, "eSound_Ohkid10",                   "Child10.ogg", 0},
    { 61, "eSound_Ohkid11",                   "Child11.ogg", 0},
    { 62, "eSound_Ohkid12",                   "Child12.ogg", 0},
    { 63, "eSound_Ohkid_Last",                "Child13.ogg", 0},
    { 64, "eSound_Ohman_First",               "male.pick1.ogg", 0},
    { 65, "eSound_Ohman2",                    "male.pick2.ogg", 0},
    { 66, "eSound_Ohman3",                    "male.pick3.ogg", 0},
    { 67, "eSound_Ohman4",                    "male.pick4.ogg", 0},
    { 68, "eSound_Ohman5",                    "male.pick5.ogg", 0},
    { 69, "eSound_Ohman6",                    "male.pick6.ogg", 0},
    { 70, "eSound_Ohman7",                    "male.pick7.ogg", 0},
    { 71, "eSound_Ohman8",                    "male.pick8.ogg", 0},
    { 72, "eSound_Ohman9",                    "male.pick9.ogg", 0},
    { 73, "eSound_Ohman10",                   "male.pick10.ogg", 0},
    { 74, "eSound_Ohman11",                   "male.pick11.ogg", 0},
    { 75, "eSound_Ohman12",                   "male.pick12.ogg", 0},
    { 76, "eSound_Ohman_Last",                "male.pick13.ogg", 0},
    { 77, "eSound_Ohwoman_First",             "fem.pick1.ogg", 0},
    { 78, "eSound_Ohwoman2",                  "fem.pick2.ogg", 0},
    { 79, "eSound_Ohwoman3",                  "fem.pick3.ogg", 0},
    { 80, "eSound_Ohwoman4",                  "fem.pick4.ogg", 0},
    { 81, "eSound_Ohwoman5",                  "fem.pick5.ogg", 0},
    { 82, "eSound_Ohwoman6",                  "fem.pick6.ogg", 0},
    { 83, "eSound_Ohwoman7",                  "fem.pick7.ogg", 0},
    { 84, "eSound_Ohwoman8",                  "fem.pick8.ogg", 0},
    { 85, "eSound_Ohwoman_Last",              "fem.pick9.ogg", 0},
    { 86, "eSound_Splash1",                   "splash1.ogg", 0},
    { 87, "eSound_StepInWater",               "step_in_water.ogg", 0},
    { 88, "eSound_Spray",                     "spray.wav", 0},
    { 89, "eSound_Wind",                      "wind1.wav", 0},
    { 90, "eSound_TinyChime",                 "chime3bX.ogg", 0},
    { 91, "eSound_BongoHollow",               "boing.ogg", 0},
    { 92, "eSound_BongoFlick",                "flick.ogg", 0},
    { 93, "eSound_Gong",                      "gong1.ogg", 0},
    { 94, "eSound_Bongo4",                    "hou.ogg", 0},
    { 95, "eSound_Bongo5",                    "ping.ogg", 0},
    { 96, "eSound_Bongo6",                    "pulm.ogg", 0},
    { 97, "eSound_Bongo7",                    "puwump.ogg", 0},
    { 98, "eSound_Bongo8",                    "sock.ogg", 0},
    { 99, "eSound_Tap",                       "tap.ogg", 0},
    {100, "eSound_Testtube",                  "testtube.ogg", 0},
    {101, "eSound_SparkleWeld",               "sparkleweld.ogg", 0},
    {102, "eSound_Parrots",                   "parrots.ogg", 0},
    {103, "eSound_FireWhoosh",                "whoosh.ogg", 0},
    {104, "eSound_TearingBranches",           "tearing.ogg", 0},
    {105, "eSound_Scraping",                  "scraping.ogg", 0},
    {106, "eSound_Eating",                    "eating.ogg", 0},
    {107, "eSound_Eating1",                   "eating3.ogg", 0},
    {108, "eSound_Eating2",                   "eating2.ogg", 0},
    {109, "eSound_Drinking",                  "drinking.ogg", 0},
    {110, "eSound_Whistling",                 "whistling.ogg", 0},
    {111, "eSound_Sweeping",                  "sweeping.ogg", 0},
    {112, "eSound_Crowds",                    "crowds.ogg", 0},
    {113, "eSound_Chimes1",                   "chimes1.ogg", 0},
    {114, "eSound_Chimes2",                   "chimes2.ogg", 0},
    {115, "eSound_Giggles",                   "giggles.ogg", 0},
    {116, "eSound_Digging1",                  "digging1.ogg", 0},
    {117, "eSound_Carving1",                  "carving1.ogg", 0},
    {118, "eSound_Carving2",                  "carving2.ogg", 0},
    {119, "eSound_Mumble",                    "crowd_mumble_01.ogg", 0},
    {120, "eSound_Hicup",                     "hicup_01.ogg", 0},
    {121, "eSound_Gong2",                     "gong2.ogg", 0},
    {122, "eSound_Cooking",                   "cooking.ogg", 0},
    {123, "eSound_ChimesLow2",                "chimeslow2.ogg", 0},
    {124, "eSound_Lightning",                 "thunder1.ogg", 0},
    {125, "eSound_Thunder",                   "thunder2.ogg", 0},
    {126, "eSound_Masonry",                   "masonry_work.ogg", 0},
    {127, "eSound_Clamsnap",                  "giant_clam.ogg", 0},
    {128, "eSound_BirdsLoop",                 "birds_loop.ogg", 0},
    {129, "eSound_Boiling",                   "boiling.ogg", 0},
    {130, "eSound_Staple",                    "staple.ogg", 0},
    {131, "eSound_Toilet",                    "toilet_flush.ogg", 0},
    {132, "eSound_TrashcanLid",               "trashcan.ogg", 0},
    {133, "eSound_Typing1",                   "typing1.ogg", 0},
    {134, "eSound_Typing2",                   "typing3.ogg", 0},
    {135, "eSound_DoorClose",                 "wood_door_close.ogg", 0},
    {136, "eSound_DoorOpen",                  "wood_door_open.ogg", 0},
    {137, "eSound_BrushTeeth",                "brush_teeth.ogg", 0},
    {138, "eSound_ButtonSwitch",              "button_click_switch.ogg", 0},
    {139, "eSound_HmmFemale1",                "hmm_female2.ogg", 0},
    {140, "eSound_HmmFemale2",                "hmm_female3.ogg", 0},
    {141, "eSound_HmmFemale3",                "hmm_female4.ogg", 0},
    {142, "eSound_HmmFemale4",                "hmm_female5.ogg", 0},
    {143, "eSound_HmmFemale5",                "hmm_female1.ogg", 0},
    {144, "eSound_Sip",                       "sip_drink.ogg", 0},
    {145, "eSound_Snore1",                    "snoring1.ogg", 0},
    {146, "eSound_Snore2",                    "snoring2.ogg", 0},
    {147, "eSound_Snore3",                    "snoring3.ogg", 0},
    {148, "eSound_Snoring4",                  "snoring4.ogg", 0},
    {149, "eSound_Snoring5",                  "snoring5.ogg", 0},
    {150, "eSound_Snoring6",                  "snoring6.ogg", 0},
    {151, "eSound_Laundry",                   "laundry_loop.ogg", 0},
    {152, "eSound_HmmMale1",                  "male_hmm1a.ogg", 0},
    {153, "eSound_HmmMale2",                  "male_hmm1b.ogg", 0},
    {154, "eSound_HmmMale3",                  "male_hmm2a.ogg", 0},
    {155, "eSound_HmmMale4",                  "male_hmm2b.ogg", 0},
    {156, "eSound_HmmMale5",                  "male_hmm3a.ogg", 0},
    {157, "eSound_HmmMale6",                  "male_hmm3b.ogg", 0},
    {158, "eSound_HmmMale7",                  "male_hmm4a.ogg", 0},
    {159, "eSound_HmmMale8",                  "male_hmm4b.ogg", 0},
    {160, "eSound_HmmMale9",                  "male_hmm5a.ogg", 0},
    {161, "eSound_HmmMale10",                 "male_hmm5b.ogg", 0},
    {162, "eSound_Mixing",                    "mixing.ogg", 0},
    {163, "eSound_OfficeSounds",              "office_machine.ogg", 0},
    {164, "eSound_RubberStamp",               "rubber_stamp.ogg", 0},
    {165, "eSound_Sink",                      "running_sink.ogg", 0},
    {166, "eSound_Sanding",                   "sanding.ogg", 0},
    {167, "eSound_Sawing",                    "sawing.ogg", 0},
    {168, "eSound_WoodScrape",                "scrape_wood.ogg", 0},
    {169, "eSound_Sweeping2",                 "scrub_floor.ogg", 0},
    {170, "eSound_Shower",                    "shower_loop.ogg", 0},
    {171, "eSound_Crickets",                  "cricket_loop.ogg", 0},
    {172, "eSound_Ball",                      "kick_ball.ogg", 0},
    {173, "eSound_FridgeOpen",                "fridge_open.ogg", 0},
    {174, "eSound_Frying",                    "frying.ogg", 0},
    {175, "eSound_Gargle",                    "gargle.ogg", 0},
    {176, "eSound_GroceriesDown",             "groceries.ogg", 0},
    {177, "eSound_FridgeClose",               "fridge_close.ogg", 0},
    {178, "eSound_Chopping",                  "chopping.ogg", 0},
    {179, "eSound_ChoppingFood",              "chopping_veggies.ogg", 0},
    {180, "eSound_TakeOutTrash",              "takeOutTrash.ogg", 0},
    {181, "eSound_Wrapper",                   "wrapper.ogg", 0},
    {182, "eSound_Brush",                     "comb_hair.ogg", 0},
    {183, "eSound_ShedDoor",                  "creaky_door.ogg", 0},
    {184, "eSound_SnackingChips",             "snacking.ogg", 0},
    {185, "eSound_ButtonKeypress",            "button_click_type.ogg", 0},
    {186, "eSound_ChildGiggle1",              "children_giggle2.ogg", 0},
    {187, "eSound_ChildGiggle2",              "children_giggle4.ogg", 0},
    {188, "eSound_DrawerClose",               "cabinet_drawer_close.ogg", 0},
    {189, "eSound_ButtonWoodtap",             "button_click_wood.ogg", 0},
    {190, "eSound_Coin",                      "coin.ogg", 0},
    {191, "eSound_LifeEventSting",            "sting.ogg", 0},
    {192, "eSound_AhhDrinking",               "ahh_drinking.ogg", 0},
    {193, "eSound_Blender",                   "blender.ogg", 0},
    {194, "eSound_ChildrenGiggle1",           "children_giggle1.ogg", 0},
    {195, "eSound_ChildrenGiggle3",           "children_giggle3.ogg", 0},
    {196, "eSound_ChildrenGiggle5",           "children_giggle5.ogg", 0},
    {197, "eSound_ChildrenGiggle6",           "children_giggle6.ogg", 0},
    {198, "eSound_ChildrenGiggle7",           "children_giggle7.ogg", 0},
    {199, "eSound_Dishes",                    "dishes.ogg", 0},
    {200, "eSound_EmailAlert1",               "email_alert1.ogg", 0},
    {201, "eSound_Faucet",                    "faucet.ogg", 0},
    {202, "eSound_FemaleMumble1",             "female_mumble1.ogg", 0},
    {203, "eSound_FemaleMumble2",             "female_mumble2.ogg", 0},
    {204, "eSound_FemaleMumble3",             "female_mumble3.ogg", 0},
    {205, "eSound_FemalePain1",               "female_pain1.ogg", 0},
    {206, "eSound_FemalePain2",               "female_pain2.ogg", 0},
    {207, "eSound_FemaleYay1",                "female_yay1.ogg", 0},
    {208, "eSound_FemaleYay2",                "female_yay2.ogg", 0},
    {209, "eSound_MaleMumble1",               "male_mumble1.ogg", 0},
    {210, "eSound_MaleMumble2",               "male_mumble2.ogg", 0},
    {211, "eSound_MaleMumble3",               "male_mumble3.ogg", 0},
    {212, "eSound_MalePain1",                 "male_pain1.ogg", 0},
    {213, "eSound_MalePain2",                 "male_pain2.ogg", 0},
    {214, "eSound_MaleThroatClear",           "male_throat_clear.ogg", 0},
    {215, "eSound_FemaleThroatClear",         "female_throat_clear.ogg", 0},
    {216, "eSound_FemaleWhiney",              "female_whiney.ogg", 0},
    {217, "eSound_MaleYay1",                  "male_yay1.ogg", 0},
    {218, "eSound_MaleYay2",                  "male_yay2.ogg", 0},
    {219, "eSound_MaleHey3",                  "malehey3.ogg", 0},
    {220, "eSound_MaleHey7",                  "malehey7.ogg", 0},
    {221, "eSound_MaleHey8",                  "malehey8.ogg", 0},
    {222, "eSound_MaleHey13",                 "malehey13.ogg", 0},
    {223, "eSound_Malehuh2",                  "malehuh2.ogg", 0},
    {224, "eSound_OhWoman4",                  "ohwoman4.wav", 0},
    {225, "eSound_Mixer",                     "mixer.ogg", 0},
    {226, "eSound_OnOffSwitch",               "on_off_switch.ogg", 0},
    {227, "eSound_OpenOven",                  "open_oven.ogg", 0},
    {228, "eSound_PageTurn",                  "page_turn.ogg", 0},
    {229, "eSound_PillsGulp",                 "pills_gulp.ogg", 0},
    {230, "eSound_Pinball",                   "pinball.ogg", 0},
    {231, "eSound_Radio",                     "radio.ogg", 0},
    {232, "eSound_Runmaging",                 "rummaging.ogg", 0},
    {233, "eSound_FemaleThroat1",             "female_throat1.ogg", 0},
    {234, "eSound_FemaleThroat2",             "female_throat2.ogg", 0},
    {235, "eSound_FemaleThroat3",             "female_throat3.ogg", 0},
    {236, "eSound_Knocking",                  "knocking.ogg", 0},
    {237, "eSound_Maleoh_First",              "maleoh4.ogg", 0},
    {238, "eSound_Maleoh4",                   "maleoh4.ogg", 0},
    {239, "eSound_Maleoh12",                  "maleoh12.ogg", 0},
    {240, "eSound_Maleoh_Last",               "maleoh12.ogg", 0},
    {241, "eSound_Femaleoh_First",            "femaleoh3.ogg", 0},
    {242, "eSound_Femaleoh3",                 "femaleoh3.ogg", 0},
    {243, "eSound_Femaleoh4",                 "femaleoh4.ogg", 0},
    {244, "eSound_Femaleoh5",                 "femaleoh5.ogg", 0},
    {245, "eSound_Femaleoh8",                 "femaleoh8.ogg", 0},
    {246, "eSound_Femaleoh_Last",             "femaleoh3.ogg", 0},
    {247, "eSound_Babytalk_01",               "babytalk_01.ogg", 0},
    {248, "eSound_CleaningSurfaceWithRag_01", "cleaningsurfacewithrag_01.ogg", 0},
    {249, "eSound_CloseWoodenCabinet_01",     "closewoodencabinet_01.ogg", 0},
    {250, "eSound_CreakingWood_01",           "creakingwood_01.ogg", 0},
    {251, "eSound_CrowdCelebrating_01",       "crowdcelebrating_01.ogg", 0},
    {252, "eSound_Doorbell_01",               "doorbell_01.ogg", 0},
    {253, "eSound_FemaleEwww_01",             "female_ewww_01.ogg", 0},
    {254, "eSound_FemaleEwww_02",             "female_ewww_02.ogg", 0},
    {255, "eSound_FemaleWhiney_01",           "female_whiney_01.ogg", 0},
    {256, "eSound_FemaleWhiney_02",           "female_whiney_02.ogg", 0},
    {257, "eSound_GulpAhh_01",                "gulpahh_01.ogg", 0},
    {258, "eSound_GulpAhh_02",                "gulpahh_02.ogg", 0},
    {259, "eSound_Hail_01",                   "hail_01.ogg", 0},
    {260, "eSound_MaleEwww_01",               "male_ewww_01.ogg", 0},
    {261, "eSound_MaleEwww_02",               "male_ewww_02.ogg", 0},
    {262, "eSound_MaleWhiney_01",             "male_whiney_01.ogg", 0},
    {263, "eSound_MaleWhiney_02",             "male_whiney_02.ogg", 0},
    {264, "eSound_MumbleCrowd_01",            "mumblecrowd_01.ogg", 0},
    {265, "eSound_OpenWoodCabinet_01",        "openwoodencabinet_01.ogg", 0},
    {266, "eSound_PageTurn_01",               "pageturn_01.ogg", 0},
    {267, "eSound_PageTurn_02",               "pageturn_02.ogg", 0},
    {268, "eSound_SpraySound_01",             "spraysound_01.ogg", 0},
    {269, "eSound_VideoGames_01",             "videogamesounds_01.ogg", 0},
    {270, "eSound_VideoGames_02",             "videogamesounds_02.ogg", 0},
    {271, "eSound_WalkingOnDebris_01",        "walkingondebris_01.ogg", 0},
    {272, "eSound_WalkingOnGravel_01",        "walkingongravel_01.ogg", 0},
    {273, "eSound_Wind_01",                   "wind_01.ogg", 0},
    {274, "eSound_Billiards01",               "billiards.ogg", 0},
    {275, "eSound_BottleSounds01",            "bottle_sounds.ogg", 0},
    {276, "eSound_ClockChime01",              "chime.ogg", 0},
    {277, "eSound_Guitar01",                  "guitar.ogg", 0},
    {278, "eSound_MarkerSqueak01",            "marker_squeak.ogg", 0},
    {279, "eSound_MusicBox01",                "musicbox.ogg", 0},
    {280, "eSound_Piano01",                   "piano.ogg", 0},
    {281, "eSound_Ding",                      "ding.ogg", 0},
    {282, "eSound_catmeow",                   "sfx_catmeow.ogg", 0},
    {283, "eSound_catmeow_2",                 "sfx_catmeow_2.ogg", 0},
    {284, "eSound_catmeow_3",                 "sfx_catmeow_3.ogg", 0},
    {285, "eSound_catmeow_4",                 "sfx_catmeow_4.ogg", 0},
    {286, "eSound_catmeow_5",                 "sfx_catmeow_5.ogg", 0},
    {287, "eSound_dog",                       "sfx_dog.ogg", 0},
    {288, "eSound_dog_2",                     "sfx_dog_2.ogg", 0},
    {289, "eSound_dog_3",                     "sfx_dog_3.ogg", 0},
    {290, "eSound_dog_4",                     "sfx_dog_4.ogg", 0},
    {291, "eSound_dog_5",                     "sfx_dog_5.ogg", 0},
    {292, "eSound_dog_6",                     "sfx_dog_6.ogg", 0},
    {293, "eSound_dog_7",                     "sfx_dog_7.ogg", 0},
    {294, "eSound_dog_8",                     "sfx_dog_8.ogg", 0},
    {295, "eSound_dog_9",                     "sfx_dog_9.ogg", 0},
    {296, "eSound_drums",                     "sfx_drums.ogg", 0},
    {297, "eSound_eat",                       "sfx_eat.ogg", 0},
    {298, "eSound_hamster",                   "sfx_hamster.ogg", 0},
    {299, "eSound_kidsnoise",                 "sfx_kidsnoise.ogg", 0},
    {300, "eSound_kidsnoise_2",               "sfx_kidsnoise_2.ogg", 0},
    {301, "eSound_kidsnoise_3",               "sfx_kidsnoise_3.ogg", 0},
    {302, "eSound_lizard",                    "sfx_lizard.ogg", 0},
    {303, "eSound_slurp",                     "sfx_slurp.ogg", 0},
    {304, "eSound_spider",                    "sfx_spider.ogg", 0},
    {305, "eSound_toycar",                    "sfx_toycar.ogg", 0},
    {306, "eSound_toysfall",                  "sfx_toysfall.ogg", 0},
    {307, "eSound_toytrain",                  "sfx_toytrain.ogg", 0},
    {308, "eSound_trampoline",                "sfx_trampoline.ogg", 0},
    {309, "eSound_vroom",                     "sfx_vroom.ogg", 0},
    {310, "eSound_NumberOf",                  "birds_loop.ogg", 0},
};

constexpr bool RowsAreInIdOrder() {
    for (int i = 0; i < theSoundBank::kDefinitionCount; ++i)
        if (kSoundDefinitions[i].id != static_cast<uint32_t>(i)) return false;
    return true;
}
static_assert(RowsAreInIdOrder(), "sound rows must be indexed by id");

// The bongos keep sounding while the play screen is in the background.
bool IsBongo(int id) { return id >= eSound_Bongo4 && id <= eSound_Bongo8; }

}  // namespace

theSoundBank* theSoundBank::GetInstance() {
    // Never destroyed: UnloadAll runs at shutdown, before the audio device goes.
    static theSoundBank* bank = new theSoundBank();
    return bank;
}

theSoundBank::theSoundBank() = default;

theSoundBank::~theSoundBank() { UnloadAll(); }

const theSoundDefinition* theSoundBank::FindDefinition(int id) {
    if (id < 0 || id >= kDefinitionCount) return nullptr;
    if (kSoundDefinitions[id].id == static_cast<uint32_t>(id)) return &kSoundDefinitions[id];
    for (const theSoundDefinition& row : kSoundDefinitions)
        if (row.id == static_cast<uint32_t>(id)) return &row;
    return nullptr;
}

bool theSoundBank::Load(int id) {
    if (!IsEffectId(id)) return false;
    const theSoundDefinition* row = FindDefinition(id);
    if (!row || !row->fileName) return false;
    Slot& slot = m_slots[id];
    delete slot.sound;
    slot.sound = new kivSoundFx(row->fileName);
    slot.playing = false;
    return slot.sound->IsLoaded();
}

void theSoundBank::LoadAll() {
    for (int id = 0; id < kSoundCount; ++id) {
        const theSoundDefinition* row = FindDefinition(id);
        if (row && row->fileName && !row->loadOnDemand) Load(id);
    }
}

void theSoundBank::UnloadAll() {
    Stop(-1);
    for (Slot& slot : m_slots) {
        delete slot.sound;
        slot.sound = nullptr;
    }
}

// Ids reach the bank from saved command queues and object kinds, so every id is
// checked; one out of range is a sound that does not exist.
void theSoundBank::PlaySound(int id, bool loop, float volume) {
    if (!IsEffectId(id)) return;
    Slot& slot = m_slots[id];
    if (!slot.sound) {
        const theSoundDefinition* row = FindDefinition(id);
        if (row && row->loadOnDemand) Load(id);
    }
    if (!slot.sound) return;
    slot.sound->Play(loop);
    slot.sound->SetVolume(volume * m_masterVolume);
    slot.loop = loop;
    slot.volume = volume;
    slot.playing = true;
}

void theSoundBank::Stop(int id) {
    if (id == -1) {
        for (Slot& slot : m_slots) {
            if (!slot.sound || !slot.playing) continue;
            slot.playing = false;
            slot.sound->Stop();
        }
        return;
    }
    if (!IsEffectId(id) || !m_slots[id].sound) return;
    m_slots[id].playing = false;
    m_slots[id].sound->Stop();
}

void theSoundBank::ApplyVolume(int id, float volume) {
    if (m_slots[id].sound) m_slots[id].sound->SetVolume(volume * m_masterVolume);
}

void theSoundBank::SetVolume(int id, float volume) {
    if (!IsEffectId(id) || !m_slots[id].sound) return;
    ApplyVolume(id, volume);
    m_slots[id].volume = volume;
}

void theSoundBank::MuteAllButBongos() {
    for (int id = 0; id < kSoundCount; ++id)
        if (!IsBongo(id) && m_slots[id].sound) m_slots[id].sound->SetVolume(0.0f);
}

void theSoundBank::RestoreVolumes() {
    for (int id = 0; id < kSoundCount; ++id) ApplyVolume(id, m_slots[id].volume);
}

bool theSoundBank::IsPlaying(int id) {
    if (!IsEffectId(id) || !m_slots[id].sound) return false;
    return m_slots[id].sound->IsPlaying();
}

kivSoundFx* theSoundBank::GetSound(int id) const { return IsEffectId(id) ? m_slots[id].sound : nullptr; }

float theSoundBank::GetStoredVolume(int id) const { return IsEffectId(id) ? m_slots[id].volume : 0.0f; }

bool theSoundBank::IsMarkedPlaying(int id) const { return IsEffectId(id) && m_slots[id].playing; }

bool theSoundBank::GetLoop(int id) const { return IsEffectId(id) && m_slots[id].loop; }
