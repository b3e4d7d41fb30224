#pragma once
// Carries a villager's queued commands out at once, in order, with the game's command
// handlers: walks jump to their targets, every other command starts and updates once.
// For tests that check what a script's commands do to the world when they run.
#include "villagers/CCommandInterpreter.h"
#include "villagers/CVillager.h"

namespace kivtest {

inline void RunQueueToTheEnd(CVillager& v, int limit = 300) {
    CCommandInterpreter::InstallHandlers();
    for (int step = 0; step < limit && !v.queue.IsEmpty(); ++step) {
        const CVillagerCommand head = v.queue.Head();
        if (head.id == eCommand::WalkTo || head.id == eCommand::WalkStraightTo) {
            v.ApplyCommandInstantly(head);
        } else {
            v.StartCommand();
            v.UpdateCommand();
        }
        if (!v.queue.IsEmpty()) v.PopCommand(false);
    }
}

}  // namespace kivtest
