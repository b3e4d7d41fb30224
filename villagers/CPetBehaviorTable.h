#pragma once
#include "activities/CActivityTable.h"

class CPet;

// The pets' 20 behaviour scripts (ids 0..19), the same slot layout as the villagers'
// activity table and dispatched the same way. The behaviours themselves are filled in
// by the pet code at start-up.
class CPetBehaviorTable : public CScriptTable<CPet, 20> {
public:
    static constexpr int kBehaviorCount = 20;

    CPetBehaviorTable() : CScriptTable("pet behaviour") {}
};

extern CPetBehaviorTable g_PetBehaviorTable;
