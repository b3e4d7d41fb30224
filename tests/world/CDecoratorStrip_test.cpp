#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kivControl.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/screens/PulledList.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"
#include "world/CFurnitureManager.h"

namespace {

class DecoratorStrip : public kivtest::ScreenGameTest {
protected:
    void TearDown() override {
        g_furnitureManager.Reset();
        CFurnitureLinks::Get().Clear();
        ScreenGameTest::TearDown();
    }
    // The objects whose pictures the strip draws, at least partly inside it: drawing a
    // stored object leaves its picture's place as its position.
    static std::vector<int> DrawnInStrip() {
        CFurnitureManager& m = g_furnitureManager;
        const FurnitureDecorState& d = m.decor;
        for (int i = 0; i < m.GetObjectCount(); ++i) m.Object(i).x = kNowhere;
        g_Decorator.DrawDecorStrip();
        std::vector<int> drawn;
        for (int i = 0; i < m.GetObjectCount(); ++i) {
            const int x = m.Object(i).x - g_Camera.GetX();
            if (m.Object(i).x != kNowhere && x + 64 > d.stripLeft && x < d.stripRight) drawn.push_back(i);
        }
        return drawn;
    }
    static constexpr int kNowhere = -100000;
};

TEST_F(DecoratorStrip, StorageTilesStayInsideTheStripAndTheClipIsGivenBack) {
    FurnitureDecorState& d = g_furnitureManager.decor;
    d.decorMode = 1;
    d.slideSpeed = 0;
    d.stripY = 0;
    d.scroll = 50;  // the first tile starts 50 pixels left of the strip
    screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black);
    g_Decorator.DrawDecorStrip();
    EXPECT_EQ(PixelAt(d.stripLeft - 10, 40), 0u) << "nothing left of the strip";
    EXPECT_NE(PixelAt(d.stripLeft + 10, 40), 0u) << "the scrolled tile inside it";
    EXPECT_EQ(screen->GetClipRect().left, 0);
    EXPECT_EQ(screen->GetClipRect().bottom, 768);
}

// The strip pulled both ways at both ends of its objects, slowly and with a fling: it never
// shows less than a strip of objects, and a glide stops at the end it runs into.
TEST_F(DecoratorStrip, DraggedOrFlungEitherWayTheStripStopsAtBothEnds) {
    constexpr int kObjects = 14;  // with the empty tile after them, 636 pixels more than the strip
    struct Case {
        int from;
        int pointer;  // how far the pointer moves right; the strip follows it
        bool fling;
        int to;
        int first, last;  // the objects drawn
    } const cases[] = {
        {0, -100, false, 100, 1, 9},   {0, 100, false, 0, 0, 8},     {636, -100, false, 636, 6, 13},
        {636, 100, false, 536, 5, 13}, {0, -10, true, 169, 1, 10},   {0, 10, true, 0, 0, 8},
        {636, -10, true, 636, 6, 13},  {636, 10, true, 467, 4, 13},
    };
    CFurnitureLinks::Get().imageCells = [](int, int* cells, int* w, int* h) {
        *cells = 2;
        *w = 64;
        *h = 48;
        return true;
    };
    CFurnitureManager& m = g_furnitureManager;
    m.Reset();
    for (int i = 0; i < kObjects; ++i) ASSERT_TRUE(m.AddObject(450));
    FurnitureDecorState& d = m.decor;
    d.decorMode = 1;
    d.slideSpeed = 0;
    d.stripY = 0;
    m.RefreshStrip(false);
    ASSERT_EQ(d.maxScroll, 636);
    // Pressed below the tiles' objects, the strip is taken, not an object.
    kivtest::PulledList strip;
    strip.mouse = [](int type, int x, int y) {
        if (type == kivMouse_LeftDown) g_Decorator.OnMouseDown(x, y);
        if (type == kivMouse_Move) g_Decorator.DragStrip(x, y);
        if (type == kivMouse_LeftUp) g_Decorator.ReturnHeldObjectToStrip(x, y);
    };
    strip.frame = [] { g_Decorator.UpdateDecorStrip(); };
    strip.velocity = [] { return g_furnitureManager.decor.velocity; };
    strip.across = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.fling ? " flung " : " dragged ") + std::to_string(c.pointer));
        d.scroll = c.from;
        d.velocity = 0.0f;
        kivtest::Pull(strip, 500, d.stripY + 100, c.pointer, c.fling);
        EXPECT_EQ(d.velocity, 0.0f);
        EXPECT_EQ(d.scroll, c.to);
        const std::vector<int> drawn = DrawnInStrip();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), c.first);
        EXPECT_EQ(drawn.back(), c.last);
        EXPECT_EQ(static_cast<int>(drawn.size()), c.last - c.first + 1) << "no gap among them";
    }
}

}  // namespace
