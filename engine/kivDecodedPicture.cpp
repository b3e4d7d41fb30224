/*
 * Moves decoded pixels from a decoder to the pictures waiting for them, with one owner at a time
 * for each surface. A decoder can write straight into the surfaces kivRunTarget::For makes, which
 * kivHandOverTargets then passes on. Or kivCutRunsFromWhole takes a finished picture, converts it
 * when it can and copies the wanted rows out. On both paths entry i of the result belongs to run
 * i, so the lists must keep the same order.
 */
#include "engine/kivDecodedPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Decoders can hand back surfaces whose pixel format no converter can read (a bitmap
// header with an impossible depth, say).
bool IsUsable(const SDL_Surface* s) {
    if (!s || !s->format || !s->pixels || s->w <= 0 || s->h <= 0) return false;
    const SDL_PixelFormat* f = s->format;
    switch (f->BitsPerPixel) {
        // An 8-bit pixel is only an index, so without a palette it has no colour.
        case 8: return f->BytesPerPixel == 1 && f->palette && f->palette->colors;
        case 15:
        case 16: return f->BytesPerPixel == 2;
        case 24: return f->BytesPerPixel == 3;
        case 32: return f->BytesPerPixel == 4;
        default: return false;
    }
}

// The rows of a run copied out of a whole 32-bit picture.
SDL_Surface* CutRows(SDL_Surface* whole, int top, int bottom) {
    const SDL_PixelFormat* f = whole->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, whole->w, bottom - top, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!s) return nullptr;
    // The masks say nothing of the blend flag or the surface's alpha, so both are carried over for
    // the rows to blend as the whole picture does.
    s->flags |= whole->flags & SDL_SRCALPHA;
    s->format->alpha = f->alpha;
    // Row by row, since the two surfaces may differ in pitch.
    for (int y = top; y < bottom; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y - top) * s->pitch,
                    static_cast<const uint8_t*>(whole->pixels) + static_cast<size_t>(y) * whole->pitch,
                    static_cast<size_t>(whole->w) * 4);
    return s;
}

// The run's rows clipped to a picture of `height` rows; false when none are left.
bool Clip(const kivRowRun& run, int height, int* top, int* bottom) {
    // A run of 20 rows from 90 in a picture of 100 gives 90 to 100. The sum below is made in 64
    // bits because a large height added to top would overflow an int.
    if (run.top < 0 || run.top >= height || run.height < 0) return false;
    *top = run.top;
    *bottom = run.height == 0 ? height : static_cast<int>(std::min<int64_t>(height, int64_t{run.top} + run.height));
    return true;
}

}  // namespace

kivDecodedPicture::kivDecodedPicture(kivDecodedPicture&& o) noexcept
    : surface(o.surface), present(o.present), converted(o.converted), layout(o.layout), spans(std::move(o.spans)) {
    o.surface = nullptr;
}

kivDecodedPicture& kivDecodedPicture::operator=(kivDecodedPicture&& o) noexcept {
    if (this == &o) return *this;
    // Take frees the surface held here. The pointer in o has to be cleared afterwards, or both
    // destructors would free the same surface.
    Take(o.surface, o.converted);
    o.surface = nullptr;
    present = o.present;
    layout = o.layout;
    spans = std::move(o.spans);
    return *this;
}

kivDecodedPicture::~kivDecodedPicture() {
    if (surface) SDL_FreeSurface(surface);
}

void kivDecodedPicture::Take(SDL_Surface* s, bool isConverted) {
    if (surface && surface != s) SDL_FreeSurface(surface);
    surface = s;
    converted = isConverted;
}

std::vector<kivRunTarget> kivRunTarget::For(const std::vector<kivRowRun>& runs, int width, int height,
                                            const kivPixelLayout& layout) {
    std::vector<kivRunTarget> targets(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        kivRunTarget& t = targets[i];
        // A run outside the picture keeps its empty target, so the indices still match the runs
        // and Holds is false for it.
        if (Clip(runs[i], height, &t.top, &t.bottom)) t.surface = layout.CreateSurface(width, t.bottom - t.top);
    }
    return targets;
}

void kivHandOverTargets(std::vector<kivRunTarget>& targets, std::vector<kivDecodedPicture>* out) {
    for (size_t i = 0; i < targets.size() && i < out->size(); ++i) {
        (*out)[i].Take(targets[i].surface, true);
        targets[i].surface = nullptr;
    }
}

// Owns whole from the call on: it is either freed here or handed to a picture. The out list must
// already have an entry for each run; it stays as it was when the picture is unusable.
void kivCutRunsFromWhole(SDL_Surface* whole, bool hasAlpha, const kivPixelLayout& layout,
                         const std::vector<kivRowRun>& runs, std::vector<kivDecodedPicture>* out) {
    if (whole && !IsUsable(whole)) {
        SDL_FreeSurface(whole);
        whole = nullptr;
    }
    if (!whole) return;
    bool converted = false;
    if (SDL_Surface* inLayout = layout.Convert(whole)) {
        SDL_FreeSurface(whole);
        whole = inLayout;
        converted = true;
    }
    // A single run that covers everything takes the surface itself, which saves a copy.
    if (runs.size() == 1 && runs[0].top == 0 && (runs[0].height == 0 || runs[0].height >= whole->h)) {
        (*out)[0].Take(whole, converted);
        return;
    }
    // Runs are cut from a 32-bit copy; one the game thread has to convert stays so.
    if (whole->format->BytesPerPixel != 4) {
        SDL_Surface* wide = kivPixelLayout::ConvertWithoutDisplay(whole, hasAlpha);
        SDL_FreeSurface(whole);
        whole = wide;
        converted = false;
        if (!whole) return;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        int top = 0, bottom = 0;
        if (Clip(runs[i], whole->h, &top, &bottom)) (*out)[i].Take(CutRows(whole, top, bottom), converted);
    }
    SDL_FreeSurface(whole);
}
