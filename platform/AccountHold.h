#pragma once

// A measurement of the game as a player runs it must not count the checks' account,
// which rewrites a file at every frame that changed it. Whoever started the game can
// hold the account still for a while and let it go on again, from outside the window:
// SIGUSR1 holds it, SIGUSR2 lets it go. The handlers only set a flag the frame reads.
namespace platform {

void InstallAccountHoldSignals();
// Whether the account is held now.
bool AccountHeld();

}  // namespace platform
