/*
 * Runs the pool of floating animations against a fake canvas that records image requests, queue
 * entries and draws instead of rendering them. Tests add animations, advance them with Step and
 * then inspect the slots or the recorded calls. The canvas has to be set before LoadImages, since
 * that is when the pool asks for its grids. Random draws come from a global script that is emptied
 * after each fixture test. The last test uses the global pool and draw list, so it resets the pool
 * itself before and after.
 */
#include "world/CFloatingAnim.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/kivRandom.h"
#include "services/CDrawList.h"

namespace {

// Hides the image id in a pointer that is compared but never dereferenced. The 0x10000 base keeps
// image 0 from looking like a null grid, and FakeGridId subtracts it again.
kivImageGrid* FakeGrid(int imageId) { return reinterpret_cast<kivImageGrid*>(static_cast<intptr_t>(0x10000 + imageId)); }
int FakeGridId(kivImageGrid* g) { return static_cast<int>(reinterpret_cast<intptr_t>(g) - 0x10000); }

// Records what the pool asks of the image table, the draw list and the camera.
class FakeCanvas : public IFloatingAnimCanvas {
public:
    struct Queued {
        int32_t slot, layer, y;
    };
    struct Drawn {
        bool screen;
        int image;
        int32_t x, y, cell;
        float alpha;
    };

    kivImageGrid* GetImageGrid(int32_t imageId) override {
        requested.push_back(imageId);
        return FakeGrid(imageId);
    }
    // Reports the same size for each grid, so the expected positions and hit boxes can be worked
    // out from 40 x 30.
    bool GetCellSize(kivImageGrid*, int32_t* w, int32_t* h) override {
        *w = cellW;
        *h = cellH;
        return true;
    }
    void AddToDrawList(int32_t slot, int32_t layer, int32_t y) override { queued.push_back({slot, layer, y}); }
    void DrawWorldCell(kivImageGrid* grid, int32_t x, int32_t y, int32_t cell, float alpha) override {
        drawn.push_back({false, FakeGridId(grid), x, y, cell, alpha});
    }
    // The screen call carries no alpha, so 1.0 is recorded just to fill the field.
    void DrawScreenCell(kivImageGrid* grid, int32_t x, int32_t y, int32_t cell) override {
        drawn.push_back({true, FakeGridId(grid), x, y, cell, 1.0f});
    }
    void GetViewOrigin(int32_t* x, int32_t* y) override {
        *x = viewX;
        *y = viewY;
    }

    int32_t cellW = 40, cellH = 30, viewX = 0, viewY = 0;
    std::vector<int32_t> requested;
    std::vector<Queued> queued;
    std::vector<Drawn> drawn;
};

class FloatingAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool = std::make_unique<CFloatingAnim>();
        pool->SetCanvas(&canvas);
        pool->LoadImages();
    }
    void TearDown() override { kivRandom::SetScript({}); }

    // One pool step: the pool acts on every seventh update.
    void Step(int steps = 1) {
        for (int i = 0; i < steps * 7; ++i) pool->Update();
    }

    // Declared before the pool so that it is destroyed after it, as the pool is given its address.
    FakeCanvas canvas;
    std::unique_ptr<CFloatingAnim> pool;
};

}  // namespace

TEST_F(FloatingAnimTest, AddFillsTheFirstFreeSlot) {
    EXPECT_EQ(pool->AddAt(5, 10, 20), 0);
    EXPECT_EQ(pool->Add(6, 1, 2, 3, true, eFloatMotion_Sink2, 4, true), 1);
    // Slot 0 was made by AddAt, so these checks pin down the defaults it uses in place of Add's
    // longer argument list. The frame count of 9 is not an argument at all but belongs to the
    // kind.
    const CFloatingAnim::Slot& s = pool->GetSlot(0);
    EXPECT_EQ(s.kind, 5);
    EXPECT_EQ(s.frameDelay, 1);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.motion, eFloatMotion_None);
    EXPECT_EQ(s.layer, 7);
    EXPECT_FALSE(s.centred);
    EXPECT_EQ(s.frameCount, 9);
    EXPECT_EQ(s.fixedCell, -1);
    pool->Release(0);
    // Slot 0 is free again while slot 1 is taken, so the search must begin at the front and not
    // after the last slot used.
    EXPECT_EQ(pool->AddAt(7, 0, 0), 0);
    // Kinds run from 0 to 63, so 64 and -1 are the nearest values outside on either side.
    EXPECT_EQ(pool->AddAt(64, 0, 0), -1);
    EXPECT_EQ(pool->AddAt(-1, 0, 0), -1);
}

TEST_F(FloatingAnimTest, CapacityAndCrowdedKinds) {
    // Kinds 3, 17 and 18 may only use the first part of the pool, so a flood of them cannot crowd
    // out the rest. Even slots get kind 17 and odd slots kind 3.
    for (int i = 0; i < CFloatingAnim::kCrowdedKindSlots; ++i) ASSERT_EQ(pool->AddAt(i % 2 ? 3 : 17, 0, 0), i);
    EXPECT_EQ(pool->AddAt(18, 0, 0), -1);  // the first 101 slots are taken
    EXPECT_EQ(pool->AddAt(5, 0, 0), 101);  // other kinds still find room
    pool->Release(50);
    EXPECT_EQ(pool->AddAt(18, 0, 0), 50);
    for (int i = 102; i < CFloatingAnim::kSlotCount; ++i) ASSERT_EQ(pool->AddAt(8, 0, 0), i);
    EXPECT_EQ(pool->AddAt(8, 0, 0), -1);
    // Kind 8 fills the slots from 102 to the end, because slot 101 holds kind 5.
    EXPECT_EQ(pool->CountKind(8), CFloatingAnim::kSlotCount - 102);
    pool->RemoveKind(8);
    EXPECT_EQ(pool->CountKind(8), 0);
    // Of the first 101 slots, 51 got kind 17 and 50 got kind 3. Slot 50 then changed from 17 to
    // 18, leaving 50 + 50 + 1, none of which RemoveKind(8) may touch.
    EXPECT_EQ(pool->CountKind(3) + pool->CountKind(17) + pool->CountKind(18), 101);
    pool->Clear();
    EXPECT_EQ(pool->CountKind(3), 0);
    EXPECT_EQ(pool->AddAt(8, 0, 0), 0);
}

TEST_F(FloatingAnimTest, RandomDrawsInOrder) {
    // Each speed is the draw minus 10, sideways first: 3 gives -7 and 15 gives 5. Swapping the two
    // draws would change which way things fly.
    kivRandom::SetScript({3, 15});
    int32_t thrown = pool->Add(1, 0, 0, 1, false, eFloatMotion_Thrown, 7, false);
    EXPECT_EQ(pool->GetSlot(thrown).speedX, -7);
    EXPECT_EQ(pool->GetSlot(thrown).speedY, 5);
    kivRandom::SetScript({1, 2, 5});  // a thrown kind with a random start: speeds, then frame
    int32_t foam = pool->Add(11, 0, 0, 1, false, eFloatMotion_Thrown, 7, false);
    EXPECT_EQ(pool->GetSlot(foam).speedX, -9);
    EXPECT_EQ(pool->GetSlot(foam).speedY, -8);
    EXPECT_EQ(pool->GetSlot(foam).frame, 5);
    // This value must still be waiting after Add. An extra draw for a kind and motion that need
    // none would shift all later random results.
    kivRandom::SetScript({9999});
    int32_t plain = pool->Add(2, 0, 0, 1, false, eFloatMotion_Rise2, 7, false);
    EXPECT_EQ(pool->GetSlot(plain).frame, 0);
    EXPECT_EQ(kivRandom::Next(), 9999);  // nothing drawn
}

TEST_F(FloatingAnimTest, StepsEverySeventhUpdateWithDelaysAndMotions) {
    int32_t rise = pool->Add(2, 0, 100, 1, false, eFloatMotion_Rise2, 7, false);
    int32_t slow = pool->Add(6, 0, 0, 3, false, eFloatMotion_Rise10, 7, false);
    // A negative delay speeds the animation up: -2 advances three frames in one step. The motion
    // is still applied once per step, so the offset is 2 and not 6.
    int32_t fast = pool->Add(10, 0, 0, -2, false, eFloatMotion_Sink2, 7, false);
    for (int i = 0; i < 6; ++i) pool->Update();
    EXPECT_EQ(pool->GetSlot(rise).frame, 0);
    pool->Update();
    EXPECT_EQ(pool->GetSlot(rise).frame, 1);
    EXPECT_EQ(pool->GetSlot(rise).offsetY, -2);
    EXPECT_EQ(pool->GetSlot(slow).frame, 0);
    EXPECT_EQ(pool->GetSlot(fast).frame, 3);  // 1 + |delay| cells per step
    EXPECT_EQ(pool->GetSlot(fast).offsetY, 2);
    // Together with the step above this makes three, the delay of slow. Its motion waits for the
    // frame change too, so Rise10 has moved it by 10 and not by 30.
    Step(2);
    EXPECT_EQ(pool->GetSlot(slow).frame, 1);
    EXPECT_EQ(pool->GetSlot(slow).offsetY, -10);
    EXPECT_EQ(pool->GetSlot(rise).y, 100);  // motion moves the offset, not the position
}

TEST_F(FloatingAnimTest, EndOfAnimation) {
    int32_t once = pool->Add(29, 0, 0, 1, false, eFloatMotion_Rise2, 7, false);  // 2 frames
    Step();
    EXPECT_EQ(pool->GetSlot(once).kind, 29);
    Step();
    EXPECT_EQ(pool->GetSlot(once).kind, -1);  // freed after its last frame

    // A looping thrown drop is thrown once: after its first loop it is back at its start
    // with its speeds cleared, and never gets a sideways push again.
    kivRandom::SetScript({15, 0});
    int32_t drop = pool->Add(18, 0, 0, 1, true, eFloatMotion_Thrown, 7, false);  // 3 frames
    Step(2);
    EXPECT_EQ(pool->GetSlot(drop).offsetX, 10);
    EXPECT_EQ(pool->GetSlot(drop).offsetY, -19);
    Step();
    const CFloatingAnim::Slot& s = pool->GetSlot(drop);
    EXPECT_EQ(s.kind, 18);
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(s.offsetX, 0);
    EXPECT_EQ(s.offsetY, 0);
    EXPECT_EQ(s.speedX, 0);
    EXPECT_EQ(s.speedY, 0);
    // Five steps run past another loop of three frames, so a speed drawn again at the restart
    // would show up here.
    Step(5);
    EXPECT_EQ(pool->GetSlot(drop).offsetX, 0);
}

TEST_F(FloatingAnimTest, FadingCarriedItem) {
    // For kind 12 the motion argument is read as a cell number. The 5 therefore ends up in
    // fixedCell, the motion is set to none, and the same cell is drawn whatever the frame is.
    int32_t item = pool->Add(12, 100, 200, 1, false, 5, 7, false);  // 39 frames, cell 5
    EXPECT_EQ(pool->GetSlot(item).fixedCell, 5);
    EXPECT_EQ(pool->GetSlot(item).motion, eFloatMotion_None);
    Step(4);
    pool->DrawSlot(item);
    ASSERT_EQ(canvas.drawn.size(), 1u);
    EXPECT_EQ(canvas.drawn[0].cell, 5);
    // Each frame takes a tenth off the alpha, so frame 4 is drawn at 1 - 0.4 = 0.6.
    EXPECT_NEAR(canvas.drawn[0].alpha, 0.6f, 1e-6);
    EXPECT_EQ(canvas.drawn[0].image, 394);
    EXPECT_EQ(pool->GetSlot(item).offsetY, 0);
    Step(6);
    canvas.drawn.clear();
    pool->DrawSlot(item);
    EXPECT_TRUE(canvas.drawn.empty());  // invisible from frame 10 ...
    // This brings the count to 4 + 6 + 28 = 38, the last of the 39 frames, and one more step frees
    // the slot.
    Step(28);
    EXPECT_EQ(pool->GetSlot(item).kind, 12);  // ... but holds its slot until frame 39
    Step();
    EXPECT_EQ(pool->GetSlot(item).kind, -1);
}

TEST_F(FloatingAnimTest, QueueAndDraw) {
    pool->Add(0, 100, 200, 1, false, eFloatMotion_None, 4, false);
    pool->Add(0, 100, 200, 1, false, eFloatMotion_None, 8, true);
    pool->Add(0, 300, 50, 1, false, eFloatMotion_Rise2, CFloatingAnim::kScreenLayer, true);
    pool->QueueDraw();
    // Three animations were added but two are queued: the one on the screen layer is left to
    // DrawScreenLayer. The sort key is the bottom edge, so lower things are drawn later.
    ASSERT_EQ(canvas.queued.size(), 2u);
    EXPECT_EQ(canvas.queued[0].slot, 0);
    EXPECT_EQ(canvas.queued[0].layer, 4);
    EXPECT_EQ(canvas.queued[0].y, 230);  // y + cell height
    EXPECT_EQ(canvas.queued[1].y, 215);  // centred: half the cell height
    Step();
    pool->DrawSlot(1);
    pool->DrawScreenLayer();
    ASSERT_EQ(canvas.drawn.size(), 2u);
    EXPECT_FALSE(canvas.drawn[0].screen);
    // A centred picture is shifted by half a cell: 100 - 20 = 80 and 200 - 15 = 185. The cell is 1
    // because one step has passed.
    EXPECT_EQ(canvas.drawn[0].x, 80);
    EXPECT_EQ(canvas.drawn[0].y, 185);
    EXPECT_EQ(canvas.drawn[0].cell, 1);
    EXPECT_FLOAT_EQ(canvas.drawn[0].alpha, 1.0f);
    EXPECT_TRUE(canvas.drawn[1].screen);
    EXPECT_EQ(canvas.drawn[1].x, 280);
    // Offset and centring both count: the rise of 2 comes off first, then half the cell height,
    // giving 33.
    EXPECT_EQ(canvas.drawn[1].y, 50 - 2 - 15);
    pool->DrawSlot(400);  // free slot: nothing
    pool->DrawSlot(-1);
    pool->DrawSlot(CFloatingAnim::kSlotCount);
    EXPECT_EQ(canvas.drawn.size(), 2u);
}

TEST_F(FloatingAnimTest, HitTest) {
    canvas.viewX = 50;
    canvas.viewY = 10;
    // The world position minus the view origin gives the screen box, here 100 - 50 and 100 - 10
    // for its top left corner.
    pool->Add(23, 100, 100, 1, false, eFloatMotion_Rise2, 7, false);  // 1st bee: (50..90, 90..120) on screen
    pool->Add(5, 0, 0, 1, false, eFloatMotion_None, 7, false);
    pool->Add(23, 500, 500, 1, false, eFloatMotion_None, 7, true);    // 2nd bee, centred
    pool->Add(23, 20, 20, 1, false, eFloatMotion_None, CFloatingAnim::kScreenLayer, false);
    Step(3);  // offsets do not move the hit box
    // The number n counts animations of the given kind from 1 in slot order, so kind 5 in slot 1
    // is skipped. Box edges are inclusive: x = 90 hits and 91 misses. The second box starts at 500
    // - 20 - 50 = 430 and 500 - 15 - 10 = 475. The third lies on the screen layer, so the view
    // origin is not subtracted.
    struct Case {
        int32_t x, y, n;
        bool hit;
    } cases[] = {
        {50, 90, 1, true},   {90, 120, 1, true},   {91, 100, 1, false}, {49, 100, 1, false},
        {60, 100, 0, false}, {60, 100, 2, false},  {430, 475, 2, true}, {470, 505, 2, true},
        {471, 505, 2, false}, {20, 20, 3, true},   {60, 50, 3, true},   {0, 0, 4, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pool->HitTest(c.x, c.y, 23, c.n), c.hit) << c.x << "," << c.y << " n" << c.n;
    EXPECT_FALSE(pool->HitTest(60, 100, 99, 1));
}

TEST_F(FloatingAnimTest, ImagesLiveApartFromTheKindTable) {
    // LoadImages asks once per kind, in kind order, even where two kinds share a picture as 19 and
    // 43 do.
    ASSERT_EQ(canvas.requested.size(), 64u);
    EXPECT_EQ(canvas.requested[19], 412);
    EXPECT_EQ(pool->GetKindGrid(19), pool->GetKindGrid(43));
    EXPECT_EQ(FakeGridId(pool->GetKindGrid(63)), 205);
    EXPECT_EQ(CFloatingAnim::kKinds[63].imageId, 205);  // the table keeps its ids
    EXPECT_EQ(pool->GetKindGrid(64), nullptr);
    // Without a canvas the pool runs and draws nothing.
    CFloatingAnim bare;
    EXPECT_EQ(bare.AddAt(3, 0, 0), 0);
    bare.QueueDraw();
    bare.DrawSlot(0);
    EXPECT_EQ(bare.GetKindGrid(3), nullptr);
}

TEST_F(FloatingAnimTest, AttachmentInterface) {
    // Calls go through the base interface, so this also checks that its virtual methods reach the
    // pool.
    IVillagerAttachment* attachment = pool.get();
    int32_t slot = pool->AddAt(4, 1, 2);
    attachment->SetPosition(slot, 70, 80);
    EXPECT_EQ(pool->GetSlot(slot).x, 70);
    EXPECT_EQ(pool->GetSlot(slot).y, 80);
    attachment->SetPosition(CFloatingAnim::kSlotCount, 1, 1);  // out of range: ignored
    attachment->SetPosition(-1, 1, 1);
    EXPECT_EQ(attachment->FilterValue(nullptr, 42, 7), 42);
    attachment->Release(-3);
    attachment->Release(slot);
    EXPECT_EQ(pool->GetSlot(slot).kind, -1);
}

TEST(FloatingAnimGameTest, GlobalPoolQueuesIntoTheWorldDrawList) {
    g_floatingAnims.Clear();
    // Grids cached by an earlier start-up may point into an image table that is gone.
    g_floatingAnims.SetCanvas(nullptr);
    // Loading without a canvas replaces the cached grids with null, so the DrawAll below cannot
    // follow a stale pointer.
    g_floatingAnims.LoadImages();
    ConnectFloatingAnimsToGame(nullptr);
    g_DrawList.SetView(0, 0, 1.0f);
    int32_t slot = g_floatingAnims.Add(2, 10, 300, 1, false, eFloatMotion_None, 6, false);
    g_floatingAnims.QueueDraw();  // images are not loaded here: the key is y alone
    ASSERT_EQ(g_DrawList.GetCount(), 1);
    EXPECT_EQ(g_DrawList.GetEntry(0).kind, CDrawList::kKindFloatingAnim);
    EXPECT_EQ(g_DrawList.GetEntry(0).index, slot);
    // The layer sits above the low 16 bits, so it outweighs y in sorting: 6 x 65536 + 300 =
    // 393516. With a picture loaded, the cell height would be added to y.
    EXPECT_EQ(g_DrawList.GetEntry(0).key, (6 << 16) + 300);
    g_DrawList.DrawAll();  // reaches DrawSlot, which has no picture to draw
    g_floatingAnims.SetCanvas(nullptr);
    g_floatingAnims.Clear();
    g_DrawList.SetView(0, 0, 1.0f);
}
