#include "InterfaceArt.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ArtCanvas.h"
#include "ImageOwnership.h"
#include "services/theGameFontGlyphs.h"
#include "services/theImageTable.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

// --- text with the game's fonts ---------------------------------------------------------------

struct Font {
    std::vector<uint8_t> alpha;  // coverage of the font image
    int width = 0, height = 0;
    const kivGlyphRecord* glyphs = nullptr;
};

Font g_regular, g_bold;

bool LoadFont(const std::string& path, const kivGlyphRecord* glyphs, Font* f) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    SDL_SetAlpha(s, 0, 255);
    SDL_BlitSurface(s, nullptr, rgba, nullptr);
    f->width = s->w;
    f->height = s->h;
    f->alpha.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            f->alpha[static_cast<size_t>(y) * s->w + x] =
                static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    f->glyphs = glyphs;
    return true;
}

const kivGlyphRecord* Glyph(const Font& f, char c) {
    for (const kivGlyphRecord* g = f.glyphs; g && g->code != 0; ++g)
        if (g->code == static_cast<unsigned char>(c)) return g;
    return nullptr;
}

int TextWidth(const Font& f, const std::string& text) {
    int w = 0;
    for (char c : text)
        if (const kivGlyphRecord* g = Glyph(f, c)) w += g->right - g->left;
    return w;
}

// Draws text with a dark one-pixel shadow so that it reads on any picture.
void DrawText(Canvas& c, const Font& f, const std::string& text, int x, int y, Rgba colour, bool shadow = true) {
    if (f.alpha.empty()) return;
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        int pen = x + (pass == 0 ? 1 : 0);
        const int top = y + (pass == 0 ? 1 : 0);
        const Rgba col = pass == 0 ? Rgba{0, 0, 0, 140} : colour;
        for (char ch : text) {
            const kivGlyphRecord* g = Glyph(f, ch);
            if (!g) continue;
            for (int gy = g->top; gy < g->bottom; ++gy)
                for (int gx = g->left; gx < g->right; ++gx) {
                    const uint8_t a = f.alpha[static_cast<size_t>(gy) * f.width + gx];
                    if (a) c.Blend(pen + gx - g->left, top + gy - g->top, col, a / 255.0f);
                }
            pen += g->right - g->left;
        }
    }
}

void DrawTextCentred(Canvas& c, const Font& f, const std::string& text, float cx, float cy, Rgba colour) {
    DrawText(c, f, text, static_cast<int>(cx - TextWidth(f, text) / 2.0f), static_cast<int>(cy - 10), colour);
}

// Captions that the file name does not spell well. file part, caption
constexpr const char* kCaptions[][2] = {
    {"decorModeTab", "Decorate"}, {"BankButtonLabel", "Bank"}, {"touchToSelect", "Select"},
    {"upgradeMe", "Upgrade"},     {"MenuButton", "Menu"},      {"wedding", "Wedding"},
    {"birth", "A New Baby"},      {"death", "In Memory"},      {"promotion", "Promotion"},
    {"college", "Graduation"},    {"collection-all_button", "All"}, {"onsale", "Sale"},
};

// "MenuBtnStore1.png" -> "Store"; "collection-insects_fly2.png" -> "fly".
std::string Caption(const std::string& file) {
    for (const auto& c : kCaptions)
        if (file.find(c[0]) != std::string::npos) return c[1];
    std::string base = file.substr(0, file.rfind('.'));
    for (const char* cut : {"MenuBtn", "MenuStore", "meunStore", "collection-", "_icon", "btn_"}) {
        size_t p = base.find(cut);
        if (p != std::string::npos) base.erase(p, std::strlen(cut));
    }
    std::string out;
    for (size_t i = 0; i < base.size(); ++i) {
        char ch = base[i];
        if (ch == '_' || ch == '-') ch = ' ';
        if (std::isdigit(static_cast<unsigned char>(ch))) continue;
        if (i > 0 && std::isupper(static_cast<unsigned char>(ch)) && std::islower(static_cast<unsigned char>(base[i - 1])))
            out.push_back(' ');
        out.push_back(ch);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// --- palette and small helpers ------------------------------------------------------------------

constexpr Rgba kOrange{245, 150, 40}, kBlue{60, 130, 220}, kGreen{80, 180, 70}, kRed{220, 70, 60},
    kPurple{150, 90, 200}, kCream{252, 244, 222}, kSlate{52, 78, 104}, kWhite{255, 255, 255}, kGold{250, 200, 60}, kSky{150, 205, 245};

Rgba ColourOfName(const std::string& n) {
    if (n.find("blue") != std::string::npos) return kBlue;
    if (n.find("green") != std::string::npos) return kGreen;
    if (n.find("red") != std::string::npos) return kRed;
    if (n.find("purple") != std::string::npos) return kPurple;
    static constexpr Rgba kSet[] = {kOrange, kBlue, kGreen, kRed, kPurple, {40, 170, 170}, {230, 110, 160}};
    return kSet[Hash(static_cast<uint32_t>(std::hash<std::string>{}(n) & 0xFFFFFF)) % 7];
}

bool Has(const std::string& s, const char* k) { return s.find(k) != std::string::npos; }

// --- drawers: each paints one frame into the cell at (x, y, w, h) -----------------------------------

struct Cell {
    float x, y, w, h;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    float m() const { return std::min(w, h); }
};

void Button(Canvas& c, const Cell& r, Rgba col, int state, const std::string& label) {
    const Rgba body = state == 1 ? Shade(col, 1.15f) : (state == 2 ? Shade(col, 0.8f) : col);
    const float press = state == 2 ? 1.0f : 0.0f;
    c.RoundRect(r.x + 1, r.y + 2, r.w - 2, r.h - 3, std::min(r.h / 2.5f, 12.0f), Shade(body, 0.6f), 1.0f, false);
    c.RoundRect(r.x + 1, r.y + 1 + press, r.w - 2, r.h - 4, std::min(r.h / 2.5f, 12.0f), body, 1.0f);
    c.RoundRect(r.x + 4, r.y + 3 + press, r.w - 8, (r.h - 6) * 0.42f, std::min(r.h / 4, 8.0f), WithAlpha(kWhite, 70), 0, false);
    if (!label.empty() && r.h >= 22) DrawTextCentred(c, g_bold, label, r.cx(), r.cy() + press, kWhite);
}

void Arrow(Canvas& c, const Cell& r, int dir, Rgba col) {  // 0 left, 1 right, 2 up, 3 down
    const float s = r.m() * 0.32f;
    Vec a{r.cx(), r.cy()};
    std::vector<Vec> p;
    switch (dir) {
        case 0: p = {a + Vec{-s, 0}, a + Vec{s * 0.7f, -s}, a + Vec{s * 0.7f, s}}; break;
        case 1: p = {a + Vec{s, 0}, a + Vec{-s * 0.7f, -s}, a + Vec{-s * 0.7f, s}}; break;
        case 2: p = {a + Vec{0, -s}, a + Vec{-s, s * 0.7f}, a + Vec{s, s * 0.7f}}; break;
        default: p = {a + Vec{0, s}, a + Vec{-s, -s * 0.7f}, a + Vec{s, -s * 0.7f}}; break;
    }
    c.Polygon(p, col, 1.5f);
}

void Hand(Canvas& c, const Cell& r, bool open) {
    const Rgba skin{255, 225, 195};
    const Vec palm{r.x + r.w * 0.45f, r.y + r.h * 0.62f};
    for (int i = 0; i < 4; ++i) {
        const float fx = palm.x - 8 + i * 5.5f;
        const float len = open ? 14.0f - std::fabs(i - 1.5f) * 2 : 6.0f;
        c.Capsule({fx, palm.y - 4}, {fx + (open ? (i - 1.5f) * 1.5f : 0), palm.y - 4 - len}, 2.6f, skin);
    }
    c.Capsule({palm.x - 10, palm.y + 2}, {palm.x - 15, palm.y - 6}, 2.8f, skin);
    c.RoundRect(palm.x - 11, palm.y - 7, 22, 17, 6, skin);
}

void Icon(Canvas& c, const Cell& r, const std::string& name, bool withCaption) {
    const Rgba col = ColourOfName(name);
    c.RoundRect(r.x + 2, r.y + 2, r.w - 4, r.h - 4, r.m() * 0.18f, Shade(col, 1.05f), 1.5f);
    c.Ellipse({r.cx(), r.cy() - r.h * 0.08f}, r.m() * 0.28f, r.m() * 0.28f, kCream, 1.2f);
    // A symbol from the name's first letter keeps icons apart even without a caption.
    const std::string cap = Caption(name);
    const std::string letter = cap.empty() ? "?" : std::string(1, static_cast<char>(std::toupper(cap[0])));
    DrawTextCentred(c, g_bold, letter, r.cx(), r.cy() - r.h * 0.08f, Shade(col, 0.7f));
    if (withCaption && r.h >= 64) {
        std::string shortCap = cap.substr(0, static_cast<size_t>(std::max(3.0f, r.w / 9)));
        DrawTextCentred(c, g_regular, shortCap, r.cx(), r.y + r.h - 16, kWhite);
    }
}

void Panel(Canvas& c, const Cell& r, Rgba col, bool thick) {
    c.RoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2, 10, Shade(col, 0.75f), thick ? 2.0f : 1.0f);
    c.RoundRect(r.x + 6, r.y + 6, r.w - 12, r.h - 12, 7, kCream, 1.0f, false);
}

// Nine tiles in the frame painter's cell order: top-right, top, right, left, bottom,
// bottom-left, bottom-right, centre, top-left.
void DialogTiles(Canvas& c, int tile, Rgba rim, Rgba fill) {
    static constexpr int kAt[9][2] = {{2, 0}, {1, 0}, {2, 1}, {0, 1}, {1, 2}, {0, 2}, {2, 2}, {1, 1}, {0, 0}};
    Canvas big(tile * 3, tile * 3);
    big.RoundRect(1, 1, tile * 3 - 2, tile * 3 - 2, tile * 0.7f, rim, 1.5f, false);
    big.RoundRect(tile * 0.35f, tile * 0.35f, tile * 3 - tile * 0.7f, tile * 3 - tile * 0.7f, tile * 0.4f, fill, 1.0f, false);
    for (int i = 0; i < 9; ++i) {
        const int sx = kAt[i][0] * tile, sy = kAt[i][1] * tile;
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) c.Set(i * tile + x, y, big.Get(sx + x, sy + y));
    }
}

void Scene(Canvas& c, const std::string& name, const std::string& title) {
    const int w = c.Width(), h = c.Height();
    const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(name));
    const bool night = Has(name, "death");
    c.VerticalGradient(0, 0, w, h * 2 / 3, night ? Rgba{40, 50, 90} : kSky, night ? Rgba{90, 90, 130} : Rgba{225, 240, 250});
    c.VerticalGradient(0, h * 2 / 3, w, h - h * 2 / 3, Rgba{120, 190, 90}, Rgba{80, 150, 60});
    for (int i = 0; i < 3; ++i)
        c.Ellipse({w * (0.2f + 0.3f * i), h * 0.7f}, w * 0.3f, h * (0.12f + 0.04f * (i % 2)), Rgba{100, 175, 80}, 0, true);
    if (!night)
        for (int i = 0; i < 4; ++i) {
            const float cx = w * Hash01(seed, i), cy = h * (0.1f + 0.2f * Hash01(seed, i, 1));
            for (int k = 0; k < 3; ++k) c.Ellipse({cx + k * w * 0.03f, cy + (k == 1 ? -h * 0.02f : 0)}, w * 0.04f, h * 0.035f, kWhite, 0, false);
        }
    // The family's house in the middle.
    const float hx = w * 0.5f, hy = h * 0.62f, s = std::min(w, h) / 600.0f;
    c.RoundRect(hx - 110 * s, hy - 80 * s, 220 * s, 120 * s, 6 * s, Rgba{240, 225, 190}, 2.0f);
    c.Polygon({{hx - 130 * s, hy - 75 * s}, {hx, hy - 170 * s}, {hx + 130 * s, hy - 75 * s}}, Rgba{200, 80, 60}, 2.0f);
    c.RoundRect(hx - 20 * s, hy - 20 * s, 40 * s, 60 * s, 4 * s, Rgba{140, 90, 50}, 1.5f);
    for (int k = -1; k <= 1; k += 2) c.RoundRect(hx + k * 65 * s - 20 * s, hy - 55 * s, 40 * s, 32 * s, 3 * s, Rgba{170, 215, 245}, 1.5f);
    if (!title.empty()) {
        const float tw = static_cast<float>(TextWidth(g_bold, title)) + 40;
        c.RoundRect(w / 2.0f - tw / 2, h * 0.06f, tw, 40, 14, WithAlpha(kOrange, 230), 2.0f);
        DrawTextCentred(c, g_bold, title, w / 2.0f, h * 0.06f + 20, kWhite);
    }
}

void Sparkle(Canvas& c, const Cell& r, int frame, int frames, Rgba col) {
    const float t = frames > 1 ? static_cast<float>(frame) / (frames - 1) : 0.5f;
    const float size = r.m() * 0.45f * std::sin(t * kPi) + 1.0f;
    const Vec o{r.cx(), r.cy()};
    c.Polygon({o + Vec{0, -size}, o + Vec{size * 0.25f, -size * 0.25f}, o + Vec{size, 0}, o + Vec{size * 0.25f, size * 0.25f},
               o + Vec{0, size}, o + Vec{-size * 0.25f, size * 0.25f}, o + Vec{-size, 0}, o + Vec{-size * 0.25f, -size * 0.25f}},
              WithAlpha(col, 230), 0, false);
    c.Ellipse(o, size * 0.3f, size * 0.3f, WithAlpha(kWhite, 220), 0, false);
}

void Droplets(Canvas& c, const Cell& r, int frame, int frames, Rgba col, bool rising) {
    for (int i = 0; i < 7; ++i) {
        const float ph = std::fmod(Hash01(i, 7) + static_cast<float>(frame) / std::max(frames, 1), 1.0f);
        const float x = r.x + r.w * (0.2f + 0.6f * Hash01(i, 3));
        const float y = rising ? r.y + r.h * (0.9f - ph * 0.8f) : r.y + r.h * (0.1f + ph * 0.8f);
        c.Ellipse({x, y}, 1.8f + r.m() * 0.03f, 2.4f + r.m() * 0.04f, WithAlpha(col, static_cast<uint8_t>(220 - ph * 120)), 0.6f);
    }
}

void Puff(Canvas& c, const Cell& r, int frame, int frames, Rgba col) {
    const float t = static_cast<float>(frame) / std::max(frames, 1);
    for (int i = 0; i < 4; ++i) {
        const float rad = r.m() * (0.12f + 0.12f * t) * (1.0f - i * 0.15f);
        c.Ellipse({r.cx() + (i - 1.5f) * rad * 0.6f, r.y + r.h * (0.75f - 0.5f * t) - i * rad * 0.3f}, rad, rad,
                  WithAlpha(col, static_cast<uint8_t>(180 * (1.0f - t * 0.8f))), 0, false);
    }
}

void Insect(Canvas& c, const Cell& r, uint32_t kind) {
    const Rgba col = ColourOfName(std::to_string(kind * 31));
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() / 40.0f;
    for (int i = -1; i <= 1; ++i)
        for (int e = -1; e <= 1; e += 2) c.Line(o + Vec{0, i * 4 * s}, o + Vec{e * 11 * s, i * 6 * s + 3 * s}, 1.2f * s, kOutline);
    if (kind % 3 == 0)
        for (int e = -1; e <= 1; e += 2) c.Ellipse(o + Vec{e * 8 * s, -3 * s}, 8 * s, 6 * s, WithAlpha(Shade(col, 1.3f), 200), 1.0f);
    c.Ellipse(o + Vec{0, 3 * s}, 6 * s, 9 * s, col, 1.2f * s);
    c.Ellipse(o + Vec{0, -7 * s}, 4 * s, 3.5f * s, Shade(col, 0.6f), 1.0f * s);
    if (kind % 2) for (int d = 0; d < 3; ++d) c.Ellipse(o + Vec{(d - 1) * 3 * s, 3 * s + (d % 2) * 3 * s}, 1.3f * s, 1.3f * s, kOutline, 0, false);
}

void Leaf(Canvas& c, const Cell& r, uint32_t kind) {
    static constexpr Rgba kLeaf[] = {{90, 170, 60}, {200, 150, 40}, {200, 80, 40}, {120, 150, 50}, {170, 60, 50}};
    const Rgba col = kLeaf[kind % 5];
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() * 0.4f;
    const float wide = 0.35f + 0.25f * Hash01(kind, 5);
    std::vector<Vec> p;
    for (int i = 0; i <= 16; ++i) {
        const float a = kPi * i / 16;
        const float lobes = 1.0f + (kind % 3 == 1 ? 0.15f * std::sin(a * 10) : 0.0f);
        p.push_back(o + Vec{std::sin(a) * s * wide * lobes, -std::cos(a) * s});
    }
    for (int i = 16; i >= 0; --i) {
        const float a = kPi * i / 16;
        const float lobes = 1.0f + (kind % 3 == 1 ? 0.15f * std::sin(a * 10) : 0.0f);
        p.push_back(o + Vec{-std::sin(a) * s * wide * lobes, -std::cos(a) * s});
    }
    c.Polygon(p, col, 1.2f);
    c.Line(o + Vec{0, -s * 0.9f}, o + Vec{0, s * 1.2f}, 1.2f, Shade(col, 0.6f));
}

void Fossil(Canvas& c, const Cell& r, uint32_t kind) {
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() * 0.38f;
    c.Ellipse(o, s, s * 0.85f, Rgba{200, 185, 160}, 1.5f);
    if (kind % 2) {
        for (int i = 0; i < 14; ++i) {
            const float a = i * 0.7f, rad = s * (0.15f + i * 0.05f);
            c.Line(o + Vec{std::cos(a) * rad, std::sin(a) * rad}, o + Vec{std::cos(a + 0.7f) * (rad + s * 0.05f), std::sin(a + 0.7f) * (rad + s * 0.05f)},
                   1.5f, Rgba{120, 100, 80});
        }
    } else {
        c.Line(o + Vec{-s * 0.6f, 0}, o + Vec{s * 0.6f, 0}, 2.0f, Rgba{120, 100, 80});
        for (int i = -2; i <= 2; ++i) c.Line(o + Vec{i * s * 0.2f, 0}, o + Vec{i * s * 0.25f, -s * 0.35f}, 1.5f, Rgba{120, 100, 80});
    }
}

void LightMask(Canvas& c, int frames, int frame) {
    const int w = c.Width() / std::max(frames, 1), h = c.Height();
    const float flicker = 1.0f - 0.05f * (frame % 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            c.Set(frame * w + x, y, Rgba{255, 245, 220, static_cast<uint8_t>(255 * a * a * flicker)});
        }
}

void Prop(Canvas& c, const Cell& r, uint32_t kind) {
    // Carried things and small props: a cup, a book, a plate, a ball, a box, a bottle...
    const Vec o{r.cx(), r.cy()};
    const float s = r.m() * 0.3f;
    const Rgba col = ColourOfName(std::to_string(kind * 13 + 5));
    switch (kind % 8) {
        case 6: {  // a star
            std::vector<Vec> p;
            for (int i = 0; i < 10; ++i) {
                const float a = -kPi / 2 + i * kPi / 5, rad = i % 2 ? s * 0.45f : s;
                p.push_back(o + Vec{std::cos(a) * rad, std::sin(a) * rad});
            }
            c.Polygon(p, col, 1.0f);
            break;
        }
        case 7:  // a heart
            c.Ellipse(o + Vec{-s * 0.4f, -s * 0.2f}, s * 0.5f, s * 0.45f, col, 1.0f);
            c.Ellipse(o + Vec{s * 0.4f, -s * 0.2f}, s * 0.5f, s * 0.45f, col, 1.0f);
            c.Polygon({o + Vec{-s * 0.88f, -s * 0.05f}, o + Vec{s * 0.88f, -s * 0.05f}, o + Vec{0, s * 0.9f}}, col, 0.0f);
            break;
        case 0: c.RoundRect(o.x - s * 0.6f, o.y - s * 0.7f, s * 1.2f, s * 1.4f, 2, col); c.Ellipse(o + Vec{s * 0.75f, 0}, s * 0.3f, s * 0.35f, col); break;
        case 1: c.RoundRect(o.x - s, o.y - s * 0.7f, s * 2, s * 1.4f, 2, col); c.Line(o + Vec{0, -s * 0.7f}, o + Vec{0, s * 0.7f}, 1.2f, kOutline); break;
        case 2: c.Ellipse(o, s, s * 0.45f, kWhite); c.Ellipse(o + Vec{0, -s * 0.15f}, s * 0.55f, s * 0.22f, col, 0.6f); break;
        case 3: c.Ellipse(o, s * 0.8f, s * 0.8f, col); c.Line(o + Vec{-s * 0.8f, 0}, o + Vec{s * 0.8f, 0}, 1.0f, kWhite); break;
        case 4: c.RoundRect(o.x - s * 0.9f, o.y - s * 0.8f, s * 1.8f, s * 1.6f, 3, Rgba{200, 160, 110}); c.Line(o + Vec{-s * 0.9f, -s * 0.2f}, o + Vec{s * 0.9f, -s * 0.2f}, 1.2f, kOutline); break;
        default: c.RoundRect(o.x - s * 0.35f, o.y - s * 0.4f, s * 0.7f, s * 1.3f, 3, col); c.RoundRect(o.x - s * 0.15f, o.y - s, s * 0.3f, s * 0.6f, 1, Shade(col, 0.7f)); break;
    }
}

// --- the row table ------------------------------------------------------------------------------

enum Kind {
    kButton, kArrowLeft, kArrowRight, kArrowUp, kArrowDown, kIcon, kCaptionIcon, kScene, kPanel, kDialog, kBar,
    kBarCap, kCoins, kSparkle, kDrops, kRising, kPuff, kInsect, kLeaf, kFossil, kLightMask, kProp, kHand, kHandOpen,
    kCheck, kRadioOff, kRadioOn, kSlider, kKnob, kShadow, kRing, kLogo, kStory, kBird, kFlutter, kSnow, kLock, kFoot,
    kRain, kFish, kInvisible, kWaves, kHud, kTray, kCatalogue
};

// Frame size and kind by a part of the file name; the first match wins.
// pattern, frame width, frame height, kind
struct Rule {
    const char* pattern;
    int w, h;
    Kind kind;
};
constexpr Rule kRules[] = {
    {"hand_open", 40, 40, kHandOpen},          {"hand.png", 40, 40, kHand},
    {"fbtn_left", 40, 40, kArrowLeft},          {"fbtn_right", 40, 40, kArrowRight},
    {"VD_btn_left", 36, 36, kArrowLeft},        {"VD_btn_right", 36, 36, kArrowRight},
    {"arrowleft", 48, 48, kArrowLeft},          {"arrowright", 48, 48, kArrowRight},
    {"arrowglowdown", 48, 48, kArrowDown},      {"arrowglow", 48, 48, kArrowUp},
    {"arrowup", 28, 28, kArrowUp},              {"arrowdown", 28, 28, kArrowDown},
    {"_arrowleft", 40, 40, kArrowLeft},         {"_arrowright", 40, 40, kArrowRight},
    {"invisibleBank", 180, 60, kInvisible},     {"inisiblePortrait", 52, 58, kInvisible},
    {"ultra_wide", 360, 44, kButton},           {"btn_closewindow", 32, 32, kButton},
    {"btn_orange-big", 220, 48, kButton},       {"btn_greenlong", 260, 44, kButton},
    {"btn_", 150, 34, kButton},                 {"touchToSelect", 200, 44, kButton},
    {"upgradeMe", 160, 44, kButton},            {"MenuButton", 120, 120, kInvisible},
    {"collection-all_button", 140, 40, kButton}, {"MenuBtnBackground", 120, 120, kPanel},
    {"MenuBtn", 80, 80, kCaptionIcon},          {"MenuStore", 200, 140, kCaptionIcon},
    {"meunStore", 200, 140, kCaptionIcon},      {"_icon", 96, 96, kCaptionIcon},
    {"StorageCube", 64, 64, kIcon},             {"decorModeTab", 140, 40, kButton},
    {"BankButtonLabel", 140, 40, kButton},      {"dollar", 32, 32, kCoins},
    {"coins", 48, 48, kCoins},                  {"LoadSceneBarBG", 274, 40, kPanel},
    {"progressbar", 290, 33, kBar},             {"VD_fade", 19, 33, kBarCap},
    {"VD_line", 6, 33, kBarCap},                {"LoadColor", 400, 24, kBar},
    {"StatusBarSlice", 290, 33, kBar},          {"DlgTileGrid", 32, 32, kDialog},
    {"dlgemailgrid", 32, 32, kDialog},          {"radioblank", 24, 24, kRadioOff},
    {"radioselected", 24, 24, kRadioOn},        {"CheckboxStrip", 24, 24, kCheck},
    {"checkmark", 24, 24, kCheck},              {"WideSlider", 300, 16, kSlider},
    {"slidertrack", 16, 300, kSlider},          {"sliderhandle", 24, 28, kKnob},
    {"scrollknob", 16, 16, kKnob},              {"focus_circle", 68, 40, kRing},
    {"kivLogo", 480, 200, kLogo},               {"logo1", 480, 200, kLogo},
    {"small_logo", 200, 84, kLogo},             {"kh2_boxshot", 300, 400, kLogo},
    {"_bg", 1024, 768, kScene},                 {"bg.jpg", 1024, 768, kScene},
    {"main_BG_ws", 1024, 140, kHud},                 {"BG", 1024, 768, kScene},                  {"loading", 1024, 768, kScene},
    {"Hill", 1024, 768, kScene},                {"House.jpg", 1024, 768, kScene},
    {"wedding", 640, 420, kStory},
    {"birth", 640, 420, kStory},                {"death", 640, 420, kStory},
    {"promotion", 640, 420, kStory},            {"college", 640, 420, kStory},
    {"insects_frame", 120, 120, kPanel},        {"insects_dialog", 700, 500, kPanel},
    {"insects_pin", 16, 16, kKnob},             {"collection-insects_", 64, 64, kInsect},
    {"leaves_frame", 120, 120, kPanel},         {"leaves_dialog", 700, 500, kPanel},
    {"collection-leaves_", 64, 64, kLeaf},      {"fossils_emptyframe", 120, 120, kPanel},
    {"fossils_dialog", 700, 500, kPanel},       {"fossil_mound", 80, 40, kShadow},
    {"fossil", 64, 64, kFossil},                {"collection_dash", 200, 120, kPanel},
    {"collection_comm", 200, 120, kPanel},      {"familytree_parentframe", 124, 70, kPanel},
    {"familytree_childframe", 92, 52, kPanel}, {"achievement", 300, 80, kPanel},
    {"mainToolTray", 1024, 64, kTray},        {"ScrollingStoreItemBox", 160, 180, kPanel},
    {"getMoreCoinsScrollShadow", 300, 40, kShadow}, {"locked", 48, 48, kLock},
    {"money_console", 220, 60, kPanel},         {"main_no-comm", 1024, 46, kTray},
    {"checkmark_red", 24, 24, kCheck},          {"ball_shadow", 32, 16, kShadow},
    {"onsale", 64, 64, kCaptionIcon},           {"empty1", 8, 8, kInvisible},
    {"peep_shadow", 68, 40, kShadow},           {"LightSourceMask100", 100, 100, kLightMask},
    {"LightSourceMask150", 150, 150, kLightMask}, {"LightSourceMask180", 180, 180, kLightMask},
    {"LightSourceMask200", 200, 200, kLightMask}, {"LightSourceMask250", 250, 250, kLightMask},
    {"LightSourceMask300", 300, 300, kLightMask}, {"LightSourceMask350", 350, 350, kLightMask},
    {"LightSourceMask400", 400, 400, kLightMask}, {"LightSourceMask450", 450, 450, kLightMask},
    {"LightSourceMask500", 500, 500, kLightMask}, {"InventoryItems", 48, 48, kCatalogue},      {"home_grid", 64, 64, kCatalogue},
    {"carrying", 30, 30, kProp},                {"collectables_small", 24, 24, kProp},
    {"sparkle", 48, 48, kSparkle},              {"rainbow", 64, 40, kSparkle},
    {"bubble", 32, 32, kRising},                {"foam", 40, 40, kRising},
    {"boiling", 48, 48, kRising},               {"dripping", 24, 48, kDrops},
    {"spray", 48, 48, kDrops},                  {"water", 48, 64, kDrops},
    {"dripping", 24, 48, kDrops},               {"shower", 48, 64, kDrops},
    {"raindrops", 8, 16, kRain},                {"ripple", 64, 32, kWaves},
    {"waves", 96, 48, kWaves},                  {"steam", 48, 64, kPuff},
    {"smoke", 48, 64, kPuff},                   {"dust", 48, 48, kPuff},
    {"sawdust", 48, 48, kPuff},                 {"candle", 24, 40, kSparkle},
    {"petal", 16, 16, kLeaf},                   {"algae", 32, 32, kLeaf},
    {"salad", 48, 48, kLeaf},                   {"chopGreens", 48, 48, kLeaf},
    {"footprints", 24, 24, kFoot},              {"roach", 24, 24, kInsect},
    {"bee", 32, 32, kInsect},                   {"Ants", 32, 32, kInsect},
    {"reefFish", 48, 32, kFish},                {"email", 48, 40, kIcon},
    {"bird_shadow", 32, 16, kShadow},           {"bird", 48, 40, kBird},
    {"dragonflies", 40, 40, kFlutter},          {"butterfly", 32, 32, kFlutter},
    {"hummingbird", 40, 40, kBird},             {"snowflake", 12, 12, kSnow},
    {"hailstone", 8, 8, kSnow},                 {"leaf", 16, 16, kLeaf},
    {"sunbeam", 200, 300, kLightMask},          {"map_fog", 256, 256, kShadow},
    {"puddles", 64, 32, kWaves},                {"hole", 48, 32, kShadow},
    {"gopher", 48, 48, kInsect},                {"rosepetals", 96, 60, kLeaf},
    {"greenLight", 12, 12, kRadioOn},           {"redLight", 12, 12, kRadioOn},
    {"breads", 40, 40, kProp},                  {"cans", 40, 40, kProp},
    {"meal", 40, 40, kProp},                    {"bbqmeat", 40, 40, kProp},
    {"foodWork", 48, 48, kProp},                {"workWork", 48, 48, kProp},
    {"workdocs", 48, 48, kProp},                {"antPuzzle", 40, 40, kProp},
    {"CinnamonBowl", 40, 40, kProp},            {"sockPile", 40, 40, kProp},
};

const Rule* RuleFor(const std::string& file) {
    for (const Rule& r : kRules)
        if (Has(file, r.pattern)) return &r;
    return nullptr;
}

void PaintFrame(Canvas& c, const Rule& rule, const std::string& file, const Cell& cell, int frame, int frames) {
    const Rgba col = ColourOfName(file);
    const std::string caption = Caption(file);
    switch (rule.kind) {
        case kButton: Button(c, cell, Has(file, "closewindow") ? kRed : col, frame % 3, Has(file, "closewindow") ? "X" : (Has(file, "btn_") || Has(file, "ultra_wide") ? "" : caption)); break;
        case kArrowLeft: case kArrowRight: case kArrowUp: case kArrowDown:
            if (frames > 1 || !Has(file, "glow")) Button(c, cell, kOrange, frame % 3, "");
            else c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.45f, cell.h * 0.45f, WithAlpha(kGold, 120), 0, false);
            Arrow(c, cell, rule.kind - kArrowLeft, kWhite);
            break;
        case kIcon: Icon(c, cell, file + std::to_string(frame), false); break;
        case kCatalogue: {
            // One tile per catalogue item: a tinted plate with a small thing on it.
            const Rgba tint = ColourOfName(file + std::to_string(frame * 3));
            c.RoundRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, 8, Mix(tint, kCream, 0.65f), 1.2f);
            Prop(c, Cell{cell.x + 4, cell.y + 4, cell.w - 8, cell.h - 8}, static_cast<uint32_t>(frame + (Has(file, "home") ? 3 : 0)));
            break;
        }
        case kCaptionIcon: Icon(c, cell, file, true); break;
        case kPanel: Panel(c, cell, Has(file, "achievement_complete") ? kGreen : col, Has(file, "dialog")); break;
        case kBar: c.RoundRect(cell.x, cell.y + 2, cell.w, cell.h - 4, cell.h / 2 - 2, Has(file, "red") || Has(file, "SliceR") ? kRed : kBlue, 1.0f); break;
        case kBarCap: c.RoundRect(cell.x, cell.y + 2, cell.w, cell.h - 4, 3, WithAlpha(Has(file, "red") ? kRed : kBlue, Has(file, "fade") ? 140 : 255), 0, true); break;
        case kCoins:
            for (int i = 0; i <= (frame + (Has(file, "level") ? file[file.find("level") + 5] - '0' : 1)) % 8; ++i)
                c.Ellipse({cell.cx(), cell.y + cell.h * 0.75f - i * 3.5f}, cell.w * 0.32f, cell.h * 0.14f, kGold, 1.0f);
            if (Has(file, "dollar")) DrawTextCentred(c, g_bold, "$", cell.cx(), cell.cy(), Rgba{40, 140, 40});
            break;
        case kSparkle: Sparkle(c, cell, frame, frames, Has(file, "yellow") || Has(file, "candle") ? kGold : kWhite); break;
        case kDrops: Droplets(c, cell, frame, frames, Has(file, "red") ? kRed : Rgba{140, 200, 255}, false); break;
        case kRising: Droplets(c, cell, frame, frames, Rgba{220, 240, 255}, true); break;
        case kPuff: Puff(c, cell, frame, frames, Has(file, "dust") ? Rgba{200, 180, 140} : Rgba{235, 235, 240}); break;
        case kInsect: Insect(c, cell, static_cast<uint32_t>(std::hash<std::string>{}(file) % 97 + frame)); break;
        case kLeaf: Leaf(c, cell, static_cast<uint32_t>(std::hash<std::string>{}(file) % 89 + frame)); break;
        case kFossil: Fossil(c, cell, static_cast<uint32_t>(std::hash<std::string>{}(file) % 83)); break;
        case kLightMask: LightMask(c, frames, frame); break;
        case kProp:
            if (Has(file, "carrying") && frame == 3) {  // a pregnant belly, drawn over the body
                c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.3f, cell.h * 0.34f, Rgba{240, 200, 170}, 1.0f);
                break;
            }
            if (Has(file, "collectables")) {  // the collection's insects, leaves and fossils, a third each
                const uint32_t k = static_cast<uint32_t>(frame % 18);
                if (frame < 18) Insect(c, cell, k);
                else if (frame < 36) Leaf(c, cell, k);
                else Fossil(c, cell, k);
                break;
            }
            Prop(c, cell, static_cast<uint32_t>(frame * 7 + std::hash<std::string>{}(file) % 5));
            break;
        case kHand: Hand(c, cell, false); break;
        case kHandOpen: Hand(c, cell, true); break;
        case kCheck:
            if (!Has(file, "checkmark")) c.RoundRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, 4, kWhite, 1.5f);
            if (Has(file, "checkmark") || frame == 1)
                c.Polygon({{cell.x + 5, cell.cy()}, {cell.cx() - 1, cell.y + cell.h - 5}, {cell.x + cell.w - 4, cell.y + 4},
                           {cell.cx() - 1, cell.y + cell.h - 9}},
                          Has(file, "red") ? kRed : kGreen, 1.0f);
            break;
        case kRadioOff: c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.4f, cell.h * 0.4f, kWhite, 1.5f); break;
        case kRadioOn:
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.4f, cell.h * 0.4f, Has(file, "red") ? kRed : (Has(file, "green") ? kGreen : kWhite), 1.5f);
            if (Has(file, "radio")) c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.2f, cell.h * 0.2f, kBlue, 0.5f);
            break;
        case kSlider: c.RoundRect(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2, std::min(cell.w, cell.h) / 2 - 1, Rgba{200, 190, 170}, 1.0f); break;
        case kKnob: c.RoundRect(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2, 5, kOrange, 1.0f); break;
        case kShadow: c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.45f, cell.h * 0.4f, Rgba{0, 0, 0, 90}, 0, false); break;
        case kRing:
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.45f, cell.h * 0.42f, WithAlpha(kGold, 220), 0, false);
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.38f, cell.h * 0.32f, Rgba{0, 0, 0, 0}, 0, false);
            for (int y = 0; y < static_cast<int>(cell.h); ++y)  // hollow: the inside stays clear
                for (int x = 0; x < static_cast<int>(cell.w); ++x) {
                    const float dx = (x - cell.w / 2) / (cell.w * 0.36f), dy = (y - cell.h / 2) / (cell.h * 0.30f);
                    if (dx * dx + dy * dy < 1.0f) c.Set(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y, Rgba{0, 0, 0, 0});
                }
            break;
        case kLogo:
            c.RoundRect(cell.x + 4, cell.y + 4, cell.w - 8, cell.h - 8, 24, kOrange, 2.5f);
            c.Ellipse({cell.x + cell.h * 0.45f, cell.cy()}, cell.h * 0.28f, cell.h * 0.28f, kGreen, 2.0f);
            DrawTextCentred(c, g_bold, "Kinhaven 2", cell.cx() + cell.h * 0.2f, cell.cy(), kWhite);
            break;
        case kBird: case kFlutter: {
            const float flap = std::sin(2 * kPi * frame / std::max(frames, 1)) * cell.h * 0.3f;
            const Vec o{cell.cx(), cell.cy()};
            const Rgba body = rule.kind == kBird ? Rgba{90, 80, 70} : (Has(file, "green") ? kGreen : kBlue);
            for (int e = -1; e <= 1; e += 2)
                c.Polygon({o, o + Vec{e * cell.w * 0.42f, -flap}, o + Vec{e * cell.w * 0.2f, cell.h * 0.1f}}, WithAlpha(body, 230), 1.0f);
            c.Ellipse(o, cell.w * 0.1f, cell.h * 0.18f, Shade(body, 0.8f), 1.0f);
            break;
        }
        case kSnow: c.Ellipse({cell.cx(), cell.cy()}, cell.w * 0.4f, cell.h * 0.4f, kWhite, 0.6f); break;
        case kLock:
            c.RoundRect(cell.x + cell.w * 0.2f, cell.y + cell.h * 0.45f, cell.w * 0.6f, cell.h * 0.45f, 4, kGold, 1.5f);
            c.Capsule({cell.cx() - cell.w * 0.15f, cell.y + cell.h * 0.45f}, {cell.cx() - cell.w * 0.15f, cell.y + cell.h * 0.25f}, 2.5f, Rgba{160, 160, 170});
            c.Capsule({cell.cx() + cell.w * 0.15f, cell.y + cell.h * 0.45f}, {cell.cx() + cell.w * 0.15f, cell.y + cell.h * 0.25f}, 2.5f, Rgba{160, 160, 170});
            c.Capsule({cell.cx() - cell.w * 0.15f, cell.y + cell.h * 0.22f}, {cell.cx() + cell.w * 0.15f, cell.y + cell.h * 0.22f}, 2.5f, Rgba{160, 160, 170});
            break;
        case kFoot:
            c.Ellipse({cell.cx() - 3, cell.cy()}, 2.5f, 4.0f, Rgba{90, 70, 50, static_cast<uint8_t>(200 - frame * 10)}, 0, false);
            c.Ellipse({cell.cx() + 3, cell.cy() + 2}, 2.5f, 4.0f, Rgba{90, 70, 50, static_cast<uint8_t>(200 - frame * 10)}, 0, false);
            break;
        case kRain: c.Line({cell.cx(), cell.y + 2}, {cell.cx() - 1, cell.y + cell.h - 2}, 1.5f, Rgba{180, 210, 255, 200}); break;
        case kFish: {
            const Vec o{cell.cx() + std::sin(frame * 0.4f) * 4, cell.cy()};
            c.Polygon({o + Vec{-cell.w * 0.2f, 0}, o + Vec{-cell.w * 0.42f, -cell.h * 0.25f}, o + Vec{-cell.w * 0.42f, cell.h * 0.25f}}, col, 1.0f);
            c.Ellipse(o, cell.w * 0.25f, cell.h * 0.25f, col, 1.0f);
            break;
        }
        case kWaves:
            c.Ellipse({cell.cx(), cell.cy()}, cell.w * (0.2f + 0.25f * frame / std::max(frames, 1)), cell.h * (0.2f + 0.25f * frame / std::max(frames, 1)),
                      Rgba{200, 230, 255, static_cast<uint8_t>(160 - 100 * frame / std::max(frames, 1))}, 0, false);
            break;
        case kHud: {
            // The bottom bar: a rounded plate with the portrait frame on the left and two
            // recessed fields for the action and the status texts.
            c.RoundRect(cell.x + 1, cell.y + 4, cell.w - 2, cell.h + 20, 18, Rgba{250, 236, 200}, 2.0f);
            c.RoundRect(cell.x + 1, cell.y + 4, cell.w - 2, 10, 5, WithAlpha(kOrange, 255), 1.0f, false);
            c.RoundRect(cell.x + 2, cell.y + 31, 50, 55, 6, Rgba{19, 91, 142}, 1.5f);
            c.RoundRect(cell.x + 240, cell.y + 30, 300, 56, 10, Rgba{255, 250, 238}, 1.0f, false);
            c.RoundRect(cell.x + 587, cell.y + 30, 220, 56, 10, Rgba{255, 250, 238}, 1.0f, false);
            c.RoundRect(cell.x + cell.w - 190, cell.y + 84, 182, 32, 10, Rgba{255, 250, 238}, 1.0f, false);
            break;
        }
        case kTray:
            c.RoundRect(cell.x, cell.y - 20, cell.w, cell.h + 18, 16, Rgba{250, 236, 200, 235}, 2.0f);
            c.RoundRect(cell.x + 8, cell.y + cell.h - 12, cell.w - 16, 6, 3, WithAlpha(kOrange, 200), 0, false);
            break;
        case kInvisible:
            // Invisible buttons answer only on opaque pixels: the faintest alpha keeps them clickable.
            if (!Has(file, "empty")) c.Rect(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.w), static_cast<int>(cell.h), Rgba{255, 255, 255, 1});
            break;
        case kScene: case kStory: case kDialog: break;  // whole-picture kinds, painted by the caller
    }
    (void)caption;
}

bool PaintRow(const theImageTableRow& row, const std::string& dir) {
    const std::string file = row.file;
    const Rule* rule = RuleFor(file);
    const Rule fallback{"", 64, 64, kIcon};
    if (!rule) rule = &fallback;
    const bool grid = row.columns >= 1;
    const int cols = grid ? row.columns : 1;
    const int rows = row.rows >= 1 ? row.rows : 1;
    Canvas c(rule->w * cols, rule->h * rows);
    if (rule->kind == kScene || rule->kind == kStory) {
        Scene(c, file, rule->kind == kStory ? Caption(file) : std::string());
    } else if (rule->kind == kDialog) {
        // Letters are written in blue on paper; every other dialog writes white, so its
        // inside is a deep slate.
        DialogTiles(c, rule->w, Has(file, "email") ? Rgba{90, 140, 200} : kOrange,
                    Has(file, "email") ? Rgba{245, 248, 255} : kSlate);
    } else {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) {
                const Cell cell{float(k * rule->w), float(r * rule->h), float(rule->w), float(rule->h)};
                c.Clip(k * rule->w, r * rule->h, rule->w, rule->h);
                PaintFrame(c, *rule, file, cell, r * cols + k, cols * rows);
            }
        c.ResetClip();
    }
    const std::string path = dir + "/" + file;
    const bool jpeg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
    return jpeg ? WriteJpeg(path, c) : WritePng(path, c);
}

}  // namespace

bool WriteInterfaceArt(const std::string& imagesDir, const std::string& fontDir) {
    LoadFont(fontDir + "/Segoe24.png", kGlyphsSegoe24, &g_regular);
    if (!LoadFont(fontDir + "/Segoe24Bold.png", kGlyphsSegoe24Bold, &g_bold))
        std::fprintf(stderr, "kiv_artgen: no game font in %s; pictures go without text\n", fontDir.c_str());
    bool ok = true;
    std::vector<std::string> done;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (!row.file || !IsInterfaceRow(row.file)) continue;
        if (std::find(done.begin(), done.end(), row.file) != done.end()) continue;
        done.push_back(row.file);
        ok = PaintRow(row, imagesDir) && ok;
    }
    return ok;
}

}  // namespace artgen
