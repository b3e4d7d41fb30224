#include "tests/support/LeftBehindCheck.h"

#include <cstdio>

#include "tests/TestSupport.h"
#include "villagers/CPet.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"

namespace kivtest {

void LeftBehindCheck::OnTestEnd(const ::testing::TestInfo& test) {
    int villagers = 0, pets = 0;
    for (int i = 0; i < CVillagerManager::kSlots; ++i) villagers += g_VillagerManager.GetVillager(i)->inUse != 0;
    for (int i = 0; i < CPetManager::kPets; ++i) pets += g_PetManager.GetPet(i)->IsActive() ? 1 : 0;
    if (villagers == 0 && pets == 0) return;
    m_found.push_back(std::string(test.test_suite_name()) + "." + test.name() + " left " + std::to_string(villagers) +
                      " villager(s) and " + std::to_string(pets) + " pet(s) behind");
    ClearHousehold();
}

void LeftBehindCheck::OnTestProgramEnd(const ::testing::UnitTest&) {
    for (const std::string& line : m_found) std::fprintf(stderr, "[ LEFT BEHIND ] %s\n", line.c_str());
}

}  // namespace kivtest
