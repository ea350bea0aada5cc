// The game's two tunes, composed here note by note and played by its tracker instruments.
#pragma once

#include <array>
#include <string_view>

#include "rules/sounds.h"
#include "xm.h"

namespace soundbuilder {

// "whatever.xm": calm and sneaky, for the menus.
XmModule MenuTune();
// "retroctober.xm": tense and driving, for the houses.
XmModule PlayTune();

struct TuneRecipe {
    std::string_view Sound;  // the game's own name for the tune; its file comes from the table
    XmModule (*Compose)();
};

// The composer of each tune of the game's sound table, in the table's order.
extern const std::array<TuneRecipe, rules::Tunes.size()> TuneRecipes;

// The tune's file under Sounds/.
std::string_view TuneFile(const TuneRecipe& recipe);

}  // namespace soundbuilder
