#pragma once
#include <cstdint>

// The command ids of the villager queue by name, and what the queue knows of each
// without the interpreter: how it ends and what its words carry. Both are made from
// theCommandList.h, one row a command.

enum class eCommand : int32_t {
#define KIV_COMMAND(id, name, start, update, ends, anim, words) name = id,
#include "villagers/theCommandList.h"
#undef KIV_COMMAND
};

// How a command leaves the head of the queue (theCommandList.h says what each means).
enum class eCommandEnd : uint8_t { Deadline, AtOnce, NextFrame, Arrival, ItsOwn, Never };

struct CommandTraits {
    eCommand id;
    const char* name;
    eCommandEnd ends;
    int32_t animation;  // the built-in animation a timed animation command plays; -1 none
    const char* words;  // what a1..a16 carry
};

// Indexed by the command id: every id 0..kCommandIds-1 has its row.
inline constexpr CommandTraits kCommandTraits[] = {
#define KIV_COMMAND(id, name, start, update, ends, anim, words) {eCommand::name, #name, eCommandEnd::ends, anim, words},
#include "villagers/theCommandList.h"
#undef KIV_COMMAND
};
inline constexpr int kCommandIds = static_cast<int>(sizeof kCommandTraits / sizeof kCommandTraits[0]);

constexpr int CommandIndex(eCommand id) { return static_cast<int>(id); }
constexpr bool IsCommandId(int32_t id) { return id >= 0 && id < kCommandIds; }
// The traits of a valid id.
constexpr const CommandTraits& TraitsOf(eCommand id) { return kCommandTraits[CommandIndex(id)]; }
// The path, straight and direct walks.
constexpr bool IsWalkCommand(eCommand id) { return TraitsOf(id).ends == eCommandEnd::Arrival; }

namespace VillagerCommandSet {
constexpr bool RowsFollowTheIds() {
    for (int i = 0; i < kCommandIds; ++i)
        if (CommandIndex(kCommandTraits[i].id) != i) return false;
    return true;
}
}  // namespace VillagerCommandSet
static_assert(VillagerCommandSet::RowsFollowTheIds(), "theCommandList.h lists every id once, in order");
