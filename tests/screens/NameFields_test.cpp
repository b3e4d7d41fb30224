// The fields where a player types a villager's first name: the villager page, the
// certificate of adoption and the proposal. A name any of them takes (18 letters, here of
// the widest capital) is typed key by key, with the screen drawn between the keys as the
// game draws a frame; the field shows it whole, and the name stored is the name typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/kivDrawWatcher.h"
#include "engine/kivEventManager.h"
#include "engine/kivTextControl.h"
#include "screens/CAdoptionScene.h"
#include "screens/CDatingScene.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/theVillagerScene.h"
#include "services/theStatusBars.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/screens/PageTestSupport.h"

namespace {

class NameFields : public kivtest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        screen = kivtest::OpenGameScreen(exeFolder);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
    }
    void TearDown() override {
        CScrollingStoreScene::DestroyInstance();  // the villager page's Done makes it
        theStatusBars::DestroyInstance();         // its meters keep pictures of the table
        kivtest::CloseGameScreen();
        PageTest::TearDown();
    }

    // What the fields show as they are drawn.
    struct Shown : kivDrawWatcher {
        std::string last;
        bool partial = false;
        void OnField(kivScreen*, const kivDrawTag& tag, const char* text, int length) override {
            last.assign(text, static_cast<size_t>(length));
            partial = partial || tag.dropped;
        }
    };

    // Clears the field with Backspace and types `name` into it, a frame drawn after each key.
    static void TypeInto(kivScene& scene, kivTextControl& field, const std::string& name, Shown* shown) {
        kivEventManager* events = kivEventManager::GetInstance();
        field.StartEditing();
        shown->Listen();
        for (int i = 0; i < 25; ++i) events->DispatchKey(kivKey_Char, 0, 8);
        for (char c : name) {
            events->DispatchKey(kivKey_Char, 0, c);
            scene.Render();
        }
        shown->StopListening();
    }

    kivScreen* screen = nullptr;
};

TEST_F(NameFields, EighteenWideLettersAreShownWholeAndStoredWhole) {
    const std::string name(18, 'W');
    struct Case {
        const char* screen;
        std::function<void(const std::string&, Shown*, std::string*)> run;
    };
    const Case cases[] = {
        {"villager page",
         [this](const std::string& typed, Shown* shown, std::string* stored) {
             CVillager& ada = Member(1, 30, 12, "Ada");
             state->SetGameMode(5);
             theVillagerScene page;
             g_VillagerManager.SelectVillager(ada.slotIndex);
             page.SetActive(true);
             TypeInto(page, *page.GetNameField(), typed, shown);
             page.OnSystem(kivNotify_Clicked, theVillagerScene::kDoneId);
             page.SetActive(false);
             *stored = ada.identity.firstName;
         }},
        {"adoption",
         [this](const std::string& typed, Shown* shown, std::string* stored) {
             state->SetGameMode(6);
             CAdoptionScene scene;
             scene.SetAdoptionMode(CAdoptionScene::eAdopt_FirstFamily);
             scene.SetActive(true);
             const int candidate = scene.GetCandidate();
             ASSERT_GE(candidate, 0);
             TypeInto(scene, *scene.GetNameField(), typed, shown);
             scene.OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);
             scene.SetActive(false);
             *stored = g_VillagerManager.GetVillager(candidate)->identity.firstName;
         }},
        {"proposal",
         [this](const std::string& typed, Shown* shown, std::string* stored) {
             CVillager& mara = Member(1, 30, 12, "Mara");
             g_FamilyHistory.StartGeneration(mara);
             state->SetGameMode(7);
             CDatingScene scene;
             scene.SetActive(true);
             const int suitor = scene.GetSuitor();
             ASSERT_GE(suitor, 0);
             TypeInto(scene, *scene.GetNameField(), typed, shown);
             scene.OnSystem(kivNotify_Clicked, CDatingScene::kMarryId);
             scene.SetActive(false);
             *stored = g_VillagerManager.GetVillager(suitor)->identity.firstName;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        g_VillagerManager.Init();
        g_FamilyHistory.Clear();
        Shown shown;
        std::string stored;
        c.run(name, &shown, &stored);
        EXPECT_EQ(stored, name) << "the name stored";
        EXPECT_EQ(shown.last, name) << "the name the field shows";
        EXPECT_FALSE(shown.partial) << "the field is too narrow for the name";
    }
}

}  // namespace
