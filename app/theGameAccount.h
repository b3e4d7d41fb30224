#pragma once
#include <string>

class kivScene;

// The game's own account of itself, for the end-to-end checks that drive the real
// window. With KIV_ACCOUNT naming a file, every frame that reaches the display rewrites
// it whole: the game mode, the scenes and dialogs that take input, front first (each dialog with its
// fade: a box fading in or out is still modal), whether the game is ready for the next
// input, the screen under the dialogs with the texts of its labels and fields, every text the frame drew (dialogs and HUD included), the field that takes keys, whether a tip waits to come up over the screen, the HUD's fields, the coins, the goals whose popups are still to come, the view's origin, fling and glide, where the villagers stand and what each does, the weather, the tool tray and the item
// the hand carries out of it, the story's page, the clock's pause and
// how much input has arrived. A check waits on it instead of guessing from pixels when
// it may click; what is drawn it still proves from the screen. SIGUSR1 holds the file as
// it stands (a measurement of the game must not count it) and SIGUSR2 lets it go on.
class theGameAccount {
public:
    // Starts writing when the environment names a file; false when it does not.
    static bool StartFromEnvironment();
    static void Stop();
    // One frame's account, "key value" lines.
    static std::string Describe();
    // A scene's class, a tip's with its number ("theTipDialog#1987"), as the account
    // names it.
    static std::string SceneName(const kivScene& scene);
};
