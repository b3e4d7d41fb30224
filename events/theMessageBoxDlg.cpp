#include "events/theMessageBoxDlg.h"

#include "engine/kivLog.h"

// Stand-in until the dialog lands: nothing is shown and every box answers as if
// it were closed without a press.
int ShowMessageBoxStyled(kivScene*, int textId, int, const char*, const char*)
{
    kivLog::Write("Message box %d not shown", textId);
    return -1;
}

int ShowMessageBoxById(kivScene*, int textId, int, bool)
{
    kivLog::Write("Message box %d not shown", textId);
    return -1;
}

int ShowMessageBoxText(kivScene*, const char*, int, bool)
{
    kivLog::Write("Message box not shown");
    return -1;
}

int ShowLetterBox(kivScene*, const char*, int, const char*, int)
{
    kivLog::Write("Letter box not shown");
    return -1;
}
