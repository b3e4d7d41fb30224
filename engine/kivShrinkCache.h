#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Shrunk copies of loaded pictures, so that a sprite drawn below its size every frame is
// averaged once, not on every draw. Only pictures registered by their owner are cached
// (a surface drawn into would go stale); the owner forgets a picture before it frees it or
// changes its pixels. The copies of all pictures together stay within a memory budget;
// past it the least recently drawn go first. Pictures may be loaded on any thread, so the
// cache holds its own lock; a block found is used by the drawing thread before the next
// call into the cache.
class kivShrinkCache {
public:
    static constexpr size_t kBudgetBytes = 24u << 20;

    // A source rectangle drawn at a size, after every cut to the target's edges.
    struct Key {
        const SDL_Surface* surface;
        int32_t left, top, width, height, scaledWidth, scaledHeight;
        bool operator==(const Key& o) const {
            return surface == o.surface && left == o.left && top == o.top && width == o.width &&
                   height == o.height && scaledWidth == o.scaledWidth && scaledHeight == o.scaledHeight;
        }
    };

    // The averaged samples, one row of scaledWidth per drawn row. A row or column that no
    // source block reached is not drawn.
    struct Block {
        std::vector<uint32_t> samples;
        std::vector<uint8_t> rowDrawn;
        std::vector<uint8_t> columnDrawn;  // empty when the drawn columns are 0..filled-1
        int32_t filled = 0;
        uint64_t lastUse = 0;
        size_t Bytes() const { return samples.size() * 4 + rowDrawn.size() + columnDrawn.size() + sizeof(*this); }
    };

    static kivShrinkCache& Get();

    void Register(const SDL_Surface* surface);
    // Drops the picture's copies and its registration.
    void Forget(const SDL_Surface* surface);
    // Drops the picture's copies; it stays registered (its pixels changed).
    void Invalidate(const SDL_Surface* surface);

    // A kept block, or null; `registered` (when given) tells whether the picture may be
    // kept at all, answered under the same lock so a draw takes it once.
    const Block* Find(const Key& key, bool* registered = nullptr);
    // Stores a block (it may be evicted at once when it alone exceeds the budget).
    const Block* Insert(const Key& key, Block&& block);

    size_t GetBytes() const;
    size_t GetCount() const;
    void Clear();

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    void Evict(size_t needed);

    void InvalidateLocked(const SDL_Surface* surface);

    mutable std::mutex m_lock;
    std::unordered_set<const SDL_Surface*> m_registered;
    std::unordered_map<Key, Block, KeyHash> m_blocks;
    size_t m_bytes = 0;
    uint64_t m_clock = 0;
};
