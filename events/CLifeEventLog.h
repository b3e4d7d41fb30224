#pragma once
#include <cstdint>
#include <span>

#include "core/theLifeEventKinds.h"

class kivScene;

// The last five life events of the family (weddings, births, promotions, deaths,
// leaving home, renovations), remembered for the letters home and saved with the
// family record.
//
// Game thread only.
class CLifeEventLog {
public:
    static constexpr int kRecords = 5;
    static constexpr uint32_t kRecordSize = 36;
    static constexpr uint32_t kBlockSize = kRecords * kRecordSize;
    static constexpr int kNameField = 22;  // 21 characters and the terminator
    static constexpr uint32_t kMaxType = 6;
    static constexpr uint32_t kForgetAfter = 12000;  // game seconds per age step

    using enum ::eLifeEvent;

    struct Record {
        uint32_t type = 0;
        char name[kNameField] = {};
        int32_t villager = -1;
        uint32_t time = 0;  // game-clock seconds when recorded
    };

    static CLifeEventLog& Get();

    CLifeEventLog();
    void Clear();
    void Add(uint32_t type, int32_t villager, const char* name);
    // The most relevant record for a letter (a birth, else a wedding, else the oldest
    // other), forgetting old ones first; -1 when there is none.
    int PickForLetter();
    void EmptyRecord(int index);
    // Bounded to 21 characters; null gives an empty name.
    void SetRecordName(int index, const char* name);

    const Record& GetRecord(int index) const { return m_records[index < 0 || index >= kRecords ? 0 : index]; }
    bool IsLoaded() const { return m_loaded; }
    void ClearLoaded() { m_loaded = false; }

    // The letter home of the household member in the slot: composed into out (at most
    // size - 1 characters, always terminated), shown in the letter box, then the
    // absence is no longer remarked on. Nothing happens for a slot nobody is present in.
    void ShowLetterHome(kivScene* parent, int slot);
    // The composing half of ShowLetterHome: sets the next letter time and the
    // first-letter flag and forgets the life event it mentions. False (and out empty)
    // when nobody is present in the slot.
    bool ComposeLetterHome(int slot, char* out, int size);

    // The load drops types outside 1..6 and villager indexes that name no villager;
    // it always succeeds.
    static bool Check(std::span<const uint8_t> block);
    void Load(std::span<const uint8_t> block);
    void Save(std::span<uint8_t> block);

private:
    Record m_records[kRecords];
    bool m_loaded = false;
};

// Letter sizes, terminator included.
constexpr int kLetterHomeSize = 1500;
constexpr int kRelativeLetterSize = 1000;

// A letter from a family member living away, to whoever is busy with activity 93 at
// home; nothing when nobody lives away.
void ShowRelativeLetter(kivScene* parent);
bool ComposeRelativeLetter(char* out, int size);
