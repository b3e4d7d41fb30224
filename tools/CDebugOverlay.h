#pragma once

// Developer text over the screen: each Printf draws one line at the overlay's pen and
// moves the pen 16 px down. Ordinary play never shows it.
class CDebugOverlay {
public:
    static constexpr int kMaxLine = 255;
    static constexpr int kLineStep = 16;

    // Where the next line goes (screen pixels).
    static void SetPosition(int x, int y);
    static int GetX();
    static int GetY();
    // Formats are literals of our own code; texts from files go in as %s arguments.
    static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
