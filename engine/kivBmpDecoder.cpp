/*
 * Decodes a BMP held in memory into one SDL surface, then hands it on to be cut into the requested
 * row runs.
 */
#include "engine/kivBmpDecoder.h"

#include <SDL_image.h>

#include <cstdint>

void kivBmpDecoder::Decode(const uint8_t* data, size_t size, bool hasAlpha, const kivPixelLayout& layout,
                           const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out) {
    if (!data || size > static_cast<size_t>(INT32_MAX)) return;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return;
    // The loader leaves the stream open, so it is closed below even when decoding fails.
    SDL_Surface* whole = IMG_LoadBMP_RW(rw);
    SDL_RWclose(rw);
    kivCutRunsFromWhole(whole, hasAlpha, layout, runs, out);
}
