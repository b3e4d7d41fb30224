#pragma once
// The default house: one readable plan that the generator turns into the walk map
// (cmap.dat), the sixteen world tiles, the room overlays, the lamps and the waypoints.
// All coordinates are world pixels of the 2048 x 2048 house world; a rectangle is
// {x0, y0, x1, y1} with x1 and y1 exclusive.
//
// Every place the game names (HouseCensus.h) decided where the rooms, fixtures, spots and
// zones lie: the kitchen holds the groceries area and the table the family runs round,
// the bathroom's sinks sit under the tap water and the leak the game draws, and so on.

namespace house {

struct Rect {
    int x0, y0, x1, y1;
};

// Ground kinds of the walk map.
enum Ground : int {
    kKeep = 0,
    kGrass = 2,
    kDirt = 3,
    kShallow = 4,
    kWater = 5,
    kDeck = 6,
    kFloor = 7,
};

// The spot code that walls, fixtures and doorways carry, which no use point has: a
// standing object's body asks for ground without a spot (placement rule 3), so no object
// can be put down across a wall, into a fixture or in a door it would block. (A wall is
// blocked floor and a doorway open floor: only a spot or a kind tells them from the floor
// around them, and kinds have their own meanings.)
constexpr int kBuiltSpot = 255;

enum class Floor { Wood, Parquet, Carpet, Tile, KitchenTile, Concrete, Deck };

// The rooms of the house by what they are for; the census names the room each place
// belongs to with these.
enum class Place {
    Any,  // no room asked for
    Yard,
    Bathroom,
    SecondBathroom,
    Kitchen,
    DiningRoom,
    LivingRoom,
    MasterBedroom,
    KidsRoom,
    EastBedroom,
    WestBedroom,
    Laundry,
    FrontPorch,
    RearDeck,
    Den,
    FamilyRoom,
    Hallway,
    UpstairsHall,
    Corridor,
    Workshop,
    Object,  // a code only placed furniture brings
};

// A room that a store upgrade builds (a foundation) or repairs (a damaged part). Until the
// upgrade is owned its cells carry the site kind and are blocked, unless the site is open
// (a deck is built on the lawn, which stays walkable meanwhile); the ring the workers
// stand on carries the site's spot and zone. Owning the upgrade rewrites the site kind to
// the room's ground, which is what the game's kind rewrites of the upgrades do.
struct Site {
    int item;       // store item
    int kind;       // ground kind of the site until built
    int zone;       // drop zone of the site cells
    int spot;       // spot code of the workers' ring
    int overlay;    // image id of the foundation or damage picture
    int anchorX;    // where the game draws that picture (its top-left corner)
    int anchorY;
    bool wholeRoom; // a foundation covers the room, damage only the part given
    Rect damage;    // the damaged part (unused for foundations)
    bool open;      // walkable before it is built
};

struct Room {
    Place place;
    const char* name;
    Rect r;
    Rect wings[2];    // more of the same room, joined to it without a wall; empty when none
    Floor floor;
    unsigned colour;  // floor colour, 0xRRGGBB
    bool walls;       // decks are open
    Site site;        // item 0: no site
};

// Columns: place, name, rectangle, wings, floor, colour, walls, site {item, kind, zone, spot, overlay, anchor x, y, whole room, damaged part, open}
constexpr Room kRooms[] = {
    {Place::SecondBathroom, "Second bathroom", {800, 150, 1280, 392}, {}, Floor::Tile, 0xB8D8E0, true, {230, 13, 58, 106, 453, 805, 151, true, {}, false}},
    {Place::KidsRoom, "Kids' room", {1100, 392, 1536, 600}, {}, Floor::Carpet, 0xE8D27A, true, {229, 14, 59, 105, 449, 1061, 261, true, {}, false}},
    {Place::UpstairsHall, "Upstairs hall", {960, 392, 1100, 800}, {{1032, 800, 1100, 870}, {}}, Floor::Wood, 0xC39460, true, {}},
    {Place::MasterBedroom, "Master bedroom", {760, 392, 960, 800}, {}, Floor::Carpet, 0x8FA8C8, true, {231, 12, 57, 48, 447, 620, 406, false, {776, 408, 900, 500}, false}},
    {Place::EastBedroom, "East bedroom", {1100, 600, 1376, 870}, {}, Floor::Carpet, 0x9DBE8E, true, {228, 15, 53, 49, 445, 1067, 629, false, {1300, 808, 1372, 862}, false}},
    {Place::FamilyRoom, "Family room", {1376, 600, 1540, 870}, {{1540, 690, 1760, 870}, {}}, Floor::Wood, 0xBD8E58, true, {}},
    {Place::RearDeck, "Rear deck", {130, 500, 470, 770}, {}, Floor::Deck, 0xA87A4E, false, {234, 17, 62, 109, 452, 92, 549, true, {}, true}},
    {Place::LivingRoom, "Living room", {40, 770, 620, 1040}, {}, Floor::Wood, 0xC89A64, true, {233, 11, 56, 52, 446, 50, 596, false, {56, 786, 128, 856}, false}},
    {Place::DiningRoom, "Dining room", {620, 800, 1032, 1130}, {}, Floor::Parquet, 0xB98A5A, true, {232, 9, 54, 53, 444, 654, 807, false, {664, 1040, 760, 1120}, false}},
    {Place::Corridor, "Corridor", {1032, 870, 1392, 1000}, {}, Floor::Wood, 0xC8A070, true, {}},
    {Place::Den, "Den and office", {1392, 870, 1880, 1100}, {{1520, 1100, 1880, 1160}, {}}, Floor::Parquet, 0xA9784C, true, {}},
    {Place::Kitchen, "Kitchen", {1032, 1000, 1392, 1380}, {{1392, 1100, 1520, 1380}, {}}, Floor::KitchenTile, 0xE6E0D0, true, {}},
    {Place::WestBedroom, "West bedroom", {310, 1040, 620, 1310}, {{620, 1130, 840, 1310}, {}}, Floor::Carpet, 0xD7A7A7, true, {227, 10, 52, 108, 448, 318, 1052, false, {328, 1056, 460, 1140}, false}},
    {Place::Hallway, "Hallway", {840, 1130, 1032, 1310}, {{968, 1310, 1032, 1380}, {968, 1380, 1540, 1530}}, Floor::Wood, 0xC8A070, true, {}},
    {Place::Bathroom, "Bathroom", {544, 1310, 968, 1640}, {}, Floor::Tile, 0xB0D4DC, true, {}},
    {Place::Laundry, "Laundry room", {270, 1530, 544, 1720}, {{544, 1640, 720, 1720}, {}}, Floor::Tile, 0xD8D0C0, true, {226, 8, 55, 107, 450, 272, 1443, true, {}, false}},
    {Place::Workshop, "Workshop", {968, 1530, 1340, 1792}, {{896, 1640, 968, 1792}, {}}, Floor::Concrete, 0xA8A49C, true, {}},
    {Place::FrontPorch, "Front porch", {1630, 1400, 1860, 1570}, {}, Floor::Deck, 0xA87A4E, false, {225, 16, 61, 51, 451, 1427, 1243, true, {}, true}},
};

// Openings in the walls. Each lies across one wall line and joins the two sides.
constexpr Rect kDoors[] = {
    {1448, 1522, 1496, 1538}, // front door
    {1200, 1522, 1248, 1538}, // hallway - workshop
    {1064, 1372, 1112, 1388}, // kitchen - hallway
    {1344, 1372, 1392, 1388}, // kitchen - hallway, by the table
    {1440, 1372, 1488, 1388}, // kitchen - hallway, by the pantry
    {1024, 1318, 1040, 1366}, // hallway - kitchen
    {864, 1302, 912, 1318},   // hallway - bathroom
    {976, 1122, 1024, 1138},  // dining room - hallway
    {832, 1216, 848, 1264},   // hallway - west bedroom
    {1024, 1100, 1040, 1140}, // dining room - kitchen
    {1384, 1060, 1400, 1100}, // kitchen - den
    {1432, 1092, 1480, 1108}, // kitchen - den, by the pantry
    {612, 996, 628, 1040},    // living room - dining room, by the steps
    {856, 792, 904, 808},     // master bedroom - dining room
    {968, 792, 1016, 808},    // upstairs hall - dining room
    {1044, 862, 1092, 878},   // upstairs hall - corridor
    {952, 560, 968, 608},     // upstairs hall - master bedroom
    {984, 384, 1032, 400},    // upstairs hall - second bathroom
    {1208, 384, 1256, 400},   // second bathroom - kids' room
    {1092, 440, 1108, 488},   // upstairs hall - kids' room
    {1092, 744, 1108, 792},   // upstairs hall - east bedroom
    {1104, 592, 1152, 608},   // kids' room - east bedroom
    {1476, 592, 1524, 608},   // kids' room - family room
    {1368, 688, 1384, 736},   // east bedroom - family room
    {1192, 862, 1240, 878},   // east bedroom - corridor
    {1600, 862, 1648, 878},   // family room - den
    {1620, 682, 1668, 698},   // family room - yard
    {1384, 904, 1400, 952},   // corridor - den
    {1712, 1152, 1784, 1168}, // den - patio
    {280, 762, 328, 778},     // living room - rear deck
    {480, 762, 528, 778},     // living room - yard
    {420, 1032, 468, 1048},   // living room - west bedroom
    {400, 1302, 448, 1318},   // west bedroom - garden
    {536, 1576, 552, 1624},   // bathroom - laundry room
    {632, 1632, 680, 1648},   // bathroom - laundry room, by the toilet
    {904, 1632, 952, 1648},   // bathroom - workshop
    {380, 1712, 428, 1728},   // laundry room - yard
    {1040, 1784, 1240, 1800}, // garage door
    {1332, 1640, 1348, 1688}, // workshop - yard
};

// Where the path finder starts its reachability checks: outside the front door.
constexpr int kFrontDoorX = 1472;
constexpr int kFrontDoorY = 1560;

enum class Look {
    None, Path, Garden, Pond, Tree, Bush, Bench, Bins, BirdBath,
    Toilet, Sink, ShowerTray, Hamper, Counter, Vanity, KitchenSink, Stove, Oven, Fridge, Cupboard, TrashCan,
    DiningTable, Chair, Rug, Desk, Router, TvStand, Bookshelf, Cabinet, MagazineRack, Painting, Screen, Stairs,
    RoundRug, Workbench, ToolRack, Extinguisher, Shelf, Bathtub,
};

enum class ShapeKind { Box, Ellipse };

// A patch of the plan: ground, a fixture or a marked spot. Fields left at their
// "keep" value (blocked -1, kind 0, spot 0, zone 0) leave the cells as they are; later
// areas are laid over earlier ones.
struct Area {
    const char* what;
    Rect r;
    Look look;
    int blocked;  // -1 keep, 0 walkable, 1 blocked
    int kind;
    int spot;
    int zone;
    ShapeKind shape = ShapeKind::Box;
};

// Columns: what, rectangle, look, blocked, kind, spot, zone[, shape]
constexpr Area kAreas[] = {
    // ---- Yard ----
    {"front path", {1448, 1538, 1496, 1700}, Look::Path, -1, kDirt, 0, 0},
    {"drive", {1448, 1700, 2048, 1772}, Look::Path, -1, kDirt, 0, 0},
    {"front gate", {1992, 1700, 2040, 1772}, Look::None, -1, kKeep, 0, 79},
    {"garage apron", {1040, 1800, 1240, 1832}, Look::Path, -1, kDirt, 0, 0},
    {"back path", {200, 340, 248, 500}, Look::Path, -1, kDirt, 0, 0},
    {"garden path", {60, 300, 760, 340}, Look::Path, -1, kDirt, 0, 0},
    {"herb bed", {120, 360, 200, 430}, Look::Garden, -1, kDirt, 0, 82},
    {"vegetable bed", {448, 108, 560, 160}, Look::Garden, -1, kDirt, 0, 82},
    {"cabbage bed", {960, 88, 1024, 140}, Look::Garden, -1, kDirt, 0, 82},
    {"bean bed", {1320, 90, 1384, 146}, Look::Garden, -1, kDirt, 0, 67},
    {"rose bed", {1528, 100, 1584, 140}, Look::Garden, -1, kDirt, 0, 81},
    {"pumpkin bed", {1720, 150, 1792, 216}, Look::Garden, -1, kDirt, 0, 67},
    {"flower bed", {372, 1428, 528, 1512}, Look::Garden, -1, kDirt, 0, 41},
    {"east flowers", {1980, 1424, 2040, 1472}, Look::Garden, -1, kDirt, 0, 80},
    {"garden tap", {296, 1360, 384, 1444}, Look::None, -1, kKeep, 0, 39},
    {"by the garden hose", {328, 1372, 372, 1412}, Look::None, -1, kKeep, 0, 42},
    {"garden hose", {336, 1380, 364, 1404}, Look::None, 0, kKeep, 69, 42},
    {"pond shore", {1584, 1844, 1836, 2006}, Look::None, -1, kShallow, 0, 20, ShapeKind::Ellipse},
    {"pond", {1600, 1860, 1820, 1990}, Look::Pond, -1, kWater, 0, 20, ShapeKind::Ellipse},
    {"pond side", {1660, 1826, 1760, 1838}, Look::None, 0, kKeep, 123, 0},
    {"apple tree", {1944, 160, 2020, 236}, Look::Tree, 1, kKeep, 0, 78, ShapeKind::Ellipse},
    {"maple", {1944, 1896, 2012, 1964}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"birch", {52, 1876, 116, 1940}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"elm", {1900, 440, 1964, 504}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"bird bath", {1686, 1664, 1708, 1684}, Look::BirdBath, 1, kKeep, 0, 0},
    {"garden bench", {1964, 1000, 2024, 1024}, Look::Bench, 1, kKeep, 0, 60},
    // The trash cans, where the orange peel for the ant spray is left.
    {"trash cans", {1500, 1876, 1552, 1908}, Look::Bins, 1, kKeep, 0, 77},
    {"before the trash cans", {1500, 1912, 1552, 1928}, Look::None, 0, kKeep, 50, 50},
    {"window box", {16, 840, 32, 920}, Look::Garden, 1, kKeep, 0, 76},
    {"visitors' arrival", {1448, 1540, 1496, 1560}, Look::None, 0, kKeep, 122, 0},

    // ---- Hallway ----
                {"stairs down to the hall", {856, 1138, 936, 1190}, Look::Stairs, 0, kKeep, 0, 0},
    {"by the bathroom door", {856, 1270, 920, 1302}, Look::None, 0, kKeep, 40, 0},
    {"broom cupboard", {1500, 1388, 1532, 1420}, Look::Cupboard, 1, kKeep, 0, 0},
    {"by the broom cupboard", {1496, 1424, 1532, 1440}, Look::None, 0, kKeep, 56, 0},

    // ---- Bathroom: the sinks under the wall where the game draws their taps and leaks ----
    {"bathroom floor", {552, 1318, 960, 1632}, Look::None, -1, kKeep, 0, 48},
    {"vanity", {712, 1318, 864, 1362}, Look::Vanity, 1, kKeep, 0, 10},
    {"sink 1", {724, 1320, 780, 1358}, Look::Sink, -1, kKeep, 0, 10},
    {"sink 2", {800, 1320, 856, 1358}, Look::Sink, -1, kKeep, 0, 10},
    {"at sink 1", {724, 1366, 780, 1382}, Look::None, 0, kKeep, 32, 10},
    {"at sink 2", {800, 1366, 856, 1382}, Look::None, 0, kKeep, 33, 10},
    // A leak puddles here: a drop on it sends an adult to fix what is broken.
    {"in front of the sinks", {712, 1386, 864, 1480}, Look::None, -1, kKeep, 0, 74},
    {"bathtub", {904, 1330, 956, 1420}, Look::Bathtub, 1, kKeep, 0, 2},
    {"toilet", {562, 1400, 602, 1448}, Look::Toilet, 1, kKeep, 0, 9},
    {"at the toilet", {606, 1404, 630, 1444}, Look::None, 0, kKeep, 36, 9},
    {"by the socks", {612, 1448, 644, 1460}, Look::None, 0, kKeep, 17, 73},
    {"sock corner", {606, 1430, 648, 1476}, Look::None, -1, kKeep, 0, 73},
    {"toilet screen", {610, 1476, 650, 1516}, Look::Screen, 0, kKeep, 0, 9},
    {"at the toilet screen", {610, 1520, 650, 1536}, Look::None, 0, kKeep, 59, 9},
    {"hamper", {566, 1322, 606, 1358}, Look::Hamper, 1, kKeep, 0, 0},
    {"shower front", {808, 1512, 880, 1540}, Look::None, 0, kKeep, 34, 11},
    {"shower tray", {808, 1544, 880, 1632}, Look::ShowerTray, 0, kKeep, 35, 11},

    // ---- Second bathroom (built by the upgrade) ----
    {"second bathroom floor", {808, 158, 1272, 384}, Look::None, -1, kKeep, 0, 74},
    // A vanity standing free, used from its south side; a leak puddles below it.
    {"second vanity", {904, 272, 1040, 316}, Look::Vanity, 1, kFloor, 0, 3},
    {"sink 3", {912, 276, 968, 312}, Look::Sink, -1, kKeep, 0, 3},
    {"sink 4", {976, 276, 1032, 312}, Look::Sink, -1, kKeep, 0, 3},
    {"at sink 3", {912, 320, 968, 336}, Look::None, -1, kKeep, 110, 3},
    {"at sink 4", {976, 320, 1032, 336}, Look::None, -1, kKeep, 111, 3},
    {"second shower tray", {1080, 216, 1176, 320}, Look::ShowerTray, -1, kKeep, 0, 75},
    {"second toilet", {1232, 292, 1272, 336}, Look::Toilet, 1, kFloor, 0, 63},

    // ---- Kitchen: counters along the north wall, the table on its rug in the middle ----
            // The counter runs across the kitchen, the sink at its west end; the floor behind it
    // stays open to the corridor's side.
    {"kitchen counter", {1136, 1064, 1368, 1104}, Look::Counter, 1, kKeep, 0, 14},
    {"kitchen sink", {1140, 1066, 1196, 1102}, Look::KitchenSink, -1, kKeep, 0, 26},
    {"at the kitchen sink", {1140, 1108, 1196, 1124}, Look::None, 0, kKeep, 26, 26},
    {"at the bread bin", {1200, 1108, 1224, 1124}, Look::None, 0, kKeep, 66, 14},
    {"blender corner", {1240, 1064, 1296, 1104}, Look::None, -1, kKeep, 0, 27},
    {"mixer corner", {1296, 1064, 1336, 1104}, Look::None, -1, kKeep, 0, 28},
        {"at the worktop", {1232, 1108, 1292, 1124}, Look::None, 0, kKeep, 89, 14},
    {"cupboard 1", {1296, 1108, 1320, 1124}, Look::None, 0, kKeep, 21, 14},
    {"cupboard 2", {1324, 1108, 1344, 1124}, Look::None, 0, kKeep, 22, 14},
    {"cupboard 3", {1348, 1108, 1368, 1124}, Look::None, 0, kKeep, 23, 14},
    {"oven", {1040, 1008, 1092, 1048}, Look::Oven, 1, kKeep, 0, 14},
    {"at the oven", {1048, 1052, 1088, 1068}, Look::None, 0, kKeep, 27, 14},
    {"stove", {1040, 1144, 1092, 1208}, Look::Stove, 1, kKeep, 0, 14},
    {"at the stove", {1096, 1148, 1120, 1204}, Look::None, 0, kKeep, 74, 14},
    {"fridge", {1128, 1128, 1168, 1192}, Look::Fridge, 1, kKeep, 0, 22},
    {"at the fridge", {1128, 1196, 1168, 1212}, Look::None, 0, kKeep, 25, 22},
    {"trash can", {1044, 1232, 1084, 1272}, Look::TrashCan, 1, kKeep, 0, 13},
    {"at the trash can", {1088, 1236, 1108, 1268}, Look::None, 0, kKeep, 98, 13},
    {"extinguisher", {1208, 1354, 1224, 1370}, Look::Extinguisher, 1, kKeep, 0, 49},
    {"by the extinguisher", {1200, 1324, 1240, 1350}, Look::None, 0, kKeep, 73, 49},
    // The kitchen sink's leak puddles here, by the fridge.
    {"by the kitchen sink", {1172, 1128, 1230, 1260}, Look::None, -1, kKeep, 0, 74},
    {"magazine shelf", {1408, 1354, 1440, 1370}, Look::Shelf, 1, kKeep, 0, 0},
    {"at the magazine shelf", {1408, 1334, 1440, 1350}, Look::None, 0, kKeep, 3, 0},
    {"pantry", {1496, 1176, 1512, 1240}, Look::Cupboard, 1, kKeep, 0, 0},
    {"at the pantry", {1472, 1180, 1492, 1236}, Look::None, 0, kKeep, 24, 0},
    {"where snacks are eaten", {1420, 1280, 1488, 1300}, Look::None, 0, kKeep, 104, 0},
    // The groceries go down on the kitchen rug; the table stands on it.
    {"kitchen rug", {1231, 1220, 1363, 1300}, Look::Rug, 0, kKeep, 0, 12},
    {"kitchen table", {1256, 1240, 1340, 1284}, Look::DiningTable, 1, kKeep, 0, 12},
    {"table seat west", {1236, 1248, 1252, 1272}, Look::Chair, 0, kKeep, 99, 12},
    {"table seat south 1", {1268, 1288, 1292, 1300}, Look::Chair, 0, kKeep, 100, 12},
    {"table seat south 2", {1304, 1288, 1328, 1300}, Look::Chair, 0, kKeep, 101, 12},
    {"table seat east", {1344, 1248, 1360, 1272}, Look::Chair, 0, kKeep, 102, 12},
    {"table seat north", {1284, 1224, 1308, 1236}, Look::Chair, 0, kKeep, 103, 12},

    // ---- Dining room ----
    {"painting of the dining room", {760, 802, 816, 810}, Look::Painting, -1, kKeep, 0, 0},
    {"under the dining room painting", {760, 812, 816, 828}, Look::None, 0, kKeep, 81, 0},

    // ---- Living room ----
    {"display cabinet", {320, 780, 430, 808}, Look::Cabinet, 1, kKeep, 0, 4},
    {"at the display cabinet", {330, 812, 420, 828}, Look::None, 0, kKeep, 112, 4},
    {"magazine rack", {572, 960, 606, 1000}, Look::MagazineRack, 1, kKeep, 0, 19},
    {"by the magazine rack", {544, 964, 568, 1000}, Look::None, 0, kKeep, 44, 19},
    {"mending chair", {76, 972, 112, 1012}, Look::Chair, 0, kKeep, 57, 0},
    {"play rug", {120, 880, 300, 1010}, Look::RoundRug, -1, kKeep, 0, 40, ShapeKind::Ellipse},

    // ---- Bedrooms and the upstairs ----
        {"painting of the upstairs hall", {976, 394, 1024, 400}, Look::Painting, -1, kKeep, 0, 0},
    {"stairs down to the corridor", {1040, 808, 1092, 862}, Look::Stairs, 0, kKeep, 0, 0},

    // ---- Family room: the television in the middle, the places round it ----
    {"television", {1548, 700, 1604, 722}, Look::TvStand, 1, kKeep, 0, 15},
    {"round the television", {1520, 700, 1632, 760}, Look::None, -1, kKeep, 0, 15},
    {"bookshelf", {1688, 700, 1740, 724}, Look::Bookshelf, 1, kKeep, 0, 19},
    {"games corner", {1392, 784, 1472, 860}, Look::None, -1, kKeep, 0, 23},
    {"games corner east", {1680, 784, 1752, 860}, Look::None, -1, kKeep, 0, 64},
    {"slot corner", {1400, 616, 1460, 640}, Look::None, -1, kKeep, 0, 71},

    // ---- Den and office ----
    {"desk 1", {1408, 968, 1488, 1016}, Look::Desk, 1, kKeep, 0, 18},
    {"desk 1 chair", {1424, 1020, 1472, 1044}, Look::Chair, 0, kKeep, 61, 18},
    {"desk 2", {1744, 880, 1824, 928}, Look::Desk, 1, kKeep, 0, 18},
    {"desk 2 chair", {1752, 932, 1800, 956}, Look::Chair, 0, kKeep, 62, 18},
    {"router", {1532, 1112, 1564, 1144}, Look::Router, 1, kKeep, 0, 30},
    {"by the router", {1568, 1112, 1596, 1144}, Look::None, 0, kKeep, 42, 30},
    {"filing cabinet", {1848, 1016, 1872, 1080}, Look::Cabinet, 1, kKeep, 0, 0},
    {"at the filing cabinet", {1816, 1020, 1844, 1040}, Look::None, 0, kKeep, 75, 0},
    {"at the supply shelf", {1816, 1048, 1844, 1068}, Look::None, 0, kKeep, 76, 0},
    {"at the paper cupboard", {1600, 1112, 1628, 1144}, Look::None, 0, kKeep, 77, 0},
    {"study corner", {1780, 1064, 1872, 1152}, Look::None, -1, kKeep, 0, 37},
    {"shredder corner", {1408, 1056, 1444, 1090}, Look::None, -1, kKeep, 0, 29},

    // ---- Workshop ----
    {"workshop floor", {976, 1538, 1332, 1784}, Look::None, -1, kKeep, 0, 6},
    {"workshop floor west", {904, 1648, 968, 1784}, Look::None, -1, kKeep, 0, 6},
    {"mixing bench", {1080, 1544, 1160, 1568}, Look::Workbench, 1, kKeep, 0, 0},
    {"at the mixing bench", {1080, 1572, 1160, 1588}, Look::None, 0, kKeep, 2, 0},
    {"workbench", {1120, 1744, 1240, 1776}, Look::Workbench, 1, kKeep, 0, 0},
    {"tool rack", {1000, 1540, 1072, 1556}, Look::ToolRack, 1, kKeep, 0, 0},
    {"at the tool rack", {1000, 1588, 1040, 1608}, Look::None, 0, kKeep, 68, 0},
    {"tool side 1", {1160, 1640, 1200, 1660}, Look::None, 0, kKeep, 63, 0},
    // Tools are fetched here for every repair; the door from the bathroom is close by.
    {"tool side 2", {912, 1656, 960, 1672}, Look::None, 0, kKeep, 64, 0},
    {"by the tool box", {1240, 1616, 1280, 1636}, Look::None, 0, kKeep, 67, 0},
    {"workshop stool", {1296, 1740, 1324, 1768}, Look::Chair, 0, kKeep, 5, 0},
    {"hobby stool", {1280, 1556, 1316, 1580}, Look::Chair, 0, kKeep, 9, 0},
};

// What stands under a light source: a lamp hanging from the ceiling in the middle of a
// room, or a lantern on the house's outside wall by a door.
enum class LampLook { Ceiling, Lantern };

struct Lamp {
    int type;  // 3..11: free-standing lamp masks of growing size; 7 draws a beam's first cell, not a pool
    int x, y;
    LampLook look;
};

// Every light source of the night stands on a lamp the world draws: one or more in each
// room the family has from the start, lanterns at the doors they go out by. None over a
// building site, whose foundation would show lit and empty until it is built. The last of
// the night's sources stays free, for the lamp a developer adds in the light-source editor.
// Columns: mask type, world x, y, look
constexpr Lamp kLamps[] = {
    {9, 200, 850, LampLook::Ceiling},    // living room, over the play rug
    {9, 470, 905, LampLook::Ceiling},    // living room, east end
    {10, 826, 965, LampLook::Ceiling},    // dining room
    {9, 1250, 1168, LampLook::Ceiling},  // kitchen, between the counter and the table
    {9, 1298, 1320, LampLook::Ceiling},  // kitchen, south of the table
    {8, 1456, 1210, LampLook::Ceiling},  // kitchen wing, by the pantry
    {8, 1212, 935, LampLook::Ceiling},   // corridor
    {9, 1560, 960, LampLook::Ceiling},   // den and office
    {9, 1720, 1050, LampLook::Ceiling},  // den, by the study corner
    {9, 1460, 705, LampLook::Ceiling},   // family room
    {9, 1650, 795, LampLook::Ceiling},   // family room wing, before the television
    {10, 1230, 720, LampLook::Ceiling},   // east bedroom
    {10, 860, 620, LampLook::Ceiling},    // master bedroom
    {8, 1030, 560, LampLook::Ceiling},   // upstairs hall
    {10, 500, 1205, LampLook::Ceiling},   // west bedroom
    {8, 730, 1220, LampLook::Ceiling},   // west bedroom wing
    {8, 960, 1240, LampLook::Ceiling},   // hallway, by the stairs
    {9, 1250, 1455, LampLook::Ceiling},  // hallway to the front door
    {10, 740, 1500, LampLook::Ceiling},   // bathroom
    {10, 1150, 1660, LampLook::Ceiling},  // workshop
    {6, 1518, 1546, LampLook::Lantern},  // by the front door
    {6, 560, 758, LampLook::Lantern},    // on the living room's back wall, by its door to the yard
    {6, 1020, 1810, LampLook::Lantern},  // beside the garage door
    {6, 472, 1322, LampLook::Lantern},   // by the west bedroom's garden door
    {6, 1692, 678, LampLook::Lantern},   // by the family room's door to the yard
};

// "Village Center", "Test 1", "Test 2", "Test 3", "Rain Lift"
constexpr int kWaypoints[5][2] = {{1452, 1520}, {640, 300}, {1700, 1620}, {300, 1850}, {1650, 1500}};

// The furniture a new family starts with: the store strip holds it, and this is where it
// fits the house. Columns: kind, world x, y, direction.
struct StartObject {
    int kind, x, y, direction;
};
constexpr StartObject kStartFurniture[] = {
    {450, 360, 860, 0},
};

// Pictures the game draws over the house at fixed places while an effect runs.
struct FixedPicture {
    int image;
    int x, y;
    int w, h;
};
constexpr FixedPicture kDoorPictures[] = {
    {457, 607, 1463, 40, 56},   // first toilet's screen, closed
    {456, 1189, 281, 40, 64},   // second toilet's screen, closed
    {455, 807, 1540, 66, 92},   // first shower, curtain drawn
    {454, 1071, 212, 112, 112}, // second shower, curtain drawn
};

}  // namespace house
