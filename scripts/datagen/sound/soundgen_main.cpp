// Synthesises every file of the sound bank and the five music tracks into <out>/sounds/.
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "OggWriter.h"
#include "SoundSynth.h"
#include "services/theSoundBank.h"

namespace {

// The size test must come first: for a name shorter than the tail the subtraction would wrap
// around. The match is case-sensitive.
bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool WriteEffect(const std::string& dir, const std::string& name, uint32_t serial) {
    const soundgen::Samples s = soundgen::SynthesiseEffect(name);
    if (EndsWith(name, ".wav")) return soundgen::WriteWav(dir + "/" + name, s, soundgen::kRate);
    return soundgen::WriteOgg(dir + "/" + name, s, nullptr, soundgen::kRate, 0.3f, serial);
}

// The track must be 0 to 4, since it indexes the file names unchecked. Serials run from 9000 to
// 9004, clear of the effects' serials, which count up from 1.
bool WriteTrack(const std::string& dir, int track) {
    static const char* const kFiles[] = {"menu.ogg", "song1.ogg", "song2.ogg", "song3.ogg", "song4.ogg"};
    soundgen::Samples l, r;
    soundgen::ComposeTrack(track, &l, &r);
    return soundgen::WriteOgg(dir + "/" + kFiles[track], l, &r, soundgen::kRate, 0.35f, 9000u + track);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/sounds";
    // Several ids may share one file; keeping the first stops two workers from writing the same
    // path.
    std::set<std::string> seen;
    std::vector<std::string> files;
    for (int id = 0; id < theSoundBank::kDefinitionCount; ++id)
        if (const theSoundDefinition* d = theSoundBank::FindDefinition(id))
            if (d->fileName && seen.insert(d->fileName).second) files.push_back(d->fileName);
    // Jobs: every effect, then the five tracks; three workers share them.
    const size_t jobs = files.size() + 5;
    // Not vector<bool>: its packed bits would make writes to neighbouring jobs from different
    // threads a data race.
    std::vector<char> ok(jobs, 0);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < 3; ++t)
        workers.emplace_back([&, t] {
            // Fixed strides need no lock. With 10 effects there are 15 jobs, and worker 1 takes 1,
            // 4, 7, 10 and 13, the last two being tracks 0 and 3.
            for (size_t i = t; i < jobs; i += 3)
                ok[i] = i < files.size() ? WriteEffect(dir, files[i], static_cast<uint32_t>(i + 1))
                                         : WriteTrack(dir, static_cast<int>(i - files.size()));
        });
    for (auto& w : workers) w.join();
    // Read only after the joins. Every job has run by now, but just the lowest failed one is
    // reported.
    for (size_t i = 0; i < jobs; ++i)
        if (!ok[i]) {
            std::fprintf(stderr, "kiv_soundgen: could not write job %zu\n", i);
            return 1;
        }
    return 0;
}
