/*
 * Looks up one key per call by reading the file afresh and scanning it line by line, with nothing
 * cached between calls. Both getters go through Find, which returns the first match as text; they
 * differ only in how they convert it and fall back to the default.
 */
#include "platform/IniFile.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/DurableFile.h"

namespace {

// A settings file is a few lines; nothing beyond this is looked at.
constexpr size_t kMaxFileBytes = 1 << 20;

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

bool IniFile::Find(const std::string& path, const std::string& section, const std::string& key,
                   std::string& value) {
    std::vector<uint8_t> bytes;
    // A file that cannot be read looks the same to callers as a missing key.
    if (platform::ReadFileStart(path, kMaxFileBytes, &bytes) != platform::ReadOutcome::Read) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            size_t close = t.find(']');
            // "[ Video ]" matches "video". A header without a closing bracket matches nothing and
            // ends the current section; a section that appears twice is searched in both places.
            inSection = close != std::string::npos && SameText(Trim(t.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        // Only the first '=' splits the line, so "a=b=c" gives the value "b=c".
        size_t eq = t.find('=');
        if (eq == std::string::npos || !SameText(Trim(t.substr(0, eq)), key)) continue;
        value = Trim(t.substr(eq + 1));
        // One matching pair of quotes is removed after trimming, so blanks inside them survive; a
        // single unpaired quote stays.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return true;
    }
    return false;
}

int IniFile::GetInt(const std::string& path, const std::string& section, const std::string& key,
                    int defaultValue) {
    std::string v;
    if (!Find(path, section, key, v)) return defaultValue;
    // Leading digits count; anything else (including an empty value) is 0.
    return static_cast<int>(std::strtol(v.c_str(), nullptr, 10));
}

// A key present with an empty value gives "", not the default.
std::string IniFile::GetString(const std::string& path, const std::string& section,
                               const std::string& key, const std::string& defaultValue) {
    std::string v;
    return Find(path, section, key, v) ? v : defaultValue;
}
