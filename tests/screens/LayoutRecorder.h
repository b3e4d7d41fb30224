#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/kivDrawWatcher.h"
#include "tests/screens/LayoutDrawing.h"
#include "tests/screens/LayoutRule.h"

namespace kivtest {

// What one screen's frame showed of the faults a player can point at, each a line that
// says where, filed under the rule that found it. Only the screen's own drawing is judged
// (a dialog's, not the scene's under it), except that a text of the scene still showing
// under a dialog's text counts.
struct ScreenLayout {
    std::string name;
    bool dialog = false;
    std::map<std::string, std::vector<std::string>> findings;  // by rule
    std::vector<ButtonSeen> buttons;
    std::vector<TextSeen> texts;  // the screen's own, in the order drawn

    const std::vector<std::string>& Found(const std::string& rule) const;
};

// Listens to the screen while a frame is drawn and makes sense of the drawing as it comes,
// for the rules (LayoutRule.h) to judge: every command the screen draws is heard, lines and
// outlines as much as texts and pictures, whatever order they come in.
//
// Texts are set again on a surface of the recorder's own, so that each is known by its
// glyphs' pixels (its ink) rather than its line box. Plates, frames and button faces are
// measured by the opaque pixels of their pictures. A button is what its face and label
// say they are drawn as; a field, its text and caret. What is drawn under a clip smaller
// than the screen is a list's rows, which run out of sight at its top and bottom. The
// ground a text is written on is read from the screen as the text comes, before its
// glyphs go down.
class LayoutRecorder : public kivDrawWatcher {
public:
    LayoutRecorder();
    ~LayoutRecorder() override;
    LayoutRecorder(const LayoutRecorder&) = delete;
    LayoutRecorder& operator=(const LayoutRecorder&) = delete;

    // A screen begins to be reached: from here on a field that drops its text is noted.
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
    void OnLine(kivScreen* screen, const kivLineDraw& draw) override;
    void OnField(kivScreen* screen, const kivDrawTag& tag, const char* shown, int length) override;

private:
    using PartKey = std::tuple<const void*, int, int, int, int>;

    bool InkOf(kivScreen* screen, const kivTextDraw& draw, Mask* ink);
    Ground ReadGround(kivScreen* screen, const Mask& ink) const;
    int ControlFor(kivScreen* screen, const kivDrawTag& tag);
    void AddButtonText(int control, const std::string& text);
    void FaceButton(Control& c, const kivPictureDraw& draw, const kivRect& visible);
    void AddPlate(Plate plate);
    void Cover(const kivRect& area, const std::function<bool(int, int)>& opaqueAt);
    void Hide(const std::string& what, const kivRect& area, bool inList, const std::function<bool(int, int)>& hidesAt);
    kivRect BoundsOver(const kivPictureDraw& draw, int leastAlpha, std::map<PartKey, kivRect>& cache);
    Mask PictureMask(const kivPictureDraw& draw, const kivRect& within, int leastAlpha);
    std::string FontName(const kivFont* font) const;

    LayoutDrawing m_drawing;
    ScreenLayout m_layout;
    std::vector<std::unique_ptr<LayoutRule>> m_rules;
    int m_open = -1;  // the control whose drawing goes on (its face, label, text, caret)
    std::function<std::string(const kivFont*)> m_fontName;
    SDL_Surface* m_scratch = nullptr;  // where texts are set again
    std::map<PartKey, kivRect> m_visible;  // a source part's pixels that show
    std::map<PartKey, kivRect> m_opaque;   // and those that are opaque
};

}  // namespace kivtest
