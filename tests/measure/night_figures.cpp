// How well villagers read in the yard at night, away from the lamps, measured on the frames
// the game draws: each figure is cut into 6 x 6 boxes, and a box whose brightness varies by
// less than 20 over its pixels is flat, a patch of one tone the eye slides over. Each figure
// is drawn by day and at night in the same place, pose and look. Brightness is taken two
// ways: as lightness (luma, 0.299 R + 0.587 G + 0.114 B) and as the value of the
// hue-saturation-brightness model (the largest of R, G and B), under the night's blue veil
// nearly the blue alone.
//
//   kiv_night_figures [CROP FOLDER]
//
// prints, per look and facing, the boxes on the figure and how many are flat by day and at
// night in both measures, then the totals. With a folder it writes there, per figure, the
// same crop of both frames (day-LOOK-FACING.bmp, night-LOOK-FACING.bmp) and the night crop
// with the boxes flat in either measure marked (boxes-LOOK-FACING.bmp).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/kivClock.h"
#include "engine/kivScreen.h"
#include "screens/theMainScene.h"
#include "tests/support/PlayedHouse.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CWeather.h"

namespace {

using namespace playedhouse;

constexpr int kBox = 6;
constexpr int kFlatRange = 20;
// Where the figure stands on the screen, clear of the HUD and the pointer.
constexpr int kScreenX = 420, kScreenY = 380;
// Lawn in the yard, away from the lamps' light; the first one the night leaves dark is used.
constexpr WorldPoint kLawn[] = {{431, 292}, {556, 260}, {326, 255}, {576, 431}, {700, 380}};
// Grown-ups of both sexes, their looks spread over the sheets' rows and their colours.
struct Sitter {
    int gender, look;
};
constexpr Sitter kSitters[] = {{0, 0}, {0, 9}, {0, 17}, {0, 30}, {0, 44}, {1, 2}, {1, 13}, {1, 21}, {1, 36}, {1, 47}};

struct Frame {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0x00RRGGBB
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Draws one frame of the house and keeps what the screen shows.
Frame Draw(House& house, theMainScene* scene) {
    scene->Render();
    house.screen->EndFrame();
    SDL_Surface* s = house.screen->GetSurface();
    Frame f;
    f.w = s->w;
    f.h = s->h;
    f.px.resize(static_cast<size_t>(f.w) * f.h);
    SDL_LockSurface(s);
    for (int y = 0; y < f.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < f.w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], s->format, &r, &g, &b);
            f.px[static_cast<size_t>(y) * f.w + x] = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
        }
    }
    SDL_UnlockSurface(s);
    return f;
}

enum Measure { kLightness, kValue, kMeasures };
constexpr const char* kMeasureNames[kMeasures] = {"lightness", "brightness (value)"};

int Brightness(uint32_t c, int measure) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (measure == kValue) return std::max({r, g, b});
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

struct Rect {
    int left, top, right, bottom;
};

// The pixels that differ with the figure and without it, and the box round them.
std::vector<bool> FigureMask(const Frame& with, const Frame& without, Rect* bounds) {
    std::vector<bool> mask(with.px.size(), false);
    *bounds = {with.w, with.h, 0, 0};
    for (int y = 0; y < with.h; ++y)
        for (int x = 0; x < with.w; ++x) {
            if (with.At(x, y) == without.At(x, y)) continue;
            mask[static_cast<size_t>(y) * with.w + x] = true;
            *bounds = {std::min(bounds->left, x), std::min(bounds->top, y), std::max(bounds->right, x + 1),
                       std::max(bounds->bottom, y + 1)};
        }
    return mask;
}

struct Box {
    int x, y;
    std::array<bool, kMeasures> flat;
};

// The figure's box cut into 6 x 6 boxes from its top left; a box counts when the figure
// covers a third of it or more.
std::vector<Box> Boxes(const Frame& f, const std::vector<bool>& mask, const Rect& r) {
    std::vector<Box> boxes;
    for (int by = r.top; by < r.bottom; by += kBox)
        for (int bx = r.left; bx < r.right; bx += kBox) {
            int covered = 0;
            std::array<int, kMeasures> lo{}, hi{};
            lo.fill(255);
            for (int y = by; y < by + kBox; ++y)
                for (int x = bx; x < bx + kBox; ++x) {
                    covered += mask[static_cast<size_t>(y) * f.w + x];
                    for (int m = 0; m < kMeasures; ++m) {
                        const int v = Brightness(f.At(x, y), m);
                        lo[m] = std::min(lo[m], v);
                        hi[m] = std::max(hi[m], v);
                    }
                }
            if (covered * 3 < kBox * kBox) continue;
            Box box{bx, by, {}};
            for (int m = 0; m < kMeasures; ++m) box.flat[m] = hi[m] - lo[m] < kFlatRange;
            boxes.push_back(box);
        }
    return boxes;
}

int Flat(const std::vector<Box>& boxes, int measure) {
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.flat[measure]; }));
}

// True when the night over the figure is the veil alone: no lamp lights it.
bool OnlyTheVeil(const Frame& day, const Frame& night, const std::vector<bool>& mask, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!mask[static_cast<size_t>(y) * day.w + x]) continue;
            if (Brightness(night.At(x, y), kLightness) > Brightness(day.At(x, y), kLightness) * 2 / 5 + 16) return false;
        }
    return true;
}

// The crop of a frame round the figure, with the boxes flat in either measure outlined in
// red when `marked` is given.
void SaveCrop(const Frame& f, const Rect& r, const std::vector<Box>* marked, const std::string& file) {
    const int margin = 8;
    const int left = std::max(r.left - margin, 0), top = std::max(r.top - margin, 0);
    const int w = std::min(r.right + margin, f.w) - left, h = std::min(r.bottom + margin, f.h) - top;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = f.At(left + x, top + y);
    for (const Box& b : marked ? *marked : std::vector<Box>{}) {
        if (!b.flat[kLightness] && !b.flat[kValue]) continue;
        for (int i = 0; i < kBox; ++i)
            for (const auto& [x, y] : {std::pair{b.x + i, b.y}, {b.x + i, b.y + kBox - 1}, {b.x, b.y + i}, {b.x + kBox - 1, b.y + i}})
                if (x - left >= 0 && y - top >= 0 && x - left < w && y - top < h) px[static_cast<size_t>(y - top) * w + x - left] = 0xE02020;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(px.data(), w, h, 32, w * 4, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!s || SDL_SaveBMP(s, file.c_str()) != 0) std::fprintf(stderr, "kiv_night_figures: cannot write %s\n", file.c_str());
    if (s) SDL_FreeSurface(s);
}

struct Scene {
    House& house;
    theMainScene* main;
    CVillager* v;
};

// The villager in mid-stride at a lawn point, the view holding it at the same screen place.
void Stand(Scene& s, WorldPoint at, int facing) {
    s.v->SetFeetPos(at.x, at.y);
    s.v->facing = facing;
    s.v->headDirection = facing;
    s.v->bodyPose = 2;
    g_Camera.CenterOn(at.x - kScreenX + 512, at.y - kScreenY + 384, false);
}

struct Shot {
    Frame day, night;
    std::vector<bool> mask;
    Rect bounds{};
};

Shot Take(Scene& s, WorldPoint at, int facing) {
    Shot shot;
    Stand(s, at, facing);
    kivClock::SetFake(kNoonPacific);
    shot.day = Draw(s.house, s.main);
    kivClock::SetFake(kNightPacific);
    shot.night = Draw(s.house, s.main);
    // The figure alone is what differs from the lawn without it. Its shadow on the grass is
    // left out: a villager sunk by a pixel casts none (and is drawn a pixel lower, which
    // feet a pixel higher make up for).
    s.v->SetFeetPos(at.x, at.y - 1);
    s.v->verticalOffset = -1;
    kivClock::SetFake(kNoonPacific);
    const Frame alone = Draw(s.house, s.main);
    s.v->verticalOffset = 0;
    s.v->SetFeetPos(at.x + 600, at.y + 600);  // far off; the view stays
    const Frame empty = Draw(s.house, s.main);
    shot.mask = FigureMask(alone, empty, &shot.bounds);
    return shot;
}

// Flat boxes over all figures, and the fewest and most of one figure.
struct Tally {
    int flat = 0, least = 1 << 20, most = 0;
    void Add(int n) {
        flat += n;
        least = std::min(least, n);
        most = std::max(most, n);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "";
    House& house = Game(KIV_GAMEDATA_DIR);
    EmptyHouse(kNightPacific);
    g_Weather.SetWeather(0, 0);
    theMainScene* main = theMainScene::GetInstance();
    ShowTheHouse(main);
    SDL_WarpMouse(1000, 100);
    CVillager* v = g_VillagerManager.GetHouseholdMember(0);
    if (!v) {
        std::fprintf(stderr, "kiv_night_figures: no villager\n");
        return 1;
    }
    v->identity.age = 400;
    Scene scene{house, main, v};
    WorldPoint lawn{-1, -1};
    for (const WorldPoint& at : kLawn) {
        const Shot probe = Take(scene, at, 1);
        if (probe.bounds.left < probe.bounds.right && OnlyTheVeil(probe.day, probe.night, probe.mask, probe.bounds)) {
            lawn = at;
            break;
        }
    }
    if (lawn.x < 0) {
        std::fprintf(stderr, "kiv_night_figures: every lawn point is lit or out of view\n");
        return 1;
    }
    std::printf("lawn (%d, %d); a box is flat when its brightness varies by less than %d\n", lawn.x, lawn.y, kFlatRange);
    std::printf("%-5s %-6s %5s   %-15s   %-15s\n", "look", "facing", "boxes", "lightness flat", "value flat");
    std::printf("%-5s %-6s %5s   %-7s %-7s   %-7s %-7s\n", "", "", "", "day", "night", "day", "night");
    int boxes = 0, figures = 0;
    std::array<Tally, kMeasures> day, night;
    for (const Sitter& sitter : kSitters) {
        v->identity.gender = sitter.gender;
        v->identity.bodyLook = sitter.look;
        v->identity.headLook = sitter.look;
        for (int facing = 0; facing < 4; ++facing) {
            const Shot shot = Take(scene, lawn, facing);
            const std::vector<Box> d = Boxes(shot.day, shot.mask, shot.bounds), n = Boxes(shot.night, shot.mask, shot.bounds);
            const std::string name = std::string(sitter.gender ? "f" : "m") + std::to_string(sitter.look);
            std::printf("%-5s %-6d %5zu   %-7d %-7d   %-7d %-7d\n", name.c_str(), facing, n.size(), Flat(d, kLightness),
                        Flat(n, kLightness), Flat(d, kValue), Flat(n, kValue));
            boxes += static_cast<int>(n.size());
            ++figures;
            for (int m = 0; m < kMeasures; ++m) {
                day[m].Add(Flat(d, m));
                night[m].Add(Flat(n, m));
            }
            if (!folder.empty()) {
                const std::string tail = name + "-" + std::to_string(facing) + ".bmp";
                SaveCrop(shot.day, shot.bounds, nullptr, folder + "/day-" + tail);
                SaveCrop(shot.night, shot.bounds, nullptr, folder + "/night-" + tail);
                SaveCrop(shot.night, shot.bounds, &n, folder + "/boxes-" + tail);
            }
        }
    }
    std::printf("%d figures, %d boxes (%.1f a figure)\n", figures, boxes, static_cast<double>(boxes) / figures);
    for (int m = 0; m < kMeasures; ++m)
        std::printf("%s: flat by day %d (%.0f %%, %d..%d a figure), at night %d (%.0f %%, %d..%d a figure)\n",
                    kMeasureNames[m], day[m].flat, 100.0 * day[m].flat / boxes, day[m].least, day[m].most, night[m].flat,
                    100.0 * night[m].flat / boxes, night[m].least, night[m].most);
    return 0;
}
