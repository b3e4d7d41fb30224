#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kivtest {

// A fresh folder under $TMPDIR (or /tmp); the caller may delete it.
std::string MakeTempFolder(const char* prefix);
std::vector<uint8_t> ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& data);
bool WriteText(const std::string& path, const std::string& text);
long FileSize(const std::string& path);  // -1 when missing

}  // namespace kivtest
