/*
 * Joins subsystems that reach one another through link tables, hooks and painters, by filling
 * those with small functions that forward to the global objects and singletons. ConnectSubsystems
 * runs the connecting steps in order, and DisconnectSubsystems puts empty links and the default
 * family hooks back. When a subsystem calls a link, the function here finds its target at that
 * moment, converts arguments or results where the two sides differ, and often answers with a
 * harmless default when the target does not exist. Loading and releasing the world's pictures are
 * separate calls. The tiles are made and destroyed through a seam set here, so connect before
 * loading and release before disconnecting.
 */
#include "app/theGameWiring.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "activities/CActivityRegistrar.h"
#include "core/theAchievements.h"
#include "app/theGame.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "core/theTipManager.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "events/CCollectableItem.h"
#include "events/CCollectableRegistry.h"
#include "events/CCommunityEventQueue.h"
#include "events/CIslandEvent.h"
#include "events/CIslandEventManager.h"
#include "events/CLifeEventLog.h"
#include "events/dialogs/theLifeEventMessage.h"
#include "events/dialogs/theTipDialog.h"
#include "screens/CAdoptionScene.h"
#include "screens/theMainScene.h"
#include "screens/theMenuScene.h"
#include "screens/CScrollingStoreScene.h"
#include "services/CDrawList.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CPetAnimTable.h"
#include "villagers/CPetManager.h"
#include "villagers/CAutonomy.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CLifeSimulation.h"
#include "villagers/CCommandInterpreter.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CTiledBackground.h"
#include "world/CWalkMap.h"
#include "world/CWaypointSet.h"
#include "world/CWeather.h"
#include "world/theBirds.h"
#include "world/theBubbles.h"
#include "world/theButterflies.h"
#include "world/theHouseOverlay.h"
#include "world/theMenuButterflies.h"
#include "world/theToyBall.h"
#include "events/dialogs/theGameMenuDialog.h"
#include "events/dialogs/theOptionsDialog.h"
#include "online/CServerNews.h"
#include "online/CWebService.h"
#include "platform/DurableFile.h"

namespace {

// ---------------------------------------------------------------------------------
// Images and drawing

// An image read from a full path (the image ids and the loaders take names inside the
// images folder; the logos arrive with their path already made).
class PathImage : public kivImage {
public:
    // Puts an already decoded surface straight into the base class's member, so the base's lookup
    // by name inside the images folder is not involved.
    explicit PathImage(kivSurface* surface) { m_surface = surface; }
};

// Compares the last four characters without regard to case. Setting bit 0x20 turns ASCII capitals
// into small letters and leaves the dot alone, because 0x2E already has that bit: "LOGO.PNG" gives
// ".png". The length test comes first, since size() - 4 would wrap round on a shorter path.
bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c | 0x20);
    return tail == ".png";
}

// Reads the whole file into memory and decodes it from there, with the extension choosing between
// PNG and the other decoding. The limit is 64 << 20, or 67,108,864 bytes. A file that is not read
// successfully, or is empty, gives a null pointer, which DrawLinkedImage accepts and skips.
std::shared_ptr<void> LoadImageAt(const std::string& path) {
    // A logo is a small picture; a file beyond this is not read on.
    constexpr size_t kMaxImageBytes = size_t{64} << 20;
    std::vector<uint8_t> bytes;
    if (platform::ReadFileStart(path, kMaxImageBytes, &bytes) != platform::ReadOutcome::Read) return nullptr;
    if (bytes.empty()) return nullptr;
    kivSurface* surface = kivSurface::FromMemory(bytes.data(), bytes.size(), EndsWithPng(path), path.c_str());
    // The pointer is held as a kivImage before it becomes void, so the address inside is the one
    // DrawLinkedImage casts back to. The shared pointer still remembers how to delete a PathImage,
    // even though its visible type is void.
    return std::shared_ptr<kivImage>(new PathImage(surface));
}

// The link carries pictures as untyped pointers, so only pointers that came from a kivImage, as
// LoadImageAt's do, may be passed in. A null picture or an absent screen draws nothing.
void DrawLinkedImage(const void* image, int x, int y) {
    kivScreen* screen = kivScreen::GetInstance();
    if (screen && image) screen->DrawImage(static_cast<kivImage*>(const_cast<void*>(image)), x, y);
}

// This painter and those below ask for the screen on each call and do not keep it, so a draw that
// comes while there is no screen is simply dropped.
void PaintImageAlphaScaled(kivImage* image, int x, int y, float alpha, int percent, bool centred) {
    if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawImageAlphaScaled(image, x, y, alpha, percent, centred);
}

void PaintImageBatch(kivImage* image, const kivBatchItem* items, int count) {
    if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawImageBatch(image, items, count);
}

void PaintCellAlphaScaled(kivImageGrid* grid, int x, int y, int cell, float alpha, int percent, bool centred) {
    if (kivScreen* screen = kivScreen::GetInstance())
        screen->DrawCellAlphaScaled(grid, x, y, cell, alpha, percent, centred);
}

void PaintGridCellAlphaScaled(kivImageGrid* grid, int x, int y, int row, int column, float alpha, int percent,
                              bool centred) {
    if (kivScreen* screen = kivScreen::GetInstance())
        screen->DrawGridCellAlphaScaled(grid, x, y, row, column, alpha, percent, centred);
}

void PaintCellTinted(kivImageGrid* grid, int x, int y, int cell, uint32_t tint, float alpha, float scale) {
    if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawCellTinted(grid, x, y, cell, tint, alpha, scale);
}

// A missing tile is left out, so the ground shows as a plain colour rather than a
// scattering of missing-picture marks.
// A tile is decoded when it is first drawn or when the house keeps it, and lets its
// pixels go while no family needs the house.
kivImage* CreateTileImage(const std::string& fileName) {
    // The file is looked for first, so a missing tile comes back as null and not as an image
    // object. The caller owns the result and gives it back through DestroyTileImage, which matches
    // the new here with a delete.
    return ImageFileExists(fileName.c_str()) ? new kivImage(fileName, kivDecode::OnUse) : nullptr;
}

// The bytes run alpha, blue, green, red from the top: 0xFF, then 0x3C = 60, 0x7A = 122 and 0x4A =
// 74. Red sits in the lowest byte, so a colour written in the usual red-first order would come out
// with red and blue swapped.
constexpr uint32_t kPlainGround = 0xFF3C7A4Au;  // (74, 122, 60): grass

void FillMissingTile(int x, int y, int size) {
    if (kivScreen* screen = kivScreen::GetInstance()) screen->FillRectColour({x, y, x + size, y + size}, kPlainGround);
}

void DrawTileImage(kivImage* image, int x, int y) {
    if (kivScreen* screen = kivScreen::GetInstance()) screen->DrawImage(image, x, y);
}

void DestroyTileImage(kivImage* image) { delete image; }

void ConnectDrawing() {
    theSubsystemLinks& links = theSubsystemLinks::Get();
    links.loadImage = LoadImageAt;
    links.drawImage = DrawLinkedImage;
    // Callers give only a kind and a point. The remaining arguments are fixed here: the animation
    // goes on the screen layer and has no motion.
    links.floatOnScreen = [](int kind, int x, int y) {
        g_floatingAnims.Add(kind, x, y, 0, false, eFloatMotion_None, CFloatingAnim::kScreenLayer, false);
    };

    DrawListPainter painter;
    painter.imageAlphaScaled = PaintImageAlphaScaled;
    painter.cellAlphaScaled = PaintCellAlphaScaled;
    painter.gridCellAlphaScaled = PaintGridCellAlphaScaled;
    painter.cellTinted = PaintCellTinted;
    painter.imageBatch = PaintImageBatch;
    g_DrawList.SetPainter(painter);
    // The draw list's kinds whose managers leave their painter to the game: the
    // collectables and the house objects (placed, held, selected and the sold one sliding
    // away), drawn in the list's depth order among the villagers and pets.
    g_DrawList.SetHandler(CDrawList::kKindCollectable, &CCollectableItem::DrawItem);
    // DrawItem above is handed over as it stands, but DrawObject belongs to the decorator object,
    // so a lambda without captures supplies it.
    g_DrawList.SetHandler(CDrawList::kKindFurniture, [](int index) { g_Decorator.DrawObject(index); });

    // The four functions form one set: what create allocates, destroy must delete, so replace them
    // together or not at all.
    TileImageSeam tiles;
    tiles.create = CreateTileImage;
    tiles.draw = DrawTileImage;
    tiles.destroy = DestroyTileImage;
    tiles.fillMissing = FillMissingTile;
    CTiledBackground::SetImageSeam(tiles);

    CAnimationLibrary::UseImageTable();
    ConnectFloatingAnimsToGame(&g_Camera);
}

// ---------------------------------------------------------------------------------
// Sound, music and text

theMusicSettings ReadMusicSettings() {
    theMusicSettings settings;
    const theGameState* state = theGameState::Peek();
    if (!state) return settings;
    for (int i = 0; i < theMusicPlayer::kTrackCount; ++i) settings.trackEnabled[i] = state->musicTrackEnabled[i];
    settings.musicVolume = state->musicVolume;
    return settings;
}

void ConnectSoundAndText() {
    theSubsystemLinks& links = theSubsystemLinks::Get();
    // The sound bank and the music player are looked up inside the lambdas, when a sound or track
    // is asked for, so wiring by itself does not touch either of them.
    links.playSound = [](int id) { theSoundBank::GetInstance()->Play(id); };
    links.playMusicTrack = [](int track) { theMusicPlayer::GetInstance()->PlayTrack(track); };
    // The table's text is copied into a string here, so the caller holds its own copy and need not
    // care how long the table keeps the original.
    links.getString = [](int id) { return std::string(theStringTable::GetString(id)); };

    theStatusLine::TextSource text;
    text.getString = &theStringTable::GetString;
    text.formatString = &theStringTable::FormatString;
    theStatusLine::SetTextSource(text);

    theMusicPlayer::SetSettingsReader(ReadMusicSettings);
    theMusicPlayer::SetDaytimeReader([] { return g_DayNightLight.IsDaytimeOrDusk(); });
}

// ---------------------------------------------------------------------------------
// House world

// The game state places the view by its origin; the camera's own calls move it by
// its centre, so the centre is worked out from the origin asked for.
void JumpCameraTo(int x, int y) {
    // Adds the view rectangle's offset and half the view's size to the origin. With a left edge of
    // 10 and a view 800 wide, an origin x of 100 gives a centre of 100 + 10 + 400 = 510. The
    // halving is in whole numbers, so an odd size loses half a pixel.
    g_Camera.CenterOn(x + g_ViewRect.left + g_Camera.GetViewWidth() / 2,
                      y + g_ViewRect.top + g_Camera.GetViewHeight() / 2, false);
}

// World subsystems without a block of their own that a new family starts afresh: the walk
// map is read again, the floating animations and the sky start over, and forced daylight
// (a time on the old family's clock) ends, also when another family is loaded.
void ConnectFamilyResets() {
    // Each part gets its own hooks object, because std::move gives the filled one away. Only the
    // hooks that are needed are set; the others stay empty.
    theGameState::FamilyPartHooks walkMap;
    walkMap.reset = [] { g_WalkMap.LoadMap(); };
    theGameState::SetPartHooks(eFamilyPart_WalkMap, std::move(walkMap));
    theGameState::FamilyPartHooks floating;
    floating.reset = [] { g_floatingAnims.Clear(); };
    theGameState::SetPartHooks(eFamilyPart_FloatingAnims, std::move(floating));
    theGameState::FamilyPartHooks weather;
    weather.reset = [] { g_Weather.Reset(); };
    theGameState::SetPartHooks(eFamilyPart_Weather, std::move(weather));
    theGameState::FamilyPartHooks light;
    light.reset = [] { g_DayNightLight.EndForcedDaylight(); };
    // Loading has to end forced daylight as well as a reset, since either one changes the family
    // whose clock the forced time was measured on.
    light.afterLoad = [] { g_DayNightLight.EndForcedDaylight(); };
    theGameState::SetPartHooks(eFamilyPart_Light, std::move(light));
}

void ConnectWorld() {
    theSubsystemLinks& links = theSubsystemLinks::Get();
    links.setCameraPosition = JumpCameraTo;
    // The link passes its two flags as whole numbers. Any value other than zero counts as true for
    // blocked and clearZone, and the other arguments go through unchanged.
    links.replaceWalkMapKind = [](int oldKind, int newKind, int blocked, int clearZone, int zoneFilter, int spot) {
        g_WalkMap.ReplaceKind(oldKind, newKind, blocked != 0, clearZone != 0, zoneFilter, spot);
    };
    // Villager commands run at once while the game catches up on time spent away.
    CWalkMap::SetInstantRunQuery([] {
        // The state is asked again on each query. With no game state the answer is false, so
        // commands are not treated as part of a catch-up.
        const theGameState* state = theGameState::Peek();
        return state && state->IsCatchingUp();
    });
    CItemCatalog::ConnectToGame();
    CFurnitureManager::ConnectToGame();
    CInventoryBar::ConnectToGame();
    CEnvironment::ConnectToGame();
    CWeather::ConnectToGame();
    theBirds::ConnectToGame();
    theBubbles::ConnectToGame();
    theToyBall::ConnectToGame();
    ConnectFamilyResets();
}

// The household's own subsystems: each plugs its block into the family record.
void ConnectHousehold() {
    theAchievements::ConnectToGame();
    theTipManager::ConnectToGame();
    theTipDialog::ConnectToTipManager();
    theTipManagerLinks::Get().canShowCareerTip = [] {
        // All three conditions are tested at the moment of asking: a working woman and a working
        // man must both be found, and nobody may be in the middle of the marriage celebration.
        return g_VillagerManager.FindWorkingWoman() && g_VillagerManager.FindWorkingMan() &&
               !g_VillagerManager.FindVillagerDoing(eActivity_CelebrateMarriage);
    };
    theTipManagerLinks::Get().handIsFull = [] {
        // When there is no house scene the hand counts as not full.
        const theMainScene* house = theMainScene::Peek();
        return house && house->IsHandFull();
    };
    theHouseOverlay::ConnectToGame();
    CVillagerManager::ConnectToGame();
    CPetManager::ConnectToGame();
    CFamilyHistory::ConnectToGame();
    CAutonomy::ConnectToGame();
    CLifeSimulation::ConnectToGame();
    CScrollingStoreScene::ConnectToGame();
}

// ---------------------------------------------------------------------------------
// Calls across subsystems whose two sides are both part of the game

// A carried lamp follows its villager while the villager is at home.
bool FindLampCarrier(int32_t slot, int32_t* x, int32_t* y) {
    // The position is written only when the villager is present and found. On false both outputs
    // keep their old values, so the caller must look at the result first. Both pointers must be
    // valid, as they are not tested.
    if (!g_VillagerManager.IsVillagerPresent(slot, false)) return false;
    const CVillager* villager = g_VillagerManager.GetVillager(slot);
    if (!villager) return false;
    *x = villager->x;
    *y = villager->y;
    return true;
}

// A seat reservation lapses once its villager is gone or has started something else.
bool ReadUserFacts(int slot, FurnitureUserFacts* out) {
    // Reports where the villager's feet are and two marks for telling whether a reservation still
    // holds. The name index shows whether the slot still has the same person. The count of started
    // activities shows whether that person has moved on: 7 when the seat was reserved and 8 now
    // means something else has begun.
    if (!g_VillagerManager.IsVillagerPresent(slot, true)) return false;
    const CVillager* villager = g_VillagerManager.GetVillager(slot);
    // A null out is allowed and turns the call into a plain question of whether the villager
    // exists. Nothing is written in that case.
    if (!villager || !out) return villager != nullptr;
    const WorldPoint feet = villager->GetFeetPos();
    *out = {feet.x, feet.y, villager->identity.nameIndex, static_cast<uint32_t>(villager->activitiesStarted)};
    return true;
}

void ConnectVillagerCalls() {
    CVillagerLinks& v = CVillagerLinks::Get();
    v.hourOfDay = [] { return g_DayNightLight.GetHourOfDay(); };
    v.isObjectInUse = [](int serial) { return g_furnitureManager.IsInUse(static_cast<uint32_t>(serial)); };
    v.countPlacedObjects = [] { return g_furnitureManager.CountPlacedObjects(); };
    CFurnitureLinks::Get().userFacts = ReadUserFacts;
    v.stopEnvironmentEffect = [](int effect) { g_Environment.StopEffect(effect); };
    // Tips asked for by villagers carry context 0 and are not forced, unlike the environment's tip
    // link, which passes on the caller's own context and force.
    v.requestTip = [](int tip) { theTipManager::Get().RequestTip(tip, 0, false); };
    v.isTipShown = [](int tip) { return theTipManager::Get().IsShown(tip); };
    v.scatterButterflies = [](int x, int y) { theButterflies::GetInstance().Scatter(x, y); };
    // ScareBirds gives back a number, and the villagers' link only wants to know whether it was
    // above zero.
    v.scareBirds = [](int x, int y, int radius) { return theBirds::Get().ScareBirds(x, y, radius) > 0; };
    v.rebuildHouseOverlay = [] { theHouseOverlay::Get().Rebuild(); };

    theTipManagerLinks::Get().deselectAllVillagers = [] { g_VillagerManager.DeselectAll(); };
    g_DayNightLight.SetCarrierQuery(FindLampCarrier);

    // The villagers' command handlers and per-frame step; the sock pile shows the count
    // the villagers gather.
    CCommandInterpreter::Connect();
    CCommandInterpreterLinks& commands = CCommandInterpreterLinks::Get();
    commands.freeChildPlaces = [] { return g_FamilyHistory.GetFreeChildPlaces(); };
    // The slot must hold a villager, because the pointer from GetVillager is dereferenced
    // directly.
    commands.addChild = [](int slot) { g_FamilyHistory.AddChild(*g_VillagerManager.GetVillager(slot)); };
    commands.onMemberGone = [](CVillager& v) { g_FamilyHistory.OnMemberGone(v); };
    commands.requestCheckMail = [] {
        // A request is passed on only while the house scene exists. Otherwise it is dropped and
        // not kept for later, and the same goes for the letter home below.
        if (theMainScene* scene = theMainScene::Peek()) scene->RequestMailCheck();
    };
    commands.requestLetterHome = [](int slot) {
        if (theMainScene* scene = theMainScene::Peek()) scene->RequestLetterHome(slot);
    };
    // A count source that is already in place is kept, so anything set while the household was
    // connected wins over this one. DisconnectSubsystems clears the overlay's links, which lets
    // the next wiring set it again.
    if (!theHouseOverlayLinks::Get().sockCount) {
        theHouseOverlayLinks::Get().sockCount = [] {
            const theGameState* state = theGameState::Peek();
            // The sock count lives in the family's household entries, and without a game state the
            // pile is shown as 0.
            return state ? static_cast<int>(state->household[CCommandInterpreter::kSockEntry].value) : 0;
        };
    }
}

// Pets become objects and back, and villagers come to see a newly placed object.
void ConnectDecorating() {
    CDecoratorLinks& d = CDecoratorLinks::Get();
    d.addPet = [](int kind, int x, int y) { return g_PetManager.AddPet(kind, x, y); };
    d.petFacts = [](int pet, int* kind, int* x, int* y) {
        // An inactive pet gives false and leaves kind, x and y untouched, so the caller must test
        // the result before using them.
        if (!g_PetManager.IsPetActive(pet)) return false;
        const CPet* p = g_PetManager.GetPet(pet);
        *kind = p->kind;
        *x = p->x;
        *y = p->y;
        return true;
    };
    d.releasePet = [](int pet) {
        // TakeBack hands the pet's kind and place out through pointers. This link has no use for
        // them, so the locals only give it somewhere to write.
        int kind, x, y;
        g_PetManager.TakeBack(pet, &kind, &x, &y);
    };
    d.villagerAtScreenPoint = [](int x, int y) { return g_VillagerManager.PickVillagerAtScreenPoint(x, y, true, false); };
    d.clearVillagerQueue = [](int v) {
        if (CVillager* villager = g_VillagerManager.GetHouseholdMember(v)) villager->ClearCommandQueue(false);
    };
    d.canComeToLook = [](int v, bool first) {
        // The presence test comes first because the villager pointer is used below without a test
        // of its own.
        if (!g_VillagerManager.IsVillagerPresent(v, false)) return false;
        const CVillager* villager = g_VillagerManager.GetVillager(v);
        // With first set, being alive is enough, even in the middle of something. Without it the
        // villager must also have current activity 0. So a villager in activity 5 is accepted when
        // first is true and refused when it is false.
        return villager->IsAlive() && (first || villager->currentActivity == 0);
    };
    d.comeToLook = [](int v, int left, int top, int right, int bottom, int facing) {
        CActivityParam p;
        // The order of the words is an agreement with the look activity: the rectangle's left,
        // top, right and bottom, then the facing. A rectangle of (10, 20, 50, 60) with facing 1
        // travels as 10, 20, 50, 60, 1.
        p.words[0] = left;
        p.words[1] = top;
        p.words[2] = right;
        p.words[3] = bottom;
        p.words[4] = facing;
        // A number that matches no household member starts nothing.
        if (CVillager* villager = g_VillagerManager.GetHouseholdMember(v))
            villager->StartActivity(CDecorator::kLookActivity, p);
    };
}

// Returns false when the furniture has no use point for the spot. A point that is found is
// returned along with whether its object is in use, which leaves that decision to the caller. A
// null out asks only whether such a point exists.
bool FindEnvironmentUsePoint(int spot, EnvironmentUsePoint* out) {
    FurnitureUsePoint point;
    if (!g_furnitureManager.FindUsePoint(spot, 0, 0, point, false, 0)) return false;
    if (out) *out = {point.spot, g_furnitureManager.IsInUse(point.serial), static_cast<int32_t>(point.serial)};
    return true;
}

void ConnectWorldCalls() {
    CEnvironment::Links environment;
    // The environment and the overlay call each other: the environment asks for a rebuild through
    // this link, and the overlay asks about effects through the links filled further down.
    environment.rebuildOverlay = [] { theHouseOverlay::Get().Rebuild(); };
    environment.requestTip = [](int tip, int context, bool force) { theTipManager::Get().RequestTip(tip, context, force); };
    environment.findUsePoint = FindEnvironmentUsePoint;
    environment.setInUse = [](int32_t serial, bool on, int delay) {
        // Turns the signed serial back into the unsigned one that FindEnvironmentUsePoint started
        // from. The round trip loses nothing: 4294967295 goes out as -1 and comes back as
        // 4294967295.
        g_furnitureManager.SetInUse(static_cast<uint32_t>(serial), on, delay);
    };
    g_Environment.SetLinks(environment);

    CWeather::Links weather;
    weather.switchActivityForAllDoing = [](int from, int to) { g_VillagerManager.SwitchActivityForAllDoing(from, to); };
    weather.onRainStarted = [] { g_PetManager.OnRainStarted(); };
    g_Weather.SetLinks(weather);

    theWildlifeLinks& wildlife = theWildlifeLinks::Get();
    wildlife.weatherKind = [] { return g_Weather.GetKind(); };
    wildlife.isDaytime = [] { return g_DayNightLight.IsDaytime(); };

    theHouseOverlayLinks& overlay = theHouseOverlayLinks::Get();
    overlay.isEffectActive = [](int effect) { return g_Environment.IsEffectActive(effect); };
    overlay.storedEffectValue = [](int slot) { return static_cast<int>(g_Environment.GetStoredValue(slot)); };
    overlay.effectPosition = [](int effect, int* x, int* y) {
        WorldPoint p = g_Environment.GetEffectPosition(effect);
        // One negative coordinate is enough to refuse: (-1, 200) gives false and leaves the
        // outputs alone, while (0, 0) is a valid place.
        if (p.x < 0 || p.y < 0) return false;  // the effect was never placed
        *x = p.x;
        *y = p.y;
        return true;
    };

    // This table already holds userFacts from ConnectVillagerCalls, so add to it here and do not
    // replace or clear it.
    CFurnitureLinks& furniture = CFurnitureLinks::Get();
    furniture.isBubbleEmitterOn = [] { return theBubbles::Get().IsEmitterOn(); };
    furniture.startBubbleEmitter = [](int x, int y) { theBubbles::Get().StartEmitter(x, y); };
    furniture.stopBubbleEmitter = [] { theBubbles::Get().StopEmitter(); };
    furniture.attractAllPetsTo = [](int x, int y) { g_PetManager.AttractAllPetsTo(x, y); };
    ConnectDecorating();

    CInventoryBarLinks& bar = CInventoryBarLinks::Get();
    bar.throwBall = [](int x, int y) { theToyBall::Get().Throw(x, y); };
    bar.drawBallMarker = [](int x, int y) { theToyBall::Get().DrawAimMarker(x, y); };
}

// The activity scripts, the island events and the house screen reach the collectables
// and the events through their links; this is where they meet.
void ConnectEventsAndCollectables() {
    ConnectGameStateToEvents();
    theSubsystemLinks& links = theSubsystemLinks::Get();
    links.collectedCount = [](int kind) { return CCollectableRegistry::GetCollectedCount(kind); };
    links.messCount = [](int first, int last) { return CCollectableRegistry::CountMessItems(first, last); };

    CIslandEventLinks& events = CIslandEventLinks::Get();
    // The weeds are counted as group 2 here and spawned by SpawnGroupC below, so a change to the
    // grouping has to be made in both places.
    events.countWeeds = [] { return CCollectableItem::GetGroupCount(2); };
    events.spawnCollectible = [](int kind, int x, int y, bool force) {
        CCollectableItem::SpawnCollectible(kind, x, y, force);
    };
    events.spawnTrash = [](int n) { CCollectableItem::SpawnGroupB(n); };
    events.spawnWeeds = [](int n) { CCollectableItem::SpawnGroupC(n); };
    events.spawnDiapers = [](int n) { CCollectableItem::SpawnGroupE(n); };
    events.removeKindGroup = [](int kind) { CCollectableItem::RemoveKindGroup(kind); };
    events.countCollectedKinds = [] { return CCollectableItem::CountCollectedKinds(); };
    events.countCollectedInSet = [](int kind, bool first, bool middle, bool top) {
        return CCollectableItem::CountCollectedInSet(kind, first, middle, top);
    };
    events.clearCollection = [] { CCollectableItem::ClearCollection(); };

    theMainSceneLinks& scene = theMainSceneLinks::Get();
    scene.triggerMailEvent = [](kivScene* parent) { CIslandEventManager::GetInstance()->TriggerMailEvent(parent); };
    scene.triggerHouseEvent = [](kivScene* parent, bool testOnly) {
        CIslandEventManager::GetInstance()->TriggerHouseEvent(parent, testOnly);
    };
}

// The house view serves the community polls and the letters in its slow pass.
void ConnectCommunityAndLetters() {
    CCommunityEventQueue::Get().RegisterDefaultEvents();
    // The general form of countWeeds: it makes the same call, but the caller chooses the group.
    CIslandEventLinks::Get().messGroupCount = [](int group) { return CCollectableItem::GetGroupCount(group); };
    theMainSceneLinks& scene = theMainSceneLinks::Get();
    scene.pollCommunityEvents = [] { CCommunityEventQueue::Get().Poll(); };
    scene.showCommunityEvent = [](kivScene* parent) {
        CCommunityEventQueue& polls = CCommunityEventQueue::Get();
        // Polling and showing are separate links. This one does nothing while no event is pending,
        // so the house can call it on every slow pass.
        if (polls.HasPending()) polls.ShowNext(parent);
    };
    scene.showRelativeLetter = [](kivScene* parent) { ShowRelativeLetter(parent); };
    scene.showLetterHome = [](kivScene* parent, int slot) { CLifeEventLog::Get().ShowLetterHome(parent, slot); };
}

void DisconnectCommunityAndLetters() {
    CCommunityEventQueue::Get().Reset();
    CCommunityServiceLinks::Get().Clear();
}

// The house's slow pass serves the service's news: one box at most per pass.
void ConnectMenuAndNews() {
    theGameMenuLinks::Get().showOptions = [](kivScene* parent) { ShowOptionsDialog(parent); };
    theMainSceneLinks::Get().serveNews = [](kivScene* scene) {
        CServerNews& news = CServerNews::Get();
        // The update runs before the test, so news that it makes ready can be shown in the same
        // pass. Anything further waits for a later pass.
        news.Update(CWebService::kGameWord);
        if (news.HasPending()) news.ShowNext(scene);
    };
}

// The house opens the adoption scene for an heir or a new family, and keeps the
// autosave's time whatever loop ticks it.
void ConnectFamilyScreens() {
    theMainSceneLinks::Get().setAdoptionMode = [](int mode) { CAdoptionScene::GetInstance()->SetAdoptionMode(mode); };
    theMainSceneLinks::Get().autoSave = [] { theGame::AutoSaveWhenDue(); };
}

// The title screen serves the same server news as the house, through the house's link.
void ConnectMenu() {
    theMenuSceneLinks::Get().serveNews = [](kivScene* menu) {
        // The house's link is looked up when the menu calls, not when it is wired. The two can
        // therefore be connected in either order, and once the house's links are cleared the menu
        // serves nothing.
        if (const auto& news = theMainSceneLinks::Get().serveNews) news(menu);
    };
}

}  // namespace

// Gives the family record its hooks for the life event log and the collectables, and sets the
// links that show, add and clear life events. ConnectSubsystems reaches it through
// ConnectEventsAndCollectables, but it stands outside the unnamed namespace, so it can also be
// called by itself.
void ConnectGameStateToEvents() {
    theGameState::FamilyPartHooks log;
    // Check and load receive read-only views of the block, and save receives a writable one to
    // fill. A span does not own its bytes. The log supplies a check; the collectables below leave
    // theirs empty.
    log.check = [](std::span<const uint8_t> b) { return CLifeEventLog::Check(b); };
    log.load = [](std::span<const uint8_t> b) { CLifeEventLog::Get().Load(b); };
    log.save = [](std::span<uint8_t> b) { CLifeEventLog::Get().Save(b); };
    log.reset = [] { CLifeEventLog::Get().Clear(); };
    theGameState::SetPartHooks(eFamilyPart_LifeEvents, std::move(log));

    theGameState::FamilyPartHooks collectables;
    collectables.reset = [] { CCollectableItem::Reset(); };
    collectables.load = [](std::span<const uint8_t> b) { CCollectableItem::Load(b); };
    collectables.save = [](std::span<uint8_t> b) { CCollectableItem::Save(b); };
    theGameState::SetPartHooks(eFamilyPart_Collectables, std::move(collectables));

    theSubsystemLinks& links = theSubsystemLinks::Get();
    links.showLifeEventMessage = ShowLifeEventMessage;
    links.logLifeEvent = [](int kind, int villager, const char* name) {
        CLifeEventLog::Get().Add(static_cast<uint32_t>(kind), villager, name);
    };
    links.clearLifeEventLog = [] { CLifeEventLog::Get().Clear(); };
}

// ConnectHousehold has to come before ConnectVillagerCalls, which supplies the sock count only if
// the overlay has none yet. In the other order the test would run too early to notice a source set
// by the household step.
void ConnectSubsystems() {
    ConnectDrawing();
    ConnectSoundAndText();
    ConnectWorld();
    ConnectHousehold();
    ConnectVillagerCalls();
    ConnectWorldCalls();
    ConnectEventsAndCollectables();
    ConnectCommunityAndLetters();
    ConnectMenuAndNews();
    ConnectFamilyScreens();
    ConnectMenu();
    RegisterActivityScripts(g_ActivityTable);
}

// Undoes the wiring so that the subsystems no longer call into one another through it. Release the
// world first: ReleaseWorldServices frees the tiles, whose destroy function is taken away here.
void DisconnectSubsystems() {
    // Assigning a fresh object empties every link in it at once, so a link added to this struct
    // later needs no line of its own here.
    theSubsystemLinks::Get() = theSubsystemLinks{};
    // Covers all the family hooks set above, those of the walk map, weather and light as well as
    // the log and the collectables.
    theGameState::RestoreDefaultPartHooks();
    theStatusLine::SetTextSource({});
    theStatusLine::Clear();
    theMusicPlayer::SetSettingsReader(nullptr);
    theMusicPlayer::SetDaytimeReader(nullptr);
    CWalkMap::SetInstantRunQuery(nullptr);
    CTiledBackground::SetImageSeam({});
    g_DrawList.SetPainter({});
    CAnimationLibrary::SetImageGridLookup(nullptr);
    CVillagerLinks::Get().Clear();
    CCommandInterpreterLinks::Get().Clear();
    CDecoratorLinks::Get().Clear();
    CItemCatalogLinks::Get().Clear();
    CFurnitureLinks::Get().Clear();
    CInventoryBarLinks::Get().Clear();
    theTipManagerLinks::Get().Clear();
    theWildlifeLinks::Get().Clear();
    theHouseOverlayLinks::Get().Clear();
    CIslandEventLinks::Get().Clear();
    theMainSceneLinks::Get().Clear();
    DisconnectCommunityAndLetters();
    theGameMenuLinks::Get().Clear();
    CServerNews::Get().Reset();
    theMenuSceneLinks::Get().Clear();
    CStoreLinks::Get().Clear();
    // These two keep their links inside the object, so they are emptied by handing over an empty
    // set.
    g_Environment.SetLinks({});
    g_Weather.SetLinks({});
    g_DayNightLight.SetCarrierQuery(nullptr);
}

// Loads the pictures and data the world needs, after the subsystems have been connected, since the
// tiles are created through the seam that ConnectDrawing sets. The walk map is read here for the
// first time and again by its reset hook whenever a new family starts.
void LoadWorldServices() {
    g_VillagerManager.Init();
    theBirds::Get().LoadImages();
    CCollectableItem::LoadImages();
    g_WalkMap.LoadMap();
    theHouseOverlay::Get().LoadImages();
    g_floatingAnims.LoadImages();
    g_Weather.LoadImages();  // fog, hail, snowflakes, sunbeams and leaves
    g_DayNightLight.LoadLightMap();
    g_VillagerManager.LoadImages();
    g_Waypoints.Load();
    theBubbles::Get().LoadImages();
    theToyBall::Get().LoadImages();
    g_TiledBackground.Load();
    g_animationLibrary.Load();
    g_PetAnimTable.LoadAnimPoints();
}

// A step of its own, because LoadWorldServices loads the overlay's pictures without building the
// overlay from them.
void RebuildHouseAfterLoading() { theHouseOverlay::Get().Rebuild(); }

void ReleaseWorldServices() {
    // The pool's pictures belong to the image table, which goes at shutdown; without a
    // canvas LoadImages forgets every one of them.
    g_floatingAnims.SetCanvas(nullptr);
    // This must follow the call above: with the canvas still set, LoadImages would look the
    // pictures up again instead of forgetting them.
    g_floatingAnims.LoadImages();
    g_DayNightLight.ClearLightSources();
    // Its lamp masks are the table's pictures too: a game wired again must look them up anew.
    g_DayNightLight.SetMaskSource(nullptr);
    // Running animations are dropped before the pictures they draw with are released.
    g_floatingAnims.Clear();
    g_floatingAnims.ReleaseImages();
    // The tiles belong to the background and not to the image table. They are deleted through
    // DestroyTileImage, so the seam must still be in place at this point.
    g_TiledBackground.Free();
    // Here the whole object goes, while the birds, bubbles and ball below stay and give up only
    // their pictures.
    theMenuButterflies::DestroyInstance();
    theBirds::Get().ReleaseImages();
    theBubbles::Get().ReleaseImages();
    theToyBall::Get().ReleaseImages();
    g_VillagerManager.ReleaseImages();
}
