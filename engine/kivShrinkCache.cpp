/*
 * Keeps shrunk pictures under a lock, keyed by surface, source rectangle and drawn size. A draw
 * asks Find first; on a miss it can build the block itself and hand it to Insert, which makes room
 * through Evict. Find and Insert stamp a block from one shared clock, and eviction goes by those
 * stamps.
 */
#include "engine/kivShrinkCache.h"

#include <algorithm>
#include <functional>

// The local static is built at the first call, and C++ makes that safe when several threads arrive
// together.
kivShrinkCache& kivShrinkCache::Get() {
    static kivShrinkCache cache;
    return cache;
}

size_t kivShrinkCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.surface);
    // The cast through uint32_t keeps a negative coordinate from sign-extending: left = -1 mixes
    // in 0xFFFFFFFF, not 64 set bits.
    for (int32_t v : {k.left, k.top, k.width, k.height, k.scaledWidth, k.scaledHeight})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<uint32_t>(v));
    return h;
}

void kivShrinkCache::Register(const SDL_Surface* surface) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (surface) m_registered.insert(surface);
}

void kivShrinkCache::Forget(const SDL_Surface* surface) {
    std::lock_guard<std::mutex> hold(m_lock);
    InvalidateLocked(surface);
    m_registered.erase(surface);
}

void kivShrinkCache::Invalidate(const SDL_Surface* surface) {
    std::lock_guard<std::mutex> hold(m_lock);
    InvalidateLocked(surface);
}

size_t kivShrinkCache::GetBytes() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_bytes;
}

size_t kivShrinkCache::GetCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_blocks.size();
}

// The caller must already hold m_lock; std::mutex is not recursive, so locking here again would
// deadlock. The map is keyed by the whole Key, hence the walk over all blocks to find one
// surface's copies.
void kivShrinkCache::InvalidateLocked(const SDL_Surface* surface) {
    if (!surface || m_blocks.empty()) return;
    for (auto it = m_blocks.begin(); it != m_blocks.end();) {
        if (it->first.surface == surface) {
            m_bytes -= it->second.Bytes();
            it = m_blocks.erase(it);
        } else {
            ++it;
        }
    }
}

// The returned pointer survives a rehash of the map, but not the erasing of its block.
const kivShrinkCache::Block* kivShrinkCache::Find(const Key& key, bool* registered) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (registered) *registered = m_registered.count(key.surface) != 0;
    auto it = m_blocks.find(key);
    if (it == m_blocks.end()) return nullptr;
    it->second.lastUse = ++m_clock;
    return &it->second;
}

const kivShrinkCache::Block* kivShrinkCache::Insert(const Key& key, Block&& block) {
    std::lock_guard<std::mutex> hold(m_lock);
    const size_t bytes = block.Bytes();
    // Refused before evicting, since even an empty cache could not hold it.
    if (bytes > kBudgetBytes) return nullptr;
    if (m_bytes + bytes > kBudgetBytes) Evict(m_bytes + bytes - kBudgetBytes);
    block.lastUse = ++m_clock;
    auto [it, added] = m_blocks.insert_or_assign(key, std::move(block));
    (void)added;
    m_bytes += bytes;
    return &it->second;
}

// Frees at least `needed` bytes, the least recently drawn copies first; a quarter of the
// budget more, so that a full cache does not sort on every draw.
void kivShrinkCache::Evict(size_t needed) {
    // Keys are copied out because erasing a block destroys the key stored with it.
    std::vector<std::pair<uint64_t, Key>> order;
    order.reserve(m_blocks.size());
    for (const auto& [key, block] : m_blocks) order.emplace_back(block.lastUse, key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With 24 MiB held and 1 MiB to come, needed is 1 MiB and target 7 MiB, so at most 17 MiB
    // stay.
    const size_t target = needed + kBudgetBytes / 4;
    size_t freed = 0;
    for (const auto& entry : order) {
        if (freed >= target) break;
        auto it = m_blocks.find(entry.second);
        freed += it->second.Bytes();
        m_bytes -= it->second.Bytes();
        m_blocks.erase(it);
    }
}

void kivShrinkCache::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_blocks.clear();
    // Pictures must be registered again before Find reports them as cacheable.
    m_registered.clear();
    m_bytes = 0;
}
