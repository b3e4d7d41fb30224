// Faults a player can point at on any screen, judged from what each screen draws (the
// recorder hears every text, picture, fill and frame; see LayoutRecorder.h): a text cut
// short of its string, a row or picture outside the frame that holds it, a text drawn
// over another, and a dialog's answers in other colours than every other dialog's.
//
// One tour of the screens (ScreenTour.h) is recorded for the suite; each kind of fault
// is a test over all of it, each screen failing on its own line. The recorder's rules
// are shown on small drawings of each fault first.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivImage.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "tests/engine/kivTestFont.h"
#include "tests/screens/LayoutRecorder.h"
#include "tests/screens/ScreenTour.h"

namespace {

using kivtest::ButtonSeen;
using kivtest::LayoutRecorder;
using kivtest::ScreenLayout;

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// ---- the recorder's rules on small drawings -----------------------------------------------

class LayoutRulesTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(200, 100, "layout", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        kivtest::WriteSolidBmp(root + "/images/Block.bmp", 40, 20, 0x808080);
        block = std::make_unique<kivImage>("Block.bmp");
    }
    void TearDown() override {
        block.reset();
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }

    // What the recorder finds in one drawing (`under` first, as beneath a dialog).
    ScreenLayout Judge(const std::function<void()>& own, const std::function<void()>& under = {}) {
        LayoutRecorder recorder;
        recorder.Begin("drawing");
        recorder.Record(under, [&] {
            own();
            screen->ResetClipRect();
        });
        return recorder.Finish();
    }

    kivScreen* screen = nullptr;
    std::unique_ptr<kivImage> block;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST_F(LayoutRulesTest, ATextIsCutShortByAFieldOrAClipButNotByItsListsEdge) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool cut;
    };
    const Case cases[] = {
        {"whole", [&] { screen->DrawText("abc", 10, 10, kWhite, &font); }, false},
        {"past the clip",
         [&] {
             screen->SetClipRect(0, 0, 25, 100);
             screen->DrawText("abc", 10, 10, kWhite, &font);
         },
         true},
        {"off the screen", [&] { screen->DrawText("abc", 180, 10, kWhite, &font); }, true},
        {"a row past its list's edge",
         [&] {
             const kivHeldIn list({0, 20, 200, 100}, kivHold::Rows);
             screen->SetClipRect(0, 20, 200, 100);
             screen->DrawText("abc", 10, 10, kWhite, &font);
         },
         false},
        {"a row past another clip in its list",
         [&] {
             const kivHeldIn list({0, 20, 200, 100}, kivHold::Rows);
             screen->SetClipRect(0, 20, 25, 100);
             screen->DrawText("abc", 10, 30, kWhite, &font);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!Judge(c.draw).cutShort.empty(), c.cut) << Lines(Judge(c.draw).cutShort);
    }

    // A field that drops the end of its text, as a name field too narrow for it does.
    struct Page : kivScene {
        void Draw() override {}
    } page;
    page.SetRect(0, 0, 200, 100);
    page.SetActive(true);
    kivTextControl field(&page, 3, 0, 60, "abcdef", &font, kivAlign_Centre, true, 1.0f);
    field.SetRect({0, 60, 35, 80});
    page.AddChild(&field);
    LayoutRecorder recorder;
    recorder.Begin("field");
    field.Draw();  // the frame that reaches the screen cuts it
    recorder.Record({}, [&] { field.Draw(); });
    const ScreenLayout layout = recorder.Finish();
    ASSERT_EQ(layout.cutShort.size(), 1u);
    EXPECT_EQ(layout.cutShort[0], "a field shows \"abc\" of \"abcdef\"");
    page.RemoveChild(&field);
}

TEST_F(LayoutRulesTest, RowsAndPicturesStayInTheFramesThatHoldThem) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool outside;
    };
    const Case cases[] = {
        {"a picture in its box",
         [&] {
             const kivHeldIn box({10, 10, 50, 30}, kivHold::Whole);
             screen->DrawImage(block.get(), 10, 10);
         },
         false},
        {"a picture below and right of its box",
         [&] {
             const kivHeldIn box({10, 10, 50, 30}, kivHold::Whole);
             screen->DrawImage(block.get(), 30, 20);
         },
         true},
        {"a row clipped to its list",
         [&] {
             const kivHeldIn list({0, 40, 200, 100}, kivHold::Rows);
             screen->SetClipRect(0, 40, 200, 100);
             screen->DrawImage(block.get(), 10, 30);
             screen->DrawText("ab", 10, 30, kWhite, &font);
         },
         false},
        {"a row drawn over what is above its list",
         [&] {
             const kivHeldIn list({0, 40, 200, 100}, kivHold::Rows);
             screen->DrawImage(block.get(), 10, 30);
         },
         true},
        {"a label past its button",
         [&] {
             const kivHeldIn button({10, 10, 30, 30}, kivHold::Button);
             screen->DrawText("abc", 10, 10, kWhite, &font);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.outsideFrames.empty(), c.outside) << Lines(layout.outsideFrames);
    }
}

TEST_F(LayoutRulesTest, ATextOverAnotherCountsUnlessSomethingOpaqueCoversTheFirst) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::function<void()> under;
        bool over;
    };
    const Case cases[] = {
        {"side by side",
         [&] {
             screen->DrawText("ab", 10, 10, kWhite, &font);
             screen->DrawText("cd", 30, 10, kWhite, &font);
         },
         {}, false},
        {"lines one under the other",
         [&] {
             screen->DrawText("ab", 10, 10, kWhite, &font);
             screen->DrawText("cd", 10, 30, kWhite, &font);
         },
         {}, false},
        {"one over the other",
         [&] {
             screen->DrawText("ab", 10, 10, kWhite, &font);
             screen->DrawText("cd", 15, 15, kWhite, &font);
         },
         {}, true},
        {"a dialog's text over the scene's, under a box of 0.7",
         [&] {
             screen->DrawImageAlpha(block.get(), 0, 0, 0.7f);
             screen->DrawText("cd", 15, 0, kWhite, &font);
         },
         [&] { screen->DrawText("ab", 10, 0, kWhite, &font); }, true},
        {"a dialog's text over the scene's, on an opaque box",
         [&] {
             screen->DrawImage(block.get(), 0, 0);
             screen->DrawText("cd", 15, 0, kWhite, &font);
         },
         [&] { screen->DrawText("ab", 10, 0, kWhite, &font); }, false},
        {"on an opaque fill",
         [&] {
             screen->DrawText("ab", 10, 10, kWhite, &font);
             screen->FillRectColour({0, 0, 60, 40}, 0xFF000000u);
             screen->DrawText("cd", 15, 15, kWhite, &font);
         },
         {}, false},
        {"two texts of the scene under a dialog", [] {},
         [&] {
             screen->DrawText("ab", 10, 10, kWhite, &font);
             screen->DrawText("cd", 15, 15, kWhite, &font);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw, c.under);
        EXPECT_EQ(!layout.overText.empty(), c.over) << Lines(layout.overText);
    }
}

TEST_F(LayoutRulesTest, AButtonIsSeenWithItsLabelAndFace) {
    struct Page : kivScene {
        void Draw() override {}
    } page;
    page.SetRect(0, 0, 200, 100);
    page.SetActive(true);
    kivImageGrid face("Block.bmp", 1, 1);
    kivButton button(1, &face, 20, 30, &page, false);
    button.SetLabel("ok", kWhite, kWhite, kWhite, &font);
    page.AddChild(&button);
    const ScreenLayout layout = Judge([&] { button.Draw(); }, [&] { button.Draw(); });
    ASSERT_EQ(layout.buttons.size(), 1u) << "the scene's buttons under a dialog are not the dialog's";
    EXPECT_EQ(layout.buttons[0].label, "ok");
    EXPECT_EQ(layout.buttons[0].face, "Block.bmp");
    EXPECT_TRUE(layout.dialog);
    page.RemoveChild(&button);
}

// ---- every screen -------------------------------------------------------------------------

// Records each screen of the tour as it is looked at.
class LayoutWatch : public kivtest::TourWatch {
public:
    void Reach(const char* screen) override { recorder.Begin(screen); }
    void Look(const char*, bool, const std::function<void()>& under, const std::function<void()>& own) override {
        recorder.Record(under, own);
        screens.push_back(recorder.Finish());
    }
    LayoutRecorder recorder;
    std::vector<ScreenLayout> screens;
};

LayoutWatch g_layout;
[[maybe_unused]] const bool g_watching = kivtest::AddTourWatch(&g_layout);

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        if (!kivtest::TakeTheTour(&whyNot)) GTEST_SKIP() << whyNot;
    }

    // Each screen's findings of one kind, one failure per screen.
    static void ExpectNone(const char* kind, std::vector<std::string> ScreenLayout::*findings) {
        for (const ScreenLayout& s : g_layout.screens) {
            const std::vector<std::string>& found = s.*findings;
            EXPECT_TRUE(found.empty()) << s.name << ": " << found.size() << " " << kind << ":" << Lines(found);
        }
    }
};

TEST_F(ScreenLayoutTest, NoScreenDrawsATextCutShortOfItsString) {
    ExpectNone("texts cut short", &ScreenLayout::cutShort);
}

TEST_F(ScreenLayoutTest, NoScreenDrawsARowOrPictureOutsideTheFrameThatHoldsIt) {
    ExpectNone("drawn outside their frames", &ScreenLayout::outsideFrames);
}

TEST_F(ScreenLayoutTest, NoScreenDrawsATextOverAnother) {
    ExpectNone("texts over others", &ScreenLayout::overText);
}

// An answer reads the same in every dialog: OK on the same face everywhere, Cancel on
// another, and so on for every label a dialog's button carries.
TEST_F(ScreenLayoutTest, EveryDialogShowsItsAnswersOnTheSameFacesAsEveryOther) {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> faces;  // label -> face -> screens
    for (const ScreenLayout& s : g_layout.screens)
        for (const ButtonSeen& b : s.buttons)
            if (s.dialog && !b.label.empty()) faces[b.label][b.face].push_back(s.name);
    ASSERT_TRUE(faces.count("OK") && faces.count("Cancel")) << "the tour shows no dialog with OK and Cancel";
    EXPECT_NE(faces["OK"].begin()->first, faces["Cancel"].begin()->first) << "OK and Cancel look alike";
    for (const auto& [label, byFace] : faces) {
        if (byFace.size() < 2) continue;
        std::string where;
        for (const auto& [face, screens] : byFace) {
            where += "\n  on " + (face.empty() ? std::string("no picture") : face) + ":";
            for (const std::string& s : screens) where += " " + s + ";";
        }
        ADD_FAILURE() << "\"" << label << "\" is shown on " << byFace.size() << " faces:" << where;
    }
}

}  // namespace
