#pragma once
// Villagers and pets live in globals that many suites share, and the unit tests run
// shuffled: a test that leaves a family behind makes some later test fail only in some
// orders. This check names such a test in every order instead. After each test it looks
// for villagers or pets still in use, clears them so the rest of the run is not touched,
// and the run fails at its end with the names. A screen left recording into a layer cache
// is named and stopped the same way, and so is any change to the shared state a later test
// reads (SharedState): it is put back as it was before the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SharedState.h"

namespace kivtest {

class LeftBehindCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestProgramEnd(const ::testing::UnitTest&) override;
    bool Found() const { return !m_found.empty(); }

private:
    std::vector<std::string> m_found;
    SharedState m_before;
    SharedState m_now;
};

}  // namespace kivtest
