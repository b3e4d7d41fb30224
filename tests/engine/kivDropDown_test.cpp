// The self-drawn drop-down list: opening, row count, choosing, the scroll bar and the
// cases where there is nothing to scroll.
#include "engine/kivDropDown.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/kivControlTestSupport.h"

namespace {

using kivtest::ControlTest;

class DropDownTest : public ControlTest {
protected:
    // At (50, 40), 100 wide: the list runs to x 129, the bar over x 130..148.
    void Draw(kivDropDown& d) { d.Draw(50, 40, 100, kivColour_White, &font); }
    void Open(kivDropDown& d) {
        WarpMouse(0, 0);  // no row under the pointer
        Draw(d);
        d.OnMouse(kivMouse_LeftDown, 60, 45);
        d.OnMouse(kivMouse_LeftUp, 60, 45);
        Draw(d);
    }
    static int Rows(const kivDropDown& d) { return (d.GetBox().bottom - d.GetBox().top + 1) / kivtest::kFontLineHeight; }
};

TEST_F(DropDownTest, OpensAsManyRowsAsItemsUpToSix) {
    const char* three[] = {"a", "bbb", "cc"};
    kivDropDown small(three, 3);
    EXPECT_EQ(small.GetLongestItem(), 1);
    Draw(small);
    EXPECT_EQ(Rows(small), 1);
    Open(small);
    EXPECT_TRUE(small.IsOpen());
    EXPECT_EQ(Rows(small), 3);
    EXPECT_EQ(small.GetScrollRange(), 0);

    kivDropDown big(nullptr, 10);
    EXPECT_STREQ(big.GetItem(9), "10");
    Open(big);
    EXPECT_EQ(Rows(big), 6);
    EXPECT_EQ(big.GetScrollRange(), 80);  // 10 rows of 20 in a list of 120
    EXPECT_EQ(Rgb(135, 45), Colour(255, 255, 255)) << "the thumb is drawn";
}

TEST_F(DropDownTest, ChoosingARowWithTheMouse) {
    kivDropDown d(nullptr, 4);
    Open(d);
    WarpMouse(70, 85);  // the third row
    Draw(d);
    EXPECT_EQ(d.GetHoverItem(), 2);
    EXPECT_TRUE(d.OnMouse(kivMouse_LeftDown, 70, 85));
    EXPECT_TRUE(d.OnMouse(kivMouse_LeftUp, 70, 85));
    EXPECT_EQ(d.GetSelection(), 2);
    EXPECT_FALSE(d.IsOpen());
}

TEST_F(DropDownTest, TheReleaseOfTheOpeningPressChoosesNothing) {
    kivDropDown d(nullptr, 4);
    Draw(d);
    WarpMouse(60, 45);
    d.OnMouse(kivMouse_LeftDown, 60, 45);
    Draw(d);  // the first row is under the pointer now
    d.OnMouse(kivMouse_LeftUp, 60, 45);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.GetSelection(), 0);
}

TEST_F(DropDownTest, ThumbAndBarScrollTheList) {
    kivDropDown d(nullptr, 10);
    Open(d);
    // Thumb 40 high at the bar's top (40); it can travel 79 pixels.
    EXPECT_EQ(d.GetThumbRect().top, 40);
    EXPECT_TRUE(d.OnMouse(kivMouse_LeftDown, 135, 50));
    EXPECT_TRUE(d.OnMouse(kivMouse_Move, 135, 90));
    EXPECT_EQ(d.GetThumbRect().top, 80);
    EXPECT_EQ(d.GetScrollOffset(), 40 * 80 / 79);
    d.OnMouse(kivMouse_Move, 135, 400);  // kept on the bar
    EXPECT_EQ(d.GetScrollOffset(), 80);
    d.OnMouse(kivMouse_LeftUp, 135, 400);

    d.OnMouse(kivMouse_LeftDown, 135, 41);  // the bar above the thumb
    EXPECT_EQ(d.GetScrollOffset(), 80 * 1 / 79);
    d.OnMouse(kivMouse_LeftUp, 135, 41);
    EXPECT_TRUE(d.IsOpen());
}

TEST_F(DropDownTest, HoldingTheListBelowItsBottomScrollsDown) {
    kivDropDown d(nullptr, 10);
    Open(d);
    d.OnMouse(kivMouse_LeftDown, 60, 100);
    WarpMouse(60, 159 + 30);
    Draw(d);
    EXPECT_EQ(d.GetScrollOffset(), 6);  // 30 / 5 a frame
    Draw(d);
    EXPECT_EQ(d.GetScrollOffset(), 12);
}

// The list of ten scrolled both ways from its top and from its end, by its thumb and by
// holding the pointer above or below the list: it shows the rows one scroll on, and never
// scrolls past either end; the thumb is drawn where the scroll stands.
TEST_F(DropDownTest, ScrolledEitherWayFromEitherEndTheListStopsAtItsEnds) {
    constexpr int kEnd = 80;  // ten rows of 20 in a list of 120
    enum By { kThumb, kHold };
    struct Case {
        bool fromEnd;
        By by;
        int pointer;  // how far the thumb is dragged down, or where the pointer is held from the list
        int offset;
        int topRow;    // the row the player sees at the list's top
        int thumbTop;  // the thumb's top row on its bar, 40..119
    } const cases[] = {
        {false, kThumb, -30, 0, 0, 40},  {false, kThumb, 40, 40, 2, 80},  {true, kThumb, 30, kEnd, 4, 119},
        {true, kThumb, -40, 39, 2, 79},  {false, kHold, -30, 0, 0, 40},   {false, kHold, 30, 6, 0, 45},
        {true, kHold, 30, kEnd, 4, 119}, {true, kHold, -30, kEnd - 6, 3, 113},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromEnd ? "from the end, " : "from the top, ") + (c.by == kThumb ? "thumb " : "held ") +
                     std::to_string(c.pointer));
        kivDropDown d(nullptr, 10);
        Open(d);
        const auto dragThumb = [&](int by) {
            const int y = d.GetThumbRect().top + 5;
            d.OnMouse(kivMouse_LeftDown, 135, y);
            d.OnMouse(kivMouse_Move, 135, y + by);
            d.OnMouse(kivMouse_LeftUp, 135, y + by);
        };
        if (c.fromEnd) dragThumb(200);
        ASSERT_EQ(d.GetScrollOffset(), c.fromEnd ? kEnd : 0);
        if (c.by == kThumb) {
            dragThumb(c.pointer);
        } else {
            const kivRect& list = d.GetListRect();
            d.OnMouse(kivMouse_LeftDown, 60, 100);
            WarpMouse(60, c.pointer > 0 ? list.bottom + c.pointer : list.top + c.pointer);
            Draw(d);  // one frame held there
            d.OnMouse(kivMouse_LeftUp, 60, 300);
        }
        ASSERT_TRUE(d.IsOpen());
        EXPECT_EQ(d.GetScrollOffset(), c.offset);
        // What the player sees: the row under the pointer at the list's top, and the thumb.
        WarpMouse(60, d.GetListRect().top + 1);
        Draw(d);
        EXPECT_EQ(d.GetHoverItem(), c.topRow);
        EXPECT_EQ(Rgb(135, c.thumbTop), Colour(255, 255, 255)) << "the thumb drawn";
        EXPECT_NE(Rgb(135, c.thumbTop - 1), Colour(255, 255, 255));
    }
}

TEST_F(DropDownTest, NothingToScrollNeverDivides) {
    const char* three[] = {"a", "b", "c"};
    kivDropDown d(three, 3);
    Open(d);
    EXPECT_TRUE(d.OnMouse(kivMouse_LeftDown, 135, 70));  // where a bar would be
    EXPECT_TRUE(d.OnMouse(kivMouse_Move, 135, 90));
    d.OnMouse(kivMouse_LeftUp, 135, 90);
    EXPECT_EQ(d.GetScrollOffset(), 0);

    // Without a font every height is zero.
    kivDropDown flat(nullptr, 10);
    for (int i = 0; i < 2; ++i) {
        flat.Draw(10, 10, 50, 0, nullptr);
        flat.OnMouse(kivMouse_LeftDown, 40, 10);
        flat.OnMouse(kivMouse_Move, 40, 30);
        flat.OnMouse(kivMouse_LeftUp, 40, 30);
    }
    flat.SetSelection(7);
    flat.Draw(10, 10, 50, 0, nullptr);
    EXPECT_EQ(flat.GetScrollOffset(), 0);
}

TEST_F(DropDownTest, APressOutsideClosesAnOpenList) {
    for (int count : {3, 10}) {
        kivDropDown d(nullptr, count);
        Open(d);
        EXPECT_TRUE(d.OnMouse(kivMouse_LeftDown, 300, 250));
        EXPECT_FALSE(d.IsOpen()) << count;
        d.OnMouse(kivMouse_LeftUp, 300, 250);
        EXPECT_FALSE(d.OnMouse(kivMouse_LeftDown, 300, 250)) << "closed: the press is not ours";
    }
}

}  // namespace
