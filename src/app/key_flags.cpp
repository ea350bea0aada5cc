/*
 * Keeps one release flag per key, which screens consume with Take. It also tracks whether the Left
 * and Right arrows (codes 37 and 39) are held, set on press and cleared on release.
 */
#include "app/key_flags.h"

namespace app {

namespace {
constexpr int Left = 37, Right = 39;
// Code 0 and codes past 255 fall outside the array and are ignored.
bool InRange(int key) { return key > 0 && key < 256; }
}  // namespace

void KeyFlags::FormKeyDown(int key) {
    if (key == Right)
        RightHeld = true;
    else if (key == Left)
        LeftHeld = true;
}

void KeyFlags::FormKeyUp(int key) {
    if (InRange(key)) KeyDown[key] = true;
    if (key == Right)
        RightHeld = false;
    else if (key == Left)
        LeftHeld = false;
}

bool KeyFlags::AnySet() const {
    for (int k = 1; k < 256; ++k)
        if (KeyDown[k]) return true;
    return false;
}

bool KeyFlags::Take(int key) {
    if (!InRange(key) || !KeyDown[key]) return false;
    KeyDown[key] = false;
    return true;
}

}  // namespace app
