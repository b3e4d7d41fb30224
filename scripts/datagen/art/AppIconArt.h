#pragma once
#include <array>
#include <string>

// The game's own icon: the desktop menu's (the hicolor theme's sizes, installed under
// share/icons) and the window's (images/icon.bmp, which the screen sets when it opens).
namespace artgen {

// The name the desktop entry, the AppStream metainfo and the icon theme know the game by.
constexpr const char* kAppId = "org.kinhaven.kinhaven2";

// Every size the icon theme is given, in pixels: where each is used.
struct AppIconSize {
    int size;
    const char* where;
};
constexpr std::array<AppIconSize, 7> kAppIconSizes = {{
    {16, "menus and lists in small print"},
    {24, "panels and docks at their smallest"},
    {32, "menus, the window list"},
    {48, "the application menu and launchers"},
    {64, "launchers on dense screens"},
    {128, "software centres' lists"},
    {256, "software centres' pages"},
}};
// The window's icon: opaque (the screen sets it without a mask), at the size the X
// window managers ask for.
constexpr int kWindowIconSize = 32;

// "<out>/icons/hicolor/<n>x<n>/apps/<id>.png" for the theme; "<out>/images/icon.bmp".
inline std::string AppIconPath(const std::string& out, int size) {
    const std::string n = std::to_string(size);
    return out + "/icons/hicolor/" + n + "x" + n + "/apps/" + kAppId + ".png";
}
bool WriteAppIcons(const std::string& out);

}  // namespace artgen
