// Text labels and fields: editing through real key and mouse events, the notifications,
// the length and width limits, and the bounded copies.
#include "engine/kivTextControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/kivDrawWatcher.h"
#include "tests/engine/kivControlTestSupport.h"

namespace {

using kivtest::SceneControlTest;

void PushSdl(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 0);
}

void PushKey(int sym, int unicode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    PushSdl(e);
}

void PushClick(int x, int y) {
    for (Uint8 type : {Uint8(SDL_MOUSEBUTTONDOWN), Uint8(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        PushSdl(e);
    }
}

class TextControlTest : public SceneControlTest {
protected:
    // An editable field at (10, 10) of the scene, 100 x 20: screen (110, 60)-(210, 80).
    kivTextControl* Field(int id, int y = 10, const char* text = "") {
        auto* f = Add<kivTextControl>(&scene, id, 10, y, text, nullptr, kivAlign_Left, true, 1.0f);
        f->SetRect({10, y, 110, y + 20});
        return f;
    }
    std::string Text(const kivTextControl* f) const { return f->GetTextPointer() ? f->GetTextPointer() : ""; }
};

TEST_F(TextControlTest, TypingThroughThePumpWithBackspaceAndReturn) {
    kivTextControl* f = Field(4);
    PushClick(150, 70);
    for (char c : std::string("abc")) PushKey(c, c);
    PushKey(SDLK_BACKSPACE, 8);
    PushKey('d', 'd');
    screen->PumpEvents();
    EXPECT_TRUE(f->IsEditing());
    EXPECT_EQ(Text(f), "abd");
    // Started once, and a change for each of the five keys.
    EXPECT_EQ(scene.Ids(kivNotify_EditStarted), std::vector<int>{4});
    EXPECT_EQ(scene.Ids(kivNotify_TextChanged).size(), 5u);

    PushKey(SDLK_RETURN, 13);
    screen->PumpEvents();
    EXPECT_FALSE(f->IsEditing());
    EXPECT_EQ(scene.Ids(kivNotify_EditEnded), std::vector<int>{4});
    EXPECT_EQ(Text(f), "abd");
}

// A name with letters of the Latin-1 upper half, as SDL gives them (the key symbol of the
// letter and its character code): the fonts draw them, so the field keeps them as bytes.
// A character no font holds (the euro sign, the inverted exclamation mark) is dropped.
TEST_F(TextControlTest, TypedLettersThatTheFontsHoldAreKept) {
    kivTextControl* f = Field(4);
    PushClick(150, 70);
    PushKey('z', 'Z');
    PushKey('o', 'o');
    PushKey(SDLK_WORLD_75, 0xEB);  // e with diaeresis
    PushKey(SDLK_WORLD_1, 0xA1);   // inverted exclamation mark: no glyph
    PushKey('e', 0x20AC);          // euro sign
    PushKey(SDLK_WORLD_95, 0xFF);  // y with diaeresis, the last code the fonts hold
    screen->PumpEvents();
    EXPECT_EQ(Text(f), "Zo\xEB\xFF");
}

TEST_F(TextControlTest, KeysWhileEditing) {
    kivTextControl* f = Field(4);
    EXPECT_FALSE(Type('a')) << "not editing: keys pass on";
    f->StartEditing();
    EXPECT_FALSE(Key(kivKey_Esc)) << "Esc is left to the scene";
    EXPECT_TRUE(Key(kivKey_Left));
    EXPECT_TRUE(Key(kivKey_Delete));
    EXPECT_TRUE(Type(1)) << "control characters are swallowed";
    EXPECT_TRUE(Type('Z'));
    EXPECT_TRUE(Type(static_cast<char>(0xE9))) << "accented letters are kept";
    EXPECT_EQ(Text(f), "Z\xE9");
    EXPECT_TRUE(f->IsEditing());
}

// A scene that comes up takes no key into a field until the player clicks into it: not a
// field given the caret before it showed, nor one left editing when it went away last.
TEST_F(TextControlTest, AFieldTakesKeysOnlyAfterAClickSinceItsSceneCameUp) {
    kivTextControl* f = Field(4, 10, "Wrenna");
    scene.SetActive(false);
    f->StartEditing();
    scene.SetActive(true);
    EXPECT_FALSE(Type('d')) << "the key goes on to the scene";
    EXPECT_FALSE(f->IsEditing());
    EXPECT_EQ(Text(f), "Wrenna");
    EXPECT_TRUE(scene.Ids(kivNotify_EditEnded).empty()) << "nobody finished an entry";

    Press(150, 70);
    Release(150, 70);
    EXPECT_TRUE(Type('h'));
    EXPECT_EQ(Text(f), "Wrennah");

    scene.SetActive(false);  // left while editing...
    scene.SetActive(true);   // ...and shown again
    EXPECT_FALSE(Type('d'));
    EXPECT_EQ(Text(f), "Wrennah");
}

TEST_F(TextControlTest, ClickingASecondFieldEndsEditingInTheFirst) {
    // Made editable only once registered: the field must still hear other fields start.
    auto* first = Add<kivTextControl>(&scene, 1, 10, 10, "x", nullptr, kivAlign_Left, false, 1.0f);
    auto* second = Add<kivTextControl>(&scene, 2, 10, 40, "y", nullptr, kivAlign_Left, false, 1.0f);
    first->SetEditable(true, 20);
    second->SetEditable(true, 20);
    first->SetRect({10, 10, 110, 30});
    second->SetRect({10, 40, 110, 60});

    EXPECT_TRUE(Press(150, 70));
    EXPECT_TRUE(Release(150, 70));
    EXPECT_TRUE(first->IsEditing());
    Press(150, 100);
    Release(150, 100);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_TRUE(second->IsEditing());
    EXPECT_EQ(scene.Ids(kivNotify_EditEnded), std::vector<int>{1});
    EXPECT_EQ(scene.Ids(kivNotify_EditStarted), (std::vector<int>{1, 2}));

    Press(150, 100);  // a click on the editing field ends it
    Release(150, 100);
    EXPECT_FALSE(second->IsEditing());
    EXPECT_EQ(scene.Ids(kivNotify_EditEnded), (std::vector<int>{1, 2}));
}

TEST_F(TextControlTest, MaximumLengthAndEditableLimits) {
    kivTextControl* f = Field(4, 10, "abcde");
    f->SetEditable(true, 5);
    f->StartEditing();
    EXPECT_TRUE(Type('f'));
    EXPECT_EQ(Text(f), "abcde");
    Type(8);
    EXPECT_EQ(Text(f), "abcd");

    struct Case {
        const char* text;
        int asked, expected;
    };
    const Case cases[] = {{"", 5000, 1200}, {"abcdefghij", 3, 10}, {"ab", -4, 2}, {"", 30, 30}};
    for (const Case& c : cases) {
        kivTextControl other(&scene, 9, 0, 0, c.text, nullptr, kivAlign_Left, false, 1.0f);
        other.SetEditable(true, c.asked);
        EXPECT_EQ(other.GetMaxLength(), c.expected) << c.text << " " << c.asked;
    }
}

// A field narrower than what is typed into it keeps every letter: it shows the end of its
// text, where the caret stands, whatever its alignment, and says that it shows only a part.
// A text given to it, not typed, shows its start.
TEST_F(TextControlTest, TextWiderThanTheFieldIsKeptWholeAndShowsItsEnd) {
    struct Seen : kivDrawWatcher {
        std::vector<std::string> shown;
        std::vector<kivDrawTag> tags;
        void OnField(kivScreen*, const kivDrawTag& tag, const char* text, int length) override {
            shown.emplace_back(text, static_cast<size_t>(length));
            tags.push_back(tag);
        }
    } seen;
    for (int alignment : {kivAlign_Left, kivAlign_Centre, kivAlign_Right}) {
        auto* f = Add<kivTextControl>(&scene, 4, 10, 10, "", nullptr, alignment, true, 1.0f);
        f->SetRect({10, 10, 35, 30});
        f->StartEditing();
        for (char c : std::string("abcd")) Type(c);
        seen.Listen();
        f->Draw();
        f->Draw();
        seen.StopListening();
        f->StopEditing();
        f->SetVisible(false);
        EXPECT_EQ(Text(f), "abcd") << alignment;
        char buffer[8];
        f->GetText(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "abcd") << alignment;
        ASSERT_GE(seen.shown.size(), 2u) << alignment;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(seen.shown[i], "cd") << alignment;
            EXPECT_TRUE(seen.tags[i].dropped) << alignment;
            ASSERT_NE(seen.tags[i].whole, nullptr) << alignment;
            EXPECT_STREQ(seen.tags[i].whole + seen.tags[i].first, "cd") << alignment;
        }
        seen.shown.clear();
        seen.tags.clear();
        f->SetVisible(true);
        f->SetText("abcd");
        seen.Listen();
        f->Draw();
        seen.StopListening();
        f->SetVisible(false);
        ASSERT_EQ(seen.shown.size(), 1u) << alignment;
        EXPECT_EQ(seen.shown[0], "ab") << alignment;
        EXPECT_FALSE(seen.tags[0].typed) << alignment;
        seen.shown.clear();
        seen.tags.clear();
    }
}

TEST_F(TextControlTest, CaretBlinksEveryQuarterSecond) {
    kivTextControl* f = Field(4, 10, "ab");
    f->StartEditing();  // at 1000: the caret shows, next blink after 1250
    f->Draw();
    EXPECT_EQ(Rgb(130, 65), Colour(255, 255, 255)) << "caret after the text";
    s_now = 1251;
    ClearScreen();
    f->Draw();  // still drawn, then hidden
    EXPECT_EQ(Rgb(130, 65), Colour(255, 255, 255));
    ClearScreen();
    f->Draw();
    EXPECT_EQ(Rgb(130, 65), kBackground);
    f->StopEditing();
    ClearScreen();
    f->Draw();
    EXPECT_EQ(Rgb(130, 65), kBackground);
    EXPECT_EQ(Rgb(115, 65), Colour(255, 255, 255)) << "the text itself";
}

TEST_F(TextControlTest, LabelLayoutByAlignment) {
    struct Case {
        int alignment;
        bool editable;
        kivRect rect;
    };
    const Case cases[] = {
        {kivAlign_Left, false, {100, 5, 130, 25}},
        {kivAlign_Centre, false, {85, 5, 115, 25}},
        {kivAlign_Right, false, {70, 5, 100, 25}},
        {kivAlign_Left, true, {100, 5, 132, 25}},
    };
    for (const Case& c : cases) {
        kivTextControl t(&scene, 1, 100, 5, "abc", nullptr, c.alignment, c.editable, 1.0f);
        kivRect r;
        t.GetRect(&r);
        EXPECT_EQ(r.left, c.rect.left + kSceneX);
        EXPECT_EQ(r.top, c.rect.top + kSceneY);
        EXPECT_EQ(r.right, c.rect.right + kSceneX);
        EXPECT_EQ(r.bottom, c.rect.bottom + kSceneY);
    }
    kivTextControl label(&scene, 100, 5, "abc", kivAlign_Centre, nullptr, 1.0f);
    EXPECT_EQ(label.GetId(), -1);
    label.SetPosition(200, 40, true);
    kivRect r;
    label.GetRect(&r);
    EXPECT_EQ(r.left, kSceneX + 185);
    EXPECT_EQ(r.right, kSceneX + 215);
    EXPECT_EQ(r.top, kSceneY + 40);
}

// A status label is made empty and given its text later, while it shows: the text is
// aligned on the point the label was placed at, not on the screen's corner.
TEST_F(TextControlTest, ALabelMadeEmptyAlignsItsLaterTextOnItsPlace) {
    struct Seen : kivDrawWatcher {
        std::vector<kivRect> boxes;
        void OnText(kivScreen*, const kivTextDraw& draw) override { boxes.push_back(draw.box); }
    } seen;
    const struct {
        int alignment;
        int left;
    } cases[] = {{kivAlign_Left, 100}, {kivAlign_Centre, 85}, {kivAlign_Right, 70}};
    for (const auto& c : cases) {
        kivTextControl* label = Add<kivTextControl>(&scene, 100, 5, "", c.alignment, nullptr, 1.0f);
        label->SetText("abc");
        seen.Listen();
        label->Draw();
        seen.StopListening();
        label->SetVisible(false);
        ASSERT_EQ(seen.boxes.size(), 1u) << c.alignment;
        EXPECT_EQ(seen.boxes[0].left, kSceneX + c.left) << c.alignment;
        EXPECT_EQ(seen.boxes[0].top, kSceneY + 5) << c.alignment;
        seen.boxes.clear();
    }
}

TEST_F(TextControlTest, DestroyedControlsLeaveTheEventManager) {
    auto* label = new kivTextControl(&scene, 10, 10, "abc", kivAlign_Left, nullptr, 1.0f);
    auto* field = new kivTextControl(&scene, 3, 10, 40, "abc", nullptr, kivAlign_Left, true, 1.0f);
    label->SetActive(true);
    field->SetActive(true);
    kivEventHandler* labelImpl = label->GetImpl();
    kivEventHandler* fieldImpl = field->GetImpl();
    delete label;
    delete field;
    EXPECT_FALSE(mgr()->IsRegistered(labelImpl));
    EXPECT_FALSE(mgr()->IsRegistered(fieldImpl));
    Move(115, 65);  // would reach freed controls otherwise
    mgr()->SendSystemMessage(kivNotify_EditStarted, 99);
}

TEST_F(TextControlTest, HiddenFieldTakesNoClicksOrKeys) {
    kivTextControl* f = Field(4);
    f->SetVisible(false);
    Press(150, 70);
    Release(150, 70);
    EXPECT_FALSE(f->IsEditing());
    f->SetVisible(true);
    f->StartEditing();
    f->SetVisible(false);
    EXPECT_FALSE(Type('a'));
    EXPECT_EQ(Text(f), "");
}

TEST_F(TextControlTest, GetTextAlwaysTerminatesInsideTheBuffer) {
    kivTextControl f(&scene, 1, 0, 0, "abcdef", nullptr, kivAlign_Left, false, 1.0f);
    char buffer[6] = {'#', '#', '#', '#', '#', '#'};
    f.GetText(buffer, 4);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], '#');
    f.GetText(buffer + 5, 0);  // no room at all: nothing written
    EXPECT_EQ(buffer[5], '#');
    EXPECT_EQ(f.GetTextLength(), 6);
}

TEST(CopyStringBounded, NeverWritesPastMaximumPlusOne) {
    struct Case {
        const char* source;
        int maximum;
        const char* expected;
        int end;
    };
    const Case cases[] = {
        {"hello", 10, "hello", 5}, {"hello", 5, "hello", 5}, {"hello", 3, "hel", 3},
        {"hello", 0, "", 0},       {nullptr, 4, "", 0},      {"", 4, "", 0},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        char* end = CopyStringBounded(buffer, c.source, c.maximum);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(end, buffer + c.end);
        EXPECT_EQ(buffer[c.maximum + 1], '#') << "nothing after the terminator's byte";
    }
    char one = '#';
    EXPECT_EQ(CopyStringBounded(&one, "abc", -1), nullptr);
    EXPECT_EQ(one, '#');
    EXPECT_EQ(CopyStringBounded(nullptr, "abc", 3), nullptr);
}

}  // namespace
