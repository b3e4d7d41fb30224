/*
 * Drives smoke emitters with chosen times and scripted random draws, then reads the puffs back
 * from the shared pool g_floatingAnims. It also checks what the potion does to a villager's word
 * on detach. The pool and the random script outlive a single test, so the fixture clears them; the
 * potion's word accessor is shared too, and its test sets it back to null.
 */
#include "world/CSmoke.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/kivRandom.h"
#include "world/CFloatingAnim.h"
#include "world/CPotion.h"
#include "tests/support/KeptState.h"

class SmokeTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override { g_floatingAnims.Clear(); }
    void TearDown() override {
        g_floatingAnims.Clear();
        kivRandom::SetScript({});
    }
    CSmoke smoke;
};

TEST_F(SmokeTest, EmitterPuffsIntoThePool) {
    CSmoke::Emitter& e = smoke.GetEmitter(3);
    // e refers into the emitter table, so the checks below read live state. It holds two puffs:
    // the first leaves one, the second ends the emitter.
    e = CSmoke::Emitter{true, 500, 400, 5, 19, 2, 0};
    // interval spread, y jitter, x jitter, frame delay
    kivRandom::SetScript({7, 3, 1, 1});
    smoke.UpdateAt(1000);
    // 25000 / 5 = 5000 plus the drawn spread 7 gives 6007. A puff needs a time strictly past that,
    // hence the pair 6007 and 6008 below.
    EXPECT_EQ(e.nextPuff, 1000u + 25000 / 5 + 7);
    const CFloatingAnim::Slot& s = g_floatingAnims.GetSlot(0);
    EXPECT_EQ(s.kind, 19);
    EXPECT_EQ(s.x, 441);
    EXPECT_EQ(s.y, 343);
    EXPECT_EQ(s.frameDelay, 2);
    EXPECT_EQ(s.motion, eFloatMotion_Rise10);
    EXPECT_EQ(s.layer, 7);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(e.puffsLeft, 1);

    smoke.UpdateAt(6007);  // not yet past the puff time
    EXPECT_EQ(g_floatingAnims.CountKind(19), 1);
    smoke.UpdateAt(6008);
    EXPECT_EQ(g_floatingAnims.CountKind(19), 2);
    EXPECT_FALSE(e.active);  // its last puff
    smoke.UpdateAt(100000);
    EXPECT_EQ(g_floatingAnims.CountKind(19), 2);
}

TEST_F(SmokeTest, SilentUnlimitedAndReleased) {
    smoke.GetEmitter(0) = CSmoke::Emitter{true, 0, 0, 0, 19, 0, 0};      // rate 0: silent
    smoke.GetEmitter(1) = CSmoke::Emitter{true, 0, 0, 20000, 8, 0, 0};  // unlimited, fast
    // Rate 20000 gives a base interval of 25000 / 20000 = 1, so four updates 10 apart yield four
    // puffs.
    for (uint32_t t = 1; t < 5; ++t) smoke.UpdateAt(t * 10);
    EXPECT_EQ(g_floatingAnims.CountKind(19), 0);
    EXPECT_EQ(g_floatingAnims.CountKind(8), 4);
    EXPECT_TRUE(smoke.GetEmitter(1).active);
    IVillagerAttachment* attachment = &smoke;
    attachment->SetPosition(1, 9, 8);
    EXPECT_EQ(smoke.GetEmitter(1).x, 9);
    attachment->Release(1);
    attachment->Release(16);  // outside the table: ignored
    attachment->SetPosition(-1, 0, 0);
    EXPECT_FALSE(smoke.GetEmitter(1).active);
    smoke.GetEmitter(2).active = true;
    smoke.Reset();
    EXPECT_FALSE(smoke.GetEmitter(2).active);
}

TEST(PotionTest, DetachFromSlot11QuartersTheWord) {
    CPotion::SetNeedsWordAccess([](CVillager* v) { return reinterpret_cast<int32_t*>(v); });
    // 30 / 4 = 7 and -7 / 4 = -1: the quarter is cut toward zero, where a right shift would give
    // -2.
    struct Case {
        int32_t slot, before, after;
    } cases[] = {{11, 30, 7}, {11, -7, -1}, {10, 30, 30}, {-1, 30, 30}};
    for (const Case& c : cases) {
        int32_t word = c.before;
        g_potion.OnDetach(reinterpret_cast<CVillager*>(&word), c.slot);
        EXPECT_EQ(word, c.after) << c.slot;
    }
    EXPECT_EQ(g_potion.FilterValue(nullptr, -12, 3), -12);
    CPotion::SetNeedsWordAccess(nullptr);
    int32_t word = 40;
    g_potion.OnDetach(reinterpret_cast<CVillager*>(&word), 11);  // not wired: nothing happens
    EXPECT_EQ(word, 40);
}
