// Feeds arbitrary bytes to the lsmap.dat loader. Whatever it accepts must be lamps of a
// known type, carried by a household member or free-standing, near the world, and must
// survive a save-and-load unchanged; a night frame with any camera origin draws safely.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/kivGameState.h"
#include "fuzz/FuzzSupport.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "world/CDayNightLight.h"

namespace {

// One small mask for every type (a missing picture's placeholder), so that no image
// files are read while fuzzing.
kivImageGrid* FixedMask(int32_t imageId) {
    static kivImageGrid* single = new kivImageGrid("fuzz-mask-missing.png", 1, 1);
    static kivImageGrid* directional = new kivImageGrid("fuzz-mask-missing.png", 10, 1);
    return imageId == 516 || imageId == 519 ? directional : single;
}

bool Same(const LightMapRecord& a, const LightMapRecord& b) {
    return a.type == b.type && a.x == b.x && a.y == b.y && a.attachment == b.attachment;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kivScreen* screen = kivScreen::Create(96, 64, "fuzz", true, 32);
    static CDayNightLight* light = [] {
        auto* l = new CDayNightLight();
        l->SetMaskSource(FixedMask);
        return l;
    }();
    const bool whole = light->LoadLightMapFromMemory(data, size);
    Check(!whole || size >= CDayNightLight::kFileBytes);

    const std::array<LightMapRecord, CDayNightLight::kSourceCount> loaded = light->GetLightMap();
    for (const LightMapRecord& r : loaded) {
        Check(r.type >= 0 && r.type <= CLightSource::kLastType);
        Check(r.attachment == -1 || (r.attachment >= 0 && r.attachment < CDayNightLight::kHouseholdSlots));
        Check(std::abs(int64_t{r.x}) <= CDayNightLight::kCoordinateLimit);
        Check(std::abs(int64_t{r.y}) <= CDayNightLight::kCoordinateLimit);
    }
    const auto bytes = CDayNightLight::EncodeLightMap(loaded);
    std::array<LightMapRecord, CDayNightLight::kSourceCount> again;
    Check(CDayNightLight::DecodeLightMap(bytes.data(), bytes.size(), again));
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) Check(Same(again[i], loaded[i]));

    if (screen) {
        const kivRect view = {8, 0, 96, 56};
        light->DrawNightOn(*screen, view, InputWord<int32_t>(data, size, 0), InputWord<int32_t>(data, size, 4));
    }
    light->FindLightSourceAt(InputWord<int32_t>(data, size, 8), InputWord<int32_t>(data, size, 12),
                             InputWord<int32_t>(data, size, 16) & 0xFFFF);
    return 0;
}
