#pragma once
#include <cstdint>

#include "engine/kivScene.h"

enum class eFont : int;

// A screen whose content is still to come: a plain background with the screen's name
// in the game font, centred. Every mode of the game can be shown with it.
class CPlaceholderScene : public kivScene {
public:
    // background is a packed colour (0xAABBGGRR); the name is a literal of our code.
    CPlaceholderScene(const char* name, uint32_t background);

    void Draw() override;
    // Esc switches to the mode (stand-ins opened from the house go back to it); -1 none.
    bool OnKey(int type, int code, int character) override;
    void SetEscapeMode(int mode) { m_escapeMode = mode; }
    const char* GetName() const { return m_name; }

protected:
    void DrawBackground();
    void DrawCentredText(const char* text, int x, int y, eFont fontIndex);

private:
    const char* m_name;
    uint32_t m_background;
    int m_escapeMode = -1;
};
