#include <gtest/gtest.h>

#include "engine/kivControl.h"
#include "tests/events/DialogTestSupport.h"
#include "world/CDecorator.h"
#include "world/CFurnitureManager.h"

namespace {

class DecoratorStrip : public kivtest::ScreenGameTest {
protected:
    void TearDown() override {
        g_furnitureManager.Reset();
        ScreenGameTest::TearDown();
    }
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

}  // namespace
