#pragma once
#include <cstdint>

// String ids by their enum names, made from the one list the catalogue is made from, so
// that Caption(eSayNothing) shows the text a reader would otherwise look up by number.
enum eString : int32_t {
#define KIV_STRING(id, name, text) name = id,
#define KIV_STRING_AGAIN(id, name, text)
#define KIV_STRING_KEYED(id, name, key, text) name = id,
#include "services/theStringList.h"
#undef KIV_STRING
#undef KIV_STRING_AGAIN
#undef KIV_STRING_KEYED
};
