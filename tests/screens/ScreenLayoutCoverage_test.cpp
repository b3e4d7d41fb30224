// The screen tour (ScreenTour.h) looks at what a player can reach: every class of dialog
// the game has, every game mode that shows a scene, every store category the store's
// choosers open. One the tour does not reach fails here by name, so that a new dialog,
// mode or category joins the tour before the layout and legibility rules are trusted
// with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screens/CScrollingStoreScene.h"
#include "tests/screens/ScreenTour.h"

namespace {

namespace fs = std::filesystem;

// The folders of the game's own code (the makers' tools are not a player's).
constexpr const char* kGameFolders[] = {"engine", "services", "core", "app", "world", "villagers", "activities",
                                        "screens", "events", "online"};

// Modes that show a scene no player reaches, with the reason.
const std::map<int, const char*> kModesNotToured = {
    {4, "the makers' animation tool, opened by the tools' key"},
};

// The kinds of tip the game shows, by where it lays the frame, with where each comes.
const std::map<std::string, const char*> kTipKinds = {
    {"at the house's top, the screen running under it", "the tutorial's tips over the house"},
    {"at a screen's top, the screen running under it", "a tutorial tip on a screen's first visit"},
    {"centred, the screen running under it", "the store's shelf tips, the renovation tip, the end of a family"},
    {"centred, modal", "the family tree's new generation tip"},
};

// Every class a header declares, with the classes it derives from.
std::map<std::string, std::vector<std::string>> ClassesDeclared(const fs::path& root) {
    std::map<std::string, std::vector<std::string>> bases;
    const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)");
    const std::regex base(R"((?:public|protected|private)\s+([\w:]+))");
    for (const char* folder : kGameFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator d(source.begin(), source.end(), declaration), end; d != end; ++d) {
                const std::string list = (*d)[2];
                for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b)
                    bases[(*d)[1]].push_back((*b)[1]);
            }
        }
    }
    return bases;
}

// The classes derived from `root`, as far down as they go, less those others derive from.
std::set<std::string> LeavesUnder(const std::map<std::string, std::vector<std::string>>& bases, const std::string& root) {
    std::set<std::string> derived{root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, list] : bases)
            for (const std::string& b : list)
                if (derived.count(b) && derived.insert(name).second) grew = true;
    }
    std::set<std::string> leaves = derived;
    for (const auto& [name, list] : bases)
        for (const std::string& b : list) leaves.erase(b);
    return leaves;
}

class ScreenLayoutCoverageTest : public kivtest::TourTest {
protected:
    const kivtest::TourReach& reached = kivtest::WhatTheTourReached();
};

TEST_F(ScreenLayoutCoverageTest, TheTourLooksAtEveryClassOfDialog) {
    const fs::path root = fs::path(KIV_DATA_DIR).parent_path();
    const std::set<std::string> dialogs = LeavesUnder(ClassesDeclared(root), "kivDialog");
    ASSERT_FALSE(dialogs.empty()) << "no dialog class found under " << root;
    for (const std::string& d : dialogs) EXPECT_TRUE(reached.dialogs.count(d)) << "the tour never opens the dialog " << d;
}

// One dialog class lays its frame in more than one place: each of its places is looked at.
TEST_F(ScreenLayoutCoverageTest, TheTourLooksAtEveryKindOfTip) {
    for (const auto& [kind, where] : kTipKinds)
        EXPECT_TRUE(reached.tipKinds.count(kind)) << "the tour never looks at a tip " << kind << " (" << where << ")";
    for (const std::string& kind : reached.tipKinds)
        EXPECT_TRUE(kTipKinds.count(kind)) << "a tip " << kind << " is not among the kinds listed here";
}

TEST_F(ScreenLayoutCoverageTest, TheTourLooksAtEveryModeThatShowsAScene) {
    ASSERT_FALSE(reached.scenes.empty());
    for (const auto& [mode, scene] : reached.scenes) {
        if (kModesNotToured.count(mode)) continue;
        EXPECT_TRUE(reached.modes.count(mode)) << "the tour never looks at mode " << mode << ", the scene " << scene;
    }
    for (const auto& [mode, reason] : kModesNotToured)
        EXPECT_TRUE(reached.scenes.count(mode)) << "mode " << mode << " (" << reason << ") shows no scene: take it off the list";
}

TEST_F(ScreenLayoutCoverageTest, TheTourLooksAtEveryStoreCategoryAPlayerOpens) {
    ASSERT_GT(reached.categoriesOpened.size(), 2u) << "the store's choosers opened nothing";
    for (int category : reached.categoriesOpened)
        EXPECT_TRUE(reached.categories.count(category))
            << "the tour never looks at the store's category " << category << " "
            << "(its title string " << CScrollingStoreScene::GetCategoryTitleId(category) << ")";
}

}  // namespace
