// The state of the game in play that the shell does not name: the house, the thief, the
// sequences. The game object owns one.
#pragma once

namespace game {

struct GameState {};

}  // namespace game
