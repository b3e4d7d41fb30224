#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/theStringCatalog.h"

class kivFont;

// Which catalogue row answers each id: the first row carrying it, or null. Entry 0 stays null.
using theStringIndex = std::array<const kivStringRow*, kMaxStringId + 1>;
void BuildStringIndex(theStringIndex* index);

// The translated texts of sm.xml. The file is cleaned (CR and LF dropped, a backslash-n
// pair becomes a newline) and each row's text is the content of the first element whose
// opening tag carries id="<enum name>", up to the next "</Text>". Nothing else of XML is
// read: no entities, no comments. Text pointers point into the loader's own buffer.
class theSmXmlLoader {
public:
    // Missing or unreadable file: false, and every row keeps its built-in text.
    bool LoadFile(const std::string& path, const theStringIndex& index);
    // The whole file as bytes; a zero byte ends the text as it would end a C string.
    void LoadFromMemory(const char* data, size_t size, const theStringIndex& index);
    // The loaded text of the id, or null when sm.xml did not supply it.
    const char* GetText(int id) const;
    size_t GetLoadedCount() const;

private:
    void Clean(const char* data, size_t size);
    void FindStarts(const theStringIndex& index);
    void FindEnds(const theStringIndex& index);

    std::vector<char> m_buffer;  // cleaned and terminated
    size_t m_missingKeys = 0;    // rows whose id the file does not hold
    size_t m_unclosed = 0;       // rows whose text has no </Text> after it
    const char* m_firstRefused = nullptr;
    std::array<const char*, kMaxStringId + 1> m_text{};
};

// The four game fonts by name; the number is the font's place in the table.
enum class eFont : int { Regular24 = 0, Bold24 = 1, Bold32 = 2, Bold36 = 3 };

// Owns the string index, the sm.xml texts and the four game fonts.
class theStringTable {
public:
    static constexpr int kFontCount = 4;

    static theStringTable* GetInstance();
    static void DestroyInstance();

    // Makes the four fonts; Bold32 becomes the screen's default font. A second call keeps
    // the fonts already made.
    void CreateFonts();
    // The one way to a game font: null while there is no table or before CreateFonts, so
    // every caller checks what it gets.
    static kivFont* Font(eFont font);

    // Never null: "" for id 0, "Unknown String Id!!!!" for an id without a row.
    static const char* GetString(int id);
    // Whether the built-in catalogue has a row for the id (1..2530).
    static bool HasRow(int id);
    // Expands {name}, {name2}, {award} and the {a/b} and {a/2/b} choices of the text into
    // destination, at most size - 1 characters, always terminated; size 0 writes nothing.
    // firstChoice picks the first alternative of {a/b} (callers set it for a male subject),
    // secondChoice that of {a/2/b}.
    static char* FormatString(char* destination, int size, int id, const char* name,
                              uint8_t firstChoice, int32_t award, const char* name2,
                              uint8_t secondChoice);

    const theSmXmlLoader& GetLoader() const { return m_loader; }

private:
    theStringTable();
    ~theStringTable();
    theStringTable(const theStringTable&) = delete;
    theStringTable& operator=(const theStringTable&) = delete;

    const char* Lookup(int id) const;

    std::array<std::unique_ptr<kivFont>, kFontCount> m_fonts;
    theStringIndex m_index{};
    theSmXmlLoader m_loader;
};

// The expansion behind theStringTable::FormatString, for a text already in hand.
char* ExpandStringText(char* destination, int size, const char* source, const char* name,
                       uint8_t firstChoice, int32_t award, const char* name2, uint8_t secondChoice);

// Texts are never printf formats. These print the text with its first conversion
// (flags, width up to 2 digits, precision, length modifiers allowed) filled in:
// an integer conversion (d, i, u) for FormatNumberText, %s for FormatWordText. "%%" prints
// one percent sign; every other conversion, and any after the first, is printed as it stands.
// Output is cut to size - 1 characters and terminated; size 0 writes nothing.
char* FormatNumberText(char* destination, int size, const char* text, int32_t value);
char* FormatWordText(char* destination, int size, const char* text, const char* word);

// A random word of a list of words separated by blanks and commas (a longer word is
// likelier); an empty text when the list holds none.
char* PickRandomWord(char* destination, int size, const char* list);
// A word of the first list followed by a word of the second, cut to the destination.
char* PickRandomWordPair(char* destination, int size, const char* firstList, const char* secondList);
