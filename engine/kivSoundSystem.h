#pragma once
#include <string>

// The sound system runs while at least one effect or track exists: the first
// acquire opens the audio device, the last release closes it, and a later acquire
// opens it again. Without an audio device the game goes on silently.
class kivSoundSystem {
public:
    static void Acquire();
    static void Release();
    static bool IsInitialised();
    static unsigned GetUseCount();
    // Where a sound file of the game lies (the game state's sound folder).
    static std::string ResolvePath(const std::string& fileName);
};
