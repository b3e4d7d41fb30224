#pragma once
#include <memory>

class IFlashPlayer;

// The one splash-movie holder. It owns the player (this platform's CFlashPlayer unless a
// test puts in its own) and draws each rendered frame onto the screen.
class theFlashMovie {
public:
    static bool Open(const char* name, int width, int height);
    // One frame per call; the frame shows only when it lies wholly inside the clip.
    static void Draw(int x, int y);
    static void Stop();
    static bool IsPlaying();

    // Puts in another player and gives back the one held so far; null restores the
    // platform's player.
    static std::unique_ptr<IFlashPlayer> SetPlayer(std::unique_ptr<IFlashPlayer> player);
};
