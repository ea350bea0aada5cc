// The real quorvel-scores program, stopped with SIGTERM or killed: every score it acknowledged
// is in the database afterwards, once; slow clients do not keep it from stopping.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <vector>

#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"
#include "service_process.h"

namespace {

// Twenty scores go in through the game's client, then SIGTERM; the program must exit with 0 and
// the file must hold all twenty afterwards.
TEST(ServiceShutdown, SigtermKeepsEveryAcceptedScore) {
    TempDir dir;
    const std::string database = (dir.Path / "scores.db").string();
    ServiceProcess process(database);
    const int port = process.WaitForPort();
    ASSERT_GT(port, 0) << process.Log();

    platform::HeadlessPlatform game;
    UseRealHttp(game);
    constexpr int Submitted = 20;
    for (int i = 0; i < Submitted; ++i)
        ASSERT_EQ(records::SubmitScore(game, {"127.0.0.1", port, 'Q'}, "P" + std::to_string(i),
                                       i * 10, ""),
                  records::SubmitOutcome::Sent);

    EXPECT_EQ(process.Terminate(), 0) << process.Log();
    EXPECT_NE(process.Log().find("stopping on SIGTERM"), std::string::npos) << process.Log();
    // One log line per request: 20 tokens and 20 stored scores.
    const std::string log = process.Log();
    // Two lines per submission plus three others; any extra line per request, such as a refusal or
    // an error, changes this count.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 * Submitted + 3) << log;
    EXPECT_EQ(process.Log().find("p="), std::string::npos) << "tokens never reach the log";

    // Closed cleanly: the write-ahead log is folded into the database and gone.
    EXPECT_FALSE(std::filesystem::exists(database + "-wal"));
    std::string error;
    auto store = scores::OpenStore(database, error);
    ASSERT_TRUE(store) << error;
    // The store is opened only after the process has exited, so the count shows what reached the
    // file.
    EXPECT_EQ(store->Count(), Submitted);
}

TEST(ServiceShutdown, SigtermDoesNotWaitForSlowClients) {
    TempDir dir;
    ServiceProcess process(dir / "scores.db");
    const int port = process.WaitForPort();
    ASSERT_GT(port, 0) << process.Log();
    std::vector<int> slow;
    // Each connection sends only part of a header and then nothing more, so the server holds eight
    // requests that never complete.
    for (int i = 0; i < 8; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        // The 30 bytes are the whole literal; MSG_NOSIGNAL keeps a closed connection from raising
        // SIGPIPE in the test.
        send(fd, "GET /health HTTP/1.1\r\nX-Slow: ", 30, MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(process.Terminate(), 0) << process.Log();
    // Terminate returns only after the process has exited, so this bounds the whole shutdown while
    // the slow connections are still open.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // Closed only after the exit, so none of them could have finished its request first.
    for (int fd : slow) close(fd);
}

// Killed while scores keep coming, on each back-end: every score it answered "OK" is stored,
// once; at most the one in flight was stored without its answer.
class ServiceKilled : public ::testing::TestWithParam<Backend> {};

TEST_P(ServiceKilled, LosesNothingItAcknowledged) {
    TempDir dir;
    const std::string database = FreshDatabase(GetParam(), dir);
    QUORVEL_NEED_DATABASE(database);
    ServiceProcess process(database, {"--tokens-per-minute", "0"});
    const int port = process.WaitForPort();
    ASSERT_GT(port, 0) << process.Log();

    std::atomic<int> acknowledged = 0;
    std::atomic<bool> done = false;
    std::set<int64_t> answered;  // the score values that got "OK"
    // Each round asks for a token and then sends a score with it; values 1 to 250 make every
    // acknowledged score unique.
    std::thread player([&] {
        const records::ScoreServer server{"127.0.0.1", port, 'Q'};
        for (int i = 1; i <= 250; ++i) {
            const std::string token = records::VersionValueOf(
                platform::HttpGetUrl(records::ScriptUrl(server, "version&prg=Quorvel")).Body);
            const platform::HttpAnswer sent = platform::HttpGetUrl(records::ScriptUrl(
                server,
                "hs&prg=Quorvel&inf=" + records::EncodeScoreMessage({"K", i, "Q", token, ""})));
            // A failure is taken to be the kill, and breaking ends the loop so join can return.
            if (!sent.Ok || !sent.Body.starts_with("OK|")) break;
            answered.insert(i);
            ++acknowledged;
        }
        done = true;
    });
    while (acknowledged < 40 && !done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    process.Kill();
    player.join();

    std::string error;
    auto store = scores::OpenStore(database, error);
    ASSERT_TRUE(store) << error;
    // A multiset, so a score stored twice is counted twice rather than hidden.
    std::multiset<int64_t> stored;
    for (const scores::StoredScore& row : store->Best(1000, scores::Listing::All))
        stored.insert(row.Score);
    // Every score that got "OK" must have been stored exactly once.
    for (int64_t score : answered) EXPECT_EQ(stored.count(score), 1u) << score;
    // At most one extra row is allowed: the score in flight when the kill came, stored before its
    // answer went out.
    EXPECT_LE(stored.size(), answered.size() + 1);
    // No score value may appear twice.
    EXPECT_EQ(std::set<int64_t>(stored.begin(), stored.end()).size(), stored.size());
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceKilled,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
