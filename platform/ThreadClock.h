#pragma once

// The processor time the calling thread has used, for telling a frame that worked long
// from one whose thread waited (on the display, or for a processor the system gave to
// someone else).
namespace platform {

// Milliseconds of processor time the calling thread has run so far; 0 where the system
// cannot tell.
double ThreadCpuMs();

}  // namespace platform
