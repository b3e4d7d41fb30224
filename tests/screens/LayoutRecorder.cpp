#include "tests/screens/LayoutRecorder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/kivBlitter.h"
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

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    if (s->format->Amask == 0) return 255;
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return static_cast<uint8_t>((pixel & s->format->Amask) >> s->format->Ashift);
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

void LayoutRecorder::Record(const std::function<void()>& under, const std::function<void()>& own) {
    kivDrawWatcher::Set(this);
    m_inks.clear();
    m_layout.dialog = static_cast<bool>(under);
    m_phase = Phase::Under;
    if (under) under();
    m_phase = Phase::Own;
    own();
    m_phase = Phase::Reaching;
}

ScreenLayout LayoutRecorder::Finish() {
    if (kivDrawWatcher::Get() == this) kivDrawWatcher::Set(nullptr);
    for (std::vector<std::string>* lines : {&m_layout.cutShort, &m_layout.outsideFrames, &m_layout.overText}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
    }
    m_inks.clear();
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
    const kivRect clip = Meet(screen->GetClipRect(), kivRect{0, 0, screen->GetWidth(), screen->GetHeight()});
    const kivRect shown = Meet(whole, clip);
    if (m_phase == Phase::Own) {
        CheckCut(text, whole, clip);
        CheckFrames(Quoted(text), whole, shown);
        if (!m_frames.empty() && m_frames.back().kind == kivHold::Button)
            m_layout.buttons[m_frames.back().button].label += text;
    }
    if (Empty(shown)) return;
    Ink mark{text, shown, {}, m_phase == Phase::Own};
    const int w = whole.right - whole.left;
    for (int py = shown.top; py < shown.bottom; ++py)
        for (int px = shown.left; px < shown.right; ++px)
            mark.shown.push_back(ink[static_cast<size_t>(py - whole.top) * w + (px - whole.left)]);
    CheckOver(mark);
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

void LayoutRecorder::CheckFrames(const std::string& what, const kivRect& whole, const kivRect& shown) {
    for (const Frame& f : m_frames) {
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
        CheckFrames("the picture " + draw.surface->GetName(), visible, shown);
        if (!m_frames.empty() && m_frames.back().kind == kivHold::Button && !m_frames.back().faced) {
            m_layout.buttons[m_frames.back().button].face = draw.surface->GetName();
            m_frames.back().faced = true;
        }
    }
    SDL_Surface* source = SourceOf(draw);
    if (!source || draw.tinted || draw.alpha < 0.999f || Empty(shown)) return;
    Reading reading(source);
    if (!reading.ok()) return;
    const kivRect& e = draw.extent;
    const kivRect& src = draw.source;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    const int ew = e.right - e.left, eh = e.bottom - e.top;
    Cover(shown, [&](int x, int y) {
        return AlphaAt(source, src.left + (x - e.left) * sw / ew, src.top + (y - e.top) * sh / eh) >= kCoversAlpha;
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

// ---- frames -----------------------------------------------------------------------------

void LayoutRecorder::OnHold(const kivRect& frame, kivHold kind) {
    Frame f{frame, kind, 0, false};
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
    if (!m_frames.empty()) m_frames.pop_back();
}

}  // namespace kivtest
