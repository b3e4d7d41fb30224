#pragma once

// The player of the splash movie. No Flash control exists on this platform: Open says
// so in the log once and fails, and the splash then shows its still pictures only. The
// other calls do nothing, so they are safe on a movie that never opened.
class theFlashMovie {
public:
    static bool Open(const char* name, int width, int height);
    static void Draw(int x, int y);
    static void Stop();
    static bool IsPlaying();
};
