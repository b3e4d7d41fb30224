#pragma once

#include "services/theStringIds.h"
#include <cstdint>

class CVillager;

// The two sub-scripts of the computer and housework scripts that other scripts call as
// routines. Neither has an activity id of its own.

// Caption string ids the computer desk stay takes; the id decides its length and which
// repetition checks the mail or writes the letter home.
inline constexpr int kBrowsingWebCaption = eString_BrowsingWeb;
inline constexpr int kSendingEmailCaption = eString_SendingEmail;
inline constexpr int kReadingEmailCaption = eString_ReadingEmail;

// A stay at one of the two computer desks under the caption of the string id: it sets
// the caption, takes the desk at once, and starts the head command itself. With both
// desks held the villager shakes its head where it stands.
void ActivityUseComputerDesk(CVillager* v, int captionStringId);

// One cleaning routine drawn by R(7), then a visit to every owned extension room. It
// sets no caption and starts nothing: the caller (dusting, the maid) does both.
void ActivityCleaningRound(CVillager* v);

// Where a villager who finds the toilet(s) busy waits: at the second bathroom's door
// when that bathroom is owned and its door (squared distance d2) is no farther than the
// first bathroom's (d1); at the first bathroom otherwise.
bool WaitsAtSecondBathroomDoor(bool secondBathroomOwned, int64_t d1, int64_t d2);
