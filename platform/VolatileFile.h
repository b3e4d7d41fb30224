#pragma once
#include <string>

namespace platform {

// Replaces a file whole, for a reader that must never see it half-written, but without
// syncing it to the disk: for what is written again every frame and worth nothing after
// a crash. The text goes into a fresh temporary file beside it (created exclusively,
// never through a link), which is then renamed over the file. False when it is not in
// place.
bool ReplaceFileWithoutSync(const std::string& path, const std::string& text);

}  // namespace platform
