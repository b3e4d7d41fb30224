// Feeds arbitrary bytes to the kiv.ini reader as the file, and asks for every key the
// game reads. A value never spans lines; the service address taken from ServiceHost is
// only ever a host with an optional port, which is all that may reach a request URL.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "online/CWebClient.h"
#include "platform/IniFile.h"

namespace {

constexpr const char* kIntKeys[] = {"FullScreen", "ForceFullScreen", "ForceWindowed", "ForceStaticSplash"};

bool IsAddressChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' ||
           c == ':' || c == '[' || c == ']';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UsePrivateFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = GetUserFilePath("kiv.ini", false);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    for (const char* key : kIntKeys) {
        const int value = IniFile::GetInt(path, "kiv", key, 7);
        Check(value == IniFile::GetInt(path, "KIV", key, 7));  // the section matches without regard to case
    }
    const std::string host = IniFile::GetString(path, "kiv", CWebClient::kIniKey, "");
    Check(host.find('\n') == std::string::npos);
    ServiceAddress address;
    if (ServiceAddress::Parse(host, address)) {
        Check(address.scheme == "http://" || address.scheme == "https://");
        Check(!address.host.empty());
        for (char c : address.hostPort) Check(IsAddressChar(c));
    } else {
        Check(address.host.empty() && address.hostPort.empty());
    }
    return 0;
}
