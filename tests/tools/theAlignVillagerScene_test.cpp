#include "tools/theAlignVillagerScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "tests/tools/EditorTestSupport.h"
#include "tests/world/WorldTestSupport.h"
#include "villagers/CAnimationLibrary.h"

namespace {

using Scene = theAlignVillagerScene;

class AlignVillagerSceneTest : public ::testing::Test {
protected:
    void Press(int id) { ASSERT_TRUE(scene->OnSystem(8, id)); }
    int Count() const { return library->GetRecordCount(); }

    kivtest::ReportRecorder reports;
    std::unique_ptr<CAnimationLibrary> library = std::make_unique<CAnimationLibrary>();
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(library.get());
};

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
    scene->Refresh();
    EXPECT_FLOAT_EQ(scene->GetFps(), 7.5f);

    const char* modes[] = {"One Shot", "Looped", "Bounce"};
    EXPECT_EQ(scene->GetPlayModeText(), "Bounce");  // a new record bounces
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
        const int back = body ? Scene::kBodySetBack : Scene::kHeadSetBack;
        while ((body ? scene->GetBodySet() : scene->GetHeadSet()) != c.start) Press(back);
        Press(c.command);
        EXPECT_EQ(body ? scene->GetBodySet() : scene->GetHeadSet(), c.expected) << c.command;
    }
    Press(Scene::kBodySetBack);
    EXPECT_EQ(scene->GetBodySetText(), "50 of 50");
    EXPECT_EQ(scene->GetHeadSetText(), "1 of 50");
}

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

    scene->SetMode(Scene::kAlign);
    scene->SetCurrentAnimation(2);
    EXPECT_TRUE(scene->OnMouse(kivMouse_LeftDown, 171, 0));
    EXPECT_EQ(scene->GetCurrentAnimation(), 4);  // entering edit mode leaves the walks
}

TEST_F(AlignVillagerSceneTest, NewTakesTheFirstFreeUntitledNameAndTheListStaysSorted) {
    library->AddAnimation("Untitled1", 0, 0.0f);
    library->AddAnimation("Untitled3", 0, 0.0f);
    scene->RebuildAnimationList();
    Press(Scene::kNew);
    const int id = scene->GetCurrentAnimation();
    EXPECT_EQ(id, Count() - 1);
    EXPECT_STREQ(library->GetAnimation(id)->name, "Untitled2");
    EXPECT_EQ(library->GetAnimation(id)->playMode, 2);
    EXPECT_EQ(library->GetAnimation(id)->frameCount, 0);

    const std::vector<int>& sorted = scene->GetSortedList();
    ASSERT_EQ(static_cast<int>(sorted.size()), Count());
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(std::string(library->GetAnimation(sorted[i - 1])->name),
                  std::string(library->GetAnimation(sorted[i])->name));
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(AlignVillagerSceneTest, AFullTableAndBuiltInRecordsAreRefused) {
    char name[32];
    for (int n = Count(); n < CAnimationLibrary::kMaxRecords; ++n) {
        std::snprintf(name, sizeof name, "Extra%d", n);
        library->AddAnimation(name, 0, 0.0f);
    }
    Press(Scene::kNew);
    EXPECT_EQ(Count(), CAnimationLibrary::kMaxRecords);
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_EQ(reports.Lines()[0], "The Animation Table is Full!?");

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
    Press(Scene::kSave);
    ASSERT_TRUE(reports.Lines().empty());
    const std::vector<uint8_t> anims = kivtest::ReadFile(state.AssetFile("anims.dat"));
    const std::vector<uint8_t> points = kivtest::ReadFile(state.AssetFile("animpts.dat"));
    ASSERT_FALSE(anims.empty());
    ASSERT_FALSE(points.empty());

    Press(Scene::kNew);  // anims.dat would grow by one record
    {
        kivtest::ReadOnlyFolder locked(state.AssetFile(""), {"anims.dat", "animpts.dat"});
        Press(Scene::kSave);
    }
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_NE(reports.Lines()[0].find("anims.dat"), std::string::npos);
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("anims.dat")), anims);
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("animpts.dat")), points);
}

}  // namespace

#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CVillagerManager.h"

namespace {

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

    const struct {
        int animation;  // what the villager's player names
        int facing;
        int opens;
    } cases[] = {{-1, 2, 2}, {0, 3, 3}, {0, 5, 0}, {9, 2, 9}};
    for (const auto& c : cases) {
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
    ASSERT_GE(extra, library->GetRecordCount());
    g_animationLibrary.GetAnimation(extra)->frameCount = 1;
    v->animPlayer.Play(extra, false, 0.1f);
    v->facing = 1;
    scene.OnActivate(true);
    g_animationLibrary.DeleteAnimation(extra);
    EXPECT_EQ(scene.GetCurrentAnimation(), 1);
}

}  // namespace
