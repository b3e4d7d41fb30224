#pragma once
// One layout rule: it hears the screen's own drawing as the recorder makes sense of it
// (LayoutDrawing.h) and files what it finds under its own name. Each rule is a unit of its
// own in tests/screens/layout/.
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "tests/screens/LayoutDrawing.h"

namespace kivtest {

// The room a plate drawn for a text leaves its ink, left and right, and above and below:
// the ground round a text is read this far.
constexpr int kRoomX = 4;
constexpr int kRoomY = 2;
// A pixel is of a plate's colour within this much in each channel.
constexpr int kGroundTolerance = 28;

struct Rgb {
    int r, g, b;
};
// As the web's accessibility rules define it, from relative luminance.
double Contrast(const Rgb& a, const Rgb& b);
bool Near(const Rgb& a, const Rgb& b, int tolerance);
std::string Colour(const Rgb& c);
Rgb RgbOf(uint32_t packed);  // 0xAABBGGRR
Rgb RgbAt(const SDL_Surface* s, int x, int y);
// The colour most of `pixels` have (to 5 bits a channel), the mean of those that have it,
// and how many do.
std::pair<Rgb, int> Commonest(const std::vector<Rgb>& pixels);
uint8_t AlphaAt(const SDL_Surface* s, int x, int y);
// A picture's pixels, when they can be read: the part of its source that is drawn.
SDL_Surface* SourceOf(const kivPictureDraw& draw);
// The alpha of a drawn picture's source under screen pixel (x, y) of where it was drawn.
uint8_t DrawnAlphaAt(const SDL_Surface* source, const kivPictureDraw& draw, int x, int y);

// Locks a surface for reading for as long as it lives.
struct Reading {
    explicit Reading(SDL_Surface* s) : surface(s), locked(SDL_LockSurface(s) == 0) {}
    ~Reading() { if (locked) SDL_UnlockSurface(surface); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    bool ok() const { return locked; }
    SDL_Surface* surface;
    bool locked;
};

// The screen under a text and round it, read before its glyphs go down.
struct Ground {
    kivRect area{0, 0, 0, 0};  // the ink and the room round it, on the screen
    std::vector<Rgb> pixels;   // over area
    Rgb plate{0, 0, 0};        // the colour most of the pixels under the ink have
    bool plain = false;        // and enough of them do: a plate drawn for the text
    const Rgb& At(int x, int y) const;
};

// A text of the screen's own about to be drawn.
struct TextNow {
    const kivTextDraw& draw;
    std::string text;
    Mask ink;            // its glyphs' pixels, uncut
    kivRect clip;        // the clip it is drawn under, within the screen
    kivRect shown;       // its ink's bounds within the clip
    const Control* control;  // the button or field it is drawn for
    const Plate* plate;      // the plate under it
    Ground ground;
};

// A picture of the screen's own about to be drawn.
struct PictureNow {
    const kivPictureDraw& draw;
    kivRect visible;      // its pixels that show, uncut
    kivRect shown;        // those within the clip
    kivRect clip;
    SDL_Surface* source;  // its pixels, when they can be read
    const Control* control;  // the button it is the face of
    SDL_Surface* screen;     // what it is drawn on, its pixels not yet down
};

class LayoutRule {
public:
    explicit LayoutRule(const char* name) : m_name(name) {}
    virtual ~LayoutRule() = default;
    LayoutRule(const LayoutRule&) = delete;
    LayoutRule& operator=(const LayoutRule&) = delete;

    const char* Name() const { return m_name; }
    void FileInto(std::vector<std::string>* findings) { m_findings = findings; }

    // A look at the screen begins: the scene under a dialog, then the screen's own drawing.
    virtual void Begin() {}
    // A field draws its text, while the screen is reached and in its own drawing.
    virtual void Field(const kivDrawTag& /*tag*/, const std::string& /*shown*/, const LayoutDrawing& /*d*/) {}
    virtual void Text(const TextNow& /*t*/, const LayoutDrawing& /*d*/) {}
    virtual void Picture(const PictureNow& /*p*/, const LayoutDrawing& /*d*/) {}
    virtual void LineDrawn(const Line& /*line*/, const LayoutDrawing& /*d*/) {}
    // The screen's own drawing is done.
    virtual void Done(const LayoutDrawing& /*d*/) {}

protected:
    void Find(const std::string& finding) { m_findings->push_back(finding); }

private:
    const char* m_name;
    std::vector<std::string>* m_findings = nullptr;
};

// Every rule, in the order they hear the drawing.
std::vector<std::unique_ptr<LayoutRule>> MakeLayoutRules();

}  // namespace kivtest
