/*
 * Checks how a scene passes ticks, drawing, activation and removal on to its controls, and how its
 * registration with the event manager follows its active state. The fakes append one entry per
 * call to a shared log, and the tests compare that log whole, so both the calls and their order
 * are pinned down. Setup steps log as well, which is why tests clear the log just before the step
 * they examine. The event manager is a single instance, destroyed around each test so that no
 * registration carries over.
 */
#include "engine/kivScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivScreen.h"

namespace {

std::vector<std::string> g_log;

struct FakeControl : kivControl {
    // The flag belongs to the test and must outlive the control, whose destructor writes to it.
    // Controls on the stack pass none.
    FakeControl(int id, std::string name, bool* deleted = nullptr)
        : kivControl(id), name(std::move(name)), deleted(deleted) {}
    ~FakeControl() override {
        if (deleted) *deleted = true;
    }
    void SetActive(bool active) override { g_log.push_back(name + (active ? ".on" : ".off")); }
    void Draw() override { g_log.push_back(name + ".draw"); }
    void DrawHint() override { g_log.push_back(name + ".hint"); }
    std::string name;
    bool* deleted;
};

struct FakeScene : kivScene {
    void Draw() override { g_log.push_back("scene.draw"); }
    void DrawOverlay() override { g_log.push_back("scene.overlay"); }
    void Update() override { g_log.push_back("scene.update"); }
    void OnActivate(bool active) override { g_log.push_back(active ? "scene.activated" : "scene.deactivated"); }
    // Returning false lets the key travel on to the handlers behind this one; the test with two
    // handlers needs that to see both entries.
    bool OnKey(int, int code, int) override {
        g_log.push_back("scene.key " + std::to_string(code));
        return false;
    }
};

struct Other : kivEventHandler {
    bool OnKey(int, int, int) override {
        g_log.push_back("other.key");
        return false;
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        kivEventManager::DestroyInstance();
    }
    void TearDown() override { kivEventManager::DestroyInstance(); }
    kivEventManager* mgr() { return kivEventManager::GetInstance(); }
};

TEST_F(SceneTest, RenderDrawsSceneChildrenNewestFirstOverlayThenHints) {
    FakeScene scene;
    FakeControl a(1, "A"), b(2, "B");
    scene.AddChild(&a);
    scene.AddChild(&b);
    scene.SetActive(true);
    // Drops the entries that adding and activating have already made.
    g_log.clear();
    scene.Tick();
    scene.Render();
    // B was added last and so comes first, both in the drawing pass and in the hint pass. The
    // hints form a pass of their own after the overlay, so no control's drawing can cover
    // another's hint.
    EXPECT_EQ(g_log, (std::vector<std::string>{"scene.update", "scene.draw", "B.draw", "A.draw", "scene.overlay",
                                               "B.hint", "A.hint"}));
    // The controls are declared after the scene and so are destroyed before it; switching off here
    // happens while they still exist.
    scene.SetActive(false);
}

TEST_F(SceneTest, InactiveSceneNeitherTicksNorRenders) {
    FakeScene scene;
    FakeControl a(1, "A");
    scene.AddChild(&a);
    g_log.clear();
    scene.Tick();
    scene.Render();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SceneTest, ActivationTakesRegistrationAndControlsAlong) {
    FakeScene scene;
    FakeControl a(1, "A");
    scene.AddChild(&a);  // inactive scene: the control stays off
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.off"}));
    EXPECT_FALSE(mgr()->IsRegistered(&scene));

    g_log.clear();
    scene.SetActive(true);
    EXPECT_TRUE(scene.IsActive());
    EXPECT_TRUE(mgr()->IsRegistered(&scene));
    FakeControl b(2, "B");
    scene.AddChild(&b);  // active scene: on at once
    // The controls are switched on before the scene's own hook runs, so OnActivate finds them
    // active already.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.on", "scene.activated", "B.on"}));

    g_log.clear();
    scene.SetActive(false);
    EXPECT_FALSE(mgr()->IsRegistered(&scene));
    // Switching off goes newest first too, and the hook again comes last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.off", "A.off", "scene.deactivated"}));
}

TEST_F(SceneTest, ActivatingAgainMovesTheSceneToTheFront) {
    FakeScene scene;
    Other other;
    scene.SetActive(true);
    // The handler registered last is asked first, so this puts other ahead of the scene for key
    // 1000.
    mgr()->Register(&other, kivMask_Keys, false);
    g_log.clear();
    mgr()->DispatchKey(6, 1000, 27);
    // Not a no-op on an active scene: the hook runs again and the scene moves ahead of other,
    // which key 1003 then shows.
    scene.SetActive(true);
    mgr()->DispatchKey(6, 1003, 13);
    EXPECT_EQ(g_log, (std::vector<std::string>{"other.key", "scene.key 1000", "scene.activated", "scene.key 1003",
                                               "other.key"}));
    scene.SetActive(false);
}

TEST_F(SceneTest, FindAndRemoveChildren) {
    FakeScene scene;
    // Two controls share id 7, so the lookup has to choose: b while it is a child, a once b is
    // removed.
    FakeControl a(7, "A"), b(7, "B"), c(9, "C");
    scene.AddChild(&a);
    scene.AddChild(&b);
    scene.AddChild(&c);
    EXPECT_EQ(scene.FindChild(7), &b);  // newest first
    EXPECT_EQ(scene.FindChild(9), &c);
    EXPECT_EQ(scene.FindChild(8), nullptr);

    scene.RemoveChild(&b);
    EXPECT_EQ(scene.FindChild(7), &a);
    FakeControl stranger(5, "X");
    g_log.clear();
    scene.RemoveChild(&stranger);  // not a child: still switched off
    EXPECT_EQ(g_log, (std::vector<std::string>{"X.off"}));
    g_log.clear();
    scene.SetActive(true);
    scene.Render();
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.on", "A.on", "scene.activated", "scene.draw", "C.draw", "A.draw",
                                               "scene.overlay", "C.hint", "A.hint"}));
    scene.SetActive(false);
}

TEST_F(SceneTest, DestroyingAnActiveSceneUnregistersItButKeepsItsControls) {
    bool aDeleted = false;
    // Allocated outside the block so that it can outlive the scene; the test deletes it itself.
    FakeControl* a = new FakeControl(1, "A", &aDeleted);
    {
        FakeScene scene;
        scene.AddChild(a);
        scene.SetActive(true);
        EXPECT_TRUE(mgr()->IsRegistered(&scene));
    }
    EXPECT_FALSE(aDeleted);
    g_log.clear();
    mgr()->DispatchKey(6, 1000, 27);  // the dead scene is not called
    EXPECT_TRUE(g_log.empty());
    delete a;
}

TEST_F(SceneTest, DeleteChildrenDeletesEveryControl) {
    bool aDeleted = false, bDeleted = false;
    FakeScene scene;
    // DeleteChildren calls delete on the controls, so these must come from new, unlike the stack
    // controls elsewhere.
    scene.AddChild(new FakeControl(1, "A", &aDeleted));
    scene.AddChild(new FakeControl(2, "B", &bDeleted));
    scene.DeleteChildren();
    EXPECT_TRUE(aDeleted);
    EXPECT_TRUE(bDeleted);
    // The list is emptied as well, so no pointer to a deleted control stays behind.
    EXPECT_EQ(scene.FindChild(1), nullptr);
}

TEST_F(SceneTest, RectangleStartsAsTheScreen) {
    kivRect r{};
    kivScreen::DestroyInstance();
    {
        FakeScene noScreen;
        noScreen.GetRect(&r);
        EXPECT_EQ(r.right, 0);
    }
    ASSERT_NE(kivScreen::Create(120, 90, "t", true, 32), nullptr);
    FakeScene scene;
    scene.GetRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(r.bottom, 90);
    EXPECT_EQ(scene.GetScreen(), kivScreen::GetInstance());
    // The arguments are edges, not a size: the last one, 80, reads back as bottom.
    scene.SetRect(10, 20, 110, 80);
    scene.GetRect(&r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 80);
    kivScreen::DestroyInstance();
}

}  // namespace
