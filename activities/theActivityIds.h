#pragma once

// Activity ids by the name of the script each runs.
enum eActivity {
#define KIV_ACTIVITY(id, name) name = id,
#define KIV_ACTIVITY_AGAIN(id, name)
#include "activities/theActivityList.h"
#undef KIV_ACTIVITY
#undef KIV_ACTIVITY_AGAIN
};
