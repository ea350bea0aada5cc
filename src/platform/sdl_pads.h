// The gamepads plugged into the real game, through SDL's game-controller layer: its mapping
// database as shipped, plus the player's own in SDL_GAMECONTROLLERCONFIG. Each pad's D-pad and
// left stick hold the arrows; its buttons arrive as the pad keys of vk (the game decides on each
// screen what they do).
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "platform/platform.h"

namespace platform {

class GamePads {
public:
    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Takes SDL's pad events and queues the game's key events they make in `out`; false for
    // every other event.
    bool Handle(const SDL_Event& event, std::vector<Event>& out);
    bool Connected() const { return !pads_.empty(); }

private:
    // One pad's buttons and stick, each a source that holds one of the game's keys.
    struct Pad {
        SDL_GameController* Controller = nullptr;
        SDL_JoystickID Id = -1;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> Buttons{};
        int StickX = 0, StickY = 0;  // -1, 0, 1: the arrow the stick holds on each axis
    };
    void Open(int device);
    void Close(SDL_JoystickID id, std::vector<Event>& out);
    void Stick(Pad& pad, uint8_t axis, int value, std::vector<Event>& out);
    // Counts the sources holding each key; a key goes down with its first and up with its last.
    void Hold(int key, bool down, std::vector<Event>& out);

    std::vector<Pad> pads_;
    std::array<int, 256> held_{};
};

}  // namespace platform
