// A batch of draws of one picture against the same draws made one call at a time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "engine/kivDrawWatcher.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivShrinkCache.h"
#include "tests/TestSupport.h"
#include "tests/world/TestPng.h"

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 120;

// Clear, opaque and partly clear pixels in about equal shares, random colours.
std::vector<uint32_t> RandomRgba(int w, int h, std::mt19937& rng) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t& p : pixels) {
        const uint32_t kind = rng() % 3;
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        p = (static_cast<uint32_t>(rng()) & 0xFFFFFFu) | a << 24;
    }
    return pixels;
}

void WriteOpaqueBmp(const std::string& path, int w, int h, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = rng() & 0xFFFFFFu;
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

void Restore(SDL_Surface* s, const std::vector<uint32_t>& pixels) {
    for (int y = 0; y < s->h; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(y) * s->w, s->w,
                    reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
}

class ScreenBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        kivShrinkCache::Get().Clear();
        root = kivtest::MakeTempFolder("kivbatch");
        mkdir((root + "/images").c_str(), 0700);
        SetExeFolderOverride(root);
        screen = kivScreen::Create(kWidth, kHeight, "batch", true, 32);
        if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
    }
    void TearDown() override {
        kivScreen::DestroyInstance();
        SetExeFolderOverride("");
        kivShrinkCache::Get().Clear();
    }
    std::string root;
    kivScreen* screen = nullptr;
};

}  // namespace

// Random batches over a loaded picture with alpha (kept shrunk copies and runs), one
// without alpha, and a blank picture drawn into (never kept): at the sizes and opacities
// the weather uses and some it does not (enlarged, zero, negative, above 1), with clips
// over the whole screen, inside it, at its edges and past it. The batch gives the bytes
// of one call per item both before the shrink cache holds any size and after.
TEST_F(ScreenBatchTest, BatchDrawsTheBytesOfOneCallPerItem) {
    std::mt19937 rng(41);
    kivtest::WriteFile(root + "/images/sprite.png", kivtest::EncodePng(13, 11, RandomRgba(13, 11, rng)));
    WriteOpaqueBmp(root + "/images/opaque.bmp", 9, 12, rng);
    kivImage sprite("sprite.png");
    kivImage opaque("opaque.bmp");
    kivImage blank(10, 10, true);
    {
        SDL_Surface* s = blank.GetSdlSurface();
        const std::vector<uint32_t> noise = RandomRgba(s->w, s->h, rng);
        for (int y = 0; y < s->h; ++y)
            std::copy_n(noise.data() + y * s->w, s->w,
                        reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
    }
    ASSERT_NE(sprite.GetSurface()->GetSpans(), nullptr);

    const int percents[] = {100, 100, 83, 66, 50, 85, 90, 95, 33, 7, 1, 0, -10, 120, 250};
    const float alphas[] = {1.0f, 1.0f, 0.8666667f, 0.7333333f, 0.6f, 0.31f, 0.02f, 0.0f, -0.5f, 1.7f};
    const kivRect clips[] = {{0, 0, kWidth, kHeight},  {30, 20, 150, 100}, {0, 0, 7, 5},
                             {kWidth - 9, kHeight - 4, kWidth, kHeight}, {-40, -40, kWidth + 40, kHeight + 40},
                             {50, 50, 50, 90}};
    SDL_Surface* target = screen->GetSurface();
    for (kivImage* image : {&sprite, &opaque, &blank}) {
        for (const kivRect& clip : clips) {
            std::vector<kivBatchItem> items(60);
            for (kivBatchItem& item : items) {
                item.x = static_cast<int>(rng() % (kWidth + 40)) - 25;
                item.y = static_cast<int>(rng() % (kHeight + 40)) - 25;
                item.percent = percents[rng() % std::size(percents)];
                item.alpha = alphas[rng() % std::size(alphas)];
                item.centred = rng() % 2 == 0;
            }
            const std::vector<uint32_t> ground = RandomRgba(kWidth, kHeight, rng);
            screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            kivShrinkCache::Get().Clear();
            kivShrinkCache::Get().Register(sprite.GetSdlSurface());
            kivShrinkCache::Get().Register(opaque.GetSdlSurface());

            Restore(target, ground);
            screen->DrawImageBatch(image, items.data(), static_cast<int>(items.size()));
            const std::vector<uint32_t> coldBatch = Pixels(target);
            Restore(target, ground);
            for (const kivBatchItem& i : items) screen->DrawImageAlphaScaled(image, i.x, i.y, i.alpha, i.percent, i.centred);
            const std::vector<uint32_t> oneByOne = Pixels(target);
            Restore(target, ground);
            screen->DrawImageBatch(image, items.data(), static_cast<int>(items.size()));
            const std::vector<uint32_t> warmBatch = Pixels(target);

            const std::string where = std::to_string(image->GetWidth()) + " clip " + std::to_string(clip.left) + "," +
                                      std::to_string(clip.top);
            if (clip.right - clip.left > 10) {
                EXPECT_NE(oneByOne, ground) << where;
            }
            EXPECT_EQ(coldBatch, oneByOne) << where;
            EXPECT_EQ(warmBatch, oneByOne) << where;
        }
    }
    screen->ResetClipRect();
}

TEST_F(ScreenBatchTest, NothingToDrawLeavesTheScreenAlone) {
    std::mt19937 rng(7);
    kivtest::WriteFile(root + "/images/sprite.png", kivtest::EncodePng(6, 6, RandomRgba(6, 6, rng)));
    kivImage sprite("sprite.png");
    SDL_Surface* target = screen->GetSurface();
    Restore(target, RandomRgba(kWidth, kHeight, rng));
    const std::vector<uint32_t> before = Pixels(target);
    const kivBatchItem item{10, 10, 100, 1.0f, false};
    screen->DrawImageBatch(nullptr, &item, 1);
    screen->DrawImageBatch(&sprite, nullptr, 1);
    screen->DrawImageBatch(&sprite, &item, 0);
    screen->DrawImageBatch(&sprite, &item, -3);
    EXPECT_EQ(Pixels(target), before);
    screen->DrawImageBatch(&sprite, &item, 1);
    EXPECT_NE(Pixels(target), before);
}

namespace {

// Hears each command's kind and draws it at once onto a surface of its own, as the frame
// tests' second surface does.
class DrawsWhatItHears : public kivDrawListener {
public:
    explicit DrawsWhatItHears(SDL_Surface* own) : m_own(own) {}
    void Hear(kivScreen&, const kivDrawCommand& c) override {
        kinds.push_back(c.kind);
        kivScreen::DrawCommand(m_own, c.clip, nullptr, c, c.data, c.bytes, c.pitch);
    }
    std::vector<kivDrawCall::Kind> kinds;

private:
    SDL_Surface* m_own;
};

class PictureExtents : public kivDrawWatcher {
public:
    void OnPicture(kivScreen*, const kivPictureDraw& draw) override { extents.push_back(draw.extent); }
    std::vector<kivRect> extents;
};

}  // namespace

// A batch is one command whether anybody listens or not: a listener hears it as the
// command the screen draws, drawing what it heard gives the screen's very pixels, and the
// screen draws the same listened to as not. The layout's tools see each item as a picture
// where it lands.
TEST_F(ScreenBatchTest, ListenersHearTheBatchTheScreenDraws) {
    std::mt19937 rng(11);
    kivtest::WriteFile(root + "/images/sprite.png", kivtest::EncodePng(24, 16, RandomRgba(24, 16, rng)));
    kivImage sprite("sprite.png");
    const kivBatchItem items[] = {{10, 10, 100, 1.0f, false}, {40, 20, 50, 0.6f, true}, {90, 60, 75, 1.0f, false}};
    SDL_Surface* target = screen->GetSurface();
    const std::vector<uint32_t> ground = RandomRgba(kWidth, kHeight, rng);
    Restore(target, ground);
    screen->DrawImageBatch(&sprite, items, 3);
    const std::vector<uint32_t> unheard = Pixels(target);
    ASSERT_NE(unheard, ground);

    Restore(target, ground);
    SDL_Surface* own = SDL_ConvertSurface(target, target->format, SDL_SWSURFACE);
    ASSERT_NE(own, nullptr);
    DrawsWhatItHears listener(own);
    PictureExtents watcher;
    listener.Listen();
    watcher.Listen();
    screen->DrawImageBatch(&sprite, items, 3);
    watcher.StopListening();
    listener.StopListening();

    EXPECT_EQ(listener.kinds, std::vector<kivDrawCall::Kind>{kivDrawCall::Kind::Batch});
    EXPECT_EQ(Pixels(target), unheard);
    EXPECT_EQ(Pixels(own), unheard);
    SDL_FreeSurface(own);
    const kivRect expected[] = {{10, 10, 34, 26}, {46, 24, 58, 32}, {90, 60, 108, 72}};
    ASSERT_EQ(watcher.extents.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(watcher.extents[i].left, expected[i].left) << i;
        EXPECT_EQ(watcher.extents[i].top, expected[i].top) << i;
        EXPECT_EQ(watcher.extents[i].right, expected[i].right) << i;
        EXPECT_EQ(watcher.extents[i].bottom, expected[i].bottom) << i;
    }
}
