#include "app/pad_keys.h"

namespace app {

namespace vk = platform::vk;

namespace {

// One screen's buttons: A, B, X, Y, Start, Back.
struct Buttons {
    int A, B, X, Y, Start, Back;
};

// In a house: A takes, B and X open doors and ride lifts, Y and Start pause (Y with the quick
// help's key), Back opens the in-game menu.
constexpr Buttons kHouse{vk::Space, vk::Control, vk::Control, vk::F1, vk::P, vk::Escape};
// Paused, the keys that go on playing answer A and Start too.
constexpr Buttons kPaused{vk::P, vk::Escape, 0, vk::F1, vk::P, vk::Escape};
constexpr Buttons kMenus{vk::Return, vk::Escape, 0, 0, vk::Return, vk::Escape};

Buttons ScreenButtons(ScreenState state) {
    switch (state) {
        case ssPlaying:
            return kHouse;
        case ssPaused:
            return kPaused;
        case ssGameMenu:
        case ssTitle:
        case ssMainMenu:
        case ssHelp:
        case ssOptions:
        case ssHighScores:
        case ssClearScores:
        case ssQuitConfirm:
        case ssLevelIntro:
        case ssLevelComplete:
        case ssScared:
        case ssScoreEntry:
        case ssTimeUp:
        case ssQuickHelp:
        case ssAlarm:
        case ssExitScreen:
            return kMenus;
    }
    return kMenus;
}

bool IsPadButton(int key) {
    switch (key) {
        case vk::PadA:
        case vk::PadB:
        case vk::PadX:
        case vk::PadY:
        case vk::PadStart:
        case vk::PadBack:
            return true;
        default:
            return false;
    }
}

}  // namespace

int PadButtonKey(ScreenState state, int button) {
    const Buttons buttons = ScreenButtons(state);
    switch (button) {
        case vk::PadA:
            return buttons.A;
        case vk::PadB:
            return buttons.B;
        case vk::PadX:
            return buttons.X;
        case vk::PadY:
            return buttons.Y;
        case vk::PadStart:
            return buttons.Start;
        case vk::PadBack:
            return buttons.Back;
        default:
            return 0;
    }
}

bool PadToKey(PadKeys& pad, ScreenState state, platform::Event& event) {
    using Type = platform::Event::Type;
    if ((event.Kind != Type::KeyDown && event.Kind != Type::KeyUp) || !IsPadButton(event.Key))
        return true;
    int& heldAs = pad.HeldAs[static_cast<size_t>(event.Key) & 0xFF];
    if (event.Kind == Type::KeyDown) {
        // Held, the button repeats the key it was pressed as.
        if (heldAs == 0) heldAs = PadButtonKey(state, event.Key);
        event.Key = heldAs;
    } else {
        event.Key = heldAs;
        heldAs = 0;
    }
    return event.Key != 0;
}

}  // namespace app
