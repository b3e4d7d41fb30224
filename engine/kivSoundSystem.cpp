/*
 * Counts the users of the mixer, opening it for the first and closing it after the last, so each
 * Acquire needs one matching Release.
 */
#include "engine/kivSoundSystem.h"

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "platform/SoundMixer.h"

namespace {
bool g_initialised = false;
unsigned g_useCount = 0;
bool g_reportedNoDevice = false;
}  // namespace

void kivSoundSystem::Acquire() {
    if (!g_initialised) {
        // A machine without a sound card plays nothing; that is said once per run.
        if (!platform::SoundMixer::Open() && !g_reportedNoDevice) {
            g_reportedNoDevice = true;
            kivLog::Write("Sound off, no audio device: %s", platform::SoundMixer::LastError().c_str());
        }
        // Set even when opening failed, so later acquires do not try the device again until the
        // count has dropped to zero.
        g_initialised = true;
    }
    ++g_useCount;
}

void kivSoundSystem::Release() {
    // The count is unsigned; a surplus release would otherwise wrap it to a huge value.
    if (g_useCount > 0) --g_useCount;
    if (g_useCount == 0 && g_initialised) {
        platform::SoundMixer::Close();
        g_initialised = false;
    }
}

bool kivSoundSystem::IsInitialised() { return g_initialised; }

unsigned kivSoundSystem::GetUseCount() { return g_useCount; }

std::string kivSoundSystem::ResolvePath(const std::string& fileName) {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetSoundPath(fileName) : fileName;
}
