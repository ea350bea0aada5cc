// The keyboard as the screens see it: a key counts as pressed when it is released, so one press
// is one action however long it was held. Only the two walking arrows are tracked while down.
#pragma once

#include <array>

namespace app {

struct KeyFlags {
    // Indexed by virtual-key code; set on release, cleared by whoever acts on it.
    std::array<bool, 256> KeyDown{};
    bool RightHeld = false;
    bool LeftHeld = false;
    // A pause asked for (the focus went elsewhere, or the Pause key) that the next frame of the
    // house able to pause takes; clearing the keys keeps it.
    bool PauseAsked = false;

    void FormKeyDown(int key);
    void FormKeyUp(int key);
    // Clearing the keys: a key released on one screen must not act on the next.
    void Clear() { KeyDown.fill(false); }
    bool AnySet() const;
    // Reads and clears one flag: true when the key had been released.
    bool Take(int key);
};

}  // namespace app
