#pragma once
// What a screen has drawn so far, as the layout rules read it (LayoutRecorder.h makes it),
// and the small helpers the rules share.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/kivDrawWatcher.h"
#include "engine/kivRectMaths.h"

namespace kivtest {

// A picture's pixel shows when its alpha is above this, and covers what lies under it
// when at least that.
constexpr int kShowsAlpha = 24;
constexpr int kCoversAlpha = 250;
// A picture's pixel is opaque from this alpha on: a plate, a frame or a face is where these are.
constexpr int kOpaqueAlpha = 128;
// Pixels two drawings share before one counts as over the other (a stray edge pixel of a
// glyph does not).
constexpr int kOverlapPixels = 4;
// A picture larger than this part of the screen is a backdrop, not a plate.
constexpr int kPlateShare = 4;

using kivrect::Area;
using kivrect::Empty;
using kivrect::Join;
using kivrect::Inside;  // an empty inner lies inside anything
using kivrect::Meet;
using kivrect::Same;
// A rectangle's middle, doubled, so that it stays whole.
int MiddleX2(const kivRect& r);
int MiddleY2(const kivRect& r);
std::string Rect(const kivRect& r);
std::string Quoted(std::string text);

// Which pixels of a rectangle of the screen something covers.
struct Mask {
    kivRect bounds{0, 0, 0, 0};
    std::vector<uint8_t> bits;  // row by row over bounds

    static Mask Solid(const kivRect& r);
    bool At(int x, int y) const;
    uint8_t& Bit(int x, int y);
    // Pixels set in both within `area`.
    int Shared(const Mask& other, const kivRect& area) const;
    // The fewest pixels of clear space between a pixel of this and one of `other`, when
    // fewer than `most` (-1 where they overlap), else `most`; `where` gets such a pixel.
    int ClearSpace(const Mask& other, int most, kivPoint* where) const;
    int Count() const;
};

// Which text a screen drew and what for.
struct TextSeen {
    std::string text;
    kivRect ink;
    const kivFont* font = nullptr;
    std::string fontName;
    enum Role { Plain, ButtonLabel, FieldText } role = Plain;
    bool centred = false;  // meant to be centred on its box
};

// A button as a screen drew it: its label and the picture of its face.
struct ButtonSeen {
    std::string label;
    std::string face;
};

// A button's face or a field: where it shows, pixel by pixel.
struct Control {
    std::string what;
    kivRect box;     // the rectangle it was drawn for
    bool field = false;
    int button = -1;  // index into the layout's buttons
    bool faced = false;
    kivRect face{0, 0, 0, 0};  // a button's face: the opaque pixels of its picture
    Mask shows;      // until a face is drawn, all of its box
    Mask opaque;     // its face's opaque pixels, once drawn
    int drawn = 0;   // when it began to be drawn, in the order of the screen's commands
    bool inList = false;  // drawn under a clip smaller than the screen
};

// A text's ink still shown (covered by nothing opaque drawn since).
struct Ink {
    std::string text;
    Mask shown;
    bool own;
    int control = -1;  // the control it is the label or text of
};

struct Plate {
    std::string name;
    kivRect bounds;  // its opaque pixels
    const kivSurface* surface;
    kivRect source, extent;
    bool tile = false;  // one of a row of the same picture side by side: a backdrop's part
    bool bare = true;   // nothing but texts drawn over it since
    Mask opaque;
    int drawn = 0;
    bool inList = false;
    bool held = false;  // drawn as held in a box: a thing in its place, not a card
};

// A picture or fill of the screen's own drawn over a text's ink after it: the ink pixels
// it hides (a picture's where it is opaque, a fill that is at least half opaque).
struct Hiding {
    std::string what;
    kivRect where{0, 0, 0, 0};  // the hidden pixels' bounds
    int pixels = 0;
    bool inList = false;  // drawn under a clip smaller than the screen
};

// A text's ink as the screen's own drawing left it, to judge it with the others.
struct OwnText {
    std::string text;
    kivRect ink;
    bool centred;
    bool inControl;  // a button's label or a field's text
    Mask mask;
    int drawn = 0;
    int control = -1;
    bool inList = false;
    kivRect extent{0, 0, 0, 0};  // where it is set: from its pen's start, as wide as its widest line
    const kivFont* font = nullptr;
    uint32_t colour = 0;
    kivRect clip{0, 0, 0, 0};
    std::vector<Hiding> hidden;  // what was drawn over its ink within its clip since, in order
    Mask hiddenInk;              // the ink pixels those hide, over its ink's bounds
};

// A line or an outline of the screen's own: its pixels.
struct Line {
    std::string what;
    Mask pixels;
    bool field;  // a field's caret
    int drawn = 0;
    bool inList = false;
    int control = -1;  // the field it is the caret of
};

// What the screen drew: the scene's under a dialog first, then its own.
struct LayoutDrawing {
    enum class Phase { Reaching, Under, Own } phase = Phase::Reaching;
    bool dialog = false;
    int commands = 0;  // heard so far: when each thing was drawn
    kivRect screen{0, 0, 0, 0};
    std::vector<Ink> inks;         // every text's, as much as still shows
    std::vector<Ink> ownInks;      // the screen's own, as drawn
    std::vector<Control> controls;
    std::vector<Plate> plates;     // the screen's own pictures, in order
    std::vector<OwnText> ownTexts;
    std::vector<Line> lines;
    const kivSurface* frameSurface = nullptr;  // a dialog's frame: the surface of its first picture
    kivRect dialogFrame{0, 0, 0, 0};           // and the opaque pixels of all its cells

    bool Own() const { return phase == Phase::Own; }
    // Drawn under a clip smaller than the screen: a list's rows.
    bool InList(const kivRect& clip) const { return !Same(clip, screen); }
    // The topmost plate of the screen's own under the middle of `r`: a picture smaller
    // than a backdrop, not a control's face, not a tile of a backdrop.
    const Plate* PlateUnder(const kivRect& r) const;
};

}  // namespace kivtest
