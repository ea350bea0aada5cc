/*
 * Turns SDL game-controller events into the game's key events, queued in the caller's vector.
 * Handle routes each kind: an added device opens a Pad, a removed one lets go of its keys and is
 * closed, and buttons and the left stick go through Hold. Hold counts, per key, how many sources
 * hold it, so a key shared by several controls or pads goes down once and up once. Each Pad owns
 * its SDL controller until it is removed or GamePads is destroyed.
 */
#include "platform/sdl_pads.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform {
namespace {

// A pad's controls as the game's keys; nothing for the rest.
int ButtonKey(uint8_t button) {
    // A linear search over ten pairs; 0 means no key, which callers test as false.
    static constexpr std::pair<uint8_t, int> kKeys[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vk::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, vk::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, vk::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vk::Down},
        {SDL_CONTROLLER_BUTTON_A, vk::PadA},         {SDL_CONTROLLER_BUTTON_B, vk::PadB},
        {SDL_CONTROLLER_BUTTON_X, vk::PadX},         {SDL_CONTROLLER_BUTTON_Y, vk::PadY},
        {SDL_CONTROLLER_BUTTON_START, vk::PadStart}, {SDL_CONTROLLER_BUTTON_BACK, vk::PadBack},
    };
    for (const auto& [from, key] : kKeys)
        if (from == button) return key;
    return 0;
}

// The left stick leans past half way to press an arrow and must come back past a third to let go,
// so a stick held near the edge does not chatter.
constexpr int kStickPress = 16384, kStickRelease = 10923;

}  // namespace

// Only the controllers are closed here: with no output vector, no key-up events are queued.
GamePads::~GamePads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.Controller);
}

bool GamePads::Handle(const SDL_Event& event, std::vector<Event>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (Pad& pad : pads_) {
                const uint8_t button = event.cbutton.button;
                const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                // Skips other pads, button numbers past the array, and a press or release already
                // recorded, so a repeated down is not counted twice in held_.
                if (pad.Id != event.cbutton.which || button >= pad.Buttons.size() ||
                    pad.Buttons[button] == down)
                    continue;
                pad.Buttons[button] = down;
                if (const int key = ButtonKey(button)) Hold(key, down, out);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            for (Pad& pad : pads_)
                if (pad.Id == event.caxis.which)
                    Stick(pad, event.caxis.axis, event.caxis.value, out);
            return true;
        default:
            return false;
    }
}

void GamePads::Hold(int key, bool down, std::vector<Event>& out) {
    int& held = held_[static_cast<size_t>(key) & 0xFF];
    const int before = held;
    // Clamped at zero, so a release with nothing held cannot drive the count negative.
    held = std::max(0, held + (down ? 1 : -1));
    // With the D-pad and the stick both on Left, the count goes 0→1 (KeyDown), 1→2 (nothing), 2→1
    // (nothing), 1→0 (KeyUp).
    if ((before == 0) == (held == 0)) return;  // another control holds it still, or held none
    Event event;
    event.Kind = down ? Event::Type::KeyDown : Event::Type::KeyUp;
    event.Key = key;
    out.push_back(event);
}

void GamePads::Open(int device) {
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (!controller) {
        Log(std::string("cannot open the gamepad: ") + SDL_GetError());
        return;
    }
    // Later events name the pad by this instance id, not by the device index that announced it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const Pad& pad : pads_)
        if (pad.Id == id) {
            SDL_GameControllerClose(controller);  // announced twice: open already
            return;
        }
    Pad pad;
    pad.Controller = controller;
    pad.Id = id;
    pads_.push_back(pad);
}

void GamePads::Close(SDL_JoystickID id, std::vector<Event>& out) {
    for (auto pad = pads_.begin(); pad != pads_.end(); ++pad) {
        if (pad->Id != id) continue;
        // Whatever it held is let go, as if the player had.
        for (size_t button = 0; button < pad->Buttons.size(); ++button)
            if (pad->Buttons[button])
                if (const int key = ButtonKey(static_cast<uint8_t>(button))) Hold(key, false, out);
        // Centring both axes releases any arrow the stick still held.
        Stick(*pad, SDL_CONTROLLER_AXIS_LEFTX, 0, out);
        Stick(*pad, SDL_CONTROLLER_AXIS_LEFTY, 0, out);
        SDL_GameControllerClose(pad->Controller);
        // The iterator is invalid after erase, hence the immediate return.
        pads_.erase(pad);
        return;
    }
}

void GamePads::Stick(Pad& pad, uint8_t axis, int value, std::vector<Event>& out) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.StickX : pad.StickY;
    // Between the two thresholds the lean stays as it was: at 12000 a held 1 stays 1, while at
    // 9000 it becomes 0.
    int lean = held;
    if (value >= kStickPress)
        lean = 1;
    else if (value <= -kStickPress)
        lean = -1;
    else if (value > -kStickRelease && value < kStickRelease)
        lean = 0;
    if (lean == held) return;
    const int negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? vk::Left : vk::Up;
    const int positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? vk::Right : vk::Down;
    // The old arrow goes up before the new one goes down, so a flip from -1 to 1 queues Left up,
    // then Right down.
    if (held != 0) Hold(held < 0 ? negative : positive, false, out);
    if (lean != 0) Hold(lean < 0 ? negative : positive, true, out);
    held = lean;
}

}  // namespace platform
