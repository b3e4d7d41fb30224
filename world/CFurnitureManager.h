#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "world/CFurnitureSwitchOffTable.h"
#include "world/CObjectKindTable.h"
#include "world/CWalkMap.h"

class kivRecordStream;

// What a seat reservation needs to know about a villager of the household.
struct FurnitureUserFacts {
    int32_t feetX = 0;
    int32_t feetY = 0;
    int32_t nameIndex = 0;
    uint32_t activityStarts = 0;  // grows with every activity the villager starts
};

// The result of a use-point search. A record that no search filled reads as "nothing
// found": spot 0, direction -1, no animation.
struct FurnitureUsePoint {
    uint32_t serial = 0;
    int32_t direction = -1;
    int32_t x = 0;  // world point of the use spot (a footprint cell's centre)
    int32_t y = 0;
    int32_t spot = 0;
    int32_t animHandle = -1;
    uint8_t holding = 0;  // the player held an object during the search
};

// The walk cells one stamped footprint covers: the mask that was stamped, where, and
// what lay under it, so that lifting puts back exactly what the stamp replaced.
struct FurnitureStamp {
    FurnitureFootprint footprint;
    int32_t left = 0;  // top-left pixel of the footprint
    int32_t top = 0;
    std::unique_ptr<FurnitureFootprint> under;
};

// One house object of the household, placed in the world or stored in the strip.
struct FurniturePlacedObject {
    static constexpr uint32_t kPlaced = 1;
    static constexpr uint32_t kInUse = 2;
    static constexpr uint32_t kFirstPlacement = 4;
    static constexpr uint32_t kKnownFlags = kPlaced | kInUse | kFirstPlacement;
    static constexpr int kUserSlots = 4;

    int32_t kind = 0;
    uint32_t serial = 0;
    int32_t animHandle = -1;  // floating-animation slot of the running use animation
    uint32_t flags = 0;
    int32_t direction = 0;    // image cell; a pet kind's portrait cell
    int32_t x = 0;
    int32_t y = 0;
    std::unique_ptr<FurnitureStamp> stamp;  // null while the footprint is not in the walk map
    int32_t users[kUserSlots] = {-1, -1, -1, -1};  // villager per user slot; pet kinds: [0] = pet index
    uint32_t tokens[kUserSlots] = {};              // the user's activity-start count when reserved

    bool IsPlaced() const { return (flags & kPlaced) != 0; }
    bool IsOn() const { return (flags & kInUse) != 0; }
};

// The decorating state of the house objects: the storage strip, the held and hovered
// objects and the rotate buttons. The decorating code drives it; other code reads the
// decorating flag, the holding flag and the strip's y directly.
struct FurnitureDecorState {
    struct Rect {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Sold {
        int32_t kind = -1;
        int32_t direction = 0;
        int32_t x = 0;
        int32_t y = 0;
        float speed = 0.0f;
    };

    int32_t hovered = -1;
    int32_t held = -1;
    uint8_t holding = 0;
    uint8_t selected = 0;
    int32_t preMoveX = 0;
    int32_t preMoveY = 0;
    uint8_t placementValid = 0;
    uint8_t overSellArea = 0;
    float pulseAngle = 0.0f;  // degrees
    Sold sold;
    int32_t visibleTiles = 9;
    int32_t screenOffsetX = 0;
    int32_t stripLeft = 72;
    int32_t stripRight = 1026;
    Rect buttonA;
    Rect buttonB;
    int32_t stripY = -112;
    int32_t slideSpeed = 0;
    uint8_t decorMode = 0;
    uint8_t stripDrag = 0;
    int32_t lastDragX = 0;
    int32_t scroll = 0;  // pixels
    float velocity = 0.0f;
    int32_t contentWidth = 0;
    int32_t maxScroll = 0;
    uint8_t snapping = 0;
    int32_t snapTarget = 0;
};

// Calls into subsystems that start-up wires in. Unset links answer neutrally: no villager
// is present, generation 0, no picture facts, nothing plays, bubbles stay off, no pets
// come; the clock falls back to theGameClock and sounds to the sound bank.
struct CFurnitureLinks {
    static CFurnitureLinks& Get();
    void Clear() { *this = CFurnitureLinks(); }

    // Villager manager: facts of a villager present in the household (in use, not moved
    // away); false when there is none at that index.
    std::function<bool(int villager, FurnitureUserFacts* out)> userFacts;
    // Family history (unset: the item catalogue's generation link).
    std::function<int()> generationCount;
    // Image table: cell count and cell size of an image. Unset: theImageTable.
    std::function<bool(int image, int* cells, int* width, int* height)> imageCells;
    // Sound bank (unset: theSoundBank) and game clock (unset: theGameClock).
    std::function<void(int sound)> playSound;
    std::function<uint32_t()> gameNow;
    // Bubbles.
    std::function<bool()> isBubbleEmitterOn;
    std::function<void(int x, int y)> startBubbleEmitter;
    std::function<void()> stopBubbleEmitter;
    // Pet manager: every active pet comes to a world point.
    std::function<void(int x, int y)> attractAllPetsTo;
};

// The household's house objects: the kind lookups, the footprints of the kinds, the list
// of up to 512 objects in stamping order, the persisted block of the family record, the
// use points with their user slots, the in-use state and the timed switch-offs.
//
// Footprints of placed objects are stamped into g_WalkMap in list order; each stamp keeps
// what lay under it, so footprints come off in reverse order.
//
// Game thread only.
class CFurnitureManager {
public:
    static constexpr int kMaxObjects = 512;
    static constexpr size_t kRecordSize = 64;
    static constexpr size_t kBlockSize = 4 + kMaxObjects * kRecordSize;  // 32,772
    static constexpr int kMaxCandidates = 20;
    static constexpr int kSeatCodes[FurniturePlacedObject::kUserSlots] = {19, 20, 83, 84};
    static constexpr int kPetSheetColumns = 76;
    static constexpr int kMaxPets = 30;
    static constexpr int kBubbleMakerKind = 480;
    static constexpr int kPetBowlsKind = 621;
    static constexpr int kBowlsOnSeconds = 300;
    // Saved positions are world pixels; anything farther out than a world's width off
    // the house is not a position this game ever writes.
    static constexpr int32_t kMinPosition = -CWalkMap::kWorldPixels;
    static constexpr int32_t kMaxPosition = 2 * CWalkMap::kWorldPixels;

    CFurnitureManager();
    ~CFurnitureManager();
    CFurnitureManager(const CFurnitureManager&) = delete;
    CFurnitureManager& operator=(const CFurnitureManager&) = delete;

    // Start-up: plugs g_furnitureManager into the game state's family record (reset,
    // check, load, save of the house-object block), the new family's first object and
    // the item catalogue's house-object questions.
    static void ConnectToGame();

    // ---- Kinds ----
    static const FurnitureKindRecord& GetKind(int kind) { return CObjectKindTable::Get(kind); }
    static int GetKindPrice(int kind) { return GetKind(kind).price; }
    static int GetKindShortDesc(int kind) { return GetKind(kind).shortDesc; }
    static int GetKindLongDesc(int kind) { return GetKind(kind).longDesc; }
    static int GetKindUnlockGeneration(int kind) { return GetKind(kind).unlockGeneration; }
    static bool IsKindLocked(int kind);
    static bool IsPetKind(int kind) { return CObjectKindTable::IsPetKind(kind); }
    static int GetPetPortraitCell(int kind, bool held);

    // ---- Footprints of kinds ----
    // Reads the kind's footprint file once (again with reload); a missing or unusable
    // file leaves the kind without footprints. Nothing for pet kinds and non-kinds.
    void LoadFootprints(int kind, bool reload);
    bool HasFootprints(int kind) const;
    // Null for pet kinds, kinds without footprints and directions without one; a
    // direction outside 0..3 is taken as 0.
    const FurnitureFootprint* GetFootprint(int kind, int direction) const;
    // The footprint of the picture's mirror image; null for an empty footprint. The
    // rectangle is moved by the footprint's origin, in place.
    static std::unique_ptr<FurnitureFootprint> MirrorFootprint(kivRect& rect, const FurnitureFootprint& footprint);
    // The footprint file of a kind: its image's file name after the last '/', + ".fmap".
    static std::string FootprintFileName(int kind);

    // ---- The object list ----
    // Appends an unplaced object; false (and nothing changes) for a full list or an id
    // that is not a kind.
    bool AddObject(int kind);
    void StampFootprint(int index);
    void LiftFootprint(int index, bool restack);
    void LiftAllFootprints();
    // to = -1 means the last index. Stamps keep their stacking order exact.
    void MoveObjectToIndex(int from, int to);
    bool HasObjectOfKind(int kind) const;
    int CountPlacedObjects() const;
    bool IsInUse(uint32_t serial) const;
    int GetObjectCount() const { return m_count; }
    uint32_t GetNextSerial() const { return m_nextSerial; }
    int FindObjectBySerial(uint32_t serial) const;  // -1 none
    bool IsValidIndex(int index) const { return index >= 0 && index < m_count; }
    // Direct access for the decorating code; the index must be valid.
    FurniturePlacedObject& Object(int index) { return m_objects[index]; }
    const FurniturePlacedObject& Object(int index) const { return m_objects[index]; }
    // The top-left point the object's picture is drawn at.
    void GetDrawPosition(int index, int* x, int* y) const;
    // A kind's picture centred in a screen rectangle (store and catalogue screens); pet
    // kinds show their portrait. FitScale turns the fit factor into the drawing scale.
    void DrawKindInRect(int kind, int left, int top, int right, int bottom, int cell) const;
    static constexpr float FitScale(float fit) {
        constexpr float kLargest = 1.35f;
        if (fit > kLargest) return kLargest;
        return fit > 1.0f ? 1.0f : fit;
    }

    // ---- The family record's block ----
    void Reset();
    // Checks a block without changing anything.
    static bool CheckBlock(std::span<const uint8_t> block);
    // Refuses a block that does not check (and then changes nothing); otherwise replaces
    // the list, rebuilds the walk map for it and stamps every placed object.
    bool LoadFromGameState(std::span<const uint8_t> block);
    bool SaveToGameState(std::span<uint8_t> block) const;

    // ---- Use points, user slots, in-use state ----
    bool ObjectHasSpot(int index, int spot) const;
    int ClaimUserSlot(int index, int villager);
    // The last argument is not read; it stays for the callers that pass it.
    bool FindUsePoint(int spot, int x, int y, FurnitureUsePoint& out, bool nearest, int radius, int unused = 0);
    bool ReserveUsePoint(int spot, int villager, FurnitureUsePoint& out, bool nearest, int radius, bool sideTest);
    // The same search centred on (x, y) instead of the villager's feet (a seat near the TV).
    bool ReserveUsePointAround(int spot, int villager, int x, int y, FurnitureUsePoint& out, bool nearest, int radius,
                               bool sideTest);
    void SetInUse(uint32_t serial, bool on, int frameDelay);
    void RestartUseAnimations();
    // A click on a placed object outside decorating mode: true when the click was taken.
    bool ToggleByClick(int index);
    void ScheduleSwitchOff(uint32_t serial, int seconds);
    void UpdateSwitchOffs();
    const CFurnitureSwitchOffTable& GetSwitchOffs() const { return m_switchOffs; }

    // Recounts the strip after the unplaced objects changed; optionally glides to its end.
    void RefreshStrip(bool scrollToEnd);

    // ---- Decorating (defined with the decorating code) ----
    // Drops the last object of the list (a sold object), its footprint lifted first.
    bool RemoveLastObject();

    FurnitureDecorState decor;

private:
    struct KindFootprints {
        std::unique_ptr<FootprintBlock> block;
        std::unique_ptr<FurnitureFootprint> mirror1;
        std::unique_ptr<FurnitureFootprint> mirror3;
        const FurnitureFootprint* direction[CObjectKindTable::kDirections] = {};
    };
    struct SavedObject;
    struct SavedBlock;

    static void TransferBlock(kivRecordStream& s, SavedBlock& b);
    static bool DecodeBlock(std::span<const uint8_t> block, SavedBlock& out);
    static void KeepLoadable(SavedObject& o);
    void ApplyBlock(const SavedBlock& saved);
    void SwitchEverythingOff();
    void ClearWalkMapOfObjects(bool withUpgrades);
    void DropStamp(int index) { m_objects[index].stamp.reset(); }
    void RestackFrom(int first, const std::vector<bool>& wasStamped);
    std::vector<bool> LiftFrom(int first);
    const FurnitureFootprint* ObjectFootprint(const FurniturePlacedObject& o) const;
    bool WorldSpot(const FurniturePlacedObject& o, const FurnitureFootprint& fp, int spot, int* x, int* y) const;
    void StartUseEffect(FurniturePlacedObject& o, int frameDelay);

    CFurnitureSwitchOffTable m_switchOffs;
    int m_count = 0;
    FurniturePlacedObject m_objects[kMaxObjects];
    uint32_t m_nextSerial = 1;
    KindFootprints m_kinds[CObjectKindTable::kKindCount];
};

// The household's house objects, reset for every new family.
extern CFurnitureManager g_furnitureManager;
