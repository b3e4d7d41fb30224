// "contrast": words stand out from what lies under them: a text from the plate it is
// written on, and the words a picture carries of its own (the census lists them) from the
// ground beside them.
#include "tests/screens/LayoutRule.h"

#include <cstdio>

#include "engine/kivSurface.h"
#include "scripts/datagen/art/InterfaceCensus.h"

namespace kivtest {
namespace {

constexpr double kLeastContrast = 4.5;

std::string Ratio(double contrast) {
    char line[32];
    std::snprintf(line, sizeof line, ": %.2f : 1", contrast);
    return line;
}

struct ContrastRule : LayoutRule {
    ContrastRule() : LayoutRule("contrast") {}

    void Text(const TextNow& t, const LayoutDrawing&) override {
        if (!t.ground.plain) return;  // scenery, not a plate
        const Rgb words = RgbOf(t.draw.colour);
        const double contrast = Contrast(words, t.ground.plate);
        if (contrast < kLeastContrast)
            Find(Quoted(t.text) + " in " + Colour(words) + " on " + Colour(t.ground.plate) + Ratio(contrast));
    }

    void Picture(const PictureNow& p, const LayoutDrawing&) override {
        const std::string& name = p.draw.surface->GetName();
        for (const artgen::CensusWords& w : artgen::kCensusWords) {
            if (name != w.file) continue;
            const kivRect& source = p.draw.source;
            const kivRect box{source.left + w.x, source.top + w.y, source.left + w.x + w.w, source.top + w.y + w.h};
            if (!p.source || !Inside(box, source)) continue;
            std::vector<Rgb> pixels;
            {
                Reading reading(p.source);
                if (!reading.ok()) continue;
                for (int y = box.top; y < box.bottom; ++y)
                    for (int x = box.left; x < box.right; ++x) pixels.push_back(RgbAt(p.source, x, y));
            }
            const Rgb words{w.r, w.g, w.b};
            const Rgb ground = Commonest(pixels).first;
            const double contrast = Contrast(words, ground);
            if (contrast < kLeastContrast)
                Find(name + " carries " + Quoted(w.text) + " in " + Colour(words) + " on " + Colour(ground) +
                     Ratio(contrast));
        }
    }
};

}  // namespace

std::unique_ptr<LayoutRule> MakeContrastRule() { return std::make_unique<ContrastRule>(); }

}  // namespace kivtest
