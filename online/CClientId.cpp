#include "online/CClientId.h"

#include <cstdio>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "platform/SecureRandom.h"

namespace {

std::string g_id;
bool g_loaded = false;
// wc.dat is there but could not be read: what it holds is unknown, so this run uses an
// id of its own and never writes over the file.
bool g_keepFile = false;

void Store(const std::string& id) {
    if (g_keepFile) return;
    platform::DurableWrite w;
    w.payload = id.data();
    w.payloadSize = id.size();
    // Not writable: the id stays in memory for this run.
    if (!platform::WriteFileDurably(CClientId::GetFilePath(), w)) kivLog::Write("wc.dat could not be written");
}

// Where wc.dat is read: while user files go elsewhere than the usual folder, the id
// kept there is still the installation's.
std::string ReadPath() { return GetUserFileReadPath("wc.dat"); }

// The first line of wc.dat, at most 63 characters, without its line break.
platform::ReadOutcome ReadFirstLine(std::string& line, int* error) {
    std::vector<uint8_t> bytes;
    const platform::ReadOutcome outcome =
        platform::ReadFileStart(ReadPath(), CClientId::kMaxLength + 1, &bytes, error);
    line.clear();
    for (uint8_t c : bytes) {
        if (c == '\n' || line.size() == CClientId::kMaxLength) break;
        line.push_back(static_cast<char>(c));
    }
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return outcome;
}

}  // namespace

std::string CClientId::GetFilePath() { return GetUserFilePath("wc.dat", false); }

bool CClientId::IsValid(const std::string& text) {
    if (text.empty() || text.size() > kMaxLength) return false;
    for (char c : text) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

uint32_t CClientId::RandomBits(int n) {
    if (n <= 0) return 0;
    uint32_t bits = 0;
    if (!platform::SecureRandomBytes(&bits, sizeof bits)) kivLog::Write("The system gave no random bytes");
    return n >= 32 ? bits : bits & ((1u << n) - 1);
}

std::string CClientId::Make() {
    // Drawn in this order, one field after the other.
    const uint32_t f1 = RandomBits(32);
    const uint32_t f2 = RandomBits(16);
    const uint32_t f3 = RandomBits(12) | 0x4000;
    const uint32_t f4 = RandomBits(6) | 0x80;
    const uint32_t f5 = RandomBits(8);
    const uint32_t f6 = RandomBits(16);
    const uint32_t f7 = RandomBits(32);
    char text[72];  // room for any 32-bit fields; the masks keep it at 36
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%04x%08x", f1, f2, f3, f4, f5, f6, f7);
    return text;
}

void CClientId::Load() {
    g_loaded = true;
    std::string line;
    int error = 0;
    const platform::ReadOutcome outcome = ReadFirstLine(line, &error);
    if (outcome == platform::ReadOutcome::Read && IsValid(line)) {
        g_id = line;
        return;
    }
    if (outcome == platform::ReadOutcome::Failed) {
        g_keepFile = true;
        kivLog::Failure("%s could not be read (%s); this run uses a new id and leaves the file as it is",
                        ReadPath().c_str(), platform::FileErrorText(error).c_str());
    }
    g_id = Make();
    Store(g_id);
}

void CClientId::Reset() {
    g_id.clear();
    g_loaded = false;
    g_keepFile = false;
}

const std::string& CClientId::Get() {
    if (!g_loaded) Load();
    return g_id;
}

bool CClientId::Set(const std::string& text) {
    if (!IsValid(text)) return false;
    // Learns first whether the file may be written over at all.
    if (!g_loaded) Load();
    g_id = text;
    Store(g_id);
    return true;
}
