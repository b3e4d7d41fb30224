#pragma once
#include <cstdint>
#include <functional>

class CVillager;
struct CVillagerCommand;

// Calls from the command interpreter into subsystems that are built later (family
// history, the main scene's requests). An empty link answers a neutral value: three
// child places left, nothing recorded, no request made.
//
// Game thread only.
struct CCommandInterpreterLinks {
    static CCommandInterpreterLinks& Get();
    void Clear() { *this = CCommandInterpreterLinks(); }

    // Family history.
    std::function<int()> freeChildPlaces;
    std::function<void(int slot)> addChild;
    std::function<void(CVillager& villager)> onMemberGone;
    // Main scene: the check-mail request and the letter-home request (with the slot).
    std::function<void()> requestCheckMail;
    std::function<void(int slot)> requestLetterHome;

    static int FreeChildPlaces();
};

// Where the use-point search (eCommand::FindUsePoint) reports: its a15 names an entry
// (1..kSlots; 0 = nobody listens), which receives the found flag and the point.
struct CUsePointResult {
    static constexpr int kSlots = 8;
    uint8_t found = 0;
    int32_t x = 0;
    int32_t y = 0;
    // Null for 0 and unknown entries.
    static CUsePointResult* At(int32_t handle);
};

// The command set of the villager queue: one start and one update handler per command
// id (the rows of theCommandList.h), installed into CVillagerCommandHandlers, plus the
// per-frame step of the villagers.
class CCommandInterpreter {
public:
    static constexpr int32_t kBabyX = 1397;
    static constexpr int32_t kBabyY = 1114;
    static constexpr int32_t kBabyAge = 40;
    static constexpr uint32_t kConceptionRetrySeconds = 1200;
    static constexpr int kSockEntry = 20;       // household entry: value = sock count, flag = tally
    static constexpr int kFirstOneTimeFlag = 8;  // household entries 8..19

    // Installs the handlers and the per-frame step; called once at start-up.
    static void Connect();
    static void InstallHandlers();

    static void SetGameFlag(int32_t value);
    static void Court(CVillager& v);
    static void Conceive(CVillager& v);
    static void Remove(CVillager& v);
    // Tidy-up sweep over collectable groups; false when nothing was left to tidy.
    static bool Sweep(CVillager& v, const int* groups, const int* achievements, int count);
};
