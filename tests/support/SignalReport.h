#pragma once
// A test program that a signal ends (a hang-up, a kill, a crash) names the test that was
// running before it dies, so that a dead shard points at its test. The name is kept in a
// fixed buffer as each test starts; the handler only writes it out and passes the signal
// on to whatever handled it before (the default: the program ends by that signal).
#include <gtest/gtest.h>

namespace kivtest {

class SignalReport : public ::testing::EmptyTestEventListener {
public:
    // Installs the handlers once, for the signals that end a program.
    SignalReport();
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace kivtest
