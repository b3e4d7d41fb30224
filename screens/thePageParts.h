#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class kivButton;
class kivFont;
class kivScene;
class kivTextControl;
enum class eFont : int;

// Pieces the full-screen pages share: their buttons and labels, sounds and the way back.
namespace thePageParts {

// A button from an image grid, with a text label (none for a null text) in one colour;
// the page plays its own sounds.
std::unique_ptr<kivButton> MakeButton(kivScene* page, int id, int image, int x, int y, const char* label, eFont font,
                                      uint32_t colour);
// A label on a transparent background; alignment as kivTextAlign.
std::unique_ptr<kivTextControl> MakeLabel(kivScene* page, int x, int y, const char* text, int alignment, eFont font,
                                          uint32_t colour);
void PlaySound(int id);
// Stores the current mode as the previous one and switches.
void SwitchMode(int mode);
// A text with "%d" places filled by the numbers in order; everything else stays as it
// stands, so a text from a data file is never used as a format. Surplus places stay "%d".
std::string ComposeNumbers(const char* text, std::initializer_list<long long> numbers);
// Paints the screen black before a page's background, which may be missing or smaller.
void ClearScreen();
// Ends a text that was cut short with an ellipsis: a blank it ends in becomes the first dot.
std::string WithEllipsis(std::string cut);
// The text whole when it is no wider than room in the font; otherwise its longest start
// that, ended with an ellipsis, is (the ellipsis alone, or nothing, in a smaller room).
// Without a font nothing can be measured and the text stays whole.
std::string FitToRoom(const char* text, const kivFont* font, int room);
// Widens a name field, where it is narrower, to hold a name of `letters` of the widest
// capital in its font, so that whatever name the field takes shows whole; the point its
// alignment keeps it on stays where it is.
void RoomForLongestName(kivTextControl* field, int letters);
// A row's likes or dislikes: the listed topics, or "Nothing" for a villager who has none,
// so that the row does not stand empty as if it failed to draw. Each listed topic begins
// with a blank, and so does "Nothing", so that it stands where a topic would.
std::string PreferencesOrNothing(const char* listed);

}  // namespace thePageParts
