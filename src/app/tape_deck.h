// The tape of the run on the event path: every event the logic sees and every tick of the
// one-second timer goes on it with the number of frames run before it, so that a replay feeds
// the same logic the same things at the same frames. A tape is finished each time a game's final
// score is taken; a replay feeds the logic from a tape instead of the window.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_state.h"
#include "platform/platform.h"
#include "records/tape.h"

namespace app {

class TForm1;

// The logic's version: a tape recorded by another plays another game. Raise it with every
// change that makes a recorded game play differently.
inline constexpr const char* ProgramVersion = "quorvel 1.0";
// Where the real game keeps its finished tapes, beside Config.cfg.
inline constexpr const char* TapeFolder = "Replays";

struct TapeDeck {
    bool Playing = false;  // a replay: the logic is fed from Tape; nothing is written or sent
    bool Keep = false;     // finished tapes are kept in TapeFolder (the real game)
    records::Tape Tape;    // the run so far, or the tape that plays
    size_t Next = 0;       // the playing tape's next event
    int64_t Frames = 0;    // frame handler calls so far
    // Where the last game ended: the frame its final score was taken in, and the tape of the run
    // up to there (recording only).
    bool GameOver = false;
    int64_t GameOverFrame = 0;
    int32_t EndScore = 0;
    std::string EndName;
    std::string Finished;
    int64_t LateTick =
        -1;  // a replay stopped here: the countdown's tick came later than a clock can
};

// Hash of the game data a tape depends on: the picture file and the six houses.
uint64_t GameDataHash();

// At the start of the run, once the records are read: the version, the seed and the records go on
// the tape (the data's hash when the first game ends). A replay puts the tape's records in place of
// what was read.
void StartTape(TForm1& form);
// An event from the window, before the logic sees it. Only what the logic acts on is taped.
void TapeEvent(TForm1& form, const platform::Event& event);
// The one-second timer fires.
void TapeTick(TForm1& form);
// A frame handler has run; `stateBefore` is the screen state it started in.
void TapeFrameRan(TForm1& form, ScreenState stateBefore);
// The final score and name were taken in the frame running now: the tape of the run so far is
// finished, and kept when the game keeps its tapes.
void TapeGameOver(TForm1& form);

// A replay's next frame: what the tape feeds before it, then the frame handler. False once the
// tape's last frame has run, when no frame timer is on (the logic has stopped), or when the
// countdown's next tick is later than a clock allows (LateTick).
bool PlayTapeFrame(TForm1& form);

// How a replay ended against what its tape claims.
enum class Verdict : uint8_t {
    Verified,       // the final score and name were taken in the tape's last frame, as claimed
    Damaged,        // the tape cannot be read
    OtherVersion,   // recorded by another version of the program
    OtherData,      // recorded with other game data
    ScoreMismatch,  // the replay ends with another score or name, or at another frame
    LateTick,       // the countdown ran longer between two ticks than any clock lets it
};

// Whether the tape can play here: its version and data against this program's. The message
// says why not.
Verdict CheckTape(const records::Tape& tape, uint64_t dataHash, std::string& message);
// After the replay: the game's end against the tape's claim.
Verdict CheckEnding(const TForm1& form, std::string& message);

}  // namespace app
