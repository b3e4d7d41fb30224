#pragma once
#include <cstdint>
#include <vector>

#include "services/theSoundBank.h"
#include "world/WeatherView.h"

class kivScreen;

// Weather kinds 2 and 3: falling streaks in screen pixels, splashes on open ground and
// rings on water, and the rain loop whose volume follows the weather's strength.
class CRainfall {
public:
    static constexpr int kStreakCount = 512;
    static constexpr int kSoundId = eSound_Rain;
    static constexpr int kSplashKind = 18;
    static constexpr int kRingKind = 0;

    struct Streak {
        int32_t x = 0, y = 0;
        int32_t previousX = 0, previousY = 0;
        int32_t speedX = 0, speedY = 0;
    };
    // One streak as a frame draws it: a fading line from its head to its tail.
    struct StreakLine {
        int32_t x0, y0, x1, y1;
        float head, tail;  // opacity
    };

    void Start(theSoundBank* sound);
    void Update(const WeatherView& view, float strength, theSoundBank& sound);
    void Draw(kivScreen& screen, const WeatherView& view, float strength);

    const Streak& GetStreak(int i) const { return m_streaks[i]; }
    // The streaks the last draw put down: those whose both ends lay inside the view.
    int GetStreaksDrawn() const { return m_drawn; }

private:
    void AddSplash(const WeatherView& view);

    Streak m_streaks[kStreakCount];
    ParticleShift m_shift;
    std::vector<StreakLine> m_call;  // the lines of the last draw
    int m_drawn = 0;
};
