#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "world/CLightSource.h"

class kivImageGrid;
class kivScreen;

// One record of lsmap.dat as it is stored.
struct LightMapRecord {
    int32_t type = CLightSource::kFree;
    int32_t x = 0;
    int32_t y = 0;
    int32_t attachment = CLightSource::kFreeStanding;
};

// Day and night of the house world. The world follows the player's local clock, but the
// sun rises and sets as it does at one fixed place (37.78 N, 122.45 W), computed once per
// local day. Twilight darkens the view before sunrise and after sunset; at night a blue
// veil covers the view and up to 26 lamps cut bright shapes out of it.
class CDayNightLight {
public:
    static constexpr int kSourceCount = 26;
    static constexpr size_t kRecordBytes = 80;
    static constexpr size_t kFileBytes = kSourceCount * kRecordBytes;  // 2080
    static constexpr int32_t kHouseholdSlots = 30;
    // Lamps far outside the world cannot be drawn; the limit keeps screen arithmetic
    // inside 32 bits.
    static constexpr int32_t kCoordinateLimit = 1 << 20;
    static constexpr uint32_t kNightColour = 0xB2660000u;  // r 0, g 0, b 102, a 178
    static constexpr int kNightAlpha = 178;

    // Where a carried lamp is: false while its carrier is not present.
    using CarrierQuery = bool (*)(int32_t householdSlot, int32_t* x, int32_t* y);
    // The mask picture of an image id (the image table unless a test supplies its own).
    using MaskSource = kivImageGrid* (*)(int32_t imageId);

    CDayNightLight();
    CDayNightLight(const CDayNightLight&) = delete;
    CDayNightLight& operator=(const CDayNightLight&) = delete;

    void SetCarrierQuery(CarrierQuery query) { m_carrier = query; }
    bool HasCarrierQuery() const { return m_carrier != nullptr; }
    // Forgets the masks taken so far; lamps made afterwards use the new source.
    void SetMaskSource(MaskSource source);

    // ---- Light map (lsmap.dat, asset folder) ----------------------------------------
    // A missing or unreadable file changes nothing. Records are checked one by one: a
    // record with an unknown type, a carrier outside the household or a position far
    // outside the world stays free, and so do the records a short file does not cover.
    bool LoadLightMap();
    bool LoadLightMapFromFile(const std::string& path);
    // True when the data held every record and each one was valid; the map is replaced
    // by what decoded in either case.
    bool LoadLightMapFromMemory(const uint8_t* data, size_t size);
    // Written whole or not at all; false (and the old file kept) on any failure.
    bool SaveLightMap() const;
    bool SaveLightMapToFile(const std::string& path) const;

    static bool DecodeLightMap(const uint8_t* data, size_t size, std::array<LightMapRecord, kSourceCount>& out);
    static std::array<uint8_t, kFileBytes> EncodeLightMap(const std::array<LightMapRecord, kSourceCount>& records);
    std::array<LightMapRecord, kSourceCount> GetLightMap() const;

    // ---- Light sources ---------------------------------------------------------------
    // The slot used, or -1 for a type outside 1..11, a duplicate or a full table.
    int AddLightSource(int32_t type, int32_t x, int32_t y);
    void InitLightSource(CLightSource& source);
    void RemoveLightSource(int index);
    void ClearLightSources();
    int FindLightSourceAt(int32_t x, int32_t y, int32_t size) const;
    void SetLightCell(int index, int32_t cell);
    const CLightSource& GetLightSource(int index) const;
    // The slot itself for an editor to change (null outside 0..25); after a type change
    // the caller sets the lamp up again with InitLightSource.
    CLightSource* EditLightSource(int index) { return index >= 0 && index < kSourceCount ? &m_sources[index] : nullptr; }

    // ---- Time of day -----------------------------------------------------------------
    float GetHourOfDay() const;
    bool IsDaytime();
    bool IsDaytimeOrDusk();
    bool IsMorning();
    bool IsMidday();
    bool IsEvening();
    float GetDarkness();
    // The darkness curve at any hour of today's sun; forced daylight plays no part.
    float GetDarknessAt(float hour);
    static int VeilAlpha(float darkness);

    void ExtendDaylight(uint32_t seconds);
    bool IsForcedDaylight() const;
    // Forced daylight belongs to the family that asked for it (its end is a time on that
    // family's clock): a new or loaded family starts without it.
    void EndForcedDaylight() { m_forcedDaylightEnd = 0; }
    uint32_t GetForcedDaylightEnd() const { return m_forcedDaylightEnd; }
    // The light-source editor shifts the hour so that it reads 0 while it runs.
    void SetHourOffset(float hours) { m_hourOffset = hours; }
    float GetHourOffset() const { return m_hourOffset; }
    void SetDayOffset(int32_t days) { m_dayOffset = days; }

    // Recomputes sunrise, sunset and twilight when the local day changed (or always).
    void RefreshSunCache(bool force = false);
    float GetSunrise();
    float GetSunset();
    float GetTwilight();

    // ---- Night drawing ---------------------------------------------------------------
    // The screen's view rectangle and the camera's view origin.
    void DrawNight();
    void DrawNightOn(kivScreen& screen, const kivRect& view, int32_t originX, int32_t originY);
    // The memory the night keeps between frames: the lamps' light at every pixel of the view.
    static size_t GetKeptLightBytes();
    // The pixels of that light composed so far (again only where the view or a lamp moved).
    static int64_t GetKeptLightComposed();

private:
    struct LampRectangles {
        kivRect clip;
        kivRect source;
    };

    void ComputeSun(int day);
    void UpdateLight(CLightSource& s, const kivRect& view, int32_t originX, int32_t originY);
    void ShapeLight(CLightSource& s, const LampRectangles& r);
    void DrawVeilAndLamps(kivScreen& screen, const kivRect& view, int alpha, int32_t originX, int32_t originY);
    kivImageGrid* MaskFor(int32_t type);
    void ApplyLightMap(const std::array<LightMapRecord, kSourceCount>& records);
    bool IsDuskAt(float hour) const;

    CLightSource m_sources[kSourceCount];
    uint32_t m_nightColour = kNightColour;
    float m_latitude = 37.783333f;
    float m_longitude = 122.45f;  // west positive
    int32_t m_cachedDay = INT32_MIN;
    float m_sunrise = 6.0f;
    float m_sunset = 18.0f;
    float m_twilight = 0.5f;
    float m_hourOffset = 0.0f;
    int32_t m_dayOffset = 0;
    uint32_t m_forcedDaylightEnd = 0;  // game seconds, 0 = off

    CarrierQuery m_carrier = nullptr;
    MaskSource m_maskSource = nullptr;
    kivImageGrid* m_masks[CLightSource::kLastType + 1] = {};
};

extern CDayNightLight g_DayNightLight;
