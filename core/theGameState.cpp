/*
 * Holds the settings and the current family, and moves both between memory and numbered save
 * slots: 0 for settings, 1 to 5 for families, 21 to 25 for their previous saves. A load decodes
 * and checks a whole record in a temporary object before ApplyFamilyRecord copies it in and runs
 * the part hooks in a fixed order; a save runs the save hooks to fill the blocks, then encodes
 * them. Bit masks of unreadable and damaged slots, set while loading, make MakeSaveRecord refuse
 * to write. The rest runs two small message queues and the trash, streak and random-event state.
 */
#include "core/theGameState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/theBankAccount.h"
#include "core/theCollectionSets.h"
#include "core/theFallbackSaves.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theLifeEventKinds.h"
#include "core/theStatistics.h"
#include "core/theSubsystemLinks.h"
#include "core/theWalkMapUpgrades.h"
#include "engine/kivClock.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRecordStream.h"
#include "engine/kivSaveFile.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "services/theSoundBank.h"

namespace {

// A file that is there but cannot be opened or read (no permission, an I/O error, a
// FIFO or anything but a regular file), with why.
bool IsUnreadable(const std::string& path, std::string* reason) {
    // Asks for a single byte, which is enough to tell a failed read from the other outcomes
    // without loading a whole record. The reason is written only when the answer is true.
    std::vector<uint8_t> first;
    int error = 0;
    if (platform::ReadFileStart(path, 1, &first, &error) != platform::ReadOutcome::Failed) return false;
    *reason = platform::FileErrorText(error);
    return true;
}

theGameState* g_state = nullptr;
constexpr const char* kIniFile = "kiv.ini";
constexpr const char* kNewPlayerText = "NEW PLAYER";
// The file of slot n + 20 holds the previous save of family slot n.
constexpr int kBackupSlotOffset = 20;

// ---------------------------------------------------------------------------------
// Orders in which the parts of a family are loaded, saved and reset.

enum class Step { Load, Reset };
// One entry of kLoadOrder: Load hands the part's block to its load hook, Reset calls its reset
// hook. A part that lacks the hook is skipped.
struct LoadStep {
    eFamilyPart part;
    Step step;
};
// The clock comes first so that every later block sees game time; the toy ball has no
// block and is reset in its place.
constexpr LoadStep kLoadOrder[] = {
    {eFamilyPart_GameClock, Step::Load},      {eFamilyPart_Achievements, Step::Load},
    {eFamilyPart_ToyBall, Step::Reset},       {eFamilyPart_LifeEvents, Step::Load},
    {eFamilyPart_FamilyHistory, Step::Load},  {eFamilyPart_FoodPantry, Step::Load},
    {eFamilyPart_Statistics, Step::Load},     {eFamilyPart_ItemCatalog, Step::Load},
    {eFamilyPart_Collectables, Step::Load},   {eFamilyPart_BankAccount, Step::Load},
    {eFamilyPart_CollectionSets, Step::Load}, {eFamilyPart_InventoryBar, Step::Load},
    {eFamilyPart_Tips, Step::Load},           {eFamilyPart_Pets, Step::Load},
    {eFamilyPart_Villagers, Step::Load},
};
// House objects are stamped into the walk map after the upgrade rewrites.
constexpr eFamilyPart kLoadAfterRewrites = eFamilyPart_HouseObjects;
// The light drops what the family before asked of it before the villagers restart.
constexpr eFamilyPart kAfterLoadOrder[] = {eFamilyPart_FoodPantry, eFamilyPart_Light, eFamilyPart_Villagers};

// The parts that own a block, in record order. Each save hook writes into its own fixed range.
// LeaveFamily walks the same list.
constexpr eFamilyPart kSaveOrder[] = {
    eFamilyPart_Achievements, eFamilyPart_Collectables, eFamilyPart_LifeEvents,  eFamilyPart_FamilyHistory,
    eFamilyPart_FoodPantry,   eFamilyPart_HouseObjects, eFamilyPart_Statistics,  eFamilyPart_GameClock,
    eFamilyPart_ItemCatalog,  eFamilyPart_BankAccount,  eFamilyPart_CollectionSets, eFamilyPart_InventoryBar,
    eFamilyPart_Tips,         eFamilyPart_Pets,         eFamilyPart_Villagers,
};

// Each part appears once, with or without a block. The clock is reset first, so a later reset that
// asks for game time gets the new family's time.
constexpr eFamilyPart kResetOrder[] = {
    eFamilyPart_GameClock,     eFamilyPart_Achievements, eFamilyPart_Birds,         eFamilyPart_Bubbles,
    eFamilyPart_WalkMap,       eFamilyPart_Collectables, eFamilyPart_LifeEvents,    eFamilyPart_HouseOverlay,
    eFamilyPart_FamilyHistory, eFamilyPart_FloatingAnims, eFamilyPart_FoodPantry,   eFamilyPart_HouseObjects,
    eFamilyPart_Statistics,    eFamilyPart_ItemCatalog,  eFamilyPart_BankAccount,   eFamilyPart_ToyBall,
    eFamilyPart_CollectionSets, eFamilyPart_InventoryBar, eFamilyPart_Tips,         eFamilyPart_Villagers,
    eFamilyPart_Pets,          eFamilyPart_Weather,      eFamilyPart_Light,         eFamilyPart_Environment,
};

// ---------------------------------------------------------------------------------
// Hooks of the parts built so far; the others are given by their subsystems.

template <class T>
theGameState::FamilyPartHooks BlockHooks(T& owner) {
    // The check goes through the type and not the owner, so a record can be judged without
    // touching live state. Load and save hold a reference to the owner, which must therefore
    // outlive the hooks.
    theGameState::FamilyPartHooks h;
    h.check = [](std::span<const uint8_t> b) { return T::Check(b); };
    h.load = [&owner](std::span<const uint8_t> b) { owner.Load(b); };
    h.save = [&owner](std::span<uint8_t> b) { owner.Save(b); };
    return h;
}

// A part not listed here gets empty hooks until SetPartHooks fills them, which is why callers test
// a hook before they call it.
theGameState::FamilyPartHooks DefaultHooks(eFamilyPart part) {
    theGameState::FamilyPartHooks h;
    switch (part) {
    case eFamilyPart_GameClock:
        h = BlockHooks(theGameClock::Get());
        h.reset = [] { theGameClock::Get().Reset(); };
        break;
    case eFamilyPart_FoodPantry:
        h = BlockHooks(theFoodPantry::Get());
        h.reset = [] { theFoodPantry::Get().Reset(false); };
        h.afterLoad = [] { theFoodPantry::Get().CatchUpDeliveries(); };
        break;
    case eFamilyPart_Statistics:
        h = BlockHooks(theStatistics::Get());
        h.reset = [] { theStatistics::Get().Reset(); };
        break;
    case eFamilyPart_BankAccount:
        h = BlockHooks(theBankAccount::Get());
        h.reset = [] { theBankAccount::Get().Reset(); };
        break;
    case eFamilyPart_CollectionSets:
        // Saved for the record's sake; nothing is read back.
        h.reset = [] { theCollectionSets::Get().Reset(); };
        h.save = [](std::span<uint8_t> b) { theCollectionSets::Get().Save(b); };
        break;
    default:
        break;
    }
    return h;
}

theGameState::FamilyPartHooks* Hooks() {
    // The table is filled with defaults on first use, before SetPartHooks can replace an entry. It
    // belongs to the program and not to the game state object, so hooks that were set survive
    // DestroyInstance.
    static theGameState::FamilyPartHooks hooks[eFamilyPart_Count];
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < eFamilyPart_Count; ++i) hooks[i] = DefaultHooks(static_cast<eFamilyPart>(i));
        filled = true;
    }
    return hooks;
}

// ---------------------------------------------------------------------------------

// Tip 2003's layout by the career group (1..3) of the villager who heads the first
// generation; group 0 gets none.
constexpr int kFirstGenerationTip = eTTipInstruct19;
constexpr int kTipLayouts[3][7] = {
    {1, 1, 1305, 1138, 1, 1012, 986},
    {1, 3, 1539, 1032, 1, 1175, 781},
    {1, 3, 1143, 1695, 1, 650, 1379},
};

// Clears the whole field first, so the text is terminated and no bytes of an older, longer name
// reach the save file. It copies at most maxLength characters and never more than field - 1; a
// null src leaves an empty text. The source must not lie in dst, which is cleared before it is
// read.
void CopyBounded(char* dst, size_t field, const char* src, size_t maxLength) {
    std::memset(dst, 0, field);
    for (size_t i = 0; src && src[i] != '\0' && i < maxLength && i + 1 < field; ++i) dst[i] = src[i];
}

// Strict: a time equal to now has not passed yet. A time of 0 counts as passed once now is above
// 0, so callers for which 0 means off must test for that themselves.
bool HasPassed(uint32_t time, uint32_t now) { return time < now; }

}  // namespace

// =================================================================================
// Singleton and hooks

theGameState* theGameState::GetInstance() {
    if (!g_state) g_state = new theGameState();
    return g_state;
}

// Unlike GetInstance, this creates nothing and gives null when there is no state.
theGameState* theGameState::Peek() { return g_state; }

void theGameState::DestroyInstance() {
    delete g_state;
    g_state = nullptr;
}

void theGameState::SetPartHooks(eFamilyPart part, FamilyPartHooks hooks) {
    if (part < 0 || part >= eFamilyPart_Count) return;
    // Replaces the part's whole set, defaults included; a hook left empty in the new set is then
    // skipped.
    Hooks()[part] = std::move(hooks);
}

const theGameState::FamilyPartHooks& theGameState::GetPartHooks(eFamilyPart part) {
    // A part out of range falls back to entry 0, so the returned reference is valid in every case.
    return Hooks()[part < 0 || part >= eFamilyPart_Count ? 0 : part];
}

void theGameState::RestoreDefaultPartHooks() {
    for (int i = 0; i < eFamilyPart_Count; ++i) Hooks()[i] = DefaultHooks(static_cast<eFamilyPart>(i));
}

theGameState::theGameState() {
    for (int32_t& r : spotReservations) r = -1;
    SetCamera(500, 500);
    nextAutosaveTime = kivClock::Now() + kAutosaveSeconds;
    SetDefaultOptions();
    // Set before the constructor has finished because the calls below may reach GetInstance, which
    // would otherwise start building a second object.
    g_state = this;
    // Before anything is read: saves made elsewhere while the usual folder could not be
    // written are read from it again.
    SetPendingNotice(theFallbackSaves::BringBack(*this));
    if (!LoadGame(0)) SetDefaultSettings();
}

theGameState::~theGameState() {
    // The save thread checks the previous files through this object.
    WaitForSaves();
    // Another object may have taken the pointer since, and then it must stay.
    if (g_state == this) g_state = nullptr;
}

void theGameState::SetGameMode(int mode) {
    m_previousGameMode = m_gameMode;
    m_gameMode = mode;
}

void theGameState::SetCamera(int x, int y) {
    if (theSubsystemLinks::Get().setCameraPosition) theSubsystemLinks::Get().setCameraPosition(x, y);
}

// =================================================================================
// Defaults

void theGameState::SetDefaultOptions() {
    // ResetForNewGame leaves these five options alone, so a new family keeps the sound, scale and
    // speed in use. Code that wants the defaults back has to call this as well.
    for (uint8_t& enabled : musicTrackEnabled) enabled = 1;
    effectsVolume = 0.5f;
    musicVolume = 0.5f;
    scaleOption = 1.0f;
    speedSetting = 10;
}

void theGameState::SetDefaultSettings() {
    currentSlot = 0;
    previousSlot = 0;
    // Either key of the ini file turns full screen on; with neither present the game starts in a
    // window.
    fullScreen = (GetIniInt("FullScreen", 0, kIniFile) != 0 || GetIniInt("ForceFullScreen", 0, kIniFile) != 0)
                     ? 1
                     : 0;
    reserved8 = 0;
    reserved12 = 0;
    reserved136 = 0;
    reserved140 = 0;
    std::memset(slotNames, 0, sizeof slotNames);
    std::memset(slotUsed, 0, sizeof slotUsed);
    needsNewPlayer = 0;
    settingsVersion = kSettingsVersion;
}

// Brings the family state and the parts back to a new game but keeps the slot settings, the
// player's options and currentSlot. It writes nothing to disk. The family name is lost here, so a
// caller that wants to keep it must copy it first, as RestartFamily does.
void theGameState::ResetForNewGame() {
    std::memset(familyName, 0, sizeof familyName);
    reserved316 = 0;
    ClearBlocks();
    for (eFamilyPart part : kResetOrder)
        if (GetPartHooks(part).reset) GetPartHooks(part).reset();
    version = kFamilyRecordVersion;
    SetCamera(1650, 1500);
    EmptyTrash();
    ClearLifeEvents();
    ClearNotifications();
    // Entries 0 to 20 lose their value and flag, which also clears both streak flags.
    // UpdateDailyStreak then moves streakStart to the present, so it needs no reset here. The loop
    // does not touch word1, word2 or entry 21.
    for (uint32_t k = 0; k <= 20; ++k) {
        household[k].value = 0;
        household[k].flag = 0;
    }
    for (int32_t& slot : reservedVillagerSlots) slot = -1;
    // Must follow the reset hooks above, since it counts 900 seconds from the game clock that they
    // set back.
    nextIslandEventTime = theGameClock::Get().Now() + 900;
    nextConceptionTime = 0;
    partnerSearchTime = 0;
    datingVisitCount = 0;
    // This timer runs on the play clock, not the game clock; the two must not be compared with
    // each other.
    nextLetterTime = theGameClock::PlayClockNow() + 420;
    randomEventTime = 0;
    streakAchieved = 0;
    reservedFlag = 0;
    reverseDayNight = 0;
    storeFlag = 0;
    selectOnActivation = 1;
    clearScreen = 1;
    resetMarker = -1;
    if (theSubsystemLinks::Get().addStoredHouseObject) theSubsystemLinks::Get().addStoredHouseObject(450);
    maidTime = 0;
    gardenerTime = 0;
    m_catchingUp = false;
    for (int32_t& r : spotReservations) r = -1;
    constructionWorker = -1;
}

bool theGameState::IsGameFlagSet(int flag) const {
    // The range test comes first because flag is used as an index into household; a number outside
    // the range reads as not set.
    return flag >= kFirstGameFlag && flag <= kLastGameFlag && household[flag].flag != 0;
}

// =================================================================================
// Saving

std::vector<uint8_t> theGameState::EncodeFamilyRecord() {
    // The save hooks must run before Transfer, which only copies the blocks as they stand. Without
    // this pass the file would hold the blocks of the last load or save and not the live state.
    for (eFamilyPart part : kSaveOrder)
        if (GetPartHooks(part).save) GetPartHooks(part).save(Block(part));
    version = kFamilyRecordVersion;
    std::vector<uint8_t> out(kFamilyRecordSize);
    kivRecordStream s = kivRecordStream::Writer(out.data(), out.size());
    theGameData::Transfer(s, *this);
    if (!s.Ok()) {
        // An empty vector is the sign of failure that MakeSaveRecord looks for, so a half-written
        // record cannot go out.
        kivLog::Write("Family record could not be written: %s", s.Error());
        return {};
    }
    return out;
}

std::vector<uint8_t> theGameState::EncodeSettingsRecord() {
    std::vector<uint8_t> out(kSettingsRecordSize);
    kivRecordStream s = kivRecordStream::Writer(out.data(), out.size());
    theGameInfo::Transfer(s, *this);
    if (!s.Ok()) {
        kivLog::Write("Settings record could not be written: %s", s.Error());
        return {};
    }
    return out;
}

// The gate that SaveGame and AutoSave both pass before writing. It refuses an unreadable slot,
// then a damaged one, and only then encodes the live state. When it returns false,
// m_lastSaveFailure holds the reason. The slot must be 0 to 5, as it is also used as a bit number.
bool theGameState::MakeSaveRecord(int slot, std::vector<uint8_t>* record) {
    if (IsSlotUnreadable(slot)) {
        m_lastSaveFailure = FindSaveFile(slot) + " could not be read, so it is not written over";
        // Autosave comes back here at each interval, so the bit keeps the log to one line per
        // slot. The reason above is still set each time.
        if (!(m_loggedUnwritten & (1u << slot)))
            kivLog::Failure("Slot %d is not written: %s", slot, m_lastSaveFailure.c_str());
        m_loggedUnwritten |= 1u << slot;
        return false;
    }
    if (IsSlotDamaged(slot)) {
        m_lastSaveFailure = "the save in this slot is damaged";
        kivLog::Failure("Slot %d is not written: its save is damaged and is kept until a new family is chosen for it",
                        slot);
        return false;
    }
    *record = slot == 0 ? EncodeSettingsRecord() : EncodeFamilyRecord();
    if (record->empty()) {
        m_lastSaveFailure = "the record could not be made";
        kivLog::Failure("Could not save slot %d: %s", slot, m_lastSaveFailure.c_str());
        return false;
    }
    return true;
}

bool theGameState::SaveGame(int slot) {
    if (slot < 0 || slot > kFamilySlots) {
        kivLog::Write("SaveGame: %d is not a save slot", slot);
        return false;
    }
    // Tells the completion of an autosave still under way that a newer save exists, so it will not
    // overwrite the reason left by this one.
    ++m_saveSerial;
    std::vector<uint8_t> record;
    if (!MakeSaveRecord(slot, &record)) return false;
    bool ok = WriteSaveFile(record.data(), static_cast<uint32_t>(record.size()), slot);
    m_lastSaveFailure = ok ? std::string() : kivSaveFile::GetLastWriteFailure();
    if (!ok && m_lastSaveFailure.empty()) m_lastSaveFailure = "the file could not be written";
    return ok;
}

bool theGameState::SaveAll() {
    // Settings that could not be read are left alone, as the player was told.
    bool ok = SaveGame(0) || IsSlotUnreadable(0);
    // Kept in a local because the family's SaveGame below overwrites m_lastSaveFailure, with an
    // empty text when it succeeds. The first failure is the one reported.
    std::string failure = ok ? std::string() : m_lastSaveFailure;
    if (currentSlot >= 1 && currentSlot <= kFamilySlots) {
        // SaveGame stands before ok so that the family is still written when the settings failed;
        // the other way round, && would skip the call.
        ok = SaveGame(currentSlot) && ok;
        if (failure.empty()) failure = m_lastSaveFailure;
        nextAutosaveTime = kivClock::Now() + kAutosaveSeconds;
    }
    m_lastSaveFailure = failure;
    return ok;
}

// The same files as SaveAll, in the same order, with the same outcome; only the writing
// is left to the save thread.
theGameState::eAutoSave theGameState::AutoSave(AutoSaveDone done) {
    int64_t now = kivClock::Now();
    if (nextAutosaveTime >= now) return eAutoSave::NotDue;
    // Moved on before any work is done, so a save that fails is tried again after a full interval
    // and not on the next call.
    nextAutosaveTime = now + kAutosaveSeconds;
    const uint32_t serial = ++m_saveSerial;
    std::vector<int> slots = {0};
    if (currentSlot >= 1 && currentSlot <= kFamilySlots) slots.push_back(currentSlot);
    // Per slot in order: the reason it failed before any writing, or empty.
    std::vector<std::string> early;
    std::vector<SaveRecord> records;
    // Records are encoded here, before the save thread starts, because they read live state. That
    // thread then works on finished bytes while the game goes on changing.
    for (int slot : slots) {
        SaveRecord r;
        r.slot = slot;
        if (MakeSaveRecord(slot, &r.record)) {
            early.emplace_back();
            records.push_back(std::move(r));
        } else {
            // Settings that could not be read are left alone, as the player was told.
            early.push_back(slot == 0 && IsSlotUnreadable(0) ? std::string() : m_lastSaveFailure);
        }
    }
    // Pairs each slot with its result. Outcomes exist only for slots that produced a record, so
    // next moves on only when the slot numbers match. With slots 0 and 3 and unreadable settings,
    // the single outcome is for slot 3: slot 0 finds no match and counts as fine, then slot 3
    // takes the outcome.
    StartSaveFiles(std::move(records), [this, serial, slots, early = std::move(early),
                                        done = std::move(done)](std::vector<SaveOutcome> outcomes) {
        bool ok = true;
        std::string failure;
        size_t next = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string reason = early[i];
            if (reason.empty() && next < outcomes.size() && outcomes[next].slot == slots[i] &&
                early[i].empty()) {
                reason = outcomes[next].failure;
                ++next;
            }
            if (!reason.empty()) {
                ok = false;
                if (failure.empty()) failure = reason;
            }
        }
        // A save started since then has the last word on why saving fails.
        if (serial == m_saveSerial) m_lastSaveFailure = failure;
        if (!ok) kivLog::Write("Autosave failed; the next try is in %d seconds", kAutosaveSeconds);
        if (done) done(ok ? eAutoSave::Saved : eAutoSave::Failed, failure);
    });
    return eAutoSave::Started;
}

// Judges a payload without changing the current game, since both branches decode into a temporary
// object. A slot other than 0 is taken as a family record, so backup numbers 21 to 25 work too.
bool theGameState::CheckRecord(int slot, const uint8_t* payload, uint32_t size) {
    if (slot == 0) {
        if (size != kSettingsRecordSize) return false;
        theGameInfo info;
        kivRecordStream s = kivRecordStream::Reader(payload, size);
        theGameInfo::Transfer(s, info);
        return s.Ok();
    }
    // A family record is over 150,000 bytes, so it is kept on the heap and not on the stack.
    auto record = std::make_unique<theGameData>();
    return DecodeFamilyRecord(payload, size, *record);
}

// Slot 0 is never reported as damaged: refused settings are kept aside and replaced by defaults
// instead.
bool theGameState::IsSlotDamaged(int slot) const {
    return slot >= 1 && slot <= kFamilySlots && (m_damagedSlots & (1u << slot)) != 0;
}

void theGameState::ReleaseDamagedSlot(int slot) {
    // Drops only the mark, not the file. The next save of the slot is then allowed by
    // MakeSaveRecord.
    if (slot >= 1 && slot <= kFamilySlots) m_damagedSlots &= ~(1u << slot);
}

bool theGameState::IsSlotUnreadable(int slot) const {
    // Includes slot 0, unlike IsSlotDamaged, because an unreadable settings file must not be
    // written over either.
    return slot >= 0 && slot <= kFamilySlots && (m_unreadableSlots & (1u << slot)) != 0;
}

// The bit set here is what makes MakeSaveRecord refuse the slot. A later load that succeeds clears
// it.
void theGameState::MarkUnreadable(int slot, const std::string& path, const std::string& reason) {
    m_unreadableSlots |= 1u << slot;
    if (slot == 0) {
        kivLog::Failure("Settings file %s could not be read: %s; the defaults are used and the file is left as it is",
                        path.c_str(), reason.c_str());
        TellAboutSlotOnce(0, "Your settings (" + path + ") could not be read (" + reason +
                                 "). The game goes on with its default settings and leaves that file as it is.");
        return;
    }
    LogAboutSlotOnce(slot, path + " could not be read: " + reason + "; the slot is left as it is");
    TellAboutSlotOnce(slot, "Save slot " + std::to_string(slot) + " (" + path + ") could not be read (" + reason +
                                "). It is left as it is and not used this time.");
}

void theGameState::SetPendingNotice(const std::string& text) {
    if (text.empty()) return;
    // A text that is still waiting is not queued twice, but the serial goes up all the same.
    if (std::find(m_pendingNotices.begin(), m_pendingNotices.end(), text) == m_pendingNotices.end())
        m_pendingNotices.push_back(text);
    ++m_pendingNoticeSerial;
}

const std::string& theGameState::GetPendingNotice() const {
    static const std::string none;
    // The reference points into the queue, so a later SetPendingNotice or ClearPendingNotice may
    // end it; copy the text to keep it longer.
    return m_pendingNotices.empty() ? none : m_pendingNotices.front();
}

void theGameState::ClearPendingNotice() {
    if (!m_pendingNotices.empty()) m_pendingNotices.erase(m_pendingNotices.begin());
}

void theGameState::LogAboutSlotOnce(int slot, const std::string& text) {
    // LoadFamilySlot finds a slot's lines by this exact prefix when it forgets them, so the two
    // must change together.
    const std::string line = "Slot " + std::to_string(slot) + ": " + text;
    if (std::find(m_slotLogLines.begin(), m_slotLogLines.end(), line) != m_slotLogLines.end()) return;
    m_slotLogLines.push_back(line);
    kivLog::Failure("%s", line.c_str());
}

void theGameState::TellAboutSlotOnce(int slot, const std::string& text) {
    // One bit per slot, whatever the text: after the first notice about a slot, a different
    // problem with it reaches the log but not the player.
    if (m_toldSlots & (1u << slot)) return;
    m_toldSlots |= 1u << slot;
    SetPendingNotice(text);
}

// =================================================================================
// Loading

bool theGameState::LoadGame(int slot) {
    // What the saves started before wrote is what there is to load.
    WaitForSaves();
    if (slot == 0) return LoadSettings();
    // Backup numbers 21 to 25 are refused as well; a backup is reached only through its family
    // slot.
    if (slot < 1 || slot > kFamilySlots) {
        kivLog::Write("LoadGame: %d is not a save slot", slot);
        return false;
    }
    return LoadFamilySlot(slot);
}

// Decodes into a local record and copies it over the current settings only when nothing was
// refused, so a false result leaves them as they were. The callers then set the defaults.
bool theGameState::LoadSettings() {
    const std::string path = FindSaveFile(0);
    kivSaveFile::FileImage image = kivSaveFile::Inspect(path, kSettingsRecordSize);
    if (image.state == kivSaveFile::eFileState::Missing) return false;
    if (image.state == kivSaveFile::eFileState::Unreadable) {
        MarkUnreadable(0, path, image.reason);
        return false;
    }
    // The file can be read again, so saving is allowed from here on, even if its contents turn out
    // damaged.
    m_unreadableSlots &= ~1u;
    theGameInfo info;
    std::string reason = image.reason;
    if (image.state == kivSaveFile::eFileState::Sound) {
        kivRecordStream s = kivRecordStream::Reader(image.payload.data(), image.payload.size());
        theGameInfo::Transfer(s, info);
        if (!s.Ok()) reason = s.Error();
    }
    if (!reason.empty()) {
        // Defaults are written over it later; the refused file is kept for the player.
        kivLog::Failure("Settings file %s refused: %s; it is kept aside as %s%s", path.c_str(), reason.c_str(),
                        path.c_str(), kivSaveFile::kDamagedSuffix);
        const bool kept = kivSaveFile::KeepAside(path);
        TellAboutSlotOnce(0, "Your settings (" + path + ") were damaged (" + reason + ")" +
                                 (kept ? "; they are kept as " + path + kivSaveFile::kDamagedSuffix : std::string()) +
                                 ". The game goes on with its default settings.");
        return false;
    }
    kivSaveFile::AdoptHeader(image.header);
    // Replaces only the settings half of this object; the family half stays.
    static_cast<theGameInfo&>(*this) = info;
    // The ini file overrides the stored choice, and ForceFullScreen wins if both keys are set. The
    // plain FullScreen key counts only when there are no stored settings.
    if (GetIniInt("ForceFullScreen", 0, kIniFile) != 0)
        fullScreen = 1;
    else if (GetIniInt("ForceWindowed", 0, kIniFile) != 0)
        fullScreen = 0;
    return true;
}

// Two stages: Transfer checks the layout and the record's own fields, then each part's check hook
// sees its block. After a failure out may be partly filled, so callers pass a temporary and throw
// it away. Nothing live is changed, which lets CheckRecord use it too.
bool theGameState::DecodeFamilyRecord(const uint8_t* payload, size_t size, theGameData& out) const {
    if (!payload || size != kFamilyRecordSize) {
        kivLog::Failure("Family record has %zu bytes, not %u", size, kFamilyRecordSize);
        return false;
    }
    kivRecordStream s = kivRecordStream::Reader(payload, size);
    theGameData::Transfer(s, out);
    if (!s.Ok()) {
        kivLog::Failure("Family record rejected: %s", s.Error());
        return false;
    }
    for (int i = 0; i < eFamilyPart_Count; ++i) {
        eFamilyPart part = static_cast<eFamilyPart>(i);
        const FamilyPartHooks& h = GetPartHooks(part);
        // A part without a check hook is accepted as it is.
        if (h.check && !h.check(out.Block(part))) {
            kivLog::Failure("Family record rejected: bad %s block", kFamilyParts[i].name);
            return false;
        }
    }
    return true;
}

// All or nothing: the current family stays in place unless the whole record passes. Unlike
// LoadFamilyFile it has no file header to adopt.
bool theGameState::LoadFamilyRecord(const uint8_t* payload, size_t size) {
    auto record = std::make_unique<theGameData>();
    if (!DecodeFamilyRecord(payload, size, *record)) return false;
    ApplyFamilyRecord(*record);
    return true;
}

theGameState::eFileLoad theGameState::LoadFamilyFile(const std::string& path, std::string* reason) {
    kivSaveFile::FileImage image = kivSaveFile::Inspect(path, kFamilyRecordSize);
    // The reason is not touched for a missing file; LoadFamilySlot relies on that to keep the text
    // it put there beforehand.
    if (image.state == kivSaveFile::eFileState::Missing) return eFileLoad::Missing;
    if (image.state != kivSaveFile::eFileState::Sound) {
        *reason = image.reason;
        return image.state == kivSaveFile::eFileState::Unreadable ? eFileLoad::Unreadable : eFileLoad::Refused;
    }
    auto record = std::make_unique<theGameData>();
    if (!DecodeFamilyRecord(image.payload.data(), image.payload.size(), *record)) {
        *reason = "its family record was refused";
        return eFileLoad::Refused;
    }
    // The file's header brings the play clock's start time with it.
    kivSaveFile::AdoptHeader(image.header);
    ApplyFamilyRecord(*record);
    return eFileLoad::Loaded;
}

// A missing file is an empty slot. A file that is there but refused is damaged: the
// backup takes its place when it loads, and the damaged file stays on disk untouched
// (the next save keeps it aside).
bool theGameState::LoadFamilySlot(int slot) {
    const std::string path = FindSaveFile(slot);
    std::string reason;
    eFileLoad result = LoadFamilyFile(path, &reason);
    // The slot's previous copy is kept by every save of the slot; one that cannot be read
    // is never written over, so the slot cannot be saved until it is moved away. The
    // player learns it now rather than when the save at the end fails.
    std::string previousReason;
    // Slot 2, for example, has its previous save in slot 22.
    const std::string previous = FindSaveFile(slot + kBackupSlotOffset);
    // The other two results need no test here: a refused file leads to the backup being read below
    // with its own messages, and an unreadable one already blocks the slot.
    if ((result == eFileLoad::Loaded || result == eFileLoad::Missing) &&
        IsUnreadable(previous, &previousReason)) {
        LogAboutSlotOnce(slot, "its previous save " + previous + " could not be read: " + previousReason +
                                   "; it is left as it is");
        TellAboutSlotOnce(slot, "The previous save of slot " + std::to_string(slot) + " (" + previous +
                                    ") could not be read (" + previousReason +
                                    "). It is left as it is, and the slot cannot be saved until that file is moved away.");
    }
    if (result == eFileLoad::Loaded) {
        m_damagedSlots &= ~(1u << slot);
        m_unreadableSlots &= ~(1u << slot);
        const std::string prefix = "Slot " + std::to_string(slot) + ": ";
        // The slot is in order again, so its old lines are forgotten and the same trouble would be
        // logged anew if it came back.
        std::erase_if(m_slotLogLines, [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        return true;
    }
    if (result == eFileLoad::Missing) return false;
    // Neither the backup nor anything else may take the place of a file that could not
    // be read: the next save would write over it.
    if (result == eFileLoad::Unreadable) {
        MarkUnreadable(slot, path, reason);
        return false;
    }
    LogAboutSlotOnce(slot, path + " could not be loaded: " + reason);

    const std::string backup = FindSaveFile(slot + kBackupSlotOffset);
    // This text stays when the backup is missing; other failures replace it.
    std::string backupReason = "there is no previous save";
    const eFileLoad backupResult = LoadFamilyFile(backup, &backupReason);
    if (backupResult == eFileLoad::Unreadable) backupReason = "it could not be read: " + backupReason;
    if (backupResult == eFileLoad::Loaded) {
        LogAboutSlotOnce(slot, "the previous save " + backup + " was loaded in its place");
        // With the backup in memory the slot may be saved again, so a mark left by an earlier
        // failed load must go.
        m_damagedSlots &= ~(1u << slot);
        // The name shown is the one from the backup, which has just been applied to this object.
        TellAboutSlotOnce(slot, "Save slot " + std::to_string(slot) + " (" + familyName +
                                    ") was damaged; the previous save was restored.");
        return true;
    }
    LogAboutSlotOnce(slot, "the previous save " + backup + " could not be loaded either: " + backupReason +
                               "; the slot is kept as it is");
    // From now on MakeSaveRecord refuses the slot until a later load succeeds or StartNewPlayer
    // releases it.
    m_damagedSlots |= 1u << slot;
    TellAboutSlotOnce(slot, "Save slot " + std::to_string(slot) +
                                " was damaged and could not be restored; its file is kept as it is.");
    return false;
}

// Makes a record the current family. The record must have passed DecodeFamilyRecord, since a load
// hook returns nothing and cannot refuse its block. It is copied in whole before the first hook
// runs, because the hooks read their blocks from this object.
void theGameState::ApplyFamilyRecord(const theGameData& record) {
    static_cast<theGameData&>(*this) = record;
    for (const LoadStep& step : kLoadOrder) {
        const FamilyPartHooks& h = GetPartHooks(step.part);
        if (step.step == Step::Reset && h.reset) h.reset();
        if (step.step == Step::Load && h.load) h.load(Block(step.part));
    }
    theSubsystemLinks& links = theSubsystemLinks::Get();
    // Without this link the walk map gets no rewrites, but the house objects below are still
    // loaded.
    if (links.replaceWalkMapKind)
        theWalkMapUpgrades::Apply(theSubsystemLinks::IsOwned, [&links](const theWalkMapUpgrades::Rewrite& r) {
            links.replaceWalkMapKind(r.oldKind, r.newKind, r.blocked, r.clearZone, r.zoneFilter, r.spot);
        });
    if (GetPartHooks(kLoadAfterRewrites).load) GetPartHooks(kLoadAfterRewrites).load(Block(kLoadAfterRewrites));
    // A second pass, for work that needs the other parts loaded; the food pantry, for one, catches
    // up on its deliveries here.
    for (eFamilyPart part : kAfterLoadOrder)
        if (GetPartHooks(part).afterLoad) GetPartHooks(part).afterLoad();
    StartFamilyIfNew();
}

// A family whose history has no generation yet is loaded for the first time: it gets
// its first generation, a starting balance and its first timers.
void theGameState::StartFamilyIfNew() {
    // The in-use byte of the first generation record (after the history's u32 flag).
    constexpr size_t kFirstGenerationInUse = 4;
    // Reads the block as it came from the record, not the live history. It is byte 6204 of the
    // family record.
    if (Block(eFamilyPart_FamilyHistory)[kFirstGenerationInUse] != 0) return;
    theSubsystemLinks& links = theSubsystemLinks::Get();
    int group = links.startFirstGeneration ? links.startFirstGeneration() : -1;
    if (group >= 1 && group <= 3 && links.setTipLayout) links.setTipLayout(kFirstGenerationTip, kTipLayouts[group - 1]);
    int coins = RandomInt(140) + 50;
    // Replaces the balance that the bank account's load hook has just set.
    theBankAccount::Get().SetBalance(static_cast<float>(coins));
    uint32_t now = theGameClock::Get().Now();
    partnerSearchTime = now + 180;
    // The test for 0 is needed because HasPassed would call 0 passed and so switch on a timer that
    // is off.
    if (maidTime != 0 && HasPassed(maidTime, now)) {
        int delay = RandomInt(600);
        // With now at 5000 and a draw of 120 the new time is 5300. The second timer, with its 300,
        // would give 5420.
        maidTime = now + static_cast<uint32_t>(delay) + 180;
    }
    if (gardenerTime != 0 && HasPassed(gardenerTime, now)) {
        int delay = RandomInt(600);
        gardenerTime = now + static_cast<uint32_t>(delay) + 300;
    }
}

// =================================================================================
// Slots

void theGameState::SetSlotName(int slot, const char* name) {
    // The slot must be 1 to 5; it is not checked here, and 0 would index before the array. Names
    // are cut to 20 characters.
    CopyBounded(slotNames[slot - 1], kSlotNameField, name, kSlotNameField - 1);
}

// Loads each slot in turn to learn whether it works and what its family is called, so the menu's
// names and used flags come from the family files and not from the settings. Each load replaces
// the family in memory, which is why ChooseStartSlot has to load the chosen one again.
bool theGameState::ScanSaveSlots() {
    ResetForNewGame();
    std::string newPlayer = theSubsystemLinks::Text(kNewPlayerString, kNewPlayerText);
    if (!LoadGame(0)) {
        SetDefaultSettings();
        for (int slot = 1; slot <= kFamilySlots; ++slot) SetSlotName(slot, newPlayer.c_str());
        SaveGame(0);
    }
    for (int slot = 1; slot <= kFamilySlots; ++slot) {
        // A slot restored from its previous save also counts as loaded.
        bool loaded = LoadGame(slot);
        SetSlotName(slot, loaded ? familyName : newPlayer.c_str());
        slotUsed[slot - 1] = loaded ? 1 : 0;
    }
    return ChooseStartSlot();
}

// Returns false when a family has been loaded and true when there is none and a new player is
// needed. The current slot is tried first, then the used slots from 1 upwards. It relies on
// slotUsed, which ScanSaveSlots fills just before.
bool theGameState::ChooseStartSlot() {
    ResetForNewGame();
    needsNewPlayer = 0;
    if (currentSlot >= 1 && currentSlot <= kFamilySlots && LoadGame(currentSlot)) return false;
    SetCamera(400, 500);
    // The first used slot that loads becomes current; one that does not is passed over.
    for (int slot = 1; slot <= kFamilySlots; ++slot) {
        if (!slotUsed[slot - 1]) continue;
        if (LoadGame(slot)) {
            currentSlot = slot;
            return false;
        }
        kivLog::Write("Slot %d could not be loaded and is passed over", slot);
        ResetForNewGame();
    }
    ResetForNewGame();
    // The reset keeps the options, so without this those of the last family loaded would carry
    // over to the new player.
    SetDefaultOptions();
    currentSlot = 0;
    needsNewPlayer = 1;
    return true;
}

// Starts the current family over under its old name and saves at once, so the progress in the slot
// is replaced. The slot and its menu name do not change.
bool theGameState::RestartFamily() {
    if (theSubsystemLinks::Get().playMusicTrack) theSubsystemLinks::Get().playMusicTrack(0);
    char name[kFamilyNameField];
    std::memcpy(name, familyName, sizeof name);
    ResetForNewGame();
    std::memcpy(familyName, name, sizeof name);
    return SaveAll();
}

void theGameState::LeaveFamily() {
    // Only parts that own a block are visited; a leave hook set on another part, such as the
    // weather, is not called.
    for (eFamilyPart part : kSaveOrder)
        if (GetPartHooks(part).leave) GetPartHooks(part).leave();
}

bool theGameState::DeleteSaveFile(int slot) {
    // Slot 0 and the backup numbers cannot be removed through this method.
    if (slot < 1 || slot > kFamilySlots) {
        kivLog::Write("DeleteSaveFile: %d is not a family slot", slot);
        return false;
    }
    // The base class removes the file. The slot's name and used flag are not changed here.
    if (kivGameState::DeleteSaveFile(slot)) return true;
    kivLog::Failure("The save of slot %d could not be removed", slot);
    return false;
}

// Undoes the pause encoding, in which 999 is added to the speed: 1019 gives 20, a bare 999 gives
// the normal 10, and a speed under 999 comes back as it is.
int32_t theGameState::UnpausedSpeed(int32_t speed) {
    constexpr int32_t kPaused = 999;
    constexpr int32_t kNormalSpeed = 10;
    if (speed < kPaused) return speed;
    return speed - kPaused == 0 ? kNormalSpeed : speed - kPaused;
}

// Begins a family in the given slot and saves it at once. The name must not point into familyName,
// which the reset clears before the name is copied. An unreadable slot stays blocked, so the
// result is then false.
bool theGameState::StartNewPlayer(int slot, const char* name) {
    if (slot < 1 || slot > kFamilySlots || !name || !*name) {
        kivLog::Write("StartNewPlayer: slot %d or its name refused", slot);
        return false;
    }
    // The reset does not touch the speed, so a pause would otherwise carry over into the new
    // family.
    speedSetting = UnpausedSpeed(speedSetting);
    ResetForNewGame();
    // Choosing the slot gives up its damaged save; without this, SaveAll below would be refused.
    ReleaseDamagedSlot(slot);
    currentSlot = slot;
    slotUsed[slot - 1] = 1;
    SetSlotName(slot, name);
    // Taken from the slot name and not from name, so both hold the same text cut to 20 characters.
    CopyBounded(familyName, kFamilyNameField, slotNames[slot - 1], kSlotNameField - 1);
    return SaveAll();
}

// =================================================================================
// Life-event queue

void theGameState::QueueLifeEvent(int kind, int villager, int otherVillager) {
    // With a promotion, a death and a wedding waiting, a new death leaves the old one in entry 0
    // and goes into entry 1 itself.
    if (kind == eLifeEvent_Death) {
        // A death drops every other pending event; earlier deaths stay, in order.
        int kept = 0;
        for (int i = 0; i < kUsableLifeEvents; ++i) {
            if (m_lifeEvents[i].kind != eLifeEvent_Death) continue;
            LifeEvent e = m_lifeEvents[i];
            e.villager = -1;
            // The write position never passes the read position, so no entry is lost before it has
            // been looked at.
            m_lifeEvents[kept++] = e;
        }
        for (int i = kept; i < kLifeEventEntries; ++i) m_lifeEvents[i] = LifeEvent{};
    }
    int free = -1;
    // Looks for the first free entry. The queue has no gaps, so a promotion already waiting for
    // this villager is met before the search ends.
    for (int i = 0; i < kUsableLifeEvents && free < 0; ++i) {
        const LifeEvent& e = m_lifeEvents[i];
        if (e.kind == 0)
            free = i;
        else if (kind == eLifeEvent_Promotion && e.kind == kind && e.villager == villager)
            return;  // one queued promotion per villager
    }
    // When the queue is full the event is dropped without a message.
    if (free < 0) return;
    LifeEvent& e = m_lifeEvents[free];
    e = LifeEvent{};
    e.kind = kind;
    // A death stores no villager number but takes the name now, so PopLifeEvent will show this
    // name and not ask for it again.
    e.villager = kind == eLifeEvent_Death ? -1 : villager;
    const auto& firstName = theSubsystemLinks::Get().villagerFirstName;
    if (villager != -1 && firstName)
        CopyBounded(e.name, kLifeEventName, firstName(villager).c_str(), kLifeEventName - 1);
    if (otherVillager != -1 && firstName)
        CopyBounded(e.secondName, kLifeEventName, firstName(otherVillager).c_str(), kLifeEventName - 1);
}

// Takes the front event, shows and logs it, and returns its kind, or 0 when the queue is empty.
// With peek it only returns the kind and leaves the event waiting.
int theGameState::PopLifeEvent(kivScene* parent, bool peek) {
    LifeEvent e = m_lifeEvents[0];
    if (peek || e.kind == 0) return e.kind;
    const auto& firstName = theSubsystemLinks::Get().villagerFirstName;
    // Asks again for the name, which may have changed while the event waited. Deaths carry -1 and
    // keep the stored one.
    if (e.villager != -1 && firstName)
        CopyBounded(e.name, kLifeEventName, firstName(e.villager).c_str(), kLifeEventName - 1);
    // A renovation makes no sound and shows no message, but it is still logged and removed.
    if (e.kind != eLifeEvent_Renovation) {
        theSubsystemLinks::PlaySound(eSound_LifeEventSting);
        if (const auto& show = theSubsystemLinks::Get().showLifeEventMessage)
            show(parent, e.kind, e.name[0] ? e.name : nullptr, e.secondName[0] ? e.secondName : nullptr);
    }
    if (const auto& log = theSubsystemLinks::Get().logLifeEvent)
        log(e.kind, e.villager, e.kind == eLifeEvent_Wedding ? nullptr : e.name);
    // Moving the others up keeps the queue without gaps, which the search in QueueLifeEvent
    // depends on.
    for (int i = 0; i + 1 < kLifeEventEntries; ++i) m_lifeEvents[i] = m_lifeEvents[i + 1];
    m_lifeEvents[kLifeEventEntries - 1] = LifeEvent{};
    return e.kind;
}

void theGameState::ClearLifeEvents() {
    // Kind 0 alone marks an entry as free. Old names may stay behind, as QueueLifeEvent clears an
    // entry before it fills it.
    for (LifeEvent& e : m_lifeEvents) e.kind = 0;
}

const theGameState::LifeEvent& theGameState::GetLifeEvent(int index) const {
    // An index out of range gives the last entry, so the reference is valid in every case.
    return m_lifeEvents[index < 0 || index >= kLifeEventEntries ? kLifeEventEntries - 1 : index];
}

// =================================================================================
// Notification queue

void theGameState::PushNotification(uint32_t id) {
    // 0 marks a free place and so cannot be an id. An id already waiting is not added again, and a
    // new one is dropped when the queue is full.
    if (id == 0 || HasNotification(id)) return;
    for (uint32_t& slot : m_notifications) {
        if (slot == 0) {
            slot = id;
            return;
        }
    }
}

// Returns 0 when nothing is waiting.
uint32_t theGameState::PopNotification() {
    uint32_t id = m_notifications[0];
    for (int i = 0; i + 1 < kNotifications; ++i) m_notifications[i] = m_notifications[i + 1];
    m_notifications[kNotifications - 1] = 0;
    return id;
}

bool theGameState::HasNotification(uint32_t id) const {
    for (uint32_t queued : m_notifications)
        if (queued == id && id != 0) return true;
    return false;
}

void theGameState::ClearNotifications() {
    for (uint32_t& slot : m_notifications) slot = 0;
}

// Goes further than the two clears in ResetForNewGame by emptying the life-event log as well.
void theGameState::ClearPendingMessages() {
    ClearNotifications();
    ClearLifeEvents();
    if (const auto& clear = theSubsystemLinks::Get().clearLifeEventLog) clear();
}

// =================================================================================
// Trash, streak, random-event timer

void theGameState::AddTrash(int n) {
    HouseholdEntry& trash = household[eHousehold_Trash];
    // Once full, the count stands still until EmptyTrash.
    if (trash.flag) return;
    // The sum is unsigned: an n that took it below zero would wrap to a huge count and mark the
    // trash as full.
    trash.value += static_cast<uint32_t>(n);
    if (trash.value >= kTrashFullCount) trash.flag = 1;
}

void theGameState::EmptyTrash() {
    household[eHousehold_Trash].value = 0;
    household[eHousehold_Trash].flag = 0;
}

namespace {
constexpr uint32_t kSecondsPerHour = 3600;
// Five days, or 432,000 seconds of the play clock.
constexpr uint32_t kStreakSeconds = 5 * 86400;
constexpr uint32_t kStreakFlagHours = 24;

void SetStreakFlag(theGameState& s, HouseholdEntry& mine, const HouseholdEntry& other) {
    uint32_t now = theGameClock::PlayClockNow();
    // The streak starts when the second of the two flags goes on. This must be tested before the
    // flag is set below; setting a flag that is already on only renews its hour.
    if (!mine.flag && other.flag) s.streakStart = now;
    mine.flag = 1;
    mine.value = now / kSecondsPerHour;
}

void DropStaleStreakFlag(HouseholdEntry& flag, uint32_t hour) {
    // A flag set in hour 100 lasts through hour 124 and falls in hour 125. The first comparison
    // keeps the unsigned difference from wrapping if the clock stands before the stamp.
    if (flag.flag && hour > flag.value && hour - flag.value > kStreakFlagHours) flag.flag = 0;
}
}  // namespace

void theGameState::SetStreakFlagA() {
    SetStreakFlag(*this, household[eHousehold_StreakA], household[eHousehold_StreakB]);
}

void theGameState::SetStreakFlagB() {
    SetStreakFlag(*this, household[eHousehold_StreakB], household[eHousehold_StreakA]);
}

void theGameState::UpdateDailyStreak() {
    uint32_t now = theGameClock::PlayClockNow();
    HouseholdEntry& a = household[eHousehold_StreakA];
    HouseholdEntry& b = household[eHousehold_StreakB];
    // Stale flags are dropped before the test, or a streak could run on after one of them had
    // lapsed.
    DropStaleStreakFlag(a, now / kSecondsPerHour);
    DropStaleStreakFlag(b, now / kSecondsPerHour);
    if (!(a.flag && b.flag)) {
        // While either flag is off the start moves along with the clock, so the five days count
        // only from when both are on.
        streakStart = now;
        return;
    }
    // Nothing here clears the result again; ResetForNewGame does.
    if (now >= streakStart && now - streakStart >= kStreakSeconds) streakAchieved = 1;
}

void theGameState::RearmRandomEventTimer() {
    uint32_t now = theGameClock::PlayClockNow();
    // A timer still ahead is left alone. One that is off holds 0, which counts as passed, so this
    // call also switches it on.
    if (!HasPassed(randomEventTime, now)) return;
    int hours = 20 + RandomInt(16);
    // A draw of 5 gives 25 hours, or 90,000 seconds from now.
    randomEventTime = now + static_cast<uint32_t>(hours) * kSecondsPerHour;
}

void theGameState::CheckRandomEventTimer() {
    uint32_t now = theGameClock::PlayClockNow();
    // Off has to be tested first, as HasPassed alone would treat 0 as due.
    if (randomEventTime == 0 || !HasPassed(randomEventTime, now)) return;
    const auto& pick = theSubsystemLinks::Get().pickVillagerAwayFromHome;
    if (pick && pick()) {
        PushNotification(kRandomEventNotification);
        RearmRandomEventTimer();
    } else {
        // With no villager to pick the timer goes off and stays off until RearmRandomEventTimer is
        // called.
        randomEventTime = 0;
    }
}
