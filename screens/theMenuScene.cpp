#include "screens/theMenuScene.h"

#include "core/theGameState.h"
#include "screens/theMainScene.h"

namespace {
constexpr int kHouseMode = 0;
constexpr int kAdoptionMode = 6;
constexpr int kFirstFamily = 0;
}  // namespace

theMenuScene::theMenuScene() : CPlaceholderScene("Menu", 0xFF002245u) {}

bool theMenuScene::OnKey(int type, int code, int /*character*/) {
    if (type != kivKey_Pressed || code != kivKey_Return) return false;
    Continue();
    return true;
}

bool theMenuScene::OnMouse(int type, int /*x*/, int /*y*/) {
    if (type != kivMouse_LeftDown) return false;
    Continue();
    return true;
}

void theMenuScene::Continue() {
    theGameState* state = theGameState::Peek();
    if (!state) return;
    if (state->currentSlot != 0) {
        state->SetGameMode(kHouseMode);
        return;
    }
    state->currentSlot = 1;
    if (const auto& link = theMainSceneLinks::Get().setAdoptionMode) link(kFirstFamily);
    state->SetGameMode(kAdoptionMode);
}
