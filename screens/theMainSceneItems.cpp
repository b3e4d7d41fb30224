// What the tool-tray items do when they are pressed onto the house, and the two gloves:
// praise and scolding move a villager's liking for what it is doing. What a consumable
// does to the villager it is pressed on is CItemEffects' table.
#include <algorithm>
#include <cstdint>

#include "activities/theActivityIds.h"
#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "core/theTipManager.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "events/CCollectableItem.h"
#include "events/dialogs/theDiagnosisDialog.h"
#include "screens/theMainScene.h"
#include "services/theSoundBank.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "villagers/CItemEffects.h"
#include "villagers/CPetManager.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/DropZones.h"
#include "world/GroundKinds.h"
#include "world/theItemIds.h"

namespace {

// The comparison in UseMedicine is strict: a villager aged 281 sleeps off an antibiotic anywhere,
// while one aged exactly 280 still goes to bed.
constexpr int kAdultAge = 280;
constexpr int kRefuse = eActivity_ShakeHead;
constexpr int kRunAwayCaption = eSayRunningAway;  // "Running away"

// sounds
constexpr int kCheer = eSound_Msg_gratz;

// Stays silent when there is no sound bank, so callers need no check of their own.
void Play(int sound) {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(sound);
}

void Progress(int achievement) { theAchievements::Get().AddProgress(achievement, 1); }

// Stops counting once the achievement is unlocked. The gloves count through this, while medicines
// and groceries call Progress directly.
void ProgressUntilUnlocked(int achievement) {
    if (!theAchievements::Get().IsUnlocked(achievement)) Progress(achievement);
}

// Spends the item and then ends the drag. Groceries, pets, outfits and the consultation call
// ConsumeDraggedItem alone, which leaves the drag itself running.
void UsedUp() {
    g_inventoryBar.ConsumeDraggedItem();
    g_inventoryBar.CancelDrag();
}

void Status(int id) { theStatusLine::SetFromStringId(id, -1); }

void Wave(CVillager& v) { v.PushPlayAnimByName(3, "WaveAtPlayer", false, 1.0f); }

// Only queues the jumps, one command each. UseMedicine starts the queue with StartCommand after
// everything else has been pushed.
void Jumps(CVillager& v, int count, int height) {
    for (int i = 0; i < count; ++i) v.PushJump(height);
}

// A parameter of 0 is turned into "no parameter", so an activity that needs a real 0 cannot be
// started through this helper.
void Start(CVillager& v, int activity, int parameter = 0) {
    v.StartActivity(activity, parameter ? CActivityParam::FromInt(parameter) : CActivityParam::None());
}

void Select(const CVillager& v) { g_VillagerManager.SelectVillager(v.slotIndex); }

// Activities during which praise means nothing.
constexpr int kUnpraisable[] = {eActivity_SellCollectibleOnline, eActivity_PickUpCollectible,
                                eActivity_ThrowAwayWrapper, eActivity_CleanDirtSmudge, eActivity_CleanCobwebs,
                                eActivity_MakeBaby, eActivity_PickUpSock, eActivity_Confused, eActivity_RunAway};
// praised activity -> achievement (all of them also count toward 23)
constexpr int kPraiseAchievements[][2] = {
    {eActivity_PullWeed, 14},      {eActivity_PrepareMeal, 15}, {eActivity_DoKungFu, 16},
    {eActivity_LookAtSky, 17},     {eActivity_PlayOnLawn, 18},  {eActivity_StompAnts, 19},
    {eActivity_ReadNewspaper, 20}, {eActivity_BrushHair, 21},   {eActivity_PutOutStoveFire, 22}};
// scolded activity -> achievement (all of them also count toward 48)
constexpr int kScoldAchievements[][2] = {
    {eActivity_ThrowRocks, 45}, {eActivity_TearBooks, 46}, {eActivity_JumpOnBed, 47}};

// groceries: buff given to everyone
constexpr int kGroceryBuff[8] = {0, 2, 1, 3, 0, 2, 1, 3};
// organic groceries: meal flag served
constexpr int kOrganicMeal[4] = {0, 2, 1, 3};

// pet items -> the house-object kind of the pet each brings
constexpr int kPetKinds[3] = {571, 576, 581};

}  // namespace

// =====================================================================================
// The press of a dragged item

void theMainScene::UseDraggedItem(int item, int x, int y, int wx, int wy) {
    // The bin is tested before any villager is looked up, so an item pressed there is offered for
    // throwing out even when somebody stands at that spot. The gloves skip the test and can judge
    // a villager beside the bin.
    if (item != CInventoryBar::kPraiseGlove && item != CInventoryBar::kScoldGlove &&
        g_WalkMap.GetZoneAt(wx, wy) == Code(eZone::TrashCan)) {
        AskThrowOutItem();
        return;
    }
    // A negative slot means nobody was hit, and v is then null. The branches treat that
    // differently: the spray still goes off, an outfit reports it, groceries do not look at it,
    // and medicines and the consultation do nothing.
    const int slot = g_VillagerManager.PickVillagerAtScreenPoint(x, y, false, false);
    CVillager* v = slot >= 0 ? g_VillagerManager.GetHouseholdMember(slot) : nullptr;

    if (item == CInventoryBar::kScoldGlove) {
        // Sound and puff come before the test for a villager, so spraying empty air is still seen
        // and heard. The praise glove returns first and stays silent.
        Play(eSound_Spray);
        g_floatingAnims.Add(11, wx - 46, wy - 46, 0, false, eFloatMotion_Sink2, 8, false);
        if (v) {
            Select(*v);
            ScoldVillager(*v);
        }
    } else if (item == CInventoryBar::kPraiseGlove) {
        if (!v) return;
        Select(*v);
        Play(kCheer);
        // Five sparks: the first three use animation 3, the last two animation 4. The first has
        // twice the random spread and starts 31 above the press instead of 41.
        for (int i = 0; i < 5; ++i) {
            const int spread = i == 0 ? 20 : 10;
            const int rx = RandomInt(spread);
            const int ry = RandomInt(spread);
            g_floatingAnims.Add(i < 3 ? 3 : 4, wx + rx - 31, wy + ry - (i == 0 ? 31 : 41), 0, false,
                                eFloatMotion_Thrown, 8, false);
        }
        PraiseVillager(*v);
    } else if (ItemGroups::kTreats.Holds(item) || ItemGroups::kVillagerItems.Holds(item)) {
        // The slot is handed on untested because fix items and pets work without a villager under
        // the pointer.
        ApplyItemToVillager(slot, item, wx, wy);
    } else if (ItemGroups::kMedicines.Holds(item)) {
        if (v) UseMedicine(*v, item);
    } else if (item == eItem_DoctorConsultation) {
        if (!v) return;
        Select(*v);
        // The letter holds the frame loop, so the HUD would keep the portrait of the new
        // selection under empty texts until it closes.
        UpdateHudTexts();
        // Spent before the dialog opens, so closing the letter does not give the consultation
        // back.
        g_inventoryBar.ConsumeDraggedItem();
        theDiagnosisDialog dialog(*v);
        dialog.DoModal(this, false);
        AfterModal();
    } else if (ItemGroups::kGroceries.Holds(item)) {
        UseGroceries(item, wx, wy);
    } else if (ItemGroups::kOutfits.Holds(item)) {
        UseOutfit(v, item);
    }
}

// Three kinds of medicine go through here: the fertility boost, the two antibiotics, and the
// remedies that each treat one disease. Apart from the boost's refusal, the item is spent before
// its effect is worked out, so a remedy given to a villager without the disease is lost too.
void theMainScene::UseMedicine(CVillager& v, int item) {
    CVillagerNeeds& n = v.needs;
    if (item == eItem_BabyBoost) {  // works on the employed only
        // Leaves before Select and UsedUp, so a boost pressed on somebody without a career group
        // stays on the hand.
        if (v.career.GetCareerGroup() == 0) return;
        Select(v);
        UsedUp();
        v.ClearCommandQueue(false);
        Jumps(v, 7, 15);
        // Adds a quarter of the distance to 102: a fertility of 50 is raised by 52 / 4 = 13, one
        // of 90 by 3. Repeated boosts therefore bring less and less.
        n.AdjustFertility((102 - n.fertility) / 4);
        Wave(v);
        v.StartCommand();
        return;
    }
    Select(v);
    UsedUp();
    if (item == eItem_Penicillin || item == eItem_Vancomycin) {
        const bool serious = item == eItem_Vancomycin;
        // The flag has to be read before the lines below clear it, since progress counts only when
        // the villager really had it. Penicillin clears proneA alone; vancomycin clears both flags
        // but counts only for proneB.
        if (serious ? n.proneB : n.proneA) Progress(serious ? 34 : 33);
        n.proneA = 0;
        if (serious) n.proneB = 0;
        // Energy is set outright, not lowered by an amount, so a tired villager with less than
        // this is brought up to it.
        n.SetEnergy(serious ? 5 : 15);
        if (serious)
            n.SetBladder(80);
        else
            n.AdjustBladder(30);
        // The guard keeps the treatment itself from using up the last health. Vancomycin turns 13
        // into 3 and penicillin turns 11 into 8; at 12 and 10 or below nothing is taken.
        if (n.health > (serious ? 12 : 10)) n.AdjustHealth(serious ? -10 : -3, CVillagerNeeds::kNoCause);
        v.ClearCommandQueue(false);
        v.PushPose(serious ? 15 : 5, 2);
        Start(v, v.identity.age > kAdultAge ? eActivity_SleepAnywhere : eActivity_SleepInBed);
        return;
    }
    // Relies on the remedy ids being consecutive and in the same order as the disease indices.
    // Moving an id in between would silently change which disease each remedy treats.
    const int disease = item - eItem_ThroatLozenges + 1;  // lozenges treat disease 1 ... antihistamine 6
    // Not ill with this disease: the villager shakes its head, no cure is counted, and the two
    // syrups still have their side effects, applied at once.
    if (!n.disease[disease]) {
        v.ClearCommandQueue(false);
        if (item == eItem_PepticSyrup) {
            n.AdjustBladder(70);
            n.AdjustEnergy(-10);
        } else if (item == eItem_AntitussiveSyrup) {
            n.AdjustEnergy(-20);
        }
        Start(v, kRefuse);
        return;
    }
    Progress(32);
    // The flag and its end are cleared together, so no end time is left behind for a disease that
    // is gone.
    n.disease[disease] = 0;
    n.diseaseEnd[disease] = 0;
    // From here the changes to needs are queued between the gestures and happen as the queue is
    // worked through, unlike the direct adjustments of the refusal above. The old queue goes first
    // so that the reaction is not held up behind earlier commands.
    v.ClearCommandQueue(false);
    switch (item) {
    case eItem_ThroatLozenges:
        Jumps(v, 2, 15);
        v.PushLowerHunger(3);
        v.PushRaiseMood(10);
        Wave(v);
        break;
    case eItem_PepticSyrup:
        v.PushRaiseBladder(25);
        v.PushLowerHunger(10);
        Wave(v);
        break;
    case eItem_AntitussiveSyrup:
        v.PushPlayAnimByName(3, "HeadUpOpenE", false, 1.0f);
        v.PushLowerEnergy(15);
        break;
    case eItem_Antihistamine:
        Jumps(v, 2, 15);
        v.PushRaiseEnergy(5);
        Wave(v);
        break;
    default:  // analgesic, cortisone cream
        Jumps(v, 2, 15);
        Wave(v);
        break;
    }
    v.StartCommand();
}

// Works on the whole household and needs no villager under the pointer. The place is checked
// before anything is spent, so a bag pressed outside the groceries area stays on the hand.
void theMainScene::UseGroceries(int item, int wx, int wy) {
    const kivRect& rug = kGroceriesArea;
    if (!kivrect::Holds(kivrect::WithFarEdges(rug), wx, wy)) {
        Status(eString_GroceriesOnlyInKitchen);
        return;
    }
    // One bag per press: the rest of the stack stays on the hand.
    g_inventoryBar.ConsumeDraggedItem();
    // Both tables are indexed by the distance from the first id of their own group, so their order
    // must follow the ids. The sixth grocery, index 5, gives buff 2; the second organic one, index
    // 1, serves meal 2.
    const bool organic = ItemGroups::kOrganicGroceries.Holds(item);
    g_VillagerManager.GiveBuffToAll(kGroceryBuff[item - ItemGroups::kGroceries.first], item >= eItem_OrganicDairy);
    // One random member is sampled for this achievement. The test follows GiveBuffToAll so that
    // the buff just given is already in the count.
    if (CVillager* member = g_VillagerManager.PickRandomVillager(7, -1, nullptr))
        if (member->needs.CountActiveBuffs() >= 4) Progress(29);
    theFoodPantry& pantry = theFoodPantry::Get();
    if (organic) pantry.SetMealServed(kOrganicMeal[item - ItemGroups::kOrganicGroceries.first]);
    pantry.AddFood(organic ? 250 : 150);
    // Read after the food is added: a pantry at 850 reaches the mark with an ordinary bag of 150.
    // Each further bag counts again while the stock is at 1000 or more.
    if (pantry.GetFood() >= 1000) Progress(28);
    g_VillagerManager.StartActivityForHousehold(eActivity_PutAwayGroceries, CVillagerManager::kNoLimit, CVillagerManager::kNoLimit, -1,
                                                nullptr, 0);
    // Gives each item id its own odd number, for example 50 becomes 99.
    g_Environment.StartTimedEffect(4, item * 2 - 1);
}

// Both refusals, nobody there and the wrong sex, return with a message before anything changes, so
// the outfit stays on the hand.
void theMainScene::UseOutfit(CVillager* v, int item) {
    const bool forFemale = item == eItem_FemaleOutfit;
    if (!v) {
        Status(eString_NobodyHere);
        return;
    }
    if (v->identity.IsFemale() != forFemale) {
        Status(forFemale ? eString_OutfitForGirl : eString_OutfitForBoy);
        return;
    }
    Select(*v);
    // The look changes at once, not when the activity started below ends.
    v->identity.bodyLook = g_itemCatalog.GetGroupTierItem(item);
    v->ClearCommandQueue(false);
    Start(*v, 154);
    g_inventoryBar.ConsumeDraggedItem();
}

// =====================================================================================
// Treats and the items used on a villager or the house

void theMainScene::UseFixItem(int item, int wx, int wy) {
    if (item == eItem_AntiSpamSoftware && g_WalkMap.GetZoneAt(wx, wy) == Code(eZone::Computer)) {
        // Peek can return null, and then only the flag is skipped; the celebration and the message
        // follow either way.
        if (theGameState* state = theGameState::Peek()) state->household[eHousehold_AntiSpam].flag = 1;
        g_VillagerManager.StartActivityForHousehold(eActivity_CelebrateUpgradeEast, CVillagerManager::kNoLimit, CVillagerManager::kNoLimit, -1,
                                                    nullptr, 0);
        Status(eString_AntiSpamInstalled);
    } else if (item == eItem_WeedBomb) {
        if (g_WalkMap.GetKindAt(wx, wy) == Code(eGround::Grass)) {
            // The clouds are scattered over a fixed stretch of the world, starting at 1140, 10 and
            // spanning 860 by 130, and not around the pressed point.
            for (int i = 0; i < 20; ++i) {
                const int x = RandomInt(860);
                const int y = RandomInt(130);
                g_floatingAnims.Add(6, 1140 + x, 10 + y, 1, false, eFloatMotion_None, 6, false);
            }
        }
        CCollectableItem::RemoveKindGroup(125);
    } else {
        Status(eString_CantUseThisHere);
    }
    UsedUp();
}

void theMainScene::UsePetItem(int item, int wx, int wy) {
    WorldPoint place;
    g_WalkMap.FindOpenPointNear(place, wx, wy, -1, false);
    // Asks only when a pet is already there. Any answer but 0 keeps that pet and leaves the item
    // unspent.
    if (g_PetManager.IsPetActive(0) && Ask(eString_ReplaceExistingPet) != 0) {
        g_inventoryBar.CancelDrag();
        return;
    }
    g_PetManager.Reset();
    // The kind is picked by the item's distance from the first pet id, so the third pet item
    // brings kind 581. Ids and kPetKinds must stay in step.
    if (g_PetManager.AddPet(kPetKinds[item - ItemGroups::kPets.first], place.x, place.y) < 0) {
        g_inventoryBar.CancelDrag();
        return;
    }
    g_inventoryBar.ConsumeDraggedItem();
}

// Fix items and pets are sorted out before the villager is looked up, because they act on the
// pressed place. Only what remains needs somebody in the slot.
void theMainScene::ApplyItemToVillager(int slot, int item, int wx, int wy) {
    if (CItemCatalog::IsFixItem(item)) {
        UseFixItem(item, wx, wy);
        return;
    }
    if (ItemGroups::kPets.Holds(item)) {
        UsePetItem(item, wx, wy);
        return;
    }
    CVillager* v = slot >= 0 ? g_VillagerManager.GetHouseholdMember(slot) : nullptr;
    if (!v) return;  // stays on the hand
    Select(*v);
    // Items above 69 that come this far have no row and are used up without effect.
    const CItemEffects::Gloves gloves{[this](CVillager& judged) { PraiseVillager(judged); },
                                      [this](CVillager& judged) { ScoldVillager(judged); }};
    // The result decides the item's fate: true spends it, false just ends the drag. The two
    // callbacks let an item judge the villager through the same code as the gloves.
    if (CItemEffects::Apply(item, *v, gloves))
        UsedUp();
    else
        g_inventoryBar.CancelDrag();
}

// =====================================================================================
// The gloves

void theMainScene::PraiseVillager(CVillager& v) {
    // Everything below is about the activity running at the moment of the press; the range check
    // keeps it a valid index into the villager's rules.
    const int a = v.currentActivity;
    if (std::find(std::begin(kUnpraisable), std::end(kUnpraisable), a) != std::end(kUnpraisable)) return;
    if (a < 0 || a >= CVillager::kRuleRecords) return;
    CActivityRule& rule = v.rules[a];
    // Raises the liking by a twentieth of the room left, but at least 1. With a maximum of 100, 40
    // becomes 43 and 90 becomes 91. At 100 the forced step gives 101, which the min below takes
    // back.
    rule.weight += std::max(1, (rule.maximumWeight - rule.weight) / 20);
    for (const auto& row : kPraiseAchievements)
        if (row[0] == a) {
            ProgressUntilUnlocked(row[1]);
            ProgressUntilUnlocked(23);
        }
    ProgressUntilUnlocked(24);
    rule.weight = std::min(rule.weight, rule.maximumWeight);

    CVillagerNeeds& n = v.needs;
    // Praise for the same activity is counted: the first press leaves 1, the second 2, and the
    // third finds 2 and makes the villager run away. The count then restarts at 0. Even the
    // nagging press has already raised the weight.
    if (a == n.lastJudgedActivity && n.judgedRepeatCount >= 2) {
        n.judgedRepeatCount = 0;
        v.ClearCommandQueue(false);
        Start(v, eActivity_RunAway, kRunAwayCaption);
        Status(eString_StopNagging);
        v.StartCommand();
    } else {
        theTipManager::Get().RequestTip(eTTipInfo16, 0, false);
        if (a != n.lastJudgedActivity) n.judgedRepeatCount = 0;
        n.lastJudgedActivity = a;
        ++n.judgedRepeatCount;
        // Activity 47 is left running, with the jumps and the wave added to its queue. Any other
        // is cleared away first and has to be started again below, or praise would end the very
        // thing it rewards.
        if (a != 47) v.ClearCommandQueue(false);
        Jumps(v, 3, -1);
        v.PushPlayAnimByName(5, "WaveAtPlayer", false, 1.0f);
        if (a != 47) {
            v.StartActivity(a);
            v.StartCommand();
        }
        n.AdjustMood(10);
        // Happiness rises only about half the time, while mood rises on each accepted praise.
        if (RandomInt(100) < 50) n.AdjustHappiness(1);
    }
    int32_t w = 0, h = 0;
    v.GetScaledSize(&w, &h);
    g_floatingAnims.Add(7, v.x + w / 2, v.y, 1, false, eFloatMotion_None, 9, true);
}

// The counterpart of PraiseVillager, without its list of exempt activities and without a repeat
// count: each scolding within the rule range lowers the weight and sends the villager running.
void theMainScene::ScoldVillager(CVillager& v) {
    const int a = v.currentActivity;
    if (a < 0 || a >= CVillager::kRuleRecords) return;
    CActivityRule& rule = v.rules[a];
    // Takes a fifteenth of the distance to the minimum, at least 1. With a minimum of 10, 100
    // drops by 6 to 94. At the minimum itself the forced step goes one below, and the max further
    // down restores it.
    rule.weight -= std::max(1, (rule.weight - rule.minimumWeight) / 15);
    for (const auto& row : kScoldAchievements)
        if (row[0] == a) {
            ProgressUntilUnlocked(row[1]);
            ProgressUntilUnlocked(48);
        }
    rule.weight = std::max(rule.weight, rule.minimumWeight);

    // Drops the scolded activity together with whatever was queued behind it; nothing here starts
    // it again.
    v.ClearCommandQueue(false);
    v.PushSpawnEffectAtSelf(38, -20, -10);
    Start(v, eActivity_RunAway, kRunAwayCaption);
    v.needs.AdjustMood(-10);
    v.needs.AdjustHappiness(-1);

    int32_t w = 0, h = 0;
    v.GetScaledSize(&w, &h);
    const WorldPoint feet = v.GetFeetPos();
    // Stacks three effects upwards from the feet at none, a quarter and half of the height: for a
    // height of 80 they sit 0, 20 and 40 above.
    for (int quarter = 0; quarter < 3; ++quarter)
        g_floatingAnims.Add(13, feet.x, feet.y - quarter * h / 4, 1, false, eFloatMotion_None, 9, true);
}
