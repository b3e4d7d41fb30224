/*
 * Draws words with the engine's own font class, so measuring, wrapping and glyph positions come
 * from kivFont. Load must succeed first: it keeps the font object and a copy of its image's alpha,
 * and Draw later takes glyph rectangles from the one and coverage from the other. Without a loaded
 * font the other methods return zero or an empty list, or draw nothing.
 */
#include "ArtFont.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/kivFont.h"
#include "engine/kivGameState.h"

namespace artgen {

ArtFont::ArtFont() = default;
ArtFont::~ArtFont() = default;

bool ArtFont::Load(const std::string& fontDir, const char* name, const kivGlyphRecord* table) {
    m_font.reset();
    m_alpha.clear();
    // The game reads its font images from the images folder beside the executable; here
    // that folder is the one given.
    std::filesystem::path dir = std::filesystem::absolute(fontDir).lexically_normal();
    // A trailing slash leaves an empty last part, so "out/images/" is cut to "out/images" before
    // the name is tested.
    if (!dir.has_filename()) dir = dir.parent_path();
    if (dir.filename() != "images") return false;
    SetExeFolderOverride(dir.parent_path().string());
    // A missing image must not end the generator the way it ends the game.
    kivFont::SetExitHook([](int) {});
    // The font stays local until its alpha has been copied, so a failed load leaves m_font null
    // and IsLoaded false.
    auto font = std::make_unique<kivFont>();
    const bool loaded = font->Load(name, table, 0);
    kivFont::SetExitHook(nullptr);
    SetExeFolderOverride("");
    // The hook and the folder are both reset before this test, so a failure leaves neither in
    // place.
    if (!loaded) return false;
    SDL_Surface* image = font->GetImpl()->GetTintedSurface(0xFFFFFFFFu);
    if (!image) return false;
    m_imageWidth = image->w;
    m_alpha.resize(static_cast<size_t>(image->w) * image->h);
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4, 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, image->format, &r, &g, &b, &a);
            m_alpha[static_cast<size_t>(y) * image->w + x] = a;
        }
    SDL_UnlockSurface(image);
    m_font = std::move(font);
    return true;
}

bool ArtFont::IsLoaded() const { return m_font && m_font->IsLoaded(); }

int ArtFont::LineHeight() const { return IsLoaded() ? m_font->GetTextHeight(nullptr) : 0; }

int ArtFont::Width(const std::string& text) const { return IsLoaded() ? m_font->GetTextWidth(text.c_str()) : 0; }

std::vector<std::string> ArtFont::Wrap(const std::string& text, int width) const {
    std::vector<std::string> lines;
    if (!IsLoaded()) return lines;
    char line[kivFont::kWrapLineChars + 1];
    const char* rest = text.c_str();
    while (*rest) {
        // Each call hands back where the next line starts; lines that come out empty are dropped.
        rest = m_font->WrapLine(rest, line, kivFont::kWrapLineChars, width, nullptr, true, 1.0f);
        if (line[0]) lines.emplace_back(line);
    }
    return lines;
}

void ArtFont::Draw(Canvas& c, const std::string& text, int x, int y, Rgba colour) const {
    if (!IsLoaded()) return;
    kivFontImpl* impl = m_font->GetImpl();
    int pen = x;
    for (char ch : text) {
        kivRect g;
        impl->GetGlyph(static_cast<unsigned char>(ch), &g);
        for (int gy = g.top; gy < g.bottom; ++gy)
            for (int gx = g.left; gx < g.right; ++gx) {
                const uint8_t a = m_alpha[static_cast<size_t>(gy) * m_imageWidth + gx];
                if (a) c.Blend(pen + gx - g.left, y + gy - g.top, colour, a / 255.0f);
            }
        pen += impl->GetAdvance(ch, 1.0f);
    }
}

void ArtFont::DrawCentred(Canvas& c, const std::string& text, float cx, int y, Rgba colour) const {
    // The left edge is cut to a whole pixel: centre 100 and width 45 give 77.5, drawn at 77.
    Draw(c, text, static_cast<int>(cx - Width(text) / 2.0f), y, colour);
}

}  // namespace artgen
