// Feeds arbitrary bytes to the sm.xml loader and checks it against the plain reading:
// for each row, the first id="NAME" anywhere in the cleaned text, the first '>' after it,
// and the first "</Text>" after that in the text as read. The loaded texts then go
// through the placeholder expansion and the one-argument formatters with small buffers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "services/theStringTable.h"

namespace {

std::vector<char> CleanText(const uint8_t* data, size_t size) {
    std::vector<char> out;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n') continue;
        if (c == '\\' && i + 1 < size && data[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
            continue;
        }
        out.push_back(c);
    }
    out.push_back('\0');
    return out;
}

// False when the row gets no text.
bool ReferenceText(const std::vector<char>& text, const char* name, std::string* out) {
    const std::string key = std::string("id=\"") + name + "\"";
    const char* match = std::strstr(text.data(), key.c_str());
    if (!match) return false;
    const char* start = std::strchr(match, '>');
    if (!start) return false;
    ++start;
    const char* end = std::strstr(start, "</Text>");
    if (!end) return false;
    out->assign(start, end);
    return true;
}

void CheckFormatters(const char* text) {
    for (int size : {0, 1, 7, 64}) {
        std::vector<char> out(static_cast<size_t>(size) + 1, '\x7f');
        ExpandStringText(out.data(), size, text, "Ann", 1, -12345, nullptr, 0);
        if (out[size] != '\x7f') __builtin_trap();
        if (size > 0 && std::strlen(out.data()) >= static_cast<size_t>(size)) __builtin_trap();
        FormatNumberText(out.data(), size, text, 42);
        if (out[size] != '\x7f') __builtin_trap();
        FormatWordText(out.data(), size, text, "%n%s");
        if (out[size] != '\x7f') __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader logs a line per row the file lacks; keep the log nowhere.
    setenv("XDG_DATA_HOME", "/dev/null/kiv", 1);
    SetExeFolderOverride("/dev/null/kiv");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static theStringIndex index = [] {
        theStringIndex built;
        BuildStringIndex(&built);
        return built;
    }();
    theSmXmlLoader loader;
    loader.LoadFromMemory(reinterpret_cast<const char*>(data), size, index);

    const std::vector<char> text = CleanText(data, size);
    for (int id = 1; id <= kMaxStringId; ++id) {
        const char* loaded = loader.GetText(id);
        std::string expected;
        const bool has = index[id] && ReferenceText(text, index[id]->name, &expected);
        if (has != (loaded != nullptr)) __builtin_trap();
        if (has && expected != loaded) __builtin_trap();
        if (loaded) CheckFormatters(loaded);
    }
    // The input itself as a source text.
    CheckFormatters(text.data());
    return 0;
}
