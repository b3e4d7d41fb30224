#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "villagers/CPet.h"

class kivImage;

// The household's pets: 30 records and a spare answered for any other index. Runs the
// active pets, queues and draws them, finds them under the pointer, passes a few events
// on to all of them, and keeps their 24-byte records in the family record.
class CPetManager {
public:
    static constexpr int kPets = 30;
    static constexpr size_t kRecordSize = 24;
    static constexpr size_t kBlockSize = kPets * kRecordSize;  // 720

    CPetManager();

    // Start-up: the family record's pet block, the draw list, and the calls of the
    // weather and the house objects.
    static void ConnectToGame();

    void Reset();
    CPet* GetPet(int index);
    const CPet* GetPet(int index) const;
    bool IsPetActive(int index) const;
    int FindFreeSlot() const;
    static int SpeciesOfKind(int kind);  // -1 for a kind that is no pet
    int AddPet(int kind, int x, int y);
    // A pet picked up as an object: inactive; its position and kind come back.
    bool TakeBack(int index, int* kind, int* x, int* y);
    void UpdateAll();

    void QueueVisibleForDrawing();
    void DrawPet(int index);
    int PetIndexAt(int screenX, int screenY) const;
    CPet* FindPetAt(int x, int y, const CPet* except);

    void AttractAllPetsTo(int x, int y);
    void NotifyMealStarted();
    void OnRainStarted();

    // The pet block: only bytes 0, 2..5 and 8..23 of each record are written.
    void SaveToGameState(std::span<uint8_t> block) const;
    static bool CheckBlock(std::span<const uint8_t> block);
    bool LoadFromGameState(std::span<const uint8_t> block);

private:
    struct SavedPet;
    static bool IsVisible(const CPet& p);
    static bool DecodeRecord(const uint8_t* record, SavedPet& out);

    kivImage* m_shadow = nullptr;
    CPet m_spare;
    CPet m_pets[kPets];
};

extern CPetManager g_PetManager;
