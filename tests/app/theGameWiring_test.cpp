// The composition root: after ConnectSubsystems every draw-list kind has its painter,
// every link a subsystem calls through is filled with the game's own and every part of the
// family record has its hooks; DisconnectSubsystems gives every link back empty. The
// kinds, the fields of each link struct and the parts are read from the code's own tables,
// so a seam added later is checked without touching this file. Only the few seams a
// subsystem is given one at a time (a reader, a query, a canvas) are named here by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/theGameData.h"
#include "core/theGameState.h"
#include "app/theGameWiring.h"
#include "core/theSubsystemLinks.h"
#include "core/theTipManager.h"
#include "events/CCommunityEventQueue.h"
#include "events/CIslandEvent.h"
#include "events/dialogs/theGameMenuDialog.h"
#include "screens/CScrollingStoreScene.h"
#include "screens/theMainScene.h"
#include "screens/theMenuScene.h"
#include "services/CDrawList.h"
#include "engine/kivControl.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theStatusLine.h"
#include "tests/activities/WiredWorldTestSupport.h"
#include "tests/core/AggregateFields.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CCommandInterpreter.h"
#include "villagers/CPet.h"
#include "villagers/CVillagerDrop.h"
#include "villagers/CVillagerLinks.h"
#include "world/CDayNightLight.h"
#include "world/CDecorator.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CObjectKindTable.h"
#include "world/CTiledBackground.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theBirds.h"
#include "world/theHouseOverlay.h"

namespace {

// Links that stay empty in the game: an empty one makes its subsystem call the other side
// directly, and the link is there for tests to stand in for that side.
struct DirectWhenEmpty {
    std::string_view links;
    std::string_view field;
};
constexpr DirectWhenEmpty kDirectWhenEmpty[] = {
    // links, field (what the subsystem calls when the link is empty)
    {"CPetLinks", "now"},                       // the play clock
    {"CPetLinks", "isDaytime"},                 // CDayNightLight
    {"CPetLinks", "weatherKind"},               // CWeather
    {"CPetLinks", "isItemOwned"},               // CItemCatalog
    {"CPetLinks", "villagerFeet"},              // CVillagerManager
    {"CPetLinks", "villagerAtScreenPoint"},     // CVillagerManager
    {"CPetLinks", "randomVillager"},            // CVillagerManager
    {"CPetLinks", "spotHolder"},                // the game state's spot reservations
    {"theHouseOverlayLinks", "garbage"},        // the game state's trash count
    {"theHouseOverlayLinks", "food"},           // theFoodPantry
    {"theHouseOverlayLinks", "isOwned"},        // the item catalogue's link
    {"CItemCatalogLinks", "medicineDiscount"},  // the game state's Health Plan byte
    {"CItemCatalogLinks", "antiSpamInstalled"}, // the game state's household entry
    {"CItemCatalogLinks", "gameNow"},           // theGameClock
    {"CItemCatalogLinks", "playNow"},           // the play clock
    {"CItemCatalogLinks", "gridColumns"},       // theImageTable
    {"CItemCatalogLinks", "cellSize"},          // theImageTable
    {"CItemCatalogLinks", "drawCell"},          // the image table and the screen
    {"CItemCatalogLinks", "drawCellScaled"},    // the image table and the screen
    {"CItemCatalogLinks", "drawCellTinted"},    // the image table and the screen
    {"CFurnitureLinks", "generationCount"},     // the item catalogue's link
    {"CFurnitureLinks", "imageCells"},          // theImageTable
    {"CFurnitureLinks", "playSound"},           // theSoundBank
    {"CFurnitureLinks", "gameNow"},             // theGameClock
    {"theWildlifeLinks", "isInView"},           // the camera's view
    {"theWildlifeLinks", "isOpenGround"},       // CWalkMap
    {"CCommunityServiceLinks", "isLoggedIn"},   // CWebService
    {"CCommunityServiceLinks", "requestPolls"}, // CWebService
    {"CCommunityServiceLinks", "vote"},         // CWebService
    {"CCommunityServiceLinks", "cancel"},       // CWebService
    {"CStoreLinks", "showMessage"},             // the message box
    {"CStoreLinks", "runPurchaseDialog"},       // thePurchaseDialog
    {"CVillagerDrop::Links", "letGo"},          // CVillager::EndDrag
    {"CVillagerDrop::Links", "collectAt"},      // CCollectableRegistry
};

bool IsDirectWhenEmpty(std::string_view links, std::string_view field) {
    for (const DirectWhenEmpty& d : kDirectWhenEmpty)
        if (d.links == links && d.field == field) return true;
    return false;
}

// Every struct of links in the game, by the name it has in the source, and the painters
// and sources that are structs of links in all but name.
template <class Visit>
void ForEachLinkStruct(Visit&& visit) {
    visit("theSubsystemLinks", theSubsystemLinks::Get());
    visit("CPetLinks", CPetLinks::Get());
    visit("CCommandInterpreterLinks", CCommandInterpreterLinks::Get());
    visit("CVillagerLinks", CVillagerLinks::Get());
    visit("theHouseOverlayLinks", theHouseOverlayLinks::Get());
    visit("CItemCatalogLinks", CItemCatalogLinks::Get());
    visit("CFurnitureLinks", CFurnitureLinks::Get());
    visit("CInventoryBarLinks", CInventoryBarLinks::Get());
    visit("CDecoratorLinks", CDecoratorLinks::Get());
    visit("theWildlifeLinks", theWildlifeLinks::Get());
    visit("CCommunityServiceLinks", CCommunityServiceLinks::Get());
    visit("theGameMenuLinks", theGameMenuLinks::Get());
    visit("CIslandEventLinks", CIslandEventLinks::Get());
    visit("theTipManagerLinks", theTipManagerLinks::Get());
    visit("CStoreLinks", CStoreLinks::Get());
    visit("theMenuSceneLinks", theMenuSceneLinks::Get());
    visit("theMainSceneLinks", theMainSceneLinks::Get());
    visit("CVillagerDrop::Links", CVillagerDrop::GetLinks());
    visit("CEnvironment::Links", g_Environment.GetLinks());
    visit("CWeather::Links", g_Weather.GetLinks());
    visit("DrawListPainter", g_DrawList.GetPainter());
    visit("TileImageSeam", CTiledBackground::GetImageSeam());
    visit("theStatusLine::TextSource", theStatusLine::GetTextSource());
}

// The seams a subsystem is given one at a time rather than as a struct of links.
struct SingleSeam {
    const char* name;
    bool (*filled)();
};
const SingleSeam kSingleSeams[] = {
    {"theMusicPlayer settings reader", &theMusicPlayer::HasSettingsReader},
    {"theMusicPlayer daytime reader", &theMusicPlayer::HasDaytimeReader},
    {"CWalkMap instant-run query", &CWalkMap::HasInstantRunQuery},
    {"CAnimationLibrary image lookup", &CAnimationLibrary::HasImageGridLookup},
    {"CDayNightLight carrier query", [] { return g_DayNightLight.HasCarrierQuery(); }},
    {"CFloatingAnim canvas", [] { return g_floatingAnims.HasCanvas(); }},
};

// "Links.field" of every link that is empty.
std::set<std::string> EmptyLinks() {
    std::set<std::string> empty;
    ForEachLinkStruct([&](std::string_view links, const auto& s) {
        aggregate_fields::ForEachField(s, [&](std::string_view field, const auto& link) {
            if (!aggregate_fields::IsSet(link)) empty.insert(std::string(links) + "." + std::string(field));
        });
    });
    return empty;
}

// The name of a struct of links a line of a header declares ("struct XLinks {"), or "".
std::string DeclaredLinks(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 7, "struct ") != 0) return {};
    const size_t name = line.find_first_not_of(' ', start + 7);
    const size_t end = line.find_first_of(" {", name);
    if (name == std::string::npos || end == std::string::npos) return {};
    const std::string id = line.substr(name, end - name);
    const size_t brace = line.find_first_not_of(' ', end);
    const bool links = id.size() >= 5 && id.compare(id.size() - 5, 5, "Links") == 0;
    return links && brace != std::string::npos && line[brace] == '{' ? id : std::string();
}

// The structs of links the source declares; a nested "struct Links" is named after the
// class its header is named after.
std::set<std::string> DeclaredLinkStructs() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(KIV_DATA_DIR).parent_path();
    std::set<std::string> names;
    for (const char* folder : {"engine", "services", "core", "app", "world", "villagers", "activities", "screens",
                               "events", "online", "tools", "platform"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const std::string id = DeclaredLinks(line);
                if (!id.empty()) names.insert(id == "Links" ? entry.path().stem().string() + "::Links" : id);
            }
        }
    }
    return names;
}

class GameWiring : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        for (int kind = 1; kind <= CDrawList::kMaxKind; ++kind) {
            savedPainters[kind] = g_DrawList.GetHandler(kind);
            g_DrawList.SetHandler(kind, nullptr);
        }
        // Whatever earlier tests left in the links must not pass for the game's wiring.
        DisconnectSubsystems();
        ForEachLinkStruct([](std::string_view, auto& s) {
            if constexpr (!std::is_const_v<std::remove_reference_t<decltype(s)>>) s = {};
        });
        g_Environment.SetLinks({});
        g_Weather.SetLinks({});
        g_DrawList.SetPainter({});
        CTiledBackground::SetImageSeam({});
        theStatusLine::SetTextSource({});
        g_floatingAnims.SetCanvas(nullptr);
    }
    void TearDown() override {
        kivtest::UndoGameWiring();
        for (int kind = 1; kind <= CDrawList::kMaxKind; ++kind) g_DrawList.SetHandler(kind, savedPainters[kind]);
        GameStateTest::TearDown();
    }

    CDrawList::DrawHandler savedPainters[CDrawList::kMaxKind + 1] = {};
};

TEST_F(GameWiring, EveryKindOfTheDrawListHasItsPainter) {
    ConnectSubsystems();
    for (int kind = 1; kind <= CDrawList::kMaxKind; ++kind) {
        if (kind == CDrawList::kKindUnused) continue;
        EXPECT_NE(g_DrawList.GetHandler(kind), nullptr) << "draw-list kind " << kind << " has no painter";
    }
}

TEST_F(GameWiring, EveryLinkIsFilledUnlessItsSubsystemIsCalledDirectly) {
    ConnectSubsystems();
    const std::set<std::string> empty = EmptyLinks();
    for (const std::string& link : empty) {
        const size_t dot = link.rfind('.');
        EXPECT_TRUE(IsDirectWhenEmpty(std::string_view(link).substr(0, dot), std::string_view(link).substr(dot + 1)))
            << link << " is left empty after ConnectSubsystems";
    }
    // Every link named above as called directly still exists (and still is one).
    for (const DirectWhenEmpty& d : kDirectWhenEmpty)
        EXPECT_EQ(empty.count(std::string(d.links) + "." + std::string(d.field)), 1u)
            << d.links << "." << d.field << " is listed as called directly but is no empty link";
}

TEST_F(GameWiring, EverySeamGivenOnItsOwnIsFilled) {
    ConnectSubsystems();
    for (const SingleSeam& seam : kSingleSeams) EXPECT_TRUE(seam.filled()) << seam.name << " is left empty";
}

TEST_F(GameWiring, EveryPartOfTheFamilyRecordHasItsHooks) {
    ConnectSubsystems();
    for (const FamilyPartInfo& part : kFamilyParts) {
        const theGameState::FamilyPartHooks& hooks = theGameState::GetPartHooks(part.part);
        EXPECT_TRUE(hooks.reset) << part.name << " does not start afresh for a new family";
        if (part.size == 0) continue;
        EXPECT_TRUE(hooks.save) << part.name << " is not saved";
        // The collection sets are written for the record's sake and never read back.
        if (part.part != eFamilyPart_CollectionSets) {
            EXPECT_TRUE(hooks.load) << part.name << " is not loaded";
        }
    }
}

TEST_F(GameWiring, DisconnectingGivesEveryLinkBackEmpty) {
    ConnectSubsystems();
    DisconnectSubsystems();
    std::set<std::string> filled;
    ForEachLinkStruct([&](std::string_view links, const auto& s) {
        aggregate_fields::ForEachField(s, [&](std::string_view field, const auto& link) {
            if (aggregate_fields::IsSet(link)) filled.insert(std::string(links) + "." + std::string(field));
        });
    });
    EXPECT_TRUE(filled.empty()) << "still filled after DisconnectSubsystems: " << ::testing::PrintToString(filled);
}

// The list above must know every struct of links the source declares, or a new one
// would go unchecked.
TEST(GameWiringLinks, TheCheckWalksEveryStructOfLinksTheSourceDeclares) {
    std::set<std::string> walked;
    ForEachLinkStruct([&](std::string_view links, const auto&) { walked.insert(std::string(links)); });
    for (const char* other : {"DrawListPainter", "TileImageSeam", "theStatusLine::TextSource"}) walked.erase(other);
    const std::set<std::string> declared = DeclaredLinkStructs();
    ASSERT_FALSE(declared.empty()) << "no header read under " << std::filesystem::path(KIV_DATA_DIR).parent_path();
    EXPECT_EQ(walked, declared);
}

// The house as the game wires it: a placed object in view, queued and drawn through the
// draw list as the house view does, shows its picture where it stands.
class WiredHouseDrawing : public kivtest::ScreenGameTest {
protected:
    void TearDown() override {
        g_furnitureManager.Reset();
        g_DrawList.SetView(0, 0, 1.0f);
        kivtest::UndoGameWiring();
        ScreenGameTest::TearDown();
    }
};

TEST_F(WiredHouseDrawing, APlacedObjectShowsItsPictureWhereItStands) {
    constexpr int kCouch = 445;
    constexpr Uint32 kBlue = 0x0000FF;
    const int image = CFurnitureManager::GetKind(kCouch).image;
    std::filesystem::create_directories(
        std::filesystem::path(exeFolder + "/images/" + theImageTable::GetInstance()->GetFileName(image)).parent_path());
    WritePicture(image, 4 * 128, 80, kBlue);  // four directions of 128 x 80
    ConnectSubsystems();
    g_furnitureManager.Reset();
    ASSERT_TRUE(g_furnitureManager.AddObject(kCouch));
    FurniturePlacedObject& couch = g_furnitureManager.Object(0);
    couch.flags |= FurniturePlacedObject::kPlaced;
    couch.x = 400;
    couch.y = 300;

    screen->FillRectColour({0, 0, 1024, 768}, kivColour_Black);
    g_DrawList.SetView(-100, -50, 1.0f);  // the camera at world (100, 50)
    g_Decorator.QueueDraw();
    g_DrawList.DrawAll();
    int x = 0, y = 0;
    g_furnitureManager.GetDrawPosition(0, &x, &y);
    int blue = 0;
    for (int sy = y - 50; sy < y - 50 + 80; ++sy)
        for (int sx = x - 100; sx < x - 100 + 128; ++sx) blue += PixelAt(sx, sy) == kBlue;
    EXPECT_EQ(blue, 128 * 80) << "the couch's picture is not on the screen where it stands";
    EXPECT_NE(PixelAt(x - 100 + 128, y - 50), kBlue) << "the picture is wider than its cell";
}

}  // namespace
