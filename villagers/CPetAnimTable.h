#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/theImageIds.h"

class kivImageGrid;

// One frame of a pet animation: a sheet column (-1 keep, -2 a random walk frame), a value
// nothing reads, and a facing (-1 keep, -2 a random diagonal).
struct CPetAnimFrame {
    int32_t cell = 0;
    int32_t second = 0;
    int32_t facing = 0;
};

struct CPetAnimation {
    static constexpr int kMaxFrames = 32;
    static constexpr int kNameSize = 32;
    enum Mode : int32_t { kOnce = 0, kLoop = 1, kBackAndForth = 2 };

    char name[kNameSize] = {};
    CPetAnimFrame frames[kMaxFrames];
    int32_t frameCount = 0;
    float speed = 0.0f;  // frames per update; 0: the mover sets it
    int32_t mode = kOnce;
};

struct CPetPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// One sheet column's anchor points, one per pet row. Only half 0 is used: its second
// point is where the pet's feet lie in the picture.
struct CPetAnchorRecord {
    static constexpr int kRows = 14;
    static constexpr size_t kFileSize = 468;
    struct Half {
        uint32_t image = 0;
        uint32_t column = 0;
        CPetPoint first[kRows];
        CPetPoint second[kRows];
    };
    uint32_t set = 0;
    Half half[2];
};

// The pets' built-in animations and the anchor records of the 76 columns of the pet
// sheet (image 7), with defaults that petanimpts.dat may replace.
class CPetAnimTable {
public:
    static constexpr int kMaxAnimations = 119;
    static constexpr int kAnimationCount = 19;
    static constexpr int kColumns = 76;
    static constexpr int kRows = CPetAnchorRecord::kRows;
    static constexpr int kSheetImage = eImage_pet_grid;
    static constexpr size_t kBlockBytes = kColumns * CPetAnchorRecord::kFileSize;  // 35,568
    static constexpr int kWalkAnimation = 0;
    static constexpr int kJumpAnimation = 8;
    static constexpr int kLieAnimation = 10;

    CPetAnimTable();

    void BeginAnimation(CPetAnimation& record, const char* name, int32_t mode, float speed);
    void AddFrame(CPetAnimation& record, int32_t cell, int32_t second, int32_t facing);

    int GetAnimationCount() const { return m_count; }
    const CPetAnimation* GetAnimation(int index) const;
    // Applies frame n of an animation to the cell and facing.
    void ApplyFrame(int animation, int n, bool reverse, bool firstFrame, int32_t* cell, int32_t* facing) const;
    static void StateToCell(int32_t state, int32_t* cell, int32_t facing);
    static int32_t RandomDiagonalFacing();

    // Loading step 1: the defaults, then the file.
    void LoadAnimPoints();
    // The defaults for a sheet cell size (0 when the sheet is not available: no wrap).
    void ApplyDefaultPoints(int cellWidth, int cellHeight);
    // The file image: a length word and at most 35,568 bytes over the anchor block. A
    // length above that is ignored; a file whose drawn values (sheet image, column) do
    // not hold up puts the defaults back. True when the file's bytes were taken.
    bool LoadAnimPointsFromMemory(const uint8_t* data, size_t size);
    bool LoadAnimPointsFromFile(const std::string& path);
    std::vector<uint8_t> EncodeAnimPoints() const;

    CPetPoint GetFirstPoint(int column, int half, int row, float scale) const;
    CPetPoint GetSecondPoint(int column, int half, int row, float scale, kivImageGrid** grid,
                             int32_t* sheetColumn) const;
    const CPetAnchorRecord& GetAnchor(int column) const;

private:
    void BuildAnimations();
    void RaiseTarantulaClimb();
    static bool IsDrawable(const CPetAnchorRecord& r);

    CPetAnimation m_animations[kMaxAnimations];
    int m_count = 0;
    CPetAnchorRecord m_anchors[kColumns];
    CPetAnchorRecord m_defaults[kColumns];
};

extern CPetAnimTable g_PetAnimTable;

// Steps one pet animation and writes the cell and facing it shows.
class CPetAnimPlayer {
public:
    void Play(int animation, bool reverse, float speed);
    void SetSpeed(float speed);
    void Reset() { animation = -1; }
    void Advance(int32_t* cell, int32_t* facing);
    bool IsPlaying() const { return animation >= 0; }

    int32_t animation = -1;
    float position = 0.0f;
    float speed = 0.0f;
    float maxSpeed = 0.6f;
    float minSpeed = 0.0f;
    uint8_t reverse = 0;
    int32_t lastFrame = -1;
    uint8_t firstFrame = 0;
};
