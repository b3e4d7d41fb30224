/*
 * Builds the events once and runs the choice among them. A trigger calls ChooseAndShow, which asks
 * the events whether they can occur, draws one candidate of the wanted pool with equal chances and
 * runs its dialog; only then is the achievement progress counted. The events persist between
 * triggers, so what one CanOccur stores is still there at the next.
 */
#include "events/CIslandEventManager.h"

#include "core/theAchievements.h"
#include "engine/kivRandom.h"
#include "events/CIslandEvent.h"
#include "events/CIslandEventCatalog.h"
#include "events/dialogs/CIslandEventDialog.h"

namespace {

std::unique_ptr<CIslandEventManager> g_manager;

std::unique_ptr<CIslandEvent> CreateEvent(int id) {
    // The factories answer null for ids outside their group, so the first non-null result is the
    // right one.
    if (auto e = CreateMailEvent(id)) return e;
    if (auto e = CreateHouseEvent(id)) return e;
    return CreateChoiceEvent(id);
}

}  // namespace

CIslandEventManager* CIslandEventManager::GetInstance() {
    if (!g_manager) g_manager.reset(new CIslandEventManager());
    return g_manager.get();
}

void CIslandEventManager::DestroyInstance() {
    // The events go while g_manager still points here, so GetInstance called during their
    // destruction would not build a second manager.
    if (g_manager) g_manager->DeleteEvents();
    g_manager.reset();
}

CIslandEventManager::CIslandEventManager() {
    for (int id = 1; id <= kEventCount; ++id) m_events[id] = CreateEvent(id);
}

CIslandEventManager::~CIslandEventManager() = default;

void CIslandEventManager::DeleteEvents() {
    for (auto& e : m_events) e.reset();
}

CIslandEvent* CIslandEventManager::GetEvent(int id) const {
    return id >= 1 && id <= kEventCount ? m_events[id].get() : nullptr;
}

void CIslandEventManager::SetEvent(int id, std::unique_ptr<CIslandEvent> event) {
    if (id >= 1 && id <= kEventCount) m_events[id] = std::move(event);
}

bool CIslandEventManager::ChooseAndShow(kivScene* parent, bool mail, bool testOnly) {
    m_candidates.clear();
    for (int id = 1; id <= kEventCount; ++id) {
        CIslandEvent* e = m_events[id].get();
        // CanOccur comes before the pool test on purpose to be kept: it runs for events of both
        // pools, with its picks, random draws and interest. Swapping the two conditions would
        // change the random sequence and the remembered villagers.
        if (e && e->CanOccur() && e->IsMail() == mail) m_candidates.push_back(id);
    }
    if (m_candidates.empty()) return false;
    // A test still fills m_candidates but makes no draw among them.
    if (testOnly) return true;
    const int id = m_candidates[RandomInt(static_cast<int>(m_candidates.size()))];
    CIslandEventDialog dialog(m_events[id].get());
    // A dialog that is not ready counts as nothing shown: m_lastShown stays and the triggers skip
    // CountEvent.
    if (!dialog.IsReady()) return false;
    // Set before the modal loop, so code running inside it already sees the new id.
    m_lastShown = id;
    dialog.DoModal(parent, false);
    return true;
}

void CIslandEventManager::CountEvent() {
    theAchievements::Get().AddProgress(kEventfulWeek, 1);
    theAchievements::Get().AddProgress(kNeverADullMoment, 1);
}

bool CIslandEventManager::TriggerHouseEvent(kivScene* parent, bool testOnly) {
    if (!ChooseAndShow(parent, false, testOnly)) return false;
    if (!testOnly) CountEvent();
    return true;
}

bool CIslandEventManager::TriggerMailEvent(kivScene* parent) {
    if (!ChooseAndShow(parent, true, false)) return false;
    CountEvent();
    return true;
}
