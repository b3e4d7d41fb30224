#include "tests/screens/LayoutRecorder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivSurface.h"
#include "scripts/datagen/art/InterfaceCensus.h"

namespace kivtest {
namespace {

// Texts are set again this far past every edge of the screen, so that ink running off
// the screen is still seen.
constexpr int kMargin = 256;
// Pixels of both texts where their ink meets before one counts as drawn over the other
// (a stray edge pixel of a glyph does not).
constexpr int kOverlapPixels = 4;
// A picture's pixel shows when its alpha is above this, and covers when at least that.
constexpr int kShowsAlpha = 24;
constexpr int kCoversAlpha = 250;
// How far the middle of a centred text's ink may lie from the middle of its box: a
// glyph's ink and its advance differ by a pixel or two at either end.
constexpr int kCentreSlack = 3;
// A picture larger than this part of the screen is a backdrop, not a plate.
constexpr int kPlateShare = 4;
// A plate made for a text leaves it no more than this much room either side in all.
constexpr int kPlateMargins = 64;
// A row's picture shows a detail (a medal, an icon) where its colour differs by more than
// this in a channel from its body's, inside a rim this wide, where its edge is drawn.
constexpr int kDetailDifference = 40;
constexpr int kRim = 4;
// A picture's pixel is opaque from this alpha on: a plate, a frame or a face is where these are.
constexpr int kOpaqueAlpha = 128;
// The ground under a text is a plate drawn for it when one colour, within this much in each
// channel, covers at least this share of the pixels under its ink.
constexpr int kGroundTolerance = 28;
constexpr int kPlainPercent = 50;
// The room a plate leaves a text's ink, left and right, and above and below.
constexpr int kRoomX = 4;
constexpr int kRoomY = 2;
// A line through a text: a run of another colour across this share of its ink, no thicker
// than this.
constexpr int kLinePercent = 60;
constexpr int kLineThickness = 3;
// Words stand out from their ground by this contrast at least (relative luminance as the
// web's accessibility rules define it).
constexpr double kLeastContrast = 4.5;

bool Empty(const kivRect& r) { return r.left >= r.right || r.top >= r.bottom; }

kivRect Meet(const kivRect& a, const kivRect& b) {
    return kivRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
}

bool Inside(const kivRect& inner, const kivRect& outer) {
    return Empty(inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                            inner.bottom <= outer.bottom);
}

std::string Rect(const kivRect& r) {
    char s[64];
    std::snprintf(s, sizeof s, "(%d, %d)-(%d, %d)", r.left, r.top, r.right, r.bottom);
    return s;
}

std::string Quoted(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 50) text = text.substr(0, 47) + "...";
    return "\"" + text + "\"";
}

bool PunctuationOnly(const std::string& text) {
    bool marks = false;
    for (const unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (!std::ispunct(c)) return false;
        marks = true;
    }
    return marks;
}

int Area(const kivRect& r) { return Empty(r) ? 0 : (r.right - r.left) * (r.bottom - r.top); }

kivRect Join(const kivRect& a, const kivRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return kivRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

// A rectangle's middle, doubled, so that it stays whole.
int MiddleX2(const kivRect& r) { return r.left + r.right; }
int MiddleY2(const kivRect& r) { return r.top + r.bottom; }

struct Rgb {
    int r, g, b;
};

double Channel(int c) {
    const double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Contrast(const Rgb& a, const Rgb& b) {
    const auto luminance = [](const Rgb& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Colour(const Rgb& c) {
    char s[32];
    std::snprintf(s, sizeof s, "(%d, %d, %d)", c.r, c.g, c.b);
    return s;
}

Rgb RgbAt(const SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return Rgb{r, g, b};
}

// The colour most of `pixels` have (to 5 bits a channel), the mean of those that have it,
// and how many do.
std::pair<Rgb, int> Commonest(const std::vector<Rgb>& pixels) {
    std::map<int, std::array<int, 4>> bins;  // key -> count, sums
    for (const Rgb& c : pixels) {
        auto& bin = bins[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
        ++bin[0];
        bin[1] += c.r, bin[2] += c.g, bin[3] += c.b;
    }
    const std::array<int, 4>* most = nullptr;
    for (const auto& [key, bin] : bins)
        if (!most || bin[0] > (*most)[0]) most = &bin;
    if (!most) return {Rgb{0, 0, 0}, 0};
    const int n = (*most)[0];
    return {Rgb{(*most)[1] / n, (*most)[2] / n, (*most)[3] / n}, n};
}

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    if (s->format->Amask == 0) return 255;
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return static_cast<uint8_t>((pixel & s->format->Amask) >> s->format->Ashift);
}

// The alpha of a drawn picture's source under screen pixel (x, y) of where it was drawn.
uint8_t DrawnAlphaAt(const SDL_Surface* source, const kivPictureDraw& draw, int x, int y) {
    const kivRect& e = draw.extent;
    const kivRect& src = draw.source;
    return AlphaAt(source, src.left + (x - e.left) * (src.right - src.left) / (e.right - e.left),
                   src.top + (y - e.top) * (src.bottom - src.top) / (e.bottom - e.top));
}

// Locks a surface for reading for as long as it lives.
class Reading {
public:
    explicit Reading(SDL_Surface* s) : m_s(s), m_locked(SDL_LockSurface(s) == 0) {}
    ~Reading() {
        if (m_locked) SDL_UnlockSurface(m_s);
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    bool ok() const { return m_locked; }

private:
    SDL_Surface* m_s;
    bool m_locked;
};

// A picture's pixels only: the part of its source that is drawn.
SDL_Surface* SourceOf(const kivPictureDraw& draw) {
    SDL_Surface* s = draw.surface->GetSdlSurface();
    if (!s || s->format->BytesPerPixel != 4) return nullptr;
    if (draw.source.left < 0 || draw.source.top < 0 || draw.source.right > s->w || draw.source.bottom > s->h)
        return nullptr;
    return s;
}

}  // namespace

LayoutRecorder::LayoutRecorder() = default;

LayoutRecorder::~LayoutRecorder() {
    if (kivDrawWatcher::Get() == this) kivDrawWatcher::Set(nullptr);
    if (m_scratch) SDL_FreeSurface(m_scratch);
}

void LayoutRecorder::Begin(const std::string& screen) {
    m_layout = ScreenLayout{};
    m_layout.name = screen;
    m_phase = Phase::Reaching;
    m_frames.clear();
    m_inks.clear();
    kivDrawWatcher::Set(this);
}

std::string LayoutRecorder::FontName(const kivFont* font) const {
    if (m_fontName) return m_fontName(font);
    char s[32];
    std::snprintf(s, sizeof s, "font %p", static_cast<const void*>(font));
    return s;
}

void LayoutRecorder::Record(const std::function<void()>& under, const std::function<void()>& own) {
    kivDrawWatcher::Set(this);
    m_inks.clear();
    m_ownInks.clear();
    m_controls.clear();
    m_plates.clear();
    m_rowPictures.clear();
    m_ownTexts.clear();
    m_frameSurface = nullptr;
    m_dialogFrame = kivRect{0, 0, 0, 0};
    m_layout.texts.clear();
    m_layout.dialog = static_cast<bool>(under);
    m_phase = Phase::Under;
    if (under) under();
    m_phase = Phase::Own;
    own();
    m_phase = Phase::Reaching;
    CheckTitleAndPlates();
    CheckControls();
}

ScreenLayout LayoutRecorder::Finish() {
    if (kivDrawWatcher::Get() == this) kivDrawWatcher::Set(nullptr);
    for (std::vector<std::string>* lines :
         {&m_layout.cutShort, &m_layout.outsideFrames, &m_layout.overText, &m_layout.underControls,
          &m_layout.outsideBoxes, &m_layout.punctuationOnly, &m_layout.offScreen, &m_layout.offCentre,
          &m_layout.fieldEnds, &m_layout.rowsCovered, &m_layout.lowContrast}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
    }
    m_inks.clear();
    m_ownInks.clear();
    m_controls.clear();
    m_plates.clear();
    m_rowPictures.clear();
    m_ownTexts.clear();
    return m_layout;
}

// ---- texts ------------------------------------------------------------------------------

bool LayoutRecorder::InkOf(kivScreen* screen, const kivTextDraw& draw, kivRect* bounds, std::vector<uint8_t>* ink) {
    SDL_Surface* target = screen->GetSurface();
    if (!target || !draw.font) return false;
    if (!m_scratch) {
        const SDL_PixelFormat* f = target->format;
        m_scratch = SDL_CreateRGBSurface(SDL_SWSURFACE, target->w + 2 * kMargin, target->h + 2 * kMargin, 32, f->Rmask,
                                         f->Gmask, f->Bmask, f->Amask);
        if (!m_scratch) return false;
    }
    const kivRect all{-kMargin, -kMargin, m_scratch->w - kMargin, m_scratch->h - kMargin};
    const kivRect area = Meet(draw.extent, all);
    if (Empty(area)) return false;
    const kivRect local{area.left + kMargin, area.top + kMargin, area.right + kMargin, area.bottom + kMargin};
    SDL_Rect fill{static_cast<Sint16>(local.left), static_cast<Sint16>(local.top),
                  static_cast<Uint16>(local.right - local.left), static_cast<Uint16>(local.bottom - local.top)};
    SDL_FillRect(m_scratch, &fill, 0);
    const kivBlitter blitter(m_scratch, local);
    const std::string text(draw.text, static_cast<size_t>(draw.length));
    const int x = draw.x + kMargin, y = draw.y + kMargin;
    switch (draw.kind) {
        case kivTextKind::Plain: blitter.Text(draw.font, text.c_str(), x, y, 0xFFFFFFFFu); break;
        case kivTextKind::Run: blitter.TextRun(draw.font, text.c_str(), draw.length, x, y, false, 0xFFFFFFFFu); break;
        case kivTextKind::Justified:
            blitter.JustifiedText(draw.font, text.c_str(), x, y, draw.width, 0xFFFFFFFFu, false);
            break;
    }
    Reading reading(m_scratch);
    if (!reading.ok()) return false;
    kivRect b{area.right, area.bottom, area.left, area.top};
    for (int py = area.top; py < area.bottom; ++py) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_scratch->pixels) +
                                                            (py + kMargin) * m_scratch->pitch);
        for (int px = area.left; px < area.right; ++px)
            if ((row[px + kMargin] & ~m_scratch->format->Amask) != 0) {
                b = {std::min(b.left, px), std::min(b.top, py), std::max(b.right, px + 1), std::max(b.bottom, py + 1)};
            }
    }
    if (Empty(b)) return false;
    *bounds = b;
    ink->assign(static_cast<size_t>(b.right - b.left) * (b.bottom - b.top), 0);
    for (int py = b.top; py < b.bottom; ++py) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_scratch->pixels) +
                                                            (py + kMargin) * m_scratch->pitch);
        for (int px = b.left; px < b.right; ++px)
            (*ink)[static_cast<size_t>(py - b.top) * (b.right - b.left) + (px - b.left)] =
                (row[px + kMargin] & ~m_scratch->format->Amask) != 0;
    }
    return true;
}

void LayoutRecorder::OnText(kivScreen* screen, const kivTextDraw& draw) {
    if (m_phase == Phase::Reaching) return;
    kivRect whole;
    std::vector<uint8_t> ink;
    if (!InkOf(screen, draw, &whole, &ink)) return;
    const std::string text(draw.text, static_cast<size_t>(draw.length));
    m_screenRect = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
    const kivRect clip = Meet(screen->GetClipRect(), m_screenRect);
    const kivRect shown = Meet(whole, clip);
    const int control = InnermostControl();
    if (m_phase == Phase::Own) {
        CheckCut(text, whole, clip);
        CheckFrames(Quoted(text), whole, shown);
        if (!m_frames.empty() && m_frames.back().kind == kivHold::Button)
            m_layout.buttons[m_frames.back().button].label += text;
        CheckLines(draw, text);
        CheckBoxes(text, whole);
        // A button's label is held to its face by the frames and the middle of the face.
        const bool label = !m_frames.empty() && m_frames.back().kind == kivHold::Button;
        CheckGround(screen, text, whole, ink, draw.colour, !label);
        if (label) CheckLabelOnFace(text, whole);
        TextSeen seen{text, whole, draw.font, FontName(draw.font), TextSeen::Plain};
        seen.centred = !m_frames.empty() && m_frames.back().kind == kivHold::Centred;
        for (auto f = m_frames.rbegin(); f != m_frames.rend(); ++f)
            if (f->kind == kivHold::Button || f->kind == kivHold::Field) {
                seen.role = f->kind == kivHold::Button ? TextSeen::ButtonLabel : TextSeen::FieldText;
                break;
            }
        m_ownTexts.push_back(OwnText{text, whole, seen.centred, seen.role != TextSeen::Plain});
        m_layout.texts.push_back(std::move(seen));
    }
    if (Empty(shown)) return;
    Ink mark{text, shown, {}, m_phase == Phase::Own, control};
    const int w = whole.right - whole.left;
    for (int py = shown.top; py < shown.bottom; ++py)
        for (int px = shown.left; px < shown.right; ++px)
            mark.shown.push_back(ink[static_cast<size_t>(py - whole.top) * w + (px - whole.left)]);
    CheckOver(mark);
    if (mark.own) m_ownInks.push_back(mark);
    m_inks.push_back(std::move(mark));
}

void LayoutRecorder::CheckCut(const std::string& text, const kivRect& ink, const kivRect& clip) {
    if (Inside(ink, clip)) return;
    // A row of a scrolling list runs out of sight at the list's edges.
    const Frame* rows = nullptr;
    for (auto f = m_frames.rbegin(); f != m_frames.rend() && !rows; ++f)
        if (f->kind == kivHold::Rows) rows = &*f;
    const bool left = ink.left < clip.left && !(rows && clip.left == rows->rect.left);
    const bool top = ink.top < clip.top && !(rows && clip.top == rows->rect.top);
    const bool right = ink.right > clip.right && !(rows && clip.right == rows->rect.right);
    const bool bottom = ink.bottom > clip.bottom && !(rows && clip.bottom == rows->rect.bottom);
    if (left || top || right || bottom)
        m_layout.cutShort.push_back(Quoted(text) + " at " + Rect(ink) + " is cut by the clip " + Rect(clip));
}

// A text, or a line a long text wraps to, that is nothing but punctuation: a stray mark,
// or a bracket or stop the wrapping split off from its sentence.
void LayoutRecorder::CheckLines(const kivTextDraw& draw, const std::string& text) {
    std::vector<std::string> lines;
    if (draw.kind == kivTextKind::Justified && m_scratch && draw.font) {
        // The line each word lands on: the height of the text up to its end.
        const kivBlitter blitter(m_scratch, kivRect{0, 0, m_scratch->w, m_scratch->h});
        const int lineHeight = std::max(1, draw.font->GetTextHeight(nullptr));
        // Words as the justification takes them: a comma, a question mark or a stop ends a
        // word even with no blank after it, and what follows is set as a word of its own.
        size_t start = 0;
        bool glued = false;  // the word follows the last with no blank between
        std::string last;
        while (start < text.size()) {
            const size_t before = start;
            while (start < text.size() && (text[start] == ' ' || text[start] == '\n')) ++start;
            if (start >= text.size()) break;
            glued = start == before && !last.empty();
            size_t end = start;
            while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
                const char c = text[end++];
                if (c == ',' || c == '?' || (c == '.' && (end >= text.size() || text[end] != '.'))) break;
            }
            const std::string word = text.substr(start, end - start);
            if (glued && PunctuationOnly(word))
                m_layout.punctuationOnly.push_back(Quoted(word) + " is set apart from " + Quoted(last) + " in " +
                                                   Quoted(text) + ", a word of punctuation alone");
            last = word;
            const std::string prefix = text.substr(0, end);
            const int height = blitter.JustifiedText(draw.font, prefix.c_str(), 0, 0, draw.width, 0xFFFFFFFFu, true);
            const size_t line = static_cast<size_t>(std::max(0, height / lineHeight - 1));
            if (lines.size() <= line) lines.resize(line + 1);
            if (!lines[line].empty()) lines[line] += ' ';
            lines[line] += text.substr(start, end - start);
            start = end;
        }
    } else {
        std::stringstream all(text);
        for (std::string line; std::getline(all, line);) lines.push_back(line);
    }
    for (size_t n = 0; n < lines.size(); ++n)
        if (PunctuationOnly(lines[n]))
            m_layout.punctuationOnly.push_back(
                lines.size() == 1 ? Quoted(text) + " is punctuation alone"
                                  : "line " + std::to_string(n + 1) + " " + Quoted(lines[n]) + " of " + Quoted(text) +
                                        " is punctuation alone");
}

// The topmost plate of the screen's own under the middle of the ink: a picture smaller
// than a backdrop, not a control's face.
const LayoutRecorder::Plate* LayoutRecorder::PlateUnder(const kivRect& ink) const {
    const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    for (auto p = m_plates.rbegin(); p != m_plates.rend(); ++p)
        if (!p->tile && cx >= p->bounds.left && cx < p->bounds.right && cy >= p->bounds.top && cy < p->bounds.bottom)
            return &*p;
    return nullptr;
}

// The same part of the same picture laid edge to edge with another is a tile of a
// backdrop (a dialog's body), on which a text is not set as on a plate.
void LayoutRecorder::AddPlate(Plate plate) {
    const auto same = [](const kivRect& a, const kivRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    for (Plate& o : m_plates) {
        if (o.surface != plate.surface || !same(o.source, plate.source)) continue;
        const kivRect& a = o.extent;
        const kivRect& b = plate.extent;
        const bool sideBySide = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
        const bool stacked = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
        if (sideBySide || stacked) o.tile = plate.tile = true;
    }
    m_plates.push_back(std::move(plate));
}

void LayoutRecorder::CheckBoxes(const std::string& text, const kivRect& whole) {
    const Frame* held = nullptr;
    for (auto f = m_frames.rbegin(); f != m_frames.rend() && !held; ++f)
        if (f->kind == kivHold::Field || f->kind == kivHold::Centred || f->kind == kivHold::Button) held = &*f;
    if (held && held->kind == kivHold::Field) {
        if (!Inside(whole, held->rect))
            m_layout.outsideBoxes.push_back(Quoted(text) + " at " + Rect(whole) + " leaves its field " +
                                            Rect(held->rect));
        return;
    }
    if (held && held->kind == kivHold::Button) return;  // a label past its button is a frame's fault
    const Plate* plate = PlateUnder(whole);
    if (plate && !Inside(whole, plate->bounds))
        m_layout.outsideBoxes.push_back(Quoted(text) + " at " + Rect(whole) + " leaves the plate " + plate->name +
                                        " " + Rect(plate->bounds));
    if (!held) return;
    // Centred on its own rectangle, or on the line given, over the plate under it.
    kivRect box = held->rect;
    if (box.right - box.left <= 1) {
        // Centred on a line only: the plate under it is its box when the plate is made
        // for it (as wide as the text and its margins, not a panel it is one column of).
        const int inkWidth = whole.right - whole.left, plateWidth = plate ? plate->bounds.right - plate->bounds.left : 0;
        if (!plate || plateWidth < inkWidth || plateWidth > 2 * inkWidth + kPlateMargins) return;
        box = plate->bounds;
    }
    const int inkMiddle = whole.left + whole.right, boxMiddle = box.left + box.right;  // doubled
    if (std::abs(inkMiddle - boxMiddle) > 2 * kCentreSlack) {
        char where[128];
        std::snprintf(where, sizeof where, " is centred at x %.1f, its box %s at x %.1f", inkMiddle / 2.0,
                      Rect(box).c_str(), boxMiddle / 2.0);
        m_layout.offCentre.push_back(Quoted(text) + where);
    }
}

// The ground a text is written on, read from the screen before its glyphs go down. Where
// one colour covers most of what lies under the ink, that is the plate drawn for the text:
// the ink keeps some room from its edge on every side, no line of another colour runs
// through the ink, and the text's colour stands out from it.
void LayoutRecorder::CheckGround(kivScreen* screen, const std::string& text, const kivRect& ink,
                                 const std::vector<uint8_t>& mask, uint32_t colour, bool room) {
    SDL_Surface* s = screen->GetSurface();
    const kivRect under = Meet(ink, m_screenRect);
    if (!s || Empty(under) || s->format->BytesPerPixel < 3) return;
    const kivRect area = Meet(kivRect{ink.left - kRoomX, ink.top - kRoomY, ink.right + kRoomX, ink.bottom + kRoomY},
                              m_screenRect);
    const int aw = area.right - area.left;
    std::vector<Rgb> pixels(static_cast<size_t>(Area(area)));
    {
        Reading reading(s);
        if (!reading.ok()) return;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels[static_cast<size_t>(y - area.top) * aw + (x - area.left)] = RgbAt(s, x, y);
    }
    const auto at = [&](int x, int y) -> const Rgb& {
        return pixels[static_cast<size_t>(y - area.top) * aw + (x - area.left)];
    };
    std::vector<Rgb> ground;
    ground.reserve(static_cast<size_t>(Area(under)));
    for (int y = under.top; y < under.bottom; ++y)
        for (int x = under.left; x < under.right; ++x) ground.push_back(at(x, y));
    const std::pair<Rgb, int> commonest = Commonest(ground);
    const Rgb plate = commonest.first;
    if (commonest.second * 100 < kPlainPercent * static_cast<int>(ground.size())) return;  // scenery, not a plate
    const auto off = [&](int x, int y) { return !Near(at(x, y), plate, kGroundTolerance); };
    const auto inked = [&](int x, int y) {
        return mask[static_cast<size_t>(y - ink.top) * (ink.right - ink.left) + (x - ink.left)] != 0;
    };

    // Room: no pixel off the plate within kRoomX, kRoomY of the ink.
    int crowded = 0;
    int whereX = 0, whereY = 0;
    for (int y = under.top; room && y < under.bottom; ++y)
        for (int x = under.left; x < under.right; ++x) {
            if (!inked(x, y)) continue;
            bool near = false;
            for (int ny = std::max(area.top, y - kRoomY); ny < std::min(area.bottom, y + kRoomY + 1) && !near; ++ny)
                for (int nx = std::max(area.left, x - kRoomX); nx < std::min(area.right, x + kRoomX + 1); ++nx)
                    if (off(nx, ny)) {
                        near = true;
                        whereX = nx, whereY = ny;
                        break;
                    }
            crowded += near;
        }
    if (crowded >= kOverlapPixels)
        m_layout.outsideBoxes.push_back(Quoted(text) + " at " + Rect(ink) + " leaves its plate " + Colour(plate) + ": " +
                                        Colour(at(whereX, whereY)) + " at (" + std::to_string(whereX) + ", " +
                                        std::to_string(whereY) + ") lies within " + std::to_string(kRoomX) + ", " +
                                        std::to_string(kRoomY) + " of its ink");

    // A line through the text's box (its ink and the room round it): rows (or columns) off the
    // plate across most of the ink, thin, with the plate on both sides.
    const auto lines = [&](bool rows) {
        const int from = rows ? area.top : area.left, to = rows ? area.bottom : area.right;
        const int acrossFrom = rows ? under.left : under.top, acrossTo = rows ? under.right : under.bottom;
        const int span = acrossTo - acrossFrom;
        if (span < 8) return;
        std::vector<uint8_t> full(static_cast<size_t>(to - from), 0);
        for (int i = from; i < to; ++i) {
            int run = 0, longest = 0;
            for (int j = acrossFrom; j < acrossTo; ++j) {
                run = (rows ? off(j, i) : off(i, j)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            full[static_cast<size_t>(i - from)] = longest * 100 >= kLinePercent * span;
        }
        for (int i = from; i < to;) {
            if (!full[static_cast<size_t>(i - from)]) {
                ++i;
                continue;
            }
            int end = i;
            while (end < to && full[static_cast<size_t>(end - from)]) ++end;
            if (i > from && end < to && end - i <= kLineThickness) {
                const Rgb line = rows ? at(acrossFrom + span / 2, i) : at(i, acrossFrom + span / 2);
                m_layout.underControls.push_back("a line " + Colour(line) + " of what lies under " + Quoted(text) +
                                                 " runs through it at " + (rows ? "y " : "x ") + std::to_string(i));
            }
            i = end;
        }
    };
    lines(true);
    lines(false);

    const Rgb words{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF)};
    const double contrast = Contrast(words, plate);
    if (contrast < kLeastContrast) {
        char line[64];
        std::snprintf(line, sizeof line, ": %.2f : 1", contrast);
        m_layout.lowContrast.push_back(Quoted(text) + " in " + Colour(words) + " on " + Colour(plate) + line);
    }
}

// A button's label stands in the middle of its face, the picture's opaque pixels.
void LayoutRecorder::CheckLabelOnFace(const std::string& text, const kivRect& ink) {
    const Frame& button = m_frames.back();
    if (!button.faced || Empty(button.face)) return;
    if (std::abs(MiddleX2(ink) - MiddleX2(button.face)) <= 2 * kCentreSlack &&
        std::abs(MiddleY2(ink) - MiddleY2(button.face)) <= 2 * kCentreSlack)
        return;
    char where[160];
    std::snprintf(where, sizeof where, " is centred at (%.1f, %.1f), its button's face %s at (%.1f, %.1f)",
                  MiddleX2(ink) / 2.0, MiddleY2(ink) / 2.0, Rect(button.face).c_str(), MiddleX2(button.face) / 2.0,
                  MiddleY2(button.face) / 2.0);
    m_layout.offCentre.push_back("the label " + Quoted(text) + where);
}

// Words a picture carries of its own (the census lists them) against the ground beside them.
void LayoutRecorder::CheckBakedWords(const kivPictureDraw& draw) {
    const std::string& name = draw.surface->GetName();
    for (const artgen::CensusWords& w : artgen::kCensusWords) {
        if (name != w.file) continue;
        SDL_Surface* s = SourceOf(draw);
        const kivRect box{draw.source.left + w.x, draw.source.top + w.y, draw.source.left + w.x + w.w,
                          draw.source.top + w.y + w.h};
        if (!s || !Inside(box, draw.source)) continue;
        std::vector<Rgb> pixels;
        {
            Reading reading(s);
            if (!reading.ok()) continue;
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) pixels.push_back(RgbAt(s, x, y));
        }
        const Rgb words{w.r, w.g, w.b};
        const Rgb ground = Commonest(pixels).first;
        const double contrast = Contrast(words, ground);
        if (contrast >= kLeastContrast) continue;
        char line[64];
        std::snprintf(line, sizeof line, ": %.2f : 1", contrast);
        m_layout.lowContrast.push_back(name + " carries " + Quoted(w.text) + " in " + Colour(words) + " on " +
                                       Colour(ground) + line);
    }
}

// Once the screen's own drawing is done: a dialog's title (its topmost centred text, alone
// on its line) stands in the middle of the dialog's frame as drawn, and the words on a
// plate drawn for them alone (two or more, or one centred) stand in its middle.
void LayoutRecorder::CheckTitleAndPlates() {
    const auto sharesALine = [&](const OwnText& t) {
        for (const OwnText& o : m_ownTexts)
            if (&o != &t && o.ink.top < t.ink.bottom && t.ink.top < o.ink.bottom) return true;
        return false;
    };
    if (m_layout.dialog && !Empty(m_dialogFrame)) {
        const OwnText* title = nullptr;
        for (const OwnText& t : m_ownTexts)
            if (t.centred && !t.inControl && (!title || t.ink.top < title->ink.top)) title = &t;
        if (title && !sharesALine(*title) && std::abs(MiddleX2(title->ink) - MiddleX2(m_dialogFrame)) > 2 * kCentreSlack) {
            char where[160];
            std::snprintf(where, sizeof where, " is centred at x %.1f, the dialog's frame %s at x %.1f",
                          MiddleX2(title->ink) / 2.0, Rect(m_dialogFrame).c_str(), MiddleX2(m_dialogFrame) / 2.0);
            m_layout.offCentre.push_back("the title " + Quoted(title->text) + where);
        }
    }
    for (const Plate& p : m_plates) {
        if (p.tile || !p.bare) continue;
        std::vector<const OwnText*> words;
        bool centred = false;
        kivRect all{0, 0, 0, 0};
        for (const OwnText& t : m_ownTexts) {
            if (t.inControl || PlateUnder(t.ink) != &p) continue;
            words.push_back(&t);
            centred = centred || t.centred;
            all = Join(all, t.ink);
        }
        if (words.empty() || (words.size() < 2 && !centred)) continue;
        const int pw = p.bounds.right - p.bounds.left, ph = p.bounds.bottom - p.bounds.top;
        if (pw > 2 * (all.right - all.left) + kPlateMargins || ph > 2 * (all.bottom - all.top) + kPlateMargins) continue;
        if (std::abs(MiddleX2(all) - MiddleX2(p.bounds)) <= 2 * kCentreSlack &&
            std::abs(MiddleY2(all) - MiddleY2(p.bounds)) <= 2 * kCentreSlack)
            continue;
        std::string list;
        for (const OwnText* t : words) list += (list.empty() ? "" : ", ") + Quoted(t->text);
        char where[256];
        std::snprintf(where, sizeof where, " are centred at (%.1f, %.1f), their plate %s %s at (%.1f, %.1f)",
                      MiddleX2(all) / 2.0, MiddleY2(all) / 2.0, p.name.c_str(), Rect(p.bounds).c_str(),
                      MiddleX2(p.bounds) / 2.0, MiddleY2(p.bounds) / 2.0);
        m_layout.offCentre.push_back("the words " + list + where);
    }
}

int LayoutRecorder::InnermostControl() const {
    for (auto f = m_frames.rbegin(); f != m_frames.rend(); ++f)
        if (f->control >= 0) return f->control;
    return -1;
}

// A control lies whole on the screen, over no text but its own label and over no other
// control; judged once the screen's own drawing is done.
void LayoutRecorder::CheckControls() {
    const auto maskAt = [](const Control& c, int x, int y) {
        return c.mask[static_cast<size_t>(y - c.bounds.top) * (c.bounds.right - c.bounds.left) + (x - c.bounds.left)] !=
               0;
    };
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const Control& c = m_controls[i];
        if (!Empty(m_screenRect) && !Inside(c.bounds, m_screenRect))
            m_layout.offScreen.push_back(c.what + " at " + Rect(c.bounds) + " is not whole on the screen " +
                                         Rect(m_screenRect));
        // The pixels of `shown` (a mask over `bounds`, row by row) that the control's own covers.
        const auto covers = [&](const kivRect& meet, const kivRect& bounds, const std::vector<uint8_t>& shown) {
            int covered = 0;
            for (int y = meet.top; y < meet.bottom; ++y)
                for (int x = meet.left; x < meet.right; ++x)
                    covered += maskAt(c, x, y) && shown[static_cast<size_t>(y - bounds.top) * (bounds.right - bounds.left) +
                                                        (x - bounds.left)];
            return covered;
        };
        for (const Ink& ink : m_ownInks) {
            if (ink.control == static_cast<int>(i)) continue;
            const kivRect meet = Meet(c.bounds, ink.bounds);
            if (covers(meet, ink.bounds, ink.shown) >= kOverlapPixels)
                m_layout.underControls.push_back(c.what + " covers " + Quoted(ink.text) + " in " + Rect(meet));
        }
        for (const RowPicture& p : m_rowPictures) {
            const kivRect meet = Meet(c.bounds, p.bounds);
            if (covers(meet, p.bounds, p.detail) >= kOverlapPixels)
                m_layout.rowsCovered.push_back(c.what + " covers " + p.name + " of a row in " + Rect(meet));
        }
        for (size_t j = i + 1; j < m_controls.size(); ++j) {
            const Control& d = m_controls[j];
            if (d.what == c.what && d.bounds.left == c.bounds.left && d.bounds.top == c.bounds.top) continue;
            const kivRect meet = Meet(c.bounds, d.bounds);
            int both = 0;
            for (int y = meet.top; y < meet.bottom; ++y)
                for (int x = meet.left; x < meet.right; ++x) both += maskAt(c, x, y) && maskAt(d, x, y);
            if (both >= kOverlapPixels)
                m_layout.underControls.push_back(d.what + " covers " + c.what + " in " + Rect(meet));
        }
    }
}

void LayoutRecorder::CheckFrames(const std::string& what, const kivRect& whole, const kivRect& shown) {
    for (const Frame& f : m_frames) {
        if (f.kind == kivHold::Field || f.kind == kivHold::Centred) continue;  // judged with the boxes
        const bool rows = f.kind == kivHold::Rows;
        if (Inside(rows ? shown : whole, f.rect)) continue;
        m_layout.outsideFrames.push_back(what + " at " + Rect(rows ? shown : whole) + " leaves the " +
                                         (rows ? "list " : f.kind == kivHold::Button ? "button " : "frame ") +
                                         Rect(f.rect));
    }
}

void LayoutRecorder::CheckOver(const Ink& b) {
    for (const Ink& a : m_inks) {
        if (!a.own && !b.own) continue;  // the scene's own fault, judged on its own screen
        const kivRect meet = Meet(a.bounds, b.bounds);
        if (Empty(meet)) continue;
        int inkA = 0, inkB = 0;
        for (int y = meet.top; y < meet.bottom; ++y)
            for (int x = meet.left; x < meet.right; ++x) {
                inkA += a.shown[static_cast<size_t>(y - a.bounds.top) * (a.bounds.right - a.bounds.left) +
                                (x - a.bounds.left)];
                inkB += b.shown[static_cast<size_t>(y - b.bounds.top) * (b.bounds.right - b.bounds.left) +
                                (x - b.bounds.left)];
            }
        if (inkA >= kOverlapPixels && inkB >= kOverlapPixels)
            m_layout.overText.push_back(Quoted(b.text) + " is drawn over " + Quoted(a.text) + " in " + Rect(meet));
    }
}

void LayoutRecorder::OnTextCut(const char* whole, const char* kept) {
    if (m_phase == Phase::Under) return;
    m_layout.cutShort.push_back("a field shows " + Quoted(kept) + " of " + Quoted(whole));
}

// A field the player has not typed into reads from its first word: a stored note opened
// again shows its start, not its end.
void LayoutRecorder::OnFieldShows(const char* whole, int first, int count, bool typed) {
    if (m_phase != Phase::Own || typed || first <= 0 || !whole) return;
    const std::string text = whole;
    const std::string shown = first < static_cast<int>(text.size()) ? text.substr(static_cast<size_t>(first),
                                                                                static_cast<size_t>(std::max(0, count)))
                                                                   : std::string();
    m_layout.fieldEnds.push_back("a field not typed into shows " + Quoted(shown) + " from letter " +
                                 std::to_string(first + 1) + " of " + Quoted(text) + ": its start is cut off");
}

// ---- pictures, fills and what they cover --------------------------------------------------

kivRect LayoutRecorder::BoundsOver(const kivPictureDraw& draw, int leastAlpha,
                                   std::map<std::tuple<const void*, int, int, int, int>, kivRect>& cache) {
    const kivRect& src = draw.source;
    const auto key = std::make_tuple(static_cast<const void*>(draw.surface), src.left, src.top, src.right, src.bottom);
    auto found = cache.find(key);
    if (found == cache.end()) {
        kivRect b{src.right, src.bottom, src.left, src.top};
        if (SDL_Surface* s = SourceOf(draw)) {
            Reading reading(s);
            for (int y = src.top; reading.ok() && y < src.bottom; ++y)
                for (int x = src.left; x < src.right; ++x)
                    if (AlphaAt(s, x, y) >= leastAlpha)
                        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                             std::max(b.bottom, y + 1)};
        }
        found = cache.emplace(key, b).first;
    }
    const kivRect& b = found->second;
    if (Empty(b)) return b;
    const kivRect& e = draw.extent;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    const int ew = e.right - e.left, eh = e.bottom - e.top;
    return kivRect{e.left + (b.left - src.left) * ew / sw, e.top + (b.top - src.top) * eh / sh,
                   e.left + ((b.right - src.left) * ew + sw - 1) / sw, e.top + ((b.bottom - src.top) * eh + sh - 1) / sh};
}

kivRect LayoutRecorder::VisibleBounds(const kivPictureDraw& draw) { return BoundsOver(draw, kShowsAlpha + 1, m_visible); }

kivRect LayoutRecorder::OpaqueBounds(const kivPictureDraw& draw) { return BoundsOver(draw, kOpaqueAlpha, m_opaque); }

void LayoutRecorder::OnPicture(kivScreen* screen, const kivPictureDraw& draw) {
    if (m_phase == Phase::Reaching) return;
    const kivRect visible = VisibleBounds(draw);
    if (Empty(visible)) return;
    const kivRect clip = Meet(screen->GetClipRect(), kivRect{0, 0, screen->GetWidth(), screen->GetHeight()});
    const kivRect shown = Meet(visible, clip);
    if (m_phase == Phase::Own) {
        m_screenRect = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
        CheckFrames("the picture " + draw.surface->GetName(), visible, shown);
        CheckBakedWords(draw);
        // A dialog draws its frame first, cell by cell from one picture.
        if (m_layout.dialog && !m_frameSurface) m_frameSurface = draw.surface;
        if (draw.surface == m_frameSurface) m_dialogFrame = Join(m_dialogFrame, OpaqueBounds(draw));
        for (Plate& p : m_plates)
            if (!Empty(Meet(p.bounds, visible))) p.bare = false;
        if (!m_frames.empty() && m_frames.back().kind == kivHold::Button && !m_frames.back().faced) {
            m_layout.buttons[m_frames.back().button].face = draw.surface->GetName();
            m_frames.back().faced = true;
            m_frames.back().face = OpaqueBounds(draw);
            FaceControl(m_controls[static_cast<size_t>(m_frames.back().control)], draw, visible);
        } else if (InnermostControl() < 0 && draw.alpha >= 0.999f &&
                   Area(visible) * kPlateShare < Area(m_screenRect)) {
            const kivRect opaque = OpaqueBounds(draw);
            if (!Empty(opaque))
                AddPlate(Plate{draw.surface->GetName(), opaque, draw.surface, draw.source, draw.extent, false});
        }
        if (InnermostControl() < 0 && !Empty(shown)) {
            if (InRows())
                AddRowPicture(draw, shown);
            else
                CheckCoversRows(draw, shown);
        }
    }
    SDL_Surface* source = SourceOf(draw);
    if (!source || draw.tinted || draw.alpha < 0.999f || Empty(shown)) return;
    Reading reading(source);
    if (!reading.ok()) return;
    Cover(shown, [&](int x, int y) {
        return DrawnAlphaAt(source, draw, x, y) >= kCoversAlpha;
    });
}

void LayoutRecorder::OnFill(kivScreen*, const kivRect& box, float alpha) {
    if (m_phase != Phase::Reaching && alpha >= 0.999f) Cover(box, [](int, int) { return true; });
}

void LayoutRecorder::Cover(const kivRect& area, const std::function<bool(int, int)>& opaqueAt) {
    for (Ink& ink : m_inks) {
        const kivRect meet = Meet(ink.bounds, area);
        for (int y = meet.top; y < meet.bottom; ++y)
            for (int x = meet.left; x < meet.right; ++x) {
                uint8_t& shown =
                    ink.shown[static_cast<size_t>(y - ink.bounds.top) * (ink.bounds.right - ink.bounds.left) +
                              (x - ink.bounds.left)];
                if (shown && opaqueAt(x, y)) shown = 0;
            }
    }
}

// ---- rows' pictures ----------------------------------------------------------------------

bool LayoutRecorder::InRows() const {
    for (const Frame& f : m_frames)
        if (f.kind == kivHold::Rows) return true;
    return false;
}

// The pixels of a picture's source part that show a detail: not within its rim, and not
// of its body's colour (the colour most of its pixels that show have).
const std::vector<uint8_t>& LayoutRecorder::DetailOf(const kivPictureDraw& draw, SDL_Surface* source) {
    const kivRect& src = draw.source;
    const auto key = std::make_tuple(static_cast<const void*>(draw.surface), src.left, src.top, src.right, src.bottom);
    auto found = m_details.find(key);
    if (found != m_details.end()) return found->second;
    const int w = src.right - src.left, h = src.bottom - src.top;
    std::vector<uint8_t> detail(static_cast<size_t>(w) * h, 0);
    Reading reading(source);
    if (reading.ok()) {
        const SDL_PixelFormat* f = source->format;
        const auto colourAt = [&](int x, int y) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(source->pixels) + y * source->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, const_cast<SDL_PixelFormat*>(f), &r, &g, &b);
            return std::array<int, 3>{r, g, b};
        };
        std::map<int, int> counts;
        const kivRect visible = [&] {
            kivRect v{src.right, src.bottom, src.left, src.top};
            for (int y = src.top; y < src.bottom; ++y)
                for (int x = src.left; x < src.right; ++x)
                    if (AlphaAt(source, x, y) > kShowsAlpha) {
                        const auto c = colourAt(x, y);
                        ++counts[(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
                        v = {std::min(v.left, x), std::min(v.top, y), std::max(v.right, x + 1), std::max(v.bottom, y + 1)};
                    }
            return v;
        }();
        int body = -1, most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most) most = n, body = colour;
        const std::array<int, 3> bodyColour{(body >> 10 & 31) << 3, (body >> 5 & 31) << 3, (body & 31) << 3};
        for (int y = visible.top + kRim; y < visible.bottom - kRim; ++y)
            for (int x = visible.left + kRim; x < visible.right - kRim; ++x) {
                if (AlphaAt(source, x, y) <= kShowsAlpha) continue;
                const auto c = colourAt(x, y);
                bool differs = false;
                for (int k = 0; k < 3; ++k) differs = differs || std::abs(c[k] - bodyColour[k]) > kDetailDifference;
                detail[static_cast<size_t>(y - src.top) * w + (x - src.left)] = differs;
            }
    }
    return m_details.emplace(key, std::move(detail)).first->second;
}

void LayoutRecorder::AddRowPicture(const kivPictureDraw& draw, const kivRect& shown) {
    SDL_Surface* source = SourceOf(draw);
    if (!source) return;
    const std::vector<uint8_t>& detail = DetailOf(draw, source);
    const kivRect& e = draw.extent;
    const kivRect& src = draw.source;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    const int ew = e.right - e.left, eh = e.bottom - e.top;
    RowPicture p{draw.surface->GetName(), shown, {}};
    p.detail.assign(static_cast<size_t>(Area(shown)), 0);
    bool any = false;
    for (int y = shown.top; y < shown.bottom; ++y)
        for (int x = shown.left; x < shown.right; ++x) {
            const uint8_t d = detail[static_cast<size_t>((y - e.top) * sh / eh) * sw + (x - e.left) * sw / ew];
            p.detail[static_cast<size_t>(y - shown.top) * (shown.right - shown.left) + (x - shown.left)] = d;
            any = any || d;
        }
    if (any) m_rowPictures.push_back(std::move(p));
}

// A picture drawn over a list from outside it (the plate a button stands on) hides a
// row's detail where it is opaque; a shadow cast over the list's edge does not.
void LayoutRecorder::CheckCoversRows(const kivPictureDraw& draw, const kivRect& shown) {
    SDL_Surface* source = SourceOf(draw);
    if (!source || m_rowPictures.empty()) return;
    Reading reading(source);
    if (!reading.ok()) return;
    for (const RowPicture& p : m_rowPictures) {
        const kivRect meet = Meet(p.bounds, shown);
        int covered = 0;
        for (int y = meet.top; y < meet.bottom; ++y)
            for (int x = meet.left; x < meet.right; ++x)
                covered += p.detail[static_cast<size_t>(y - p.bounds.top) * (p.bounds.right - p.bounds.left) +
                                    (x - p.bounds.left)] &&
                           DrawnAlphaAt(source, draw, x, y) >=
                               kCoversAlpha;
        if (covered >= kOverlapPixels)
            m_layout.rowsCovered.push_back("the picture " + draw.surface->GetName() + " covers " + p.name +
                                           " of a row in " + Rect(meet));
    }
}

// ---- frames -----------------------------------------------------------------------------

void LayoutRecorder::OnHold(const kivRect& frame, kivHold kind) {
    Frame f{frame, kind, 0, false, -1, kivRect{0, 0, 0, 0}};
    if ((kind == kivHold::Button || kind == kivHold::Field) && m_phase == Phase::Own) {
        // Until a face is drawn, the control is the whole of its rectangle.
        f.control = static_cast<int>(m_controls.size());
        Control c{kind == kivHold::Field ? "the field " + Rect(frame) : "the button at " + Rect(frame), frame, {}};
        c.mask.assign(static_cast<size_t>(Area(frame)), 1);
        m_controls.push_back(std::move(c));
    }
    if (kind == kivHold::Button && m_phase == Phase::Own) {
        f.button = m_layout.buttons.size();
        m_layout.buttons.push_back(ButtonSeen{});
    } else if (kind == kivHold::Button) {
        f.faced = true;  // a button of the scene under a dialog is not the dialog's
        f.kind = kivHold::Whole;
    }
    m_frames.push_back(f);
}

void LayoutRecorder::OnRelease() {
    if (m_frames.empty()) return;
    const Frame& f = m_frames.back();
    if (f.kind == kivHold::Button && f.control >= 0) {
        Control& c = m_controls[static_cast<size_t>(f.control)];
        const ButtonSeen& seen = m_layout.buttons[f.button];
        c.what = "the button " + (seen.label.empty() ? seen.face : "\"" + seen.label + "\"") + " at " + Rect(f.rect);
    }
    m_frames.pop_back();
}

// A button is where its face shows.
void LayoutRecorder::FaceControl(Control& c, const kivPictureDraw& draw, const kivRect& visible) {
    c.bounds = visible;
    c.mask.assign(static_cast<size_t>(Area(visible)), 0);
    SDL_Surface* source = SourceOf(draw);
    if (!source) {
        std::fill(c.mask.begin(), c.mask.end(), 1);
        return;
    }
    Reading reading(source);
    if (!reading.ok()) return;
    for (int y = visible.top; y < visible.bottom; ++y)
        for (int x = visible.left; x < visible.right; ++x)
            c.mask[static_cast<size_t>(y - visible.top) * (visible.right - visible.left) + (x - visible.left)] =
                DrawnAlphaAt(source, draw, x, y) > kShowsAlpha;
}

}  // namespace kivtest
