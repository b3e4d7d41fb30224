/*
 * Turns a screen's drawing calls into a LayoutDrawing and passes each call to the layout rules as
 * it comes. Begin clears the results, Record runs the drawing functions while the On... handlers
 * listen, and Finish returns what the rules filed. The phase decides what a handler keeps: the
 * scene under a dialog leaves only its texts' ink, while the screen's own drawing also yields
 * controls, plates, lines and texts. Consecutive commands for one button or field are gathered
 * into one control through m_open, and later pictures and fills wear away the ink recorded
 * earlier.
 */
#include "tests/screens/LayoutRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/kivBlitter.h"
#include "engine/kivFont.h"
#include "engine/kivScreen.h"
#include "engine/kivSurface.h"

namespace kivtest {
namespace {

// Texts are set again this far past every edge of the screen, so that ink running off
// the screen is still seen.
constexpr int kMargin = 256;
// The ground under a text is a plate drawn for it when one colour covers at least this
// share of the pixels under its ink.
constexpr int kPlainPercent = 50;

// Found returns a reference, so a rule with nothing filed needs a list that outlives the call.
const std::vector<std::string> kNoFindings;

}  // namespace

const std::vector<std::string>& ScreenLayout::Found(const std::string& rule) const {
    const auto found = findings.find(rule);
    return found == findings.end() ? kNoFindings : found->second;
}

LayoutRecorder::LayoutRecorder() : m_rules(MakeLayoutRules()) {}

LayoutRecorder::~LayoutRecorder() {
    if (m_scratch) SDL_FreeSurface(m_scratch);
}

void LayoutRecorder::Begin(const std::string& screen) {
    m_layout = ScreenLayout{};
    m_layout.name = screen;
    // Each rule keeps a pointer to its own list inside m_layout.findings, so m_layout has to be
    // replaced before this loop and not between here and Finish.
    for (auto& rule : m_rules) rule->FileInto(&m_layout.findings[rule->Name()]);
    m_drawing = LayoutDrawing{};
    m_open = -1;
    Listen();
}

std::string LayoutRecorder::FontName(const kivFont* font) const {
    if (m_fontName) return m_fontName(font);
    char s[32];
    std::snprintf(s, sizeof s, "font %p", static_cast<const void*>(font));
    return s;
}

void LayoutRecorder::Record(const std::function<void()>& under, const std::function<void()>& own) {
    Listen();
    // The drawing and the texts start afresh on each call, but the findings stay, so several
    // recordings between Begin and Finish add to the same lists.
    m_drawing = LayoutDrawing{};
    m_drawing.dialog = static_cast<bool>(under);
    m_layout.dialog = m_drawing.dialog;
    m_layout.texts.clear();
    m_open = -1;
    for (auto& rule : m_rules) rule->Begin();
    // With no `under` this phase passes without a command, and everything the screen draws is its
    // own.
    m_drawing.phase = LayoutDrawing::Phase::Under;
    if (under) under();
    m_drawing.phase = LayoutDrawing::Phase::Own;
    own();
    // Back to Reaching, in which texts, pictures, fills and lines are ignored until the next
    // Record.
    m_drawing.phase = LayoutDrawing::Phase::Reaching;
    // A button's name is known only now, since its label and face arrive in commands after the
    // control was made. The label is preferred, then the face's picture name. This has to come
    // before Done, where the rules read the controls' names.
    for (Control& c : m_drawing.controls) {
        if (c.button < 0) continue;
        const ButtonSeen& seen = m_layout.buttons[static_cast<size_t>(c.button)];
        const std::string name = !seen.label.empty() ? "\"" + seen.label + "\"" : !seen.face.empty() ? seen.face : "with no face";
        c.what = "the button " + name + " at " + Rect(c.box);
    }
    for (auto& rule : m_rules) rule->Done(m_drawing);
}

ScreenLayout LayoutRecorder::Finish() {
    StopListening();
    for (auto& [rule, lines] : m_layout.findings) {
        // Sorting brings equal lines together, as std::unique drops only neighbours; a finding
        // made in several recordings is then listed once, and the order does not depend on the
        // drawing.
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    }
    m_drawing = LayoutDrawing{};
    return m_layout;
}

// ---- texts ------------------------------------------------------------------------------

bool LayoutRecorder::InkOf(kivScreen* screen, const kivTextDraw& draw, Mask* ink) {
    // The ink is found by setting the text again in white on a cleared scratch surface and looking
    // for pixels that are not black. What the screen already shows, and the text's own colour,
    // therefore play no part.
    SDL_Surface* target = screen->GetSurface();
    if (!target || !draw.font) return false;
    // The scratch surface is made at the first text and kept for the later ones; the destructor
    // frees it.
    if (!m_scratch) {
        const SDL_PixelFormat* f = target->format;
        m_scratch = SDL_CreateRGBSurface(SDL_SWSURFACE, target->w + 2 * kMargin, target->h + 2 * kMargin, 32, f->Rmask,
                                         f->Gmask, f->Bmask, f->Amask);
        if (!m_scratch) return false;
    }
    // Screen coordinates are scratch coordinates less kMargin. For a target 800 wide the scratch
    // is 1312 wide, and `all` runs from -256 to 1056.
    const kivRect all{-kMargin, -kMargin, m_scratch->w - kMargin, m_scratch->h - kMargin};
    const kivRect area = Meet(draw.extent, all);
    if (Empty(area)) return false;
    const kivRect local{area.left + kMargin, area.top + kMargin, area.right + kMargin, area.bottom + kMargin};
    SDL_Rect fill{static_cast<Sint16>(local.left), static_cast<Sint16>(local.top),
                  static_cast<Uint16>(local.right - local.left), static_cast<Uint16>(local.bottom - local.top)};
    // Only the part this text can reach is cleared. Without it, glyphs of an earlier text would be
    // read as ink of this one.
    SDL_FillRect(m_scratch, &fill, 0);
    const kivBlitter blitter(m_scratch, local);
    // The draw gives a pointer and a length, while the blitter takes a C string; the copy supplies
    // the terminator.
    const std::string text(draw.text, static_cast<size_t>(draw.length));
    const int x = draw.x + kMargin, y = draw.y + kMargin;
    switch (draw.kind) {
        case kivTextKind::Plain: blitter.Text(draw.font, text.c_str(), x, y, 0xFFFFFFFFu); break;
        case kivTextKind::Justified:
            blitter.JustifiedText(draw.font, text.c_str(), x, y, draw.width, 0xFFFFFFFFu, false);
            break;
    }
    Reading reading(m_scratch);
    if (!reading.ok()) return false;
    const auto inked = [&](int px, int py) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_scratch->pixels) +
                                                            (py + kMargin) * m_scratch->pitch);
        // Alpha bits are masked out, so a pixel counts as ink by its colour alone.
        return (row[px + kMargin] & ~m_scratch->format->Amask) != 0;
    };
    // The bounds start inside out, so the first inked pixel sets all four sides. With no ink, as
    // for a text of spaces, they stay empty and the call returns false with *ink untouched.
    kivRect b{area.right, area.bottom, area.left, area.top};
    for (int py = area.top; py < area.bottom; ++py)
        for (int px = area.left; px < area.right; ++px)
            if (inked(px, py))
                b = {std::min(b.left, px), std::min(b.top, py), std::max(b.right, px + 1), std::max(b.bottom, py + 1)};
    if (Empty(b)) return false;
    ink->bounds = b;
    ink->bits.assign(static_cast<size_t>(Area(b)), 0);
    for (int py = b.top; py < b.bottom; ++py)
        for (int px = b.left; px < b.right; ++px) ink->Bit(px, py) = inked(px, py);
    return true;
}

// The screen under the ink and the room round it, before the glyphs go down; the plate is
// the colour most of the pixels under the ink's bounds have.
Ground LayoutRecorder::ReadGround(kivScreen* screen, const Mask& ink) const {
    Ground g;
    SDL_Surface* s = screen->GetSurface();
    const kivRect under = Meet(ink.bounds, m_drawing.screen);
    // Pixels of fewer than three bytes are not read: the caller gets a default Ground, as it does
    // when the ink lies wholly off the screen.
    if (!s || Empty(under) || s->format->BytesPerPixel < 3) return g;
    const kivRect& b = ink.bounds;
    // The area kept is wider than the ink by the room on each side, but the plate colour below is
    // counted only under the ink's bounds.
    g.area = Meet(kivRect{b.left - kRoomX, b.top - kRoomY, b.right + kRoomX, b.bottom + kRoomY}, m_drawing.screen);
    g.pixels.resize(static_cast<size_t>(Area(g.area)));
    {
        Reading reading(s);
        if (!reading.ok()) return Ground{};
        for (int y = g.area.top; y < g.area.bottom; ++y)
            for (int x = g.area.left; x < g.area.right; ++x)
                g.pixels[static_cast<size_t>(y - g.area.top) * (g.area.right - g.area.left) + (x - g.area.left)] =
                    RgbAt(s, x, y);
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(Area(under)));
    for (int y = under.top; y < under.bottom; ++y)
        for (int x = under.left; x < under.right; ++x) pixels.push_back(g.At(x, y));
    const std::pair<Rgb, int> commonest = Commonest(pixels);
    g.plate = commonest.first;
    // Compared in whole numbers: with 200 pixels under the ink, 100 of the commonest colour give
    // 10000 against 10000, which is enough, and 99 are not.
    g.plain = commonest.second * 100 >= kPlainPercent * static_cast<int>(pixels.size());
    return g;
}

// The control a face, label, field text or caret is drawn for: the one whose drawing goes
// on, or a new one.
int LayoutRecorder::ControlFor(kivScreen* screen, const kivDrawTag& tag) {
    const bool field = tag.role == kivDrawRole::FieldText;
    // m_open is an index and not a pointer, because adding a control may move the whole vector.
    if (m_open >= 0) {
        const Control& c = m_drawing.controls[static_cast<size_t>(m_open)];
        // A button takes one face. A second face for the same box starts a new button, so a button
        // drawn twice in the same place gives two controls, while a label after the face joins the
        // open one.
        const bool faceAgain = tag.role == kivDrawRole::ButtonFace && c.faced;
        if (c.field == field && Same(c.box, tag.box) && !faceAgain) return m_open;
    }
    Control c;
    c.box = tag.box;
    c.field = field;
    c.what = field ? "the field " + Rect(tag.box) : "the button at " + Rect(tag.box);
    // The whole box counts as showing until FaceButton puts the picture's pixels in its place; a
    // field, or a button without a face, keeps this mask.
    c.shows = Mask::Solid(tag.box);
    c.drawn = m_drawing.commands;
    c.inList = m_drawing.InList(Meet(screen->GetClipRect(), m_drawing.screen));
    if (!field) {
        // The index is taken before the push, so it names the entry added next. Record and OnText
        // use it to reach the label and face.
        c.button = static_cast<int>(m_layout.buttons.size());
        m_layout.buttons.push_back(ButtonSeen{});
    }
    m_drawing.controls.push_back(std::move(c));
    m_open = static_cast<int>(m_drawing.controls.size()) - 1;
    return m_open;
}

void LayoutRecorder::OnField(kivScreen* screen, const kivDrawTag& tag, const char* shown, int length) {
    // Unlike the other handlers, this one also works while Reaching: the rules then hear of the
    // field, but no control is made for it.
    if (m_drawing.phase == LayoutDrawing::Phase::Under) return;
    m_drawing.screen = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
    // Opening the control here gives a field its entry even if no text is ever drawn in it.
    if (m_drawing.Own()) ControlFor(screen, tag);
    const std::string text(shown, static_cast<size_t>(length));
    for (auto& rule : m_rules) rule->Field(tag, text, m_drawing);
}

void LayoutRecorder::OnText(kivScreen* screen, const kivTextDraw& draw) {
    if (m_drawing.phase == LayoutDrawing::Phase::Reaching) return;
    m_drawing.screen = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
    ++m_drawing.commands;
    const bool own = m_drawing.Own();
    const kivDrawRole role = draw.tag.role;
    // A label or field text joins its control. Any other text of the screen's own closes the open
    // one, so a later label for the same box would begin a new control.
    int control = -1;
    if (own && (role == kivDrawRole::ButtonLabel || role == kivDrawRole::FieldText))
        control = ControlFor(screen, draw.tag);
    else if (own)
        m_open = -1;
    Mask ink;
    // A text without ink has still counted as a command and opened or closed a control above, but
    // the rules do not hear of it and it adds nothing to a label.
    if (!InkOf(screen, draw, &ink)) return;
    const std::string text(draw.text, static_cast<size_t>(draw.length));
    const kivRect clip = Meet(screen->GetClipRect(), m_drawing.screen);
    const kivRect shown = Meet(ink.bounds, clip);
    if (own) {
        const Control* c = control >= 0 ? &m_drawing.controls[static_cast<size_t>(control)] : nullptr;
        // The rules judge the text before it is added to ownTexts, so they compare it only with
        // what was drawn earlier.
        const TextNow now{draw, text, ink, clip, shown, c, m_drawing.PlateUnder(ink.bounds), ReadGround(screen, ink)};
        for (auto& rule : m_rules) rule->Text(now, m_drawing);
        // A label drawn in pieces is joined in drawing order with nothing between: "Save" and then
        // "As" give "SaveAs".
        if (c && c->button >= 0) m_layout.buttons[static_cast<size_t>(c->button)].label += text;
        TextSeen seen{text, ink.bounds, draw.font, FontName(draw.font), TextSeen::Plain};
        seen.centred = role == kivDrawRole::Centred;
        if (c) seen.role = c->field ? TextSeen::FieldText : TextSeen::ButtonLabel;
        m_drawing.ownTexts.push_back(OwnText{text, ink.bounds, seen.centred, c != nullptr, ink, m_drawing.commands, control,
                                             m_drawing.InList(clip), draw.extent, draw.font, draw.colour, clip, {}, {}});
        m_layout.texts.push_back(std::move(seen));
    }
    // Ink wholly outside the clip was recorded and judged above, but nothing of it shows that
    // could be covered later.
    if (Empty(shown)) return;
    Ink mark{text, {}, own, control};
    mark.shown.bounds = shown;
    mark.shown.bits.reserve(static_cast<size_t>(Area(shown)));
    // The bits are appended row by row from the top left of `shown`, the order in which Mask
    // indexes them.
    for (int y = shown.top; y < shown.bottom; ++y)
        for (int x = shown.left; x < shown.right; ++x) mark.shown.bits.push_back(ink.At(x, y));
    // Two copies with different fates: Cover wears away the one in inks, while the one in ownInks
    // stays as drawn.
    if (own) m_drawing.ownInks.push_back(mark);
    m_drawing.inks.push_back(std::move(mark));
}

// ---- pictures, fills, lines and what they cover -------------------------------------------

kivRect LayoutRecorder::BoundsOver(const kivPictureDraw& draw, int leastAlpha, std::map<PartKey, kivRect>& cache) {
    const kivRect& src = draw.source;
    // The key leaves out leastAlpha, so each cache must serve one threshold only: m_visible is
    // used with kShowsAlpha + 1 and m_opaque with kOpaqueAlpha. Mixing them would return bounds
    // found for the other threshold.
    const PartKey key{static_cast<const void*>(draw.surface), src.left, src.top, src.right, src.bottom};
    auto found = cache.find(key);
    if (found == cache.end()) {
        // Bounds are cached in the picture's own coordinates, so the same part drawn elsewhere or
        // at another size needs no second scan. They start inside out and stay empty when no pixel
        // reaches leastAlpha.
        kivRect b{src.right, src.bottom, src.left, src.top};
        if (SDL_Surface* s = SourceOf(draw)) {
            Reading reading(s);
            for (int y = src.top; reading.ok() && y < src.bottom; ++y)
                for (int x = src.left; x < src.right; ++x)
                    if (AlphaAt(s, x, y) >= leastAlpha)
                        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                             std::max(b.bottom, y + 1)};
        }
        found = cache.emplace(key, b).first;
    }
    const kivRect& b = found->second;
    if (Empty(b)) return b;
    const kivRect& e = draw.extent;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    const int ew = e.right - e.left, eh = e.bottom - e.top;
    // Scaled to the screen and rounded outwards, so that no partly covered pixel is lost. For a
    // source 10 wide drawn 15 wide, columns 3 to 7 would be 4.5 to 10.5; the left gives 45 / 10 =
    // 4 and the right (105 + 9) / 10 = 11.
    return kivRect{e.left + (b.left - src.left) * ew / sw, e.top + (b.top - src.top) * eh / sh,
                   e.left + ((b.right - src.left) * ew + sw - 1) / sw, e.top + ((b.bottom - src.top) * eh + sh - 1) / sh};
}

// The screen pixels within `within` where the picture's alpha is at least `leastAlpha`
// (all of them when its pixels cannot be read).
Mask LayoutRecorder::PictureMask(const kivPictureDraw& draw, const kivRect& within, int leastAlpha) {
    SDL_Surface* source = SourceOf(draw);
    if (!source) return Mask::Solid(within);
    Mask m;
    m.bounds = within;
    m.bits.assign(static_cast<size_t>(Area(within)), 0);
    Reading reading(source);
    if (!reading.ok()) return Mask::Solid(within);
    // Each screen pixel is asked for the alpha drawn there, so the mask is in screen coordinates
    // even for a scaled picture.
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) m.Bit(x, y) = DrawnAlphaAt(source, draw, x, y) >= leastAlpha;
    return m;
}

void LayoutRecorder::OnPicture(kivScreen* screen, const kivPictureDraw& draw) {
    if (m_drawing.phase == LayoutDrawing::Phase::Reaching) return;
    m_drawing.screen = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
    ++m_drawing.commands;
    const bool own = m_drawing.Own();
    // Only a button's face belongs to a control; every other picture of the screen's own closes
    // the open one.
    const int control = own && draw.tag.role == kivDrawRole::ButtonFace ? ControlFor(screen, draw.tag) : -1;
    if (own && control < 0) m_open = -1;
    // A pixel shows above kShowsAlpha, while BoundsOver takes the least alpha that counts, hence
    // the one added.
    const kivRect visible = BoundsOver(draw, kShowsAlpha + 1, m_visible);
    if (Empty(visible)) return;
    const kivRect clip = Meet(screen->GetClipRect(), m_drawing.screen);
    const kivRect shown = Meet(visible, clip);
    if (own) {
        Control* c = control >= 0 ? &m_drawing.controls[static_cast<size_t>(control)] : nullptr;
        const PictureNow now{draw, visible, shown, clip, SourceOf(draw), c, screen->GetSurface()};
        // The rules hear of the picture before it becomes a face or a plate, so the plates they
        // find in m_drawing are those drawn earlier.
        for (auto& rule : m_rules) rule->Picture(now, m_drawing);
        // A dialog draws its frame first, cell by cell from one picture.
        if (m_drawing.dialog && !m_drawing.frameSurface) m_drawing.frameSurface = draw.surface;
        if (draw.surface == m_drawing.frameSurface)
            m_drawing.dialogFrame = Join(m_drawing.dialogFrame, BoundsOver(draw, kOpaqueAlpha, m_opaque));
        // Done before this picture is added as a plate, or it would overlap itself and never be
        // bare.
        for (Plate& p : m_drawing.plates)
            if (!Empty(Meet(p.bounds, visible))) p.bare = false;
        if (c && !c->faced) {
            FaceButton(*c, draw, visible);
        } else if (!c && draw.alpha >= 0.999f && Area(visible) * kPlateShare < Area(m_drawing.screen)) {
            // Only a nearly opaque picture under a quarter of the screen comes here. On a 640 by
            // 480 screen, 320 by 240 is exactly a quarter, 307200 against 307200, and so is a
            // backdrop.
            const kivRect opaque = BoundsOver(draw, kOpaqueAlpha, m_opaque);
            if (!Empty(opaque)) {
                // The plate's bounds are those of the whole picture, but its mask is cut to the
                // clip; AddPlate relies on the cut mask to recognise pieces of one stretched
                // picture.
                Plate plate{draw.surface->GetName(), opaque, draw.surface, draw.source, draw.extent, false, true,
                            PictureMask(draw, Meet(opaque, clip), kOpaqueAlpha), m_drawing.commands,
                            m_drawing.InList(clip)};
                plate.held = draw.tag.role == kivDrawRole::Held;
                AddPlate(std::move(plate));
            }
        }
    }
    SDL_Surface* source = SourceOf(draw);
    if (own && !Empty(shown)) {
        const std::string what = "the picture " + draw.surface->GetName() + " at " + Rect(visible);
        const bool inList = m_drawing.InList(clip);
        if (!source) {
            Hide(what, shown, inList, [](int, int) { return true; });
        } else {
            Reading reading(source);
            // The draw's own alpha is moved into the threshold: at 0.8 a pixel needs 160, and at
            // 0.5 it needs 256, which no 8-bit alpha reaches, so nothing is hidden. The lower
            // limit of 1/255 avoids a division by zero.
            const float least = kOpaqueAlpha / std::max(draw.alpha, 1.0f / 255);
            if (reading.ok())
                Hide(what, shown, inList, [&](int x, int y) { return DrawnAlphaAt(source, draw, x, y) >= least; });
        }
    }
    // Covering is stricter than hiding: a tinted or see-through picture leaves the ink beneath it
    // in m_drawing.inks. This part also runs for the scene under a dialog, whose pictures cover
    // its texts.
    if (!source || draw.tinted || draw.alpha < 0.999f || Empty(shown)) return;
    Reading reading(source);
    if (!reading.ok()) return;
    Cover(shown, [&](int x, int y) { return DrawnAlphaAt(source, draw, x, y) >= kCoversAlpha; });
}

// A button is where its face shows.
void LayoutRecorder::FaceButton(Control& c, const kivPictureDraw& draw, const kivRect& visible) {
    m_layout.buttons[static_cast<size_t>(c.button)].face = draw.surface->GetName();
    c.faced = true;
    c.face = BoundsOver(draw, kOpaqueAlpha, m_opaque);
    // Both masks span the picture's full bounds, not the clipped part, unlike the mask of a plate.
    c.shows = PictureMask(draw, visible, kShowsAlpha + 1);
    c.opaque = PictureMask(draw, c.face, kOpaqueAlpha);
}

namespace {

// Whether two pictures laid edge to edge are opaque together along most of the edge they
// share, as the pieces of one backdrop are: two frames that merely touch are not.
bool JoinedAlong(const Mask& a, const Mask& b, const kivRect& edgeA, const kivRect& edgeB) {
    // The two edges are walked in step, so they must be of equal size. A pixel cut off by a clip
    // reads as not set and counts against the join. On an edge of 20 pixels, 10 joined are enough
    // and 9 are not.
    int joined = 0, length = 0;
    for (int y = edgeA.top, v = edgeB.top; y < edgeA.bottom; ++y, ++v)
        for (int x = edgeA.left, u = edgeB.left; x < edgeA.right; ++x, ++u, ++length) joined += a.At(x, y) && b.At(u, v);
    return 2 * joined >= length;
}

}  // namespace

// The same part of the same picture laid edge to edge with another, and joined along that
// edge, is a tile of a backdrop (a dialog's body), on which a text is not set as on a plate.
void LayoutRecorder::AddPlate(Plate plate) {
    for (Plate& o : m_drawing.plates) {
        if (o.surface != plate.surface || !Same(o.source, plate.source)) continue;
        const kivRect& a = o.extent;
        const kivRect& b = plate.extent;
        const bool sideBySide = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
        const bool stacked = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
        if (!sideBySide && !stacked) continue;
        // True when the earlier plate is the left or upper one. Sorting the pair this way lets one
        // piece of code compare the last column or row of the first with the first column or row
        // of the second.
        const bool first = sideBySide ? a.right == b.left : a.bottom == b.top;
        const kivRect& l = first ? a : b;  // left of or above the other
        const Mask& lm = first ? o.opaque : plate.opaque;
        const Mask& rm = first ? plate.opaque : o.opaque;
        const kivRect& r = first ? b : a;
        // Edges are one pixel thick: for extents 0 to 32 and 32 to 64 side by side, columns 31 and
        // 32 are compared.
        const kivRect edgeL = sideBySide ? kivRect{l.right - 1, l.top, l.right, l.bottom} : kivRect{l.left, l.bottom - 1, l.right, l.bottom};
        const kivRect edgeR = sideBySide ? kivRect{r.left, r.top, r.left + 1, r.bottom} : kivRect{r.left, r.top, r.right, r.top + 1};
        // Both are marked, the earlier one too, and PlateUnder then passes over them.
        if (JoinedAlong(lm, rm, edgeL, edgeR)) o.tile = plate.tile = true;
    }
    // A picture stretched to a width by drawing it in pieces, each cut by a clip, its ends
    // kept and its middle repeated: the pieces meet edge to edge, one straight after the
    // other, and are one face, not things drawn too close.
    if (!m_drawing.plates.empty()) {
        // Only the plate just before can be the previous piece, and its command number must be one
        // less. The masks' bounds are compared here and not the extents, since it is the clip that
        // cuts the pieces to meet, and only from left to right.
        Plate& o = m_drawing.plates.back();
        const kivRect& a = o.opaque.bounds;
        const kivRect& b = plate.opaque.bounds;
        if (o.surface == plate.surface && Same(o.source, plate.source) && o.drawn + 1 == plate.drawn &&
            a.top == b.top && a.bottom == b.bottom && a.right == b.left &&
            JoinedAlong(o.opaque, plate.opaque, kivRect{a.right - 1, a.top, a.right, a.bottom},
                        kivRect{b.left, b.top, b.left + 1, b.bottom}))
            o.tile = plate.tile = true;
    }
    m_drawing.plates.push_back(std::move(plate));
}

void LayoutRecorder::OnFill(kivScreen* screen, const kivRect& box, float alpha) {
    if (m_drawing.phase == LayoutDrawing::Phase::Reaching) return;
    m_drawing.screen = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
    ++m_drawing.commands;
    if (m_drawing.Own()) {
        m_open = -1;
        // From half opaque on, a fill is noted as hiding the screen's own texts, but it takes ink
        // out of m_drawing.inks only when practically solid, below.
        if (alpha >= 0.5f)
            Hide("a fill of " + Rect(box), box, m_drawing.InList(Meet(screen->GetClipRect(), m_drawing.screen)),
                 [](int, int) { return true; });
    }
    if (alpha >= 0.999f) Cover(box, [](int, int) { return true; });
}

// Notes, on each text of the screen's own drawn before, the pixels of its ink within its
// clip that something drawn now hides.
void LayoutRecorder::Hide(const std::string& what, const kivRect& area, bool inList,
                          const std::function<bool(int, int)>& hidesAt) {
    for (OwnText& t : m_drawing.ownTexts) {
        const kivRect meet = Meet(Meet(t.mask.bounds, t.clip), area);
        if (Empty(meet)) continue;
        // The mask of hidden ink is made when something first reaches the text, so for untouched
        // texts it stays empty.
        if (t.hiddenInk.bits.empty()) {
            t.hiddenInk.bounds = t.mask.bounds;
            t.hiddenInk.bits.assign(t.mask.bits.size(), 0);
        }
        // One picture drawn in pieces (a window's rows, each under a clip of its own) hides as one.
        const auto same = std::find_if(t.hidden.begin(), t.hidden.end(),
                                       [&](const Hiding& o) { return o.what == what && o.inList == inList; });
        const bool again = same != t.hidden.end();
        Hiding h = again ? *same : Hiding{what, {meet.right, meet.bottom, meet.left, meet.top}, 0, inList};
        for (int y = meet.top; y < meet.bottom; ++y)
            for (int x = meet.left; x < meet.right; ++x) {
                // A pixel is charged to the first thing that hid it. If one picture hid 30 pixels
                // and the next lies over those and 5 more, the next is noted with 5, and with none
                // more it is not listed at all.
                if (!t.mask.At(x, y) || t.hiddenInk.At(x, y) || !hidesAt(x, y)) continue;
                t.hiddenInk.Bit(x, y) = 1;
                ++h.pixels;
                h.where = {std::min(h.where.left, x), std::min(h.where.top, y), std::max(h.where.right, x + 1),
                           std::max(h.where.bottom, y + 1)};
            }
        if (again)
            *same = std::move(h);
        else if (h.pixels > 0)
            t.hidden.push_back(std::move(h));
    }
}

void LayoutRecorder::Cover(const kivRect& area, const std::function<bool(int, int)>& opaqueAt) {
    // Goes over the texts of the scene under a dialog as well as the screen's own. A text drawn
    // later is not in the list yet and so keeps its ink.
    for (Ink& ink : m_drawing.inks) {
        const kivRect meet = Meet(ink.shown.bounds, area);
        for (int y = meet.top; y < meet.bottom; ++y)
            for (int x = meet.left; x < meet.right; ++x) {
                uint8_t& shown = ink.shown.Bit(x, y);
                if (shown && opaqueAt(x, y)) shown = 0;
            }
    }
}

// A line's pixels (an outline's four sides), within the clip it is drawn under.
void LayoutRecorder::OnLine(kivScreen* screen, const kivLineDraw& draw) {
    // Lines of the scene under a dialog are not kept, and a line neither hides nor covers any ink.
    if (!m_drawing.Own()) return;
    m_drawing.screen = kivRect{0, 0, screen->GetWidth(), screen->GetHeight()};
    ++m_drawing.commands;
    const bool field = draw.tag.role == kivDrawRole::FieldText;
    // A caret counts as part of its field, so it joins or opens that control; any other line
    // closes the open one.
    const int control = field ? ControlFor(screen, draw.tag) : -1;
    if (!field) m_open = -1;
    const kivRect clip = Meet(screen->GetClipRect(), m_drawing.screen);
    Line line{(draw.outline ? "the outline " : "the line ") + Rect(draw.extent), {}, field, m_drawing.commands,
              m_drawing.InList(clip), control};
    line.pixels.bounds = Meet(draw.extent, clip);
    // A line wholly outside the clip has counted as a command but is neither kept nor shown to the
    // rules.
    if (Empty(line.pixels.bounds)) return;
    line.pixels.bits.assign(static_cast<size_t>(Area(line.pixels.bounds)), 0);
    // The walk follows the whole line, also where it leaves the clip, and Bit does not check its
    // range, so points outside are dropped here.
    const auto plot = [&](int x, int y) {
        if (x >= line.pixels.bounds.left && x < line.pixels.bounds.right && y >= line.pixels.bounds.top &&
            y < line.pixels.bounds.bottom)
            line.pixels.Bit(x, y) = 1;
    };
    if (draw.outline) {
        // The sides are walked round from corner to corner; a corner met twice is simply set to 1
        // again.
        kivBlitter::WalkLine(draw.x0, draw.y0, draw.x1, draw.y0, plot);
        kivBlitter::WalkLine(draw.x1, draw.y0, draw.x1, draw.y1, plot);
        kivBlitter::WalkLine(draw.x1, draw.y1, draw.x0, draw.y1, plot);
        kivBlitter::WalkLine(draw.x0, draw.y1, draw.x0, draw.y0, plot);
    } else {
        kivBlitter::WalkLine(draw.x0, draw.y0, draw.x1, draw.y1, plot);
    }
    // Unlike texts and pictures, the line is stored before the rules hear of it, so a rule that
    // goes through m_drawing.lines meets this line there too.
    m_drawing.lines.push_back(std::move(line));
    for (auto& rule : m_rules) rule->LineDrawn(m_drawing.lines.back(), m_drawing);
}

}  // namespace kivtest
