#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/kivBlendKernels.h"
#include "engine/kivEventHandler.h"

// One font's glyphs prepared for drawing at partial alpha: per colour and alpha a sheet of
// ready blend terms (kivPreparedEntry), so that a faded glyph costs about what an opaque
// one does. A glyph is prepared on its third draw in a sheet's colour and alpha, not
// before: a fade that changes its alpha every frame keeps drawing the plain way and pays
// nothing for sheets it would use once. A font's sheets stay within a count and a memory
// budget; a new colour and alpha takes the place of the least recently used sheet, and
// preparing past the budget frees the sheets used longest ago. The font clears them
// whenever its glyph image changes. Game thread only.
class kivFadedGlyphs {
public:
    static constexpr int kMaxSheets = 8;
    static constexpr size_t kBudgetBytes = size_t{2} << 20;
    static constexpr int kMaxGlyphs = 256;
    static constexpr int kDrawsBeforePrepared = 2;

    struct Sheet {
        bool live = false;
        uint32_t rgb = 0;
        uint32_t weight = 0;
        uint64_t lastUse = 0;
        std::array<uint8_t, kMaxGlyphs> draws{};     // up to kDrawsBeforePrepared + 1 (prepared)
        std::array<uint32_t, kMaxGlyphs> offset{};   // of a prepared glyph in entries
        std::vector<uint64_t> entries;
    };

    explicit kivFadedGlyphs(size_t budgetBytes = kBudgetBytes) : m_budget(budgetBytes) {}
    kivFadedGlyphs(const kivFadedGlyphs&) = delete;
    kivFadedGlyphs& operator=(const kivFadedGlyphs&) = delete;

    // The sheet of a colour (its three colour bytes) and a weight (1..254), made or taken
    // over when it is new.
    Sheet* Use(uint32_t rgb, uint32_t weight);
    // The prepared pixels of a glyph, row after row of its whole rectangle (`whole`, inside
    // `source`), or null when the glyph is to be drawn the plain way this time. `blend` is
    // the plain way's blend (an overall weight, scaled by the source's alpha byte when it
    // has one). `source` must be locked.
    const uint64_t* Prepare(Sheet* sheet, int glyph, const kivRect& whole, const SDL_Surface* source,
                            const kivRowBlend& blend);
    // Forgets every sheet (the glyph image or the glyph rectangles changed).
    void Clear();

    int GetSheetCount() const;
    size_t GetBytes() const { return m_bytes; }

private:
    bool MakeRoom(Sheet* keep, size_t capacity);
    void Release(Sheet* sheet);

    std::array<Sheet, kMaxSheets> m_sheets;
    size_t m_budget;
    size_t m_bytes = 0;  // memory held for prepared pixels by every sheet
    uint64_t m_clock = 0;
};
