// How far villager figures reach past the box a press on them is tested against, measured
// on the figures the game draws from the generated sheets: every body pose 0..55 of both
// sexes, every look and head direction 0..11, children of every age, grown-ups and elders
// (tests/support/FigureReach.h says which and how).
//
//   kiv_pick_reach [CROP FOLDER]
//
// prints, per pose, the most pixels the body and the head reach past each side of the box
// (0 or less: inside by that much) and the figure that reaches furthest out. With a folder
// it writes there, per pose, a strip of five figures (man, woman, woman in a dress, boy,
// newborn girl) on the lawn, each with its pick box outlined just outside it
// (pose-NN.bmp).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/kivGameState.h"
#include "engine/kivScreen.h"
#include "tests/support/FigureReach.h"
#include "villagers/CAnimationLibrary.h"

using kivtest::FigureCase;
using kivtest::FigureReach;
using kivtest::Overhang;
using kivtest::PixelRect;

namespace {

// A head the animations show with the pose: its facing's, eyes closed for the lying ones.
int HeadFor(int pose) {
    if (pose == 54) return 11;
    if (pose == 55) return 9;
    const int facing = pose < 32 ? pose / 8 : CAnimationLibrary::GetPoseFacing(pose);
    constexpr int kHeads[] = {0, 1, 2, 3, 8, 1, 5, 2};
    return facing >= 0 && facing < 8 ? kHeads[facing] : 5;
}

void Frame(SDL_Surface* s, const PixelRect& r, Uint32 colour) {
    SDL_Rect edges[] = {{static_cast<Sint16>(r.left - 1), static_cast<Sint16>(r.top - 1), static_cast<Uint16>(r.right - r.left + 3), 1},
                        {static_cast<Sint16>(r.left - 1), static_cast<Sint16>(r.bottom + 1), static_cast<Uint16>(r.right - r.left + 3), 1},
                        {static_cast<Sint16>(r.left - 1), static_cast<Sint16>(r.top - 1), 1, static_cast<Uint16>(r.bottom - r.top + 3)},
                        {static_cast<Sint16>(r.right + 1), static_cast<Sint16>(r.top - 1), 1, static_cast<Uint16>(r.bottom - r.top + 3)}};
    for (SDL_Rect& e : edges) SDL_FillRect(s, &e, colour);
}

// Five figures in the pose side by side on the lawn, each pick box outlined.
void SaveStrip(FigureReach& reach, int pose, const std::string& file) {
    struct Who {
        int sex, age, look;
    };
    constexpr Who kWho[] = {{0, 400, 3}, {1, 400, 13}, {1, 400, 47}, {0, 186, 9}, {1, 0, 21}};
    constexpr int kPitch = 96, kWidth = 5 * kPitch, kHeight = 150, kFeetY = 110;
    SDL_Surface* s = kivScreen::GetInstance()->GetSurface();
    SDL_Rect strip{0, 0, kWidth, kHeight};
    SDL_FillRect(s, &strip, SDL_MapRGB(s->format, 92, 140, 72));
    PixelRect boxes[5];
    for (int i = 0; i < 5; ++i)
        boxes[i] = reach.Draw({kWho[i].sex, kWho[i].age, pose, kWho[i].look, HeadFor(pose)}, kPitch / 2 + i * kPitch, kFeetY).box;
    for (const PixelRect& b : boxes) Frame(s, b, SDL_MapRGB(s->format, 255, 236, 120));
    SDL_Surface* out = SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!out || SDL_BlitSurface(s, &strip, out, nullptr) != 0 || SDL_SaveBMP(out, file.c_str()) != 0)
        std::fprintf(stderr, "kiv_pick_reach: cannot write %s\n", file.c_str());
    if (out) SDL_FreeSurface(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "";
    SetExeFolderOverride(KIV_GAMEDATA_DIR);
    if (!kivScreen::Create(1024, 768, "pick reach", true, 32)) {
        std::fprintf(stderr, "kiv_pick_reach: no screen\n");
        return 1;
    }
    int worstOfAll = -1000;
    {
        FigureReach reach(KIV_GAMEDATA_DIR);
        if (!reach.Ready()) {
            std::fprintf(stderr, "kiv_pick_reach: no link points in %s\n", KIV_GAMEDATA_DIR);
            return 1;
        }
        std::printf("%-5s %-23s %-23s %s\n", "", "body", "head", "");
        std::printf("%-5s %5s %5s %5s %6s %5s %5s %5s %6s   %s\n", "pose", "left", "top", "right", "bottom", "left", "top",
                    "right", "bottom", "furthest out");
        for (int pose = 0; pose < FigureReach::kPoses; ++pose) {
            Overhang body = Overhang::Least(), head = Overhang::Least(), worst = Overhang::Least();
            FigureCase worstCase{};
            for (const FigureCase& c : FigureReach::Cases(pose)) {
                const kivtest::DrawnFigure f = reach.Measure(c);
                body.Widen(Overhang::Of(f.body, f.box));
                head.Widen(Overhang::Of(f.head, f.box));
                const Overhang whole = Overhang::Of(f.Whole(), f.box);
                if (whole.Worst() > worst.Worst()) worst = whole, worstCase = c;
            }
            worstOfAll = std::max(worstOfAll, worst.Worst());
            if (!folder.empty()) SaveStrip(reach, pose, folder + "/pose-" + (pose < 10 ? "0" : "") + std::to_string(pose) + ".bmp");
            std::printf("%-5d %5d %5d %5d %6d %5d %5d %5d %6d   %d at the %s (%s)\n", pose, body.left, body.top, body.right,
                        body.bottom, head.left, head.top, head.right, head.bottom, worst.Worst(), worst.WorstSide(),
                        kivtest::Describe(worstCase).c_str());
        }
    }
    std::printf("furthest out of all: %d\n", worstOfAll);
    kivScreen::DestroyInstance();
    return 0;
}
