// "fieldstart": a field the player has not typed into reads from its first word: a stored
// note opened again shows its start, not its end.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct FieldStartRule : LayoutRule {
    FieldStartRule() : LayoutRule("fieldstart") {}

    void Field(const kivDrawTag& tag, const std::string& shown, const LayoutDrawing& d) override {
        if (!d.Own() || tag.typed || tag.first <= 0 || !tag.whole) return;
        Find("a field not typed into shows " + Quoted(shown) + " from letter " + std::to_string(tag.first + 1) + " of " +
             Quoted(tag.whole) + ": its start is cut off");
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeFieldStartRule() { return std::make_unique<FieldStartRule>(); }

}  // namespace kivtest
