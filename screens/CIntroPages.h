#pragma once
#include "screens/CStoryPlayer.h"

// The introduction to a new family, story 0 of the story player: a line on black, a hill
// fading in with two lines, and a cross-fade to the broken house that waits for OK.
class CIntroPage1 : public IPage {
public:
    void Setup() override;
    void Leave() override;
    bool FadeIn() override;
};

class CIntroPage2 : public IPage {
public:
    void Setup() override;
    bool FadeIn() override;
    bool FadeOut() override { return true; }

private:
    int m_hill = -1;
};

class CIntroPage3 : public IPage {
public:
    void Setup() override;
    bool FadeIn() override;
    bool FadeOut() override;
    void Update() override;

private:
    int m_hill = -1;
    int m_house = -1;
};

extern CIntroPage1 g_IntroPage1;
extern CIntroPage2 g_IntroPage2;
extern CIntroPage3 g_IntroPage3;

// Appends the three pages to story 0 of the player, in order.
void AddIntroductionPages(CStoryPlayer& player);
