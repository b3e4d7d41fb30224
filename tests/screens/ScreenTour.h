#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/KeptState.h"

namespace kivtest {

// Whoever watches a tour of the screens. Each screen is first reached (the frames that
// lead to it run between Reach and Look), then looked at: `under` draws what lies
// beneath a dialog (its scene and the veil; nothing for a page), `own` the screen's own
// frame over it. Both are called from inside Look, in that order, as often as the
// watcher likes; together they leave the screen as the player sees it.
class TourWatch {
public:
    virtual ~TourWatch() = default;
    virtual void Reach(const char* screen) = 0;
    virtual void Look(const char* screen, bool drawsText, const std::function<void()>& under,
                      const std::function<void()>& own) = 0;
};

// A screen the tour shows as a player meets it after another (`under`), which left
// something set, and the same screen as it is reached quietly.
struct PageOver {
    const char* page;
    const char* quiet;
    const char* under;
};
const std::vector<PageOver>& PagesOverOthers();

// The screens that show a list at its end, where a row that something covers cannot be
// scrolled clear of it.
const std::vector<const char*>& ListsAtTheirEnd();

// What the tour looked at, and what a player can reach, as the game answers once the
// tour is done: the classes of the dialogs looked at; the game modes whose screens were
// looked at as pages, and every mode that has a scene, with its class; the store's
// categories looked at, and those its choosers' rows open (the store opens at its main
// chooser, and the offer of more coins opens the coins); the kinds of tip looked at, by
// where the game lays the frame and whether the screen runs under it.
struct TourReach {
    std::set<std::string> dialogs;
    std::set<std::string> tipKinds;
    std::set<int> modes;
    std::set<int> categories;
    std::map<int, std::string> scenes;  // mode -> its scene's class
    std::set<int> categoriesOpened;
};
const TourReach& WhatTheTourReached();

// Adds a watcher of the tour; at static initialisation, before any test takes the tour.
bool AddTourWatch(TourWatch* watch);

// Starts the game in this process on the dummy video driver with the game data the
// build generates, with a family of two working grown-ups and a child, goes through
// every screen and dialog the way play reaches it, shown to every watcher added, then
// ends the game and puts back the process-wide state it changed. The tour runs once in
// a process (a second game would meet pictures the first one's end freed, still held by
// the house's singletons); later calls answer as the first. False, with the reason,
// when the game does not start.
bool TakeTheTour(std::string* whyNot);

// The tests that judge what the tour saw: each takes the tour (once a process) and keeps the
// clock and the draw as it found them. A tour that could not start has looked at nothing:
// that fails, never passes.
class TourTest : public ::testing::Test {
    KeptRandom keptRandom;
    KeptClock keptClock;

protected:
    void SetUp() override {
        std::string whyNot;
        ASSERT_TRUE(TakeTheTour(&whyNot)) << "the tour could not show the screens: " << whyNot;
    }
};

}  // namespace kivtest
