#include "app/theHousePictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivImage.h"
#include "services/theImageTable.h"
#include "tests/TestSupport.h"
#include "world/CFurnitureManager.h"
#include "world/theHouseOverlay.h"
#include "tests/support/KeptState.h"

namespace {

class HousePicturesTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    // The house's pictures follow whoever is home, the overlay and the services: an earlier
    // test's villager left standing would bring its sheets along.
    static void EmptyHouse() {
        g_furnitureManager.Reset();
        kivtest::ClearHousehold();
        theHouseOverlay::Get().Clear();
        SetHouseServicePictures({});
    }
    void SetUp() override {
        kivtest::ResetImageTable();
        EmptyHouse();
        root = kivtest::MakeTempFolder("kivhousepictures");
        mkdir((root + "/images").c_str(), 0700);
        mkdir((root + "/images/Furniture").c_str(), 0700);
        SetExeFolderOverride(root);
    }
    void TearDown() override {
        EmptyHouse();
        kivtest::ResetImageTable();
        kivGameThreadQueue::Get().Drain();
        SetExeFolderOverride("");
    }
    // Real pixels under the row's file name, so that the picture is decoded, not replaced.
    void Art(int id) {
        const char* file = theImageTable::GetInstance()->GetFileName(id);
        ASSERT_NE(file, nullptr);
        kivtest::WriteFile(root + "/images/" + file,
                           kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/button3.png"));
    }
    std::string root;
};

}  // namespace

// A family loaded while pictures go to the loader thread leaves its objects' pictures
// pending; entering the house takes them at once. Of the villagers' sheets only the looks
// of those at home are taken: with nobody home, none.
TEST_F(HousePicturesTest, PreloadTakesOwnedObjectsAtOnceAndOnlyTheSheetsOfThoseAtHome) {
    const int kind = CObjectKindTable::kFirstKind + 3;
    const int objectImage = CFurnitureManager::GetKind(kind).image;
    constexpr int kSittingSheet = 495;
    Art(objectImage);
    Art(kSittingSheet);
    theImageTable::SetDecodeLater(true);
    theImageTable* images = theImageTable::GetInstance();
    ASSERT_TRUE(g_furnitureManager.AddObject(kind));
    images->GetImageGrid(objectImage);
    images->GetImageGrid(kSittingSheet);
    EXPECT_FALSE(images->IsReady(objectImage));
    EXPECT_FALSE(images->IsReady(kSittingSheet));
    PreloadHousePictures();
    EXPECT_TRUE(images->IsReady(objectImage));
    EXPECT_FALSE(images->IsReady(kSittingSheet));
    EXPECT_TRUE(theImageTable::IsDecodingLater());
}
