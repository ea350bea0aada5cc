// The verifier's side of the service tests: the real worker program on a database, the
// autoplay's recorded tapes, and waiting for the queue to empty.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.h"
#include "score_store.h"

extern char** environ;

// The sanitizers reserve terabytes of address space: no limit on it then.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

inline std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline std::string AutoplayTape(int seed) {
    return ReadWhole(std::string(QUORVEL_TAPE_DIR) + "/autoplay-" + std::to_string(seed) + ".tape");
}

// The real worker program on `database`, its log in a file, killed at the end of the test.
class Worker {
public:
    // `environment` is the worker's (this process's when empty).
    Worker(const std::string& database, int seconds, int cpuSeconds,
           const std::string& program = QUORVEL_RUN_PROGRAM,
           const std::vector<std::string>& environment = {}) {
        log_ = dir_ / "worker.log";
        std::vector<std::string> args = {QUORVEL_VERIFIER_PROGRAM,
                                         "--database",
                                         database,
                                         "--program",
                                         program,
                                         "--game-dir",
                                         QUORVEL_GAME_DIR,
                                         "--seconds",
                                         std::to_string(seconds),
                                         "--cpu-seconds",
                                         std::to_string(cpuSeconds),
                                         "--poll-ms",
                                         "100"};
        if (Sanitized) args.insert(args.end(), {"--memory-mb", "0"});
        std::vector<char*> argv, envp;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = environment;
        for (std::string& line : env) envp.push_back(line.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(),
                        environment.empty() ? environ : envp.data()) != 0)
            throw std::runtime_error("cannot start the verifier");
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Worker() { Stop(SIGTERM); }
    // Ends it with `signal`; its peak resident memory in KB.
    long Stop(int signal) {
        if (pid_ > 0) {
            kill(pid_, signal);
            rusage usage{};
            wait4(pid_, nullptr, 0, &usage);
            peakKb_ = usage.ru_maxrss;
            pid_ = 0;
        }
        return peakKb_;
    }
    std::string Log() const { return ReadWhole(log_); }

private:
    TempDir dir_;
    std::string log_;
    pid_t pid_ = 0;
    long peakKb_ = 0;
};

// Waits until no score waits for its replay; false after `seconds`.
inline bool NonePending(scores::ScoreStore& store, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        bool pending = false;
        for (const scores::StoredScore& row : store.Best(100, scores::Listing::All))
            pending |= row.State == scores::Verified::Pending;
        if (!pending) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
