// SDL keys as Windows virtual-key codes.
#include "platform/keys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// VirtualKey turns an SDL keycode and scancode into the Windows virtual-key number. Left and right
// modifiers share one code, and keypad Enter shares Return's.
TEST(VirtualKey, NamesEveryKeyTheWayWindowsDoes) {
    // A key that types a Latin letter is named by that letter (q on the A key gives 'Q'). A key
    // typing anything else falls back to its position: the top-row key under 1 gives '1', and a
    // Cyrillic letter on the A key gives 'A'.
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scan;
        int vk;
    } cases[] = {
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_END, SDL_SCANCODE_END, 35},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_p, SDL_SCANCODE_P, 80},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
        // A French layout: the A key types Q; the top-row key under 1 types &.
        {SDLK_q, SDL_SCANCODE_A, 'Q'},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
        // A Russian layout: letters are named by where they sit, as on a US keyboard.
        {0x0444 /* ф */, SDL_SCANCODE_A, 'A'},
        {0x0437 /* з */, SDL_SCANCODE_P, 'P'},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
    };
    // SDL_GetKeyName and the scancode are printed with any failing case to identify it.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKey(c.key, c.scan), c.vk) << SDL_GetKeyName(c.key) << " " << c.scan;
}

}  // namespace
}  // namespace platform
