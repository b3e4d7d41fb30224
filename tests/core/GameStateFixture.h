#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/theGameWiring.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivClock.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivSaveFile.h"
#include "tests/TestSupport.h"
#include "tests/support/KeptState.h"

namespace kivtest {

inline uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A fresh game state on a fake calendar clock, an empty save folder, no kiv.ini, no
// subsystem links but the game state's own into events/, and a log of its own; every
// test starts from a new family.
class GameStateTest : public ::testing::Test {
protected:
    // Taken before SetUp, put back after TearDown: a new family seeds the generator and
    // starts the game clock.
    KeptRandom keptRandom;
    KeptClock keptClock;

    static constexpr int64_t kStart = 1'700'000'000;

    void SetUp() override {
        kivClock::SetFake(kStart);
        kivRandom::SetScript({});
        kivSaveFile::ResetTemplate();
        exeFolder = MakeTempFolder("kivexe");
        SetExeFolderOverride(exeFolder);
        theSubsystemLinks::Get() = theSubsystemLinks{};
        theGameState::RestoreDefaultPartHooks();
        ConnectGameStateToEvents();
        // The log is the process's: the lines an earlier test wrote would be counted here.
        kivLog::DestroyInstance();
        saveFolder = GetUserFilePath("", false);
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
            if (entry.path().extension() == ".kiv") std::filesystem::remove(entry.path());
        state = theGameState::GetInstance();
        kivRandom::Seed(1234);
        state->ResetForNewGame();
    }

    void TearDown() override {
        theGameState::DestroyInstance();
        kivLog::DestroyInstance();
        theSubsystemLinks::Get() = theSubsystemLinks{};
        theGameState::RestoreDefaultPartHooks();
        SetExeFolderOverride("");
        kivClock::ClearFake();
    }

    std::string SlotPath(int slot) { return state->GetSaveFilePath(slot); }

    // An autosave as the frame loop has it: started, its files written on the save
    // thread, its outcome told from the game-thread queue. NotDue when it was not due.
    theGameState::eAutoSave AutoSaveAndWait(std::string* failure = nullptr) {
        theGameState::eAutoSave told = theGameState::eAutoSave::Started;
        const theGameState::eAutoSave started =
            state->AutoSave([&told, failure](theGameState::eAutoSave outcome, const std::string& reason) {
                told = outcome;
                if (failure) *failure = reason;
            });
        if (started != theGameState::eAutoSave::Started) return started;
        state->WaitForSaves();
        kivGameThreadQueue::Get().Drain();
        return told;
    }
    void WriteIni(const std::string& text) { WriteText(exeFolder + "/kiv.ini", text); }

    theGameState* state = nullptr;
    std::string exeFolder;
    std::string saveFolder;
};

}  // namespace kivtest
