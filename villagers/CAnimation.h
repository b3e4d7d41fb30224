#pragma once
#include <cstddef>
#include <cstdint>

// Records of the villager animation catalogue. CAnimation and the link-point sheets are
// stored as arrays in anims.dat and animpts.dat, so their byte layouts are file formats;
// the encoders below write them field by field in little-endian order.

// Special frame values.
constexpr int32_t kAnimKeep = -1;        // pose, head, facing: keep the current value
constexpr int32_t kAnimRandom = -2;      // pose, head, facing: a random value
constexpr int32_t kAnimRandomUp = -3;    // head only: random, may look upward

constexpr int kAnimBodyPoses = 57;       // 0..31 walks, 32..46 actions, 47..55 seated, 56 close-up
constexpr int kAnimHeadDirections = 15;  // 0..11 heads sheet, 12..14 big-heads sheet
constexpr int kAnimLookRows = 50;
constexpr int kAnimSexes = 2;
constexpr int kAnimMaxFrames = 16;
constexpr int kAnimNameSize = 32;        // at most 31 characters and a terminator

enum eAnimPlayMode : int32_t {
    eAnimPlayMode_Once = 0,      // stops on the last frame
    eAnimPlayMode_Loop = 1,
    eAnimPlayMode_PingPong = 2,
};

struct AnimFrame {
    int32_t pose = 0;
    int32_t head = 0;
    int32_t facing = 0;
};

class CAnimation {
public:
    // Copies at most 31 characters of the name and empties the frame list.
    void Init(const char* name, int32_t playMode, float speed);
    // Appends a frame; a record that already holds 16 frames keeps them and logs the loss.
    CAnimation& AddFrame(int32_t pose, int32_t head, int32_t facing);

    char name[kAnimNameSize] = {};
    AnimFrame frames[kAnimMaxFrames] = {};
    int32_t frameCount = 0;
    float speed = 0.0f;          // frames advanced per update
    int32_t playMode = eAnimPlayMode_Once;
};

struct LinkPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Where the parts of one sprite cell join, for each of the 50 look rows.
struct AnimLinkSheet {
    int32_t imageId = 0;
    int32_t column = 0;
    LinkPoint first[kAnimLookRows] = {};   // body: neck; head: second layer for the tools
    LinkPoint second[kAnimLookRows] = {};  // body: feet; head: neck
};

// Sheets in the order [sex 0 sheet 0], [sex 0 sheet 1], [sex 1 sheet 0], [sex 1 sheet 1].
struct PoseLinkPoints {
    uint32_t sheetCount = 0;
    AnimLinkSheet sheets[4] = {};
};

// File layout of one CAnimation.
constexpr size_t kAnimationNameOffset = 0;
constexpr size_t kAnimationFramesOffset = 32;
constexpr size_t kAnimFrameSize = 12;
constexpr size_t kAnimationFrameCountOffset = 224;
constexpr size_t kAnimationSpeedOffset = 228;
constexpr size_t kAnimationPlayModeOffset = 232;
constexpr size_t kAnimationSize = 236;
static_assert(kAnimationFramesOffset == kAnimationNameOffset + kAnimNameSize);
static_assert(kAnimationFrameCountOffset == kAnimationFramesOffset + kAnimMaxFrames * kAnimFrameSize);
static_assert(kAnimationPlayModeOffset + 4 == kAnimationSize);

// File layout of one AnimLinkSheet and one PoseLinkPoints.
constexpr size_t kLinkSheetImageOffset = 0;
constexpr size_t kLinkSheetColumnOffset = 4;
constexpr size_t kLinkSheetFirstOffset = 8;
constexpr size_t kLinkSheetSecondOffset = 408;
constexpr size_t kLinkSheetSize = 808;
static_assert(kLinkSheetSecondOffset == kLinkSheetFirstOffset + kAnimLookRows * 8);
static_assert(kLinkSheetSize == kLinkSheetSecondOffset + kAnimLookRows * 8);
constexpr size_t kPoseLinkSheetsOffset = 4;
constexpr size_t kPoseLinkPointsSize = 3236;
static_assert(kPoseLinkPointsSize == kPoseLinkSheetsOffset + 4 * kLinkSheetSize);
constexpr size_t kBodyLinkPointsSize = kAnimBodyPoses * kPoseLinkPointsSize;
constexpr size_t kHeadLinkPointsSize = kAnimSexes * kAnimHeadDirections * kLinkSheetSize;
static_assert(kBodyLinkPointsSize == 184452);
static_assert(kHeadLinkPointsSize == 24240);

class kivRecordStream;

// One function per record moves it to or from its file bytes (the stream's direction
// decides which). Reading checks what the player and the drawing code rely on: a
// terminated name, 0..16 frames, a known play mode, a finite speed, and poses and head
// directions that can index the sprite sheets; a failed check marks the stream bad.
void TransferAnimation(kivRecordStream& s, CAnimation& anim);
void TransferLinkSheet(kivRecordStream& s, AnimLinkSheet& sheet);
void TransferPoseLinkPoints(kivRecordStream& s, PoseLinkPoints& pose);

// trunc(v) that stays defined for values no int32 holds: clamped, and 0 for not-a-number.
// Speeds and link points come from data files, so positions derived from them can be wild.
int32_t AnimTruncate(double v);
