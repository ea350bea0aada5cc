// quorvel-scores-verifier: the worker that replays the queued tapes of the online scores and
// marks each score verified or rejected. Any number of them can serve one database; each
// replay runs in a sandbox (see verifier.h). SIGTERM or SIGINT ends it after the replay in hand.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "http_server.h"
#include "platform/player_folder.h"
#include "score_store.h"
#include "verifier.h"

namespace {

using scores::ParseNumber;

// Printed to stdout when parsing fails without an error message, and to stderr when it fails with
// one.
constexpr const char* Usage =
    "usage: quorvel-scores-verifier [--database FILE|postgresql://URI] [--program PATH]\n"
    "                               [--game-dir DIR] [--seconds N] [--cpu-seconds N]\n"
    "                               [--memory-mb N] [--output-kb N] [--max-minutes N]\n"
    "                               [--attempts N] [--poll-ms N]\n"
    "defaults: --database quorvel-scores.db --program quorvel-run beside this program\n"
    "          --game-dir: the data that program plays\n"
    "          --seconds 60 --cpu-seconds 60 --memory-mb 1024 --output-kb 64 --attempts 3\n"
    "          --max-minutes 120 --poll-ms 1000 (--memory-mb 0: no limit on the address space)\n";

// Starts from the defaults; each option that parses overwrites one field.
struct Options {
    std::string Database = "quorvel-scores.db";
    scores::VerifierSettings Verifier;
    int PollMs = 1000;
};

bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    scores::VerifierSettings& verifier = options.Verifier;
    return scores::ReadOptions(
        argc, argv, error, [&](const std::string& option, const std::string& value) {
            int64_t number = 0;
            // An unknown option name, an empty value or a number out of range makes the callback
            // return false.
            if (option == "--database" && !value.empty()) {
                options.Database = value;
            } else if (option == "--program" && !value.empty()) {
                verifier.Program = value;
            } else if (option == "--game-dir" && !value.empty()) {
                verifier.GameDir = value;
            } else if (option == "--seconds" && ParseNumber(value, 1, 3600, number)) {
                verifier.Limits.WallSeconds = static_cast<int>(number);
            } else if (option == "--cpu-seconds" && ParseNumber(value, 1, 3600, number)) {
                verifier.Limits.CpuSeconds = static_cast<int>(number);
            } else if (option == "--memory-mb" && ParseNumber(value, 0, 1 << 20, number)) {
                // Megabytes become bytes by shifting 20 bits: 1024 gives 1 GiB, and 0 stays 0,
                // which the usage calls no limit.
                verifier.Limits.MemoryBytes = static_cast<uint64_t>(number) << 20;
            } else if (option == "--output-kb" && ParseNumber(value, 1, 1 << 20, number)) {
                verifier.Limits.OutputBytes = static_cast<size_t>(number) << 10;
            } else if (option == "--max-minutes" && ParseNumber(value, 1, 12 * 60, number)) {
                // Minutes become frames at 120 a second: 120 minutes give 864,000, the default.
                verifier.MaxFrames = number * 60 * 120;
            } else if (option == "--attempts" && ParseNumber(value, 1, 100, number)) {
                verifier.MaxAttempts = static_cast<int>(number);
            } else if (option == "--poll-ms" && ParseNumber(value, 10, 60000, number)) {
                options.PollMs = static_cast<int>(number);
            } else {
                return false;
            }
            return true;
        });
}

// The replay program beside this one, as both are installed and built.
std::string ProgramBesideThis() {
    std::error_code error;
    // If /proc/self/exe cannot be read, the bare name is returned and made absolute against the
    // working folder below.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "quorvel-run" : (self.parent_path() / "quorvel-run").string();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "quorvel-scores-verifier: %s\n", error.c_str());
        std::fputs(Usage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    scores::VerifierSettings& verifier = options.Verifier;
    if (verifier.Program.empty()) verifier.Program = ProgramBesideThis();
    // Without its replay program every tape would be rejected: refuse to start instead. The
    // sandbox shows it at the same absolute path.
    std::error_code absolute;
    // On failure, the overload with an error code yields an empty path, which the access check
    // below refuses.
    verifier.Program = std::filesystem::absolute(verifier.Program, absolute).string();
    if (access(verifier.Program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "quorvel-scores-verifier: cannot run %s\n", verifier.Program.c_str());
        return 1;
    }

    // The replay sees the game's data and nothing else of the machine, so it is named here, where
    // the replay program would find it.
    if (verifier.GameDir.empty()) {
        const std::string folder = std::filesystem::path(verifier.Program).parent_path().string();
        // Looked for from the replay program's folder.
        verifier.GameDir = platform::LocateGame("", folder, "").Data;
    }
    std::error_code ignored;
    verifier.GameDir = std::filesystem::absolute(verifier.GameDir, ignored).string();
    // A readable Data/data.oil is taken as the sign that the folder holds the game.
    if (access((verifier.GameDir + "/Data/data.oil").c_str(), R_OK) != 0) {
        std::fprintf(stderr,
                     "quorvel-scores-verifier: no game data in %s (name it with --game-dir)\n",
                     verifier.GameDir.c_str());
        return 1;
    }
    // An empty answer lets the worker go on; any other text is printed and it stops.
    if (const std::string why = scores::SandboxProblem(verifier.Limits); !why.empty()) {
        std::fprintf(stderr, "quorvel-scores-verifier: %s\n", why.c_str());
        return 1;
    }

    // The signals are waited for between jobs, never handled in the middle of one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // While blocked, the signals stay pending instead of ending the process in the middle of a
    // replay, until sigtimedwait takes them.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<scores::ScoreStore> store = scores::OpenStore(options.Database, error, 1);
    if (!store) {
        std::fprintf(stderr, "quorvel-scores-verifier: %s\n", error.c_str());
        return 1;
    }
    char host[256] = "host";
    // The buffer keeps "host" if the call fails, and its last byte stays zero, so a cut-off name
    // is still terminated.
    gethostname(host, sizeof host - 1);
    // For example "box:4242", the name TakeJob and FinishJob use to tell this worker from others.
    const std::string worker = std::string(host) + ":" + std::to_string(getpid());
    // The lease outlasts the longest replay, so no other worker takes a job while it runs.
    const int64_t lease = verifier.Limits.WallSeconds + 30;
    scores::LogLine("verifying tapes from " + options.Database + " with " + verifier.Program +
                    " as " + worker);

    // Milliseconds split for timespec: 1500 gives 1 s and 500,000,000 ns.
    const timespec poll{options.PollMs / 1000, (options.PollMs % 1000) * 1000000L};
    // A zero wait makes sigtimedwait only check for a pending signal and return at once.
    const timespec now{0, 0};
    for (;;) {
        // sigtimedwait returns the signal's number when one was pending, and -1 otherwise.
        if (sigtimedwait(&stopSignals, nullptr, &now) > 0) break;
        const std::optional<scores::Job> job =
            store->TakeJob(worker, static_cast<int64_t>(std::time(nullptr)), lease);
        if (!job) {
            // With no job, waits one poll interval, ending early if a stop signal arrives.
            if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) break;
            continue;
        }
        const scores::JobVerdict verdict = scores::VerifyJob(*store, *job, verifier);
        const std::string what = "job #" + std::to_string(job->Id) + " of score #" +
                                 std::to_string(job->ScoreId) + " (attempt " +
                                 std::to_string(job->Attempts) + "): ";
        switch (verdict.State) {
            case scores::JobState::Pending:
                scores::LogLine(what + "left for later: " + scores::LogField(verdict.Reason, true));
                // FinishJob is not called, so the job stays under its lease, and the loop goes
                // straight on to the next signal check.
                continue;
            case scores::JobState::Verified:
            case scores::JobState::Rejected:
                break;
        }
        scores::LogLine(what + scores::JobStateName(verdict.State) + ": " +
                        scores::LogField(verdict.Reason, true));
        // FinishJob also gets the worker name, and false means the verdict was not stored.
        if (!store->FinishJob(job->Id, worker, verdict.State))
            scores::LogLine(what + "not recorded (lease lost or database failed): " +
                            scores::LogField(store->LastError(), true));
    }
    // Reached only through a stop signal taken between jobs.
    scores::LogLine("stopped");
    return 0;
}
