/*
 * Runs a fixed pool of short sprite animations for the house world and the screen. Add claims a
 * free slot, Update advances the frames and motion of the slots in use, and a slot that plays once
 * frees itself after its last frame. World animations are drawn in two stages: QueueDraw enters
 * slot numbers in the draw list with a sort depth, and the list calls back into DrawSlot. Those on
 * the screen layer skip the list and are drawn by DrawScreenLayer. The canvas must be set before
 * LoadImages, because the image grids are fetched through it.
 */
#include "world/CFloatingAnim.h"

#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"

CFloatingAnim g_floatingAnims;

// image id, frames, random start, depth offset   (image file)
const FloatingAnimKind CFloatingAnim::kKinds[kKindCount] = {
    {eImage_waves_proto, 10, false, 0},             // 0 waves_proto.png
    {eImage_chopGreens1, 9, false, 0},              // 1 chopGreens1.png
    {eImage_yellow_sparkle, 10, false, 0},          // 2 yellow_sparkle.png
    {eImage_sparklestrip2, 10, false, 0},           // 3 sparklestrip2.png
    {eImage_sparklestrip, 10, false, 0},            // 4 sparklestrip.png
    {eImage_dust2, 9, false, 0},                    // 5 dust2.png
    {eImage_algae, 16, false, 0},                   // 6 algae.png
    {eImage_rainbow, 10, false, 0},                 // 7 rainbow.png
    {eImage_bubble, 10, false, 0},                  // 8 bubble.png
    {eImage_candlestrip, 9, true, 0},               // 9 candlestrip.png
    {eImage_petalstrip, 36, false, 0},              // 10 petalstrip.png
    {eImage_foam, 8, true, 0},                      // 11 foam.png
    {eImage_carrying, 39, false, 0},                // 12 carrying.png
    {eImage_spray_Grid_red, 12, true, 0},           // 13 spray_Grid_red.png
    {eImage_sharp_sparkle, 10, false, 0},           // 14 sharp_sparkle.png
    {eImage_blurry_sparkle, 10, false, 0},          // 15 blurry_sparkle.png
    {eImage_collectables_small, 54, false, 0},      // 16 collectables_small.png
    {eImage_footprints, 15, false, 0},              // 17 footprints.png
    {eImage_raindrops, 3, false, 0},                // 18 raindrops.png
    {eImage_smokestriplight, 12, false, 0},         // 19 smokestriplight.png
    {eImage_reefFish1, 30, false, 0},               // 20 reefFish1.png
    {eImage_reefFish2, 40, false, 0},               // 21 reefFish2.png
    {eImage_reefFish3, 50, false, 0},               // 22 reefFish3.png
    {eImage_beestriplarge_final2, 28, true, 0},     // 23 beestriplarge_final2.png
    {eImage_bubblestrip, 9, false, 0},              // 24 bubblestrip.png
    {eImage_TVAnimBig, 18, true, 0},                // 25 TVAnimBig.png
    {eImage_TVAnimSmall, 18, true, 0},              // 26 TVAnimSmall.png
    {eImage_eastCPUAnim, 12, true, 0},              // 27 eastCPUAnim.png
    {eImage_westCPUAnim, 12, true, 0},              // 28 westCPUAnim.png
    {eImage_email_anim, 2, false, 0},               // 29 email_anim.png
    {eImage_email_big_anim, 2, false, 0},           // 30 email_big_anim.png
    {eImage_water_spray_anim, 10, false, 0},        // 31 water_spray_anim.png
    {eImage_faucet_water_anim, 10, false, 0},       // 32 faucet_water_anim.png
    {eImage_boiling_water_anim, 10, false, 0},      // 33 boiling_water_anim.png
    {eImage_salad_anim, 10, false, 0},              // 34 salad_anim.png
    {eImage_sawdust_anim, 10, false, 0},            // 35 sawdust_anim.png
    {eImage_shower_anim, 10, false, 0},             // 36 shower_anim.png
    {eImage_steam_anim, 10, false, 0},              // 37 steam_anim.png
    {eImage_dripping_water, 10, false, 0},          // 38 dripping_water.png
    {eImage_westCPUAnimLg, 12, true, 0},            // 39 westCPUAnimLg.png
    {eImage_eastCPUAnimLg, 12, true, 0},            // 40 eastCPUAnimLg.png
    {eImage_TVAnimSmallE, 18, true, 0},             // 41 TVAnimSmallE.png
    {eImage_TVAnimBigE, 18, true, 0},               // 42 TVAnimBigE.png
    {eImage_smokestriplight, 12, false, 0},         // 43 smokestriplight.png
    {eImage_roachstrip1, 12, false, 0},             // 44 roachstrip1.png
    {eImage_WasherAnimSE, 6, false, 0},             // 45 WasherAnimSE.png
    {eImage_WasherAnimSW, 6, false, 0},             // 46 WasherAnimSW.png
    {eImage_fishTankAnimStrip, 12, false, 0},       // 47 fishTankAnimStrip.png
    {eImage_fishTankAnimStripSW, 12, false, 0},     // 48 fishTankAnimStripSW.png
    {eImage_fireplaceAnimSE, 8, false, 0},          // 49 fireplaceAnimSE.png
    {eImage_fireplaceAnimSW, 8, false, 0},          // 50 fireplaceAnimSW.png
    {eImage_PinballAnimStripSE, 12, false, 0},      // 51 PinballAnimStripSE.png
    {eImage_PinballAnimStripSW, 12, false, 0},      // 52 PinballAnimStripSW.png
    {eImage_PachinkoAnimStripSE, 12, false, 0},     // 53 PachinkoAnimStripSE.png
    {eImage_PachinkoAnimStripSW, 12, false, 0},     // 54 PachinkoAnimStripSW.png
    {eImage_SlotMachineAnimStripSE, 10, false, 0},  // 55 SlotMachineAnimStripSE.png
    {eImage_SlotMachineAnimStripSW, 10, false, 0},  // 56 SlotMachineAnimStripSW.png
    {eImage_BBQMeatAnimStripSE, 14, false, 0},      // 57 BBQMeatAnimStripSE.png
    {eImage_BBQMeatAnimStripSE_436, 14, false, 0},  // 58 BBQMeatAnimStripSE.png
    {eImage_MalfunctionAnts1Strip, 2, false, 0},    // 59 MalfunctionAnts1Strip.png
    {eImage_MalfunctionAnts2Strip, 4, false, 0},    // 60 MalfunctionAnts2Strip.png
    {eImage_MalfunctionAnts3Strip, 4, false, 0},    // 61 MalfunctionAnts3Strip.png
    {eImage_PetBowlsFull_SE, 1, false, 0},          // 62 PetBowlsFull_SE.png
    {eImage_PetBowlsFull_SW, 1, false, 0},          // 63 PetBowlsFull_SW.png
};

namespace {
// The counter takes six calls to go from 0 to 6 and the seventh call steps, so the pool moves once
// in seven Update calls.
constexpr uint32_t kStepEvery = 6;  // the pool steps on the call after the counter reaches 6

// These kinds may use only the first kCrowdedKindSlots slots, which keeps a burst of them from
// taking the slots beyond for other kinds.
bool IsCrowdedKind(int32_t kind) { return kind == 3 || kind == 17 || kind == 18; }
// For these kinds the motionOrCell argument of Add is the image cell to show; they stay in place,
// and their frame number only drives the fade.
bool IsFadingKind(int32_t kind) { return kind == 12 || kind == 16; }

// Ties the pool to the real image table, draw list, screen and camera; the pool itself knows only
// the IFloatingAnimCanvas interface.
class GameCanvas : public IFloatingAnimCanvas {
public:
    kivImageGrid* GetImageGrid(int32_t imageId) override { return theImageTable::GetInstance()->GetImageGrid(imageId); }
    bool GetCellSize(kivImageGrid* grid, int32_t* width, int32_t* height) override {
        *width = grid->GetCellWidth();
        *height = grid->GetCellHeight();
        return true;
    }
    void AddToDrawList(int32_t slot, int32_t layer, int32_t y) override {
        g_DrawList.Add(CDrawList::kKindFloatingAnim, slot, layer, y);
    }
    void DrawWorldCell(kivImageGrid* grid, int32_t x, int32_t y, int32_t cell, float alpha) override {
        g_DrawList.DrawGridCell(grid, x, y, cell, alpha);
    }
    void DrawScreenCell(kivImageGrid* grid, int32_t x, int32_t y, int32_t cell) override {
        if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawCellAlpha(grid, x, y, cell, 1.0f);
    }
    // Without a camera the origin is 0, 0, so world and screen positions coincide.
    void GetViewOrigin(int32_t* x, int32_t* y) override {
        *x = camera ? camera->GetX() : 0;
        *y = camera ? camera->GetY() : 0;
    }

    const CCamera* camera = nullptr;
};

GameCanvas g_gameCanvas;

// The draw list takes a plain function, so this passes the slot number on to the one global pool.
void DrawFloatingAnimEntry(int index) { g_floatingAnims.DrawSlot(index); }
}  // namespace

// Sets the canvas and the draw handler but loads no images; LoadImages has to follow before
// anything can be seen. The camera is kept as a pointer and must outlive its use here.
void ConnectFloatingAnimsToGame(const CCamera* camera) {
    g_gameCanvas.camera = camera;
    g_floatingAnims.SetCanvas(&g_gameCanvas);
    g_DrawList.SetHandler(CDrawList::kKindFloatingAnim, &DrawFloatingAnimEntry);
}

CFloatingAnim::CFloatingAnim() { Clear(); }

void CFloatingAnim::LoadImages() {
    // Without a canvas every grid becomes null; animations can still be added and stepped, but
    // DrawSlot then shows nothing.
    for (int k = 0; k < kKindCount; ++k) m_kindGrids[k] = m_canvas ? m_canvas->GetImageGrid(kKinds[k].imageId) : nullptr;
}

void CFloatingAnim::ReleaseImages() {
    for (kivImageGrid*& grid : m_kindGrids) grid = nullptr;
}

// Takes the lowest free slot and returns its number, or -1 for an unknown kind or when no slot is
// free. The number is not a lasting handle: once a play-once animation ends, a later Add can give
// the same slot to another animation, which Release or SetPosition with the old number would then
// hit.
int32_t CFloatingAnim::Add(int32_t kind, int32_t x, int32_t y, int32_t frameDelay, bool loop, int32_t motionOrCell,
                           int32_t layer, bool centred) {
    if (!IsKind(kind)) {
        kivLog::Write("Floating animation kind %d does not exist", kind);
        return -1;
    }
    const int limit = IsCrowdedKind(kind) ? kCrowdedKindSlots : kSlotCount;
    int32_t index = -1;
    for (int i = 0; i < limit && index < 0; ++i)
        if (m_slots[i].kind == -1) index = i;
    if (index < 0) {
        // Logged once per full spell: raindrops and footprints would flood the log.
        if (!m_fullLogged) kivLog::Write("Floating animation pool is full; kind %d not shown", kind);
        m_fullLogged = true;
        return -1;
    }
    // Any successful Add ends the full spell, so the next failure is logged again.
    m_fullLogged = false;
    // Built as a fresh Slot and copied in whole, so nothing of the previous user of the slot
    // survives.
    Slot s;
    s.kind = kind;
    s.motion = IsFadingKind(kind) ? eFloatMotion_None : motionOrCell;
    s.fixedCell = IsFadingKind(kind) ? motionOrCell : -1;
    s.x = x;
    s.y = y;
    s.centred = centred;
    s.frameDelay = frameDelay;
    s.loop = loop;
    s.layer = layer;
    s.frameCount = kKinds[kind].frameCount;
    // A draw of 0 gives a speed of -10 and a draw of 19 gives 9, in pixels per frame advance.
    if (s.motion == eFloatMotion_Thrown) {
        s.speedX = RandomInt(20) - 10;
        s.speedY = RandomInt(20) - 10;
    }
    // Starting at a random frame keeps several animations of one kind, such as candles, from
    // moving in step.
    if (kKinds[kind].randomStart) s.frame = RandomInt(s.frameCount);
    m_slots[index] = s;
    return index;
}

int32_t CFloatingAnim::AddAt(int32_t kind, int32_t x, int32_t y) {
    return Add(kind, x, y, 1, false, eFloatMotion_None, 7, false);
}

void CFloatingAnim::RemoveKind(int32_t kind) {
    for (Slot& s : m_slots)
        if (s.kind == kind && kind != -1) s = Slot{};
}

int32_t CFloatingAnim::CountKind(int32_t kind) const {
    int32_t n = 0;
    for (const Slot& s : m_slots)
        if (s.kind == kind && kind != -1) ++n;
    return n;
}

void CFloatingAnim::Clear() {
    for (Slot& s : m_slots) s = Slot{};
    // The next step is now a full seven calls away.
    m_stepCounter = 0;
}

void CFloatingAnim::Release(int32_t slot) {
    if (IsSlot(slot)) m_slots[slot] = Slot{};
}

// Moves the base position only; the offset gathered by the motion is kept and still added when
// drawing.
void CFloatingAnim::SetPosition(int32_t slot, int32_t x, int32_t y) {
    if (!IsSlot(slot)) return;
    m_slots[slot].x = x;
    m_slots[slot].y = y;
}

void CFloatingAnim::Update() {
    if (m_stepCounter < kStepEvery) {
        ++m_stepCounter;
        return;
    }
    m_stepCounter = 0;
    for (Slot& s : m_slots)
        if (s.kind != -1) StepSlot(s);
}

void CFloatingAnim::StepSlot(Slot& s) {
    // A delay of 3 advances the frame on every third step, about 21 Update calls; 1, 0 and
    // negative delays advance it on every step.
    if (++s.delayCounter < s.frameDelay) return;
    s.delayCounter = 0;
    // Worked out in 64 bits: a very negative delay must not overflow the frame index.
    int64_t next = static_cast<int64_t>(s.frame) + 1 + (s.frameDelay < 0 ? -static_cast<int64_t>(s.frameDelay) : 0);
    // Held at frameCount, which marks the end of the strip and is never left in a slot as a frame
    // to draw.
    s.frame = next < s.frameCount ? static_cast<int32_t>(next) : s.frameCount;
    if (s.frame < s.frameCount) {
        switch (s.motion) {
            case eFloatMotion_Rise2: s.offsetY -= 2; break;
            case eFloatMotion_Sink2: s.offsetY += 2; break;
            case eFloatMotion_Thrown:
                s.offsetX += s.speedX;
                s.offsetY += s.speedY;
                // Gravity: thrown upward at -10, the piece climbs 10 + 9 + ... + 1 = 55 pixels
                // over ten advances, hangs for one and then falls.
                s.speedY += 1;
                break;
            case eFloatMotion_Rise10: s.offsetY -= 10; break;
            default: break;
        }
        return;
    }
    if (!s.loop) {
        s = Slot{};
        return;
    }
    s.frame = 0;
    // Back to the starting place for the next round; otherwise a looping riser would drift further
    // away each time.
    if (s.motion != eFloatMotion_None) s.offsetX = s.offsetY = s.speedX = s.speedY = 0;
}

// The slot must be in use, since its kind indexes the grid table. A missing canvas or grid gives a
// size of 0 by 0, so callers need no check of their own.
void CFloatingAnim::CellSize(const Slot& s, int32_t* w, int32_t* h) {
    *w = *h = 0;
    kivImageGrid* grid = m_kindGrids[s.kind];
    if (!m_canvas || !grid || !m_canvas->GetCellSize(grid, w, h)) *w = *h = 0;
}

void CFloatingAnim::QueueDraw() {
    if (!m_canvas) return;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const Slot& s = m_slots[i];
        if (s.kind == -1 || s.layer == kScreenLayer) continue;
        int32_t depth = kKinds[s.kind].depthOffset;
        // An offset below 1 means that the animation sorts by the bottom edge of its cell. With y
        // 100 and a cell 40 high that is 120 when centred and 140 when not.
        if (depth < 1) {
            int32_t w, h;
            CellSize(s, &w, &h);
            depth = s.centred ? h / 2 : h;
        }
        // The motion offset is left out, so a rising or thrown piece keeps the depth of its base
        // position. The entry holds just the slot number, and DrawSlot reads the slot when the
        // list is drawn; a slot freed in between draws nothing.
        m_canvas->AddToDrawList(i, s.layer, s.y + depth);
    }
}

void CFloatingAnim::DrawSlot(int32_t slot) {
    if (!IsSlot(slot) || !m_canvas) return;
    const Slot& s = m_slots[slot];
    kivImageGrid* grid = s.kind == -1 ? nullptr : m_kindGrids[s.kind];
    if (!grid) return;
    int32_t w, h;
    CellSize(s, &w, &h);
    int32_t x = s.x + s.offsetX - (s.centred ? w / 2 : 0);
    int32_t y = s.y + s.offsetY - (s.centred ? h / 2 : 0);
    if (s.layer == kScreenLayer) {
        m_canvas->DrawScreenCell(grid, x, y, s.frame);
    } else if (s.fixedCell < 0) {
        m_canvas->DrawWorldCell(grid, x, y, s.frame, 1.0f);
    } else {
        // A carried item fades out over its first ten frames.
        float alpha = 1.0f - 0.1f * static_cast<float>(s.frame);
        if (alpha > 0.0f) m_canvas->DrawWorldCell(grid, x, y, s.fixedCell, alpha);
    }
}

void CFloatingAnim::DrawScreenLayer() {
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (m_slots[i].kind != -1 && m_slots[i].layer == kScreenLayer) DrawSlot(i);
}

// Tests the n-th animation of a kind, counted from 1 in slot order, which need not be the order of
// adding because freed slots are reused. The point is in screen coordinates, and false is also the
// answer when fewer than n exist.
bool CFloatingAnim::HitTest(int32_t x, int32_t y, int32_t kind, int32_t n) {
    if (n < 1 || !IsKind(kind)) return false;
    int32_t seen = 0;
    for (const Slot& s : m_slots) {
        if (s.kind != kind || ++seen < n) continue;
        int32_t w, h;
        CellSize(s, &w, &h);
        // Uses the base position, without the motion offset that DrawSlot adds.
        int32_t left = s.x - (s.centred ? w / 2 : 0);
        int32_t top = s.y - (s.centred ? h / 2 : 0);
        // World positions are brought to the screen: a centred cell 40 wide at x 500 has its left
        // edge at 480, and with the view at 300 that becomes 180.
        if (s.layer != kScreenLayer && m_canvas) {
            int32_t viewX = 0, viewY = 0;
            m_canvas->GetViewOrigin(&viewX, &viewY);
            left -= viewX;
            top -= viewY;
        }
        return kivrect::Holds(kivrect::WithFarEdges({left, top, left + w, top + h}), x, y);
    }
    return false;
}
