#pragma once
#include <string>

namespace platform {

// Opens a web address in the desktop's browser through xdg-open, started directly
// (never through a shell). Only http and https addresses are accepted.
bool OpenUrl(const std::string& url);

bool IsOpenableUrl(const std::string& url);

}  // namespace platform
