// Tapes of whole games: the autoplay's tapes that the build recorded replay to the same lines as
// the live runs and verify; a damaged or altered tape is refused with its reason; a replay
// writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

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

    const Outcome replay = Execute(QuorvelRun("--replay " + tape));
    EXPECT_EQ(replay.Status, 0) << replay.Err;
    EXPECT_EQ(replay.Out, StateLines(live));

    const Outcome verify = Execute(QuorvelRun("--verify " + tape));
    EXPECT_EQ(verify.Status, 0) << verify.Err;
    records::Tape read;
    ASSERT_EQ(records::ReadTapeFile(tape, read).Problem, records::TapeProblem::None);
    EXPECT_NE(live.find("score=" + std::to_string(read.Score)), std::string::npos);
    EXPECT_EQ(verify.Out, "verified: " + std::to_string(read.Score) + " by \"Вор\" in " +
                              std::to_string(read.Frames) + " frames\n");
    // The countdown ticked through every house, and its ticks are on the tape.
    EXPECT_GT(std::count_if(read.Events.begin(), read.Events.end(),
                            [](const records::TapeEvent& e) {
                                return e.What == records::TapeEvent::Kind::Tick;
                            }),
              6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayTape, ::testing::Values(1, 2, 3));

// A tape altered after the game: each is refused by --verify with the reason.
TEST(Verify, RefusesADamagedOrAlteredTapeWithTheReason) {
    const std::string bytes = ReadFile(TapeOfSeed(1));
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(bytes, tape).Problem, records::TapeProblem::None);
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
        {"a tick taken away", altered([](records::Tape& t) {
             for (auto it = t.Events.begin(); it != t.Events.end(); ++it)
                 if (it->What == records::TapeEvent::Kind::Tick) {
                     t.Events.erase(it);
                     break;
                 }
         }),
         "score mismatch"},
        {"other version", altered([](records::Tape& t) { t.Version = "quorvel 0.9"; }),
         "other version: the tape was recorded by \"quorvel 0.9\""},
        {"other data", altered([](records::Tape& t) { t.DataHash ^= 1; }),
         "other data: the tape was recorded with game data"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFile(dir / "altered.tape", c.Bytes);
        const Outcome verify = Execute(QuorvelRun("--verify " + dir / "altered.tape"));
        EXPECT_EQ(verify.Status, 1) << c.Name;
        EXPECT_NE(verify.Err.find(c.Reason), std::string::npos) << c.Name << ": " << verify.Err;
        EXPECT_EQ(verify.Out, "") << c.Name;
    }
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

}  // namespace

namespace {

// The real game under Xvfb with wall-clock pauses between the keys: its countdown ticks came
// whenever the clock said, between frames, and the tape must still replay to its final score.
TEST(RealTime, AGamePlayedInAWindowKeepsATapeThatVerifies) {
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
