// Tapes of games: the autoplay's tapes that the build recorded replay to the same lines as the
// live runs and verify, in one replay; a game on a jittery clock keeps a tape that verifies; a
// damaged or altered tape is refused with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "../support/clockless_tape.h"
#include "../support/command.h"
#include "../support/game_dir.h"
#include "../support/temp_dir.h"
#include "records/tape.h"

namespace {

using testsupport::Outcome;

// Standard error apart: a refused tape gives its reason there, and the lines stay the game's.
Outcome Execute(const std::string& command) {
    return testsupport::Execute(command, testsupport::Streams::Apart);
}

std::string QuorvelRun(const std::string& arguments) {
    return testsupport::Built("quorvel-run ") + arguments;
}

std::string TapeOfSeed(int seed) {
    return std::string(QUORVEL_TAPE_DIR) + "/autoplay-" + std::to_string(seed) + ".tape";
}

// The live run's lines without the autoplay's own report.
std::string StateLines(const std::string& output) {
    std::istringstream lines(output);
    std::string line, kept;
    while (std::getline(lines, line))
        if (!line.starts_with("autoplay:")) kept += line + "\n";
    return kept;
}

class AutoplayTape : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayTape, ReplaysToTheLiveRunsLinesAndVerifies) {
    const std::string tape = TapeOfSeed(GetParam());
    const std::string live = ReadFile(std::string(QUORVEL_TAPE_DIR) + "/autoplay-" +
                                      std::to_string(GetParam()) + ".txt");
    ASSERT_NE(live.find("end frame="), std::string::npos) << live;

    // One replay: the live run's lines, then the verdict.
    const Outcome verify = Execute(QuorvelRun("--verify " + tape + " --states"));
    EXPECT_EQ(verify.Status, 0) << verify.Err;
    records::Tape read;
    ASSERT_EQ(records::ReadTapeFile(tape, read).Problem, records::TapeProblem::None);
    EXPECT_NE(live.find("score=" + std::to_string(read.Score)), std::string::npos);
    EXPECT_EQ(verify.Out, StateLines(live) + "verified: " + std::to_string(read.Score) +
                              " by \"Вор\" in " + std::to_string(read.Frames) + " frames\n");
    // The countdown ticked through every house, and its ticks are on the tape.
    EXPECT_GT(std::count_if(read.Events.begin(), read.Events.end(),
                            [](const records::TapeEvent& e) {
                                return e.What == records::TapeEvent::Kind::Tick;
                            }),
              6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTape, ::testing::Values(1, 2, 3));

// A short game on a clock that wakes late by up to 30 ms at each wait, as a real one on a busy
// machine does: the countdown's ticks fall between frames wherever that clock puts them, and the
// tape must still replay to its final score. The first house has a guard behind the open door of
// the start room, so three walks through that door end the game; each round of the script does
// what every screen on the way needs and nothing that harms the others. Returns the tape's path.
std::string PlayJitteryGame(const testsupport::GameDir& dir) {
    WriteFile(dir.Path + "/house1.txt", R"(level 1
map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] = [   ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): guard
room (0,4): safe
)");
    const Outcome built = Execute(testsupport::Built("tools/levelc/quorvel-levelc ") + dir.Path +
                                  "/house1.txt " + dir.Path + "/level1.vmap");
    EXPECT_EQ(built.Status, 0) << built.Err;
    dir.Write("Data/level1.vmap", ReadFile(dir.Path + "/level1.vmap"));
    // Return ends the house's intro, any key the quick help; walking right and Ctrl take the
    // thief through the door to the guard; in the score card the digits are the name, Return
    // takes it and Return answers "no" to sending.
    std::string script;
    const auto at = [&script](int64_t frame, const char* action) {
        script += "at " + std::to_string(frame) + " " + action + "\n";
    };
    at(5, "press Space");   // the title
    at(70, "press Enter");  // start
    int64_t round = 200;
    for (int n = 0; n < 13; ++n, round += 470) {
        at(round, "press Enter");
        at(round + 84, "press Space");
        at(round + 84, "down Right");
        at(round + 264, "up Right");
        at(round + 264, "press Ctrl");
        at(round + 420, "text 42");
        at(round + 421, "press Enter");
        at(round + 457, "press Enter");
    }
    script += "run " + std::to_string(round) + "\n";
    WriteFile(dir.Path + "/script.txt", script);
    const std::string tape = dir.Path + "/jittery.tape";
    const Outcome played =
        Execute(QuorvelRun("--seed 7 --jitter 30 --dir " + dir.Path + " --record " + tape + " " +
                           dir.Path + "/script.txt"));
    EXPECT_EQ(played.Status, 0) << played.Out << played.Err;
    return tape;
}

TEST(JitteryGame, KeepsATapeThatVerifiesAndAnAlteredCopyIsRefusedWithTheReason) {
    const testsupport::GameDir dir;
    const std::string path = PlayJitteryGame(dir);
    const std::string bytes = ReadFile(path);
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(bytes, tape).Problem, records::TapeProblem::None);
    // The ticks came at frames a steady clock would not give them.
    std::vector<int64_t> ticks;
    for (const records::TapeEvent& e : tape.Events)
        if (e.What == records::TapeEvent::Kind::Tick) ticks.push_back(e.Frame);
    ASSERT_GT(ticks.size(), 3u);
    std::set<int64_t> gaps;
    for (size_t i = 1; i < ticks.size(); ++i) gaps.insert(ticks[i] - ticks[i - 1]);
    EXPECT_GT(gaps.size(), 1u) << "every tick a steady 120 frames apart";

    const Outcome verify = Execute(QuorvelRun("--verify " + path + " --dir " + dir.Path));
    EXPECT_EQ(verify.Status, 0) << verify.Err;
    EXPECT_EQ(verify.Out, "verified: 0 by \"42\" in " + std::to_string(tape.Frames) + " frames\n");

    // The same tape altered after the game: each is refused by --verify with the reason.
    auto altered = [&tape](auto change) {
        records::Tape copy = tape;
        change(copy);
        return records::EncodeTape(copy);
    };
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 1);
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    };
    const Case cases[] = {
        {"one flipped byte", flipped, "damaged tape: its checksum does not match"},
        {"truncated", bytes.substr(0, bytes.size() / 2), "damaged tape: cut short"},
        {"empty", "", "damaged tape: the file is empty"},
        {"higher score claimed", altered([](records::Tape& t) { t.Score += 1000; }),
         "score mismatch: the tape claims"},
        {"other name claimed", altered([](records::Tape& t) { t.Name = "Eve"; }),
         "score mismatch: the tape claims"},
        {"other version", altered([](records::Tape& t) { t.Version = "quorvel 0.9"; }),
         "other version: the tape was recorded by \"quorvel 0.9\""},
        {"other data", altered([](records::Tape& t) { t.DataHash ^= 1; }),
         "other data: the tape was recorded with game data"},
    };
    for (const Case& c : cases) {
        WriteFile(dir.Path + "/altered.tape", c.Bytes);
        const Outcome refused =
            Execute(QuorvelRun("--verify " + dir.Path + "/altered.tape --dir " + dir.Path));
        EXPECT_EQ(refused.Status, 1) << c.Name;
        EXPECT_NE(refused.Err.find(c.Reason), std::string::npos) << c.Name << ": " << refused.Err;
        EXPECT_EQ(refused.Out, "") << c.Name;
    }
}

// The countdown's ticks are part of the proof: a real game replayed without them, its keys after
// each house moved to wait for the longer tally, ends with every house's full time bonus, and is
// refused for its first late tick.
TEST(Verify, RefusesAGamePlayedWithItsClockStopped) {
    const std::string honest = ReadFile(TapeOfSeed(1));
    const testsupport::ClocklessTape forged = testsupport::StopTheClock(honest);
    ASSERT_FALSE(forged.Bytes.empty()) << "the forgery did not come off";
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(honest, tape).Problem, records::TapeProblem::None);
    EXPECT_GT(forged.Score, tape.Score) << "a stopped clock pays";
    TempDir dir;
    WriteFile(dir / "clockless.tape", forged.Bytes);
    const Outcome verify = Execute(QuorvelRun("--verify " + dir / "clockless.tape"));
    EXPECT_EQ(verify.Status, 1);
    EXPECT_NE(verify.Err.find("late tick: at frame"), std::string::npos) << verify.Err;
}

TEST(Record, ARunWithoutAFinalScoreHasNoTapeToWrite) {
    testsupport::GameDir dir;
    WriteFile(dir.Path + "/script.txt", "at 5 press Space\nrun 40\n");
    const Outcome run = Execute(QuorvelRun("--dir " + dir.Path + " --record " + dir.Path +
                                           "/run.tape " + dir.Path + "/script.txt"));
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("no game reached its final score"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path + "/run.tape"));
}

// The real program in a window under Xvfb, with wall-clock pauses between the keys: it keeps the
// tape of its game in the player's folder, and the tape replays to its final score. Not under the
// sanitizers: there the real program under X11 would answer for the display libraries' memory,
// and the jittery game above covers the ticks between frames.
TEST(RealTime, AGamePlayedInAWindowKeepsATapeThatVerifies) {
#ifdef QUORVEL_SANITIZED
    GTEST_SKIP() << "the real window is not run under the sanitizers";
#endif
    TempDir scratch;
    const Outcome played =
        Execute(std::string("bash ") + QUORVEL_SOURCE_DIR + "/tests/replays/realtime_game.sh " +
                QUORVEL_BINARY_DIR + " " + scratch.Path.string());
    ASSERT_EQ(played.Status, 0) << played.Err;
    std::string tapePath = played.Out;
    while (!tapePath.empty() && tapePath.back() == '\n') tapePath.pop_back();

    records::Tape tape;
    const records::TapeReading read = records::ReadTapeFile(tapePath, tape);
    ASSERT_EQ(read.Problem, records::TapeProblem::None) << read.Message;
    EXPECT_GT(std::count_if(tape.Events.begin(), tape.Events.end(),
                            [](const records::TapeEvent& e) {
                                return e.What == records::TapeEvent::Kind::Tick;
                            }),
              3);
    const Outcome verify =
        Execute(QuorvelRun("--verify " + tapePath + " --dir " + scratch / "game"));
    EXPECT_EQ(verify.Status, 0) << verify.Err;
    EXPECT_NE(verify.Out.find("verified: 0 by"), std::string::npos) << verify.Out;
}

}  // namespace
