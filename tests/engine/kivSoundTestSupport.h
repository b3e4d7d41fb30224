#pragma once
// Sound files made by the tests themselves, and a game state that finds them.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "tests/TestSupport.h"

namespace kivsoundtest {

constexpr int kRate = 44100;

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A 16-bit mono PCM WAV holding a quiet square wave of the given length.
inline std::vector<uint8_t> MakeWav(int frames) {
    std::vector<uint8_t> out;
    const uint32_t dataSize = static_cast<uint32_t>(frames) * 2;
    PutTag(out, "RIFF");
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (int i = 0; i < frames; ++i) Put16(out, (i / 50) % 2 ? 0x0400 : 0xFC00);
    return out;
}

inline int Frames(double seconds) { return static_cast<int>(seconds * kRate); }

// A game state whose sounds folder is a temporary folder. A name with a file
// "<name>.wav" beside it resolves to that file, so that music named *.ogg can be
// made of WAV data.
class SoundTestState : public kivtest::TestGameState {
public:
    SoundTestState() : folder(kivtest::MakeTempFolder("kivsound")) {}
    ~SoundTestState() override { std::filesystem::remove_all(folder); }

    std::string GetSoundPath(const std::string& name) override {
        const std::string path = folder + "/" + name;
        return std::filesystem::exists(path + ".wav") ? path + ".wav" : path;
    }
    void AddWav(const std::string& name, double seconds) {
        kivtest::WriteFile(folder + "/" + name, MakeWav(Frames(seconds)));
    }
    // Music stored as "<name>.wav" so that the mixer decodes it as WAV.
    void AddMusic(const std::string& name, double seconds) { AddWav(name + ".wav", seconds); }

    std::string folder;
};

// Polls until the condition holds or about three seconds have passed.
template <typename Condition>
bool WaitFor(Condition condition) {
    for (int i = 0; i < 300; ++i) {
        if (condition()) return true;
        SDL_Delay(10);
    }
    return condition();
}

inline std::string LogText() {
    std::ifstream in(GetUserFilePath("kivLog.txt", false));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kivsoundtest
