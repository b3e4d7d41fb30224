// Our blitter against SDL 1.2's SDL_BlitSurface on the same work, in one run. Each
// scene is measured twice (Ours_*, Sdl_*) and the ratios ours / SDL are printed at the
// end: below 1.0 means ours is faster.
//
// SDL 1.2 cannot scale, so its side of the scaled scenes blits sprites already shrunk
// to the drawn size: the same destination pixels, without the averaging.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "engine/kivBlitter.h"
#include "engine/kivGameState.h"
#include "engine/kivShrinkCache.h"
#include "engine/kivSpanTable.h"
#include "services/theGameFonts.h"

namespace {

// Draws the same scenes through kivBlitter and through SDL_BlitSurface onto one 1024 x 768
// software surface, so that the two times can be divided. The sprites, tile, positions, font and
// text are built once, in the Scene that TheScene() hands out, and both sides of a pair read them
// from there. Nothing clears the screen between iterations or benchmarks, so each draws over what
// the last one left. The text scenes put both sides into one function with a flag, and main runs
// the registered pairs through a reporter that compares them.
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
constexpr int kSprites = 300;
constexpr int kGlyphs = 2000;

// Pixels are 32-bit 0xAARRGGBB. Without alpha the alpha mask is 0, so SDL treats the surface as
// opaque and copies it instead of blending.
SDL_Surface* MakeSurface(int w, int h, bool alpha) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                          alpha ? 0xFF000000 : 0);
    if (alpha) SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    return s;
}

// The pitch counts bytes, so the offset is added to a byte pointer before the cast to pixels.
// Writing without a lock is allowed because these are software surfaces that are not run-length
// encoded.
Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// A soft disc: opaque centre, a fading rim and clear corners, like most game sprites.
SDL_Surface* MakeSprite(int size) {
    SDL_Surface* s = MakeSurface(size, size, true);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the disc's centre, in radii; the half pixel
            // keeps the disc symmetrical. At size 64, pixel (31, 31) gives about 0.02 and the
            // corner (0, 0) about 1.39, which is clear.
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            // The rim falls from 255 at 0.7 of the radius to 0 at its edge: at 0.85 the alpha is
            // about 127.
            const int a = d < 0.7 ? 255 : d < 1.0 ? static_cast<int>(255 * (1.0 - d) / 0.3) : 0;
            // Red and green climb by 4 a pixel and start again every 64, so the 96 and 128 pixel
            // sprites repeat the ramp. The colour is not multiplied by the alpha.
            Row(s, y)[x] = static_cast<Uint32>(a) << 24 | static_cast<Uint32>((x * 4) & 0xFF) << 16 |
                           static_cast<Uint32>((y * 4) & 0xFF) << 8 | 0x80;
        }
    return s;
}

// A grey XOR pattern: x = 5, y = 3 gives 6, the pixel 0x060606. Up to size 256 the XOR stays
// within a byte, so the multiplication copies it to all three channels without a carry.
SDL_Surface* MakeTile(int size) {
    SDL_Surface* s = MakeSurface(size, size, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) Row(s, y)[x] = static_cast<Uint32>((x ^ y) * 0x010101) & 0xFFFFFF;
    return s;
}

// The shared material of every benchmark. There is no destructor: the surfaces and the font last
// until the process ends. A benchmark that needs a sprite in another form must work on a copy.
struct Scene {
    SDL_Surface* screen = MakeSurface(kScreenW, kScreenH, false);
    SDL_Surface* tile = MakeTile(256);
    SDL_Surface* sprite64 = MakeSprite(64);
    SDL_Surface* sprite128 = MakeSprite(128);
    SDL_Surface* sprite96 = MakeSprite(96);
    std::vector<std::pair<int, int>> positions;
    kivFont* font = nullptr;
    std::string text;

    Scene() {
        SDL_FillRect(screen, nullptr, 0x404040);
        // A fixed seed gives the same positions in every run, so runs can be compared. The
        // generator relies on unsigned wrap-around, and the high bits are taken because the low
        // ones repeat after short periods. The first x is 40352 % 896 = 32.
        unsigned seed = 12345;
        for (int i = 0; i < kSprites; ++i) {
            seed = seed * 214013 + 2531011;
            // x stays within 0 to 895 and y within 0 to 639, so even the 128 pixel sprite ends
            // inside the screen and no sprite is clipped.
            const int x = static_cast<int>((seed >> 16) % (kScreenW - 128));
            seed = seed * 214013 + 2531011;
            const int y = static_cast<int>((seed >> 16) % (kScreenH - 128));
            positions.push_back({x, y});
        }
        // The shipped fonts live in data/images/ of the source tree.
        SetExeFolderOverride(KIV_BENCH_DATA_DIR);
        font = new Segoe24();
        SetExeFolderOverride("");
        const char* words = "The quick brown fox jumps over the lazy dog, 0123456789! ";
        while (static_cast<int>(text.size()) < kGlyphs) text += words;
        // The phrase has 57 characters: 36 copies make 2052, cut here to exactly 2000. GlyphRuns
        // reads 20 slices of 100 without checking the length, so the text must not be shorter.
        text.resize(kGlyphs);
    }
    kivBlitter Blitter() const { return kivBlitter(screen, kivRect{0, 0, kScreenW, kScreenH}); }
};

// Built on the first call rather than at program start, then the same object for every benchmark.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void SdlBlit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // SDL writes the clipped rectangle back into its destination argument, so each blit gets a
    // fresh one. The width and height given here are ignored; the source sets the size.
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

// Four columns by three rows of 256 pixel tiles cover the screen exactly, with no clipping.
void Ours_OpaqueTiles(benchmark::State& state) {
    Scene& s = TheScene();
    const kivBlitter b = s.Blitter();
    for (auto _ : state)
        for (int y = 0; y < kScreenH; y += 256)
            for (int x = 0; x < kScreenW; x += 256) b.BlitOpaque(s.tile, kivRect{0, 0, 256, 256}, x, y);
}
void Sdl_OpaqueTiles(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        for (int y = 0; y < kScreenH; y += 256)
            for (int x = 0; x < kScreenW; x += 256) SdlBlit(s.tile, s.screen, x, y);
}

// Our overall-alpha path (software) against SDL's per-pixel alpha blit.
void Ours_AlphaSprites(benchmark::State& state) {
    Scene& s = TheScene();
    const kivBlitter b = s.Blitter();
    for (auto _ : state)
        for (auto [x, y] : s.positions) b.Blit(s.sprite64, kivRect{0, 0, 64, 64}, x, y, 0.75f, 1.0f, false);
}
// SDL 1.2 ignores a surface-wide alpha when the pixels carry their own, so this side blends by the
// sprite's alpha alone and has no counterpart to the 0.75.
void Sdl_AlphaSprites(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        for (auto [x, y] : s.positions) SdlBlit(s.sprite64, s.screen, x, y);
}

// Sprites at full alpha: ours through the sprite's table of clear and opaque runs, SDL's
// with the sprite run-length encoded (SDL_RLEACCEL), what an SDL program would use.
void Ours_SpriteRuns(benchmark::State& state) {
    Scene& s = TheScene();
    const kivBlitter b = s.Blitter();
    // Built before the loop, so the ratio compares the drawing and leaves out the cost of the
    // table. The table describes this sprite's pixels and would no longer fit if they changed.
    const auto spans = kivSpanTable::Build(s.sprite64);
    for (auto _ : state)
        for (auto [x, y] : s.positions) b.BlitSpans(s.sprite64, *spans, kivRect{0, 0, 64, 64}, x, y);
}
void Sdl_SpriteRuns(benchmark::State& state) {
    Scene& s = TheScene();
    // A copy, because the run-length flag on the shared sprite64 would also change what the other
    // SDL scenes measure.
    SDL_Surface* rle = SDL_ConvertSurface(s.sprite64, s.sprite64->format, SDL_SWSURFACE);
    // This only asks for the encoding; SDL 1.2 does it when the surface is first blitted.
    SDL_SetAlpha(rle, SDL_SRCALPHA | SDL_RLEACCEL, 255);
    for (auto _ : state)
        for (auto [x, y] : s.positions) SdlBlit(rle, s.screen, x, y);
    SDL_FreeSurface(rle);
}

// The sprites count as loaded pictures: their shrunk copies are kept between frames.
void Ours_Scaled50(benchmark::State& state) {
    Scene& s = TheScene();
    kivShrinkCache::Get().Register(s.sprite128);
    const kivBlitter b = s.Blitter();
    for (auto _ : state)
        for (auto [x, y] : s.positions) b.Blit(s.sprite128, kivRect{0, 0, 128, 128}, x, y, 1.0f, 0.5f, false);
}
// 128 x 0.5 = 64, so the ready-made 64 pixel sprite stands for the halved one.
void Sdl_Scaled50(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        for (auto [x, y] : s.positions) SdlBlit(s.sprite64, s.screen, x, y);
}

void Ours_Scaled75(benchmark::State& state) {
    Scene& s = TheScene();
    kivShrinkCache::Get().Register(s.sprite128);
    const kivBlitter b = s.Blitter();
    for (auto _ : state)
        for (auto [x, y] : s.positions) b.Blit(s.sprite128, kivRect{0, 0, 128, 128}, x, y, 1.0f, 0.75f, false);
}
// 128 x 0.75 = 96, hence the 96 pixel sprite.
void Sdl_Scaled75(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        for (auto [x, y] : s.positions) SdlBlit(s.sprite96, s.screen, x, y);
}

// Glyphs drawn by the text path against SDL blits of the same glyph rectangles.
void GlyphRuns(const Scene& s, Uint32 colour, bool ours) {
    kivFontImpl* impl = s.font->GetImpl();
    // Fetched before the two sides part, so both timings include this call, once per pass over the
    // text.
    SDL_Surface* glyphs = impl->GetTintedSurface(colour);
    const kivBlitter b = s.Blitter();
    constexpr int kPerLine = 100;
    for (int start = 0, line = 0; start < kGlyphs; start += kPerLine, ++line) {
        // Lines are 19 pixels apart. The 20 lines reach y = 361, so the remainder changes nothing
        // yet; with more text it would wrap the lines back to the top.
        const int y = (line * 19) % (kScreenH - 19);
        if (ours) {
            // The slice has no terminator of its own, so its length is passed along.
            b.TextRun(s.font, s.text.c_str() + start, kPerLine, 0, y, false, colour);
            continue;
        }
        int pen = 0;
        for (int i = start; i < start + kPerLine; ++i) {
            kivRect r;
            // The cast keeps characters above 127 from becoming negative where char is signed.
            impl->GetGlyph(static_cast<unsigned char>(s.text[i]), &r);
            SDL_Rect from{static_cast<Sint16>(r.left), static_cast<Sint16>(r.top), static_cast<Uint16>(r.right - r.left),
                          static_cast<Uint16>(r.bottom - r.top)};
            SDL_Rect to{static_cast<Sint16>(pen), static_cast<Sint16>(y), 0, 0};
            SDL_BlitSurface(glyphs, &from, s.screen, &to);
            // The pen moves by the glyph's width alone. Whatever passes the right edge is clipped
            // by SDL.
            pen += r.right - r.left;
        }
    }
}
void Ours_Glyphs(benchmark::State& state) {
    for (auto _ : state) GlyphRuns(TheScene(), 0xFF20C0FFu, true);
}
void Sdl_Glyphs(benchmark::State& state) {
    for (auto _ : state) GlyphRuns(TheScene(), 0xFF20C0FFu, false);
}
// Half-transparent text takes our software path; SDL draws the glyphs opaque.
void Ours_GlyphsHalfAlpha(benchmark::State& state) {
    for (auto _ : state) GlyphRuns(TheScene(), 0x8020C0FFu, true);
}
void Sdl_GlyphsHalfAlpha(benchmark::State& state) {
    for (auto _ : state) GlyphRuns(TheScene(), 0x8020C0FFu, false);
}
// Text fading in, a new alpha on every frame: a page of glyphs and a one-line caption.
template <void (*kRuns)(const Scene&, Uint32, bool)>
void OursFading(benchmark::State& state) {
    // The alpha runs from 1 to 254 and back to 1 (254 % 254 + 1 = 1). It never reaches 0 or 255,
    // so no frame is fully clear or fully opaque, and each asks for another colour than the one
    // before.
    Uint32 alpha = 1;
    for (auto _ : state) {
        kRuns(TheScene(), alpha << 24 | 0x20C0FFu, true);
        alpha = alpha % 254 + 1;
    }
}
void Ours_GlyphsFading(benchmark::State& state) { OursFading<GlyphRuns>(state); }
// SDL's side keeps one opaque colour, so it is a steady baseline and not a fade.
void Sdl_GlyphsFading(benchmark::State& state) {
    for (auto _ : state) GlyphRuns(TheScene(), 0xFF20C0FFu, false);
}
// Has the same signature as GlyphRuns so that OursFading can take either as its template argument.
// Both sides start at (100, 300).
void CaptionRuns(const Scene& s, Uint32 colour, bool ours) {
    const char* caption = "The quick brown fox jumps over the lazy dog";
    kivFontImpl* impl = s.font->GetImpl();
    SDL_Surface* glyphs = impl->GetTintedSurface(colour);
    const kivBlitter b = s.Blitter();
    if (ours) {
        b.Text(s.font, caption, 100, 300, colour);
        return;
    }
    int pen = 100;
    for (const char* c = caption; *c; ++c) {
        kivRect r;
        impl->GetGlyph(static_cast<unsigned char>(*c), &r);
        SDL_Rect from{static_cast<Sint16>(r.left), static_cast<Sint16>(r.top), static_cast<Uint16>(r.right - r.left),
                      static_cast<Uint16>(r.bottom - r.top)};
        SDL_Rect to{static_cast<Sint16>(pen), 300, 0, 0};
        SDL_BlitSurface(glyphs, &from, s.screen, &to);
        pen += r.right - r.left;
    }
}
void Ours_CaptionFading(benchmark::State& state) { OursFading<CaptionRuns>(state); }
void Sdl_CaptionFading(benchmark::State& state) {
    for (auto _ : state) CaptionRuns(TheScene(), 0xFF20C0FFu, false);
}

// Benchmarks run in the order they are registered, so the two sides of a scene run one after the
// other under similar conditions. A new scene needs both its lines here.
BENCHMARK(Ours_OpaqueTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_OpaqueTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_AlphaSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_AlphaSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_SpriteRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_SpriteRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Scaled50)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_Scaled50)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Scaled75)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_Scaled75)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_Glyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_Glyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_GlyphsHalfAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_GlyphsHalfAlpha)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_GlyphsFading)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_GlyphsFading)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ours_CaptionFading)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl_CaptionFading)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The ratios are taken from wall time, not CPU time.
    kivbench::RatioReporter reporter("ratio ours / SDL (below 1.0: ours is faster)", kivbench::RatioReporter::Time::Real, 6, 2);
    return kivbench::RunWithRatios(argc, argv, reporter);
}
