/*
 * Makes buttons and labels for the full-screen pages, handing ownership to the caller, and offers
 * small helpers for sound, mode changes, clearing the screen and text. Nothing is kept between
 * calls: the services are looked up each time, and the sound, mode and screen helpers do nothing
 * while theirs is absent. FitToRoom measures candidates that WithEllipsis has already ended, so
 * the dots count towards the room.
 */
#include "screens/thePageParts.h"

#include "core/theGameState.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"

namespace thePageParts {

std::unique_ptr<kivButton> MakeButton(kivScene* page, int id, int image, int x, int y, const char* label, eFont font,
                                      uint32_t colour) {
    theImageTable* images = theImageTable::GetInstance();
    auto button = std::make_unique<kivButton>(id, images ? images->GetImageGrid(image) : nullptr, x, y, page, false);
    if (label) button->SetLabel(label, colour, colour, colour, theStringTable::Font(font));
    return button;
}

std::unique_ptr<kivTextControl> MakeLabel(kivScene* page, int x, int y, const char* text, int alignment, eFont font,
                                          uint32_t colour) {
    auto label = std::make_unique<kivTextControl>(page, x, y, text, alignment, theStringTable::Font(font), 1.0f);
    label->SetColours(colour, 0);
    return label;
}

void PlaySound(int id) {
    if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(id);
}

void SwitchMode(int mode) {
    if (theGameState* state = theGameState::Peek()) state->SetGameMode(mode);
}

std::string ComposeNumbers(const char* text, std::initializer_list<long long> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (const char* p = text ? text : ""; *p; ++p) {
        // A doubled percent sign is no escape: "%%d" with 5 gives "%5". Once the numbers run out
        // the places are copied, so "%d of %d" with only 3 gives "3 of %d".
        if (p[0] == '%' && p[1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void ClearScreen() {
    kivScreen* screen = kivScreen::GetInstance();
    if (screen)
        screen->FillRectColour({0, 0, screen->GetWidth() - 1, screen->GetHeight() - 1}, kivColour_Black);
}

std::string WithEllipsis(std::string cut) {
    // "Hello " and "Hello" both become "Hello..."; only one blank is replaced, so a second one
    // would stay before the dots.
    if (!cut.empty() && cut.back() == ' ') {
        cut.back() = '.';
        return cut + "..";
    }
    return cut + "...";
}

std::string FitToRoom(const char* text, const kivFont* font, int room) {
    const std::string whole = text ? text : "";
    if (!font || font->GetTextWidth(whole.c_str(), 1.0f) <= room) return whole;
    // Tries "Hello" as "Hell...", "Hel..." and so on down to "..." alone. The test compares keep
    // before lowering it, which ends the loop at 0 although the count is unsigned.
    for (size_t keep = whole.size(); keep-- > 0;) {
        const std::string cut = WithEllipsis(whole.substr(0, keep));
        if (font->GetTextWidth(cut.c_str(), 1.0f) <= room) return cut;
    }
    return "";
}

void RoomForLongestName(kivTextControl* field, int letters) {
    kivTextControlImpl* impl = field ? field->GetImpl() : nullptr;
    const kivFont* font = impl ? kivControlUtil::FontOrDefault(impl->m_font) : nullptr;
    if (!font || letters <= 0) return;
    // The caret stands after the last letter: an editable field's 2 more pixels.
    const int width = font->GetTextWidth(std::string(static_cast<size_t>(letters), 'W').c_str(), impl->m_scale) + 2;
    kivRect r = impl->m_rect;
    if (r.right - r.left >= width) return;
    // For a width of 100, a centred field from 100 to 140 becomes 70 to 170, and a right-aligned
    // one 40 to 140. Otherwise left stays and the field grows to the right.
    if (impl->m_alignment == kivAlign_Centre) r.left = (r.left + r.right - width) / 2;
    else if (impl->m_alignment == kivAlign_Right) r.left = r.right - width;
    r.right = r.left + width;
    field->SetRect(r);
}

std::string PreferencesOrNothing(const char* listed) {
    if (listed && *listed) return listed;
    const char* nothing = theStringTable::GetString(eSayNothing);
    return std::string(" ") + (nothing ? nothing : "");
}

}  // namespace thePageParts
