#include "world/CWeather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "activities/theActivityIds.h"
#include "core/theGameClock.h"
#include "engine/kivEventManager.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theSoundBank.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironmentalSound.h"

// The game's sky begins with its first update, on the running family's clock, rather than
// while the program's globals are built (before any clock or generator is set up).
CWeather g_Weather{false};

namespace {

// kind, darkening target, shortest and longest spell (game s)
struct KindRow {
    int32_t kind;
    float darkening;
    uint32_t shortest;
    uint32_t longest;
};
constexpr KindRow kKinds[CWeather::kKindCount] = {
    {eWeather_Clear, 0.0f, 900, 2400},
    {eWeather_Sunbeams, 0.2f, 360, 720},
    {eWeather_Rain, 0.3f, 360, 720},
    {eWeather_Storm, 0.3f, 360, 720},
    {eWeather_Fog, 0.2f, 360, 720},
    {eWeather_Snow, 0.2f, 360, 720},
};

constexpr int kFirstImageOfLeaves = eImage_leaf1;  // .. eImage_leaf3
constexpr int kStartChance = 20;          // percent of starts that open with a queued kind
constexpr float kStartStrength = 0.5f;
constexpr int kRainChasesIndoors = 30;    // rain intensity above which villagers go in
constexpr int kShelterActivity = eActivity_ShelterFromRain;
constexpr int kOutdoorActivities[] = {eActivity_Bored, eActivity_WashWhenUnwell, eActivity_Idle};
constexpr int kShelterActivities[] = {eActivity_DrinkRain, eActivity_ShelterFromRain, eActivity_PlayInPuddles};
constexpr int kClearQueue = 0;

bool IsRain(int kind) { return kind == eWeather_Rain || kind == eWeather_Storm; }

// The end-to-end checks count the house's colours, and a spell the clock or a draw brings
// tints them on one run and not on the next. With KIV_WEATHER=clear the sky the game picks
// for itself stays clear; the draws are made all the same, so every later draw is unchanged.
// The whole-game benchmark measures the rain with KIV_WEATHER=rain: the sky the game picks
// is rain, and it rains from the start, at full strength.
int HeldKind() {
    const char* held = std::getenv("KIV_WEATHER");
    if (held && std::strcmp(held, "clear") == 0) return eWeather_Clear;
    if (held && std::strcmp(held, "rain") == 0) return eWeather_Rain;
    return -1;
}

int HeldOrPicked(int picked) { return HeldKind() >= 0 ? HeldKind() : picked; }

bool IsKind(int kind) { return kind >= 0 && kind < CWeather::kKindCount; }

}  // namespace

CWeather::CWeather(bool begin) {
    if (begin) Begin();
}

void CWeather::Begin() {
    m_begun = true;
    m_kind = eWeather_Clear;
    m_queued = kNoQueue;
    m_endTime = m_startTime = m_fadeStart = m_fadeDuration = m_startBefore = m_fadeBefore = 0;
    m_startIntensity = m_rainIntensity = 0;
    m_darkeningTarget = m_darkening = m_darkeningAtFade = 0.0f;
    m_strengthTarget = m_strength = m_strengthAtFade = 0.0f;
    if (RandomInt(100) < kStartChance) {
        QueueWeather(HeldOrPicked(PickKindFromClock(eWeather_Clear)));
        m_strength = kStartStrength;
    } else {
        SetWeather(eWeather_Clear, 0);
        QueueWeather(kClearQueue);
    }
    if (HeldKind() == eWeather_Rain) {
        m_queued = kNoQueue;
        SetWeather(eWeather_Rain, kFadeSeconds);
    }
}

void CWeather::Reset() {
    Bank().Stop(CRainfall::kSoundId);
    Ambient().ResumeAll();
    m_begun = false;
    m_kind = eWeather_Clear;
    m_queued = kNoQueue;
    m_endTime = m_startTime = m_fadeStart = m_fadeDuration = m_startBefore = m_fadeBefore = 0;
    m_startIntensity = m_rainIntensity = 0;
    m_darkeningTarget = m_darkening = m_darkeningAtFade = 0.0f;
    m_strengthTarget = m_strength = m_strengthAtFade = 0.0f;
    m_snow.MeltSettled();
    m_hail.Clear();
}

void CWeather::ConnectToGame() {
    g_DrawList.SetHandler(CHailShower::kDrawListKind, [](int) { g_Weather.GetHailShower().DrawShower(); });
    g_DrawList.SetHandler(CSnowfall::kDrawListKind, [](int) { g_Weather.GetSnowfall().DrawSettled(); });
}

void CWeather::LoadImages() {
    m_sunbeams.LoadImages();
    m_fog.LoadImages();
    m_snow.LoadImages();
    m_hail.LoadImages();
    for (int i = 0; i < 3; ++i) m_leafImages[i] = theImageTable::GetInstance()->GetImage(kFirstImageOfLeaves + i);
}

theSoundBank& CWeather::Bank() const { return m_bank ? *m_bank : *theSoundBank::GetInstance(); }

CEnvironmentalSound& CWeather::Ambient() const { return m_ambient ? *m_ambient : *CEnvironmentalSound::GetInstance(); }

uint32_t CWeather::Now() const { return theGameClock::Get().Now(); }

float CWeather::DarkeningFor(int kind) { return IsKind(kind) ? kKinds[kind].darkening : 0.0f; }

// ---- Spells ------------------------------------------------------------------------

void CWeather::SetWeather(int kind, uint32_t age) {
    if (!IsKind(kind)) {
        kivLog::Write("Weather kind %d does not exist; the sky clears", kind);
        kind = eWeather_Clear;
    }
    const uint32_t now = Now();
    m_begun = true;
    Bank().Stop(CRainfall::kSoundId);
    Ambient().ResumeAll();
    m_kind = kind;
    m_darkeningTarget = kKinds[kind].darkening;
    StartSystem(kind);
    if (m_endTime == 0) {
        m_strength = RandomInt(1000) / 1000.0f;
        m_darkening = m_darkeningTarget * m_strength;
    } else {
        m_strength = 0.0f;
    }
    FadeTo(1.0f, kFadeSeconds);
    const KindRow& row = kKinds[kind];
    m_endTime = now + row.shortest + RandomInt(static_cast<int>(row.longest - row.shortest));
    // Times stay on the clock: the part of an age that reaches back before the clock's
    // zero is counted on top of the time since the start (and the fade's), so the spell
    // is as far along as its age says however little the clock has run.
    if (age < 1) {
        m_startTime = now;
        m_startBefore = 0;
    } else {
        m_startTime = m_fadeStart = now - std::min(age, now);
        m_startBefore = m_fadeBefore = age - std::min(age, now);
    }
    m_startIntensity = m_rainIntensity;
}

void CWeather::QueueWeather(int kind) {
    m_begun = true;
    m_queued = IsKind(kind) ? kind : eWeather_Clear;
    m_endTime = Now() + kFadeSeconds;
}

void CWeather::FadeTo(float target, uint32_t duration) {
    m_strengthTarget = std::clamp(target, 0.0f, 1.0f);
    m_fadeStart = Now();
    m_fadeBefore = 0;
    m_strengthAtFade = m_strength;
    m_darkeningAtFade = m_darkening;
    m_fadeDuration = duration;
}

int CWeather::PickKindFromClock(int excluded) {
    const int minute = static_cast<int>(std::lround(GetLocalHourOfDay() * 60.0)) % 60;
    int kind = minute % kKindCount;
    bool pushed = false;
    if (kind == eWeather_Fog || kind == eWeather_Snow) pushed = RandomInt(2) != 0;
    if (kind == excluded || pushed) kind = (kind + 1) % kKindCount;
    return kind;
}

void CWeather::StartSystem(int kind) {
    switch (kind) {
        case eWeather_Sunbeams: m_sunbeams.Reset(); break;
        case eWeather_Storm: m_lightning.Reset(&Bank()); [[fallthrough]];
        case eWeather_Rain:
            m_rain.Start(&Bank());
            if (m_links.onRainStarted) m_links.onRainStarted();
            break;
        case eWeather_Fog: m_fog.Start(Ambient()); break;
        case eWeather_Snow: m_snow.Reset(); break;
        default: break;
    }
}

// ---- Update --------------------------------------------------------------------------

void CWeather::Update() {
    if (!m_begun) Begin();
    UpdateAt(Now(), m_ticks ? m_ticks() : GetTicks());
}

void CWeather::UpdateAt(uint32_t now, uint32_t nowMs) {
    // Another family's clock can lie behind this spell's start; every difference below
    // would wrap, so the spell starts again from now.
    if (m_endTime != 0 && (now < m_startTime || now < m_fadeStart)) {
        kivLog::Write("Weather: the game clock went back from %u to %u; the weather restarts", m_startTime, now);
        const int32_t queued = m_queued;
        SetWeather(m_kind, 0);
        if (queued != kNoQueue) QueueWeather(queued);
    }
    UpdateSystem(now, nowMs);
    if (m_strengthTarget != 0.0f && m_endTime - now < kFadeSeconds) FadeTo(0.0f, m_endTime - now);
    m_strength = std::clamp(m_strengthAtFade + (m_strengthTarget - m_strengthAtFade) * FadeFraction(now), 0.0f, 1.0f);
    UpdateRainIntensity(now);
    UpdateDarkening(now);
    if (m_endTime != 0 && m_endTime < now) EndWeather();
}

// A fade of no length (the clock jumped past the last seconds of a spell) ends at once.
float CWeather::FadeFraction(uint32_t now) const {
    if (m_fadeDuration == 0) return 1.0f;
    return static_cast<float>(static_cast<double>(int64_t{now} - m_fadeStart + m_fadeBefore) / m_fadeDuration);
}

void CWeather::UpdateSystem(uint32_t now, uint32_t nowMs) {
    const WeatherView view = WeatherView::Current();
    switch (m_kind) {
        case eWeather_Sunbeams: m_sunbeams.Update(now); break;
        case eWeather_Storm:
            // A fade-out may have begun at full strength; it must not flash either.
            m_lightning.Update(m_strengthTarget == 1.0f ? m_strength : 0.0f, nowMs, Bank());
            [[fallthrough]];
        case eWeather_Rain: m_rain.Update(view, m_strength, Bank()); break;
        case eWeather_Fog: m_fog.Update(now); break;
        case eWeather_Snow: m_snow.Update(view, m_strength); break;
        default: break;
    }
}

void CWeather::UpdateRainIntensity(uint32_t now) {
    const int64_t elapsed = int64_t{now} - m_startTime + m_startBefore;
    if (!IsRain(m_kind)) {
        m_rainIntensity = static_cast<int32_t>(std::max<int64_t>(m_startIntensity - elapsed * 100 / 240, 0));
        return;
    }
    m_rainIntensity = static_cast<int32_t>(std::min<int64_t>(elapsed * 100 / 120 + m_startIntensity, 100));
    if (m_rainIntensity <= kRainChasesIndoors) return;
    for (int from : kOutdoorActivities) SwitchAll(from, kShelterActivity);
}

void CWeather::UpdateDarkening(uint32_t now) {
    if (m_darkening == m_darkeningTarget) return;
    const float d = m_darkeningAtFade + (m_darkeningTarget - m_darkeningAtFade) * FadeFraction(now);
    m_darkening = m_darkeningTarget > m_darkeningAtFade ? std::min(d, m_darkeningTarget) : std::max(d, m_darkeningTarget);
}

void CWeather::SwitchAll(int from, int to) const {
    if (m_links.switchActivityForAllDoing) m_links.switchActivityForAllDoing(from, to);
}

void CWeather::EndWeather() {
    if (IsRain(m_kind))
        for (int from : kShelterActivities) SwitchAll(from, eActivity_Idle);
    int next = eWeather_Clear;
    if (m_queued != kNoQueue) {
        next = m_queued;
        m_queued = kNoQueue;
    } else if (m_kind == eWeather_Clear) {
        next = HeldOrPicked(PickNextKind());
    }
    SetWeather(next, 0);
}

// Sunbeams never follow a clear spell at night.
int CWeather::PickNextKind() const {
    for (;;) {
        const int next = RandomInt(kKindCount);
        if (next == m_kind) continue;
        if (next == eWeather_Sunbeams && !g_DayNightLight.IsDaytime()) continue;
        return next;
    }
}

// ---- Drawing ------------------------------------------------------------------------

void CWeather::Draw() {
    kivScreen* screen = kivScreen::GetInstance();
    if (screen) DrawOn(*screen, WeatherView::Current());
}

void CWeather::DrawOn(kivScreen& screen, const WeatherView& view) {
    const kivRect oldClip = screen.GetClipRect();
    // Particles stay inside the world's part of the screen.
    const kivRect clip = kivrect::Meet(view.rect, oldClip);
    screen.SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
    const bool day = g_DayNightLight.IsDaytime();
    if (day && m_darkening > 0.0f) screen.FillRect(view.rect, 0.3f, 0.3f, 0.3f, m_darkening);
    switch (m_kind) {
        case eWeather_Sunbeams:
            if (day) m_sunbeams.Draw(screen, view, m_strength);
            break;
        case eWeather_Storm: m_lightning.Draw(screen, view); [[fallthrough]];
        case eWeather_Rain: m_rain.Draw(screen, view, m_strength); break;
        case eWeather_Fog: m_fog.Draw(screen, view, m_strength); break;
        case eWeather_Snow: m_snow.Draw(screen, view, m_strength); break;
        default: break;
    }
    if (!day) g_DayNightLight.DrawNightOn(screen, view.rect, view.originX, view.originY);
    screen.SetClipRect(oldClip.left, oldClip.top, oldClip.right, oldClip.bottom);
}

void CWeather::QueueDraw() {
    m_snow.QueueDraw(g_DrawList);
    m_hail.QueueDraw(g_DrawList);
}
