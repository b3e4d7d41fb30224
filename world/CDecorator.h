#pragma once
#include <cstdint>
#include <functional>

#include "world/CFurnitureManager.h"
#include "activities/theActivityIds.h"

// Calls of the decorating code into villagers and pets, wired at start-up. Unset links
// answer neutrally: no pet, no villager under the pointer, nobody comes to look.
struct CDecoratorLinks {
    static CDecoratorLinks& Get();
    void Clear() { *this = CDecoratorLinks(); }

    std::function<int(int kind, int x, int y)> addPet;                      // -1 none
    std::function<bool(int pet, int* kind, int* x, int* y)> petFacts;      // an active pet
    std::function<void(int pet)> releasePet;                               // the pet is an object again
    std::function<int(int screenX, int screenY)> villagerAtScreenPoint;    // -1 none
    std::function<void(int villager)> clearVillagerQueue;
    // A household villager that may come to look at a new object (present, healthy, and
    // idle unless the object is placed for the first time).
    std::function<bool(int villager, bool firstPlacement)> canComeToLook;
    std::function<void(int villager, int left, int top, int right, int bottom, int facing)> comeToLook;
};

// Decorating mode: the storage strip, selecting, rotating, picking up, moving, placing
// and selling the house objects of one CFurnitureManager, whose decor fields hold the
// state. The main play screen calls the mouse hooks, the update and the drawing.
class CDecorator {
public:
    static constexpr int kTile = 106;
    static constexpr int kOverStripY = 86;
    static constexpr int kSellLeft = 1768;
    static constexpr int kSellTop = 1855;
    static constexpr int kSellEdge = 2048;
    static constexpr int kLookActivity = eActivity_WatchArranging;
    static constexpr int kMaxSpiralCells = 65536;

    explicit CDecorator(CFurnitureManager& manager) : m(manager) {}

    // ---- hooks of the main play screen ----
    bool OnMouseDown(int x, int y);
    bool HoverObjectAt(int x, int y, int pet);
    void PickUpHoveredObject();
    void MoveHeldObject(int dx, int dy);
    bool DragStrip(int x, int y);
    bool ReturnHeldObjectToStrip(int x, int y);
    void ReleaseHeldObject();
    bool IsHeldObjectOverStrip() const;
    void SetDecorMode(bool on);
    void ResetDecorMode();
    void UpdateDecorStrip();
    void QueueDraw();
    bool IsInSight(int index) const;
    void DrawObject(int index);
    void DrawDecorStrip();
    // At night the piece being placed, with its green or red glow, its label and buttons, is
    // drawn over the night's veil rather than among the world's sprites, so that it reads
    // as it does by day. The play screen says each frame, before queueing the world,
    // whether the night is drawn, and calls DrawOverNight after it.
    void SetOverNight(bool on) { m_overNight = on; }
    bool IsOverNight() const { return m_overNight; }
    void DrawOverNight();

    // ---- inner steps, open to tests ----
    int ObjectAt(int worldX, int worldY) const;
    bool CanPlaceHeldObjectAt(int x, int y);
    void UpdateHoverButtons();
    int StripSlotAt(int x, int y, bool strict) const;
    int StripItemObjectIndex(int k) const;
    void NotifyVillagersOfNewObject(int index);
    static void AwardPlacementAchievement(int kind);
    static int SellCredit(int kind) { return CFurnitureManager::GetKindPrice(kind) * 40 / 100; }
    bool FindPlaceBySpiral(int index);

private:
    bool CellSize(int kind, int* w, int* h, int* cells = nullptr) const;
    bool HeldValid() const { return m.IsValidIndex(m.decor.held); }
    bool HoveredValid() const { return m.IsValidIndex(m.decor.hovered); }
    void Sell();
    bool Rotate(bool up);
    void GlideCameraToObject(int index);
    void DrawStripObject(int index, int x, int y, bool inStrip);
    void DrawSellLabel(int kind, int x, int y) const;
    bool DrawnInWorld(int index) const;
    // The object whose picture shows where it may go (held, or selected with its buttons),
    // or -1; pets show no glow.
    int PlacedPiece() const;

    CFurnitureManager& m;
    bool m_overNight = false;
};

// The decorating code of the household's house objects.
extern CDecorator g_Decorator;
