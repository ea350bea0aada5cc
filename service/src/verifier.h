// The verifier: takes tapes from the queue and replays each with the game's own replay program,
// in a sandbox, so that a score becomes verified only when its game really reached it. A tape is
// whatever a stranger posted: the replay runs without network, with bounded CPU time, memory and
// output, and is killed with everything it started when it runs past its time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score_store.h"

namespace scores {

struct SandboxLimits {
    int WallSeconds = 60;  // then the whole process group is killed
    int CpuSeconds = 60;
    uint64_t MemoryBytes = uint64_t{1} << 30;  // address space; 0 for none (the sanitizers')
    size_t OutputBytes = 64 * 1024;            // standard output and error together
};

enum class SandboxEnd {
    Exited,         // Status: the exit status
    Signalled,      // Status: the signal (SIGXCPU or SIGKILL past the CPU limit)
    TimedOut,       // killed at the wall-clock limit
    TooMuchOutput,  // killed past the output limit
    NotStarted,     // no process: Output says why
};

struct SandboxRun {
    SandboxEnd End = SandboxEnd::NotStarted;
    int Status = -1;
    std::string Output;  // at most OutputBytes
};

// Confines the calling process for good, before it runs a replay: its own empty network where
// the system allows it, no new privileges, a system call filter that refuses every socket but
// AF_UNIX (and io_uring, which could make one), and the resource limits. Meant for the child
// between fork and exec: it allocates nothing. False when the filter could not be set, and the
// child must not go on.
bool EnterSandbox(const SandboxLimits& limits);

// Whether EnterSandbox succeeds here, tried in a child: a worker that cannot confine its
// replays must not start, or it would reject every tape.
bool SandboxWorks(const SandboxLimits& limits);

// Runs `argv` (a path, not looked up) in a new process group under EnterSandbox, with standard
// input empty and standard output and error read through one pipe.
SandboxRun RunSandboxed(const std::vector<std::string>& argv, const SandboxLimits& limits);

struct VerifierSettings {
    std::string Program;  // quorvel-run
    std::string GameDir;  // empty: the one the program finds itself
    SandboxLimits Limits;
    int MaxAttempts = 3;  // a job taken more often than this killed its workers: rejected
};

// Pending: it could not be checked here and now (no room for the tape, no process); the job is
// left to its lease, to be taken again.
struct JobVerdict {
    JobState State = JobState::Rejected;
    std::string Reason;  // for the log
};

// Checks one job: the tape must claim the stored score and name, and replay to them.
JobVerdict VerifyJob(ScoreStore& store, const Job& job, const VerifierSettings& settings);

}  // namespace scores
