/*
 * Builds animation records in memory and moves them, and tables of link points, through a record
 * stream. One routine per record type serves both reading and writing, so the order of its calls
 * is the layout, and the Expect calls hold it to fixed offsets. Init empties a record and AddFrame
 * then appends to it.
 */
#include "villagers/CAnimation.h"

#include <cstring>

#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"

namespace {
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
}  // namespace

void CAnimation::Init(const char* newName, int32_t newPlayMode, float newSpeed) {
    std::memset(name, 0, sizeof name);
    if (newName) std::memcpy(name, newName, strnlen(newName, kAnimNameSize - 1));
    playMode = newPlayMode;
    speed = newSpeed;
    frameCount = 0;
    for (AnimFrame& f : frames) f = AnimFrame{};
}

CAnimation& CAnimation::AddFrame(int32_t pose, int32_t head, int32_t facing) {
    // Tested before the write, so a count outside the array can't index it; a full record keeps
    // its frames and chained calls go on.
    if (!InRange(frameCount, 0, kAnimMaxFrames - 1)) {
        kivLog::Write("Animation \"%s\" is full; frame dropped", name);
        return *this;
    }
    frames[frameCount++] = AnimFrame{pose, head, facing};
    return *this;
}

void TransferAnimation(kivRecordStream& s, CAnimation& a) {
    const size_t base = s.Offset();
    if (!s.IsReading()) {
        // Whatever an editor left behind the terminator is written as zero.
        size_t n = strnlen(a.name, kAnimNameSize - 1);
        // n is at most kAnimNameSize - 1, so the last byte is always cleared and an overlong name
        // is cut in the caller's record too.
        std::memset(a.name + n, 0, kAnimNameSize - n);
    }
    s.Bytes(reinterpret_cast<uint8_t*>(a.name), kAnimNameSize);
    s.Check(std::memchr(a.name, 0, kAnimNameSize) != nullptr, "animation name has no terminator");
    s.Expect(base + kAnimationFramesOffset, "animation frames offset");
    for (AnimFrame& f : a.frames) {
        s.I32(f.pose);
        s.I32(f.head);
        s.I32(f.facing);
    }
    s.Expect(base + kAnimationFrameCountOffset, "animation frame count offset");
    s.I32(a.frameCount);
    s.Check(InRange(a.frameCount, 0, kAnimMaxFrames), "animation frame count outside 0..16");
    s.F32(a.speed);
    s.I32(a.playMode);
    s.Check(InRange(a.playMode, eAnimPlayMode_Once, eAnimPlayMode_PingPong), "unknown animation play mode");
    s.Expect(base + kAnimationSize, "animation record size");
    // Needs the checked frameCount: Ok ends the loop after a failure, before a bad count can index
    // frames. Slots past the count are transferred but not checked.
    for (int32_t i = 0; s.Ok() && i < a.frameCount; ++i) {
        // Facings are put right by the player; poses and heads index sprite sheets.
        s.Check(InRange(a.frames[i].pose, kAnimRandom, kAnimBodyPoses - 1), "animation pose out of range");
        s.Check(InRange(a.frames[i].head, kAnimRandomUp, kAnimHeadDirections - 1), "animation head out of range");
    }
}

void TransferLinkSheet(kivRecordStream& s, AnimLinkSheet& sheet) {
    const size_t base = s.Offset();
    s.I32(sheet.imageId);
    s.I32(sheet.column);
    s.Expect(base + kLinkSheetFirstOffset, "link sheet first points offset");
    for (LinkPoint& p : sheet.first) {
        s.I32(p.x);
        s.I32(p.y);
    }
    s.Expect(base + kLinkSheetSecondOffset, "link sheet second points offset");
    for (LinkPoint& p : sheet.second) {
        s.I32(p.x);
        s.I32(p.y);
    }
    s.Expect(base + kLinkSheetSize, "link sheet size");
}

void TransferPoseLinkPoints(kivRecordStream& s, PoseLinkPoints& pose) {
    const size_t base = s.Offset();
    s.U32(pose.sheetCount);
    // Every slot is transferred whatever sheetCount says, which keeps the record size fixed.
    for (AnimLinkSheet& sheet : pose.sheets) TransferLinkSheet(s, sheet);
    s.Expect(base + kPoseLinkPointsSize, "pose link points size");
}

// Drops the fraction, so 2.9 gives 2 and -0.7 gives 0. NaN and huge values are caught first
// because casting them to int32_t is undefined.
int32_t AnimTruncate(double v) {
    if (v != v) return 0;
    if (v <= -2147483647.0) return -2147483647;
    if (v >= 2147483647.0) return 2147483647;
    return static_cast<int32_t>(v);
}
