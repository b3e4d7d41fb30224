#pragma once
// Undoing ConnectSubsystems after a script test that ran commands through the game's own
// handlers: the wiring reaches into globals that other suites of this program test alone.
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "core/theTipManager.h"
#include "engine/kivRandom.h"
#include "services/CDrawList.h"
#include "services/theMusicPlayer.h"
#include "services/theStatusLine.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerLinks.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CFloatingAnim.h"
#include "world/CFurnitureManager.h"
#include "world/CInventoryBar.h"
#include "world/CItemCatalog.h"
#include "world/CTiledBackground.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theBirds.h"
#include "world/theHouseOverlay.h"

namespace kivtest {

inline void UndoGameWiring() {
    theSubsystemLinks::Get() = theSubsystemLinks{};
    theGameState::RestoreDefaultPartHooks();
    theStatusLine::SetTextSource({});
    theStatusLine::Clear();
    theMusicPlayer::SetSettingsReader(nullptr);
    theMusicPlayer::SetDaytimeReader(nullptr);
    CWalkMap::SetInstantRunQuery(nullptr);
    CTiledBackground::SetImageSeam({});
    g_DrawList.SetPainter({});
    CAnimationLibrary::SetImageGridLookup(nullptr);
    CVillagerLinks::Get().Clear();
    CItemCatalogLinks::Get().Clear();
    CFurnitureLinks::Get().Clear();
    CInventoryBarLinks::Get().Clear();
    theTipManagerLinks::Get().Clear();
    theWildlifeLinks::Get().Clear();
    theHouseOverlayLinks::Get().Clear();
    g_Environment.SetLinks({});
    g_Weather.SetLinks({});
    g_DayNightLight.SetCarrierQuery(nullptr);
    g_floatingAnims.Clear();
    g_floatingAnims.SetCanvas(nullptr);
    g_floatingAnims.LoadImages();
    kivRandom::Seed(1);  // the generator as a fresh process has it
}

}  // namespace kivtest
