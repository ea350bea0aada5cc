// The game's thirteen sound effects, each made from scratch by a recipe of its own.
#pragma once

#include <array>
#include <string_view>

#include "dsp.h"
#include "rules/sounds.h"

namespace soundbuilder {

struct EffectRecipe {
    std::string_view Sound;  // the game's own name for the sound; its file comes from the table
    Signal (*Make)();
    double TrimDb = 0;  // deliberate offset from the shared loudness
};

// The recipe of each effect of the game's sound table, in the table's order.
extern const std::array<EffectRecipe, rules::Effects.size()> EffectRecipes;

// The effect's file under Sounds/.
std::string_view EffectFile(const EffectRecipe& recipe);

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
