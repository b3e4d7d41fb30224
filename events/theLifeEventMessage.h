#pragma once

class kivScene;

// Shows the life-event message box over the parent scene for kinds 1 wedding,
// 2 birth, 3 promotion, 4 death, 5 college; a null name counts as none.
void ShowLifeEventMessage(kivScene* parent, int kind, const char* name, const char* secondName);
