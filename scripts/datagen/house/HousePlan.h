#pragma once
// The default house: one readable plan that the generator turns into the walk map
// (cmap.dat), the sixteen world tiles, the room overlays, the lamps and the waypoints.
// All coordinates are world pixels of the 2048 x 2048 house world; a rectangle is
// {x0, y0, x1, y1} with x1 and y1 exclusive.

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

enum class Floor { Wood, Parquet, Carpet, Tile, KitchenTile, Concrete, Deck };

// A room that a store upgrade builds (a foundation) or repairs (a damaged part). Until the
// upgrade is owned its cells carry the site kind and are blocked; the ring the workers stand
// on carries the site's spot and zone. Owning the upgrade rewrites the site kind to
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
};

struct Room {
    const char* name;
    Rect r;
    Floor floor;
    unsigned colour;  // floor colour, 0xRRGGBB
    bool walls;       // decks are open
    Site site;        // item 0: no site
};

// Columns: name, rectangle, floor, colour, walls, site {item, kind, zone, spot, overlay, anchor x, y, whole room, damaged part}
constexpr Room kRooms[] = {
    {"Living room", {40, 590, 620, 1040}, Floor::Wood, 0xC89A64, true, {233, 11, 56, 52, 446, 50, 596, false, {56, 606, 296, 784}}},
    {"Master bedroom", {620, 384, 1060, 800}, Floor::Carpet, 0x8FA8C8, true, {231, 12, 57, 48, 447, 620, 406, false, {636, 416, 844, 600}}},
    {"Dining room", {620, 800, 1060, 1250}, Floor::Parquet, 0xB98A5A, true, {232, 9, 54, 53, 444, 654, 807, false, {660, 816, 868, 960}}},
    {"East bedroom", {1060, 620, 1380, 1040}, Floor::Carpet, 0x9DBE8E, true, {228, 15, 53, 49, 445, 1067, 629, false, {1076, 640, 1268, 800}}},
    {"West bedroom", {300, 1040, 620, 1440}, Floor::Carpet, 0xD7A7A7, true, {227, 10, 52, 108, 448, 318, 1052, false, {320, 1056, 524, 1200}}},
    {"Kids' room", {1260, 260, 1560, 620}, Floor::Carpet, 0xE8D27A, true, {229, 14, 59, 105, 449, 1061, 261, true, {}}},
    {"Second bathroom", {800, 150, 1260, 384}, Floor::Tile, 0xB8D8E0, true, {230, 13, 58, 106, 453, 805, 151, true, {}}},
    {"Laundry room", {280, 1440, 590, 1700}, Floor::Tile, 0xD8D0C0, true, {226, 8, 55, 107, 450, 272, 1443, true, {}}},
    {"Front porch", {1520, 1250, 1880, 1480}, Floor::Deck, 0xA87A4E, false, {225, 16, 61, 51, 451, 1427, 1243, true, {}}},
    {"Back porch", {92, 1040, 300, 1440}, Floor::Deck, 0xA87A4E, false, {234, 17, 62, 109, 452, 92, 549, true, {}}},
    {"Upstairs hall", {1060, 384, 1260, 620}, Floor::Wood, 0xC39460, true, {}},
    {"Kitchen", {1060, 1040, 1520, 1250}, Floor::KitchenTile, 0xE6E0D0, true, {}},
    {"Den and office", {1380, 620, 1880, 1040}, Floor::Parquet, 0xA9784C, true, {}},
    {"Hallway", {620, 1250, 1520, 1440}, Floor::Wood, 0xC8A070, true, {}},
    {"Bathroom", {590, 1440, 880, 1640}, Floor::Tile, 0xB0D4DC, true, {}},
    {"Workshop", {880, 1440, 1380, 1760}, Floor::Concrete, 0xA8A49C, true, {}},
};

// Openings in the walls. Each lies across one wall line and joins the two sides.
constexpr Rect kDoors[] = {
    {200, 582, 248, 598},     // living room, back door to the garden
    {612, 680, 628, 728},     // living room - master bedroom
    {612, 900, 628, 948},     // living room - dining room
    {420, 1032, 468, 1048},   // living room - west bedroom
    {1052, 480, 1068, 528},   // master bedroom - upstairs hall
    {1180, 376, 1228, 392},   // upstairs hall - second bathroom
    {1252, 520, 1268, 568},   // upstairs hall - kids' room
    {1100, 612, 1148, 628},   // upstairs hall - east bedroom
    {1372, 900, 1388, 948},   // east bedroom - den
    {1052, 1170, 1068, 1240}, // dining room - kitchen
    {1430, 1032, 1478, 1048}, // kitchen - den
    {800, 1242, 848, 1258},   // dining room - hallway
    {1250, 1242, 1298, 1258}, // kitchen - hallway
    {612, 1330, 628, 1378},   // west bedroom - hallway
    {292, 1200, 308, 1248},   // west bedroom - back porch
    {700, 1432, 748, 1448},   // hallway - bathroom
    {1100, 1432, 1148, 1448}, // hallway - workshop
    {1420, 1432, 1484, 1448}, // front door
    {1512, 1320, 1528, 1368}, // hallway - front porch
    {582, 1560, 598, 1608},   // bathroom - laundry room
    {1000, 1752, 1200, 1768}, // garage door
    {1872, 800, 1888, 848},   // den - east garden
};

// Where the path finder starts its reachability checks: outside the front door.
constexpr int kFrontDoorX = 1452;
constexpr int kFrontDoorY = 1476;

enum class Look {
    None, Path, Garden, Pond, Tree, Bush, Bench, Bins,
    Toilet, Sink, ShowerTray, Hamper, Counter, KitchenSink, Stove, Fridge, Cupboard, TrashCan,
    Island, DiningTable, Chair, Desk, Router, WallTv, Bookshelf, Cabinet, MagazineRack,
    RoundRug, Workbench, ToolRack, Extinguisher,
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
    {"front path", {1420, 1448, 1484, 2048}, Look::Path, -1, kDirt, 0, 78},
    {"drive", {1484, 1696, 2048, 1776}, Look::Path, -1, kDirt, 0, 78},
    {"garage apron", {1000, 1768, 1200, 1800}, Look::Path, -1, kDirt, 0, 0},
    {"back path", {200, 300, 248, 582}, Look::Path, -1, kDirt, 0, 79},
    {"garden path", {60, 300, 760, 340}, Look::Path, -1, kDirt, 0, 79},
    {"vegetable bed west", {60, 120, 180, 290}, Look::Garden, -1, kDirt, 0, 2},
    {"vegetable bed east", {600, 60, 760, 180}, Look::Garden, -1, kDirt, 0, 67},
    {"pond shore", {1584, 1544, 1916, 1712}, Look::None, -1, kShallow, 0, 20, ShapeKind::Ellipse},
    {"pond", {1600, 1560, 1900, 1696}, Look::Pond, -1, kWater, 0, 20, ShapeKind::Ellipse},
    {"pond side", {1680, 1520, 1820, 1536}, Look::None, 0, kKeep, 123, 0},
    {"oak", {1940, 160, 2020, 240}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"maple", {1940, 1880, 2010, 1950}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"birch", {60, 1860, 130, 1930}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"elm", {1840, 420, 1910, 490}, Look::Tree, 1, kKeep, 0, 0, ShapeKind::Ellipse},
    {"hedge", {380, 1780, 700, 1820}, Look::Bush, 1, kKeep, 0, 0},
    {"garden bench", {1000, 1806, 1080, 1834}, Look::Bench, 1, kKeep, 0, 60},
    {"garden bench seat", {1008, 1838, 1072, 1854}, Look::None, 0, kKeep, 5, 0},
    {"dustbins", {1900, 1380, 1952, 1412}, Look::Bins, 1, kKeep, 0, 50},
    {"dustbin front", {1900, 1414, 1952, 1430}, Look::None, 0, kKeep, 50, 50},
    {"garden hose", {1890, 916, 1914, 944}, Look::None, 0, kKeep, 69, 0},
    {"visitors' arrival", {1424, 1456, 1480, 1488}, Look::None, 0, kKeep, 122, 0},

    // ---- Hallway ----
    {"hallway floor", {630, 1262, 1508, 1428}, Look::None, -1, kKeep, 0, 6},
    {"bathroom queue", {680, 1400, 770, 1428}, Look::None, 0, kKeep, 40, 0},

    // ---- Bathroom ----
    {"bathroom floor", {598, 1448, 872, 1632}, Look::None, -1, kKeep, 0, 48},
    {"toilet", {604, 1472, 640, 1508}, Look::Toilet, 1, kKeep, 0, 9},
    {"at the toilet", {604, 1512, 640, 1528}, Look::None, 0, kKeep, 36, 9},
    {"toilet stall door", {648, 1472, 680, 1504}, Look::None, 0, kKeep, 59, 9},
    {"bath mat", {700, 1512, 744, 1544}, Look::None, 0, kKeep, 9, 0},
    {"tub front", {744, 1464, 792, 1496}, Look::None, 0, kKeep, 56, 0},
    {"sink 1", {660, 1604, 700, 1632}, Look::Sink, 1, kKeep, 0, 10},
    {"sink 2", {712, 1604, 752, 1632}, Look::Sink, 1, kKeep, 0, 10},
    {"at sink 1", {660, 1584, 700, 1600}, Look::None, 0, kKeep, 32, 10},
    {"at sink 2", {712, 1584, 752, 1600}, Look::None, 0, kKeep, 33, 10},
    {"hamper", {764, 1604, 792, 1632}, Look::Hamper, 1, kKeep, 0, 73},
    {"at the hamper", {764, 1584, 792, 1600}, Look::None, 0, kKeep, 17, 73},
    {"shower front", {808, 1512, 872, 1536}, Look::None, 0, kKeep, 34, 11},
    {"shower tray", {808, 1544, 872, 1632}, Look::ShowerTray, 0, kKeep, 35, 11},

    // ---- Second bathroom (built by the upgrade) ----
    {"by the second toilet", {1180, 280, 1252, 376}, Look::None, -1, kKeep, 0, 74},
    {"sink 3", {860, 160, 900, 188}, Look::Sink, 1, kFloor, 0, 3},
    {"sink 4", {912, 160, 952, 188}, Look::Sink, 1, kFloor, 0, 3},
    {"at sink 3", {860, 192, 900, 208}, Look::None, -1, kKeep, 110, 3},
    {"at sink 4", {912, 192, 952, 208}, Look::None, -1, kKeep, 111, 3},
    {"second shower tray", {1084, 212, 1180, 320}, Look::ShowerTray, -1, kKeep, 0, 75},
    {"second toilet", {1196, 296, 1226, 334}, Look::Toilet, 1, kFloor, 0, 74},

    // ---- Kitchen ----
    {"kitchen counter", {1120, 1048, 1424, 1084}, Look::Counter, 1, kKeep, 0, 12},
    {"blender corner", {1236, 1048, 1300, 1084}, Look::None, -1, kKeep, 0, 27},
    {"mixer corner", {1300, 1048, 1360, 1084}, Look::None, -1, kKeep, 0, 28},
    {"recipe corner", {1360, 1048, 1424, 1084}, Look::None, -1, kKeep, 0, 29},
    {"kitchen sink", {1160, 1048, 1220, 1084}, Look::KitchenSink, -1, kKeep, 0, 12},
    {"at the kitchen sink", {1160, 1088, 1220, 1104}, Look::None, 0, kKeep, 26, 0},
    {"counter mixing place", {1124, 1088, 1156, 1104}, Look::None, 0, kKeep, 89, 0},
    {"counter place 1", {1240, 1088, 1280, 1104}, Look::None, 0, kKeep, 21, 0},
    {"counter place 2", {1290, 1088, 1330, 1104}, Look::None, 0, kKeep, 22, 0},
    {"counter place 3", {1340, 1088, 1380, 1104}, Look::None, 0, kKeep, 23, 0},
    {"stove", {1068, 1056, 1108, 1140}, Look::Stove, 1, kKeep, 0, 12},
    {"by the stove", {1112, 1088, 1168, 1124}, Look::None, 0, kKeep, 0, 49},
    // The game draws the open fridge and the bigger fridge of the upgrade over this place.
    {"fridge", {1128, 1128, 1168, 1192}, Look::Fridge, 1, kKeep, 0, 0},
    {"at the fridge", {1128, 1200, 1168, 1216}, Look::None, 0, kKeep, 25, 0},
    {"pantry", {1390, 1204, 1440, 1242}, Look::Cupboard, 1, kKeep, 0, 77},
    {"at the pantry", {1390, 1184, 1440, 1200}, Look::None, 0, kKeep, 24, 77},
    {"under the pantry shelf", {1344, 1220, 1384, 1240}, Look::None, 0, kKeep, 2, 0},
    {"trash can", {1200, 1210, 1232, 1242}, Look::TrashCan, 1, kKeep, 0, 13},
    {"at the trash can", {1200, 1190, 1232, 1206}, Look::None, 0, kKeep, 98, 13},
    {"extinguisher", {1488, 1200, 1508, 1220}, Look::Extinguisher, 1, kKeep, 0, 0},
    {"by the extinguisher", {1460, 1204, 1484, 1236}, Look::None, 0, kKeep, 73, 0},
    {"kitchen island", {1200, 1128, 1360, 1168}, Look::Island, 1, kKeep, 0, 22},
    {"island seats", {1200, 1172, 1360, 1184}, Look::None, 0, kKeep, 104, 22},
    {"island west end", {1176, 1128, 1196, 1168}, Look::None, 0, kKeep, 66, 0},
    {"island east end", {1364, 1128, 1384, 1168}, Look::None, 0, kKeep, 27, 0},
    {"kitchen middle", {1384, 1128, 1436, 1176}, Look::None, 0, kKeep, 0, 71},

    // ---- Dining room ----
    {"dining table", {760, 1012, 940, 1108}, Look::DiningTable, 1, kKeep, 0, 26},
    {"dining seat west", {736, 1040, 756, 1080}, Look::Chair, 0, kKeep, 99, 26},
    {"dining seat north 1", {780, 988, 820, 1008}, Look::Chair, 0, kKeep, 100, 26},
    {"dining seat north 2", {880, 988, 920, 1008}, Look::Chair, 0, kKeep, 101, 26},
    {"dining seat south 1", {780, 1112, 820, 1132}, Look::Chair, 0, kKeep, 102, 26},
    {"dining seat south 2", {880, 1112, 920, 1132}, Look::Chair, 0, kKeep, 103, 26},
    {"serving place", {960, 1150, 1000, 1180}, Look::None, 0, kKeep, 3, 0},
    {"sideboard place", {1000, 1080, 1040, 1120}, Look::None, 0, kKeep, 74, 0},
    {"dining corner", {640, 1150, 740, 1232}, Look::None, -1, kKeep, 0, 23},
    {"dining east", {960, 1190, 1044, 1232}, Look::None, -1, kKeep, 0, 39},
    {"dining north-east", {900, 830, 1044, 940}, Look::None, -1, kKeep, 0, 64},

    // ---- Living room ----
    {"display cabinet", {320, 598, 430, 626}, Look::Cabinet, 1, kKeep, 0, 4},
    {"at the display cabinet", {330, 630, 420, 646}, Look::None, 0, kKeep, 112, 4},
    {"magazine rack", {572, 960, 606, 1000}, Look::MagazineRack, 1, kKeep, 0, 19},
    {"by the magazine rack", {544, 964, 568, 1000}, Look::None, 0, kKeep, 44, 19},
    {"under the painting", {470, 608, 530, 624}, Look::None, 0, kKeep, 81, 0},
    {"play rug", {120, 860, 300, 1000}, Look::RoundRug, -1, kKeep, 0, 40, ShapeKind::Ellipse},
    {"living room middle", {440, 700, 560, 800}, Look::None, -1, kKeep, 0, 80},

    // ---- Bedrooms ----
    {"master bedroom floor", {852, 412, 1048, 788}, Look::None, -1, kKeep, 0, 14},
    {"west bedroom floor", {420, 1250, 600, 1420}, Look::None, -1, kKeep, 0, 41},

    // ---- Den and office ----
    {"television", {1540, 630, 1620, 660}, Look::WallTv, 1, kKeep, 0, 15},
    {"in front of the television", {1536, 664, 1624, 690}, Look::None, -1, kKeep, 0, 15},
    {"television place 1", {1420, 700, 1444, 716}, Look::None, 0, kKeep, 63, 0},
    {"television place 2", {1452, 700, 1476, 716}, Look::None, 0, kKeep, 64, 0},
    {"television place 3", {1484, 700, 1508, 716}, Look::None, 0, kKeep, 65, 0},
    {"television place 4", {1652, 700, 1676, 716}, Look::None, 0, kKeep, 66, 0},
    {"television place 5", {1684, 700, 1708, 716}, Look::None, 0, kKeep, 67, 0},
    {"television place 6", {1716, 700, 1740, 716}, Look::None, 0, kKeep, 68, 0},
    {"desk 1", {1400, 948, 1472, 1000}, Look::Desk, 1, kKeep, 0, 18},
    {"desk 1 chair", {1412, 1004, 1460, 1024}, Look::Chair, 0, kKeep, 61, 18},
    {"desk 2", {1740, 848, 1812, 900}, Look::Desk, 1, kKeep, 0, 18},
    {"desk 2 chair", {1752, 904, 1800, 924}, Look::Chair, 0, kKeep, 62, 18},
    {"router", {1640, 1000, 1668, 1028}, Look::Router, 1, kKeep, 0, 30},
    {"by the router", {1604, 1004, 1632, 1024}, Look::None, 0, kKeep, 42, 30},
    {"office place 1", {1500, 880, 1530, 910}, Look::None, 0, kKeep, 75, 0},
    {"office place 2", {1620, 880, 1650, 910}, Look::None, 0, kKeep, 76, 0},
    {"office place 3", {1700, 960, 1730, 990}, Look::None, 0, kKeep, 77, 0},
    {"bookshelf", {1816, 636, 1868, 700}, Look::Bookshelf, 1, kKeep, 0, 76},
    {"study corner", {1800, 976, 1868, 1028}, Look::None, -1, kKeep, 0, 37},

    // ---- Workshop ----
    {"workbench", {900, 1456, 1092, 1488}, Look::Workbench, 1, kKeep, 0, 0},
    {"at the workbench 1", {920, 1492, 980, 1508}, Look::None, 0, kKeep, 67, 0},
    {"at the workbench 2", {1020, 1492, 1080, 1508}, Look::None, 0, kKeep, 68, 0},
    {"tool rack", {1160, 1452, 1264, 1472}, Look::ToolRack, 1, kKeep, 0, 0},
    {"workshop floor", {900, 1520, 1360, 1740}, Look::None, -1, kKeep, 0, 42},
};

struct Lamp {
    int type;  // 3..11: free-standing lamp masks of growing size
    int x, y;
};

// Columns: mask type, world x, y
constexpr Lamp kLamps[] = {
    {6, 330, 800},  {5, 850, 600},   {5, 840, 1060},  {5, 1290, 1150}, {6, 1630, 830},
    {4, 1220, 830}, {4, 460, 1240},  {5, 1070, 1345}, {3, 735, 1540},  {5, 1130, 1600},
    {4, 1452, 1500}, {4, 1700, 1365}, {4, 1030, 275}, {4, 1410, 440},  {3, 435, 1570},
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
    {457, 607, 1463, 40, 56},   // first toilet, door closed
    {456, 1189, 281, 40, 64},   // second toilet, door closed
    {455, 807, 1540, 66, 92},   // first shower, curtain drawn
    {454, 1071, 212, 112, 112}, // second shower, curtain drawn
};

}  // namespace house
