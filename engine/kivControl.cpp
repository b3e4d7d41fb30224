/*
 * Holds the replaceable millisecond clock of the controls and the small geometry and font helpers
 * they share, which turn parent-relative boxes into screen positions.
 */
#include "engine/kivControl.h"

#include "engine/kivEventManager.h"
#include "engine/kivFont.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScene.h"
#include "engine/kivScreen.h"

namespace {
kivControl::TickSource g_tickSource = nullptr;
}  // namespace

void kivControl::SetTickSource(TickSource source) { g_tickSource = source; }

// The source is looked up on each call, so a change takes effect at once.
uint32_t kivControl::Now() { return g_tickSource ? g_tickSource() : GetTicks(); }

namespace kivControlUtil {

kivPoint ParentOrigin(const kivScene* parent) {
    if (!parent) return {0, 0};
    kivRect r;
    parent->GetRect(&r);
    return {r.left, r.top};
}

// A control's box takes presses on its right and bottom edges too.
bool Contains(const kivRect& r, int x, int y) { return kivrect::Holds(kivrect::WithFarEdges(r), x, y); }

kivRect Offset(const kivRect& r, kivPoint by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// Moves the far edges out by one: inclusive {10, 10, 19, 19} covers 10 pixels each way and becomes
// {10, 10, 20, 20}.
kivRect ToDrawRect(const kivRect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

kivFont* FontOrDefault(kivFont* own) {
    if (own) return own;
    kivScreen* screen = kivScreen::GetInstance();
    return screen ? screen->GetDefaultFont() : nullptr;
}

int LineHeight(const kivFont* font) { return font ? font->GetTextHeight(nullptr) : 0; }

}  // namespace kivControlUtil
