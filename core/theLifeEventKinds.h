#pragma once

// The kinds of life event: the game state queues them, the life-event log keeps the last
// ones for the letters home, and both save them as these numbers.
enum eLifeEvent {
    eLifeEvent_None = 0,
    eLifeEvent_Wedding = 1,
    eLifeEvent_Birth = 2,
    eLifeEvent_Promotion = 3,
    eLifeEvent_Death = 4,
    eLifeEvent_LeftHome = 5,
    eLifeEvent_Renovation = 6,
};
