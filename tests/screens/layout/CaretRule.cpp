// "caret": a field's caret lies inside the field it is drawn for, as its text does.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct CaretRule : LayoutRule {
    CaretRule() : LayoutRule("caret") {}

    void LineDrawn(const Line& line, const LayoutDrawing& d) override {
        if (!line.field || line.control < 0) return;
        const kivRect& field = d.controls[static_cast<size_t>(line.control)].box;
        if (!Inside(line.pixels.bounds, field))
            Find("the caret at " + Rect(line.pixels.bounds) + " leaves its field " + Rect(field));
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeCaretRule() { return std::make_unique<CaretRule>(); }

}  // namespace kivtest
