// Loading a 1 MB sm.xml: our one-pass key index against the plain approach of searching
// the whole text from its start for id="NAME" once per row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kivRandom.h"
#include "services/theStringTable.h"

namespace {

// Every row once, in a shuffled order, CR-LF line ends, texts padded so that the file
// is about 1 MB.
const std::string& GeneratedFile() {
    static const std::string file = [] {
        theStringIndex index;
        BuildStringIndex(&index);
        std::vector<int> ids;
        for (int id = 1; id <= kMaxStringId; ++id)
            if (index[id]) ids.push_back(id);
        kivRandom::Seed(12345);
        for (size_t i = ids.size(); i > 1; --i) std::swap(ids[i - 1], ids[RandomInt(static_cast<int>(i))]);
        const size_t target = 1 << 20;
        const size_t padding = target / ids.size();
        std::string out = "<?xml version=\"1.0\"?>\r\n<Strings>\r\n";
        for (int id : ids) {
            std::string text = index[id]->text;
            while (text.size() < padding - 40) text += " and some more words\\nfor the line";
            out += "  <Text id=\"" + std::string(index[id]->name) + "\">" + text + "</Text>\r\n";
        }
        out += "</Strings>\r\n";
        return out;
    }();
    return file;
}

// The baseline: clean the text, then for each row search the whole text from its start;
// ends are found and terminated row by row. Gives each id's loaded text or null.
std::vector<const char*> LoadByRepeatedSearch(const std::string& file, const theStringIndex& index,
                                              std::vector<char>& buffer) {
    buffer.assign(file.size() + 1, '\0');
    size_t out = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (c == '\r' || c == '\n') continue;
        if (c == '\\' && i + 1 < file.size() && file[i + 1] == 'n') {
            buffer[out++] = '\n';
            ++i;
            continue;
        }
        buffer[out++] = c;
    }
    buffer[out] = '\0';
    std::vector<const char*> text(kMaxStringId + 1, nullptr);
    std::string key;
    for (int id = 1; id <= kMaxStringId; ++id) {
        if (!index[id]) continue;
        key = std::string("id=\"") + index[id]->name + "\"";
        char* match = std::strstr(buffer.data(), key.c_str());
        if (!match) continue;
        const char* tagEnd = std::strchr(match, '>');
        if (tagEnd) text[id] = tagEnd + 1;
    }
    for (int id = 1; id <= kMaxStringId; ++id) {
        if (!text[id]) continue;
        char* end = std::strstr(buffer.data() + (text[id] - buffer.data()), "</Text>");
        if (!end) {
            text[id] = nullptr;
            continue;
        }
        *end = '\0';
    }
    return text;
}

void BM_SmXml_OnePassIndex(benchmark::State& state) {
    const std::string& file = GeneratedFile();
    theStringIndex index;
    BuildStringIndex(&index);
    for (auto _ : state) {
        theSmXmlLoader loader;
        loader.LoadFromMemory(file.data(), file.size(), index);
        benchmark::DoNotOptimize(loader.GetText(1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

void BM_SmXml_RepeatedSearchBaseline(benchmark::State& state) {
    const std::string& file = GeneratedFile();
    theStringIndex index;
    BuildStringIndex(&index);
    std::vector<char> buffer;
    for (auto _ : state) benchmark::DoNotOptimize(LoadByRepeatedSearch(file, index, buffer));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

// Both must give the same texts. The baseline loses the later rows of a shared name (an
// earlier row's terminator hides the closing tag they share); ours gives them the text.
void BM_SmXml_SameResult(benchmark::State& state) {
    const std::string& file = GeneratedFile();
    theStringIndex index;
    BuildStringIndex(&index);
    theSmXmlLoader loader;
    loader.LoadFromMemory(file.data(), file.size(), index);
    std::vector<char> buffer;
    const std::vector<const char*> baseline = LoadByRepeatedSearch(file, index, buffer);
    int same = 0, onlyOurs = 0, differ = 0;
    for (int id = 1; id <= kMaxStringId; ++id) {
        const char* ours = loader.GetText(id);
        if (baseline[id] && ours && std::strcmp(baseline[id], ours) == 0) ++same;
        else if (!baseline[id] && ours) ++onlyOurs;
        else if (baseline[id] || ours) ++differ;
    }
    for (auto _ : state) benchmark::DoNotOptimize(same);
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["rows_same"] = same;
    state.counters["rows_shared_name_only_ours"] = onlyOurs;
    if (differ != 0) state.SkipWithError("loaders disagree");
}

}  // namespace

BENCHMARK(BM_SmXml_SameResult)->Iterations(1);
BENCHMARK(BM_SmXml_OnePassIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmXml_RepeatedSearchBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
