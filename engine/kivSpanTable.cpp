#include "engine/kivSpanTable.h"

#include <algorithm>

#include "engine/kivBlendKernels.h"

namespace {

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

void kivSpanTable::Blit(SDL_Surface* source, const kivRect& rect, SDL_Surface* target, int x, int y) const {
    if (source->w != m_width || source->h != m_height) return;
    const kivRowBlend copy{0, 24, 255, false, false, false, true};
    const auto& kernels = kivActiveBlendKernels();
    SurfaceLock lockTarget(target);
    SurfaceLock lockSource(source != target ? source : nullptr);
    for (int row = rect.top; row < rect.bottom; ++row) {
        const uint32_t* s = Row(source, row);
        uint32_t* d = Row(target, y + row - rect.top) + (x - rect.left);
        int col = 0;
        for (uint32_t i = m_rowStart[row]; i < m_rowStart[row + 1] && col < rect.right; ++i) {
            const int length = m_runs[i] >> kKindBits;
            const int kind = m_runs[i] & ((1 << kKindBits) - 1);
            const int from = std::max(col, rect.left);
            const int to = std::min(col + length, rect.right);
            col += length;
            if (from >= to || kind == kClear) continue;
            if (kind == kOpaque) {
                kernels.blendRow(d + from, s + from, to - from, copy);
                continue;
            }
            kernels.overRow(d + from, s + from, to - from);
        }
    }
}
