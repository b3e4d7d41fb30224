/*
 * Draws lying hailstones and melts them in the same step, so a stone's life is measured in draws
 * rather than in time. AddStone revives a dead slot at full alpha, QueueDraw enters the shower
 * while a stone lies, and DrawShower draws and melts them. m_count must match the number of stones
 * that are not dead.
 */
#include "world/CHailShower.h"

#include "engine/kivRandom.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"

namespace {
constexpr int kDrawLayer = 3;
}  // namespace

void CHailShower::LoadImages() { m_image = theImageTable::GetInstance()->GetImage(kImageId); }

void CHailShower::Clear() {
    for (Stone& s : m_stones) s = Stone{};
    m_count = 0;
}

int CHailShower::AddStone(int32_t x, int32_t y) {
    for (int i = 0; i < kStoneCount; ++i) {
        if (!m_stones[i].dead) continue;
        m_stones[i] = Stone{0, x, y, 1.0f};
        ++m_count;
        return i;
    }
    return -1;
}

void CHailShower::QueueDraw(CDrawList& list) const {
    if (m_count > 0) list.Add(kDrawListKind, 0, kDrawLayer, 0);
}

void CHailShower::DrawShower() {
    kivBatchItem items[kStoneCount];
    int drawn = 0;
    for (int i = 0; i < kStoneCount; ++i) {
        const Stone& s = m_stones[i];
        if (s.dead) continue;
        if (m_image) items[drawn++] = g_DrawList.ScaledItem(s.x, s.y, StonePercent(i) / 100.0f, s.alpha, false);
        Melt(i);
    }
    if (drawn > 0) g_DrawList.DrawImageBatch(m_image, items, drawn);
}

void CHailShower::DrawStone(int index) {
    if (index < 0 || index >= kStoneCount || m_stones[index].dead) return;
    const Stone& s = m_stones[index];
    if (m_image) g_DrawList.DrawImageScaled(m_image, s.x, s.y, StonePercent(index) / 100.0f, s.alpha, false);
    Melt(index);
}

void CHailShower::Melt(int index) {
    Stone& s = m_stones[index];
    // Takes 0.025 to 0.06 per draw when RandomInt(15) yields 0 to 14, so a full stone lasts
    // roughly 17 to 40 draws.
    s.alpha -= (RandomInt(15) + 10) / 400.0f;
    if (s.alpha <= 0.0f) {
        s.dead = 1;
        --m_count;
    }
}
