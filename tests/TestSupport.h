#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/kivGameState.h"

namespace kivtest {

// A fresh folder under $TMPDIR (or /tmp); the caller may delete it.
std::string MakeTempFolder(const char* prefix);
std::vector<uint8_t> ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& data);
bool WriteText(const std::string& path, const std::string& text);
long FileSize(const std::string& path);  // -1 when missing
// Gives back every reference that earlier tests took from the image table, frees its
// pictures and the singleton: the counts outlive the singleton on purpose.
void ResetImageTable();
// Nobody at home: no villager and no pet in use, as a process starts. The villagers and
// pets live in globals that many suites share.
void ClearHousehold();

// While it lives, a durable write of any of these files fails when it creates its new
// file, with code (as in a folder that refuses new files: a privileged test user writes
// anywhere, so permissions alone cannot show it).
class RefusedWrites {
public:
    RefusedWrites(std::vector<std::string> paths, int code);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
};

// Runs what on a thread of its own and tells whether it ended within a few seconds.
// When it did not, it waits on the FIFO at fifo: the FIFO is opened from both ends to set
// it free, so that the test fails instead of hanging.
bool EndsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& what);

// A game configuration for tests: every answer is a plain field they may change.
class TestGameState : public kivGameState {
public:
    const char* GetTitle() override { return title; }
    const char* GetSaveFileBaseName() override { return baseName; }
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    int GetBitsPerPixel() override { return 32; }
    int GetGameMode() override { return mode; }
    int GetFramesPerSecond() override { return fps; }
    bool IsWindowed() override { return true; }
    bool LoadGame(int) override { return false; }
    bool SaveGame(int) override { return false; }

    const char* title = "Kinhaven 2";
    const char* baseName = "Kinhaven 2";
    int width = 1024;
    int height = 768;
    int mode = 0;
    int fps = 30;
};

}  // namespace kivtest
