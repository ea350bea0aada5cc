/*
 * Lists a composer for each tune of the game's sound table and proves at compile time that both
 * lists name the same tunes in the same order.
 */
#include "tunes.h"

namespace soundbuilder {
namespace {

// The array is sized by the table, so an extra entry here does not compile.
constexpr std::array<TuneRecipe, rules::Tunes.size()> kRecipes{{
    {"menumusic", MenuTune},
    {"gamemusic", PlayTune},
}};

constexpr bool InTableOrder() {
    for (size_t i = 0; i < kRecipes.size(); ++i)
        if (kRecipes[i].Sound != rules::Tunes[i].Name) return false;
    return true;
}
static_assert(InTableOrder(), "each tune of the game's sound table needs its composer, in order");

}  // namespace

const std::array<TuneRecipe, rules::Tunes.size()> TuneRecipes = kRecipes;

std::string_view TuneFile(const TuneRecipe& recipe) { return rules::FindSound(recipe.Sound).File; }

}  // namespace soundbuilder
