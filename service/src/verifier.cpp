/*
 * Decides one queued job. Cheap checks on the attempts, the stored score and the tape's own claims
 * come first. Only a tape that passes them is replayed in the sandbox, and the way the replay ends
 * becomes Verified, Rejected or Pending, with a reason for the log.
 */
#include "verifier.h"

#include <algorithm>

#include "platform/platform.h"
#include "records/tape.h"

namespace scores {
namespace {

// The first line of what the replay said, for the log.
std::string FirstLine(const std::string& output) {
    // Without a newline, find gives npos, so the whole output is kept, cut to 200 characters.
    std::string line = output.substr(0, output.find('\n'));
    if (line.size() > 200) line.resize(200);
    return line.empty() ? "no reason given" : line;
}

constexpr int StartSeconds = 5;
constexpr int64_t LeastFramesPerSecond = 5000;

}  // namespace

int ReplaySeconds(int64_t frames, const SandboxLimits& limits) {
    // Integer division: 100,000 frames give 5 + 20 = 25 s, while 400,000 give 85, cut to a
    // WallSeconds of 60.
    return static_cast<int>(
        std::min<int64_t>(limits.WallSeconds, StartSeconds + frames / LeastFramesPerSecond));
}

JobVerdict VerifyJob(ScoreStore& store, const Job& job, const VerifierSettings& settings) {
    // Checked before anything is read, so a job taken too often is dropped: with MaxAttempts 3,
    // the fourth take rejects it.
    if (job.Attempts > settings.MaxAttempts)
        return {JobState::Rejected, "taken " + std::to_string(job.Attempts) +
                                        " times: its replay keeps ending its workers"};
    const std::optional<StoredScore> score = store.Find(job.ScoreId);
    if (!score) return {JobState::Rejected, "its score is not stored"};
    records::Tape tape;
    const records::TapeReading reading = records::DecodeTape(job.Tape, tape);
    if (reading.Problem != records::TapeProblem::None)
        return {JobState::Rejected, "not a tape: " + reading.Message};
    // The replay checks that the game ends as the tape claims; the claim must be the score's.
    const std::string name = platform::Cp1251ToUtf8(tape.Name);
    if (tape.Score != score->Score || name != score->Name)
        return {JobState::Rejected, "the tape claims " + std::to_string(tape.Score) + " by \"" +
                                        name + "\", the score is " + std::to_string(score->Score) +
                                        " by \"" + score->Name + "\""};
    if (tape.Frames > settings.MaxFrames)
        return {JobState::Rejected, "the tape claims " + std::to_string(tape.Frames) +
                                        " frames, more than the longest game replayed here (" +
                                        std::to_string(settings.MaxFrames) + ")"};
    // Only this copy gets the tape's own time-out; the settings stay the same for every job.
    SandboxLimits limits = settings.Limits;
    limits.WallSeconds = ReplaySeconds(tape.Frames, limits);

    const std::vector<std::string> argv = {settings.Program, "--verify", SandboxInput, "--dir",
                                           settings.GameDir};
    const SandboxRun run =
        RunSandboxed(argv, {{settings.Program, settings.GameDir}, job.Tape}, limits);

    switch (run.End) {
        case SandboxEnd::Exited:
            // Exit status 0 alone verifies; any other status rejects, with the replay's first line
            // as the reason.
            if (run.Status == 0) return {JobState::Verified, FirstLine(run.Output)};
            return {JobState::Rejected, FirstLine(run.Output)};
        case SandboxEnd::Signalled:
            // Status holds the signal's number here.
            return {JobState::Rejected, "the replay ended on signal " + std::to_string(run.Status) +
                                            " (its CPU time or memory ran out)"};
        case SandboxEnd::TimedOut:
            return {
                JobState::Rejected,
                "the replay ran past " + std::to_string(limits.WallSeconds) + " s and was stopped"};
        case SandboxEnd::TooMuchOutput:
            return {JobState::Rejected, "the replay wrote more than " +
                                            std::to_string(settings.Limits.OutputBytes) +
                                            " bytes and was stopped"};
        case SandboxEnd::NotStarted:
            // Nothing is known of the tape, so it is neither verified nor rejected.
            return {JobState::Pending, run.Output};
    }
    // Reached only for an end value outside the cases above.
    return {JobState::Pending, "unknown end"};
}

}  // namespace scores
