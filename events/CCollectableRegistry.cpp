/*
 * Maps each prop kind to the handlers that answer for it, and turns a villager standing on a prop
 * into the command that deals with it. CollectAt asks the handlers, kind by kind, to reserve what
 * lies at the feet; the kind that comes back decides between holding, cleaning, a refusal for lack
 * of training and collecting. PickUp and NotifyCollected ask the same handlers directly by kind.
 * All of them share one table, which fills itself with the collectables on first use.
 */
#include "events/CCollectableRegistry.h"

#include "activities/CActivityTable.h"
#include "events/CCollectableItem.h"
#include "services/theStatusLine.h"
#include "services/theStringIds.h"
#include "villagers/CVillager.h"
#include "world/CItemCatalog.h"
#include "world/theItemIds.h"

namespace {

constexpr int kFirstMess = 115;
constexpr int kLastMess = 133;
constexpr int kFirstFossil = 103;
constexpr int kLastFossil = 114;
constexpr int kNeedsTrainingActivity = eActivity_Confused;
constexpr int kNeedsTrainingParameter = eConfused;
constexpr int kCollectActivity = eActivity_PickUpCollectible;
constexpr const char* kNeedsTrainingText = "Special training is needed to collect this";

// first kind, last kind, cleaning activity
struct CleaningRow {
    int first, last, activity;
};
constexpr CleaningRow kCleaning[] = {
    {115, 120, eActivity_PickUpSock},   {121, 124, eActivity_ThrowAwayWrapper}, {125, 128, eActivity_PullWeed},
    {129, 130, eActivity_CleanCobwebs}, {131, 133, eActivity_CleanDirtSmudge},
};

struct Entry {
    ICollectable* handlers[CCollectableRegistry::kHandlersPerKind] = {};
    int count = 0;
};

struct Table {
    Entry entries[CCollectableRegistry::kKinds];
    Table() { RegisterDefaults(); }
    void RegisterDefaults();
};

Table& TheTable() {
    static Table table;
    return table;
}

void Table::RegisterDefaults() {
    // Emptying first lets ResetToDefaults run this again: handlers added through Register go, and
    // the collectables are not entered twice.
    for (Entry& e : entries) e = Entry{};
    // Registered straight into this table: the accessor is still being built.
    auto add = [this](int first, int last) {
        // There is no check for a full entry here. The five ranges below do not overlap, so each
        // kind from 79 to 133 gets one handler and keeps two free places.
        for (int k = first; k <= last; ++k) entries[k].handlers[entries[k].count++] = &CCollectableItem::Get();
    };
    add(103, 114);
    add(91, 102);
    add(79, 90);
    add(115, 126);
    add(127, 133);
}

bool IsKind(int kind) { return kind >= 0 && kind < CCollectableRegistry::kKinds; }

int CleaningActivity(int kind) {
    for (const CleaningRow& row : kCleaning)
        if (kind >= row.first && kind <= row.last) return row.activity;
    return 0;
}

}  // namespace

void CCollectableRegistry::ResetToDefaults() { TheTable().RegisterDefaults(); }

bool CCollectableRegistry::Register(int kind, ICollectable* handler) {
    if (!IsKind(kind) || !handler) return false;
    Entry& e = TheTable().entries[kind];
    if (e.count >= kHandlersPerKind) return false;
    e.handlers[e.count++] = handler;
    return true;
}

int CCollectableRegistry::GetHandlerCount(int kind) { return IsKind(kind) ? TheTable().entries[kind].count : 0; }

bool CCollectableRegistry::PickUp(CVillager* villager, int propKind) {
    if (!IsKind(propKind)) return false;
    const Entry& e = TheTable().entries[propKind];
    if (e.count == 0) return true;
    // The first handler to agree ends the search, while NotifyCollected calls every handler of the
    // kind.
    for (int i = 0; i < e.count; ++i)
        if (e.handlers[i]->PickUp(villager, propKind)) return true;
    return false;
}

void CCollectableRegistry::NotifyCollected(CVillager* villager, int propKind) {
    if (!IsKind(propKind)) return;
    const Entry& e = TheTable().entries[propKind];
    for (int i = 0; i < e.count; ++i) e.handlers[i]->OnCollected(villager, propKind);
}

bool CCollectableRegistry::CollectAt(CVillager* villager) {
    if (!villager) return false;
    const WorldPoint feet = villager->GetFeetPos();
    int kind = -1;
    // Both loops stop at the first reservation, so lower kinds are asked first. The kind acted on
    // is the one the handler returns, not k, because one handler may serve many kinds.
    for (int k = 0; k < kKinds && kind < 0; ++k) {
        const Entry& e = TheTable().entries[k];
        for (int i = 0; i < e.count && kind < 0; ++i) kind = e.handlers[i]->ReserveAt(villager, feet.x, feet.y);
    }
    if (kind < 0) return false;
    // The queue is cleared only once something is reserved; a villager with nothing at the feet
    // keeps the commands already waiting.
    villager->ClearCommandQueue(false);
    if (kind < CVillager::kFirstCollectableProp) {
        villager->PushHoldProp(kind);
        villager->StartCommand();
    } else if (kind >= kFirstMess && kind <= kLastMess) {
        // Kind 122, for example, lies in the row 121..124 and starts eActivity_ThrowAwayWrapper
        // with 122 as its parameter.
        villager->StartActivity(CleaningActivity(kind), CActivityParam::FromInt(kind));
    } else if (kind >= kFirstFossil && kind <= kLastFossil && !g_itemCatalog.IsOwned(eItem_RockhoundCertificate)) {
        villager->StartActivity(kNeedsTrainingActivity, CActivityParam::FromInt(kNeedsTrainingParameter));
        theStatusLine::SetText(kNeedsTrainingText);
    } else {
        villager->StartActivity(kCollectActivity, CActivityParam::FromInt(kind));
    }
    return true;
}

int CCollectableRegistry::GetCollectedCount(int kind) { return CCollectableItem::GetCollectedCount(kind); }

int CCollectableRegistry::CountMessItems(int firstKind, int lastKind) {
    return CCollectableItem::CountMessItems(firstKind, lastKind);
}

int CCollectableRegistry::GetTier(int kind) { return CCollectableItem::GetTier(kind); }
