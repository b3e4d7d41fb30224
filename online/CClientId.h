#pragma once
#include <cstdint>
#include <string>

// The persistent identity of this installation, sent with every login: a version-4
// UUID-shaped text kept in wc.dat in the user folder. A login reply may replace it.
// Game thread only.
class CClientId {
public:
    static constexpr size_t kMaxLength = 63;

    // The id, read from wc.dat or made (and stored) on first use.
    static const std::string& Get();
    // Replaces the id and rewrites wc.dat. A text that is not a valid id is refused.
    static bool Set(const std::string& text);
    // Reads wc.dat; a missing, unreadable or malformed id is replaced by a new one.
    static void Load();
    // Forgets the id in memory, so that the next Get reads wc.dat again.
    static void Reset();
    static std::string GetFilePath();

    // n (1..32) random bits from the system's random source, never the game's generator.
    static uint32_t RandomBits(int n);
    // "%08x-%04x-%04x-%02x%02x-%04x%08x" with the version nibble 4 and variant 8..b.
    static std::string Make();
    // 1..63 characters of 0-9 A-Z a-z . _ - : what the service may hand out and what
    // may travel in a request and be written to wc.dat.
    static bool IsValid(const std::string& text);
};
