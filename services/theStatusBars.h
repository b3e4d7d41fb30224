#pragma once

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

private:
    theStatusBars();
    ~theStatusBars();

    // Images 302, 303, 209, 210, 211, 212, 213, 214, one reference each.
    static constexpr int kImageCount = 8;
    kivImage* m_images[kImageCount] = {};
};
