#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "villagers/CAnimation.h"

class kivImageGrid;

// The catalogue of named villager body animations, with the link points that tell where
// a head joins a body and where a body's feet are. 29 animations are built in; anims.dat
// and animpts.dat (assets folder) are loaded over them once at start-up.
class CAnimationLibrary {
public:
    static constexpr int kMaxRecords = 129;
    static constexpr int kBuiltInCount = 29;
    static constexpr int kPostureCount = 24;
    // Largest prefix of either file that the loaders ever look at.
    static constexpr size_t kAnimsFileMax = 8 + kMaxRecords * kAnimationSize;
    static constexpr size_t kAnimPointsFileMax = 8 + kBodyLinkPointsSize + kHeadLinkPointsSize;

    // Resolves an image-table id to its loaded grid (theImageTable::GetImageGrid); wired by
    // the game at start-up. Without it the link-point lookups hand out no image.
    using ImageGridLookup = kivImageGrid* (*)(int imageId);
    static void SetImageGridLookup(ImageGridLookup lookup);
    static bool HasImageGridLookup();
    // The game's wiring: grids come from theImageTable::GetImageGrid.
    static void UseImageTable();

    CAnimationLibrary();

    // Start-up read of anims.dat and animpts.dat through the game state's asset path,
    // then the built-in link points over sheet 0 and the head sheets.
    void Load();
    void LoadFromFiles(const std::string& animsPath, const std::string& animPointsPath);
    // Writes both files durably to the asset path; false when either could not be written.
    bool Save() const;
    bool SaveToFiles(const std::string& animsPath, const std::string& animPointsPath) const;

    // In-memory forms of the two files. A loader refuses a malformed image whole and
    // leaves the library as it was (false); true when the content was taken.
    bool LoadAnimsFromMemory(const uint8_t* data, size_t size);
    bool LoadAnimPointsFromMemory(const uint8_t* data, size_t size);
    std::vector<uint8_t> EncodeAnims() const;
    std::vector<uint8_t> EncodeAnimPoints() const;
    void ApplyBuiltInLinkPoints();

    int32_t FindAnimation(const char* name) const;
    int32_t GetFrameCount(int32_t id) const;
    float GetAnimSpeed(int32_t id) const;
    int32_t GetRecordCount() const { return m_count; }
    // The record of a valid id, else null. The animation editor changes records in place.
    CAnimation* GetAnimation(int32_t id);
    const CAnimation* GetAnimation(int32_t id) const;
    // Editor: a new empty record at the next id (-1 when all 129 are used), and the removal
    // of a record that is not built in (later records move down one id).
    int32_t AddAnimation(const char* name, int32_t playMode, float speed);
    bool DeleteAnimation(int32_t id);

    void ApplyFrame(int32_t id, int32_t frame, bool firstFrame, bool reverse, int32_t* pose,
                    int32_t* head, int32_t* facing) const;

    static int32_t RandomPose();
    static int32_t RandomHeadForFacing(int32_t facing, bool upward);
    static int32_t ChooseHeadDirection(int32_t head, int32_t facing);
    static bool IsHeadAllowedForFacing(int32_t head, int32_t facing);
    static int32_t GetPoseFacing(int32_t pose);
    static int32_t GetHeadFacing(int32_t head);
    static void GetPostureInfo(int32_t posture, int32_t* pose, int32_t* facing);

    // Link points of one look row at a drawing scale, (trunc(x * scale + 0.5), ...).
    // Indexes outside their ranges give (0, 0), no image and column 0.
    LinkPoint GetBodyNeckPoint(LinkPoint* out, int32_t pose, int32_t sheet, int32_t sex, int32_t look,
                               float scale) const;
    LinkPoint GetBodyFeetPoint(LinkPoint* out, int32_t pose, int32_t sheet, int32_t sex, int32_t look,
                               float scale, kivImageGrid** image, int32_t* column) const;
    LinkPoint GetHeadNeckPoint(LinkPoint* out, int32_t head, int32_t sex, int32_t look, float scale,
                               kivImageGrid** image, int32_t* column) const;

    // Raw link points (editor and tests).
    PoseLinkPoints& GetPoseLinkPoints(int32_t pose) { return m_poses[pose]; }
    const PoseLinkPoints& GetPoseLinkPoints(int32_t pose) const { return m_poses[pose]; }
    AnimLinkSheet& GetHeadSheet(int32_t sex, int32_t head) { return m_heads[sex][head]; }
    const AnimLinkSheet& GetHeadSheet(int32_t sex, int32_t head) const { return m_heads[sex][head]; }

private:
    void SetBuiltInAnimations();
    const AnimLinkSheet* BodySheet(int32_t pose, int32_t sheet, int32_t sex, int32_t look) const;
    const AnimLinkSheet* HeadSheet(int32_t head, int32_t sex, int32_t look) const;

    CAnimation m_records[kMaxRecords];
    int32_t m_count = 0;
    PoseLinkPoints m_poses[kAnimBodyPoses];
    AnimLinkSheet m_heads[kAnimSexes][kAnimHeadDirections];
};

extern CAnimationLibrary g_animationLibrary;
