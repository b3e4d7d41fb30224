// Feeds arbitrary bytes (up to their first zero) to the reply parser and walks whatever
// tree it accepts with every look-up the reply handlers use.
#include <cstdint>
#include <string>

#include "online/CJsonParser.h"

namespace {

void Walk(const CJsonValue* chain, int depth) {
    for (const CJsonValue* node = chain; node; node = node->next.get()) {
        (void)CJsonValue::GetString(chain, node->name);
        (void)CJsonValue::GetNumber(chain, node->name);
        (void)CJsonValue::NextObject(node);
        if (node->type == CJsonValue::eString && node->text.size() > CJsonParser::kMaxString) __builtin_trap();
        if ((node->type == CJsonValue::eArray || node->type == CJsonValue::eObject) && !node->child) __builtin_trap();
        if (depth < 64) Walk(node->child.get(), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto tree = CJsonParser::Parse(text.c_str());
    Walk(tree.get(), 0);
    return 0;
}
