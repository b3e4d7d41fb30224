/*
 * Keeps a fixed table of positioned sounds and lets each one follow the view. Start only fills a
 * slot; the sound bank is first asked to play during an update, once the slot is loud enough at
 * the view centre and passes its chance and pause checks. Later updates adjust the volume, or stop
 * the sound when it has become too faint. Release frees a slot, while StopOwner silences sounds
 * but keeps their entries, so a following update may start them again.
 */
#include "world/CEnvironmentalSound.h"

#include <cmath>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "world/CCamera.h"

namespace {

// With a factor of 1 a sound is full up to 200 pixels and reaches 200 / 2000 = 0.1 at 2000, the
// edge of hearing; a factor of 0.5 halves both distances.
constexpr double kFullVolumeDistance = 200.0;
constexpr double kSilentBelow = 0.1;

bool ValidSlot(int slot) { return slot >= 0 && slot < CEnvironmentalSound::kSlots; }

uint32_t PlayClockNow() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetElapsedSeconds() : 0;
}

}  // namespace

CEnvironmentalSound* CEnvironmentalSound::GetInstance() {
    static CEnvironmentalSound* sounds = new CEnvironmentalSound();
    return sounds;
}

CEnvironmentalSound::CEnvironmentalSound() = default;

theSoundBank* CEnvironmentalSound::Bank() const { return m_bank ? m_bank : theSoundBank::GetInstance(); }

float CEnvironmentalSound::VolumeAt(double distance, float volumeFactor) {
    // A factor from a command argument may be anything; only a positive finite one
    // is heard (a zero factor at the centre would otherwise make 0 / 0).
    if (!(volumeFactor > 0.0f) || !std::isfinite(volumeFactor)) return 0.0f;
    if (!(distance > 0.0)) return 1.0f;
    const double v = (1.0 / distance) * kFullVolumeDistance * volumeFactor;
    return v < 1.0 ? static_cast<float>(v) : 1.0f;
}

int CEnvironmentalSound::FindSame(int soundId, int x, int y) const {
    for (int i = 0; i < kSlots; ++i) {
        const Slot& s = m_slots[i];
        if (s.active && s.soundId == static_cast<uint32_t>(soundId) && s.x == x && s.y == y) return i;
    }
    return -1;
}

int CEnvironmentalSound::Start(int soundId, int ownerId, uint32_t mode, int x, int y, float chance,
                               float volumeFactor) {
    // Asking again for the same sound at the same spot returns the slot already in use and leaves
    // its settings as they were.
    const int same = FindSame(soundId, x, y);
    if (same >= 0) return same;
    // Sound ids and modes come from saved command queues: unknown ones take no slot.
    if (soundId < 0 || soundId >= theSoundBank::kSoundCount || mode > kModeOneShotFree) {
        kivLog::Write("CEnvironmentalSound: sound %d mode %u refused", soundId, mode);
        return -1;
    }
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = m_slots[i];
        if (s.active) continue;
        s = Slot{};
        s.soundId = static_cast<uint32_t>(soundId);
        s.mode = mode;
        s.x = x;
        s.y = y;
        s.volumeFactor = volumeFactor;
        // Loops get owner -1, so StopOwner reaches them only when it is called with -1.
        s.owner = mode == kModeLoop ? -1 : ownerId;
        s.chance = mode == kModeLoop ? 0.0f : chance;
        s.active = 1;
        return i;
    }
    return -1;
}

void CEnvironmentalSound::Update() {
    WorldPoint center;
    g_Camera.GetCenter(center);
    UpdateAround(center.x, center.y, PlayClockNow());
}

void CEnvironmentalSound::UpdateAround(int centerX, int centerY, uint32_t now) {
    for (Slot& slot : m_slots)
        if (slot.active) UpdateSlot(slot, centerX, centerY, now);
}

// A sound with a chance starts on a lucky frame once its interval has passed.
bool CEnvironmentalSound::MayStart(const Slot& slot, uint32_t now) const {
    if (slot.chance == 0.0f) return true;
    // Hundredths of a percent: with a chance of 0.5, a draw of 49 gives 0.49 and passes, while 50
    // gives 0.5 and fails.
    const double r = RandomInt(10000) / 100.0;
    if (!(slot.chance > r)) return false;
    return static_cast<uint64_t>(now) > static_cast<uint64_t>(slot.lastStart) + slot.interval;
}

void CEnvironmentalSound::UpdateSlot(Slot& slot, int centerX, int centerY, uint32_t now) {
    const double dx = static_cast<double>(centerX) - slot.x;
    const double dy = static_cast<double>(centerY) - slot.y;
    const float v = VolumeAt(std::sqrt(dx * dx + dy * dy), slot.volumeFactor);
    const int sound = static_cast<int>(slot.soundId);
    // PlaySound is not called again for a slot marked playing until the mark is cleared, here by
    // faintness or by StopOwner.
    if (slot.playing) {
        if (v < kSilentBelow) {
            Bank()->Stop(sound);
            slot.playing = 0;
        } else {
            Bank()->SetVolume(sound, v);
        }
        return;
    }
    if (v < kSilentBelow || !MayStart(slot, now)) return;
    // A pause holds back new kModeOneShot starts only; loops and kModeOneShotFree still start, and
    // sounds already playing run on.
    if (slot.mode == kModeOneShot && m_paused) return;
    Bank()->PlaySound(sound, slot.mode == kModeLoop, v);
    slot.playing = 1;
    slot.lastStart = now;
    // The slot is free from here on, so the volume of this sound no longer follows the view.
    if (slot.mode == kModeOneShotFree) slot.active = 0;
}

void CEnvironmentalSound::StopOwner(int ownerId) {
    for (Slot& slot : m_slots) {
        if (ownerId != -1 && slot.owner != ownerId) continue;
        Bank()->Stop(static_cast<int>(slot.soundId));
        slot.playing = 0;
    }
}

void CEnvironmentalSound::Release(int32_t slot) {
    if (!ValidSlot(slot)) return;
    Bank()->Stop(static_cast<int>(m_slots[slot].soundId));
    m_slots[slot].active = 0;
}

const CEnvironmentalSound::Slot& CEnvironmentalSound::GetSlot(int slot) const {
    // Static, so the returned reference stays valid after the call.
    static const Slot kNone{};
    return ValidSlot(slot) ? m_slots[slot] : kNone;
}

void CEnvironmentalSound::SetPosition(int32_t slot, int32_t x, int32_t y) {
    if (!ValidSlot(slot)) return;
    m_slots[slot].x = x;
    m_slots[slot].y = y;
}
