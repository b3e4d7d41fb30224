#pragma once

#include <cstddef>

#include "services/theStringIds.h"

// One row of the built-in string catalogue. The enum name is the key under which sm.xml
// may replace the text, so names are kept exactly as shipped, oddities included.
struct kivStringRow
{
    int id;            // string id, 1..kMaxStringId
    const char* name;  // enum name, the sm.xml key
    const char* text;  // built-in English text
};

// Highest string id; ids without a row answer "Unknown String Id!!!!".
constexpr int kMaxStringId = 2530;

// Rows in table order (ascending ids with gaps). Id 153 has two identical rows and several
// names repeat; an id lookup uses the first row holding that id.
extern const kivStringRow kStringCatalog[];
extern const std::size_t kStringCatalogSize;
