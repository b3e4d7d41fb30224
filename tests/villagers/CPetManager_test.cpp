// The pet manager: the pet block of the family record, loading, and picking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivRandom.h"
#include "tests/core/GameStateFixture.h"
#include "villagers/CPetManager.h"
#include "services/CDrawList.h"
#include "world/CCamera.h"

namespace {

// Pet i's record starts at this offset plus i * kRecordSize within the encoded family record.
constexpr size_t kPetBlockOffset = 94160;

class PetManagerTest : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The base fixture sets up the game state first, then the manager is connected and
        // emptied. The manager is a global, so it is reset again in TearDown to keep pets out of
        // later tests.
        CPetManager::ConnectToGame();
        g_PetManager.Reset();
    }
    void TearDown() override {
        g_PetManager.Reset();
        GameStateTest::TearDown();
    }

    // Fills a chosen slot directly instead of going through AddPet, which picks the slot itself.
    // Only these five fields are set; the rest keep what the last reset left.
    static void Activate(int i, int species, int kind, float factor, uint32_t start) {
        CPet& p = *g_PetManager.GetPet(i);
        p.active = 1;
        p.species = species;
        p.kind = kind;
        p.speedFactor = factor;
        p.timer[1] = start;
    }
};

// Uses the first slot, a middle one and the last (0, 7 and 29), so a wrong record stride or a loop
// that ends early shows up.
TEST_F(PetManagerTest, ThePetBlockRoundTripsThroughTheFamilyRecord) {
    Activate(0, ePet_Cat, 573, 1.0f, 77);
    Activate(7, ePet_Turtle, 581, 0.12f, 1234);
    Activate(29, ePet_Tarantula, 584, 1.0f, 5);
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_GE(record.size(), kPetBlockOffset + CPetManager::kBlockSize);
    // The checks below fix the layout of a record: active at byte 0, species at 2, kind at 4,
    // speed factor at 8 and timer[1] at 16, with the low byte first.
    const uint8_t* pet7 = record.data() + kPetBlockOffset + 7 * CPetManager::kRecordSize;
    EXPECT_EQ(pet7[0], 1);
    EXPECT_EQ(pet7[2] | pet7[3] << 8, ePet_Turtle);
    EXPECT_EQ(pet7[4] | pet7[5] << 8, 581);
    float factor;
    // Copying the bytes avoids reading a float through a byte pointer that may not be aligned for
    // it.
    std::memcpy(&factor, pet7 + 8, 4);
    EXPECT_FLOAT_EQ(factor, 0.12f);
    EXPECT_EQ(pet7[16] | pet7[17] << 8, 1234);

    // Commands, drag and positions of the running family must not survive the load.
    for (int i = 0; i < CPetManager::kPets; ++i) {
        CPet& p = *g_PetManager.GetPet(i);
        p.PushPlayAnim(5, 9);
        p.dragged = 1;
        // Every pet is switched off as well, so the three active ones can only come from the
        // loaded record.
        p.active = 0;
    }
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    for (int i = 0; i < CPetManager::kPets; ++i) {
        const CPet& p = *g_PetManager.GetPet(i);
        EXPECT_EQ(p.IsActive(), i == 0 || i == 7 || i == 29) << i;
        EXPECT_TRUE(p.IsQueueEmpty()) << i;
        EXPECT_EQ(p.dragged, 0) << i;
    }
    const CPet& turtle = *g_PetManager.GetPet(7);
    EXPECT_EQ(turtle.kind, 581);
    EXPECT_FLOAT_EQ(turtle.speedFactor, 0.12f);
    // The animation's minimum speed is not set by Activate; loading has to bring it in line with
    // the speed factor.
    EXPECT_FLOAT_EQ(turtle.anim.minSpeed, 0.12f);
    EXPECT_EQ(turtle.timer[1], 1234u);
    // A loaded pet must stand inside an area 100 pixels wide and 150 high, with both limits
    // included.
    const WorldPoint c = {turtle.x, turtle.y};
    EXPECT_GE(c.x, 234);
    EXPECT_LE(c.x, 333);
    EXPECT_GE(c.y, 1700);
    EXPECT_LE(c.y, 1849);
}

TEST_F(PetManagerTest, SavingWritesOnlyTheRecordsFields) {
    Activate(3, ePet_Dog, 578, 1.0f, 9);
    // The filler 0xEE reveals which bytes the save touches. Bytes 1, 6 and 7 must keep it, while
    // byte 0 is written for inactive pets too, as 0.
    std::vector<uint8_t> block(CPetManager::kBlockSize, 0xEE);
    g_PetManager.SaveToGameState(block);
    for (int i = 0; i < CPetManager::kPets; ++i) {
        const uint8_t* r = block.data() + i * CPetManager::kRecordSize;
        EXPECT_EQ(r[1], 0xEE);
        EXPECT_EQ(r[6], 0xEE);
        EXPECT_EQ(r[7], 0xEE);
        EXPECT_EQ(r[0], i == 3 ? 1 : 0);
    }
}

TEST_F(PetManagerTest, UnusableRecordsAreRefusedAndChangeNothing) {
    Activate(2, ePet_Cat, 571, 1.0f, 9);
    std::vector<uint8_t> good(CPetManager::kBlockSize, 0);
    g_PetManager.SaveToGameState(good);
    // The unpatched block has to pass first, so that each refusal below is due to the patched
    // bytes alone.
    ASSERT_TRUE(CPetManager::CheckBlock(good));
    const float nan = std::nanf("");
    struct Case {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    const size_t r2 = 2 * CPetManager::kRecordSize;
    std::vector<uint8_t> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    const Case cases[] = {
        {r2 + 0, {2}},                 // active is 0 or 1
        {r2 + 4, {0x58, 0x02}},        // kind 600 is no pet
        {r2 + 2, {1, 0}},              // a dog's species on a cat's kind
        {r2 + 8, nanBytes},            // speed factor not finite
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.offset, c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(CPetManager::CheckBlock(bad)) << c.offset;
        // The marker 4321 would be lost if the load reset or moved the pet before it found the bad
        // record.
        g_PetManager.GetPet(2)->x = 4321;
        EXPECT_FALSE(g_PetManager.LoadFromGameState(bad));
        EXPECT_EQ(g_PetManager.GetPet(2)->x, 4321);
    }
}

TEST_F(PetManagerTest, AddPetFillsFreeSlotsUpToThirty) {
    // AddPet returns the slot it filled. The kinds cycle through 571 to 584, so slot 12 gets 583,
    // a hamster, and slot 13 gets 584, a tarantula.
    for (int i = 0; i < CPetManager::kPets; ++i) ASSERT_EQ(g_PetManager.AddPet(571 + i % 14, 600, 600), i);
    EXPECT_EQ(g_PetManager.AddPet(571, 600, 600), -1);
    EXPECT_EQ(g_PetManager.GetPet(13)->species, ePet_Tarantula);
    EXPECT_EQ(g_PetManager.GetPet(12)->species, ePet_Hamster);
    g_PetManager.Reset();
    // The manager was just emptied, so this -1 is caused by kind 570, one below the lowest kind
    // used above, and not by a lack of slots.
    EXPECT_EQ(g_PetManager.AddPet(570, 600, 600), -1);
    // Indices on either side of the valid range 0 to 29 give the same pointer, and such an index
    // never counts as active.
    EXPECT_EQ(g_PetManager.GetPet(-1), g_PetManager.GetPet(30));
    EXPECT_FALSE(g_PetManager.IsPetActive(30));
}

TEST_F(PetManagerTest, TheLowerOfTwoOverlappingPetsIsPicked) {
    Activate(4, ePet_Cat, 571, 1.0f, 0);
    Activate(9, ePet_Dog, 576, 1.0f, 0);
    g_PetManager.GetPet(4)->x = 500;
    g_PetManager.GetPet(4)->y = 520;
    g_PetManager.GetPet(9)->x = 510;
    g_PetManager.GetPet(9)->y = 500;
    // PetIndexAt takes screen coordinates, so the camera position is subtracted from world point
    // (520, 530). Both pets cover it, and pet 4 wins because its y of 520 is greater than 500.
    const int sx = 520 - g_Camera.GetX(), sy = 530 - g_Camera.GetY();
    EXPECT_EQ(g_PetManager.PetIndexAt(sx, sy), 4);
    g_PetManager.GetPet(4)->state = CPet::kAwayState;  // away pets are still hit
    EXPECT_EQ(g_PetManager.PetIndexAt(sx, sy), 4);
    EXPECT_EQ(g_PetManager.PetIndexAt(sx + 500, sy), -1);
}

TEST_F(PetManagerTest, PetIsCulledOnlyWhenItsSpriteMissesTheView) {
    const ViewRect savedView = g_ViewRect;
    g_ViewRect = ViewRect{64, 0, 800, 562};
    g_Camera.Reset(false);  // the view covers world (64, 0) .. (800, 562)
    Activate(3, ePet_Dog, 576, 1.0f, 0);
    CPet& p = *g_PetManager.GetPet(3);
    struct Case {
        int32_t x, y, jump;
        bool drawn;
        const char* what;
    };
    // The edges are tested from both sides: with the view starting at x 64, a pet at 30 still
    // reaches into it but one at 8 does not. A jump of 40 lifts the pet from y 580 to 540, above
    // the bottom edge at 562.
    const Case cases[] = {
        {300, 300, 0, true, "inside"},
        {30, 300, 0, true, "left edge straddled"},
        {780, -50, 0, true, "top-right corner straddled: neither corner inside"},
        {40, 520, 0, true, "bottom-left corner straddled: neither corner inside"},
        {300, 580, 40, true, "below the view, jumping into it"},
        {300, 580, 0, false, "below the view"},
        {8, 300, 0, false, "wholly left"},
        {300, 576, 0, false, "wholly below"},
        {800, 300, 0, false, "wholly right"},
        {300, -60, 0, false, "wholly above"},
    };
    for (const Case& c : cases) {
        p.x = c.x;
        p.y = c.y;
        p.jumpHeight = c.jump;
        g_DrawList.SetView(0, 0, 1.0f);
        g_PetManager.QueueVisibleForDrawing();
        // The count must be exactly 1 in five drawn cases running, so entries must not pile up
        // from one case to the next.
        EXPECT_EQ(g_DrawList.GetCount() == 1, c.drawn) << c.what;
    }
    // The view rectangle and camera are globals. The loop uses EXPECT, not ASSERT, so a failing
    // case still reaches this restore.
    g_ViewRect = savedView;
    g_Camera.Reset(false);
    g_DrawList.SetView(0, 0, 1.0f);
}

}  // namespace
