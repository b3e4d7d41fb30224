#pragma once
#include <string>

class kivScene;

// The letter of a life event: kinds 1 wedding, 2 birth, 3 promotion, 4 death,
// 5 college. The title names the villager (a wedding both), the body is a random quote
// of the kind and the picture the kind's own.
struct LifeEventLetter {
    bool found = false;
    std::string title;
    const char* quote = "";
    int picture = -1;
};

// Draws the quote and then the picture; a kind without a row gives found false.
LifeEventLetter ComposeLifeEventLetter(int kind, const char* name, const char* secondName);

// Shows the letter box over the parent scene, or the plain box "Life Event not found!"
// for a kind without a row, and returns the box's result. A null name counts as none.
int ShowLifeEventMessage(kivScene* parent, int kind, const char* name, const char* secondName);
