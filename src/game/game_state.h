// The state of the game in play that the shell does not name: the house, the thief, the status
// panel, the running action sequence and the flags of the timed game states. The game object owns
// one, made on first use and kept from level to level (so is the house map, as its rooms outside
// a smaller house keep what an earlier house left there).
#pragma once

#include <array>
#include <cstdint>

#include "world/construction.h"
#include "world/house.h"
#include "world/world_objects.h"

namespace app {
class TForm1;
}
namespace engine {
class TOmegaEdit;
class TSimpleAnimSprite;
class TSprite;
}  // namespace engine

namespace game {

class TPlayer;

// The action sequences, in the order the sequence frame looks for the one running.
enum class Seq : uint8_t {
    WalkRight,
    WalkLeft,
    OpenDoor,
    OpenBackDoor,
    LiftRide,
    LiftArrive,
    StairsUp,
    StairsDown,
    TakeKey,
    TakeMoney,
    TakeTime,
    TakeLife,
    CrackSafe,
    NoKey,
    UnlockDoor,
    UnlockBackDoor,
};
inline constexpr int kSequenceCount = 16;

// The clues one door of the thief's room shows, made when first needed, hidden when not.
struct DoorClues {
    engine::TSprite* Plate = nullptr;            // "lockplate": the key the lock wants
    engine::TSimpleAnimSprite* Light = nullptr;  // "guardlight": a guard behind the door
};

struct GameState {
    world::THouse House;

    // The level in play: the thief, the thought bubble while ThinkShown, the status panel.
    TPlayer* Player = nullptr;
    world::TThink* ThinkBubble = nullptr;
    engine::TSprite* Panel = nullptr;
    std::array<world::TPlayerKeys*, 4> PlayerKeyIcons{};
    std::array<DoorClues, 2> Clues{};  // the right-hand door's, the left-wall door's

    // One flag per sequence, raised from its start to its end; at most one is raised.
    std::array<bool, kSequenceCount> Sequences{};

    // The house intro's two sprites.
    engine::TSprite* IntroThief = nullptr;
    engine::TSprite* IntroWindow = nullptr;

    bool WaitOver = false;          // the intro, or the time-up screen, was released by a key
    bool TimeBonusRunning = false;  // the time left is being turned into score
    bool HelpWaiting = false;       // quick help fully shown, waiting for a key
    bool HelpClosing = false;       // quick help fading out
    bool NameEntryActive = false;   // the final score's name field takes typing
    int ResultHold = 0;  // frames the result picture still stands alone before the score card
    bool ScoreEntered = false;               // the final score went into the high-score table
    engine::TOmegaEdit* NameEdit = nullptr;  // owned by the score entry's GuiList
    enum class Answer : uint8_t { None, Yes, No };
    Answer SendAnswer = Answer::None;  // the button chosen on the score entry, this frame

    bool Running(Seq seq) const { return Sequences[static_cast<int>(seq)]; }
    void SetRunning(Seq seq, bool on) { Sequences[static_cast<int>(seq)] = on; }
    bool AnySequence() const {
        for (bool on : Sequences)
            if (on) return true;
        return false;
    }
};

// The game object's game state, made on first use.
GameState& Game(app::TForm1& form);

// What the house world needs to build rooms for the level in play.
world::WorldContext World(app::TForm1& form);

}  // namespace game
