/*
 * Keeps one shared status text with its expiry and the game mode it belongs to. Each setter
 * overwrites the text and ends in Shown, which stamps the current mode and a new expiry. The
 * getters do not look at the clock, so an old text disappears only when Update or Clear is called.
 */
#include "services/theStatusLine.h"

#include <cstdio>
#include <cstring>

#include "engine/kivGameState.h"
#include "services/theStringIds.h"

namespace {

// String ids of the pronoun prefixes (eSayHe, eSayShe).

struct StatusLineState {
    char text[theStatusLine::kTextSize] = {};
    uint32_t expiry = 0;
    int owner = theStatusLine::kHouseMode;
};
StatusLineState g_status;
theStatusLine::TextSource g_source;

uint32_t PlayClock() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetElapsedSeconds() : 0;
}

// A missing lookup or a null result becomes an empty text, because passing null for %s is
// undefined.
const char* StringOf(int id) {
    const char* s = g_source.getString ? g_source.getString(id) : nullptr;
    return s ? s : "";
}

int CurrentMode() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetGameMode() : theStatusLine::kHouseMode;
}

uint32_t Shown() {
    g_status.owner = CurrentMode();
    g_status.expiry = PlayClock() + theStatusLine::kShowSeconds;
    return g_status.expiry;
}

}  // namespace

void theStatusLine::SetTextSource(const TextSource& source) { g_source = source; }

const theStatusLine::TextSource& theStatusLine::GetTextSource() { return g_source; }

void theStatusLine::Clear() {
    g_status.text[0] = '\0';
    // Zero means that nothing is waiting to expire, so Update skips it. The owner stays as it was.
    g_status.expiry = 0;
}

void theStatusLine::Update() {
    // The comparison is strict: a text set at second 100 expires at 105, survives an Update at 105
    // and goes at 106.
    if (g_status.expiry != 0 && PlayClock() > g_status.expiry) Clear();
}

uint32_t theStatusLine::SetFromStringId(int id, int number) {
    // snprintf into 256 bytes keeps at most 255 characters.
    if (number >= 0)
        std::snprintf(g_status.text, sizeof g_status.text, "%s %d", StringOf(id), number);
    else
        std::snprintf(g_status.text, sizeof g_status.text, "%s", StringOf(id));
    return Shown();
}

uint32_t theStatusLine::SetWithPronoun(int id, bool female) {
    std::snprintf(g_status.text, sizeof g_status.text, "%s%s", StringOf(female ? eSayShe : eSayHe),
                  StringOf(id));
    return Shown();
}

uint32_t theStatusLine::SetFormatted(int id, const char* name, bool female, const char* name2) {
    // Without a formatter the text stays empty, yet Shown still gives it an owner and an expiry.
    g_status.text[0] = '\0';
    if (g_source.formatString)
        g_source.formatString(g_status.text, static_cast<int>(kTextSize - 1), id, name, female ? 0 : 1, 0, name2, 1);
    g_status.text[kTextSize - 1] = '\0';
    return Shown();
}

uint32_t theStatusLine::SetText(const char* text) {
    // The argument must not point into the status text itself, since snprintf does not allow
    // overlapping buffers.
    std::snprintf(g_status.text, sizeof g_status.text, "%s", text ? text : "");
    return Shown();
}

const char* theStatusLine::GetText() { return g_status.text; }

uint32_t theStatusLine::GetExpiry() { return g_status.expiry; }

void theStatusLine::GiveTo(int mode) { g_status.owner = mode; }

int theStatusLine::GetOwner() { return g_status.owner; }

const char* theStatusLine::GetTextFor(int mode) { return g_status.owner == mode ? g_status.text : ""; }
