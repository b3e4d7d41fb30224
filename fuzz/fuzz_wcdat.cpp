// Feeds arbitrary bytes to the client-id reader as wc.dat. The id it gives is always one
// that may travel in a request: the file's first line when that is a valid id, else a
// new one, which is then what wc.dat holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "online/CClientId.h"

namespace {

std::string FirstLine(const uint8_t* data, size_t size) {
    std::string line;
    for (size_t i = 0; i < size && data[i] != '\n' && line.size() < CClientId::kMaxLength; ++i)
        line.push_back(static_cast<char>(data[i]));
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string FileText(const std::string& path) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UsePrivateFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = CClientId::GetFilePath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CClientId::Reset();
    const std::string id = CClientId::Get();
    Check(CClientId::IsValid(id));
    const std::string line = FirstLine(data, size);
    if (CClientId::IsValid(line))
        Check(id == line);
    else
        Check(FileText(path) == id);
    return 0;
}
