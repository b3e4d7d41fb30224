#pragma once
#include <memory>

// Two optional logo images: the menu logo (images/menu_logo.png) and the loading
// logo (images/loading_logo.png). A logo whose file is missing is left out.
//
// Game thread only.
class theLogos {
public:
    static void Load();
    static void Free();
    static void DrawMenuLogo();
    // Draws at the fixed loading-screen place whatever position is asked for.
    static void DrawLoadingLogo(int x = 0, int y = 0);
    static bool HasMenuLogo();
    static bool HasLoadingLogo();
};
