#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game's sound effects and music, synthesised: every effect is chosen by what its file
// name says (a click, a step, water, a voice phrase, an animal, a weather loop), with a
// seed from the name so that variants of one kind differ but every build is the same.
namespace soundgen {

constexpr int kRate = 22050;

using Samples = std::vector<float>;

// The effect for a sound file name, normalised to its kind's level. Loops come back
// seamless: the end runs into the start.
Samples SynthesiseEffect(const std::string& fileName);
bool IsLoopingEffect(const std::string& fileName);

// A piece of music: left and right channels. Track 0 is the menu music, 1..4 the songs.
void ComposeTrack(int track, Samples* left, Samples* right);

}  // namespace soundgen
