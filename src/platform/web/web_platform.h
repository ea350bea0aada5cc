// The browser's machine: the game compiled to WebAssembly draws with SDL on the page's canvas
// (SDL's own WebGL renderer), writes text with the canvas's fonts, talks HTTP to the page's own
// origin and keeps the player's files in the browser's storage (see web/README.md).
#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform {

// Keys from options.KeysFile, as on the desktop; the window file is not used (the page sizes
// the picture).
std::unique_ptr<Platform> CreateWebPlatform(const SdlOptions& options);

}  // namespace platform
