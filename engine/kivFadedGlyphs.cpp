/*
 * Keeps ready blend terms for glyphs that are drawn repeatedly in one colour and weight. A caller
 * gets a sheet from Use and asks Prepare for each glyph; null means drawing it the plain way. A
 * sheet counts the draws of each glyph and appends its terms to one shared vector. All sheets draw
 * on one budget, so m_bytes must follow each change of a vector's capacity.
 */
#include "engine/kivFadedGlyphs.h"

#include <algorithm>

namespace {

// The draw counter doubles as the state: 0 to 2 count plain draws, 3 marks a glyph whose offset is
// valid.
constexpr uint8_t kPrepared = kivFadedGlyphs::kDrawsBeforePrepared + 1;

// The plain way's weight for each pixel, with the colour it weighs, as ready terms.
void PrepareBlock(uint64_t* out, const SDL_Surface* source, const kivRect& whole, const kivRowBlend& b) {
    for (int y = whole.top; y < whole.bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(source->pixels) +
                                                            static_cast<ptrdiff_t>(y) * source->pitch);
        for (int x = whole.left; x < whole.right; ++x) {
            const uint32_t s = row[x];
            // The shift divides by 256, not 255: alpha 255 under weight 200 gives (51000 + 127) >>
            // 8 = 199.
            const uint32_t w = b.perPixel ? (((s >> b.alphaShift) & 0xFFu) * b.a + 127) >> 8 : b.a;
            *out++ = kivPreparedEntry((s >> b.colourShift) & 0xFFFFFFu, w, b.colourShift);
        }
    }
}

}  // namespace

kivFadedGlyphs::Sheet* kivFadedGlyphs::Use(uint32_t rgb, uint32_t weight) {
    rgb &= 0xFFFFFFu;
    Sheet* chosen = nullptr;
    for (Sheet& s : m_sheets)
        if (s.live && s.rgb == rgb && s.weight == weight) chosen = &s;
    if (!chosen) {
        // A free place first, else the one used longest ago; it keeps its memory.
        for (Sheet& s : m_sheets)
            if (!chosen || (chosen->live && (!s.live || s.lastUse < chosen->lastUse))) chosen = &s;
        chosen->live = true;
        chosen->rgb = rgb;
        chosen->weight = weight;
        chosen->draws.fill(0);
        // Clearing leaves the capacity alone, so m_bytes stays right.
        chosen->entries.clear();
    }
    chosen->lastUse = ++m_clock;
    return chosen;
}

// The pointer returned holds only until the sheet's entries grow, are released or pass to another
// colour. Growth may move them, which is why the sheet stores offsets.
const uint64_t* kivFadedGlyphs::Prepare(Sheet* sheet, int glyph, const kivRect& whole, const SDL_Surface* source,
                                        const kivRowBlend& blend) {
    if (!sheet || !sheet->live || glyph < 0 || glyph >= kMaxGlyphs) return nullptr;
    uint8_t& draws = sheet->draws[static_cast<size_t>(glyph)];
    if (draws == kPrepared) return sheet->entries.data() + sheet->offset[static_cast<size_t>(glyph)];
    if (draws < kDrawsBeforePrepared) {
        ++draws;
        return nullptr;
    }
    if (!source || whole.left < 0 || whole.top < 0 || whole.right > source->w || whole.bottom > source->h ||
        whole.right <= whole.left || whole.bottom <= whole.top)
        return nullptr;
    std::vector<uint64_t>& entries = sheet->entries;
    const size_t used = entries.size();
    const size_t needed = used + static_cast<size_t>(whole.right - whole.left) * static_cast<size_t>(whole.bottom - whole.top);
    // Doubling is tried first to keep regrowth rare, then the exact need. A size past the whole
    // budget is refused before any sheet is released, so the failed first try costs nothing.
    if (needed > entries.capacity() && !MakeRoom(sheet, std::max(needed, entries.capacity() * 2)) &&
        !MakeRoom(sheet, needed))
        return nullptr;  // drawn the plain way; asked again next time
    entries.resize(needed);
    PrepareBlock(entries.data() + used, source, whole, blend);
    sheet->offset[static_cast<size_t>(glyph)] = static_cast<uint32_t>(used);
    draws = kPrepared;
    return entries.data() + used;
}

// Grows the sheet's memory to `capacity` entries, releasing the sheets used longest ago
// while the budget is short.
bool kivFadedGlyphs::MakeRoom(Sheet* keep, size_t capacity) {
    const size_t bytes = capacity * sizeof(uint64_t);
    if (bytes > m_budget) return false;
    const size_t held = keep->entries.capacity() * sizeof(uint64_t);
    // The sheet's present memory is left out of the sum, because the larger block replaces it.
    while (m_bytes - held + bytes > m_budget) {
        Sheet* oldest = nullptr;
        for (Sheet& s : m_sheets)
            if (&s != keep && s.entries.capacity() > 0 && (!oldest || s.lastUse < oldest->lastUse)) oldest = &s;
        if (!oldest) return false;
        Release(oldest);
    }
    keep->entries.reserve(capacity);
    // Counts the capacity actually obtained, which may exceed the request.
    m_bytes = m_bytes - held + keep->entries.capacity() * sizeof(uint64_t);
    return true;
}

void kivFadedGlyphs::Release(Sheet* sheet) {
    m_bytes -= sheet->entries.capacity() * sizeof(uint64_t);
    // Swapping with an empty vector gives the memory back, where clear would keep it.
    std::vector<uint64_t>().swap(sheet->entries);
    sheet->live = false;
    sheet->draws.fill(0);
}

void kivFadedGlyphs::Clear() {
    for (Sheet& s : m_sheets) Release(&s);
    m_bytes = 0;
}

int kivFadedGlyphs::GetSheetCount() const {
    return static_cast<int>(std::count_if(m_sheets.begin(), m_sheets.end(), [](const Sheet& s) { return s.live; }));
}
