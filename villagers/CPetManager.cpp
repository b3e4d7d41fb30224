/*
 * Keeps the household's pets in fixed slots and ties them to the rest of the game. ConnectToGame
 * registers callbacks for the pet part of the family record and for the pet kind of the draw list,
 * and these all act on g_PetManager. Drawing takes two steps: QueueVisibleForDrawing adds slot
 * numbers to the draw list, which comes back to DrawPet with each number. Loading checks a whole
 * block before it touches a pet, so a refused block leaves the running pets as they were.
 */
#include "villagers/CPetManager.h"

#include <algorithm>
#include <cmath>

#include "core/theGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRecordStream.h"
#include "engine/kivRectMaths.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/CFurnitureManager.h"
#include "world/CWeather.h"

CPetManager g_PetManager;

namespace {

constexpr int kShadowImage = eImage_peep_shadow1;
constexpr int kPetDrawKind = CDrawList::kKindPet;
// First walk cell for each facing 0..7. The bases are eight apart, so a facing owns eight cells
// and the walk fills 0..63 without overlap.
constexpr int32_t kWalkBase[8] = {0, 16, 32, 48, 56, 8, 24, 40};
constexpr int kTarantulaRow = 13;
constexpr int32_t kSpriteAbove = 14;  // the picture reaches this far above the pet's corner

}  // namespace

// One record as decoded from the block. Its values may be used only after DecodeRecord has
// returned true.
struct CPetManager::SavedPet {
    uint8_t active = 0;
    uint16_t species = 0;
    uint16_t kind = 0;
    float speedFactor = 1.0f;
    uint32_t timer[3] = {};
};

CPetManager::CPetManager() {
    for (int i = 0; i < kPets; ++i) m_pets[i].index = i;
}

void CPetManager::ConnectToGame() {
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] { g_PetManager.Reset(); };
    hooks.check = [](std::span<const uint8_t> b) { return CPetManager::CheckBlock(b); };
    hooks.load = [](std::span<const uint8_t> b) { g_PetManager.LoadFromGameState(b); };
    hooks.save = [](std::span<uint8_t> b) { g_PetManager.SaveToGameState(b); };
    theGameState::SetPartHooks(eFamilyPart_Pets, std::move(hooks));
    g_DrawList.SetHandler(kPetDrawKind, [](int index) { g_PetManager.DrawPet(index); });
}

// The slot number is written again after each pet's own Reset, so it holds whatever that call does
// to the field.
void CPetManager::Reset() {
    m_spare.Reset();
    for (int i = 0; i < kPets; ++i) {
        m_pets[i].Reset();
        m_pets[i].index = i;
    }
}

// The result is never null, but every bad index shares the one spare pet. Use IsPetActive to tell
// a real pet from it, since that returns false for an index out of range.
CPet* CPetManager::GetPet(int index) { return index >= 0 && index < kPets ? &m_pets[index] : &m_spare; }
const CPet* CPetManager::GetPet(int index) const { return index >= 0 && index < kPets ? &m_pets[index] : &m_spare; }

bool CPetManager::IsPetActive(int index) const { return index >= 0 && index < kPets && m_pets[index].IsActive(); }

int CPetManager::FindFreeSlot() const {
    for (int i = 0; i < kPets; ++i)
        if (!m_pets[i].IsActive()) return i;
    return -1;
}

int CPetManager::SpeciesOfKind(int kind) {
    if (kind >= 571 && kind <= 575) return ePet_Cat;
    if (kind >= 576 && kind <= 580) return ePet_Dog;
    switch (kind) {
        case 581: return ePet_Turtle;
        case 582: return ePet_Lizard;
        case 583: return ePet_Hamster;
        case 584: return ePet_Tarantula;
        default: return -1;
    }
}

// Both checks come before Spawn, so a call that returns -1 has changed no slot.
int CPetManager::AddPet(int kind, int x, int y) {
    const int species = SpeciesOfKind(kind);
    const int slot = FindFreeSlot();
    if (species < 0 || slot < 0) return -1;
    m_pets[slot].Spawn(species, kind, x, y);
    return slot;
}

// The three outputs are written only on success. A caller must not read them after false.
bool CPetManager::TakeBack(int index, int* kind, int* x, int* y) {
    if (!IsPetActive(index)) return false;
    CPet& p = m_pets[index];
    *kind = p.kind;
    *x = p.x;
    *y = p.y;
    p.ClearCommandQueue();
    p.dragged = 0;
    p.active = 0;
    return true;
}

void CPetManager::UpdateAll() {
    for (CPet& p : m_pets)
        if (p.IsActive()) p.Update();
}

// ---- Drawing and picking ---------------------------------------------------------------

// Whether any part of the sprite lies in the house view: the pet's box from the top of
// a jump (the picture reaches 14 px above its corner) down to its shadow.
bool CPetManager::IsVisible(const CPet& p) {
    const int32_t left = g_Camera.GetX() + g_ViewRect.left, right = g_Camera.GetX() + g_ViewRect.right;
    const int32_t top = g_Camera.GetY() + g_ViewRect.top, bottom = g_Camera.GetY() + g_ViewRect.bottom;
    // A pet at y 300 that is 20 px up has its top at 300 - 20 - 14 = 266. A negative jump height
    // counts as 0.
    const int32_t spriteTop = p.y - std::max(p.jumpHeight, 0) - kSpriteAbove;
    return kivrect::Overlap({p.x, spriteTop, p.x + CPet::kWidth, p.y + CPet::kHeight}, {left, top, right, bottom});
}

void CPetManager::QueueVisibleForDrawing() {
    // IsVisible compares with the unscaled view rectangle, so at another zoom it cannot decide and
    // every active pet that is not away is queued.
    const bool zoomed = g_DrawList.GetZoom() != 1.0f;
    for (int i = 0; i < kPets; ++i) {
        const CPet& p = m_pets[i];
        if (!p.IsActive() || p.state == CPet::kAwayState) continue;
        if (!zoomed && !IsVisible(p)) continue;
        g_DrawList.Add(kPetDrawKind, i, p.drawLayer, p.y + CPet::kFeetDY);
    }
}

void CPetManager::DrawPet(int index) {
    if (index < 0 || index >= kPets) return;
    const CPet& p = m_pets[index];
    const int32_t feetX = p.x + CPet::kFeetDX, feetY = p.y + CPet::kFeetDY;
    const int32_t liftedY = p.y - p.jumpHeight;
    const int row = p.GetKindIndex();
    // The kind index picks the row of the animation table, so a kind outside the table draws
    // nothing, not even a shadow.
    if (row < 0 || row >= CPetAnimTable::kRows) return;
    int32_t c = p.cell;
    int32_t shift = 0;
    // Cells 0..7 are walk steps that still need their facing: step 3 with facing 2 becomes 3 + 32
    // = 35. Higher cells are final as they stand.
    if (c >= 0 && c <= 7 && p.facing >= 0 && p.facing <= 7) {
        c += kWalkBase[p.facing];
        if (p.facing == 1 || p.facing == 3) shift = 10;
    }
    int32_t ox = 34 - shift, oy = 32;
    // A carried pet shows cell 56 whatever it was doing. With a scale of 0.8 the offset of 2
    // instead of 32 puts the shadow 1 px above the feet line rather than 25, so the pet seems to
    // hang over it.
    if (p.dragged) {
        ox = 34;
        oy = 2;
        c = 56;
    }
    const float s = row <= 11 ? 0.8f : 0.6f;
    if (!(row == kTarantulaRow && c >= 68)) {
        // The shadow image is looked up on first need and then kept. While it is not to be had,
        // the pet is drawn without it and the next draw tries again.
        if (!m_shadow && theImageTable::FindRow(kShadowImage))
            if (theImageTable* table = theImageTable::GetInstance()) m_shadow = table->GetImage(kShadowImage);
        if (m_shadow)
            g_DrawList.DrawImageScaled(m_shadow, feetX - static_cast<int32_t>(s * static_cast<float>(ox)),
                                       feetY - static_cast<int32_t>(s * static_cast<float>(oy)), s, 1.0f, false);
    }
    kivImageGrid* grid = nullptr;
    int32_t column = 0;
    const CPetPoint anchor = g_PetAnimTable.GetSecondPoint(c, 0, row, 1.0f, &grid, &column);
    // Only the picture is raised by the jump height. The shadow above used feetY and stays on the
    // ground.
    if (grid)
        g_DrawList.DrawGridCellAt(grid, feetX - anchor.x, liftedY + CPet::kFeetDY - anchor.y, row, column, 1.0f, 1.0f);
}

// Of several pets under the pointer, the one with the lowest feet on the screen wins. Slots run
// downwards and the test is strict, so with equal feet in slots 3 and 7 the answer is 7.
int CPetManager::PetIndexAt(int sx, int sy) const {
    const int32_t camX = g_Camera.GetX(), camY = g_Camera.GetY();
    int winner = -1;
    int32_t winnerFeet = 0;
    for (int i = kPets - 1; i >= 0; --i) {
        const CPet& p = m_pets[i];
        if (!p.IsActive()) continue;
        const int32_t left = p.x - camX, top = p.y - camY - kSpriteAbove;
        const int32_t right = left + CPet::kWidth, bottom = p.y - camY + CPet::kHeight;
        if (!kivrect::Holds(kivrect::WithFarEdges({left, top, right, bottom}), sx, sy)) continue;
        const int32_t feet = p.y + CPet::kFeetDY;
        if (winner < 0 || feet > winnerFeet) {
            winner = i;
            winnerFeet = feet;
        }
    }
    return winner;
}

// Takes house coordinates, without the camera, and returns the first match in slot order, not the
// frontmost pet. A null exception leaves no pet out.
CPet* CPetManager::FindPetAt(int x, int y, const CPet* except) {
    for (CPet& p : m_pets) {
        if (!p.IsActive() || &p == except) continue;
        if (kivrect::Holds(kivrect::WithFarEdges({p.x - 10, p.y - 10, p.x + 66, p.y + 70}), x, y)) return &p;
    }
    return nullptr;
}

// ---- Broadcasts ------------------------------------------------------------------------

void CPetManager::AttractAllPetsTo(int x, int y) {
    for (CPet& p : m_pets)
        if (p.IsActive()) p.StartBehavior(14, CActivityParam::FromPoint(x, y));
}

void CPetManager::NotifyMealStarted() {
    for (CPet& p : m_pets)
        if (p.IsActive()) p.StartBehavior(9, CActivityParam::None());
}

void CPetManager::OnRainStarted() {
    for (CPet& p : m_pets)
        if (p.IsActive() && (p.species == ePet_Cat || p.species == ePet_Hamster)) p.ClearCommandQueue();
}

// ---- The pet block -----------------------------------------------------------------------

void CPetManager::SaveToGameState(std::span<uint8_t> block) const {
    if (block.size() < kBlockSize) return;
    for (int i = 0; i < kPets; ++i) {
        const CPet& p = m_pets[i];
        uint8_t* r = block.data() + i * kRecordSize;
        // Bytes 1, 6 and 7 belong to no field and are left as the block holds them.
        uint8_t active = p.active ? 1 : 0;
        uint16_t species = static_cast<uint16_t>(p.species);
        uint16_t kind = static_cast<uint16_t>(p.kind);
        float factor = p.speedFactor;
        uint32_t timer[3] = {p.timer[0], p.timer[1], p.timer[2]};
        // Three short writers step around the untouched bytes. Record 2 starts at byte 48, so its
        // species is at 50 and its speed factor at 56.
        kivRecordStream a = kivRecordStream::Writer(r, 1);
        a.U8(active);
        kivRecordStream b = kivRecordStream::Writer(r + 2, 4);
        b.U16(species);
        b.U16(kind);
        kivRecordStream c = kivRecordStream::Writer(r + 8, 16);
        c.F32(factor);
        for (uint32_t& t : timer) c.U32(t);
    }
}

// The reads must keep the order and gaps that SaveToGameState writes: 1 + 1 + 2 + 2 + 2 + 4 + 12 =
// 24 bytes.
bool CPetManager::DecodeRecord(const uint8_t* record, SavedPet& out) {
    kivRecordStream s = kivRecordStream::Reader(record, kRecordSize);
    s.U8(out.active);
    s.Padding(1);
    s.U16(out.species);
    s.U16(out.kind);
    s.Padding(2);
    s.F32(out.speedFactor);
    for (uint32_t& t : out.timer) s.U32(t);
    if (!s.Ok()) return false;
    if (out.active > 1) return false;
    if (!out.active) return true;  // a free record's other bytes are never used
    const int species = SpeciesOfKind(out.kind);
    // Species and kind must agree, so kind 577 stored as a cat is refused. A NaN speed factor
    // fails the comparisons too, and a factor of 0 would leave ScaleVelocity with no movement.
    return species >= 0 && species == out.species && out.speedFactor > 0.0f && out.speedFactor <= 1.0f;
}

bool CPetManager::CheckBlock(std::span<const uint8_t> block) {
    if (block.size() != kBlockSize) return false;
    for (int i = 0; i < kPets; ++i) {
        SavedPet p;
        if (!DecodeRecord(block.data() + i * kRecordSize, p)) {
            kivLog::Write("Pets: record %d of the pet block is unusable", i);
            return false;
        }
    }
    return true;
}

bool CPetManager::LoadFromGameState(std::span<const uint8_t> block) {
    if (!CheckBlock(block)) return false;
    SavedPet saved[kPets];
    // The results can be ignored because CheckBlock has just accepted the same bytes.
    for (int i = 0; i < kPets; ++i) DecodeRecord(block.data() + i * kRecordSize, saved[i]);
    for (int i = 0; i < kPets; ++i) {
        CPet& p = m_pets[i];
        p.Reset();
        p.index = i;
        // Nothing of the family that was running before may carry over into this one.
        for (PetCommand& c : p.queue) c = PetCommand{};
        p.dragged = 0;
        p.behavior = 0;
        const SavedPet& s = saved[i];
        p.active = s.active;
        // A free record's species and kind were never checked, so fixed values take their place.
        p.species = s.active ? s.species : 0;
        p.kind = s.active ? s.kind : CPet::kFirstKind;
        p.speedFactor = s.speedFactor;
        // The minimum animation speed is not in the record and has to be derived from the species
        // again.
        p.anim.minSpeed = p.species == ePet_Turtle ? 0.12f : 0.0f;
        for (int k = 0; k < 3; ++k) p.timer[k] = s.timer[k];
    }
    return true;
}
