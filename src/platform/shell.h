// The desktop's handler for web addresses.
#pragma once

#include <string>

namespace platform {

// Starts xdg-open on a web address (others are refused and logged) and returns at once; the
// child is reaped in the background.
void OpenInBrowser(const std::string& url);

}  // namespace platform
