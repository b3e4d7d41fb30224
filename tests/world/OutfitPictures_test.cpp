// The store sells outfits by their pictures on the generated body-action sheets: in each
// look's row, after the villagers' poses, the clothes of that look laid out on their own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kCellW = 90, kCellH = 72, kLooks = 50;
constexpr int kOutfitColumn = 15;

// The columns of a cell that show anything, and whether anything touches its edge.
struct CellShape {
    int opaque = 0, left = kCellW, right = -1;
    bool onEdge = false;
};

CellShape ShapeOf(SDL_Surface* s, int column, int row) {
    CellShape c;
    const int x0 = column * kCellW, y0 = row * kCellH;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[(y0 + y) * (s->pitch / 4) + x0 + x], s->format, &r, &g, &b, &a);
            if (a < 40) continue;
            ++c.opaque;
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.onEdge = c.onEdge || x == 0 || y == 0 || x == kCellW - 1 || y == kCellH - 1;
        }
    return c;
}

// Every look of both sheets has its outfit: a few hundred pixels of clothes across most
// of the cell (a figure standing in a pose is narrow), whole inside it.
TEST(OutfitPictures, EveryLookSellsItsClothesLaidOutAlone) {
    for (const char* file : {"male_actions00.png", "female_actions00.png"}) {
        SCOPED_TRACE(file);
        SDL_Surface* loaded = IMG_Load((std::string(KIV_HOUSE_DATA_DIR) + "/images/" + file).c_str());
        ASSERT_NE(loaded, nullptr) << "not generated";
        SDL_Surface* s = SDL_ConvertSurface(loaded, loaded->format, SDL_SWSURFACE);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->format->BytesPerPixel, 4);
        ASSERT_GE(s->w, (kOutfitColumn + 1) * kCellW);
        ASSERT_EQ(s->h, kLooks * kCellH);
        SDL_LockSurface(s);
        for (int look = 0; look < kLooks; ++look) {
            const CellShape outfit = ShapeOf(s, kOutfitColumn, look);
            EXPECT_GT(outfit.opaque, 600) << "look " << look << ": no clothes";
            EXPECT_FALSE(outfit.onEdge) << "look " << look << ": the clothes are cut at the cell's edge";
            EXPECT_GE(outfit.right - outfit.left, 55) << "look " << look << ": not laid out across the cell";
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
}

}  // namespace
