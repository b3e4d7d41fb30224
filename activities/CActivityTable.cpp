#include "activities/CActivityTable.h"


#include "engine/kivLog.h"
#include "villagers/CVillager.h"

CActivityTable g_ActivityTable;

void LogScriptIdOutOfRange(const char* table, int id, int slots) {
    kivLog::Write("No %s script for id %d: the table has %d slots", table, id, slots);
}

