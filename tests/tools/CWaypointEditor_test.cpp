/*
 * Tests the waypoint editor on five known points: choosing one by key or by a press, dragging it,
 * and saving the set to wpts.dat. Selection is the state that links the steps: a press or 'w' sets
 * it, a move acts on it, and a release or Reset() clears it.
 */
#include "tools/CWaypointEditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/EditorTestSupport.h"
#include "tests/world/WorldTestSupport.h"
#include "world/CCamera.h"
#include "world/CWaypointSet.h"
#include "tests/support/KeptState.h"

namespace {

// The camera sits at the world origin, so screen and world points are the same.
class WaypointEditorTest : public ::testing::Test {
    // As the first member it is constructed before the others and destroyed after them.
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        savedView = g_ViewRect;
        camera.ResetForScreen(1024, 768);
        // Gives (200,100), (350,190), (500,280), (650,370) and (800,460), far enough apart that a
        // press near one cannot select its neighbour.
        for (int i = 0; i < CWaypointSet::kCount; ++i) waypoints.Set(i, {200 + 150 * i, 100 + 90 * i});
    }
    void TearDown() override { g_ViewRect = savedView; }

    kivtest::WorldTestState state;
    ViewRect savedView{};
    CWaypointSet waypoints;
    CCamera camera;
    CWaypointEditor editor{waypoints, camera};
};

TEST_F(WaypointEditorTest, LowerCaseWCyclesThroughTheFiveAndGlidesToEach) {
    EXPECT_EQ(editor.GetSelected(), -1);
    // The sixth press wraps from 4 back to 0.
    for (int expected : {0, 1, 2, 3, 4, 0}) {
        EXPECT_TRUE(editor.OnChar('w'));
        EXPECT_EQ(editor.GetSelected(), expected);
    }
    EXPECT_TRUE(camera.IsGliding());
    for (int c : {'W', 'x', '+'}) EXPECT_FALSE(editor.OnChar(c)) << char(c);
    editor.Reset();
    EXPECT_EQ(editor.GetSelected(), -1);
}

TEST_F(WaypointEditorTest, APressSelectsWithinFortyPixelsAndAReleaseClears) {
    const WorldPoint w = waypoints.Get(2);  // (500, 280)
    const struct {
        // The reach is a box, not a circle: less than 40 pixels sideways and less than 20 up or
        // down. So (-39,19) selects although it is over 43 pixels away, while (0,20) does not.
        int dx, dy;
        bool selects;
    } cases[] = {{39, 0, true}, {40, 0, false}, {-39, 19, true}, {0, 20, false}, {-40, 0, false}};
    for (const auto& c : cases) {
        editor.Reset();
        EXPECT_EQ(editor.OnMouseDown(w.x + c.dx, w.y + c.dy), c.selects) << c.dx << "," << c.dy;
        EXPECT_EQ(editor.GetSelected(), c.selects ? 2 : -1) << c.dx << "," << c.dy;
    }
    editor.OnChar('w');  // a selection made by key ends with the next release too
    ASSERT_NE(editor.GetSelected(), -1);
    // The release clears the selection yet reports false.
    EXPECT_FALSE(editor.OnMouseUp(0, 0));
    EXPECT_EQ(editor.GetSelected(), -1);
}

TEST_F(WaypointEditorTest, DraggingMovesThePointInWorldCoordinates) {
    EXPECT_FALSE(editor.OnMouseMove(10, 10));  // nothing selected
    ASSERT_TRUE(editor.OnMouseDown(350, 190));  // waypoint 1
    EXPECT_TRUE(editor.OnMouseMove(420, 260));
    EXPECT_EQ(waypoints.Get(1), (WorldPoint{420, 260}));
    editor.OnMouseUp(420, 260);
    // After the release a move no longer drags, so the point keeps its last place.
    EXPECT_FALSE(editor.OnMouseMove(0, 0));
    EXPECT_EQ(waypoints.Get(1), (WorldPoint{420, 260}));
}

TEST_F(WaypointEditorTest, SaveWritesTheFileAndAFailedSaveIsReportedAndKeepsTheOldFile) {
    kivtest::ReportRecorder reports;
    EXPECT_TRUE(editor.OnChar('s'));
    const std::vector<uint8_t> before = kivtest::ReadFile(state.AssetFile("wpts.dat"));
    ASSERT_EQ(before.size(), CWaypointSet::kFileBytes);
    EXPECT_TRUE(reports.Lines().empty());

    // Makes the set differ from the saved file; equal bytes at the end then prove that the old
    // file survived.
    waypoints.Set(0, {1, 2});
    {
        kivtest::ReadOnlyFolder locked(state.AssetFile(""), {"wpts.dat"});
        EXPECT_TRUE(editor.OnChar('S'));
    }
    // The good save reported nothing, so this one line comes from the refused save.
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_NE(reports.Lines()[0].find("wpts.dat"), std::string::npos);
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("wpts.dat")), before);
}

}  // namespace
