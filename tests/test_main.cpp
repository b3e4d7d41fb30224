// Every test run gets its own user folder and headless SDL drivers, so tests never
// touch a real player's saves or need a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/TestSupport.h"
#include "tests/support/LeftBehindCheck.h"
#include "tests/support/SignalReport.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string home = kivtest::MakeTempFolder("kivtest-home");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new kivtest::SignalReport);
    auto* leftBehind = new kivtest::LeftBehindCheck;  // owned by the listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(leftBehind);
    const int failed = RUN_ALL_TESTS();
    return failed || leftBehind->Found() ? 1 : 0;
}
