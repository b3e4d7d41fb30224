#include "engine/kivSpanTable.h"

#include <algorithm>

#include "engine/kivBlendKernels.h"

namespace {

constexpr int kShortRun = 8;
constexpr int kPrefetchRows = 2;

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* s) : m_s(s), m_locked(s && SDL_LockSurface(s) == 0) {}
    ~SurfaceLock() {
        if (m_locked) SDL_UnlockSurface(m_s);
    }
    bool Ok() const { return m_locked || !m_s; }
private:
    SDL_Surface* m_s;
    bool m_locked;
};

}  // namespace

std::unique_ptr<kivSpanTable> kivSpanTable::Build(SDL_Surface* surface) {
    if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) return nullptr;
    if (surface->format->Amask != 0xFF000000u) return nullptr;
    if (surface->w > 0xFFFF) return nullptr;  // run starts are kept in 16 bits
    SurfaceLock lock(surface);
    if (!lock.Ok() || !surface->pixels) return nullptr;
    auto table = std::unique_ptr<kivSpanTable>(new kivSpanTable());
    table->m_width = surface->w;
    table->m_height = surface->h;
    table->m_rowStart.reserve(static_cast<size_t>(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        table->m_rowStart.push_back(static_cast<uint32_t>(table->m_runs.size()));
        const uint32_t* row = Row(surface, y);
        int x = 0;
        while (x < surface->w) {
            const uint32_t alpha = row[x] >> 24;
            const Kind kind = alpha == 0 ? kClear : alpha == 255 ? kOpaque : kPartial;
            int end = x + 1;
            while (end < surface->w && end - x < kLongestRun) {
                const uint32_t a = row[end] >> 24;
                if ((a == 0 ? kClear : a == 255 ? kOpaque : kPartial) != kind) break;
                ++end;
            }
            table->m_runs.push_back(static_cast<uint16_t>((end - x) << kKindBits | kind));
            table->m_runStart.push_back(static_cast<uint16_t>(x));
            x = end;
        }
    }
    table->m_rowStart.push_back(static_cast<uint32_t>(table->m_runs.size()));
    return table;
}

bool kivSpanTable::CanDraw(const SDL_Surface* source, const SDL_Surface* target) {
    if (!source || !target) return false;
    const SDL_PixelFormat* s = source->format;
    const SDL_PixelFormat* t = target->format;
    if (s->BytesPerPixel != 4 || t->BytesPerPixel != 4) return false;
    if (s->Amask != 0xFF000000u || t->Amask != 0) return false;
    if ((source->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL)) != SDL_SRCALPHA) return false;
    if ((target->flags & SDL_RLEACCEL) != 0) return false;
    return s->Rmask == t->Rmask && s->Gmask == t->Gmask && s->Bmask == t->Bmask &&
           (t->Rmask | t->Gmask | t->Bmask) == 0x00FFFFFFu;
}

// A cell of a wide sheet starts far into its rows: the first run it needs is looked up
// by the runs' start columns rather than walked to.
template <typename F>
void kivSpanTable::ForRuns(int row, int left, int right, F f) const {
    const uint16_t* starts = m_runStart.data();
    const uint32_t last = m_rowStart[row + 1];
    uint32_t i = static_cast<uint32_t>(std::upper_bound(starts + m_rowStart[row], starts + last, left) - starts);
    if (i > m_rowStart[row]) --i;
    for (; i < last && starts[i] < right; ++i) {
        const int col = starts[i];
        const int length = m_runs[i] >> kKindBits;
        const int kind = m_runs[i] & ((1 << kKindBits) - 1);
        const int from = std::max(col, left), to = std::min(col + length, right);
        if (from < to && kind != kClear) f(from, to, kind);
    }
}

void kivSpanTable::Blit(SDL_Surface* source, const kivRect& rect, SDL_Surface* target, int x, int y) const {
    if (source->w != m_width || source->h != m_height) return;
    const kivRowBlend copy{0, 24, 255, false, false, false, true};
    const auto& kernels = kivActiveBlendKernels();
    SurfaceLock lockTarget(target);
    SurfaceLock lockSource(source != target ? source : nullptr);
    // The clip in locals: the pixel writes below could otherwise alias it for the compiler.
    const int left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
    for (int row = top; row < bottom; ++row) {
        const uint32_t* s = Row(source, row);
        uint32_t* d = Row(target, y + row - top) + (x - left);
        // Rows of a sheet lie a whole sheet's width apart, so each one starts cold: ask for
        // the rows two ahead while this one is drawn.
        if (row + kPrefetchRows < bottom) {
            const uint8_t* sAhead = reinterpret_cast<const uint8_t*>(Row(source, row + kPrefetchRows) + left);
            const uint8_t* dAhead = reinterpret_cast<const uint8_t*>(Row(target, y + row + kPrefetchRows - top) + x);
            for (int b = 0; b < (right - left) * 4; b += 64) {
                __builtin_prefetch(sAhead + b);
                __builtin_prefetch(dAhead + b, 1);
            }
        }
        // Most runs are a few pixels (a soft edge, a thin opaque part): they are done here,
        // as the kernels would do them, without the cost of a call.
        ForRuns(row, left, right, [&](int from, int to, int kind) {
            const int n = to - from;
            uint32_t* dp = d + from;
            const uint32_t* sp = s + from;
            if (kind == kOpaque) {
                if (n >= kShortRun)
                    kernels.blendRow(dp, sp, n, copy);
                else
                    for (int k = 0; k < n; ++k) dp[k] = (dp[k] & 0xFF000000u) | (sp[k] & 0x00FFFFFFu);
            } else if (n >= kShortRun) {
                kernels.overRow(dp, sp, n);
            } else {
                for (int k = 0; k < n; ++k) dp[k] = kivOverPixel(dp[k], sp[k]);
            }
        });
    }
}

kivRect kivSpanTable::InkBounds(const kivRect& rect) const {
    const int left = std::clamp(rect.left, 0, m_width), right = std::clamp(rect.right, left, m_width);
    const int top = std::clamp(rect.top, 0, m_height), bottom = std::clamp(rect.bottom, top, m_height);
    // Sheets are far below 65,536 pixels a side, so the four edges fit one key.
    const uint64_t key = static_cast<uint64_t>(left) | static_cast<uint64_t>(top) << 16 |
                         static_cast<uint64_t>(right) << 32 | static_cast<uint64_t>(bottom) << 48;
    const bool keyed = m_width <= 0xFFFF && m_height <= 0xFFFF;
    if (keyed) {
        const auto found = m_ink.find(key);
        if (found != m_ink.end()) return found->second;
    }
    kivRect ink{right, bottom, left, top};
    for (int row = top; row < bottom; ++row)
        ForRuns(row, left, right, [&](int from, int to, int) {
            ink.left = std::min(ink.left, from);
            ink.right = std::max(ink.right, to);
            ink.top = std::min(ink.top, row);
            ink.bottom = row + 1;
        });
    if (ink.right <= ink.left || ink.bottom <= ink.top) ink = {left, top, left, top};
    if (keyed) m_ink.emplace(key, ink);
    return ink;
}
