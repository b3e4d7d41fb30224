#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "platform/DurableFile.h"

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

// Once given a fault, every step of a durable write (and every ReadFileStart) asks it
// first: 0 lets the call run, anything else is the errno the call fails with. Clear, or
// the end of the object, puts the system's steps back, so that no later test inherits
// the fault.
class ScopedFileFault : public platform::FileSteps {
public:
    using ForFile = std::function<int(platform::DurableStep, const std::string& path)>;
    using ForStep = std::function<int(platform::DurableStep)>;  // whatever the file
    ScopedFileFault() = default;
    explicit ScopedFileFault(ForFile fault) { Set(std::move(fault)); }
    explicit ScopedFileFault(ForStep fault) { Set(std::move(fault)); }
    ~ScopedFileFault() override { Clear(); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
    void Set(ForFile fault);
    void Set(ForStep fault);
    void Clear();
    int Before(platform::DurableStep step, const std::string& path) override;

private:
    ForFile m_fault;
};

// While it lives, a durable write of any of these files fails when it creates its new
// file, with code (as in a folder that refuses new files: a privileged test user writes
// anywhere, so permissions alone cannot show it).
class RefusedWrites {
public:
    RefusedWrites(std::vector<std::string> paths, int code);

private:
    ScopedFileFault m_fault;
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
