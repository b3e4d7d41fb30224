// The generated interface pictures against the census of where the game draws them: every
// picture has its row and the row's size, clear pixels where the screen must show
// through, and plain ground of good contrast under every word the game writes over it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
        const int left = s.frameX + s.caseEdge, top = s.frameY + s.caseTop + s.caseEdge;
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

// Each set's case stands in the middle between the album's two arrows, the same way clear
// of both, and clear of the window's top.
TEST_F(InterfaceCensusTest, EveryCollectionCaseStandsBetweenTheArrowsClearOfTheTop) {
    const CensusRow* arrow = artgen::FindCensusRow("collection-all_arrowleft.png");
    ASSERT_NE(arrow, nullptr);
    const int inner = CCollectionScene::kLeftArrowX + arrow->w;  // the left arrow's right edge
    for (int set = 0; set < CCollectionScene::kSets; ++set) {
        const CollectionSetLayout& s = CCollectionScene::GetSetLayout(set);
        const CensusRow* frame = artgen::FindCensusRow(theImageTable::FindRow(s.frameImage)->file);
        ASSERT_NE(frame, nullptr);
        SCOPED_TRACE(frame->file);
        const int left = s.frameX - inner, right = CCollectionScene::kRightArrowX - (s.frameX + frame->w);
        EXPECT_GE(left, 2);
        EXPECT_LE(std::abs(left - right), 1) << "clear of the left arrow by " << left << ", of the right by " << right;
        EXPECT_GE(s.frameY + s.caseTop, 2) << "the case starts at the window's top";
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

// The goals screen draws a card in each row (rows kPanelHeight apart), and a medal hangs
// at each card's left, before the words: the card stands inside its row, and the medal
// with its ribbon stands whole on the card's face, two plain rows under the rim at least
// (a ribbon that runs into the rim looks cut at the row's top). A mark is what differs
// from the card's plain middle in the same row.
TEST_F(InterfaceCensusTest, GoalCardLayoutHoldsEachMedalWholeInsideItsRow) {
    constexpr int kCorner = 12;  // the card's rounded corner, clear of it
    for (const char* file : {"achievement_box.png", "achievement_complete_box.png"}) {
        SCOPED_TRACE(file);
        const CensusRow* card = artgen::FindCensusRow(file);
        ASSERT_NE(card, nullptr);
        EXPECT_LE(card->h, CAchievementsScene::kPanelHeight) << "the card is taller than its row";
        int wordsLeft = card->w;
        for (const CensusText& t : artgen::kCensusText)
            if (std::string(t.file) == file) wordsLeft = std::min(wordsLeft, static_cast<int>(t.x));
        const auto p = Load(file);
        ASSERT_NE(p, nullptr);
        int top = p->h, left = wordsLeft, bottom = 0;
        for (int y = 0; y < p->h; ++y) {
            const Rgba plain = p->At(p->w / 2, y);
            for (int x = kCorner; x < wordsLeft; ++x) {
                const Rgba c = p->At(x, y);
                if (std::abs(c.r - plain.r) + std::abs(c.g - plain.g) + std::abs(c.b - plain.b) <= 24) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
        }
        ASSERT_LE(top, bottom) << "no medal before the words";
        EXPECT_GE(top, 4) << "the medal's ribbon reaches the card's rim";
        EXPECT_GT(left, kCorner) << "the medal reaches the card's rounded corner";
        EXPECT_LT(bottom, p->h - 4) << "the medal reaches the card's foot";
    }
}

// The family tree's boxes are three quarters (a parent's) and under half (a child's) of
// the male body sheet's cell. A parent's portrait, with its rounded lower edge, reaches
// 70 rows down its box, and the second parent's frame starts one box height lower, 2
// above its own box; a child's portrait reaches 42 rows down, and its name stands 5
// under the box. The cell must hold all of it, and the parent's frame stay in its place,
// clear of the second parent's.
TEST_F(InterfaceCensusTest, TheFamilyTreesBoxesHoldTheirPortraitsAndTheParentsFramesStandApart) {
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
    // The frames, one over the other, keep 2 clear rows between what shows of them.
    const auto clearRow = [&](int y) {
        for (int x = 0; x < frame->w; ++x)
            if (frame->At(x, y).a >= 24) return false;
        return true;
    };
    int clearTop = 0, clearBottom = 0;
    while (clearTop < frame->h && clearRow(clearTop)) ++clearTop;
    while (clearBottom < frame->h && clearRow(frame->h - 1 - clearBottom)) ++clearBottom;
    EXPECT_GE(parent + 2 - frame->h + clearBottom + clearTop, 2) << "the parents' frames touch";
}

// The family tree's rows are drawn on the felt from its top edge down to the window's
// foot, where the list is cut: the felt runs under all of that, so no row is drawn over the
// board's frame or past it. (A jpeg: near the felt's colour is the felt.)
TEST_F(InterfaceCensusTest, TheFamilyTreesFeltRunsUnderTheListToTheWindowsFoot) {
    const auto board = Load("familytree_bg.jpg");
    ASSERT_NE(board, nullptr);
    const Rgba felt = board->At(500, 400);
    const auto nearFelt = [&](const Rgba& c) {
        return std::abs(c.r - felt.r) + std::abs(c.g - felt.g) + std::abs(c.b - felt.b) <= 24;
    };
    for (int y = 180; y < board->h; ++y)
        for (int x : {100, 500, 950}) EXPECT_TRUE(nearFelt(board->At(x, y))) << "(" << x << ", " << y << ")";
}

// The panels the census lists in a backdrop lie where the picture paints them: each side
// of each box has the panel just inside it and the ground just outside.
TEST_F(InterfaceCensusTest, EveryPanelOfABackdropLiesWhereTheCensusPutsIt) {
    for (const artgen::CensusPanel& panel : artgen::kCensusPanels) {
        SCOPED_TRACE(std::string(panel.file) + ": " + panel.what + " panel");
        const auto picture = Load(panel.file);
        ASSERT_NE(picture, nullptr);
        const int midX = panel.x + panel.w / 2, midY = panel.y + panel.h / 2;
        const int right = panel.x + panel.w, bottom = panel.y + panel.h;
        ASSERT_TRUE(panel.x >= 2 && panel.y >= 2 && right + 1 < picture->w && bottom + 1 < picture->h);
        const struct {
            const char* side;
            int inX, inY, outX, outY;
        } sides[] = {{"left", panel.x + 2, midY, panel.x - 2, midY},
                     {"top", midX, panel.y + 2, midX, panel.y - 2},
                     {"right", right - 6, midY, right + 1, midY},
                     {"bottom", midX, bottom - 8, midX, bottom + 1}};
        for (const auto& side : sides) {
            const Rgba in = picture->At(side.inX, side.inY), out = picture->At(side.outX, side.outY);
            const int change = std::max({std::abs(in.r - out.r), std::abs(in.g - out.g), std::abs(in.b - out.b)});
            EXPECT_GT(change, 40) << "no edge at the " << side.side << " side";
        }
    }
}

// Where a picture placed on the HUD's bar at (x0, y0) (of its frame from column fx, fw wide)
// has pixels of at least alpha `seen`, and for 2 pixels round them: the bar's pixels of
// anything but its plain ground there.
namespace {
int BarBesidesGroundUnder(const Picture& bar, const Picture& p, int fx, int fw, int x0, int y0, uint8_t seen) {
    constexpr int kClear = 2;
    const Rgba ground = bar.At(x0 + fw / 2, y0 + p.h / 2);
    auto near = [](Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12; };
    int other = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < fw; ++x) {
            if (p.At(fx + x, y).a < seen) continue;
            for (int dy = -kClear; dy <= kClear; ++dy)
                for (int dx = -kClear; dx <= kClear; ++dx) {
                    const int bx = x0 + x + dx, by = y0 + y + dy;
                    if (bx < 0 || by < 0 || bx >= bar.w || by >= bar.h) continue;
                    const Rgba under = bar.At(bx, by);
                    other += under.a >= 8 && !near(under, ground);
                }
        }
    return other;
}
}  // namespace

// While nobody is selected the HUD draws the "Touch to select..." plate at (4, 686), over
// the bar drawn at (0, 628): where the plate is opaque, and for 2 pixels round it, the bar
// shows its plain ground alone, so that the plate covers no field, frame or rim and keeps
// clear of them.
TEST_F(InterfaceCensusTest, TheTouchPlateLiesAloneOnTheBarsPlainGround) {
    const auto bar = Load("main_BG_ws.png");
    const auto plate = Load("touchToSelectButton.png");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(BarBesidesGroundUnder(*bar, *plate, 0, plate->w, 4, 686 - 628, 8), 0)
        << "pixels of anything but the bar's plain ground under the plate or within 2 of it";
}

// The HUD draws the Bank button at (831, 656), over the bar drawn at (0, 628): in each of the
// button's frames every drawn pixel of its sign lies on the bar's plain ground, 2 pixels
// clear of the coins drawn beside it, of the band above it and of the balance's field below.
TEST_F(InterfaceCensusTest, TheBankSignLiesAloneOnTheBarsPlainGround) {
    constexpr int kFrameWidth = 180;
    const auto bar = Load("main_BG_ws.png");
    const auto sign = Load("invisibleBankButton.png");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(sign, nullptr);
    for (int fx = 0; fx + kFrameWidth <= sign->w; fx += kFrameWidth)
        EXPECT_EQ(BarBesidesGroundUnder(*bar, *sign, fx, kFrameWidth, 831, 656 - 628, 1), 0)
            << "the frame at x " << fx << ": pixels of anything but the bar's plain ground under the sign or within 2 "
            << "of it";
}

// The Bank word's box is its capitals on the bar and in the store and 4 rows round them: in
// each of the button's frames all of it lies on the sign's flat board, none on its rim.
TEST_F(InterfaceCensusTest, TheBankWordsStandOnTheSignsBoardWithRoomRound) {
    constexpr int kFrameWidth = 180;
    const auto sign = Load("invisibleBankButton.png");
    ASSERT_NE(sign, nullptr);
    const CensusText* word = nullptr;
    for (const CensusText& t : artgen::kCensusText)
        if (std::string(t.file) == "invisibleBankButton.png") word = &t;
    ASSERT_NE(word, nullptr);
    for (int fx = 0; fx + kFrameWidth <= sign->w; fx += kFrameWidth) {
        const Rgba board = sign->At(fx + word->x + word->w / 2, word->y + word->h / 2);
        int off = 0;
        for (int y = word->y; y < word->y + word->h; ++y)
            for (int x = word->x; x < word->x + word->w; ++x) {
                const Rgba c = sign->At(fx + x, y);
                off += c.r != board.r || c.g != board.g || c.b != board.b || c.a != board.a;
            }
        EXPECT_EQ(off, 0) << "the frame at x " << fx << ": pixels of the word's box off the sign's board";
    }
}

// An icon shows the whole of what it stands for: in each of its frames nothing touches the
// picture's edges, where the screen would show it cut off flat.
TEST_F(InterfaceCensusTest, EveryIconLiesWholeInsideItsPicture) {
    constexpr uint8_t kSeen = 40;
    int icons = 0;
    for (const CensusRow& r : artgen::kCensus) {
        if (r.painter != artgen::Painter::Icon) continue;
        SCOPED_TRACE(r.file);
        const auto p = Load(r.file);
        ASSERT_NE(p, nullptr);
        for (int y0 = 0; y0 + r.h <= p->h; y0 += r.h)
            for (int x0 = 0; x0 + r.w <= p->w; x0 += r.w) {
                int edge = 0;
                for (int x = 0; x < r.w; ++x) edge += (p->At(x0 + x, y0).a >= kSeen) + (p->At(x0 + x, y0 + r.h - 1).a >= kSeen);
                for (int y = 0; y < r.h; ++y) edge += (p->At(x0, y0 + y).a >= kSeen) + (p->At(x0 + r.w - 1, y0 + y).a >= kSeen);
                EXPECT_EQ(edge, 0) << "the frame at (" << x0 << ", " << y0 << ") is cut at its edge";
            }
        ++icons;
    }
    EXPECT_GT(icons, 30);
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

// The splash's glow fades from its middle to the black corners without a step between
// neighbouring rows or columns that the eye sees as a ring: along a ray out of the glow
// clear of the name and its line (leftwards along the middle row, downwards below the
// line), the mean brightness of a band 9 pixels across moves by at most one level from
// one pixel to the next.
TEST_F(InterfaceCensusTest, TheSplashsGlowFadesWithoutAStepTheEyeSees) {
    constexpr int kHalfBand = 4;
    constexpr float kSeenStep = 1.0f;
    const auto p = Load("SPLASH_BG.JPG");
    ASSERT_NE(p, nullptr);
    const auto brightness = [&](int x, int y) {
        const Rgba c = p->At(x, y);
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    const int midX = p->w / 2, midY = static_cast<int>(p->h * 0.46f);
    struct Ray {
        const char* name;
        int from, to;  // along the ray
        bool across;   // along a row (true) or down a column
    };
    const Ray rays[] = {{"leftwards along the middle row", 0, 272, true}, {"downwards below the line", 540, p->h, false}};
    for (const Ray& ray : rays) {
        float last = 0, worst = 0;
        int at = ray.from;
        for (int i = ray.from; i < ray.to; ++i) {
            float sum = 0;
            for (int k = -kHalfBand; k <= kHalfBand; ++k) sum += ray.across ? brightness(i, midY + k) : brightness(midX + k, i);
            const float mean = sum / (2 * kHalfBand + 1);
            if (i > ray.from && std::abs(mean - last) > worst) worst = std::abs(mean - last), at = i;
            last = mean;
        }
        EXPECT_LE(worst, kSeenStep) << ray.name << ": a step of " << worst << " levels at " << at;
    }
}

// The collection's foot looks like every other page's: Done on a plate as wide as theirs,
// and nothing drawn where the status line writes while it has nothing to tell (the floor
// shows there, and the words stand on it once a piece is pointed at).
TEST_F(InterfaceCensusTest, TheCollectionsFootLayoutIsTheOtherPagesDonePlateAndNoEmptyPlate) {
    // The columns that hold a pixel of alpha 8 or more.
    const auto shown = [](const Picture& p) {
        int first = -1, last = -1;
        for (int x = 0; x < p.w; ++x)
            for (int y = 0; y < p.h; ++y)
                if (p.At(x, y).a >= 8) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair<int, int>{first, last};
    };
    const auto dash = Load("collection_dash.png");
    const auto plate = Load("main_no-comm.png");
    const auto comm = Load("collection_comm.png");
    ASSERT_NE(dash, nullptr);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(comm, nullptr);
    EXPECT_EQ(shown(*dash), shown(*plate)) << "the plate under the collection's Done";
    EXPECT_EQ(shown(*comm).first, -1) << "a plate is drawn under the empty status line";
}

// The balance ends 1 pixel left of x 1015 on the HUD's bar, 6 short of the bar's rim: it
// stands on the bar's plain ground, and nothing round it (a field, a line) runs into the
// rim or the window's edge. From the widest balance's start (a ten-digit one) to 4 pixels
// past its end, and 2 rows over and under its line, the bar shows its ground alone.
TEST_F(InterfaceCensusTest, TheHudsBalanceLayoutStandsOnTheBarsPlainGroundClearOfItsRim) {
    constexpr int kEnd = 1015, kTop = 726 - 628, kLine = 19, kWidest = 130;
    const auto bar = Load("main_BG_ws.png");
    ASSERT_NE(bar, nullptr);
    const Rgba ground = bar->At(20, kTop);  // the bar's plain corner, on the balance's rows
    int other = 0;
    for (int y = kTop - 2; y < kTop + kLine + 2; ++y)
        for (int x = kEnd - kWidest; x < kEnd + 4; ++x) {
            const Rgba c = bar->At(x, y);
            other += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) >= 12;
        }
    EXPECT_EQ(other, 0) << "pixels of anything but the bar's ground round the balance";
}
