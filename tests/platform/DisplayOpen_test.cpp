#include "platform/DisplayOpen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kivScreen.h"

namespace {

// A display that answers each open as its script says (the last answer repeats) and a
// connection of the game's own or not. It notes what the game did, in order: "open",
// "open held" (an open while the game held its own connection) and "hold".
class ScriptedDisplay final : public platform::DisplaySystem {
public:
    ScriptedDisplay(std::vector<bool> opens, bool answers) : m_opens(std::move(opens)), m_answers(answers) {
        platform::UseDisplaySystem(this);
    }
    ~ScriptedDisplay() override { platform::UseDisplaySystem(nullptr); }

    bool OpenVideo(std::string* error) override {
        const size_t n = m_opened++;
        seen.push_back(m_held > 0 ? "open held" : "open");
        if (m_opens[std::min(n, m_opens.size() - 1)]) return true;
        *error = "refused " + std::to_string(n + 1);
        return false;
    }
    std::shared_ptr<void> HoldDisplay() override {
        seen.push_back("hold");
        if (!m_answers) return nullptr;
        ++m_held;
        return std::shared_ptr<void>(this, [](void* self) { --static_cast<ScriptedDisplay*>(self)->m_held; });
    }
    bool Holding() const { return m_held > 0; }

    std::vector<std::string> seen;

private:
    std::vector<bool> m_opens;
    bool m_answers;
    size_t m_opened = 0;
    int m_held = 0;
};

// A server that resets when its last client leaves refuses the open after SDL's probe:
// the game tries once more, holding a connection of its own across the second open, but
// only when the display answers; the reason told is the last open's. Through the
// game's own open of its display, so that a start that skipped the second try fails here.
TEST(DisplayOpenTest, ARefusedOpenIsTriedOnceMoreWhileTheDisplayIsHeld) {
    const struct {
        const char* what;
        std::vector<bool> opens;
        bool answers;
        bool opened;
        std::vector<std::string> seen;
        std::string error;
    } cases[] = {
        {"opens at once", {true}, true, true, {"open"}, ""},
        {"refused once, in a reset", {false, true}, true, true, {"open", "hold", "open held"}, ""},
        {"refused, and the display does not answer", {false, true}, false, false, {"open", "hold"}, "refused 1"},
        {"refused twice", {false, false}, true, false, {"open", "hold", "open held"}, "refused 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDisplay display(c.opens, c.answers);
        EXPECT_EQ(kivScreen::OpenDisplay(), c.opened);
        EXPECT_EQ(display.seen, c.seen);
        EXPECT_EQ(kivScreen::GetOpenError(), c.error);
        EXPECT_FALSE(display.Holding()) << "the game's own connection is let go";
    }
}

}  // namespace
