// Watching a tape in the game's window: `quorvel --replay TAPE`. The run before the taped game
// (the title, the menus, earlier games) is played unseen and unheard at full speed; the game
// itself plays at 1x, 2x, 4x or 8x. Keys 1 to 4 choose the speed, Left and Right halve and
// double it, Escape or closing the window leaves. Nothing is written, sent or opened.
#pragma once

#include <string>

#include "platform/platform.h"

namespace app {

// Plays the tape at `path` on `platform` (the real window). Exit status 0, or 1 when the tape
// cannot be played here (the reason is shown in a message box).
int ReplayInWindow(platform::Platform& platform, const std::string& path);

}  // namespace app
