/*
 * Queues, shows and remembers the game's tips. RequestTip files a tip under a screen context,
 * ShowNextTip takes one out when no tip is open and the hand is empty, and ShowTip marks it shown,
 * runs its dialog and works out the current tutorial step, which may pay for and queue the next
 * instruction. m_showing keeps one tip from opening inside another. The shown flags, the layouts
 * and the current tip make up the saved block; the queue is not part of it.
 */
#include "core/theTipManager.h"

#include <memory>

#include "core/theBankAccount.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"
#include "services/theStringIds.h"

namespace {

// tip, flags, a, b, c, marker, focus x, focus y; b and c take the screen offset where
// the row says so.
struct BuiltInLayout {
    int32_t tip;
    uint32_t flags;
    int32_t a, b, c;
    uint8_t marker;
    int32_t focusX, focusY;
    bool bFromOffset;  // b += screen offset x
    bool bFromWide;    // b += 73 on a wide screen
};
constexpr BuiltInLayout kBuiltInLayouts[] = {
    {eTTipInstruct1, 1, 2, 420, 610, 0, 0, 0, true, false},
    {eTTipInfo6, 0, 2, 130, 657, 0, 0, 0, true, false},
    {eTTipInstruct9, 1, 2, 826, 1358, 1, 500, 1027, false, false},
    {eTTipInstruct13, 1, 3, 60, 176, 0, 935, 967, false, false},
    {eTTipInstruct15, 1, 1, 35, 160, 0, 0, 0, false, false},
    {eTTipInstruct17, 1, 2, 40, 657, 0, 0, 0, false, true},
    {eTTipInstruct21, 1, 2, 418, 734, 0, 0, 0, true, false},
};
constexpr int kWideExtra = 73;
constexpr int kHouseContext = 0;  // the house's tips

// Confirmations that the player may reach before being told: asking for them marks the
// step done.
constexpr int kStepsDoneEarly[] = {eTTipInfo12, eTTipInfo14, eTTipInfo22, eTTipInfo24, eTTipInfo26, eTTipInfo28};
// The one early confirmation that is still queued for showing after its step is marked done.
constexpr int kShownAnyway = eTTipInfo22;
constexpr int kFirstChainedConfirmation = eTTipInfo4;
constexpr int kFirstChainingTip = eTTipInfo2;
constexpr int kLastChainingTip = eTTipInstruct27;
// Counted from the first tip: a partial skip covers ids 1984 to 2029.
constexpr int kSkipLimit = 46;
constexpr int kSkipKeepsUnshown = eTTipInfo2;

bool IsWideScreen(theGameState* state) { return state && state->GetWidth() > theGameState::kWidth; }

int CurrentGameMode() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetGameMode() : 0;
}

// Makes a world point the camera's view origin.
void JumpCamera(int x, int y) {
    if (const auto& move = theSubsystemLinks::Get().setCameraPosition) move(x, y);
}

}  // namespace

theTipManagerLinks& theTipManagerLinks::Get() {
    static theTipManagerLinks links;
    return links;
}

theTipManager& theTipManager::Get() {
    static theTipManager manager;
    return manager;
}

void theTipManager::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { Get().Reset(); };
    hooks.check = [](std::span<const uint8_t> b) { return Check(b); };
    hooks.load = [](std::span<const uint8_t> b) { Get().Load(b); };
    hooks.save = [](std::span<uint8_t> b) { Get().Save(b); };
    theGameState::SetPartHooks(eFamilyPart_Tips, std::move(hooks));
    theSubsystemLinks::Get().setTipLayout = [](int tip, const int* v) {
        // The array must hold seven values, in the order flags, a, b, c, marker, focus x, focus y.
        Get().SetTipLayout(tip, static_cast<uint32_t>(v[0]), v[1], v[2], v[3], v[4], v[5], v[6]);
    };
}

theTipManager::theTipManager() = default;

// ---- Records -------------------------------------------------------------------------

bool theTipManager::IsFollowUpTip(int tip) {
    return tip >= kFirstInstruction && tip <= kLastInstruction && tip % 2 == 1;
}

bool theTipManager::IsShown(int tip) const { return IsTip(tip) && m_records[tip - kFirstTip].shown != 0; }

void theTipManager::MarkShown(int tip) {
    if (IsTip(tip)) Record(tip).shown = 1;
}

const theTipManager::TipRecord* theTipManager::GetRecord(int tip) const {
    return IsTip(tip) ? &m_records[tip - kFirstTip] : nullptr;
}

void theTipManager::SetTipLayout(int tip, uint32_t flags, int a, int b, int c, int marker, int focusX, int focusY) {
    if (!IsTip(tip)) return;
    TipRecord& r = Record(tip);
    r.flags = flags;
    r.a = a;
    r.b = b;
    r.c = c;
    r.marker = marker ? 1 : 0;
    r.focusX = focusX;
    r.focusY = focusY;
}

void theTipManager::ApplyBuiltInLayouts() {
    theGameState* state = theGameState::Peek();
    const bool wide = IsWideScreen(state);
    // The state is not null when wide is true, because IsWideScreen tests it.
    const int ox = wide ? state->GetScreenOffsetX() : 0;
    for (const BuiltInLayout& l : kBuiltInLayouts) {
        // On a wide screen the eTTipInstruct17 row gives 40 + 73 = 113, while the eTTipInstruct1
        // row gives 420 plus the screen offset. On a normal screen both keep the table's value.
        int b = l.b + (l.bFromOffset ? ox : 0) + (l.bFromWide && wide ? kWideExtra : 0);
        SetTipLayout(l.tip, l.flags, l.a, b, l.c, l.marker, l.focusX, l.focusY);
    }
}

// ---- Queue ---------------------------------------------------------------------------

void theTipManager::RequestTip(int tip, int context, bool force) {
    if (!IsTip(tip)) return;
    // A confirmation is turned away until the instruction one id below it has been shown, so 1988
    // waits for 1987. The tips in kStepsDoneEarly also mark both halves of the step as shown, so
    // the tutorial chain passes over it.
    if (IsConfirmation(tip) && !IsShown(tip - 1)) {
        for (int early : kStepsDoneEarly) {
            if (early != tip) continue;
            MarkShown(tip - 1);
            MarkShown(tip);
        }
        if (tip != kShownAnyway) return;
        // The loop above has just marked this tip shown; clearing the flag lets an unforced
        // request pass the next test.
        Record(tip).shown = 0;
    }
    // Forcing bypasses the shown flag but not the duplicate test below. The same tip may still
    // wait under two different contexts.
    if (!force && IsShown(tip)) return;
    for (const QueueEntry& e : m_queue)
        if (e.context == context && e.tip == tip) return;
    // The first free slot is used, so tips leave in slot order rather than strictly in request
    // order: if slot 0 is freed while slot 1 waits, a new request in slot 0 goes first.
    for (QueueEntry& e : m_queue) {
        if (e.context != -1) continue;
        e = {context, tip};
        return;
    }
    kivLog::Write("Tips: queue full, tip %d dropped", tip);
}

bool theTipManager::HasPendingTip(int context) const {
    // Waiting instructions are left out of the answer, so a true result means a confirmation or a
    // stand-alone tip is queued.
    for (const QueueEntry& e : m_queue)
        if (e.context != -1 && e.context == context && !IsFollowUpTip(e.tip)) return true;
    return false;
}

bool theTipManager::ConditionHolds(int tip) const {
    if (tip != kCareerTip) return true;
    const auto& condition = theTipManagerLinks::Get().canShowCareerTip;
    return !condition || condition();
}

// Frees and answers the first entry of the context whose tip may be shown now; -1 none.
int theTipManager::TakeQueued(int context) {
    for (QueueEntry& e : m_queue) {
        // An entry whose condition fails keeps its slot, and a later entry of the same context can
        // be taken ahead of it.
        if (e.context == -1 || e.context != context || !ConditionHolds(e.tip)) continue;
        const int tip = e.tip;
        // The slot is freed before the tip is shown, which leaves room for the instruction that
        // ShowTip may queue.
        e = QueueEntry{};
        return tip;
    }
    return -1;
}

// A tip opened over a carry would hide where the drop goes, and the drop would land
// under its box: queued tips keep their places until the hand is empty.
bool theTipManager::MayShowNow() const {
    if (m_showing) return false;
    const auto& handIsFull = theTipManagerLinks::Get().handIsFull;
    return !handIsFull || !handIsFull();
}

int theTipManager::ShowNextTip(int context, kivScene* parent) {
    if (!MayShowNow()) return -1;
    // Read before the dialog runs, so a mode change while the tip is open does not alter which
    // queue is tried second.
    const int mode = CurrentGameMode();
    const int first = TakeQueued(context);
    // When the asked context has nothing to show, control falls through to the queue of the
    // current mode. After a shown tip that happens only for a nonzero dialog result on the current
    // mode's own context.
    if (first != -1) {
        const int result = ShowTip(first, parent);
        if (result == 0 || context != mode) return first;
    }
    // A tip closed by itself on its own screen asks for that screen's next one; when
    // there is none the call reports that nothing more was shown. The player may have
    // picked something up while the first one was open.
    if (!MayShowNow()) return -1;
    const int next = TakeQueued(mode);
    if (next == -1) return -1;
    ShowTip(next, parent);
    return next;
}

// Tests m_showing directly instead of MayShowNow, which would refuse while the hand is full. The
// entry is freed first, then shown.
int theTipManager::ShowPickUpTip(kivScene* parent) {
    if (m_showing) return -1;
    for (QueueEntry& e : m_queue) {
        if (e.context != kHouseContext || e.tip != eTTipInfo6) continue;
        e = QueueEntry{};
        ShowTip(eTTipInfo6, parent);
        return eTTipInfo6;
    }
    return -1;
}

// ---- Showing -------------------------------------------------------------------------

int theTipManager::ShowTip(int tip, kivScene* parent) {
    if (m_showing) return -1;
    // Set before the dialog runs and cleared after the chaining, so a nested call to show a tip
    // answers -1 in between.
    m_showing = 1;
    if (IsTip(tip)) theSubsystemLinks::PlaySound(kTipSound);
    if (tip == kPayingTip) theBankAccount::Get().AddMoney(static_cast<float>(kPayingTipCoins), false);
    // Marked before the dialog, so IsShown already answers true while the tip is open.
    MarkShown(tip);
    if (const TipRecord* r = GetRecord(tip)) {
        const auto& deselect = theTipManagerLinks::Get().deselectAllVillagers;
        if ((r->flags & 1u) && deselect) deselect();
        // One nonzero coordinate is enough to move the camera: (0, 50) jumps, (0, 0) does not.
        if (r->focusX != 0 || r->focusY != 0) JumpCamera(r->focusX, r->focusY);
    }
    const int result = RunDialog(tip, parent);
    m_lastShown = tip;
    // The current step must be worked out before chaining, because ChainTutorial does nothing
    // while an instruction is still open.
    FindCurrentTip();
    if (m_lastShown >= kFirstChainingTip && m_lastShown <= kLastChainingTip) ChainTutorial(true);
    m_showing = 0;
    return result;
}

int theTipManager::RunDialog(int tip, kivScene* parent) {
    TipDialogRequest request{tip, 0, 0, 0, 0};
    if (const TipRecord* r = GetRecord(tip)) request = {tip, r->a, r->b, r->c, r->marker};
    const auto& show = theTipManagerLinks::Get().showDialog;
    if (show) return show(request, parent);
    kivLog::Write("Tips: no tip dialog is connected; tip %d counts as read", tip);
    // A result of 0 makes ShowNextTip stop after this tip rather than look for another.
    return 0;
}

// The current tip is the lowest instruction that has been shown while its confirmation, one id
// above, has not. With 1985 and 1986 shown and 1987 shown alone, the answer is 1987.
void theTipManager::FindCurrentTip() {
    m_currentTip = -1;
    for (int tip = kFirstInstruction; tip <= kLastInstruction; tip += 2) {
        if (!IsShown(tip) || IsShown(tip + 1)) continue;
        m_currentTip = tip;
        return;
    }
}

void theTipManager::ChainTutorial(bool pay) {
    if (m_currentTip != -1) return;
    // Finds the first unshown confirmation and queues the instruction before it. After 1986 is
    // shown with later steps untouched, 1988 is found, 25 coins are added and 1987 is queued for
    // the house.
    for (int confirmation = kFirstChainedConfirmation; confirmation <= kLastConfirmation; confirmation += 2) {
        if (IsShown(confirmation)) continue;
        const int instruction = confirmation - 1;
        if (pay && instruction != m_paidInstruction)
            theBankAccount::Get().AddMoney(static_cast<float>(kStepCoins), false);
        // Recorded on the unpaid path too, so a later paying chain to the same step after a load
        // adds no coins.
        m_paidInstruction = instruction;
        RequestTip(instruction, 0, true);
        return;
    }
}

void theTipManager::SkipTutorial(bool all) {
    m_currentTip = -1;
    const int limit = all ? kTipCount : kSkipLimit;
    for (int i = 0; i < limit; ++i) {
        const int tip = kFirstTip + i;
        // The confirmation left unshown can still be requested, since its instruction is marked.
        // Showing it then chains to nothing, as the later confirmations are marked as well.
        if (tip == kEndOfFamilyTip || tip == kSkipKeepsUnshown) continue;
        m_records[i].shown = 1;
    }
}

void theTipManager::ReplayCurrentTip() {
    if (m_currentTip == -1) return;
    // The flag has to be cleared first, or the unforced request would be turned away as already
    // shown.
    if (IsTip(m_currentTip)) Record(m_currentTip).shown = 0;
    RequestTip(m_currentTip, 0, false);
}

// ---- Lifecycle and block ------------------------------------------------------------

void theTipManager::Reset() {
    for (TipRecord& r : m_records) r = TipRecord{};
    // The end-of-family tip waits through the change of family.
    for (QueueEntry& e : m_queue)
        if (e.tip != kEndOfFamilyTip) e = QueueEntry{};
    m_showing = 0;
    m_currentTip = -1;
    m_paidInstruction = -1;
    // Clearing the records also wiped their layouts, so the built-in ones are put back last.
    ApplyBuiltInLayouts();
}

void theTipManager::Transfer(kivRecordStream& s, Saved& saved) {
    // One record takes 1 + 3 + 16 + 1 + 3 + 8 = 32 bytes, so 54 records end at 1728 and the
    // current tip brings the block to 1732. A change to these fields must keep both size constants
    // in step.
    for (TipRecord& r : saved.records) {
        s.U8(r.shown);
        s.Check(r.shown <= 1, "tip shown flag is not 0 or 1");
        s.Padding(3);
        s.U32(r.flags);
        s.I32(r.a);
        s.I32(r.b);
        s.I32(r.c);
        s.U8(r.marker);
        s.Check(r.marker <= 1, "tip marker flag is not 0 or 1");
        s.Padding(3);
        s.I32(r.focusX);
        s.I32(r.focusY);
    }
    s.Expect(kCurrentTipOffset, "tip records do not end where the layout says");
    s.I32(saved.currentTip);
    s.Expect(kBlockSize, "tip block does not end where the layout says");
}

bool theTipManager::Decode(std::span<const uint8_t> block, Saved& out) {
    if (block.size() != kBlockSize) return false;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    Transfer(s, out);
    if (!s.Ok()) kivLog::Write("Tips block rejected: %s", s.Error());
    return s.Ok();
}

bool theTipManager::Check(std::span<const uint8_t> block) {
    auto saved = std::make_unique<Saved>();
    return Decode(block, *saved);
}

bool theTipManager::Load(std::span<const uint8_t> block) {
    auto saved = std::make_unique<Saved>();
    // Decoding goes into a scratch copy, so a rejected block leaves the live tips as they were.
    if (!Decode(block, *saved)) return false;
    // Reset has to precede the copy, because it clears the records and the current tip. The saved
    // layouts then replace the built-in ones.
    Reset();
    for (int i = 0; i < kTipCount; ++i) m_records[i] = saved->records[i];
    const int32_t current = saved->currentTip;
    // An id outside the tip range becomes -1, which lets the chain below queue the next unfinished
    // step.
    m_currentTip = (current == -1 || IsTip(current)) ? current : -1;
    // The coins of the step in progress were paid before the family was saved.
    ChainTutorial(false);
    return true;
}

bool theTipManager::Save(std::span<uint8_t> block) const {
    if (block.size() != kBlockSize) {
        kivLog::Write("Tips block has %zu bytes, not %zu", block.size(), kBlockSize);
        return false;
    }
    // Transfer takes a changeable reference because it also reads, so this const method hands it a
    // copy.
    auto saved = std::make_unique<Saved>();
    for (int i = 0; i < kTipCount; ++i) saved->records[i] = m_records[i];
    saved->currentTip = m_currentTip;
    kivRecordStream s = kivRecordStream::Writer(block.data(), block.size());
    Transfer(s, *saved);
    return s.Ok();
}
