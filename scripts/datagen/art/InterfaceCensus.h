/*
 * Holds the interface pictures as tables of constants and proves part of them while they compile.
 * kCensus and kNamedPictures describe whole pictures. The text, word and panel tables refer to
 * pictures by file name alone and give boxes in the picture's own pixels. The Find functions walk
 * a picture table from the top and hand back a pointer to the matching row. The compile-time
 * checks first sort a table into name and row pairs, then search it by halving. Two static_asserts
 * stop the build when a text box leaves its picture or a file has two rows in kCensus.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Where the game draws each interface picture, at what size, and what it writes over it.
// The generator paints every picture from its row (InterfaceArt.cpp), and the data test
// holds the generated files to the same rows: the size, the clear pixels where the screen
// shows through, and plain ground of good contrast under every text the code writes.
// Positions are screen pixels of the 1024 x 768 layout unless a row says otherwise.
namespace artgen {

// Selects how a picture is drawn, while the row's arg selects the variant, so one enumerator
// serves many files. The names are only a loose hint of the subject: gopherInHole.png is Insect
// with argument 5 and map_fog.png is Shadow with argument 3. Argument numbers belong to their
// painter and may have gaps, as Prop uses 0, 1 and 11 to 21. The tables name the enumerator and
// not its number, so no row here depends on the order of this list.
enum class Painter : uint8_t {
    // the pointer, buttons, small controls
    Hand, Button, CloseButton, PageArrow, Arrow, ArrowGlow, Invisible, Radio, CheckBox, Slider, Knob, Ring,
    // the house screen
    Hud, ToolTray, TouchPlate, BankButton, MoneyPlate, ButtonPlate, DecorTab, StorageCube,
    // full pages and their parts
    Splash, TitleScreen, Logo, LoadingScreen, StoryHill, StoryHouse, LifeEvent, Certificate, Proposal,
    // StoreRow and GoalCard pictures repeat down a list at a step a little larger than their
    // height: 110 high every 114 and 62 high every 66, which leaves 4 pixels between neighbours.
    // Making either more than 4 taller would overlap the boxes unless the screen's step grew as
    // well. GoalCard has two states, 0 for an open goal and 1 for a reached one, both 928 x 62 so
    // that the list keeps its step.
    VillagerPage, UpgradeBadge, StoreBoard, StoreRow, ScrollShade, GoalCard, ProgressWell, RedTick, Lock,
    // CollectionCase and CollectionPlate share their arguments: 0 bugs, 1 leaves and nuts, 2
    // bones. The cases differ in width but stay centred on the 1024 screen: 104 + 816 leaves 104,
    // 80 + 864 leaves 80, and 86 + 852 leaves 86, so a new width needs a new x. TreeKnob is cut
    // into top (0), middle (1) and bottom (2), all 41 wide, because the middle repeats to fit the
    // knob's length: with three middles the knob is 10 + 3 * 8 + 10 = 44 high.
    FamilyBoard, ParentFrame, ChildFrame, TreeKnob, TreeTrack, CollectionRoom, CollectionCase, CollectionPlate,
    // Each collection has twelve pieces, arguments 0 to 11. For bones the argument is the file's
    // number less one, but for leaves it is not: collection-leaves_leaf6.png is argument 0. Piece
    // positions are on the screen, so a place inside a case is found by taking off the case's
    // corner: the fly at (182, 119) lies at (78, 106) in the case at (104, 13). The 80 x 80 cells
    // can overlap, as fossil5 at x 567 and fossil6 at x 599 do, so the pixels round a piece have
    // to be clear.
    PieceInsect, PieceLeaf, PieceBone, Pin, BoneMound,
    // dialogs and menus
    DialogTiles, MenuTile, MenuGlow, Icon, CoinPile, Coin, ItemIcons, HomeIcons, MailIcon, FieldBox, NameBanner,
    // meters
    BarTrack, BarBody, BarEnd, BarCap,
    // the house world's effects and props
    Sparkle, Drops, Rising, Puff, Insect, Leaf, LightMask, Prop, Shadow, Bird, Flutter, Snow, Foot, Rain, Fish,
    // Both users, waves_proto.png at 96 x 48 and ripple.png at 64 x 32, pass argument 0, so the
    // row gives this painter nothing but the frame size to tell a splash from a ripple.
    Waves,
};

// What an Icon row shows (its `arg`).
enum IconKind : int16_t {
    // These eight kinds are the game menu's icons, drawn at 96 x 96. The file name is no guide to
    // the kind: MenuBtnCurrency1.png shows the door, because its button is "Exit", and
    // MenuBtnSocial1.png shows the upgrade icon. When a button changes its purpose, change the
    // row's argument and leave the file name, which is the key of the row.
    kIconGear, kIconTrophy, kIconFamily, kIconDoor, kIconHelpBook, kIconUpgrade, kIconShop, kIconCollection,
    // From here on the kinds serve the store, where an icon is 100 x 90 and not square. A kind may
    // stand for two places at once: kIconGroceries is both the Food Club boost and the "Food and
    // Medicine" chooser, and kIconMaid both "Special Upgrades" and the maid service. A change to
    // one drawing is therefore seen in both.
    kIconGroceries, kIconFleaMarket, kIconCareer, kIconRenovation, kIconSofa, kIconShirt, kIconMaid, kIconPaw,
    // kIconSaleTag is asked for at two sizes, 100 x 90 for sale_icon.png and 64 x 64 for
    // onsale.png, so its drawing has to follow the row's width and height. kIconLamp appears in
    // two rows of equal size. kIconBath and kIconRibbon are used only by rows flagged kUnused.
    kIconSaleTag, kIconDining, kIconBed, kIconFridge, kIconTree, kIconLamp, kIconTeddy, kIconBath, kIconRibbon,
    // Boosts and services whose picture can be covered by the red tick once owned or sold out. The
    // tick is 64 x 64 in the middle of a 100 x 90 picture, so the parts of an icon near its edges
    // are what stay visible round it.
    kIconChart, kIconHealth, kIconLuckyRock, kIconSchool, kIconSpider, kIconCouch, kIconBooks, kIconSwapCase,
    // The values count up from kIconGear = 0 without gaps, so kIconCommunity is 38. A kind
    // inserted in the middle shifts the numbers behind it; the rows here follow by themselves
    // because they use the names. kIconCommunity is drawn only for a row flagged kUnused.
    kIconDice, kIconHourglass, kIconStork, kIconTicket, kIconGarden, kIconCommunity,
};

// The rows' flags.
constexpr uint8_t kSeeThrough = 1;  // clear (or all but clear) pixels where the screen beneath shows through
constexpr uint8_t kUnused = 2;      // no screen draws it; kept at a sensible size for the table's sake

// file, frame width and height, painter, painter argument, flags, where it is drawn, what the game draws over it
struct CensusRow {
    // The key that the other tables and the Find functions use. It is compared character for
    // character, so letter case and extension count, and "SPLASH_BG.JPG" would not be found as
    // "splash_bg.jpg". Odd spellings such as inisiblePortraitButton.png and meunStoreGoodies1.png
    // are part of the key: mending one here alone would leave a lookup by the old name without a
    // row. The pointer is to a string literal, so nobody frees it.
    const char* file;
    // The size of one frame, not of the file, when the picture is a strip or a grid. The row does
    // not record how many frames there are; the hint is in the where text. locked.png takes frame
    // = generation - 2, so generation 2 shows frame 0 and generation 5 frame 3, each 28 x 44. Text
    // boxes are checked against this size, so shrinking a picture can stop the build.
    int16_t w, h;
    // Painter and argument together choose the drawing, and rows that share both differ in size
    // alone. logo1.png and small_logo.png are both Logo with argument 1, at 480 x 200 and 200 x
    // 84, so a painter has to work from w and h and not from fixed pixel positions.
    Painter painter;
    // Its meaning depends on the painter: a face colour for Button, an IconKind for Icon, a step
    // from 1 to 7 for CoinPile. For Arrow and ArrowGlow it is a direction: 0 left, 1 right, 2 up,
    // 3 down. PageArrow instead uses 0 and 1 for the villager page's left and right arrows and 2
    // and 3 for the collection's. IconKind and ButtonColour are unscoped enums with int16_t
    // beneath, which is why their names fit here without a cast.
    int16_t arg;
    // Combining two flags gives an int, and the braces of a row accept it for this uint8_t because
    // the value is a constant that fits. Rows of .jpg files leave kSeeThrough off, since JPEG has
    // no alpha channel. A picture that needs clear pixels must therefore be a .png as well as
    // carry the flag.
    uint8_t flags;
    // Prose for people; nothing in this header reads its numbers. Moving a picture means changing
    // the game's position and this text together. Some positions are relative to a list row: a
    // store icon at (x + 30, y + 11) and 100 x 90 covers x 30..130 and y 11..101 of its row, with
    // its centre at (80, 56), and the red tick is centred at (81, 56) to sit on it.
    const char* where;
    // Also prose. Where the game writes text, the measured box stands in kCensusText, and the two
    // have to agree. For achievement_box.png this says the title is centred at x 359, and its box
    // there starts at 59 and is 600 wide, so its middle is 59 + 300 = 359.
    const char* over;
};

// Button faces: dark enough under white labels (argument of Button rows).
enum ButtonColour : int16_t { kFaceOrange, kFaceGreen, kFaceBlue, kFaceRed, kFacePurple, kFaceTeal };

// The order of the rows is free, because the compile-time checks sort a copy of the names; the
// groups are for the reader. A file may stand here once only, which FilesAreUnique enforces. As a
// namespace constant the table has internal linkage, so each source that includes this header has
// its own copy. Tell rows apart by file name and not by address when pointers come from different
// sources.
constexpr CensusRow kCensus[] = {
    // --- the pointer and the decorating strip -----------------------------------------------------------------
    {"hand_open.png", 40, 40, Painter::Hand, 1, kSeeThrough, "the pointer (hot spot 21, 24)", "nothing"},
    {"hand.png", 40, 40, Painter::Hand, 0, kSeeThrough, "the pointer while a button is held", "nothing"},
    {"fbtn_left.png", 40, 40, Painter::Arrow, 0, kSeeThrough, "decorating: turn button left of a held object", "nothing"},
    {"fbtn_right.png", 40, 40, Painter::Arrow, 1, kSeeThrough, "decorating: turn button right of a held object", "nothing"},
    {"StorageCube.png", 106, 106, Painter::StorageCube, 0, 0, "storage strip: one cubby every 106 px from x 72, top at the strip's y", "a stored object centred at (53, 53)"},
    {"decorModeTab.png", 954, 56, Painter::DecorTab, 0, kSeeThrough, "under the storage strip at (72, strip y + 90); its handle (285..580, 20..52) toggles the strip", "\"Decorate\", white 36B, centred at x 428, y 21: its letters 8 rows into the line, clear of the window's top while the strip is hidden"},
    // --- money -------------------------------------------------------------------------------------------------
    {"dollar.png", 32, 32, Painter::Coin, 1, kSeeThrough | kUnused, "no screen", "nothing"},
    {"coins.png", 24, 24, Painter::Coin, 0, kSeeThrough, "the coin after an amount, 28 px left of its right edge", "nothing"},
    {"coins_level1.png", 100, 90, Painter::CoinPile, 1, kSeeThrough, "store \"Coins and More!\" row 0 at (row x + 30, row y + 11)", "nothing"},
    {"coins_level2.png", 100, 90, Painter::CoinPile, 2, kSeeThrough, "store coin offer row 1", "nothing"},
    {"coins_level3.png", 100, 90, Painter::CoinPile, 3, kSeeThrough, "store coin offer row 2", "nothing"},
    {"coins_level4.png", 100, 90, Painter::CoinPile, 4, kSeeThrough, "store coin offer row 3", "nothing"},
    {"coins_level5.png", 100, 90, Painter::CoinPile, 5, kSeeThrough, "store coin offer row 4", "nothing"},
    {"coins_level6.png", 100, 90, Painter::CoinPile, 6, kSeeThrough, "store coin offer row 5", "nothing"},
    {"coins_level7.png", 100, 90, Painter::CoinPile, 7, kSeeThrough, "store coin offer row 6", "nothing"},
    {"BrokerUpgrade_icon.png", 100, 90, Painter::Icon, kIconChart, kSeeThrough, "store boost row 7 (Brokerage Account)", "the red tick once owned"},
    {"FoodClub_icon.png", 100, 90, Painter::Icon, kIconGroceries, kSeeThrough, "store boost row 8 (Food Club); store chooser \"Food and Medicine\"", "the red tick once owned"},
    {"HealthPlan_icon.png", 100, 90, Painter::Icon, kIconHealth, kSeeThrough, "store boost row 9 (Health Plan)", "the red tick once owned"},
    {"LuckyRock_icon.png", 100, 90, Painter::Icon, kIconLuckyRock, kSeeThrough, "store boost row 10 (Lucky Rock)", "the red tick once owned"},
    // --- meters --------------------------------------------------------------------------------------------------
    {"LoadSceneBarBG.png", 290, 33, Painter::BarTrack, 0, kSeeThrough, "loading screen: the meter's track at (375, 500)", "the meter, clipped to its fill"},
    {"VD_progressbar-blue.jpg", 290, 33, Painter::BarBody, 0, 0, "meters (villager page, loading) at their row, clipped to the fill", "nothing"},
    {"VD_progressbar-red.jpg", 290, 33, Painter::BarBody, 1, 0, "villager page: career progress meter at (617, 188)", "nothing"},
    {"VD_fade-01.png", 19, 33, Painter::BarEnd, 0, kSeeThrough | kUnused, "held by the status bars, never drawn", "nothing"},
    {"VD_fade-02.png", 19, 33, Painter::BarEnd, 0, kSeeThrough, "meters: the rounded end at x + 271, clipped to the fill", "nothing"},
    {"VD_line-blue.jpg", 6, 33, Painter::BarCap, 0, 0, "meters: a bright line at the fill's end - 3", "nothing"},
    {"VD_line-red.jpg", 6, 33, Painter::BarCap, 1, 0, "career meter: the line at the fill's end - 3", "nothing"},
    // --- props the villagers carry and the house shows -----------------------------------------------------------
    {"foodWork1.png", 48, 48, Painter::Prop, 11, kSeeThrough, "house: a pot of work food (prop)", "nothing"},
    {"foodWorkRecipe.png", 48, 48, Painter::Prop, 12, kSeeThrough, "house: a recipe card (prop)", "nothing"},
    {"workWork1.png", 48, 48, Painter::Prop, 13, kSeeThrough, "house: work in hand (prop)", "nothing"},
    {"workdocs.png", 48, 48, Painter::Prop, 14, kSeeThrough, "house: papers on the desk (prop)", "nothing"},
    {"holeSM1.png", 48, 32, Painter::Shadow, 1, kSeeThrough, "house garden: a small gopher hole", "nothing"},
    {"holeLG1.png", 48, 32, Painter::Shadow, 2, kSeeThrough, "house garden: a large gopher hole", "nothing"},
    {"gopherInHole.png", 48, 48, Painter::Insect, 5, kSeeThrough, "house garden: the gopher", "nothing"},
    {"rosepetalsOnBed.png", 96, 60, Painter::Leaf, 3, kSeeThrough, "house: petals on the bed after a wedding", "nothing"},
    {"greenLight.png", 12, 12, Painter::Radio, 2, kSeeThrough, "house: a lamp's green light", "nothing"},
    {"redLight.png", 12, 12, Painter::Radio, 3, kSeeThrough, "house: a lamp's red light", "nothing"},
    {"MalfunctionAnts1Strip.png", 32, 32, Painter::Insect, 1, kSeeThrough, "house: ants (floating animation 59)", "nothing"},
    {"MalfunctionAnts2Strip.png", 32, 32, Painter::Insect, 2, kSeeThrough, "house: ants (floating animation 60)", "nothing"},
    {"MalfunctionAnts3Strip.png", 32, 32, Painter::Insect, 3, kSeeThrough, "house: ants (floating animation 61)", "nothing"},
    {"chopGreens1.png", 48, 48, Painter::Leaf, 4, kSeeThrough, "house: greens chopped (floating animation 1)", "nothing"},
    {"breads.png", 40, 40, Painter::Prop, 15, kSeeThrough, "house: bread in the pantry", "nothing"},
    {"cans.png", 40, 40, Painter::Prop, 16, kSeeThrough, "house: cans in the pantry", "nothing"},
    {"meal.png", 40, 40, Painter::Prop, 17, kSeeThrough, "house: a served meal", "nothing"},
    {"bbqmeat.png", 40, 40, Painter::Prop, 18, kSeeThrough, "house: meat on the grill", "nothing"},
    {"antPuzzleOrangePeel.png", 40, 40, Painter::Prop, 19, kSeeThrough, "house: an orange peel that draws ants", "nothing"},
    {"CinnamonBowl.png", 40, 40, Painter::Prop, 20, kSeeThrough, "house: a bowl of cinnamon", "nothing"},
    {"sockPileStrip.png", 40, 40, Painter::Prop, 21, kSeeThrough, "house overlay: the pile of socks", "nothing"},
    // --- buttons -------------------------------------------------------------------------------------------------
    {"ultra_wide_button.png", 420, 44, Painter::Button, kFaceTeal, kSeeThrough, "event and vote dialogs: the two answers, centred in the 512-wide dialog", "the answer, white 32B, centred: the widest (376 pixels) with room round it"},
    {"ultra_wide_button_Org_Thick.png", 360, 44, Painter::Button, kFaceOrange, kSeeThrough | kUnused, "no screen", "nothing"},
    {"inisiblePortraitButton.png", 52, 58, Painter::Invisible, 1, kSeeThrough, "HUD portrait at (-1, 657): selects the next villager", "nothing; the portrait is drawn beside it"},
    {"btn_blue.png", 200, 36, Painter::Button, kFaceBlue, kSeeThrough, "menu \"Manage Games\" centred at y 460; family tree \"New Generation\" at (423, 119)", "the label, white 36B (24B on the menu), centred"},
    {"btn_green.png", 152, 29, Painter::Button, kFaceGreen, kSeeThrough, "HUD Store at (347, 733), 6 above the screen's foot, as tall as Menu and Decor; dialogs' OK, whose places hang from its height (H - (h + 28), H - 2h...); story Skip All at (864, 708)", "the label, white 36B, centred"},
    {"btn_orange.png", 152, 29, Painter::Button, kFaceOrange, kSeeThrough, "HUD Menu at (15, 733), as tall as Store and Decor; Done at (4, 733), the collection's at (12, 737), 31 above the screen's foot, so 2 clear rows under it; menu Quit at (436, 507), centred on 512; adoption at (351, 609), (582, 609)", "the label, white 36B (32B on the menu), centred"},
    {"btn_red.png", 152, 29, Painter::Button, kFaceRed, kSeeThrough, "dialogs' Cancel and No, as tall as OK beside them; players' Delete, between the lines 50 apart; proposal Marry (368, 637), Reject (553, 637)", "the label, white 36B, centred"},
    {"btn_purple.png", 152, 29, Painter::Button, kFacePurple, kSeeThrough, "HUD Decor at (535, 733), 6 above the screen's foot, as tall as Menu and Store", "\"Decor\", white 36B, centred"},
    {"btn_orange-big.png", 256, 40, Painter::Button, kFaceOrange, kSeeThrough, "menu Play at (384, 373), centred on 512", "\"Play\" or \"Continue\", white 36B, centred"},
    {"btn_greenlong.png", 152, 36, Painter::Button, kFaceGreen, kSeeThrough, "menu Start Over at (436, 416), centred on 512", "\"Start Over\", white 32B, centred"},
    {"invisibleBankButton.png", 180, 94, Painter::BankButton, 0, kSeeThrough, "HUD at (831, 656), store at (830, 676); hit on opaque pixels, the sign alone (40..180, 13..45)", "\"Bank\", white, centred + (20, -21) in 36B on the HUD, + (20, -16) in 32B in the store"},
    {"BankButtonLabel.png", 186, 32, Painter::MoneyPlate, 0, kSeeThrough, "store: under the balance at (838, 736), to the screen's edge", "the balance, white 24B, right edge at x 177"},
    {"btn_closewindow.png", 32, 32, Painter::CloseButton, 0, kSeeThrough, "game menu: close at the frame's top-right corner (652, -8)", "nothing"},
    // --- the game menu -------------------------------------------------------------------------------------------
    {"MenuBtnTrophy1.png", 96, 96, Painter::Icon, kIconTrophy, kSeeThrough, "game menu \"Goals\", centred on its tile", "nothing; the caption is a label below the tile"},
    {"MenuBtnFamily1.png", 96, 96, Painter::Icon, kIconFamily, kSeeThrough, "game menu \"Family\"", "nothing"},
    {"MenuBtnSettings1.png", 96, 96, Painter::Icon, kIconGear, kSeeThrough, "game menu \"Settings\"", "nothing"},
    {"MenuBtnCurrency1.png", 96, 96, Painter::Icon, kIconDoor, kSeeThrough, "game menu \"Exit\" (to the main menu)", "nothing"},
    {"MenuBtnHelp1.png", 96, 96, Painter::Icon, kIconHelpBook, kSeeThrough, "game menu \"Help\"", "nothing"},
    {"MenuBtnStore1.png", 96, 96, Painter::Icon, kIconShop, kSeeThrough, "game menu \"Store\"", "nothing"},
    {"MenuBtnCollection1.png", 96, 96, Painter::Icon, kIconCollection, kSeeThrough, "game menu \"Collections\"", "nothing"},
    {"MenuBtnSocial1.png", 96, 96, Painter::Icon, kIconUpgrade, kSeeThrough, "game menu \"Upgrades!\"", "nothing"},
    {"MenuButton.png", 140, 146, Painter::MenuGlow, 0, kSeeThrough, "game menu: the eight picture buttons at (50 + 150c, 50 + 200r) in the dialog", "nothing; drawn over its tile and icon"},
    {"MenuBtnBackground.png", 136, 136, Painter::MenuTile, 0, kSeeThrough, "game menu: a tile at (52 + 150c, 50 + 200r) under each icon", "the icon, centred 8 px low"},
    // --- store choosers and services -----------------------------------------------------------------------------
    {"MenuStoreFeatured1.png", 100, 90, Painter::Icon, kIconRibbon, kSeeThrough | kUnused, "no screen", "nothing"},
    {"SpecializedCareerTraining_icon.png", 100, 90, Painter::Icon, kIconCareer, kSeeThrough, "store chooser \"Career\" at (row x + 30, row y + 11); service \"Advanced Career Training\"", "nothing"},
    {"living_icon.png", 100, 90, Painter::Icon, kIconSofa, kSeeThrough, "store choosers \"Furniture and Accessories\" and \"Living Room\"", "nothing"},
    {"MenuStoreClothing1.png", 100, 90, Painter::Icon, kIconShirt, kSeeThrough, "store chooser \"Clothing\"", "nothing"},
    {"meunStoreGoodies1.png", 100, 90, Painter::Icon, kIconFleaMarket, kSeeThrough, "store chooser \"Flea Market\"", "nothing"},
    {"MenuStoreAccessories1.png", 100, 90, Painter::Icon, kIconLamp, kSeeThrough | kUnused, "no screen", "nothing"},
    {"MenuStoreHome1.png", 100, 90, Painter::Icon, kIconRenovation, kSeeThrough, "store chooser \"Home Renovation\"", "nothing"},
    {"Pets_icon.png", 100, 90, Painter::Icon, kIconPaw, kSeeThrough, "store chooser \"Pets\"", "nothing"},
    {"AdoptionServices_icon.png", 100, 90, Painter::Icon, kIconStork, kSeeThrough, "store service \"Adoption Services\", centred in the row's picture", "the red tick when sold out"},
    {"BoardingSchool_icon.png", 100, 90, Painter::Icon, kIconSchool, kSeeThrough, "store service \"Boarding School\"", "the red tick when sold out"},
    {"DesensitizationTherapy_icon.png", 100, 90, Painter::Icon, kIconSpider, kSeeThrough, "store service \"Systematic Desensitization\"", "the red tick when sold out"},
    {"GardeningServices_icon.png", 100, 90, Painter::Icon, kIconGarden, kSeeThrough, "store service \"On Call Gardening Service\"", "the red tick when sold out"},
    {"IslandEvent_icon.png", 100, 90, Painter::Icon, kIconDice, kSeeThrough, "store service \"Roll the Dice\"", "the red tick when sold out"},
    {"LearningAnnex_icon.png", 100, 90, Painter::Icon, kIconBooks, kSeeThrough, "store service \"Higher Learning Classes\"", "the red tick when sold out"},
    {"LotteryTicket_icon.png", 100, 90, Painter::Icon, kIconTicket, kSeeThrough, "store service \"Lotto Ticket\"", "the red tick when sold out"},
    {"MaidServices_icon.png", 100, 90, Painter::Icon, kIconMaid, kSeeThrough, "store chooser \"Special Upgrades\"; service \"On Call Maid Service\"", "nothing"},
    {"Psychotherapy_icon.png", 100, 90, Painter::Icon, kIconCouch, kSeeThrough, "store service \"Psychotherapy\"", "the red tick when sold out"},
    {"CareerCounseling_icon.png", 100, 90, Painter::Icon, kIconSwapCase, kSeeThrough, "store service \"Career Change\"", "the red tick when sold out"},
    {"TimeWarp_icon.png", 100, 90, Painter::Icon, kIconHourglass, kSeeThrough, "store service \"Time Warp\"", "the red tick when sold out"},
    {"CommunityEvent_icon.png", 100, 90, Painter::Icon, kIconCommunity, kSeeThrough | kUnused, "no screen", "nothing"},
    {"accesories_icon.png", 100, 90, Painter::Icon, kIconLamp, kSeeThrough, "store furniture chooser \"Accessories\"", "nothing"},
    {"bathroom_icon.png", 100, 90, Painter::Icon, kIconBath, kSeeThrough | kUnused, "no screen", "nothing"},
    {"Appliances_icon.png", 100, 90, Painter::Icon, kIconFridge, kSeeThrough, "store furniture chooser \"General Appliances\"", "nothing"},
    {"dining_icon.png", 100, 90, Painter::Icon, kIconDining, kSeeThrough, "store furniture chooser \"Dining Room\"", "nothing"},
    {"toys_icon.png", 100, 90, Painter::Icon, kIconTeddy, kSeeThrough, "store furniture chooser \"Toys\"", "nothing"},
    {"outdoors_icon.png", 100, 90, Painter::Icon, kIconTree, kSeeThrough, "store furniture chooser \"Outdoors\"", "nothing"},
    {"sale_icon.png", 100, 90, Painter::Icon, kIconSaleTag, kSeeThrough, "store furniture chooser \"On Sale\"", "nothing"},
    {"bedroom_icon.png", 100, 90, Painter::Icon, kIconBed, kSeeThrough, "store furniture chooser \"Bedroom\"", "nothing"},
    {"touchToSelectButton.png", 237, 40, Painter::TouchPlate, 0, kSeeThrough, "HUD, while nobody is selected, at (4, 686): alone on the bar's plain corner (no portrait frame or name field is drawn then), between the bar's rim and Action's field (x 240)", "\"Touch to select...\", white 24B, at (14, 13)"},
    // --- dialogs and their controls ------------------------------------------------------------------------------
    {"OrangeDlgTileGrid.png", 33, 32, Painter::DialogTiles, 0, kSeeThrough, "every game dialog's frame (styles 0 and 2), nine tiles; the frame covers the dialog's rectangle, the insets (12 right, 18 below) stay clear", "white text on the inside, from 7 px in; green for the current player"},
    {"dlgemailgrid.png", 33, 32, Painter::DialogTiles, 1, kSeeThrough, "letters, mail events and the clinic's letter (style 1), nine tiles; the insets stay clear", "blue (5, 76, 128) or black text on the inside"},
    {"VD_btn_left.png", 36, 36, Painter::PageArrow, 0, kSeeThrough, "villager page: previous villager at (50, 138)", "nothing"},
    {"VD_btn_right.png", 36, 36, Painter::PageArrow, 1, kSeeThrough, "villager page: next villager at (239, 138)", "nothing"},
    {"radioblank.png", 32, 32, Painter::Radio, 0, kSeeThrough, "options dialog: an unchosen answer (hit as 32 x 32)", "nothing"},
    {"radioselected.png", 32, 32, Painter::Radio, 1, kSeeThrough, "options dialog: the chosen answer", "nothing"},
    {"CheckboxStrip.png", 24, 24, Painter::CheckBox, 0, kSeeThrough, "options dialog: the four song boxes (off, on)", "nothing; the number is written 16 px left"},
    {"checkmark.png", 24, 24, Painter::CheckBox, 1, kSeeThrough | kUnused, "no screen", "nothing"},
    {"WideSlider2.png", 292, 32, Painter::Slider, 0, kSeeThrough, "options dialog: volume track at content x 240", "the handle, 244..507"},
    {"sliderhandle.png", 22, 32, Painter::Knob, 0, kSeeThrough, "options dialog: the volume handle", "nothing"},
    {"StatusBarSliceB.png", 290, 33, Painter::BarBody, 0, kUnused, "held by the status bars, never drawn", "nothing"},
    {"StatusBarSliceR.png", 290, 33, Painter::BarBody, 1, kUnused, "held by the status bars, never drawn", "nothing"},
    {"LoadColor.png", 400, 24, Painter::BarBody, 0, kUnused, "no screen", "nothing"},
    {"focus_circle.png", 68, 40, Painter::Ring, 0, kSeeThrough | kUnused, "no screen", "nothing"},
    {"arrowglow.png", 48, 48, Painter::ArrowGlow, 2, kSeeThrough, "tip dialog: arrow pointing up at its target", "nothing"},
    {"arrowglowdown.png", 48, 48, Painter::ArrowGlow, 3, kSeeThrough, "tip dialog: arrow pointing down", "nothing"},
    {"arrowleftglow.png", 48, 48, Painter::ArrowGlow, 0, kSeeThrough, "tip dialog: arrow pointing left", "nothing"},
    {"arrowrightglow.png", 48, 48, Painter::ArrowGlow, 1, kSeeThrough, "tip dialog: arrow pointing right", "nothing"},
    {"empty1.png", 8, 8, Painter::Invisible, 0, kSeeThrough | kUnused, "no screen", "nothing"},
    // --- full pages ----------------------------------------------------------------------------------------------
    {"kh2_boxshot.jpg", 1024, 768, Painter::TitleScreen, 0, 0, "main menu, the whole screen", "Play (384, 373), Start Over (436, 416), Manage Games (centred, 460), Quit (436, 507); version and notice at y 748"},
    {"kivLogo.png", 180, 180, Painter::Logo, 0, kSeeThrough, "loading screen: bottom right at (834, 568)", "nothing"},
    {"logo1.png", 480, 200, Painter::Logo, 1, kSeeThrough | kUnused, "no screen", "nothing"},
    {"small_logo.png", 200, 84, Painter::Logo, 1, kSeeThrough | kUnused, "no screen", "nothing"},
    {"loading.jpg", 1024, 768, Painter::LoadingScreen, 0, 0, "loading screen, the whole screen", "the bar at (375, 500), \"Loading...\" and a tip in blue"},
    {"Hill.jpg", 1024, 768, Painter::StoryHill, 0, 0, "introduction page 2, fading in", "two white lines centred at x 249, y 130 and 154; \"Click anywhere...\""},
    {"House.jpg", 1024, 768, Painter::StoryHouse, 0, 0, "introduction page 3, crossfading from the hill", "white lines at (801, 41), (400, 618), (400, 642); the OK button"},
    {"adoptbg.jpg", 1024, 768, Painter::Certificate, 0, 0, "adoption certificate, the whole screen", "titles and rows in brown (133, 66, 64), the status line (the screen draws its ribbon), the portrait at feet (235, 410), Adopt and Try Again"},
    {"dating_bg.jpg", 1024, 768, Painter::Proposal, 0, 0, "marriage proposal, the whole screen", "titles and rows in brown (133, 66, 64), the portrait at feet (205, 425), Marry and Reject"},
    {"VD_BG_2.jpg", 1024, 768, Painter::VillagerPage, 0, 0, "villager page, the whole screen", "labels in four tints, white values, five meters at x 617, the portrait at feet (168, 253); the sort badges carry their captions"},
    {"upgradeMeButton.png", 90, 90, Painter::UpgradeBadge, 0, kSeeThrough, "villager page top-left (0, 0); a press opens the villager's upgrades", "nothing"},
    {"awards_bg.jpg", 1024, 768, Painter::StoreBoard, 0, 0, "store and goals, the whole screen; rows from y 85 in x 40..982", "the title in white at (512, 35); the rows; the empty-list text at (512, 281)"},
    {"ScrollingStoreItemBox.png", 922, 110, Painter::StoreRow, 0, kSeeThrough, "store: one row box at (list left + 8, row y), rows 114 apart", "the picture in (2..144, 5..108); the name and price in white 32B, a sale's word in gold 24B after the name, the description in white 24B"},
    {"getMoreCoinsScrollShadow.png", 920, 24, Painter::ScrollShade, 0, kSeeThrough, "store: over the list's top at (50, 85)", "nothing"},
    {"main_no-comm.png", 181, 58, Painter::ButtonPlate, 0, kSeeThrough, "the plate under Done (and Back) at the bottom left of the pages", "the Done button"},
    {"achievement_box.png", 928, 62, Painter::GoalCard, 0, kSeeThrough, "goals: one card at (48, row y), rows 66 apart", "title and description in white, centred at x 359; the progress well at (672, 14)"},
    {"achievement_complete_box.png", 928, 62, Painter::GoalCard, 1, kSeeThrough, "goals: a reached goal's card", "title and description in white; \"COMPLETED!\" centred at x 743"},
    {"achievement_progress_box.png", 226, 29, Painter::ProgressWell, 0, kSeeThrough, "goals: the progress well at (card x + 672, y + 14)", "the orange fill from (2, 2), 222 x 25; \"n of m\" in white centred at x 113"},
    {"locked.png", 28, 44, Painter::Lock, 0, kSeeThrough, "store: a locked item's padlock at (row x + 122, y + 62), inside the picture tile (x + 10..x + 152), frame = generation - 2", "nothing; the frame's own number is the generation that unlocks it"},
    {"checkmark_red.png", 64, 64, Painter::RedTick, 0, kSeeThrough, "store: sold out or owned, centred on the row's picture (81, 56)", "nothing"},
    {"onsale.png", 64, 64, Painter::Icon, kIconSaleTag, kSeeThrough | kUnused, "no screen", "nothing"},
    {"money_console.png", 220, 60, Painter::MoneyPlate, 1, kSeeThrough | kUnused, "no screen", "nothing"},
    // --- the house screen ------------------------------------------------------------------------------------------
    {"main_BG_ws.png", 1024, 140, Painter::Hud, 0, kSeeThrough, "house: the bottom bar at (0, 628); the coins beside the Bank sign; the balance on its plain ground, clear of its rim; its corner left of Action's field is plain", "status line, the portrait's frame and the name's field while a villager is selected, the job, Action and Status, the balance; Menu, Store, Decor and Bank"},
    {"mainToolTray_ws.png", 72, 668, Painter::ToolTray, 0, kSeeThrough, "house: the tool tray down the left edge at (0, -6); nine slots of 73 px", "the items, centred at (36, 48 + 73 i)"},
    // --- the collection ----------------------------------------------------------------------------------------------
    {"collection_bg.jpg", 1024, 768, Painter::CollectionRoom, 0, 0, "collection, the whole screen", "a case and its plate, the arrows, the status text"},
    {"collection-all_arrowleft.png", 44, 96, Painter::PageArrow, 2, kSeeThrough, "collection: the previous set at (23, 336)", "nothing"},
    {"collection-all_arrowright.png", 44, 96, Painter::PageArrow, 3, kSeeThrough, "collection: the next set at (958, 336)", "nothing"},
    {"collection_dash.png", 181, 48, Painter::ButtonPlate, 1, kSeeThrough, "collection: under Done at (0, 720), as wide as the plate under Done on the other pages", "the Done button"},
    {"collection_comm.png", 500, 52, Painter::Invisible, 0, kSeeThrough, "collection: at (252, 716), clear: the floor shows there while nothing is pointed at", "the status text, white 24B, centred at x 250, y 29, on the floor beneath"},
    {"collection-all_button.png", 140, 40, Painter::Button, kFaceTeal, kSeeThrough | kUnused, "no screen", "nothing"},
    {"collection-insects_frame2.png", 816, 530, Painter::CollectionCase, 0, kSeeThrough, "collection, bugs: the case at (104, 13), centred between the arrows", "each found bug at its place and its pin"},
    {"collection-insects_dialog.png", 250, 70, Painter::CollectionPlate, 0, kSeeThrough, "collection, bugs: the count plate at (355, 566)", "\"Bugs:\" right-aligned at x 136, y 32; the count at (149, 34)"},
    {"collection-insects_pin1.png", 16, 16, Painter::Pin, 0, kSeeThrough, "collection, bugs: a pin", "nothing"},
    {"collection-insects_pin2.png", 16, 16, Painter::Pin, 1, kSeeThrough, "collection, bugs: a pin", "nothing"},
    {"collection-insects_pin3.png", 16, 16, Painter::Pin, 2, kSeeThrough, "collection, bugs: a pin", "nothing"},
    {"collection-insects_pin4.png", 16, 16, Painter::Pin, 3, kSeeThrough, "collection, bugs: a pin", "nothing"},
    {"collection-insects_fly2.png", 80, 80, Painter::PieceInsect, 0, kSeeThrough, "collection, bugs: piece at (182, 119)", "its pin"},
    {"collection-insects_pincherbug2.png", 80, 80, Painter::PieceInsect, 1, kSeeThrough, "collection, bugs: piece at (291, 119)", "its pin"},
    {"collection-insects_scorpion2.png", 80, 80, Painter::PieceInsect, 2, kSeeThrough, "collection, bugs: piece at (419, 125)", "its pin"},
    {"collection-insects_redbug2.png", 80, 80, Painter::PieceInsect, 3, kSeeThrough, "collection, bugs: piece at (545, 119)", "its pin"},
    {"collection-insects_greybeetle2.png", 80, 80, Painter::PieceInsect, 4, kSeeThrough, "collection, bugs: piece at (645, 124)", "its pin"},
    {"collection-insects_ladybug2.png", 80, 80, Painter::PieceInsect, 5, kSeeThrough, "collection, bugs: piece at (758, 135)", "its pin"},
    {"collection-insects_butterfly2.png", 80, 80, Painter::PieceInsect, 6, kSeeThrough, "collection, bugs: piece at (321, 304)", "its pin"},
    {"collection-insects_cricket2.png", 80, 80, Painter::PieceInsect, 7, kSeeThrough, "collection, bugs: piece at (406, 289)", "its pin"},
    {"collection-insects_dragonfly2.png", 80, 80, Painter::PieceInsect, 8, kSeeThrough, "collection, bugs: piece at (557, 284)", "its pin"},
    {"collection-insects_leafbug2.png", 80, 80, Painter::PieceInsect, 9, kSeeThrough, "collection, bugs: piece at (201, 418)", "its pin"},
    {"collection-insects_spider2.png", 80, 80, Painter::PieceInsect, 10, kSeeThrough, "collection, bugs: piece at (394, 413)", "its pin"},
    {"collection-insects_greenbug2.png", 80, 80, Painter::PieceInsect, 11, kSeeThrough, "collection, bugs: piece at (673, 440)", "its pin"},
    {"collection-leaves_frame2.png", 864, 656, Painter::CollectionCase, 1, kSeeThrough, "collection, leaves and nuts: the board at (80, 0), centred between the arrows, its first 13 rows clear", "each found leaf at its place"},
    {"collection-leaves_dialog.png", 300, 44, Painter::CollectionPlate, 1, kSeeThrough, "collection, leaves and nuts: the count plate at (340, 95)", "\"Leaves & Nuts:\" right-aligned at x 195, y 12; the count at (206, 12)"},
    {"collection-leaves_leaf6.png", 80, 80, Painter::PieceLeaf, 0, kSeeThrough, "collection, leaves: piece at (205, 216)", "nothing"},
    {"collection-leaves_leaf1.png", 80, 80, Painter::PieceLeaf, 1, kSeeThrough, "collection, leaves: piece at (371, 197)", "nothing"},
    {"collection-leaves_leaf7.png", 80, 80, Painter::PieceLeaf, 2, kSeeThrough, "collection, leaves: piece at (549, 205)", "nothing"},
    {"collection-leaves_leaf8.png", 80, 80, Painter::PieceLeaf, 3, kSeeThrough, "collection, leaves: piece at (711, 195)", "nothing"},
    {"collection-leaves_leaf10.png", 80, 80, Painter::PieceLeaf, 4, kSeeThrough, "collection, leaves: piece at (190, 357)", "nothing"},
    {"collection-leaves_leaf5.png", 80, 80, Painter::PieceLeaf, 5, kSeeThrough, "collection, leaves: piece at (382, 368)", "nothing"},
    {"collection-leaves_leaf11.png", 80, 80, Painter::PieceLeaf, 6, kSeeThrough, "collection, leaves: piece at (545, 370)", "nothing"},
    {"collection-leaves_leaf2.png", 80, 80, Painter::PieceLeaf, 7, kSeeThrough, "collection, leaves: piece at (728, 370)", "nothing"},
    {"collection-leaves_leaf4.png", 80, 80, Painter::PieceLeaf, 8, kSeeThrough, "collection, nuts: piece at (215, 545)", "nothing"},
    {"collection-leaves_leaf12.png", 80, 80, Painter::PieceLeaf, 9, kSeeThrough, "collection, nuts: piece at (376, 531)", "nothing"},
    {"collection-leaves_leaf3.png", 80, 80, Painter::PieceLeaf, 10, kSeeThrough, "collection, nuts: piece at (543, 539)", "nothing"},
    {"collection-leaves_leaf9.png", 80, 80, Painter::PieceLeaf, 11, kSeeThrough, "collection, nuts: piece at (732, 545)", "nothing"},
    {"collection-fossils_emptyframe.png", 852, 560, Painter::CollectionCase, 2, kSeeThrough, "collection, bones: the dig with the skeleton's outline at (86, 0), centred between the arrows, its first 13 rows clear", "each found bone at its place"},
    {"collection-fossils_dialog.png", 230, 44, Painter::CollectionPlate, 2, kSeeThrough, "collection, bones: the count plate at (173, 607)", "\"Bones:\" right-aligned at x 113, y 12; the count at (128, 12)"},
    {"fossil_mound.png", 80, 40, Painter::BoneMound, 0, kSeeThrough, "house: a bone lying in the garden at (x - 20, y - 20)", "nothing"},
    {"fossil1.png", 80, 80, Painter::PieceBone, 0, kSeeThrough, "collection, bones: the skull at (285, 203)", "nothing"},
    {"fossil2.png", 80, 80, Painter::PieceBone, 1, kSeeThrough, "collection, bones: piece at (466, 222)", "nothing"},
    {"fossil3.png", 80, 80, Painter::PieceBone, 2, kSeeThrough, "collection, bones: piece at (605, 230)", "nothing"},
    {"fossil4.png", 80, 80, Painter::PieceBone, 3, kSeeThrough, "collection, bones: piece at (630, 345)", "nothing"},
    {"fossil5.png", 80, 80, Painter::PieceBone, 4, kSeeThrough, "collection, bones: piece at (567, 386)", "nothing"},
    {"fossil6.png", 80, 80, Painter::PieceBone, 5, kSeeThrough, "collection, bones: piece at (599, 406)", "nothing"},
    {"fossil7.png", 80, 80, Painter::PieceBone, 6, kSeeThrough, "collection, bones: piece at (525, 412)", "nothing"},
    {"fossil8.png", 80, 80, Painter::PieceBone, 7, kSeeThrough, "collection, bones: piece at (465, 425)", "nothing"},
    {"fossil9.png", 80, 80, Painter::PieceBone, 8, kSeeThrough, "collection, bones: piece at (493, 447)", "nothing"},
    {"fossil10.png", 80, 80, Painter::PieceBone, 9, kSeeThrough, "collection, bones: piece at (438, 361)", "nothing"},
    {"fossil11.png", 80, 80, Painter::PieceBone, 10, kSeeThrough, "collection, bones: piece at (326, 324)", "nothing"},
    {"fossil12.png", 80, 80, Painter::PieceBone, 11, kSeeThrough, "collection, bones: piece at (341, 279)", "nothing"},
    // --- the family tree -----------------------------------------------------------------------------------------------
    {"familytree_bg.jpg", 1024, 768, Painter::FamilyBoard, 0, 0, "family tree, the whole screen; rows in x 93..960 from y 187, under the felt's top edge at 176; the title's plate centred on x 499", "titles in white at (499, 40), (499, 66); frames, portraits, white names, connectors"},
    {"familytree_parentframe.png", 104, 80, Painter::ParentFrame, 0, kSeeThrough, "family tree: a parent's frame at (box - 8, box - 2), no taller than the box (78) + 2; its window the tree clips the portrait to, (33..95, 9..72), its rim round it", "the portrait; the name right of the frame"},
    {"familytree_childframe.png", 92, 84, Painter::ChildFrame, 0, kSeeThrough, "family tree: a child's frame at (box - 14, box - 8); its window the tree clips the portrait to, (27..65, 8..50), its rim round it", "the portrait; the name, white 24B, centred at (46, 59) on the felt below"},
    {"familytree_scrollknob_top.png", 41, 10, Painter::TreeKnob, 0, kSeeThrough, "family tree: the knob's top at (969, knob top)", "nothing"},
    {"familytree_scrollknob_mid.png", 41, 8, Painter::TreeKnob, 1, kSeeThrough, "family tree: the knob's middle, repeated", "nothing"},
    {"familytree_scrollknob_btm.png", 41, 10, Painter::TreeKnob, 2, kSeeThrough, "family tree: the knob's bottom", "nothing"},
    {"familytree_slidertrack.png", 21, 510, Painter::TreeTrack, 0, kSeeThrough, "family tree: the scroll track at (979, 212)", "the knob"},
    {"arrowup.png", 28, 28, Painter::Arrow, 2, kSeeThrough | kUnused, "no screen", "nothing"},
    {"arrowdown.png", 28, 28, Painter::Arrow, 3, kSeeThrough | kUnused, "no screen", "nothing"},
    {"verticalslidertrack.png", 16, 300, Painter::TreeTrack, 1, kSeeThrough | kUnused, "no screen", "nothing"},
    // --- life events -----------------------------------------------------------------------------------------------------
    {"wedding.jpg", 390, 240, Painter::LifeEvent, 0, 0, "wedding letter: the picture between its title and text, low enough that the letter ends above the HUD's bar", "nothing"},
    {"birth.jpg", 390, 240, Painter::LifeEvent, 1, 0, "birth letter", "nothing"},
    {"death.jpg", 390, 240, Painter::LifeEvent, 2, 0, "in-memory letter", "nothing"},
    {"promotion.jpg", 390, 240, Painter::LifeEvent, 3, 0, "promotion letter", "nothing"},
    {"college.jpg", 390, 240, Painter::LifeEvent, 4, 0, "graduation letter", "nothing"},
    // --- items, catalogue and mail -------------------------------------------------------------------------------------
    {"InventoryItems.png", 56, 56, Painter::ItemIcons, 0, kSeeThrough, "tool tray slots and the store: item n's icons at cells 2k - 2 (in the tray) and 2k - 1 (dragged out), k = n below 24, else n - 4", "nothing"},
    {"home_grid.png", 88, 88, Painter::HomeIcons, 0, kSeeThrough, "store: upgrade n's picture at cell n - 225, centred in the row's picture", "the red tick or the padlock"},
    {"email_anim.png", 48, 40, Painter::MailIcon, 0, kSeeThrough, "house: the envelope over the computer (floating animation 29)", "nothing"},
    {"email_big_anim.png", 64, 52, Painter::MailIcon, 1, kSeeThrough, "house: the mail notice at the screen's top right (floating animation 30)", "nothing"},
    {"carrying.png", 30, 30, Painter::Prop, 0, kSeeThrough, "house: what a picked-up villager drops (floating animation 12)", "nothing"},
    {"collectables_small.png", 24, 24, Painter::Prop, 1, kSeeThrough, "house: collectables lying about (strip frame = kind - 79)", "nothing"},
    // --- the house world's effects ----------------------------------------------------------------------------------------
    {"waves_proto.png", 96, 48, Painter::Waves, 0, kSeeThrough, "house: a splash (floating animation 0)", "nothing"},
    {"yellow_sparkle.png", 48, 48, Painter::Sparkle, 1, kSeeThrough, "house: sparkles (floating animation 2)", "nothing"},
    {"sparklestrip2.png", 48, 48, Painter::Sparkle, 0, kSeeThrough, "house: praise sparkles (floating animation 3)", "nothing"},
    {"sparklestrip.png", 48, 48, Painter::Sparkle, 0, kSeeThrough, "house: praise sparkles (floating animation 4)", "nothing"},
    {"dust2.png", 48, 48, Painter::Puff, 1, kSeeThrough, "house: dust where a villager lands (floating animation 5)", "nothing"},
    {"algae.png", 32, 32, Painter::Leaf, 0, kSeeThrough, "house: weed killer (floating animation 6)", "nothing"},
    {"rainbow.png", 64, 40, Painter::Sparkle, 0, kSeeThrough, "house: a heart of praise (floating animation 7)", "nothing"},
    {"bubble.png", 32, 32, Painter::Rising, 0, kSeeThrough, "house: a bubble (floating animation 8)", "nothing"},
    {"bubbles1.png", 32, 32, Painter::Rising, 0, kSeeThrough, "house: bubbles from the bubble maker", "nothing"},
    {"bubbles2.png", 32, 32, Painter::Rising, 0, kSeeThrough, "house: bubbles from the bubble maker", "nothing"},
    {"candlestrip.png", 24, 40, Painter::Sparkle, 1, kSeeThrough, "house: a candle's flame (floating animation 9)", "nothing"},
    {"petalstrip.png", 16, 16, Painter::Leaf, 1, kSeeThrough, "house: petals (floating animation 10)", "nothing"},
    {"foam.png", 40, 40, Painter::Rising, 0, kSeeThrough, "house: foam (floating animation 11)", "nothing"},
    {"spray.png", 48, 48, Painter::Drops, 0, kSeeThrough | kUnused, "no screen", "nothing"},
    {"spray_Grid_red.png", 48, 48, Painter::Drops, 1, kSeeThrough, "house: the scolding spray (floating animation 13)", "nothing"},
    {"sharp_sparkle.png", 48, 48, Painter::Sparkle, 0, kSeeThrough, "house: a sparkle (floating animation 14)", "nothing"},
    {"water_spray_anim.png", 48, 48, Painter::Drops, 0, kSeeThrough, "house: water spray (floating animation 31)", "nothing"},
    {"faucet_water_anim.png", 48, 64, Painter::Drops, 0, kSeeThrough, "house: a running tap (floating animation 32)", "nothing"},
    {"boiling_water_anim.png", 48, 48, Painter::Rising, 0, kSeeThrough, "house: a boiling pot (floating animation 33)", "nothing"},
    {"salad_anim.png", 48, 48, Painter::Leaf, 2, kSeeThrough, "house: a salad being made (floating animation 34)", "nothing"},
    {"sawdust_anim.png", 48, 48, Painter::Puff, 1, kSeeThrough, "house: sawdust (floating animation 35)", "nothing"},
    {"shower_anim.png", 48, 64, Painter::Drops, 0, kSeeThrough, "house: the shower (floating animation 36)", "nothing"},
    {"steam_anim.png", 48, 64, Painter::Puff, 0, kSeeThrough, "house: steam (floating animation 37)", "nothing"},
    {"dripping_water.png", 24, 48, Painter::Drops, 0, kSeeThrough, "house: a dripping pipe (floating animation 38)", "nothing"},
    {"blurry_sparkle.png", 48, 48, Painter::Sparkle, 0, kSeeThrough, "house: a soft sparkle (floating animation 15)", "nothing"},
    {"footprints.png", 24, 24, Painter::Foot, 0, kSeeThrough, "house: muddy footprints (floating animation 17)", "nothing"},
    {"raindrops.png", 8, 16, Painter::Rain, 0, kSeeThrough, "house: rain (floating animation 18)", "nothing"},
    {"smokestriplight.png", 48, 64, Painter::Puff, 0, kSeeThrough, "house: smoke (floating animations 19 and 43)", "nothing"},
    {"smokestriplightLg.png", 48, 64, Painter::Puff, 0, kSeeThrough, "house: thick smoke", "nothing"},
    {"roachstrip1.png", 24, 24, Painter::Insect, 4, kSeeThrough, "house: a roach (floating animation 44)", "nothing"},
    {"reefFish1.png", 48, 32, Painter::Fish, 0, kSeeThrough, "house: fish in the tank (floating animation 20)", "nothing"},
    {"reefFish2.png", 48, 32, Painter::Fish, 1, kSeeThrough, "house: fish in the tank (floating animation 21)", "nothing"},
    {"reefFish3.png", 48, 32, Painter::Fish, 2, kSeeThrough, "house: fish in the tank (floating animation 22)", "nothing"},
    {"beestriplarge_final2.png", 32, 32, Painter::Insect, 6, kSeeThrough, "house: bees (floating animation 23)", "nothing"},
    {"bubblestrip.png", 32, 32, Painter::Rising, 0, kSeeThrough, "house: bubbles (floating animation 24)", "nothing"},
    {"peep_shadow1.png", 68, 40, Painter::Shadow, 0, kSeeThrough, "house: a villager's shadow", "nothing"},
    {"ripple.png", 64, 32, Painter::Waves, 0, kSeeThrough, "house: ripples on the water", "nothing"},
    {"sunbeam.png", 200, 300, Painter::LightMask, 1, kSeeThrough, "house: sunbeams", "nothing"},
    {"map_fog.png", 256, 256, Painter::Shadow, 3, kSeeThrough, "house: fog banks", "nothing"},
    {"snowflake.png", 12, 12, Painter::Snow, 0, kSeeThrough, "house: snow", "nothing"},
    {"hailstone.png", 8, 8, Painter::Snow, 1, kSeeThrough, "house: hail", "nothing"},
    {"leaf1.png", 16, 16, Painter::Leaf, 5, kSeeThrough, "house: a falling leaf", "nothing"},
    {"leaf2.png", 16, 16, Painter::Leaf, 6, kSeeThrough, "house: a falling leaf", "nothing"},
    {"leaf3.png", 16, 16, Painter::Leaf, 7, kSeeThrough, "house: a falling leaf", "nothing"},
    {"bird.png", 48, 40, Painter::Bird, 0, kSeeThrough, "house: a bird", "nothing"},
    {"bird_shadow.png", 32, 16, Painter::Shadow, 0, kSeeThrough, "house: a bird's shadow", "nothing"},
    {"dragonflies.png", 40, 40, Painter::Flutter, 0, kSeeThrough, "house: dragonflies", "nothing"},
    {"butterflygreen.png", 32, 32, Painter::Flutter, 1, kSeeThrough, "house and main menu: butterflies", "nothing"},
    {"hummingbirdstrip.png", 40, 40, Painter::Bird, 1, kSeeThrough, "house: a hummingbird", "nothing"},
    {"ball_shadow.png", 32, 16, Painter::Shadow, 0, kSeeThrough, "house: the thrown ball's shadow", "nothing"},
};

// What a screen writes over a picture: the text's box in the picture's first frame, its
// colour and the game font (0 Segoe24, 1 Segoe24Bold, 2 Segoe32Bold, 3 Segoe36Bold). The
// ground under a box is plain (no words of its own) and reads at 4.5 : 1 or better.
// file, x, y, w, h, red, green, blue, font, text
struct CensusText {
    // May name a row of kCensus or of kNamedPictures, and may repeat, one row for each text.
    // btn_red.png and btn_green.png appear once with white text and once with black, so their
    // faces must suit both. By the usual luminance formula, 4.5 : 1 under white needs a luminance
    // of at most about 0.183, and under black at least 0.175. That leaves a very narrow band, and
    // a slightly lighter or darker face fails one of the two.
    const char* file;
    // Counted from the picture's own top left corner, so take off the place where the picture is
    // drawn. The house bar is drawn at y 628, so the balance box at y 98 is at 726 on the screen,
    // and it ends at x 900 + 115 = 1015. In a strip the box refers to the first frame alone, so
    // the later frames need the same plain ground if text is written on them too.
    int16_t x, y, w, h;
    // The colour the game writes with, not one the generator paints. It has to follow the game's
    // code, since a contrast measured with another colour proves nothing. The brown (133, 66, 64)
    // of the adoption and proposal pages is also quoted in the over text of their census rows.
    uint8_t r, g, b;
    // The font goes with the line height in most boxes: 19 for fonts 0 and 1, 26 for 2 and 29 for
    // 3. Boxes of several lines add up from it. The hill's two lines start at 130 and 154, so the
    // box is 24 + 29 = 53 high, and the store's three description lines take 3 * 19 = 57. Changing
    // the font therefore means changing the height as well.
    int8_t font;
    // Names what is written, as a sample or a list, and is not a string the game looks up. Where a
    // button carries different labels the box is sized for the widest of them, so a longer label
    // needs a wider box and perhaps a wider button.
    const char* text;
};

constexpr CensusText kCensusText[] = {
    // buttons: the widest label each carries, centred
    {"btn_orange.png", 22, 0, 108, 29, 255, 255, 255, 3, "Done, Menu, Quit, OK, Adopt, Try Again"},
    {"btn_green.png", 26, 0, 100, 29, 255, 255, 255, 3, "OK, Store, Skip All, Continue"},
    {"btn_red.png", 26, 0, 100, 29, 255, 255, 255, 3, "Cancel, No, Marry, Reject, Not Yet"},
    // the code dialog's answers: OK on the red button and Cancel on the green, in black 24
    {"btn_red.png", 26, 0, 100, 29, 0, 0, 0, 0, "OK, in the code dialog"},
    {"btn_green.png", 26, 0, 100, 29, 0, 0, 0, 0, "Cancel, in the code dialog"},
    {"btn_purple.png", 43, 0, 66, 29, 255, 255, 255, 3, "Decor"},
    {"btn_blue.png", 11, 3, 178, 29, 255, 255, 255, 3, "New Generation, Manage Games"},
    {"btn_orange-big.png", 78, 5, 100, 29, 255, 255, 255, 3, "Play, Continue"},
    {"btn_greenlong.png", 19, 5, 114, 26, 255, 255, 255, 2, "Start Over"},
    {"ultra_wide_button.png", 20, 9, 380, 26, 255, 255, 255, 2, "an answer"},
    {"invisibleBankButton.png", 84, 15, 52, 28, 255, 255, 255, 3, "Bank's capitals, on the HUD (rows 19..32) and in the store (25..38), and 4 rows round them"},
    {"BankButtonLabel.png", 60, 9, 118, 19, 255, 255, 255, 1, "the balance"},
    {"touchToSelectButton.png", 14, 13, 148, 19, 255, 255, 255, 1, "Touch to select..."},
    {"decorModeTab.png", 379, 21, 98, 29, 255, 255, 255, 3, "Decorate"},
    // the house's bar (its top at y 628)
    {"main_BG_ws.png", 173, 5, 700, 19, 255, 255, 255, 1, "the status line"},
    {"HudNameField.png", 11, 5, 180, 19, 5, 76, 128, 1, "the name and age"},
    {"NameFieldBox.png", 6, 4, 356, 26, 255, 255, 255, 2, "the player's name, as wide as the field"},
    {"CodeFieldBox.png", 10, 4, 301, 20, 255, 255, 255, 0, "a code of 20 of the widest letter (300 pixels), then the caret"},
    {"main_BG_ws.png", 55, 61, 180, 16, 5, 76, 128, 1, "the job"},
    {"main_BG_ws.png", 247, 36, 80, 19, 0, 0, 0, 1, "Action"},
    {"main_BG_ws.png", 258, 62, 276, 19, 5, 76, 128, 1, "what the villager does"},
    {"main_BG_ws.png", 594, 36, 80, 19, 0, 0, 0, 1, "Status"},
    {"main_BG_ws.png", 600, 62, 206, 19, 5, 76, 128, 1, "how the villager feels"},
    {"main_BG_ws.png", 900, 98, 115, 19, 0, 0, 0, 1, "the balance, ending at x 1015"},
    // main menu
    {"MenuNameBanner.png", 35, 8, 456, 26, 5, 76, 128, 2, "the player's name, 20 of the widest letter"},
    {"kh2_boxshot.jpg", 5, 748, 160, 19, 255, 255, 255, 0, "Version 1.1.1, KIV"},
    {"kh2_boxshot.jpg", 660, 748, 354, 19, 255, 255, 255, 0, "the notice"},
    // loading
    {"loading.jpg", 460, 550, 128, 19, 5, 76, 128, 0, "Loading..."},
    {"loading.jpg", 60, 338, 904, 26, 5, 76, 128, 2, "a tip"},
    // introduction
    {"Hill.jpg", 0, 130, 530, 53, 255, 255, 255, 3, "There are little people in here too..."},
    {"Hill.jpg", 795, 10, 229, 29, 51, 204, 204, 3, "Click anywhere..."},
    {"House.jpg", 571, 41, 453, 29, 255, 255, 255, 3, "Oh look! A big, broken house."},
    {"House.jpg", 0, 618, 800, 53, 255, 255, 255, 3, "Maybe with a little love and hard work it can be made..."},
    {"House.jpg", 795, 10, 229, 29, 51, 204, 204, 3, "Click anywhere..."},
    // adoption certificate
    {"adoptbg.jpg", 412, 70, 200, 26, 133, 66, 64, 2, "Kinhaven 2"},
    {"adoptbg.jpg", 352, 99, 320, 26, 133, 66, 64, 2, "Certificate of Adoption"},
    {"adoptbg.jpg", 392, 161, 240, 26, 133, 66, 64, 2, "CONGRATULATIONS"},
    {"adoptbg.jpg", 380, 230, 132, 114, 133, 66, 64, 2, "Name, Age, Gender"},
    {"adoptbg.jpg", 340, 372, 170, 202, 133, 66, 64, 2, "Profession .. Dislikes"},
    {"adoptbg.jpg", 530, 230, 424, 114, 133, 66, 64, 2, "name, age, gender"},
    {"adoptbg.jpg", 530, 372, 424, 202, 133, 66, 64, 2, "profession .. dislikes"},
    // marriage proposal
    {"dating_bg.jpg", 300, 114, 340, 45, 133, 66, 64, 0, "Kinhaven Matchmaking, Incoming Marriage Proposal"},
    {"dating_bg.jpg", 370, 234, 136, 368, 133, 66, 64, 0, "Name .. Dislikes"},
    {"dating_bg.jpg", 512, 234, 440, 368, 133, 66, 64, 2, "the suitor's name .. dislikes"},
    // villager page: labels right-aligned on the left column at 152 and the right at 598
    {"VD_BG_2.jpg", 20, 425, 132, 26, 216, 206, 197, 2, "Age"},
    {"VD_BG_2.jpg", 20, 493, 132, 26, 216, 206, 197, 2, "Gender"},
    {"VD_BG_2.jpg", 20, 566, 132, 26, 216, 206, 197, 2, "Married"},
    {"VD_BG_2.jpg", 20, 638, 132, 26, 216, 206, 197, 2, "Children"},
    {"VD_BG_2.jpg", 189, 425, 86, 26, 255, 255, 255, 2, "age"},
    {"VD_BG_2.jpg", 189, 493, 86, 26, 255, 255, 255, 2, "gender"},
    {"VD_BG_2.jpg", 189, 566, 86, 26, 255, 255, 255, 2, "married"},
    {"VD_BG_2.jpg", 189, 638, 86, 26, 255, 255, 255, 2, "children"},
    {"VD_BG_2.jpg", 420, 33, 178, 26, 232, 183, 187, 2, "Profession"},
    {"VD_BG_2.jpg", 420, 83, 178, 26, 232, 183, 187, 2, "Level"},
    {"VD_BG_2.jpg", 420, 136, 178, 26, 232, 183, 187, 2, "Salary"},
    {"VD_BG_2.jpg", 420, 187, 178, 26, 232, 183, 187, 2, "Progress"},
    {"VD_BG_2.jpg", 420, 281, 178, 26, 152, 188, 200, 2, "Happiness"},
    {"VD_BG_2.jpg", 420, 326, 178, 26, 152, 188, 200, 2, "Health"},
    {"VD_BG_2.jpg", 420, 375, 178, 26, 152, 188, 200, 2, "Fed"},
    {"VD_BG_2.jpg", 420, 430, 178, 26, 152, 188, 200, 2, "Energy"},
    {"VD_BG_2.jpg", 420, 577, 178, 26, 240, 210, 174, 2, "Likes"},
    {"VD_BG_2.jpg", 420, 633, 178, 26, 240, 210, 174, 2, "Dislikes"},
    {"VD_BG_2.jpg", 420, 677, 178, 26, 240, 210, 174, 2, "Wants kids?"},
    {"VD_BG_2.jpg", 626, 33, 380, 26, 255, 255, 255, 2, "the job"},
    {"VD_BG_2.jpg", 626, 83, 380, 26, 255, 255, 255, 2, "the level"},
    {"VD_BG_2.jpg", 626, 136, 380, 26, 255, 255, 255, 2, "the salary"},
    {"VD_BG_2.jpg", 626, 577, 380, 26, 255, 255, 255, 2, "likes"},
    {"VD_BG_2.jpg", 626, 633, 380, 26, 255, 255, 255, 2, "dislikes"},
    {"VD_BG_2.jpg", 626, 677, 380, 26, 255, 255, 255, 2, "wants kids"},
    {"VD_BG_2.jpg", 29, 310, 272, 19, 255, 255, 255, 0, "the villager's name"},
    // store and goals
    {"awards_bg.jpg", 262, 35, 500, 29, 255, 255, 255, 3, "the category's title; Goals"},
    {"awards_bg.jpg", 212, 281, 600, 19, 255, 255, 255, 1, "the empty flea market or sale"},
    {"ScrollingStoreItemBox.png", 157, 8, 560, 26, 255, 255, 255, 2, "the item's name"},
    {"ScrollingStoreItemBox.png", 157, 12, 560, 19, 255, 184, 56, 1, "50% Off! 4 pixels after the name"},
    {"ScrollingStoreItemBox.png", 750, 8, 130, 26, 255, 255, 255, 2, "Price: n"},
    {"ScrollingStoreItemBox.png", 157, 35, 716, 57, 255, 255, 255, 1, "the description, three lines"},
    {"achievement_box.png", 59, 4, 600, 26, 255, 255, 255, 2, "the goal's title"},
    {"achievement_box.png", 59, 33, 600, 19, 255, 255, 255, 1, "the goal's description"},
    {"achievement_complete_box.png", 59, 4, 600, 26, 255, 255, 255, 2, "the goal's title"},
    {"achievement_complete_box.png", 59, 33, 600, 19, 255, 255, 255, 1, "the goal's description"},
    {"achievement_complete_box.png", 668, 18, 150, 26, 255, 255, 255, 2, "COMPLETED!"},
    {"achievement_progress_box.png", 45, 4, 136, 19, 255, 255, 255, 1, "n of m"},
    // family tree
    {"familytree_bg.jpg", 379, 40, 240, 52, 255, 255, 255, 2, "Kinhaven 2, Family Tree"},
    {"familytree_bg.jpg", 300, 417, 452, 19, 255, 255, 255, 1, "No families have been started yet."},
    {"familytree_bg.jpg", 200, 200, 740, 500, 255, 255, 255, 1, "the names beside and under the frames"},
        // collection
    {"collection_bg.jpg", 10, 20, 60, 19, 255, 255, 255, 0, "two dots"},
    {"collection_bg.jpg", 272, 745, 460, 19, 255, 255, 255, 1, "how many of a tier are found, on the floor"},
    {"collection-insects_dialog.png", 88, 32, 48, 19, 255, 255, 255, 0, "Bugs:"},
    {"collection-insects_dialog.png", 149, 34, 80, 19, 255, 255, 255, 0, "5 of 12"},
    {"collection-leaves_dialog.png", 78, 12, 117, 19, 255, 255, 255, 0, "Leaves & Nuts:"},
    {"collection-leaves_dialog.png", 206, 12, 80, 19, 255, 255, 255, 0, "5 of 12"},
    {"collection-fossils_dialog.png", 60, 12, 53, 19, 255, 255, 255, 0, "Bones:"},
    {"collection-fossils_dialog.png", 128, 12, 80, 19, 255, 255, 255, 0, "5 of 12"},
};

// Words a picture carries of its own, written by the generator with the game's fonts: the
// words' box in the picture's first frame and their colour. They stand out from the ground
// beside them as the game's own texts do (the layout tests measure both).
// file, x, y, w, h, red, green, blue, text
struct CensusWords {
    // Joined to its picture by name, like CensusText, and again from either picture table:
    // SPLASH_BG.JPG and kivLogo.png come from different ones. These words are part of the
    // picture's pixels, so they change only when the pictures are generated again.
    const char* file;
    // Same convention as the text boxes: the picture's own pixels, with x + w and y + h as the
    // first column and row outside. TextsFitTheirPictures walks kCensusText alone, so when a box
    // is moved here, compare it with the picture's size yourself, as in 780 + 84 = 864 against
    // 1024 for "By health".
    int16_t x, y, w, h;
    // The villager page's own words are dark, (60, 44, 30), while the game's labels and values on
    // the same page are light. The badges under these words need a light ground, unlike the panels
    // round them, so one background colour cannot serve both.
    uint8_t r, g, b;
    // Unlike CensusText there is no font field here, so a change of wording or lettering in the
    // generator has to be matched by a newly measured box.
    const char* text;
};

// The three sort badges stand between two panels of the villager page: their words take rows 533
// to 553, after the needs panel ends at 260 + 220 = 480 and before the tastes panel starts at 564.
// The other words are centred in their pictures: 340 + 344 / 2 = 512 on the 1024 wide splash, and
// 40 + 100 / 2 = 90 on the 180 wide logo. Keep the middle where it is when a text grows.
constexpr CensusWords kCensusWords[] = {
    {"VD_BG_2.jpg", 330, 533, 64, 20, 60, 44, 30, "By age"},
    {"VD_BG_2.jpg", 556, 533, 76, 20, 60, 44, 30, "By order"},
    {"VD_BG_2.jpg", 780, 533, 84, 20, 60, 44, 30, "By health"},
    {"SPLASH_BG.JPG", 340, 506, 344, 20, 214, 224, 236, "A family to raise, a house to mend"},
    {"kivLogo.png", 40, 118, 100, 26, 255, 255, 255, "Kinhaven 2"},
};

// Panels a picture carries of its own: things apart painted into one backdrop, which keep
// clear of each other as drawn things do (the layout tests hold them apart). Each box takes
// in the panel's rim and its shadow.
// file, x, y, w, h, what
struct CensusPanel {
    // Only panels of the same file can be compared with each other, because the boxes are in that
    // picture's pixels. The rows so far all belong to the villager page.
    const char* file;
    // The box is the outermost extent of the panel, so a thicker rim or a longer shadow has to be
    // added here even though the face of the panel stays the same size. Two panels keep apart when
    // one ends, at x + w or y + h, before the other begins.
    int16_t x, y, w, h;
    const char* what;
};

// The right column shares x 408 and width 607, ending at 1015. Down it, the career panel ends at
// 18 + 220 = 238, 22 before the needs panel at 260, and that one ends at 480, 84 before the tastes
// panel, which leaves room for the sort badges. On the left the portrait panel ends at 62 + 290 =
// 352, 56 before the family panel. The text boxes of the page lie inside these panels, so move a
// panel and its rows in kCensusText together.
constexpr CensusPanel kCensusPanels[] = {
    {"VD_BG_2.jpg", 14, 62, 311, 290, "the portrait's"},
    {"VD_BG_2.jpg", 12, 408, 271, 284, "the family's"},
    {"VD_BG_2.jpg", 408, 18, 607, 220, "the career's"},
    {"VD_BG_2.jpg", 408, 260, 607, 220, "the needs'"},
    {"VD_BG_2.jpg", 408, 564, 607, 164, "the tastes'"},
};

// Pictures the game opens by file name rather than through the image table.
constexpr CensusRow kNamedPictures[] = {
    {"SPLASH_BG.JPG", 1024, 768, Painter::Splash, 0, 0, "splash: the whole screen for its first four seconds (a second to fourth picture would follow it; none is drawn)", "nothing; the start-up checks know the splash by its black corner (20, 20)"},
    {"HudPortraitFrame.png", 51, 62, Painter::Hud, 1, kSeeThrough, "house, while a villager is selected: round the portrait at (0, 657), over the name's field", "the portrait's blue (3..47, 4..55) and the villager in it"},
    {"HudNameField.png", 198, 27, Painter::Hud, 2, kSeeThrough, "house, while a villager is selected: the name's field at (44, 661), from under the portrait's frame to Action's field", "the name and age"},
    {"NameFieldBox.png", 368, 34, Painter::FieldBox, 0, kSeeThrough, "name dialog (384 x 206 as framed): round its name field, 6 left of it and 4 above, at (8, 96); 2 clear of the frame's rim", "the typed name, white, the default font (32B), centred, and the caret"},
    {"MenuNameBanner.png", 528, 44, Painter::NameBanner, 0, kSeeThrough, "main menu, while a family is in play: the ribbon under the player's name at (249, 299), centred on 512", "the player's name, centred"},
    {"CodeFieldBox.png", 320, 28, Painter::FieldBox, 0, kSeeThrough, "code dialog (417 x 302 as framed): centred on its code field, 4 above it, at (48, 116); clear of the frame's rim, the prompt and the buttons", "the typed code, white, the label font (24), centred, and the caret"},
};

// Worked out from the array, so a new row is counted without further editing. The division works
// here because kCensus is a real array; on a pointer it would give a meaningless number. The cast
// makes it an int, so that loops with an int index compare without mixing signed and unsigned.
// Rows of kNamedPictures are not included.
constexpr int kCensusRows = static_cast<int>(sizeof kCensus / sizeof kCensus[0]);
// Counts texts and not pictures, since one file can have many rows: the villager page alone has
// more than twenty.
constexpr int kCensusTexts = static_cast<int>(sizeof kCensusText / sizeof kCensusText[0]);

// Searches kCensus alone, from the top, and compares names exactly. A picture the game opens by
// file name is not found here, so a caller that may hold either kind asks FindNamedPicture next,
// as TextsFitTheirPictures does with its sorted tables. The result points into the constant table:
// it stays valid for the whole run and must not be deleted.
constexpr const CensusRow* FindCensusRow(std::string_view file) {
    // The reference matters: the function returns the address of r, and with a copy that would be
    // the address of a local that is gone after the return.
    for (const CensusRow& r : kCensus)
        if (file == r.file) return &r;
    // An unknown or empty name ends here, so check the result before reading the row.
    return nullptr;
}

// The counterpart of FindCensusRow for the few pictures that are not in the image table, with the
// same exact match and the same lifetime of the result. The tables are kept apart so that kCensus
// can be matched with the image table row for row; a picture added to the wrong one is not found
// by the function that is asked for it.
constexpr const CensusRow* FindNamedPicture(std::string_view file) {
    // Taken by reference for the same reason as in FindCensusRow, since the address of the element
    // is handed out.
    for (const CensusRow& r : kNamedPictures)
        if (file == r.file) return &r;
    // A name that stands in kCensus gives null here too, so null means "not a named picture" and
    // not "no such picture".
    return nullptr;
}

// A table's rows by file name, sorted, so that a lookup is a binary search: a linear one
// for every text takes more steps than clang lets a constant take.
struct CensusFile {
    // Built from the row's char pointer when the pair is made, which measures the string once. The
    // comparisons while sorting and searching then use the stored length.
    std::string_view file;
    // Points back to the row in the original table, so size and painter are reached without
    // copying them. It is null only in the key that FindSorted builds for its search.
    const CensusRow* row;
    // Orders by name alone and ignores row, which lets a key with a null row be compared with real
    // entries. The order is by character code, so capitals come before small letters:
    // "Pets_icon.png" sorts ahead of "bird.png". Sorting and searching both use this operator and
    // have to go on sharing one order, or the search misses entries that are there.
    constexpr bool operator<(const CensusFile& o) const { return file < o.file; }
};

// Takes the table by reference to an array, so that the compiler works out N from it; passed as a
// plain pointer the length would be lost. The table itself stays in its written order, and the
// result is a separate array of pairs. It also works for a table with repeated names, which
// FilesAreUnique relies on.
template <size_t N>
constexpr std::array<CensusFile, N> SortedByFile(const CensusRow (&rows)[N]) {
    // The braces give each pair an empty name and a null row before the loop fills it, so no
    // element is left without a value during constant evaluation.
    std::array<CensusFile, N> files{};
    // The address is that of the table's element and not of anything local, so the pairs stay
    // usable after this function has returned.
    for (size_t i = 0; i < N; ++i) files[i] = {rows[i].file, &rows[i]};
    // std::sort can run in a constant expression from C++20 on, which this header therefore needs.
    // It does not keep the order of equal names, so with duplicates it is open which row comes
    // first.
    std::sort(files.begin(), files.end());
    // Returned by value: the caller owns its sorted copy and should keep it while it searches,
    // since each call sorts again.
    return files;
}

// Expects an array in the order that SortedByFile makes; on an unsorted one the search can pass
// over a name that is present. Each step halves what is left, so doubling the table costs about
// one comparison more, while the linear finders would cost twice as many.
template <size_t N>
constexpr const CensusRow* FindSorted(const std::array<CensusFile, N>& files, std::string_view file) {
    // Finds the first entry whose name is not less than the one wanted. That is a place and not
    // yet a match. Asking for "hand_shut.png", which is not in kCensus, stops at "holeLG1.png",
    // the next name in the order.
    auto it = std::lower_bound(files.begin(), files.end(), CensusFile{file, nullptr});
    // The test against end has to come first, because a name beyond the last entry gives end,
    // which must not be read. The comparison of names then turns a mere neighbour into null, so
    // "hand_shut.png" does not come back as the row of "holeLG1.png".
    return it != files.end() && it->file == file ? it->row : nullptr;
}

// Every text lies inside its picture's first frame, and names a picture of the census.
constexpr bool TextsFitTheirPictures() {
    // Sorted once, ahead of the loop. Doing it for each text would multiply the steps of the
    // constant evaluation, which the compiler limits.
    const auto census = SortedByFile(kCensus);
    // The named pictures need an array of their own, since texts such as those of HudNameField.png
    // and CodeFieldBox.png belong to rows that kCensus does not have.
    const auto named = SortedByFile(kNamedPictures);
    // Checks the texts only; the boxes of kCensusWords and kCensusPanels are not part of this
    // loop. The order of kCensusText does not matter.
    for (const CensusText& t : kCensusText) {
        // The image table's rows are tried first, so if a name stood in both tables the size in
        // kCensus would decide.
        const CensusRow* r = FindSorted(census, t.file);
        // Runs only when the first search failed, and may leave r null once more; the next line
        // deals with that.
        if (!r) r = FindSorted(named, t.file);
        // The null test stands first so that r is not read when the file is unknown. A box may
        // touch the right and bottom edges but not cross them: on Hill.jpg 795 + 229 = 1024
        // passes, while moving the 108 wide box of the 152 wide btn_orange.png from x 22 to 45
        // gives 153 and fails. Empty boxes are refused as well. The sums are made as int, so two
        // int16_t values cannot overflow.
        if (!r || t.x < 0 || t.y < 0 || t.w <= 0 || t.h <= 0 || t.x + t.w > r->w || t.y + t.h > r->h) return false;
    }
    // Reached when no text failed. This says that the boxes fit, not that the ground under them is
    // plain or of good contrast, which can be seen only in the generated pictures.
    return true;
}
// Evaluated in each source that includes this header, so a bad box stops the build before a
// picture is painted. The message does not say which row is at fault; look first at the text rows
// just edited, and at the rows of any picture whose name or size has changed.
static_assert(TextsFitTheirPictures(), "a text box leaves its picture or names none");

// Two rows for one file would be a trap: FindCensusRow returns the first of them, so edits to the
// second would have no effect there, while the sorted search could give either one. A file is
// compared by its exact name, so two names that differ only in case count as different.
constexpr bool FilesAreUnique() {
    // Sorting puts equal names next to each other, so it is enough to compare neighbours. Without
    // it two rows of the same file far apart in the table would go unnoticed. Only kCensus is
    // looked at here, so a name repeated in kNamedPictures, or present in both tables, does not
    // trip this check.
    const auto files = SortedByFile(kCensus);
    // Looks for the first pair of neighbours with the same name; reaching end means there is none.
    // The lambda is needed because CensusFile has no operator==, and it compares the names only,
    // since the row pointers of two entries differ even when their files are the same.
    return std::adjacent_find(files.begin(), files.end(),
                              [](const CensusFile& a, const CensusFile& b) { return a.file == b.file; }) == files.end();
}
// When this fails after a picture was added, search kCensus for its name: the rows are grouped by
// screen, so the earlier one may stand in quite another group. A picture drawn on several screens
// keeps one row and lists the places in its where text, as btn_orange.png does.
static_assert(FilesAreUnique(), "a picture has two census rows");

}  // namespace artgen
