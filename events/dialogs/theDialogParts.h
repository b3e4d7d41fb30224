#pragma once
#include <cstdint>
#include <memory>

class kivButton;
class kivFont;
class kivImage;
class kivScene;
enum class eFont : int;
struct kivRect;

// Pieces the game's dialogs share.
namespace theDialogParts {

// A button with its image and a label in the given font, and the dialog click sound.
std::unique_ptr<kivButton> MakeButton(kivScene* parent, int id, int image, int labelString, eFont font,
                                      uint32_t labelColour);
std::unique_ptr<kivButton> MakeButton(kivScene* parent, int id, int image, const char* label, eFont font,
                                      uint32_t labelColour);
// How far a dialog's own words keep from its sides: the frame's rim is 6 pixels wide, and
// words keep 4 more clear of it.
inline constexpr int kFrameMargin = 10;
// The clear rows a button keeps from whatever a dialog draws above it.
inline constexpr int kClearance = 2;
// The caption of the store's Buy buttons; the string table has no row of its own for it.
inline constexpr const char* kBuyLabel = "Buy";
// The shared dialog keys: Return presses button 1, Esc button 2 (a pressed key only).
bool HandleKey(kivScene* dialog, int type, int code);
// The buttons of a dialog that may first offer two answers, centred across it: the answers
// one over the other near its bottom with OK in their place, or, with no answers (null), OK
// alone `margin` above its bottom edge.
void PlaceAnswerButtons(kivScene* dialog, kivButton& ok, kivButton* choiceA, kivButton* choiceB, int margin);
// A field's box picture at `box`, a place within the dialog; nothing without a picture.
void DrawFieldBox(kivScene* dialog, kivImage* picture, const kivRect& box);

}  // namespace theDialogParts
