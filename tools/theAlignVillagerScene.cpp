#include "tools/theAlignVillagerScene.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivEventHandler.h"
#include "tools/IEditor.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerManager.h"

namespace {
constexpr int kButtonMessage = 8;
constexpr int kHouseMode = 0;
constexpr float kFpsStep = 0.5f;
constexpr float kUpdatesPerSecond = 30.0f;
constexpr kivRect kAlignTab = {0, 0, 170, 24};
constexpr kivRect kEditTab = {170, 0, 340, 24};
const char* const kPlayModeNames[3] = {"One Shot", "Looped", "Bounce"};

bool Inside(const kivRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int Wrap(int value, int count) { return value < 0 ? count - 1 : (value >= count ? 0 : value); }
}  // namespace

theAlignVillagerScene::theAlignVillagerScene(CAnimationLibrary* library)
    : CPlaceholderScene("Animation Alignment", 0xFF1E1E1Eu), m_library(library ? library : &g_animationLibrary) {
    RebuildAnimationList();
    Refresh();
}

void theAlignVillagerScene::SetCurrentAnimation(int id) {
    m_current = id >= 0 && id < Library().GetRecordCount() ? id : 0;
    Refresh();
}

void theAlignVillagerScene::RebuildAnimationList() {
    const int count = Library().GetRecordCount();
    m_sorted.clear();
    for (int i = 0; i < count; ++i) {
        const char* name = Library().GetAnimation(i)->name;
        auto at = m_sorted.begin();
        while (at != m_sorted.end() && std::strcmp(Library().GetAnimation(*at)->name, name) <= 0) ++at;
        m_sorted.insert(at, i);
    }
    m_listPosition.assign(count, 0);
    for (int pos = 0; pos < count; ++pos) m_listPosition[m_sorted[pos]] = pos;
}

void theAlignVillagerScene::Refresh() {
    WriteSetTexts();
    const CAnimation* a = Library().GetAnimation(m_current);
    m_playMode = a ? a->playMode : 0;
    const float fps = a ? a->speed * kUpdatesPerSecond : 0.0f;
    m_fps = std::trunc((fps + 0.25f) / kFpsStep) * kFpsStep;
    WritePlaybackTexts();
    m_firstShownFrame = 0;
}

void theAlignVillagerScene::WriteSetTexts() {
    char text[32];
    std::snprintf(text, sizeof text, "%d of %d", m_bodySet + 1, kSetCount);
    m_bodySetText = text;
    std::snprintf(text, sizeof text, "%d of %d", m_headSet + 1, kSetCount);
    m_headSetText = text;
}

void theAlignVillagerScene::WritePlaybackTexts() {
    m_playModeText = kPlayModeNames[m_playMode >= 0 && m_playMode < 3 ? m_playMode : 0];
    char text[32];
    std::snprintf(text, sizeof text, "Speed: %2.1f fps", static_cast<double>(m_fps));
    m_speedText = text;
}

void theAlignVillagerScene::WritePlayback() {
    if (CAnimation* a = Library().GetAnimation(m_current)) {
        a->playMode = m_playMode;
        a->speed = m_fps / kUpdatesPerSecond;
    }
    WritePlaybackTexts();
}

void theAlignVillagerScene::NewAnimation() {
    if (Library().GetRecordCount() >= CAnimationLibrary::kMaxRecords) {
        IEditor::ReportFailure(this, "The Animation Table is Full!?");
        return;
    }
    char name[kAnimNameSize];
    for (int n = 1;; ++n) {
        std::snprintf(name, sizeof name, "Untitled%d", n);
        if (Library().FindAnimation(name) < 0) break;
    }
    const int id = Library().AddAnimation(name, eAnimPlayMode_PingPong, 0.0f);
    if (id < 0) return;
    m_current = id;
    RebuildAnimationList();
    Refresh();
}

void theAlignVillagerScene::DeleteAnimation() {
    if (m_current < CAnimationLibrary::kBuiltInCount) {
        IEditor::ReportFailure(this, "Animation slot is hardwired in code - can't delete.");
        return;
    }
    if (!Library().DeleteAnimation(m_current)) return;
    if (m_current >= Library().GetRecordCount()) --m_current;
    RebuildAnimationList();
    Refresh();
}

void theAlignVillagerScene::SetMode(int mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    if (m_mode == kEdit && m_current < kFirstEditable) m_current = kFirstEditable;
    Refresh();
}

void theAlignVillagerScene::RunCommand(int id) {
    const int count = Library().GetRecordCount();
    switch (id) {
        case kDone:
            theSubsystemLinks::PlaySound(kLeaveSound);
            SetActive(false);
            if (theGameState* state = theGameState::Peek()) state->SetGameMode(kHouseMode);
            break;
        case kSave:
            if (!Library().Save())
                IEditor::ReportFailure(this, "The animations (anims.dat, animpts.dat) could not be saved.");
            break;
        case kNextAnim:
            m_current = m_current + 1 >= count ? 0 : m_current + 1;
            if (m_mode == kEdit && m_current < kFirstEditable) m_current = kFirstEditable;
            Refresh();
            break;
        case kPrevAnim:
            --m_current;
            if (m_mode == kEdit && m_current < kFirstEditable) m_current = -1;
            if (m_current < 0) m_current = count - 1;
            Refresh();
            break;
        case kBodySetForward: m_bodySet = Wrap(m_bodySet + 1, kSetCount); WriteSetTexts(); break;
        case kBodySetBack: m_bodySet = Wrap(m_bodySet - 1, kSetCount); WriteSetTexts(); break;
        case kHeadSetForward: m_headSet = Wrap(m_headSet + 1, kSetCount); WriteSetTexts(); break;
        case kHeadSetBack: m_headSet = Wrap(m_headSet - 1, kSetCount); WriteSetTexts(); break;
        case kMale:
        case kFemale:
            m_sex = id == kFemale ? 1 : 0;
            Refresh();
            break;
        case kStripBack:
            if (m_firstShownFrame > 0) --m_firstShownFrame;
            break;
        case kHeadPreviewForward: m_headPreview = Wrap(m_headPreview + 1, kHeadDirections); break;
        case kHeadPreviewBack: m_headPreview = Wrap(m_headPreview - 1, kHeadDirections); break;
        case kPlayModeForward: m_playMode = Wrap(m_playMode + 1, 3); WritePlayback(); break;
        case kPlayModeBack: m_playMode = Wrap(m_playMode - 1, 3); WritePlayback(); break;
        case kSlower:
            m_fps = m_fps < kFpsStep ? kMaxFps : m_fps - kFpsStep;
            WritePlayback();
            break;
        case kFaster:
            m_fps = m_fps > kMaxFps - kFpsStep ? 0.0f : m_fps + kFpsStep;
            WritePlayback();
            break;
        case kNew: NewAnimation(); break;
        case kDelete: DeleteAnimation(); break;
        default: break;  // the strip and palette pages follow the views' layout
    }
}

void theAlignVillagerScene::OnActivate(bool active) {
    if (!active) return;
    if (const CVillager* v = g_VillagerManager.GetSelectedVillager()) {
        m_mode = kAlign;
        const auto look = [](int32_t value) { return value >= 0 && value < kSetCount ? value : 0; };
        m_bodySet = look(v->identity.bodyLook);
        m_headSet = look(v->identity.headLook);
        m_sex = v->identity.gender != 0 ? 1 : 0;
        // A playing id that names no record (a stale or damaged one) opens the first.
        int id = v->animPlayer.GetAnimationId();
        if (id < 0 || id >= Library().GetRecordCount()) id = 0;
        if (id == 0 && v->facing >= 0 && v->facing <= 3) id += v->facing;
        m_current = id;
    }
    Refresh();
}

bool theAlignVillagerScene::OnSystem(int message, int parameter) {
    if (message == kButtonMessage) {
        RunCommand(parameter);
        return true;
    }
    return false;
}

bool theAlignVillagerScene::OnKey(int type, int code, int character) {
    if (type == kivKey_Pressed && code == kivKey_Esc) {
        RunCommand(kDone);
        return true;
    }
    if (m_mode == kAlign && type == kivKey_Pressed && code >= kivKey_Left && code <= kivKey_Down) return true;
    if (m_mode == kAlign && type == kivKey_Char && (character == 'H' || character == 'h')) {
        m_hideHeads = !m_hideHeads;
        return true;
    }
    return false;
}

bool theAlignVillagerScene::OnMouse(int type, int x, int y) {
    if (type != kivMouse_LeftDown) return false;
    if (Inside(kAlignTab, x, y)) {
        SetMode(kAlign);
        return true;
    }
    if (Inside(kEditTab, x, y)) {
        SetMode(kEdit);
        return true;
    }
    return false;
}
