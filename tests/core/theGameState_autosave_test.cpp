#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "platform/DurableFile.h"
#include "tests/core/GameStateFixture.h"

using platform::DurableStep;

namespace {

constexpr size_t kHeader = 24;

// Holds the save thread at one step of one file until the test lets it go, and notes
// every file step the writes take, in order, from whichever thread.
class HeldSteps : public platform::FileSteps {
public:
    HeldSteps(DurableStep holdStep, std::string holdPath) : m_holdStep(holdStep), m_holdPath(std::move(holdPath)) {
        platform::UseFileSteps(this);
    }
    ~HeldSteps() override {
        Release();
        platform::UseFileSteps(nullptr);
    }
    int Before(DurableStep step, const std::string& path) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_steps.push_back({step, path});
        if (step == m_holdStep && path == m_holdPath && !m_heldOnce) {
            m_heldOnce = true;
            m_held = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_held; });
        }
        return 0;
    }
    void WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
        m_changed.notify_all();
    }
    // The file each write was for, in the order they began; a write that begins before
    // the one before has ended is reported as "overlap".
    std::vector<std::string> Writes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> writes;
        std::string open;
        for (const auto& [step, path] : m_steps) {
            if (step == DurableStep::Open) {
                writes.push_back(open.empty() ? path : "overlap");
                open = path;
            } else if (step == DurableStep::FolderSync && path == open) {
                open.clear();
            }
        }
        return writes;
    }

private:
    DurableStep m_holdStep;
    std::string m_holdPath;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<DurableStep, std::string>> m_steps;
    bool m_held = false;
    bool m_heldOnce = false;
};

class GameStateAutosave : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        state->currentSlot = 1;
        state->Block(eFamilyPart_FamilyHistory)[4] = 1;  // a family already started
    }
    void TearDown() override {
        fault.Clear();
        GameStateTest::TearDown();
    }

    // The family record as a save of this moment holds it.
    std::vector<uint8_t> FamilyNow() { return state->EncodeFamilyRecord(); }
    static std::vector<uint8_t> RecordIn(const std::string& path) {
        std::vector<uint8_t> file = kivtest::ReadFile(path);
        if (file.size() < kHeader) return {};
        return std::vector<uint8_t>(file.begin() + kHeader, file.end());
    }

    kivtest::ScopedFileFault fault;
};

}  // namespace

// Two autosaves and the exit's save of one slot, the first held on the save thread while
// the others are started: they are written one after the other in the order they were
// started, so the last is in the slot and the one before it is its backup.
TEST_F(GameStateAutosave, SavesOfOneSlotNeverOverlapAndKeepTheirOrder) {
    HeldSteps steps(DurableStep::Open, SlotPath(1));
    std::vector<theGameState::eAutoSave> told;
    const auto tell = [&told](theGameState::eAutoSave outcome, const std::string&) { told.push_back(outcome); };

    theBankAccount::Get().SetBalance(1.0f);
    kivClock::Advance(121);
    ASSERT_EQ(state->AutoSave(tell), theGameState::eAutoSave::Started);
    steps.WaitUntilHeld();
    theBankAccount::Get().SetBalance(2.0f);
    kivClock::Advance(121);
    ASSERT_EQ(state->AutoSave(tell), theGameState::eAutoSave::Started);
    const std::vector<uint8_t> second = FamilyNow();
    theBankAccount::Get().SetBalance(3.0f);
    const std::vector<uint8_t> last = FamilyNow();
    ASSERT_NE(second, last);
    steps.Release();
    EXPECT_TRUE(state->SaveGame(1));

    EXPECT_EQ(steps.Writes(), (std::vector<std::string>{SlotPath(0), SlotPath(1), SlotPath(0), SlotPath(1),
                                                        SlotPath(1)}));
    EXPECT_TRUE(RecordIn(SlotPath(1)) == last);
    EXPECT_TRUE(RecordIn(SlotPath(21)) == second);
    // What the autosaves tell comes through the game-thread queue, in their order.
    EXPECT_TRUE(told.empty());
    kivGameThreadQueue::Get().Drain();
    EXPECT_EQ(told, (std::vector<theGameState::eAutoSave>{theGameState::eAutoSave::Saved,
                                                          theGameState::eAutoSave::Saved}));
}

// The autosave writes the family in play whichever slot it is in, the first and the last
// alike, with the settings before it.
TEST_F(GameStateAutosave, SavesTheFamilyInTheFirstAndTheLastSlot) {
    for (const int slot : {1, kFamilySlots}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        state->currentSlot = slot;
        theBankAccount::Get().SetBalance(static_cast<float>(100 * slot));
        kivClock::Advance(121);
        const std::vector<uint8_t> family = FamilyNow();
        ASSERT_EQ(AutoSaveAndWait(), theGameState::eAutoSave::Saved);
        EXPECT_TRUE(RecordIn(SlotPath(slot)) == family) << "the family is not in its slot's file";
        EXPECT_GT(kivtest::FileSize(SlotPath(0)), 0);
    }
}

// The game ends by destroying its state (after the exit's save, or without it when the
// display is lost): an autosave still on the save thread is on disk before that returns,
// and its outcome, with nobody left to tell, is dropped.
TEST_F(GameStateAutosave, TheStateDoesNotGoBeforeAStartedSaveIsOnDisk) {
    const std::string slot = SlotPath(1);
    HeldSteps steps(DurableStep::Rename, slot);
    theBankAccount::Get().SetBalance(42.0f);
    kivClock::Advance(121);
    bool told = false;
    ASSERT_EQ(state->AutoSave([&told](theGameState::eAutoSave, const std::string&) { told = true; }),
              theGameState::eAutoSave::Started);
    const std::vector<uint8_t> family = FamilyNow();
    steps.WaitUntilHeld();
    std::future<void> ended = std::async(std::launch::async, [] { theGameState::DestroyInstance(); });
    // It cannot end while the family is not in place.
    EXPECT_EQ(ended.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    steps.Release();
    ended.get();
    state = nullptr;
    kivGameThreadQueue::Get().Drain();
    EXPECT_FALSE(told);
    EXPECT_TRUE(RecordIn(slot) == family);
    EXPECT_EQ(kivtest::FileSize(slot + ".tmp"), -1);
}

// A failed autosave is told once its files have failed, with the reason SaveAll gives
// (the settings first), and a later save decides what GetLastSaveFailure says.
TEST_F(GameStateAutosave, AFailureIsToldFromTheQueueWithTheFirstReason) {
    struct Case {
        const char* what;
        std::string failingPath;
        int code;
        theGameState::eAutoSave outcome;
    };
    const Case cases[] = {
        {"settings cannot be written", SlotPath(0), ENOSPC, theGameState::eAutoSave::Failed},
        {"the family cannot be written", SlotPath(1), EROFS, theGameState::eAutoSave::Failed},
        {"both are written", "", 0, theGameState::eAutoSave::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fault.Set([&c](DurableStep step, const std::string& path) {
            return step == DurableStep::Fsync && path == c.failingPath ? c.code : 0;
        });
        kivClock::Advance(121);
        std::string failure = "not told";
        EXPECT_EQ(AutoSaveAndWait(&failure), c.outcome);
        EXPECT_EQ(failure, c.code ? std::strerror(c.code) : "");
        EXPECT_EQ(state->GetLastSaveFailure(), failure);
    }
    // A failed autosave still on the save thread when a save is made on the game thread:
    // that save's outcome is the last word.
    fault.Set(
        [](DurableStep step, const std::string&) { return step == DurableStep::Fsync ? EIO : 0; });
    kivClock::Advance(121);
    std::string failure;
    ASSERT_EQ(state->AutoSave([&failure](theGameState::eAutoSave, const std::string& f) { failure = f; }),
              theGameState::eAutoSave::Started);
    state->WaitForSaves();
    fault.Clear();
    EXPECT_TRUE(state->SaveGame(1));
    kivGameThreadQueue::Get().Drain();
    EXPECT_EQ(failure, std::strerror(EIO));
    EXPECT_EQ(state->GetLastSaveFailure(), "");
}
