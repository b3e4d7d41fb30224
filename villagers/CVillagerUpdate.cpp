// The per-frame life of a villager outside its commands: dangling in the hand, the queue
// and animation, attachments that follow it, the drag, leaving home, the voice and the
// two small figure drawings of the screens.
#include <cstdlib>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillager.h"
#include "world/IVillagerAttachment.h"

namespace {

// Ages count twenty units to the year: 280 is 14 years and 900 is 45.
constexpr int32_t kChildAge = 280;
constexpr int32_t kAgedFaceAge = 900;
constexpr int32_t kPausedSpeed = 999;
constexpr int32_t kHeldPosture = 5;
constexpr uint32_t kAwayUnit = 12000;
constexpr int kShadowImage = eImage_peep_shadow1;
constexpr int32_t kPortraitPose = 56;
constexpr int32_t kThumbnailPose = 46;
constexpr int32_t kFirstFaceColumn = 12;
constexpr int kPortraitFaces = 3;  // smile, neutral, sad

// The face every portrait shares, 0..2; the thumbnails keep their head direction in it.
int32_t g_portraitExpression = 0;

// A villager in the hand looks about now and then.
void Dangle(CVillager& v) {
    // Runs once per frame. 20 frames in 1000 turn the head, and 30 in 100 of those turn the body
    // first; of the remaining frames 4 in 100 turn the head alone. The head is drawn after the
    // facing because its choice depends on it.
    if (RandomInt(1000) < 20) {
        if (RandomInt(100) < 30) v.facing = RandomInt(4);
        v.headDirection = CAnimationLibrary::RandomHeadForFacing(v.facing, false);
    } else if (RandomInt(100) < 4) {
        v.headDirection = CAnimationLibrary::RandomHeadForFacing(v.facing, false);
    }
}

void UpdateAttachments(CVillager& v) {
    const float s = v.GetScale();
    // Two clocks are in use: expiry is compared with VillagerNow, while the elapsed time handed to
    // the object is measured on the game clock. The startTime of an attachment must therefore come
    // from the game clock.
    const uint32_t now = VillagerNow();
    const uint32_t gameNow = theGameClock::Get().Now();
    int i = 0;
    while (i < v.attachmentCount) {
        CVillagerAttachment& a = v.attachments[i];
        a.object->SetPosition(a.argument, v.x + static_cast<int32_t>(s * a.offsetX),
                              v.y + static_cast<int32_t>(s * a.offsetY));
        a.object->FilterValue(&v, a.argument, gameNow - a.startTime);
        // An expiry of 0 means the attachment has no end time.
        if (a.expiry != 0 && now >= a.expiry) {
            // The argument is copied out so that the pointer does not lead into the entry being
            // removed. The index stays where it is, so whatever then occupies this place is
            // handled in the same frame; the loop relies on RemoveAttachment taking the entry out.
            int32_t argument = a.argument;
            v.RemoveAttachment(a.object, &argument);
            continue;
        }
        ++i;
    }
}

kivImage* ShadowImage() {
    theImageTable* images = theImageTable::GetInstance();
    return images ? images->GetImage(kShadowImage) : nullptr;
}

// Cuts off the fraction, so a scale of 0.996 is drawn at 99 percent.
int32_t Percent(float scale) { return static_cast<int32_t>(scale * 100); }

}  // namespace

// ---- Per-frame step ----------------------------------------------------------------------

bool CVillager::IsGamePaused() {
    const theGameState* state = theGameState::Peek();
    // Pause is a speed setting of 999 or more. Without a game state the game counts as running.
    return state && state->speedSetting >= kPausedSpeed;
}

void CVillager::UpdateFrame() {
    // Dangling replaces the queue and the animation for that frame. A held villager in posture 5,
    // or one held while the game is paused, takes the other branch. Attachments follow in both
    // cases, after the pose has been updated.
    if (heldByHand && posture != kHeldPosture && !IsGamePaused()) {
        Dangle(*this);
    } else {
        UpdateQueue();
        animPlayer.Advance(&bodyPose, &headDirection, &facing);
    }
    UpdateAttachments(*this);
}

void CVillager::RandomizeStance() {
    // Each of 0 to 3 appears once, so all four directions are equally likely, and the head always
    // starts out in line with the body.
    static constexpr int32_t kPairs[4] = {0, 1, 3, 2};
    posture = 0;
    bodyPose = RandomInt(5);
    facing = headDirection = kPairs[RandomInt(4)];
}

// ---- Drag --------------------------------------------------------------------------------

void CVillager::BeginDrag() {
    heldByHand = 1;
    // The belly prop is the only one that stays when the villager is picked up.
    if (heldProp != kBellyProp) SetHeldProp(-1);
    // This also sets the posture to 0, which lets UpdateFrame dangle the villager.
    RandomizeStance();
    verticalOffset = 0;
    animPlayer.Stop();
    autonomyPaused = 0;
    ClearCommandQueue(false);
}

void CVillager::EndDrag() {
    heldByHand = 0;
    posture = 0;
    bodyPose = 2;
    SetCaption("");
    // The queue was emptied when the drag began; clearing it again drops commands added while the
    // villager was held.
    ClearCommandQueue(false);
}

// ---- Leaving home ------------------------------------------------------------------------

void CVillager::LeaveHome() {
    leftHome = 1;
    timeOfLeaving = theGameClock::Get().Now();
}

uint32_t CVillager::GetTimeAwayFromHome() const {
    if (!leftHome) return 0;
    const uint32_t now = theGameClock::Get().Now();
    // A clock behind the stored time gives 0; the unsigned subtraction would otherwise wrap to a
    // huge value.
    if (now < timeOfLeaving) return 0;
    const uint32_t units = (now - timeOfLeaving) / kAwayUnit;
    // A villager who has just left already counts one unit: 5000 / 12000 is 0 and becomes 1, while
    // 30000 gives 2.
    return units < 1 ? 1 : units;
}

// ---- Voice and reservations --------------------------------------------------------------

void CVillager::PlayVoice() const {
    const int32_t v = identity.familyValue;
    int sound = -1;
    // The voice follows from the family value, so it stays the same on each call until the
    // villager grows up. A value of 20 picks offset 7 for a child or a man and offset 2 for a
    // woman. An adult with a gender other than 0 or 1 leaves sound at -1 and stays silent.
    if (identity.age < kChildAge) sound = eSound_Ohkid_First + v % 13;
    else if (identity.gender == 0) sound = eSound_Ohman_First + v % 13;
    else if (identity.gender == 1) sound = eSound_Ohwoman_First + v % 9;
    // A family value read from a file is never negative; a bad one stays silent.
    if (sound < 0 || v < 0) return;
    theSubsystemLinks::PlaySound(sound);
}

bool CVillager::HoldsSpotReservation1To7() const {
    const theGameState* state = theGameState::Peek();
    if (!state) return false;
    // Reservations are matched by slot index, and entry 0 is deliberately outside the range asked
    // about.
    for (int i = 1; i <= 7; ++i)
        if (state->spotReservations[i] == slotIndex) return true;
    return false;
}

// ---- Scales and figure drawings ----------------------------------------------------------

float CVillager::GetHeadScale() const {
    if (identity.age >= kChildAge) return 1.0f;
    // Grows evenly from 0.80 at age 0 through 0.90 at 140 and meets the adult scale of 1.0 at 280,
    // so the head does not jump in size.
    return static_cast<float>((identity.age / 14.0 + 80.0) / 100.0);
}

void CVillager::DrawPortrait(int32_t px, int32_t py, bool newExpression) const {
    // The house's thumbnails leave a head direction in the shared expression, which is no
    // portrait face: a page opened from the house would show its villager without a head
    // until the next random change of face.
    if (g_portraitExpression < 0 || g_portraitExpression >= kPortraitFaces) g_portraitExpression = 0;
    if (newExpression) {
        int32_t next;
        // Draws again until the face differs, so a requested change is always visible. The
        // unrequested change below may land on the same face.
        do {
            next = RandomInt(kPortraitFaces);
        } while (next == g_portraitExpression);
        g_portraitExpression = next;
    } else if (RandomInt(1000) < 21) {
        g_portraitExpression = RandomInt(kPortraitFaces);
    }
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    const float s = GetScale();
    const float h = GetHeadScale();
    const int32_t sex = identity.gender == 1 ? 1 : 0;
    LinkPoint feet, neck, headNeck;
    kivImageGrid* body = nullptr;
    int32_t bodyColumn = 0;
    g_animationLibrary.GetBodyFeetPoint(&feet, kPortraitPose, 0, sex, identity.bodyLook, s, &body, &bodyColumn);
    // Puts the feet of the body picture on (px, py): with px 100 and feet.x 20 the picture starts
    // at 80.
    const int32_t bx = px - feet.x, by = py - feet.y;
    if (body) screen->DrawGridCellScaled(body, bx, by, identity.bodyLook, bodyColumn, Percent(s), false);
    g_animationLibrary.GetBodyNeckPoint(&neck, kPortraitPose, 0, sex, identity.bodyLook, s);
    kivImageGrid* head = nullptr;
    int32_t headColumn = 0;
    g_animationLibrary.GetHeadNeckPoint(&headNeck, kFirstFaceColumn + g_portraitExpression, sex, identity.headLook,
                                        h, &head, &headColumn);
    if (!head) return;
    // The aged faces sit in the second half of the grid: with 30 columns, column 12 becomes 27.
    if (identity.age >= kAgedFaceAge) headColumn += head->GetColumns() / 2;
    // The head is shifted so that its neck point meets the neck of the body. With bx 80, neck.x 22
    // and headNeck.x 12 it starts at 90.
    screen->DrawGridCellScaled(head, bx + neck.x - headNeck.x, by + neck.y - headNeck.y, identity.headLook,
                               headColumn, Percent(h), false);
}

void CVillager::DrawThumbnail(int32_t px, int32_t py, int32_t, float factor, bool hud) const {
    // This is a head direction, not a face. A 5 makes the next DrawPortrait start again from face
    // 0, while a 2 is in range and carries over as a face.
    g_portraitExpression = hud ? 5 : 2;
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // The factor goes into both scales, so head and body keep their proportion at each thumbnail
    // size.
    const float s = GetScale() * factor;
    const float h = GetHeadScale() * factor;
    if (kivImage* shadow = ShadowImage())
        screen->DrawImageScaled(shadow, px - static_cast<int32_t>(34 * s), py - static_cast<int32_t>(32 * s),
                                Percent(s), false);
    const int32_t sex = identity.gender == 1 ? 1 : 0;
    LinkPoint feet, neck, headNeck;
    kivImageGrid* body = nullptr;
    int32_t bodyColumn = 0;
    g_animationLibrary.GetBodyFeetPoint(&feet, kThumbnailPose, 0, sex, identity.bodyLook, s, &body, &bodyColumn);
    g_animationLibrary.GetBodyNeckPoint(&neck, kThumbnailPose, 0, sex, identity.bodyLook, s);
    // The HUD form hangs the figure by its neck on (px, py), the other form stands its feet there.
    const LinkPoint anchor = hud ? neck : feet;
    const int32_t bx = px - anchor.x, by = py - anchor.y;
    if (body) screen->DrawGridCellScaled(body, bx, by, identity.bodyLook, bodyColumn, Percent(s), false);
    kivImageGrid* head = nullptr;
    int32_t headColumn = 0;
    g_animationLibrary.GetHeadNeckPoint(&headNeck, g_portraitExpression, sex, identity.headLook, h, &head,
                                        &headColumn);
    if (!head) return;
    // Replaces the column from the library instead of shifting it: direction 2 gives column 14 and
    // direction 5 gives 17.
    if (identity.age >= kAgedFaceAge) headColumn = g_portraitExpression + kFirstFaceColumn;
    const int32_t hx = (hud ? px : bx + neck.x) - headNeck.x;
    const int32_t hy = (hud ? py : by + neck.y) - headNeck.y;
    screen->DrawGridCellScaled(head, hx, hy, identity.headLook, headColumn, Percent(h), false);
}
