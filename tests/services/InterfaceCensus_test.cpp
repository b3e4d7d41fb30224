// The generated interface pictures against the census of where the game draws them: every
// picture has its row and the row's size, clear pixels where the screen must show
// through, and plain ground of good contrast under every word the game writes over it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "screens/CAchievementsScene.h"
#include "screens/CCollectionScene.h"
#include "scripts/datagen/art/ImageOwnership.h"
#include "scripts/datagen/art/InterfaceCensus.h"
#include "services/theImageTable.h"

namespace {

using artgen::CensusRow;
using artgen::CensusText;

const std::string kImages = std::string(KIV_GAMEDATA_DIR) + "/images/";

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture file as plain RGBA rows.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Rgba At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

std::unique_ptr<Picture> Load(const std::string& file) {
    SDL_Surface* s = IMG_Load((kImages + file).c_str());
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    SDL_SetAlpha(s, 0, 255);
    SDL_BlitSurface(s, nullptr, rgba, nullptr);
    auto p = std::make_unique<Picture>();
    p->w = s->w;
    p->h = s->h;
    p->px.resize(static_cast<size_t>(p->w) * p->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < p->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < p->w; ++x) p->px[static_cast<size_t>(y) * p->w + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    return p;
}

float Luminance(Rgba c) {
    auto lin = [](uint8_t v) {
        const float s = v / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Contrast(float la, float lb) { return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f); }

const theImageTableRow* TableRowOf(const char* file) {
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (row.file && std::string(row.file) == file) return &row;
    }
    return nullptr;
}

class InterfaceCensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

}  // namespace

TEST_F(InterfaceCensusTest, EveryInterfacePictureHasOneCensusRowAndEveryRowAPicture) {
    std::set<std::string> interfaceFiles;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& row = theImageTable::GetRow(i);
        if (!row.file || !artgen::IsInterfaceRow(row.file)) continue;
        interfaceFiles.insert(row.file);
        EXPECT_NE(artgen::FindCensusRow(row.file), nullptr) << row.file << " is drawn from no census row";
    }
    for (const CensusRow& r : artgen::kCensus)
        EXPECT_EQ(interfaceFiles.count(r.file), 1u) << r.file << " is in the census but no interface row of the table";
}

TEST_F(InterfaceCensusTest, PicturesHaveTheSizeTheirScreensLayOut) {
    for (const CensusRow& r : artgen::kCensus) {
        SCOPED_TRACE(r.file);
        const theImageTableRow* row = TableRowOf(r.file);
        ASSERT_NE(row, nullptr);
        const auto p = Load(r.file);
        ASSERT_NE(p, nullptr) << "not generated";
        const int columns = row->columns >= 1 ? row->columns : 1;
        const int rows = row->rows >= 1 ? row->rows : 1;
        EXPECT_EQ(p->w, r.w * columns);
        EXPECT_EQ(p->h, r.h * rows);
    }
    for (const CensusRow& r : artgen::kNamedPictures) {
        SCOPED_TRACE(r.file);
        const auto p = Load(r.file);
        ASSERT_NE(p, nullptr) << "not generated";
        EXPECT_EQ(p->w, r.w);
        EXPECT_EQ(p->h, r.h);
    }
}

// A collection's pieces lie on their case's glass, clear of the case's edge: a piece
// whose place reaches into the edge is cut off by it.
TEST_F(InterfaceCensusTest, EveryCollectionPieceLiesOnItsCasesGlass) {
    for (int set = 0; set < CCollectionScene::kSets; ++set) {
        const CollectionSetLayout& s = CCollectionScene::GetSetLayout(set);
        const CensusRow* frame = artgen::FindCensusRow(theImageTable::FindRow(s.frameImage)->file);
        ASSERT_NE(frame, nullptr);
        const int left = s.frameX + s.caseEdge, top = s.frameY + s.caseEdge;
        const int right = s.frameX + frame->w - s.caseEdge, bottom = s.frameY + frame->h - s.caseEdge;
        for (int row = s.firstKind - 79; row < s.firstKind - 79 + 12; ++row) {
            const CollectionPiece& p = CCollectionScene::GetPiece(row);
            const CensusRow* piece = artgen::FindCensusRow(theImageTable::FindRow(p.image)->file);
            ASSERT_NE(piece, nullptr);
            EXPECT_TRUE(p.x >= left && p.y >= top && p.x + piece->w <= right && p.y + piece->h <= bottom)
                << piece->file << " at (" << p.x << ", " << p.y << ") reaches past the glass of " << frame->file
                << ", (" << left << ", " << top << ")-(" << right << ", " << bottom << ")";
        }
    }
}

// At the goals list's end the last card stands partly behind the plate under Done (the
// page draws the plate at (0, 709) over the list, the cards at x 48): what the plate hides
// of that card must be plain card face, so that no medal lies under it.
TEST_F(InterfaceCensusTest, TheLastGoalCardShowsItsMedalClearOfTheDonePlate) {
    constexpr int kPlateTop = 709, kCardX = 48;
    const CensusRow* plate = artgen::FindCensusRow("main_no-comm.png");
    ASSERT_NE(plate, nullptr);
    const int maxScroll = CAchievementsScene::kContentHeight - (CAchievementsScene::kListBottom - CAchievementsScene::kListTop);
    const int lastTop = CAchievementsScene::kListTop + 92 * CAchievementsScene::kPanelHeight - maxScroll;
    for (const char* file : {"achievement_box.png", "achievement_complete_box.png"}) {
        SCOPED_TRACE(file);
        const auto p = Load(file);
        ASSERT_NE(p, nullptr);
        const int hiddenTop = kPlateTop - lastTop, hiddenRight = plate->w - kCardX;
        ASSERT_GT(hiddenTop, 0);
        ASSERT_LT(hiddenTop, p->h);
        int marked = 0;
        // Inside the card's rim (its rounded corner spans 12 pixels), against the plain
        // face beside the words' box.
        for (int y = hiddenTop; y < p->h - 4; ++y) {
            const Rgba face = p->At(p->w / 2, y);
            for (int x = 12; x < hiddenRight; ++x) {
                const Rgba c = p->At(x, y);
                marked += std::abs(c.r - face.r) + std::abs(c.g - face.g) + std::abs(c.b - face.b) > 24;
            }
        }
        EXPECT_EQ(marked, 0) << "pixels of the card's marks lie under the plate from card row " << hiddenTop;
    }
}

// The family tree's boxes are three quarters (a parent's) and under half (a child's) of
// the male body sheet's cell. A parent's portrait, with its rounded lower edge, reaches
// 70 rows down its box, and the second parent's frame starts one box height lower, 2
// above its own box; a child's portrait reaches 42 rows down, and its name stands 5
// under the box. The cell must hold all of it, and the parent's frame stay in its place.
TEST_F(InterfaceCensusTest, TheFamilyTreesBoxesHoldTheirPortraitsAndTheParentsFramesDoNotOverlap) {
    const auto bodies = Load("male_bodies00.png");
    const auto frame = Load("familytree_parentframe.png");
    ASSERT_NE(bodies, nullptr);
    ASSERT_NE(frame, nullptr);
    const theImageTableRow* row = TableRowOf("male_bodies00.png");
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->rows, 1);
    const int cell = bodies->h / row->rows;
    const int parent = static_cast<int>(cell * 0.75), child = static_cast<int>(cell * 0.45);
    EXPECT_LE(64 + 6, parent) << "the first parent's portrait runs into the second parent's frame";
    EXPECT_LE(frame->h, parent + 2) << "the parents' frames overlap";
    EXPECT_LE(39 + 3, child + 5) << "the child's name lies over its portrait";
}

// While nobody is selected the HUD draws the "Touch to select..." plate at (4, 686), over
// the bar drawn at (0, 628): where the plate is opaque, the bar shows none of its fields,
// so that the plate covers no part of a field's face or rim.
TEST_F(InterfaceCensusTest, TheTouchPlateLiesOnNoFieldOfTheBar) {
    constexpr int kPlateX = 4, kPlateY = 686 - 628;
    const auto bar = Load("main_BG_ws.png");
    const auto plate = Load("touchToSelectButton.png");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(plate, nullptr);
    auto near = [](Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24; };
    const Rgba fieldFace{252, 248, 236, 255}, fieldRim{206, 178, 140, 255};
    int covered = 0;
    for (int y = 0; y < plate->h && kPlateY + y < bar->h; ++y)
        for (int x = 0; x < plate->w; ++x) {
            if (plate->At(x, y).a < 128) continue;
            const Rgba under = bar->At(kPlateX + x, kPlateY + y);
            covered += near(under, fieldFace) || near(under, fieldRim);
        }
    EXPECT_EQ(covered, 0) << "pixels of a field's face or rim lie under the plate";
}

// Plates and sprites drawn over a screen leave it showing round their shapes; pictures
// that fill their place leave no hole where the screen's leftovers would show. (Buttons
// that must be pressable everywhere keep a trace of alpha: clear enough.)
TEST_F(InterfaceCensusTest, ClearPixelsOnlyWhereTheScreenShowsThrough) {
    for (const CensusRow& r : artgen::kCensus) {
        SCOPED_TRACE(r.file);
        const auto p = Load(r.file);
        ASSERT_NE(p, nullptr);
        int clear = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) clear += p->At(x, y).a < 8;
        if (r.flags & artgen::kSeeThrough) EXPECT_GT(clear, 0) << "no clear pixel in its first frame";
        else EXPECT_EQ(clear, 0) << "clear pixels in a picture that fills its place";
    }
}

// Under every text the game writes: opaque ground whose middle colour reads at 4.5 : 1
// against the text's colour, and so even that no words or busy detail of its own sit
// there (the brightest and darkest tenths stay within 1.6 : 1 of each other).
TEST_F(InterfaceCensusTest, WordsTheGameWritesLandOnPlainGroundOfGoodContrast) {
    for (const CensusText& t : artgen::kCensusText) {
        SCOPED_TRACE(std::string(t.file) + ": " + t.text);
        const auto p = Load(t.file);
        ASSERT_NE(p, nullptr);
        std::vector<float> lum;
        int seeThrough = 0;
        for (int y = t.y; y < t.y + t.h; ++y)
            for (int x = t.x; x < t.x + t.w; ++x) {
                const Rgba c = p->At(x, y);
                seeThrough += c.a < 250;
                lum.push_back(Luminance(c));
            }
        EXPECT_EQ(seeThrough, 0) << "the ground under the words is not opaque";
        std::sort(lum.begin(), lum.end());
        const float low = lum[lum.size() / 10], middle = lum[lum.size() / 2], high = lum[lum.size() * 9 / 10];
        const float ink = Luminance({t.r, t.g, t.b, 255});
        EXPECT_GE(Contrast(ink, middle), 4.5f) << "ground luminance " << middle << ", ink " << ink;
        EXPECT_LE(Contrast(low, high), 1.6f) << "the ground is not plain: " << low << " .. " << high;
    }
}
