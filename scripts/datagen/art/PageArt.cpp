// The full pages (title, loading, introduction, certificate, proposal, villager page,
// store, goals, family tree), the house screen's bars and plates, and the small pieces
// the pages draw over themselves. Every number that places a plate comes from where the
// screen writes its words (the census texts) or draws its pictures (the census rows).
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ArtStyle.h"
#include "ArtText.h"
#include "InterfacePainters.h"
#include "screens/FamilyTreePortraits.h"

namespace artgen {

namespace {

// --- shared page pieces ---------------------------------------------------------------------------------

// Dark plates under white words, light ones under the blue and brown ink.
constexpr Rgba kPanel{30, 42, 62}, kPanelRim{104, 124, 156}, kCard{38, 56, 80}, kCardRim{96, 120, 152};

// The main menu's top rows: the colour the checks of the menu look for, kept flat.
constexpr int kTitleBand = 56;

void WoodPlanks(Canvas& c, int x, int y, int w, int h, Rgba wood, int plank, bool vertical) {
    c.Rect(x, y, w, h, wood);
    const int n = (vertical ? w : h) / plank + 1;
    for (int i = 0; i < n; ++i) {
        const Rgba tone = Shade(wood, 0.94f + 0.1f * Hash01(static_cast<uint32_t>(i), 11));
        if (vertical) c.Rect(x + i * plank + 1, y, plank - 2, h, tone);
        else c.Rect(x, y + i * plank + 1, w, plank - 2, tone);
    }
}

void Flourish(Canvas& c, float x, float y, float s, int dx, int dy, Rgba ink) {
    // A corner ornament: two curls meeting at the corner.
    for (int k = 0; k < 2; ++k) {
        Vec prev{x, y};
        for (int i = 1; i <= 14; ++i) {
            const float t = i / 14.0f;
            const float a = t * kPi * 1.2f;
            Vec p = k == 0 ? Vec{x + dx * s * t, y + dy * s * 0.25f * std::sin(a)}
                           : Vec{x + dx * s * 0.25f * std::sin(a), y + dy * s * t};
            c.Line(prev, p, 2.0f, ink);
            prev = p;
        }
        c.Ellipse(prev, 3, 3, ink, 0, false);
    }
}

// An oval portrait window: a gilded rim round a soft backdrop.
void PortraitOval(Canvas& c, float cx, float cy, float rx, float ry, Rgba backdrop) {
    c.Ellipse({cx + 3, cy + 4}, rx + 10, ry + 10, Rgba{0, 0, 0, 60}, 0, false);
    c.Ellipse({cx, cy}, rx + 10, ry + 10, Rgba{196, 148, 52}, 1.5f, true);
    c.Ellipse({cx, cy}, rx + 5, ry + 5, Rgba{236, 196, 96}, 0, false);
    c.Ellipse({cx, cy}, rx + 1, ry + 1, Rgba{140, 100, 40}, 0, false);
    c.Ellipse({cx, cy}, rx, ry, backdrop, 0, false);
    c.Ellipse({cx, cy + ry * 0.55f}, rx * 0.95f, ry * 0.42f, Shade(backdrop, 0.9f), 0, false);
}

void Seal(Canvas& c, float cx, float cy, float r) {
    for (int i = -1; i <= 1; i += 2)
        c.Polygon({{cx + i * r * 0.2f, cy}, {cx + i * r * 0.75f, cy + r * 1.7f}, {cx + i * r * 0.45f, cy + r * 1.45f},
                   {cx + i * r * 0.15f, cy + r * 1.75f}},
                  Rgba{170, 40, 40}, 1.2f);
    std::vector<Vec> p;
    for (int i = 0; i < 32; ++i) {
        const float a = 2 * kPi * i / 32, rr = i % 2 ? r * 0.88f : r;
        p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    c.Polygon(p, kGold, 1.2f);
    c.Ellipse({cx, cy}, r * 0.62f, r * 0.62f, Shade(kGold, 1.15f), 1.0f);
    Star(c, cx, cy, r * 0.42f, Shade(kGold, 0.8f), 0.8f);
}

// Three rolling hills and the house; ground rows below `ground` are the front hill.
void Countryside(Canvas& c, float ground, bool withHouse, float houseX, float houseScale) {
    Hill(c, ground - 120, 22, 520, 0.4f, Rgba{128, 186, 104}, c.Height());
    Hill(c, ground - 70, 18, 430, 1.7f, Rgba{104, 170, 84}, c.Height());
    if (withHouse) {
        Tree(c, houseX - 150 * houseScale, ground - 62, 90 * houseScale, Rgba{70, 150, 70});
        Cottage(c, houseX, ground - 40, houseScale, Rgba{246, 232, 200}, kRoofRed, false, false);
        Tree(c, houseX + 170 * houseScale, ground - 50, 70 * houseScale, Rgba{80, 160, 74});
    }
    Hill(c, ground, 12, 600, 0.6f, Rgba{84, 152, 66}, c.Height());
}

// --- the main menu ----------------------------------------------------------------------------------------

void Logo(Canvas& c, float cx, float top, float k) {
    const std::string word = "Kinhaven";
    const float scale = 2.6f * k;
    const float tw = BigTextWidth(3, word, scale);
    const float left = cx - tw / 2;
    // A roof over the name, with a chimney: the family's house.
    const float roofY = top + 20 * k, peak = top - 38 * k;
    c.RoundRect(cx + tw * 0.22f, peak + 4 * k, 26 * k, 40 * k, 3 * k, Shade(kRoofRed, 0.75f), 2.0f);
    c.Polygon({{left - 34 * k, roofY + 16 * k}, {cx, peak}, {left + tw + 34 * k, roofY + 16 * k}, {left + tw + 16 * k, roofY + 26 * k},
               {cx, peak + 22 * k}, {left - 16 * k, roofY + 26 * k}},
              kRoofRed, 2.5f);
    DrawBigText(c, 3, word, cx + 3, top + 28 * k + 4, scale, Rgba{0, 0, 0, 90}, Rgba{0, 0, 0, 90}, 6 * k);
    DrawBigText(c, 3, word, cx, top + 28 * k, scale, kWhite, Rgba{60, 40, 40}, 5 * k);
    // The "2" in a round badge after the name.
    const float bx = left + tw + 58 * k, by = top + 66 * k;
    c.Ellipse({bx + 3, by + 4}, 44 * k, 44 * k, Rgba{0, 0, 0, 80}, 0, false);
    c.Ellipse({bx, by}, 44 * k, 44 * k, Rgba{214, 104, 24}, 2.5f, true);
    c.Ellipse({bx, by}, 36 * k, 36 * k, Rgba{236, 138, 40}, 0, false);
    DrawBigText(c, 3, "2", bx, by - 31 * k, 2.2f * k, kWhite, Rgba{90, 40, 10}, 3 * k);
}

// A glow that fades from `core` at (cx, cy) to black at the ellipse's rim, without a
// step: the falloff is flat at the rim, and each pixel is rounded with a little noise, so
// that the dark levels, only a few apart, do not stand as rings.
void Glow(Canvas& c, float cx, float cy, float rx, float ry, Rgba core) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            const float t = fall * fall;
            const uint32_t seed = static_cast<uint32_t>(y * c.Width() + x);
            auto level = [&](uint8_t v, uint32_t k) {
                const float noise = Hash01(seed, k) + Hash01(seed, k + 3) - 1.0f;  // -1..1, peaked at 0
                return static_cast<uint8_t>(std::clamp(std::floor(v * t + 0.5f + (t > 0 ? noise : 0.0f)), 0.0f, 255.0f));
            };
            c.Set(x, y, Rgba{level(core.r, 1), level(core.g, 2), level(core.b, 5)});
        }
}

// The splash: the name on a dark stage, lit from behind, the corners left black.
void Splash(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    Glow(c, w / 2.0f, h * 0.46f, 440.0f, 262.0f, Rgba{26, 42, 62});
    Logo(c, w / 2.0f - 40, h * 0.36f, 1.1f);
    DrawTextCentred(c, 1, "A family to raise, a house to mend", w / 2.0f, h * 0.66f, Rgba{214, 224, 236});
}

void TitleScreen(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Rect(0, 0, w, kTitleBand, kNight);
    Sky(c, kTitleBand, 470, kNight, Rgba{150, 208, 242});
    c.Rect(0, 470, w, h - 470, Rgba{150, 208, 242});
    c.Ellipse({860, 132}, 70, 70, Rgba{255, 246, 200, 60}, 0, false);
    c.Ellipse({860, 132}, 44, 44, Rgba{255, 236, 160}, 0, false);
    for (auto [x, y, s] : {std::tuple{190.f, 200.f, 62.f}, {930.f, 260.f, 48.f}, {110.f, 320.f, 40.f}, {700.f, 230.f, 36.f}})
        Cloud(c, x, y, s);
    Countryside(c, 640, false, 0, 1);
    // The family's house on the hill, a path down to the front.
    Tree(c, 660, 548, 86, Rgba{70, 150, 70});
    Cottage(c, 812, 560, 0.82f, Rgba{246, 232, 200}, kRoofRed, false, false);
    Tree(c, 972, 566, 70, Rgba{80, 160, 74});
    c.Polygon({{800, 560}, {826, 560}, {760, 660}, {700, 740}, {620, 740}, {700, 660}}, Rgba{226, 200, 150}, 1.2f, false);
    for (int i = 0; i < 7; ++i) {  // a fence along the garden
        const float x = 880 + i * 20.0f;
        c.RoundRect(x, 566 + i * 1.5f, 6, 26, 2, Rgba{246, 240, 226}, 1.0f);
    }
    c.Line({876, 574}, {1024, 584}, 3, Rgba{246, 240, 226});
    Tree(c, 96, 600, 110, Rgba{64, 140, 64});
    Tree(c, 210, 620, 76, Rgba{80, 156, 70});
    Figure(c, 690, 704, 1.1f, Rgba{70, 120, 200}, Rgba{50, 60, 110}, Rgba{82, 52, 32}, false);
    Figure(c, 728, 708, 1.05f, Rgba{210, 64, 100}, Rgba{150, 60, 120}, Rgba{196, 70, 40}, true);
    Figure(c, 758, 714, 0.7f, Rgba{240, 180, 50}, Rgba{60, 110, 80}, Rgba{226, 190, 112}, false);
    // Ground at the foot, under the version line.
    c.Rect(0, 740, w, h - 740, Rgba{36, 74, 42});
    c.Rect(0, 738, w, 2, Rgba{26, 56, 32});
    Logo(c, 466, 64, 1.25f);
    // The ribbon under the player's name is a picture of its own (NameBanner), drawn only
    // while there is a name to stand on it.
}

// The ribbon under the player's name on the menu, at (249, 299), centred on 512 where the
// name is: a name may have 20 letters, and 20 of the widest letter of the name's font take
// 420 pixels.
void NameBanner(Canvas& c) {
    constexpr float mid = 512 - 249;  // the name's centre, from the picture's left edge
    for (int side = -1; side <= 1; side += 2)
        c.Polygon({{mid + side * 238.f, 7}, {mid + side * 262.f, 7}, {mid + side * 250.f, 20}, {mid + side * 262.f, 33},
                   {mid + side * 238.f, 33}},
                  Rgba{196, 150, 96}, 1.2f, false);
    Plate(c, 23, 1, 480, 40, 10, kCream, Rgba{150, 108, 66}, 2);
}

void LogoBadge(Canvas& c, int w, int h, bool wide) {
    if (wide) {  // the name on a plain ground, for the other logo files
        Logo(c, w * 0.45f, h * 0.42f, std::min(w / 520.0f, h / 220.0f));
        return;
    }
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) / 2.0f - 4;
    c.Ellipse({cx + 2, cy + 3}, r, r, Rgba{0, 0, 0, 70}, 0, false);
    c.Ellipse({cx, cy}, r, r, Rgba{214, 104, 24}, 2.0f, true);
    c.Ellipse({cx, cy}, r - 9, r - 9, kCream, 0, false);
    c.Ellipse({cx, cy + r * 0.18f}, r - 9, (r - 9) * 0.65f, Rgba{150, 210, 130}, 0, false);
    Cottage(c, cx, cy + r * 0.25f, r / 190.0f, Rgba{246, 232, 200}, kRoofRed, false, false);
    c.RoundRect(cx - r * 0.86f, cy + r * 0.3f, r * 1.72f, 32, 8, Rgba{190, 80, 30}, 1.5f, false);
    DrawTextCentred(c, 2, "Kinhaven 2", cx, cy + r * 0.3f + 3, kWhite);
}

// --- loading and the introduction ---------------------------------------------------------------------------

void LoadingScreen(Canvas& c) {
    const int w = c.Width();
    c.Rect(0, 0, w, 60, Rgba{170, 215, 240});
    Sky(c, 60, c.Height(), Rgba{170, 215, 240}, Rgba{236, 246, 252});
    for (auto [x, y, s] : {std::tuple{160.f, 170.f, 56.f}, {840.f, 130.f, 64.f}, {560.f, 240.f, 38.f}}) Cloud(c, x, y, s);
    // The house stands left of the meter's plate, clear of it.
    Countryside(c, 720, true, 200, 0.5f);
    // The tip's banner and the caption's ground.
    Plate(c, 40, 324, 944, 54, 14, kPaper, Rgba{176, 140, 96});
    // The meter's track runs from 375 to 665: the plate leaves it the same margin each side.
    Plate(c, 360, 488, 320, 92, 14, Rgba{250, 246, 236, 235}, Rgba{176, 140, 96});
}

// Dusk: a dark sky for the white lines, stars away from them.
void DuskSky(Canvas& c, int horizon, const std::vector<std::pair<int, int>>& keepClear) {
    Sky(c, 0, horizon, Rgba{20, 24, 60}, Rgba{128, 84, 128});
    c.Rect(0, horizon, c.Width(), c.Height() - horizon, Rgba{128, 84, 128});
    for (int i = 0; i < 90; ++i) {
        const float x = Hash01(i, 3) * c.Width(), y = Hash01(i, 4) * horizon * 0.7f;
        bool clear = true;
        for (auto [top, bottom] : keepClear) clear = clear && !(y > top - 6 && y < bottom + 6);
        if (!clear) continue;
        const float s = 1.0f + Hash01(i, 5) * 1.6f;
        c.Ellipse({x, y}, s, s, Rgba{255, 250, 220, static_cast<uint8_t>(140 + Hash01(i, 6) * 100)}, 0, false);
    }
}

void StoryHill(Canvas& c) {
    DuskSky(c, 470, {{10, 39}, {130, 183}});
    c.Ellipse({880, 96}, 30, 30, Rgba{250, 240, 200}, 0, false);
    c.Ellipse({892, 88}, 26, 26, Rgba{36, 36, 78}, 0, false);
    Hill(c, 470, 26, 560, 0.9f, Rgba{52, 78, 76}, c.Height());
    Hill(c, 540, 30, 460, 2.4f, Rgba{42, 66, 58}, c.Height());
    Hill(c, 640, 16, 700, 0.2f, Rgba{32, 52, 42}, c.Height());
    // The little people, lost on the hill, with their bundles and a lantern.
    const Rgba shirts[] = {{70, 120, 200}, {210, 64, 100}, {240, 180, 50}, {80, 170, 90}, {150, 90, 190}};
    const Rgba hair[] = {{82, 52, 32}, {196, 70, 40}, {226, 190, 112}, {34, 28, 26}, {128, 82, 46}};
    for (int i = 0; i < 5; ++i) {
        const float x = 560 + i * 62.0f, y = 590 + (i % 2) * 12.0f;
        Figure(c, x, y, 1.1f - (i == 2) * 0.3f, shirts[i], Rgba{60, 60, 90}, hair[i], i % 2 == 1);
        if (i % 2 == 0) c.Ellipse({x + 16, y - 24}, 9, 7, Rgba{190, 150, 100}, 1.0f);  // a bundle
    }
    c.Ellipse({500, 540}, 46, 46, Rgba{255, 220, 120, 50}, 0, false);
    c.Line({500, 600}, {500, 548}, 3, Rgba{80, 60, 40});
    c.RoundRect(492, 530, 16, 20, 4, Rgba{255, 214, 110}, 1.0f);
    // A signpost that points every way.
    c.RoundRect(880, 520, 10, 110, 2, Rgba{120, 86, 56}, 1.2f);
    c.Polygon({{850, 528}, {930, 522}, {944, 534}, {930, 546}, {850, 548}}, Rgba{170, 124, 80}, 1.2f);
    c.Polygon({{920, 556}, {840, 560}, {826, 572}, {840, 584}, {920, 580}}, Rgba{160, 116, 74}, 1.2f);
}

void StoryHouse(Canvas& c) {
    DuskSky(c, 470, {{10, 39}, {41, 70}});
    Hill(c, 500, 20, 600, 0.5f, Rgba{46, 70, 66}, c.Height());
    Tree(c, 190, 560, 130, Rgba{40, 80, 52});
    Tree(c, 860, 560, 110, Rgba{44, 86, 56});
    Cottage(c, 512, 566, 1.6f, Rgba{196, 178, 150}, Rgba{140, 70, 56}, true, false);
    // The front: dark ground, weeds away from the words.
    c.Rect(0, 566, c.Width(), c.Height() - 566, Rgba{30, 46, 34});
    c.Rect(0, 566, c.Width(), 3, Rgba{22, 34, 26});
    for (int i = 0; i < 26; ++i) {
        const float x = 806 + Hash01(i, 9) * 210, y = 580 + Hash01(i, 10) * 170;
        c.Line({x, y}, {x + (Hash01(i, 11) - 0.5f) * 8, y - 14 - Hash01(i, 12) * 10}, 2, Rgba{64, 104, 60});
    }
    for (int i = 0; i < 14; ++i) {
        const float x = 20 + Hash01(i, 13) * 780, y = 690 + Hash01(i, 14) * 70;
        c.Line({x, y}, {x + 3, y - 12}, 2, Rgba{56, 92, 54});
    }
    // A broken fence in front of the house.
    for (int i = 0; i < 9; ++i) {
        const float x = 280 + i * 52.0f;
        const float tilt = (i % 3 == 1) ? 8.0f : 0.0f;
        if (i == 5) continue;
        c.Polygon({{x, 600}, {x + 10, 600}, {x + 10 + tilt, 572}, {x + 5 + tilt, 564}, {x + tilt, 572}}, Rgba{120, 104, 86}, 1.0f);
    }
}

// The letters of life events: one small scene each, framed.
void LifeEventScene(Canvas& c, int kind);

// The scene is laid out on a 520 x 320 stage and drawn at the picture's own size.
void LifeEvent(Canvas& c, int kind) {
    const int w = c.Width(), h = c.Height();
    Canvas stage(520, 320);
    LifeEventScene(stage, kind);
    const auto sample = [&](float sx, float sy) {
        const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, 518), y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, 318);
        const float tx = std::clamp(sx - x0, 0.0f, 1.0f), ty = std::clamp(sy - y0, 0.0f, 1.0f);
        const Rgba top = Mix(stage.Get(x0, y0), stage.Get(x0 + 1, y0), tx);
        const Rgba bottom = Mix(stage.Get(x0, y0 + 1), stage.Get(x0 + 1, y0 + 1), tx);
        return Mix(top, bottom, ty);
    };
    // Four soft samples a pixel: the stage is drawn smaller, and their mean keeps its thin
    // lines whole and its edges clean.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba quarter[4];
            for (int i = 0; i < 4; ++i) {
                const float px = x + 0.25f + 0.5f * (i % 2), py = y + 0.25f + 0.5f * (i / 2);
                quarter[i] = sample(px * 520.0f / w - 0.5f, py * 320.0f / h - 0.5f);
            }
            c.Set(x, y, Mix(Mix(quarter[0], quarter[1], 0.5f), Mix(quarter[2], quarter[3], 0.5f), 0.5f));
        }
    // A frame round the little scene.
    c.RoundRect(0, 0, w, 6, 0, Rgba{150, 104, 66}, 0, false);
    c.RoundRect(0, h - 6, w, 6, 0, Rgba{150, 104, 66}, 0, false);
    c.RoundRect(0, 0, 6, h, 0, Rgba{150, 104, 66}, 0, false);
    c.RoundRect(w - 6, 0, 6, h, 0, Rgba{150, 104, 66}, 0, false);
}

void LifeEventScene(Canvas& c, int kind) {
    const int w = c.Width(), h = c.Height();
    const bool night = kind == 2;
    Sky(c, 0, h, night ? Rgba{40, 46, 90} : Rgba{150, 206, 242}, night ? Rgba{150, 110, 140} : Rgba{232, 244, 250});
    Hill(c, h * 0.78f, 10, 300, 0.3f, night ? Rgba{56, 80, 70} : Rgba{110, 176, 90}, h);
    const float gy = h * 0.86f, cx = w / 2.0f;
    switch (kind) {
        case 0: {  // a wedding: the couple under a flowered arch
            c.Polygon({{cx - 120, gy}, {cx - 120, gy - 150}, {cx - 100, gy - 190}, {cx, gy - 215}, {cx + 100, gy - 190},
                       {cx + 120, gy - 150}, {cx + 120, gy}, {cx + 104, gy}, {cx + 104, gy - 150}, {cx, gy - 196},
                       {cx - 104, gy - 150}, {cx - 104, gy}},
                      Rgba{246, 240, 230}, 1.5f);
            for (int i = 0; i < 16; ++i) {
                const float a = kPi * (0.1f + 0.8f * i / 15.0f);
                Heart(c, cx - std::cos(a) * 112, gy - 150 - std::sin(a) * 50, 7, i % 2 ? Rgba{236, 100, 130} : Rgba{250, 180, 200}, 0.8f);
            }
            Figure(c, cx - 28, gy, 1.8f, Rgba{60, 60, 80}, Rgba{40, 40, 60}, Rgba{82, 52, 32}, false);
            Figure(c, cx + 28, gy, 1.75f, Rgba{252, 252, 252}, Rgba{246, 246, 250}, Rgba{196, 120, 60}, true);
            Heart(c, cx, gy - 150, 16, Rgba{220, 60, 90});
            break;
        }
        case 1: {  // a birth: a cradle under a starry mobile
            c.Ellipse({cx, gy - 40}, 110, 52, Rgba{246, 220, 160}, 1.5f);
            c.Ellipse({cx, gy - 58}, 96, 28, Rgba{252, 240, 220}, 1.2f);
            c.Ellipse({cx - 30, gy - 70}, 22, 20, Rgba{250, 214, 180}, 1.2f);
            c.Ellipse({cx + 30, gy - 62}, 70, 22, Rgba{170, 210, 250}, 1.2f);
            c.Line({cx - 84, gy}, {cx - 60, gy - 20}, 4, Rgba{150, 104, 66});
            c.Line({cx + 84, gy}, {cx + 60, gy - 20}, 4, Rgba{150, 104, 66});
            c.Line({cx, 20}, {cx, 70}, 2, kOutline);
            c.Line({cx - 90, 70}, {cx + 90, 70}, 3, Rgba{150, 104, 66});
            for (int i = 0; i < 3; ++i) {
                c.Line({cx - 80 + i * 80.f, 70}, {cx - 80 + i * 80.f, 100 + (i % 2) * 20.f}, 1.5f, kOutline);
                Star(c, cx - 80 + i * 80.f, 110 + (i % 2) * 20.f, 14, i == 1 ? Rgba{250, 200, 80} : Rgba{180, 200, 250});
            }
            Heart(c, cx + 150, gy - 140, 20, Rgba{240, 120, 150});
            break;
        }
        case 2: {  // in memory: a stone under a tree, flowers at its foot
            c.Ellipse({w * 0.8f, h * 0.2f}, 22, 22, Rgba{250, 240, 200}, 0, false);
            Tree(c, cx - 130, gy - 4, 150, Rgba{56, 96, 70});
            c.RoundRect(cx - 50, gy - 130, 100, 130, 46, Rgba{180, 180, 190}, 1.5f);
            c.RoundRect(cx - 38, gy - 116, 76, 8, 4, Rgba{150, 150, 162}, 0, false);
            c.Line({cx, gy - 100}, {cx, gy - 56}, 6, Rgba{150, 150, 162});
            c.Line({cx - 16, gy - 86}, {cx + 16, gy - 86}, 6, Rgba{150, 150, 162});
            for (int i = 0; i < 5; ++i) {
                const float x = cx - 44 + i * 22.0f;
                c.Line({x, gy}, {x + 2, gy - 20}, 2, Rgba{70, 130, 70});
                c.Ellipse({x + 2, gy - 24}, 6, 5, i % 2 ? Rgba{250, 250, 250} : Rgba{240, 200, 220}, 1.0f);
            }
            break;
        }
        case 3: {  // a promotion: up the steps with a briefcase, a trophy at the top
            for (int i = 0; i < 4; ++i) c.RoundRect(cx - 160 + i * 60.f, gy - 30 - i * 30.f, 220 - i * 40.f, 30 + i * 30.f, 4, Rgba{210, 200, 186}, 1.5f);
            Figure(c, cx - 40, gy - 90, 1.5f, Rgba{60, 90, 150}, Rgba{50, 50, 70}, Rgba{82, 52, 32}, false);
            c.RoundRect(cx - 8, gy - 128, 28, 20, 3, Rgba{120, 76, 44}, 1.2f);
            c.Polygon({{cx + 70, gy - 210}, {cx + 120, gy - 210}, {cx + 112, gy - 170}, {cx + 78, gy - 170}}, kGold, 1.5f);
            c.RoundRect(cx + 88, gy - 172, 14, 30, 3, kGold, 1.2f);
            c.RoundRect(cx + 74, gy - 144, 42, 14, 3, Shade(kGold, 0.8f), 1.2f);
            for (int i = 0; i < 24; ++i)
                c.RoundRect(Hash01(i, 1) * w, Hash01(i, 2) * h * 0.6f, 6, 10, 2,
                            Rgba{static_cast<uint8_t>(150 + Hash01(i, 3) * 100), static_cast<uint8_t>(80 + Hash01(i, 4) * 160),
                                 static_cast<uint8_t>(80 + Hash01(i, 5) * 170)},
                            0, false);
            break;
        }
        default: {  // a graduation: the cap and the rolled diploma
            c.Polygon({{cx - 110, gy - 150}, {cx, gy - 196}, {cx + 110, gy - 150}, {cx, gy - 104}}, Rgba{44, 48, 64}, 1.5f);
            c.Polygon({{cx - 64, gy - 132}, {cx + 64, gy - 132}, {cx + 56, gy - 92}, {cx - 56, gy - 92}}, Rgba{54, 58, 76}, 1.5f);
            c.Line({cx, gy - 150}, {cx + 84, gy - 128}, 3, kGold);
            c.Line({cx + 84, gy - 128}, {cx + 86, gy - 84}, 3, kGold);
            c.Ellipse({cx + 86, gy - 80}, 6, 8, kGold, 1.0f);
            c.Capsule({cx - 120, gy - 30}, {cx + 60, gy - 50}, 16, Rgba{250, 244, 226}, 1.5f);
            c.Line({cx - 40, gy - 48}, {cx - 36, gy - 30}, 6, Rgba{200, 50, 60});
            Star(c, cx + 140, gy - 40, 22, kGold);
            break;
        }
    }
}

// --- the certificate and the proposal ------------------------------------------------------------------------

void Certificate(Canvas& c) {
    WoodPlanks(c, 0, 0, c.Width(), c.Height(), Rgba{150, 104, 66}, 64, true);
    Plate(c, 36, 22, 952, 690, 6, kPaper, Rgba{170, 130, 90}, 6);
    c.RoundRect(54, 40, 916, 654, 4, Rgba{196, 150, 110}, 0, false);
    c.RoundRect(57, 43, 910, 648, 3, kPaper, 0, false);
    c.RoundRect(64, 50, 896, 634, 3, Rgba{214, 178, 140}, 0, false);
    c.RoundRect(65, 51, 894, 632, 3, kPaper, 0, false);
    Flourish(c, 78, 64, 60, 1, 1, Rgba{196, 150, 110});
    Flourish(c, 946, 64, 60, -1, 1, Rgba{196, 150, 110});
    Flourish(c, 78, 670, 60, 1, -1, Rgba{196, 150, 110});
    Flourish(c, 946, 670, 60, -1, -1, Rgba{196, 150, 110});
    c.Line({300, 201}, {724, 201}, 2, Rgba{214, 178, 140});
    Heart(c, 512, 201, 8, Rgba{214, 120, 120}, 0.8f);
    PortraitOval(c, 235, 322, 84, 88, Rgba{190, 222, 240});
    // The status line's ribbon is the screen's, drawn only while it says something.
    Seal(c, 860, 600, 40);
}

void Proposal(Canvas& c) {
    c.Rect(0, 0, c.Width(), c.Height(), Rgba{236, 168, 186});
    for (int y = 0; y < c.Height(); y += 48)
        for (int x = (y / 48) % 2 * 24; x < c.Width(); x += 48) Heart(c, x + 12.f, y + 14.f, 7, Rgba{226, 140, 164}, 0);
    Plate(c, 70, 86, 884, 612, 18, kPaper, Rgba{200, 120, 140}, 6);
    c.RoundRect(84, 100, 856, 584, 12, Rgba{236, 180, 190}, 0, false);
    c.RoundRect(86, 102, 852, 580, 11, kPaper, 0, false);
    PortraitOval(c, 205, 336, 80, 88, Rgba{250, 222, 230});
    for (auto [x, y, s] : {std::tuple{120.f, 130.f, 16.f}, {904.f, 130.f, 16.f}, {120.f, 650.f, 14.f}, {904.f, 650.f, 14.f},
                          {205.f, 470.f, 20.f}})
        Heart(c, x, y, s, Rgba{226, 80, 110});
    for (int i = 0; i < 3; ++i) Heart(c, 170 + i * 36.f, 500 + (i % 2) * 10.f, 9, Rgba{240, 150, 170}, 0.8f);
    // Two rings, linked, over the suitor's portrait.
    for (int i = 0; i < 2; ++i) {
        const Vec o{188.0f + i * 34.0f, 190.0f};
        for (int k = 0; k < 40; ++k) {
            const float a0 = 2 * kPi * k / 40, a1 = 2 * kPi * (k + 1) / 40;
            c.Line(o + Vec{std::cos(a0) * 22, std::sin(a0) * 22}, o + Vec{std::cos(a1) * 22, std::sin(a1) * 22}, 6, kGold);
        }
    }
    Sparkle4(c, 246, 160, 10, kWhite);
}

// --- the villager page ------------------------------------------------------------------------------------------

// A sort button on the spot the page answers to and what it sorts by, the caption in `ink` on
// the ground beside it.
void SortBadge(Canvas& c, float x, float y, int kind, const std::string& caption, Rgba ink) {
    Plate(c, x - 1, y - 1, 34, 34, 17, kPanel, kPanelRim, 2);
    DrawText(c, 1, caption, x + 40, y + 16 - LineHeight(1) / 2.0f, ink);
    const float cx = x + 16, cy = y + 16;
    switch (kind) {
        case 0:  // by age: an hourglass
            c.Polygon({{cx - 8, cy - 11}, {cx + 8, cy - 11}, {cx + 1.5f, cy}, {cx + 8, cy + 11}, {cx - 8, cy + 11}, {cx - 1.5f, cy}},
                      Rgba{240, 220, 170}, 1.0f);
            c.Polygon({{cx - 5, cy + 9}, {cx + 5, cy + 9}, {cx, cy + 3}}, Rgba{220, 170, 80}, 0, false);
            break;
        case 1:  // in house order: numbered lines
            for (int i = 0; i < 3; ++i) {
                c.Ellipse({cx - 8, cy - 8 + i * 8.0f}, 2.2f, 2.2f, Rgba{240, 220, 170}, 0, false);
                c.Line({cx - 3, cy - 8 + i * 8.0f}, {cx + 10, cy - 8 + i * 8.0f}, 2.5f, Rgba{240, 220, 170});
            }
            break;
        default:  // by health: a heart
            Heart(c, cx, cy + 1, 11, Rgba{230, 80, 90}, 0.8f);
            break;
    }
}

void VillagerPage(Canvas& c) {
    // Warm striped wallpaper, a skirting board.
    c.Rect(0, 0, c.Width(), c.Height(), Rgba{226, 208, 176});
    for (int x = 0; x < c.Width(); x += 40) c.Rect(x, 0, 14, c.Height(), Rgba{218, 198, 164});
    c.Rect(0, 716, c.Width(), 52, Rgba{150, 104, 66});
    c.Rect(0, 714, c.Width(), 3, Rgba{110, 76, 48});
    // The portrait: a frame with a soft backdrop, the name plate under it.
    Plate(c, 14, 62, 308, 286, 16, kPanel, kPanelRim, 4);
    c.RoundRect(92, 70, 152, 196, 10, Rgba{196, 150, 70}, 1.2f, false);
    c.RoundRect(97, 75, 142, 186, 8, Rgba{176, 206, 232}, 0, false);
    c.Ellipse({168, 236}, 66, 30, Rgba{160, 192, 222}, 0, false);
    // The name's field holds 18 of the widest letter, centred on x 165.
    c.RoundRect(23, 302, 284, 36, 10, Rgba{20, 30, 46}, 0, false);
    // The family, career, needs and tastes panels under their labels.
    // The family's panel ends left of the age sort button, which stands on the wallpaper as
    // the other two do, well clear of the panels on the right.
    Plate(c, 12, 408, 268, 280, 16, kPanel, kPanelRim, 4);
    Plate(c, 408, 18, 604, 216, 16, kPanel, kPanelRim, 4);
    Plate(c, 408, 260, 604, 216, 16, kPanel, kPanelRim, 4);
    // The tastes' panel reaches down over the skirting, so that its last row has room.
    Plate(c, 408, 564, 604, 160, 16, kPanel, kPanelRim, 4);
    // The meters' tracks: the bars fill them from the left.
    for (int y : {188, 272, 323, 374, 427}) Well(c, 615, y - 2, 294, 37, 8, Rgba{16, 22, 32});
    // Sort buttons at the three spots the page answers to, each with what it sorts by.
    SortBadge(c, 290, 527, 0, "By age", Rgba{60, 44, 30});
    SortBadge(c, 516, 527, 1, "By order", Rgba{60, 44, 30});
    SortBadge(c, 740, 527, 2, "By health", Rgba{60, 44, 30});
}

// --- the store and the goals ----------------------------------------------------------------------------------------

void StoreBoard(Canvas& c) {
    const int w = c.Width();
    WoodPlanks(c, 0, 0, w, c.Height(), Rgba{128, 88, 56}, 48, true);
    // An awning over the shop, the title's sign under it.
    for (int i = 0; i < w / 64 + 1; ++i) {
        const Rgba stripe = i % 2 ? Rgba{246, 240, 226} : Rgba{196, 66, 56};
        c.Rect(i * 64, 0, 64, 22, stripe);
        c.Ellipse({i * 64 + 32.f, 22}, 32, 10, stripe, 0, false);
    }
    Plate(c, 232, 26, 560, 48, 12, Rgba{60, 40, 28}, Rgba{200, 160, 90}, 3);
    // The list's ground: a plain back wall behind the shelves.
    c.RoundRect(34, 82, 956, 690, 8, Rgba{70, 48, 32}, 0, false);
    c.RoundRect(38, 85, 948, 690, 6, Rgba{84, 60, 42}, 0, false);
}

void StoreRow(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    // The card and its shelf lip.
    c.RoundRect(0, 0, w, h, 10, kCardRim, 0, false);
    c.RoundRect(1.5f, 1.5f, w - 3, h - 3, 9, kCard, 0, false);
    c.RoundRect(0, h - 9, w, 9, 3, Rgba{176, 126, 80}, 1.0f, false);
    c.Rect(4, h - 9, w - 8, 2, Rgba{206, 156, 104});
    // The picture's well: the whole rectangle the store fits an item's picture into, so
    // that a picture filling it stands inside the well and not on the shelf's lip.
    Well(c, 2, 5, 142, 103, 8, Rgba{244, 236, 216});
}

void ScrollShade(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y) {
        const uint8_t a = static_cast<uint8_t>(150 * std::pow(1.0f - y / static_cast<float>(c.Height()), 2.0f));
        for (int x = 0; x < c.Width(); ++x) {
            const float edge = std::min({1.0f, x / 24.0f, (c.Width() - 1 - x) / 24.0f});
            c.Set(x, y, Rgba{20, 12, 6, static_cast<uint8_t>(a * edge)});
        }
    }
}

void GoalCard(Canvas& c, bool done) {
    const int w = c.Width(), h = c.Height();
    const Rgba face = done ? Rgba{30, 78, 50} : Rgba{30, 58, 78};
    c.RoundRect(0, 0, w, h, 10, done ? Rgba{110, 170, 120} : kCardRim, 0, false);
    c.RoundRect(1.5f, 1.5f, w - 3, h - 3, 9, face, 0, false);
    // A medal at the left, gold once reached, pewter before, hanging from its ribbon's
    // clasp: all of it on the card's face, in the card's upper half (at the list's end the
    // last card's lower left corner lies under the Done plate).
    const Rgba medal = done ? kGold : Rgba{150, 160, 172};
    const Rgba ribbon = done ? Rgba{190, 60, 60} : Rgba{90, 100, 120};
    c.Polygon({{20.5f, 9}, {26.5f, 9}, {32.5f, 19}, {27.5f, 19}}, Shade(ribbon, 0.8f), 1.0f);
    c.Polygon({{39.5f, 9}, {33.5f, 9}, {27.5f, 19}, {32.5f, 19}}, ribbon, 1.0f);
    c.RoundRect(19, 5.5f, 22, 4, 1.5f, Shade(medal, 0.9f), 1.0f);
    c.Ellipse({30, 24.8f}, 9, 9, medal, 1.2f);
    Star(c, 30, 24.8f, 6, Shade(medal, done ? 1.2f : 0.85f), 0.8f);
    if (done) {
        c.Line({848, 31}, {864, 46}, 6, Rgba{150, 230, 150});
        c.Line({864, 46}, {900, 14}, 6, Rgba{150, 230, 150});
    }
}

void ProgressWell(Canvas& c) {
    c.RoundRect(0, 0, c.Width(), c.Height(), 6, Rgba{140, 150, 160}, 0, false);
    c.RoundRect(1, 1, c.Width() - 2, c.Height() - 2, 5, Rgba{20, 26, 34}, 0, false);
}

// --- the family tree -------------------------------------------------------------------------------------------------

void FamilyBoard(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    WoodPlanks(c, 0, 0, w, h, Rgba{92, 62, 40}, 56, true);
    // Green felt inside a frame; the list's rows stand on it, from the felt's top edge
    // (y 176), where they are cut as they scroll, down to the window's foot, where the list
    // ends: the board runs off the window there, so no row is drawn over its edge.
    c.RoundRect(70, 168, 900, 640, 10, Rgba{54, 36, 24}, 0, false);
    c.RoundRect(78, 176, 884, 640, 8, Rgba{34, 70, 56}, 0, false);
    // Two trees beside the title, the family's, in leaf: the title and its plate stand
    // centred on x 499, where the page writes its two lines.
    constexpr float kTitleX = 499;
    for (float x : {kTitleX - 262, kTitleX + 262}) {
        c.RoundRect(x - 7, 70, 14, 70, 4, Rgba{110, 76, 48}, 1.2f);
        c.Line({x, 100}, {x - 28, 78}, 6, Rgba{110, 76, 48});
        c.Line({x, 96}, {x + 26, 74}, 6, Rgba{110, 76, 48});
        c.Ellipse({x - 30, 66}, 30, 22, Rgba{70, 128, 66}, 1.2f);
        c.Ellipse({x + 30, 62}, 30, 22, Rgba{80, 140, 72}, 1.2f);
        c.Ellipse({x, 44}, 38, 28, Rgba{90, 152, 78}, 1.2f);
    }
    c.Rect(0, 140, w, 8, Rgba{70, 48, 32});
    // The title's plate.
    Plate(c, kTitleX - 152, 30, 304, 72, 14, Rgba{56, 38, 26}, Rgba{212, 170, 96}, 3);
    c.Ellipse({kTitleX - 136, 66}, 5, 5, kGold, 0.8f);
    c.Ellipse({kTitleX + 136, 66}, 5, 5, kGold, 0.8f);
}

// A frame round the window the tree shows a portrait through: the window painted exactly,
// row by row, in a backdrop darker at its foot, and a gilded rim `rim` pixels wide round
// it, its outer edge smoothed, with a soft shadow below and right. The portrait is clipped
// to the window, so that where it is cut the rim begins.
void WindowFrame(Canvas& c, const treeportrait::Window& w, float rim, Rgba backdrop, Vec shadow) {
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(c.Height()), {0, 0});
    int top = c.Height(), bottom = 0;
    for (int y = 0; y < c.Height(); ++y)
        if (treeportrait::SpanInFrame(w, y, &spans[static_cast<size_t>(y)].first, &spans[static_cast<size_t>(y)].second)) {
            top = std::min(top, y);
            bottom = y + 1;
        }
    // From a pixel's middle to the nearest pixel of the window (0 inside it).
    const auto distance = [&](float x, float y) {
        float best = 1e9f;
        for (int r = top; r < bottom; ++r) {
            const auto [from, to] = spans[static_cast<size_t>(r)];
            const float dx = x < from ? from - x : x > to - 1 ? x - (to - 1) : 0.0f;
            best = std::min(best, std::hypot(dx, y - r));
        }
        return best;
    };
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Blend(x, y, Rgba{0, 0, 0, 70}, rim + 0.5f - distance(x - shadow.x, y - shadow.y));
    const int foot = top + (bottom - top) * 3 / 5;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float d = distance(static_cast<float>(x), static_cast<float>(y));
            if (d == 0.0f) c.Set(x, y, y < foot ? backdrop : Shade(backdrop, 0.9f));
            else if (d <= 1.5f) c.Set(x, y, Rgba{120, 84, 36});
            else if (d <= rim - 1.5f) c.Set(x, y, Rgba{228, 186, 96});
            else c.Blend(x, y, Rgba{176, 128, 56}, rim + 0.5f - d);
        }
}

void ParentFrame(Canvas& c) { WindowFrame(c, treeportrait::kParent, 5, Rgba{150, 190, 220}, {2, 1}); }

// The child's name stands on the felt below the window, as the parents' do beside theirs:
// a plate of the frame's width would be narrower than many names.
void ChildFrame(Canvas& c) { WindowFrame(c, treeportrait::kChild, 4, Rgba{84, 112, 150}, {2, 2}); }

void TreeKnob(Canvas& c, int part) {
    const int w = c.Width(), h = c.Height();
    const Rgba wood{196, 150, 96};
    if (part == 1) {
        c.Rect(0, 0, w, h, Rgba{0, 0, 0, 0});
        c.Rect(6, 0, w - 12, h, wood);
        c.Rect(6, 0, 2, h, Shade(wood, 1.2f));
        c.Rect(w - 8, 0, 2, h, Shade(wood, 0.7f));
        return;
    }
    const float y = part == 0 ? 0.0f : -static_cast<float>(h);
    c.RoundRect(6, y, w - 12, 2.0f * h, 8, wood, 1.2f, true);
}

void TreeTrack(Canvas& c) {
    c.RoundRect(4, 0, c.Width() - 8, c.Height(), (c.Width() - 8) / 2.0f, Rgba{40, 28, 20}, 0, false);
    c.RoundRect(6, 2, c.Width() - 12, c.Height() - 4, (c.Width() - 12) / 2.0f, Rgba{64, 46, 32}, 0, false);
}

// --- the house screen ----------------------------------------------------------------------------------------------

// The house's bottom bar (part 0), and the two pieces of it that only a selection shows:
// the portrait's frame (part 1) and the name's field (part 2).
constexpr Rgba kHudField{252, 248, 236}, kHudRim{206, 178, 140}, kPortraitFrame{60, 44, 34};

void Hud(Canvas& c, int part) {
    // The name's field holds the name line, a comma's tail included, and runs in under the
    // portrait's frame; the frame stands round the blue the game fills (3..47 of it). The
    // longest line it holds whole ("Maximiliana Rose, 26", 179 pixels from x 56) ends some
    // pixels short of its rim; Action's field, beside it, begins where it ends.
    if (part == 1) {
        c.RoundRect(0, 0, 51, 62, 8, kPortraitFrame, 0, false);
        return;
    }
    if (part == 2) {
        Plate(c, 0, 0, 198, 27, 8, kHudField, kHudRim, 0);
        return;
    }
    // Picture rows 0..29 are the dark band of the status line; the tray keeps the left
    // corner, so it stays clear there.
    const int w = c.Width(), h = c.Height();
    const Rgba band{82, 56, 38};
    c.RoundRect(72, 0, w - 72 + 20, 40, 14, band, 1.5f, false);
    c.Rect(88, 1, w - 88, 28, band);
    c.Rect(88, 1, w - 88, 2, Rgba{120, 84, 56});
    c.RoundRect(0, 29, w, h - 29 + 20, 12, Rgba{150, 104, 66}, 1.5f, false);
    c.RoundRect(3, 32, w - 6, h - 32, 10, Rgba{246, 236, 212}, 0, false);
    // A wooden lip over the buttons, ending under the end of Status's field, short of the
    // balance's corner.
    c.Rect(3, 102, 808, 2, Rgba{220, 200, 170});
    // Action and status: light fields with a fine rim, each leaving its words some room.
    // The corner left of Action's field is plain: the portrait's frame and the name's field
    // come with a selection, and while nobody is selected the "Touch to select..." plate
    // lies there alone. The job lies on the bar's plain ground, and so does the balance,
    // which ends 1 pixel left of x 1015, 6 short of the bar's rim: a field round it would
    // run into the rim.
    Plate(c, 242, 30, 302, 56, 10, kHudField, kHudRim, 0);
    Plate(c, 587, 30, 224, 56, 10, kHudField, kHudRim, 0);
    // The coins beside the Bank sign, which stands over the bar at (831, 28).
    for (int i = 0; i < 4; ++i) c.Ellipse({850, 65.0f - i * 7}, 15, 6, kGold, 1.2f);
    c.Ellipse({850, 41}, 15, 6, Shade(kGold, 1.15f), 1.2f);
}

void ToolTray(Canvas& c) {
    // A shelf down the left edge with one cup per slot (centres at 48 + 73 i).
    const int w = c.Width(), h = c.Height();
    c.RoundRect(-20, 0, w + 20, h, 14, Rgba{110, 74, 46}, 1.5f, false);
    c.RoundRect(-20, 3, w + 16, h - 6, 12, Rgba{150, 104, 66}, 0, false);
    for (int i = 0; i < 9; ++i) {
        const float cy = 48 + 73.0f * i;
        c.Ellipse({36, cy + 2}, 31, 31, Rgba{90, 60, 38}, 0, false);
        c.Ellipse({36, cy}, 30, 30, Rgba{236, 220, 190}, 0, false);
        c.Ellipse({36, cy + 3}, 27, 26, Rgba{246, 236, 214}, 0, false);
        if (i == 0 || i == 1) c.Ellipse({36, cy}, 30, 30, Rgba{250, 200, 90, 60}, 0, false);
    }
}

// While nobody is selected the plate lies on the bar's plain corner, from picture row 2,
// keeping 2 clear columns from the bar's rim on its left and 3 from Action's field on its
// right (its shadow included).
void TouchPlate(Canvas& c) { Plate(c, 1, 2, c.Width() - 6, c.Height() - 5, 12, Rgba{32, 60, 96}, Rgba{150, 180, 220}, 2); }

// A typing field on a dialog's slate: a deeper box with a light rim, so that the field
// reads as a place to write before anything is written in it.
void FieldBox(Canvas& c) { Plate(c, 0, 0, c.Width(), c.Height(), 6, Rgba{20, 30, 46}, Rgba{140, 168, 204}, 0); }

void BankButton(Canvas& c, int frame, int width) {
    // The sign the game writes "Bank" on: the button's label stands in the picture's middle,
    // offset (20, -21) on the bar (36B) and (20, -16) in the store (32B), so the sign is
    // centred on x 110 and holds both labels' capitals (rows 19..32 and 25..38) 4 rows or
    // more inside its board. The clear rows above it are what lower both: in the store (at
    // y 676) the sign then starts 3 rows under the price coin of the row the list shows
    // there at rest (its last row at 686), and on the bar it stands level with the coins
    // drawn beside it.
    const float dx = frame * static_cast<float>(width);
    const float top = 13;
    const Rgba board = frame == 1 ? Rgba{36, 104, 70} : (frame == 2 ? Rgba{20, 66, 44} : Rgba{28, 86, 58});
    c.RoundRect(dx + 40, top, 140, 32, 12, Rgba{200, 170, 96}, 0, false);
    c.RoundRect(dx + 42, top + 2, 136, 28, 11, board, 0, false);
}

// The store's balance ends 1 pixel left of its picture's x 177: the plate runs on past it to
// the screen's edge, its corners rounded little enough to leave the last digit room.
void MoneyPlate(Canvas& c) { Plate(c, 1, 1, c.Width() - 3, c.Height() - 3, 6, Rgba{30, 44, 62}, Rgba{200, 170, 96}, 1.5f); }

void ButtonPlate(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.RoundRect(-20, 0, w + 20, h + 20, 16, Rgba{110, 74, 46}, 1.5f, false);
    c.RoundRect(-20, 3, w + 17, h + 20, 14, Rgba{150, 104, 66}, 0, false);
    c.Rect(0, 6, w - 6, 2, Rgba{180, 132, 86});
}

void DecorTab(Canvas& c) {
    // The strip's lower lip, and the handle the player presses (285..580, 20..52).
    const int w = c.Width();
    c.RoundRect(0, 0, w, 16, 4, Rgba{110, 74, 46}, 1.2f, false);
    c.Rect(0, 0, w, 12, Rgba{150, 104, 66});
    c.RoundRect(285, 4, 295, 50, 14, Rgba{70, 40, 96}, 1.5f, false);
    c.RoundRect(289, 8, 287, 42, 12, Rgba{92, 56, 126}, 0, false);
    for (int side = 0; side < 2; ++side) {
        const float x = side ? 560.0f : 305.0f;
        c.Polygon({{x - 7, 34}, {x + 7, 34}, {x, 26 + side * 0.0f}}, Rgba{200, 180, 230}, 0, false);
    }
}

void StorageCube(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Rect(0, 0, w, h, Rgba{150, 104, 66});
    c.RoundRect(6, 6, w - 12, h - 12, 8, Rgba{96, 64, 42}, 0, false);
    c.RoundRect(8, 9, w - 16, h - 16, 7, Rgba{224, 206, 176}, 0, false);
    c.Rect(0, 0, 2, h, Rgba{110, 74, 46});
}

void UpgradeBadge(Canvas& c, int frame) {
    const float dx = frame * 90.0f, cx = dx + 45, cy = 45;
    const float lift = frame == 1 ? 1.12f : (frame == 2 ? 0.85f : 1.0f);
    std::vector<Vec> burst;
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * i / 24, r = i % 2 ? 36.0f : 43.0f;
        burst.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    c.Polygon(burst, Shade(Rgba{236, 150, 30}, lift), 1.5f);
    c.Ellipse({cx, cy}, 31, 31, Shade(Rgba{40, 120, 90}, lift), 1.2f, false);
    c.Polygon({{cx, cy - 26}, {cx + 18, cy - 6}, {cx + 8, cy - 6}, {cx + 8, cy + 10}, {cx - 8, cy + 10}, {cx - 8, cy - 6},
               {cx - 18, cy - 6}},
              kWhite, 1.0f);
    c.Polygon({{cx, cy + 14}, {cx + 14, cy + 24}, {cx - 14, cy + 24}}, Rgba{250, 220, 120}, 0.8f);
}

}  // namespace

bool PaintPagePicture(Canvas& c, const CensusRow& row, int frames) {
    switch (row.painter) {
        case Painter::Splash: Splash(c); return true;
        case Painter::TitleScreen: TitleScreen(c); return true;
        case Painter::NameBanner: NameBanner(c); return true;
        case Painter::Logo: LogoBadge(c, c.Width(), c.Height(), row.arg == 1); return true;
        case Painter::LoadingScreen: LoadingScreen(c); return true;
        case Painter::StoryHill: StoryHill(c); return true;
        case Painter::StoryHouse: StoryHouse(c); return true;
        case Painter::LifeEvent: LifeEvent(c, row.arg); return true;
        case Painter::Certificate: Certificate(c); return true;
        case Painter::Proposal: Proposal(c); return true;
        case Painter::VillagerPage: VillagerPage(c); return true;
        case Painter::StoreBoard: StoreBoard(c); return true;
        case Painter::StoreRow: StoreRow(c); return true;
        case Painter::ScrollShade: ScrollShade(c); return true;
        case Painter::GoalCard: GoalCard(c, row.arg == 1); return true;
        case Painter::ProgressWell: ProgressWell(c); return true;
        case Painter::FamilyBoard: FamilyBoard(c); return true;
        case Painter::ParentFrame: ParentFrame(c); return true;
        case Painter::ChildFrame: ChildFrame(c); return true;
        case Painter::TreeKnob: TreeKnob(c, row.arg); return true;
        case Painter::TreeTrack: TreeTrack(c); return true;
        case Painter::Hud: Hud(c, row.arg); return true;
        case Painter::ToolTray: ToolTray(c); return true;
        case Painter::TouchPlate: TouchPlate(c); return true;
        case Painter::FieldBox: FieldBox(c); return true;
        case Painter::BankButton:
            for (int f = 0; f < frames; ++f) {
                c.Clip(f * row.w, 0, row.w, row.h);
                BankButton(c, f, row.w);
            }
            c.ResetClip();
            return true;
        case Painter::MoneyPlate: MoneyPlate(c); return true;
        case Painter::ButtonPlate: ButtonPlate(c); return true;
        case Painter::DecorTab: DecorTab(c); return true;
        case Painter::StorageCube: StorageCube(c); return true;
        case Painter::UpgradeBadge:
            for (int f = 0; f < frames; ++f) {
                c.Clip(f * row.w, 0, row.w, row.h);
                UpgradeBadge(c, f);
            }
            c.ResetClip();
            return true;
        default: return false;
    }
}

}  // namespace artgen
