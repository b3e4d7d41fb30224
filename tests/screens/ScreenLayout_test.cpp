// Faults a player can point at on any screen, judged from what each screen draws (the
// recorder hears every command: text, picture, fill, line and outline; see LayoutRecorder.h),
// each kind by a rule of its own (tests/screens/layout/): a text cut short of its string,
// a button drawing off its rectangle or a picture off the box it is held in (and over
// another box's), a text drawn over another, a dialog's answers in
// other colours than every other dialog's, a page showing a text of the screen under it, a
// control over a text or another control, a line through a text, a text leaving the plate,
// box or field drawn for it, a text of punctuation alone, a control or a dialog's frame not
// whole on the screen, a centred title off the middle of its box, things drawn apart too close to each
// other or to the window's edge, one role in several fonts across the dialogs, numbers on
// one screen in several formats, and words that do not stand out from what lies under
// them; a control off its dialog's frame, a caret off its field, a picture off the card it
// is set on, a frame off the middle of what it frames, one quantity written two ways
// across the screens; a value out of line with its column, a control nearer another's label
// than its own or off its row's pitch, a text partly on a picture, and a picture cut short
// by the clip of what holds it, and a text hidden by a picture or fill drawn after it. Plates, frames and button faces are measured by the opaque pixels of their
// pictures, and texts by their glyphs' ink.
//
// One tour of the screens (ScreenTour.h) is recorded for the suite; each rule is a test
// over all of it, each screen failing on its own line. The rules are shown on small
// drawings of each fault first. Faults being mended are listed, word for word, in
// KnownLayoutFaults.h. KIV_LAYOUT_PLANT=<rule> plants a fault of that rule on one screen
// of the tour, to watch the rule fail on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/kivButton.h"
#include "engine/kivDrawCommand.h"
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
#include "tests/support/KeptState.h"

namespace {

using kivtest::ButtonSeen;
using kivtest::LayoutRecorder;
using kivtest::ScreenLayout;
using kivtest::Quoted;
using kivtest::TextSeen;

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// ---- the recorder's rules on small drawings -----------------------------------------------

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// What a control draws, as the engine's controls draw it: each command says what it is.
kivDrawTag Tag(kivDrawRole role, const kivRect& box) {
    kivDrawTag tag;
    tag.role = role;
    tag.box = box;
    return tag;
}

kivDrawCommand PictureAt(kivImage* image, int x, int y) {
    kivDrawCommand c;
    c.kind = kivDrawCall::Kind::Picture;
    c.surface = image->GetSurface();
    c.source = {0, 0, image->GetWidth(), image->GetHeight()};
    c.x = x;
    c.y = y;
    return c;
}

// A drawing, and whether a rule finds a fault in it.
struct RuleCase {
    const char* name;
    std::function<void()> draw;
    bool found;
};

class LayoutRulesTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(200, 100, "layout", true, 32);
        // Rules that were never shown a drawing have judged nothing: no screen is a failure.
        ASSERT_NE(screen, nullptr) << "no screen to draw on: " << kivScreen::GetOpenError();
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

    // Each drawing judged on its own: the rule finds a fault in those that have one.
    void ExpectFound(const char* rule, const std::vector<RuleCase>& cases) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            const ScreenLayout layout = Judge(c.draw);
            EXPECT_EQ(!layout.Found(rule).empty(), c.found) << Lines(layout.Found(rule));
        }
    }

    // A button's face (the block, or `face`) at (x, y) of the button `box`.
    void Face(const kivRect& box, int x, int y, kivImage* face = nullptr) {
        kivDrawCommand c = PictureAt(face ? face : block.get(), x, y);
        c.tag = Tag(kivDrawRole::ButtonFace, box);
        screen->Submit(c);
    }
    void Label(const kivRect& box, const char* text, int x, int y) { Tagged(text, x, y, Tag(kivDrawRole::ButtonLabel, box)); }
    void Tagged(const char* text, int x, int y, const kivDrawTag& tag) {
        kivDrawCommand c = screen->TextCommand(text, x, y, kWhite, &font);
        c.tag = tag;
        screen->Submit(c);
    }

    // A ring 30 by 30 with a see-through 20 by 20 window at (5, 5).
    static std::unique_ptr<kivImage> Ring() {
        auto ring = std::make_unique<kivImage>(30, 30, true);
        SDL_Surface* s = ring->GetSurface()->GetSdlSurface();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 150, 60, 255));
        SDL_Rect window{5, 5, 20, 20};
        SDL_FillRect(s, &window, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        return ring;
    }

    kivScreen* screen = nullptr;
    std::unique_ptr<kivImage> block;
    std::unique_ptr<kivImage> plate;
};

TEST_F(LayoutRulesTest, ATextIsCutShortByAFieldOrAClipButNotAtAListsEnds) {
    ExpectFound("cut", {
        {"whole", [&] { screen->DrawText("abc", 10, 10, kWhite, &font); }, false},
        {"past the clip's side",
         [&] {
             screen->SetClipRect(0, 0, 25, 100);
             screen->DrawText("abc", 10, 10, kWhite, &font);
         },
         true},
        {"off the screen", [&] { screen->DrawText("abc", 180, 10, kWhite, &font); }, true},
        {"below the screen", [&] { screen->DrawText("abc", 10, 90, kWhite, &font); }, true},
        {"a row past its list's top",
         [&] {
             screen->SetClipRect(0, 20, 200, 100);
             screen->DrawText("abc", 10, 10, kWhite, &font);
         },
         false},
        {"a row past its list's side",
         [&] {
             screen->SetClipRect(0, 20, 25, 100);
             screen->DrawText("abc", 10, 30, kWhite, &font);
         },
         true},
    });

    // A field too narrow for the text it was given, which shows the text's start.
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
    field.Draw();
    recorder.Record({}, [&] { field.Draw(); });
    const ScreenLayout layout = recorder.Finish();
    EXPECT_EQ(layout.Found("cut"), std::vector<std::string>{"a field shows \"abc\" of \"abcdef\""});
    page.RemoveChild(&field);
}

TEST_F(LayoutRulesTest, WhatAButtonDrawsStaysOnItsRectangle) {
    const kivRect box{10, 10, 50, 30};
    ExpectFound("frames", {
        {"a face and label on it",
         [&] {
             Face(box, 10, 10);
             Label(box, "ab", 15, 10);
         },
         false},
        {"a face below and right of it", [&] { Face(box, 30, 20); }, true},
        {"a label past it", [&] { Label(box, "abcde", 10, 10); }, true},
    });
}

// Pictures held in a box, as the album holds its pieces to the case's glass and the tree a
// person's frame to its place: the block is 40 by 20.
TEST_F(LayoutRulesTest, AHeldPictureLiesWholeInItsBoxAndNoneOverlapsAnotherBoxs) {
    const auto held = [&](const kivRect& box, int x, int y) {
        const kivPicturesHeldIn in(screen, box);
        screen->DrawImage(block.get(), x, y);
    };
    ExpectFound("frames", {
        {"a picture in its box", [&] { held({10, 10, 50, 30}, 10, 10); }, false},
        {"a picture 3 px over its box's edge", [&] { held({10, 10, 50, 30}, 10, 13); }, true},
        {"a picture held in no box, anywhere", [&] { screen->DrawImage(block.get(), 150, 70); }, false},
        {"two boxes side by side", [&] { held({10, 10, 50, 30}, 10, 10); held({50, 10, 90, 30}, 50, 10); }, false},
        {"the pictures of two boxes overlapping",
         [&] {
             held({10, 10, 50, 30}, 10, 10);
             held({45, 10, 85, 30}, 45, 10);
         },
         true},
        {"two pictures of one box overlapping, a pin on its piece",
         [&] {
             const kivPicturesHeldIn in(screen, {0, 0, 100, 60});
             screen->DrawImage(block.get(), 10, 10);
             screen->DrawImage(block.get(), 20, 15);
         },
         false},
    });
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
        EXPECT_EQ(!layout.Found("over").empty(), c.over) << Lines(layout.Found("over"));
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
    const kivRect box{10, 10, 50, 30};
    ExpectFound("controls", {
        {"a button with its label",
         [&] {
             Face(box, 10, 10);
             Label(box, "ab", 15, 10);
         },
         false},
        {"a button beside a text",
         [&] {
             screen->DrawText("ab", 100, 10, kWhite, &font);
             Face(box, 10, 10);
         },
         false},
        {"a button over a text",
         [&] {
             screen->DrawText("ab", 15, 15, kWhite, &font);
             Face(box, 10, 10);
         },
         true},
        {"a text drawn over a button",
         [&] {
             Face(box, 10, 10);
             screen->DrawText("ab", 15, 15, kWhite, &font);
         },
         true},
        {"a button over an empty field",
         [&] {
             Tagged("", 10, 10, Tag(kivDrawRole::FieldText, {10, 10, 60, 30}));
             Face({40, 20, 80, 40}, 40, 20);
         },
         true},
    });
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
    // The panel as a row of a list that ends at `bottom`, at (x, y).
    void Row(int x, int y, int bottom = 90) {
        screen->SetClipRect(0, 0, 200, bottom);
        screen->DrawImage(panel.get(), x, y);
        screen->ResetClipRect();
    }
    std::unique_ptr<kivImage> panel;
};

TEST_F(RowPictureTest, NothingDrawnOverAListCoversWhatItsRowsShow) {
    ExpectFound("rows", {
        {"a plate beside the row", [&] { Row(10, 10); screen->DrawImage(block.get(), 100, 10); }, false},
        {"a plate over the row's plain end", [&] { Row(10, 10); screen->DrawImage(block.get(), 36, 10); }, false},
        {"a plate over the row's mark", [&] { Row(10, 10); screen->DrawImage(block.get(), 20, 18); }, true},
        {"a button over the row's mark",
         [&] {
             Row(10, 10);
             Face({20, 18, 60, 38}, 20, 18);
         },
         true},
        {"a row drawn over a plate", [&] { screen->DrawImage(block.get(), 20, 18); Row(10, 10); }, false},
        {"the mark cut off by the list's clip",
         [&] {
             Row(10, 10, 17);
             screen->DrawImage(block.get(), 20, 18);
         },
         false},
    });
}

TEST_F(LayoutRulesTest, AFieldNotTypedIntoShowsTheStartOfItsText) {
    const std::string whole = "abcdefgh";
    const auto fieldShows = [&](int first, bool typed) {
        return [&, first, typed] {
            kivDrawTag tag = Tag(kivDrawRole::FieldText, {10, 10, 60, 40});
            tag.whole = whole.c_str();
            tag.first = first;
            tag.typed = typed;
            Tagged(whole.substr(static_cast<size_t>(first), 4).c_str(), 10, 10, tag);
        };
    };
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
        const ScreenLayout layout = Judge(fieldShows(c.first, c.typed));
        EXPECT_EQ(!layout.Found("fieldstart").empty(), c.found) << Lines(layout.Found("fieldstart"));
    }
    EXPECT_EQ(Judge(fieldShows(4, false)).Found("fieldstart"),
              std::vector<std::string>{"a field not typed into shows \"efgh\" from letter 5 of \"abcdefgh\": its start is cut off"});
}

TEST_F(LayoutRulesTest, ATextLiesInsideItsFieldAndThePlateUnderIt) {
    ExpectFound("boxes", {
        {"a text in its field", [&] { Tagged("ab", 12, 12, Tag(kivDrawRole::FieldText, {10, 10, 100, 40})); }, false},
        {"a text past its field", [&] { Tagged("abcd", 12, 12, Tag(kivDrawRole::FieldText, {10, 10, 30, 40})); }, true},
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
    });
}

TEST_F(LayoutRulesTest, ATextOrALineOfPunctuationAloneIsFound) {
    ExpectFound("punctuation", {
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
    });
}

TEST_F(LayoutRulesTest, AControlLiesWholeOnTheScreen) {
    const auto buttonAt = [&](int x, int y) { return [this, x, y] { Face({x, y, x + 40, y + 20}, x, y); }; };
    EXPECT_TRUE(Judge(buttonAt(150, 70)).Found("offscreen").empty());
    EXPECT_EQ(Judge(buttonAt(170, 70)).Found("offscreen").size(), 1u) << "past the right edge";
    EXPECT_EQ(Judge(buttonAt(10, -5)).Found("offscreen").size(), 1u) << "above the top";
}

// A dialog's frame is the opaque pixels of its first picture's cells: here the plate, 60 by
// 30, twice, and a button well inside it.
TEST_F(LayoutRulesTest, ADialogsFrameLiesWholeOnTheScreen) {
    const auto dialogAt = [&](int top) {
        return [this, top] {
            screen->DrawImage(plate.get(), 20, top);
            screen->DrawImage(plate.get(), 80, top);
            Face({60, top + 25, 100, top + 45}, 60, top + 25);
        };
    };
    const auto nothingUnder = [] {};
    EXPECT_TRUE(Judge(dialogAt(10), nothingUnder).Found("offscreen").empty());
    EXPECT_EQ(Judge(dialogAt(-20), nothingUnder).Found("offscreen"),
              std::vector<std::string>{"the dialog's frame at (20, -20)-(140, 10) is not whole on the screen (0, 0)-(200, 100)"})
        << "its top 20 px above the screen, its button on it";
    EXPECT_TRUE(Judge(dialogAt(-20)).Found("offscreen").empty()) << "a page's pictures are no dialog's frame";
}

// A dialog's frame is the opaque pixels of its first picture's cells: here the plate, 60 by 30.
TEST_F(LayoutRulesTest, AControlLiesWholeInsideItsDialogsFrame) {
    const auto dialogWithButtonAt = [&](int x) {
        return [this, x] {
            screen->DrawImage(plate.get(), 20, 10);
            screen->DrawImage(plate.get(), 80, 10);
            Face({x, 15, x + 40, 35}, x, 15);
        };
    };
    const auto nothingUnder = [] {};
    EXPECT_TRUE(Judge(dialogWithButtonAt(95), nothingUnder).Found("indialog").empty()) << "at its right edge, inside";
    EXPECT_EQ(Judge(dialogWithButtonAt(107), nothingUnder).Found("indialog").size(), 1u) << "12 px past its right edge";
    EXPECT_TRUE(Judge(dialogWithButtonAt(107)).Found("indialog").empty()) << "a page has no frame of a dialog";
}

TEST_F(LayoutRulesTest, AFieldsCaretLiesInItsField) {
    const auto fieldWithCaret = [&](int top, int bottom) {
        return [this, top, bottom] {
            const kivDrawTag field = Tag(kivDrawRole::FieldText, {30, 15, 80, 35});
            Tagged("ab", 30, 15, field);
            kivDrawCommand caret = kivScreen::LineCommand(49, top, 49, bottom, kWhite);
            caret.tag = field;
            screen->Submit(caret);
        };
    };
    ExpectFound("caret", {
        {"in its field", fieldWithCaret(15, 34), false},
        {"4 px below its field", fieldWithCaret(19, 38), true},
    });
}

// A picture set on a plate, as a row's picture on its card: the block is 40 by 20, the plate 60 by 30.
TEST_F(LayoutRulesTest, APictureSetOnAPlateLiesWholeOnIt) {
    const auto onPlate = [&](int x, int y) {
        return [this, x, y] {
            screen->DrawImage(plate.get(), 10, 10);
            screen->DrawImage(block.get(), x, y);
        };
    };
    ExpectFound("inplace", {
        {"on the plate", onPlate(20, 15), false},
        {"4 px past the plate's right edge", onPlate(34, 15), true},
        {"4 px past the plate's right edge, cut there by the list's clip",
         [&] {
             screen->SetClipRect(0, 0, 70, 100);
             onPlate(34, 15)();
         },
         false},
        {"beside the plate", onPlate(100, 15), false},
    });
}

// Texts of the test font (10 pixels a letter, 20 high) in rows 25 apart.
TEST_F(LayoutRulesTest, ValuesOfOneColumnStandInLine) {
    const uint32_t red = kivPackColour(200, 40, 40, 255);
    const auto rows = [&](int x0, int x1, int x2, uint32_t third = kWhite) {
        return [=, this] {
            screen->DrawText("ab", x0, 5, kWhite, &font);
            screen->DrawText("abc", x1, 30, kWhite, &font);
            screen->DrawText("a", x2, 55, third, &font);
        };
    };
    const auto right = [&](int last) {
        return [=, this] {
            screen->DrawTextRight("ab", 100, 5, kWhite, &font);
            screen->DrawTextRight("abcd", 100, 30, kWhite, &font);
            screen->DrawTextRight("abc", last, 55, kWhite, &font);
        };
    };
    const auto centred = [&](int last) {
        return [=, this] {
            screen->DrawTextCentred("ab", 100, 5, kWhite, &font);
            screen->DrawTextCentred("abcd", 100, 30, kWhite, &font);
            screen->DrawTextCentred("abc", last, 55, kWhite, &font);
        };
    };
    ExpectFound("columns", {
        {"three values from one x", rows(20, 20, 20), false},
        {"a value 8 px right of its column", rows(20, 20, 28), true},
        {"a value 2 px left of its column", rows(20, 18, 20), true},
        {"a lone value 22 px right of its column", rows(20, 20, 42), true},
        {"a lone value 30 px right: a column of its own", rows(20, 20, 50), false},
        {"a value 8 px right in another colour", rows(20, 20, 28, red), false},
        {"labels ending at one x", right(100), false},
        {"a label ending 3 px short of the others", right(97), true},
        {"titles centred on one x", centred(100), false},
        {"a title centred 4 px right of the others", centred(104), true},
        {"copies of one text, and a longer one ending near them",
         [&] {
             screen->DrawText("ab", 20, 5, kWhite, &font);
             screen->DrawText("ab", 20, 30, kWhite, &font);
             screen->DrawText("abcd", 3, 55, kWhite, &font);
         },
         false},
    });
    EXPECT_EQ(Judge(rows(20, 20, 28)).Found("columns"),
              std::vector<std::string>{"\"a\" at (28, 55)-(38, 75) start at x 28, 8 px off the column of \"ab\", \"abc\" at x 20"});
}

// Four rows 20 apart: the first and last from x 20, the two between from `a` and `b`. Near
// its column a text alone belongs to it; a block of rows may be an indent.
TEST_F(LayoutRulesTest, ALoneValueNearItsColumnIsOutOfLineWhereABlockIsAnIndent) {
    const auto four = [&](int a, int b, int last = 20) {
        return [=, this] {
            screen->DrawText("ab", 20, 2, kWhite, &font);
            screen->DrawText("abc", a, 24, kWhite, &font);
            screen->DrawText("a", b, 46, kWhite, &font);
            screen->DrawText("abcd", last, 68, kWhite, &font);
        };
    };
    ExpectFound("columns", {
        {"all four from one x", four(20, 20), false},
        {"the third 14 px right, between the column's rows", four(20, 34), true},
        {"the third 24 px right", four(20, 44), true},
        {"the third 15 px right, its middle by chance on the last's", four(20, 35), true},
        {"the third 26 px right: a column of its own", four(20, 46), false},
        {"the middle two 14 px right: an indent", four(34, 34), false},
        {"the middle two 24 px right: an indent", four(44, 44), false},
        {"the second and the last 14 px right, taking turns with the column's rows", four(34, 20, 34), true},
        {"the last 14 px right", four(20, 20, 34), true},
        {"the last three 14 px right: a heading over its indent", four(34, 34, 34), false},
        {"the middle two 14 px right, the last 40 px right: an indent, then a second column", four(34, 34, 60), false},
    });
    EXPECT_EQ(Judge(four(20, 34)).Found("columns"),
              std::vector<std::string>{"\"a\" at (34, 46)-(44, 66) start at x 34, 14 px off the column of \"ab\", \"abc\", \"abcd\" at x 20"});
}

// Buttons of the block's size, 40 by 20, at a pitch of 60, each with a letter for its label.
TEST_F(LayoutRulesTest, InARowOfControlsEachStandsNearestItsOwnLabelAtOnePitch) {
    const auto row = [&](std::array<int, 3> buttons, std::array<int, 3> labels, int labelY) {
        return [=, this] {
            for (int x : buttons) Face({x, 20, x + 40, 40}, x, 20);
            const char* letters[] = {"a", "b", "c"};
            for (int i = 0; i < 3; ++i) screen->DrawText(letters[i], labels[static_cast<size_t>(i)], labelY, kWhite, &font);
        };
    };
    ExpectFound("labels", {
        {"each label just left of its button", row({20, 80, 140}, {8, 68, 128}, 20), false},
        {"each label under its button", row({20, 80, 140}, {35, 95, 155}, 45), false},
        {"the middle button 16 px right, beside the last label", row({20, 96, 140}, {8, 68, 128}, 20), true},
        {"the middle button 4 px right, nearer its own label", row({20, 84, 140}, {35, 95, 155}, 45), true},
        {"the last label 6 px right of its pitch", row({20, 80, 140}, {35, 95, 161}, 45), true},
        {"labels far from the row", row({20, 80, 140}, {35, 95, 155}, 85), false},
    });
    const std::vector<std::string> found = Judge(row({20, 96, 140}, {8, 68, 128}, 20)).Found("labels");
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found.front().find("stands 0 px from \"c\""), std::string::npos) << Lines(found);
}

// The plate, 60 by 30 at (10, 10), and the block, 40 by 20.
TEST_F(LayoutRulesTest, ATextLiesWhollyOnAPictureOrWhollyOffIt) {
    const auto onPlate = [&](int x, int y) {
        return [this, x, y] {
            screen->DrawImage(plate.get(), 10, 10);
            screen->DrawText("ab", x, y, kWhite, &font);
        };
    };
    ExpectFound("partlyon", {
        {"on the plate", onPlate(20, 15), false},
        {"under the plate", onPlate(20, 45), false},
        {"its top 4 px on the plate above it", onPlate(20, 36), true},
        {"its middle on the plate, its foot off it", onPlate(20, 25), true},
        {"across two tiles of one backdrop",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->DrawImage(plate.get(), 70, 10);
             screen->DrawText("abcd", 50, 15, kWhite, &font);
         },
         false},
        {"half on the block set on the plate",
         [&] {
             screen->DrawImage(plate.get(), 10, 10);
             screen->DrawImage(block.get(), 40, 10);
             screen->DrawText("ab", 30, 15, kWhite, &font);
         },
         true},
    });
}

// A picture under a clip on what holds it: the plate, 60 by 30 at (10, 10), holding the
// block, 40 by 20 at (20, 15); and a ring with a 20 by 20 window at (55, 35) holding the
// block at (45, 35), wider than the window.
TEST_F(LayoutRulesTest, APictureIsNotCutShortByTheClipOfWhatHoldsIt) {
    const auto ring = Ring();
    const auto onPlate = [&](const kivRect& clip, bool plateClipped) {
        return [=, this] {
            if (plateClipped) screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            screen->DrawImage(plate.get(), 10, 10);
            screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            screen->DrawImage(block.get(), 20, 15);
        };
    };
    const auto inRing = [&](const kivRect& clip) {
        return [=, &ring, this] {
            screen->DrawImage(ring.get(), 50, 30);
            screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            screen->DrawImage(block.get(), 45, 35);
        };
    };
    ExpectFound("holdercut", {
        {"on its plate, cut at the plate's middle", onPlate({0, 0, 200, 25}, false), true},
        {"a list's row, its plate cut there too", onPlate({0, 0, 200, 25}, true), false},
        {"cut at the ring's window", inRing({55, 35, 75, 55}), false},
        {"cut 5 px short of the foot of the ring's window", inRing({55, 35, 75, 50}), true},
        {"cut with no holder",
         [&] {
             screen->SetClipRect(0, 0, 200, 25);
             screen->DrawImage(block.get(), 20, 15);
         },
         false},
    });
}

// The test font's letters are solid 10 by 20 blocks: "ab" at (40, 10) inks (40, 10)-(60, 30);
// the block is 40 by 20. A ring 30 by 30 with a see-through 20 by 20 window at (5, 5).
TEST_F(LayoutRulesTest, ATextIsNotHiddenByWhatIsDrawnAfterIt) {
    const auto ring = Ring();
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::function<void()> under;
        bool hidden;
    };
    const auto text = [&](int x) { return [=, this] { screen->DrawText("ab", x, 10, kWhite, &font); }; };
    const auto then = [](std::function<void()> a, std::function<void()> b) {
        return [=] {
            a();
            b();
        };
    };
    const auto blockAt = [&](int x) { return [=, this] { screen->DrawImage(block.get(), x, 10); }; };
    const auto inList = [&](std::function<void()> draw) {
        return [=, this] {
            screen->SetClipRect(0, 0, 200, 90);
            draw();
            screen->ResetClipRect();
        };
    };
    const Case cases[] = {
        {"a picture drawn after it, beside it", then(text(50), blockAt(5)), {}, false},
        {"a picture drawn after it over its first 5 px", then(text(40), blockAt(5)), {}, true},
        {"a picture drawn after it over all of it", then(text(10), blockAt(5)), {}, true},
        {"a picture drawn before it, under it", then(blockAt(5), text(40)), {}, false},
        {"a ring drawn after it, the text in its see-through window",
         then([&] { screen->DrawText("a", 60, 15, kWhite, &font); }, [&] { screen->DrawImage(ring.get(), 50, 10); }),
         {}, false},
        {"a ring drawn after it over its first 5 px",
         then([&] { screen->DrawText("a", 45, 15, kWhite, &font); }, [&] { screen->DrawImage(ring.get(), 20, 10); }),
         {}, true},
        {"a fill of 0.6 drawn after it",
         then(text(40), [&] { screen->FillRect({0, 0, 45, 100}, 0.0f, 0.0f, 0.0f, 0.6f); }), {}, true},
        {"a veil of 0.25 drawn after it over the whole screen",
         then(text(40), [&] { screen->FillRect({0, 0, 200, 100}, 0.0f, 0.0f, 0.0f, 0.25f); }), {}, false},
        {"a dialog's box over its scene's text", blockAt(5), text(10), false},
        {"a row's name under a picture the row draws after it", inList(then(text(40), blockAt(5))), {}, true},
        {"a row's name run under a panel standing over the list", then(inList(text(40)), blockAt(5)), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout layout = Judge(c.draw, c.under);
        EXPECT_EQ(!layout.Found("covered").empty(), c.hidden) << Lines(layout.Found("covered"));
    }
    EXPECT_EQ(Judge(then(text(40), blockAt(5))).Found("covered"),
              std::vector<std::string>{"\"ab\" at (40, 10)-(60, 30) is hidden in (40, 10)-(45, 30) by the picture "
                                       "Block.bmp at (5, 10)-(45, 30), drawn after it: 100 of its 400 pixels"});
}

// A ring with a 20 by 20 window at (5, 5), and a 20 by 20 picture in it.
TEST_F(LayoutRulesTest, AFrameStandsCentredOnWhatItFrames) {
    const auto ring = Ring();
    kivtest::WriteSolidBmp(root + "/images/Portrait.bmp", 20, 20, 0x604020);
    kivImage portrait("Portrait.bmp");
    const auto framedAt = [&](int frameX, int frameY) {
        return [&, frameX, frameY] {
            screen->DrawImage(ring.get(), frameX, frameY);
            screen->DrawImage(&portrait, 55, 35);
        };
    };
    ExpectFound("framed", {
        {"on its portrait", framedAt(50, 30), false},
        {"a pixel off", framedAt(51, 30), false},
        {"4 px off its portrait", framedAt(54, 30), true},
        {"4 px high", framedAt(50, 26), true},
    });
    // A plate held in its place, as a person's frame in the tree is, frames what is drawn on it.
    const auto onHeldPlate = [&](int x) {
        return [this, x] {
            {
                const kivPicturesHeldIn place(screen, {0, 0, 100, 60});
                screen->DrawImage(plate.get(), 10, 10);
            }
            screen->DrawImage(block.get(), x, 15);
        };
    };
    ExpectFound("framed", {
        {"a picture in the middle of the held plate", onHeldPlate(20), false},
        {"a picture 4 px right of the held plate's middle", onHeldPlate(24), true},
    });
}

// One recorder hears screens one after another, as the tour's does: the first price sets
// how prices are written.
TEST_F(LayoutRulesTest, AQuantityIsWrittenAsTheScreensBeforeWroteIt) {
    struct Case {
        const char* name;
        const char* later;
        bool found;
    };
    const Case cases[] = {
        {"a price in whole coins again", "Price: 120", false},
        {"a price with cents", "70.00", true},
        {"a sum with a currency mark", "$ 70", true},
        {"a percentage", "Rate: 2.5%", false},
        {"a count", "3 items", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutRecorder recorder;
        for (const char* text : {"Price: 70", c.later}) {
            recorder.Begin(text);
            recorder.Record({}, [&] { screen->DrawText(text, 10, 10, kWhite, &font); });
            const ScreenLayout layout = recorder.Finish();
            if (text == c.later) {
                EXPECT_EQ(!layout.Found("quantities").empty(), c.found) << Lines(layout.Found("quantities"));
            }
        }
    }
}

TEST_F(LayoutRulesTest, ACentredTextIsCentredOnItsBoxOrThePlateUnderIt) {
    const int w = font.GetTextWidth("abc", 1.0f);
    const kivDrawTag title = Tag(kivDrawRole::Centred, {20, 10, 120, 30});
    ExpectFound("centred", {
        {"on its box", [&] { Tagged("abc", 70 - w / 2, 10, title); }, false},
        {"to the left of its box", [&] { Tagged("abc", 22, 10, title); }, true},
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
    });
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
        EXPECT_EQ(!layout.Found("boxes").empty(), c.crowded) << Lines(layout.Found("boxes"));
        EXPECT_EQ(!layout.Found("lines").empty(), c.lined) << Lines(layout.Found("lines"));
        EXPECT_EQ(!layout.Found("contrast").empty(), c.dim) << Lines(layout.Found("contrast"));
    }
}

// Every line and outline is heard as it is drawn: one through a text is found whether it
// comes before the text or after it, and no rule is told of lines apart from the others.
TEST_F(LayoutRulesTest, ALineThroughATextIsFoundWhetherDrawnBeforeOrAfterIt) {
    const uint32_t red = kivPackColour(200, 40, 40, 255);
    const auto text = [&] { screen->DrawText("ab", 30, 15, kWhite, &font); };
    ExpectFound("lines", {
        {"a line drawn before it", [&] { screen->DrawLineColour(20, 25, 60, 25, red); text(); }, true},
        {"a line drawn after it", [&] { text(); screen->DrawLineColour(20, 25, 60, 25, red); }, true},
        {"an outline drawn after it, across it", [&] { text(); screen->DrawRectOutline({40, 5, 90, 50}, red); }, true},
        {"an outline round it", [&] { text(); screen->DrawRectOutline({20, 5, 70, 45}, red); }, false},
        {"a line under it", [&] { text(); screen->DrawLineColour(20, 40, 60, 40, red); }, false},
        {"a field's caret after its text",
         [&] {
             const kivDrawTag field = Tag(kivDrawRole::FieldText, {30, 15, 80, 35});
             Tagged("ab", 30, 15, field);
             kivDrawCommand caret = kivScreen::LineCommand(49, 15, 49, 35, kWhite);
             caret.tag = field;
             screen->Submit(caret);
         },
         false},
    });
}

// Things drawn apart keep 2 pixels clear between them; a thing on its plate or a label on
// its face stands as close as it likes; lines that touch are one chart.
TEST_F(LayoutRulesTest, ThingsDrawnApartKeepTwoPixelsClearBetweenThem) {
    const auto button = [&](int x, int y) { Face({x, y, x + 40, y + 20}, x, y); };
    // A picture at (10, 10) and a text after it at (x, y).
    const auto textBy = [&](kivImage* picture, int x, int y) {
        return [this, picture, x, y] {
            screen->DrawImage(picture, 10, 10);
            screen->DrawText("ab", x, y, kWhite, &font);
        };
    };
    ExpectFound("gap", {
        {"two buttons 2 pixels apart", [&] { button(10, 10); button(52, 10); }, false},
        {"two buttons 1 pixel apart", [&] { button(10, 10); button(51, 10); }, true},
        {"a button under another, touching", [&] { button(10, 10); button(10, 30); }, true},
        {"a text 1 pixel under a plate", textBy(block.get(), 12, 31), true},
        {"a text on its plate, near its edge", textBy(plate.get(), 11, 11), false},
        {"a label on its face",
         [&] {
             Face({10, 10, 50, 30}, 10, 10);
             Label({10, 10, 50, 30}, "ab", 10, 10);
         },
         false},
        {"a button on the row under an outline",
         [&] {
             screen->DrawRectOutline({10, 10, 100, 40}, kWhite);
             button(20, 41);
         },
         true},
        {"a chart's bars on its outline, a button clear of it",
         [&] {
             screen->DrawRectOutline({10, 20, 20, 40}, kWhite);
             screen->DrawRectOutline({20, 25, 30, 40}, kWhite);
             screen->DrawRectOutline({5, 5, 40, 40}, kWhite);
             button(50, 10);
         },
         false},
    });
}

// Copies of one framed picture drawn apart are things of their own: stacked so that their
// rings touch they break the clear space; a backdrop's tiles, joined along their edge, do not.
TEST_F(LayoutRulesTest, CopiesOfOnePictureKeepClearOfEachOther) {
    // A ring's cut: a bar down the middle of a see-through picture, rows `top` to `bottom`.
    const auto framed = [](int top, int bottom) {
        auto image = std::make_unique<kivImage>(30, 20, true);
        SDL_Surface* s = image->GetSurface()->GetSdlSurface();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        SDL_Rect bar{10, static_cast<Sint16>(top), 10, static_cast<Uint16>(bottom - top)};
        SDL_FillRect(s, &bar, SDL_MapRGBA(s->format, 200, 150, 60, 255));
        return image;
    };
    const auto touching = framed(0, 20), apart = framed(1, 19);
    const auto stacked = [&](kivImage* image) {
        return [this, image] {
            screen->DrawImage(image, 10, 10);
            screen->DrawImage(image, 10, 10 + image->GetHeight());
        };
    };
    ExpectFound("gap", {
        {"two frames stacked, touching", stacked(touching.get()), true},
        {"two frames stacked, 2 pixels apart", stacked(apart.get()), false},
        {"a backdrop's tiles", stacked(block.get()), false},
    });
}

// The panels a backdrop carries (the census's, of the villager page) are things of their
// own: a button beside one keeps clear of it, a button on one stands as close as it likes.
TEST_F(LayoutRulesTest, APanelABackdropCarriesKeepsClearOfWhatIsBesideIt) {
    const artgen::CensusPanel& first = artgen::kCensusPanels[0];
    const std::string file = first.file;
    kivtest::WriteSolidBmp(root + "/images/" + file, 1024, 768, 0xE0D0B0);
    kivImage page(file.c_str());
    // The page drawn so that the panel's left edge stands at x 150 of the screen.
    const int x0 = 150 - first.x, y0 = 10 - first.y;
    const auto besidePanel = [&](int x, int y) {
        return [&, x, y] {
            screen->DrawImage(&page, x0, y0);
            Face({x, y, x + 40, y + 20}, x, y);
        };
    };
    ExpectFound("gap", {
        {"a button 2 pixels left of the panel", besidePanel(108, 30), false},
        {"a button 1 pixel left of the panel", besidePanel(109, 30), true},
        {"a button on the panel", besidePanel(155, 30), false},
    });
}

TEST_F(LayoutRulesTest, ALabelStandsInTheMiddleOfItsButtonsFace) {
    const kivRect box{10, 10, 70, 40};
    const auto button = [&](int labelY) {
        return [this, box, labelY] {
            Face(box, 10, 10, plate.get());
            Label(box, "ab", 30, labelY);
        };
    };
    EXPECT_TRUE(Judge(button(15)).Found("centred").empty()) << Lines(Judge(button(15)).Found("centred"));
    EXPECT_EQ(Judge(button(11)).Found("centred").size(), 1u) << "4 pixels high on its face";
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
    EXPECT_TRUE(Judge(dialog(80, false), nothingUnder).Found("centred").empty());
    EXPECT_EQ(Judge(dialog(70, false), nothingUnder).Found("centred").size(), 1u) << "10 pixels left of the frame's middle";
    EXPECT_TRUE(Judge(dialog(70, true), nothingUnder).Found("centred").empty()) << "a text with others on its line is no title";
    EXPECT_TRUE(Judge(dialog(70, false)).Found("centred").empty()) << "a page has no frame of a dialog";
}

TEST_F(LayoutRulesTest, WordsOnAPlateDrawnForThemStandInItsMiddle) {
    ExpectFound("centred", {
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
    });
}

// Words a picture carries of its own (the census's "By age" of the villager page's
// backdrop, dark on the wallpaper) stand out from the ground beside them.
TEST_F(LayoutRulesTest, WordsAPictureCarriesStandOutFromTheirGround) {
    const artgen::CensusWords* byAge = nullptr;
    for (const artgen::CensusWords& w : artgen::kCensusWords)
        if (std::string(w.text) == "By age") byAge = &w;
    ASSERT_NE(byAge, nullptr);
    for (const auto& [ground, dim] : {std::pair{0x1E2B3Eu, true}, std::pair{0xB4ACA4u, false}}) {
        SCOPED_TRACE(dim ? "on navy" : "on a pale ground");
        const std::string file = byAge->file;
        kivtest::WriteSolidBmp(root + "/images/" + file, byAge->x + byAge->w + 10, byAge->y + byAge->h + 10, ground);
        kivImage page(file.c_str());
        const ScreenLayout layout = Judge([&] { screen->DrawImage(&page, 0, 0); });
        EXPECT_EQ(!layout.Found("contrast").empty(), dim) << Lines(layout.Found("contrast"));
    }
}

// A known fault lets pass what it names and nothing else: the texts it shows (quoted) or
// the place it lies (a rectangle), so that the next fault of its kind on its screen fails.
TEST(ScreenLayoutKnownFaults, EachNamesTheTextsOrPlacesItLetsPass) {
    const std::regex text(R"("[^"]+")"), place(R"(\(-?\d+, -?\d+\)-\(-?\d+, -?\d+\))");
    for (const kivtest::KnownLayoutFault& f : kivtest::KnownLayoutFaults())
        EXPECT_TRUE(std::regex_search(f.finding, text) || std::regex_search(f.finding, place))
            << f.rule << ", " << f.screen << ": \"" << f.finding << "\" names neither a text nor a place";
}

// ---- every screen -------------------------------------------------------------------------

// A fault of one rule drawn over one screen of the tour after the screen's own drawing,
// as a screen with that fault would draw it; KIV_LAYOUT_PLANT names the rule.
constexpr int kPlantedButtonImage = 238;  // btn_orange.png

void Plant(const std::string& rule, const std::string& screenName) {
    kivScreen* screen = kivScreen::GetInstance();
    theStringTable* strings = theStringTable::GetInstance();
    theImageTable* images = theImageTable::GetInstance();
    if (!screen || !strings || !images) return;
    kivFont* font = screen->GetDefaultFont();
    const auto on = [&](const char* r, const char* s) { return rule == r && screenName == s; };
    // A button's face, as a button draws it.
    const auto button = [&](int x, int y) {
        kivImage* face = images->GetImage(kPlantedButtonImage);
        if (!face) return;
        kivDrawCommand c = PictureAt(face, x, y);
        c.tag = Tag(kivDrawRole::ButtonFace, {x, y, x + face->GetWidth(), y + face->GetHeight()});
        screen->Submit(c);
        images->ReleaseImage(kPlantedButtonImage, false);
    };
    const auto tagged = [&](const char* text, int x, int y, const kivDrawTag& tag, kivFont* f) {
        kivDrawCommand c = screen->TextCommand(text, x, y, kWhite, f);
        c.tag = tag;
        screen->Submit(c);
    };
    if (on("leaks", "goals after the house")) {
        if (const char* status = theStatusLine::GetText()) screen->DrawText(status, 300, 700, kWhite, font);
    } else if (on("rows", "goals at the end")) {
        button(40, 660);  // over the last goal's medal
    } else if (on("fieldstart", "family tree card with a long note")) {
        const std::string note(80, 'W');
        kivDrawTag tag = Tag(kivDrawRole::FieldText, {50, 50, 400, 80});
        tag.whole = note.c_str();
        tag.first = 50;
        tagged(note.substr(50).c_str(), 50, 50, tag, font);
    } else if (on("controls", "message box")) {
        button(100, 100);
        screen->DrawText("Planted", 110, 105, kWhite, font);
    } else if (on("boxes", "name dialog")) {
        tagged("Planted", 300, 600, Tag(kivDrawRole::FieldText, {300, 600, 340, 630}), font);
    } else if (on("punctuation", "goals")) {
        screen->DrawText(".", 10, 10, kWhite, font);
    } else if (on("offscreen", "game menu")) {
        button(980, 700);
    } else if (on("centred", "message box")) {
        tagged("Planted", 110, 305, Tag(kivDrawRole::Centred, {100, 300, 500, 340}), font);
    } else if (on("fonts", "message box")) {
        tagged("OK", 110, 605, Tag(kivDrawRole::ButtonLabel, {100, 600, 300, 650}),
               theStringTable::Font(eFont::Regular24));
    } else if (on("numbers", "banking")) {
        screen->DrawText("1979.9", 20, 700, kWhite, font);  // a sum with one decimal
    } else if (on("contrast", "message box")) {
        screen->DrawText("Planted", 400, 380, kivPackColour(60, 60, 60, 255), font);
    } else if (on("lines", "message box")) {
        // A line drawn after the text it crosses: the box's first line of words.
        screen->DrawLineColour(300, 358, 700, 358, kivPackColour(200, 40, 40, 255));
    } else if (on("covered", "message box")) {
        // A picture drawn after the box's first line of words, over its middle.
        if (kivImage* face = images->GetImage(kPlantedButtonImage)) {
            screen->DrawImage(face, 450, 345);
            images->ReleaseImage(kPlantedButtonImage, false);
        }
    } else if (on("gap", "game menu")) {
        button(20, 20);  // two buttons a pixel apart
        if (kivImage* face = images->GetImage(kPlantedButtonImage)) {
            button(20 + face->GetWidth() + 1, 20);
            images->ReleaseImage(kPlantedButtonImage, false);
        }
    }
}

// Records each screen of the tour as it is looked at.
class LayoutWatch : public kivtest::TourWatch {
public:
    LayoutWatch() {
        recorder.NameFontsBy([](const kivFont* font) {
            for (int i = 0; i < theStringTable::kFontCount; ++i)
                if (theStringTable::Font(static_cast<eFont>(i)) == font) return "font " + std::to_string(i);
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
            EXPECT_TRUE(e.used) << "the known fault \"" << e.fault->reason << "\" (" << m_rule << ", "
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
                if (screen == e.fault->screen && finding == e.fault->finding) e.used = known = true;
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

class ScreenLayoutTest : public kivtest::TourTest {
protected:
    // Each screen's findings of one rule, one failure per screen.
    static void ExpectNone(const char* rule, const char* kind) {
        KnownFaults known(rule);
        for (const ScreenLayout& s : g_layout.screens) {
            const std::vector<std::string> found = known.Unknown(s.name, s.Found(rule));
            EXPECT_TRUE(found.empty()) << s.name << ": " << found.size() << " " << kind << ":" << Lines(found);
        }
    }
};

TEST_F(ScreenLayoutTest, NoScreenDrawsATextCutShortOfItsString) {
    ExpectNone("cut", "texts cut short");
}

// A button's face and label on its rectangle; the album's pieces on its case's glass, the
// tree's frames in their places, the store's items in their slots; no two of those places'
// pictures over each other.
TEST_F(ScreenLayoutTest, NoButtonOrHeldPictureDrawsOutsideItsFrame) {
    ExpectNone("frames", "drawn outside their frames");
}

TEST_F(ScreenLayoutTest, NoScreenDrawsATextOverAnother) {
    ExpectNone("over", "texts over others");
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
    ExpectNone("controls", "controls over texts or controls");
}

// At a list's end, where no scrolling brings a row clear of what lies over the list,
// neither a control nor a picture drawn over the list (the plate a button stands on)
// covers what a row shows: its medal, its icon. A row's plain backdrop may run under.
TEST_F(ScreenLayoutTest, AtAListsEndNothingCoversWhatARowShows) {
    KnownFaults known("rows");
    for (const char* name : kivtest::ListsAtTheirEnd()) {
        const ScreenLayout* s = Screen(name);
        ASSERT_TRUE(s) << name << " is not in the tour";
        const std::vector<std::string> found = known.Unknown(s->name, s->Found("rows"));
        EXPECT_TRUE(found.empty()) << s->name << ": " << found.size() << " rows' details covered:" << Lines(found);
    }
}

TEST_F(ScreenLayoutTest, AFieldNotTypedIntoShowsTheStartOfItsText) {
    ExpectNone("fieldstart", "fields showing the end of a text not typed");
}

TEST_F(ScreenLayoutTest, EveryTextLiesInsideThePlateBoxOrFieldDrawnForIt) {
    ExpectNone("boxes", "texts outside their plates, boxes or fields");
}

TEST_F(ScreenLayoutTest, NoTextIsMadeOfPunctuationAlone) {
    ExpectNone("punctuation", "texts of punctuation alone");
}

// Every control, and every dialog's and tip's frame.
TEST_F(ScreenLayoutTest, EveryControlAndFrameLiesWholeOnTheScreen) {
    ExpectNone("offscreen", "controls or frames not whole on the screen");
}

TEST_F(ScreenLayoutTest, EveryControlOfADialogLiesWholeInsideItsFrame) {
    ExpectNone("indialog", "controls outside their dialog's frame");
}

TEST_F(ScreenLayoutTest, EveryCaretLiesInItsField) { ExpectNone("caret", "carets outside their fields"); }

// A row's picture on its card, a cell's on its cell, a panel's on its panel.
TEST_F(ScreenLayoutTest, EveryPictureLiesWholeOnWhatItIsSetOn) {
    ExpectNone("inplace", "pictures off what they are set on");
}

TEST_F(ScreenLayoutTest, EveryFrameStandsCentredOnWhatItFrames) {
    ExpectNone("framed", "frames off what they frame");
}

// Texts of one role in rows one under another start at one x, end at one or are centred
// on one.
TEST_F(ScreenLayoutTest, ValuesLaidOutAsAColumnStandInLine) {
    ExpectNone("columns", "texts out of line with their column");
}

TEST_F(ScreenLayoutTest, InARowOfControlsEachStandsNearestItsOwnLabelAtOnePitch) {
    ExpectNone("labels", "controls off their labels or their row's pitch");
}

TEST_F(ScreenLayoutTest, NoTextLiesPartlyOnAPicture) { ExpectNone("partlyon", "texts partly on a picture"); }

TEST_F(ScreenLayoutTest, NoTextIsHiddenByWhatIsDrawnAfterIt) {
    ExpectNone("covered", "texts hidden by what is drawn after them");
}

TEST_F(ScreenLayoutTest, NoPictureIsCutShortByTheClipOfWhatHoldsIt) {
    ExpectNone("holdercut", "pictures cut short inside their holders");
}

TEST_F(ScreenLayoutTest, ATitleMeantToBeCentredIsCentredOnItsBox) {
    ExpectNone("centred", "texts off the middle of their boxes");
}

// Lines and outlines through a text, drawn before it or after it, and lines a picture or
// a fill puts through the plate under it.
TEST_F(ScreenLayoutTest, NoLineRunsThroughAText) { ExpectNone("lines", "lines through texts"); }

// Buttons, plates, texts and charts drawn apart keep 2 pixels clear between them.
TEST_F(ScreenLayoutTest, ThingsDrawnApartKeepClearOfEachOther) { ExpectNone("gap", "things drawn too close"); }

// Words against what lies under them: the game's texts against the plate they are written
// on, and the words a picture carries against the ground beside them.
TEST_F(ScreenLayoutTest, EveryWordStandsOutFromWhatLiesUnderIt) {
    ExpectNone("contrast", "words that do not stand out from what lies under them");
}

// Titles (a dialog's topmost centred text), button labels and field texts: each role in one
// font across all the dialogs. A finding names the texts in the other font.
TEST_F(ScreenLayoutTest, OneRoleHasOneFontAcrossTheDialogs) {
    KnownFaults known("fonts");
    using Seen = std::pair<std::string, std::string>;  // screen, text
    std::map<std::string, std::map<std::string, std::vector<Seen>>> fonts;  // role -> font -> where
    for (const ScreenLayout& s : g_layout.screens) {
        if (!s.dialog) continue;
        const TextSeen* title = nullptr;
        for (const TextSeen& t : s.texts) {
            if (t.role == TextSeen::ButtonLabel) fonts["buttons"][t.fontName].push_back({s.name, t.text});
            else if (t.role == TextSeen::FieldText) fonts["fields"][t.fontName].push_back({s.name, t.text});
            else if (t.centred && (!title || t.ink.top < title->ink.top)) title = &t;
        }
        if (title) fonts["titles"][title->fontName].push_back({s.name, title->text});
    }
    ASSERT_TRUE(fonts.count("buttons") && fonts.count("titles")) << "the tour shows no dialog with a title and a button";
    for (auto& [role, byFont] : fonts) {
        if (byFont.size() < 2) continue;
        // The font most screens use is the role's; every other one is a finding of its screens.
        auto most = byFont.begin();
        for (auto f = byFont.begin(); f != byFont.end(); ++f)
            if (f->second.size() > most->second.size()) most = f;
        std::map<std::string, std::map<std::string, std::set<std::string>>> byScreen;  // screen -> font -> texts
        for (const auto& [font, where] : byFont)
            if (font != most->first)
                for (const auto& [screen, text] : where) byScreen[screen][font].insert(text);
        for (const auto& [screen, byOther] : byScreen) {
            std::vector<std::string> found;
            for (const auto& [font, texts] : byOther) {
                std::string line = role;
                for (const std::string& t : texts) line += (line == role ? " " : ", ") + Quoted(t);
                found.push_back(line + " in " + font + ", not " + most->first);
            }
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
        // A finding names the numbers in each format, so that a known one lets pass only those.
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
        std::string unknown;
        for (const std::string& line : known.Unknown(s.name, found)) unknown += "\n  " + line;
        EXPECT_TRUE(unknown.empty()) << s.name << ": numbers in more than one format:" << unknown;
    }
}

// Coins, prices, percentages and ages are each written one way across all the screens.
TEST_F(ScreenLayoutTest, OneQuantityIsWrittenOneWayAcrossTheScreens) {
    ExpectNone("quantities", "quantities written otherwise than on the screens before");
}

// An answer reads the same in every dialog: OK on the same face everywhere, Cancel on
// another, and so on for every label a dialog's button carries. The code dialog alone is
// given its answers the other way round (OK on red, Cancel on green, in black) and is left
// out here; its own test holds it to those faces.
TEST_F(ScreenLayoutTest, EveryDialogShowsItsAnswersOnTheSameFacesAsEveryOther) {
    const std::set<std::string> kOwnFaces = {"code dialog"};
    std::map<std::string, std::map<std::string, std::vector<std::string>>> faces;  // label -> face -> screens
    for (const ScreenLayout& s : g_layout.screens)
        for (const ButtonSeen& b : s.buttons)
            if (s.dialog && !b.label.empty() && !kOwnFaces.count(s.name)) faces[b.label][b.face].push_back(s.name);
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
