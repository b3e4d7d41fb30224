#pragma once
#include <cstddef>
#include <cstdint>

class kivRecordStream;

// Who a villager is: age, gender, names, looks and parents. Its 160-byte form is part of
// the villager save record, so Transfer writes the fields at fixed offsets.
struct CVillagerIdentity {
    static constexpr size_t kSize = 160;
    static constexpr int kFirstNameField = 25;   // at most 24 characters
    static constexpr int kParentNameField = 26;  // at most 25 characters
    static constexpr int kPregnancyNameField = 24;
    static constexpr int kLookRows = 50;
    static constexpr int kNameListSize = 157;     // list positions 1..157
    static constexpr int32_t kElderAge = 1100;
    static constexpr int32_t kGrownUpAge = 280;
    // Nobody outlives old age by this much (200 years); far from the end of the type.
    static constexpr int32_t kMaxAge = 4000;

    int32_t age = 0;  // age units, 20 per year
    int32_t gender = 0;  // 0 male, 1 female
    int32_t nameIndex = 1;
    int32_t familyValue = 1;
    char firstName[kFirstNameField] = {};
    int32_t headLook = 0;
    int32_t bodyLook = 0;
    char fatherName[kParentNameField] = {};
    char motherName[kParentNameField] = {};
    int32_t fatherHeadLook = 0;
    int32_t fatherBodyLook = 0;
    int32_t motherHeadLook = 0;
    int32_t motherBodyLook = 0;
    int32_t pregnancyFatherSlot = 0;
    char pregnancyFatherName[kPregnancyNameField] = {};
    int32_t pregnancyFatherBodyLook = 0;
    int32_t pregnancyFatherHeadLook = 0;

    // A fresh identity: age 0, a random gender, name index and family value, random looks,
    // no names, no parents.
    void Init();
    void CopyFrom(const CVillagerIdentity& other) { *this = other; }

    bool IsElder() const { return age >= kElderAge; }
    bool IsBelowElderAge() const { return !IsElder(); }
    bool IsFemale() const { return gender == 1; }
    void AddAge(int32_t units) { age += units; }

    // A new name list index, family value (the given one, or a random one for -1) and
    // first name: a syllable pair or an entry of the gender's name list.
    void GenerateName(int32_t family);

    // Moves the 160 bytes at the stream's position.
    static void Transfer(kivRecordStream& s, CVillagerIdentity& id);
    // Brings values read from a file into their ranges and terminates every name.
    void Sanitize();
};

// The full name lists, comma separated with a trailing comma; position 0 is never drawn.
extern const char* const kMaleNames;
extern const char* const kFemaleNames;
// Syllables of the generated names.
extern const char* const kMaleNamePrefixes;
extern const char* const kMaleNameSuffixes;
extern const char* const kFemaleNamePrefixes;
extern const char* const kFemaleNameSuffixes;

// The item at `position` (from 0) of a comma-separated list, cut to fit the destination;
// an empty text when the list is shorter.
void CopyListItem(char* destination, size_t size, const char* list, int position);
