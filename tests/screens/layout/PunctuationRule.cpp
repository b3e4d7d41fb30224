// "punctuation": a text, or a line a long text wraps to, that is nothing but punctuation:
// a stray mark, or a bracket or stop the wrapping split off from its sentence.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

bool PunctuationOnly(const std::string& text) {
    bool marks = false;
    for (const unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (!std::ispunct(c)) return false;
        marks = true;
    }
    return marks;
}

struct PunctuationRule : LayoutRule {
    PunctuationRule() : LayoutRule("punctuation") {}

    void Text(const TextNow& t, const LayoutDrawing&) override {
        const std::vector<std::string> lines =
            t.draw.kind == kivTextKind::Justified && t.draw.font ? Wrapped(t) : Split(t.text);
        for (size_t n = 0; n < lines.size(); ++n)
            if (PunctuationOnly(lines[n]))
                Find(lines.size() == 1 ? Quoted(t.text) + " is punctuation alone"
                                       : "line " + std::to_string(n + 1) + " " + Quoted(lines[n]) + " of " +
                                             Quoted(t.text) + " is punctuation alone");
    }

private:
    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> lines;
        std::stringstream all(text);
        for (std::string line; std::getline(all, line);) lines.push_back(line);
        return lines;
    }

    // The line each word of a justified text lands on: the height of the text up to its end.
    // Words as the justification takes them: a comma, a question mark or a stop ends a word
    // even with no blank after it, and what follows is set as a word of its own.
    std::vector<std::string> Wrapped(const TextNow& t) {
        const std::string& text = t.text;
        const kivBlitter measure(nullptr, kivRect{0, 0, 0, 0});
        const int lineHeight = std::max(1, t.draw.font->GetTextHeight(nullptr));
        std::vector<std::string> lines;
        size_t start = 0;
        std::string last;
        while (start < text.size()) {
            const size_t before = start;
            while (start < text.size() && (text[start] == ' ' || text[start] == '\n')) ++start;
            if (start >= text.size()) break;
            const bool glued = start == before && !last.empty();  // no blank after the last word
            size_t end = start;
            while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
                const char c = text[end++];
                if (c == ',' || c == '?' || (c == '.' && (end >= text.size() || text[end] != '.'))) break;
            }
            const std::string word = text.substr(start, end - start);
            if (glued && PunctuationOnly(word))
                Find(Quoted(word) + " is set apart from " + Quoted(last) + " in " + Quoted(text) +
                     ", a word of punctuation alone");
            last = word;
            const std::string prefix = text.substr(0, end);
            const int height = measure.JustifiedText(t.draw.font, prefix.c_str(), 0, 0, t.draw.width, 0xFFFFFFFFu, true);
            const size_t line = static_cast<size_t>(std::max(0, height / lineHeight - 1));
            if (lines.size() <= line) lines.resize(line + 1);
            if (!lines[line].empty()) lines[line] += ' ';
            lines[line] += word;
            start = end;
        }
        return lines;
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakePunctuationRule() { return std::make_unique<PunctuationRule>(); }

}  // namespace kivtest
