#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "engine/kivGlyph.h"
#include "engine/kivSurface.h"

// What the drawing code asks of a font's implementation.
class kivFontBaseImpl {
public:
    virtual ~kivFontBaseImpl() = default;
    virtual bool IsLoaded() const = 0;
    // The glyph's rectangle in the glyph image (zero when nothing is loaded).
    virtual void GetGlyph(int character, kivRect* out) const = 0;
};

// The glyph image, the font's own copy of its glyph records laid out in that image, a
// direct index from byte values to records and the glyph images tinted so far.
class kivFontImpl : public kivFontBaseImpl {
public:
    static constexpr int kMaxGlyphs = 256;

    kivFontImpl() = default;
    ~kivFontImpl() override;
    kivFontImpl(const kivFontImpl&) = delete;
    kivFontImpl& operator=(const kivFontImpl&) = delete;

    // Ends the program (exit code 3) when the image file is missing; the table is copied,
    // never changed.
    bool Load(const std::string& imageName, const kivGlyphRecord* table, int spacing);
    bool IsLoaded() const override { return m_image != nullptr; }
    void GetGlyph(int character, kivRect* out) const override;
    // The glyph image in the colour's red, green and blue (packed 0xAABBGGRR); white is
    // the image itself. Tinted copies are made once per colour and kept.
    SDL_Surface* GetTintedSurface(uint32_t colour);

    int GetLineHeight() const { return m_lineHeight; }
    int GetSpacing() const { return m_spacing; }
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }
    int GetGlyphCount() const { return m_glyphCount; }
    const kivGlyphRecord& GetRecord(int index) const { return m_glyphs[index]; }
    // Pixels the pen moves for this character: the glyph width plus spacing, scaled and
    // truncated.
    int GetAdvance(char character, float scale) const;

private:
    void CopyAndFold(const kivGlyphRecord* table);
    void BuildIndex();
    SDL_Surface* MakeTinted(uint32_t colour) const;
    void FreeTints();

    struct Tint {
        uint32_t rgb;
        SDL_Surface* surface;  // owned
    };

    int m_lineHeight = 0;
    int m_spacing = 0;
    std::unique_ptr<kivSurface> m_image;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    std::array<kivGlyphRecord, kMaxGlyphs + 1> m_glyphs{};
    int m_glyphCount = 0;
    std::array<uint16_t, 256> m_index{};
    std::vector<Tint> m_tints;  // newest last
};

// A bitmap font: measuring and word wrapping. Drawing is the screen's.
class kivFont {
public:
    kivFont() = default;
    virtual ~kivFont();
    kivFont(const kivFont&) = delete;
    kivFont& operator=(const kivFont&) = delete;

    // Image name without an extension gets ".png". False when the image has no size.
    bool Load(const std::string& imageName, const kivGlyphRecord* table, int spacing);
    kivFontImpl* GetImpl() const { return m_impl.get(); }
    bool IsLoaded() const { return m_impl && m_impl->IsLoaded(); }

    // Width of the widest line, each glyph's advance truncated on its own.
    int GetTextWidth(const char* text, float scale = 1.0f) const;
    // One line height per line; a null text is one line.
    int GetTextHeight(const char* text) const;
    // Takes one line of at most maxChars characters (line holds maxChars + 1) that fits
    // width, and returns the rest of the text. A word wider than the width is broken at
    // the last glyph that fits, keeping at least one character on the line.
    const char* WrapLine(const char* text, char* line, int maxChars, int width, bool* paragraphEnd,
                         bool joinLines, float scale) const;
    // The whole text as lines ended by "\n", cut to the buffer.
    void WrapText(const char* text, char* buffer, int bufferSize, int width, bool joinLines,
                  float scale) const;
    // Lines of the text wrapped to width (joined), plus one line per paragraph end.
    int GetWrappedTextHeight(const char* text, int width, float scale) const;

    // How a missing font image ends the program; tests install a hook that records the
    // code and returns, in which case the font stays unloaded. Null restores exit().
    using ExitHook = void (*)(int code);
    static void SetExitHook(ExitHook hook);

    static constexpr int kWrapLineChars = 200;

private:
    std::unique_ptr<kivFontImpl> m_impl;
};
