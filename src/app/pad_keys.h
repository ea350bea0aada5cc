// What a gamepad's buttons do on each screen. In a house every action of the keyboard has a
// button; on every other screen (menus, dialogs, the pages between houses) the convention players
// know holds: A confirms, B goes back.
#pragma once

#include <array>

#include "app/screen_state.h"
#include "platform/platform.h"

namespace app {

// The key a pad button (one of the vk::Pad codes) stands for on `state`; 0 for none.
int PadButtonKey(ScreenState state, int button);

struct PadKeys {
    // The key each held button was pressed as: its release lets go of that key, whatever screen
    // the press led to.
    std::array<int, 256> HeldAs{};
};

// Turns a pad button's event into the key's; false when the button does nothing there (the event
// is then dropped). Every other event passes as it is.
bool PadToKey(PadKeys& pad, ScreenState state, platform::Event& event);

}  // namespace app
