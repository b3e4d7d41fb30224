#include "tests/screens/LayoutRecorder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivSurface.h"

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
    m_layout.texts.clear();
    m_layout.dialog = static_cast<bool>(under);
    m_phase = Phase::Under;
    if (under) under();
    m_phase = Phase::Own;
    own();
    m_phase = Phase::Reaching;
    CheckControls();
}

ScreenLayout LayoutRecorder::Finish() {
    if (kivDrawWatcher::Get() == this) kivDrawWatcher::Set(nullptr);
    for (std::vector<std::string>* lines :
         {&m_layout.cutShort, &m_layout.outsideFrames, &m_layout.overText, &m_layout.underControls,
          &m_layout.outsideBoxes, &m_layout.punctuationOnly, &m_layout.offScreen, &m_layout.offCentre,
          &m_layout.fieldEnds, &m_layout.rowsCovered}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
    }
    m_inks.clear();
    m_ownInks.clear();
    m_controls.clear();
    m_plates.clear();
    m_rowPictures.clear();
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
        TextSeen seen{text, whole, draw.font, FontName(draw.font), TextSeen::Plain};
        seen.centred = !m_frames.empty() && m_frames.back().kind == kivHold::Centred;
        for (auto f = m_frames.rbegin(); f != m_frames.rend(); ++f)
            if (f->kind == kivHold::Button || f->kind == kivHold::Field) {
                seen.role = f->kind == kivHold::Button ? TextSeen::ButtonLabel : TextSeen::FieldText;
                break;
            }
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

kivRect LayoutRecorder::VisibleBounds(const kivPictureDraw& draw) {
    const kivRect& src = draw.source;
    const auto key = std::make_tuple(static_cast<const void*>(draw.surface), src.left, src.top, src.right, src.bottom);
    auto found = m_visible.find(key);
    if (found == m_visible.end()) {
        kivRect b{src.right, src.bottom, src.left, src.top};
        if (SDL_Surface* s = SourceOf(draw)) {
            Reading reading(s);
            for (int y = src.top; reading.ok() && y < src.bottom; ++y)
                for (int x = src.left; x < src.right; ++x)
                    if (AlphaAt(s, x, y) > kShowsAlpha)
                        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                             std::max(b.bottom, y + 1)};
        }
        found = m_visible.emplace(key, b).first;
    }
    const kivRect& b = found->second;
    if (Empty(b)) return b;
    const kivRect& e = draw.extent;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    const int ew = e.right - e.left, eh = e.bottom - e.top;
    return kivRect{e.left + (b.left - src.left) * ew / sw, e.top + (b.top - src.top) * eh / sh,
                   e.left + ((b.right - src.left) * ew + sw - 1) / sw, e.top + ((b.bottom - src.top) * eh + sh - 1) / sh};
}

void LayoutRecorder::OnPicture(kivScreen* screen, const kivPictureDraw& draw) {
    if (m_phase == Phase::Reaching) return;
    const kivRect visible = VisibleBounds(draw);
    if (Empty(visible)) return;
    const kivRect clip = Meet(screen->GetClipRect(), kivRect{0, 0, screen->GetWidth(), screen->GetHeight()});
    const kivRect shown = Meet(visible, clip);
    if (m_phase == Phase::Own) {
        m_screenRect = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
        CheckFrames("the picture " + draw.surface->GetName(), visible, shown);
        if (!m_frames.empty() && m_frames.back().kind == kivHold::Button && !m_frames.back().faced) {
            m_layout.buttons[m_frames.back().button].face = draw.surface->GetName();
            m_frames.back().faced = true;
            FaceControl(m_controls[static_cast<size_t>(m_frames.back().control)], draw, visible);
        } else if (InnermostControl() < 0 && draw.alpha >= 0.999f &&
                   Area(visible) * kPlateShare < Area(m_screenRect)) {
            AddPlate(Plate{draw.surface->GetName(), visible, draw.surface, draw.source, draw.extent, false});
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
    Frame f{frame, kind, 0, false, -1};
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
