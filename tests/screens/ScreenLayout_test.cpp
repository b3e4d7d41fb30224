// Faults a player can point at on any screen, judged from what each screen draws (the
// recorder hears every text, picture, fill and frame; see LayoutRecorder.h): a text cut
// short of its string, a row or picture outside the frame that holds it, a text drawn
// over another, a dialog's answers in other colours than every other dialog's, a page
// showing a text of the screen under it, a control over a text or another control, a
// text leaving the plate, box or field drawn for it, a text of punctuation alone, a
// control not whole on the screen, a centred title off the middle of its box, one role
// in several fonts across the dialogs, numbers on one screen in several formats, and
// words that do not stand out from what lies under them. Plates, frames and button faces
// are measured by the opaque pixels of their pictures, and texts by their glyphs' ink.
//
// One tour of the screens (ScreenTour.h) is recorded for the suite; each kind of fault
// is a test over all of it, each screen failing on its own line. The recorder's rules
// are shown on small drawings of each fault first. Faults being mended are listed in
// KnownLayoutFaults.h. KIV_LAYOUT_PLANT=<rule> plants a fault of that rule on one screen
// of the tour, to watch the rule fail on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivFont.h"
#include "engine/kivImage.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "scripts/datagen/art/InterfaceCensus.h"
#include "services/theImageTable.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/engine/kivTestFont.h"
#include "tests/screens/KnownLayoutFaults.h"
#include "tests/screens/LayoutRecorder.h"
#include "tests/screens/ScreenTour.h"

namespace {

using kivtest::ButtonSeen;
using kivtest::LayoutRecorder;
using kivtest::ScreenLayout;
using kivtest::TextSeen;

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
        // A dark plate with room round a line of the test font.
        kivtest::WriteSolidBmp(root + "/images/Plate.bmp", 60, 30, 0x203040);
        plate = std::make_unique<kivImage>("Plate.bmp");
    }
    void TearDown() override {
        block.reset();
        plate.reset();
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }

    // What the recorder finds in one drawing (`under` first, as beneath a dialog).
    ScreenLayout Judge(const std::function<void()>& own, const std::function<void()>& under = {}) {
        SDL_FillRect(screen->GetSurface(), nullptr, 0);  // each drawing on a screen of its own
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
    std::unique_ptr<kivImage> plate;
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

TEST_F(LayoutRulesTest, AControlCoversNoTextButItsLabelAndNoOtherControl) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool covers;
    };
    const Case cases[] = {
        {"a button with its label",
         [&] {
             const kivHeldIn button({10, 10, 60, 40}, kivHold::Button);
             screen->DrawImage(block.get(), 10, 10);
             screen->DrawText("ab", 15, 15, kWhite, &font);
         },
         false},
        {"a button beside a text",
         [&] {
             screen->DrawText("ab", 100, 10, kWhite, &font);
             const kivHeldIn button({10, 10, 50, 30}, kivHold::Button);
             screen->DrawImage(block.get(), 10, 10);
         },
         false},
        {"a button over a text",
         [&] {
             screen->DrawText("ab", 15, 15, kWhite, &font);
             const kivHeldIn button({10, 10, 50, 30}, kivHold::Button);
             screen->DrawImage(block.get(), 10, 10);
         },
         true},
        {"a text drawn over a button",
         [&] {
             { const kivHeldIn button({10, 10, 50, 30}, kivHold::Button); screen->DrawImage(block.get(), 10, 10); }
             screen->DrawText("ab", 15, 15, kWhite, &font);
         },
         true},
        {"a button over a field",
         [&] {
             { const kivHeldIn field({10, 10, 60, 30}, kivHold::Field); }
             const kivHeldIn button({40, 20, 80, 40}, kivHold::Button);
             screen->DrawImage(block.get(), 40, 20);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.underControls.empty(), c.covers) << Lines(layout.underControls);
    }
}

// A row's picture with a detail on its body: a 40 by 20 panel, a 6 by 6 mark at (16, 7) of it.
class RowPictureTest : public LayoutRulesTest {
protected:
    void SetUp() override {
        LayoutRulesTest::SetUp();
        if (!screen) return;
        kivtest::WriteSolidBmp(root + "/images/Panel.bmp", 40, 20, 0x204060);
        SDL_Surface* s = SDL_LoadBMP((root + "/images/Panel.bmp").c_str());
        ASSERT_NE(s, nullptr);
        SDL_Rect mark{16, 7, 6, 6};
        SDL_FillRect(s, &mark, SDL_MapRGB(s->format, 0xE0, 0xE0, 0xE0));
        SDL_SaveBMP(s, (root + "/images/Panel.bmp").c_str());
        SDL_FreeSurface(s);
        panel = std::make_unique<kivImage>("Panel.bmp");
    }
    void TearDown() override {
        panel.reset();
        LayoutRulesTest::TearDown();
    }
    // The panel as a row of a list over the whole screen, at (x, y).
    void Row(int x, int y) {
        const kivHeldIn rows({0, 0, 200, 100}, kivHold::Rows);
        screen->DrawImage(panel.get(), x, y);
    }
    std::unique_ptr<kivImage> panel;
};

TEST_F(RowPictureTest, NothingDrawnOverAListCoversWhatItsRowsShow) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool covered;
    };
    const Case cases[] = {
        {"a plate beside the row", [&] { Row(10, 10); screen->DrawImage(block.get(), 100, 10); }, false},
        {"a plate over the row's plain end", [&] { Row(10, 10); screen->DrawImage(block.get(), 36, 10); }, false},
        {"a plate over the row's mark", [&] { Row(10, 10); screen->DrawImage(block.get(), 20, 18); }, true},
        {"a button over the row's mark",
         [&] {
             Row(10, 10);
             const kivHeldIn button({20, 18, 60, 38}, kivHold::Button);
             screen->DrawImage(block.get(), 20, 18);
         },
         true},
        {"a row drawn over a plate", [&] { screen->DrawImage(block.get(), 20, 18); Row(10, 10); }, false},
        {"the mark cut off by the list's clip",
         [&] {
             screen->SetClipRect(0, 0, 200, 17);
             Row(10, 10);
             screen->ResetClipRect();
             screen->DrawImage(block.get(), 20, 18);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.rowsCovered.empty(), c.covered) << Lines(layout.rowsCovered);
    }
}

TEST_F(LayoutRulesTest, AFieldNotTypedIntoShowsTheStartOfItsText) {
    struct Case {
        const char* name;
        int first;
        bool typed;
        bool found;
    };
    const Case cases[] = {
        {"its start", 0, false, false},
        {"its end, typed into", 4, true, false},
        {"its end, not typed into", 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge([&] { kivDrawWatcher::Get()->OnFieldShows("abcdefgh", c.first, 4, c.typed); });
        EXPECT_EQ(!layout.fieldEnds.empty(), c.found) << Lines(layout.fieldEnds);
    }
    EXPECT_EQ(Judge([&] { kivDrawWatcher::Get()->OnFieldShows("abcdefgh", 4, 4, false); }).fieldEnds,
              std::vector<std::string>{"a field not typed into shows \"efgh\" from letter 5 of \"abcdefgh\": its start is cut off"});
}

TEST_F(LayoutRulesTest, ATextLiesInsideItsFieldAndThePlateUnderIt) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool outside;
    };
    const Case cases[] = {
        {"a text in its field",
         [&] {
             const kivHeldIn field({10, 10, 100, 40}, kivHold::Field);
             screen->DrawText("ab", 12, 12, kWhite, &font);
         },
         false},
        {"a text past its field",
         [&] {
             const kivHeldIn field({10, 10, 30, 40}, kivHold::Field);
             screen->DrawText("abcd", 12, 12, kWhite, &font);
         },
         true},
        {"a text on a plate",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->DrawText("ab", 30, 15, kWhite, &font);
         },
         false},
        {"a text half off its plate",
         [&] {
             screen->DrawImage(block.get(), 10, 10);
             screen->DrawText("abcdef", 12, 10, kWhite, &font);
         },
         true},
        {"a text across the tiles of a backdrop",
         [&] {
             for (int x = 0; x < 180; x += 60) screen->DrawImage(plate.get(), x, 10);
             screen->DrawText("abcdef", 40, 15, kWhite, &font);
         },
         false},
        {"a text beside a plate", [&] {
             screen->DrawImage(block.get(), 10, 10);
             screen->DrawText("ab", 80, 12, kWhite, &font);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.outsideBoxes.empty(), c.outside) << Lines(layout.outsideBoxes);
    }
}

TEST_F(LayoutRulesTest, ATextOrALineOfPunctuationAloneIsFound) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool found;
    };
    const Case cases[] = {
        {"a word", [&] { screen->DrawText("ab.", 10, 10, kWhite, &font); }, false},
        {"a stray stop", [&] { screen->DrawText(".", 10, 10, kWhite, &font); }, true},
        {"a line of a mark", [&] { screen->DrawText("ab\n?", 10, 10, kWhite, &font); }, true},
        {"a mark a justified text wraps alone",
         [&] { screen->DrawJustifiedText("ab cd ?", 10, 10, font.GetTextWidth("ab cd", 1.0f), kWhite, &font, false); },
         true},
        {"a mark the justification sets apart from the stop before it",
         [&] { screen->DrawJustifiedText("ab cd.?", 10, 10, 190, kWhite, &font, false); },
         true},
        {"a justified text that keeps its mark",
         [&] { screen->DrawJustifiedText("ab cd?", 10, 10, font.GetTextWidth("ab cd?", 1.0f), kWhite, &font, false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.punctuationOnly.empty(), c.found) << Lines(layout.punctuationOnly);
    }
}

TEST_F(LayoutRulesTest, AControlLiesWholeOnTheScreen) {
    const auto buttonAt = [&](int x, int y) {
        return [this, x, y] {
            const kivHeldIn button({x, y, x + 40, y + 20}, kivHold::Button);
            screen->DrawImage(block.get(), x, y);
        };
    };
    EXPECT_TRUE(Judge(buttonAt(150, 70)).offScreen.empty());
    EXPECT_EQ(Judge(buttonAt(170, 70)).offScreen.size(), 1u) << "past the right edge";
    EXPECT_EQ(Judge(buttonAt(10, -5)).offScreen.size(), 1u) << "above the top";
}

TEST_F(LayoutRulesTest, ACentredTextIsCentredOnItsBoxOrThePlateUnderIt) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool off;
    };
    const int w = font.GetTextWidth("abc", 1.0f);
    const Case cases[] = {
        {"on its box",
         [&] {
             const kivHeldIn title({20, 10, 120, 30}, kivHold::Centred);
             screen->DrawText("abc", 70 - w / 2, 10, kWhite, &font);
         },
         false},
        {"to the left of its box",
         [&] {
             const kivHeldIn title({20, 10, 120, 30}, kivHold::Centred);
             screen->DrawText("abc", 22, 10, kWhite, &font);
         },
         true},
        {"on the plate under it",
         [&] {
             screen->DrawImage(block.get(), 10, 10);
             screen->DrawTextCentred("abc", 30, 12, kWhite, &font);
         },
         false},
        {"on a line off the plate's middle",
         [&] {
             screen->DrawImage(block.get(), 10, 10);
             screen->DrawTextCentred("abc", 38, 12, kWhite, &font);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.offCentre.empty(), c.off) << Lines(layout.offCentre);
    }
}

// The ground a text is written on, read as it comes: the plate drawn for it leaves the
// ink room on every side, has no line running through it, and the words stand out from it.
TEST_F(LayoutRulesTest, ThePlateUnderATextLeavesItRoomRunsNoLineThroughItAndSetsItOff) {
    const uint32_t grey = kivPackColour(60, 60, 60, 255), red = kivPackColour(200, 40, 40, 255);
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool crowded, lined, dim;
    };
    const Case cases[] = {
        {"with room", [&] { screen->DrawImage(plate.get(), 10, 10); screen->DrawText("ab", 30, 15, kWhite, &font); },
         false, false, false},
        {"against its edge", [&] { screen->DrawImage(plate.get(), 10, 10); screen->DrawText("ab", 12, 15, kWhite, &font); },
         true, false, false},
        {"half off it", [&] { screen->DrawImage(plate.get(), 10, 10); screen->DrawText("abcd", 40, 15, kWhite, &font); },
         true, false, false},
        {"a line through it",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->FillRectColour({10, 24, 70, 26}, red);
             screen->DrawText("ab", 30, 15, kWhite, &font);
         },
         true, true, false},
        {"words in grey on the dark plate",
         [&] { screen->DrawImage(plate.get(), 10, 10); screen->DrawText("ab", 30, 15, grey, &font); }, false, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.outsideBoxes.empty(), c.crowded) << Lines(layout.outsideBoxes);
        EXPECT_EQ(!layout.underControls.empty(), c.lined) << Lines(layout.underControls);
        EXPECT_EQ(!layout.lowContrast.empty(), c.dim) << Lines(layout.lowContrast);
    }
}

TEST_F(LayoutRulesTest, ALabelStandsInTheMiddleOfItsButtonsFace) {
    const auto button = [&](int labelY) {
        return [this, labelY] {
            const kivHeldIn held({10, 10, 70, 40}, kivHold::Button);
            screen->DrawImage(plate.get(), 10, 10);
            screen->DrawText("ab", 30, labelY, kWhite, &font);
        };
    };
    EXPECT_TRUE(Judge(button(15)).offCentre.empty()) << Lines(Judge(button(15)).offCentre);
    EXPECT_EQ(Judge(button(11)).offCentre.size(), 1u) << "4 pixels high on its face";
}

// The dialog's frame is the opaque pixels of the cells it is drawn from, its first picture's.
TEST_F(LayoutRulesTest, ADialogsTitleStandsInTheMiddleOfItsFrame) {
    const auto dialog = [&](int titleX, bool beside) {
        return [this, titleX, beside] {
            screen->DrawImage(plate.get(), 20, 10);
            screen->DrawImage(plate.get(), 80, 10);
            screen->DrawTextCentred("abc", titleX, 12, kWhite, &font);
            if (beside) screen->DrawText("d", 140, 14, kWhite, &font);
        };
    };
    const auto nothingUnder = [] {};
    EXPECT_TRUE(Judge(dialog(80, false), nothingUnder).offCentre.empty());
    EXPECT_EQ(Judge(dialog(70, false), nothingUnder).offCentre.size(), 1u) << "10 pixels left of the frame's middle";
    EXPECT_TRUE(Judge(dialog(70, true), nothingUnder).offCentre.empty()) << "a text with others on its line is no title";
    EXPECT_TRUE(Judge(dialog(70, false)).offCentre.empty()) << "a page has no frame of a dialog";
}

TEST_F(LayoutRulesTest, WordsOnAPlateDrawnForThemStandInItsMiddle) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool off;
    };
    const Case cases[] = {
        {"a label and its value in the middle",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->DrawText("a", 25, 15, kWhite, &font);
             screen->DrawText("bc", 35, 15, kWhite, &font);
         },
         false},
        {"a label and its value low and right",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->DrawText("a", 33, 19, kWhite, &font);
             screen->DrawText("bc", 43, 19, kWhite, &font);
         },
         true},
        {"one word to the left", [&] { screen->DrawImage(plate.get(), 10, 10); screen->DrawText("a", 14, 15, kWhite, &font); },
         false},
        {"words beside a picture on the plate",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->DrawImage(block.get(), 50, 15);
             screen->DrawText("a", 14, 15, kWhite, &font);
             screen->DrawText("b", 24, 15, kWhite, &font);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw);
        EXPECT_EQ(!layout.offCentre.empty(), c.off) << Lines(layout.offCentre);
    }
}

// Words a picture carries of its own (the census's "By age" of the villager page's
// backdrop) stand out from the ground beside them.
TEST_F(LayoutRulesTest, WordsAPictureCarriesStandOutFromTheirGround) {
    const artgen::CensusWords* byAge = nullptr;
    for (const artgen::CensusWords& w : artgen::kCensusWords)
        if (std::string(w.text) == "By age") byAge = &w;
    ASSERT_NE(byAge, nullptr);
    for (const auto& [ground, dim] : {std::pair{0x1E2B3Eu, false}, std::pair{0xB4ACA4u, true}}) {
        SCOPED_TRACE(dim ? "on a pale ground" : "on navy");
        const std::string file = byAge->file;
        kivtest::WriteSolidBmp(root + "/images/" + file, byAge->x + byAge->w + 10, byAge->y + byAge->h + 10, ground);
        kivImage page(file.c_str());
        const ScreenLayout layout = Judge([&] { screen->DrawImage(&page, 0, 0); });
        EXPECT_EQ(!layout.lowContrast.empty(), dim) << Lines(layout.lowContrast);
    }
}

// ---- every screen -------------------------------------------------------------------------

// A fault of one rule drawn over one screen of the tour after the screen's own drawing,
// as a screen with that fault would draw it; KIV_LAYOUT_PLANT names the rule.
constexpr int kPlantedButtonImage = 238;  // btn_orange.png

void Plant(const std::string& rule, const std::string& screenName) {
    kivScreen* screen = kivScreen::GetInstance();
    theStringTable* strings = theStringTable::GetInstance();
    if (!screen || !strings) return;
    kivFont* font = screen->GetDefaultFont();
    const auto on = [&](const char* r, const char* s) { return rule == r && screenName == s; };
    if (on("leaks", "goals after the house")) {
        if (const char* status = theStatusLine::GetText()) screen->DrawText(status, 300, 700, kWhite, font);
    } else if (on("rows", "goals at the end")) {
        // A button over the last goal's medal.
        theImageTable* images = theImageTable::GetInstance();
        const kivHeldIn button({40, 660, 200, 700}, kivHold::Button);
        if (images) images->DrawImage(kPlantedButtonImage, 40, 660, 1.0f, 100);
    } else if (on("fieldstart", "family tree card with a long note")) {
        const std::string note(80, 'W');
        if (kivDrawWatcher* watcher = kivDrawWatcher::Get()) watcher->OnFieldShows(note.c_str(), 50, 30, false);
    } else if (on("controls", "message box")) {
        { const kivHeldIn button({100, 100, 200, 140}, kivHold::Button); }
        screen->DrawText("Planted", 110, 105, kWhite, font);
    } else if (on("boxes", "name dialog")) {
        const kivHeldIn field({300, 600, 340, 630}, kivHold::Field);
        screen->DrawText("Planted", 300, 600, kWhite, font);
    } else if (on("punctuation", "goals")) {
        screen->DrawText(".", 10, 10, kWhite, font);
    } else if (on("offscreen", "game menu")) {
        const kivHeldIn button({980, 700, 1100, 760}, kivHold::Button);
    } else if (on("centred", "message box")) {
        const kivHeldIn title({100, 300, 500, 340}, kivHold::Centred);
        screen->DrawText("Planted", 110, 305, kWhite, font);
    } else if (on("fonts", "message box")) {
        const kivHeldIn button({100, 600, 300, 650}, kivHold::Button);
        screen->DrawText("OK", 110, 605, kWhite, strings->GetFont(0));
    } else if (on("numbers", "banking")) {
        screen->DrawText("1,979.93", 20, 700, kWhite, font);
    } else if (on("contrast", "message box")) {
        screen->DrawText("Planted", 400, 380, kivPackColour(60, 60, 60, 255), font);
    }
}

// Records each screen of the tour as it is looked at.
class LayoutWatch : public kivtest::TourWatch {
public:
    LayoutWatch() {
        recorder.NameFontsBy([](const kivFont* font) {
            if (const theStringTable* strings = theStringTable::GetInstance())
                for (int i = 0; i < theStringTable::kFontCount; ++i)
                    if (strings->GetFont(i) == font) return "font " + std::to_string(i);
            return std::string("another font");
        });
    }
    void Reach(const char* screen) override { recorder.Begin(screen); }
    void Look(const char* name, bool, const std::function<void()>& under,
              const std::function<void()>& own) override {
        const char* plant = std::getenv("KIV_LAYOUT_PLANT");
        const std::string screen = name;
        recorder.Record(under, [&] {
            own();
            if (plant) Plant(plant, screen);
        });
        screens.push_back(recorder.Finish());
        const char* status = theStatusLine::GetText();
        statusLines[screen] = status ? status : "";
        // KIV_LAYOUT_DUMP lists what each screen drew of its own, to write a rule's case.
        if (std::getenv("KIV_LAYOUT_DUMP"))
            for (const TextSeen& t : screens.back().texts)
                std::printf("[ layout   ] %s: \"%s\" in %s at (%d, %d)-(%d, %d)\n", name, t.text.c_str(),
                            t.fontName.c_str(), t.ink.left, t.ink.top, t.ink.right, t.ink.bottom);
    }
    LayoutRecorder recorder;
    std::vector<ScreenLayout> screens;
    std::map<std::string, std::string> statusLines;  // what the game's status line said at each
};

LayoutWatch g_layout;
[[maybe_unused]] const bool g_watching = kivtest::AddTourWatch(&g_layout);

// The findings of one rule, less the faults known and being mended; an entry of the
// rule that no finding matches is reported, so that the list is kept to what is seen.
class KnownFaults {
public:
    explicit KnownFaults(const char* rule) : m_rule(rule) {
        for (const kivtest::KnownLayoutFault& f : kivtest::KnownLayoutFaults())
            if (m_rule == f.rule) m_entries.push_back({&f, false});
    }
    ~KnownFaults() {
        for (const Entry& e : m_entries)
            EXPECT_TRUE(e.used) << "the known fault \"" << e.fault->fault << "\" (" << m_rule << ", "
                                << e.fault->screen << ", \"" << e.fault->finding
                                << "\") is no longer seen: take it off KnownLayoutFaults.h";
    }
    KnownFaults(const KnownFaults&) = delete;
    KnownFaults& operator=(const KnownFaults&) = delete;

    std::vector<std::string> Unknown(const std::string& screen, const std::vector<std::string>& findings) {
        std::vector<std::string> left;
        for (const std::string& finding : findings) {
            bool known = false;
            for (Entry& e : m_entries)
                if (screen == e.fault->screen && finding.find(e.fault->finding) != std::string::npos) {
                    e.used = known = true;
                }
            if (!known) left.push_back(finding);
        }
        return left;
    }

private:
    struct Entry {
        const kivtest::KnownLayoutFault* fault;
        bool used;
    };
    std::string m_rule;
    std::vector<Entry> m_entries;
};

const ScreenLayout* Screen(const std::string& name) {
    for (const ScreenLayout& s : g_layout.screens)
        if (s.name == name) return &s;
    return nullptr;
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        if (!kivtest::TakeTheTour(&whyNot)) GTEST_SKIP() << whyNot;
    }

    // Each screen's findings of one kind, one failure per screen.
    static void ExpectNone(const char* rule, const char* kind, std::vector<std::string> ScreenLayout::*findings) {
        KnownFaults known(rule);
        for (const ScreenLayout& s : g_layout.screens) {
            const std::vector<std::string> found = known.Unknown(s.name, s.*findings);
            EXPECT_TRUE(found.empty()) << s.name << ": " << found.size() << " " << kind << ":" << Lines(found);
        }
    }
};

TEST_F(ScreenLayoutTest, NoScreenDrawsATextCutShortOfItsString) {
    ExpectNone("cut", "texts cut short", &ScreenLayout::cutShort);
}

TEST_F(ScreenLayoutTest, NoScreenDrawsARowOrPictureOutsideTheFrameThatHoldsIt) {
    ExpectNone("frames", "drawn outside their frames", &ScreenLayout::outsideFrames);
}

TEST_F(ScreenLayoutTest, NoScreenDrawsATextOverAnother) {
    ExpectNone("over", "texts over others", &ScreenLayout::overText);
}

// A page met after another screen left something set (a status line, a carried
// villager's hint) shows none of that screen's texts, nor what the game's status line
// says as the page comes, unless it shows that text when reached quietly too.
TEST_F(ScreenLayoutTest, APageShowsNoTextOfTheScreenUnderIt) {
    KnownFaults known("leaks");
    for (const kivtest::PageOver& p : kivtest::PagesOverOthers()) {
        const ScreenLayout* page = Screen(p.page);
        const ScreenLayout* quiet = Screen(p.quiet);
        const ScreenLayout* under = Screen(p.under);
        ASSERT_TRUE(page && quiet && under) << p.page << ", " << p.quiet << " or " << p.under << " is not in the tour";
        std::set<std::string> own, underTexts;
        for (const TextSeen& t : quiet->texts) own.insert(t.text);
        for (const TextSeen& t : under->texts) underTexts.insert(t.text);
        for (const char* s : {p.under, p.page})
            if (!g_layout.statusLines[s].empty()) underTexts.insert(g_layout.statusLines[s]);
        std::vector<std::string> leaks;
        for (const TextSeen& t : page->texts)
            if (underTexts.count(t.text) && !own.count(t.text))
                leaks.push_back("\"" + t.text + "\", left set by " + std::string(p.under));
        leaks = known.Unknown(p.page, leaks);
        EXPECT_TRUE(leaks.empty()) << p.page << ": " << leaks.size() << " texts of the screen under it:" << Lines(leaks);
    }
}

TEST_F(ScreenLayoutTest, NoControlCoversATextOrAnotherControl) {
    ExpectNone("controls", "controls over texts or controls", &ScreenLayout::underControls);
}

// At a list's end, where no scrolling brings a row clear of what lies over the list,
// neither a control nor a picture drawn over the list (the plate a button stands on)
// covers what a row shows: its medal, its icon. A row's plain backdrop may run under.
TEST_F(ScreenLayoutTest, AtAListsEndNothingCoversWhatARowShows) {
    KnownFaults known("rows");
    for (const char* name : kivtest::ListsAtTheirEnd()) {
        const ScreenLayout* s = Screen(name);
        ASSERT_TRUE(s) << name << " is not in the tour";
        const std::vector<std::string> found = known.Unknown(s->name, s->rowsCovered);
        EXPECT_TRUE(found.empty()) << s->name << ": " << found.size() << " rows' details covered:" << Lines(found);
    }
}

TEST_F(ScreenLayoutTest, AFieldNotTypedIntoShowsTheStartOfItsText) {
    ExpectNone("fieldstart", "fields showing the end of a text not typed", &ScreenLayout::fieldEnds);
}

TEST_F(ScreenLayoutTest, EveryTextLiesInsideThePlateBoxOrFieldDrawnForIt) {
    ExpectNone("boxes", "texts outside their plates, boxes or fields", &ScreenLayout::outsideBoxes);
}

TEST_F(ScreenLayoutTest, NoTextIsMadeOfPunctuationAlone) {
    ExpectNone("punctuation", "texts of punctuation alone", &ScreenLayout::punctuationOnly);
}

TEST_F(ScreenLayoutTest, EveryControlLiesWholeOnTheScreen) {
    ExpectNone("offscreen", "controls not whole on the screen", &ScreenLayout::offScreen);
}

TEST_F(ScreenLayoutTest, ATitleMeantToBeCentredIsCentredOnItsBox) {
    ExpectNone("centred", "texts off the middle of their boxes", &ScreenLayout::offCentre);
}

// Words against what lies under them: the game's texts against the plate they are written
// on, and the words a picture carries against the ground beside them.
TEST_F(ScreenLayoutTest, EveryWordStandsOutFromWhatLiesUnderIt) {
    ExpectNone("contrast", "words that do not stand out from what lies under them", &ScreenLayout::lowContrast);
}

// Titles (a dialog's topmost centred text), button labels and field texts: each role in one
// font across all the dialogs.
TEST_F(ScreenLayoutTest, OneRoleHasOneFontAcrossTheDialogs) {
    KnownFaults known("fonts");
    std::map<std::string, std::map<std::string, std::vector<std::string>>> fonts;  // role -> font -> screens
    for (const ScreenLayout& s : g_layout.screens) {
        if (!s.dialog) continue;
        const TextSeen* title = nullptr;
        for (const TextSeen& t : s.texts) {
            if (t.role == TextSeen::ButtonLabel) fonts["buttons"][t.fontName].push_back(s.name);
            else if (t.role == TextSeen::FieldText) fonts["fields"][t.fontName].push_back(s.name);
            else if (t.centred && (!title || t.ink.top < title->ink.top)) title = &t;
        }
        if (title) fonts["titles"][title->fontName].push_back(s.name);
    }
    ASSERT_TRUE(fonts.count("buttons") && fonts.count("titles")) << "the tour shows no dialog with a title and a button";
    for (auto& [role, byFont] : fonts) {
        if (byFont.size() < 2) continue;
        // The font most screens use is the role's; every other one is a finding of its screens.
        auto most = byFont.begin();
        for (auto f = byFont.begin(); f != byFont.end(); ++f)
            if (f->second.size() > most->second.size()) most = f;
        std::map<std::string, std::vector<std::string>> byScreen;
        for (const auto& [font, screens] : byFont)
            if (font != most->first)
                for (const std::string& s : screens)
                    byScreen[s].push_back(role + " in " + font + ", not " + most->first);
        for (auto& [screen, found] : byScreen) {
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            const std::vector<std::string> left = known.Unknown(screen, found);
            EXPECT_TRUE(left.empty()) << screen << ": " << Lines(left);
        }
    }
}

// A number's format: the currency mark and the space after it, and whether thousands
// are grouped (told only by a number of four digits or more).
struct NumberFormat {
    std::string currency;  // "$", "$ " or "" (no mark)
    int grouped;           // 1 grouped, 0 not, -1 not told
    int decimals;          // digits after the point
};

// Each number of a text: digits (grouped by commas between digits), with the currency
// mark and the space after it that come before it.
std::vector<std::pair<std::string, NumberFormat>> NumbersIn(const std::string& text) {
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::vector<std::pair<std::string, NumberFormat>> found;
    for (size_t i = 0; i < text.size();) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (digit(end) || (text[end] == ',' && digit(end + 1) && end > i)) ++end;
        NumberFormat f{"", -1, 0};
        size_t whole = end;
        if (end < text.size() && text[end] == '.' && digit(end + 1)) {
            for (++end; digit(end); ++end) ++f.decimals;
        }
        if (i >= 1 && text[i - 1] == '$') f.currency = "$";
        else if (i >= 2 && text[i - 1] == ' ' && text[i - 2] == '$') f.currency = "$ ";
        const std::string digits = text.substr(i, end - i);
        if (digits.find(',') != std::string::npos) f.grouped = 1;
        else f.grouped = whole - i >= 4 ? 0 : -1;
        found.push_back({f.currency + digits, f});
        i = end;
    }
    return found;
}

// Money is written one way on a screen ("$ 70" or "$70", never both), and so are
// thousands ("1,200" or "1200") and sums of money ("210" or "210.00": a screen that
// shows cents shows them on every sum).
TEST_F(ScreenLayoutTest, NumbersOnOneScreenShareOneFormat) {
    KnownFaults known("numbers");
    for (const ScreenLayout& s : g_layout.screens) {
        std::map<std::string, std::vector<std::string>> currency, grouping, decimals;  // format -> tokens
        bool cents = false;
        for (const TextSeen& t : s.texts)
            for (const auto& [token, f] : NumbersIn(t.text)) cents = cents || f.decimals == 2;
        for (const TextSeen& t : s.texts)
            for (const auto& [token, f] : NumbersIn(t.text)) {
                if (!f.currency.empty()) currency["\"" + f.currency + "\""].push_back(token);
                if (f.grouped >= 0) grouping[f.grouped ? "grouped" : "ungrouped"].push_back(token);
                // A count (7 days, 3 items) is no sum: only numbers of two digits or more.
                if (cents && (f.decimals > 0 || token.size() - f.currency.size() >= 2))
                    decimals[std::to_string(f.decimals) + " decimals"].push_back(token);
            }
        std::vector<std::string> found;
        for (const auto* formats : {&currency, &grouping, &decimals}) {
            if (formats->size() < 2) continue;
            std::string line;
            for (const auto& [format, tokens] : *formats) {
                line += (line.empty() ? "" : "; ") + format + ":";
                for (const std::string& t : tokens) line += " \"" + t + "\"";
            }
            found.push_back(line);
        }
        found = known.Unknown(s.name, found);
        EXPECT_TRUE(found.empty()) << s.name << ": numbers in more than one format:" << Lines(found);
    }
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
