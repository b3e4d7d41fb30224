#include "engine/kivSpanTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/kivBlendKernels.h"
#include "engine/kivRectMaths.h"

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
    table->FindOpaqueRows();
    table->m_blocks = (surface->w + (1 << kBlockBits) - 1) >> kBlockBits;
    table->m_blockRun.reserve(static_cast<size_t>(surface->h) * table->m_blocks);
    for (int y = 0; y < surface->h; ++y) {
        uint32_t i = table->m_rowStart[y];
        for (int b = 0; b < table->m_blocks; ++b) {
            const int column = b << kBlockBits;
            while (i + 1 < table->m_rowStart[y + 1] && table->m_runStart[i + 1] <= column) ++i;
            table->m_blockRun.push_back(i);
        }
    }
    return table;
}

// A row is opaque when every run of it is; the longest unbroken band of such rows wins.
void kivSpanTable::FindOpaqueRows() {
    int start = 0;
    for (int y = 0; y <= m_height; ++y) {
        bool opaque = y < m_height && m_width > 0;
        for (uint32_t i = y < m_height ? m_rowStart[y] : 0; opaque && i < m_rowStart[y + 1]; ++i)
            opaque = (m_runs[i] & ((1 << kKindBits) - 1)) == kOpaque;
        if (opaque) continue;
        if (y - start > m_opaqueBottom - m_opaqueTop) m_opaqueTop = start, m_opaqueBottom = y;
        start = y + 1;
    }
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

// A cell of a wide sheet starts far into its rows: the first run it needs is found from
// the run its block of columns starts in, rather than walked to from the row's start.
template <typename F>
void kivSpanTable::ForRuns(int row, int left, int right, F f) const {
    if (m_blocks == 0) return;  // a surface no pixel wide
    const uint16_t* starts = m_runStart.data();
    const uint32_t last = m_rowStart[row + 1];
    const int block = std::min(left >> kBlockBits, m_blocks - 1);
    uint32_t i = m_blockRun[static_cast<size_t>(row) * m_blocks + static_cast<size_t>(std::max(block, 0))];
    while (i + 1 < last && starts[i + 1] <= left) ++i;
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

namespace {

// The rectangles asked for in a frame are mostly those of the frame before, across many
// tables: a small table of recent answers shared by all of them stays in the cache,
// where each table's own map lies cold in memory.
struct RecentInk {
    const kivSpanTable* table = nullptr;
    kivRect asked{};
    kivRect ink{};
};
constexpr size_t kRecentInk = 1024;
std::array<RecentInk, kRecentInk> g_recentInk;

size_t RecentSlot(const kivSpanTable* table, const kivRect& r) {
    uint64_t h = reinterpret_cast<uintptr_t>(table);
    for (int v : {r.left, r.top, r.right, r.bottom}) h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 54) & (kRecentInk - 1);
}

}  // namespace

kivSpanTable::~kivSpanTable() {
    // Another table may come to live at this address. One never asked is not among the
    // answers (and may go on the loader's thread).
    if (!m_asked) return;
    for (RecentInk& recent : g_recentInk)
        if (recent.table == this) recent.table = nullptr;
}

kivRect kivSpanTable::InkBounds(const kivRect& rect) const {
    RecentInk& recent = g_recentInk[RecentSlot(this, rect)];
    if (recent.table == this && kivrect::Same(recent.asked, rect)) return recent.ink;
    const int left = std::clamp(rect.left, 0, m_width), right = std::clamp(rect.right, left, m_width);
    const int top = std::clamp(rect.top, 0, m_height), bottom = std::clamp(rect.bottom, top, m_height);
    const kivRect ink = FindInk(left, top, right, bottom);
    recent = {this, rect, ink};
    m_asked = true;
    return ink;
}

kivRect kivSpanTable::FindInk(int left, int top, int right, int bottom) const {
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
    if (kivrect::Empty(ink)) ink = {left, top, left, top};
    if (keyed) m_ink.emplace(key, ink);
    return ink;
}
