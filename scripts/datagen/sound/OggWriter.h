#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Ogg Vorbis (mono, or stereo when right is given) and 16-bit mono PCM WAV writers;
// samples are -1..1. Files go through a temporary name and a rename.
bool WriteOgg(const std::string& path, const std::vector<float>& left, const std::vector<float>* right, int rate,
              float quality, uint32_t serial);
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace soundgen
