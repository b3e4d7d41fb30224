/*
 * Checks a list that gathers a frame's objects, sorts them by layer and then by y, and calls the
 * handler set for each object's kind; the same list maps world places to the screen and passes
 * scaled drawing on to a painter. The handlers here note their calls in g_calls and the painter's
 * functions write to g_painted, so nothing is really drawn. SetView starts a frame: it sets scroll
 * and zoom and empties the list, so entries are added after it.
 */
#include "services/CDrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

// A handler is given an index and no kind, so each kind gets a function of its own that writes
// both, as in "9:101".
template <int Kind>
void Record(int index) {
    g_calls.push_back(std::to_string(Kind) + ":" + std::to_string(index));
}

struct Painted {
    // The -1 values mark what no painter function has set.
    int x = 0, y = 0, cell = -1, row = -1, column = -1, percent = -1;
    float alpha = 0, scale = 0;
    bool centred = false;
    uint32_t tint = 0;
};
Painted g_painted;

class CDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both records are globals and outlive a test, so each test clears them and builds a new
        // list.
        g_calls.clear();
        g_painted = {};
        list = std::make_unique<CDrawList>();
        list->SetHandler(1, &Record<1>);
        list->SetHandler(7, &Record<7>);
        list->SetHandler(9, &Record<9>);
    }
    std::unique_ptr<CDrawList> list;
};

TEST_F(CDrawListTest, DrawsBackToFrontKeepingTheOrderOfEqualKeys) {
    list->Add(9, 100, 0, 5);  // object A
    list->Add(9, 101, 0, 3);
    list->Add(9, 102, 0, 5);  // object B
    list->DrawAll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"9:101", "9:100", "9:102"}));
    EXPECT_EQ(list->GetCount(), 3);  // drawing does not empty the list
}

TEST_F(CDrawListTest, LayersComeBeforeYAndKeysAreSigned) {
    list->Add(7, 1, 1, 0);
    list->Add(7, 2, 0, 65535);
    // Compared as an unsigned number, -20 would come after 65535 instead of before it.
    list->Add(7, 3, 0, -20);   // above the world top
    list->Add(7, 4, -1, 500);  // a negative layer
    list->Add(1, 5, 9, 0);     // held by the hand
    list->DrawAll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"7:4", "7:3", "7:2", "7:1", "1:5"}));
}

TEST_F(CDrawListTest, SkipsKindsWithoutAManager) {
    EXPECT_FALSE(list->SetHandler(6, &Record<6>));
    EXPECT_FALSE(list->SetHandler(0, &Record<0>));
    EXPECT_FALSE(list->SetHandler(12, &Record<12>));
    list->Add(0, 1, 0, 1);
    list->Add(6, 2, 0, 2);
    list->Add(12, 3, 0, 3);
    list->Add(4, 4, 0, 4);  // a kind with no handler set yet
    list->Add(7, 5, 0, 5);
    list->DrawAll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"7:5"}));
}

TEST_F(CDrawListTest, HoldsAtMost1024EntriesAFrame) {
    // The y falls as the index rises: index 0 has y 1024 and index 1023 has y 1, so the drawing
    // order is the reverse of the adding order.
    for (int i = 0; i < CDrawList::kCapacity; ++i) ASSERT_TRUE(list->Add(7, i, 0, CDrawList::kCapacity - i));
    // At y -5 this entry would be drawn first, so "7:1023" at the front also shows that it was
    // dropped.
    EXPECT_FALSE(list->Add(1, 9999, 0, -5));  // the 1,025th is dropped
    EXPECT_EQ(list->GetCount(), CDrawList::kCapacity);
    list->DrawAll();
    ASSERT_EQ(g_calls.size(), 1024u);
    EXPECT_EQ(g_calls.front(), "7:1023");
    EXPECT_EQ(g_calls.back(), "7:0");
    list->SetView(0, 0, 1.0f);  // a new frame starts empty
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(list->Add(1, 1, 0, 0));
}

TEST_F(CDrawListTest, MapsWorldToScreenWithScrollAndZoom) {
    struct Case {
        int sx, sy;
        float zoom;
        int wx, wy;
        int x, y, percent;
    };
    // The world place is multiplied by the zoom and truncated before the scroll is added. In the
    // first row 301 * 0.5 = 150.5 gives 150, and 150 - 100 = 50. In the fourth -3 * 0.5 = -1.5
    // gives -1, and 10 - 1 = 9; truncating the sum 8.5 would give 8.
    const Case cases[] = {
        {-100, 20, 0.5f, 301, 40, 50, 40, 50},
        {0, 0, 1.0f, 17, -3, 17, -3, 100},
        {-480, -659, 1.0f, 1024, 1024, 544, 365, 100},
        {10, 10, 0.5f, -3, -3, 9, 9, 50},  // truncation toward zero
        {0, 0, 1.25f, 3, 5, 3, 6, 125},
    };
    for (const Case& c : cases) {
        list->SetView(c.sx, c.sy, c.zoom);
        EXPECT_EQ(list->ToScreenX(c.wx), c.x);
        EXPECT_EQ(list->ToScreenY(c.wy), c.y);
        EXPECT_EQ(list->GetZoomPercent(), c.percent);
    }
}

TEST_F(CDrawListTest, HandsScaledDrawsToThePainter) {
    DrawListPainter painter;
    painter.imageAlphaScaled = [](kivImage*, int x, int y, float alpha, int percent, bool centred) {
        g_painted.x = x, g_painted.y = y, g_painted.alpha = alpha, g_painted.percent = percent,
        g_painted.centred = centred;
    };
    painter.cellAlphaScaled = [](kivImageGrid*, int x, int y, int cell, float, int percent, bool centred) {
        g_painted.x = x, g_painted.y = y, g_painted.cell = cell, g_painted.percent = percent,
        g_painted.centred = centred;
    };
    painter.gridCellAlphaScaled = [](kivImageGrid*, int x, int y, int row, int column, float, int percent, bool) {
        g_painted.x = x, g_painted.y = y, g_painted.row = row, g_painted.column = column,
        g_painted.percent = percent;
    };
    painter.cellTinted = [](kivImageGrid*, int x, int y, int cell, uint32_t tint, float, float scale) {
        g_painted.x = x, g_painted.y = y, g_painted.cell = cell, g_painted.tint = tint, g_painted.scale = scale;
    };
    list->SetPainter(painter);
    list->SetView(-100, 20, 0.5f);

    list->DrawImage(nullptr, 301, 40, 0.75f);
    EXPECT_EQ(g_painted.x, 50);
    EXPECT_EQ(g_painted.y, 40);
    EXPECT_EQ(g_painted.percent, 50);
    EXPECT_FLOAT_EQ(g_painted.alpha, 0.75f);
    EXPECT_FALSE(g_painted.centred);

    // The object's scale multiplies the zoom: 1.5 * 0.5 is 75 percent.
    list->DrawImageScaled(nullptr, 301, 40, 1.5f, 1.0f, true);
    EXPECT_EQ(g_painted.percent, 75);
    EXPECT_TRUE(g_painted.centred);
    list->DrawImageScaled(nullptr, 301, 40, 0.33f, 1.0f, false);
    EXPECT_EQ(g_painted.percent, 16);  // 16.5 truncated

    list->DrawGridCell(nullptr, 0, 0, 12, 1.0f);
    EXPECT_EQ(g_painted.x, -100);
    EXPECT_EQ(g_painted.cell, 12);
    EXPECT_EQ(g_painted.percent, 50);
    EXPECT_FALSE(g_painted.centred);

    list->DrawGridCellAt(nullptr, 0, 0, 2, 3, 2.0f, 1.0f);
    EXPECT_EQ(g_painted.row, 2);
    EXPECT_EQ(g_painted.column, 3);
    EXPECT_EQ(g_painted.percent, 100);

    // 200 * 0.5 - 100 puts it at x 0. The tinted call gets its scale as a fraction, 1.5 * 0.5 =
    // 0.75, where the others get a whole percent.
    list->DrawTintedGridCell(nullptr, 200, 0, 4, 0xFF0000FFu, 1.0f, 1.5f);
    EXPECT_EQ(g_painted.x, 0);
    EXPECT_EQ(g_painted.tint, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(g_painted.scale, 0.75f);

    list->SetPainter({});
    // Cleared so that a percent of -1 proves no call was made, and not that an old value was left
    // standing.
    g_painted = {};
    list->DrawImage(nullptr, 1, 1, 1.0f);  // nothing wired: nothing drawn
    EXPECT_EQ(g_painted.percent, -1);
}

}  // namespace
