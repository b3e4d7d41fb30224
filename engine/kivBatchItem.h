#pragma once

// One draw of a batch of one picture: what kivScreen::DrawImageAlphaScaled takes besides
// the picture, in its units (screen pixels, percent, opacity 0..1).
struct kivBatchItem {
    int x = 0;
    int y = 0;
    int percent = 100;
    float alpha = 1.0f;
    bool centred = false;
};
