/*
 * Draws horizontal meters from a fixed table of positions and images. The single instance takes a
 * reference to each image when first requested and gives them back in DestroyInstance, so the
 * image table must still be usable then. DrawMeter looks up the kind's row, turns the value into a
 * pixel width with GetFillWidth and draws the pictures through a clip rectangle of that width.
 */
#include "services/theStatusBars.h"

#include <algorithm>

#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"

namespace {

// The index ties this list to m_images: entry i is the id of the picture in m_images[i], so the
// length must equal kImageCount.
constexpr int kImageIds[] = {eImage_StatusBarSliceB, eImage_StatusBarSliceR, eImage_VD_progressbar_blue,
                             eImage_VD_progressbar_red, eImage_VD_fade_01, eImage_VD_fade_02, eImage_VD_line_blue,
                             eImage_VD_line_red};
constexpr int kBarWidth = 290;
constexpr int kBarHeight = 33;
constexpr int kDesignWidth = 1024;
constexpr int kFadeImage = eImage_VD_fade_02;  // the rounded end, at the same place on every meter

struct Meter {
    int kind, x0, y, bodyImage, capImage;
};
// kind, left, top, body image, cap image
constexpr Meter kMeters[] = {
    {8, 617, 323, eImage_VD_progressbar_blue, eImage_VD_line_blue},
    {9, 617, 188, eImage_VD_progressbar_red, eImage_VD_line_red},
    {10, 617, 272, eImage_VD_progressbar_blue, eImage_VD_line_blue},
    {11, 617, 374, eImage_VD_progressbar_blue, eImage_VD_line_blue},
    {12, 617, 427, eImage_VD_progressbar_blue, eImage_VD_line_blue},
    {13, 375, 500, eImage_VD_progressbar_blue, eImage_VD_line_blue},
};

theStatusBars* g_instance = nullptr;

const Meter* FindMeter(int kind) {
    const Meter* meter = std::find_if(std::begin(kMeters), std::end(kMeters), [kind](const Meter& m) { return m.kind == kind; });
    return meter == std::end(kMeters) ? nullptr : meter;
}

}  // namespace

theStatusBars* theStatusBars::GetInstance() {
    if (!g_instance) g_instance = new theStatusBars();
    return g_instance;
}

void theStatusBars::DestroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

theStatusBars::theStatusBars() {
    for (int i = 0; i < kImageCount; ++i) m_images[i] = theImageTable::GetInstance()->GetImage(kImageIds[i]);
}

theStatusBars::~theStatusBars() {
    for (int id : kImageIds) theImageTable::GetInstance()->ReleaseImage(id, false);
}

int theStatusBars::GetFillWidth(int kind, int value) {
    // Both scales become whole percents before pixels. Kind 9 at 1499 gives 49 percent and 142
    // pixels, at 1500 it gives 50 and 145. Values above the range fill the bar, negative ones give
    // 0.
    value = kind == 9 ? std::min(value, 3000) / 30 : std::min(value, 100);
    value = std::max(value, 0);
    return value * kBarWidth / 100;
}

std::vector<int> theStatusBars::GetMeterImages(int kind) {
    const Meter* meter = FindMeter(kind);
    if (!meter) return {};
    return {meter->bodyImage, meter->capImage, kFadeImage};
}

void theStatusBars::DrawMeter(int kind, int value) {
    kivScreen* screen = kivScreen::GetInstance();
    const Meter* meter = FindMeter(kind);
    if (!screen || !meter) return;
    const int fill = GetFillWidth(kind, value);
    // Table positions assume a 1024-pixel layout centred on the screen: at width 1280 the shift is
    // 128, so x0 617 lands at 745. Heights are not shifted.
    const int left = (screen->GetWidth() - kDesignWidth) / 2 + meter->x0;
    auto image = [this](int id) {
        for (int i = 0; i < kImageCount; ++i)
            if (kImageIds[i] == id) return m_images[i];
        return static_cast<kivImage*>(nullptr);
    };
    // Everything is clipped to the filled part of the bar.
    screen->SetClipRect(left, meter->y, left + fill, meter->y + kBarHeight);
    screen->DrawImage(image(meter->bodyImage), left, meter->y);
    // The cap starts three pixels before the fill edge and the clip cuts off what lies beyond it.
    screen->DrawImage(image(meter->capImage), left - 3 + fill, meter->y);
    // The fade stays at offset 271, so it shows only once the fill passes that: 93 percent gives
    // 269 pixels, 94 gives 272.
    screen->DrawImage(image(kFadeImage), left + 271, meter->y);
    // The clip belongs to the shared screen and would cut later drawing if left set.
    screen->ResetClipRect();
}
