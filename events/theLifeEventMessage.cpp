#include "events/theLifeEventMessage.h"

#include "engine/kivLog.h"

// The message box itself comes with the game dialogs; until then the event is logged.
void ShowLifeEventMessage(kivScene*, int kind, const char* name, const char* secondName) {
    kivLog::Write("Life event %d: %s %s", kind, name ? name : "", secondName ? secondName : "");
}
