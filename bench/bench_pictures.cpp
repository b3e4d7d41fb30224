// Decoding the game's pictures into the display's layout, ours against SDL_image followed
// by the display's conversion (what the game did before it decoded straight into the
// display layout), in one run. Files are read into memory first: only decoding and
// conversion are timed. The ratios ours / SDL_image are printed at the end: below 1.0
// means ours is faster.
//
//   MenuPictures  every picture the main menu draws, once each (its background, its four
//                 button sheets and the hand cursor)
//   LoadingScreen the loading screen's background, bar, logo and meter pieces
//   SheetOneLook  one look of a villager body sheet: ours decodes the look's row of cells,
//                 SDL_image the whole sheet it must be cut from
//   AllPictures   every picture of the game's images folder, once each
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "engine/kivPictureDecoder.h"
#include "engine/kivSurface.h"

namespace {

struct Picture {
    std::string file;
    bool hasAlpha = false;
    std::vector<uint8_t> bytes;
};

// The main menu's pictures (theMenuScene: kh2_boxshot.jpg behind the buttons, drawn with
// the hand cursor) and the loading screen's (theLoadingScene and its meter).
const char* const kMenuFiles[] = {"kh2_boxshot.jpg",    "btn_orange-big.png", "btn_greenlong.png",
                                  "btn_orange.png",     "btn_blue.png",       "hand_open.png"};
const char* const kLoadingFiles[] = {"loading.jpg",        "LoadSceneBarBG.png", "kivLogo.png",
                                     "VD_progressbar-blue.jpg", "VD_line-blue.jpg", "VD_fade-02.png"};
// A body sheet has a row of cells per look; the third look is decoded.
constexpr const char* kSheet = "male_bodies00.png";
constexpr int kSheetLooks = 50;
constexpr int kSheetLook = 2;

bool OpenDisplay() {
    static const bool open = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        return SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE) != nullptr;
    }();
    return open;
}

Picture Read(const std::string& file) {
    Picture p;
    p.file = file;
    p.hasAlpha = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
    std::ifstream in(std::string(KIV_GAMEDATA_DIR) + "/images/" + file, std::ios::binary);
    p.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (p.bytes.empty()) {
        std::fprintf(stderr, "missing picture %s (build the game data first)\n", file.c_str());
        std::exit(1);
    }
    return p;
}

// Every picture file of the images folder and its subfolders, in a fixed order.
std::vector<Picture> ReadEveryPicture() {
    const std::filesystem::path root = std::filesystem::path(KIV_GAMEDATA_DIR) / "images";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg"))
            names.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    std::sort(names.begin(), names.end());
    std::vector<Picture> out;
    for (const std::string& n : names) out.push_back(Read(n));
    return out;
}

template <size_t N>
std::vector<Picture> ReadAll(const char* const (&files)[N]) {
    std::vector<Picture> out;
    for (const char* f : files) out.push_back(Read(f));
    return out;
}

// What the game did before: SDL_image's decode, then the display's conversion.
SDL_Surface* DecodeWithSdlImage(const Picture& p) {
    SDL_RWops* rw = SDL_RWFromConstMem(p.bytes.data(), static_cast<int>(p.bytes.size()));
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) std::abort();
    SDL_Surface* shown = p.hasAlpha ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return shown;
}

void DecodeOurs(const Picture& p, const std::vector<kivRowRun>& runs = {kivRowRun{}}) {
    std::vector<kivDecodedPicture> rows =
        kivPictureDecoder::Decode(p.bytes.data(), p.bytes.size(), p.hasAlpha, kivPixelLayout::ForDisplay(p.hasAlpha), runs);
    if (!rows[0].converted || !rows[0].surface) std::abort();
    benchmark::DoNotOptimize(rows[0].surface->pixels);
}

void SdlImageAll(benchmark::State& state, const std::vector<Picture>& pictures) {
    for (auto _ : state)
        for (const Picture& p : pictures) SDL_FreeSurface(DecodeWithSdlImage(p));
}

void OursAll(benchmark::State& state, const std::vector<Picture>& pictures) {
    for (auto _ : state)
        for (const Picture& p : pictures) DecodeOurs(p);
}

// One pass over every picture of a screen per iteration; the files are read once.
template <const auto& kFiles, void (*kDecodeAll)(benchmark::State&, const std::vector<Picture>&)>
void ScreenPictures(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    static const std::vector<Picture> pictures = ReadAll(kFiles);
    kDecodeAll(state, pictures);
}

void Ours_MenuPictures(benchmark::State& state) { ScreenPictures<kMenuFiles, OursAll>(state); }
void Sdl_MenuPictures(benchmark::State& state) { ScreenPictures<kMenuFiles, SdlImageAll>(state); }
void Ours_LoadingScreen(benchmark::State& state) { ScreenPictures<kLoadingFiles, OursAll>(state); }
void Sdl_LoadingScreen(benchmark::State& state) { ScreenPictures<kLoadingFiles, SdlImageAll>(state); }

void Ours_AllPictures(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    static const std::vector<Picture> pictures = ReadEveryPicture();
    OursAll(state, pictures);
}
void Sdl_AllPictures(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    static const std::vector<Picture> pictures = ReadEveryPicture();
    SdlImageAll(state, pictures);
}

void Ours_SheetOneLook(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    static const Picture sheet = Read(kSheet);
    int width = 0, height = 0;
    if (!kivPictureDecoder::ReadAnnouncedSize(std::string(KIV_GAMEDATA_DIR) + "/images/" + kSheet, &width, &height))
        return state.SkipWithError("sheet header");
    const int rowHeight = height / kSheetLooks;
    for (auto _ : state) DecodeOurs(sheet, {kivRowRun{kSheetLook * rowHeight, rowHeight}});
}
void Sdl_SheetOneLook(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    static const Picture sheet = Read(kSheet);
    for (auto _ : state) SDL_FreeSurface(DecodeWithSdlImage(sheet));
}

BENCHMARK(Ours_MenuPictures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Sdl_MenuPictures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Ours_LoadingScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Sdl_LoadingScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Ours_SheetOneLook)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Sdl_SheetOneLook)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Ours_AllPictures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Sdl_AllPictures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    kivbench::RatioReporter reporter("ratio ours / SDL_image + display conversion, CPU time (below 1.0: ours is faster)",
                                     kivbench::RatioReporter::Time::Cpu, 8, 4);
    return kivbench::RunWithRatios(argc, argv, reporter);
}
