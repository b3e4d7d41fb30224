/*
 * Turns the help text into one tall JPEG and reports where each page lies on it. The text is
 * parsed into pages of blocks, the blocks are wrapped in the game's fonts and given offsets, and
 * the painters then place cards, pictures and lines by those offsets. LayOutHelp and WriteHelpArt
 * go through the same layout step, so the reported boxes match the painted cards as long as both
 * get the same text and fonts. Parse errors are gathered in the document, and they or a missing
 * font stop the writing before a canvas is made.
 */
#include "HelpArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ArtCanvas.h"
#include "ArtFont.h"
#include "services/theGameFontGlyphs.h"

namespace artgen {

namespace {

// ---- reading help.txt --------------------------------------------------------------------------

std::string Trim(const std::string& s) {
    // The carriage return is in the set because getline splits at the line feed alone and leaves
    // it on lines that end in both.
    const size_t a = s.find_first_not_of(" \t\r");
    // A line of nothing but blanks has no first character to keep. Going on would call substr with
    // npos, which throws.
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Searching backwards from position 0 can match at the very start alone, so the rest of the string
// is never scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsKnownPicture(const std::string& name) {
    for (const char* p : kHelpPictures)
        if (name == p) return true;
    return false;
}

// Collects running lines into the block being written; a blank line or a new kind of
// line ends it.
class HelpReader {
public:
    // Reads the whole text and returns the document together with its errors; nothing is thrown
    // for bad input, so the caller has to look at `errors`. The members are not cleared at the
    // start, so one reader serves one text.
    HelpDocument Read(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            m_line = number;
            // Indentation is taken from the raw line, since Trim removes it. ReadLine needs it to
            // tell a continued point from a new paragraph.
            ReadLine(Trim(raw), !raw.empty() && (raw[0] == ' ' || raw[0] == '\t'));
        }
        // Blocks are stored when something ends them, and the end of the text does not do that by
        // itself. Without this call the last block would be lost if no blank line followed it.
        Close();
        // From here on the faults belong to the document as a whole, so they are added without a
        // line number.
        if (m_doc.title.empty()) m_doc.errors.push_back("no @title");
        if (m_doc.pages.empty()) m_doc.errors.push_back("no page");
        for (const HelpPage& p : m_doc.pages)
            if (p.blocks.empty()) m_doc.errors.push_back("page \"" + p.heading + "\" has no text");
        return m_doc;
    }

private:
    // Records the fault and lets the reading go on, so that one run can report several bad lines.
    void Refuse(const std::string& why) { m_doc.errors.push_back("line " + std::to_string(m_line) + ": " + why); }

    // Sorts a trimmed line by how it begins. The order matters: settings and page headings are
    // tried before the check for an open page, because they may stand ahead of the first one, and
    // plain text comes last because it fits anything.
    void ReadLine(const std::string& line, bool indented) {
        if (line.empty()) return Close();
        // A remark is skipped without closing the block, so one placed between two lines of a
        // paragraph does not split it.
        if (line[0] == '#') return;
        // The prefix includes its space, and the line has been trimmed, so "@title" with nothing
        // after it does not match here and is refused below as an unknown setting.
        if (StartsWith(line, "@title ")) return Header(&m_doc.title, line.substr(7));
        if (StartsWith(line, "@subtitle ")) return Header(&m_doc.subtitle, line.substr(10));
        if (line[0] == '@') return Refuse("unknown setting " + line);
        if (StartsWith(line, "==")) return StartPage(line.substr(2));
        if (m_doc.pages.empty()) return Refuse("text before the first page");
        if (StartsWith(line, "- ")) return Open(HelpBlock::Kind::Point, "", Trim(line.substr(2)));
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // A closing bracket at position 1 means "[]", a key without a name.
            if (close == std::string::npos || close == 1) return Refuse("a key needs a name in [ ]");
            const std::string rest = Trim(line.substr(close + 1));
            if (rest.empty()) return Refuse("the key [" + line.substr(1, close - 1) + "] says nothing");
            return Open(HelpBlock::Kind::Key, line.substr(1, close - 1), rest);
        }
        // An indented line goes on with a point; any other with the paragraph.
        if (m_open && (indented || m_block.kind == HelpBlock::Kind::Text)) {
            // The joined lines become one string, which the layout wraps afresh: "- Drag" followed
            // by an indented "him" reads "Drag him". An unindented line after a point does not
            // come here but opens a paragraph. An indented line that begins with "- " or "[" has
            // already been taken as a block of its own.
            m_block.text += " " + line;
            return;
        }
        Open(HelpBlock::Kind::Text, "", line);
    }

    // `field` points into m_doc. A header found after the first page is refused and leaves the
    // field as it was; a header given twice before the pages keeps the later text.
    void Header(std::string* field, const std::string& text) {
        Close();
        if (!m_doc.pages.empty()) return Refuse("the header comes before the pages");
        *field = Trim(text);
    }

    void StartPage(const std::string& rest) {
        // The open block must be stored before the new page is added, because Close puts it on the
        // last page of the list. Closing afterwards would move the final block of one page to the
        // top of the next.
        Close();
        const size_t bar = rest.find('|');
        HelpPage page;
        // With no bar in the line, `bar` is npos and substr takes the whole rest as the heading.
        // The picture then stays empty and is refused below unless the list of pictures has an
        // empty name.
        page.heading = Trim(rest.substr(0, bar));
        page.picture = bar == std::string::npos ? "" : Trim(rest.substr(bar + 1));
        if (page.heading.empty()) Refuse("a page needs a heading");
        if (!IsKnownPicture(page.picture)) Refuse("no illustration \"" + page.picture + "\"");
        // The page is added even when it was refused. Otherwise the lines under it would be
        // reported as text before the first page or would land on the page before.
        m_doc.pages.push_back(page);
    }

    // Starts a block of the given kind after storing the one before it. The text may still grow
    // through continued lines until Close is called.
    void Open(HelpBlock::Kind kind, const std::string& key, const std::string& text) {
        Close();
        m_block = HelpBlock{kind, key, text};
        m_open = true;
    }

    // Does nothing when no block is open, so it can be called freely from blank lines, headers and
    // new blocks alike.
    void Close() {
        if (m_open && !m_doc.pages.empty()) m_doc.pages.back().blocks.push_back(m_block);
        m_open = false;
    }

    HelpDocument m_doc;
    // Holds a block being written, and counts only while m_open is true; after Close it keeps its
    // old content.
    HelpBlock m_block;
    bool m_open = false;
    int m_line = 0;
};

// ---- fonts and colours -------------------------------------------------------------------------

struct HelpFonts {
    // The four fonts are loaded together and fail together: Load stops at the first that is
    // missing. Each image is paired with its own glyph table, and a swapped pair would cut the
    // letters from the wrong places.
    ArtFont body, bold, heading, title;
    bool Load(const std::string& dir) {
        return body.Load(dir, "Segoe24", kGlyphsSegoe24) && bold.Load(dir, "Segoe24Bold", kGlyphsSegoe24Bold) &&
               heading.Load(dir, "Segoe32Bold", kGlyphsSegoe32Bold) && title.Load(dir, "Segoe36Bold", kGlyphsSegoe36Bold);
    }
};

// Dark ink on warm paper: every text of the picture reads at well above 4.5 : 1.
constexpr Rgba kInk{52, 40, 34}, kHeadingInk{5, 76, 128}, kPaper{255, 250, 238}, kWall{236, 224, 200},
    kWallLine{226, 212, 186}, kHeaderTop{24, 92, 140}, kHeaderFoot{14, 62, 100}, kOrange{245, 150, 40},
    kWhite{255, 255, 255};

// ---- page layout -------------------------------------------------------------------------------

constexpr int kMargin = 40;            // left and right of the pages
constexpr int kGap = 28;               // between pages
constexpr int kPad = 24;               // inside a page
// The picture's size inside its frame. The painters mix fractions of the box with fixed pixel
// offsets, so a change of size here means checking each illustration.
constexpr int kPictureW = 272, kPictureH = 204;
constexpr int kCardW = kHelpPlace.screenWidth - 2 * kMargin;
// The three pads are the card's left edge, the space between picture and text, and the card's
// right edge. The text gets what the picture leaves, the same width whichever side the picture is
// on.
constexpr int kTextW = kCardW - 3 * kPad - kPictureW;
constexpr int kParagraphGap = 10;
constexpr int kPointIndent = 22;
constexpr int kKeyColumn = 112;        // text of a key line starts here
// The least height of a key's row as well as the height of its cap, so that caps on neighbouring
// rows do not touch.
constexpr int kKeyCapH = 28;

// A block after wrapping. It points at the block in the HelpDocument and does not copy it, so the
// document must outlive the layout and its pages must not change in the meantime.
struct LaidBlock {
    const HelpBlock* block;
    std::vector<std::string> lines;
    int top;  // relative to the text column's top
};

// One page ready to paint. Its page pointer, like those of its blocks, leads into the
// HelpDocument.
struct LaidPage {
    const HelpPage* page;
    std::vector<LaidBlock> blocks;
    int height = 0;  // the whole page, padding included
};

// Wraps each block and stacks it below the heading. y counts from the top of the text column,
// without the card's padding, which PaintPage adds when it draws.
LaidPage LayOutPage(const HelpPage& page, const HelpFonts& f) {
    LaidPage laid{&page, {}, 0};
    const int line = f.body.LineHeight();
    int y = f.heading.LineHeight() + 12;
    for (const HelpBlock& b : page.blocks) {
        LaidBlock l{&b, {}, y};
        switch (b.kind) {
            case HelpBlock::Kind::Text: l.lines = f.body.Wrap(b.text, kTextW); break;
            case HelpBlock::Kind::Point: l.lines = f.body.Wrap(b.text, kTextW - kPointIndent); break;
            // A key's text wraps to a narrower column because PaintBlocks shifts it right by the
            // same kKeyColumn; points do likewise with kPointIndent. The two places must use the
            // same number, or lines run past the card's edge.
            case HelpBlock::Kind::Key: l.lines = f.body.Wrap(b.text, kTextW - kKeyColumn); break;
        }
        const int rows = static_cast<int>(l.lines.size()) * line;
        // A key's row is at least as tall as its cap: a single line lower than 28 pixels still
        // takes 28 + 8 = 36. Text and points take just their lines and a gap of 10.
        y += b.kind == HelpBlock::Kind::Key ? std::max(rows, kKeyCapH) + 8 : rows + kParagraphGap;
        laid.blocks.push_back(l);
    }
    // A short text does not shrink the card below its picture, so the least height is 204 + 48 =
    // 252.
    laid.height = std::max(y, kPictureH) + 2 * kPad;
    return laid;
}

// The pages and the boxes run in parallel: box i gives the top and bottom of page i in rows of the
// finished picture.
struct Layout {
    std::vector<LaidPage> pages;
    std::vector<HelpPageBox> boxes;
    int height = 0;
};

// Stacks the pages below the header with kGap between them, so a card of 252 rows puts the next
// one 280 further down. The total height is kept at least one row above the screen's, even for a
// very short text.
Layout LayOut(const HelpDocument& doc, const HelpFonts& f) {
    Layout out;
    int y = kHelpPlace.headerRows + kGap;
    for (const HelpPage& p : doc.pages) {
        out.pages.push_back(LayOutPage(p, f));
        out.boxes.push_back(HelpPageBox{y, y + out.pages.back().height});
        y += out.pages.back().height + kGap;
    }
    // At the end of the scroll the last page stands clear above the bottom strip.
    out.height = std::max(y + kHelpHiddenFoot, kHelpPlace.screenHeight + 1);
    return out;
}

// ---- small figures in the house view's style ----------------------------------------------------

struct Box {
    // A rectangle for a drawing. At turns fractions into a point, so At(0.5, 1) is the middle of
    // the lower edge, and a figure built on it stretches with its box.
    float x, y, w, h;
    Vec At(float fx, float fy) const { return {x + fx * w, y + fy * h}; }
};

constexpr Rgba kSkin{246, 208, 170}, kSkyTop{150, 205, 245}, kSkyLow{214, 236, 250}, kGrass{118, 186, 88},
    kWood{176, 120, 72}, kRoof{196, 82, 64}, kBlueCloth{60, 130, 220},
    kGreenCloth{80, 170, 80}, kRedCloth{214, 76, 70}, kPurple{150, 90, 200}, kGold{250, 200, 60},
    kSteel{170, 180, 190}, kLetter{245, 248, 255}, kLetterBlue{42, 91, 154};

// A villager seen from the front, feet at `feet`, `k` pixels to the unit (a grown-up is
// about 30 units tall).
void Villager(Canvas& c, Vec feet, float k, Rgba shirt, Rgba hair, bool longHair) {
    // Everything is measured up from the feet through the hip, 12 units above them, and the head,
    // 17 above the hip. At k = 3 the head's centre is 87 pixels over the feet. Limbs are drawn
    // before the shirt, which covers the shoulders and the tops of the legs.
    const Vec hip = feet + Vec{0, -12 * k};
    const Rgba trousers = Shade(shirt, 0.55f);
    c.Capsule(hip + Vec{-2.5f * k, 0}, feet + Vec{-3 * k, -1 * k}, 2.2f * k, trousers);
    c.Capsule(hip + Vec{2.5f * k, 0}, feet + Vec{3 * k, -1 * k}, 2.2f * k, trousers);
    c.Ellipse(feet + Vec{-3.5f * k, 0}, 2.6f * k, 1.4f * k, Rgba{70, 50, 40});
    c.Ellipse(feet + Vec{3.5f * k, 0}, 2.6f * k, 1.4f * k, Rgba{70, 50, 40});
    c.Capsule(hip + Vec{-5.5f * k, -9 * k}, hip + Vec{-7 * k, -1 * k}, 1.8f * k, kSkin);
    c.Capsule(hip + Vec{5.5f * k, -9 * k}, hip + Vec{7 * k, -1 * k}, 1.8f * k, kSkin);
    c.RoundRect(hip.x - 5.5f * k, hip.y - 11 * k, 11 * k, 12 * k, 3.5f * k, shirt);
    const Vec head = hip + Vec{0, -17 * k};
    // Long hair goes behind the head and must be drawn first; the short cap of hair and the face
    // go on after it.
    if (longHair) c.RoundRect(head.x - 6 * k, head.y - 4 * k, 12 * k, 12 * k, 4 * k, hair);
    c.Ellipse(head, 5.5f * k, 6 * k, kSkin);
    c.Ellipse(head + Vec{0, -3.2f * k}, 5.8f * k, 3.4f * k, hair, 1.0f, true);
    c.Ellipse(head + Vec{-2 * k, 0.6f * k}, 0.7f * k, 0.9f * k, Rgba{40, 30, 30}, 0, false);
    c.Ellipse(head + Vec{2 * k, 0.6f * k}, 0.7f * k, 0.9f * k, Rgba{40, 30, 30}, 0, false);
    c.Line(head + Vec{-1.5f * k, 3 * k}, head + Vec{1.5f * k, 3 * k}, 0.8f * k, Rgba{150, 70, 60});
}

void House(Canvas& c, Box b) {
    c.RoundRect(b.x + b.w * 0.1f, b.y + b.h * 0.42f, b.w * 0.8f, b.h * 0.58f, 3, Rgba{238, 214, 170});
    c.Polygon({b.At(0.02f, 0.46f), b.At(0.5f, 0.04f), b.At(0.98f, 0.46f)}, kRoof);
    c.RoundRect(b.x + b.w * 0.68f, b.y + b.h * 0.08f, b.w * 0.09f, b.h * 0.22f, 2, Rgba{150, 90, 70});
    c.RoundRect(b.x + b.w * 0.43f, b.y + b.h * 0.66f, b.w * 0.15f, b.h * 0.34f, 3, kWood);
    // Each window is 0.16 of the width, so its bar at fx + 0.08 stands in the middle.
    for (float fx : {0.18f, 0.66f}) {
        c.RoundRect(b.x + b.w * fx, b.y + b.h * 0.55f, b.w * 0.16f, b.h * 0.2f, 2, Rgba{180, 220, 245});
        c.Line(b.At(fx + 0.08f, 0.55f), b.At(fx + 0.08f, 0.75f), 1.5f, kOutline);
    }
}

// The crown reaches down to 12 units above the foot and the trunk up to 16, so the crown drawn
// over it hides the trunk's top.
void Tree(Canvas& c, Vec foot, float k) {
    c.RoundRect(foot.x - 3 * k, foot.y - 16 * k, 6 * k, 16 * k, 2 * k, kWood);
    c.Ellipse(foot + Vec{0, -24 * k}, 13 * k, 12 * k, Rgba{92, 160, 70});
    c.Ellipse(foot + Vec{-6 * k, -30 * k}, 7 * k, 6 * k, Rgba{110, 180, 84}, 0, true);
}

// The game's hand cursor, grabbing or open.
void HandCursor(Canvas& c, Vec palm, float k, bool open) {
    // The fingers are spread around i = 1.5. Open, the outer two are 11 units long, the inner two
    // 13, and they fan outwards; closed, they are all 6 and upright. The palm comes last to cover
    // their roots.
    for (int i = 0; i < 4; ++i) {
        const float fx = palm.x + (i - 1.5f) * 5.5f * k;
        const float len = (open ? 14.0f - std::fabs(i - 1.5f) * 2 : 6.0f) * k;
        c.Capsule({fx, palm.y - 4 * k}, {fx + (open ? (i - 1.5f) * 1.5f * k : 0), palm.y - 4 * k - len}, 2.6f * k, kSkin);
    }
    c.Capsule(palm + Vec{-10 * k, 2 * k}, palm + Vec{-15 * k, -6 * k}, 2.8f * k, kSkin);
    c.RoundRect(palm.x - 11 * k, palm.y - 7 * k, 22 * k, 17 * k, 6 * k, kSkin);
}

void Arrow(Canvas& c, Vec from, Vec to, Rgba col) {
    const Vec d = to - from;
    const float len = std::hypot(d.x, d.y);
    // Ends this close give no usable direction, and dividing by the length could divide by zero.
    if (len < 1) return;
    const Vec u{d.x / len, d.y / len}, n{-u.y, u.x};
    // Dashes of 7 pixels start every 12 and stop 14 short of the tip, where the head begins. A
    // length of 60 gives dashes from 0, 12, 24 and 36. An arrow of 14 or less is just its head.
    for (float t = 0; t < len - 14; t += 12) c.Line(from + u * t, from + u * std::min(t + 7, len - 14), 3.0f, col);
    c.Polygon({to, to - u * 14 + n * 8, to - u * 14 - n * 8}, col, 1.0f, false);
}

void Meter(Canvas& c, float x, float y, float w, float fill, Rgba col) {
    c.RoundRect(x, y, w, 12, 6, Rgba{250, 244, 230});
    // The bar is never narrower than 12 pixels, so an empty meter still shows a dot with round
    // ends. Nothing caps the other end, so `fill` has to stay at or below 1.
    c.RoundRect(x + 1, y + 1, std::max(12.0f, (w - 2) * fill), 10, 5, col, 0.0f);
}

void Heart(Canvas& c, Vec at, float r, Rgba col) {
    c.Ellipse(at + Vec{-r * 0.5f, 0}, r * 0.6f, r * 0.6f, col, 1.0f);
    c.Ellipse(at + Vec{r * 0.5f, 0}, r * 0.6f, r * 0.6f, col, 1.0f);
    c.Polygon({at + Vec{-r * 1.05f, r * 0.2f}, at + Vec{r * 1.05f, r * 0.2f}, at + Vec{0, r * 1.3f}}, col, 1.0f);
}

void Envelope(Canvas& c, Box b) {
    c.RoundRect(b.x, b.y, b.w, b.h, 4, kLetter, 1.5f);
    c.Polygon({b.At(0, 0.05f), b.At(0.5f, 0.6f), b.At(1, 0.05f)}, Rgba{225, 232, 248}, 1.2f);
    c.RoundRect(b.x + b.w * 0.08f, b.y + b.h * 0.62f, b.w * 0.25f, b.h * 0.16f, 2, kLetterBlue, 0.0f, false);
}

void Glove(Canvas& c, Vec at, float k, Rgba col) {
    c.RoundRect(at.x - 8 * k, at.y - 6 * k, 16 * k, 16 * k, 5 * k, col);
    for (int i = 0; i < 3; ++i)
        c.Capsule(at + Vec{(-5 + i * 5.0f) * k, -6 * k}, at + Vec{(-5 + i * 5.0f) * k, -14 * k}, 2.4f * k, col);
    c.Capsule(at + Vec{-8 * k, 2 * k}, at + Vec{-13 * k, -4 * k}, 2.4f * k, col);
    c.RoundRect(at.x - 9 * k, at.y + 8 * k, 18 * k, 5 * k, 2 * k, Shade(col, 0.7f));
}

void Bottle(Canvas& c, Vec at, float k, Rgba col) {
    c.RoundRect(at.x - 7 * k, at.y - 10 * k, 14 * k, 20 * k, 5 * k, col);
    c.RoundRect(at.x - 3 * k, at.y - 16 * k, 6 * k, 7 * k, 1.5f * k, Rgba{230, 230, 235});
    c.RoundRect(at.x - 5 * k, at.y - 2 * k, 10 * k, 6 * k, 1.5f * k, kPaper, 0.0f, false);
}

void Bag(Canvas& c, Vec at, float k) {
    c.Polygon({at + Vec{-9 * k, -8 * k}, at + Vec{9 * k, -8 * k}, at + Vec{11 * k, 11 * k}, at + Vec{-11 * k, 11 * k}},
              Rgba{214, 174, 120});
    c.Ellipse(at + Vec{-4 * k, -10 * k}, 4 * k, 4 * k, Rgba{110, 180, 84});
    c.Ellipse(at + Vec{4 * k, -11 * k}, 3.5f * k, 3.5f * k, kRedCloth);
}

void Candy(Canvas& c, Vec at, float k) {
    c.Polygon({at + Vec{-12 * k, -5 * k}, at + Vec{-6 * k, 0}, at + Vec{-12 * k, 5 * k}}, kPurple);
    c.Polygon({at + Vec{12 * k, -5 * k}, at + Vec{6 * k, 0}, at + Vec{12 * k, 5 * k}}, kPurple);
    c.Ellipse(at, 7 * k, 5.5f * k, Rgba{240, 120, 180});
}

// The arms stand out beyond the box: 4 pixels on the left and 0.04 of the width on the right. A
// couch 96 wide needs about 4 free pixels at each side.
void Couch(Canvas& c, Box b, Rgba col) {
    c.RoundRect(b.x, b.y, b.w, b.h * 0.45f, 6, Shade(col, 0.8f));
    c.RoundRect(b.x, b.y + b.h * 0.3f, b.w, b.h * 0.7f, 6, col);
    c.RoundRect(b.x - 4, b.y + b.h * 0.25f, b.w * 0.16f, b.h * 0.75f, 5, Shade(col, 0.9f));
    c.RoundRect(b.x + b.w * 0.88f, b.y + b.h * 0.25f, b.w * 0.16f, b.h * 0.75f, 5, Shade(col, 0.9f));
}

void KeyCap(Canvas& c, const ArtFont& f, const std::string& name, float x, float y, float h) {
    // A cap is at least 12 wider than it is high, so single letters share one width: 42 for a
    // height of 30. Longer names grow it by their own width plus 20. In a key row the text begins
    // at kKeyColumn, so a name has to stay under 92 pixels to leave it clear.
    const float w = std::max(h + 12, static_cast<float>(f.Width(name) + 20));
    // The darker copy 3 pixels lower shows below the face as the key's front edge. The name is
    // then centred on the face, which is h - 2 high.
    c.RoundRect(x, y + 3, w, h, 6, Rgba{150, 150, 160}, 1.0f, false);
    c.RoundRect(x, y, w, h - 2, 6, Rgba{246, 246, 250});
    f.DrawCentred(c, name, x + w / 2, static_cast<int>(y + (h - 2 - f.LineHeight()) / 2), kInk);
}

// Lays whole tiles, so the last row and column may pass the box: a picture of 272 by 204 gets 288
// by 216 pixels of floor. It relies on the clip that PaintPicture sets.
void FloorTiles(Canvas& c, Box b, Rgba a, Rgba z) {
    for (int ty = 0; ty * 24 < b.h; ++ty)
        for (int tx = 0; tx * 24 < b.w; ++tx)
            c.Rect(static_cast<int>(b.x) + tx * 24, static_cast<int>(b.y) + ty * 24, 24, 24, (tx + ty) % 2 ? a : z);
}

// ---- the illustrations, one per page ----------------------------------------------------------

void PaintAim(Canvas& c, Box b, const HelpFonts&) {
    c.VerticalGradient(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h * 0.7f),
                       kSkyTop, kSkyLow);
    // The added row makes up for the fractions cut off by the two casts. At a height of 204 the
    // sky gets 142 rows and the grass 61, which would leave the last row bare.
    c.VerticalGradient(static_cast<int>(b.x), static_cast<int>(b.y + b.h * 0.7f), static_cast<int>(b.w),
                       static_cast<int>(b.h * 0.3f) + 1, kGrass, Shade(kGrass, 0.8f));
    c.Ellipse(b.At(0.82f, 0.16f), 16, 16, kGold, 1.0f);
    House(c, Box{b.x + b.w * 0.2f, b.y + b.h * 0.12f, b.w * 0.6f, b.h * 0.62f});
    Tree(c, b.At(0.1f, 0.86f), 2.0f);
    Villager(c, b.At(0.32f, 0.94f), 2.2f, kBlueCloth, Rgba{90, 60, 40}, false);
    Villager(c, b.At(0.5f, 0.94f), 2.2f, kRedCloth, Rgba{200, 150, 70}, true);
    Villager(c, b.At(0.66f, 0.94f), 1.5f, kGreenCloth, Rgba{90, 60, 40}, false);
    Heart(c, b.At(0.42f, 0.5f), 9, kRedCloth);
}

void PaintNeeds(Canvas& c, Box b, const HelpFonts& f) {
    c.Rect(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h), Rgba{210, 232, 240});
    Villager(c, b.At(0.2f, 0.88f), 3.6f, kBlueCloth, Rgba{90, 60, 40}, false);
    struct Need { const char* name; float level; Rgba col; };
    const Need needs[] = {{"Happiness", 0.85f, kGreenCloth}, {"Health", 0.7f, kGreenCloth},
                          {"Fed", 0.35f, kGold}, {"Energy", 0.15f, kRedCloth}};
    float y = b.y + 20;
    // Each need takes 44 pixels, its name above and its meter 22 lower. Starting 20 down, the
    // fourth meter ends at 186 of the picture's 204, so a fifth would not fit.
    for (const Need& n : needs) {
        f.body.Draw(c, n.name, static_cast<int>(b.x + 118), static_cast<int>(y), kInk);
        Meter(c, b.x + 118, y + 22, b.w - 138, n.level, n.col);
        y += 44;
    }
}

void PaintCarry(Canvas& c, Box b, const HelpFonts&) {
    FloorTiles(c, b, Rgba{226, 234, 240}, Rgba{212, 224, 232});
    // A shower stall on the right.
    c.RoundRect(b.x + b.w * 0.66f, b.y + b.h * 0.18f, b.w * 0.3f, b.h * 0.66f, 8, Rgba{200, 226, 240});
    c.RoundRect(b.x + b.w * 0.72f, b.y + b.h * 0.26f, b.w * 0.18f, b.h * 0.5f, 6, Rgba{235, 245, 252}, 1.0f, false);
    c.Capsule(b.At(0.81f, 0.2f), b.At(0.81f, 0.32f), 3, kSteel);
    c.Ellipse(b.At(0.81f, 0.33f), 10, 4, kSteel);
    for (int i = 0; i < 5; ++i) c.Line(b.At(0.77f + i * 0.02f, 0.38f), b.At(0.76f + i * 0.022f, 0.56f), 1.5f, Rgba{120, 180, 230});
    // The villager held up by the hand, on the way there.
    const Vec feet = b.At(0.34f, 0.7f);
    Villager(c, feet, 3.0f, kGreenCloth, Rgba{120, 80, 40}, false);
    // At 3 pixels to the unit, 108 pixels up is just at the top of the villager's hair, so the
    // hand seems to hold the head. The shadow below is drawn lower than the feet, which lifts the
    // figure off the floor.
    HandCursor(c, feet + Vec{0, -108}, 1.3f, false);
    c.Ellipse(b.At(0.34f, 0.9f), 24, 6, Rgba{0, 0, 0, 60}, 0, false);
    Arrow(c, b.At(0.46f, 0.5f), b.At(0.66f, 0.5f), kOrange);
}

void PaintTray(Canvas& c, Box b, const HelpFonts&) {
    // The tray that follows starts 12 pixels outside the picture and is taller than it, so the
    // clip cuts its left corners away and it seems to come in from the edge. Of its 66 pixels, 54
    // stay in view.
    FloorTiles(c, b, Rgba{232, 214, 180}, Rgba{222, 202, 166});
    // The tray down the left side, its things one above the other.
    c.RoundRect(b.x - 12, b.y - 12, 66, b.h + 24, 12, Rgba{250, 236, 200}, 2.0f);
    c.RoundRect(b.x + 48, b.y + 8, 5, b.h - 16, 2, kOrange, 0.0f, false);
    Glove(c, Vec{b.x + 24, b.y + 28}, 1.2f, kGold);
    Glove(c, Vec{b.x + 24, b.y + 68}, 1.2f, kRedCloth);
    Bag(c, Vec{b.x + 24, b.y + 108}, 1.1f);
    Candy(c, Vec{b.x + 24, b.y + 146}, 1.0f);
    Bottle(c, Vec{b.x + 24, b.y + 182}, 1.1f, kBlueCloth);
    // The praising glove taken out to a happy villager.
    Villager(c, b.At(0.72f, 0.94f), 3.0f, kPurple, Rgba{60, 40, 30}, true);
    Glove(c, b.At(0.45f, 0.36f), 1.8f, kGold);
    Arrow(c, Vec{b.x + 56, b.y + 30}, b.At(0.36f, 0.3f), kOrange);
    for (int i = 0; i < 5; ++i) {
        // The remainders 3 and 2 go round at different rates, so the five stars land on five
        // different places of a small grid.
        const Vec s = b.At(0.8f + 0.05f * (i % 3), 0.3f + 0.07f * (i % 2));
        c.Polygon({s + Vec{0, -6}, s + Vec{2, -1}, s + Vec{7, 0}, s + Vec{2, 1}, s + Vec{0, 6}, s + Vec{-2, 1},
                   s + Vec{-7, 0}, s + Vec{-2, -1}},
                  kGold, 0.8f, false);
    }
}

void PaintStore(Canvas& c, Box b, const HelpFonts& f) {
    c.VerticalGradient(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h),
                       Rgba{210, 236, 214}, Rgba{180, 218, 190});
    // A shelf row: the picture, the name, the price and Buy.
    c.RoundRect(b.x + 14, b.y + 18, b.w - 28, b.h - 36, 12, kPaper, 1.5f);
    c.RoundRect(b.x + 28, b.y + 34, 100, 84, 8, Rgba{230, 220, 250});
    Couch(c, Box{b.x + 40, b.y + 56, 76, 44}, kPurple);
    f.bold.Draw(c, "Cosy Couch", static_cast<int>(b.x + 140), static_cast<int>(b.y + 40), kInk);
    c.Ellipse(b.At(0.55f, 0.43f), 10, 10, kGold, 1.2f);
    f.body.Draw(c, "120", static_cast<int>(b.x + 166), static_cast<int>(b.y + 78), kInk);
    c.RoundRect(b.x + 40, b.y + 134, b.w - 80, 38, 12, Rgba{60, 140, 60});
    // Half of the height left over by the line sets the word in the middle of the 38-pixel button,
    // whatever the font's line height.
    f.bold.DrawCentred(c, "Buy", b.x + b.w / 2, static_cast<int>(b.y + 134 + (38 - f.bold.LineHeight()) / 2), kWhite);
}

void PaintDecor(Canvas& c, Box b, const HelpFonts&) {
    FloorTiles(c, b, Rgba{214, 182, 140}, Rgba{204, 170, 128});
    c.RoundRect(b.x + 8, b.y + 8, b.w - 16, 14, 4, Rgba{240, 230, 210});
    // A couch lifted to a new place, with the turn arrows beside it.
    c.RoundRect(b.x + 40, b.y + 40, 130, 74, 10, Rgba{255, 255, 255, 60}, 0.0f, false);
    // Ten dashes of 7 pixels, one every 14, mark the top edge of the lifted place.
    for (int i = 0; i < 130; i += 14) c.Line(b.At(0, 0) + Vec{40.0f + i, 40}, b.At(0, 0) + Vec{47.0f + i, 40}, 2, kWhite);
    Couch(c, Box{b.x + 60, b.y + 52, 96, 54}, kBlueCloth);
    HandCursor(c, Vec{b.x + 120, b.y + 100}, 1.2f, false);
    c.Ellipse(Vec{b.x + 206, b.y + 60}, 15, 15, kOrange, 1.2f);
    c.Polygon({Vec{b.x + 200, b.y + 52}, Vec{b.x + 214, b.y + 60}, Vec{b.x + 200, b.y + 68}}, kWhite, 0.0f, false);
    // The storage strip with two pieces waiting.
    c.RoundRect(b.x + 8, b.y + b.h - 62, b.w - 16, 54, 10, Rgba{118, 82, 160}, 1.5f);
    for (int i = 0; i < 4; ++i) c.RoundRect(b.x + 20 + i * 62.0f, b.y + b.h - 54, 52, 38, 6, Rgba{238, 230, 248});
    c.RoundRect(b.x + 28, b.y + b.h - 46, 36, 22, 4, kRedCloth);
    c.Ellipse(Vec{b.x + 108, b.y + b.h - 35}, 14, 10, Rgba{92, 160, 70});
}

void PaintMail(Canvas& c, Box b, const HelpFonts& f) {
    c.Rect(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h), Rgba{222, 214, 236});
    // The desk and computer.
    c.RoundRect(b.x + 16, b.y + b.h * 0.62f, b.w * 0.5f, 18, 4, kWood);
    c.RoundRect(b.x + 40, b.y + b.h * 0.3f, 90, 64, 6, Rgba{70, 80, 96});
    c.RoundRect(b.x + 46, b.y + b.h * 0.3f + 6, 78, 50, 4, Rgba{150, 210, 250}, 0.0f, false);
    c.RoundRect(b.x + 78, b.y + b.h * 0.3f + 64, 14, 12, 2, Rgba{70, 80, 96});
    Villager(c, b.At(0.13f, 0.95f), 2.4f, kGreenCloth, Rgba{120, 80, 40}, false);
    // The envelope that shows when mail waits, and the answer card.
    Envelope(c, Box{b.x + b.w - 84, b.y + 12, 66, 44});
    c.RoundRect(b.x + b.w * 0.55f, b.y + b.h * 0.36f, b.w * 0.42f, b.h * 0.58f, 10, Rgba{52, 78, 104}, 1.5f);
    c.RoundRect(b.x + b.w * 0.6f, b.y + b.h * 0.6f, b.w * 0.32f, 24, 8, Rgba{40, 140, 150});
    c.RoundRect(b.x + b.w * 0.6f, b.y + b.h * 0.6f + 30, b.w * 0.32f, 24, 8, Rgba{40, 140, 150});
    f.bold.DrawCentred(c, "A", b.x + b.w * 0.76f, static_cast<int>(b.y + b.h * 0.6f + 2), kWhite);
    f.bold.DrawCentred(c, "B", b.x + b.w * 0.76f, static_cast<int>(b.y + b.h * 0.6f + 32), kWhite);
    c.RoundRect(b.x + b.w * 0.6f, b.y + b.h * 0.42f, b.w * 0.3f, 6, 3, Rgba{200, 215, 230}, 0.0f, false);
    c.RoundRect(b.x + b.w * 0.6f, b.y + b.h * 0.49f, b.w * 0.22f, 6, 3, Rgba{200, 215, 230}, 0.0f, false);
}

void PaintFamily(Canvas& c, Box b, const HelpFonts&) {
    c.Rect(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h), Rgba{196, 150, 104});
    for (int i = 0; i < 6; ++i)
        c.Line(Vec{b.x, b.y + i * 36.0f + 10}, Vec{b.x + b.w, b.y + i * 36.0f + 10}, 1.0f, Rgba{176, 130, 88});
    // Draws one portrait. The villager's feet lie 58 pixels below the centre while the photo ends
    // at 23, so the clip leaves the head and shoulders. At 2.2 pixels to the unit the head comes
    // out about 6 above the centre.
    auto frame = [&](Vec centre, Rgba shirt, Rgba hair, bool longHair) {
        c.RoundRect(centre.x - 26, centre.y - 28, 52, 56, 6, kGold, 1.5f);
        c.RoundRect(centre.x - 21, centre.y - 23, 42, 46, 4, Rgba{214, 236, 250}, 1.0f, false);
        c.Clip(static_cast<int>(centre.x - 21), static_cast<int>(centre.y - 23), 42, 46);
        Villager(c, centre + Vec{0, 58}, 2.2f, shirt, hair, longHair);
        // Puts the picture's own clip back. ResetClip would lift that one too, and the portraits
        // after this could then spill out of the illustration.
        c.Clip(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h));
    };
    const Vec grandpa = b.At(0.3f, 0.2f), grandma = b.At(0.7f, 0.2f), child = b.At(0.5f, 0.55f), baby = b.At(0.5f, 0.86f);
    // The family lines run from centre to centre and are drawn first, so that the frames cover
    // their ends.
    c.Line(grandpa, grandma, 3, Rgba{90, 60, 40});
    c.Line(b.At(0.5f, 0.2f), child, 3, Rgba{90, 60, 40});
    c.Line(child, baby, 3, Rgba{90, 60, 40});
    frame(grandpa, kBlueCloth, Rgba{200, 200, 205}, false);
    frame(grandma, kRedCloth, Rgba{200, 200, 205}, true);
    frame(child, kGreenCloth, Rgba{120, 80, 40}, false);
    frame(baby, kPurple, Rgba{120, 80, 40}, true);
}

void PaintSave(Canvas& c, Box b, const HelpFonts& f) {
    c.Rect(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h), Rgba{214, 232, 214});
    // A clock for the two-minute saves.
    const Vec clock = b.At(0.3f, 0.4f);
    c.Ellipse(clock, 52, 52, kPaper, 2.0f);
    for (int i = 0; i < 12; ++i) {
        // Taking sine for x and minus cosine for y starts the marks at the top and goes clockwise:
        // i = 3 falls at the right, where three o'clock belongs.
        const float a = i * 3.14159265f / 6;
        c.Line(clock + Vec{std::sin(a) * 42, -std::cos(a) * 42}, clock + Vec{std::sin(a) * 47, -std::cos(a) * 47}, 2, kInk);
    }
    c.Line(clock, clock + Vec{0, -34}, 3, kInk);
    c.Line(clock, clock + Vec{20, 12}, 3, kInk);
    c.Ellipse(clock, 4, 4, kOrange, 1.0f);
    // Five players' families, each in its own book.
    const Rgba covers[] = {kBlueCloth, kRedCloth, kGreenCloth, kPurple, kOrange};
    for (int i = 0; i < 5; ++i) {
        const float x = b.x + b.w * 0.6f + i * 19.0f;
        c.RoundRect(x, b.y + b.h * 0.2f, 17, b.h * 0.44f, 3, covers[i]);
        c.RoundRect(x + 3, b.y + b.h * 0.26f, 11, 8, 2, kPaper, 0.0f, false);
    }
    c.RoundRect(b.x + b.w * 0.56f, b.y + b.h * 0.64f, 112, 10, 3, kWood);
    // The tick of a saved family.
    c.Ellipse(b.At(0.5f, 0.82f), 20, 20, Rgba{60, 140, 60}, 1.5f);
    c.Polygon({b.At(0.5f, 0.82f) + Vec{-11, 0}, b.At(0.5f, 0.82f) + Vec{-4, 8}, b.At(0.5f, 0.82f) + Vec{11, -8},
               b.At(0.5f, 0.82f) + Vec{-4, 3}},
              kWhite, 0.0f, false);
    f.bold.Draw(c, "Saved", static_cast<int>(b.x + b.w * 0.5f + 28), static_cast<int>(b.y + b.h * 0.82f - 10), kInk);
}

void PaintKeys(Canvas& c, Box b, const HelpFonts& f) {
    c.Rect(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h), Rgba{222, 226, 232});
    c.RoundRect(b.x + 10, b.y + 12, b.w - 20, b.h - 24, 12, Rgba{120, 124, 136}, 1.5f);
    // A one-letter cap at this height is 42 wide, so columns of 44 leave 2 pixels between
    // neighbours.
    constexpr float kKey = 30, kRow = 40, kColumn = 44;
    const float left = b.x + 22, top = b.y + 24;
    KeyCap(c, f.bold, "Esc", left, top, kKey);
    const char* digits[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) KeyCap(c, f.bold, digits[i], left + 52 + i * kColumn, top, kKey);
    const char* letters[] = {"T", "S", "D", "F"};
    for (int i = 0; i < 4; ++i) KeyCap(c, f.bold, letters[i], left + 20 + i * kColumn, top + kRow, kKey);
    KeyCap(c, f.bold, "C", left + 42, top + 2 * kRow, kKey);
    KeyCap(c, f.bold, "Space", left + 60, top + 3 * kRow, kKey);
}

using Painter = void (*)(Canvas&, Box, const HelpFonts&);
// Ties a picture's name in the help text to the function that paints it.
struct PictureRow {
    const char* name;
    Painter paint;
};
// picture name, painter (the names of kHelpPictures)
constexpr PictureRow kPainters[] = {
    {"aim", PaintAim},     {"needs", PaintNeeds}, {"carry", PaintCarry},   {"tray", PaintTray}, {"store", PaintStore},
    {"decor", PaintDecor}, {"mail", PaintMail},   {"family", PaintFamily}, {"save", PaintSave}, {"keys", PaintKeys},
};
// Compares the number of entries and not their names. A name misspelt in one of the lists still
// compiles, and its page then shows an empty frame.
static_assert(std::size(kPainters) == std::size(kHelpPictures));

// The surrounding mount reaches 5 pixels beyond the box and so is drawn before the clip is set.
// The painters then work inside the clip and may overshoot. A name that matches no row leaves the
// mount's colour.
void PaintPicture(Canvas& c, const std::string& name, Box b, const HelpFonts& f) {
    c.RoundRect(b.x - 5, b.y - 5, b.w + 10, b.h + 10, 12, Rgba{214, 196, 170}, 1.5f);
    c.Clip(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h));
    for (const PictureRow& row : kPainters)
        if (name == row.name) row.paint(c, b, f);
    // The clip has to go before the edge lines, which are centred on the box's border and would
    // lose their outer half. It would also cut off the text that PaintPage draws next.
    c.ResetClip();
    // A thin frame over the picture's edge.
    c.Line(Vec{b.x, b.y}, Vec{b.x + b.w, b.y}, 1.5f, kOutline);
    c.Line(Vec{b.x, b.y + b.h}, Vec{b.x + b.w, b.y + b.h}, 1.5f, kOutline);
    c.Line(Vec{b.x, b.y}, Vec{b.x, b.y + b.h}, 1.5f, kOutline);
    c.Line(Vec{b.x + b.w, b.y}, Vec{b.x + b.w, b.y + b.h}, 1.5f, kOutline);
}

// ---- the whole picture ---------------------------------------------------------------------------

void PaintHeader(Canvas& c, const HelpDocument& doc, const HelpFonts& f) {
    const int rows = kHelpPlace.headerRows;
    // The gradient stops 6 rows early for the gold band, whose last row is then overpainted with
    // the outline colour as the header's lower edge.
    c.VerticalGradient(0, 0, c.Width(), rows - 6, kHeaderTop, kHeaderFoot);
    c.Rect(0, rows - 6, c.Width(), 6, Rgba{250, 200, 60});
    c.Rect(0, rows - 1, c.Width(), 1, kOutline);
    // The house and its family stand at the sides of the title plaque.
    House(c, Box{36, 22, 130, 104});
    // The figures stand at fixed places, while the plaque is centred on the canvas. A different
    // screen width would change the space between them.
    Villager(c, Vec{884, 124}, 3.0f, kRedCloth, Rgba{200, 150, 70}, true);
    Villager(c, Vec{944, 124}, 3.2f, kBlueCloth, Rgba{90, 60, 40}, false);
    const float plaqueW = 640, plaqueX = (c.Width() - plaqueW) / 2;
    c.RoundRect(plaqueX, 18, plaqueW, 104, 18, kPaper, 2.0f);
    f.title.DrawCentred(c, doc.title, c.Width() / 2.0f, 34, kHeadingInk);
    // The subtitle wraps 24 pixels inside the plaque on either side, at 592. The plaque keeps its
    // height of 104 however many lines result, so the subtitle has to be short.
    for (size_t i = 0; const std::string& line : f.body.Wrap(doc.subtitle, static_cast<int>(plaqueW) - 48))
        f.body.DrawCentred(c, line, c.Width() / 2.0f, 34 + f.title.LineHeight() + 10 + static_cast<int>(i++) * f.body.LineHeight(),
                           kInk);
}

// Draws the text column from the offsets of LayOutPage. `top` is where y = 0 lay there, so heading
// and blocks fall where room was made for them.
void PaintBlocks(Canvas& c, const LaidPage& page, int x, int top, const HelpFonts& f) {
    const int line = f.body.LineHeight();
    f.heading.Draw(c, page.page->heading, x, top, kHeadingInk);
    for (const LaidBlock& b : page.blocks) {
        const int y = top + b.top;
        int textX = x;
        if (b.block->kind == HelpBlock::Kind::Point) {
            c.Ellipse(Vec{x + 7.0f, y + line / 2.0f + 1}, 4.5f, 4.5f, kOrange, 1.0f);
            textX += kPointIndent;
        } else if (b.block->kind == HelpBlock::Kind::Key) {
            // The cap is raised 4 pixels because it is taller than the text beside it is meant to
            // look; its row was given the cap's height in the layout.
            KeyCap(c, f.bold, b.block->key, static_cast<float>(x), static_cast<float>(y - 4), kKeyCapH);
            textX += kKeyColumn;
        }
        for (size_t i = 0; i < b.lines.size(); ++i)
            f.body.Draw(c, b.lines[i], textX, y + static_cast<int>(i) * line, kInk);
    }
}

void PaintWall(Canvas& c) {
    c.Rect(0, kHelpPlace.headerRows, c.Width(), c.Height() - kHelpPlace.headerRows, kWall);
    // The wallpaper stripes stand at 64, 192, 320 and so on, from the header's foot to the end of
    // the picture. The cards are painted over them afterwards.
    for (int x = 64; x < c.Width(); x += 128) c.Rect(x, kHelpPlace.headerRows, 2, c.Height() - kHelpPlace.headerRows, kWallLine);
}

void PaintPage(Canvas& c, const LaidPage& page, const HelpPageBox& box, bool pictureLeft, const HelpFonts& f) {
    const float h = static_cast<float>(box.bottom - box.top);
    c.RoundRect(kMargin + 3, box.top + 4, kCardW, h, 16, Rgba{200, 184, 160}, 0.0f, false);  // soft shadow
    c.RoundRect(kMargin, box.top, kCardW, h, 16, kPaper, 1.5f, false);
    // With the picture on the left it starts at 40 + 24 = 64 and the text at 64 + 272 + 24 = 360.
    // On the other side the text takes 64 and the picture ends one pad short of the card's right
    // edge.
    const int pictureX = pictureLeft ? kMargin + kPad : kMargin + kCardW - kPad - kPictureW;
    const int textX = pictureLeft ? pictureX + kPictureW + kPad : kMargin + kPad;
    PaintPicture(c, page.page->picture, Box{static_cast<float>(pictureX), static_cast<float>(box.top + kPad),
                                            static_cast<float>(kPictureW), static_cast<float>(kPictureH)},
                 f);
    PaintBlocks(c, page, textX, box.top + kPad, f);
}

// `ok` tells whether the file could be opened, not whether it held anything: an empty file gives
// an empty string with ok true, and a missing one the same string with ok false.
std::string ReadFile(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// A new reader for each call, since a reader keeps the document it has built.
HelpDocument ParseHelpText(const std::string& text) { return HelpReader().Read(text); }

// Gives the height and page boxes without painting anything. It does not look at doc.errors, so
// the caller has to. If a font is missing the result has no pages.
HelpLayout LayOutHelp(const HelpDocument& doc, const std::string& fontDir) {
    HelpFonts fonts;
    if (!fonts.Load(fontDir)) return {};
    const Layout laid = LayOut(doc, fonts);
    return HelpLayout{laid.height, laid.boxes};
}

bool WriteHelpArt(const std::string& imagesDir, const std::string& fontDir, const std::string& helpTextPath) {
    bool read = false;
    const HelpDocument doc = ParseHelpText(ReadFile(helpTextPath, &read));
    // Checked before the parse errors, because a file that could not be read also parses as a text
    // without title or pages, and those messages would hide the real cause.
    if (!read) {
        std::fprintf(stderr, "kiv_artgen: cannot read the help text %s\n", helpTextPath.c_str());
        return false;
    }
    for (const std::string& e : doc.errors) std::fprintf(stderr, "%s: %s\n", helpTextPath.c_str(), e.c_str());
    // Stops after the loop has printed the whole list, and leaves an existing help.jpg as it was.
    if (!doc.errors.empty()) return false;
    HelpFonts fonts;
    if (!fonts.Load(fontDir)) {
        std::fprintf(stderr, "kiv_artgen: the help needs the game fonts from %s\n", fontDir.c_str());
        return false;
    }
    // `laid` points into `doc`, which stays alive to the end of this function; do not replace it
    // with a temporary.
    const Layout laid = LayOut(doc, fonts);
    Canvas c(kHelpPlace.screenWidth, laid.height, kWall);
    PaintWall(c);
    // Even pages have their picture on the left and odd ones on the right, so the sides alternate
    // down the scroll, starting on the left.
    for (size_t i = 0; i < laid.pages.size(); ++i) PaintPage(c, laid.pages[i], laid.boxes[i], i % 2 == 0, fonts);
    PaintHeader(c, doc, fonts);
    return WriteJpeg(imagesDir + "/help.jpg", c, 92);
}

}  // namespace artgen
