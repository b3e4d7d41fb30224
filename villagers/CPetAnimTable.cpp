/*
 * Keeps the frame lists of the pet animations and the anchor points of the pet sprite sheet, and
 * steps a pet through its current animation. The constructor fills one shared table with built-in
 * values, so it can be used before LoadAnimPoints refits the points to the sheet's cell size and
 * lays the data file over them. m_defaults holds the built-in points without the tarantula's
 * climb, while m_anchors, which the lookups read, has the climb added. Each pet has its own
 * CPetAnimPlayer, which turns a running position into a frame number and lets ApplyFrame write the
 * cell and facing.
 */
#include "villagers/CPetAnimTable.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>
#include <cstring>

#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "engine/kivRectMaths.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "services/theImageTable.h"

CPetAnimTable g_PetAnimTable;

namespace {

constexpr int kDefaultX = 45;
// Default feet y per row index r (x is 45): cats, dogs, the tarantula.
constexpr int32_t kCatY[20] = {48, 48, 38, 38, 38, 38, 48, 38, 48, 48, 48, 48, 38, 38, 38, 38, 38, 38, 38, 38};
constexpr int32_t kDogY[20] = {48, 48, 38, 38, 38, 48, 48, 38, 48, 48, 48, 48, 38, 38, 38, 38, 38, 38, 38, 38};
constexpr int32_t kSpiderY[20] = {48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 55, 62, 69, 75, 75, 69, 62, 55};
// The tarantula climbs: its feet drop while it hangs on columns 68..75.
constexpr int32_t kClimbDrop[8] = {0, 8, 15, 22, 22, 15, 8, 0};
// Rows follow the pet's kind index, so row 13 belongs to kind 571 + 13 = 584.
constexpr int kTarantulaRow = 13;
constexpr int kFirstClimbColumn = 68;
// Anchor offsets far outside a 56 x 60 sprite cannot come from a real alignment.
constexpr int32_t kPointLimit = 4096;

// Maps a sheet column to an entry of the 20-entry tables above: column 17 gives 3, column 60 gives
// 0 and column 68 gives 12. Column 75 gives 19, the last entry, so a wider sheet needs longer
// tables.
int DefaultRowIndex(int column) {
    if (column < 56) return column / 8 + 1;
    if (column < 64) return 0;
    return column - 56;
}

// A size of 0 means the cell size is not known and leaves the value as it is. With a cell height
// of 40, a y of 48 becomes 8.
int32_t Wrap(int32_t v, int m) { return m > 0 ? v % m : v; }

// The same calls serve reading and writing, depending on how the stream was made. Their order is
// the file layout, so changing it makes existing files decode wrongly.
void TransferHalf(kivRecordStream& s, CPetAnchorRecord::Half& h) {
    s.U32(h.image);
    s.U32(h.column);
    for (CPetPoint& p : h.first) {
        s.I32(p.x);
        s.I32(p.y);
    }
    for (CPetPoint& p : h.second) {
        s.I32(p.x);
        s.I32(p.y);
    }
}

void TransferRecords(kivRecordStream& s, CPetAnchorRecord* records) {
    for (int k = 0; k < CPetAnimTable::kColumns; ++k) {
        // Ties the stream position to the record number, so the fields transferred for a record
        // must add up to kFileSize.
        s.Expect(k * CPetAnchorRecord::kFileSize, "anchor record out of place");
        s.U32(records[k].set);
        TransferHalf(s, records[k].half[0]);
        TransferHalf(s, records[k].half[1]);
    }
}

bool PointUsable(const CPetPoint& p) {
    return kivrect::Holds(kivrect::WithFarEdges({-kPointLimit, -kPointLimit, kPointLimit, kPointLimit}), p.x, p.y);
}

int32_t RoundScaled(int32_t v, float scale) { return static_cast<int32_t>(static_cast<float>(v) * scale + 0.5f); }

}  // namespace

CPetAnimTable::CPetAnimTable() {
    BuildAnimations();
    ApplyDefaultPoints(0, 0);
}

void CPetAnimTable::BeginAnimation(CPetAnimation& record, const char* name, int32_t mode, float speed) {
    std::memset(record.name, 0, sizeof record.name);
    // Copies at most kNameSize - 1 characters over the zeroed buffer, so a long name is cut but
    // still ends in a zero.
    std::strncpy(record.name, name, CPetAnimation::kNameSize - 1);
    record.mode = mode;
    record.speed = speed;
    record.frameCount = 0;
}

void CPetAnimTable::AddFrame(CPetAnimation& record, int32_t cell, int32_t second, int32_t facing) {
    // Frames past the limit are dropped without a message, so a longer animation would lose its
    // tail.
    if (record.frameCount >= CPetAnimation::kMaxFrames) return;
    record.frames[record.frameCount++] = CPetAnimFrame{cell, second, facing};
}

void CPetAnimTable::BuildAnimations() {
    using A = CPetAnimation;
    // name, mode, speed; the frames follow.
    struct Walk {
        const char* name;
        int32_t firstCell;
        int32_t facing;
    };
    static constexpr Walk kWalks[8] = {{"Walk NE", 0, -1}, {"Walk SE", 16, 1}, {"Walk SW", 32, 2}, {"Walk NW", 48, 3},
                                       {"Walk E", 8, 5},   {"Walk S", 24, 6},  {"Walk W", 40, 7},  {"Walk N", 56, 4}};
    // An animation's number is its place in this sequence, and Play takes that number. Inserting
    // one in the middle renumbers those after it, so callers' constants such as kLieAnimation
    // would have to follow.
    m_count = 0;
    for (const Walk& w : kWalks) {
        A& a = m_animations[m_count++];
        // The walks have a speed of 0, so they stay on their first frame until SetSpeed or the
        // speed given to Play sets them going.
        BeginAnimation(a, w.name, A::kLoop, 0.0f);
        for (int i = 0; i < 8; ++i) AddFrame(a, w.firstCell + i, 0, w.facing);
    }
    A& jump = m_animations[m_count++];
    BeginAnimation(jump, "Jump", A::kOnce, 0.125f);
    // A cell of -1 keeps the cell the pet already shows; a facing of -2 in the next frame asks for
    // a random diagonal one.
    AddFrame(jump, -1, 0, 1);
    AddFrame(jump, 1, 0, -2);
    A& sit = m_animations[m_count++];
    BeginAnimation(sit, "Sit SE", A::kOnce, 0.10714286f);
    AddFrame(sit, 64, 0, 0);
    A& lie = m_animations[m_count++];
    BeginAnimation(lie, "Lie SW", A::kOnce, 0.10714286f);
    AddFrame(lie, 67, 0, 2);
    A& feed = m_animations[m_count++];
    BeginAnimation(feed, "Turtle Feeding", A::kLoop, 0.012f);
    for (int32_t c : {64, 48, 48, 64, 48, 64, 48, 48, 48, 64}) AddFrame(feed, c, 0, 3);
    A& left = m_animations[m_count++];
    BeginAnimation(left, "Twirl Left", A::kLoop, 0.17857143f);
    for (auto [c, f] : {std::pair{48, 3}, {40, 2}, {32, 2}, {24, 2}, {16, 1}, {8, 1}, {0, 0}, {56, 0}})
        AddFrame(left, c, 0, f);
    A& right = m_animations[m_count++];
    BeginAnimation(right, "Twirl Right", A::kLoop, 0.17857143f);
    for (auto [c, f] : {std::pair{48, 3}, {56, 0}, {0, 0}, {8, 1}, {16, 1}, {24, 2}, {32, 2}, {40, 2}})
        AddFrame(right, c, 0, f);
    A& ne = m_animations[m_count++];
    BeginAnimation(ne, "Special Anim NE", A::kLoop, 0.17857143f);
    for (int32_t c = 68; c <= 71; ++c) AddFrame(ne, c, 0, 0);
    A& nw = m_animations[m_count++];
    BeginAnimation(nw, "Special Anim NW", A::kLoop, 0.17857143f);
    for (int32_t c = 72; c <= 75; ++c) AddFrame(nw, c, 0, 3);
    A& up = m_animations[m_count++];
    BeginAnimation(up, "Spider Climp Up", A::kOnce, 0.08928572f);
    for (int32_t c = 68; c <= 71; ++c) AddFrame(up, c, 0, 0);
    // The repeated cell holds the pose. The whole climb takes 4 + 7 + 4 + 6 = 21 frames, so
    // kMaxFrames must be at least that.
    for (int i = 0; i < 7; ++i) AddFrame(up, 71, 0, 0);
    for (int32_t c = 72; c <= 75; ++c) AddFrame(up, c, 0, 3);
    for (int i = 0; i < 6; ++i) AddFrame(up, 75, 0, 3);
    A& down = m_animations[m_count++];
    BeginAnimation(down, "Spider Climb Down", A::kOnce, 0.012f);
    for (int32_t c = 72; c <= 75; ++c) AddFrame(down, c, 0, 3);
    for (int i = 0; i < 6; ++i) AddFrame(down, 75, 0, 3);
    A& eat = m_animations[m_count++];
    BeginAnimation(eat, "Eat N", A::kLoop, 0.17857143f);
    for (int32_t c : {57, 57, 61, 57, 61, 61, 57}) AddFrame(eat, c, 0, 3);
}

const CPetAnimation* CPetAnimTable::GetAnimation(int index) const {
    return index >= 0 && index < m_count ? &m_animations[index] : nullptr;
}

int32_t CPetAnimTable::RandomDiagonalFacing() { return RandomInt(4); }

void CPetAnimTable::ApplyFrame(int animation, int n, bool reverse, bool firstFrame, int32_t* cell,
                               int32_t* facing) const {
    const CPetAnimation* a = GetAnimation(animation);
    if (!a || a->frameCount <= 0) return;
    const int c = a->frameCount;
    // A negative frame number plays like its positive twin, which keeps the index computed below
    // from going negative.
    const int m = std::abs(n);
    int i = 0;
    switch (a->mode) {
        // Stays on the last frame: with 2 frames, frame number 5 still gives index 1.
        case CPetAnimation::kOnce: i = m < c - 1 ? m : c - 1; break;
        case CPetAnimation::kLoop: i = m % c; break;
        case CPetAnimation::kBackAndForth: {
            // One round trip takes 2 * c numbers and shows both end frames twice: with 4 frames, 0
            // to 7 give 0, 1, 2, 3, 3, 2, 1, 0.
            const int k = m % (2 * c);
            i = k >= c ? c - (m % c + 1) : k;
            break;
        }
        default: i = 0; break;
    }
    // Mirrored after the mode is applied, so a reversed play-once animation ends on frame 0 and
    // stays there.
    if (reverse) i = c - 1 - i;
    const CPetAnimFrame& f = a->frames[i];
    if (f.cell == -2)
        *cell = RandomInt(8);
    else if (f.cell != -1)
        *cell = f.cell;
    if (f.facing == -2) {
        // The first frame after Play picks a facing without a roll; later ones change it on a roll
        // below 30, so the pet does not turn at every frame.
        if (firstFrame || RandomInt(100) < 30) *facing = RandomDiagonalFacing();
    } else if (f.facing != -1) {
        *facing = f.facing;
    }
    // Also covers a frame that kept the caller's facing: a value outside 0 to 7 becomes 2.
    if (*facing < 0 || *facing > 7) *facing = 2;
}

void CPetAnimTable::StateToCell(int32_t state, int32_t* cell, int32_t facing) {
    if (state == 0) {
        // Indexed by facing, with the same pairs of facing and first cell as the walks in
        // BuildAnimations, so change both together. A facing outside 0 to 7 leaves the cell
        // untouched.
        static constexpr int32_t kFirstWalkCell[8] = {0, 16, 32, 48, 56, 8, 24, 40};
        if (facing >= 0 && facing <= 7) *cell = kFirstWalkCell[facing];
        return;
    }
    if (state == 9 || state == 23)
        *cell = 67;
    else if (state == 18)
        *cell = 66;
    else
        *cell = 64;
}

// ---- Anchor points -------------------------------------------------------------------

void CPetAnimTable::ApplyDefaultPoints(int w, int h) {
    for (int k = 0; k < kColumns; ++k) {
        CPetAnchorRecord& rec = m_defaults[k];
        rec = CPetAnchorRecord{};
        rec.set = 1;
        rec.half[0].image = kSheetImage;
        rec.half[0].column = static_cast<uint32_t>(k);
        const int r = DefaultRowIndex(k);
        for (int p = 0; p < kRows; ++p) {
            CPetPoint& pt = rec.half[0].second[p];
            // Rows 0 to 4 take the cat heights and 5 to 9 the dog heights, wrapped to the cell
            // size. The tarantula's row is not wrapped, and the remaining rows share one fixed
            // point.
            if (p <= 4)
                pt = {Wrap(kDefaultX, w), Wrap(kCatY[r], h)};
            else if (p <= 9)
                pt = {Wrap(kDefaultX, w), Wrap(kDogY[r], h)};
            else if (p == kTarantulaRow)
                pt = {kDefaultX, kSpiderY[r]};
            else
                pt = {46, 48};
        }
    }
    std::memcpy(static_cast<void*>(m_anchors), m_defaults, sizeof m_anchors);
    RaiseTarantulaClimb();
}

void CPetAnimTable::RaiseTarantulaClimb() {
    // Run it once after each fresh copy into m_anchors, since a second run would add the drop
    // twice. In the built-in points, column 69 has y 62 and becomes 62 + 8 = 70.
    for (int i = 0; i < 8; ++i) m_anchors[kFirstClimbColumn + i].half[0].second[kTarantulaRow].y += kClimbDrop[i];
}

bool CPetAnimTable::IsDrawable(const CPetAnchorRecord& r) {
    const CPetAnchorRecord::Half& h = r.half[0];
    // The column is unsigned, so a negative number in the data shows up as a huge one and fails
    // this test.
    if (h.image != static_cast<uint32_t>(kSheetImage) || h.column >= static_cast<uint32_t>(kColumns)) return false;
    for (int p = 0; p < kRows; ++p)
        if (!PointUsable(h.first[p]) || !PointUsable(h.second[p])) return false;
    return true;
}

std::vector<uint8_t> CPetAnimTable::EncodeAnimPoints() const {
    // The file holds the points before the tarantula's climb is added.
    CPetAnchorRecord base[kColumns];
    std::memcpy(static_cast<void*>(base), m_anchors, sizeof base);
    // Takes off what RaiseTarantulaClimb added, so that loading the encoded bytes and raising them
    // again gives the same points.
    for (int i = 0; i < 8; ++i) base[kFirstClimbColumn + i].half[0].second[kTarantulaRow].y -= kClimbDrop[i];
    std::vector<uint8_t> bytes(4 + kBlockBytes, 0);
    const uint32_t length = kBlockBytes;
    // The length goes first, lowest byte first: 0x1234 is stored as 34 12 00 00.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(length >> (8 * i));
    kivRecordStream s = kivRecordStream::Writer(bytes.data() + 4, kBlockBytes);
    TransferRecords(s, base);
    return bytes;
}

bool CPetAnimTable::LoadAnimPointsFromMemory(const uint8_t* data, size_t size) {
    // This refusal and the two after it return before m_anchors is touched, so the points in use
    // stay as they were.
    if (!data || size < 4) {
        kivLog::Write("petanimpts.dat too short; default pet points kept");
        return false;
    }
    const uint32_t length = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                            uint32_t{data[3]} << 24;
    if (length > kBlockBytes) {
        kivLog::Write("petanimpts.dat length %u too large; default pet points kept", length);
        return false;
    }
    if (size > 4 + kBlockBytes) {
        kivLog::Write("petanimpts.dat is longer than its format allows (%zu bytes); default pet points kept",
                      4 + kBlockBytes);
        return false;
    }
    // The file's bytes go over the defaults; a short file leaves the rest of them.
    std::vector<uint8_t> block(kBlockBytes);
    {
        kivRecordStream w = kivRecordStream::Writer(block.data(), block.size());
        CPetAnchorRecord base[kColumns];
        std::memcpy(static_cast<void*>(base), m_defaults, sizeof base);
        TransferRecords(w, base);
    }
    // Takes the smaller of the announced length and the bytes really present. The subtraction
    // cannot wrap, because sizes under 4 were refused above.
    const size_t take = std::min<size_t>(length, size - 4);
    std::memcpy(block.data(), data + 4, take);
    CPetAnchorRecord decoded[kColumns];
    kivRecordStream r = kivRecordStream::Reader(block.data(), block.size());
    TransferRecords(r, decoded);
    // One bad record rejects the whole file, so the table does not end up with part of its points
    // from a bad file.
    bool drawable = r.Ok();
    for (int k = 0; k < kColumns && drawable; ++k) drawable = IsDrawable(decoded[k]);
    if (!drawable) {
        kivLog::Write("petanimpts.dat holds unusable sheet values; default pet points used");
        std::memcpy(static_cast<void*>(m_anchors), m_defaults, sizeof m_anchors);
        RaiseTarantulaClimb();
        return false;
    }
    std::memcpy(static_cast<void*>(m_anchors), decoded, sizeof m_anchors);
    RaiseTarantulaClimb();
    return true;
}

bool CPetAnimTable::LoadAnimPointsFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    int error = 0;
    // Asks for one byte more than the largest valid file, so that an oversized file reaches the
    // length check instead of looking like a full one.
    if (platform::ReadFileStart(path, 4 + kBlockBytes + 1, &bytes, &error) != platform::ReadOutcome::Read) {
        kivLog::Write("%s could not be read (%s); default pet points kept", path.c_str(),
                      platform::FileErrorText(error).c_str());
        return false;
    }
    return LoadAnimPointsFromMemory(bytes.data(), bytes.size());
}

void CPetAnimTable::LoadAnimPoints() {
    int w = 0, h = 0;
    if (theImageTable::FindRow(kSheetImage)) {
        theImageTable* table = theImageTable::GetInstance();
        if (kivImageGrid* grid = table ? table->GetImageGrid(kSheetImage) : nullptr) {
            w = grid->GetCellWidth();
            h = grid->GetCellHeight();
            // Only the cell size was wanted; the sheet is drawn by id, which holds nothing.
            table->ReleaseImage(kSheetImage, false);
        }
    }
    // Must come before the file is loaded, because the loader fills the gaps of a short file from
    // these defaults. If no sheet was found, w and h are still 0 and nothing is wrapped.
    ApplyDefaultPoints(w, h);
    std::string path;
    if (kivGameState* state = kivGameState::GetInstance()) path = state->GetAssetPath("petanimpts.dat");
    if (!path.empty()) LoadAnimPointsFromFile(path);
}

const CPetAnchorRecord& CPetAnimTable::GetAnchor(int column) const {
    // A column outside the sheet falls back to column 0, so the returned reference is always
    // valid.
    return m_anchors[column >= 0 && column < kColumns ? column : 0];
}

CPetPoint CPetAnimTable::GetFirstPoint(int column, int half, int row, float scale) const {
    if (half < 0 || half > 1 || row < 0 || row >= kRows) return {};
    const CPetPoint p = GetAnchor(column).half[half].first[row];
    return {RoundScaled(p.x, scale), RoundScaled(p.y, scale)};
}

CPetPoint CPetAnimTable::GetSecondPoint(int column, int half, int row, float scale, kivImageGrid** grid,
                                        int32_t* sheetColumn) const {
    // The outputs are cleared before the range check, so a caller gets a null grid and column 0
    // along with the zero point when half or row is out of range.
    if (grid) *grid = nullptr;
    if (sheetColumn) *sheetColumn = 0;
    if (half < 0 || half > 1 || row < 0 || row >= kRows) return {};
    const CPetAnchorRecord::Half& h = GetAnchor(column).half[half];
    if (sheetColumn) *sheetColumn = static_cast<int32_t>(h.column);
    if (grid && h.image == static_cast<uint32_t>(kSheetImage) && theImageTable::FindRow(kSheetImage))
        if (theImageTable* table = theImageTable::GetInstance()) *grid = table->GetImageGrid(kSheetImage);
    return {RoundScaled(h.second[row].x, scale), RoundScaled(h.second[row].y, scale)};
}

// ---- Player --------------------------------------------------------------------------

void CPetAnimPlayer::Play(int anim, bool rev, float spd) {
    const CPetAnimation* a = g_PetAnimTable.GetAnimation(anim);
    // An unknown or empty animation becomes -1, which makes Advance do nothing and leaves cell and
    // facing alone.
    animation = a && a->frameCount > 0 ? anim : -1;
    position = 0.0f;
    // No frame number computed from 0 equals -1, so the first Advance applies its frame even
    // though the position has hardly moved.
    lastFrame = -1;
    // A speed of 0 means the animation's own. It is not held to minSpeed and maxSpeed here, so the
    // turtle's feeding can run at 0.012 although a turtle's minimum is 0.12.
    speed = spd == 0.0f && a ? a->speed : spd;
    reverse = rev ? 1 : 0;
    firstFrame = 1;
}

void CPetAnimPlayer::SetSpeed(float s) {
    // A negative speed becomes 1 before the limits apply. The minimum is applied last, so it wins
    // if the two limits conflict.
    if (s < 0.0f) s = 1.0f;
    if (s > maxSpeed) s = maxSpeed;
    if (s < minSpeed) s = minSpeed;
    speed = s;
}

void CPetAnimPlayer::Advance(int32_t* cell, int32_t* facing) {
    if (animation < 0) return;
    position += speed;
    // Rounds to the nearest frame, so the first one lasts about half as long as the rest: at
    // 0.17857143 the position is 0.536 after three calls, and frame 1 begins.
    const int32_t n = static_cast<int32_t>(position + 0.5f);
    // Repeated calls within one frame write nothing, so random cells and facings are drawn once
    // per frame number rather than on each call.
    if (n == lastFrame) return;
    lastFrame = n;
    g_PetAnimTable.ApplyFrame(animation, n, reverse != 0, firstFrame != 0, cell, facing);
    firstFrame = 0;
}
