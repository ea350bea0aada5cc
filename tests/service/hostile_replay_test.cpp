// Hostile replays, through the service and the real worker on each back-end: a game played with
// its clock stopped; a stand-in for the replay program that tries what a replay must not (a Unix
// socket to a local listener, a file outside its folder, the database file, its environment, a
// burst of processes, a process that leaves its session and outlives the time-out); a tape of
// millions of events, refused before it takes memory.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "../support/clockless_tape.h"
#include "../support/raw_tape.h"
#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"
#include "records/tape.h"
#include "worker_process.h"

namespace {

using scores::Verified;

// The processes of this machine, in any namespace, started as `path`.
int ProcessesOf(const std::string& path) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string command = ReadWhole((entry.path() / "cmdline").string());
        found += command.substr(0, command.find('\0')) == path;
    }
    return found;
}

class HostileReplay : public LiveServiceTest {
protected:
    scores::ServiceSettings Settings() const override {
        scores::ServiceSettings settings;
        settings.PendingPerAddress = 0;  // the stand-in's jobs all come from one address
        return settings;
    }

    // Sends the tape's claim as a score and posts the tape; returns the score's token.
    std::string Send(const records::Tape& tape) { return Send(records::EncodeTape(tape), tape); }
    std::string Send(const std::string& bytes, const records::Tape& claim) {
        const std::string token =
            records::VersionValueOf(platform::HttpGetUrl(service->Url("version&prg=Quorvel")).Body);
        EXPECT_TRUE(
            platform::HttpGetUrl(service->Url("hs&prg=Quorvel&inf=" +
                                              records::EncodeScoreMessage(
                                                  {claim.Name, claim.Score, "Q", token, ""})))
                .Ok);
        EXPECT_TRUE(platform::HttpPostUrl(records::ReplayUrl(service->Address(), token), bytes).Ok);
        return token;
    }
    Verified State(const std::string& token) { return service->Store->FindByToken(token)->State; }
};

// The clock's check holds through the service: the stopped clock's game is rejected for its
// first late tick, the honest game it was made from is verified.
TEST_P(HostileReplay, AGamePlayedWithItsClockStoppedIsRejected) {
    const testsupport::ClocklessTape forged = testsupport::StopTheClock(AutoplayTape(2));
    ASSERT_FALSE(forged.Bytes.empty());
    records::Tape honest, claim;
    ASSERT_EQ(records::DecodeTape(AutoplayTape(2), honest).Problem, records::TapeProblem::None);
    ASSERT_EQ(records::DecodeTape(forged.Bytes, claim).Problem, records::TapeProblem::None);
    const std::string clockless = Send(forged.Bytes, claim);
    const std::string real = Send(AutoplayTape(2), honest);

    Worker worker(database, 120, 120);
    ASSERT_TRUE(NonePending(*service->Store, 300)) << worker.Log();
    EXPECT_EQ(State(clockless), Verified::Rejected);
    EXPECT_EQ(State(real), Verified::Yes) << worker.Log();
    EXPECT_NE(worker.Log().find("rejected: quorvel-run: late tick: at frame"), std::string::npos)
        << worker.Log();
}

// Each order is a job for the stand-in; its first line, in the worker's log, says it failed,
// and nothing it tried left a trace.
TEST_P(HostileReplay, AStandInReplayReachesNothingOutsideItsSandbox) {
    // A local listener, as PostgreSQL's socket would be.
    const std::string socketPath = dir / "listener.sock";
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, socketPath.c_str(), sizeof where.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // The database file on SQLite; on PostgreSQL, a file of the worker's that stands for one.
    const std::string databaseFile = GetParam() == Backend::Sqlite ? database : dir / "secret";
    if (GetParam() != Backend::Sqlite) WriteFile(databaseFile, "secret");
    const std::string outside = dir / "outside.txt";
    std::filesystem::create_directory(dir / "tmp");

    const struct {
        std::string Order, Said;
    } cases[] = {
        {"unix " + socketPath, "unix: socket refused: Permission denied"},
        {"write " + outside, "write: open refused: No such file or directory"},
        {"open " + databaseFile, "open: open refused: No such file or directory"},
        {"env", "env: PWD=/scratch\n"},  // bwrap's own, for its working folder; nothing else
        {"fork 40", "fork: 0 of 40 made, fork refused: Operation not permitted"},
        {"setsid", "ran past 3 s and was stopped"},
    };
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(AutoplayTape(1), tape).Problem, records::TapeProblem::None);
    tape.Name = "Probe";
    std::vector<std::string> tokens;
    for (const auto& c : cases) {
        tape.StartRecords.AddText = c.Order;
        tape.Score = 100 + static_cast<int32_t>(tokens.size());
        tokens.push_back(Send(tape));
    }
    {
        Worker worker(database, 3, 3, QUORVEL_PROBE_PROGRAM,
                      {"PGPASSWORD=hunter2", "TMPDIR=" + dir / "tmp", "PATH=/usr/bin:/bin"});
        ASSERT_TRUE(NonePending(*service->Store, 120)) << worker.Log();
        const std::string log = worker.Log();
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(State(tokens[i]), Verified::Rejected) << cases[i].Order;
            EXPECT_NE(log.find(cases[i].Said), std::string::npos) << cases[i].Order << "\n" << log;
        }
        EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    }
    EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "nobody connected";
    close(listener);
    EXPECT_FALSE(std::filesystem::exists(outside));
    // Nothing the stand-ins started lives on, and their folders are gone.
    EXPECT_EQ(ProcessesOf(QUORVEL_PROBE_PROGRAM), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
}

// A worker killed in the middle of a replay takes the sandbox and all in it along.
TEST_P(HostileReplay, AReplayDiesWithItsWorker) {
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(AutoplayTape(1), tape).Problem, records::TapeProblem::None);
    tape.Name = "Probe";
    tape.StartRecords.AddText = "setsid";
    Send(tape);
    Worker worker(database, 60, 60, QUORVEL_PROBE_PROGRAM);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ProcessesOf(QUORVEL_PROBE_PROGRAM) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GT(ProcessesOf(QUORVEL_PROBE_PROGRAM), 0) << worker.Log();
    worker.Stop(SIGKILL);
    const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ProcessesOf(QUORVEL_PROBE_PROGRAM) > 0 && std::chrono::steady_clock::now() < gone)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ProcessesOf(QUORVEL_PROBE_PROGRAM), 0);
}

// A tape of 4,000,000 events in a few kilobytes: refused as it is decoded, and the worker that
// read it stays small.
TEST_P(HostileReplay, MillionsOfEventsAreRefusedBeforeTheyTakeMemory) {
    records::Tape tape;
    ASSERT_EQ(records::DecodeTape(AutoplayTape(1), tape).Problem, records::TapeProblem::None);
    tape.Frames = records::MaxTapeFrames;
    // Each a tick in frame 0: two bytes.
    const std::string bytes = testsupport::RawTape(tape, 4000000, std::string("\0\4", 2));
    ASSERT_LT(bytes.size(), records::MaxTapeBytes);

    const std::string token = Send(bytes, tape);
    Worker worker(database, 60, 60);
    ASSERT_TRUE(NonePending(*service->Store, 120)) << worker.Log();
    EXPECT_EQ(State(token), Verified::Rejected);
    EXPECT_NE(worker.Log().find("rejected: not a tape: damaged tape:"), std::string::npos)
        << worker.Log();
    const long peak = worker.Stop(SIGTERM);
    // The sanitizers' shadow memory and quarantine are no figure to hold the worker to.
    if (!Sanitized) {
        EXPECT_LT(peak, 64 * 1024) << "KB at the worker's peak";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, HostileReplay,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
