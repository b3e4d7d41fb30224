// What the screen's commands tell a draw watcher: each text with the extent it covers and
// that extent cut to the clip rectangle, its colour, all before a glyph is drawn; each
// picture, fill, line and outline with its rectangle; what a control drew each as. Every
// listener hears every command once, however many listen. The solid-block test font makes
// every box easy to add up: letters are 10 wide, lines 20 high.
#include "engine/kivDrawWatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivImage.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "tests/engine/kivTestFont.h"

namespace {

struct Seen {
    std::string what;  // "text ab", "picture", "fill", "line", "outline", "field"
    kivRect box;
    kivRect extent;
    uint32_t colour = 0;
    bool glyphsUnderBox = false;  // a white pixel under the box when the watcher ran
    kivDrawTag tag;  // its `whole` is not kept past the draw
};

bool Same(const kivRect& a, const kivRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Recorder : public kivDrawWatcher {
public:
    void OnText(kivScreen* s, const kivTextDraw& d) override {
        seen.push_back(Seen{"text " + std::string(d.text, static_cast<size_t>(d.length)), d.box, d.extent, d.colour,
                            AnyWhite(s, d.box), d.tag});
    }
    void OnPicture(kivScreen*, const kivPictureDraw& d) override {
        seen.push_back(Seen{d.tinted ? "tinted" : "picture", d.source, d.extent, 0, false, d.tag});
    }
    void OnFill(kivScreen*, const kivRect& box, float) override { seen.push_back(Seen{"fill", box, box, 0, false, {}}); }
    void OnLine(kivScreen*, const kivLineDraw& d) override {
        seen.push_back(Seen{d.outline ? "outline" : "line", d.extent, d.extent, d.colour, false, d.tag});
    }
    void OnField(kivScreen*, const kivDrawTag& tag, const char* shown, int length) override {
        seen.push_back(Seen{"field " + std::string(shown, static_cast<size_t>(length)), tag.box, tag.box, 0, false, tag});
    }

    static bool AnyWhite(kivScreen* s, const kivRect& box) {
        SDL_Surface* surface = s->GetSurface();
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                Uint8 r, g, b;
                const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                SDL_GetRGB(p, surface->format, &r, &g, &b);
                if (r == 255 && g == 255 && b == 255) return true;
            }
        return false;
    }

    std::vector<Seen> seen;
};

class DrawWatcherTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(200, 100, "watch", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        recorder.Listen();
    }
    void TearDown() override {
        recorder.StopListening();
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }

    kivScreen* screen = nullptr;
    Recorder recorder;
    std::vector<Seen>& seen = recorder.seen;
};

class Page : public kivScene {
public:
    void Draw() override {}
};

constexpr uint32_t kRed = 0xFF0000FFu;  // 0xAABBGGRR
constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST_F(DrawWatcherTest, EachTextReportsWhatItCoversBeforeItsGlyphs) {
    struct Case {
        const char* name;
        std::function<void(kivScreen*, kivFont*)> draw;
        std::string text;
        kivRect box;
        kivRect extent;
        uint32_t colour;
    };
    const Case cases[] = {
        {"plain", [](kivScreen* s, kivFont* f) { s->DrawText("ab", 10, 5, kRed, f); }, "ab", {10, 5, 30, 25},
         {10, 5, 30, 25}, kRed},
        {"centred", [](kivScreen* s, kivFont* f) { s->DrawTextCentred("ab", 100, 5, kRed, f); }, "ab", {90, 5, 110, 25},
         {90, 5, 110, 25}, kRed},  // centred on the line x = 100, below
        {"right", [](kivScreen* s, kivFont* f) { s->DrawTextRight("ab", 100, 5, kRed, f); }, "ab", {80, 5, 100, 25},
         {80, 5, 100, 25}, kRed},
        {"two lines", [](kivScreen* s, kivFont* f) { s->DrawText("a\nbb", 0, 0, kRed, f); }, "a\nbb", {0, 0, 20, 40},
         {0, 0, 20, 40}, kRed},
        {"justified on one line", [](kivScreen* s, kivFont* f) { s->DrawJustifiedText("ab", 0, 40, 50, kRed, f, false); },
         "ab", {0, 40, 50, 60}, {0, 40, 50, 60}, kRed},
        // One word to a line of 30: three lines.
        {"justified", [](kivScreen* s, kivFont* f) { s->DrawJustifiedText("ab ab ab", 0, 0, 30, kRed, f, false); },
         "ab ab ab", {0, 0, 30, 60}, {0, 0, 30, 60}, kRed},
        {"no alpha is white", [](kivScreen* s, kivFont* f) { s->DrawText("ab", 0, 0, 0x000000FFu, f); }, "ab",
         {0, 0, 20, 20}, {0, 0, 20, 20}, kWhite},
        {"cut by the clip",
         [](kivScreen* s, kivFont* f) {
             s->SetClipRect(0, 0, 100, 12);
             s->DrawText("ab", 90, 5, kRed, f);
         },
         "ab", {90, 5, 100, 12}, {90, 5, 110, 25}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->ResetClipRect();
        SDL_FillRect(screen->GetSurface(), nullptr, 0);
        seen.clear();
        c.draw(screen, &font);
        ASSERT_EQ(seen.size(), 1u);
        if (std::string(c.name) == "centred") {
            // The text is meant to be centred on x = 100: a box no wider than that line.
            EXPECT_EQ(seen[0].tag.role, kivDrawRole::Centred);
            EXPECT_TRUE(Same(seen[0].tag.box, kivRect{100, 5, 100, 5}));
        } else {
            EXPECT_EQ(seen[0].tag.role, kivDrawRole::Plain);
        }
        EXPECT_EQ(seen[0].what, "text " + c.text);
        EXPECT_TRUE(Same(seen[0].box, c.box));
        EXPECT_TRUE(Same(seen[0].extent, c.extent));
        EXPECT_EQ(seen[0].colour, c.colour);
        EXPECT_FALSE(seen[0].glyphsUnderBox) << "the watcher must see what the text is drawn on";
    }
}

TEST_F(DrawWatcherTest, TextsThatDrawNothingAreNotReported) {
    screen->SetClipRect(0, 0, 100, 100);
    screen->DrawText("ab", 150, 5, kRed, &font);                  // outside the clip
    screen->DrawJustifiedText("ab", 0, 0, 50, kRed, &font, true);  // measured only
    screen->DrawText("", 0, 0, kRed, &font);                       // nothing to draw
    EXPECT_TRUE(seen.empty());
    recorder.StopListening();
    screen->DrawText("ab", 0, 0, kRed, &font);
    EXPECT_TRUE(seen.empty()) << "a watcher taken away hears nothing";
}

// A picture reports the screen rectangle it covers at the size it is drawn, uncut: a
// scaled one centred on its unscaled place, a fill cut to the clip; a line or an outline
// the rectangle its pixels lie in, its ends included, whether drawn before a text or after.
TEST_F(DrawWatcherTest, PicturesFillsLinesAndOutlinesReportTheRectangleTheyCover) {
    kivtest::WriteSolidBmp(root + "/images/Block.bmp", 40, 20, 0x808080);
    kivImage block("Block.bmp");
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::string what;
        kivRect extent;
    };
    const Case cases[] = {
        {"at its size", [&] { screen->DrawImage(&block, 10, 5); }, "picture", {10, 5, 50, 25}},
        {"half, centred", [&] { screen->DrawImageScaled(&block, 10, 5, 50, true); }, "picture", {20, 10, 40, 20}},
        {"half, from its corner", [&] { screen->DrawImageScaled(&block, 10, 5, 50, false); }, "picture",
         {10, 5, 30, 15}},
        {"tinted", [&] { screen->DrawImageTinted(&block, 0, 0, kRed, 1.0f, 1.0f); }, "tinted", {0, 0, 40, 20}},
        {"fill cut to the clip",
         [&] {
             screen->SetClipRect(0, 0, 50, 50);
             screen->FillRectColour({40, 40, 80, 80}, kRed);
         },
         "fill", {40, 40, 50, 50}},
        {"line", [&] { screen->DrawLineColour(10, 30, 60, 30, kRed); }, "line", {10, 30, 61, 31}},
        {"line upwards", [&] { screen->DrawLineColour(60, 40, 10, 20, kRed); }, "line", {10, 20, 61, 41}},
        {"outline", [&] { screen->DrawRectOutline({10, 10, 50, 30}, kRed); }, "outline", {10, 10, 51, 31}},
        {"a line off the clip", [&] {
             screen->SetClipRect(0, 0, 50, 50);
             screen->DrawLineColour(60, 10, 90, 10, kRed);
         }, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->ResetClipRect();
        seen.clear();
        c.draw();
        if (c.what.empty()) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].what, c.what);
        EXPECT_TRUE(Same(seen[0].extent, c.extent))
            << seen[0].extent.left << "," << seen[0].extent.top << " " << seen[0].extent.right << ","
            << seen[0].extent.bottom;
    }
}

// A button's face and label say they are its own, with its rectangle; a field's text and
// caret say they are the field's, and the part of its text it shows is told with them.
TEST_F(DrawWatcherTest, ButtonsAndFieldsTellWhatTheyDrawAs) {
    kivtest::WriteSolidBmp(root + "/images/Face.bmp", 24, 24, 0x808080);
    kivImageGrid faces("Face.bmp", 1, 1);
    Page page;
    page.SetRect(0, 0, 200, 100);
    page.SetActive(true);
    kivButton button(1, &faces, 20, 30, &page, false);
    button.SetLabel("ok", kRed, kRed, kRed, &font);
    kivTextControl field(&page, 3, 0, 60, "abcdef", &font, kivAlign_Left, true, 1.0f);
    field.SetRect({0, 60, 35, 80});
    page.AddChild(&button);
    page.AddChild(&field);
    button.Draw();
    field.Draw();
    field.StartEditing();
    field.Draw();
    std::vector<std::string> whats;
    for (const Seen& s : seen) whats.push_back(s.what);
    const std::vector<std::string> expected = {"picture", "text ok", "field abc", "text abc", "field abc", "text abc", "line"};
    ASSERT_EQ(whats, expected);
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(seen[i].tag.role, i == 0 ? kivDrawRole::ButtonFace : kivDrawRole::ButtonLabel);
        EXPECT_TRUE(Same(seen[i].tag.box, kivRect{20, 30, 44, 54}));
    }
    EXPECT_EQ(seen[3].tag.role, kivDrawRole::FieldText);
    EXPECT_TRUE(Same(seen[3].tag.box, kivRect{0, 60, 36, 81}));
    for (size_t i : {3u, 5u}) {
        ASSERT_NE(seen[i].tag.whole, nullptr) << "a field too narrow for its text shows a part, and says so";
        EXPECT_STREQ(seen[i].tag.whole, "abcdef") << "and keeps it whole";
        EXPECT_EQ(seen[i].tag.first, 0);
        EXPECT_TRUE(seen[i].tag.dropped);
        EXPECT_FALSE(seen[i].tag.typed);
    }
    EXPECT_EQ(seen[6].tag.role, kivDrawRole::FieldText) << "the caret is the field's";
    field.StopEditing();
    page.RemoveChild(&button);
    page.RemoveChild(&field);
}

// The account and a tool measuring the screens listen at once: each hears every command,
// in the order they began listening. A command the frame cache keeps and draws again at
// the frame's end is not told again.
TEST_F(DrawWatcherTest, EveryListenerHearsEveryCommandOnce) {
    struct Count : kivDrawListener {
        std::vector<int>* order;
        int id;
        int heard = 0;
        Count(std::vector<int>* o, int i) : order(o), id(i) {}
        void Hear(kivScreen&, const kivDrawCommand&) override {
            ++heard;
            order->push_back(id);
        }
    };
    std::vector<int> order;
    Count first(&order, 1), second(&order, 2);
    first.Listen();
    second.Listen();
    screen->SetFrameCache(true);
    for (int frame = 0; frame < 3; ++frame) {
        screen->DrawText("ab", 10 + frame, 5, kRed, &font);
        screen->DrawRectOutline({0, 0, 20, 20}, kRed);
        screen->EndFrame();
    }
    screen->SetFrameCache(false);
    second.StopListening();
    screen->DrawLineColour(0, 0, 5, 5, kRed);
    EXPECT_EQ(first.heard, 7);
    EXPECT_EQ(second.heard, 6);
    EXPECT_EQ(seen.size(), 7u) << "the fixture's watcher hears them too";
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    first.StopListening();
}

}  // namespace
