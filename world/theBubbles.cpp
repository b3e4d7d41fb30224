/*
 * Runs a fixed pool of short-lived foam bubbles and the emitter that feeds it. An update moves and
 * ages the live ones, then lets the emitter add a small burst through Spawn, and Draw paints them
 * relative to the camera. They share m_used, which is one past the highest slot that may hold a
 * live bubble and bounds their loops. Until LoadImages has fetched the grids, bubbles still move
 * but are not drawn.
 */
#include "world/theBubbles.h"

#include "core/theGameState.h"
#include "engine/kivEventManager.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"

theBubbles& theBubbles::Get() {
    static theBubbles bubbles;
    return bubbles;
}

void theBubbles::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    // Clear leaves the emitter as it is, so it has to be stopped as well, or later updates would
    // fill the pool again.
    hooks.reset = [] {
        Get().StopEmitter();
        Get().Clear();
    };
    theGameState::SetPartHooks(eFamilyPart_Bubbles, std::move(hooks));
}

void theBubbles::LoadImages() {
    theImageTable* images = theImageTable::GetInstance();
    if (!images) return;
    if (!m_grids[0]) m_grids[0] = images->GetImageGrid(kImageA);
    if (!m_grids[1]) m_grids[1] = images->GetImageGrid(kImageB);
}

void theBubbles::ReleaseImages() {
    m_grids[0] = nullptr;
    m_grids[1] = nullptr;
}

void theBubbles::StartEmitter(int x, int y) {
    m_emitterOn = 1;
    m_emitterX = x;
    m_emitterY = y;
}

void theBubbles::Clear() {
    for (Bubble& b : m_bubbles) b = Bubble{};
    m_used = 0;
    m_nextSpawn = 0;
}

void theBubbles::Spawn(int x, int y, int n, float a, float b) {
    // The search carries on from the last filled slot, since the slots before it are taken. When
    // the pool is full, the rest of the burst is dropped.
    int slot = 0;
    for (int k = 0; k < n; ++k) {
        while (slot < kCapacity && m_bubbles[slot].alive) ++slot;
        if (slot == kCapacity) return;
        Bubble& bubble = m_bubbles[slot];
        bubble.image = RandomInt(2) == 1 ? kImageB : kImageA;
        bubble.alive = 1;
        bubble.x = x;
        bubble.y = y;
        bubble.speedX = static_cast<float>(RandomInt(4)) * 0.7f + b;
        bubble.speedY = static_cast<float>(RandomInt(4)) * 0.7f + a;
        bubble.offsetX = static_cast<float>(15 - RandomInt(30));
        bubble.offsetY = static_cast<float>(20 - RandomInt(40));
        bubble.frame = RandomInt(5);
        bubble.frameCount = kFrameCount;
        bubble.scale = 120 - RandomInt(40);
        bubble.delay = RandomInt(50);
        if (slot + 1 > m_used) m_used = slot + 1;
    }
}

void theBubbles::Update() { UpdateAt(GetTicks()); }

void theBubbles::UpdateAt(uint32_t nowMs) {
    for (int i = 0; i < m_used; ++i)
        if (m_bubbles[i].alive) StepBubble(m_bubbles[i]);
    while (m_used > 0 && !m_bubbles[m_used - 1].alive) --m_used;
    if (!m_emitterOn || nowMs < m_nextSpawn) return;
    const int n = 1 + RandomInt(3);
    const float a = static_cast<float>(RandomInt(12)) * 0.5f - 6.0f;
    const float b = static_cast<float>(RandomInt(21)) * 0.3f - 5.0f;
    Spawn(m_emitterX, m_emitterY, n, a, b);
    // Counted from now, so a late update gives one burst and does not catch up: after a spawn at
    // 1000 the next comes at 1100 or later.
    m_nextSpawn = nowMs + kSpawnIntervalMs;
}

void theBubbles::StepBubble(Bubble& b) {
    b.offsetX += b.speedX;
    b.offsetY += b.speedY;
    if (b.delay > 0)
        --b.delay;
    else if (RandomInt(13) < 3)
        ++b.frame;
    // Frames only count up, so a bubble that starts at frame 4 of 10 pops after six advances.
    if (b.frame >= b.frameCount) {
        b.alive = 0;
        return;
    }
    if (RandomInt(100) < 10) b.offsetY -= static_cast<float>(1 + RandomInt(2));
    if (RandomInt(100) < 7) b.offsetX -= static_cast<float>(RandomInt(4)) + 0.5f;
    if (b.speedY < 0.0f && RandomInt(100) < 40) b.speedY += 0.2f;
}

void theBubbles::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    const int vx = g_Camera.GetX();
    const int vy = g_Camera.GetY();
    for (int i = 0; i < m_used; ++i) {
        const Bubble& b = m_bubbles[i];
        kivImageGrid* grid = m_grids[b.image == kImageB ? 1 : 0];
        if (!b.alive || !grid) continue;
        const int x = b.x + static_cast<int>(b.offsetX) - vx;
        const int y = b.y + static_cast<int>(b.offsetY) - vy;
        screen->DrawCellAlphaScaled(grid, x, y, b.frame, 1.0f, b.scale, false);
    }
}
