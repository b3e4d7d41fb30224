#include "services/theStringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/kivFont.h"
#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "services/theGameFonts.h"

namespace {

theStringTable* g_table = nullptr;

constexpr const char kUnknownString[] = "Unknown String Id!!!!";
// The text of every string is far below this; a larger file is read no further.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
constexpr std::string_view kKeyOpen = "id=\"";
constexpr std::string_view kCloseTag = "</Text>";

// Positions of every occurrence of a pattern, ascending, so that "the first one at or
// after p" is a binary search instead of a scan from p.
std::vector<size_t> FindAll(std::string_view text, std::string_view pattern) {
    std::vector<size_t> found;
    for (size_t p = text.find(pattern); p != std::string_view::npos; p = text.find(pattern, p + 1))
        found.push_back(p);
    return found;
}

size_t FirstAtOrAfter(const std::vector<size_t>& positions, size_t from) {
    auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return it == positions.end() ? std::string_view::npos : *it;
}

}  // namespace

void BuildStringIndex(theStringIndex* index) {
    index->fill(nullptr);
    for (size_t i = 0; i < kStringCatalogSize; ++i) {
        const kivStringRow& row = kStringCatalog[i];
        if (row.id < 1 || row.id > kMaxStringId) continue;
        if (!(*index)[row.id]) (*index)[row.id] = &row;  // the first row of an id wins
    }
}

// ---------------------------------------------------------------------------------------
// sm.xml

bool theSmXmlLoader::LoadFile(const std::string& path, const theStringIndex& index) {
    std::vector<uint8_t> raw;
    int error = 0;
    switch (platform::ReadFileStart(path, kMaxFileBytes, &raw, &error)) {
    case platform::ReadOutcome::Missing: return false;
    case platform::ReadOutcome::Failed:
        kivLog::Write("String Table (sm.xml) could not be read: %s (%s)", path.c_str(),
                      platform::FileErrorText(error).c_str());
        return false;
    case platform::ReadOutcome::Read: break;
    }
    LoadFromMemory(reinterpret_cast<const char*>(raw.data()), raw.size(), index);
    return true;
}

void theSmXmlLoader::LoadFromMemory(const char* data, size_t size, const theStringIndex& index) {
    m_text.fill(nullptr);
    Clean(data, size);
    m_missingKeys = 0;
    m_unclosed = 0;
    m_firstRefused = nullptr;
    FindStarts(index);
    FindEnds(index);
    // One line for the whole file: a file that lacks most rows would otherwise write
    // thousands of lines.
    if (m_missingKeys + m_unclosed > 0)
        kivLog::Write("String Table (sm.xml) malformed: %zu rows refused (%zu without their id, %zu without </Text>; "
                      "first %s); their built-in texts are kept",
                      m_missingKeys + m_unclosed, m_missingKeys, m_unclosed, m_firstRefused);
}

const char* theSmXmlLoader::GetText(int id) const {
    if (id < 0 || id > kMaxStringId) return nullptr;
    return m_text[id];
}

size_t theSmXmlLoader::GetLoadedCount() const {
    return static_cast<size_t>(std::count_if(m_text.begin(), m_text.end(), [](const char* t) { return t; }));
}

// Line breaks in the file join lines without a separator; a break inside a text is
// written as backslash-n.
void theSmXmlLoader::Clean(const char* data, size_t size) {
    m_buffer.assign(size + 1, '\0');
    size_t out = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') continue;
        if (c == '\\' && i + 1 < size && data[i + 1] == 'n') {
            m_buffer[out++] = '\n';
            ++i;
            continue;
        }
        m_buffer[out++] = c;
    }
    m_buffer[out] = '\0';
    // Texts are C strings: whatever follows a zero byte is never seen.
    m_buffer.resize(std::strlen(m_buffer.data()) + 1);
}

// One pass over the keys of the file finds the first occurrence of every id="NAME" (the
// result of searching the whole text from its start for each name, without rescanning
// the text once per row).
void theSmXmlLoader::FindStarts(const theStringIndex& index) {
    const std::string_view text(m_buffer.data(), m_buffer.size() - 1);
    std::unordered_map<std::string_view, size_t> firstKey;
    for (int id = 1; id <= kMaxStringId; ++id)
        if (index[id]) firstKey.emplace(index[id]->name, std::string_view::npos);

    for (size_t p = text.find(kKeyOpen); p != std::string_view::npos; p = text.find(kKeyOpen, p + 1)) {
        const size_t nameStart = p + kKeyOpen.size();
        const size_t quote = text.find('"', nameStart);
        if (quote == std::string_view::npos) break;  // no later key can be closed either
        auto it = firstKey.find(text.substr(nameStart, quote - nameStart));
        if (it != firstKey.end() && it->second == std::string_view::npos) it->second = p;
    }

    const std::vector<size_t> tagEnds = FindAll(text, ">");
    for (int id = 1; id <= kMaxStringId; ++id) {
        const kivStringRow* row = index[id];
        if (!row) continue;
        const size_t key = firstKey[row->name];
        if (key == std::string_view::npos) {
            ++m_missingKeys;
            if (!m_firstRefused) m_firstRefused = row->name;
            continue;
        }
        const size_t tagEnd = FirstAtOrAfter(tagEnds, key + kKeyOpen.size() + std::strlen(row->name) + 1);
        if (tagEnd != std::string_view::npos) m_text[id] = m_buffer.data() + tagEnd + 1;
    }
}

// Every end is looked up in the text as read before any terminator is written, so rows
// that share an element (rows with the same name) all get its content.
void theSmXmlLoader::FindEnds(const theStringIndex& index) {
    const std::string_view text(m_buffer.data(), m_buffer.size() - 1);
    const std::vector<size_t> closeTags = FindAll(text, kCloseTag);
    std::vector<size_t> cuts;
    for (int id = 1; id <= kMaxStringId; ++id) {
        if (!m_text[id]) continue;
        const size_t end = FirstAtOrAfter(closeTags, static_cast<size_t>(m_text[id] - m_buffer.data()));
        if (end == std::string_view::npos) {
            m_text[id] = nullptr;
            ++m_unclosed;
            if (!m_firstRefused) m_firstRefused = index[id]->name;
            continue;
        }
        cuts.push_back(end);
    }
    for (size_t cut : cuts) m_buffer[cut] = '\0';
}

// ---------------------------------------------------------------------------------------
// The table

theStringTable* theStringTable::GetInstance() {
    if (!g_table) g_table = new theStringTable();
    return g_table;
}

void theStringTable::DestroyInstance() {
    delete g_table;
    g_table = nullptr;
}

theStringTable::theStringTable() {
    BuildStringIndex(&m_index);
    // Without a game state there is no assets folder: built-in texts only.
    kivGameState* state = kivGameState::GetInstance();
    if (state) m_loader.LoadFile(state->GetAssetPath("sm.xml"), m_index);
}

theStringTable::~theStringTable() {
    if (kivScreen* screen = kivScreen::GetInstance()) screen->SetDefaultFont(nullptr);
}

void theStringTable::CreateFonts() {
    if (m_fonts[0]) return;
    m_fonts[static_cast<int>(eFont::Bold24)] = std::make_unique<Segoe24Bold>();
    m_fonts[static_cast<int>(eFont::Regular24)] = std::make_unique<Segoe24>();
    m_fonts[static_cast<int>(eFont::Bold32)] = std::make_unique<Segoe32Bold>();
    m_fonts[static_cast<int>(eFont::Bold36)] = std::make_unique<Segoe36Bold>();
    if (kivScreen* screen = kivScreen::GetInstance())
        screen->SetDefaultFont(m_fonts[static_cast<int>(eFont::Bold32)].get());
}

kivFont* theStringTable::Font(eFont font) {
    const theStringTable* strings = GetInstance();
    const int index = static_cast<int>(font);
    if (!strings || index < 0 || index >= kFontCount) return nullptr;
    return strings->m_fonts[index].get();
}

const char* theStringTable::Lookup(int id) const {
    if (id == 0) return "";
    if (id < 1 || id > kMaxStringId) return kUnknownString;
    const kivStringRow* row = m_index[id];
    if (!row || row->id != id) return kUnknownString;
    const char* loaded = m_loader.GetText(id);
    return loaded ? loaded : row->text;
}

const char* theStringTable::GetString(int id) { return GetInstance()->Lookup(id); }

bool theStringTable::HasRow(int id) {
    if (id < 1 || id > kMaxStringId) return false;
    const kivStringRow* row = GetInstance()->m_index[id];
    return row && row->id == id;
}

char* theStringTable::FormatString(char* destination, int size, int id, const char* name,
                                   uint8_t firstChoice, int32_t award, const char* name2,
                                   uint8_t secondChoice) {
    return ExpandStringText(destination, size, GetString(id), name, firstChoice, award, name2,
                            secondChoice);
}

// ---------------------------------------------------------------------------------------
// Placeholder expansion

namespace {

// Appends to a bounded, always terminated output.
class BoundedOutput {
public:
    BoundedOutput(char* destination, int size) : m_dest(destination), m_room(size > 0 ? size - 1 : 0) {
        if (size > 0) m_dest[0] = '\0';
    }
    bool Fits(size_t length) const { return length <= m_room - m_used; }
    void Append(const char* text, size_t length) {
        length = std::min(length, m_room - m_used);
        if (length == 0) return;
        std::memcpy(m_dest + m_used, text, length);
        m_used += length;
        m_dest[m_used] = '\0';
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }

private:
    char* m_dest;
    size_t m_room;
    size_t m_used = 0;
};

bool StartsWith(const char* text, std::string_view prefix) {
    return std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

// What stands for the placeholder at the brace, and where the source continues.
struct Placeholder {
    std::string_view insert;
    const char* next;
};

Placeholder ResolveChoice(const char* brace, uint8_t firstChoice, uint8_t secondChoice) {
    const char* close = std::strchr(brace + 1, '}');
    const char* slash = std::strchr(brace + 1, '/');
    if (!close || !slash || slash > close) return {std::string_view(brace, 1), brace + 1};
    const char* secondForm = std::strstr(brace + 1, "/2/");
    if (secondForm && secondForm < close) {
        if (secondChoice) return {std::string_view(brace + 1, slash - brace - 1), close + 1};
        return {std::string_view(slash + 3, close - slash - 3), close + 1};
    }
    if (firstChoice) return {std::string_view(brace + 1, slash - brace - 1), close + 1};
    return {std::string_view(slash + 1, close - slash - 1), close + 1};
}

Placeholder ResolvePlaceholder(const char* brace, const char* name, const char* name2,
                               const char* awardText, uint8_t firstChoice, uint8_t secondChoice) {
    if (name && StartsWith(brace, "{name}")) return {name, brace + 6};
    if (name2 && StartsWith(brace, "{name2}")) return {name2, brace + 7};
    if (StartsWith(brace, "{award}")) return {awardText, brace + 7};
    return ResolveChoice(brace, firstChoice, secondChoice);
}

}  // namespace

char* ExpandStringText(char* destination, int size, const char* source, const char* name,
                       uint8_t firstChoice, int32_t award, const char* name2, uint8_t secondChoice) {
    if (!destination || size <= 0) return destination;
    BoundedOutput out(destination, size);
    if (!source) return destination;
    char awardText[16];
    std::snprintf(awardText, sizeof awardText, "%d", static_cast<int>(award));

    const char* rest = source;
    while (*rest) {
        const char* brace = std::strchr(rest, '{');
        if (!brace) break;
        const size_t before = static_cast<size_t>(brace - rest);
        if (!out.Fits(before)) break;
        out.Append(rest, before);
        rest = brace;
        const Placeholder piece = ResolvePlaceholder(brace, name, name2, awardText, firstChoice, secondChoice);
        if (!out.Fits(piece.insert.size())) break;
        out.Append(piece.insert);
        rest = piece.next;
    }
    out.Append(rest, std::strlen(rest));
    return destination;
}

// ---------------------------------------------------------------------------------------
// One-argument text formatting

namespace {

enum class ArgKind { Number, Word };

// A conversion pattern at text[0] == '%': its length and conversion letter, or 0 when the
// text there is no conversion we fill in.
size_t ParseConversion(const char* text, ArgKind kind, char* conversion) {
    // No blank flag: "50% de" in a translated text must stay text.
    const char* flags = kind == ArgKind::Number ? "-+0" : "-";
    size_t i = 1;
    while (text[i] && std::strchr(flags, text[i])) ++i;
    if (text[i] == '0') return 0;  // zero padding of a word
    for (int digits = 0; text[i] >= '0' && text[i] <= '9'; ++i)
        if (++digits > 2) return 0;
    if (text[i] == '.') {
        ++i;
        for (int digits = 0; text[i] >= '0' && text[i] <= '9'; ++i)
            if (++digits > 2) return 0;
    }
    const size_t lengthStart = i;
    while ((text[i] == 'l' || text[i] == 'h') && i - lengthStart < 2) ++i;
    const char c = text[i];
    const bool wanted = kind == ArgKind::Number ? (c == 'd' || c == 'i' || c == 'u') : c == 's';
    if (!wanted) return 0;
    *conversion = c;
    return i + 1;
}

// Re-creates the parsed conversion without its length modifiers, for our own argument type.
std::string RebuildConversion(const char* pattern, size_t length, char conversion) {
    std::string out;
    for (size_t i = 0; i + 1 < length; ++i)
        if (pattern[i] != 'l' && pattern[i] != 'h') out += pattern[i];
    out += conversion == 'i' ? 'd' : conversion;
    return out;
}

// The pattern is one we built from a checked conversion, never a text from a file.
template <typename T>
std::string PrintOne(const std::string& pattern, T argument) {
    const int needed = std::snprintf(nullptr, 0, pattern.c_str(), argument);
    if (needed <= 0) return std::string();
    std::string piece(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(piece.data(), piece.size(), pattern.c_str(), argument);
    piece.pop_back();
    return piece;
}

std::string FillConversion(const std::string& pattern, char conversion, int32_t value, const char* word) {
    if (conversion == 's') return PrintOne(pattern, word ? word : "");
    if (conversion == 'u') return PrintOne(pattern, static_cast<unsigned>(static_cast<uint32_t>(value)));
    return PrintOne(pattern, static_cast<int>(value));
}

char* FormatOneArgument(char* destination, int size, const char* text, ArgKind kind, int32_t value,
                        const char* word) {
    if (!destination || size <= 0) return destination;
    BoundedOutput out(destination, size);
    if (!text) return destination;
    bool filled = false;
    while (*text) {
        const char* percent = std::strchr(text, '%');
        if (!percent) break;
        out.Append(text, static_cast<size_t>(percent - text));
        if (percent[1] == '%') {
            out.Append("%", 1);
            text = percent + 2;
            continue;
        }
        char conversion = 0;
        const size_t length = filled ? 0 : ParseConversion(percent, kind, &conversion);
        if (length == 0) {
            out.Append("%", 1);
            text = percent + 1;
            continue;
        }
        out.Append(FillConversion(RebuildConversion(percent, length, conversion), conversion, value, word));
        filled = true;
        text = percent + length;
    }
    out.Append(text, std::strlen(text));
    return destination;
}

}  // namespace

char* FormatNumberText(char* destination, int size, const char* text, int32_t value) {
    return FormatOneArgument(destination, size, text, ArgKind::Number, value, nullptr);
}

char* FormatWordText(char* destination, int size, const char* text, const char* word) {
    return FormatOneArgument(destination, size, text, ArgKind::Word, 0, word);
}

// ---------------------------------------------------------------------------------------
// Word pickers

namespace {

bool IsSeparator(char c) { return c == ' ' || c == ','; }

const char* SkipSeparators(const char* p) {
    while (IsSeparator(*p)) ++p;
    return p;
}

// The start of the word that holds position p: the word before a first separator, the
// word after a run of them, the first word when only separators follow; null when the
// list holds no word at all.
const char* WordStartAt(const char* list, const char* p) {
    while (p != list) {
        if (!IsSeparator(p[-1])) {
            --p;
            continue;
        }
        const char* after = SkipSeparators(p);
        if (*after) return after;
        break;  // only separators follow
    }
    p = SkipSeparators(list);
    return *p ? p : nullptr;
}

}  // namespace

char* PickRandomWord(char* destination, int size, const char* list) {
    if (!destination) return destination;
    if (!list) {
        if (size > 0) destination[0] = '\0';
        return destination;
    }
    const size_t length = std::strlen(list);
    const int position = RandomInt(static_cast<int>(std::min<size_t>(length, INT32_MAX)));
    if (size <= 0) return destination;
    BoundedOutput out(destination, size);
    const char* start = WordStartAt(list, list + position);
    if (!start) return destination;
    const char* end = start;
    while (*end && !IsSeparator(*end)) ++end;
    out.Append(start, static_cast<size_t>(end - start));
    return destination;
}

char* PickRandomWordPair(char* destination, int size, const char* firstList, const char* secondList) {
    PickRandomWord(destination, size, firstList);
    char second[100];
    PickRandomWord(second, sizeof second, secondList);
    if (!destination || size <= 0) return destination;
    const size_t used = std::strlen(destination);
    const size_t room = static_cast<size_t>(size - 1) - used;
    std::strncat(destination, second, room);
    return destination;
}
