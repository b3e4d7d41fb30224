#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "engine/kivGlyph.h"

class kivFont;

// One of the game's bitmap fonts for drawing words into generated pictures: the very
// glyph image, glyph table, measuring and word wrapping the game draws its texts with.
namespace artgen {

class ArtFont {
public:
    ArtFont();
    ~ArtFont();
    ArtFont(const ArtFont&) = delete;
    ArtFont& operator=(const ArtFont&) = delete;

    // The font image "<fontDir>/<name>.png" with its glyph table; false when it cannot
    // be read, in which case the font measures and draws nothing.
    bool Load(const std::string& fontDir, const char* name, const kivGlyphRecord* table);
    bool IsLoaded() const;

    int LineHeight() const;
    int Width(const std::string& text) const;
    // The text broken into lines no wider than width, as the game breaks its texts.
    std::vector<std::string> Wrap(const std::string& text, int width) const;
    // One line with its top left corner at (x, y).
    void Draw(Canvas& c, const std::string& text, int x, int y, Rgba colour) const;
    void DrawCentred(Canvas& c, const std::string& text, float cx, int y, Rgba colour) const;

private:
    std::unique_ptr<kivFont> m_font;
    std::vector<uint8_t> m_alpha;  // coverage of the glyph image
    int m_imageWidth = 0;
};

}  // namespace artgen
