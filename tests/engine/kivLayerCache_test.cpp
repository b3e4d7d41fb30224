// The cached layer against drawing every call: frames of moving, reordered, rescaled,
// clipped and repainted pictures, fills, lines and text must leave the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/kivImage.h"
#include "engine/kivLayerCache.h"
#include "engine/kivLayerCacheParts.h"
#include "engine/kivMixRows.h"
#include "engine/kivPictureCache.h"
#include "engine/kivScreen.h"
#include "engine/kivSpanTable.h"
#include "tests/TestSupport.h"
#include "tests/engine/kivTestFont.h"
#include "tests/world/TestPng.h"

namespace {

constexpr kivRect kArea{16, 8, 300, 220};

class LayerCacheTest : public kivtest::TestFontFixture {
protected:
    void SetUp() override {
        TestFontFixture::SetUp();
        screen = kivScreen::Create(320, 240, "test", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
        std::filesystem::copy_file(std::string(KIV_DATA_DIR) + "/images/Segoe24.png", root + "/images/Soft.png");
    }
    void TearDown() override {
        kivScreen::DestroyInstance();
        TestFontFixture::TearDown();
    }
    std::vector<uint32_t> Area() const {
        SDL_Surface* s = screen->GetSurface();
        std::vector<uint32_t> out;
        for (int y = kArea.top; y < kArea.bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            out.insert(out.end(), row + kArea.left, row + kArea.right);
        }
        return out;
    }
    // Noise where the layer goes: the layer must not depend on what the screen held.
    void Scribble(std::mt19937& rng) {
        SDL_Surface* s = screen->GetSurface();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = rng() & 0xFFFFFF;
    }
    kivScreen* screen = nullptr;
};

// One thing drawn in a frame.
struct Sprite {
    enum Kind { Cell, Scaled, Tinted, Fill, Line, Text, Blank, Faded } kind;
    int x, y, cell, percent;
    bool centred;
    kivRect clip;
};

TEST_F(LayerCacheTest, FramesOfChangingCallsLeaveWhatDrawingEveryCallLeaves) {
    kivImageGrid cells("Soft.png", 16, 2);
    kivImage blank(24, 24, true);
    kivImage stencil("Soft.png");
    ASSERT_FALSE(cells.IsPlaceholder());
    std::mt19937 rng(7);
    auto random = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Sprite> sprites;
    for (int i = 0; i < 40; ++i)
        sprites.push_back({static_cast<Sprite::Kind>(i % 8), 10 + random(280), random(220), random(32),
                           40 + random(120), random(2) == 1, kArea});
    // Two soft things on one spot, which only swap places in the order now and then.
    sprites[0] = {Sprite::Fill, 120, 100, 0, 100, false, kArea};
    sprites[1] = {Sprite::Cell, 118, 96, 5, 100, false, kArea};

    auto drawAll = [&] {
        screen->FillRectColour(kArea, 0xFF305070u);  // the ground
        for (const Sprite& s : sprites) {
            screen->SetClipRect(s.clip.left, s.clip.top, s.clip.right, s.clip.bottom);
            switch (s.kind) {
                case Sprite::Cell: screen->DrawCell(&cells, s.x, s.y, s.cell); break;
                case Sprite::Scaled:
                    screen->DrawCellAlphaScaled(&cells, s.x, s.y, s.cell, 0.8f, s.percent, s.centred);
                    break;
                case Sprite::Tinted:  // at its own size it dims what lies under its clear pixels too
                    screen->DrawCellTinted(&cells, s.x, s.y, s.cell, 0x80FF2020u, 1.0f, s.centred ? 1.0f : 0.7f);
                    break;
                case Sprite::Fill: screen->FillRectColour({s.x, s.y, s.x + 30, s.y + 12}, 0x7F20C040u); break;
                case Sprite::Line: screen->DrawLineColour(s.x, s.y, s.x + s.percent, s.y + 25, 0xFFFFFFFFu); break;
                case Sprite::Text: screen->DrawText(s.centred ? "moved" : "still", s.x, s.y, 0xFF00FFFFu); break;
                case Sprite::Blank: screen->DrawImage(&blank, s.x, s.y); break;
                // At its own size but see-through: it dims what lies under its clear pixels too.
                case Sprite::Faded: screen->DrawCellAlphaScaled(&cells, s.x, s.y, s.cell, 0.6f, 100, false); break;
            }
        }
        screen->SetClipRect(kArea.left, kArea.top, kArea.right, kArea.bottom);
    };

    kivLayerCache layer;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const int changes = frame % 10 == 9 ? 0 : 1 + random(4);  // some frames change nothing
        if (frame % 10 == 4) std::swap(sprites[0], sprites[1]);
        auto any = [&]() -> Sprite& { return sprites[2 + random(static_cast<int>(sprites.size()) - 2)]; };
        for (int c = 0; c < changes; ++c) {
            Sprite& s = any();
            switch (random(7)) {
                case 0: s.x += random(9) - 4, s.y += random(9) - 4; break;
                case 1: std::swap(s, any()); break;  // order
                case 2: s.cell = random(32), s.percent = 40 + random(120), s.centred = !s.centred; break;
                case 3: s.clip = {kArea.left + random(100), kArea.top + random(80), kArea.right - random(100),
                                  kArea.bottom}; break;
                case 4: {  // a picture changed by hand, without telling anyone
                    SDL_Surface* p = blank.GetSdlSurface();
                    for (int i = 0; i < 24; ++i)
                        static_cast<uint32_t*>(p->pixels)[random(24 * 24)] = rng() | 0xFF000000u;
                    break;
                }
                case 5:  // a picture's alpha changed through the picture, which tells
                    cells.BlitFrom(stencil, random(200) - 100, random(40) - 20, nullptr);
                    break;
                default: s.x = 10 + random(280), s.y = random(220); break;
            }
        }
        // Now and then a call reaches past the layer: that frame is drawn directly.
        const bool outside = frame % 17 == 16;
        if (outside) sprites[3].clip = {0, 0, 320, 240}, sprites[3].x = 2;

        screen->SetClipRect(kArea.left, kArea.top, kArea.right, kArea.bottom);
        Scribble(rng);
        layer.Begin(screen, kArea);
        drawAll();
        layer.End();
        const std::vector<uint32_t> cached = Area();
        // The first frame, one drawn directly and the one after it are drawn whole; any
        // other only when drawing it all is cheaper than composing what changed.
        if (frame == 0 || outside || frame % 17 == 0) {
            EXPECT_TRUE(layer.WasDrawnWhole());
        } else if (changes == 0) {
            EXPECT_FALSE(layer.WasDrawnWhole());
        }
        if (changes == 0 && !outside && frame % 17 != 0) {
            EXPECT_EQ(layer.GetComposedPixels(), 0);
        }

        Scribble(rng);
        drawAll();
        const std::vector<uint32_t> direct = Area();
        size_t at = 0;
        while (at < direct.size() && direct[at] == cached[at]) ++at;
        ASSERT_EQ(at, direct.size()) << "first differing pixel at (" << kArea.left + at % (kArea.right - kArea.left)
                                     << ", " << kArea.top + at / (kArea.right - kArea.left) << ")";
        if (outside) sprites[3].clip = kArea;
    }
    screen->ResetClipRect();
}

// A few small changes are composed on their own; changes over most of the layer are
// composed by drawing all of it again, which costs less. Either way the pixels are those
// of drawing everything.
// Letting pictures go tells no layer cache, so the sweep must come before a frame records
// its first call; once a call waits to be drawn, a sweep is a slip in the frame's order.
// The same holds for the pictures let go past the budget.
TEST_F(LayerCacheTest, PicturesAreSweptOnlyBeforeTheFrameRecordsACall) {
    kivLayerCache layer;
    layer.Begin(screen, kArea);
    EXPECT_FALSE(kivScreen::HoldsRecordedCalls());
    kivPictureCache::Get().Sweep(1u << 30);  // nothing recorded yet: fine
    kivPictureCache::Get().LetGoOverBudget(0, 1u << 30);
    screen->FillRectColour({20, 20, 60, 60}, 0x00FF00FFu);
    EXPECT_TRUE(kivScreen::HoldsRecordedCalls());
#ifndef NDEBUG
    EXPECT_DEATH(kivPictureCache::Get().Sweep(1u << 30), "pictures swept while calls recorded this frame");
    EXPECT_DEATH(kivPictureCache::Get().LetGoOverBudget(0, 1u << 30), "pictures swept while calls recorded this frame");
#endif
    layer.End();
    EXPECT_FALSE(kivScreen::HoldsRecordedCalls());
}

TEST_F(LayerCacheTest, ChangesOverMostOfTheLayerDrawItWhole) {
    kivImageGrid cells("Soft.png", 16, 2);
    ASSERT_FALSE(cells.IsPlaceholder());
    // Every picture at `base` across, the first `moving` of them `shift` further.
    auto draw = [&](int base, int shift, int moving) {
        screen->SetClipRect(kArea.left, kArea.top, kArea.right, kArea.bottom);
        screen->FillRectColour(kArea, 0xFF305070u);
        for (int i = 0; i < 48; ++i)
            screen->DrawCell(&cells, kArea.left + base + (i % 8) * 34 + (i < moving ? shift : 0), kArea.top + (i / 8) * 34,
                             i % 32);
    };
    struct Step {
        int base, shift, moving;
        bool whole;
    };
    // The first frame; one picture moves; nothing changes; all move; nothing; two move.
    const Step steps[] = {{0, 0, 0, true}, {0, 3, 1, false}, {0, 3, 1, false},
                          {6, 0, 0, true}, {6, 0, 0, false}, {6, 2, 2, false}};
    kivLayerCache layer;
    std::mt19937 rng(5);
    for (size_t frame = 0; frame < std::size(steps); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Step& step = steps[frame];
        layer.Begin(screen, kArea);
        draw(step.base, step.shift, step.moving);
        layer.End();
        const std::vector<uint32_t> cached = Area();
        EXPECT_EQ(layer.WasDrawnWhole(), step.whole);
        if (frame == 2 || frame == 4) {
            EXPECT_EQ(layer.GetComposedPixels(), 0);  // nothing changed
        }
        if (frame == 1 || frame == 5) {
            EXPECT_LT(layer.GetComposedPixels(), (kArea.right - kArea.left) * (kArea.bottom - kArea.top) / 8);
        }
        Scribble(rng);
        draw(step.base, step.shift, step.moving);
        EXPECT_TRUE(cached == Area()) << "the layer differs from drawing everything";
    }
}

// A picture drawn over changes where a band of its rows is opaque all across (the HUD bar
// over the house) hides them: only what shows is composed again. A change over the
// picture, a call that moved from beneath it to over it, the picture itself moving or
// drawn see-through all show, and every frame is still what drawing everything leaves.
TEST_F(LayerCacheTest, AnOpaqueBandHidesTheChangesBeneathIt) {
    // 120 x 40: soft rows 0-7, opaque rows 8-31 (one clear pixel in row 20 breaks the
    // band into 8-20 and 21-32), soft rows 32-39.
    constexpr int kW = 120, kH = 40;
    std::vector<uint32_t> band(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            band[static_cast<size_t>(y) * kW + x] =
                (y < 8 || y >= 32 ? 0x80u : 255u) << 24 | static_cast<uint32_t>(x * 2 + y * 0x300 + 0x400000);
    band[20 * kW + 7] &= 0x00FFFFFFu;
    ASSERT_TRUE(kivtest::WriteFile(root + "/images/Band.png", kivtest::EncodePng(kW, kH, band)));
    kivImage bar("Band.png");
    kivImageGrid cells("Soft.png", 16, 2);
    ASSERT_FALSE(bar.IsPlaceholder());
    ASSERT_FALSE(cells.IsPlaceholder());
    const kivSpanTable* spans = bar.GetSurface()->GetSpans();
    ASSERT_NE(spans, nullptr);
    EXPECT_EQ(spans->GetOpaqueTop(), 8);
    EXPECT_EQ(spans->GetOpaqueBottom(), 20);

    // The bar at (60, 100): its opaque band covers screen rows 108-119 (the longer part
    // below the clear pixel is 21-31, one row shorter).
    const kivRect hidden{60, 108, 60 + kW, 120};
    struct Frame {
        const char* name;
        int beneathX, beneathY;  // a glyph drawn before the bar
        int overX, overY;        // one drawn after it
        bool swapped;            // the glyph beneath drawn after the bar instead
        int barX;
        float barAlpha;
        int composesInside;      // something inside the hidden band is composed again (-1: the view moved)
        int view = 0;            // the layer's origin: what is drawn stays put where it is
    };
    const Frame frames[] = {
        {"the first frame", 100, 108, 10, 10, false, 60, 1.0f, true},
        {"beneath, inside the band", 110, 108, 10, 10, false, 60, 1.0f, false},
        {"beneath, half out of it", 110, 98, 10, 10, false, 60, 1.0f, false},
        {"over it, inside the band", 110, 98, 100, 108, false, 60, 1.0f, true},
        {"nothing", 110, 98, 100, 108, false, 60, 1.0f, false},
        {"beneath moved over it", 110, 98, 100, 108, true, 60, 1.0f, true},
        {"back beneath it", 110, 98, 100, 108, false, 60, 1.0f, true},
        {"the bar moved", 110, 98, 100, 108, false, 63, 1.0f, true},
        {"the bar see-through", 110, 98, 100, 108, false, 63, 0.5f, true},
        {"beneath a see-through bar", 118, 106, 100, 108, false, 63, 0.5f, true},
        {"the bar opaque again", 118, 106, 100, 108, false, 60, 1.0f, true},
        {"beneath, inside the band again", 126, 108, 100, 108, false, 60, 1.0f, false},
        // The kept pixels move along with the view, and what each call hides with them.
        {"the view moved", 126, 108, 100, 108, false, 60, 1.0f, -1, 5},
        {"beneath its soft edge, and the view moved", 110, 125, 100, 108, false, 60, 1.0f, -1, 20},
        {"beneath, the view still", 110, 128, 100, 108, false, 60, 1.0f, false, 20},
    };
    auto draw = [&](const Frame& f) {
        const int v = f.view;
        screen->SetClipRect(kArea.left, kArea.top, kArea.right, kArea.bottom);
        screen->FillRectColour(kArea, 0xFF305070u);
        if (!f.swapped) screen->DrawCell(&cells, f.beneathX, f.beneathY - v, 3);
        screen->DrawImageAlpha(&bar, f.barX, 100 - v, f.barAlpha);
        if (f.swapped) screen->DrawCell(&cells, f.beneathX, f.beneathY - v, 3);
        screen->DrawCell(&cells, f.overX, f.overY - v, 5);
    };
    // The layer's cells wholly inside the band: what a hidden change must not bring back.
    constexpr int kCell = kivLayerCache::kCell;
    auto cellUp = [](int v, int from) { return from + (v - from + kCell - 1) / kCell * kCell; };
    auto cellDown = [](int v, int from) { return from + (v - from) / kCell * kCell; };
    ASSERT_FALSE(kivrect::Empty({cellUp(hidden.left, kArea.left), cellUp(hidden.top, kArea.top),
                                    cellDown(hidden.right, kArea.left), cellDown(hidden.bottom, kArea.top)}));
    kivLayerCache layer;
    std::mt19937 rng(3);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        layer.Begin(screen, kArea, 0, f.view);
        draw(f);
        layer.End();
        const std::vector<uint32_t> cached = Area();
        // The band's place on the screen: the layer's cells wholly inside it.
        const kivRect inside{cellUp(hidden.left, kArea.left), cellUp(hidden.top - f.view, kArea.top),
                             cellDown(hidden.right, kArea.left), cellDown(hidden.bottom - f.view, kArea.top)};
        bool touched = layer.WasDrawnWhole();
        for (const kivRect& r : layer.GetComposedRects())
            touched = touched || !kivrect::Empty(kivrect::Meet(r, inside));
        if (f.composesInside >= 0) {
            EXPECT_EQ(touched, f.composesInside == 1);
        }
        Scribble(rng);
        draw(f);
        EXPECT_TRUE(cached == Area()) << "the layer differs from drawing everything";
    }
    screen->ResetClipRect();
}

// A world layer whose camera moved keeps what is still in view: it composes only the band
// that came into view (to the cell), and the pixels are still those of drawing everything.
// A view that keeps going one way reads the kept pixels through a sliding window, and
// moves them in memory only when the window reaches its edge.
TEST_F(LayerCacheTest, AMovedViewComposesOnlyWhatCameIntoView) {
    kivImageGrid cells("Soft.png", 16, 2);
    ASSERT_FALSE(cells.IsPlaceholder());
    // Things that stay put in the world: the ground, pictures and lines.
    auto drawWorld = [&](kivPoint o) {
        screen->SetClipRect(kArea.left, kArea.top, kArea.right, kArea.bottom);
        // Tiles of many colours: pixels that moved to the wrong place show.
        for (int ty = (o.y + kArea.top) / 24 - 1; ty <= (o.y + kArea.bottom) / 24 + 1; ++ty)
            for (int tx = (o.x + kArea.left) / 24 - 1; tx <= (o.x + kArea.right) / 24 + 1; ++tx)
                screen->FillRectColour({tx * 24 - o.x, ty * 24 - o.y, tx * 24 + 24 - o.x, ty * 24 + 24 - o.y},
                                       0xFF000000u | static_cast<uint32_t>(tx * 0x9E3779B1u ^ ty * 0x85EBCA77u) >> 8);
        for (int i = 0; i < 24; ++i) {
            const int wx = 20 + (i * 53) % 280, wy = 12 + (i * 37) % 200;
            for (int repeat = -3; repeat <= 3; ++repeat)
                screen->DrawCell(&cells, wx + repeat * 290 - o.x, wy + repeat * 230 - o.y, i % 32);
        }
        screen->DrawLineColour(60 - o.x, 50 - o.y, 200 - o.x, 90 - o.y, 0xFFFFFFFFu);
    };
    const int w = kArea.right - kArea.left, h = kArea.bottom - kArea.top;
    struct Sweep {
        const char* name;
        std::vector<kivPoint> moves;
        int fewestPixelMoves, mostPixelMoves;
        // Whether all that is composed is the band: a line that crosses the view's edge is
        // composed again wherever it lies, as its clipped pixels differ.
        bool onlyTheBand;
    };
    std::vector<kivPoint> far;  // right and up past the window's edge, then back left and down
    for (int i = 0; i < 90; ++i) far.push_back({7, -4});
    for (int i = 0; i < 120; ++i) far.push_back({-9, 5});
    const Sweep sweeps[] = {
        {"to and fro", {{0, 0}, {6, 0}, {0, -5}, {-9, 4}, {3, 3}, {0, 0}}, 0, 0, true},
        // 630 pixels right: the window's 256 of room each side are crossed at least twice.
        {"far one way, then the other", far, 3, 12, false},
    };
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.name);
        kivLayerCache layer;
        std::mt19937 rng(3);
        kivPoint origin{0, 0};
        for (size_t frame = 0; frame < sweep.moves.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const kivPoint move = sweep.moves[frame];
            origin = {origin.x + move.x, origin.y + move.y};
            layer.Begin(screen, kArea, origin.x, origin.y);
            drawWorld(origin);
            layer.End();
            const std::vector<uint32_t> cached = Area();
            Scribble(rng);
            drawWorld(origin);
            ASSERT_TRUE(cached == Area()) << "the moved layer differs from drawing everything";
            if (frame == 0) continue;
            EXPECT_FALSE(layer.WasDrawnWhole());
            if (!sweep.onlyTheBand) continue;
            const int dx = std::abs(move.x), dy = std::abs(move.y);
            const int64_t band = static_cast<int64_t>(dx ? dx + kivLayerCache::kCell : 0) * h +
                                 static_cast<int64_t>(dy ? dy + kivLayerCache::kCell : 0) * w;
            EXPECT_LE(layer.GetComposedPixels(), band);
        }
        EXPECT_GE(layer.GetPixelMoves(), sweep.fewestPixelMoves);
        EXPECT_LE(layer.GetPixelMoves(), sweep.mostPixelMoves);
    }
}

// Specks put down one by one, each blending a grey into the pixel under it: a call whose
// changes are its pixels, as the rain's are. Its bytes are the specks, each y << 16 | x.
template <class F>
void ForSpecks(const uint8_t* data, uint32_t bytes, const kivRect& inside, F f) {
    for (uint32_t at = 0; at + 4 <= bytes; at += 4) {
        uint32_t p;
        std::memcpy(&p, data + at, 4);
        const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
        if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom) f(x, y, p);
    }
}
void DrawSpecks(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data, uint32_t bytes) {
    ForSpecks(data, bytes, kivrect::Meet(recorded, draw), [&](int x, int y, uint32_t) {
        uint32_t& d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch)[x];
        d = (d >> 1 & 0x7F7F7Fu) + 0x404040u;
    });
}
void SpeckPixels(const kivRect& recorded, const uint8_t* data, uint32_t bytes, std::vector<uint32_t>* out) {
    ForSpecks(data, bytes, recorded, [&](int, int, uint32_t p) { out->push_back(p); });
}
void DrawSpeckPixels(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                     uint32_t bytes) {
    ForSpecks(data, bytes, recorded, [&](int x, int y, uint32_t p) {
        if (set.Has(x, y)) DrawSpecks(target, recorded, {x, y, x + 1, y + 1}, reinterpret_cast<const uint8_t*>(&p), 4);
    });
}
int64_t SpeckCount(const uint8_t*, uint32_t bytes) { return bytes / 4; }
constexpr kivCustomDraw kSpecks = {&DrawSpecks, nullptr, nullptr, &SpeckPixels, &SpeckCount, &DrawSpeckPixels, true};

// Specks changing all over the upper part of the layer are too many to compose one by one:
// that part is composed whole, while below it only the cells of a moving picture are. So
// is a fill over that part that changes colour. A frame in which a single speck goes is
// composed pixel by pixel.
TEST_F(LayerCacheTest, ManyChangesInOnePartComposeThatPartAndNoMore) {
    kivImageGrid cells("Soft.png", 16, 2);
    ASSERT_FALSE(cells.IsPlaceholder());
    const kivRect upper{kArea.left, kArea.top, kArea.right, kArea.top + 96};
    std::mt19937 rng(11);
    std::vector<uint32_t> specks;
    auto draw = [&](int frame) {
        screen->SetClipRect(kArea.left, kArea.top, kArea.right, kArea.bottom);
        screen->FillRectColour(kArea, 0xFF305070u);
        for (int i = 0; i < 6; ++i) screen->DrawCell(&cells, kArea.left + 40 * i, kArea.top + 20 + (i % 3) * 30, i);
        screen->DrawCell(&cells, kArea.left + 10 + 4 * frame, kArea.top + 150, 3);
        screen->FillRectColour(upper, frame == 5 ? 0x80FFE0C0u : 0x80C0E0FFu);
        screen->SetClipRect(upper.left, upper.top, upper.right, upper.bottom);
        screen->DrawCustom(&kSpecks, upper, specks.data(), static_cast<uint32_t>(specks.size() * 4));
    };
    auto scatter = [&](size_t count) {
        specks.clear();
        for (size_t i = 0; i < count; ++i)
            specks.push_back(static_cast<uint32_t>(upper.top + static_cast<int>(rng() % 96)) << 16 |
                             static_cast<uint32_t>(upper.left + static_cast<int>(rng() % 284)));
    };
    kivLayerCache layer;
    const int64_t area = kivrect::Area(kArea);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Four specks clear of the pictures, then one of them goes: few pixels change.
        // Then the specks stay and the fill changes.
        const bool few = frame == 4;
        if (few)
            specks.pop_back();
        else if (frame == 3)
            specks = {static_cast<uint32_t>(upper.top + 5) << 16 | (upper.right - 3),
                      static_cast<uint32_t>(upper.top + 15) << 16 | (upper.right - 3),
                      static_cast<uint32_t>(upper.top + 25) << 16 | (upper.right - 3),
                      static_cast<uint32_t>(upper.top + 35) << 16 | (upper.right - 3)};
        else if (frame < 3)
            scatter(3000);
        layer.Begin(screen, kArea);
        draw(frame);
        layer.End();
        const std::vector<uint32_t> cached = Area();
        if (frame > 0) {
            EXPECT_FALSE(layer.WasDrawnWhole());
            // The upper part to the cell, and the moving picture's cells below it.
            EXPECT_LT(layer.GetComposedPixels(), area * 2 / 3);
            bool lower = false;
            for (const kivRect& r : layer.GetComposedRects()) {
                EXPECT_TRUE(kivrect::Inside(r, kArea));
                lower = lower || r.bottom > upper.bottom + kivLayerCache::kCell;
            }
            EXPECT_TRUE(lower) << "the moving picture below the specks was not composed";
            if (few) {
                EXPECT_GT(layer.GetLonePixels(), 0);
            } else {
                EXPECT_GE(layer.GetComposedPixels(), kivrect::Area(upper));
            }
        }
        Scribble(rng);
        draw(frame);
        EXPECT_TRUE(cached == Area()) << "the layer differs from drawing everything";
    }
    screen->ResetClipRect();
}

// Specks as the rain's streaks are: each blends the pixel under it halfway towards a light
// grey, and tells its pixels.
constexpr uint32_t kSpotGrey = 0xC0C0C0u;
constexpr uint32_t kSpotWeight = 128;
int ColourShiftOf(const SDL_Surface* s) { return (SDL_MapRGBA(s->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0; }
void BlendSpot(SDL_Surface* target, int x, int y) {
    uint32_t* pixel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x;
    const int shift = ColourShiftOf(target);
    const uint32_t d = *pixel;
    uint32_t mixed = 0;
    for (int byte = 0; byte < 24; byte += 8)
        mixed |= (((((d >> shift) >> byte) & 0xFF) * (255 - kSpotWeight) >> 8) + (((kSpotGrey >> byte) & 0xFF) * kSpotWeight >> 8))
                 << byte;
    *pixel = (d & ~(0xFFFFFFu << shift)) | mixed << shift;
}
void DrawSpotSpecks(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data,
                    uint32_t bytes) {
    ForSpecks(data, bytes, kivrect::Meet(recorded, draw), [&](int x, int y, uint32_t) { BlendSpot(target, x, y); });
}
void DrawSpotSpeckPixels(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                         uint32_t bytes) {
    ForSpecks(data, bytes, recorded, [&](int x, int y, uint32_t) {
        if (set.Has(x, y)) BlendSpot(target, x, y);
    });
}
constexpr kivCustomDraw kSpotSpecks = {&DrawSpotSpecks, nullptr, nullptr, &SpeckPixels, &SpeckCount,
                                       &DrawSpotSpeckPixels, true};
// The same specks telling their pixels as mixes too.
void SpotSpeckMixes(const SDL_Surface* target, const kivRect& recorded, const uint8_t* data, uint32_t bytes,
                    kivMixRows* out) {
    out->SetColour(kSpotGrey);
    ForSpecks(data, bytes, kivrect::Meet(recorded, {0, 0, target->w, target->h}),
              [&](int x, int y, uint32_t) { out->AddPixel(x, y, kSpotWeight); });
}
constexpr kivCustomDraw kMixedSpotSpecks = {&DrawSpotSpecks,      nullptr, nullptr, &SpeckPixels, &SpeckCount,
                                            &DrawSpotSpeckPixels, true,    nullptr, &SpotSpeckMixes};

// A shade over all it covers, each pixel worked out from itself alone (as the night is):
// its bytes are how far each colour byte is shifted down.
uint32_t Shaded(uint32_t p, int by, int shift) {
    const uint32_t colour = (p >> shift) & 0xFFFFFFu;
    const uint32_t down = ((colour >> by) & (0xFFFFFFu >> by & 0x7F7F7Fu)) | 0x000030u;
    return (p & ~(0xFFFFFFu << shift)) | down << shift;
}
int ShadeOf(const uint8_t* data, uint32_t bytes) {
    int by = 1;
    if (bytes == sizeof by) std::memcpy(&by, data, sizeof by);
    return by;
}
uint32_t* RowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
void DrawShade(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data, uint32_t bytes) {
    const kivRect r = kivrect::Meet(recorded, draw);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) RowOf(target, y)[x] = Shaded(RowOf(target, y)[x], ShadeOf(data, bytes), ColourShiftOf(target));
}
void DrawShadePixels(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                     uint32_t bytes) {
    for (size_t i = 0; i < set.count; ++i) {
        const int x = static_cast<int>(set.pixels[i] & 0xFFFF), y = static_cast<int>(set.pixels[i] >> 16);
        DrawShade(target, recorded, {x, y, x + 1, y + 1}, data, bytes);
    }
}
int g_shadesDrawnOver = 0;
void DrawShadeOver(SDL_Surface* target, const SDL_Surface* ground, const kivMixRows* between, const kivRect& recorded,
                   const kivRect& draw, const uint8_t* data, uint32_t bytes) {
    ++g_shadesDrawnOver;
    std::vector<uint32_t> row;
    for (int y = draw.top; y < draw.bottom; ++y) {
        const uint32_t* from = RowOf(const_cast<SDL_Surface*>(ground), y);
        row.assign(from, from + ground->w);
        if (between) between->Put(row.data(), y, draw.left, draw.right, ColourShiftOf(target));
        for (int x = draw.left; x < draw.right; ++x) {
            const bool shaded = x >= recorded.left && x < recorded.right && y >= recorded.top && y < recorded.bottom;
            RowOf(target, y)[x] = shaded ? Shaded(row[x], ShadeOf(data, bytes), ColourShiftOf(target)) : row[x];
        }
    }
}
constexpr kivCustomDraw kShade = {&DrawShade, nullptr, nullptr, nullptr, nullptr, &DrawShadePixels, false,
                                  &DrawShadeOver};

// A world layer and a shade over it (the world layer and the night), with specks between
// or without (a rainy night, a dry one): the shade reads the layer's pixels itself, and
// puts the specks between down on each row as it reads it when they tell their pixels as
// mixes; specks that cannot are drawn over the layer put down as it stands, and the
// shade over both. Every frame is what drawing everything leaves, with the view still,
// scrolled, the shade changed, or a picture over part of it.
TEST_F(LayerCacheTest, AShadeOverALayerReadsItsPixelsWithTheSpecksBetweenPutDownRowByRow) {
    enum Between { kNone, kMixes, kDrawnOnly };
    for (const Between between : {kNone, kMixes, kDrawnOnly}) {
        SCOPED_TRACE(between == kNone    ? "shade right over the layer"
                     : between == kMixes ? "specks that tell their mixes between"
                                         : "specks drawn as they stand between");
        const bool rain = between != kNone;
        kivImageGrid cells("Soft.png", 16, 2);
        ASSERT_FALSE(cells.IsPlaceholder());
        // A bar opaque all across that stands over part of the view, as the HUD's does:
        // what changes beneath it is not composed again, so nothing may be drawn there.
        constexpr int kBarW = 90, kBarH = 30;
        const std::vector<uint32_t> opaque(static_cast<size_t>(kBarW) * kBarH, 0xFF5A7A3Au);
        ASSERT_TRUE(kivtest::WriteFile(root + "/images/Bar.png", kivtest::EncodePng(kBarW, kBarH, opaque)));
        kivImage bar("Bar.png");
        ASSERT_FALSE(bar.IsPlaceholder());
        std::mt19937 rng(17);
        std::vector<uint32_t> specks;
        int shade = 1;
        const kivRect screenArea{0, 0, 320, 240};
        // On the cells the frame is composed in, as the house view is.
        const kivRect view{16, 8, 296, 216};
        auto draw = [&](kivLayerCache* world, kivPoint o, int frame) {
            screen->ResetClipRect();
            screen->FillRectColour(screenArea, 0xFF102030u);
            screen->SetClipRect(view.left, view.top, view.right, view.bottom);
            if (world) world->Begin(screen, view, o.x, o.y);
            for (int ty = (o.y + view.top) / 24 - 1; ty <= (o.y + view.bottom) / 24 + 1; ++ty)
                for (int tx = (o.x + view.left) / 24 - 1; tx <= (o.x + view.right) / 24 + 1; ++tx)
                    screen->FillRectColour({tx * 24 - o.x, ty * 24 - o.y, tx * 24 + 24 - o.x, ty * 24 + 24 - o.y},
                                           0xFF000000u | static_cast<uint32_t>(tx * 0x9E3779B1u ^ ty * 0x85EBCA77u) >> 8);
            screen->DrawCell(&cells, 60 + 5 * frame - o.x, 80 - o.y, 4);
            if (world) world->End();
            if (rain)
                screen->DrawCustom(between == kMixes ? &kMixedSpotSpecks : &kSpotSpecks, view, specks.data(),
                                   static_cast<uint32_t>(specks.size() * 4));
            screen->DrawCustom(&kShade, view, &shade, sizeof shade);
            screen->ResetClipRect();
            if (frame % 3 == 2) screen->DrawCell(&cells, 150, 100, 7);  // over part of the view
            screen->DrawImage(&bar, 40, 150);
        };
        kivLayerCache frame(kivLayerCache::Keeps::Screen);
        kivLayerCache world;
        kivPoint origin{0, 0};
        const kivPoint moves[] = {{0, 0}, {0, 0}, {0, 0}, {5, 0}, {-3, 4}, {0, 0}, {0, 0}, {0, 0}, {2, 2}, {0, 0}};
        for (int f = 0; f < static_cast<int>(std::size(moves)); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            origin = {origin.x + moves[f].x, origin.y + moves[f].y};
            specks.clear();
            // Too many to compose one by one; two on one pixel blend twice, in their order.
            for (int i = 0; i < 2500; ++i)
                specks.push_back(static_cast<uint32_t>(view.top + static_cast<int>(rng() % 208)) << 16 |
                                 static_cast<uint32_t>(view.left + static_cast<int>(rng() % 280)));
            specks.push_back(specks[5]);
            if (f == 6) shade = 2;
            const int before = g_shadesDrawnOver;
            frame.Begin(screen, screenArea);
            draw(&world, origin, f);
            frame.End();
            const std::vector<uint32_t> cached = Area();
            if (between == kDrawnOnly) {
                EXPECT_EQ(g_shadesDrawnOver, before) << "the shade read the layer beneath specks it cannot put down";
            } else if (f > 0) {
                EXPECT_GT(g_shadesDrawnOver, before) << "the shade did not read the layer";
            }
            if (between == kMixes)
                EXPECT_GE(frame.GetPixelsMixedOver(), 2500) << "the specks were not put down as the shade read the layer";
            else
                EXPECT_EQ(frame.GetPixelsMixedOver(), 0);
            Scribble(rng);
            draw(nullptr, origin, f);
            const std::vector<uint32_t> direct = Area();
            size_t at = 0;
            while (at < direct.size() && direct[at] == cached[at]) ++at;
            ASSERT_EQ(at, direct.size()) << "first differing pixel at (" << kArea.left + at % (kArea.right - kArea.left)
                                         << ", " << kArea.top + at / (kArea.right - kArea.left) << ")";
        }
        screen->ResetClipRect();
    }
}

}  // namespace

// A call is drawn over each rectangle it meets exactly once: drawn twice, a see-through
// picture would darken twice. Random rectangles that do not overlap (cells merged as the
// layer merges them), met by random areas, against looking at every rectangle.
TEST(RectBandsTest, AnAreaMeetsEachRectangleItSharesAPixelWithOnce) {
    std::mt19937 rng(7);
    kivlayer::RectBands bands;  // built again each round, as the layer builds its own each frame
    for (int round = 0; round < 200; ++round) {
        std::vector<kivRect> rects;
        const int cell = 8;
        for (int row = 0; row < 40; ++row)
            for (int col = 0; col < 40; ++col)
                if (rng() % 5 == 0) rects.push_back({col * cell, row * cell, (col + 1 + static_cast<int>(rng() % 3)) * cell,
                                                     (row + 1) * cell + static_cast<int>(rng() % 90)});
        // Keep those that overlap none kept before them.
        std::vector<kivRect> apart;
        for (const kivRect& r : rects) {
            bool free = true;
            for (const kivRect& a : apart) free = free && kivrect::Empty(kivrect::Meet(a, r));
            if (free) apart.push_back(r);
        }
        bands.Build(apart);
        for (int probe = 0; probe < 20; ++probe) {
            const int x = static_cast<int>(rng() % 360) - 20, y = static_cast<int>(rng() % 400) - 20;
            const int most = probe % 2 ? 120 : 12;
            const kivRect area{x, y, x + static_cast<int>(rng() % most), y + static_cast<int>(rng() % most)};
            std::vector<int> met(apart.size(), 0);
            bands.ForEachMeeting(area, [&](const kivRect& r) { ++met[static_cast<size_t>(&r - apart.data())]; });
            bool any = false, held = false;
            for (size_t i = 0; i < apart.size(); ++i) {
                const int expected = kivrect::Empty(kivrect::Meet(apart[i], area)) ? 0 : 1;
                any = any || expected;
                held = held || (expected && kivrect::Inside(area, apart[i]));
                ASSERT_EQ(met[i], expected) << "round " << round << ", rectangle " << i;
            }
            EXPECT_EQ(bands.Meets(area), any);
            EXPECT_EQ(bands.OneHolds(area), held);
        }
    }
    const std::vector<kivRect> empty;
    kivlayer::RectBands none;
    none.Build(empty);
    EXPECT_FALSE(none.Meets({0, 0, 100, 100}));
}

// The calls' keys come out as std::sort puts the pairs, equal keys in the order of their
// places, however the keys fall: spread, many the same, all in one bucket, few.
TEST(CallKeysTest, SortAsStdSortDoes) {
    std::mt19937_64 rng(11);
    struct Case {
        const char* name;
        size_t count;
        uint64_t mask;   // bits a key may have
        int distinct;    // 0: as they come; else keys drawn from this many
    };
    const Case cases[] = {
        {"spread", 600, ~0ull, 0},
        {"many the same", 600, ~0ull, 7},
        {"one bucket", 300, 0xFFFFull, 0},
        {"few", 20, ~0ull, 0},
        {"none", 0, ~0ull, 0},
    };
    std::vector<std::pair<uint64_t, int>> scratch;
    std::vector<uint32_t> counts;
    for (const Case& c : cases) {
        std::vector<uint64_t> pool;
        for (int i = 0; i < c.distinct; ++i) pool.push_back(rng() & c.mask);
        std::vector<std::pair<uint64_t, int>> keys;
        for (size_t i = 0; i < c.count; ++i)
            keys.emplace_back(c.distinct ? pool[rng() % pool.size()] : rng() & c.mask, static_cast<int>(i));
        auto expected = keys;
        std::sort(expected.begin(), expected.end());
        kivlayer::SortCallKeys(&keys, &scratch, &counts);
        EXPECT_EQ(keys, expected) << c.name;
    }
}

// The view's pixels moved in place as it scrolls, in each of the eight directions, by a
// pixel, by the glide's step, by a block and by nearly the whole width, over rows 4 KB
// apart (the screen's) and rows of other lengths, and rows whose bytes end inside a block:
// what lands is what a copy through a spare buffer lands, and nothing else changes.
TEST(MoveRowsTest, EveryDirectionLeavesWhatACopyThroughASpareBufferLeaves) {
    struct Surface {
        int pitchPixels, height;
        kivRect area;  // the part that moves
    };
    const Surface surfaces[] = {
        {1024, 14, {0, 0, 1024, 14}},    // the screen's rows, moved whole
        {1024, 14, {3, 1, 1021, 13}},    // and a part of them that starts off a block
        {1536, 10, {256, 2, 1280, 9}},   // a layer's backing surface
        {331, 9, {0, 0, 331, 9}},        // rows of an odd length
    };
    const kivPoint steps[] = {{1, 1}, {6, 3}, {16, 1}, {17, 2}, {512, 4}};
    std::vector<uint32_t> pixels, expected;
    for (const Surface& s : surfaces) {
        const int width = s.area.right - s.area.left, height = s.area.bottom - s.area.top;
        for (const kivPoint& step : steps)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy) continue;
                    const kivPoint by{dx * std::min(step.x, width - 1), dy * std::min(step.y, height - 1)};
                    pixels.resize(static_cast<size_t>(s.pitchPixels) * s.height);
                    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u);
                    expected = pixels;
                    const kivRect to = kivrect::Meet(s.area, kivrect::Moved(s.area, by));
                    const int w = to.right - to.left;
                    std::vector<uint32_t> spare;
                    for (int y = to.top; y < to.bottom; ++y)
                        for (int x = to.left; x < to.right; ++x)
                            spare.push_back(pixels[static_cast<size_t>(y - by.y) * s.pitchPixels + x - by.x]);
                    for (int y = to.top; y < to.bottom; ++y)
                        std::copy_n(&spare[static_cast<size_t>(y - to.top) * w], w,
                                    &expected[static_cast<size_t>(y) * s.pitchPixels + to.left]);
                    auto at = [&](int x, int y) {
                        return reinterpret_cast<uint8_t*>(&pixels[static_cast<size_t>(y) * s.pitchPixels + x]);
                    };
                    kivlayer::MoveRows(at(to.left - by.x, to.top - by.y), at(to.left, to.top),
                                       static_cast<ptrdiff_t>(s.pitchPixels) * 4, static_cast<size_t>(w) * 4,
                                       to.bottom - to.top);
                    const size_t wrong = std::mismatch(pixels.begin(), pixels.end(), expected.begin()).first - pixels.begin();
                    ASSERT_EQ(wrong, pixels.size())
                        << "rows of " << s.pitchPixels << " pixels, part at " << s.area.left << ", moved by (" << by.x
                        << ", " << by.y << "): pixel (" << wrong % s.pitchPixels << ", " << wrong / s.pitchPixels << ")";
                }
    }
}
