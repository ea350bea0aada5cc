// SDL's keys as the Windows virtual-key codes that index the game's key flags.
#pragma once

#include <cstdint>

namespace platform {

// `keycode` is the SDL_Keycode (what the layout makes of the key), `scancode` the
// SDL_Scancode (where the key sits). 0 for keys the game has no code for.
int VirtualKey(int32_t keycode, int scancode);

}  // namespace platform
