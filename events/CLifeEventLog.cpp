/*
 * Keeps a small fixed table of recent family events and turns it into letters. Add fills a record,
 * Load and Save move the table through one shared transfer routine, and PickForLetter chooses the
 * record a letter tells. ComposeLetterHome joins the text piece by piece through LetterWriter and
 * empties the record it used, so composing a letter changes the log. Load raises m_loaded, and
 * Clear and ShowLetterHome lower it; while it is up, a letter may remark on a long absence.
 * Letters from relatives share the writer and some string pools, but not the table.
 */
#include "events/CLifeEventLog.h"

#include <cstring>

#include "activities/theActivityIds.h"
#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "events/CIslandEvent.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "services/theStringTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CItemCatalog.h"

namespace {

// Villager indexes of the villager manager: 30 household, 7 visitors, 1 spare.
constexpr int32_t kVillagerRecords = 38;

// Serves reading and writing alike, so the two cannot drift apart. The order and widths of these
// calls are the saved layout, and changing them makes existing blocks unreadable.
void TransferRecord(kivRecordStream& s, CLifeEventLog::Record& r) {
    s.U32(r.type);
    s.Text(r.name, CLifeEventLog::kNameField, CLifeEventLog::kNameField - 1);
    s.Padding(2);
    s.I32(r.villager);
    s.U32(r.time);
}

void Transfer(kivRecordStream& s, CLifeEventLog::Record (&records)[CLifeEventLog::kRecords]) {
    for (CLifeEventLog::Record& r : records) TransferRecord(s, r);
    // Checks the total once all records have passed, which catches a layout that no longer adds up
    // to kBlockSize.
    s.Expect(CLifeEventLog::kBlockSize, "life-event block size");
}

void SetName(char (&dst)[CLifeEventLog::kNameField], const char* name) {
    // Clears the whole field first, so no tail of a longer old name survives and the last byte
    // stays zero. For the same reason name must not point into dst. A null name leaves the field
    // empty, and a long one is cut.
    std::memset(dst, 0, sizeof dst);
    for (size_t i = 0; name && name[i] != '\0' && i + 1 < sizeof dst; ++i) dst[i] = name[i];
}

}  // namespace

CLifeEventLog& CLifeEventLog::Get() {
    static CLifeEventLog log;
    return log;
}

CLifeEventLog::CLifeEventLog() { Clear(); }

void CLifeEventLog::Clear() {
    for (Record& r : m_records) r = Record{};
    m_loaded = false;
}

// Chooses a record in this order: for a promotion, the villager's earlier promotion; then the
// first empty record; then the oldest one, which is overwritten. A death skips the search.
void CLifeEventLog::Add(uint32_t type, int32_t villager, const char* name) {
    int use = 0;
    if (type == eLifeEvent_Death) {
        // A death silences all other news: every record is emptied and the death goes into record
        // 0.
        for (Record& r : m_records) r.type = eLifeEvent_None;
    } else {
        int firstEmpty = -1;
        int oldest = 0;
        use = -1;
        for (int i = 0; i < kRecords && use < 0; ++i) {
            const Record& r = m_records[i];
            // A second promotion of the same villager replaces the first, so a letter does not
            // tell both. Finding one also ends the loop.
            if (type == eLifeEvent_Promotion && r.type == eLifeEvent_Promotion && r.villager == villager)
                use = i;
            else if (r.type == eLifeEvent_None && firstEmpty < 0)
                firstEmpty = i;
            // Empty records take part too, but the result is used only when none is empty. Equal
            // times keep the lower index.
            if (r.time < m_records[oldest].time) oldest = i;
        }
        if (use < 0) use = firstEmpty >= 0 ? firstEmpty : oldest;
    }
    Record& r = m_records[use];
    r.type = type;
    r.villager = villager;
    r.time = theGameClock::Get().Now();
    SetName(r.name, name);
}

void CLifeEventLog::EmptyRecord(int index) {
    // Only the type is reset. The name, villager and time stay until Add overwrites them, so a
    // record's type must be tested before its other fields are used.
    if (index >= 0 && index < kRecords) m_records[index].type = eLifeEvent_None;
}

// Returns the record to tell, or -1: a birth first, then a wedding, then the oldest of the rest.
// It also empties expired records as it goes, so it is not a pure query.
int CLifeEventLog::PickForLetter() {
    uint32_t now = theGameClock::Get().Now();
    int birth = -1, wedding = -1, other = -1;
    for (int i = 0; i < kRecords; ++i) {
        Record& r = m_records[i];
        if (r.type == eLifeEvent_None) continue;
        // A time in the future never expires.
        if (now >= r.time && (now - r.time) / kForgetAfter > 2) {
            // The division drops the remainder, so a record lasts three full kForgetAfter periods:
            // one second short of that the quotient is 2 and it stays, at the full three it is 3
            // and it goes.
            r.type = eLifeEvent_None;
            continue;
        }
        // Births and weddings are not compared by time: with several of a kind, the one with the
        // highest index wins.
        if (r.type == eLifeEvent_Birth)
            birth = i;
        else if (r.type == eLifeEvent_Wedding)
            wedding = i;
        else if (other < 0 || r.time < m_records[other].time)
            other = i;
    }
    if (birth >= 0) {
        // The birth outranks the wedding found, which is discarded here and will not appear in a
        // later letter.
        if (wedding >= 0) m_records[wedding].type = eLifeEvent_None;
        return birth;
    }
    return wedding >= 0 ? wedding : other;
}

// Tests the length only; the contents are checked and corrected in Load.
bool CLifeEventLog::Check(std::span<const uint8_t> block) { return block.size() == kBlockSize; }

void CLifeEventLog::Load(std::span<const uint8_t> block) {
    // Reads into a local copy, so a failed read returns with the log and m_loaded unchanged.
    Record records[kRecords];
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, records);
    if (!s.Ok()) return;
    for (Record& r : records) {
        // An unknown type turns the record into an empty one, and the rest of the block is still
        // used.
        if (r.type < 1 || r.type > kMaxType) r.type = eLifeEvent_None;
        // Valid indexes are 0 to 37. Anything else becomes -1, which RecordVillager takes as
        // nobody, so no bad index reaches the villager manager.
        if (r.villager < -1 || r.villager >= kVillagerRecords) r.villager = -1;
    }
    std::memcpy(m_records, records, sizeof m_records);
    // Lets the next letter home remark on the time away.
    m_loaded = true;
}

void CLifeEventLog::Save(std::span<uint8_t> block) {
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, m_records);
}

void CLifeEventLog::SetRecordName(int index, const char* name) {
    if (index >= 0 && index < kRecords) SetName(m_records[index].name, name);
}

// ---------------------------------------------------------------------------------
// Letters

namespace {

// Pools of string ids; each pick is uniform.
constexpr int kGreetings[] = {eString_Hello, eString_HowAreYou, eString_HiThere, eString_Greetings, eString_Hi};
constexpr int kRelativeNews[] = {eString_RainyWeather, eString_NewRestaurant, eString_IAmItchy,
                                 eString_StartedCollectingShells, eString_GoingOnVacation};
constexpr int kStudentLines[] = {eString_StillGetHomesick, eString_StudyingHard, eString_EnjoyingClasses,
                                 eString_NeedSomeMoney};
constexpr int kRelativeQuestions[] = {eString_HowAreThingsBackHome, eString_WhenAreYouComingToVisit,
                                      eString_FindAnyRareCoins, eString_KeepTryingToMeetSomeone,
                                      eString_HadAWeirdDream};
constexpr int kClosings[] = {eString_GotToGo, eString_DontBeAStranger, eString_EnoughForNow,
                             eString_SeeYouThroughTheScreen, eString_ThanksAgainForHelp};
constexpr int kRelativeSignOffs[] = {eString_Sincerely, eString_TakeCare, eString_Later, eString_ByeForNow,
                                     eString_Ciao};
constexpr int kHomeSignOffs[] = {eString_Sincerely, eString_TakeCare, eString_Later, eString_ByeForNow, eString_Ciao,
                                 eString_TTYL};
constexpr int kThanksForAdopting[] = {eString_ThanksForAdopt1, eString_ThanksForAdopt2, eString_ThanksForAdopt3};
constexpr int kWeddingLines[] = {eString_WeddingMessage1, eString_WeddingMessage2, eString_WeddingMessage3};
constexpr int kBirthLines[] = {eString_babyMessage1, eString_babyMessage2, eString_babyMessage3};
constexpr int kOwnPromotionLines[] = {eString_MyPromotionMessage1, eString_MyPromotionMessage2,
                                      eString_MyPromotionMessage3};
constexpr int kPartnerPromotionLines[] = {eString_partnerPromotionMessage1, eString_partnerPromotionMessage2,
                                          eString_partnerPromotionMessage3};
constexpr int kDeathLines[] = {eString_deathMessage1, eString_deathMessage2, eString_deathMessage3,
                               eString_deathMessage4};
constexpr int kRenovationLines[] = {eString_HomeRenovationMessage1, eString_HomeRenovationMessage2,
                                    eString_HomeRenovationMessage3};
constexpr int kMusings[] = {eString_WhyHouseIsEmpty, eString_BeenRainingALot, eString_ShouldWaterPlantMore,
                            eString_ThereAreSomeBirds, eString_NeedAVacation, eString_SometimesFeelsLikeLife,
                            eString_WhoMadeThisHouse, eString_CanSeeNeighbors, eString_CollectingIsFun,
                            eString_SocksComeFrom, eString_IWasteTimeOnNet, eString_Iamahack, eString_INeedANewHobby};
constexpr int kIllLines[] = {eString_SickMessage1, eString_SickMessage2, eString_SickMessage3};
constexpr int kLonelyLines[] = {eString_EmailLonely1, eString_EmailLonely2, eString_EmailLonely3};
constexpr int kLowFoodLines[] = {eString_EmailLowFood1, eString_EmailLowFood2, eString_EmailLowFood3};
constexpr int kMoneyTightLines[] = {eString_EmailMoneyTight1, eString_EmailMoneyTight2, eString_EmailMoneyTight3};
constexpr int kDepressedLines[] = {eString_EmailDepressed1, eString_EmailDepressed2, eString_EmailDepressed3};

// away comment: I, We, second I, second We
constexpr int kAwayI = eString_PlayerGoneLongTimeCommentI;
constexpr int kAwayWe = eString_PlayerGoneLongTimeCommentWe;
constexpr int kAwayI2 = eString_PlayerGoneLongTimeCommentI2;
constexpr int kAwayWe2 = eString_PlayerGoneLongTimeCommentWe2;

// single status lines
constexpr int kNeedFoodVariety = 554;
constexpr int kTrashFull = eString_EmailTrashFull;
constexpr int kMessyHouse = eString_EmailMessyHouse;
constexpr int kWantBaby = 563;
constexpr int kSoTired = eString_EmailSoTired;
constexpr int kWantNewStuff = eString_EmailWantNewStuff;
constexpr int kLifeIsGood = eString_EmailLifeIsGood;

// birth lines chosen by the reserved baby slots
constexpr int kFirstBaby = 843;
constexpr int kTwins = eString_babyMessage4;
constexpr int kTriplets = eString_babyMessage5;

constexpr int kHeader = eString_EmailHeader;
constexpr int kRelativeActivity = eActivity_ReadEmail;
// 18 hours of the play clock.
constexpr uint32_t kNextLetterSeconds = 64800;
// Compared with whole hours, the remainder already dropped.
constexpr uint32_t kAwayHoursRemarked = 24;
constexpr int kFirstUnlockable = 225;
// Inclusive: the range covers 428 - 225 + 1 = 204 item ids.
constexpr int kLastUnlockable = 428;
constexpr int kManyUnlockables = 20;
constexpr int kMessGroups[] = {0, 1, 2, 4};  // A, B, C and E
constexpr int kMessyFrom = 11;
constexpr int32_t kAgeUnitsPerYear = 20;

template <size_t N>
int Pick(const int (&pool)[N]) {
    // N comes from the array itself, so adding a string to a pool is enough to have it drawn, with
    // the chances of the others shrinking to match.
    return pool[RandomInt(static_cast<int>(N))];
}

// Null gives an empty name, so callers can pass a villager that was not found.
const char* FirstName(const CVillager* v) { return v ? v->identity.firstName : ""; }
// Used as the formatter's firstChoice argument. A missing villager yields 1, the same as gender 0.
uint8_t IsMale(const CVillager* v) { return !v || v->identity.gender == 0; }

// A letter being written: every piece goes through the string formatter or a bounded
// copy into what is left of the buffer, so the letter never runs past its size.
class LetterWriter {
public:
    LetterWriter(char* out, int size) : m_out(out), m_size(size) {
        // Terminates at once, because Used() measures the text with strlen. A buffer of size 0 is
        // never written.
        if (m_size > 0) m_out[0] = '\0';
    }
    void Text(int id, const char* name = nullptr, uint8_t firstChoice = 1, const char* name2 = nullptr) {
        const int used = Used();
        // Stops when only the terminator still fits. Later pieces are dropped in the same way,
        // without an error.
        if (used + 1 >= m_size) return;
        // Writes from the current terminator on and is told only the space left. Null names are
        // replaced by empty ones before they get there.
        theStringTable::FormatString(m_out + used, m_size - used, id, name ? name : "", firstChoice, 0,
                                     name2 ? name2 : "", 1);
    }
    void Literal(const char* text) {
        int used = Used();
        // Keeps one byte for the terminator: a buffer of 10 holds at most 9 characters, and the
        // rest of the text is cut. Null text adds nothing.
        for (const char* p = text ? text : ""; *p && used + 1 < m_size; ++p) m_out[used++] = *p;
        if (m_size > 0) m_out[used] = '\0';
    }
    // "\n\n<sign-off>,\n<name>"
    void SignOff(int id, const char* name) {
        Literal("\n\n");
        Literal(theStringTable::GetString(id));
        Literal(",\n");
        Literal(name);
    }

private:
    // The length is measured afresh each time, so FormatString need not report how much it wrote,
    // but the buffer must stay terminated between calls.
    int Used() const { return m_size > 0 ? static_cast<int>(std::strlen(m_out)) : 0; }

    char* m_out;
    int m_size;
};

int CountUnlockablesOwned() {
    int owned = 0;
    for (int item = kFirstUnlockable; item <= kLastUnlockable; ++item)
        if (g_itemCatalog.IsOwned(item)) ++owned;
    return owned;
}

// Sums the four groups of kMessGroups; group 3 is left out. Without the link the house counts as
// tidy.
int CountMess() {
    const auto& link = CIslandEventLinks::Get().messGroupCount;
    int mess = 0;
    if (link)
        for (int group : kMessGroups) mess += link(group);
    return mess;
}

// The first comment on the family's situation that applies. The writer's needs are a
// copy: counting the buffs forgets expired ones, which is not the letter's business.
int StatusComment(const CVillager& writer, int household) {
    // The order of the tests below is the priority: an ill writer who is also short of money
    // writes only about the illness.
    CVillagerNeeds needs = writer.needs;
    if (needs.IsIll()) return Pick(kIllLines);
    if (household == 1) return Pick(kLonelyLines);
    // Food of 100 or less counts as low.
    if (theFoodPantry::Get().GetFood() < 101) return Pick(kLowFoodLines);
    if (needs.CountActiveBuffs() < 2) return kNeedFoodVariety;
    theBankAccount& bank = theBankAccount::Get();
    // Credited before the comparison, so interest that is due can lift the family over the 300
    // limit.
    bank.ApplyInterest();
    if (bank.GetBalance() < 300.0f) return Pick(kMoneyTightLines);
    if (needs.happiness < 30) return Pick(kDepressedLines);
    // Peek may return null, in which case the trash remark is skipped.
    const theGameState* state = theGameState::Peek();
    if (state && state->IsTrashFull()) return kTrashFull;
    if (CountMess() >= kMessyFrom) return kMessyHouse;
    // Dividing drops the part year: age 619 gives 30 and passes, 620 gives 31 and does not. The
    // household must be exactly two, and the count includes the unborn.
    if (needs.wantsChildren > 50 && household == 2 && writer.identity.age / kAgeUnitsPerYear < 31)
        return kWantBaby;
    // With 20 or more unlockables owned, energy decides: 20 and up is content, 19 and below is
    // tired.
    if (CountUnlockablesOwned() >= kManyUnlockables) return needs.energy >= 20 ? kLifeIsGood : kSoTired;
    return kWantNewStuff;
}

// The villager a record is about while that slot is still in use, else null.
CVillager* RecordVillager(const CLifeEventLog::Record& r) {
    if (r.villager < 0) return nullptr;
    CVillager* v = g_VillagerManager.GetVillager(r.villager);
    return v && v->inUse ? v : nullptr;
}

int BirthLine(const theGameState* state) {
    if (!state) return Pick(kBirthLines);
    // Tested from the highest slot down, since triplets fill slot 1 as well and would otherwise be
    // announced as twins. With only slot 0 filled, a line is drawn from the pool.
    if (state->reservedVillagerSlots[2] != -1) return kTriplets;
    if (state->reservedVillagerSlots[1] != -1) return kTwins;
    if (state->reservedVillagerSlots[0] == -1) return kFirstBaby;
    return Pick(kBirthLines);
}

// The most relevant life event, if any, as one line; false when none is left to tell.
bool AppendLifeEvent(CLifeEventLog& log, LetterWriter& letter, int writerSlot) {
    // From here on one record is used up, even if its type produces no line.
    const int index = log.PickForLetter();
    if (index < 0) return false;
    const CLifeEventLog::Record& r = log.GetRecord(index);
    CVillager* about = RecordVillager(r);
    switch (r.type) {
        case CLifeEventLog::eLifeEvent_Wedding:
            letter.Text(Pick(kWeddingLines));
            break;
        case CLifeEventLog::eLifeEvent_Birth:
            // Takes the villager's current first name while the slot is in use; otherwise the
            // recorded name stands.
            if (about) log.SetRecordName(index, FirstName(about));
            letter.Text(BirthLine(theGameState::Peek()), r.name);
            break;
        case CLifeEventLog::eLifeEvent_Promotion:
            // The writer's own promotion gets lines that need no name; for anyone else the name
            // and the gender form go in.
            if (r.villager == writerSlot) {
                letter.Text(Pick(kOwnPromotionLines));
            } else {
                if (about) log.SetRecordName(index, FirstName(about));
                letter.Text(Pick(kPartnerPromotionLines), r.name, IsMale(about));
            }
            break;
        case CLifeEventLog::eLifeEvent_Death:
            // The name is the one Add recorded; unlike a birth or promotion it is not refreshed
            // from the slot.
            letter.Text(Pick(kDeathLines), r.name, IsMale(about));
            break;
        case CLifeEventLog::eLifeEvent_Renovation:
            letter.Text(Pick(kRenovationLines));
            break;
        default:  // leaving home is not written about
            // The record is still emptied and the result is still true, so the caller treats the
            // event as mentioned.
            break;
    }
    letter.Literal("  ");
    // Done last, so each record is told in one letter at most.
    log.EmptyRecord(index);
    return true;
}

}  // namespace

bool CLifeEventLog::ComposeLetterHome(int slot, char* out, int size) {
    LetterWriter letter(out, size);
    theGameState* state = theGameState::Peek();
    // Both refusals come before any change to the game state, and the buffer then holds an empty
    // string.
    if (!state || !g_VillagerManager.IsVillagerPresent(slot, false)) return false;
    CVillager* writer = g_VillagerManager.GetVillager(slot);
    if (!writer) return false;
    // Counted from composing, not from showing: a caller that only composes also postpones the
    // next letter.
    state->nextLetterTime = theGameClock::PlayClockNow() + kNextLetterSeconds;

    letter.Text(kHeader, state->familyName, 1, FirstName(writer));
    letter.Text(Pick(kGreetings));
    letter.Literal("\n\n  ");
    // The first-letter flag is the record's otherwise unused flag byte.
    if (!state->reservedFlag) {
        // Set in the saved game state at once, so the thanks appear in a single letter.
        state->reservedFlag = 1;
        letter.Text(Pick(kThanksForAdopting));
    }
    const int household = g_VillagerManager.CountHouseholdWithUnborn();
    // 86399 seconds away make 23 whole hours and no remark; 86400 make 24 and bring it. The
    // m_loaded test limits it to time that passed before a load.
    if (m_loaded && theGameClock::Get().GetTimeAway() / 3600 >= kAwayHoursRemarked) {
        const bool alone = household < 2;
        if (RandomInt(2) == 0)
            letter.Text(alone ? kAwayI2 : kAwayWe2);
        else
            letter.Text(alone ? kAwayI : kAwayWe);
        letter.Literal("  ");
    }
    letter.Text(StatusComment(*writer, household));
    // Called in its own statement because it also writes the line, which has to come before any
    // musing.
    const bool mentioned = AppendLifeEvent(*this, letter, slot);
    // Without an event a musing always fills the gap, and no chance is drawn. After an event it
    // follows in 40 of 100 cases, on draws 0 to 39.
    if (!mentioned || RandomInt(100) < 40) letter.Text(Pick(kMusings));
    letter.Text(Pick(kClosings));
    letter.SignOff(Pick(kHomeSignOffs), FirstName(writer));
    return true;
}

void CLifeEventLog::ShowLetterHome(kivScene* parent, int slot) {
    char letter[kLetterHomeSize];
    if (!ComposeLetterHome(slot, letter, sizeof letter)) return;
    ShowLetterBox(parent, nullptr, 0, letter, 1);
    // Lowered only after a letter was shown, so the absence is remarked on once per load, and a
    // failed composition leaves it for the next attempt.
    m_loaded = false;
}

bool ComposeRelativeLetter(char* out, int size) {
    LetterWriter letter(out, size);
    // Nobody away from home means no letter. The buffer is already an empty string by then.
    CVillager* relative = g_VillagerManager.PickRandomVillagerAwayFromHome();
    if (!relative) return false;
    // May be null when no member is doing the activity; the header then gets an empty name.
    CVillager* addressee = g_VillagerManager.FindVillagerDoing(kRelativeActivity);
    letter.Text(kHeader, FirstName(addressee), 1, FirstName(relative));
    letter.Text(Pick(kGreetings));
    letter.Literal("\n\n  ");
    letter.Text(Pick(kRelativeNews));
    const uint32_t away = relative->GetTimeAwayFromHome();
    // Values 1 to 4 choose the student lines. 0, and anything from 5 up, gets a question instead.
    letter.Text(away >= 1 && away <= 4 ? Pick(kStudentLines) : Pick(kRelativeQuestions));
    letter.Text(Pick(kClosings));
    letter.SignOff(Pick(kRelativeSignOffs), FirstName(relative));
    return true;
}

void ShowRelativeLetter(kivScene* parent) {
    char letter[kRelativeLetterSize];
    // Leaves the log, m_loaded and the time of the next letter home untouched.
    if (ComposeRelativeLetter(letter, sizeof letter)) ShowLetterBox(parent, nullptr, 0, letter, 1);
}
