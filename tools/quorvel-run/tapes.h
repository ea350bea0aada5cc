// quorvel-run's tape commands: replaying a tape with the state lines of a live run, verifying
// that it ends with the score it claims, and writing the tape of a live run.
#pragma once

#include <string>

#include "app/headless_game.h"

namespace quorvelrun {

// What playing a tape prints: the state lines and end line of the live run, the verdict, or the
// first then the second (one replay that a test compares with the live run and verifies).
struct TapeOutput {
    bool States = true;
    bool Verdict = false;
};

// Plays the tape at `path` in the game directory `dir`. Exit status: 0 when the tape plays here
// (and, with a verdict, ends as it claims), else 1 with the reason on standard error.
int ReplayTape(const std::string& path, const std::string& dir, TapeOutput output);

// Writes the tape of the run's last finished game to `path`. Exit status 0, or 1 with the
// reason on standard error (no game reached its final score, or the file cannot be written).
int WriteTape(const app::HeadlessGame& game, const std::string& path);

}  // namespace quorvelrun
