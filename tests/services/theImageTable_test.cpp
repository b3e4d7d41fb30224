#include "services/theImageTable.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

#include <map>
#include <set>
#include <string>

#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivImage.h"
#include "engine/kivImageLoader.h"
#include "engine/kivScreen.h"
#include "tests/TestSupport.h"

namespace {

// No art exists in the test folder, so every picture is the 100 x 100 placeholder:
// black for jpg rows, transparent for png rows.
class ImageTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        theImageTable::DestroyInstance();  // pictures and counts other suites left behind
        root = kivtest::MakeTempFolder("kivtable");
        mkdir((root + "/images").c_str(), 0700);
        SetExeFolderOverride(root);
    }
    void TearDown() override {
        theImageTable::DestroyInstance();
        kivGameThreadQueue::Get().Drain();
        SetExeFolderOverride("");
    }
    theImageTable* Table() { return theImageTable::GetInstance(); }
    // A real picture (60 x 10, opaque in places) under a row's file name.
    void Art(const char* file) {
        const std::string path = root + "/images/" + file;
        mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
        kivtest::WriteFile(path, kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/button3.png"));
    }
    std::string root;
};

int IndexOf(const theImageTableRow* row) { return static_cast<int>(row - &theImageTable::GetRow(0)); }

}  // namespace

TEST_F(ImageTableTest, RowsResolveByIdWithGapsAndOneDuplicate) {
    const std::set<int> gaps = {42, 61, 83, 321, 322};
    for (int id = 0; id < 553; ++id) {
        const theImageTableRow* row = theImageTable::FindRow(id);
        EXPECT_EQ(row == nullptr, gaps.count(id) == 1) << id;
        if (row) {
            EXPECT_EQ(row->id, static_cast<uint32_t>(id));
        }
    }
    EXPECT_EQ(Table()->GetImage(42), nullptr);
    EXPECT_EQ(Table()->GetFileName(553), nullptr);
    EXPECT_STREQ(Table()->GetFileName(0), "No Graphic");
    // Id 85 sits in two rows; the first wins.
    std::vector<int> rows85;
    for (int i = 0; i < theImageTable::kRowCount; ++i)
        if (theImageTable::GetRow(i).id == 85) rows85.push_back(i);
    ASSERT_EQ(rows85.size(), 2u);
    EXPECT_EQ(IndexOf(theImageTable::FindRow(85)), rows85[0]);
    for (int i = theImageTable::kRowCount - 4; i < theImageTable::kRowCount; ++i) {
        EXPECT_EQ(theImageTable::GetRow(i).id, 0u);
        EXPECT_EQ(theImageTable::GetRow(i).file, nullptr);
    }
}

TEST_F(ImageTableTest, RowsCarryTheirLayout) {
    struct Case {
        int id;
        const char* file;
        int columns, rows;
        const char* extension;
        int fileColumns, fileRows;
    };
    const Case cases[] = {
        {7, "pet_grid.png", 76, 14, nullptr, 0, 0},
        {21, "bigheads", 12, 50, ".png", 2, 1},
        {492, "female_heads", 24, 50, ".png", 2, 1},
        {496, "male_heads", 24, 50, ".png", 2, 1},
        {497, "male_bodies00.png", 32, 50, nullptr, 0, 0},
        {129, "Furniture/TVFlatScreenStd.png", 2, 0, nullptr, 0, 0},
        {291, "OrangeDlgTileGrid.png", 9, 1, nullptr, 0, 0},
        {292, "OrangeDlgTileGrid.png", 9, 1, nullptr, 0, 0},
        {293, "dlgemailgrid.png", 9, 1, nullptr, 0, 0},
        {302, "StatusBarSliceB.png", 0, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const theImageTableRow* row = theImageTable::FindRow(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_STREQ(row->file, c.file);
        EXPECT_EQ(row->columns, c.columns) << c.id;
        EXPECT_EQ(row->rows, c.rows) << c.id;
        if (c.extension) {
            EXPECT_STREQ(row->extension, c.extension);
        }
        EXPECT_EQ(row->fileColumns, c.fileColumns) << c.id;
        EXPECT_EQ(row->fileRows, c.fileRows) << c.id;
        EXPECT_EQ(row->flags, 0u) << c.id;
    }
}

// The art generators draw every row in its layout: the table keeps the census of plain
// images, frame strips by their frame count and grids by their cells.
TEST_F(ImageTableTest, RowsFollowTheCensusOfLayouts) {
    std::map<std::string, int> census;
    int plain = 0, strips = 0, grids = 0;
    for (int i = 0; i < theImageTable::kRowCount; ++i) {
        const theImageTableRow& r = theImageTable::GetRow(i);
        if (r.columns == 0 && r.rows == 0) {
            ++plain;
        } else if (r.rows == 0) {
            ++strips;
            ++census["strip of " + std::to_string(r.columns)];
        } else {
            ++grids;
            ++census[std::to_string(r.columns) + "x" + std::to_string(r.rows)];
        }
    }
    EXPECT_EQ(plain, 129);
    EXPECT_EQ(strips, 202);
    EXPECT_EQ(grids, 222);
    const std::map<std::string, int> expected = {
        {"strip of 2", 164}, {"strip of 4", 18}, {"strip of 3", 16}, {"strip of 1", 4}, {"1x1", 123},
        {"10x1", 22},        {"12x1", 11},       {"9x1", 7},         {"2x1", 7},
    };
    for (const auto& [layout, count] : expected) EXPECT_EQ(census[layout], count) << layout;
    EXPECT_EQ(census["32x50"], 6);  // the largest sheets: the villagers' bodies
}

TEST_F(ImageTableTest, EveryHandedOutPointerCountsAndForcedReleaseSparesOtherHolders) {
    kivImage* strip = Table()->GetImage(129);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Table()->GetImageStrip(129), strip);
    EXPECT_EQ(Table()->GetImageGrid(129), strip);  // a strip handed out as a grid counts too
    EXPECT_EQ(Table()->GetReferenceCount(129), 3);
    EXPECT_EQ(Table()->GetImageStrip(302), nullptr);  // a plain row has no strip
    EXPECT_EQ(Table()->GetImageGrid(302), nullptr);

    Table()->ReleaseImage(129, false);
    EXPECT_EQ(Table()->GetReferenceCount(129), 2);
    EXPECT_TRUE(Table()->IsLoaded(129));
    Table()->ReleaseImage(129, true);  // two holders remain
    EXPECT_TRUE(Table()->IsLoaded(129));
    Table()->ReleaseImage(129, false);
    Table()->ReleaseImage(129, false);
    EXPECT_EQ(Table()->GetReferenceCount(129), 0);
    EXPECT_TRUE(Table()->IsLoaded(129));  // no row asks to be freed at zero
    Table()->ReleaseImage(129, false);
    EXPECT_EQ(Table()->GetReferenceCount(129), 0);
    Table()->ReleaseImage(129, true);  // nobody holds it: a forced release frees it
    EXPECT_FALSE(Table()->IsLoaded(129));

    kivImage* first = Table()->GetImage(302);
    kivImage* second = Table()->GetImage(302);
    EXPECT_EQ(first, second);
    Table()->ReleaseImage(302, true);
    EXPECT_EQ(first->GetWidth(), 100);  // still held by the second holder
    Table()->ReleaseImage(302, true);
    EXPECT_FALSE(Table()->IsLoaded(302));
}

TEST_F(ImageTableTest, DialogFramesAndColours) {
    EXPECT_EQ(Table()->GetDialogTileGrid(1), Table()->GetImageGrid(293));
    EXPECT_EQ(Table()->GetDialogTileGrid(2), Table()->GetImageGrid(291));
    EXPECT_EQ(Table()->GetDialogTileGrid(0), Table()->GetImageGrid(292));
    EXPECT_EQ(Table()->GetDialogTileGrid(1)->GetColumns(), 9);
    uint32_t colour = 0;
    theImageTable::GetDialogColour(&colour, 1);
    EXPECT_EQ(colour, 0xFF804C05u);  // (5, 76, 128, 255)
    theImageTable::GetDialogColour(&colour, 0);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
}

TEST_F(ImageTableTest, DrawingByIdAddsNoReferences) {
    kivScreen* screen = kivScreen::Create(320, 240, "test", true, 32);
    if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
    SDL_Surface* s = screen->GetSurface();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    // Counts outlive the table (earlier holders in the process may still hold some).
    std::map<int, int> before;
    for (int id : {209, 210, 7, 129}) before[id] = Table()->GetReferenceCount(id);
    for (int i = 0; i < 1000; ++i) Table()->DrawImage(209, 0, 0, 1.0f, 100);
    Table()->DrawImageCentred(210, 160, 120);  // the visible placeholder, 100 x 100
    Table()->DrawImageFrame(7, 3, 0, 0, 0.5f, 50);
    Table()->DrawImage(129, 0, 0, 1.0f, 100);
    for (int id : {209, 210, 7, 129}) {
        EXPECT_EQ(Table()->GetReferenceCount(id), before[id]) << id;
        EXPECT_TRUE(Table()->IsLoaded(id)) << id;
    }
    auto rgb = [&](int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(rgb(115, 75), 0xFF00FFu);  // its first checker square
    EXPECT_EQ(rgb(125, 75), 0x404040u);
    EXPECT_EQ(rgb(109, 120), 0xFFFFFFu);
    EXPECT_EQ(rgb(210, 120), 0xFFFFFFu);
    kivScreen::DestroyInstance();
}

// A Get reads only a picture's size. During play a picture drawn for the first time is
// pending: it draws nothing, and is drawn from the frame after the loader's hand-back.
// Preload, and drawing outside play (loading, menus, tools), give the pixels at once,
// pending or not.
TEST_F(ImageTableTest, FirstUsesDuringPlayArriveAfterTheHandBackAndPreloadIsImmediate) {
    kivScreen* screen = kivScreen::Create(120, 60, "test", true, 32);
    if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
    SDL_Surface* s = screen->GetSurface();
    auto clear = [&] { SDL_FillRect(s, nullptr, 0); };
    auto drawnPixels = [&] {
        int drawn = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                drawn += (reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF) != 0;
        return drawn;
    };
    Art("decorModeTab.png");               // 6: plain
    Art("Furniture/TVFlatScreenStd.png");  // 129: strip of 2
    Art("StorageCube.png");                // 5: plain
    Art("fbtn_left.png");                  // 3: plain
    EXPECT_FALSE(theImageTable::IsDecodingLater());
    theImageTable::SetDecodeLater(true);

    kivImage* tab = Table()->GetImage(6);
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(Table()->IsReady(6));
    EXPECT_EQ(tab->GetWidth(), 60);
    kivImageStrip* tv = Table()->GetImageStrip(129);
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->GetCellWidth(), 30);
    clear();
    Table()->DrawImage(6, 0, 0, 1.0f, 100);
    Table()->DrawImageFrame(129, 1, 0, 20, 1.0f, 100);
    EXPECT_EQ(drawnPixels(), 0);
    for (int i = 0; i < 2000 && !(Table()->IsReady(6) && Table()->IsReady(129)); ++i) {
        SDL_Delay(1);
        kivGameThreadQueue::Get().Drain();  // the end of a frame
    }
    ASSERT_TRUE(Table()->IsReady(6));
    ASSERT_TRUE(Table()->IsReady(129));
    EXPECT_EQ(Table()->GetImage(6), tab);  // the picture handed out earlier got the pixels
    Table()->DrawImage(6, 0, 0, 1.0f, 100);
    EXPECT_GT(drawnPixels(), 0);

    Table()->GetImage(5);
    EXPECT_TRUE(Table()->Preload(5));
    EXPECT_TRUE(Table()->IsReady(5));
    EXPECT_FALSE(Table()->Preload(42));
    kivImage* left = Table()->GetImage(3);
    theImageTable::SetDecodeLater(false);
    EXPECT_FALSE(left->IsReady());  // only its size was read
    clear();
    Table()->DrawImage(3, 0, 0, 1.0f, 100);
    EXPECT_TRUE(left->IsReady());  // drawn outside play: decoded in that frame
    EXPECT_GT(drawnPixels(), 0);
    EXPECT_TRUE(Table()->Preload(4));  // not met before: decoded at once
    EXPECT_TRUE(Table()->IsReady(4));
    kivScreen::DestroyInstance();
}

// The table's end joins the loader even with decodes queued, and the next table starts
// with immediate decoding again.
TEST_F(ImageTableTest, DestroyingTheTableStopsTheLoaderAndDecodingLater) {
    kivScreen* screen = kivScreen::Create(120, 60, "test", true, 32);
    if (!screen) GTEST_SKIP() << "no video: " << kivScreen::GetOpenError();
    for (const char* file : {"decorModeTab.png", "StorageCube.png", "fbtn_left.png", "fbtn_right.png"}) Art(file);
    theImageTable::SetDecodeLater(true);
    for (int id : {6, 5, 3, 4}) {
        Table()->DrawImage(id, 0, 0, 1.0f, 100);
        EXPECT_FALSE(Table()->GetImage(id)->IsReady()) << id;
    }
    theImageTable::DestroyInstance();
    EXPECT_FALSE(kivImageLoader::Get().IsRunning());
    EXPECT_EQ(kivImageLoader::Get().GetPendingCount(), 0u);
    EXPECT_FALSE(theImageTable::IsDecodingLater());
    kivGameThreadQueue::Get().Drain();
    Table()->DrawImage(6, 0, 0, 1.0f, 100);
    EXPECT_TRUE(Table()->GetImage(6)->IsReady());
    kivScreen::DestroyInstance();
}
