#pragma once
#include <vector>

class kivImage;

// The horizontal meter bars of the villager detail page.
class theStatusBars {
public:
    static theStatusBars* GetInstance();
    static void DestroyInstance();

    // Kinds 8..13; kind 9 takes 0..3000, the others 0..100. Other kinds draw nothing.
    void DrawMeter(int kind, int value);
    // Pixels of the 290-pixel bar that a value fills.
    static int GetFillWidth(int kind, int value);
    // The pictures a meter of the kind is drawn from (its body, its cap and the fade at its
    // end), for a screen that has them decoded before the meter first shows; none for
    // other kinds.
    static std::vector<int> GetMeterImages(int kind);

private:
    theStatusBars();
    ~theStatusBars();

    // Images 302, 303, 209, 210, 211, 212, 213, 214, one reference each.
    static constexpr int kImageCount = 8;
    kivImage* m_images[kImageCount] = {};
};
