#pragma once
#include <cstdint>
#include <functional>

class kivImage;

// What the overlay reads of the household, wired up at start-up. Unset links fall back
// to the subsystems that are part of the build: the game state's trash count, the food
// pantry, the item catalogue's ownership; no socks and no environment effect active.
struct theHouseOverlayLinks {
    static theHouseOverlayLinks& Get();
    void Clear() { *this = theHouseOverlayLinks(); }

    std::function<int()> sockCount;
    std::function<int()> garbage;
    std::function<int()> food;
    std::function<bool(int item)> isOwned;
    std::function<bool(int effect)> isEffectActive;
    // The four values stored by the groceries effect; -1 in an empty slot.
    std::function<int(int slot)> storedEffectValue;
    // Where an effect placed itself; false when it has no position.
    std::function<bool(int effect, int* x, int* y)> effectPosition;
};

// The static sprites painted over the house picture: room damage or repairs, bought
// upgrades, food, socks, puddles and the props of active environment effects. Rebuilt
// from the household whenever something it shows may have changed.
//
// Game thread only.
class theHouseOverlay {
public:
    static constexpr int kCapacity = 256;

    struct Sprite {
        uint8_t used = 0;
        int32_t x = 0;  // world pixels
        int32_t y = 0;
        int32_t image = 0;  // image-table id
        int32_t cell = -1;  // -1: the whole picture (cell 0)
        float opacity = 1.0f;
    };

    static theHouseOverlay& Get();

    // Empties the overlay when a family is reset. Start-up.
    static void ConnectToGame();

    // Loading step 1: the pictures it draws.
    void LoadImages();
    void Clear();
    void Rebuild();
    void Draw();
    // False (and nothing added) when all 256 entries are used.
    bool AddSprite(int image, int x, int y, float opacity);
    bool AddCell(int image, int x, int y, int cell, float opacity);

    // The arrow of a tip that points at a world point.
    void SetPointerImage(kivImage* image, int x, int y);
    void ClearPointerImage();
    void DrawPointerImage();
    kivImage* GetPointerImage() const { return m_pointer; }

    int GetCount() const;
    const Sprite& GetSprite(int index) const { return m_sprites[index]; }

private:
    void AddSockPile(int socks);
    void AddPuddles();
    bool AddRoomDamage();
    void AddUpgrades();
    void AddFood();
    void AddEffects();
    void AddEffect(int effect);

    Sprite m_sprites[kCapacity];
    kivImage* m_pointer = nullptr;  // not owned
    int32_t m_pointerX = 0;
    int32_t m_pointerY = 0;
    bool m_fullLogged = false;
};
