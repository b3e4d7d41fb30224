// "quantities": one quantity is written one way on every screen. Coins (a sum with a
// currency mark, a price, a balance, a sum with cents), percentages and ages are told
// from the words round each number; the first way the tour shows a quantity is its way,
// and a number of that quantity written otherwise on a later screen is found. The rule
// keeps what it has seen from screen to screen.
#include <cctype>
#include <map>

#include "tests/screens/LayoutRule.h"

namespace kivtest {
namespace {

struct Written {
    std::string mark;    // "$", "$ " or ""
    int grouped = -1;    // 1 grouped, 0 not, -1 not told (fewer than four digits)
    int decimals = 0;
    std::string suffix;  // "%", " %" or ""

    // Whether two numbers are written alike; grouping counts only where both tell it.
    bool Like(const Written& o) const {
        return mark == o.mark && decimals == o.decimals && suffix == o.suffix &&
               (grouped < 0 || o.grouped < 0 || grouped == o.grouped);
    }
    std::string Way() const {
        std::string way = mark;
        way.append(grouped == 1 ? "1,000" : grouped == 0 ? "1000" : "100");
        if (decimals > 0) way.append(1, '.').append(static_cast<size_t>(decimals), '0');
        return way.append(suffix);
    }
};

struct Number {
    std::string token;  // as written, with its mark and suffix
    std::string quantity;  // "coins", "percentages", "ages" or "" (none of those)
    Written written;
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The word before position `at` (skipping blanks, colons and marks) and the word after `end`.
std::string WordBefore(const std::string& text, size_t at) {
    size_t e = at;
    while (e > 0 && !std::isalpha(static_cast<unsigned char>(text[e - 1])) && text[e - 1] != '\n') --e;
    size_t b = e;
    while (b > 0 && std::isalpha(static_cast<unsigned char>(text[b - 1]))) --b;
    return Lower(text.substr(b, e - b));
}
std::string WordAfter(const std::string& text, size_t end) {
    size_t b = end;
    while (b < text.size() && text[b] == ' ') ++b;
    size_t e = b;
    while (e < text.size() && std::isalpha(static_cast<unsigned char>(text[e]))) ++e;
    return Lower(text.substr(b, e - b));
}

std::vector<Number> NumbersOf(const std::string& text) {
    const auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    std::vector<Number> found;
    for (size_t i = 0; i < text.size();) {
        if (!digit(i) || (i > 0 && (std::isalpha(static_cast<unsigned char>(text[i - 1])) || digit(i - 1)))) {
            ++i;
            continue;
        }
        Number n;
        size_t end = i;
        while (digit(end) || (text[end] == ',' && digit(end + 1) && end > i)) ++end;
        const size_t whole = end;
        if (end < text.size() && text[end] == '.' && digit(end + 1))
            for (++end; digit(end); ++end) ++n.written.decimals;
        // The mark and the suffix are taken from the text itself, as written.
        size_t from = i;
        if (i >= 1 && text[i - 1] == '$') from = i - 1;
        else if (i >= 2 && text[i - 1] == ' ' && text[i - 2] == '$') from = i - 2;
        size_t to = end;
        if (end < text.size() && text[end] == '%') to = end + 1;
        else if (end + 1 < text.size() && text[end] == ' ' && text[end + 1] == '%') to = end + 2;
        n.written.mark = text.substr(from, i - from);
        n.written.suffix = text.substr(end, to - end);
        const std::string digits = text.substr(i, whole - i);
        n.written.grouped = digits.find(',') != std::string::npos ? 1 : digits.size() >= 4 ? 0 : -1;
        n.token = text.substr(from, to - from);
        const std::string before = WordBefore(text, from), after = WordAfter(text, to);
        const std::string rest = text.substr(to);
        // A villager's name and age, as the HUD and the pages write them: "Jessina, 29".
        const bool nameAndAge = to == text.size() && from >= 2 && text.compare(from - 2, 2, ", ") == 0 &&
                                text.find(' ') == from - 1;
        if (!n.written.suffix.empty()) n.quantity = "percentages";
        else if (before == "age" || after == "years" || after == "year" || nameAndAge) n.quantity = "ages";
        else if (!n.written.mark.empty() || n.written.decimals == 2 || before == "price" || before == "balance" ||
                 before == "cost" || after == "coins" || rest.rfind("/day", 0) == 0 || rest.rfind(" in bank", 0) == 0)
            n.quantity = "coins";
        found.push_back(n);
        i = end;
    }
    return found;
}

struct QuantitiesRule : LayoutRule {
    QuantitiesRule() : LayoutRule("quantities") {}

    void Text(const TextNow& t, const LayoutDrawing&) override {
        for (const Number& n : NumbersOf(t.text)) {
            if (n.quantity.empty()) continue;
            const auto first = m_ways.find(n.quantity);
            if (first == m_ways.end()) {
                m_ways.emplace(n.quantity, First{n.written});
            } else if (!n.written.Like(first->second.written)) {
                Find(Quoted(n.token) + " of " + Quoted(t.text) + " at " + Rect(t.ink.bounds) + " writes " + n.quantity + " as " + n.written.Way() +
                     ", not as the screens before: " + first->second.written.Way());
            } else if (first->second.written.grouped < 0 && n.written.grouped >= 0) {
                first->second.written.grouped = n.written.grouped;  // the first to tell it tells the way
            }
        }
    }

private:
    struct First {
        Written written;
    };
    std::map<std::string, First> m_ways;  // kept from screen to screen
};

}  // namespace

std::unique_ptr<LayoutRule> MakeQuantitiesRule() { return std::make_unique<QuantitiesRule>(); }

}  // namespace kivtest
