#include "effects.h"

#include "levels.h"

namespace soundbuilder {
namespace {

// Every effect is heard at the same level; the ceiling leaves room for the mixer to add two
// or three at once (a shot over a scream) before anything clips.
constexpr double kLoudnessDb = -14.0;
constexpr double kCeilingDb = -1.0;

// The array is constexpr so that the check below runs when the builder compiles.
constexpr std::array<EffectRecipe, rules::Effects.size()> kRecipes{{
    {"check", MenuClick},
    // Scrolling through a menu repeats it quickly: a little softer than the click.
    {"menumove", MenuMove, -4.0},
    {"opendoor", DoorOpen},
    {"openwithkey", LockOpen},
    {"takemoney", CoinsTaken},
    {"takekey", KeyTaken},
    {"shot", Shot},
    {"timesup", TimeUp},
    // The siren runs for seconds under the rest of the scene: it must not drown it.
    {"sirena", Siren, -3.0},
    {"tic", ClockTick},
    {"findseif", Fanfare},
    {"ahhh", Scream},
    {"argh", Groan},
}};

constexpr bool InTableOrder() {
    for (size_t i = 0; i < kRecipes.size(); ++i)
        if (kRecipes[i].Sound != rules::Effects[i].Name) return false;
    return true;
}
static_assert(InTableOrder(), "each effect of the game's sound table needs its recipe, in order");

}  // namespace

const std::array<EffectRecipe, rules::Effects.size()> EffectRecipes = kRecipes;

std::string_view EffectFile(const EffectRecipe& recipe) {
    return rules::FindSound(recipe.Sound).File;
}

Signal FinishEffect(const EffectRecipe& recipe) {
    Signal s = recipe.Make();
    TrimTail(s, 54.0);  // the room tails fall far below hearing long before they stop
    // Two silent milliseconds in front keep the sharpest attack whole through the fade-in, which
    // is then only a guard; the end always dies away smoothly.
    s.insert(s.begin(), static_cast<size_t>(Samples(0.002)), 0.0f);
    FadeEdges(s, 0.001, 0.02);
    Normalise(s, kLoudnessDb + recipe.TrimDb, kCeilingDb);
    return s;
}

}  // namespace soundbuilder
