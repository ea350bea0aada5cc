// The verifier: takes tapes from the queue and replays each with the game's own replay program,
// in a sandbox (sandbox.h), so that a score becomes verified only when its game really reached
// it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sandbox.h"
#include "score_store.h"

namespace scores {

struct VerifierSettings {
    std::string Program;   // quorvel-run
    std::string GameDir;   // the game's data, the only part of the machine the replay sees
    SandboxLimits Limits;  // WallSeconds: the longest time-out of any replay
    int MaxAttempts = 3;   // a job taken more often than this killed its workers: rejected
    // The longest game replayed: two hours of frames, far beyond the six houses' time limits
    // (40 minutes in all) and a lost life or two, pauses included. A tape claiming more is
    // refused unplayed.
    int64_t MaxFrames = int64_t{120} * 60 * 120;
};

// A replay's time-out follows the frames its tape claims: a few seconds to start, then the
// frames at 5,000 a second, a fifth of the slowest pace seen on a loaded machine; at most
// Limits.WallSeconds.
int ReplaySeconds(int64_t frames, const SandboxLimits& limits);

// Pending: it could not be checked here and now (no room for the tape, no process); the job is
// left to its lease, to be taken again.
struct JobVerdict {
    JobState State = JobState::Rejected;
    std::string Reason;  // for the log
};

// Checks one job: the tape must claim the stored score and name, and replay to them.
JobVerdict VerifyJob(ScoreStore& store, const Job& job, const VerifierSettings& settings);

}  // namespace scores
