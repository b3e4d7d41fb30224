#include "events/CLifeEventLog.h"

#include <cstring>

#include "core/theGameClock.h"
#include "engine/kivRecordStream.h"

namespace {

// Villager indexes of the villager manager: 30 household, 7 visitors, 1 spare.
constexpr int32_t kVillagerRecords = 38;

void TransferRecord(kivRecordStream& s, CLifeEventLog::Record& r) {
    s.U32(r.type);
    s.Text(r.name, CLifeEventLog::kNameField, CLifeEventLog::kNameField - 1);
    s.Padding(2);
    s.I32(r.villager);
    s.U32(r.time);
}

void Transfer(kivRecordStream& s, CLifeEventLog::Record (&records)[CLifeEventLog::kRecords]) {
    for (CLifeEventLog::Record& r : records) TransferRecord(s, r);
    s.Expect(CLifeEventLog::kBlockSize, "life-event block size");
}

void SetName(char (&dst)[CLifeEventLog::kNameField], const char* name) {
    std::memset(dst, 0, sizeof dst);
    for (size_t i = 0; name && name[i] != '\0' && i + 1 < sizeof dst; ++i) dst[i] = name[i];
}

}  // namespace

CLifeEventLog& CLifeEventLog::Get() {
    static CLifeEventLog log;
    return log;
}

CLifeEventLog::CLifeEventLog() { Clear(); }

void CLifeEventLog::Clear() {
    for (Record& r : m_records) r = Record{};
    m_loaded = false;
}

void CLifeEventLog::Add(uint32_t type, int32_t villager, const char* name) {
    int use = 0;
    if (type == eLifeEvent_Death) {
        for (Record& r : m_records) r.type = eLifeEvent_None;
    } else {
        int firstEmpty = -1;
        int oldest = 0;
        use = -1;
        for (int i = 0; i < kRecords && use < 0; ++i) {
            const Record& r = m_records[i];
            if (type == eLifeEvent_Promotion && r.type == eLifeEvent_Promotion && r.villager == villager)
                use = i;
            else if (r.type == eLifeEvent_None && firstEmpty < 0)
                firstEmpty = i;
            if (r.time < m_records[oldest].time) oldest = i;
        }
        if (use < 0) use = firstEmpty >= 0 ? firstEmpty : oldest;
    }
    Record& r = m_records[use];
    r.type = type;
    r.villager = villager;
    r.time = theGameClock::Get().Now();
    SetName(r.name, name);
}

void CLifeEventLog::EmptyRecord(int index) {
    if (index >= 0 && index < kRecords) m_records[index].type = eLifeEvent_None;
}

int CLifeEventLog::PickForLetter() {
    uint32_t now = theGameClock::Get().Now();
    int birth = -1, wedding = -1, other = -1;
    for (int i = 0; i < kRecords; ++i) {
        Record& r = m_records[i];
        if (r.type == eLifeEvent_None) continue;
        // A time in the future never expires.
        if (now >= r.time && (now - r.time) / kForgetAfter > 2) {
            r.type = eLifeEvent_None;
            continue;
        }
        if (r.type == eLifeEvent_Birth)
            birth = i;
        else if (r.type == eLifeEvent_Wedding)
            wedding = i;
        else if (other < 0 || r.time < m_records[other].time)
            other = i;
    }
    if (birth >= 0) {
        if (wedding >= 0) m_records[wedding].type = eLifeEvent_None;
        return birth;
    }
    return wedding >= 0 ? wedding : other;
}

bool CLifeEventLog::Check(std::span<const uint8_t> block) { return block.size() == kBlockSize; }

void CLifeEventLog::Load(std::span<const uint8_t> block) {
    Record records[kRecords];
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, records);
    if (!s.Ok()) return;
    for (Record& r : records) {
        if (r.type < 1 || r.type > kMaxType) r.type = eLifeEvent_None;
        if (r.villager < -1 || r.villager >= kVillagerRecords) r.villager = -1;
    }
    std::memcpy(m_records, records, sizeof m_records);
    m_loaded = true;
}

void CLifeEventLog::Save(std::span<uint8_t> block) {
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, m_records);
}
