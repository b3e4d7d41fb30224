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
    for (int i = 0; i < kStoneCount; ++i)
        if (!m_stones[i].dead) list.Add(kDrawListKind, i, kDrawLayer, 0);
}

void CHailShower::DrawStone(int index) {
    if (index < 0 || index >= kStoneCount || m_stones[index].dead) return;
    Stone& s = m_stones[index];
    if (m_image) g_DrawList.DrawImageScaled(m_image, s.x, s.y, StonePercent(index) / 100.0f, s.alpha, false);
    s.alpha -= (RandomInt(15) + 10) / 400.0f;
    if (s.alpha <= 0.0f) {
        s.dead = 1;
        --m_count;
    }
}
