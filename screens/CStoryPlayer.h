#pragma once
#include <cstdint>

class kivImage;

// One page of a story: it builds its lines and pictures in the story player and decides
// when it has finished coming in and going out. The defaults do nothing and are done
// at once.
class IPage {
public:
    virtual ~IPage() = default;
    virtual void Setup() {}
    virtual void Leave() {}
    virtual bool FadeIn() { return true; }
    virtual void OnClick() {}
    virtual bool FadeOut() { return true; }
    virtual void Update() {}
    virtual void DrawSprite(int /*index*/) {}
};

// Where a story is shown: the screen that owns its buttons and caption.
class IStoryHost {
public:
    virtual ~IStoryHost() = default;
    virtual void ShowOkButton() = 0;
    virtual void HideSkipButton() = 0;
    virtual void ShowCaption() = 0;
    virtual void HideCaption() = 0;
    // The story ran past its last page.
    virtual void FinishStory() = 0;
};

// Plays the pages of a story one after another: each page enters, reveals its lines one
// by one, waits for a click and leaves.
class CStoryPlayer {
public:
    static constexpr int kStories = 3;
    static constexpr int kPagesPerStory = 5;
    static constexpr int kLines = 15;
    static constexpr int kSprites = 16;
    static constexpr int kLineSpacing = 24;
    static constexpr float kDefaultFadeStep = 0.01f;
    static constexpr float kLeaveFadeStep = 0.04f;
    static constexpr float kMusicRise = 0.05f;

    enum ePhase : int32_t { ePhase_Entering = 0, ePhase_Revealing = 1, ePhase_Waiting = 2, ePhase_Leaving = 3 };

    struct Line {
        int32_t stringId = 0;  // 0: an empty line
        int32_t x = 0, y = 0;
    };
    struct Sprite {
        int32_t image = 0;  // 0: the page draws it itself
        int32_t cell = 0;
        float x = 0, y = 0;
        float alpha = 1.0f;
        float target = 1.0f;
        int32_t stepsLeft = 0;
        bool fading = false;
        kivImage* picture = nullptr;  // one reference held while the page shows
    };

    // With introduction set, story 0 gets the three introduction pages.
    explicit CStoryPlayer(bool introduction);

    // False (and a log line) for a story outside 0..2 or a story that is full.
    bool AddPage(int story, IPage* page);
    // A story outside 0..2 is refused and the current one kept.
    void SetStory(int story);
    void Begin();
    void End();
    void Update();
    void Draw();
    void OnClick();

    void SetHost(IStoryHost* host) { m_host = host; }
    IStoryHost* GetHost() const { return m_host; }

    // For the pages.
    void SetTextPosition(int x, int y);
    // False (and a log line) past the fifteenth line.
    bool AddLine(int stringId);
    // The new sprite's index, or -1 (and a log line) past the sixteenth.
    int AddSprite(int image, int x, int y, int cell);
    void SetSpriteAlpha(int index, float alpha);
    void FadeSpriteTo(int index, float target, int steps);
    float GetSpriteAlpha(int index) const;
    void SetFadeStep(float step) { m_fadeStep = step; }
    void ShowOkButton();

    int GetStory() const { return m_story; }
    int GetPage() const { return m_page; }
    int GetPhase() const { return m_phase; }
    float GetFade() const { return m_fade; }
    float GetFadeStep() const { return m_fadeStep; }
    int GetRevealed() const { return m_revealed; }
    int GetLineCount() const { return m_lineCount; }
    int GetSpriteCount() const { return m_spriteCount; }
    int GetPageCount(int story) const;
    const Line& GetLine(int index) const { return m_lines[index]; }
    const Sprite& GetSprite(int index) const { return m_sprites[index]; }
    uint32_t GetBackgroundColour() const { return m_background; }
    uint32_t GetTextColour() const { return m_textColour; }
    // The alpha byte a line is drawn with now; 0 means it is not drawn.
    int LineAlpha(int index) const;

private:
    struct Story {
        int32_t count = 0;
        IPage* pages[kPagesPerStory] = {};
    };

    void ShowPage(int index);
    void ReleaseSprites();
    void StepSpriteFades();
    void FinishSpriteFades();
    void RaiseMusic();
    IPage* CurrentPage() const;
    bool IsValidSprite(int index) const { return index >= 0 && index < m_spriteCount; }
    // Clicks do nothing and no caption shows on the introduction's last page.
    bool IsIntroductionLastPage() const { return m_story == 0 && m_page == 2; }

    Story m_stories[kStories];
    int32_t m_story = 0;
    int32_t m_page = 0;
    int32_t m_phase = ePhase_Entering;
    float m_fade = 0;
    int32_t m_revealed = 0;
    float m_fadeStep = kDefaultFadeStep;
    uint32_t m_background;
    uint32_t m_textColour;
    int32_t m_textX = 0, m_textY = 0;
    Line m_lines[kLines];
    int32_t m_lineCount = 0;
    Sprite m_sprites[kSprites];
    int32_t m_spriteCount = 0;
    IStoryHost* m_host = nullptr;
};

extern CStoryPlayer g_StoryPlayer;
