/*
 * Holds the catalogue of villager animations and the points at which body, head and feet sprites
 * are joined. The constructor fills the animation records from built-in data; LoadFromFiles then
 * lays both data files over what is held and finishes by reapplying the built-in link points,
 * which the constructor does not set. A caller finds or adds a record by id and calls ApplyFrame
 * with its own current pose, head and facing, which are updated in place. The resulting pose and
 * head then select link points, and optionally an image and column, through the getters at the
 * end. Image lookup goes through one function pointer shared by the whole program.
 */
#include "villagers/CAnimationLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "platform/PlatformPaths.h"
#include "services/theImageTable.h"

// The constructor runs during static initialisation, so it must not depend on other globals that
// need construction. It only writes animation records and reads no file.
CAnimationLibrary g_animationLibrary;

namespace {

// Null until SetImageGridLookup or UseImageTable is called. ResolveImage then yields null, while
// points and columns are still computed, so the geometry works without any images loaded.
CAnimationLibrary::ImageGridLookup g_imageGridLookup = nullptr;

// --- tables -------------------------------------------------------------------------

// {pose, facing} for the poses past the walk cycles; first match wins.
constexpr int32_t kPoseFacings[][2] = {
    {32, 3}, {33, 3}, {34, 3}, {35, 3}, {36, 4}, {37, 4}, {38, 4}, {39, 4},
    {40, 0}, {41, 1}, {42, 2}, {43, 3}, {44, 6}, {45, 6}, {46, 6}, {47, 0},
    {48, 6}, {49, 3}, {51, 0}, {53, 3}, {50, 0}, {52, 3}, {54, 1}, {55, 2},
};

// {head, facing}; first match wins, so head 7 faces 6.
constexpr int32_t kHeadFacings[][2] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 6}, {6, 2},
    {7, 6}, {7, 0}, {8, 0}, {9, 3}, {10, 3}, {11, 6},
};

// posture: {body pose, facing}
constexpr int32_t kPostures[CAnimationLibrary::kPostureCount][2] = {
    {2, -2},  {32, 3}, {48, 6}, {36, 4}, {-1, -1}, {1, -2}, {36, 4}, {48, 6},
    {36, 4},  {54, 1}, {40, 0}, {41, 1}, {42, 2},  {43, 3}, {44, 6}, {45, 4},
    {46, 6},  {47, 0}, {49, 3}, {51, 0}, {53, 3},  {50, 0}, {52, 3}, {55, 2},
};

// These are the eight poses of the first walk cycle, record 0.
constexpr int32_t kRandomPoses[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int32_t kHeadsFacing015[] = {0, 1, 4, 5};
constexpr int32_t kHeadsFacing23[] = {3, 2, 6, 5};
constexpr int32_t kHeadsFacing4[] = {0, 3};
constexpr int32_t kHeadsFacing6[] = {1, 2, 4, 5, 6};

// Body feet points: first pose, last pose, sex 0 (x, y), sex 1 (x, y).
constexpr int32_t kFeetPoints[][6] = {
    {0, 31, 45, 70, 45, 70},  {32, 32, 51, 55, 52, 55}, {33, 33, 62, 56, 62, 55},
    {34, 35, 67, 52, 67, 51}, {36, 39, 45, 66, 45, 66}, {40, 43, 45, 69, 45, 69},
    {44, 45, 45, 70, 45, 70}, {46, 46, 45, 70, 47, 70}, {47, 53, 45, 47, 45, 47},
    {54, 54, 47, 37, 47, 37}, {55, 55, 41, 36, 41, 36}, {56, 56, 82, 143, 82, 143},
};

// Female head 11: looks whose neck point sits 2 pixels higher.
constexpr int32_t kFemaleHead11Looks[] = {6, 11, 13, 16, 19, 25, 38, 40, 48};

// Female big heads 12, 13, 14: look, dx per head, dy per head (subtracted from the neck).
struct BigHeadFix {
    int32_t look;
    int32_t dx[3];
    int32_t dy[3];
};
// Example for the starting neck point (50, 66): look 1 ends at y 57, 55 and 54 on heads 12, 13 and
// 14, and look 23 moves head 13 to (49, 66) while heads 12 and 14 stay put.
constexpr BigHeadFix kFemaleBigHeadFixes[] = {
    {1, {0, 0, 0}, {9, 11, 12}},   {6, {0, 0, 0}, {12, 13, 14}},  {10, {0, 0, 0}, {0, 4, 0}},
    {11, {0, 0, 0}, {12, 13, 14}}, {13, {0, 0, 0}, {15, 14, 14}}, {16, {0, 0, 0}, {15, 14, 14}},
    {19, {0, 0, 0}, {12, 13, 14}}, {20, {0, 0, 0}, {9, 11, 12}},  {23, {0, 1, 0}, {0, 0, 0}},
    {25, {0, 0, 0}, {15, 14, 14}}, {30, {0, 0, 0}, {9, 11, 12}},  {36, {0, 0, 0}, {9, 11, 12}},
    {38, {0, 0, 0}, {12, 12, 14}}, {40, {0, 0, 0}, {15, 14, 14}}, {43, {0, 0, 0}, {0, 4, 0}},
    {48, {0, 0, 0}, {12, 12, 14}},
};

// Sheet 0 of a body pose: the body sheets of the sex, or the close-up sheet for pose 56.
void SetBuiltInPoseSheet(int32_t pose, int32_t sex, AnimLinkSheet* s) {
    // The column restarts at 0 on each image, so the pose limits here must match the sprite
    // sheets: pose 31 is column 31 of the bodies, pose 46 is column 14 of the actions and pose 55
    // is column 8 of the seated sheet.
    if (pose < 32) {
        s->imageId = sex == 0 ? eImage_male_bodies00 : eImage_female_bodies00;
        s->column = pose;
    } else if (pose < 47) {
        s->imageId = sex == 0 ? eImage_male_actions00 : eImage_female_actions00;
        s->column = pose - 32;
    } else if (pose < 56) {
        s->imageId = sex == 0 ? eImage_male_sit00 : eImage_female_sit00;
        s->column = pose - 47;
    } else {
        // The close-up image is shared by both sexes, so here the column selects the sex instead
        // of the pose.
        s->imageId = eImage_highrez_bodies_final2;
        s->column = sex;
    }
    LinkPoint neck = pose == 54 ? LinkPoint{25, 19}
                     : pose == 55 ? LinkPoint{65, 19}
                     : pose == 56 ? LinkPoint{82, 42}
                                  : LinkPoint{45, 19};
    LinkPoint feet{};
    // The rows cover poses 0 to 56 without gaps or overlaps; a pose missing from the table would
    // keep feet at (0, 0). The index 2 + sex * 2 picks the x column: pose 46 gives (45, 70) for
    // sex 0 and (47, 70) for sex 1.
    for (const auto& row : kFeetPoints)
        if (pose >= row[0] && pose <= row[1]) feet = LinkPoint{row[2 + sex * 2], row[3 + sex * 2]};
    // The built-in body data does not vary by look, so all 50 rows receive the same point.
    for (LinkPoint& p : s->first) p = neck;
    for (LinkPoint& p : s->second) p = feet;
}

// N is deduced from the table, so entries can be added or repeated to change the odds without
// touching a count. RandomInt(N) has to return 0 to N - 1 for the index to be valid.
template <size_t N>
int32_t PickRandom(const int32_t (&table)[N]) {
    return table[RandomInt(static_cast<int>(N))];
}

template <size_t N>
bool Contains(const int32_t (&table)[N], int32_t v) {
    for (int32_t t : table)
        if (t == v) return true;
    return false;
}

// Returns the second column of the first row whose key matches, or -1 when there is none. Row
// order therefore matters where a key occurs twice.
template <size_t N>
int32_t LookUp(const int32_t (&table)[N][2], int32_t key) {
    for (const auto& row : table)
        if (row[0] == key) return row[1];
    return -1;
}

// Both ends are inclusive. With an empty catalogue the id test becomes 0 to -1, which rejects
// every id.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Adding 0.5 before truncation rounds a non-negative coordinate to the nearest pixel: 45 at scale
// 0.5 is 22.5, plus 0.5 gives 23. AnimTruncate keeps the conversion defined when a point from a
// file or the scale is extreme.
LinkPoint Scaled(const LinkPoint& p, float scale) {
    return LinkPoint{AnimTruncate(static_cast<double>(static_cast<float>(p.x) * scale) + 0.5),
                     AnimTruncate(static_cast<double>(static_cast<float>(p.y) * scale) + 0.5)};
}

// Lets the getters hand back the point both by value and through an optional pointer, so out may
// be null.
LinkPoint Deliver(LinkPoint* out, const LinkPoint& p) {
    if (out) *out = p;
    return p;
}

kivImageGrid* ResolveImage(int32_t imageId) { return g_imageGridLookup ? g_imageGridLookup(imageId) : nullptr; }

// Writing goes through copies: the stream moves mutable fields, the library stays const.
void WriteLinkSheet(kivRecordStream& s, AnimLinkSheet sheet) { TransferLinkSheet(s, sheet); }

// Encodes all poses in index order into exactly kBodyLinkPointsSize bytes. Besides saving, the
// loader uses this to get the current points in file form, so that a partial file can be laid over
// them.
std::vector<uint8_t> EncodeBody(const PoseLinkPoints (&poses)[kAnimBodyPoses]) {
    std::vector<uint8_t> out(kBodyLinkPointsSize);
    kivRecordStream s = kivRecordStream::Writer(out.data(), out.size());
    for (const PoseLinkPoints& p : poses) {
        PoseLinkPoints copy = p;
        TransferPoseLinkPoints(s, copy);
    }
    return out;
}

// Frame index of whole frame f (already made non-negative) in an n-frame record.
int64_t FrameIndex(int32_t playMode, int64_t f, int64_t n) {
    switch (playMode) {
        // Holds the last frame: with n = 4, step 9 gives index 3.
        case eAnimPlayMode_Once: return f < n - 1 ? f : n - 1;
        case eAnimPlayMode_Loop: return f % n;
        // One cycle has 2n steps and shows both end frames twice in a row: n = 4 gives 0, 1, 2, 3,
        // 3, 2, 1, 0. Step 5 has k = 5, so the index is 3 - 5 % 4 = 2.
        case eAnimPlayMode_PingPong: {
            int64_t k = f % (2 * n);
            return k >= n ? n - 1 - (f % n) : k;
        }
        default: return 0;
    }
}

// Uses the game state's path rules once that object exists; before then, or in a program without
// one, the assets folder next to the executable is searched without regard to case.
std::string AssetPath(const char* name) {
    if (kivGameState* state = kivGameState::GetInstance()) return state->GetAssetPath(name);
    return platform::ResolveCaseInsensitive(GetExeFolder() + "assets/" + name);
}

// Reads a file of at most maxBytes; false (and a log line: the built-in data stands in)
// when it cannot be opened or is longer than its format allows, which no file of this
// kind can be.
bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out) {
    int error = 0;
    // Asking for one byte more than the limit is how an overlong file is noticed: if maxBytes + 1
    // bytes arrive, the size test below fails. The file is not read any further than that.
    if (platform::ReadFileStart(path, maxBytes + 1, out, &error) != platform::ReadOutcome::Read) {
        kivLog::Write("%s could not be read (%s); the built-in animation data stays", path.c_str(),
                      platform::FileErrorText(error).c_str());
        return false;
    }
    if (out->size() <= maxBytes) return true;
    kivLog::Write("%s is longer than its format allows (more than %zu bytes); the built-in animation data stays",
                  path.c_str(), maxBytes);
    // Leaves no partial content behind, since the caller reuses the same vector for the next file.
    out->clear();
    return false;
}

// The write request only points at the bytes, so the vector has to stay alive and unchanged until
// WriteFileDurably returns.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    platform::DurableWrite w;
    w.payload = bytes.data();
    w.payloadSize = bytes.size();
    w.mode = platform::kDataFileMode;
    if (platform::WriteFileDurably(path, w)) return true;
    kivLog::Write("Could not write %s", path.c_str());
    return false;
}

}  // namespace

void CAnimationLibrary::SetImageGridLookup(ImageGridLookup lookup) { g_imageGridLookup = lookup; }

bool CAnimationLibrary::HasImageGridLookup() { return g_imageGridLookup != nullptr; }

// The table instance is fetched on each lookup and not when this is called, so registering does
// not itself create or touch the image table.
void CAnimationLibrary::UseImageTable() {
    SetImageGridLookup([](int imageId) { return theImageTable::GetInstance()->GetImageGrid(imageId); });
}

CAnimationLibrary::CAnimationLibrary() { SetBuiltInAnimations(); }

// Resets records 0 to 28 and the count. Ids are positions in the array, so inserting or reordering
// entries here changes the meaning of ids held by callers and of records in saved files.
void CAnimationLibrary::SetBuiltInAnimations() {
    static const char* const kWalkNames[4] = {"Walk NE", "Walk SE", "Walk SW", "Walk NW"};
    for (int32_t dir = 0; dir < 4; ++dir) {
        CAnimation& walk = m_records[dir];
        walk.Init(kWalkNames[dir], eAnimPlayMode_Loop, 0.0f);
        // Each direction owns eight consecutive poses, so direction 2 uses 16 to 23; GetPoseFacing
        // relies on the same layout. A new head is considered only on frames 0 and 4, and the
        // other frames keep it.
        for (int32_t i = 0; i < 8; ++i)
            walk.AddFrame(dir * 8 + i, (i % 4 == 0) ? kAnimRandom : kAnimKeep, dir == 0 ? kAnimKeep : dir);
    }
    // Speeds are frames per update: 1/14 holds a frame for 14 updates, while 1.9/7 passes one in
    // about 3.7.
    const float k1_14 = 1.0f / 14.0f;
    const float k09_7 = static_cast<float>(0.9 / 7.0);
    const float k1_7 = 1.0f / 7.0f;
    const float k19_7 = static_cast<float>(1.9 / 7.0);
    const float k075_7 = static_cast<float>(0.75 / 7.0);
    const float k15_7 = static_cast<float>(1.5 / 7.0);
    CAnimation* r = m_records;
    // The frame arguments are pose, head, facing, with -1 meaning keep and -2 meaning random. Four
    // ping-pong frames make an eight-step cycle, which at 1/14 lasts 112 updates.
    r[4].Init("Bend", eAnimPlayMode_PingPong, k1_14);
    r[4].AddFrame(32, -2, 3).AddFrame(33, -2, 3).AddFrame(34, -2, 3).AddFrame(35, -2, 3);
    r[5].Init("Cheer", eAnimPlayMode_Loop, k1_14);
    for (int i = 0; i < 3; ++i) r[5].AddFrame(44, 7, 6).AddFrame(46, 5, 3);
    r[6].Init("Climb", eAnimPlayMode_PingPong, k1_14);
    r[6].AddFrame(36, -2, 4).AddFrame(37, -2, 4).AddFrame(38, -2, 4).AddFrame(39, -2, 4);
    r[7].Init("Dance", eAnimPlayMode_Loop, 0.125f);
    r[7].AddFrame(-2, -2, -2);
    r[8].Init("Dive", eAnimPlayMode_Once, 0.0f);
    r[8].AddFrame(-2, -2, -1).AddFrame(48, -2, 6);
    r[9].Init("Embrace", eAnimPlayMode_Once, 1.0f);
    r[9].AddFrame(0, -2, 0);
    r[10].Init("Exorcist", eAnimPlayMode_Loop, k09_7);
    r[10].AddFrame(43, 1, 3).AddFrame(43, 4, 3).AddFrame(43, 6, 3).AddFrame(43, 2, 3).AddFrame(43, 3, 3).AddFrame(43, 0, 3);
    r[11].Init("Joy Twirl CW", eAnimPlayMode_Loop, k1_7);
    r[11].AddFrame(0, 0, 0).AddFrame(1, 7, 1).AddFrame(44, 7, 6).AddFrame(1, 7, 2).AddFrame(45, 3, 3);
    r[12].Init("Jump", eAnimPlayMode_Once, 0.125f);
    r[12].AddFrame(-1, -2, 1).AddFrame(3, -2, -2);
    r[13].Init("Twirl CCW", eAnimPlayMode_Loop, k19_7);
    r[13].AddFrame(-1, 2, 3).AddFrame(-1, 1, 2).AddFrame(-1, 0, 1).AddFrame(-1, 3, 0);
    r[14].Init("Twirl CW", eAnimPlayMode_Loop, k19_7);
    r[14].AddFrame(-1, 1, 0).AddFrame(-1, 2, 1).AddFrame(-1, 3, 2).AddFrame(-1, 0, 3);
    r[15].Init("Disco", eAnimPlayMode_Loop, k09_7);
    // These four lines add 16 frames, the most a record can hold; a further AddFrame would be
    // dropped and logged.
    r[15].AddFrame(42, 1, 2).AddFrame(44, 7, 2).AddFrame(41, 2, 1).AddFrame(0, 2, 1);
    r[15].AddFrame(42, 1, 2).AddFrame(48, 1, 2).AddFrame(41, 2, 1).AddFrame(1, 2, 1);
    r[15].AddFrame(42, 1, 2).AddFrame(44, 1, 2).AddFrame(41, 2, 1).AddFrame(3, 2, 1);
    r[15].AddFrame(42, 1, 2).AddFrame(48, 1, 1).AddFrame(41, 2, 1).AddFrame(0, 2, 1);
    r[16].Init("Do The Monkey", eAnimPlayMode_Loop, k09_7);
    r[16].AddFrame(36, -2, 4).AddFrame(40, 0, 0).AddFrame(37, -2, 6).AddFrame(38, 3, 4).AddFrame(43, 3, 3).AddFrame(39, -2, 4);
    r[17].Init("Revel", eAnimPlayMode_Loop, k075_7);
    r[17].AddFrame(42, 7, 2).AddFrame(44, 7, 6).AddFrame(44, 7, 6).AddFrame(44, 6, 6).AddFrame(41, 7, 1).AddFrame(44, 7, 6);
    r[18].Init("Lie Down", eAnimPlayMode_Once, k1_14);
    r[18].AddFrame(43, -2, 3).AddFrame(32, -2, 3).AddFrame(33, -2, 3).AddFrame(34, -2, 3).AddFrame(35, -2, 3).AddFrame(54, 1, 1);
    r[19].Init("Scrub", eAnimPlayMode_Loop, k075_7);
    r[19].AddFrame(36, 3, 3).AddFrame(37, 3, 3).AddFrame(38, 3, 3).AddFrame(39, 3, 3).AddFrame(43, 3, 3).AddFrame(36, 3, 3);
    r[19].AddFrame(37, 3, 3).AddFrame(43, 2, 2).AddFrame(35, 2, 2).AddFrame(34, 2, 2).AddFrame(33, 2, 2).AddFrame(32, 2, 2);
    r[20].Init("Shake Head", eAnimPlayMode_PingPong, 0.5f);
    r[20].AddFrame(-1, 1, 1).AddFrame(-1, 4, 1).AddFrame(-1, 5, 1).AddFrame(-1, 6, 1).AddFrame(-1, 2, 1);
    r[21].Init("Swim On Back", eAnimPlayMode_Loop, k1_14);
    r[21].AddFrame(54, 7, 1);
    r[22].Init("Work", eAnimPlayMode_PingPong, k1_14);
    r[22].AddFrame(36, -2, 4).AddFrame(37, -2, 4).AddFrame(38, -2, 4).AddFrame(39, -2, 4);
    r[23].Init("Pushups", eAnimPlayMode_PingPong, k15_7);
    r[23].AddFrame(34, -2, 3).AddFrame(35, -2, 3);
    r[24].Init("Sit NE", eAnimPlayMode_Once, k075_7);
    r[24].AddFrame(47, -2, 0);
    r[25].Init("Sit NW", eAnimPlayMode_Once, k075_7);
    r[25].AddFrame(49, -2, 3);
    r[26].Init("Sit In Chair NE", eAnimPlayMode_Loop, k075_7);
    r[26].AddFrame(51, -2, 0).AddFrame(50, -2, 0);
    r[27].Init("Sit In Chair NW", eAnimPlayMode_Loop, k075_7);
    r[27].AddFrame(53, -2, 3).AddFrame(52, -2, 3);
    r[28].Init("Lie SW", eAnimPlayMode_Once, k075_7);
    r[28].AddFrame(55, 9, 2);
    // Set last, and it also hides added records: their slots are not cleared, but ids beyond the
    // count are refused.
    m_count = kBuiltInCount;
}

// --- files ----------------------------------------------------------------------------

void CAnimationLibrary::Load() { LoadFromFiles(AssetPath("anims.dat"), AssetPath("animpts.dat")); }

// The two files are independent, so one may fail while the other is used. A failed read or decode
// leaves the data from before the call in place.
void CAnimationLibrary::LoadFromFiles(const std::string& animsPath, const std::string& animPointsPath) {
    std::vector<uint8_t> bytes;
    if (ReadFilePrefix(animsPath, kAnimsFileMax, &bytes)) LoadAnimsFromMemory(bytes.data(), bytes.size());
    if (ReadFilePrefix(animPointsPath, kAnimPointsFileMax, &bytes))
        LoadAnimPointsFromMemory(bytes.data(), bytes.size());
    // The game's own points win over the file for everything it draws.
    ApplyBuiltInLinkPoints();
}

bool CAnimationLibrary::Save() const { return SaveToFiles(AssetPath("anims.dat"), AssetPath("animpts.dat")); }

bool CAnimationLibrary::SaveToFiles(const std::string& animsPath, const std::string& animPointsPath) const {
    // Both results are taken before they are combined, so a failure on the first file does not
    // stop the second from being written.
    bool pointsOk = WriteWhole(animPointsPath, EncodeAnimPoints());
    bool animsOk = WriteWhole(animsPath, EncodeAnims());
    return pointsOk && animsOk;
}

// The data is two 32-bit words, byte size and record count, followed by the records. For example,
// 29 records need a size word of 29 * 236 = 6844. The load is all or nothing: any failure leaves
// the records and the count unchanged.
bool CAnimationLibrary::LoadAnimsFromMemory(const uint8_t* data, size_t size) {
    kivRecordStream s = kivRecordStream::Reader(data, size);
    uint32_t byteSize = 0;
    uint32_t count = 0;
    s.U32(byteSize);
    s.U32(count);
    // Compared in 64 bits, so that a count whose product wraps around cannot pass.
    if (s.Ok() && static_cast<uint64_t>(count) * kAnimationSize != byteSize) {
        kivLog::Write("anims.dat size word %u does not match %u records; animations kept as they were", byteSize, count);
        return false;
    }
    // Must come before the loop, because the count indexes a vector of kMaxRecords entries. A
    // failed check marks the stream bad, which keeps the loop from running.
    s.Check(count <= static_cast<uint32_t>(kMaxRecords), "more than 129 records");
    // Records past the file's count keep what they held, as the file is read over them.
    std::vector<CAnimation> records(m_records, m_records + kMaxRecords);
    for (uint32_t i = 0; s.Ok() && i < count; ++i) TransferAnimation(s, records[i]);
    if (!s.Ok()) {
        kivLog::Write("anims.dat ignored (%s); animations kept as they were", s.Error());
        return false;
    }
    // Reached only when every record decoded without error, so a file that breaks off halfway
    // cannot leave a mixture of old and new records.
    std::copy(records.begin(), records.end(), m_records);
    m_count = static_cast<int32_t>(count);
    return true;
}

bool CAnimationLibrary::LoadAnimPointsFromMemory(const uint8_t* data, size_t size) {
    kivRecordStream s = kivRecordStream::Reader(data, size);
    // The body length word may cover only a prefix of the pose blocks: those bytes are
    // laid over the current blocks. A longer word means no body part; the head length
    // follows at once.
    uint32_t bodySize = 0;
    s.U32(bodySize);
    const bool readBody = bodySize <= kBodyLinkPointsSize;
    // Starting from the encoded current points makes a short body part harmless to the rest: a
    // length word of 3236 replaces pose 0 only, and poses 1 to 56 decode back to what they were.
    std::vector<uint8_t> body = EncodeBody(m_poses);
    if (readBody) s.Bytes(body.data(), bodySize);
    uint32_t headSize = 0;
    s.U32(headSize);
    // Unlike the body part, the head part is accepted only at its exact length of 24240 bytes.
    const bool readHeads = headSize == kHeadLinkPointsSize;
    // Treats the two-dimensional head table as one run: all 15 heads of sex 0, then those of sex
    // 1. EncodeAnimPoints writes the same order.
    std::vector<AnimLinkSheet> heads(&m_heads[0][0], &m_heads[0][0] + kAnimSexes * kAnimHeadDirections);
    for (size_t i = 0; readHeads && i < heads.size(); ++i) TransferLinkSheet(s, heads[i]);
    // Checked before anything is stored, so a truncated file changes neither bodies nor heads. A
    // refused length word is different: it skips only its own part, and the function still returns
    // true.
    if (!s.Ok()) {
        kivLog::Write("animpts.dat ignored (%s); link points kept", s.Error());
        return false;
    }
    if (!readBody || !readHeads)
        kivLog::Write("animpts.dat: %s refused (length word %u); those link points kept",
                      !readBody ? "the body points are" : "the head points are", !readBody ? bodySize : headSize);
    if (readBody) {
        std::vector<PoseLinkPoints> poses(kAnimBodyPoses);
        kivRecordStream b = kivRecordStream::Reader(body.data(), body.size());
        for (PoseLinkPoints& p : poses) TransferPoseLinkPoints(b, p);
        std::copy(poses.begin(), poses.end(), m_poses);
    }
    if (readHeads) std::copy(heads.begin(), heads.end(), &m_heads[0][0]);
    return true;
}

std::vector<uint8_t> CAnimationLibrary::EncodeAnims() const {
    const uint32_t count = static_cast<uint32_t>(m_count);
    // Eight header bytes plus 236 per record, so 29 records give 6852 bytes. The writer works
    // inside this fixed buffer, so the size must agree with what the loop writes.
    std::vector<uint8_t> out(8 + static_cast<size_t>(count) * kAnimationSize);
    kivRecordStream s = kivRecordStream::Writer(out.data(), out.size());
    uint32_t byteSize = count * static_cast<uint32_t>(kAnimationSize);
    uint32_t countWord = count;
    s.U32(byteSize);
    s.U32(countWord);
    for (uint32_t i = 0; i < count; ++i) {
        CAnimation copy = m_records[i];
        TransferAnimation(s, copy);
    }
    return out;
}

// The parts are a 4-byte length, 184452 body bytes, a 4-byte length and 24240 head bytes, 208700
// in total. The buffer is sized up front, so a layout change has to update the size constants too.
std::vector<uint8_t> CAnimationLibrary::EncodeAnimPoints() const {
    std::vector<uint8_t> out(kAnimPointsFileMax);
    kivRecordStream s = kivRecordStream::Writer(out.data(), out.size());
    uint32_t bodySize = kBodyLinkPointsSize;
    s.U32(bodySize);
    std::vector<uint8_t> body = EncodeBody(m_poses);
    s.Bytes(body.data(), body.size());
    uint32_t headSize = kHeadLinkPointsSize;
    s.U32(headSize);
    for (const AnimLinkSheet& sheet : m_heads[0]) WriteLinkSheet(s, sheet);
    for (const AnimLinkSheet& sheet : m_heads[1]) WriteLinkSheet(s, sheet);
    return out;
}

// Overwrites the image, column and joining points that have built-in values, whatever was loaded.
// Sheet 1 of each sex and the first points of the heads are not touched and keep their loaded
// values. Calling it again gives the same result, because the base points are set before the
// corrections are subtracted.
void CAnimationLibrary::ApplyBuiltInLinkPoints() {
    for (int32_t sex = 0; sex < kAnimSexes; ++sex) {
        for (int32_t head = 0; head < kAnimHeadDirections; ++head) {
            AnimLinkSheet& s = m_heads[sex][head];
            bool big = head >= 12;
            s.imageId = big ? eImage_bigheads : (sex == 0 ? eImage_male_heads : eImage_female_heads);
            // Both sexes share the big-heads image: sex 0 uses columns 0 to 2 and sex 1 columns 3
            // to 5, so head 13 is column 1 or 4.
            s.column = big ? (sex == 0 ? head - 12 : head - 9) : head;
            for (LinkPoint& p : s.second) p = big ? LinkPoint{50, 66} : LinkPoint{28, 36};
        }
        for (int32_t pose = 0; pose < kAnimBodyPoses; ++pose) {
            PoseLinkPoints& block = m_poses[pose];
            AnimLinkSheet& s = block.sheets[sex * 2];
            block.sheetCount = 2;
            SetBuiltInPoseSheet(pose, sex, &s);
        }
    }
    // The corrections are relative, so they must follow the loop above, which resets each neck
    // point. Here (28, 36) becomes (28, 34).
    for (int32_t look : kFemaleHead11Looks) m_heads[1][11].second[look].y -= 2;
    for (const BigHeadFix& fix : kFemaleBigHeadFixes) {
        for (int i = 0; i < 3; ++i) {
            m_heads[1][12 + i].second[fix.look].x -= fix.dx[i];
            m_heads[1][12 + i].second[fix.look].y -= fix.dy[i];
        }
    }
}

// --- records ----------------------------------------------------------------------------

int32_t CAnimationLibrary::FindAnimation(const char* name) const {
    // Record names hold at most 31 characters, so a longer name can match none.
    if (!name || strnlen(name, kAnimNameSize) >= static_cast<size_t>(kAnimNameSize)) return -1;
    // The comparison is case-sensitive and the lowest id wins. AddAnimation does not refuse a name
    // already in use, so a later duplicate cannot be found by name.
    for (int32_t i = 0; i < m_count; ++i)
        if (std::strncmp(m_records[i].name, name, kAnimNameSize) == 0) return i;
    return -1;
}

// The pointer refers to a slot and not to a particular animation: after a deletion or a load, the
// same address can hold another record.
CAnimation* CAnimationLibrary::GetAnimation(int32_t id) {
    return InRange(id, 0, m_count - 1) ? &m_records[id] : nullptr;
}

const CAnimation* CAnimationLibrary::GetAnimation(int32_t id) const {
    return InRange(id, 0, m_count - 1) ? &m_records[id] : nullptr;
}

int32_t CAnimationLibrary::AddAnimation(const char* name, int32_t playMode, float speed) {
    if (m_count >= kMaxRecords) {
        kivLog::Write("Animation table is full; \"%s\" not added", name ? name : "");
        return -1;
    }
    // Init empties the frame list, so frames left in the slot by a deleted record do not show up
    // in the new one. The returned id is the slot index.
    m_records[m_count].Init(name, playMode, speed);
    return m_count++;
}

bool CAnimationLibrary::DeleteAnimation(int32_t id) {
    // Built-in ids are refused, which keeps their fixed numbering intact.
    if (!InRange(id, kBuiltInCount, m_count - 1)) return false;
    // Closes the gap by moving later records down one place, so every id above the deleted one
    // drops by one: after deleting 30, the former 31 answers to 30. Callers that store ids must
    // adjust them.
    std::copy(m_records + id + 1, m_records + m_count, m_records + id);
    --m_count;
    return true;
}

int32_t CAnimationLibrary::GetFrameCount(int32_t id) const {
    const CAnimation* a = GetAnimation(id);
    return a ? a->frameCount : 0;
}

float CAnimationLibrary::GetAnimSpeed(int32_t id) const {
    const CAnimation* a = GetAnimation(id);
    return a ? a->speed : 0.0f;
}

// --- frame evaluation -------------------------------------------------------------------

void CAnimationLibrary::ApplyFrame(int32_t id, int32_t frame, bool firstFrame, bool reverse, int32_t* pose,
                                   int32_t* head, int32_t* facing) const {
    // With an unknown id, a missing output or an empty record, the three values are left as the
    // caller passed them.
    const CAnimation* anim = GetAnimation(id);
    if (!anim || !pose || !head || !facing) return;
    const int64_t n = anim->frameCount < kAnimMaxFrames ? anim->frameCount : kAnimMaxFrames;
    if (n <= 0) return;
    // Negative frames count by magnitude, so -3 acts as 3. The negation is done in 64 bits because
    // the lowest int32 value has no positive counterpart in 32 bits.
    const int64_t f = frame < 0 ? -static_cast<int64_t>(frame) : frame;
    int64_t index = FrameIndex(anim->playMode, f, n);
    // Mirrors the index after the play mode has been applied: in a six-frame record, index 1
    // becomes 4. A reversed Once animation therefore ends on frame 0.
    if (reverse) index = n - 1 - index;
    const AnimFrame& fr = anim->frames[index];

    if (fr.pose == kAnimRandom) *pose = RandomPose();
    else if (fr.pose != kAnimKeep) *pose = fr.pose;

    // Facing is settled before the head, because the head choice depends on the new facing and on
    // whether it changed.
    const int32_t facingBefore = *facing;
    if (fr.facing == kAnimRandom) {
        // A random facing is drawn at once on the first frame and with a 30 percent chance later,
        // so the villager does not turn on every call. The draw may also return the current
        // facing, which does not count as a change.
        if (firstFrame || RandomInt(100) < 30) *facing = RandomInt(4);
    } else if (fr.facing != kAnimKeep) {
        *facing = fr.facing;
    }
    // Applies to kept values as well, so an invalid facing passed in by the caller is replaced by
    // 2 and then counts as a change.
    if (!InRange(*facing, 0, 7)) *facing = 2;
    const bool facingChanged = *facing != facingBefore;

    if (fr.head == kAnimRandom || fr.head == kAnimRandomUp) {
        // A random head is redrawn on the first frame, after a turn, or otherwise with a 5 percent
        // chance. The random number is drawn only when the first two tests do not already decide,
        // so reordering them would change the sequence of random numbers.
        bool keep = !firstFrame && !facingChanged && RandomInt(100) >= 5;
        if (!keep) *head = RandomHeadForFacing(*facing, fr.head == kAnimRandomUp);
    } else if (fr.head == kAnimKeep) {
        // A kept head is replaced only if the villager has just turned and the head does not suit
        // the new facing; without a turn it stays, even if it does not fit.
        if (facingChanged && !IsHeadAllowedForFacing(*head, *facing)) *head = RandomHeadForFacing(*facing, false);
    } else {
        *head = fr.head;
    }
}

int32_t CAnimationLibrary::RandomPose() { return PickRandom(kRandomPoses); }

int32_t CAnimationLibrary::RandomHeadForFacing(int32_t facing, bool upward) {
    // Looking upward exists only for facings 1, 2 and 6 and is chosen half the time. Otherwise the
    // normal table for the facing is used.
    if (upward && (facing == 1 || facing == 2 || facing == 6) && RandomInt(2) == 1) return 7;
    switch (facing) {
        case 0: case 1: case 5: return PickRandom(kHeadsFacing015);
        case 4: return PickRandom(kHeadsFacing4);
        case 6: return PickRandom(kHeadsFacing6);
        default: return PickRandom(kHeadsFacing23);
    }
}

bool CAnimationLibrary::IsHeadAllowedForFacing(int32_t head, int32_t facing) {
    static constexpr int32_t kFacing0[] = {0, 1, 3};
    static constexpr int32_t kFacing156[] = {1, 2, 4, 5, 6, 7};
    static constexpr int32_t kFacing2[] = {2, 4, 5, 6, 7};
    static constexpr int32_t kFacing3[] = {0, 2, 3};
    // Facing -1 stands for no known facing and accepts any head. Facings without a case, such as
    // 4, accept none, so ChooseHeadDirection draws a new head for them each time.
    switch (facing) {
        case -1: return true;
        case 0: return Contains(kFacing0, head);
        case 1: case 5: case 6: return Contains(kFacing156, head);
        case 2: return Contains(kFacing2, head);
        case 3: return Contains(kFacing3, head);
        default: return false;
    }
}

int32_t CAnimationLibrary::ChooseHeadDirection(int32_t head, int32_t facing) {
    // There is no current head to fall back on here, so keep is treated like random. An explicit
    // head is returned unchanged if it suits the facing.
    bool special = head == kAnimKeep || head == kAnimRandom || head == kAnimRandomUp;
    if (!special && IsHeadAllowedForFacing(head, facing)) return head;
    return RandomHeadForFacing(facing, head == kAnimRandomUp);
}

int32_t CAnimationLibrary::GetPoseFacing(int32_t pose) {
    if (pose < 0) return -1;
    // Follows the walk layout of eight poses per direction: pose 19 gives 19 / 8 = 2. Later poses
    // come from the table, and pose 56, which is not listed, gives -1.
    if (pose < 32) return pose / 8;
    return LookUp(kPoseFacings, pose);
}

// Heads without a row, such as the big heads 12 to 14, give -1.
int32_t CAnimationLibrary::GetHeadFacing(int32_t head) { return LookUp(kHeadFacings, head); }

void CAnimationLibrary::GetPostureInfo(int32_t posture, int32_t* pose, int32_t* facing) {
    // Unknown postures fall back to posture 0. The results can be the special values -1 and -2, as
    // in posture 4, which keeps both, so the caller must resolve them before using them as an
    // index.
    if (!InRange(posture, 0, kPostureCount - 1)) posture = 0;
    if (pose) *pose = kPostures[posture][0];
    if (facing) *facing = kPostures[posture][1];
}

// --- link points ----------------------------------------------------------------------

const AnimLinkSheet* CAnimationLibrary::BodySheet(int32_t pose, int32_t sheet, int32_t sex, int32_t look) const {
    // The one place where body indices are checked. The look is tested too, although it is not
    // used here, because the getters index the point arrays with it once they get a non-null
    // sheet.
    if (!InRange(pose, 0, kAnimBodyPoses - 1) || !InRange(sheet, 0, 1) || !InRange(sex, 0, kAnimSexes - 1) ||
        !InRange(look, 0, kAnimLookRows - 1))
        return nullptr;
    // Follows the stored order of the four sheets: sex 1 with sheet 0 is entry 2.
    return &m_poses[pose].sheets[sex * 2 + sheet];
}

const AnimLinkSheet* CAnimationLibrary::HeadSheet(int32_t head, int32_t sex, int32_t look) const {
    if (!InRange(head, 0, kAnimHeadDirections - 1) || !InRange(sex, 0, kAnimSexes - 1) ||
        !InRange(look, 0, kAnimLookRows - 1))
        return nullptr;
    return &m_heads[sex][head];
}

LinkPoint CAnimationLibrary::GetBodyNeckPoint(LinkPoint* out, int32_t pose, int32_t sheet, int32_t sex, int32_t look,
                                              float scale) const {
    // Bad indices produce the point (0, 0), which cannot be told apart from a real point with
    // those coordinates.
    const AnimLinkSheet* s = BodySheet(pose, sheet, sex, look);
    return Deliver(out, s ? Scaled(s->first[look], scale) : LinkPoint{});
}

LinkPoint CAnimationLibrary::GetBodyFeetPoint(LinkPoint* out, int32_t pose, int32_t sheet, int32_t sex, int32_t look,
                                              float scale, kivImageGrid** image, int32_t* column) const {
    const AnimLinkSheet* s = BodySheet(pose, sheet, sex, look);
    // The optional outputs are written even when the indices are bad, as null and column 0, so the
    // caller never sees stale values. The image can also be null for valid indices, when no lookup
    // is registered.
    if (image) *image = s ? ResolveImage(s->imageId) : nullptr;
    if (column) *column = s ? s->column : 0;
    return Deliver(out, s ? Scaled(s->second[look], scale) : LinkPoint{});
}

LinkPoint CAnimationLibrary::GetHeadNeckPoint(LinkPoint* out, int32_t head, int32_t sex, int32_t look, float scale,
                                              kivImageGrid** image, int32_t* column) const {
    const AnimLinkSheet* s = HeadSheet(head, sex, look);
    if (image) *image = s ? ResolveImage(s->imageId) : nullptr;
    if (column) *column = s ? s->column : 0;
    // For heads the neck is the second point, whereas for bodies it is the first. Lining up the
    // two neck points places a head on a body, so both should be requested with the same look and
    // scale.
    return Deliver(out, s ? Scaled(s->second[look], scale) : LinkPoint{});
}
