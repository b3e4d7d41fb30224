#pragma once
#include <cstdint>

#include "world/CFogBank.h"
#include "world/CHailShower.h"
#include "world/CLightning.h"
#include "world/CRainfall.h"
#include "world/CSnowfall.h"
#include "world/CSunbeams.h"
#include "world/WeatherView.h"

class CEnvironmentalSound;
class kivImage;
class kivScreen;
class theSoundBank;

enum eWeather : int32_t {
    eWeather_Clear = 0,
    eWeather_Sunbeams = 1,
    eWeather_Rain = 2,
    eWeather_Storm = 3,
    eWeather_Fog = 4,
    eWeather_Snow = 5,
};

// The sky over the house: clear spells alternate with another kind, each kind fading in
// and out over 30 game seconds, greying the daytime view and driving its particles. Rain
// chases villagers indoors. At night the light of CDayNightLight draws last.
//
// Times are game seconds (theGameClock::Now) unless milliseconds are named.
class CWeather {
public:
    static constexpr int kKindCount = 6;
    static constexpr uint32_t kFadeSeconds = 30;
    static constexpr int32_t kNoQueue = -1;

    // Calls into villagers and pets; an empty link does nothing.
    struct Links {
        void (*onRainStarted)() = nullptr;                         // CPetManager::OnRainStarted
        void (*switchActivityForAllDoing)(int from, int to) = nullptr;  // CVillagerManager
    };
    using TickSource = uint32_t (*)();

    // Starts the weather at once, or (begin false) with the first Update unless a kind is
    // set or queued before; a test wires its sound bank and links first.
    explicit CWeather(bool begin = true);
    CWeather(const CWeather&) = delete;
    CWeather& operator=(const CWeather&) = delete;

    void Begin();
    // A new family: back to the state of the game's start, the sky beginning afresh on the
    // new family's clock with the next update; the rain stops and nothing lies on the
    // ground.
    void Reset();
    bool HasBegun() const { return m_begun; }

    void SetLinks(const Links& links) { m_links = links; }
    const Links& GetLinks() const { return m_links; }
    void SetSoundBank(theSoundBank* bank) { m_bank = bank; }
    void SetAmbientSounds(CEnvironmentalSound* ambient) { m_ambient = ambient; }
    void SetTickSource(TickSource ticks) { m_ticks = ticks; }
    // The draw-list callbacks of the settled snow and the hailstones (kinds 10, 11).
    static void ConnectToGame();

    // Loading step 1: the images of every particle system.
    void LoadImages();

    void Update();
    void UpdateAt(uint32_t now, uint32_t nowMs);
    void Draw();
    void DrawOn(kivScreen& screen, const WeatherView& view);
    // Adds the settled snow and the hailstones to the world draw list.
    void QueueDraw();

    void SetWeather(int kind, uint32_t age);
    void QueueWeather(int kind);
    void FadeTo(float target, uint32_t duration);
    static int PickKindFromClock(int excluded);

    int GetKind() const { return m_kind; }
    int GetQueuedKind() const { return m_queued; }
    uint32_t GetEndTime() const { return m_endTime; }
    uint32_t GetStartTime() const { return m_startTime; }
    int GetRainIntensity() const { return m_rainIntensity; }
    float GetStrength() const { return m_strength; }
    float GetStrengthTarget() const { return m_strengthTarget; }
    float GetDarkening() const { return m_darkening; }
    float GetDarkeningTarget() const { return m_darkeningTarget; }
    uint32_t GetFadeStart() const { return m_fadeStart; }
    uint32_t GetFadeDuration() const { return m_fadeDuration; }
    static float DarkeningFor(int kind);

    CSunbeams& GetSunbeams() { return m_sunbeams; }
    CRainfall& GetRainfall() { return m_rain; }
    CLightning& GetLightning() { return m_lightning; }
    CFogBank& GetFogBank() { return m_fog; }
    CSnowfall& GetSnowfall() { return m_snow; }
    CHailShower& GetHailShower() { return m_hail; }

private:
    theSoundBank& Bank() const;
    CEnvironmentalSound& Ambient() const;
    uint32_t Now() const;
    void StartSystem(int kind);
    void UpdateSystem(uint32_t now, uint32_t nowMs);
    void UpdateRainIntensity(uint32_t now);
    void UpdateDarkening(uint32_t now);
    void EndWeather();
    int PickNextKind() const;
    void SwitchAll(int from, int to) const;
    float FadeFraction(uint32_t now) const;

    int32_t m_kind = eWeather_Clear;
    int32_t m_queued = kNoQueue;
    uint32_t m_endTime = 0;  // 0 before the first weather starts
    uint32_t m_startTime = 0;
    int32_t m_startIntensity = 0;
    int32_t m_rainIntensity = 0;  // 0..100
    float m_darkeningTarget = 0.0f;
    float m_darkening = 0.0f;
    float m_darkeningAtFade = 0.0f;
    float m_strengthTarget = 0.0f;
    float m_strength = 0.0f;
    float m_strengthAtFade = 0.0f;
    uint32_t m_fadeStart = 0;
    uint32_t m_fadeDuration = 0;
    // Seconds a spell given an age began, or its fade, before the clock's zero.
    uint32_t m_startBefore = 0;
    uint32_t m_fadeBefore = 0;

    CSunbeams m_sunbeams;
    CRainfall m_rain;
    CLightning m_lightning;
    CFogBank m_fog;
    CSnowfall m_snow;
    CHailShower m_hail;
    // The leaf pictures are loaded with the others; no weather shows leaves.
    kivImage* m_leafImages[3] = {};

    Links m_links;
    theSoundBank* m_bank = nullptr;
    CEnvironmentalSound* m_ambient = nullptr;
    TickSource m_ticks = nullptr;
    bool m_begun = false;
};

extern CWeather g_Weather;
