// Image decoding as the game does it for files, from memory: the surface holder must
// turn any input into either a converted surface or the placeholder, and the blitter
// must draw whatever comes out.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/kivBlitter.h"
#include "engine/kivSurface.h"

// Decoders ask for whatever size a header claims; like the game's own allocator, a
// request that cannot be met returns null and the loader falls back to the placeholder.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The placeholder path writes a log entry; keep it out of the real user folder.
    char folder[] = "/tmp/kiv-fuzz-XXXXXX";
    if (mkdtemp(folder)) setenv("XDG_DATA_HOME", folder, 1);
    SDL_Init(0);  // no video: surfaces take the display layout without a display
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SDL_Surface* target =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    for (bool alpha : {false, true}) {
        kivSurface* surface = kivSurface::FromMemory(data, size, alpha, "fuzz input");
        SDL_Surface* s = surface->GetSdlSurface();
        if (s) {
            surface->IsPixelOpaque(0, 0);
            surface->IsPixelOpaque(s->w - 1, s->h - 1);
            const kivBlitter blitter(target, kivRect{0, 0, 64, 64});
            const kivRect whole{0, 0, s->w, s->h};
            blitter.Blit(s, whole, -3, 5, 0.5f, 1.0f, false);
            blitter.Blit(s, whole, 10, -2, 1.0f, 0.5f, true);
            blitter.Blit(s, whole, 1, 1, 0.8f, 2.0f, false);
        }
        delete surface;
    }
    return 0;
}
