// "indialog": every control a dialog draws (a button where its face shows, a field) lies
// wholly inside the dialog's frame, the opaque pixels of the cells the frame is drawn from.
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct InDialogRule : LayoutRule {
    InDialogRule() : LayoutRule("indialog") {}

    void Done(const LayoutDrawing& d) override {
        if (!d.dialog || Empty(d.dialogFrame)) return;
        for (const Control& c : d.controls)
            if (!Inside(c.shows.bounds, d.dialogFrame))
                Find(c.what + ", showing in " + Rect(c.shows.bounds) + ", leaves its dialog's frame " +
                     Rect(d.dialogFrame));
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeInDialogRule() { return std::make_unique<InDialogRule>(); }

}  // namespace kivtest
