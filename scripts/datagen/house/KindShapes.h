/*
 * Holds the tables that turn a house-object kind number into a picture and a footprint. A
 * KindShape row names a shape and its colours; the shape leads to its ShapeSize row for the
 * measurements and to its case in DrawShape for the drawing. DrawShapeWide in ObjectArt.cpp then
 * looks the kind up again in kKindFinishes for trim, wear and a cloth pattern, and falls back to
 * plain when it finds no row. The tables are linked only by these values, so a new shape needs a
 * size row and a drawing case as well as an enumerator. They are constexpr data with no state that
 * changes.
 */
#pragma once
// How each house-object kind is drawn and where it stands: its picture's shape and
// colours, the cells its footprint covers and the spots and drop zone it brings into the
// walk map. Pet kinds are drawn with the villagers' art and have no footprint.

namespace house {

// The kinds of drawing there are. Several kinds may share one shape and differ only in colours,
// finish and spots, as the poster kinds do. Each enumerator has one row in kShapeSizes, kept in
// the same order as here, and one case in DrawShape. That switch has no default, so an enumerator
// added without a case still compiles but leaves its picture empty.
enum class Shape {
    Couch, Loveseat, KidsSofa, Beanbag, BedDouble, BedSingle, BedKids, BedBoat, BedCar, BedHeart,
    TableRect, TableRound, TableStools, KidsTable, CoffeeTable, Bookcase, SmallBookcase, Credenza,
    Dresser, Nightstand, RugOval, RugOriental, RugModern, Poster, Painting, BigPainting, Mirror,
    WallClock, FloorLamp, DeskLamp, TvOld, TvFlat, Radio, Speakers, Aquarium, FishBowl, Fireplace,
    PianoGrand, PianoUpright, Guitar, Grill, GrillPair, Washer, Dryer, DryingRack, IroningBoard,
    Treadmill, Yoga, Scale, Soap, Toothbrush, TowelRack, Plant, PlantPalm, Plush, HugeBear, Doll,
    Teddy, Toys, Drum, Easel, PlayCar, PirateShip, PlayStructure, Sandbox, Trampoline, ToyKitchen,
    TrainTable, Carousel, Balloons, BubbleMaker, Hammock, PoolKids, PoolLarge, PoolTable, Foosball,
    Pinball, Pachinko, Slot, Telescope, Woodpile, Mat, GrandfatherClock, CleaningSupplies,
    SewingKit, NightLight, CocktailCredenza, Bowls, LaundryBasket, TableRoundStools, GasGrill,
};

// Size and walk cells of a shape. The footprint is fw x fh body cells with spot rows under
// it; the picture is 8 * (fw + 2 * pad) wide and h high, its bottom one cell under the body.
enum class Body { Blocked, Walkable, Water, OnWall };
// One row of kShapeSizes. As an example, the couch is 14 cells wide with a margin of 1 and a
// height of 80: its body is 112 pixels wide, its picture 8 * (14 + 2) = 128 pixels wide, and its
// floor line lies at y = 72, one cell above the picture's bottom. The rows are filled by position,
// so the order of these fields must match the columns.
struct ShapeSize {
    // The key of the row. Because the row carries its own shape, a reader can match on it instead
    // of trusting the row's position.
    Shape shape;
    // ObjectArt.cpp takes the picture's width from fw alone and does not read fh, so a deeper body
    // does not make the drawing taller; that is what h is for. Keep the two in step by hand, or
    // the object will look shallower or deeper than the ground it covers.
    int fw, fh;  // body cells
    // Each row has a margin of 1 at present. DrawKindCellAt pastes the object pad + 1 cells from
    // the left, so with a margin of 1 the object begins at pixel 16 and ends flush with the
    // picture's right edge: for the couch 16 + 112 = 128.
    int pad;     // picture margin each side, in cells
    // The drawing code puts the floor line one cell above this height and measures a shape upward
    // from it. Many shapes also take their top from the height, so raising it stretches a bookcase
    // or a lamp, while a couch keeps its own size and only gains empty space above.
    int h;       // picture height, pixels (multiple of 8)
    // Also decides how the object turns. Only a Blocked body gets a darker side band and a back
    // panel, and the band takes up to 6 pixels from the width left for the drawing: a couch of 112
    // pixels is drawn 106 wide. The other three are treated as flat and turn by mirroring alone.
    Body body;
};

// Columns: shape, body width and height in cells, side margin in cells, picture height, body
constexpr ShapeSize kShapeSizes[] = {
    {Shape::Couch, 14, 5, 1, 80, Body::Blocked},      {Shape::Loveseat, 10, 5, 1, 72, Body::Blocked},
    {Shape::KidsSofa, 8, 4, 1, 56, Body::Blocked},    {Shape::Beanbag, 5, 4, 1, 48, Body::Blocked},
    {Shape::BedDouble, 12, 10, 1, 112, Body::Blocked}, {Shape::BedSingle, 7, 10, 1, 104, Body::Blocked},
    {Shape::BedKids, 7, 9, 1, 96, Body::Blocked},     {Shape::BedBoat, 8, 10, 1, 104, Body::Blocked},
    {Shape::BedCar, 8, 10, 1, 96, Body::Blocked},     {Shape::BedHeart, 12, 10, 1, 112, Body::Blocked},
    {Shape::TableRect, 12, 6, 1, 72, Body::Blocked},  {Shape::TableRound, 9, 7, 1, 72, Body::Blocked},
    {Shape::TableStools, 12, 7, 1, 80, Body::Blocked}, {Shape::KidsTable, 9, 6, 1, 64, Body::Blocked},
    {Shape::CoffeeTable, 9, 4, 1, 48, Body::Blocked}, {Shape::Bookcase, 9, 3, 1, 112, Body::Blocked},
    {Shape::SmallBookcase, 6, 3, 1, 80, Body::Blocked}, {Shape::Credenza, 12, 3, 1, 72, Body::Blocked},
    {Shape::Dresser, 9, 3, 1, 80, Body::Blocked},     {Shape::Nightstand, 4, 3, 1, 48, Body::Blocked},
    {Shape::RugOval, 14, 8, 1, 72, Body::Walkable},   {Shape::RugOriental, 16, 9, 1, 80, Body::Walkable},
    {Shape::RugModern, 16, 9, 1, 80, Body::Walkable}, {Shape::Poster, 5, 1, 1, 72, Body::OnWall},
    {Shape::Painting, 6, 1, 1, 72, Body::OnWall},     {Shape::BigPainting, 10, 1, 1, 88, Body::OnWall},
    {Shape::Mirror, 5, 1, 1, 96, Body::OnWall},       {Shape::WallClock, 4, 1, 1, 56, Body::OnWall},
    {Shape::FloorLamp, 3, 2, 1, 104, Body::Blocked},  {Shape::DeskLamp, 2, 2, 1, 48, Body::Blocked},
    {Shape::TvOld, 7, 4, 1, 72, Body::Blocked},       {Shape::TvFlat, 9, 3, 1, 72, Body::Blocked},
    {Shape::Radio, 4, 3, 1, 48, Body::Blocked},       {Shape::Speakers, 5, 2, 1, 40, Body::Blocked},
    {Shape::Aquarium, 11, 4, 1, 88, Body::Blocked},   {Shape::FishBowl, 3, 2, 1, 48, Body::Blocked},
    {Shape::Fireplace, 12, 4, 1, 104, Body::Blocked}, {Shape::PianoGrand, 14, 10, 1, 112, Body::Blocked},
    {Shape::PianoUpright, 11, 4, 1, 96, Body::Blocked}, {Shape::Guitar, 3, 2, 1, 72, Body::Blocked},
    {Shape::Grill, 6, 4, 1, 80, Body::Blocked},       {Shape::GrillPair, 10, 4, 1, 88, Body::Blocked},
    {Shape::Washer, 6, 5, 1, 72, Body::Blocked},      {Shape::Dryer, 6, 5, 1, 72, Body::Blocked},
    {Shape::DryingRack, 8, 3, 1, 64, Body::Blocked},  {Shape::IroningBoard, 10, 3, 1, 56, Body::Blocked},
    {Shape::Treadmill, 6, 10, 1, 104, Body::Blocked}, {Shape::Yoga, 8, 4, 1, 40, Body::Walkable},
    {Shape::Scale, 4, 3, 1, 40, Body::Walkable},      {Shape::Soap, 2, 2, 1, 32, Body::Blocked},
    {Shape::Toothbrush, 2, 2, 1, 40, Body::Blocked},  {Shape::TowelRack, 5, 2, 1, 72, Body::Blocked},
    {Shape::Plant, 4, 3, 1, 88, Body::Blocked},       {Shape::PlantPalm, 5, 3, 1, 112, Body::Blocked},
    {Shape::Plush, 5, 4, 1, 64, Body::Blocked},       {Shape::HugeBear, 8, 6, 1, 104, Body::Blocked},
    {Shape::Doll, 3, 2, 1, 48, Body::Blocked},        {Shape::Teddy, 4, 3, 1, 48, Body::Blocked},
    {Shape::Toys, 8, 4, 1, 48, Body::Blocked},        {Shape::Drum, 5, 4, 1, 48, Body::Blocked},
    {Shape::Easel, 6, 3, 1, 88, Body::Blocked},       {Shape::PlayCar, 9, 6, 1, 64, Body::Blocked},
    {Shape::PirateShip, 16, 9, 1, 128, Body::Blocked}, {Shape::PlayStructure, 18, 12, 1, 160, Body::Blocked},
    {Shape::Sandbox, 12, 8, 1, 72, Body::Blocked},    {Shape::Trampoline, 12, 10, 1, 96, Body::Blocked},
    {Shape::ToyKitchen, 8, 3, 1, 64, Body::Blocked},  {Shape::TrainTable, 12, 6, 1, 64, Body::Blocked},
    {Shape::Carousel, 6, 5, 1, 72, Body::Blocked},    {Shape::Balloons, 4, 2, 1, 112, Body::Blocked},
    {Shape::BubbleMaker, 6, 3, 1, 72, Body::Blocked}, {Shape::Hammock, 16, 6, 1, 88, Body::Blocked},
    {Shape::PoolKids, 12, 9, 1, 80, Body::Water},     {Shape::PoolLarge, 28, 18, 1, 160, Body::Water},
    {Shape::PoolTable, 14, 8, 1, 88, Body::Blocked},  {Shape::Foosball, 12, 5, 1, 72, Body::Blocked},
    {Shape::Pinball, 6, 8, 1, 96, Body::Blocked},     {Shape::Pachinko, 6, 3, 1, 104, Body::Blocked},
    {Shape::Slot, 5, 3, 1, 96, Body::Blocked},        {Shape::Telescope, 4, 4, 1, 80, Body::Blocked},
    {Shape::Woodpile, 8, 4, 1, 48, Body::Blocked},    {Shape::Mat, 8, 4, 1, 40, Body::Walkable},
    {Shape::GrandfatherClock, 4, 3, 1, 120, Body::Blocked}, {Shape::CleaningSupplies, 4, 3, 1, 48, Body::Blocked},
    {Shape::SewingKit, 4, 3, 1, 40, Body::Blocked},   {Shape::NightLight, 2, 2, 1, 40, Body::Blocked},
    {Shape::CocktailCredenza, 10, 3, 1, 80, Body::Blocked}, {Shape::Bowls, 6, 3, 1, 32, Body::Blocked},
    {Shape::LaundryBasket, 5, 3, 1, 48, Body::Blocked},
    {Shape::TableRoundStools, 12, 7, 1, 80, Body::Blocked}, {Shape::GasGrill, 12, 4, 1, 96, Body::Blocked},
};

// One kind: its shape, two colours, the spot codes of the row in front of it (spread over
// the row from left to right; 0 ends the list), the spot its walkable body carries and its
// drop zone.
struct KindShape {
    // The number by which the other tables refer to this object. The rows run upward from 429
    // without repeats and jump from 570 to 585, so a kind cannot be used as an index into the
    // table, not even after subtracting 429.
    int kind;
    // Chooses the size row and the drawing case together. Changing it therefore changes the
    // footprint as well as the look, and the front spots should be looked at again, since they are
    // spread over a row of the new width.
    Shape shape;
    // Main usually colours the body or cloth, accent the arms, frame, pot, knobs or screen trim,
    // as each drawing case decides. Main also colours the plain back panel of a Blocked object,
    // whatever its front shows. The beanbags give 0 as accent because their case uses only the
    // main colour.
    unsigned main, accent;  // 0xRRGGBB
    // Rows with fewer than four codes are filled up with zeros by the language, so {19, 96} ends
    // after two and {0} means no front spot. A row with four codes, such as {19, 18, 18, 20}, has
    // no closing zero, so a reader must also stop after the fourth. A code may appear twice, as 18
    // does here, to give two places of one sort.
    int spots[4];
    // 0 when the body carries no spot. The rows that set it, the rugs with 135 and the scale with
    // 30, have Walkable shapes; keep to that, since a Blocked body cannot be stepped on.
    int bodySpot;
    // 0 when the object brings no drop zone. It does not depend on the spots: the easel has zone
    // 83 with no front spot, and the kids' table has two front spots with no zone.
    int zone;
};

// Columns: kind, shape, main colour, accent colour, front spots, body spot, drop zone
constexpr KindShape kKindShapes[] = {
    {429, Shape::GrillPair, 0x3A3A3A, 0xC0C0C0, {15}, 0, 32},
    {430, Shape::Grill, 0x2E2E2E, 0xB05A2A, {15}, 0, 32},
    {431, Shape::GasGrill, 0xC4C8D0, 0x2E2E34, {15}, 0, 32},
    {432, Shape::GrillPair, 0xA8322E, 0xC0C0C0, {15}, 0, 32},
    {433, Shape::BedDouble, 0xF2F2F2, 0x8AA9D6, {19, 18, 18, 20}, 0, 34},
    {434, Shape::BedBoat, 0x3C7FC0, 0xF4E9C8, {19, 96}, 0, 35},
    {435, Shape::BedCar, 0xD03A2E, 0x2E2E2E, {19, 96}, 0, 35},
    {436, Shape::BedKids, 0xF2A6C8, 0xFFFFFF, {19, 96}, 0, 35},
    {437, Shape::BedKids, 0x7FB2E8, 0xFFFFFF, {19, 96}, 0, 35},
    {438, Shape::BedDouble, 0xE8893A, 0x8B5A2B, {19, 18, 18, 20}, 0, 34},
    {439, Shape::BedDouble, 0x8B5A3C, 0x5A3A22, {19, 18, 18, 20}, 0, 34},
    {440, Shape::BedDouble, 0x6DA35A, 0x8B5A2B, {19, 18, 18, 20}, 0, 34},
    {441, Shape::BedDouble, 0xC23B3B, 0x8B5A2B, {19, 18, 18, 20}, 0, 34},
    {442, Shape::BedDouble, 0xE9A3B5, 0x8B5A2B, {19, 18, 18, 20}, 0, 34},
    {443, Shape::BedDouble, 0x8CC8EE, 0x8B5A2B, {19, 18, 18, 20}, 0, 34},
    {444, Shape::CleaningSupplies, 0x3FA0D8, 0xF2D23A, {0}, 0, 0},
    {445, Shape::Couch, 0xD8C6A0, 0x8B6B43, {19, 90, 90, 20}, 0, 66},
    {446, Shape::Couch, 0x7A5032, 0x4A2E1C, {19, 90, 90, 20}, 0, 66},
    {447, Shape::Couch, 0xD6AE3A, 0x7A5A1C, {19, 90, 90, 20}, 0, 66},
    {448, Shape::Couch, 0x4E7A4A, 0x2E4A2C, {19, 90, 90, 20}, 0, 66},
    {449, Shape::Couch, 0x7E3E6E, 0x4A2240, {19, 90, 90, 20}, 0, 66},
    {450, Shape::Couch, 0xBFAE8A, 0x6E5A3A, {19, 90, 90, 20}, 0, 66},
    {451, Shape::Couch, 0xCDBB96, 0x7A6444, {19, 90, 90, 20}, 0, 66},
    {452, Shape::Couch, 0x5E7A58, 0x3A4A36, {19, 90, 90, 20}, 0, 66},
    {453, Shape::Couch, 0x5A7896, 0x36485E, {19, 90, 90, 20}, 0, 66},
    {454, Shape::Credenza, 0x8B5A3C, 0xD8B070, {0}, 0, 0},
    {455, Shape::Credenza, 0xA8784C, 0xE0C090, {0}, 0, 0},
    {456, Shape::Doll, 0x9A70C0, 0xFFFFFF, {0}, 0, 0},
    {457, Shape::Doll, 0xF29AC0, 0xFFE0C0, {0}, 0, 0},
    {458, Shape::Dresser, 0xA0704A, 0xE8C898, {121}, 0, 0},
    {459, Shape::Dryer, 0xF0F0F0, 0x5A8AB0, {0}, 0, 0},
    {460, Shape::Easel, 0xC89A60, 0xFFFFFF, {0}, 0, 83},
    {461, Shape::IroningBoard, 0x7AA8D8, 0xC0C0C0, {87}, 0, 33},
    {462, Shape::KidsTable, 0xF2C23A, 0x3FA0D8, {19, 20}, 0, 0},
    {463, Shape::DryingRack, 0xD0D0D0, 0xE87A7A, {92}, 0, 43},
    {464, Shape::NightLight, 0xF8E27A, 0x7AB0E0, {0}, 0, 0},
    {465, Shape::SewingKit, 0xB0584A, 0xF0E0C0, {0}, 0, 51},
    {466, Shape::KidsSofa, 0x9A9AA8, 0xF2D23A, {82, 90}, 0, 0},
    {467, Shape::Loveseat, 0xF0F0EC, 0x9A9A96, {19, 90, 20}, 0, 66},
    {468, Shape::Loveseat, 0xD2B48C, 0x8A6E4A, {19, 90, 20}, 0, 66},
    {469, Shape::Loveseat, 0x7A5032, 0x4A2E1C, {19, 90, 20}, 0, 66},
    {470, Shape::Loveseat, 0xDCD6C8, 0x8E877A, {19, 90, 20}, 0, 66},
    {471, Shape::TableRect, 0xF4F4F0, 0xB8B8B0, {19, 20, 83, 84}, 0, 0},
    {472, Shape::TableRound, 0xF4F4F0, 0xB8B8B0, {19, 20, 83}, 0, 0},
    {473, Shape::TableRound, 0xE2DDD0, 0xA09A8A, {19, 20, 83}, 0, 0},
    {474, Shape::TableStools, 0xF4F4F0, 0xB05A3A, {19, 20, 83, 84}, 0, 0},
    {475, Shape::TableRoundStools, 0xF4F4F0, 0x3A7AB0, {19, 20, 83, 84}, 0, 0},
    {476, Shape::TableRoundStools, 0xE2DDD0, 0x7A6A5A, {19, 20, 83, 84}, 0, 0},
    {477, Shape::Teddy, 0xB07A48, 0x5A3A22, {0}, 0, 0},
    {478, Shape::Toys, 0xE84A3A, 0x3A8AE8, {31}, 0, 16},
    {479, Shape::Washer, 0xF4F4F4, 0x5AA0D0, {71, 72}, 0, 7},
    {480, Shape::BubbleMaker, 0x5AC0E8, 0xF8F8F8, {0}, 0, 0},
    {481, Shape::Hammock, 0xE8A04A, 0x7A5A3A, {91}, 0, 5},
    {482, Shape::PirateShip, 0x8B5A2B, 0xF4F0E0, {0}, 0, 36},
    {483, Shape::PlayStructure, 0xE8C23A, 0x3AA05A, {94, 95, 97, 88}, 0, 45},
    {484, Shape::PoolKids, 0x6AC8F0, 0xF2A040, {7}, 0, 20},
    {485, Shape::PoolLarge, 0x4AB0E8, 0xE8E4DC, {7, 123}, 0, 20},
    {486, Shape::RugOval, 0x3A3A3A, 0x7A7A7A, {0}, 135, 0},
    {487, Shape::RugOval, 0x2E5A9A, 0x7AA0D8, {0}, 135, 0},
    {488, Shape::RugOval, 0x7A5032, 0xC09060, {0}, 135, 0},
    {489, Shape::RugOval, 0x4E8A4A, 0x9AC88A, {0}, 135, 0},
    {490, Shape::Scale, 0xF0F0F0, 0x5A8AB0, {0}, 30, 46},
    {491, Shape::Soap, 0x6AA8E0, 0xFFFFFF, {0}, 0, 0},
    {492, Shape::Soap, 0x9A6A44, 0xFFFFFF, {0}, 0, 0},
    {493, Shape::Soap, 0xF2A0C0, 0xFFFFFF, {0}, 0, 0},
    {494, Shape::Toothbrush, 0x5AB0E0, 0xF2F2F2, {0}, 0, 0},
    {495, Shape::TowelRack, 0x3A3A3A, 0xC8C8C8, {80}, 0, 0},
    {496, Shape::TowelRack, 0x3A7AC8, 0xC8C8C8, {80}, 0, 0},
    {497, Shape::TowelRack, 0x4AA05A, 0xC8C8C8, {80}, 0, 0},
    {498, Shape::TvOld, 0x8B5A3C, 0x4A5A5A, {13}, 0, 15},
    {499, Shape::TvFlat, 0x2A2A2E, 0x3A4A5A, {13}, 0, 15},
    {500, Shape::Radio, 0x8B5A2B, 0xE8C890, {85}, 0, 24},
    {501, Shape::Aquarium, 0x3A3A3A, 0x5AB8E8, {55}, 0, 47},
    {502, Shape::Balloons, 0xE84A4A, 0x4A8AE8, {0}, 0, 0},
    {503, Shape::SmallBookcase, 0xD8B47A, 0x8A5A3A, {121}, 0, 0},
    {504, Shape::Bookcase, 0xD8B47A, 0x8A5A3A, {121}, 0, 0},
    {505, Shape::Carousel, 0xE87AA0, 0xF2D23A, {0}, 0, 0},
    {506, Shape::Beanbag, 0x3A6AC8, 0, {90, 135}, 0, 0},
    {507, Shape::Beanbag, 0x7A5032, 0, {90, 135}, 0, 0},
    {508, Shape::Beanbag, 0x4EA04A, 0, {90, 135}, 0, 0},
    {509, Shape::Beanbag, 0xE8843A, 0, {90, 135}, 0, 0},
    {510, Shape::Beanbag, 0xD03A3A, 0, {90, 135}, 0, 0},
    {511, Shape::CocktailCredenza, 0x6A3A22, 0xC8E0E8, {58}, 0, 68},
    {512, Shape::DeskLamp, 0x3A7A5A, 0xF8E8A0, {0}, 0, 0},
    {513, Shape::Fireplace, 0x9A6A4A, 0xE86A2A, {43}, 0, 1},
    {514, Shape::FishBowl, 0x9AD8F0, 0xF2943A, {55}, 0, 47},
    {515, Shape::FloorLamp, 0xB8B8C0, 0xF8ECC0, {0}, 0, 0},
    {516, Shape::Foosball, 0x3A8A3A, 0x8B5A2B, {45}, 0, 69},
    {517, Shape::GrandfatherClock, 0x7A4A2A, 0xE8D8A0, {0}, 0, 0},
    {518, Shape::Guitar, 0xD08A3A, 0x5A3A22, {113}, 0, 84},
    {519, Shape::Speakers, 0x2E2E2E, 0xE0E0E0, {38}, 0, 44},
    {520, Shape::Pachinko, 0xD8D8E0, 0xE84A8A, {39}, 0, 0},
    {521, Shape::PianoGrand, 0x1E1E22, 0xF4F4F0, {47}, 0, 65},
    {522, Shape::PianoUpright, 0x5A3422, 0xF4F4F0, {47}, 0, 65},
    {523, Shape::Pinball, 0x3A3AA0, 0xF2D23A, {12}, 0, 0},
    {524, Shape::PoolTable, 0x2E7A3E, 0x6A3A22, {54}, 0, 70},
    {525, Shape::Poster, 0x7AB0E0, 0x5A9A4A, {0}, 0, 0},
    {526, Shape::Poster, 0xE8C86A, 0xB05A3A, {0}, 0, 0},
    {527, Shape::Poster, 0xF4E4E4, 0xD03A4A, {0}, 0, 0},
    {528, Shape::Poster, 0x2E2E5A, 0xE8A03A, {0}, 0, 0},
    {529, Shape::RugOriental, 0x8A2A2A, 0xE8C88A, {0}, 135, 0},
    {530, Shape::RugOriental, 0x2A3A7A, 0xE8D8A8, {0}, 135, 0},
    {531, Shape::RugOriental, 0x5A2A5A, 0xE8B86A, {0}, 135, 0},
    {532, Shape::RugOriental, 0x2A6A6A, 0xF0E8D0, {0}, 135, 0},
    {533, Shape::Slot, 0x2E2E2E, 0xE8C23A, {10}, 0, 0},
    {534, Shape::Telescope, 0x3A4A7A, 0xC8C8D0, {11}, 0, 72},
    {535, Shape::Treadmill, 0x3A3A3A, 0x9A9AA0, {4}, 0, 8},
    {536, Shape::WallClock, 0xC8C8D0, 0xFFFFFF, {0}, 0, 0},
    {537, Shape::Painting, 0x7AB0E0, 0x5A9A4A, {0}, 0, 0},
    {538, Shape::Painting, 0xE8B06A, 0x3A6A9A, {0}, 0, 0},
    {539, Shape::Painting, 0x9AC88A, 0xE8E0A0, {0}, 0, 0},
    {540, Shape::Painting, 0x3A3A6A, 0xF2D27A, {0}, 0, 0},
    {541, Shape::Mat, 0x8A6A3A, 0xC8A870, {0}, 0, 0},
    {542, Shape::Mat, 0x4A7A4A, 0xE8D8A0, {0}, 0, 0},
    {543, Shape::Woodpile, 0x8A5A32, 0xD8B080, {0}, 0, 0},
    {544, Shape::Yoga, 0x8A5AC8, 0x4AB0A0, {0}, 0, 0},
    {545, Shape::Poster, 0xF29AC8, 0xF2D23A, {0}, 0, 0},
    {546, Shape::Poster, 0xE8C890, 0x8A5A3A, {0}, 0, 0},
    {547, Shape::Poster, 0x9AD07A, 0x4A7A3A, {0}, 0, 0},
    {548, Shape::Poster, 0x5AB8E8, 0xF2943A, {0}, 0, 0},
    {549, Shape::Poster, 0xF8D8E0, 0xE84A6A, {0}, 0, 0},
    {550, Shape::Plant, 0x3A8A3A, 0xC86A3A, {0}, 0, 0},
    {551, Shape::Drum, 0xE84A3A, 0xF4F0E0, {133}, 0, 90},
    {552, Shape::Plush, 0xF2C23A, 0x8A5A2B, {0}, 0, 0},
    {553, Shape::Plush, 0xA07A4A, 0x4A3A2A, {0}, 0, 0},
    {554, Shape::HugeBear, 0xB07A48, 0xF0D8B8, {130}, 0, 87},
    {555, Shape::PlayCar, 0xE84A3A, 0xF2D23A, {134}, 0, 91},
    {556, Shape::Plant, 0x4AA04A, 0x8A8AA0, {0}, 0, 0},
    {557, Shape::BigPainting, 0xE84A3A, 0x3A6AC8, {0}, 0, 0},
    {558, Shape::BigPainting, 0xF2D23A, 0x2E2E2E, {0}, 0, 0},
    {559, Shape::BigPainting, 0x4AB0A0, 0xE8843A, {0}, 0, 0},
    {560, Shape::BigPainting, 0x8A5AC8, 0xF4F0E0, {0}, 0, 0},
    {561, Shape::BigPainting, 0x7AB0E0, 0x5A9A4A, {0}, 0, 0},
    {562, Shape::Plush, 0x8A5A32, 0xE8C8A0, {0}, 0, 0},
    {563, Shape::PlantPalm, 0x4A9A3A, 0xB07A48, {0}, 0, 0},
    {564, Shape::Plush, 0xF2A8B8, 0xE88098, {0}, 0, 0},
    {565, Shape::Sandbox, 0xE8D090, 0xB07A48, {132}, 0, 89},
    {566, Shape::ToyKitchen, 0xF29AC0, 0xFFFFFF, {128}, 0, 85},
    {567, Shape::Plant, 0x5AB04A, 0xE8E0D0, {0}, 0, 0},
    {568, Shape::Plant, 0x3A7A4A, 0xA8A8B0, {0}, 0, 0},
    {569, Shape::TrainTable, 0x4A8A4A, 0xE84A3A, {129}, 0, 86},
    {570, Shape::Trampoline, 0x2E2E3A, 0x3A8AE8, {131}, 0, 88},
    {585, Shape::Plush, 0x9AA0B0, 0xF2B8C8, {0}, 0, 0},
    {586, Shape::Bookcase, 0x2A2A2E, 0x6A6A72, {121}, 0, 0},
    {587, Shape::CoffeeTable, 0x2A2A2E, 0x6A6A72, {44}, 0, 0},
    {588, Shape::Nightstand, 0x2A2A2E, 0x6A6A72, {0}, 0, 0},
    {589, Shape::Credenza, 0x2A2A2E, 0x8A7A5A, {0}, 0, 0},
    {590, Shape::BedDouble, 0x3A5AA0, 0x2A2A2E, {19, 18, 18, 20}, 0, 34},
    {591, Shape::BedDouble, 0xA03A3A, 0x2A2A2E, {19, 18, 18, 20}, 0, 34},
    {592, Shape::BedSingle, 0x3A5AA0, 0x2A2A2E, {19, 18}, 0, 34},
    {593, Shape::BedSingle, 0xA03A3A, 0x2A2A2E, {19, 18}, 0, 34},
    {594, Shape::BedHeart, 0xE84A7A, 0xF8D8E0, {19, 18, 18, 20}, 0, 34},
    {595, Shape::SmallBookcase, 0xD8B47A, 0x8A5A3A, {121}, 0, 0},
    {596, Shape::BedDouble, 0x4A7AC8, 0xE8E8E8, {19, 18, 18, 20}, 0, 34},
    {597, Shape::BedDouble, 0xC84A4A, 0xE8E8E8, {19, 18, 18, 20}, 0, 34},
    {598, Shape::Mirror, 0x2A2A2E, 0xB8D8E8, {0}, 0, 0},
    {599, Shape::Mirror, 0xC8C8D0, 0xB8D8E8, {0}, 0, 0},
    {600, Shape::RugModern, 0xE8D8B0, 0x3A3A3A, {0}, 135, 0},
    {601, Shape::RugModern, 0xF4F4F0, 0xC8C8C0, {0}, 135, 0},
    {602, Shape::RugModern, 0x3A3A40, 0x6A6A72, {0}, 135, 0},
    {603, Shape::RugModern, 0xC83A3A, 0xF4E0D0, {0}, 135, 0},
    {604, Shape::Bookcase, 0xF4F4F0, 0xB8B8B0, {121}, 0, 0},
    {605, Shape::CoffeeTable, 0xF4F4F0, 0xB8B8B0, {44}, 0, 0},
    {606, Shape::Credenza, 0xF4F4F0, 0xB8B8B0, {0}, 0, 0},
    {607, Shape::Nightstand, 0xF4F4F0, 0xB8B8B0, {0}, 0, 0},
    {608, Shape::Couch, 0x2A2A2E, 0x7A2A3A, {19, 90, 90, 20}, 0, 66},
    {609, Shape::Couch, 0xF4E8E0, 0xE07A9A, {19, 90, 90, 20}, 0, 66},
    {610, Shape::Couch, 0xE8E0D0, 0x3A6AA0, {19, 90, 90, 20}, 0, 66},
    {611, Shape::Couch, 0xF4F4F0, 0xB8B8B0, {19, 90, 90, 20}, 0, 66},
    {612, Shape::BedDouble, 0x4A6AB0, 0x2A2A2E, {19, 18, 18, 20}, 0, 34},
    {613, Shape::BedDouble, 0x4A8A4A, 0x2A2A2E, {19, 18, 18, 20}, 0, 34},
    {614, Shape::BedDouble, 0xB04A4A, 0x2A2A2E, {19, 18, 18, 20}, 0, 34},
    {615, Shape::BedDouble, 0x5A8AD0, 0xE8E8E8, {19, 18, 18, 20}, 0, 34},
    {616, Shape::BedDouble, 0xD05A5A, 0xE8E8E8, {19, 18, 18, 20}, 0, 34},
    {617, Shape::BedSingle, 0x4A6AB0, 0x2A2A2E, {19, 18}, 0, 34},
    {618, Shape::BedSingle, 0xB04A4A, 0x2A2A2E, {19, 18}, 0, 34},
    {619, Shape::BedKids, 0x6AA8E8, 0xF4F4F0, {19, 96}, 0, 35},
    {620, Shape::BedKids, 0xE8A0D0, 0xF4F4F0, {19, 96}, 0, 35},
    {621, Shape::Bowls, 0xD84A3A, 0x3A7AC8, {126, 127}, 0, 0},
};

// How well a kind is made, where kinds of one shape sell at very different prices: a
// dearer kind never looks plainer than a cheaper one of its shape. Worn things show
// patches and marks, fine ones trim, feet, buttons and pillows; a pattern covers the
// cloth. Kinds not listed are plain and unpatterned.
enum class Finish { Worn, Plain, Fine };
// The figures that Cloth prints. Couch puts them on its back rest and seat cushions, Bed on its
// duvet. Stripes and checks take a shade worked out from the cloth, flowers use the accent colour,
// and planes and crowns have fixed colours that stay the same on cloth of any colour.
enum class Pattern { None, Stripes, Checks, Flowers, Planes, Crowns };
// An override for one kind, kept apart from KindShape so that the long kind table need not repeat
// Plain and None in most of its rows. A kind without a row here keeps the defaults set in Pen.
struct KindFinish {
    // Should name a kind that has a row in kKindShapes, and do so only once. DrawShapeWide walks
    // the whole table without stopping at the first match, so of two rows for one kind the later
    // would win.
    int kind;
    // Worn is read by the couch and table helpers, which add patches, a stain, a cup's ring and
    // scratches. Fine is read by the couch, bed, shelf, drawer and plant helpers. Fine trim can
    // rise above a shape's normal top, and the whole drawing is then shrunk a little to fit, so a
    // fine kind may come out slightly smaller than a plain one of its shape.
    Finish finish;
    // Independent of the finish: a Fine kind may have Pattern::None, as many rows do. In the rows
    // below, each patterned kind is also Fine, so the print there comes together with piping or a
    // hem.
    Pattern pattern;
};
// Columns: kind, finish, pattern
constexpr KindFinish kKindFinishes[] = {
    {445, Finish::Fine, Pattern::None},     {446, Finish::Fine, Pattern::None},     {447, Finish::Fine, Pattern::None},
    {449, Finish::Fine, Pattern::None},     {450, Finish::Worn, Pattern::None},     {451, Finish::Worn, Pattern::None},
    {452, Finish::Worn, Pattern::None},     {453, Finish::Worn, Pattern::None},     {470, Finish::Worn, Pattern::None},
    {473, Finish::Worn, Pattern::None},     {476, Finish::Worn, Pattern::None},     {568, Finish::Fine, Pattern::None},
    {586, Finish::Fine, Pattern::None},     {587, Finish::Fine, Pattern::None},     {588, Finish::Fine, Pattern::None},
    {589, Finish::Fine, Pattern::None},     {590, Finish::Fine, Pattern::Stripes},  {591, Finish::Fine, Pattern::Stripes},
    {592, Finish::Fine, Pattern::None},     {593, Finish::Fine, Pattern::None},     {596, Finish::Fine, Pattern::Stripes},
    {597, Finish::Fine, Pattern::Stripes},  {604, Finish::Fine, Pattern::None},     {605, Finish::Fine, Pattern::None},
    {606, Finish::Fine, Pattern::None},     {607, Finish::Fine, Pattern::None},     {608, Finish::Fine, Pattern::None},
    {609, Finish::Fine, Pattern::Flowers},  {610, Finish::Fine, Pattern::Stripes},  {611, Finish::Fine, Pattern::None},
    {612, Finish::Fine, Pattern::Checks},   {613, Finish::Fine, Pattern::Checks},   {614, Finish::Fine, Pattern::Checks},
    {615, Finish::Fine, Pattern::Flowers},  {616, Finish::Fine, Pattern::Flowers},  {617, Finish::Fine, Pattern::Checks},
    {618, Finish::Fine, Pattern::Checks},   {619, Finish::Fine, Pattern::Planes},   {620, Finish::Fine, Pattern::Crowns},
};

// Pictures of the object folder that no kind uses. Columns: image id, shape, colours.
struct LoosePicture {
    // An image id and not a kind number: 77 lies outside the range of kKindShapes. Spots and drop
    // zones are missing from this struct because the picture belongs to no kind.
    int image;
    // Needs a row in kShapeSizes like any other shape, since the picture's width and height come
    // from there.
    Shape shape;
    // In the same 0xRRGGBB form and with the same roles as in KindShape. No finish is given.
    unsigned main, accent;
};
// LaundryBasket has no row in kKindShapes, so this entry is the one place in these tables that
// gives it colours. Its size row, 5 cells wide and 48 pixels high, is there for this picture.
constexpr LoosePicture kLoosePictures[] = {
    {77, Shape::LaundryBasket, 0xD8B880, 0x7AB0E0},
};

}  // namespace house
