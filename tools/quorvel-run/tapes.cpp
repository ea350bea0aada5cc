/*
 * Replays a recorded tape on a headless game, and saves the tape of a live run. ReplayTape reads
 * the tape, moves into the game directory, checks the tape against the game data hash, then starts
 * the game and runs it frame by frame. Depending on TapeOutput, it prints state lines and an end
 * line, the ending verdict, or both. Every failure goes through Fail, which writes one line to
 * standard error and yields exit status 1.
 */
#include "tapes.h"

#include <unistd.h>

#include <cstdio>

#include "platform/atomic_file.h"

namespace quorvelrun {

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "quorvel-run: %s\n", why.c_str());
    return 1;
}

void PrintState(const app::TForm1& form, int64_t frame) {
    std::printf("%lld %s\n", static_cast<long long>(frame), app::DescribeState(form).c_str());
}

}  // namespace

int ReplayTape(const std::string& path, const std::string& dir, TapeOutput output) {
    records::Tape tape;
    const records::TapeReading reading = records::ReadTapeFile(path, tape);
    if (reading.Problem != records::TapeProblem::None) return Fail(reading.Message);
    // The working directory changes for the whole process and is not restored. It changes before
    // the data hash and the game start, so both run inside dir.
    if (chdir(dir.c_str()) != 0) return Fail("cannot enter " + dir);
    std::string message;
    if (app::CheckTape(tape, app::GameDataHash(), message) != app::Verdict::Verified)
        return Fail(message);

    app::HeadlessGame game(tape.Seed);
    game.Play(std::move(tape));
    // The hook is set before Start, so state changes reported from the start onward are printed.
    if (output.States) game.OnStateChange = PrintState;
    if (!game.Start()) {
        // Each message box raised during the start becomes its own error line.
        for (const auto& box : game.Platform.Messages) Fail(box.Text);
        return 1;
    }
    if (output.States) PrintState(game.Form, 0);
    // All work happens inside Frame; the loop only repeats it until it returns false.
    while (game.Frame()) {
    }
    const app::Verdict verdict = app::CheckEnding(game.Form, message);
    if (output.States)
        std::printf("end frame=%lld state=%s\n", static_cast<long long>(game.FrameNumber),
                    app::DescribeState(game.Form).c_str());
    // Without a verdict the status is 0, even when the ending check failed.
    if (!output.Verdict) return 0;
    // Flushing first keeps the printed state lines ahead of a failure reason when stdout and
    // stderr share one destination.
    std::fflush(stdout);
    if (verdict != app::Verdict::Verified) return Fail(message);
    std::printf("%s\n", message.c_str());
    return 0;
}

int WriteTape(const app::HeadlessGame& game, const std::string& path) {
    const std::string& bytes = game.Form.Tapes.Finished;
    // An empty byte string means no game was finished.
    if (bytes.empty()) return Fail("no game reached its final score: there is no tape to write");
    std::string error;
    if (!platform::WriteFileAtomically(path, bytes, error)) return Fail(error);
    return 0;
}

}  // namespace quorvelrun
