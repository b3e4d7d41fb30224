#include "theStringCatalog.h"

#include <iterator>

// The rows come from the one list (theStringList.h) the eString enumerators come from;
// a row's key is its enumerator's name as written there.
extern constexpr kivStringRow kStringCatalog[] = {
#define KIV_STRING(id, name, text) {id, #name, text},
#define KIV_STRING_AGAIN(id, name, text) {id, #name, text},
#define KIV_STRING_KEYED(id, name, key, text) {id, key, text},
#include "services/theStringList.h"
#undef KIV_STRING
#undef KIV_STRING_AGAIN
#undef KIV_STRING_KEYED
};

extern const std::size_t kStringCatalogSize = std::size(kStringCatalog);

static_assert(std::size(kStringCatalog) == 2514, "the catalogue holds 2514 rows");
