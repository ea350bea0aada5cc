#include "effects.h"

#include "levels.h"

namespace soundbuilder {
namespace {

// Every effect is heard at the same level; the ceiling leaves room for the mixer to add two
// or three at once (a shot over a scream) before anything clips.
constexpr double kLoudnessDb = -14.0;
constexpr double kCeilingDb = -1.0;

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    static const std::vector<EffectRecipe> recipes{
        {"CLICK4.wav", "check", MenuClick},
        // Scrolling through a menu repeats it quickly: a little softer than the click.
        {"SOUND2.wav", "menumove", MenuMove, -4.0},
        {"SWITCH-2.wav", "opendoor", DoorOpen},
        {"BRFCSOPN.wav", "openwithkey", LockOpen},
        {"CLICK22.wav", "takemoney", CoinsTaken},
        {"MYSTERY.wav", "takekey", KeyTaken},
        {"MUS_6.wav", "shot", Shot},
        {"DOWNER.wav", "timesup", TimeUp},
        // The siren runs for seconds under the rest of the scene: it must not drown it.
        {"POLICE_S.wav", "sirena", Siren, -3.0},
        {"CUT.wav", "tic", ClockTick},
        {"TUTFILL.wav", "findseif", Fanfare},
        {"AHHH.wav", "ahhh", Scream},
        {"WIP_RW.wav", "argh", Groan},
    };
    return recipes;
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
