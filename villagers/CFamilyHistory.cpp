/*
 * Records a family generation by generation, two parent entries and a row of child entries each,
 * and converts that record to and from a fixed-size save block. The newest generation, found
 * through Current(), takes nearly all edits; older ones stay as they were last refreshed. Entries
 * are copies of villager data tied to live villagers by household slot, and RefreshEntry brings
 * them up to date before a save or a new generation. ConnectToGame hands the global history to the
 * save system and other subsystems as callbacks, so it has to run before they ask for anything.
 */
#include "villagers/CFamilyHistory.h"

#include <cstring>
#include <memory>
#include <utility>

#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CItemCatalog.h"

CFamilyHistory g_FamilyHistory;

namespace {

// Limits in characters; CopyText also stops one short of the field size, so the smaller of the two
// wins.
constexpr int kTextLength = 40;
constexpr int kNameLength = 24;

// Zeroes the whole field first, so no remains of a longer old text reach the save block and the
// result is always terminated. A null text leaves the field empty. The text must not lie inside
// the field, since it would be wiped before it is read.
void CopyText(char* field, size_t fieldSize, const char* text, size_t maxLength) {
    std::memset(field, 0, fieldSize);
    for (size_t i = 0; text && text[i] != '\0' && i < maxLength && i + 1 < fieldSize; ++i) field[i] = text[i];
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Gender and head look are compared besides the slot because a slot can later hold another
// villager. An entry whose slot was set to -1 no longer matches a villager in a household slot.
bool Matches(const CFamilyMemberEntry& e, const CVillager& v) {
    // A blank entry carries slot 0 and look 0; only a recorded member can match.
    return e.valid && e.slot == v.slotIndex && e.gender == v.identity.gender && e.headLook == v.identity.headLook;
}

// Resets the entry first, so a link has to be set after this call, and the likes and dislikes stay
// at their defaults until RefreshEntry runs.
void FillFrom(CFamilyMemberEntry& e, const CVillager& v) {
    e = CFamilyMemberEntry{};
    CopyText(e.firstName, sizeof e.firstName, v.identity.firstName, kNameLength);
    e.valid = 1;
    e.gender = v.identity.gender;
    e.headLook = v.identity.headLook;
    e.bodyLook = v.identity.bodyLook;
    e.slot = v.slotIndex;
    e.job = v.career.job;
}

// The entry stays valid, so the name remains in the history; only the tie to the slot is cut. The
// notice is raised for the first loss only: once parentGone is set, losing the second parent does
// not raise it again.
void MarkParentGone(CFamilyGeneration& g, CFamilyMemberEntry& parent) {
    parent.slot = -1;
    if (!g.parentGone) g.noticePending = 1;
    g.parentGone = 1;
}

}  // namespace

// ---- Layout ------------------------------------------------------------------------------

void CFamilyMemberEntry::Transfer(kivRecordStream& s, CFamilyMemberEntry& e) {
    // The same calls serve reading and writing, so their order and the padding are the saved
    // layout. The closing check compares the bytes passed with kSize.
    const size_t start = s.Offset();
    s.Text(e.firstName, kNameField, kNameField - 1);
    s.Padding(1);
    s.U8(e.valid);
    s.Padding(1);
    s.I32(e.gender);
    s.I32(e.headLook);
    s.I32(e.bodyLook);
    s.I32(e.slot);
    s.I32(e.link);
    s.I32(e.job);
    s.Text(e.likesText, kTextField, kTextField - 1);
    s.Text(e.dislikesText, kTextField, kTextField - 1);
    s.Text(e.notes, kNotesField, kNotesField - 1);
    s.Padding(1);
    s.Expect(start + kSize, "family member entry size");
}

// Blank entries pass without a look at their other fields. For slot, -1 means the member is gone;
// for link, -1 means no matching child in the generation before.
bool CFamilyMemberEntry::IsSane() const {
    if (!valid) return true;
    return valid == 1 && InRange(gender, 0, 1) && InRange(headLook, 0, 49) && InRange(bodyLook, 0, 49) &&
           InRange(slot, -1, CVillager::kHouseholdSlots - 1) && InRange(link, -1, CFamilyGeneration::kChildren - 1) &&
           InRange(job, -1, 131);
}

// Every child entry is transferred, used or not, which keeps each generation the same size in the
// block.
void CFamilyGeneration::Transfer(kivRecordStream& s, CFamilyGeneration& g) {
    const size_t start = s.Offset();
    s.U8(g.inUse);
    s.U8(g.parentGone);
    s.U8(g.noticePending);
    s.Padding(1);
    for (CFamilyMemberEntry& p : g.parents) CFamilyMemberEntry::Transfer(s, p);
    s.I32(g.childCount);
    for (CFamilyMemberEntry& c : g.children) CFamilyMemberEntry::Transfer(s, c);
    s.Expect(start + kSize, "family generation size");
}

// childCount is checked because it later serves as an index into the children array.
bool CFamilyGeneration::IsSane() const {
    if (!InRange(childCount, 0, kChildren)) return false;
    for (const CFamilyMemberEntry& p : parents)
        if (!p.IsSane()) return false;
    for (const CFamilyMemberEntry& c : children)
        if (!c.IsSane()) return false;
    return true;
}

static_assert(CFamilyHistory::kBlockSize == 52084, "the family-history block of the family record");

// ---- Lifecycle and block -----------------------------------------------------------------

void CFamilyHistory::Clear() {
    m_headerFlag = 0;
    m_count = 0;
    for (CFamilyGeneration& g : m_generations) g = CFamilyGeneration{};
}

void CFamilyHistory::StartNewFamily() {
    Clear();
    m_headerFlag = 1;
}

// A block that is too small is left untouched. All generations are written, including blank ones,
// because a generation with inUse at 0 is what ends the list when Decode reads it.
void CFamilyHistory::Save(std::span<uint8_t> block) {
    if (block.size() < kBlockSize) {
        kivLog::Write("Family history block has %zu bytes, not %zu", block.size(), kBlockSize);
        return;
    }
    RefreshCurrentGeneration();
    kivRecordStream s = kivRecordStream::Writer(block.data(), kBlockSize);
    s.U32(m_headerFlag);
    for (CFamilyGeneration& g : m_generations) CFamilyGeneration::Transfer(s, g);
}

// The block stores no count: m_count grows with each generation in use, so two used ones followed
// by a blank give 2. On failure, out may already hold some generations, which is why callers
// decode into a scratch object.
bool CFamilyHistory::Decode(std::span<const uint8_t> block, CFamilyHistory& out) {
    out.Clear();
    if (block.size() != kBlockSize) return false;
    kivRecordStream s = kivRecordStream::Reader(block.data(), block.size());
    uint32_t flag = 0;
    s.U32(flag);
    CFamilyGeneration g;
    for (int i = 0; i < kGenerations && s.Ok(); ++i) {
        CFamilyGeneration::Transfer(s, g);
        if (!s.Ok() || !g.inUse) break;
        if (!g.IsSane()) return false;
        out.m_generations[out.m_count++] = g;
    }
    out.m_headerFlag = flag;
    return s.Ok();
}

bool CFamilyHistory::Check(std::span<const uint8_t> block) {
    // On the heap because the object holds every generation, tens of kilobytes, which is a lot for
    // the stack.
    auto scratch = std::make_unique<CFamilyHistory>();
    return Decode(block, *scratch);
}

// Decodes aside and copies only on success, so a bad block cannot leave a half-filled history.
bool CFamilyHistory::Load(std::span<const uint8_t> block) {
    auto scratch = std::make_unique<CFamilyHistory>();
    if (!Decode(block, *scratch)) {
        kivLog::Write("Family history block refused; the history is kept as it was");
        return false;
    }
    *this = *scratch;
    return true;
}

// ---- Generations and members -------------------------------------------------------------

CFamilyGeneration* CFamilyHistory::Current() { return m_count > 0 ? &m_generations[m_count - 1] : nullptr; }
const CFamilyGeneration* CFamilyHistory::Current() const {
    return m_count > 0 ? &m_generations[m_count - 1] : nullptr;
}

// Returns false once all places are taken; DropOldestGeneration frees one.
bool CFamilyHistory::StartGenerationFrom(const CVillager& villager, int previousSlot) {
    if (m_count < 0 || m_count >= kGenerations) return false;
    // Has to come before the append: afterwards Current() is the new generation, and the old one
    // would miss its last update.
    RefreshCurrentGeneration();
    int link = -1;
    // The link is the index of the new parent among the previous generation's children: if
    // children[2] has slot 4 and previousSlot is 4, link becomes 2. Negative slots are ruled out
    // because gone children carry -1 and would match.
    if (const CFamilyGeneration* previous = Current(); previous && previousSlot >= 0)
        for (int i = 0; i < previous->childCount && link < 0; ++i)
            if (previous->children[i].valid && previous->children[i].slot == previousSlot) link = i;
    CFamilyGeneration& g = m_generations[m_count++];
    g = CFamilyGeneration{};
    FillFrom(g.parents[0], villager);
    g.parents[0].link = link;
    g.inUse = 1;
    RefreshEntry(g.parents[0]);
    return true;
}

// The couple may come in either order; whoever is not yet recorded is added, with a tried first.
// Returns false when both are already recorded.
bool CFamilyHistory::AddSpouse(const CVillager& a, const CVillager& b) {
    // An empty history gets a first generation here so that Current() is not null. It does not
    // count as in use until an entry is filled below.
    if (m_count == 0) m_count = 1;
    CFamilyGeneration& g = *Current();
    const CVillager* newcomer = !FindMemberEntry(a) ? &a : !FindMemberEntry(b) ? &b : nullptr;
    if (!newcomer) return false;
    CFamilyMemberEntry& place = g.parents[0].valid ? g.parents[1] : g.parents[0];
    FillFrom(place, *newcomer);
    g.inUse = 1;
    RefreshEntry(place);
    return true;
}

// Fills the entry before raising childCount, and returns false without a generation or a free
// place.
bool CFamilyHistory::AddChild(const CVillager& villager) {
    CFamilyGeneration* g = Current();
    if (!g || g->childCount < 0 || g->childCount >= CFamilyGeneration::kChildren) return false;
    CFamilyMemberEntry& e = g->children[g->childCount];
    FillFrom(e, villager);
    RefreshEntry(e);
    ++g->childCount;
    return true;
}

// Searches the current generation only. The pointer leads into the generation array, so it should
// not be kept across calls that shift or replace generations.
CFamilyMemberEntry* CFamilyHistory::FindMemberEntry(const CVillager& villager) {
    CFamilyGeneration* g = Current();
    if (!g) return nullptr;
    for (CFamilyMemberEntry& p : g->parents)
        if (Matches(p, villager)) return &p;
    for (int i = 0; i < g->childCount && i < CFamilyGeneration::kChildren; ++i)
        if (Matches(g->children[i], villager)) return &g->children[i];
    return nullptr;
}

// The villager must still carry the old name when this is called, because the previous generation
// is searched by that name.
void CFamilyHistory::RenameMember(const CVillager& villager, const char* newName) {
    if (!newName) return;
    if (CFamilyMemberEntry* e = FindMemberEntry(villager))
        CopyText(e->firstName, sizeof e->firstName, newName, kNameLength);
    // The head of this generation may also stand as a child in the one before, so that copy of the
    // name is changed too. Only the first child with the name is renamed.
    if (m_count < 2) return;
    CFamilyGeneration& previous = m_generations[m_count - 2];
    for (int i = 0; i < previous.childCount && i < CFamilyGeneration::kChildren; ++i) {
        CFamilyMemberEntry& c = previous.children[i];
        if (std::strncmp(c.firstName, villager.identity.firstName, kNameLength) != 0) continue;
        CopyText(c.firstName, sizeof c.firstName, newName, kNameLength);
        return;
    }
}

void CFamilyHistory::OnMemberGone(const CVillager& villager) {
    CFamilyGeneration* g = Current();
    if (!g) return;
    const bool hasChildren = g->childCount > 0;
    CFamilyMemberEntry& first = g->parents[0];
    CFamilyMemberEntry& second = g->parents[1];
    if (Matches(first, villager) || Matches(second, villager)) {
        CFamilyMemberEntry& gone = Matches(first, villager) ? first : second;
        // Without children no parentGone mark or notice is set. A lone parent meets neither
        // condition below, and the entry stays as it is.
        if (!hasChildren) {
            // A childless couple: the survivor heads the generation alone.
            if (&gone == &first && second.valid) {
                first = second;
                second = CFamilyMemberEntry{};
            } else if (&gone == &second && first.valid) {
                second.valid = 0;
            }
            return;
        }
        MarkParentGone(*g, gone);
    } else {
        CFamilyMemberEntry* child = nullptr;
        for (int i = 0; i < g->childCount && i < CFamilyGeneration::kChildren && !child; ++i)
            if (Matches(g->children[i], villager)) child = &g->children[i];
        if (!child) return;
        // The entry keeps its position, since links from the next generation are child indexes.
        // Clearing the slot before the count below leaves this child out even if the villager is
        // still marked in use.
        child->slot = -1;
    }
    // With no child left at home both marks are cleared, including a notice raised just above.
    if (CountChildrenAtHome() == 0) g->parentGone = g->noticePending = 0;
}

void CFamilyHistory::DropOldestGeneration() {
    if (m_count <= 0) return;
    for (int i = 1; i < kGenerations; ++i) m_generations[i - 1] = m_generations[i];
    // The generation these links pointed into has just been dropped, so the new oldest parents
    // link to nobody.
    m_generations[0].parents[0].link = -1;
    m_generations[0].parents[1].link = -1;
    // After the shift the last two places are equal; blanking the last one removes the duplicate.
    m_generations[kGenerations - 1] = CFamilyGeneration{};
    --m_count;
}

// ---- Queries -----------------------------------------------------------------------------

int CFamilyHistory::GetGenerationCount() const {
    const CFamilyGeneration* g = Current();
    // Leaves out a generation that AddSpouse opened but did not fill.
    return g && !g->inUse ? m_count - 1 : m_count;
}

// Children who are gone still take up a place, because OnMemberGone does not lower childCount.
int CFamilyHistory::GetFreeChildPlaces() const {
    const CFamilyGeneration* g = Current();
    return g ? CFamilyGeneration::kChildren - g->childCount : CFamilyGeneration::kChildren;
}

const CFamilyGeneration* CFamilyHistory::GetGeneration(int index) const {
    if (index < 0 || index >= kGenerations) return nullptr;
    return m_generations[index].inUse ? &m_generations[index] : nullptr;
}

// Shares the range and in-use checks of the const version; casting const away is sound because
// this object is not const here.
CFamilyGeneration* CFamilyHistory::EditGeneration(int index) {
    return const_cast<CFamilyGeneration*>(std::as_const(*this).GetGeneration(index));
}

const CFamilyGeneration* CFamilyHistory::GetCurrentGeneration() const {
    const CFamilyGeneration* g = Current();
    return g && g->inUse ? g : nullptr;
}

// Goes by the valid marks: a parent lost from a generation with children stays valid and still
// counts here. IsParentGone reports that case.
bool CFamilyHistory::HasSingleParent() const {
    const CFamilyGeneration* g = Current();
    return g && g->parents[0].valid && !g->parents[1].valid;
}

bool CFamilyHistory::IsParentGone() const {
    const CFamilyGeneration* g = Current();
    return g && g->parentGone;
}

bool CFamilyHistory::IsNoticePending() const {
    const CFamilyGeneration* g = Current();
    return g && g->noticePending;
}

void CFamilyHistory::ClearNotice() {
    if (CFamilyGeneration* g = Current()) g->noticePending = 0;
}

int CFamilyHistory::CountChildrenAtHome() const {
    const CFamilyGeneration* g = Current();
    if (!g) return 0;
    int n = 0;
    for (int i = 0; i < g->childCount && i < CFamilyGeneration::kChildren; ++i) {
        const CFamilyMemberEntry& c = g->children[i];
        // The slot range is tested first, so GetVillager is not asked for the -1 of a gone child.
        if (c.valid && c.slot >= 0 && c.slot < CVillager::kHouseholdSlots && g_VillagerManager.GetVillager(c.slot)->inUse)
            ++n;
    }
    return n;
}

// ---- Refresh -----------------------------------------------------------------------------

void CFamilyHistory::RefreshEntry(CFamilyMemberEntry& entry) {
    // When the villager is not present, the entry keeps the last job and texts it was given.
    if (!entry.valid || !g_VillagerManager.IsVillagerPresent(entry.slot, false)) return;
    const CVillager& v = *g_VillagerManager.GetVillager(entry.slot);
    entry.job = v.career.job;
    CopyText(entry.likesText, sizeof entry.likesText, v.likes.GetLikesText(), kTextLength);
    CopyText(entry.dislikesText, sizeof entry.dislikesText, v.dislikes.GetDislikesText(), kTextLength);
}

void CFamilyHistory::RefreshCurrentGeneration() {
    CFamilyGeneration* g = Current();
    if (!g) return;
    for (CFamilyMemberEntry& p : g->parents) RefreshEntry(p);
    // Runs over all child places, not just childCount; RefreshEntry skips the blank ones.
    for (CFamilyMemberEntry& c : g->children) RefreshEntry(c);
}

// ---- Start-up wiring ---------------------------------------------------------------------

void CFamilyHistory::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { g_FamilyHistory.Clear(); };
    hooks.check = [](std::span<const uint8_t> b) { return CFamilyHistory::Check(b); };
    // The result is dropped here; a refused block is logged by Load and leaves the history
    // unchanged.
    hooks.load = [](std::span<const uint8_t> b) { g_FamilyHistory.Load(b); };
    hooks.save = [](std::span<uint8_t> b) { g_FamilyHistory.Save(b); };
    theGameState::SetPartHooks(eFamilyPart_FamilyHistory, std::move(hooks));

    CItemCatalogLinks::Get().generationCount = [] { return g_FamilyHistory.GetGenerationCount(); };
    CVillagerLinks::Get().hasChildPlacesLeft = [] { return g_FamilyHistory.GetFreeChildPlaces() > 0; };
    // Answers the career group of the villager picked to head the family, or -1 when none could be
    // picked, in which case no generation is started.
    theSubsystemLinks::Get().startFirstGeneration = [] {
        const int slot = g_VillagerManager.PickRandomVillagerIndex(true);
        if (slot < 0) return -1;
        const CVillager& v = *g_VillagerManager.GetVillager(slot);
        g_FamilyHistory.StartGeneration(v);
        return v.career.GetCareerGroup();
    };
}
