// Renders the four bitmap fonts of the game from DejaVu Sans and writes their glyph tables.
//
//   fontgen <folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf> <repository root>
//
// Output: data/images/<font>.png (512 px wide RGBA, white glyphs whose coverage is the alpha
// channel) and services/theGameFontGlyphs.h/.cpp (one rectangle per glyph). Run through
// scripts/gen-fonts.sh; the game build never runs it. The output depends only on the font files
// and the FreeType and zlib versions, so re-running it on the same system reproduces it byte for
// byte.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kImageWidth = 512;
constexpr int kDelete = 127;
constexpr size_t kTableRecords = 190;  // the generated arrays hold these plus the terminator

struct FontSpec {
    const char* name;       // image file name without ".png"
    const char* table;      // name of the glyph table in the generated source
    const char* faceFile;   // DejaVu face the glyphs come from
    int pixelSize;          // FreeType pixel size (ppem)
    int lineHeight;         // height of every glyph rectangle
    int rowDistance;        // distance between the tops of two glyph rows in the image
    int rows;               // glyph rows the table must fit in
};

// Pixel sizes: the largest for which the ink of every glyph (accented capitals above, descenders
// below) fits the line height and the whole table fits the glyph rows; the generator refuses a
// size that breaks either. The regular 24 takes the bold one's limit (16 px bold is 20 px tall)
// so that regular and bold text of one size match. For the two large fonts the rows are the
// limit: DejaVu Sans Bold needs a sixth row from 20 px on, so both get 19 px.
constexpr FontSpec kFonts[] = {
    {"Segoe24", "kGlyphsSegoe24", "DejaVuSans.ttf", 15, 19, 26, 4},
    {"Segoe24Bold", "kGlyphsSegoe24Bold", "DejaVuSans-Bold.ttf", 15, 19, 26, 4},
    {"Segoe32Bold", "kGlyphsSegoe32Bold", "DejaVuSans-Bold.ttf", 19, 26, 35, 5},
    {"Segoe36Bold", "kGlyphsSegoe36Bold", "DejaVuSans-Bold.ttf", 19, 29, 39, 5},
};

struct GlyphRecord {
    int code, left, top, right, bottom;
};

// One rendered glyph: its coverage bitmap placed relative to the pen position on the baseline.
struct Glyph {
    int code = 0;
    int advance = 0;
    int bitmapLeft = 0;  // pixels right of the pen
    int bitmapTop = 0;   // pixels above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, row-major
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width * height
};

// 33..127, then the blank, then the Latin-1 upper half from 162.
std::vector<int> TableCodes() {
    std::vector<int> codes;
    for (int c = 33; c <= 127; ++c) codes.push_back(c);
    codes.push_back(32);
    for (int c = 162; c <= 255; ++c) codes.push_back(c);
    return codes;
}

bool Fail(const std::string& message) {
    std::fprintf(stderr, "fontgen: %s\n", message.c_str());
    return false;
}

int RoundedAdvance(FT_Pos advance26_6) { return static_cast<int>((advance26_6 + 32) >> 6); }

// Latin-1 bytes are the first 256 Unicode code points, so the code is the code point.
bool RenderGlyph(FT_Face face, int code, Glyph& out) {
    out = Glyph{};
    out.code = code;
    // DEL never shows ink; it gets the blank's width so that stray ones stay harmless.
    const int renderCode = code == kDelete ? ' ' : code;
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(renderCode)) == 0)
        return Fail("face has no glyph for code " + std::to_string(code));
    if (FT_Load_Char(face, static_cast<FT_ULong>(renderCode), FT_LOAD_RENDER) != 0)
        return Fail("cannot render code " + std::to_string(code));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0)
        return Fail("unexpected pixel mode for code " + std::to_string(code));
    out.advance = RoundedAdvance(slot->advance.x);
    out.bitmapLeft = slot->bitmap_left;
    out.bitmapTop = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    if (code == kDelete) out.coverage.assign(out.coverage.size(), 0);
    return true;
}

bool RenderFont(FT_Library library, const std::string& fontDir, const FontSpec& spec,
                std::vector<Glyph>& glyphs) {
    FT_Face face = nullptr;
    const std::string path = fontDir + "/" + spec.faceFile;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return Fail("cannot open " + path);
    bool ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.pixelSize)) == 0;
    glyphs.clear();
    for (int code : TableCodes()) {
        Glyph glyph;
        ok = ok && RenderGlyph(face, code, glyph);
        glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);
    return ok;
}

// Rows of the image, left to right, a new row whenever the next glyph would pass the right edge.
bool LayOut(const FontSpec& spec, const std::vector<Glyph>& glyphs, std::vector<GlyphRecord>& records) {
    records.clear();
    int x = 0;
    int row = 0;
    for (const Glyph& glyph : glyphs) {
        if (glyph.advance <= 0 || glyph.advance > kImageWidth)
            return Fail(std::string(spec.name) + ": bad advance for code " + std::to_string(glyph.code));
        if (x + glyph.advance > kImageWidth) {
            ++row;
            x = 0;
        }
        const int top = row * spec.rowDistance;
        records.push_back({glyph.code, x, top, x + glyph.advance, top + spec.lineHeight});
        x += glyph.advance;
    }
    if (row >= spec.rows)
        return Fail(std::string(spec.name) + ": needs " + std::to_string(row + 1) + " glyph rows");
    return true;
}

// Baseline offset from the top of a glyph rectangle; centres the ink of all glyphs in the line,
// an odd pixel going above, which puts regular and bold of one line height on the same baseline.
bool FindBaseline(const FontSpec& spec, const std::vector<Glyph>& glyphs, int& baseline) {
    int ascent = 0;
    int descent = 0;
    for (const Glyph& glyph : glyphs) {
        if (glyph.height == 0) continue;
        ascent = std::max(ascent, glyph.bitmapTop);
        descent = std::max(descent, glyph.height - glyph.bitmapTop);
    }
    const int slack = spec.lineHeight - ascent - descent;
    if (slack < 0)
        return Fail(std::string(spec.name) + ": ink is " + std::to_string(ascent + descent) +
                    " px tall, line height " + std::to_string(spec.lineHeight));
    baseline = ascent + (slack + 1) / 2;
    return true;
}

uint32_t InkInside(const Glyph& glyph, int offset) {
    uint32_t sum = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = std::max(0, -offset); x < glyph.width && offset + x < glyph.advance; ++x)
            sum += glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
    return sum;
}

// Horizontal place of the ink inside the glyph's own rectangle. Ink reaching past the advance
// (a negative bearing, antialiased edges of wide letters) is moved inside; when it cannot all fit,
// the place that keeps the most ink wins, nearest the designed bearing. What still sticks out is
// cut, so no glyph ever shows part of its neighbour.
int InkOffsetX(const Glyph& glyph) {
    const int low = std::min(0, glyph.advance - glyph.width);
    const int high = std::max(0, glyph.advance - glyph.width);
    int best = std::clamp(glyph.bitmapLeft, low, high);
    uint32_t bestInk = InkInside(glyph, best);
    for (int offset = low; offset <= high; ++offset) {
        const uint32_t ink = InkInside(glyph, offset);
        const bool nearer = std::abs(offset - glyph.bitmapLeft) < std::abs(best - glyph.bitmapLeft);
        if (ink > bestInk || (ink == bestInk && nearer)) {
            best = offset;
            bestInk = ink;
        }
    }
    return best;
}

void Blit(const Glyph& glyph, const GlyphRecord& rect, int baseline, Image& image) {
    const int originX = rect.left + InkOffsetX(glyph);
    const int originY = rect.top + baseline - glyph.bitmapTop;
    for (int y = 0; y < glyph.height; ++y) {
        const int iy = originY + y;
        if (iy < rect.top || iy >= rect.bottom) continue;
        for (int x = 0; x < glyph.width; ++x) {
            const int ix = originX + x;
            if (ix < rect.left || ix >= rect.right) continue;
            image.alpha[static_cast<size_t>(iy) * image.width + ix] =
                glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
        }
    }
}

void PutBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    PutBigEndian32(out, static_cast<uint32_t>(crc));
}

// 8-bit RGBA, no interlace, filter type 0 on every row. Every pixel is white, so the colour
// stays clean wherever the coverage is blended or scaled; the alpha alone draws the glyphs.
bool EncodePng(const Image& image, std::string& png) {
    std::string raw;
    raw.reserve(static_cast<size_t>(image.height) * (1 + image.width * 4));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            raw.append(3, static_cast<char>(0xFF));
            raw.push_back(static_cast<char>(image.alpha[static_cast<size_t>(y) * image.width + x]));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return Fail("zlib compression failed");
    packed.resize(packedSize);

    std::string header;
    PutBigEndian32(header, static_cast<uint32_t>(image.width));
    PutBigEndian32(header, static_cast<uint32_t>(image.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // depth 8, RGBA, deflate, filter 0, no interlace
    png = std::string("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return true;
}

bool WriteFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file) return Fail("cannot write " + path);
    return true;
}

bool MakeFont(FT_Library library, const std::string& fontDir, const std::string& root,
              const FontSpec& spec, std::vector<GlyphRecord>& records) {
    std::vector<Glyph> glyphs;
    int baseline = 0;
    if (!RenderFont(library, fontDir, spec, glyphs) || !FindBaseline(spec, glyphs, baseline) ||
        !LayOut(spec, glyphs, records))
        return false;
    Image image;
    image.width = kImageWidth;
    image.height = spec.rows * spec.rowDistance;
    image.alpha.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) Blit(glyphs[i], records[i], baseline, image);
    std::string png;
    const std::string path = root + "/data/images/" + spec.name + ".png";
    if (!EncodePng(image, png) || !WriteFile(path, png)) return false;
    std::printf("%s: %d px from %s, image %dx%d, baseline %d, last row ends at x=%d\n", spec.name,
                spec.pixelSize, spec.faceFile, image.width, image.height, baseline, records.back().right);
    return true;
}

const char* kGeneratedNote =
    "// Generated by scripts/gen-fonts.sh from DejaVu Sans; do not edit by hand.\n";

std::string HeaderSource() {
    std::ostringstream out;
    out << kGeneratedNote
        << "// Glyph rectangles of the four game font images in data/images/.\n"
        << "#pragma once\n\n"
        << "#include \"engine/kivGlyph.h\"\n\n";
    for (const FontSpec& spec : kFonts) out << "extern const kivGlyphRecord " << spec.table << "[" << kTableRecords + 1 << "];\n";
    return out.str();
}

std::string TableSource(const std::vector<std::vector<GlyphRecord>>& tables) {
    std::ostringstream out;
    out << kGeneratedNote
        << "// One record per glyph, in pixels of the font image (right and bottom exclusive);\n"
        << "// each table ends with a record whose code is 0.\n"
        << "#include \"services/theGameFontGlyphs.h\"\n";
    for (size_t t = 0; t < tables.size(); ++t) {
        out << "\n// code, left, top, right, bottom\n"
            << "const kivGlyphRecord " << kFonts[t].table << "[" << kTableRecords + 1 << "] = {\n";
        for (const GlyphRecord& r : tables[t])
            out << "    {" << r.code << ", " << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "},\n";
        out << "    {0, 0, 0, 0, 0},\n};\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen <font folder> <repository root>\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (TableCodes().size() != kTableRecords || FT_Init_FreeType(&library) != 0) {
        Fail("cannot start");
        return 1;
    }
    std::vector<std::vector<GlyphRecord>> tables;
    bool ok = true;
    for (const FontSpec& spec : kFonts) {
        tables.emplace_back();
        ok = ok && MakeFont(library, argv[1], argv[2], spec, tables.back());
    }
    FT_Done_FreeType(library);
    const std::string root = argv[2];
    ok = ok && WriteFile(root + "/services/theGameFontGlyphs.h", HeaderSource()) &&
         WriteFile(root + "/services/theGameFontGlyphs.cpp", TableSource(tables));
    return ok ? 0 : 1;
}
