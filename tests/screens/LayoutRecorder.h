#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/kivDrawWatcher.h"

namespace kivtest {

// A button as a screen drew it: its label and the picture of its face.
struct ButtonSeen {
    std::string label;
    std::string face;
};

// A text the screen drew itself: where its ink lies, its font, and what drew it for.
struct TextSeen {
    std::string text;
    kivRect ink;
    const kivFont* font = nullptr;
    std::string fontName;
    enum Role { Plain, ButtonLabel, FieldText } role = Plain;
    bool centred = false;  // meant to be centred on its box
};

// What one screen's frame showed of the faults a player can point at, each a line that
// says where. Only the screen's own drawing is judged (a dialog's, not the scene's under
// it), except that a text of the scene still showing under a dialog's text counts.
struct ScreenLayout {
    std::string name;
    bool dialog = false;
    std::vector<std::string> cutShort;       // texts drawn short of their string
    std::vector<std::string> outsideFrames;  // texts, rows and pictures outside the frame that holds them
    std::vector<std::string> overText;       // texts drawn over other texts
    std::vector<ButtonSeen> buttons;
    std::vector<std::string> underControls;    // controls over texts or over other controls
    std::vector<std::string> rowsCovered;      // what rows show, under a control or a picture over the list
    std::vector<std::string> outsideBoxes;     // texts leaving the field or plate drawn for them
    std::vector<std::string> punctuationOnly;  // texts, or lines of them, of punctuation alone
    std::vector<std::string> offScreen;        // controls not whole on the screen
    std::vector<std::string> offCentre;        // texts meant to be centred that are not
    std::vector<std::string> fieldEnds;        // fields not typed into that show their text's end
    std::vector<std::string> lowContrast;      // words that do not stand out from what lies under them
    std::vector<TextSeen> texts;               // the screen's own, in the order drawn
};

// Listens to the screen while a frame is drawn and judges the drawing as it comes.
//
// Texts are set again on a surface of the recorder's own, so that each is known by its
// glyphs' pixels (its ink) rather than its line box. A text is cut short when a field
// dropped the end of its string, or when its ink runs past the clip rectangle, unless
// that edge of the clip is the edge of the scrolling list it is a row of. A text or a
// picture (its pixels that are not clear) lies wholly inside each Whole or Button frame
// that holds it, and its part left by the clip inside each Rows frame. A text is drawn
// over another when both have ink where their ink bounds meet and the earlier text's
// ink there has not been covered since by an opaque picture or fill. A row's picture is
// known by its details (pixels off its body's colour, inside its rim); a control, or an
// opaque picture drawn over the list from outside it, over those details is noted.
//
// Plates, frames and button faces are measured by the opaque pixels of their pictures,
// texts by their ink. The ground a text is written on is read from the screen as the
// text comes, before its glyphs go down: where most of the pixels under its ink share one
// colour, that colour is the plate drawn for it, which leaves the ink some room on every
// side and has no line of another colour running through it, and the text's colour stands
// out from it. Words baked into a picture (the census's) are held to the same contrast.
class LayoutRecorder : public kivDrawWatcher {
public:
    LayoutRecorder();
    ~LayoutRecorder() override;
    LayoutRecorder(const LayoutRecorder&) = delete;
    LayoutRecorder& operator=(const LayoutRecorder&) = delete;

    // A screen begins to be reached: from here on a field that cuts its text is noted.
    void Begin(const std::string& screen);
    // Draws the frame looked at: `under` (may be empty) for what it covers, then `own`,
    // which is judged. A screen with an `under` is a dialog.
    void Record(const std::function<void()>& under, const std::function<void()>& own);
    // What the screen showed; the recorder is ready for the next one.
    ScreenLayout Finish();
    // Names a font in what is found (the recorder's own name otherwise).
    void NameFontsBy(std::function<std::string(const kivFont*)> name) { m_fontName = std::move(name); }

    void OnText(kivScreen* screen, const kivTextDraw& draw) override;
    void OnPicture(kivScreen* screen, const kivPictureDraw& draw) override;
    void OnFill(kivScreen* screen, const kivRect& box, float alpha) override;
    void OnTextCut(const char* whole, const char* kept) override;
    void OnFieldShows(const char* whole, int first, int count, bool typed) override;
    void OnHold(const kivRect& frame, kivHold kind) override;
    void OnRelease() override;

private:
    enum class Phase { Reaching, Under, Own };
    struct Frame {
        kivRect rect;
        kivHold kind;
        size_t button;  // index into the layout's buttons, for Button frames
        bool faced;
        int control;    // index into the look's controls, for Button and Field frames
        kivRect face;   // a button's face: the opaque pixels of its picture
    };
    struct Ink {
        std::string text;
        kivRect bounds;              // of the ink still shown
        std::vector<uint8_t> shown;  // over `bounds`, row by row
        bool own;
        int control = -1;            // the control it is the label or text of
    };
    // A button's face or a field: where it shows, pixel by pixel over its bounds.
    struct Control {
        std::string what;
        kivRect bounds;
        std::vector<uint8_t> mask;
    };
    // A picture drawn in a row of a list: over its bounds on the screen, the pixels that
    // show what the row shows (a medal, an icon), not its plain backdrop or rim.
    struct RowPicture {
        std::string name;
        kivRect bounds;
        std::vector<uint8_t> detail;
    };
    struct Plate {
        std::string name;
        kivRect bounds;  // its opaque pixels
        const kivSurface* surface;
        kivRect source, extent;
        bool tile;  // one of a row of the same picture side by side: a backdrop's part
        bool bare = true;  // nothing but texts drawn over it since
    };
    // A text's ink as the screen's own drawing left it, to judge it with the others.
    struct OwnText {
        std::string text;
        kivRect ink;
        bool centred;
        bool inControl;  // a button's label or a field's text
    };

    bool InkOf(kivScreen* screen, const kivTextDraw& draw, kivRect* bounds, std::vector<uint8_t>* ink);
    void CheckCut(const std::string& text, const kivRect& inkBounds, const kivRect& clip);
    void CheckFrames(const std::string& what, const kivRect& whole, const kivRect& shown);
    void CheckOver(const Ink& ink);
    void Cover(const kivRect& area, const std::function<bool(int, int)>& opaqueAt);
    kivRect VisibleBounds(const kivPictureDraw& draw);
    kivRect OpaqueBounds(const kivPictureDraw& draw);
    kivRect BoundsOver(const kivPictureDraw& draw, int leastAlpha,
                       std::map<std::tuple<const void*, int, int, int, int>, kivRect>& cache);
    void CheckGround(kivScreen* screen, const std::string& text, const kivRect& ink, const std::vector<uint8_t>& mask,
                     uint32_t colour, bool room);
    void CheckLabelOnFace(const std::string& text, const kivRect& ink);
    void CheckBakedWords(const kivPictureDraw& draw);
    void CheckTitleAndPlates();
    void CheckLines(const kivTextDraw& draw, const std::string& text);
    void CheckBoxes(const std::string& text, const kivRect& whole);
    void CheckControls();
    bool InRows() const;
    void AddRowPicture(const kivPictureDraw& draw, const kivRect& shown);
    void CheckCoversRows(const kivPictureDraw& draw, const kivRect& shown);
    const std::vector<uint8_t>& DetailOf(const kivPictureDraw& draw, SDL_Surface* source);
    const Plate* PlateUnder(const kivRect& ink) const;
    void AddPlate(Plate plate);
    int InnermostControl() const;
    void FaceControl(Control& c, const kivPictureDraw& draw, const kivRect& visible);
    std::string FontName(const kivFont* font) const;

    Phase m_phase = Phase::Reaching;
    ScreenLayout m_layout;
    std::vector<Frame> m_frames;
    std::vector<Ink> m_inks;
    std::vector<Ink> m_ownInks;       // as drawn, whatever covers them later
    std::vector<Control> m_controls;  // of this look
    std::vector<Plate> m_plates;      // the screen's own pictures of this look, in order
    std::vector<RowPicture> m_rowPictures;
    std::vector<OwnText> m_ownTexts;
    const kivSurface* m_frameSurface = nullptr;  // a dialog's frame: the surface of its first picture
    kivRect m_dialogFrame{0, 0, 0, 0};            // and the opaque pixels of all its cells
    std::map<std::tuple<const void*, int, int, int, int>, std::vector<uint8_t>> m_details;  // by source part
    std::function<std::string(const kivFont*)> m_fontName;
    kivRect m_screenRect{0, 0, 0, 0};
    SDL_Surface* m_scratch = nullptr;  // where texts are set again
    std::map<std::tuple<const void*, int, int, int, int>, kivRect> m_visible;  // a source part's pixels that show
    std::map<std::tuple<const void*, int, int, int, int>, kivRect> m_opaque;   // and those that are opaque
};

}  // namespace kivtest
