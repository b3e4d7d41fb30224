/*
 * Holds one slot per effect id with its sound object, loop flag, requested volume and a mark that
 * it was started. LoadAll creates the sounds not marked loadOnDemand, and PlaySound creates the
 * marked ones when first needed. Slots store volumes without the master factor, so RestoreVolumes
 * can end a mute or carry a new master volume to existing sounds; SetMasterVolume alone changes
 * none of them. The bank owns the sound objects and deletes them in UnloadAll.
 */
#include "services/theSoundBank.h"

#include "engine/kivSoundFx.h"

namespace {

// Sound definitions, from the list the eSound enumerators are made from.
constexpr theSoundDefinition kSoundDefinitions[theSoundBank::kDefinitionCount] = {
#define KIV_SOUND(id, name, file, loadOnDemand) {id, #name, file, loadOnDemand},
#include "services/theSoundList.h"
#undef KIV_SOUND
};

// Evaluated at compile time by the static_assert below: a gap or a swapped row stops the build,
// which lets FindDefinition index the table directly.
constexpr bool RowsAreInIdOrder() {
    for (int i = 0; i < theSoundBank::kDefinitionCount; ++i)
        if (kSoundDefinitions[i].id != static_cast<uint32_t>(i)) return false;
    return true;
}
static_assert(RowsAreInIdOrder(), "sound rows must be indexed by id");

// The bongos keep sounding while the play screen is in the background.
bool IsBongo(int id) { return id >= eSound_Bongo4 && id <= eSound_Bongo8; }

}  // namespace

theSoundBank* theSoundBank::GetInstance() {
    // Never destroyed: UnloadAll runs at shutdown, before the audio device goes.
    static theSoundBank* bank = new theSoundBank();
    return bank;
}

theSoundBank::theSoundBank() = default;

theSoundBank::~theSoundBank() { UnloadAll(); }

// The table has one row more than there are effects: id kSoundCount has a definition, but
// IsEffectId refuses it, so it can be neither loaded nor played.
const theSoundDefinition* theSoundBank::FindDefinition(int id) {
    if (id < 0 || id >= kDefinitionCount) return nullptr;
    if (kSoundDefinitions[id].id == static_cast<uint32_t>(id)) return &kSoundDefinitions[id];
    for (const theSoundDefinition& row : kSoundDefinitions)
        if (row.id == static_cast<uint32_t>(id)) return &row;
    return nullptr;
}

bool theSoundBank::Load(int id) {
    if (!IsEffectId(id)) return false;
    const theSoundDefinition* row = FindDefinition(id);
    if (!row || !row->fileName) return false;
    Slot& slot = m_slots[id];
    // Loading again replaces the old object, so pointers obtained earlier from GetSound become
    // invalid. A sound that fails to load still fills the slot, and PlaySound then does not try
    // the file again.
    delete slot.sound;
    slot.sound = new kivSoundFx(row->fileName);
    slot.playing = false;
    return slot.sound->IsLoaded();
}

void theSoundBank::LoadAll() {
    for (int id = 0; id < kSoundCount; ++id) {
        const theSoundDefinition* row = FindDefinition(id);
        if (row && row->fileName && !row->loadOnDemand) Load(id);
    }
}

void theSoundBank::UnloadAll() {
    Stop(-1);
    for (Slot& slot : m_slots) {
        delete slot.sound;
        slot.sound = nullptr;
    }
}

// Ids reach the bank from saved command queues and object kinds, so every id is
// checked; one out of range is a sound that does not exist.
void theSoundBank::PlaySound(int id, bool loop, float volume) {
    if (!IsEffectId(id)) return;
    Slot& slot = m_slots[id];
    if (!slot.sound) {
        const theSoundDefinition* row = FindDefinition(id);
        // An id not marked loadOnDemand stays silent here until Load or LoadAll has created its
        // sound.
        if (row && row->loadOnDemand) Load(id);
    }
    if (!slot.sound) return;
    slot.sound->Play(loop);
    // Volume 0.5 under a master volume of 0.8 sounds at 0.4, while the slot keeps 0.5; storing the
    // product would apply the master twice in RestoreVolumes.
    slot.sound->SetVolume(volume * m_masterVolume);
    slot.loop = loop;
    slot.volume = volume;
    slot.playing = true;
}

void theSoundBank::Stop(int id) {
    if (id == -1) {
        for (Slot& slot : m_slots) {
            // The mark is cleared by Stop and Load, not when a sound runs out, so a finished
            // effect is stopped here once more.
            if (!slot.sound || !slot.playing) continue;
            slot.playing = false;
            slot.sound->Stop();
        }
        return;
    }
    if (!IsEffectId(id) || !m_slots[id].sound) return;
    m_slots[id].playing = false;
    m_slots[id].sound->Stop();
}

// Does no range check, so callers must pass a valid effect id; the stored volume is left alone.
void theSoundBank::ApplyVolume(int id, float volume) {
    if (m_slots[id].sound) m_slots[id].sound->SetVolume(volume * m_masterVolume);
}

void theSoundBank::SetVolume(int id, float volume) {
    if (!IsEffectId(id) || !m_slots[id].sound) return;
    ApplyVolume(id, volume);
    m_slots[id].volume = volume;
}

void theSoundBank::MuteAllButBongos() {
    // The zero goes straight to the sound and bypasses the slot. A PlaySound during the mute sets
    // an audible volume again.
    for (int id = 0; id < kSoundCount; ++id)
        if (!IsBongo(id) && m_slots[id].sound) m_slots[id].sound->SetVolume(0.0f);
}

void theSoundBank::RestoreVolumes() {
    for (int id = 0; id < kSoundCount; ++id) ApplyVolume(id, m_slots[id].volume);
}

bool theSoundBank::IsPlaying(int id) {
    if (!IsEffectId(id) || !m_slots[id].sound) return false;
    return m_slots[id].sound->IsPlaying();
}

kivSoundFx* theSoundBank::GetSound(int id) const { return IsEffectId(id) ? m_slots[id].sound : nullptr; }

float theSoundBank::GetStoredVolume(int id) const { return IsEffectId(id) ? m_slots[id].volume : 0.0f; }

bool theSoundBank::IsMarkedPlaying(int id) const { return IsEffectId(id) && m_slots[id].playing; }

bool theSoundBank::GetLoop(int id) const { return IsEffectId(id) && m_slots[id].loop; }
