/*
 * Drives the lamp editor through its mouse and key handlers and checks the result in the
 * CDayNightLight it edits. A test places a lamp, moves the pointer and draws, then sends keys or a
 * drag that act on the hovered lamp. The return values matter as well: they tell whether the
 * editor took the input. The last two tests cover the clock while the editor is active and saving
 * to lsmap.dat.
 */
#include "tools/CLightSourceEditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/EditorTestSupport.h"
#include "tests/world/WeatherTestSupport.h"
#include "world/CCamera.h"
#include "world/CDayNightLight.h"

namespace {

kivImageGrid* NoMask(int32_t) { return nullptr; }

// A lamp at world (500, 300) with the camera at the world origin: the pointer on it is the
// screen point (500, 300), inside the view.
class LightSourceEditorTest : public kivtest::GameTimeTest {
protected:
    void SetUp() override {
        GameTimeTest::SetUp();
        // The view rectangle is global, so it is kept before the camera is reset and put back
        // after the test.
        savedView = g_ViewRect;
        light.SetMaskSource(NoMask);
        camera.ResetForScreen(1024, 768);
    }
    void TearDown() override {
        g_ViewRect = savedView;
        GameTimeTest::TearDown();
    }
    // The tests go through this move and draw before they read the hovered lamp.
    void PointAt(int x, int y) {
        editor.OnMouseMove(x, y);
        editor.Draw();
    }
    int UsedLamps() const {
        int n = 0;
        for (int i = 0; i < CDayNightLight::kSourceCount; ++i) n += light.GetLightSource(i).IsUsed() ? 1 : 0;
        return n;
    }

    ViewRect savedView{};
    CDayNightLight light;
    CCamera camera;
    CLightSourceEditor editor{light, camera};
};

TEST_F(LightSourceEditorTest, PlusAndMinusStepTheHoveredTypeAndWrap) {
    // The two keys are not mirror images: '+' takes 3 to 4, but '-' takes 4 to 11, passing over 3.
    // Types 1 and 2 are never reached by wrapping here: 11 goes on to 3.
    const struct {
        int32_t type;
        char key;
        int32_t expected;
    } cases[] = {{11, '+', 3}, {3, '-', 11}, {1, '+', 2}, {5, '-', 4}, {4, '-', 11}, {10, '+', 11}, {3, '+', 4}, {11, '-', 10}};
    for (const auto& c : cases) {
        // Empties the slots so that the next lamp lands in slot 0 again, which the checks below
        // rely on.
        light.ClearLightSources();
        ASSERT_EQ(light.AddLightSource(c.type, 500, 300), 0);
        PointAt(500, 300);
        ASSERT_EQ(editor.GetHoveredLight(), 0);
        EXPECT_TRUE(editor.OnChar(c.key));
        EXPECT_EQ(light.GetLightSource(0).type, c.expected) << c.type << " " << c.key;
        EXPECT_TRUE(editor.IsModified());
    }
}

TEST_F(LightSourceEditorTest, AddingTwiceAtOnePointAddsOneLampAndOtherKeysPassThrough) {
    PointAt(700, 400);
    EXPECT_TRUE(editor.OnChar('L'));
    // The second press is still taken by the editor, though it adds nothing.
    EXPECT_TRUE(editor.OnChar('l'));
    EXPECT_EQ(UsedLamps(), 1);
    EXPECT_EQ(light.GetLightSource(0).type, CLightSourceEditor::kNewLampType);
    EXPECT_EQ(light.GetLightSource(0).x, 700);
    EXPECT_EQ(light.GetLightSource(0).y, 400);

    PointAt(700, 400);
    ASSERT_EQ(editor.GetHoveredLight(), 0);
    PointAt(10, 400);  // left of the view: nothing is added and the hover stays
    EXPECT_TRUE(editor.OnChar('L'));
    EXPECT_EQ(UsedLamps(), 1);
    EXPECT_EQ(editor.GetHoveredLight(), 0);
    for (int c : {'*', 't', 'W', 'x'}) EXPECT_FALSE(editor.OnChar(c)) << char(c);
}

TEST_F(LightSourceEditorTest, DraggingMovesTheHoveredLampAndDeleteRemovesIt) {
    ASSERT_EQ(light.AddLightSource(5, 500, 300), 0);
    EXPECT_FALSE(editor.OnMouseDown(900, 600));  // nothing hovered yet
    // The pointer is 10 pixels off in both directions, which still counts as on the lamp.
    PointAt(510, 290);
    ASSERT_EQ(editor.GetHoveredLight(), 0);
    EXPECT_TRUE(editor.OnMouseDown(510, 290));
    EXPECT_TRUE(editor.OnMouseMove(620, 410));
    // The lamp jumps to the pointer itself; the 10-pixel offset from the press is not kept.
    EXPECT_EQ(light.GetLightSource(0).x, 620);
    EXPECT_EQ(light.GetLightSource(0).y, 410);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_TRUE(editor.OnMouseUp(620, 410));
    // The first release ended the drag, so a second has nothing to end.
    EXPECT_FALSE(editor.OnMouseUp(620, 410));
    EXPECT_TRUE(editor.OnChar('d'));
    EXPECT_EQ(UsedLamps(), 0);
}

TEST_F(LightSourceEditorTest, ACarriedLampIsNeverHovered) {
    ASSERT_EQ(light.AddLightSource(5, 500, 300), 0);
    // A nonzero attachment marks the lamp as carried, which takes it out of the pointer's reach.
    light.EditLightSource(0)->attachment = 2;
    PointAt(500, 300);
    EXPECT_EQ(editor.GetHoveredLight(), -1);
    EXPECT_FALSE(editor.OnMouseDown(500, 300));
    // Both keys are taken although no lamp is hovered, and slot 0 stays as it was.
    EXPECT_TRUE(editor.OnChar('D'));
    EXPECT_TRUE(editor.OnChar('+'));
    EXPECT_EQ(light.GetLightSource(0).type, 5);
    EXPECT_EQ(light.GetLightSource(0).x, 500);
}

TEST_F(LightSourceEditorTest, SwitchingOnShowsMidnightAndOffRestoresTheClock) {
    SetCalendar(kivtest::kMidsummerNoonPacific + 9 * 3600);  // 21:00
    // A nonzero offset, so that switching off with a plain reset to zero would be noticed.
    light.SetHourOffset(1.5f);
    editor.Activate(true);
    EXPECT_NEAR(light.GetHourOfDay(), 0.0f, 1e-3);
    editor.Activate(false);
    EXPECT_FLOAT_EQ(light.GetHourOffset(), 1.5f);
    // 21:00 plus the restored offset of 1.5 hours.
    EXPECT_NEAR(light.GetHourOfDay(), 22.5f, 1e-3);
}

TEST_F(LightSourceEditorTest, SaveWritesTheMapAndAFailedSaveIsReportedAndKeepsTheOldFile) {
    kivtest::ReportRecorder reports;
    PointAt(700, 400);
    editor.OnChar('L');
    EXPECT_TRUE(editor.OnChar('S'));
    EXPECT_FALSE(editor.IsModified());
    const std::vector<uint8_t> before = kivtest::ReadFile(state.AssetFile("lsmap.dat"));
    ASSERT_EQ(before.size(), CDayNightLight::kFileBytes);
    EXPECT_TRUE(reports.Lines().empty());

    // Changes the map after the good save, so a second save that got through would alter the file.
    editor.OnChar('d');
    ASSERT_TRUE(editor.IsModified());
    {
        // The block ends the lock before the file is read again and the fixture is torn down.
        kivtest::ReadOnlyFolder locked(state.AssetFile(""), {"lsmap.dat"});
        EXPECT_TRUE(editor.OnChar('s'));
    }
    EXPECT_TRUE(editor.IsModified());  // "S: Save Changes" stays on screen
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_NE(reports.Lines()[0].find("lsmap.dat"), std::string::npos);
    EXPECT_EQ(kivtest::ReadFile(state.AssetFile("lsmap.dat")), before);
}

}  // namespace
