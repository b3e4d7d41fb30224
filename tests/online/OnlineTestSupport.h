#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "online/CClientId.h"
#include "online/CWebClient.h"
#include "online/CWebService.h"
#include "tests/TestSupport.h"
#include "tests/support/StandInService.h"

namespace kivtest {

// A fresh transport, service and client id for every test, with a stand-in game
// service on loopback; no wc.dat and no kiv.ini at the start.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback never goes through a proxy that the environment may name.
        setenv("no_proxy", "127.0.0.1", 1);
        ResetOnline();
        kivGameThreadQueue::Get().Drain();  // whatever earlier tests left behind
        exeFolder = MakeTempFolder("kivexe");
        SetExeFolderOverride(exeFolder);
        std::filesystem::remove(CClientId::GetFilePath());
        ASSERT_TRUE(service.IsRunning());
    }

    void TearDown() override {
        ResetOnline();
        std::filesystem::remove(CClientId::GetFilePath());
        SetExeFolderOverride("");
    }

    static void ResetOnline() {
        CWebClient::DestroyInstance();
        CWebService::DestroyInstance();
        CClientId::Reset();
    }

    // Points the transport at the stand-in (timeout in ms).
    void UseStandIn(long timeoutMs = 30000) {
        WebClientSettings settings;
        settings.serviceHost = service.ServiceHost();
        settings.timeoutMs = timeoutMs;
        CWebClient::GetInstance()->Configure(settings);
    }

    // Runs game frames (drains the game-thread queue) until done() holds; false when it
    // still does not after a generous wait.
    static bool RunFramesUntil(const std::function<bool()>& done, int waitMs = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            kivGameThreadQueue::Get().Drain();
        }
        return true;
    }

    static bool RunFramesUntilIdle() {
        return RunFramesUntil([] { return CWebClient::GetInstance()->Pending() == 0; });
    }

    StandInService service;
    std::string exeFolder;
};

}  // namespace kivtest
