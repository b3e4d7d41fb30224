#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

class CVillager;
class kivRecordStream;

// One member of a generation: a snapshot of the villager (name, gender, looks, job, likes
// and dislikes texts) and its household slot while it lives at home.
struct CFamilyMemberEntry {
    static constexpr size_t kSize = 216;
    static constexpr int kNameField = 25;
    static constexpr int kTextField = 41;  // 40 characters and the terminator
    static constexpr int kNotesField = 81;  // 80 characters and the terminator

    char firstName[kNameField] = {};
    uint8_t valid = 0;
    int32_t gender = 0;
    int32_t headLook = 0;
    int32_t bodyLook = 0;
    int32_t slot = -1;  // household slot while at home, -1 once gone
    int32_t link = -1;  // first parent: its own child entry in the previous generation
    int32_t job = -1;
    char likesText[kTextField] = {};
    char dislikesText[kTextField] = {};
    char notes[kNotesField] = {};  // the player's note, kept for all later generations

    static void Transfer(kivRecordStream& s, CFamilyMemberEntry& e);
    bool IsSane() const;
};

// Two parents and up to six children.
struct CFamilyGeneration {
    static constexpr size_t kSize = 1736;
    static constexpr int kChildren = 6;

    uint8_t inUse = 0;
    uint8_t parentGone = 0;
    uint8_t noticePending = 0;  // the main screen opens the family tree
    CFamilyMemberEntry parents[2];
    int32_t childCount = 0;
    CFamilyMemberEntry children[kChildren];

    static void Transfer(kivRecordStream& s, CFamilyGeneration& g);
    bool IsSane() const;
};

// The family across generations for the family tree. The current generation is the last
// one; a new generation is headed by a grown child of the previous one. The whole object is
// the 52,084-byte family-history block of the family record.
//
// Game thread only.
class CFamilyHistory {
public:
    static constexpr int kGenerations = 30;
    static constexpr size_t kBlockSize = 4 + kGenerations * CFamilyGeneration::kSize;

    void Clear();
    void StartNewFamily();

    // Refreshes the current generation, then writes the block.
    void Save(std::span<uint8_t> block);
    // Whether a block decodes and every stored generation makes sense; changes nothing.
    static bool Check(std::span<const uint8_t> block);
    // Decodes into a temporary and applies it only when it checks; false leaves us as we were.
    bool Load(std::span<const uint8_t> block);

    bool StartGeneration(const CVillager& villager) { return StartGenerationFrom(villager, -1); }
    bool StartGenerationFrom(const CVillager& villager, int previousSlot);
    bool AddSpouse(const CVillager& a, const CVillager& b);
    bool AddChild(const CVillager& villager);
    CFamilyMemberEntry* FindMemberEntry(const CVillager& villager);
    void RenameMember(const CVillager& villager, const char* newName);
    void OnMemberGone(const CVillager& villager);
    void DropOldestGeneration();

    int GetGenerationCount() const;
    int GetStoredGenerationCount() const { return m_count; }
    int GetFreeChildPlaces() const;
    const CFamilyGeneration* GetGeneration(int index) const;
    // The same generation for the family tree's notes; null where GetGeneration is.
    CFamilyGeneration* EditGeneration(int index);
    const CFamilyGeneration* GetCurrentGeneration() const;
    bool HasSingleParent() const;
    bool IsParentGone() const;
    bool IsNoticePending() const;
    void ClearNotice();
    int CountChildrenAtHome() const;
    uint32_t GetHeaderFlag() const { return m_headerFlag; }

    void RefreshEntry(CFamilyMemberEntry& entry);
    void RefreshCurrentGeneration();

    // Plugs the block into the family record and answers the generation questions of the
    // item catalogue, the villagers and the game state.
    static void ConnectToGame();

private:
    CFamilyGeneration* Current();
    const CFamilyGeneration* Current() const;
    // Decodes a block into `out` (stored generations up to the first unused one).
    static bool Decode(std::span<const uint8_t> block, CFamilyHistory& out);

    uint32_t m_headerFlag = 0;
    int32_t m_count = 0;
    CFamilyGeneration m_generations[kGenerations];
};

extern CFamilyHistory g_FamilyHistory;
