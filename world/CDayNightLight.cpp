#include "world/CDayNightLight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "engine/kivBlendKernels.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "engine/kivLayerCache.h"
#include "engine/kivLog.h"
#include "engine/kivMixRows.h"
#include "engine/kivRecordStream.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"

CDayNightLight g_DayNightLight;

namespace {

constexpr const char* kFileName = "lsmap.dat";
constexpr size_t kReservedBytes = 64;
constexpr double kPi = 3.14159265358979323846;
constexpr double kJulian2000 = 2451545.0;

// Mask picture of each lamp type; directional masks hold one cell per facing.
struct MaskRow {
    int32_t type;
    int32_t imageId;
    uint8_t directional;
};
// type, image id ("LightSourceMask*.png"), directional
constexpr MaskRow kMasks[CLightSource::kLastType + 1] = {
    {0, 0, 0},     // free slot, no mask
    {1, eImage_LightSourceMask300x10, 1},  // 300x10
    {2, eImage_LightSourceMask180x8, 1},   // 180x8
    {3, eImage_LightSourceMask100, 0},     // 100
    {4, eImage_LightSourceMask150, 0},     // 150
    {5, eImage_LightSourceMask200x10, 0},  // 200x10
    {6, eImage_LightSourceMask250, 0},     // 250
    {7, eImage_LightSourceMask300x10, 0},  // 300x10
    {8, eImage_LightSourceMask350, 0},     // 350
    {9, eImage_LightSourceMask400, 0},     // 400
    {10, eImage_LightSourceMask450, 0},    // 450
    {11, eImage_LightSourceMask500, 0},    // 500
};
static_assert(CDayNightLight::kFileBytes == 2080);
static_assert(CDayNightLight::kRecordBytes == 4 * sizeof(int32_t) + kReservedBytes);

double Radians(double degrees) { return degrees * kPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kPi; }

double WrapDegrees(double v) {
    v = std::fmod(v, 360.0);
    return v < 0.0 ? v + 360.0 : v;
}

float WrapHours(double v) {
    v = std::fmod(v, 24.0);
    return static_cast<float>(v < 0.0 ? v + 24.0 : v);
}

kivImageGrid* MaskFromImageTable(int32_t imageId) { return theImageTable::GetInstance()->GetImageGrid(imageId); }

// One record in both directions, so reading and writing cannot drift apart.
void TransferRecord(kivRecordStream& s, LightMapRecord& r) {
    s.I32(r.type);
    s.I32(r.x);
    s.I32(r.y);
    s.I32(r.attachment);
    s.Padding(kReservedBytes);
}

const char* CheckRecord(const LightMapRecord& r) {
    if (r.type < CLightSource::kFree || r.type > CLightSource::kLastType) return "unknown type";
    if (r.attachment != CLightSource::kFreeStanding && (r.attachment < 0 || r.attachment >= CDayNightLight::kHouseholdSlots))
        return "carrier outside the household";
    if (std::abs(int64_t{r.x}) > CDayNightLight::kCoordinateLimit || std::abs(int64_t{r.y}) > CDayNightLight::kCoordinateLimit)
        return "position far outside the world";
    return nullptr;
}

std::string AssetPath() {
    kivGameState* state = kivGameState::GetInstance();
    if (!state) kivLog::Write("Light map: no game state to find %s", kFileName);
    return state ? state->GetAssetPath(kFileName) : std::string();
}

uint32_t GameNow() { return theGameClock::Get().Now(); }

// Where a 32-bit surface keeps its three colour bytes: the low three (0) or the high (8).
int ColourShift(const SDL_Surface* surface) {
    return (SDL_MapRGBA(surface->format, 255, 255, 255, 0) & 0xFF) == 0 ? 8 : 0;
}

uint32_t* PixelRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
}

// The veil as the screen's fills lay it: the colour mapped from float channels and the
// weight rounded from the alpha, each colour byte premultiplied by the weight.
struct VeilBlend {
    uint32_t premultiplied = 0;
    uint32_t weight = 0;
};

VeilBlend MakeVeil(const SDL_Surface* surface, int colourShift, uint32_t colour, int alpha) {
    auto toByte = [](uint32_t channel) {
        return static_cast<Uint8>(std::clamp(static_cast<int>(static_cast<float>(channel) / 255.0f * 255.0f), 0, 255));
    };
    const float a = static_cast<float>(alpha) / 255.0f;
    VeilBlend veil;
    if (!(a > 0.0f)) return veil;
    veil.weight = static_cast<uint32_t>(std::clamp(static_cast<int>(a * 255.0f + 0.5f), 0, 255));
    const uint32_t mapped = SDL_MapRGB(surface->format, toByte(colour & 0xFF), toByte((colour >> 8) & 0xFF),
                                       toByte((colour >> 16) & 0xFF));
    const uint32_t c = (mapped >> colourShift) & 0xFFFFFFu;
    for (int byte = 0; byte < 3; ++byte)
        veil.premultiplied |= ((((c >> (byte * 8)) & 0xFF) * veil.weight) >> 8) << (byte * 8);
    return veil;
}

class ScopedLock {
public:
    explicit ScopedLock(SDL_Surface* s) : m_s(s), m_locked(s && SDL_LockSurface(s) == 0) {}
    ~ScopedLock() {
        if (m_locked) SDL_UnlockSurface(m_s);
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    bool Locked() const { return m_locked; }

private:
    SDL_Surface* m_s;
    bool m_locked;
};

// The UTC hour on the local day's scale: a UTC date ahead of the local one adds a day.
double UtcHourOnLocalDay() {
    double u = GetUtcHourOfDay();
    const int utcDay = GetUtcDayOfYear();
    const int localDay = GetLocalDayOfYear();
    int diff = utcDay - localDay;
    if (diff > 1) diff = -1;  // the UTC date is still in the old year
    if (diff < -1) diff = 1;  // the UTC date is already in the new year
    return u + 24.0 * diff;
}

}  // namespace

CDayNightLight::CDayNightLight() {
    m_maskSource = MaskFromImageTable;
    RefreshSunCache(true);
}

void CDayNightLight::SetMaskSource(MaskSource source) {
    m_maskSource = source ? source : MaskFromImageTable;
    for (kivImageGrid*& mask : m_masks) mask = nullptr;
}

// ---- Light map ----------------------------------------------------------------------

bool CDayNightLight::DecodeLightMap(const uint8_t* data, size_t size, std::array<LightMapRecord, kSourceCount>& out) {
    out.fill(LightMapRecord{});
    int refused = 0, firstRefused = -1;
    const char* firstFault = nullptr;
    for (int i = 0; data && i < kSourceCount && (i + 1) * kRecordBytes <= size; ++i) {
        LightMapRecord r;
        kivRecordStream s = kivRecordStream::Reader(data + i * kRecordBytes, kRecordBytes);
        TransferRecord(s, r);
        const char* fault = s.Ok() ? CheckRecord(r) : s.Error();
        if (!fault) {
            out[i] = r;
            continue;
        }
        if (refused++ == 0) {
            firstRefused = i;
            firstFault = fault;
        }
    }
    if (refused > 0)
        kivLog::Write("Light map: %d records left free (record %d: %s)", refused, firstRefused, firstFault);
    return refused == 0 && data && size >= kFileBytes;
}

std::array<uint8_t, CDayNightLight::kFileBytes> CDayNightLight::EncodeLightMap(
    const std::array<LightMapRecord, kSourceCount>& records) {
    std::array<uint8_t, kFileBytes> bytes{};
    kivRecordStream s = kivRecordStream::Writer(bytes.data(), bytes.size());
    for (LightMapRecord r : records) TransferRecord(s, r);
    return bytes;
}

std::array<LightMapRecord, CDayNightLight::kSourceCount> CDayNightLight::GetLightMap() const {
    std::array<LightMapRecord, kSourceCount> records;
    for (int i = 0; i < kSourceCount; ++i)
        records[i] = {m_sources[i].type, m_sources[i].x, m_sources[i].y, m_sources[i].attachment};
    return records;
}

void CDayNightLight::ApplyLightMap(const std::array<LightMapRecord, kSourceCount>& records) {
    for (int i = 0; i < kSourceCount; ++i) {
        CLightSource& s = m_sources[i];
        s.type = records[i].type;
        s.x = records[i].x;
        s.y = records[i].y;
        s.attachment = records[i].attachment;
        InitLightSource(s);
    }
}

bool CDayNightLight::LoadLightMap() {
    const std::string path = AssetPath();
    return !path.empty() && LoadLightMapFromFile(path);
}

bool CDayNightLight::LoadLightMapFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    int error = 0;
    switch (platform::ReadFileStart(path, kFileBytes + 1, &bytes, &error)) {
    case platform::ReadOutcome::Missing:
        kivLog::Write("Light map: %s not found; no lamps", path.c_str());
        return false;
    case platform::ReadOutcome::Failed:
        kivLog::Write("Light map: %s could not be read (%s); lamps unchanged", path.c_str(),
                      platform::FileErrorText(error).c_str());
        return false;
    case platform::ReadOutcome::Read: break;
    }
    if (bytes.size() > kFileBytes) {
        kivLog::Write("Light map: %s is longer than a light map (%zu bytes); lamps unchanged", path.c_str(), kFileBytes);
        return false;
    }
    if (bytes.size() < kFileBytes) kivLog::Write("Light map: %s holds only %zu bytes", path.c_str(), bytes.size());
    return LoadLightMapFromMemory(bytes.data(), bytes.size());
}

bool CDayNightLight::LoadLightMapFromMemory(const uint8_t* data, size_t size) {
    std::array<LightMapRecord, kSourceCount> records;
    const bool whole = DecodeLightMap(data, size, records);
    ApplyLightMap(records);
    return whole;
}

bool CDayNightLight::SaveLightMap() const {
    const std::string path = AssetPath();
    return !path.empty() && SaveLightMapToFile(path);
}

bool CDayNightLight::SaveLightMapToFile(const std::string& path) const {
    const std::array<uint8_t, kFileBytes> bytes = EncodeLightMap(GetLightMap());
    platform::DurableWrite w;
    w.payload = bytes.data();
    w.payloadSize = bytes.size();
    w.mode = platform::kDataFileMode;
    if (!platform::WriteFileDurably(path, w)) {
        kivLog::Write("Light map: could not write %s", path.c_str());
        return false;
    }
    return true;
}

// ---- Light sources ------------------------------------------------------------------

kivImageGrid* CDayNightLight::MaskFor(int32_t type) {
    if (!CLightSource::IsValidType(type)) return nullptr;
    if (!m_masks[type]) m_masks[type] = m_maskSource(kMasks[type].imageId);
    return m_masks[type];
}

void CDayNightLight::InitLightSource(CLightSource& s) {
    s.directional = 0;
    s.mask = nullptr;
    s.width = s.height = 0;
    s.cellCount = 0;
    s.cell = 0;
    s.lightSurface.reset();
    s.lit = 0;
    s.shapedCell = -1;
    kivImageGrid* mask = MaskFor(s.type);
    if (!mask) return;
    s.directional = kMasks[s.type].directional;
    s.mask = mask;
    s.width = mask->GetCellWidth();
    s.height = mask->GetCellHeight();
    s.cellCount = s.directional ? mask->GetColumns() : 1;
    if (s.width > 0 && s.height > 0) s.lightSurface = std::make_unique<kivImage>(s.width, s.height, true);
}

int CDayNightLight::AddLightSource(int32_t type, int32_t x, int32_t y) {
    if (!CLightSource::IsValidType(type)) return -1;
    int free = -1;
    for (int i = 0; i < kSourceCount; ++i) {
        const CLightSource& s = m_sources[i];
        if (s.type == type && s.x == x && s.y == y) return -1;
        if (free < 0 && !s.IsUsed()) free = i;
    }
    if (free < 0) {
        kivLog::Write("Light map: all %d lamps are used", kSourceCount);
        return -1;
    }
    CLightSource& s = m_sources[free];
    s.type = type;
    s.x = x;
    s.y = y;
    s.attachment = CLightSource::kFreeStanding;
    InitLightSource(s);
    return free;
}

void CDayNightLight::RemoveLightSource(int index) {
    if (index < 0 || index >= kSourceCount) return;
    m_sources[index].type = CLightSource::kFree;
    InitLightSource(m_sources[index]);
}

void CDayNightLight::ClearLightSources() { ApplyLightMap(std::array<LightMapRecord, kSourceCount>{}); }

int CDayNightLight::FindLightSourceAt(int32_t x, int32_t y, int32_t size) const {
    const int64_t half = size / 2;
    for (int i = 0; i < kSourceCount; ++i) {
        const CLightSource& s = m_sources[i];
        if (!s.IsUsed() || s.attachment != CLightSource::kFreeStanding) continue;
        const int64_t left = int64_t{s.x} - half, top = int64_t{s.y} - half;
        if (x >= left && x <= left + size && y >= top && y <= top + size) return i;
    }
    return -1;
}

void CDayNightLight::SetLightCell(int index, int32_t cell) {
    if (index < 0 || index >= kSourceCount) return;
    CLightSource& s = m_sources[index];
    s.cell = std::clamp(cell, 0, std::max(s.cellCount - 1, 0));
}

const CLightSource& CDayNightLight::GetLightSource(int index) const {
    static const CLightSource kNone;
    return index >= 0 && index < kSourceCount ? m_sources[index] : kNone;
}

// ---- Time of day --------------------------------------------------------------------

float CDayNightLight::GetHourOfDay() const {
    double hour = GetLocalHourOfDay() + m_hourOffset;
    const theGameState* state = theGameState::Peek();
    if (state && state->reverseDayNight) hour += 12.0;
    return WrapHours(hour);
}

bool CDayNightLight::IsForcedDaylight() const { return m_forcedDaylightEnd != 0 && GameNow() < m_forcedDaylightEnd; }

void CDayNightLight::ExtendDaylight(uint32_t seconds) {
    const uint32_t now = GameNow();
    const uint64_t end = IsForcedDaylight() ? uint64_t{m_forcedDaylightEnd} + seconds : uint64_t{now} + seconds;
    m_forcedDaylightEnd = static_cast<uint32_t>(std::min<uint64_t>(end, UINT32_MAX));
}

bool CDayNightLight::IsDaytime() {
    RefreshSunCache();
    if (IsForcedDaylight()) return true;
    const float h = GetHourOfDay();
    return m_sunrise < h && h < m_sunset;
}

bool CDayNightLight::IsDaytimeOrDusk() {
    RefreshSunCache();
    return IsForcedDaylight() || IsDuskAt(GetHourOfDay());
}

bool CDayNightLight::IsDuskAt(float hour) const { return m_sunrise < hour && hour < m_sunset + 2.0f; }

bool CDayNightLight::IsMorning() {
    RefreshSunCache();
    const float h = GetHourOfDay();
    return m_sunrise < h && h < 10.0f;
}

bool CDayNightLight::IsMidday() {
    RefreshSunCache();
    const float h = GetHourOfDay();
    return 10.0f < h && h < 16.0f;
}

bool CDayNightLight::IsEvening() {
    RefreshSunCache();
    if (IsForcedDaylight()) return false;
    const float h = GetHourOfDay();
    return 17.0f < h && h < m_sunset + 5.0f;
}

float CDayNightLight::GetDarkness() {
    RefreshSunCache();
    return GetDarknessAt(GetHourOfDay());
}

// Forced daylight brightens nothing here: it only answers the daytime questions.
float CDayNightLight::GetDarknessAt(float h) {
    RefreshSunCache();
    const float s = m_sunrise, e = m_sunset, t = m_twilight;
    const float dusk = IsDuskAt(h) ? 0.65f : 0.85f;
    if (h < s - t) return 1.0f;
    if (h < s) return (s - h) / t;
    if (h <= e) return 0.0f;
    if (h <= e + t) return std::min((h - e) / t, IsDuskAt(h) ? 0.65f : 1.0f);
    return dusk;
}

int CDayNightLight::VeilAlpha(float darkness) { return static_cast<int>(darkness * kNightAlpha + 0.5f); }

void CDayNightLight::RefreshSunCache(bool force) {
    const int day = GetLocalDayOfYear() + m_dayOffset;
    if (force || day != m_cachedDay) ComputeSun(day);
}

float CDayNightLight::GetSunrise() {
    RefreshSunCache();
    return m_sunrise;
}

float CDayNightLight::GetSunset() {
    RefreshSunCache();
    return m_sunset;
}

float CDayNightLight::GetTwilight() {
    RefreshSunCache();
    return m_twilight;
}

// The standard sunrise equation for the fixed place, its results moved onto the player's
// local clock.
void CDayNightLight::ComputeSun(int d) {
    const double phi = Radians(m_latitude);
    const double lw = m_longitude;
    double j0 = kJulian2000;
    for (int y = 2000; y < GetLocalYear(); ++y) j0 += 365 + (y % 4 == 0 ? 1 : 0);

    const double n = std::trunc((d + j0) - kJulian2000 - 0.0009 - lw / 360.0 + 0.5);
    const double jStar = kJulian2000 + 0.0009 + lw / 360.0 + n;
    const double m = WrapDegrees((jStar - kJulian2000) * 0.98560028 + 357.5291);
    const double mr = Radians(m);
    const double c = 1.9148 * std::sin(mr) + 0.02 * std::sin(2 * mr) + 0.0003 * std::sin(3 * mr);
    const double lambda = Radians(WrapDegrees(m + 102.9372 + c + 180.0));
    const double correction = 0.0053 * std::sin(mr) - 0.0069 * std::sin(2 * lambda);
    const double jTransit = jStar + correction;
    const double delta = std::asin(std::sin(lambda) * std::sin(Radians(23.45)));
    const double h = Degrees(std::acos((std::sin(Radians(-0.83)) - std::sin(phi) * std::sin(delta)) /
                                       (std::cos(phi) * std::cos(delta))));
    const double jSet = kJulian2000 + 0.0009 + (lw + h) / 360.0 + n + correction;
    const double jRise = jTransit - (jSet - jTransit);

    const double u = UtcHourOnLocalDay();
    const double shift = 12.0 + (GetLocalHourOfDay() - u) - std::trunc(lw / 15.0 + 0.5) -
                         std::trunc(GetLocalStandardHourOfDay() - u);
    const float sunrise = WrapHours(24.0 * (jRise - std::trunc(jRise)) + shift);
    const float sunset = WrapHours(24.0 * (jSet - std::trunc(jSet)) + shift);

    const double declination = Radians(23.439 * std::cos(d * 0.017202423838958484));
    const double withTwilight =
        std::acos(1.0 - (std::tan(Radians(6.0)) / std::cos(phi) + (1.0 - std::tan(declination) * std::tan(phi)))) *
        (180.0 / kPi) / 180.0 * 24.0;
    const float twilight = static_cast<float>((withTwilight - (sunset - sunrise)) / 2.0);

    // The fixed place never has polar days, but a sun that cannot be computed must not
    // leave NaN behind: every comparison would then call it night.
    if (std::isfinite(sunrise) && std::isfinite(sunset)) {
        m_sunrise = sunrise;
        m_sunset = sunset;
    }
    m_twilight = std::isfinite(twilight) && twilight > 0.0f ? twilight : 0.0f;
    m_cachedDay = d;
}

// ---- Night drawing ------------------------------------------------------------------

void CDayNightLight::DrawNight() {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    const kivRect view = {g_ViewRect.left, g_ViewRect.top, g_ViewRect.right, g_ViewRect.bottom};
    DrawNightOn(*screen, view, g_Camera.GetX(), g_Camera.GetY());
}

void CDayNightLight::DrawNightOn(kivScreen& screen, const kivRect& view, int32_t originX, int32_t originY) {
    for (CLightSource& s : m_sources)
        if (s.IsUsed()) UpdateLight(s, view, originX, originY);
    DrawVeilAndLamps(screen, view, std::clamp(VeilAlpha(GetDarkness()), 0, 255), originX, originY);
}

void CDayNightLight::UpdateLight(CLightSource& s, const kivRect& view, int32_t originX, int32_t originY) {
    if (s.attachment != CLightSource::kFreeStanding) {
        // A lamp whose carrier has gone shows nothing: its last picture would stay glued
        // to the screen while the world scrolls under it.
        int32_t x = 0, y = 0;
        if (!m_carrier || !m_carrier(s.attachment, &x, &y)) {
            s.lit = 0;
            return;
        }
        s.x = std::clamp(x, -kCoordinateLimit, kCoordinateLimit);
        s.y = std::clamp(y, -kCoordinateLimit, kCoordinateLimit);
    } else if (s.type == CLightSource::kCarriedOnly) {
        s.lit = 0;
        return;
    }
    s.lit = 0;
    if (!s.lightSurface || !s.mask) return;
    const int64_t left = int64_t{s.x} - s.width / 2 - originX;
    const int64_t top = int64_t{s.y} - s.height / 2 - originY;
    if (std::abs(left) > kCoordinateLimit * 2 || std::abs(top) > kCoordinateLimit * 2) return;
    const kivRect rect = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + s.width),
                          static_cast<int32_t>(top + s.height)};
    LampRectangles r;
    if (!kivrect::MeetOrTouch(view, rect, &r.clip)) return;  // touching counts as overlapping
    r.source = {r.clip.left - rect.left, r.clip.top - rect.top, r.clip.right - rect.left, r.clip.bottom - rect.top};
    ShapeLight(s, r);
}

// The lamp's surface holds the shape of its current mask cell in its alpha; the light
// itself is the picture under it, which the night pass reads straight from the screen.
void CDayNightLight::ShapeLight(CLightSource& s, const LampRectangles& r) {
    const int32_t cellIndex = std::clamp(s.cell, 0, std::max(s.cellCount - 1, 0));
    if (s.shapedCell != cellIndex) {
        kivRect cell;
        s.mask->GetCellRect(cellIndex, &cell);
        s.lightSurface->BlitFrom(*s.mask, 0, 0, &cell);
        s.shapedCell = cellIndex;
    }
    s.clip = r.clip;
    s.source = r.source;
    s.lit = 1;
}

// ---- The night as one drawing call --------------------------------------------------

namespace {

// What the night pass draws: the veil over the view and each lamp slot's shape, as the
// call's bytes (so the frame cache sees what changed). Plain words only, padding zeroed.
struct NightLamp {
    kivRect clip;    // on the screen; empty for a lamp that shows nothing
    kivRect source;  // inside its shape
    const kivSurface* shape;
    uint64_t stamp;   // the shape's content
    int32_t carried;  // 1 for a lamp a villager carries
    int32_t unused;
};

struct NightCall {
    uint32_t colour;
    int32_t alpha;
    kivRect view;
    int32_t originX, originY;  // the world point at the screen's corner
    NightLamp lamps[CDayNightLight::kSourceCount];
};

bool SameLamp(const NightLamp& a, const NightLamp& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using kivrect::Empty;
using kivrect::Meet;
using kivrect::Moved;

// The shape of a lamp that can show, whose source lies inside it as large as its clip.
SDL_Surface* UsableShape(const NightLamp& lamp) {
    if (!lamp.shape) return nullptr;
    SDL_Surface* shape = lamp.shape->GetSdlSurface();
    if (!shape || shape->format->BytesPerPixel != 4 || shape->format->Amask == 0) return nullptr;
    // A source that does not lie inside its shape shows nowhere, whatever part is drawn.
    if (lamp.source.left < 0 || lamp.source.top < 0 || lamp.source.right > shape->w || lamp.source.bottom > shape->h ||
        lamp.source.right - lamp.source.left != lamp.clip.right - lamp.clip.left ||
        lamp.source.bottom - lamp.source.top != lamp.clip.bottom - lamp.clip.top)
        return nullptr;
    return shape;
}

// One lit lamp's part of the area drawn, on the screen, and where it starts in the shape.
struct LampPart {
    kivRect part;
    SDL_Surface* shape;
    int shapeLeft, shapeTop;
};

bool PartOf(const NightLamp& lamp, const kivRect& area, LampPart* out) {
    SDL_Surface* shape = UsableShape(lamp);
    if (!shape) return false;
    const kivRect part = Meet(lamp.clip, area);
    if (Empty(part)) return false;
    *out = {part, shape, lamp.source.left + part.left - lamp.clip.left, lamp.source.top + part.top - lamp.clip.top};
    return true;
}

// The parts of the lamps over `area` (only the carried ones with `carriedOnly`), locked;
// a shape that cannot be locked is drawn nowhere.
int LockedParts(const NightCall& night, const kivRect& area, bool carriedOnly, LampPart* out) {
    int count = 0;
    for (const NightLamp& lamp : night.lamps)
        if ((!carriedOnly || lamp.carried) && PartOf(lamp, area, &out[count]))
            count += SDL_LockSurface(out[count].shape) == 0;
    return count;
}

void UnlockParts(const LampPart* parts, int count) {
    for (int i = 0; i < count; ++i) SDL_UnlockSurface(parts[i].shape);
}

// Columns left..right - 1 of row y of the screen, already veiled, lit again by each lamp
// over them in slot order: each mixes the row as it was before the veil (`before`, from
// column left on) back in by its shape, which is what drawing each lamp's picture of the
// ground over the veil gives.
void LightEachLamp(uint32_t* row, const uint32_t* before, int y, int left, int right, const LampPart* lamps, int count,
                   int shift) {
    const kivBlendKernels& kernels = kivActiveBlendKernels();
    for (int i = 0; i < count; ++i) {
        const LampPart& l = lamps[i];
        const kivRect span = Meet(l.part, {left, y, right, y + 1});
        if (Empty(span)) continue;
        const int from = span.left, to = span.right;
        const uint32_t* shapeRow = PixelRow(l.shape, l.shapeTop + y - l.part.top) + l.shapeLeft + from - l.part.left;
        kernels.lightRow(row + from, before + from - left, shapeRow, to - from, shift, l.shape->format->Ashift);
    }
}

// The columns that the given lamps light on row y (left >= right for none).
void LampColumns(const LampPart* lamps, int count, int y, int* left, int* right) {
    for (int i = 0; i < count; ++i) {
        if (y < lamps[i].part.top || y >= lamps[i].part.bottom) continue;
        *left = std::min(*left, lamps[i].part.left);
        *right = std::max(*right, lamps[i].part.right);
    }
}

// The veil and every lit lamp in one pass over the area, row by row, lamp by lamp: a row
// is kept as it was, veiled, and each lamp over it lights it again. Each pixel depends on
// itself alone, so the area may be any part of the view.
void DrawVeilAndLamps(SDL_Surface* surface, const kivRect& area, const NightCall& night) {
    const int shift = ColourShift(surface);
    const VeilBlend veil = MakeVeil(surface, shift, night.colour, night.alpha);
    ScopedLock lockScreen(surface);
    if (!lockScreen.Locked()) return;
    LampPart lamps[CDayNightLight::kSourceCount];
    const int lampCount = LockedParts(night, area, false, lamps);
    if (veil.weight == 0 && lampCount == 0) return;

    const int width = area.right - area.left;
    static std::vector<uint32_t> groundRow;  // one row of the area before the veil
    if (groundRow.size() < static_cast<size_t>(width)) groundRow.resize(static_cast<size_t>(width));
    const kivBlendKernels& kernels = kivActiveBlendKernels();
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = PixelRow(surface, y);
        // Only the columns some lamp lights on this row are kept.
        int keepLeft = area.right, keepRight = area.left;
        LampColumns(lamps, lampCount, y, &keepLeft, &keepRight);
        if (keepLeft < keepRight) std::copy(row + keepLeft, row + keepRight, groundRow.data() + keepLeft - area.left);
        if (veil.weight > 0) kernels.fillRow(row + area.left, width, shift, veil.premultiplied, veil.weight);
        LightEachLamp(row, groundRow.data(), y, area.left, area.right, lamps, lampCount, shift);
    }
    UnlockParts(lamps, lampCount);
}

// The view's screen rectangle on `target`: where the kept light lies.
kivRect LightArea(const NightCall& night, const SDL_Surface* target) { return Meet(night.view, {0, 0, target->w, target->h}); }

// The weights of the lamps over every pixel of the view, kept while the lamps and the view
// stand still, in the form the night's row loop reads them (kivBlendKernels::nightRow): a
// pixel is one read of the map and the lamps' mixes worked out in registers, with no lamp's
// shape read, no lamp looked at that does not light it, and none at all where a lamp
// lights it whole. Lamps that villagers carry move with them; they are left out, and lit
// lamp by lamp where they are.
//
// The map lies on the world, not the screen: the world pixel (x, y) keeps its weights at
// (x mod width, y mod height), counted from the corner of the world it was laid out for, so
// when the view moves only the world that came into view is composed, in the places of the
// world that left it. A lamp that moves, turns or goes out is composed again where it was
// and where it is now.
class LightMap {
public:
    // Planes of four weights each, enough for every lamp over one pixel.
    static constexpr int kMostPlanes = (CDayNightLight::kSourceCount + 3) / 4;

    // The map brought up to `night` over `area` (LightArea) on the screen.
    void Update(const NightCall& night, const kivRect& area) {
        const int width = area.right - area.left, height = area.bottom - area.top;
        if (width <= 0 || height <= 0) return;
        const kivRect world = Moved(area, night.originX, night.originY);
        m_originX = night.originX;
        m_originY = night.originY;
        Placed now[CDayNightLight::kSourceCount];
        for (int i = 0; i < CDayNightLight::kSourceCount; ++i) now[i] = PlacedOf(night, i);
        const bool sameSize = m_valid && width == m_width && height == m_height;
        if (!sameSize || Empty(Meet(world, m_world))) {
            Reset(width, height, world);
            Compose(night, world);
        } else {
            const kivRect before = m_world;
            m_world = world;
            for (const kivRect& r : Outside(world, before)) Compose(night, r);
            for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
                if (std::memcmp(&now[i], &m_placed[i], sizeof now[i]) == 0) continue;
                Compose(night, m_placed[i].world);
                Compose(night, now[i].world);
            }
        }
        std::memcpy(m_placed, now, sizeof m_placed);
        m_valid = true;
    }

    // The weights from screen pixel (x, y) on, for at most n pixels: as many as lie on one
    // row of the map before its edge.
    struct Run {
        const uint32_t* planes[kMostPlanes];
        int count;
        int length;
    };
    Run At(int x, int y, int n) const {
        const int ringX = Wrap(x + m_originX - m_world0.left, m_width), ringY = Wrap(y + m_originY - m_world0.top, m_height);
        Run run{};
        run.count = m_rowPlanes[static_cast<size_t>(ringY)];
        run.length = std::min(n, m_width - ringX);
        const size_t at = static_cast<size_t>(ringY) * static_cast<size_t>(m_width) + static_cast<size_t>(ringX);
        for (int p = 0; p < run.count; ++p) run.planes[p] = m_planes[static_cast<size_t>(p)].data() + at;
        return run;
    }

    size_t Bytes() const {
        size_t bytes = m_rowPlanes.capacity() + m_depth.capacity() + m_rowDeepest.capacity();
        for (const std::vector<uint32_t>& plane : m_planes) bytes += plane.capacity() * sizeof(uint32_t);
        return bytes;
    }

    int64_t Composed() const { return m_composed; }

private:
    static constexpr uint8_t kWhole = 0xFF;  // a pixel's depth once a lamp lights it whole

    // Where a lamp the map holds lies in the world, and what it shows (all zero for none).
    struct Placed {
        const kivSurface* shape;
        uint64_t stamp;
        kivRect world;
    };

    static int Wrap(int v, int n) {
        const int r = v % n;
        return r < 0 ? r + n : r;
    }

    Placed PlacedOf(const NightCall& night, int i) const {
        const NightLamp& lamp = night.lamps[i];
        Placed placed;
        std::memset(&placed, 0, sizeof placed);
        const SDL_Surface* shape = lamp.carried ? nullptr : UsableShape(lamp);
        if (!shape) return placed;
        placed.shape = lamp.shape;
        placed.stamp = lamp.stamp;
        const int32_t left = lamp.clip.left - lamp.source.left + night.originX;
        const int32_t top = lamp.clip.top - lamp.source.top + night.originY;
        placed.world = {left, top, left + shape->w, top + shape->h};
        return placed;
    }

    // The parts of a that b does not cover (some may be empty), without a vector made
    // each frame that the view moves.
    static std::array<kivRect, 4> Outside(const kivRect& a, const kivRect& b) {
        const kivRect in = Meet(a, b);
        return {{{a.left, a.top, a.right, in.top},
                 {a.left, in.bottom, a.right, a.bottom},
                 {a.left, in.top, in.left, in.bottom},
                 {in.right, in.top, a.right, in.bottom}}};
    }

    void Reset(int width, int height, const kivRect& world) {
        m_width = width;
        m_height = height;
        m_world = m_world0 = world;
        m_planes.resize(1);
        m_planes[0].assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        m_planes[0].shrink_to_fit();
        m_rowPlanes.assign(static_cast<size_t>(height), 1);
    }

    // Works the weights inside `where` (world) out again from every lamp over them, in
    // slot order: a lamp that lights a pixel whole stands for all of them there. Each part
    // of it that does not cross the map's edge is one block of the map.
    void Compose(const NightCall& night, const kivRect& where) {
        const kivRect r = Meet(where, m_world);
        if (Empty(r)) return;
        for (int y = r.top; y < r.bottom;) {
            const int ringY = Wrap(y - m_world0.top, m_height), bottom = std::min(r.bottom, y + m_height - ringY);
            for (int x = r.left; x < r.right;) {
                const int ringX = Wrap(x - m_world0.left, m_width), right = std::min(r.right, x + m_width - ringX);
                ComposeBlock(night, {x, y, right, bottom}, ringX, ringY);
                x = right;
            }
            y = bottom;
        }
    }

    size_t Index(int ringX, int ringY) const {
        return static_cast<size_t>(ringY) * static_cast<size_t>(m_width) + static_cast<size_t>(ringX);
    }

    // Compose for a part r of the world whose corner lies at (ringX, ringY) in the map.
    void ComposeBlock(const NightCall& night, const kivRect& r, int ringX, int ringY) {
        const int width = r.right - r.left, height = r.bottom - r.top;
        m_composed += static_cast<int64_t>(width) * height;
        for (std::vector<uint32_t>& plane : m_planes)
            for (int y = 0; y < height; ++y) std::fill_n(plane.data() + Index(ringX, ringY + y), width, 0u);
        m_depth.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        m_rowDeepest.assign(static_cast<size_t>(height), 0);
        const kivBlendKernels& kernels = kivActiveBlendKernels();
        for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
            const Placed placed = PlacedOf(night, i);
            const kivRect part = Meet(placed.world, r);
            SDL_Surface* shape = placed.shape ? placed.shape->GetSdlSurface() : nullptr;
            if (Empty(part) || !shape || SDL_LockSurface(shape) != 0) continue;  // drawn nowhere
            for (int y = part.top; y < part.bottom; ++y) {
                const uint32_t* shapeRow = PixelRow(shape, y - placed.world.top) + part.left - placed.world.left;
                uint8_t* depth = m_depth.data() + static_cast<size_t>(y - r.top) * static_cast<size_t>(width) +
                                 static_cast<size_t>(part.left - r.left);
                const size_t at = Index(ringX + part.left - r.left, ringY + y - r.top);
                const int length = part.right - part.left, alphaShift = shape->format->Ashift;
                // Rows where no pixel has four lamps yet take the lamp into the first plane
                // a vector at a time.
                uint8_t& deepest = m_rowDeepest[static_cast<size_t>(y - r.top)];
                const int now = deepest < 4 ? kernels.lampWeightsRow(m_planes[0].data() + at, depth, shapeRow, length, alphaShift)
                                            : AddLamp(shapeRow, alphaShift, depth, at, length);
                deepest = static_cast<uint8_t>(std::max<int>(deepest, now));
            }
            SDL_UnlockSurface(shape);
        }
        NotePlanes(width, height, ringY);
    }

    // One lamp's weights over a run of a map row from `at` on, after those of the lamps
    // before it, in as many planes as they take. The most lamps a pixel it lights in part
    // now has.
    int AddLamp(const uint32_t* shape, int alphaShift, uint8_t* depth, size_t at, int length) {
        int most = 0;
        uint32_t* first = m_planes[0].data() + at;
        for (int k = 0; k < length; ++k) {
            const uint32_t a = (shape[k] >> alphaShift) & 0xFF;
            if (a == 0 || depth[k] == kWhole) continue;
            if (a == 0xFF) {
                for (int p = 1; p * 4 < depth[k]; ++p) m_planes[static_cast<size_t>(p)][at + k] = 0;
                first[k] = 0xFF;
                depth[k] = kWhole;
                continue;
            }
            const int n = depth[k]++;
            most = std::max(most, n + 1);
            if (n < 4) {
                first[k] |= a << (8 * n);
                continue;
            }
            if (n / 4 == static_cast<int>(m_planes.size()))
                m_planes.emplace_back(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u);
            m_planes[static_cast<size_t>(n / 4)][at + k] |= a << (8 * (n % 4));
        }
        return most;
    }

    // How many planes each map row of the block just composed reads: exactly when it spans
    // the map's width, else at least as many as before (more than needed only costs time).
    void NotePlanes(int width, int height, int ringY) {
        for (int y = 0; y < height; ++y) {
            const int planes = std::max(1, (m_rowDeepest[static_cast<size_t>(y)] + 3) / 4);
            uint8_t& kept = m_rowPlanes[static_cast<size_t>(ringY + y)];
            kept = static_cast<uint8_t>(width == m_width ? planes : std::max<int>(kept, planes));
        }
    }

    bool m_valid = false;
    int m_width = 0, m_height = 0;
    kivRect m_world{0, 0, 0, 0};   // the world the map holds
    kivRect m_world0{0, 0, 0, 0};  // the world it held when it was laid out: its corner is the map's
    int32_t m_originX = 0, m_originY = 0;
    std::vector<std::vector<uint32_t>> m_planes;
    std::vector<uint8_t> m_rowPlanes;  // by map row
    std::vector<uint8_t> m_depth;      // weights so far at each pixel being composed
    std::vector<uint8_t> m_rowDeepest;  // the most weights a pixel of each of its rows has
    Placed m_placed[CDayNightLight::kSourceCount] = {};
    int64_t m_composed = 0;  // pixels composed, ever
};

LightMap g_lightMap;

// The veil and the lamps over the pixels of another surface of the same format (the
// world layer's), with the pixels of `between` (the rain) put down on them: each row of
// `draw` is taken from `ground`, given its rain and lit while it is at hand, from the kept
// light, so that the ground is read once. Outside `area` (where the night draws) the row
// is only taken and given its rain.
void DrawVeilAndLampsOver(SDL_Surface* surface, const SDL_Surface* ground, const kivMixRows* between,
                          const kivRect& draw, const kivRect& area, const NightCall* night) {
    const int shift = ColourShift(surface);
    VeilBlend veil;
    if (night) veil = MakeVeil(surface, shift, night->colour, night->alpha);
    // Without a veil the lamps give back the ground they lie on.
    const bool lit = night && veil.weight > 0;
    ScopedLock lockScreen(surface);
    if (!lockScreen.Locked()) return;
    LampPart carried[CDayNightLight::kSourceCount], lamps[CDayNightLight::kSourceCount];
    int carriedCount = 0, lampCount = 0;
    if (lit) {
        g_lightMap.Update(*night, LightArea(*night, surface));
        carriedCount = LockedParts(*night, area, true, carried);
        if (carriedCount > 0) lampCount = LockedParts(*night, area, false, lamps);
    }
    const kivBlendKernels& kernels = kivActiveBlendKernels();
    static std::vector<uint32_t> before;  // the columns of a row that carried lamps light, with its rain
    if (before.size() < static_cast<size_t>(surface->w)) before.resize(static_cast<size_t>(surface->w));
    for (int y = draw.top; y < draw.bottom; ++y) {
        uint32_t* row = PixelRow(surface, y);
        const uint32_t* groundRow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ground->pixels) +
                                                                      static_cast<ptrdiff_t>(y) * ground->pitch);
        const bool rain = between && between->Any(y);
        const bool veiled = lit && y >= area.top && y < area.bottom;
        // A row the night lights straight from the ground needs only its columns outside
        // the area taken.
        if (rain || !veiled) {
            std::memcpy(row + draw.left, groundRow + draw.left, static_cast<size_t>(draw.right - draw.left) * 4);
        } else {
            std::memcpy(row + draw.left, groundRow + draw.left, static_cast<size_t>(area.left - draw.left) * 4);
            std::memcpy(row + area.right, groundRow + area.right, static_cast<size_t>(draw.right - area.right) * 4);
        }
        if (rain) between->Put(row, y, draw.left, draw.right, shift);
        if (!veiled) continue;
        const uint32_t* unveiled = rain ? row : groundRow;
        int carriedLeft = area.right, carriedRight = area.left;
        LampColumns(carried, carriedCount, y, &carriedLeft, &carriedRight);
        if (carriedLeft < carriedRight)
            std::copy(unveiled + carriedLeft, unveiled + carriedRight, before.data() + carriedLeft);
        for (int x = area.left; x < area.right;) {
            const LightMap::Run run = g_lightMap.At(x, y, area.right - x);
            kernels.nightRow(row + x, unveiled + x, run.planes, run.count, run.length, shift, veil.premultiplied,
                             veil.weight);
            x += run.length;
        }
        if (carriedLeft >= carriedRight) continue;
        // Under a lamp that moves, every lamp in turn.
        const int width = carriedRight - carriedLeft;
        std::copy_n(before.data() + carriedLeft, width, row + carriedLeft);
        kernels.fillRow(row + carriedLeft, width, shift, veil.premultiplied, veil.weight);
        LightEachLamp(row, before.data() + carriedLeft, y, carriedLeft, carriedRight, lamps, lampCount, shift);
    }
    UnlockParts(carried, carriedCount);
    UnlockParts(lamps, lampCount);
}

// The night call's bytes, and the part of the screen it may draw on: its view, cut to
// the clip it was recorded under, to `draw` and to the surface. False when that is
// nothing, or the bytes are not a night call.
bool NightIn(const SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data,
             uint32_t bytes, NightCall* night, kivRect* area) {
    if (bytes != sizeof(NightCall) || target->format->BytesPerPixel != 4) return false;
    std::memcpy(night, data, sizeof *night);
    const kivRect& v = night->view;
    *area = Meet(Meet(Meet(v, recorded), draw), {0, 0, target->w, target->h});
    return !Empty(*area);
}

// The same pass at the pixels of a set only (the rain's, which move every frame): each is
// one read of the kept light and of the ground beneath, and one write.
void DrawNightPixels(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                     uint32_t bytes) {
    NightCall night;
    kivRect area;
    if (!NightIn(target, recorded, recorded, data, bytes, &night, &area)) return;
    const int shift = ColourShift(target);
    const VeilBlend veil = MakeVeil(target, shift, night.colour, night.alpha);
    if (veil.weight == 0) return;  // the lamps only give the ground back
    g_lightMap.Update(night, LightArea(night, target));
    ScopedLock lockScreen(target);
    if (!lockScreen.Locked()) return;
    LampPart carried[CDayNightLight::kSourceCount], lamps[CDayNightLight::kSourceCount];
    const int carriedCount = LockedParts(night, area, true, carried);
    const int lampCount = carriedCount > 0 ? LockedParts(night, area, false, lamps) : 0;
    const kivBlendKernels& kernels = kivActiveBlendKernels();
    for (size_t n = 0; n < set.count; ++n) {
        const int x = static_cast<int>(set.pixels[n] & 0xFFFF), y = static_cast<int>(set.pixels[n] >> 16);
        if (!kivrect::Holds(area, x, y)) continue;
        uint32_t* row = PixelRow(target, y);
        const uint32_t ground = row[x];
        const bool underCarried = std::any_of(carried, carried + carriedCount, [&](const LampPart& l) {
            return kivrect::Holds(l.part, x, y);
        });
        if (underCarried) {
            // Under a lamp that moves, every lamp in turn.
            kernels.fillRow(row + x, 1, shift, veil.premultiplied, veil.weight);
            LightEachLamp(row, &ground, y, x, x + 1, lamps, lampCount, shift);
            continue;
        }
        const LightMap::Run run = g_lightMap.At(x, y, 1);
        row[x] = kivNightPixel(ground, run.planes, run.count, 0, shift, veil.premultiplied, veil.weight);
    }
    UnlockParts(carried, carriedCount);
    UnlockParts(lamps, lampCount);
}

void DrawNightCall(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data,
                   uint32_t bytes) {
    NightCall night;
    kivRect area;
    if (NightIn(target, recorded, draw, data, bytes, &night, &area)) DrawVeilAndLamps(target, area, night);
}

void DrawNightOver(SDL_Surface* target, const SDL_Surface* ground, const kivMixRows* between, const kivRect& recorded,
                   const kivRect& draw, const uint8_t* data, uint32_t bytes) {
    const kivRect d = Meet(draw, {0, 0, std::min(target->w, ground->w), std::min(target->h, ground->h)});
    if (Empty(d) || target->format->BytesPerPixel != 4 ||
        ground->format->BytesPerPixel != 4)
        return;
    NightCall night;
    kivRect area = {0, 0, 0, 0};
    const bool drawn = NightIn(target, recorded, d, data, bytes, &night, &area);
    DrawVeilAndLampsOver(target, ground, between, d, area, drawn ? &night : nullptr);
}

// A lamp that moved, turned or went out changes where it was and where it is; another
// veil changes the whole view.
void NightChanges(const uint8_t* beforeData, uint32_t beforeBytes, const uint8_t* nowData, uint32_t nowBytes,
                  std::vector<kivRect>* out) {
    if (beforeBytes != sizeof(NightCall) || nowBytes != sizeof(NightCall)) return;
    NightCall before, now;
    std::memcpy(&before, beforeData, sizeof before);
    std::memcpy(&now, nowData, sizeof now);
    if (before.colour != now.colour || before.alpha != now.alpha || std::memcmp(&before.view, &now.view, sizeof now.view)) {
        out->push_back(now.view);
        out->push_back(before.view);
        return;
    }
    for (int i = 0; i < CDayNightLight::kSourceCount; ++i) {
        if (SameLamp(before.lamps[i], now.lamps[i])) continue;
        out->push_back(before.lamps[i].clip);
        out->push_back(now.lamps[i].clip);
    }
}

bool NightUses(const uint8_t* data, uint32_t bytes, const kivSurface* picture) {
    if (bytes != sizeof(NightCall)) return false;
    NightCall night;
    std::memcpy(&night, data, sizeof night);
    return std::any_of(std::begin(night.lamps), std::end(night.lamps),
                       [&](const NightLamp& lamp) { return lamp.shape == picture; });
}

constexpr kivCustomDraw kNightDraw = {&DrawNightCall,    &NightChanges, &NightUses, nullptr,
                                      nullptr,           &DrawNightPixels, false,   &DrawNightOver};

}  // namespace

size_t CDayNightLight::GetKeptLightBytes() { return g_lightMap.Bytes(); }

int64_t CDayNightLight::GetKeptLightComposed() { return g_lightMap.Composed(); }

void CDayNightLight::DrawVeilAndLamps(kivScreen& screen, const kivRect& view, int alpha, int32_t originX,
                                      int32_t originY) {
    NightCall night;
    std::memset(&night, 0, sizeof night);
    night.colour = m_nightColour;
    night.alpha = alpha;
    night.view = view;
    night.originX = originX;
    night.originY = originY;
    for (int i = 0; i < kSourceCount; ++i) {
        const CLightSource& s = m_sources[i];
        if (!s.IsUsed() || !s.lit || !s.lightSurface || !s.lightSurface->GetSurface()) continue;
        NightLamp& lamp = night.lamps[i];
        lamp.clip = s.clip;
        lamp.source = s.source;
        lamp.shape = s.lightSurface->GetSurface();
        lamp.stamp = lamp.shape->GetContentStamp();
        lamp.carried = s.attachment != CLightSource::kFreeStanding;
    }
    screen.DrawCustom(&kNightDraw, view, &night, sizeof night);
}
