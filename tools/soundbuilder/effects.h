// The game's thirteen sound effects, each made from scratch by a recipe of its own.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace soundbuilder {

struct EffectRecipe {
    std::string File;   // name under Sounds/, as the game asks for it
    std::string Sound;  // the game's own name for the sound
    Signal (*Make)();
    double TrimDb = 0;  // deliberate offset from the shared loudness
};

// In the order of the game's sound table.
const std::vector<EffectRecipe>& EffectRecipes();

// The recipe's sound, faded at both ends and brought to the shared loudness.
Signal FinishEffect(const EffectRecipe& recipe);

// The recipes, grouped by where they are heard.
Signal MenuClick();   // a menu action
Signal MenuMove();    // the selection moves
Signal ClockTick();   // the last ten seconds
Signal DoorOpen();    // a wooden door: the latch, then the creak of the hinges
Signal LockOpen();    // a key turns and the bolt clunks back
Signal CoinsTaken();  // a handful of coins
Signal KeyTaken();    // a bright, magical chime
Signal Fanfare();     // the safe is cracked
Signal TimeUp();      // a falling "too late"
Signal Shot();        // a guard's pistol
Signal Siren();       // the police on their way
Signal Scream();      // the thief's "aaah"
Signal Groan();       // the thief's "argh"

}  // namespace soundbuilder
