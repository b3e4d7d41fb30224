#pragma once
#include <string>
#include <vector>

// The help picture "help.jpg": a fixed header and, below it, the help pages written in
// help.txt, each with its illustration. The help screen keeps the top rows in place
// while the rest scrolls under them.
namespace artgen {

// Where the help screen draws the picture and what it draws over it: the picture at
// (0, 0), as wide as the screen; its first 144 rows stay put as the header, the rest
// scrolls in the view from screen row 144 down to the screen's foot (768). Over it: the
// bottom strip "main_no-comm.png" from screen row 723 down and the orange "Done" button
// (white label, Segoe36Bold) at (4, 733). The picture must be taller than the screen to
// scroll; at the end of the scroll its last rows lie under the bottom strip, so the
// pages end above them.
struct HelpScreenPlace {
    int screenWidth = 1024;
    int screenHeight = 768;
    int headerRows = 144;
    int bottomStripTop = 723;
};
constexpr HelpScreenPlace kHelpPlace{};
// Rows of the picture's foot that the bottom strip covers at the end of the scroll.
constexpr int kHelpHiddenFoot = kHelpPlace.screenHeight - kHelpPlace.bottomStripTop;

// One piece of a help page.
struct HelpBlock {
    enum class Kind { Text, Point, Key };
    Kind kind = Kind::Text;
    std::string key;  // Key: the key's name as printed on its cap
    std::string text;
};

struct HelpPage {
    std::string heading;
    std::string picture;  // one of kHelpPictures
    std::vector<HelpBlock> blocks;
};

struct HelpDocument {
    std::string title;
    std::string subtitle;
    std::vector<HelpPage> pages;
    std::vector<std::string> errors;  // "line N: why", one per line that was refused
};

// The illustrations the pages may ask for.
constexpr const char* kHelpPictures[] = {"aim",  "needs", "carry",  "tray", "store",
                                         "decor", "mail", "family", "save", "keys"};

// Reads the text of help.txt (format in its opening notes).
HelpDocument ParseHelpText(const std::string& text);

// Where each page lies in the picture, from the fonts' metrics.
struct HelpPageBox {
    int top = 0;
    int bottom = 0;
};
struct HelpLayout {
    int height = 0;
    std::vector<HelpPageBox> pages;
};

// Draws help.jpg into imagesDir from the help text file; the fonts come from fontDir.
// False, with the reason on standard error, when the text is refused or the picture
// cannot be written.
bool WriteHelpArt(const std::string& imagesDir, const std::string& fontDir, const std::string& helpTextPath);
// The layout WriteHelpArt uses for a document (the fonts must load from fontDir).
HelpLayout LayOutHelp(const HelpDocument& doc, const std::string& fontDir);

}  // namespace artgen
