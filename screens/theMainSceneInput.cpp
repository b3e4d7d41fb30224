// The house view's mouse: scrolling, picking up and dropping villagers, pets and house
// objects, zone clicks and the hover texts shown while a villager is carried.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "activities/theActivityIds.h"
#include "core/theCollectionSets.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivEventManager.h"
#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "events/CCollectableItem.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "screens/theMainScene.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CCommandInterpreter.h"
#include "villagers/CPet.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerDrop.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CDecorator.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/DropZones.h"
#include "world/GroundKinds.h"
#include "world/theToyBall.h"

namespace {

constexpr int kDragStart = 15;  // pixels on either axis before a press becomes a drag
constexpr int kAdultAge = 280;
constexpr int kGrownAge = 360;
constexpr int kShallowWater = 4;
constexpr int kDeepWater = Code(eGround::Water);
constexpr int kMailScreenKind = 30;
constexpr int kBellyProp = CVillager::kBellyProp;

// floating animation kinds
constexpr int kSplashKind = 0;
constexpr int kDustKind = 5;
constexpr int kPropKind = 12;
constexpr int kCollectablePropKind = 16;

// sounds
constexpr int kWoodTap = eSound_ButtonWoodtap;
constexpr int kSplash = eSound_Splash1;

// activities
constexpr int kPetThePet = eActivity_Petting;
constexpr int kReadToChild = eActivity_TellStory;
constexpr int kKidsListen = eActivity_ListenToStory;
constexpr int kAdultPlaysWithChild = eActivity_Tickle;
constexpr int kChildPlaysWithAdult = eActivity_BeTickled;
constexpr int kRefuse = eActivity_ShakeHead;
constexpr int kTryForBabyHer = eActivity_Embrace;
constexpr int kTryForBaby = eActivity_WaitForPartner;
constexpr int kKidsPlay[3] = {eActivity_PlayTrain, eActivity_Jumpy, eActivity_GiggleParty};
constexpr int kStoryTopic = 52;

constexpr int kWeatherRain = 2;
constexpr int kWeatherStorm = 3;

theSoundBank* Sounds() { return theSoundBank::GetInstance(); }

// Without a sound bank this does nothing, so callers need no test of their own.
void Play(int sound, float volume = 1.0f) {
    if (theSoundBank* sounds = Sounds()) sounds->PlayWithVolume(sound, volume);
}

bool IsWater(int kind) { return kind == kShallowWater || kind == kDeepWater; }

bool Raining() {
    const int kind = g_Weather.GetKind();
    return kind == kWeatherRain || kind == kWeatherStorm;
}

// A present household member, or null.
CVillager* Member(int slot) {
    // Callers hand in -1 for nobody and count on getting null back.
    return g_VillagerManager.IsVillagerPresent(slot, false) ? g_VillagerManager.GetHouseholdMember(slot) : nullptr;
}

// The queue is emptied first so that commands left from the old activity do not run ahead of the
// new one.
void Restart(CVillager& v, int activity) {
    v.ClearCommandQueue(false);
    v.StartActivity(activity);
}

// The environment effect on when it is off, off when it is on.
void Toggle(int effect) {
    if (g_Environment.IsEffectActive(effect))
        g_Environment.StopEffect(effect);
    else
        g_Environment.StartEffect(effect);
}

// A nonzero tailId wins and tail may then be null; with tailId 0, tail must be a real string
// because it is printed. A count of 12 with the tail " / 36" ends the line in "12 / 36".
void ShowCount(int textId, int count, int tailId, const char* tail) {
    char text[theStatusLine::kTextSize];
    std::snprintf(text, sizeof text, "%s %i%s", theStringTable::GetString(textId), count,
                  tailId ? theStringTable::GetString(tailId) : tail);
    theStatusLine::SetText(text);
}

// zone, string shown with "He"/"She" while a villager is carried over it (0 no text)
struct HoverRow {
    int zone;
    int string;
};
// A row with 0 differs from a missing row: 0 makes ShowHoverText stop without a text, while a zone
// without a row lets it go on to look for a pet or another villager.
constexpr HoverRow kHoverTexts[] = {
    {1, eSayFireplace}, {2, eSayBath}, {4, eSayCollectiblesDrawer}, {6, eSayWorkroom},
    {7, eSayLaundryContent}, {9, eSayToilet}, {10, eSayBathroomSink}, {11, eSayShower},
    {12, eSayKitchenCounter}, {13, eSayKitchenGarbage}, {14, eSayKitchenWork}, {15, eSayTV},
    {18, eSayComputers}, {19, eSayBooks}, {22, eSayFridge}, {25, eSayGarbage},
    {26, eSayKitchenSink}, {27, eSayBlender}, {28, eSayMixer}, {29, eSayShredder},
    {30, eSayRouterContent}, {34, eSayAdultBed}, {35, eSayKidsBed}, {36, eSayToys},
    {37, eSayStudyDesk}, {39, eSayWateringCans}, {41, eSayPlantBoxes}, {42, eSayNortheastHose},
    {49, eSaySeesFireExtinguisher}, {52, eSayInfestedRoom}, {53, eSayContaminatedRoom}, {54, eSayGraffitiRoom},
    {55, eSayBrokenLaundryRoom}, {56, eSayBrokenLivingRoom}, {57, eSayBrokenLivingRoom}, {58, eSayUnfinishedBathroom},
    {59, eSayUnfinishedKidsRoom}, {61, eSayUnfinishedPorch}, {76, eSayWindowBoxes}, {77, eSayOutdoorTrash},
    {78, eSayAppleTree}, {79, eSayFrontGate}, {80, eSayHose}, {81, eSayRoses},
    {82, eSayGarden}, {5, 0}, {8, 0}, {20, 0},
    {21, 0}, {23, 0}, {24, 0}, {32, 0},
};
constexpr int kAntsEffect = 81;
constexpr int kAntsText = eSayAntsHateCinnamon;

// The hover text of a zone: -1 when the zone has no row, 0 when it shows nothing.
int HoverTextOf(int zone) {
    for (const HoverRow& row : kHoverTexts) {
        if (row.zone != zone) continue;
        // While this effect runs, its text replaces the kitchen one for zone 14.
        if (zone == 14 && g_Environment.IsEffectActive(kAntsEffect)) return kAntsText;
        // Zones 27 and 28 stay silent until set 0 has reached a progress of 2, and zone 29 unless
        // set 1 stands at exactly 3. They give 0 and not -1, so the caller does not search for
        // pets there either.
        if ((zone == 27 || zone == 28) && theCollectionSets::Get().UpdateSetProgress(0) < 2) return 0;
        if (zone == 29 && theCollectionSets::Get().UpdateSetProgress(1) != 3) return 0;
        return row.string;
    }
    return -1;
}

}  // namespace

// =====================================================================================
// Routing

bool theMainScene::OnMouse(int type, int x, int y) {
    // An open editor takes the mouse before the house does.
    if (OnEditorMouse(type, x, y)) return true;
    kivEventManager* events = kivEventManager::GetInstance();
    switch (type) {
    case kivMouse_LeftDown:
        // A false result captures the mouse, so the moves and the release that belong to the drag
        // keep coming to this scene. True means the press needs no capture.
        if (!OnMouseDown(x, y)) events->SetCapture(this);
        break;
    case kivMouse_LeftUp:
        // A release ends every drag, also the ones whose release is handled (a pet, an
        // object put back into the strip): the mouse is free again for the HUD.
        OnMouseUp(x, y);
        // Tests the owner first, so a capture held by somebody else is left alone.
        if (events->GetCapture() == this) events->ReleaseCapture();
        break;
    case kivMouse_Move:
        OnMouseMove(x, y);
        break;
    default:
        break;
    }
    return true;
}

void theMainScene::SetHandCursor(bool grab) {
    kivScreen* screen = GetScreen();
    // A missing or placeholder image is handed on as null, so a placeholder does not become the
    // cursor.
    kivImage* image = grab ? m_grabCursor : m_openCursor;
    if (screen) screen->SetCursorImage(image && !image->IsPlaceholder() ? image : nullptr, 21, 24);
}

// Keeps a point 20 pixels inside the left, right and top edges and bottomMargin above the bottom.
// With the left edge at 0, x = 5 becomes 20. The view must be larger than its margins, since
// std::clamp needs its low bound not to exceed its high one.
kivPoint theMainScene::ClampToView(int x, int y, int bottomMargin) const {
    return {std::clamp(x, m_viewRect.left + 20, m_viewRect.right - 20),
            std::clamp(y, m_viewRect.top + 20, m_viewRect.bottom - bottomMargin)};
}

// Held figures and objects pull the view toward the pointer's side of its centre.
void theMainScene::EdgeScrollToward(int px, int py) {
    // A glide already under way keeps control of the camera.
    if (g_Camera.IsGliding()) return;
    const int cx = (m_viewRect.left + m_viewRect.right) / 2;
    const int cy = (m_viewRect.top + m_viewRect.bottom) / 2;
    // Speed grows with the distance from the centre, one unit for each 20 pixels. Integer division
    // leaves a calm middle: 200 pixels to the right gives 10, while 19 gives 0.
    g_Camera.SetScrollVelocity((px - cx) / 20, (py - cy) / 20);
}

// =====================================================================================
// Press

bool theMainScene::OnMouseDown(int x, int y) {
    theGameState* state = theGameState::Peek();
    g_Camera.Stop();
    SetHandCursor(true);
    // World position is the camera's origin plus the screen point: with the camera at (520, 827),
    // a press at (100, 50) is (620, 877). The camera has been stopped just before, so the origin
    // belongs to this press.
    const int wx = g_Camera.GetX() + x, wy = g_Camera.GetY() + y;
    m_petPressed = false;

    // The press is offered in a fixed order, and the first taker ends it: inventory strip,
    // decorator, then inside the view a villager, the ball, the mail screen, a pet, a house object
    // and last the ground. Changing the order changes what is picked where things overlap.
    if (g_inventoryBar.OnMouseDown(x, y)) {
        g_VillagerManager.DeselectAll();
        if (!g_inventoryBar.IsDragging()) {
            g_Camera.Stop();
            return true;
        }
        if (const int item = g_inventoryBar.GetDraggedOutItem()) UseDraggedItem(item, x, y, wx, wy);
        return true;
    }
    if (g_Decorator.OnMouseDown(x, y)) {
        g_VillagerManager.DeselectAll();
        m_carryingObject = g_furnitureManager.decor.holding != 0;
        // While an object is carried, m_pressPoint holds world coordinates; while the view is
        // dragged, it holds screen coordinates. OnMouseMove reads it accordingly in its two
        // branches, so the two kinds must not be mixed.
        if (m_carryingObject) m_pressPoint = {wx, wy};
        return true;
    }
    if (!g_Camera.IsLaidOut()) g_Camera.Reset(true);
    if (!kivrect::Holds(m_viewRect, x, y)) {
        if (kivrect::Holds(m_hintSpot, x, y)) {
            Play(kWoodTap);
            // The random number is added straight to the first id, so the tip strings must occupy
            // 60 consecutive ids from eRandomTip1.
            theStatusLine::SetFromStringId(eRandomTip1 + RandomInt(60), -1);
        }
        return false;
    }

    m_pressPoint = m_lastMouse = {x, y};
    // Saved before the new pick overwrites it, because the mail screen below and
    // SelectNextVillager both go back to it. A press with nobody selected keeps the older value.
    if (state && state->selectedVillager != -1) state->previousSelection = state->selectedVillager;
    const int picked = g_VillagerManager.PickVillagerAtScreenPoint(x, y, true, true);
    if (state) state->selectedVillager = picked;
    if (picked != -1) {
        // Visitors are selectable too, though the manager's selection covers the household.
        g_VillagerManager.GetVillager(picked)->selected = 1;
        // The press so far only selects. OnMouseMove lifts the villager once the pointer has gone
        // far enough, and OnMouseUp clears this flag if it has not.
        m_villagerPressed = true;
        m_dragMouse = {x, y};
        theTipManager& tips = theTipManager::Get();
        if (!tips.IsShown(eTTipInfo6)) {
            tips.RequestTip(eTTipInfo6, 0, false);
            if (!tips.IsShown(eTTipInfo6)) SetCameraWatch(true);
        }
        return false;
    }

    m_draggedVillager = -1;
    // HitTest gives the ball's item id, or 0 for a miss. The ball is taken off the ground before
    // that id enters the bar as a dragged item, so it is not in both places at once.
    if (const int ball = theToyBall::Get().HitTest(x, y)) {
        theToyBall::Get().Deactivate();
        g_inventoryBar.AddAndDrag(ball);
        return true;
    }
    if (g_floatingAnims.HitTest(x, y, kMailScreenKind, 1)) {
        g_VillagerManager.DeselectAll();
        g_Camera.Stop();
        g_Camera.CenterOn(1640, 1041, true);
        // The line asks for "him" or "her" to be carried to the computer: the bar names who
        // that is. The villager selected before the press is taken again, or, with none,
        // an adult (a child when no adult is home).
        int reader = state ? state->previousSelection : -1;
        if (!Member(reader)) reader = g_VillagerManager.PickRandomVillagerIndex(true);
        if (reader == -1) reader = g_VillagerManager.PickRandomKid();
        if (reader != -1) g_VillagerManager.SelectVillager(reader);
        const CVillager* named = Member(reader);
        // With nobody home, named is null and the female flag is simply false.
        theStatusLine::SetFormatted(eString_DropPeepForEmail, "", named && named->identity.IsFemale(), nullptr);
        return false;
    }
    m_pressedPet = g_PetManager.PetIndexAt(x, y);
    // In decor mode a pet cannot be taken up and the press goes on to the house objects.
    // m_pressedPet keeps its index then, but OnMouseMove also requires m_petPressed, which was
    // cleared at the start of the press.
    if (!g_furnitureManager.decor.decorMode && m_pressedPet != -1) {
        m_petPressed = true;
    } else {
        m_carryingObject = g_Decorator.HoverObjectAt(x, y, m_pressedPet);
        if (m_carryingObject) {
            g_Decorator.PickUpHoveredObject();
            m_pressPoint = {wx, wy};
        } else {
            ClickGround(wx, wy);
        }
        // Empty ground gets both: its zone has already reacted to the press, and moving on from
        // here drags the view. m_pressPoint is still the screen point set earlier, as that drag
        // needs.
        m_draggingView = !m_carryingObject;
    }
    theTipManager& tips = theTipManager::Get();
    if (m_draggingView && tips.IsShown(eTTipInstruct3) && !tips.IsShown(eTTipInfo4)) SetCameraWatch(true);
    return false;
}

// =====================================================================================
// Move

void theMainScene::PuffDust(int x, int y, int dx, int dy) {
    if (Raining()) return;
    for (int i = 0; i < 4; ++i) {
        // Drawing the two numbers in separate statements fixes their order, which the evaluation
        // of call arguments would leave open. The puffs scatter over 0 to 34 pixels across and 0
        // to 14 down.
        const int rx = RandomInt(35);
        const int ry = RandomInt(15);
        g_floatingAnims.Add(kDustKind, x + rx + dx, y + ry + dy, 1, false, eFloatMotion_None, 6, false);
    }
}

// Turns a press into a drag. Clearing m_petPressed keeps the release from also counting as
// petting, which OnMouseUp grants to a pet pressed but not moved.
void theMainScene::StartPetDrag() {
    m_petPressed = false;
    m_draggedPet = m_pressedPet;
    if (CPet* pet = g_PetManager.GetPet(m_draggedPet)) pet->BeginDrag();
}

// Clears m_villagerPressed so that later moves of the same press do not start the drag again, and
// keeps the slot in m_draggedVillager, from which the move, hover and drop code finds the
// villager.
void theMainScene::StartVillagerDrag(CVillager& v) {
    const theTipManager& tips = theTipManager::Get();
    if (tips.IsShown(eTTipInstruct7) && !tips.IsShown(eTTipInfo8)) SetCameraWatch(true);
    m_villagerPressed = false;
    m_draggedVillager = v.slotIndex;
    const int prop = v.heldProp;
    if (prop != -1 && prop != kBellyProp) {
        const int rx = RandomInt(35);
        const int ry = RandomInt(15);
        const bool collectable = prop >= CVillager::kFirstCollectableProp;
        // Collectables have their own animation kind and are renumbered from 0 for it, so the
        // first one passes 0, while other props keep their number. A prop above 115 gets no
        // animation.
        if (prop >= 0 && prop <= 115)
            g_floatingAnims.Add(collectable ? kCollectablePropKind : kPropKind, v.x + rx - 10, v.y + ry + 40, 1, false,
                                collectable ? prop - CVillager::kFirstCollectableProp : prop, 6, false);
    }
    v.BeginDrag();

    const CVillagerNeeds& n = v.needs;
    int sound = -1;
    if (!n.IsIll()) {
        // A healthy villager speaks through PlayVoice and sound stays -1, so the shared Play call
        // below is skipped.
        v.PlayVoice();
    } else if (v.identity.age < kAdultAge) {
        // An ill villager younger than 280 makes a sound for disease 6 alone and is otherwise
        // silent.
        if (n.disease[6]) sound = eSound_FemaleSneeze;
    } else if (n.disease[4]) {
        // From 280 on the first match wins, in the order 4, 6, 0: a villager with both 4 and 6
        // coughs and does not sneeze.
        sound = v.identity.IsFemale() ? eSound_FemaleCough : eSound_Cough1 + RandomInt(2);
    } else if (n.disease[6]) {
        sound = eSound_FemaleSneeze;
    } else if (n.disease[0]) {
        sound = eSound_Hicup;
    } else {
        // Other illnesses take one of two neighbouring sounds, 205 or 206 for a female and 212 or
        // 213 otherwise.
        sound = (v.identity.IsFemale() ? 205 : 212) + RandomInt(2);
    }
    if (sound != -1) Play(sound);

    const WorldPoint feet = v.GetFeetPos();
    // Leaving grass raises no dust, and PuffDust itself does nothing in rain or storm.
    if (g_WalkMap.GetKindAt(feet.x, feet.y) != Code(eGround::Grass)) PuffDust(v.x, v.y, -10, 40);
}

// First lets the strips claim the move, then turns a press into a pet or villager drag, and last
// acts on what the hand holds. For a carried villager or pet it just steers the camera and stores
// the pointer; for the rest it scrolls the view or moves the object directly.
bool theMainScene::OnMouseMove(int x, int y) {
    if (g_Decorator.DragStrip(x, y)) return true;
    if (!g_inventoryBar.IsDragging()) m_trayScrollArmed = false;
    const bool villagerDragged = Member(m_draggedVillager) != nullptr;
    // Over the inventory strip the camera stands still, unless the view itself or a villager is
    // being dragged across it.
    if (!m_draggingView && !villagerDragged && g_inventoryBar.HitTest(x, y)) {
        m_trayScrollArmed = false;
        g_Camera.Stop();
        return true;
    }
    // Measured from the point of the press, not from the previous move, so slow movement adds up.
    // From (100, 100), a move to (114, 114) is still a click, while (115, 100) starts a drag.
    const bool moved = std::abs(x - m_lastMouse.x) >= kDragStart || std::abs(y - m_lastMouse.y) >= kDragStart;
    if (g_PetManager.IsPetActive(m_pressedPet) && m_petPressed && moved) StartPetDrag();
    const theGameState* state = theGameState::Peek();
    // Member answers for the household alone, so a visitor can be selected by a press but is not
    // lifted.
    CVillager* selected = state ? Member(state->selectedVillager) : nullptr;
    if (selected && m_villagerPressed && selected->needs.health > 0 && moved) StartVillagerDrag(*selected);

    if (!Member(m_draggedVillager) && !g_PetManager.IsPetActive(m_draggedPet)) {
        if (g_inventoryBar.IsDragging()) {
            const kivPoint p = ClampToView(x, y, 30);
            auto beyond = [](int v, int low, int high) { return v < low ? v - low : v > high ? v - high : 0; };
            // No scrolling inside the band; outside it, a tenth of the distance. With the left
            // edge at 0 the band starts at 170, so x = 70 gives -10. ClampToView stops the pointer
            // 20 pixels from that edge, which limits the speed there to -15.
            int vx = beyond(p.x, m_viewRect.left + 170, m_viewRect.right - 190) / 10;
            int vy = beyond(p.y, m_viewRect.top + 160, m_viewRect.bottom - 160) / 10;
            // The tray lies inside the band along the view's edge: an item just taken out
            // must not pull the view away before it has been in the calm middle and is
            // pushed back out to an edge.
            if (vx == 0 && vy == 0) m_trayScrollArmed = true;
            if (!m_trayScrollArmed) vx = vy = 0;
            if (!g_Camera.IsGliding()) g_Camera.SetScrollVelocity(vx, vy);
        } else if (m_draggingView) {
            // The old point minus the new one: a hand moving 8 pixels to the right passes -8,
            // since the view has to go the other way for the ground to follow the pointer.
            g_Camera.Flick(m_pressPoint.x - x, m_pressPoint.y - y);
            m_pressPoint = {x, y};
        } else if (m_carryingObject) {
            const kivPoint p = ClampToView(x, y, 60);
            EdgeScrollToward(p.x, p.y);
            const int wx = g_Camera.GetX() + x, wy = g_Camera.GetY() + y;
            // The step is taken in world coordinates, so it includes what the camera has scrolled
            // since the last move as well as the pointer's own motion.
            g_Decorator.MoveHeldObject(wx - m_pressPoint.x, wy - m_pressPoint.y);
            // Cancels the edge scrolling set a few lines above, so the view rests while the object
            // is held over the strip.
            if (g_Decorator.IsHeldObjectOverStrip()) g_Camera.Stop();
            m_pressPoint = {wx, wy};
        }
        return false;
    }
    // The figure follows the hand, and what it sees is told, once per frame (Update).
    const kivPoint p = ClampToView(x, y, 60);
    EdgeScrollToward(p.x, p.y);
    // The clamped point is kept, not the raw one, so the carried figure is not led out of the view
    // with the pointer.
    m_dragMouse = p;
    return false;
}

// =====================================================================================
// Release

bool theMainScene::OnMouseUp(int x, int y) {
    // Cleared ahead of the early returns below, so a later move cannot start a drag from a press
    // that is over.
    m_villagerPressed = false;
    SetHandCursor(false);
    if (g_Decorator.ReturnHeldObjectToStrip(x, y)) {
        m_carryingObject = false;
        return true;
    }
    if (m_carryingObject) {
        g_Camera.Stop();
        m_carryingObject = false;
        g_Decorator.ReleaseHeldObject();
    }
    if (g_inventoryBar.OnMouseUp(x, y)) return true;
    const int item = g_inventoryBar.GetDraggedItem();
    // Reached when the bar has not handled the release itself. The two gloves are left out, so
    // letting go of one over the trash can asks nothing.
    if (item != 0 && item != CInventoryBar::kPraiseGlove && item != CInventoryBar::kScoldGlove &&
        g_WalkMap.GetZoneAt(g_Camera.GetX() + x, g_Camera.GetY() + y) == Code(eZone::TrashCan)) {
        AskThrowOutItem();
        return true;
    }
    if (!g_PetManager.IsPetActive(m_draggedPet)) {
        m_draggedPet = -1;
        // Still set means the pointer did not move far enough for a drag, so the press counts as
        // petting. The pet is looked up again in case it is no longer active.
        if (m_petPressed) {
            if (CPet* pet = g_PetManager.IsPetActive(m_pressedPet) ? g_PetManager.GetPet(m_pressedPet) : nullptr)
                pet->OnPetted();
            m_petPressed = false;
        }
        if (m_draggedVillager != -1) {
            g_Camera.Stop();
            // Must run before m_draggedVillager is reset, because DropVillager finds its villager
            // through that slot.
            DropVillager();
            m_draggedVillager = -1;
        }
        m_draggingView = false;
        return false;
    }
    g_PetManager.GetPet(m_draggedPet)->OnDropped();
    m_draggedPet = -1;
    return true;
}

// When askQuestion is set it supplies the answer, no box appears and AfterModal is not needed.
// Otherwise the answer comes from a modal message box.
int theMainScene::Ask(int textId) {
    if (askQuestion) return askQuestion(textId);
    const int answer = ShowMessageBoxById(this, textId, 0, true);
    AfterModal();
    return answer;
}

void theMainScene::AskThrowOutItem() {
    // An answer of 0 throws the item out; any other leaves it in the bar's hands.
    if (Ask(eString_AskThrowOutItem) == 0) g_inventoryBar.RemoveDraggedItem();
}

// =====================================================================================
// Drops

void theMainScene::DropVillager() {
    CVillager* v = Member(m_draggedVillager);
    if (!v) return;
    const VillagerDropResult r = DropHeldVillager(*v);
    if (r.otherReactions) {
        // The pet and villager tests look where the villager was let go.
        v->SetFeetPos(r.dropPoint.x, r.dropPoint.y);
        // A pet takes precedence: the search for another villager runs when there is no pet at the
        // spot.
        if (!DropOnPet(*v)) DropOnVillager(*v);
        // Puts the villager back on the landing point, which may differ from the point where the
        // two tests had to look.
        v->SetFeetPos(r.landing.x, r.landing.y);
    }
    LandingEffects(r.landing);
}

void theMainScene::LandingEffects(const WorldPoint& landing) {
    if (!IsWater(g_WalkMap.GetKindAt(landing.x, landing.y))) {
        PuffDust(landing.x, landing.y, -30, -20);
        Play(eSound_Dirt, 0.2f);
        return;
    }
    g_floatingAnims.Add(kSplashKind, landing.x - 22, landing.y - 22, 1, false, eFloatMotion_None, 1, false);
    Play(kSplash, 0.2f);
}

bool theMainScene::DropOnZone(CVillager& villager) { return RunZoneAction(villager); }

// Returns true as soon as a pet is found, even if it cannot walk over, which keeps DropVillager
// from trying another villager.
bool theMainScene::DropOnPet(CVillager& villager) {
    const WorldPoint feet = villager.GetFeetPos();
    CPet* pet = g_PetManager.FindPetAt(feet.x, feet.y, nullptr);
    if (!pet) return false;
    villager.StartActivity(kPetThePet);
    pet->ClearCommandQueue();
    // The pet goes to a spot 35 pixels left of the feet and 10 above them. If that is blocked, it
    // performs where it stands.
    if (!g_WalkMap.IsBlocked(feet.x - 35, feet.y - 10)) pet->PushWalkTo(feet.x - 35, feet.y - 10, 200, false);
    // Picks one of animations 12, 13 and 14. It is queued behind the walk, and StartCommand comes
    // last, when the queue is complete.
    pet->PushPlayAnim(static_cast<int32_t>(12 + RandomInt(3)), 18);
    pet->StartCommand();
    return true;
}

// Sorts the pair by age. Two villagers under 280 start a game; one of 360 or more dropped on a
// younger one reads or plays; two of 360 or more may try for a baby. Other pairs, such as a child
// dropped on an adult or two villagers of 300, do nothing.
void theMainScene::DropOnVillager(CVillager& v) {
    if (v.IsPregnant()) return;
    const WorldPoint feet = v.GetFeetPos();
    CVillager* other = g_VillagerManager.FindVillagerAtWorldPoint(feet.x, feet.y, v.slotIndex, false);
    if (!other || other->needs.health <= 0) return;
    const int32_t age = v.identity.age, otherAge = other->identity.age;

    if (age < kAdultAge && otherAge < kAdultAge) {
        // The call names no villager, so the game is not confined to these two.
        g_VillagerManager.StartActivityForEmptyHandedKids(kKidsPlay[RandomInt(3)]);
        return;
    }
    if (age >= kGrownAge && otherAge < kGrownAge) {
        v.ClearCommandQueue(false);
        // A listener who likes the topic is read to for certain, one who dislikes it is not, and
        // for the others it is an even chance. The random number is drawn only when the topic is
        // not among the likes.
        const bool reads = other->likes.Contains(kStoryTopic) ||
                           (RandomInt(100) < 50 && !other->dislikes.Contains(kStoryTopic));
        if (reads) {
            v.StartActivity(kReadToChild);
            other->ClearCommandQueue(false);
            g_VillagerManager.StartActivityForEmptyHandedKids(kKidsListen);
        } else {
            v.StartActivity(kAdultPlaysWithChild);
            Restart(*other, kChildPlaysWithAdult);
        }
        return;
    }
    if (age < kGrownAge || otherAge < kGrownAge) return;
    // Nothing happens, not even a refusal, when either of them has career group 0.
    if (v.career.GetCareerGroup() == 0 || other->career.GetCareerGroup() == 0) return;
    // The limit on children is looked at for a pair of different genders; other pairs go straight
    // on to the waiting time.
    if (!g_VillagerManager.HasChildPlacesLeft() && v.identity.gender != other->identity.gender) {
        theStatusLine::SetFromStringId(eSayTooManyKids, -1);
        Restart(v, kRefuse);
        Restart(*other, kRefuse);
        return;
    }
    theGameState* state = theGameState::Peek();
    if (!state) return;
    const uint32_t elapsed = Elapsed();
    if (state->nextConceptionTime < elapsed) {
        Restart(v, kTryForBaby);
        Restart(*other, kTryForBabyHer);
        return;
    }
    // Caps the remaining wait. At elapsed 10000, a next time of 20000 is 10000 away and becomes
    // 13300, while 12000 stays as it is. Working in signed 64 bits keeps the difference from
    // wrapping around.
    if (static_cast<int64_t>(state->nextConceptionTime) - elapsed > 3600) state->nextConceptionTime = elapsed + 3300;
    Restart(*other, kRefuse);
    theStatusLine::SetFromStringId(eSayTooSoonForBabies, -1);
    // Done by hand instead of through Restart, because the pose has to be queued after the
    // clearing and before the activity starts.
    v.ClearCommandQueue(false);
    v.PushPose(4, 16);
    v.StartActivity(kRefuse);
}

// =====================================================================================
// Clicks and hover texts

void theMainScene::ClickGround(int wx, int wy) {
    ClickZone(wx, wy);
    // Water splashes in addition to whatever its zone did, but not while the game is paused.
    if (IsWater(g_WalkMap.GetKindAt(wx, wy)) && !IsPaused()) {
        Play(kSplash, 0.7f);
        g_floatingAnims.Add(kSplashKind, wx - 1, wy + 7, 1, false, eFloatMotion_None, 1, true);
    }
}

void theMainScene::ClickZone(int wx, int wy) {
    theGameState* state = theGameState::Peek();
    // Zones 3, 63 and 75 react only once this item is owned.
    const bool secondBathroom = g_itemCatalog.IsOwned(230);
    switch (g_WalkMap.GetZoneAt(wx, wy)) {
    case 3:
        if (!secondBathroom) break;
        // The two effects are switched as a pair: if just one is running, both are started and are
        // in step again. Separate toggles would merely swap them. Zone 10 works the same way.
        if (g_Environment.IsEffectActive(75) && g_Environment.IsEffectActive(76)) {
            g_Environment.StopEffect(75);
            g_Environment.StopEffect(76);
        } else {
            g_Environment.StartEffect(75);
            g_Environment.StartEffect(76);
        }
        break;
    case 4: {
        int found = 0;
        // Adds up three sets against a fixed total, so 5, 3 and 0 found are shown as "8 / 36".
        for (int kind : {79, 91, 103}) found += CCollectableItem::CountCollectedInSet(kind, true, true, true);
        ShowCount(eString_CollectiblesFound, found, 0, " / 36");
        break;
    }
    case 9:
        Play(eSound_Toilet);
        Toggle(59);
        theStatusLine::SetFromStringId(g_Environment.IsEffectActive(26) ? eString_ToiletBroken : eString_ThisIsToilet, -1);
        break;
    case 10:
        if (g_Environment.IsEffectActive(1) && g_Environment.IsEffectActive(2)) {
            g_Environment.StopEffect(1);
            g_Environment.StopEffect(2);
        } else {
            g_Environment.StartEffect(1);
            g_Environment.StartEffect(2);
        }
        break;
    case 11: Toggle(41); break;
    case 13:
        theStatusLine::SetFromStringId(eSayTrashLevel, state ? static_cast<int>(state->GetTrashCount()) : 0);
        Play(eSound_TrashcanLid);
        break;
    case 15:
        if (!g_Environment.IsEffectActive(50)) {
            g_Environment.StartEffect(50);
            break;
        }
        g_Environment.StopEffect(50);
        // Switching effect 50 off also interrupts villagers busy with activities 62 to 69, both
        // ends included. Switching it on disturbs nobody.
        for (int a = 62; a <= 69; ++a) g_VillagerManager.SwitchActivityForAllDoing(a, eActivity_SayHey);
        break;
    case 18:
        // A click here can stop these two effects but does not start them.
        if (g_Environment.IsEffectActive(36)) g_Environment.StopEffect(36);
        if (g_Environment.IsEffectActive(37)) g_Environment.StopEffect(37);
        break;
    case 22:
        g_Environment.StartEffect(3);
        theStatusLine::SetFromStringId(eSayFoodLevel, theFoodPantry::Get().GetFood());
        break;
    // Here, and in zones 24, 27, 28 and 29, the click stays silent until the matching item is
    // owned.
    case 23: if (g_itemCatalog.IsOwned(523)) Play(eSound_Pinball); break;
    case 24: if (g_itemCatalog.IsOwned(519)) Play(eSound_Radio); break;
    case 26: Toggle(16); break;
    case 27: if (g_itemCatalog.IsOwned(250)) Play(eSound_Blender); break;
    case 28: if (g_itemCatalog.IsOwned(249)) Play(eSound_Mixing); break;
    case 29: if (g_itemCatalog.IsOwned(242)) Play(eSound_WoodScrape); break;
    case 30:
        Play(eSound_OfficeSounds);
        theStatusLine::SetFromStringId(g_Environment.IsEffectActive(23) ? eString_RouterError : eSayRouter, -1);
        break;
    case 52: theStatusLine::SetFromStringId(eSayRoomInfested, -1); break;
    case 53: theStatusLine::SetFromStringId(eSayRoomContaminated, -1); break;
    case 54:
    case 56:
    case 57: theStatusLine::SetFromStringId(eSayRoomDirty, -1); break;
    case 55:
    case 58:
    case 59:
    case 61:
    case 62: theStatusLine::SetFromStringId(eSayRoomFoundation, -1); break;
    case 63:
        // Effect 67 blocks this toilet even when the item is owned.
        if (!secondBathroom || g_Environment.IsEffectActive(67)) break;
        Play(eSound_Toilet);
        Toggle(60);
        theStatusLine::SetFromStringId(g_Environment.IsEffectActive(72) ? eString_ToiletBroken : eString_ThisIsToilet, -1);
        break;
    case 73: {
        const int socks = state ? static_cast<int32_t>(state->household[CCommandInterpreter::kSockEntry].value) : 0;
        // One sock has its own wording before and after the number, and an empty pile shows no
        // text at all.
        if (socks == 1)
            ShowCount(eString_SocksInPileSingle1, socks, eString_SocksInPileSingle2, nullptr);
        else if (socks > 1)
            ShowCount(eString_SocksInPile, socks, 572, nullptr);
        break;
    }
    case 75: if (secondBathroom) Toggle(71); break;
    default: break;
    }
}

// Returns true when it has written a text; on false, RefreshHoverText takes away the hint left
// from before. The zone is tried first, then a pet, then another villager.
bool theMainScene::ShowHoverText(int wx, int wy) {
    const CVillager* carried = Member(m_draggedVillager);
    if (!carried) return false;
    const bool female = carried->identity.IsFemale();
    const char* name = carried->identity.firstName;
    // The zone is looked up kZoneProbeY away from the point used for pets and villagers, so the
    // two kinds of test can see different places.
    const int zone = g_WalkMap.GetZoneAt(wx, wy - CVillagerDrop::kZoneProbeY);
    // A carried villager under 280 gets the same excited line over any zone. Outside zones, where
    // the number is 0, the search for pets and villagers goes on as for adults.
    if (carried->identity.age < kAdultAge && zone != 0) {
        theStatusLine::SetFormatted(eSayLookingExcitedly, name, female, nullptr);
        return true;
    }
    const int text = HoverTextOf(zone);
    if (text > 0) {
        theStatusLine::SetWithPronoun(text, female);
        return true;
    }
    // A silent zone ends the search, so a pet standing in it is not mentioned.
    if (text == 0) return false;
    if (g_PetManager.FindPetAt(wx, wy, nullptr)) {
        theStatusLine::SetFormatted(eSaySeesPet, name, female, nullptr);
        return true;
    }
    CVillager* other = g_VillagerManager.FindVillagerAtWorldPoint(wx, wy, carried->slotIndex, true);
    if (!other || other->needs.health < 1) return false;
    theStatusLine::SetFormatted(other->IsPregnant() ? eSaySeesVillagerWithBaby : eSaySeesVillager, name, female, other->identity.firstName);
    // Hovering also affects the other villager: the head is turned, provided the way it faces
    // allows that direction.
    if (CAnimationLibrary::IsHeadAllowedForFacing(7, other->facing)) other->headDirection = 7;
    return true;
}

// The text is worked out from the very point the drop would test, in the frame the
// player sees: a view that scrolls under a still pointer carries the villager onto other
// things without any mouse motion.
void theMainScene::RefreshHoverText() {
    const CVillager* carried = Member(m_draggedVillager);
    if (!carried) {
        // Let go: the hint spoke of what the carried villager saw; what the drop did has
        // its own text.
        ClearHoverText();
        return;
    }
    const WorldPoint aim = CVillagerDrop::DropPointOf(*carried);
    if (ShowHoverText(aim.x, aim.y)) {
        // Kept exactly as the status line holds it, so ClearHoverText can tell by comparison
        // whether another message has replaced the hint.
        m_hoverText = theStatusLine::GetText();
        return;
    }
    // Over nothing, a name left from a moment ago would promise a drop that will not
    // happen.
    ClearHoverText();
}

// Takes the carry hint off the status line while it is still the hint; any other message
// stays.
void theMainScene::ClearHoverText() {
    // Without the first test, having no hint would match an empty status line and clear it
    // needlessly.
    if (!m_hoverText.empty() && m_hoverText == theStatusLine::GetText()) theStatusLine::Clear();
    m_hoverText.clear();
}

// Counts a press on a villager or pet as holding it, even before the drag begins. Dragging the
// view does not count.
bool theMainScene::IsHandFull() const {
    return m_villagerPressed || m_petPressed || m_draggedVillager != -1 || m_draggedPet != -1 || m_carryingObject ||
           g_furnitureManager.decor.holding != 0 || g_inventoryBar.IsDragging();
}
