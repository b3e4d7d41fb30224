/*
 * Drives the villager alignment and animation editing tool through the button, mouse and key
 * events a user would cause, then checks the scene's getters against the animation library it
 * edits. The scene works on a library passed in by pointer, so a test can change a record on one
 * side and read it on the other. Small fixtures cover stepping, saving and paging, later ones add
 * answers to the confirmation questions, a selected villager from the global manager, and a drawn
 * screen. Commands depend on the current mode, so tests set the mode before they press anything
 * that belongs to edit or align mode.
 */
#include "tools/theAlignVillagerScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "engine/kivLog.h"
#include "tests/tools/EditorTestSupport.h"
#include "tests/world/WorldTestSupport.h"
#include "tests/support/KeptState.h"
#include "villagers/CAnimationLibrary.h"

namespace {

using Scene = theAlignVillagerScene;

// Gives each test its own library and scene, so records added or deleted in one test are not seen
// by the next.
class AlignVillagerSceneTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    // The log stays open in the folder of the test that first wrote to it; later tests
    // read their own folder's log.
    void TearDown() override { kivLog::DestroyInstance(); }
    // Sends a button's command id to the scene and requires that it is consumed. ASSERT_TRUE
    // leaves only this helper, so after a failure the calling test still runs on. A refused
    // command, such as New on a full table, must also be consumed.
    void Press(int id) { ASSERT_TRUE(scene->OnSystem(8, id)); }
    int Count() const { return library->GetRecordCount(); }

    kivtest::ReportRecorder reports;
    // Declared before the scene, which holds a raw pointer to it. Members are destroyed in reverse
    // order, so the scene goes first and never outlives its library.
    std::unique_ptr<CAnimationLibrary> library = std::make_unique<CAnimationLibrary>();
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(library.get());
};

// The record stores speed as a fraction of 30 frames per second, while the scene shows fps in half
// steps from 0 to 15. Slower from 0 therefore wraps to 15.0 fps, stored as 15 / 30 = 0.5, and one
// Faster from there wraps back to 0. Two more presses give 1.0 fps, stored as 1 / 30.
TEST_F(AlignVillagerSceneTest, SpeedStepsByHalfFramesAndWrapsAtBothEnds) {
    scene->SetMode(Scene::kEdit);
    Press(Scene::kNew);
    ASSERT_FLOAT_EQ(scene->GetFps(), 0.0f);
    Press(Scene::kSlower);
    EXPECT_FLOAT_EQ(scene->GetFps(), 15.0f);
    EXPECT_FLOAT_EQ(library->GetAnimation(scene->GetCurrentAnimation())->speed, 0.5f);
    EXPECT_EQ(scene->GetSpeedText(), "Speed: 15.0 fps");
    Press(Scene::kFaster);
    EXPECT_FLOAT_EQ(scene->GetFps(), 0.0f);
    Press(Scene::kFaster);
    Press(Scene::kFaster);
    EXPECT_FLOAT_EQ(library->GetAnimation(scene->GetCurrentAnimation())->speed, 1.0f / 30.0f);

    // A stored speed shows rounded to the nearest half frame per second.
    library->GetAnimation(scene->GetCurrentAnimation())->speed = 7.3f / 30.0f;
    // The speed was written straight into the record, so the scene is refreshed before its fps is
    // read. 7.3 fps is 14.6 half frames, which rounds to 15 and shows as 7.5.
    scene->Refresh();
    EXPECT_FLOAT_EQ(scene->GetFps(), 7.5f);

    const char* modes[] = {"One Shot", "Looped", "Bounce"};
    EXPECT_EQ(scene->GetPlayModeText(), "Bounce");  // a new record bounces
    // The first forward press wraps from 2 to 0, and the next two climb back to 2. The press back
    // afterwards then gives 1.
    for (int expected : {0, 1, 2}) {
        Press(Scene::kPlayModeForward);
        EXPECT_EQ(library->GetAnimation(scene->GetCurrentAnimation())->playMode, expected);
        EXPECT_EQ(scene->GetPlayModeText(), modes[expected]);
    }
    Press(Scene::kPlayModeBack);
    EXPECT_EQ(scene->GetPlayMode(), 1);
}

TEST_F(AlignVillagerSceneTest, LookSetsWrapAndShowFiftyOfFifty) {
    const struct {
        int command;
        int start;
        int expected;
    } cases[] = {{Scene::kBodySetBack, 0, 49}, {Scene::kBodySetForward, 49, 0},
                 {Scene::kHeadSetBack, 0, 49}, {Scene::kHeadSetForward, 49, 0}};
    for (const auto& c : cases) {
        const bool body = c.command == Scene::kBodySetBack || c.command == Scene::kBodySetForward;
        // The start value is reached with the back button alone. That works because the sets wrap:
        // from 0 a single press reaches 49, and from any other value repeated presses count down.
        const int back = body ? Scene::kBodySetBack : Scene::kHeadSetBack;
        while ((body ? scene->GetBodySet() : scene->GetHeadSet()) != c.start) Press(back);
        Press(c.command);
        EXPECT_EQ(body ? scene->GetBodySet() : scene->GetHeadSet(), c.expected) << c.command;
    }
    // Both sets stand at 0 after the table, since each forward case ends by wrapping from 49. One
    // press back puts the body at index 49, and the texts count from one, hence 50 and 1.
    Press(Scene::kBodySetBack);
    EXPECT_EQ(scene->GetBodySetText(), "50 of 50");
    EXPECT_EQ(scene->GetHeadSetText(), "1 of 50");
}

// Ids 0 to 3 are the walking animations. Align mode steps through the whole table, so next from
// the last record gives 0; edit mode treats 4 as its first record, so the same press gives 4 and
// going back from 4 wraps to the last.
TEST_F(AlignVillagerSceneTest, EditModeSkipsTheWalkingAnimationsAlignModePassesThem) {
    const int last = Count() - 1;
    scene->SetCurrentAnimation(last);
    Press(Scene::kNextAnim);
    EXPECT_EQ(scene->GetCurrentAnimation(), 0);  // align mode
    Press(Scene::kPrevAnim);
    EXPECT_EQ(scene->GetCurrentAnimation(), last);

    EXPECT_TRUE(scene->OnMouse(kivMouse_LeftDown, 200, 10));  // the edit tab
    EXPECT_EQ(scene->GetMode(), Scene::kEdit);
    scene->SetCurrentAnimation(last);
    Press(Scene::kNextAnim);
    EXPECT_EQ(scene->GetCurrentAnimation(), 4);
    Press(Scene::kPrevAnim);
    EXPECT_EQ(scene->GetCurrentAnimation(), last);

    // Record 2 is a walk and may be current only in align mode. The click on the edit tab has to
    // move the selection to 4, the first record that edit mode steps through.
    scene->SetMode(Scene::kAlign);
    scene->SetCurrentAnimation(2);
    EXPECT_TRUE(scene->OnMouse(kivMouse_LeftDown, 171, 0));
    EXPECT_EQ(scene->GetCurrentAnimation(), 4);  // entering edit mode leaves the walks
}

TEST_F(AlignVillagerSceneTest, NewTakesTheFirstFreeUntitledNameAndTheListStaysSorted) {
    library->AddAnimation("Untitled1", 0, 0.0f);
    library->AddAnimation("Untitled3", 0, 0.0f);
    // The two records were added behind the scene's back, so its sorted list is rebuilt before New
    // is pressed.
    scene->RebuildAnimationList();
    Press(Scene::kNew);
    // New records go to the end of the table, so the id is the last one even though the name fills
    // the gap between Untitled1 and Untitled3.
    const int id = scene->GetCurrentAnimation();
    EXPECT_EQ(id, Count() - 1);
    EXPECT_STREQ(library->GetAnimation(id)->name, "Untitled2");
    EXPECT_EQ(library->GetAnimation(id)->playMode, 2);
    EXPECT_EQ(library->GetAnimation(id)->frameCount, 0);

    const std::vector<int>& sorted = scene->GetSortedList();
    ASSERT_EQ(static_cast<int>(sorted.size()), Count());
    // Neighbours are compared byte by byte as std::string, so upper case sorts before lower case.
    // Equal names are allowed.
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(std::string(library->GetAnimation(sorted[i - 1])->name),
                  std::string(library->GetAnimation(sorted[i])->name));
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(AlignVillagerSceneTest, AFullTableAndBuiltInRecordsAreRefused) {
    char name[32];
    // Filling starts at the current count, so the loop leaves exactly kMaxRecords records however
    // many are built in, and each number gives a distinct name.
    for (int n = Count(); n < CAnimationLibrary::kMaxRecords; ++n) {
        std::snprintf(name, sizeof name, "Extra%d", n);
        library->AddAnimation(name, 0, 0.0f);
    }
    Press(Scene::kNew);
    EXPECT_EQ(Count(), CAnimationLibrary::kMaxRecords);
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_EQ(reports.Lines()[0], "The Animation Table is Full!?");

    // Ids below kBuiltInCount belong to the code, so the highest of them is the boundary case: the
    // delete must report and leave the count alone.
    scene->SetCurrentAnimation(CAnimationLibrary::kBuiltInCount - 1);
    Press(Scene::kDelete);
    EXPECT_EQ(Count(), CAnimationLibrary::kMaxRecords);
    ASSERT_EQ(reports.Lines().size(), 2u);
    EXPECT_EQ(reports.Lines()[1], "Animation slot is hardwired in code - can't delete.");

    scene->SetCurrentAnimation(Count() - 1);
    Press(Scene::kDelete);  // the last record: the one before becomes current
    EXPECT_EQ(Count(), CAnimationLibrary::kMaxRecords - 1);
    EXPECT_EQ(scene->GetCurrentAnimation(), Count() - 1);
}

// The heads flag belongs to align mode but outlives it. In edit mode the H and arrow keys are
// passed on unconsumed, and the flag set earlier still reads true at the end.
TEST_F(AlignVillagerSceneTest, KeysHideHeadsInAlignModeOnly) {
    EXPECT_TRUE(scene->OnKey(kivKey_Char, 'h', 'h'));
    EXPECT_TRUE(scene->AreHeadsHidden());
    EXPECT_TRUE(scene->OnKey(kivKey_Pressed, kivKey_Left, 0));  // consumed with nothing selected
    scene->SetMode(Scene::kEdit);
    EXPECT_FALSE(scene->OnKey(kivKey_Char, 'H', 'H'));
    EXPECT_FALSE(scene->OnKey(kivKey_Pressed, kivKey_Left, 0));
    EXPECT_TRUE(scene->AreHeadsHidden());
}

TEST_F(AlignVillagerSceneTest, AFailedSaveIsReportedAndKeepsThePreviousFiles) {
    kivtest::WorldTestState state;
    // A first save that succeeds provides the reference bytes. The files must not be empty, or the
    // comparison at the end would prove nothing.
    Press(Scene::kSave);
    ASSERT_TRUE(reports.Lines().empty());
    const std::vector<uint8_t> anims = kivtest::ReadFile(state.AssetFile("anims.dat"));
    const std::vector<uint8_t> points = kivtest::ReadFile(state.AssetFile("animpts.dat"));
    ASSERT_FALSE(anims.empty());
    ASSERT_FALSE(points.empty());

    Press(Scene::kNew);  // anims.dat would grow by one record
    {
        // The lock lives only inside this block, so its destructor has run before the files are
        // read back.
        kivtest::ReadOnlyFolder locked(state.AssetFile(""), {"anims.dat", "animpts.dat"});
        Press(Scene::kSave);
    }
    // Two files are involved but a single report is expected, and it has to name anims.dat.
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_NE(reports.Lines()[0].find("anims.dat"), std::string::npos);
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("anims.dat")), anims);
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("animpts.dat")), points);
}

}  // namespace

#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CVillagerManager.h"

namespace {

// Has its own fixture because the scene looks up the selected villager in the global manager when
// it is activated.
class AlignVillagerActivationTest : public kivtest::VillagerTest {};

TEST_F(AlignVillagerActivationTest, OpensOnTheSelectedVillagersLooksAndAnimation) {
    auto library = std::make_unique<CAnimationLibrary>();
    Scene scene(library.get());
    CVillager* v = g_VillagerManager.GetVillager(3);
    ASSERT_NE(v, nullptr);
    v->inUse = 1;
    v->identity.bodyLook = 12;
    v->identity.headLook = 7;
    v->identity.gender = 1;
    g_VillagerManager.SelectVillager(3);

    // With no animation (-1) the scene opens on the walk numbered like the facing. Animation 0
    // also gives way to the facing, so facing 3 opens 3, but facing 5 has no walk and leaves 0.
    // Any later animation, such as 9, wins over the facing.
    const struct {
        int animation;  // what the villager's player names
        int facing;
        int opens;
    } cases[] = {{-1, 2, 2}, {0, 3, 3}, {0, 5, 0}, {9, 2, 9}};
    for (const auto& c : cases) {
        // Edit mode is set on each pass so that the check for align mode below shows that
        // activation switched it back.
        scene.SetMode(Scene::kEdit);
        if (c.animation < 0)
            v->animPlayer.Stop();
        else
            v->animPlayer.Play(c.animation, false, 0.1f);
        ASSERT_EQ(v->animPlayer.GetAnimationId(), c.animation);
        v->facing = c.facing;
        scene.OnActivate(true);
        EXPECT_EQ(scene.GetCurrentAnimation(), c.opens) << c.animation << " " << c.facing;
        EXPECT_EQ(scene.GetMode(), Scene::kAlign);
    }
    EXPECT_EQ(scene.GetBodySet(), 12);
    EXPECT_EQ(scene.GetHeadSet(), 7);
    EXPECT_EQ(scene.GetSex(), 1);

    // The villager plays a record that the edited catalogue does not hold.
    const int extra = g_animationLibrary.AddAnimation("PlayedElsewhere", 1, 0.1f);
    // The global library and the edited one are separate objects. The extra id must lie beyond the
    // edited table, otherwise the scene could open on it and the fallback to the facing would not
    // be tested.
    ASSERT_GE(extra, library->GetRecordCount());
    g_animationLibrary.GetAnimation(extra)->frameCount = 1;
    v->animPlayer.Play(extra, false, 0.1f);
    v->facing = 1;
    scene.OnActivate(true);
    // The global library is shared with other tests, so the extra record is removed again as soon
    // as the scene has been activated.
    g_animationLibrary.DeleteAnimation(extra);
    EXPECT_EQ(scene.GetCurrentAnimation(), 1);
}

}  // namespace

namespace {

// Answers the tool's OK/Cancel questions in place of the message box.
class Answers {
public:
    // The callback captures nothing, so the answer and the recorded questions live in function
    // statics. Each new object resets both, which means only one may be alive at a time: the
    // destructor of an earlier one would remove the callback of a later one.
    explicit Answers(bool ok) {
        Ok() = ok;
        Asked().clear();
        Scene::SetConfirmation([](kivScene*, const char* text) {
            Asked().emplace_back(text);
            return Ok();
        });
    }
    ~Answers() { Scene::SetConfirmation(nullptr); }
    static bool& Ok() {
        static bool ok = false;
        return ok;
    }
    static std::vector<std::string>& Asked() {
        static std::vector<std::string> asked;
        return asked;
    }
};

class AlignVillagerEditingTest : public AlignVillagerSceneTest {
protected:
    // A new record in edit mode holding the given poses (head 3 each).
    CAnimation& NewWithPoses(std::initializer_list<int> poses) {
        // Edit mode comes first, then New makes the record current. The poses are added directly
        // to the library record, so Refresh follows to bring the scene up to date. The returned
        // reference points into the library and shows later edits made through the scene.
        scene->SetMode(Scene::kEdit);
        Press(Scene::kNew);
        CAnimation& a = *library->GetAnimation(scene->GetCurrentAnimation());
        for (int pose : poses) a.AddFrame(pose, 3, 1);
        scene->Refresh();
        return a;
    }
    LinkPoint& Feet(int pose, int sex = 0, int look = 0) {
        // Each sex takes two sheets, so sex 0 starts at index 0 and sex 1 at index 2. The second
        // member holds the feet points by look, while the first, used by Neck, holds the neck
        // points.
        return library->GetPoseLinkPoints(pose).sheets[sex * 2].second[look];
    }
    LinkPoint& Neck(int pose) { return library->GetPoseLinkPoints(pose).sheets[0].first[0]; }
    // Finishes a drag that is already under way, so a part must have been grabbed or pressed
    // first. The release is at the same spot as the move and adds no distance of its own.
    void DragTo(int x, int y) {
        scene->OnMouse(kivMouse_Move, x, y);
        scene->OnMouse(kivMouse_LeftUp, x, y);
    }
};

// Every pair of stepping buttons of the tool, pressed both ways at both ends of its range:
// a step on from either end, a wrap round where the pair wraps, and a stop at the end where
// it does not.
TEST_F(AlignVillagerEditingTest, EveryStepPairStepsFromEitherEndAndWrapsOrStops) {
    // Fifteen frames make the frame strip longer than its visible part, so that its pair has
    // somewhere to scroll. The check on frames below guards this.
    NewWithPoses({40, 41, 40, 41, 40, 41, 40, 41, 40, 41, 40, 41, 40, 41, 40});
    const int editable = scene->GetCurrentAnimation();
    // Describes one pair by its two commands, a reader for the value they change, and the range
    // and step expected of it. Speed is read as doubled fps, so its 0 to 15 fps becomes whole
    // steps from 0 to 30.
    struct Pair {
        const char* name;
        int forward, back;
        std::function<int()> value;
        int first, last, step;
        bool wraps;
        bool align;  // the pair belongs to align mode
    };
    const int frames = scene->GetEditSlots() - scene->GetVisibleSlots();
    ASSERT_GT(frames, 0) << "the strip must have more slots than it shows";
    const Pair pairs[] = {
        {"animation", Scene::kNextAnim, Scene::kPrevAnim, [&] { return scene->GetCurrentAnimation(); }, 0, Count() - 1, 1,
         true, true},
        {"body set", Scene::kBodySetForward, Scene::kBodySetBack, [&] { return scene->GetBodySet(); }, 0,
         Scene::kSetCount - 1, 1, true, true},
        {"head set", Scene::kHeadSetForward, Scene::kHeadSetBack, [&] { return scene->GetHeadSet(); }, 0,
         Scene::kSetCount - 1, 1, true, true},
        {"head preview", Scene::kHeadPreviewForward, Scene::kHeadPreviewBack,
         [&] { return scene->GetHeadPreviewDirection(); }, 0, Scene::kHeadDirections - 1, 1, true, true},
        {"play mode", Scene::kPlayModeForward, Scene::kPlayModeBack, [&] { return scene->GetPlayMode(); }, 0, 2, 1,
         true, false},
        {"speed, in half frames a second", Scene::kFaster, Scene::kSlower,
         [&] { return static_cast<int>(scene->GetFps() * 2); }, 0, 30, 1, true, false},
        {"walking poses, by pages of eight", Scene::kPalette1Forward, Scene::kPalette1Back,
         [&] { return scene->GetPalettePage(Scene::kPalette1); }, 0, 24, 8, true, false},
        {"other poses, by pages of eight", Scene::kPalette2Forward, Scene::kPalette2Back,
         [&] { return scene->GetPalettePage(Scene::kPalette2); }, 0, 24, 8, true, false},
        {"frame strip", Scene::kStripForward, Scene::kStripBack, [&] { return scene->GetFirstShownFrame(); }, 0,
         frames, 1, false, false},
    };
    for (const Pair& p : pairs) {
        // The animation pair leaves another record current, so the editable one is selected again
        // for each pair, after the mode change, which may itself move the selection.
        scene->SetMode(p.align ? Scene::kAlign : Scene::kEdit);
        scene->SetCurrentAnimation(editable);
        // Expected results for both directions at both ends. For a palette with range 0 to 24 and
        // step 8 they are 8, 24, 0 and 16; the strip does not wrap, so stepping outwards leaves it
        // where it is.
        struct Case {
            bool atEnd, forward;
            int to;
        } const cases[] = {
            {false, true, p.first + p.step},
            {false, false, p.wraps ? p.last : p.first},
            {true, true, p.wraps ? p.first : p.last},
            {true, false, p.last - p.step},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + (c.forward ? " forward" : " back") + (c.atEnd ? " at the end" : " at the start"));
            const int from = c.atEnd ? p.last : p.first;
            // Moves towards the wanted end in that end's own direction, which also works for the
            // strip that cannot wrap. The limit of 100 presses turns a button that gets stuck into
            // a failed assertion instead of an endless loop.
            for (int i = 0; i < 100 && p.value() != from; ++i) Press(c.atEnd ? p.forward : p.back);
            ASSERT_EQ(p.value(), from);
            Press(c.forward ? p.forward : p.back);
            EXPECT_EQ(p.value(), c.to);
        }
    }
}

TEST_F(AlignVillagerEditingTest, ArrowsAndDragsMoveTheSelectedPartsLinkPointsOncePerPose) {
    NewWithPoses({40, 41, 40});
    scene->SetMode(Scene::kAlign);
    ASSERT_FLOAT_EQ(scene->GetFigureScale(), 2.0f);
    // These are copies. Feet and Neck return references to the live points, which would move along
    // with the edits and make the comparisons meaningless.
    const LinkPoint feet40 = Feet(40), feet41 = Feet(41), neck41 = Neck(41);

    // The main preview stands for every frame: a 10 px drag at scale 2 moves each pose by 5.
    scene->GrabFramePart(-1, false, 400, 300);
    DragTo(410, 300);
    EXPECT_EQ(Feet(40).x, feet40.x + 5);  // pose 40 appears twice and moves once
    EXPECT_EQ(Feet(41).x, feet41.x + 5);

    // One frame's body: Right moves the body right, so its feet point goes left.
    scene->GrabFramePart(1, false, 400, 300);
    // Releasing without moving changes no point but keeps the part selected, which is what the
    // arrow key then acts on.
    scene->OnMouse(kivMouse_LeftUp, 400, 300);
    EXPECT_TRUE(scene->OnKey(kivKey_Pressed, kivKey_Right, 0));
    // The drag had added 5 and the arrow takes 1 away, leaving 4. Frame 1 holds pose 41, so pose
    // 40 keeps its 5.
    EXPECT_EQ(Feet(41).x, feet41.x + 4);
    EXPECT_EQ(Feet(40).x, feet40.x + 5);

    // A head follows the arrow with the body's neck point.
    scene->GrabFramePart(1, true, 400, 300);
    scene->OnMouse(kivMouse_LeftUp, 400, 300);
    EXPECT_TRUE(scene->OnKey(kivKey_Pressed, kivKey_Up, 0));
    EXPECT_EQ(Neck(41).y, neck41.y - 1);
}

TEST_F(AlignVillagerEditingTest, CopyToAllSetsAsksFirstAndLeavesTheDetailHeads) {
    NewWithPoses({40});
    scene->SetMode(Scene::kAlign);
    // Selects body look 3 and head look 5 as the source of the copy. The marks below are written
    // to exactly these looks, so the values to spread are known.
    for (int i = 0; i < 3; ++i) Press(Scene::kBodySetForward);
    for (int i = 0; i < 5; ++i) Press(Scene::kHeadSetForward);
    Feet(40, 0, 3) = {7, 8};
    library->GetHeadSheet(0, 2).second[5] = {9, 9};
    // Sheet 13 gets a mark that must not spread: if it were copied like sheet 2, the other sex's
    // look 0 would end up with x = 1.
    library->GetHeadSheet(0, 13).second[5] = {1, 1};
    const LinkPoint detailBefore = library->GetHeadSheet(1, 13).second[0];
    {
        // The cancelling answers go out of scope before the agreeing ones are created. Look 20 of
        // the other sex was never written, so a 7 there could only come from a copy made despite
        // the refusal.
        Answers cancel(false);
        EXPECT_TRUE(scene->OnKey(kivKey_Char, 'c', 'c'));
        ASSERT_EQ(Answers::Asked().size(), 1u);
        EXPECT_EQ(Answers::Asked()[0], "Copy To All Sets?");
        EXPECT_NE(Feet(40, 1, 20).x, 7);
    }
    Answers ok(true);
    EXPECT_TRUE(scene->OnKey(kivKey_Char, 'C', 'C'));
    for (int sex : {0, 1})
        for (int look : {0, 3, 49}) {
            EXPECT_EQ(Feet(40, sex, look).x, 7) << sex << " " << look;
            EXPECT_EQ(Feet(40, sex, look).y, 8);
            EXPECT_EQ(library->GetHeadSheet(sex, 2).second[look].x, 9);
        }
    EXPECT_EQ(library->GetHeadSheet(1, 13).second[0].x, detailBefore.x);
}

TEST_F(AlignVillagerEditingTest, PlaceFrameAppendsReplacesInsertsAndNeverPassesSixteen) {
    CAnimation& a = NewWithPoses({});
    // The arguments are head, pose, slot and whether to insert; -1 means the item is not given.
    // Slot 0 equals the frame count here, so the call appends, and the missing pose becomes 0.
    scene->PlaceFrame(5, -1, 0, false);  // a head alone on the append slot
    ASSERT_EQ(a.frameCount, 1);
    EXPECT_EQ(a.frames[0].pose, 0);
    EXPECT_EQ(a.frames[0].head, 5);
    EXPECT_EQ(a.frames[0].facing, CAnimationLibrary::GetHeadFacing(5));
    // The first frame also gives the record a speed, which was 0 while it was empty. Deleting the
    // last frame sets it back to 0.
    EXPECT_FLOAT_EQ(a.speed, 0.10714286f);

    scene->PlaceFrame(-1, 33, 0, false);  // a pose alone keeps the head and facing
    EXPECT_EQ(a.frames[0].pose, 33);
    EXPECT_EQ(a.frames[0].head, 5);
    EXPECT_EQ(a.frames[0].facing, CAnimationLibrary::GetHeadFacing(5));

    scene->PlaceFrame(-1, 40, 1, false);  // a pose alone appended: a random head
    EXPECT_EQ(a.frames[1].head, kAnimRandom);
    EXPECT_EQ(a.frames[1].facing, CAnimationLibrary::GetPoseFacing(40));

    while (a.frameCount < kAnimMaxFrames) a.AddFrame(a.frameCount, 0, 0);
    // Inserting at slot 0 moves every frame up by one, so frame 14 ends up in 15 and the old frame
    // 15 drops off.
    const AnimFrame last = a.frames[kAnimMaxFrames - 2];
    scene->PlaceFrame(7, -1, 0, true);  // insert into a full list: the last frame is lost
    EXPECT_EQ(a.frameCount, kAnimMaxFrames);
    EXPECT_EQ(a.frames[0].head, 7);
    EXPECT_EQ(a.frames[0].pose, 33);  // the copied-up frame's other fields
    EXPECT_EQ(a.frames[kAnimMaxFrames - 1].pose, last.pose);
    // A full list offers no extra append slot, so the slot count stays at sixteen instead of
    // seventeen.
    EXPECT_EQ(scene->GetEditSlots(), kAnimMaxFrames);

    // The whole library is encoded, so a write past the frame array that reached any encoded
    // record would show up as well.
    const std::vector<uint8_t> before = library->EncodeAnims();
    scene->PlaceFrame(1, 1, kAnimMaxFrames, false);  // past the sixteenth frame
    scene->PlaceFrame(1, 1, kAnimMaxFrames, true);
    EXPECT_EQ(library->EncodeAnims(), before);
}

TEST_F(AlignVillagerEditingTest, DeleteFrameAsksFirstAndIgnoresAStaleSelection) {
    CAnimation& a = NewWithPoses({40, 41});
    Answers ok(true);
    EXPECT_FALSE(scene->OnKey(kivKey_Char, 'd', 'd'));  // nothing selected
    // The grab accepts an index without checking it against the record. The key is then consumed,
    // but the two frames must remain.
    scene->GrabFramePart(5, false, 0, 0);  // a frame the record no longer has
    EXPECT_TRUE(scene->OnKey(kivKey_Char, 'D', 'D'));
    EXPECT_EQ(a.frameCount, 2);

    scene->GrabFramePart(0, false, 0, 0);
    EXPECT_TRUE(scene->OnKey(kivKey_Char, 'd', 'd'));
    ASSERT_EQ(a.frameCount, 1);
    EXPECT_EQ(a.frames[0].pose, 41);
    EXPECT_EQ(Answers::Asked().back(), "Delete highlighted frame?");
    scene->DeleteFrame(0);
    EXPECT_EQ(a.frameCount, 0);
    EXPECT_FLOAT_EQ(a.speed, 0.0f);
}

TEST_F(AlignVillagerEditingTest, PaletteDropsInsertAtASlotsEdgeAndReplaceInItsMiddle) {
    CAnimation& a = NewWithPoses({});
    const kivRect& palette1 = scene->GetPaletteBox(Scene::kPalette1);
    const kivRect& heads = scene->GetPaletteBox(Scene::kHeadPalette);
    // The palette starts on its first page, so the cell index equals the pose number. Two cells
    // plus one pixel lands just inside the cell of pose 2.
    const int cell = (palette1.right - palette1.left) / Scene::kPaletteCells;

    // Pose 2 from palette 1 onto the append slot.
    scene->OnMouse(kivMouse_LeftDown, palette1.left + 2 * cell + 1, palette1.top + 1);
    kivRect slot = scene->GetSlotBox(0);
    scene->OnMouse(kivMouse_Move, (slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
    EXPECT_TRUE(scene->HasDropTarget());
    EXPECT_FALSE(scene->IsDropInsert());
    scene->OnMouse(kivMouse_LeftUp, (slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
    ASSERT_EQ(a.frameCount, 1);
    EXPECT_EQ(a.frames[0].pose, 2);
    EXPECT_FALSE(scene->HasDropTarget());

    // Head 1 from the head palette onto slot 0's left edge: inserted before it.
    scene->OnMouse(kivMouse_LeftDown, heads.left + (heads.right - heads.left) / 4 + 1, heads.top + 1);
    // The box is read again because the strip now holds a frame. One pixel from its left edge
    // counts as inserting, whereas the middle used before counts as placing on the slot.
    slot = scene->GetSlotBox(0);
    scene->OnMouse(kivMouse_Move, slot.left + 1, slot.top + 5);
    EXPECT_TRUE(scene->IsDropInsert());
    scene->OnMouse(kivMouse_LeftUp, slot.left + 1, slot.top + 5);
    ASSERT_EQ(a.frameCount, 2);
    EXPECT_EQ(a.frames[0].head, 1);
    // The inserted frame takes its pose from the frame it was dropped on, and that frame moves to
    // slot 1 with its random head.
    EXPECT_EQ(a.frames[0].pose, 2);
    EXPECT_EQ(a.frames[1].head, kAnimRandom);

    // Past the last item of a palette page nothing is picked up.
    for (int i = 0; i < 4; ++i) Press(Scene::kPalette1Forward);
    EXPECT_EQ(scene->GetPalettePage(Scene::kPalette1), 0);  // 32 items: four pages, then the first
    Press(Scene::kPalette1Back);
    EXPECT_EQ(scene->GetPalettePage(Scene::kPalette1), 24);
}

TEST_F(AlignVillagerEditingTest, RenamingKeepsThirtyCharacters) {
    NewWithPoses({});
    // The name given has 36 characters, and 30 remain: the 26 letters and the digits 0 to 3.
    scene->Rename("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_STREQ(library->GetAnimation(scene->GetCurrentAnimation())->name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
}

}  // namespace

#include "tests/events/DialogTestSupport.h"

namespace {

class AlignVillagerDrawingTest : public kivtest::ScreenGameTest {
protected:
    // This override replaces the base version, so the base has to be called explicitly for the
    // screen to be torn down.
    void TearDown() override {
        kivLog::DestroyInstance();
        ScreenGameTest::TearDown();
    }
};

// Without villager art both views still lay out and draw: the tab of the current mode is
// white, the main preview and the frame slots are white boxes on the grey screen.
TEST_F(AlignVillagerDrawingTest, BothViewsDrawWithoutVillagerArt) {
    auto library = std::make_unique<CAnimationLibrary>();
    Scene scene(library.get());
    scene.SetActive(true);
    scene.OnActivate(true);
    scene.SetCurrentAnimation(10);
    // The record needs at least one frame, or there would be no figure to preview.
    ASSERT_GT(library->GetAnimation(10)->frameCount, 0);
    scene.Update();
    scene.Render();
    EXPECT_EQ(PixelAt(100, 10), 0xFFFFFFu);  // the align tab
    EXPECT_NE(PixelAt(250, 10), 0xFFFFFFu);
    const kivRect& main = scene.GetMainPreviewBox();
    EXPECT_EQ(PixelAt(main.left + 2, main.top + 2), 0xFFFFFFu);

    ASSERT_TRUE(scene.OnMouse(kivMouse_LeftDown, 250, 10));
    scene.OnMouse(kivMouse_LeftUp, 250, 10);
    const kivRect& palette = scene.GetPaletteBox(Scene::kPalette1);
    scene.OnMouse(kivMouse_LeftDown, palette.left + 1, palette.top + 1);  // a pose in hand
    // Holding a pose over slot 0 makes the next Render run with a drag and a possible drop target
    // in progress.
    scene.OnMouse(kivMouse_Move, scene.GetSlotBox(0).left + 1, scene.GetSlotBox(0).top + 1);
    scene.Render();
    EXPECT_EQ(PixelAt(250, 10), 0xFFFFFFu);  // the edit tab
    EXPECT_NE(PixelAt(100, 10), 0xFFFFFFu);
    scene.SetActive(false);
}

// With a walking sheet of 10 x 20 cells, a press on the main preview's body picks every
// frame's body, and a 10 px drag at scale 2 moves the feet point by 5; a press on the
// empty part of the box picks nothing.
TEST_F(AlignVillagerDrawingTest, APressOnTheBodyInTheMainPreviewDragsTheFeetOfEveryFrame) {
    // The picture is 320 x 1000, which gives 32 columns of 10 pixels and 50 rows of 20.
    WritePicture(497, 32 * 10, 50 * 20, 0x336699);
    CAnimationLibrary::UseImageTable();
    auto library = std::make_unique<CAnimationLibrary>();
    library->ApplyBuiltInLinkPoints();  // the sheets' image ids, as a start-up load leaves them
    library->GetPoseLinkPoints(8).sheets[0].second[0] = {5, 20};  // the body fills the box
    const int id = library->AddAnimation("Steps", 1, 0.1f);
    library->GetAnimation(id)->AddFrame(8, 1, 1).AddFrame(8, 1, 1);
    Scene scene(library.get());
    scene.SetCurrentAnimation(id);
    scene.OnKey(kivKey_Char, 'h', 'h');  // heads hidden: only bodies answer
    const kivRect& box = scene.GetMainPreviewBox();
    // A 10 pixel cell at scale 2 is 20 wide. This confirms that the cell size came from the
    // picture, which the press positions below rely on.
    ASSERT_EQ(box.right - box.left, 20);

    scene.OnMouse(kivMouse_LeftDown, box.right + 5, box.top + 1);  // beside the box
    EXPECT_FALSE(scene.IsBodySelected());
    scene.OnMouse(kivMouse_LeftUp, box.right + 5, box.top + 1);

    scene.OnMouse(kivMouse_LeftDown, box.left + 9, box.top + 20);
    EXPECT_TRUE(scene.IsBodySelected());
    // -1 stands for the main preview, so the drag applies to every frame of the record rather than
    // to one.
    EXPECT_EQ(scene.GetSelectedFrame(), -1);
    scene.OnMouse(kivMouse_Move, box.left + 19, box.top + 20);
    scene.OnMouse(kivMouse_LeftUp, box.left + 19, box.top + 20);
    EXPECT_EQ(library->GetPoseLinkPoints(8).sheets[0].second[0].x, 10);  // pose 8 twice, moved once
    // The lookup is static, so it would otherwise stay in place for tests that run after this one.
    CAnimationLibrary::SetImageGridLookup(nullptr);
}

}  // namespace
