/*
 * Loads a bitmap font, tints its image, and measures and wraps text for it. Load comes first: it
 * reads the image, folds the glyph table to the image's width and builds the index from character
 * code to glyph, on which GetGlyph and the advances rest. kivFont measures through its
 * kivFontImpl. WrapLine takes one line at a time, and WrapText and GetWrappedTextHeight call it
 * until the text is used up.
 */
#include "engine/kivFont.h"

#include <cstdlib>
#include <cstring>

#include "engine/kivImage.h"
#include "engine/kivLog.h"

namespace {

constexpr int kFontImageMissingExitCode = 3;

void ExitProgram(int code) { std::exit(code); }
kivFont::ExitHook g_exitHook = &ExitProgram;

}  // namespace

// Null puts the real exit back. A hook that returns lets Load go on and report false.
void kivFont::SetExitHook(ExitHook hook) { g_exitHook = hook ? hook : &ExitProgram; }

// --- kivFontImpl ---------------------------------------------------------------

kivFontImpl::~kivFontImpl() { FreeTints(); }

// Tints made from a previous glyph image must not outlive it.
void kivFontImpl::FreeTints() {
    for (Tint& tint : m_tints) SDL_FreeSurface(tint.surface);
    m_tints.clear();
}

bool kivFontImpl::Load(const std::string& imageName, const kivGlyphRecord* table, int spacing) {
    FreeTints();
    m_spacing = spacing;
    std::string name = imageName;
    if (name.find('.') == std::string::npos) name += ".png";
    if (!ImageFileExists(name)) {
        kivLog::Write("Font Image not found: %s\n", kivImagePath(name).c_str());
        g_exitHook(kFontImageMissingExitCode);
        return false;
    }
    m_image = std::make_unique<kivSurface>(name);
    m_imageWidth = m_image->GetWidth();
    m_imageHeight = m_image->GetHeight();
    // Folding needs the image width read above, and the index needs the copied glyphs, so this
    // order is fixed.
    CopyAndFold(table);
    BuildIndex();
    return m_imageWidth > 0 && m_imageHeight > 0;
}

// A table written as one long row is folded into rows of the image, each new row one
// line height plus a pixel lower; a table already laid out in rows stays as it is.
void kivFontImpl::CopyAndFold(const kivGlyphRecord* table) {
    m_glyphCount = 0;
    if (table) {
        while (m_glyphCount < kMaxGlyphs && table[m_glyphCount].code != 0) {
            m_glyphs[m_glyphCount] = table[m_glyphCount];
            ++m_glyphCount;
        }
    }
    // The end record sits behind the last glyph, so m_glyphs needs one place more than kMaxGlyphs.
    m_glyphs[m_glyphCount] = kivGlyphRecord{0, 0, 0, 0, 0};
    // The first glyph alone sets the line height.
    m_lineHeight = m_glyphCount > 0 ? m_glyphs[0].bottom - m_glyphs[0].top : 0;
    // x0 is the table column where the current row begins, dy how far down that row lies. With
    // image width 100 and line height 10, a glyph at 95..105 passes the edge: x0 becomes 95, dy
    // 11, and the glyph moves to 0..10. The next one, at 106..116, lands at 11..21 in the same
    // row.
    int x0 = 0;
    int dy = 0;
    const int rowStep = m_lineHeight + 1;
    for (int i = 0; i < m_glyphCount; ++i) {
        kivGlyphRecord& g = m_glyphs[i];
        g.left -= x0;
        g.right -= x0;
        g.top += dy;
        g.bottom += dy;
        if (g.right > m_imageWidth) {
            x0 += g.left;
            dy += rowStep;
            g.right -= g.left;
            g.left = 0;
            g.top += rowStep;
            g.bottom += rowStep;
        }
    }
}

void kivFontImpl::BuildIndex() {
    m_index.fill(0);
    // The first record of a repeated code wins. The index cannot show this by itself, since 0 is
    // both the default and a valid record; codes without a record keep 0 and so show the first
    // glyph.
    std::array<bool, 256> seen{};
    for (int i = 0; i < m_glyphCount; ++i) {
        kivGlyphRecord& g = m_glyphs[i];
        if (g.code < 0) g.code += 256;  // Latin-1 upper half written as signed bytes
        if (g.code >= 0 && g.code < 256 && !seen[g.code]) {
            seen[g.code] = true;
            m_index[g.code] = static_cast<uint16_t>(i);
        }
    }
}

void kivFontImpl::GetGlyph(int character, kivRect* out) const {
    *out = kivRect{0, 0, 0, 0};
    if (m_glyphCount == 0) return;
    // A negative value is a signed byte of the Latin-1 upper half: -23 becomes 233.
    if (character < 0) character &= 0xFF;
    // From 256 up the value names a record directly by its low 15 bits: 0x8005 is record 5.
    int record = character < 256 ? m_index[character] : (character & 0x7FFF);
    // Record numbers past the table show the first glyph, as characters without one do.
    if (record >= m_glyphCount) record = 0;
    const kivGlyphRecord& g = m_glyphs[record];
    *out = kivRect{g.left, g.top, g.right, g.bottom};
}

int kivFontImpl::GetAdvance(char character, float scale) const {
    kivRect r;
    GetGlyph(static_cast<unsigned char>(character), &r);
    // Each advance is cut to whole pixels on its own. A glyph 7 wide with spacing 2 at scale 0.5
    // gives 4, so ten of them take 40 pixels, not 45.
    return static_cast<int>(static_cast<float>(r.right - r.left + m_spacing) * scale);
}

SDL_Surface* kivFontImpl::GetTintedSurface(uint32_t colour) {
    if (!m_image || !m_image->PixelsToDraw()) return nullptr;
    const uint32_t rgb = colour & 0x00FFFFFF;
    // White needs no copy. The image's own surface must stay out of m_tints, because FreeTints
    // frees what is in there.
    if (rgb == 0x00FFFFFF) return m_image->PixelsToDraw();
    for (const Tint& tint : m_tints)
        if (tint.rgb == rgb) return tint.surface;
    SDL_Surface* tinted = MakeTinted(colour);
    // The font keeps ownership of the tint it returns. A failed tint is not stored, so the next
    // call tries again.
    if (tinted) m_tints.push_back(Tint{rgb, tinted});
    return tinted;
}

// White glyph pixels AND the colour take the colour and keep their own alpha.
SDL_Surface* kivFontImpl::MakeTinted(uint32_t colour) const {
    SDL_Surface* src = m_image->GetSdlSurface();
    SDL_PixelFormat* f = src->format;
    if (f->BytesPerPixel != 4) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, src->w, src->h, 32, f->Rmask, f->Gmask,
                                            f->Bmask, f->Amask);
    if (!dst) return nullptr;
    if (f->Amask) SDL_SetAlpha(dst, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    // The lowest byte of the colour is red, then green and blue. Alpha 255 sets the mask's alpha
    // bits, so the AND leaves each pixel's alpha unchanged. Grey is not scaled: 0x80 AND 0x40
    // gives 0, so soft edges have to come from alpha.
    const Uint32 mask = SDL_MapRGBA(f, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < src->h; ++y) {
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < src->w; ++x) d[x] = s[x] & mask;
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    return dst;
}

// --- kivFont -------------------------------------------------------------------

kivFont::~kivFont() = default;

bool kivFont::Load(const std::string& imageName, const kivGlyphRecord* table, int spacing) {
    // The earlier font is dropped before the new one is read, and a failed load does not bring it
    // back.
    m_impl = std::make_unique<kivFontImpl>();
    return m_impl->Load(imageName, table, spacing);
}

int kivFont::GetTextWidth(const char* text, float scale) const {
    if (!IsLoaded() || !text) return 0;
    int widest = 0;
    int line = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            line = 0;
            continue;
        }
        line += m_impl->GetAdvance(*p, scale);
        if (line > widest) widest = line;
    }
    // An advance includes the gap to the next glyph, which the last one lacks. At scale 1, two
    // glyphs 7 wide with spacing 1 add up to 16 and give 15.
    return widest != 0 ? widest - m_impl->GetSpacing() : 0;
}

int kivFont::GetTextHeight(const char* text) const {
    if (!IsLoaded()) return 0;
    // A null text counts as one line, and a newline at the end adds one.
    int lines = 1;
    if (text)
        for (const char* p = text; *p; ++p) lines += *p == '\n';
    return m_impl->GetLineHeight() * lines;
}

// Copies one line into `line`, which must hold maxChars + 1 characters, and returns where the next
// line starts. Runs of blanks shrink to one, and blanks at either end are dropped.
const char* kivFont::WrapLine(const char* text, char* line, int maxChars, int width, bool* paragraphEnd,
                              bool joinLines, float scale) const {
    if (paragraphEnd) *paragraphEnd = false;
    if (!text) return nullptr;
    if (!line || maxChars < 1) return text + std::strlen(text);  // nothing can be taken
    int n = 0;
    int lineWidth = 0;
    int lastBlank = -1;
    const char* afterLastBlank = nullptr;
    const char* p = text;
    while (*p) {
        char c = *p;
        // False at the start of the line and after a blank; a blank or single newline met then is
        // skipped.
        const bool lineOpen = n > 0 && line[n - 1] != ' ';
        if (c == '\n') {
            if (p[1] == '\n') {  // an empty line ends the paragraph
                p += 2;
                if (paragraphEnd) *paragraphEnd = true;
                break;
            }
            if (!lineOpen) {
                ++p;
                continue;
            }
            if (!joinLines) {
                ++p;
                break;
            }
            c = ' ';
        } else if (c == ' ' && !lineOpen) {
            ++p;
            continue;
        }
        line[n++] = c;
        ++p;
        if (c == ' ') {
            lastBlank = n - 1;
            afterLastBlank = p;
        }
        // Without a loaded font the width stays 0, and only maxChars breaks the line.
        lineWidth += IsLoaded() ? m_impl->GetAdvance(c, scale) : 0;
        const bool tooWide = lineWidth > width;
        if (!tooWide && n < maxChars) continue;
        if (!tooWide && (*p == '\0' || *p == ' ' || *p == '\n')) break;  // full at a word end
        // Goes back to the last blank: if "one two three" gets too wide inside "three", the line
        // is "one two" and p returns to the "t" of "three". With no blank, a glyph is given back
        // only when n > 1, so at least one is taken and the callers' loops end.
        if (lastBlank >= 0) {
            n = lastBlank;
            p = afterLastBlank;
        } else if (tooWide && n > 1) {
            // A word wider than the line: its last glyph starts the next line.
            --n;
            --p;
        }
        break;
    }
    while (n > 0 && line[n - 1] == ' ') --n;
    line[n] = '\0';
    return p;
}

void kivFont::WrapText(const char* text, char* buffer, int bufferSize, int width, bool joinLines,
                       float scale) const {
    if (!buffer || bufferSize < 1) return;
    buffer[0] = '\0';
    if (!text) return;
    char line[kWrapLineChars + 1];
    size_t used = 0;
    const size_t capacity = static_cast<size_t>(bufferSize) - 1;
    const char* rest = text;
    while (*rest) {
        rest = WrapLine(rest, line, kWrapLineChars, width, nullptr, joinLines, scale);
        for (const char* piece : {static_cast<const char*>(line), "\n"}) {
            size_t len = std::strlen(piece);
            // Once the buffer is full take is 0, and the loop runs on to the end of the text
            // without writing. The last line gets its newline too, if there is room.
            size_t take = len < capacity - used ? len : capacity - used;
            std::memcpy(buffer + used, piece, take);
            used += take;
        }
    }
    buffer[used] = '\0';
}

int kivFont::GetWrappedTextHeight(const char* text, int width, float scale) const {
    if (!IsLoaded() || !text) return 0;
    const int lineHeight = m_impl->GetLineHeight();
    char line[kWrapLineChars + 1];
    int height = 0;
    const char* rest = text;
    while (*rest) {
        bool paragraphEnd = false;
        rest = WrapLine(rest, line, kWrapLineChars, width, &paragraphEnd, true, scale);
        // A paragraph end adds an empty line: "a", an empty line and "b" at line height 10 give 10
        // + 10 + 10 = 30.
        height += lineHeight + (paragraphEnd ? lineHeight : 0);
    }
    return height;
}
