#include "screens/CFamilyTreeScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/theTipManager.h"
#include "engine/kivControl.h"
#include "engine/kivDrawWatcher.h"
#include "engine/kivEventHandler.h"
#include "engine/kivEventManager.h"
#include "engine/kivRectMaths.h"
#include "screens/CAdoptionScene.h"
#include "services/theStatusLine.h"
#include "scripts/datagen/art/InterfaceCensus.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/screens/PulledList.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"

namespace {

constexpr int kTreeMode = 8;

class FamilyTreeTest : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        ResetShared();
        theTipManagerLinks::Get().showDialog = [this](const TipDialogRequest& r, kivScene*) {
            tipsShown.push_back(r.tip);
            return 0;
        };
        state->SetGameMode(kTreeMode);
        MakeScene();
    }
    void TearDown() override {
        if (scene) scene->SetActive(false);
        scene.reset();
        CAdoptionScene::DestroyInstance();
        ResetShared();
        ScreenGameTest::TearDown();
    }
    static void ResetShared() {
        theTipManagerLinks::Get().Clear();
        theTipManager::Get().Reset();
        CVillagerLinks::Get().Clear();
        g_VillagerManager.Init();
        g_FamilyHistory.Clear();
        theStatusLine::Clear();
    }
    void MakeScene() {
        if (scene) scene->SetActive(false);
        scene = std::make_unique<CFamilyTreeScene>();
        CFamilyTreeDialogs d;
        d.showCard = [this](kivScene*, CFamilyMemberEntry& e) {
            cards.push_back(&e);
            return 0;
        };
        d.askFullTree = [this](kivScene*) {
            ++questions;
            return answer;
        };
        d.showNewGenerationTip = [this](kivScene*, int x, int y) { tipArrows.push_back({x, y}); };
        scene->SetDialogs(d);
    }
    void Open() {
        scene->SetActive(false);
        scene->SetActive(true);
    }
    // Generations headed by one villager; the first has a second parent, every one
    // has `children` children.
    void AddGenerations(int count, int children) {
        const int slot = g_VillagerManager.SpawnVillager(1, 1, 500);
        CVillager& v = *g_VillagerManager.GetVillager(slot);
        for (int g = 0; g < count; ++g) {
            g_FamilyHistory.StartGeneration(v);
            if (g == 0) g_FamilyHistory.AddSpouse(v, *g_VillagerManager.GetVillager(g_VillagerManager.SpawnVillager(1, 0, 500)));
            for (int c = 0; c < children; ++c) g_FamilyHistory.AddChild(v);
        }
    }
    void Press(int x, int y) { scene->OnMouse(kivMouse_LeftDown, x, y); }
    void Move(int x, int y) { scene->OnMouse(kivMouse_Move, x, y); }
    void Release(int x, int y) { scene->OnMouse(kivMouse_LeftUp, x, y); }
    CFamilyGeneration& Generation(int g) { return *g_FamilyHistory.EditGeneration(g); }

    std::unique_ptr<CFamilyTreeScene> scene;
    std::vector<CFamilyMemberEntry*> cards;
    std::vector<int> tipsShown;
    std::vector<kivPoint> tipArrows;
    int questions = 0;
    int answer = -1;
};

class FamilyTreeLayout : public FamilyTreeTest {};

// The boxes follow the body sheet's cell whatever the frames' pictures measure: the art
// is made to fit the boxes, never the other way round.
TEST_F(FamilyTreeTest, TheBoxesFollowTheBodySheetsCellOrADefaultWithoutIt) {
    struct Case {
        bool fixture;
        int parentFrameHeight;  // 0: no frame picture
        kivRect parent;
        kivRect child;
        int rowHeight;
    };
    // The list is 867 pixels wide: the children's first column starts at
    // 867 - (4 x child width + 147).
    for (const Case& c : {Case{true, 0, {0, 10, 30, 25}, {648, 10, 666, 19}, 62},
                          Case{false, 0, {0, 10, 108, 64}, {464, 10, 528, 42}, 140},
                          Case{false, 82, {0, 10, 108, 64}, {464, 10, 528, 42}, 140},
                          Case{true, 82, {0, 10, 30, 25}, {648, 10, 666, 19}, 62}}) {
        SCOPED_TRACE(c.fixture);
        SCOPED_TRACE(c.parentFrameHeight);
        kivtest::ResetImageTable();
        std::filesystem::remove(exeFolder + "/images/male_bodies00.png");
        std::filesystem::remove(exeFolder + "/images/familytree_parentframe.png");
        if (c.fixture) WritePicture(497, 32 * 25, 50 * 20, 0x336699);  // cells of 25 x 20
        if (c.parentFrameHeight > 0) WritePicture(532, 104, c.parentFrameHeight, 0x336699);
        MakeScene();
        const kivRect& p = scene->GetParentBox();
        const kivRect& k = scene->GetChildBox();
        EXPECT_EQ(std::vector<int>({p.left, p.top, p.right, p.bottom}),
                  std::vector<int>({c.parent.left, c.parent.top, c.parent.right, c.parent.bottom}));
        EXPECT_EQ(std::vector<int>({k.left, k.top, k.right, k.bottom}),
                  std::vector<int>({c.child.left, c.child.top, c.child.right, c.child.bottom}));
        EXPECT_EQ(scene->GetRowHeight(), c.rowHeight);
    }
}

// Six generations of 140-pixel rows (the default boxes) scroll by 276 pixels.
TEST_F(FamilyTreeTest, ClicksFindThePeopleOfRowsScrolledPartWay) {
    AddGenerations(6, 5);
    Open();
    ASSERT_EQ(scene->GetMaxScroll(), 6 * 140 + 28 - 581);
    Press(500, 600);  // between a parent and the children: the list is grabbed
    Move(500, 500);
    Move(500, 499);  // a last move under 3 pixels leaves no glide
    Release(500, 499);
    ASSERT_EQ(scene->GetScroll(), 101);
    ASSERT_EQ(scene->GetVelocity(), 0.0f);
    ASSERT_TRUE(cards.empty());

    // Row 0 now starts 101 pixels above the list (top 187), row 1 at 226.
    struct Case {
        int x, y;
        CFamilyMemberEntry* expected;
    };
    const Case cases[] = {
        {150, 250, &Generation(1).parents[0]},
        {580, 320, &Generation(1).children[4]},  // first column, second child row
        {150, 190, &Generation(0).parents[1]},   // the visible part of a box cut by the list's top
        {150, 170, nullptr},                     // the hidden part of the same box
        {640, 250, nullptr},                     // between two children
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        cards.clear();
        Press(c.x, c.y);
        Release(c.x, c.y);
        if (c.expected) {
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(cards[0], c.expected);
        } else {
            EXPECT_TRUE(cards.empty());
        }
        ASSERT_EQ(scene->GetScroll(), 101);
    }

    // A press on a gliding list stops it and opens nothing.
    cards.clear();
    Press(500, 600);
    Move(500, 560);
    Release(500, 560);
    ASSERT_NE(scene->GetVelocity(), 0.0f);
    Press(150, 250);
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(scene->GetVelocity(), 0.0f);
    Release(150, 250);
}

// The list's rows start at y 187: a row drawn from there shows its first parent's frame
// from the box's top less 2, and a row pulled up past it is cut there, whatever it
// covered above.
TEST_F(FamilyTreeLayout, TheRowsStartAtTheListsTopAndAreCutThere) {
    constexpr Uint32 kBoard = 0x203040, kFrame = 0x336699;
    WritePicture(531, 1024, 768, kBoard);
    WritePicture(532, 104, 40, kFrame);
    WritePicture(533, 4, 4, kBoard);
    AddGenerations(6, 0);
    MakeScene();
    Open();
    EXPECT_EQ(scene->GetListRect().top, 187);
    const int parentTop = scene->GetParentBox().top;
    struct Case {
        int pull;    // how far the list is pulled up
        int edge;    // the first row of the frame on the screen
    };
    const Case cases[] = {{0, 187 + parentTop - 2}, {31, 187}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        Open();
        if (c.pull > 0) {
            Press(500, 600);
            Move(500, 600 - c.pull + 1);
            Move(500, 600 - c.pull);  // a last move under 3 pixels leaves no glide
            Release(500, 600 - c.pull);
        }
        ASSERT_EQ(scene->GetScroll(), c.pull);
        ASSERT_GT(parentTop - 2 + 40 - c.pull, 0) << "the frame reaches into the list";
        scene->Render();
        for (int x : {100, 110}) {
            EXPECT_EQ(PixelAt(x, c.edge - 1), kBoard) << x;
            EXPECT_EQ(PixelAt(x, c.edge), kFrame) << x;
        }
    }
}

// With the game's own body sheet, a long list at its start shows its first rows whole
// under the list's top, and at its end its last rows whole, the parents', which stand over
// the plate under Done, above it. (Between, a row may pass under either edge.)
TEST_F(FamilyTreeLayout, AtItsStartTheFirstRowsAndAtItsEndTheLastRowsShowWhole) {
    constexpr int kPlateTop = 722;  // the plate under Done, at the screen's left
    const artgen::CensusRow* plate = artgen::FindCensusRow("main_no-comm.png");
    ASSERT_NE(plate, nullptr);
    const std::string data = std::string(KIV_HOUSE_DATA_DIR) + "/images/";
    for (const char* file : {"male_bodies00.png", "familytree_parentframe.png", "familytree_childframe.png"})
        std::filesystem::copy_file(data + file, exeFolder + "/images/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    kivtest::ResetImageTable();
    MakeScene();
    AddGenerations(6, 6);
    Open();
    ASSERT_GT(scene->GetMaxScroll(), 0);
    const kivRect list = scene->GetListRect();
    const kivRect& parent = scene->GetParentBox();
    const kivRect& child = scene->GetChildBox();
    const int childRowGap = child.bottom - child.top + 40;
    // Frames as the rows draw them: a parent's 104 x 80 at (box - 8, box - 2), the second
    // parent one box lower; a child's 92 x 84 at (box - 14, box - 8), the fifth and sixth
    // children a row of children lower.
    const int frameTops[] = {parent.top - 2, parent.top + (parent.bottom - parent.top) + 2 - 2, child.top - 8,
                             child.top + childRowGap - 8};
    const int frameHeights[] = {80, 80, 84, 84};
    const int frameLefts[] = {parent.left - 8, parent.left - 8, child.left - 14, child.left - 14};
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the end" : "at the start");
        Open();
        if (atTheEnd) {
            Press(500, 700);
            for (int y = 698; y >= 100; y -= 2) Move(500, y);
            Release(500, 100);
        }
        ASSERT_EQ(scene->GetScroll(), atTheEnd ? scene->GetMaxScroll() : 0);
        int rows = 0;
        for (int top = list.top - scene->GetScroll(); top < kPlateTop; top += scene->GetRowHeight()) {
            if (top + scene->GetRowHeight() <= list.top) continue;
            ++rows;
            for (size_t k = 0; k < std::size(frameTops); ++k) {
                const int y0 = top + frameTops[k], y1 = y0 + frameHeights[k];
                const int bottom = list.left + frameLefts[k] < plate->w ? kPlateTop : list.bottom;
                if (atTheEnd)
                    EXPECT_LE(y1, bottom) << "a frame of the row at " << top << " stands at " << y0 << ".." << y1
                                          << ", cut by the plate under Done";
                else
                    EXPECT_GE(y0, list.top) << "a frame of the row at " << top << " stands at " << y0 << ".." << y1
                                            << ", cut by the list's top";
            }
        }
        EXPECT_GE(rows, 3);
    }
}

// What the rows draw of each person, as the screen is told it: the frame, then the name
// drawn after it with the pen where it went down (for a centred name, the point it is
// centred on).
class PeopleSeen : public kivDrawWatcher {
public:
    struct Size {
        int w, h;
    };
    struct Person {
        bool parent = false;
        kivRect frame{0, 0, 0, 0};
        bool named = false;
        std::string name;
        int x = 0, y = 0;
        bool centred = false;
    };
    PeopleSeen(Size parentFrame, Size childFrame, kivRect list)
        : m_parentFrame(parentFrame), m_childFrame(childFrame), m_list(list) {
        Listen();
    }
    void OnPicture(kivScreen*, const kivPictureDraw& d) override {
        const int w = d.extent.right - d.extent.left, h = d.extent.bottom - d.extent.top;
        const bool parent = w == m_parentFrame.w && h == m_parentFrame.h;
        const bool child = w == m_childFrame.w && h == m_childFrame.h;
        // A gone person's grey veil is the frame's picture once more, over the same place.
        if ((parent || child) && !(m_open && kivrect::Same(people.back().frame, d.extent))) {
            Person p;
            p.parent = parent;
            p.frame = d.extent;
            people.push_back(p);
            m_open = true;
        } else if (!parent && !child) {
            m_open = false;
        }
    }
    void OnText(kivScreen*, const kivTextDraw& d) override {
        const bool centred = d.tag.role == kivDrawRole::Centred;
        const int x = centred ? d.extent.left + (d.extent.right - d.extent.left) / 2 : d.x;
        if (x < m_list.left || x >= m_list.right || d.y < m_list.top || d.y >= m_list.bottom) return;
        if (!m_open || people.back().named) {
            stray.push_back(std::string(d.text, static_cast<size_t>(d.length)));
            return;
        }
        Person& p = people.back();
        p.named = true;
        p.name.assign(d.text, static_cast<size_t>(d.length));
        p.x = x;
        p.y = d.y;
        p.centred = centred;
    }
    std::vector<Person> people;
    std::vector<std::string> stray;  // names drawn with no frame of their own before them

private:
    Size m_parentFrame, m_childFrame;
    kivRect m_list;
    bool m_open = false;  // a frame drawn and no other picture since: a name now is its person's
};

// A parent's name stands left-aligned 4 pixels right of its box, 29 below the box's top;
// a child's is centred 32 pixels in from its box's left, 5 under its bottom. Each is read
// where it went down against the frame drawn for the same person, in both rows of a tree,
// for the second parent and the second row of children too, and for names too long for
// their room.
TEST_F(FamilyTreeLayout, EveryNameStandsWhereItsPortraitPlacesIt) {
    constexpr PeopleSeen::Size kParentFrame{104, 80}, kChildFrame{92, 84};
    WritePicture(532, kParentFrame.w, kParentFrame.h, 0x336699);
    WritePicture(533, kChildFrame.w, kChildFrame.h, 0x336699);
    AddGenerations(3, 6);
    Generation(1).parents[1] = Generation(0).parents[1];
    Generation(1).children[2].slot = -1;  // gone: its frame is greyed over
    struct Case {
        int generation;
        int parent;  // -1: a child
        int child;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, -1, "Ada"},
        {0, 1, -1, "Bram"},
        {0, -1, 0, "Cleo"},
        {0, -1, 3, "Dov"},
        {0, -1, 4, "Eli"},
        {0, -1, 5, "Maximilianus-Augustine"},  // cut to its room
        {1, 0, -1, "Bartholomew-Fitzgerald"},
        {1, 1, -1, "Hana"},
        {1, -1, 1, "Ida"},
        {1, -1, 2, "Jon"},
        {1, -1, 5, "Kit"},
    };
    for (const Case& c : cases) {
        CFamilyMemberEntry& e = c.parent >= 0 ? Generation(c.generation).parents[c.parent]
                                              : Generation(c.generation).children[c.child];
        std::snprintf(e.firstName, sizeof e.firstName, "%s", c.name);
    }
    MakeScene();
    Open();
    const kivRect list = scene->GetListRect();
    const kivRect pb = scene->GetParentBox(), cb = scene->GetChildBox();
    const int pw = pb.right - pb.left, ph = pb.bottom - pb.top, cw = cb.right - cb.left, ch = cb.bottom - cb.top;
    ASSERT_LE(list.top + 3 * scene->GetRowHeight(), list.bottom) << "the three rows show whole";
    PeopleSeen seen(kParentFrame, kChildFrame, list);
    scene->Draw();
    seen.StopListening();
    for (const std::string& s : seen.stray) ADD_FAILURE() << "\"" << s << "\" drawn with no frame before it";

    // Every person's name, wherever its frame stands: the box lies 8 (parent) or 14 (child)
    // pixels right of its frame's left and 2 or 8 below its top.
    auto where = [](const PeopleSeen::Person& p) {
        return testing::Message() << (p.parent ? "parent" : "child") << " \"" << p.name << "\" framed at ("
                                  << p.frame.left << ", " << p.frame.top << ")";
    };
    int parents = 0, children = 0;
    for (const PeopleSeen::Person& p : seen.people) {
        SCOPED_TRACE(where(p));
        ASSERT_TRUE(p.named) << "no name drawn";
        (p.parent ? parents : children)++;
        if (p.parent) {
            const kivRect box{p.frame.left + 8, p.frame.top + 2, p.frame.left + 8 + pw, p.frame.top + 2 + ph};
            EXPECT_FALSE(p.centred);
            EXPECT_EQ(p.x - box.right, 4) << "the name's left edge against the box's right";
            EXPECT_EQ(p.y - box.top, 29) << "the name's top against the box's top";
        } else {
            const kivRect box{p.frame.left + 14, p.frame.top + 8, p.frame.left + 14 + cw, p.frame.top + 8 + ch};
            EXPECT_TRUE(p.centred);
            EXPECT_EQ(p.x - box.left, 32) << "the name's centre against the box's left";
            EXPECT_EQ(p.y - box.bottom, 5) << "the name's top against the box's bottom";
        }
    }
    EXPECT_EQ(parents, 2 + 2 + 1);
    EXPECT_EQ(children, 3 * 6);

    // The named people, found by where the rows place their frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "generation " << c.generation << ": " << c.name);
        const int rowTop = list.top + c.generation * scene->GetRowHeight();
        const kivPoint frame =
            c.parent >= 0 ? kivPoint{list.left + pb.left - 8, rowTop + pb.top + c.parent * (ph + 2) - 2}
                          : kivPoint{list.left + cb.left + (c.child % 4) * (cw + 42) - 14,
                                     rowTop + cb.top + (c.child / 4) * (ch + 40) - 8};
        using Pen = std::pair<int, int>;
        const auto p = std::find_if(seen.people.begin(), seen.people.end(), [&](const PeopleSeen::Person& q) {
            return q.frame.left == frame.x && q.frame.top == frame.y;
        });
        ASSERT_NE(p, seen.people.end()) << "no frame at (" << frame.x << ", " << frame.y << ")";
        EXPECT_EQ(p->parent, c.parent >= 0);
        EXPECT_EQ(p->name.substr(0, 3), std::string(c.name).substr(0, 3));
        if (c.parent >= 0) {
            EXPECT_EQ(p->name, c.name) << "a parent's name has the row's width to run into";
            EXPECT_EQ(Pen(p->x, p->y), Pen(frame.x + 8 + pw + 4, frame.y + 2 + 29));
        } else {
            EXPECT_EQ(Pen(p->x, p->y), Pen(frame.x + 14 + 32, frame.y + 8 + ch + 5));
        }
    }
}

TEST_F(FamilyTreeTest, AFlickGlidesAtMost120PixelsAndSlowsByFivePercent) {
    AddGenerations(30, 0);
    Open();
    ASSERT_GT(scene->GetMaxScroll(), 1000);
    Press(500, 700);
    Move(500, 300);
    Release(500, 300);
    EXPECT_EQ(scene->GetScroll(), 400);
    EXPECT_EQ(scene->GetVelocity(), 120.0f);
    scene->Update();
    EXPECT_EQ(scene->GetScroll(), 520);
    EXPECT_FLOAT_EQ(scene->GetVelocity(), 114.0f);
    scene->Update();
    EXPECT_EQ(scene->GetScroll(), 634);

    Press(500, 600);
    Move(500, 598);
    Release(500, 598);
    EXPECT_EQ(scene->GetVelocity(), 0.0f);
    const int still = scene->GetScroll();
    scene->Update();
    EXPECT_EQ(scene->GetScroll(), still);
}

TEST_F(FamilyTreeTest, TheKnobFitsTheContentAndDraggingItScrollsTheList) {
    struct Case {
        int generations;
        bool knob;
        int knobHeight;
    };
    // Track 510 pixels; the knob takes what the list cannot show, at least 24.
    for (const Case& c : {Case{2, false, 0}, Case{6, true, 510 - 287}, Case{30, true, 24}}) {
        SCOPED_TRACE(c.generations);
        g_FamilyHistory.Clear();
        AddGenerations(c.generations, 0);
        Open();
        EXPECT_EQ(scene->IsKnobShown(), c.knob);
        if (!c.knob) {
            Press(500, 600);
            Move(500, 400);
            Release(500, 400);
            EXPECT_EQ(scene->GetScroll(), 0);
            EXPECT_EQ(scene->GetVelocity(), 0.0f);
            continue;
        }
        const kivRect knob = scene->GetKnob();
        EXPECT_EQ(knob.bottom - knob.top, c.knobHeight);
        EXPECT_EQ(knob.top, 212);
        const int travel = 722 - c.knobHeight - 212;
        Press(knob.left + 5, knob.top + 10);
        Move(knob.left + 5, knob.top + 10 + travel / 2);
        EXPECT_EQ(scene->GetScroll(), static_cast<int>(int64_t{travel / 2} * scene->GetMaxScroll() / travel));
        Move(knob.left + 5, 2000);
        EXPECT_EQ(scene->GetScroll(), scene->GetMaxScroll());
        EXPECT_EQ(scene->GetKnob().top, 722 - c.knobHeight);
        Release(knob.left + 5, 2000);
        EXPECT_EQ(scene->GetVelocity(), 0.0f);
    }
}

// The list pulled both ways from its top and from its end, slowly, with a flick and by its
// knob: it moves on by the pull, a pull or a glide past an end stops there, and the knob
// stands on its track in proportion.
TEST_F(FamilyTreeTest, PulledEitherWayFromEitherEndTheListStopsAtItsEnds) {
    AddGenerations(30, 0);
    Open();
    const int end = scene->GetMaxScroll();
    ASSERT_GT(end, 1000);
    const int travelTop = scene->GetKnob().top;
    const int travel = 722 - (scene->GetKnob().bottom - scene->GetKnob().top) - travelTop;
    const int byKnob = static_cast<int>(int64_t{100} * end / travel);  // the list's move for 100 rows of the knob's
    enum By { kSlow, kFlick, kKnob };
    struct Case {
        bool fromEnd;
        int pointer;  // how far the pointer moves down
        By by;
        int to;       // from the start, or back from the end
        bool toEnd;
    } const cases[] = {
        {false, -100, kSlow, 100, false}, {false, 100, kSlow, 0, false},  {true, -100, kSlow, 0, true},
        {true, 100, kSlow, 100, true},    {false, -10, kFlick, 169, false}, {false, 10, kFlick, 0, false},
        {true, -10, kFlick, 0, true},     {true, 10, kFlick, 169, true},  {false, 100, kKnob, byKnob, false},
        {false, -100, kKnob, 0, false},   {true, -100, kKnob, end - static_cast<int>(int64_t{travel - 100} * end / travel), true},
        {true, 100, kKnob, 0, true},
    };
    kivtest::PulledList list;
    list.mouse = [this](int type, int x, int y) { scene->OnMouse(type, x, y); };
    list.frame = [this] { scene->Update(); };
    list.velocity = [this] { return scene->GetVelocity(); };
    for (const Case& c : cases) {
        const int from = c.fromEnd ? end : 0;
        SCOPED_TRACE(std::to_string(from) + (c.by == kKnob ? " by the knob " : c.by == kFlick ? " flicked " : " pulled ") +
                     std::to_string(c.pointer));
        for (int i = 0; i < 20 && scene->GetScroll() != from; ++i)
            kivtest::Pull(list, 500, 400, from > scene->GetScroll() ? -300 : 300, true);
        ASSERT_EQ(scene->GetScroll(), from);
        const kivRect knob = scene->GetKnob();
        if (c.by == kKnob)
            kivtest::Pull(list, knob.left + 5, knob.top + 10, c.pointer, false);
        else
            kivtest::Pull(list, 500, 400, c.pointer, c.by == kFlick);
        EXPECT_EQ(scene->GetVelocity(), 0.0f);
        const int to = c.toEnd ? end - c.to : c.to;
        EXPECT_EQ(scene->GetScroll(), to);
        // The knob follows the pointer along its track; otherwise it stands in proportion.
        const int knobTop = c.by == kKnob ? std::clamp(knob.top + c.pointer, travelTop, travelTop + travel)
                                          : travelTop + static_cast<int>(int64_t{travel} * to / end);
        EXPECT_EQ(scene->GetKnob().top, knobTop) << "the knob";
    }
}

TEST_F(FamilyTreeTest, NewGenerationAsksFirstWhenTheTreeIsFull) {
    struct Case {
        int generations;
        int answer;
        int questions;
        int mode;
        int generationsAfter;
    };
    const Case cases[] = {
        {5, -1, 0, 6, 5},    // room left: no question
        {30, -1, 1, 8, 30},  // "Not Yet", or the box closed without an answer
        {30, 1, 1, 8, 30},   // any answer but Continue
        {30, 0, 1, 6, 29},   // Continue drops the oldest generation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generations * 10 + c.answer);
        g_FamilyHistory.Clear();
        AddGenerations(c.generations, 1);
        state->SetGameMode(kTreeMode);
        CAdoptionScene::GetInstance()->SetAdoptionMode(0);
        questions = 0;
        answer = c.answer;
        Open();
        EXPECT_TRUE(scene->OnSystem(kivNotify_Clicked, CFamilyTreeScene::kNewGenerationId));
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(state->GetGameMode(), c.mode);
        EXPECT_EQ(g_FamilyHistory.GetGenerationCount(), c.generationsAfter);
        if (c.mode == 6) {
            EXPECT_EQ(CAdoptionScene::GetInstance()->GetAdoptionMode(), 1);
        }
    }
}

TEST_F(FamilyTreeTest, AGoneParentOffersANewGenerationAndItsNoticeShowsTheTipOnce) {
    const int mum = g_VillagerManager.SpawnVillager(1, 1, 700);
    g_FamilyHistory.StartGeneration(*g_VillagerManager.GetVillager(mum));
    g_FamilyHistory.AddChild(*g_VillagerManager.GetVillager(g_VillagerManager.SpawnVillager(1, 0, 200)));
    Open();
    EXPECT_FALSE(scene->IsNewGenerationOffered());

    g_FamilyHistory.OnMemberGone(*g_VillagerManager.GetVillager(mum));
    Open();
    EXPECT_TRUE(scene->IsNewGenerationOffered());
    scene->Update();
    scene->Update();
    ASSERT_EQ(tipArrows.size(), 1u);
    EXPECT_EQ(tipArrows[0].x, 453);
    EXPECT_EQ(tipArrows[0].y, 119);
    EXPECT_FALSE(g_FamilyHistory.IsNoticePending());
    EXPECT_EQ(tipsShown, std::vector<int>{2014});

    scene->SetActive(false);
    EXPECT_FALSE(scene->IsNewGenerationOffered());
}

TEST_F(FamilyTreeTest, DoneAndEscReturnToTheHouse) {
    for (int way = 0; way < 2; ++way) {
        state->SetGameMode(kTreeMode);
        Open();
        if (way == 0) scene->OnSystem(kivNotify_Clicked, CFamilyTreeScene::kDoneId);
        else kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, kivKey_Esc, 0);
        EXPECT_EQ(state->GetGameMode(), 0) << way;
        EXPECT_EQ(state->GetPreviousGameMode(), kTreeMode) << way;
    }
}

TEST_F(FamilyTreeTest, WithoutAHistoryOnlyTheNoFamiliesLineIsShownAndClicksDoNothing) {
    Open();
    Press(150, 250);
    Move(150, 100);
    Release(150, 100);
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(scene->GetScroll(), 0);
    EXPECT_FALSE(scene->IsKnobShown());

    scene->Render();
    // White appears in the band of the line (centred 60 pixels above the list's middle)
    // and nowhere else in the list.
    const kivRect list = scene->GetListRect();
    const int lineY = (list.top + list.bottom) / 2 - 60;
    int inBand = 0, outside = 0;
    for (int y = list.top; y < list.bottom; y += 2)
        for (int x = list.left; x < list.right; x += 2) {
            if (x < 100 && y < 100) continue;  // the missing background's placeholder
            if (PixelAt(x, y) != 0xFFFFFF) continue;
            (y >= lineY && y < lineY + 40 ? inBand : outside)++;
        }
    EXPECT_GT(inBand, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(FamilyTreeTest, AConnectorRunsFromAChildToTheSamePersonHeadingTheNextRow) {
    AddGenerations(3, 6);
    Generation(1).parents[0].link = 5;  // second child row, second column
    Generation(2).parents[0].link = 0;
    Generation(1).children[2].slot = -1;  // gone: greyed
    WritePicture(531, 1024, 768, 0x203040);  // a plain background and tiny frames
    WritePicture(532, 4, 4, 0x203040);
    WritePicture(533, 4, 4, 0x203040);
    MakeScene();
    Open();
    scene->Render();
    // Child 5 of row 0 ends at y 301 above x 695, its name below; row 1's first parent
    // box starts at y 337 around x 147. The connector runs across at y 329 and down at
    // x 147: black between two grey lines.
    const uint32_t grey = 0x646464u;
    EXPECT_EQ(PixelAt(400, 329), 0x000000u);
    EXPECT_EQ(PixelAt(400, 328), grey);
    EXPECT_EQ(PixelAt(400, 330), grey);
    EXPECT_EQ(PixelAt(690, 328), grey);
    EXPECT_EQ(PixelAt(720, 328), 0x203040u) << "the line starts below the child";
    EXPECT_EQ(PixelAt(147, 333), 0x000000u);
    EXPECT_EQ(PixelAt(146, 333), grey);
    EXPECT_EQ(PixelAt(148, 333), grey);
}

// The frames hold a portrait by its neck, low in the window: the face is drawn inside the
// list. (By its feet, the close-up's head would land a hundred pixels higher, above the
// list, and the frames would show only the lower body.) The big heads here are plain
// green cells of their real size, so every green pixel on the screen is a face.
TEST_F(FamilyTreeTest, PortraitsShowTheirFacesInsideTheirFrames) {
    for (const char* file : {"bigheads00.png", "bigheads10.png"}) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 6 * 100, 50 * 88, 8, 0, 0, 0, 0);
        ASSERT_NE(s, nullptr);
        SDL_Color green = {0, 255, 0, 0};
        SDL_SetColors(s, &green, 0, 1);
        SDL_FillRect(s, nullptr, 0);
        ASSERT_EQ(SDL_SaveBMP(s, (exeFolder + "/images/" + file).c_str()), 0);
        SDL_FreeSurface(s);
    }
    WritePicture(531, 1024, 768, 0x203040);
    CAnimationLibrary::UseImageTable();
    g_animationLibrary.ApplyBuiltInLinkPoints();
    AddGenerations(1, 1);
    MakeScene();
    Open();
    scene->Render();
    CAnimationLibrary::SetImageGridLookup(nullptr);
    int inside = 0, outside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (PixelAt(x, y) == 0x00FF00u) (y >= 187 && x >= 93 && x < 960 ? inside : outside)++;
    EXPECT_GT(inside, 200) << "no face in the list";
    EXPECT_EQ(outside, 0);
}

}  // namespace
