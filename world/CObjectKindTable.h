#pragma once
#include <cstdint>

// One house-object kind: what it costs, when the store unlocks it, how it is drawn and
// what switching it on starts. Directions 0..3 are cells of the kind's picture.
struct FurnitureKindRecord {
    int32_t id;                // 429..621
    int32_t image;             // image-table id; its cells are the directions
    int32_t price;             // coins
    int32_t unlockGeneration;  // 0..7: locked while above the family's generation count
    int32_t layer;             // draw-list layer: 1 pools, 3 rugs and the scale, 5 ordinary, 6 on top
    int32_t shortDesc;         // string ids
    int32_t longDesc;
    int32_t reserved;
    int32_t useSound;    // played when switched on; only values above 0 play
    int32_t useAnim[4];  // floating-animation kind per direction while in use, 0 none
    int32_t useAnimX[4];
    int32_t useAnimY[4];
    int32_t frameDelay;  // of a restarted use animation; 0 counts as 1
};

// The 193 static object kinds, kept in the row order of the game's data: the first row
// (kind 500) answers every id that is not a kind.
class CObjectKindTable {
public:
    static constexpr int kFirstKind = 429;
    static constexpr int kLastKind = 621;
    static constexpr int kKindCount = kLastKind - kFirstKind + 1;  // 193
    static constexpr int kFirstPetKind = 571;
    static constexpr int kPetKindEnd = 585;  // exclusive
    static constexpr int kDirections = 4;

    static constexpr bool IsKind(int kind) { return kind >= kFirstKind && kind <= kLastKind; }
    static constexpr bool IsPetKind(int kind) { return kind >= kFirstPetKind && kind < kPetKindEnd; }

    // The kind's row; ids outside 429..621 give the first row.
    static const FurnitureKindRecord& Get(int kind);
    // Rows in table order, 0..192.
    static const FurnitureKindRecord& Row(int index);
};
