#pragma once

// The one place where the game's subsystems are joined at start-up. Each subsystem
// leaves a seam (a link, a reader, a painter, part hooks) so that it builds and tests on
// its own; ConnectSubsystems fills every seam whose other side is part of the game.
// Calling it again is harmless.
//
// Game thread only.
void ConnectSubsystems();

// The part of ConnectSubsystems the game state needs from its first moment: the blocks of
// the family record that events/ keeps (the collectables, the life-event log) and the
// life-event queue's message and log. The program calls it before it makes the game state.
void ConnectGameStateToEvents();

// Empties every seam ConnectSubsystems filled, so each subsystem stands alone again (tests
// that ran the whole game hand the next suite untouched globals).
void DisconnectSubsystems();

// Loading step 1: the images and data files of the world services (walk map, waypoints,
// light sources, world tiles, the animation library and the others).
void LoadWorldServices();

// Loading step 6: what has to be rebuilt from the family that loading brought in.
void RebuildHouseAfterLoading();

// Shutdown: what the world services own beyond the family (light surfaces, world tiles).
void ReleaseWorldServices();
