#pragma once
#include <cstddef>
#include <cstdint>

// The short text the play screens show for a few seconds: what a villager is doing, what a
// drop did, a hint. Every setter keeps the text until 5 seconds of play clock have passed.
class theStatusLine {
public:
    static constexpr size_t kTextSize = 256;  // at most 255 characters and a terminator
    static constexpr uint32_t kShowSeconds = 5;

    // The string table's lookups; wired to theStringTable at start-up. Until then texts of
    // string ids are empty.
    struct TextSource {
        const char* (*getString)(int id) = nullptr;
        char* (*formatString)(char* destination, int size, int id, const char* name, uint8_t firstChoice,
                              int32_t award, const char* name2, uint8_t secondChoice) = nullptr;
    };
    static void SetTextSource(const TextSource& source);
    static const TextSource& GetTextSource();

    static void Clear();
    // Clears the text once the play clock is past its expiry.
    static void Update();
    // Each setter returns the new expiry.
    static uint32_t SetFromStringId(int id, int number);  // number < 0: the string alone
    static uint32_t SetWithPronoun(int id, bool female);
    static uint32_t SetFormatted(int id, const char* name, bool female, const char* name2);
    static uint32_t SetText(const char* text);

    static const char* GetText();
    static uint32_t GetExpiry();

    // Each text belongs to the screen (game mode) on which it was set, so that a page
    // opened over the house shows only its own news, not a hint the house put up a moment
    // before. GiveTo hands the current text to another screen.
    static constexpr int kHouseMode = 0;
    static void GiveTo(int mode);
    static int GetOwner();
    // The text when it belongs to that screen, else "".
    static const char* GetTextFor(int mode);
};
