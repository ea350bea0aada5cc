// The sandbox a replay runs in. A tape is whatever a stranger posted, and the replay is a whole
// game's code reading it, so the replay runs under bubblewrap (Debian's bwrap, the sandbox
// Flatpak uses), which the worker starts with:
// - namespaces of its own for users, processes, network, IPC and host name: no network of any
//   kind (the new network namespace has no interface, and filesystem sockets outside are not
//   mounted), nothing of the host's processes to see or signal;
// - a filesystem of /usr (with /bin and /lib), the fonts' configuration and cache and the
//   game's data read-only, fresh /proc and /dev, and one scratch folder of its own, a small tmpfs
//   that holds the tape and goes with the sandbox; no other /etc, no /home, /tmp, /run or
//   database file, and nothing of it on the host's disk;
// - an empty environment, a new session (no terminal to push keys into), no new privileges;
// - a system call filter: no socket at all, no new process (threads only), no new namespace, no
//   io_uring, no calls of another architecture;
// - resource limits on CPU time, address space, file size, core files and open files;
// - killed with everything in it at the time-out or when the worker dies: the whole process
//   namespace goes with bwrap, and bwrap dies with the worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace scores {

// Where the worker finds bwrap: a fixed path, never looked up.
inline constexpr const char* BwrapProgram = "/usr/bin/bwrap";

struct SandboxLimits {
    int WallSeconds = 60;  // then bwrap is killed, and with it the whole sandbox
    int CpuSeconds = 60;
    uint64_t MemoryBytes = uint64_t{1} << 30;  // address space; 0 for none (the sanitizers')
    size_t OutputBytes = 64 * 1024;            // standard output and error together
};

// The working folder inside the sandbox, read-write, at most ScratchBytes; it starts with one
// file, the input.
inline constexpr const char* SandboxScratch = "/scratch";
inline constexpr const char* SandboxInput = "/scratch/job.tape";
inline constexpr size_t ScratchBytes = 1 << 20;

// What the sandbox shows besides /usr: these paths read-only, at the same place (the replay
// program and the game's data), and the scratch folder with `Input` in SandboxInput.
struct SandboxView {
    std::vector<std::string> ReadOnly;
    std::string Input;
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

// Runs `argv` (a path inside the view, not looked up) in the sandbox, with standard input
// empty and standard output and error read through one pipe.
SandboxRun RunSandboxed(const std::vector<std::string>& argv, const SandboxView& view,
                        const SandboxLimits& limits);

// Why replays cannot be sandboxed here (no bwrap, namespaces refused), found by running a
// trivial command in the sandbox; empty when they can. A worker that cannot confine its
// replays must not start.
std::string SandboxProblem(const SandboxLimits& limits);

}  // namespace scores
