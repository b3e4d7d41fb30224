#pragma once
#include <string>
#include <vector>

#include "engine/kivDrawWatcher.h"

namespace kivtest {

// The texts a draw puts on the screen, in the order drawn, each with the row it stands on.
struct TextCatcher : kivDrawWatcher {
    std::vector<std::string> texts;
    std::vector<int> rows;

    void OnText(kivScreen*, const kivTextDraw& draw) override {
        texts.emplace_back(draw.text, draw.length);
        rows.push_back(draw.y);
    }
    bool Has(const std::string& text) const {
        for (const std::string& t : texts)
            if (t == text) return true;
        return false;
    }
    // The row of the first draw of text, or -1 when it was not drawn.
    int RowOf(const std::string& text) const {
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) return rows[i];
        return -1;
    }
    void Clear() {
        texts.clear();
        rows.clear();
    }
};

}  // namespace kivtest
