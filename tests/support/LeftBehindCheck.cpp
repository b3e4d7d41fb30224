#include "tests/support/LeftBehindCheck.h"

#include <cstdio>

#include "engine/kivScreen.h"
#include "tests/TestSupport.h"
#include "villagers/CPet.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace kivtest {

void LeftBehindCheck::OnTestStart(const ::testing::TestInfo&) { m_before.Take(true); }

void LeftBehindCheck::OnTestEnd(const ::testing::TestInfo& test) {
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    // A screen still recording into a layer cache holds pictures a later test's sweep would
    // let go under it.
    if (kivScreen* screen = kivScreen::GetInstance(); screen && screen->GetRecorder()) {
        m_found.push_back(name + " left the screen recording into a layer cache");
        screen->SetRecorder(nullptr);
    }
    int villagers = 0, pets = 0;
    for (int i = 0; i < CVillagerManager::kSlots; ++i) villagers += g_VillagerManager.GetVillager(i)->inUse != 0;
    for (int i = 0; i < CPetManager::kPets; ++i) pets += g_PetManager.GetPet(i)->IsActive() ? 1 : 0;
    if (villagers != 0 || pets != 0) {
        m_found.push_back(name + " left " + std::to_string(villagers) + " villager(s) and " + std::to_string(pets) +
                          " pet(s) behind");
        ClearHousehold();
    }
    m_now.Take(false);
    const std::vector<std::string> changed = m_before.ChangedIn(m_now);
    if (changed.empty()) return;
    std::string line = name + " left behind a change to";
    for (size_t i = 0; i < changed.size(); ++i) line += (i ? ", " : " ") + changed[i];
    m_found.push_back(line);
    m_before.PutBack(m_now);
}

void LeftBehindCheck::OnTestProgramEnd(const ::testing::UnitTest&) {
    for (const std::string& line : m_found) std::fprintf(stderr, "[ LEFT BEHIND ] %s\n", line.c_str());
}

}  // namespace kivtest
