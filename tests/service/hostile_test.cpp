// Hostile clients on loopback: slow senders, idle connections, header floods, range requests,
// forged log lines, HEAD requests, a full house, floods of idle connections and unfinished
// uploads against the real program, a flood of tapes from one address, and forged scores on the
// page. While each attack runs, an ordinary client is answered within a second; every attack
// ends within a few seconds.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"
#include "records/tape.h"
#include "service_process.h"
#include "worker_process.h"

namespace {

using namespace std::chrono_literals;
using scores::Verified;
using Clock = std::chrono::steady_clock;

// Limits small enough for the attacks to reach in a test, as the command line can set them.
scores::HttpLimits TestLimits() {
    scores::HttpLimits limits;
    limits.Threads = 2;
    limits.MaxConnections = 1200;
    limits.MaxConnectionsPerAddress = 32;
    limits.IdleSeconds = 2;
    limits.RequestSeconds = 2;
    return limits;
}

// A connection to the service from `source` (any address of 127/8: each stands for a client
// machine of its own).
int Connect(int port, const std::string& source = "127.0.0.1") {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void SendAll(int fd, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Everything the server sends until it closes or `limit` passes.
std::string ReadAll(int fd, std::chrono::milliseconds limit) {
    std::string got;
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 1))) <= 0) break;
        char buffer[65536];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

// True when the server has closed the connection (or reset it) within `limit`.
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 10};
        if (poll(&p, 1, 50) > 0) {
            char buffer[4096];
            if (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) return true;
        }
    }
    return false;
}

// One whole request as a browser or the game sends it; the answer and how long it took.
struct Answer {
    std::string Text;
    Clock::duration Took;
    int Status() const { return Text.starts_with("HTTP/1.1 ") ? std::atoi(Text.c_str() + 9) : 0; }
    std::string Body() const {
        const size_t end = Text.find("\r\n\r\n");
        return end == std::string::npos ? "" : Text.substr(end + 4);
    }
};
Answer Ask(int port, const std::string& request, const std::string& source = "127.0.0.1") {
    const auto start = Clock::now();
    const int fd = Connect(port, source);
    if (fd < 0) return {"", Clock::now() - start};
    SendAll(fd, request);
    std::string text = ReadAll(fd, 3s);
    close(fd);
    return {text, Clock::now() - start};
}
std::string Get(const std::string& target, const std::string& extra = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extra +
           "\r\n";
}

class Hostile : public ::testing::Test {
protected:
    LiveService service{"", {}, TestLimits()};

    // The ordinary client, during an attack: answered, and quickly.
    void ExpectOrdinaryClientServed() {
        const Answer health = Ask(service.Port(), Get("/health"));
        EXPECT_EQ(health.Status(), 200) << health.Text;
        EXPECT_LT(health.Took, 1s);
    }
};

TEST_F(Hostile, SlowClientsAreCutAtTheDeadlineAndHoldUpNobody) {
    std::vector<int> slow;
    for (int i = 0; i < 16; ++i) {
        const int fd = Connect(service.Port(), "127.0.1." + std::to_string(1 + i % 8));
        ASSERT_GE(fd, 0);
        SendAll(fd, "GET /health HTTP/1.1\r\n");
        slow.push_back(fd);
    }
    // A header byte every 300 ms: never silent long enough for the idle time-out.
    const auto start = Clock::now();
    std::vector<bool> closed(slow.size(), false);
    while (Clock::now() - start < 3500ms) {
        for (size_t i = 0; i < slow.size(); ++i)
            if (!closed[i]) closed[i] = send(slow[i], "X", 1, MSG_NOSIGNAL) != 1;
        ExpectOrdinaryClientServed();
        std::this_thread::sleep_for(300ms);
    }
    for (int fd : slow) {
        EXPECT_TRUE(ClosedWithin(fd, 500ms)) << "a request still open past its deadline";
        close(fd);
    }
}

TEST_F(Hostile, IdleConnectionsAreBoundedPerAddressAndTimedOut) {
    std::vector<int> idle;
    // A thousand from one address, and a few from each of many.
    for (int i = 0; i < 1000; ++i)
        if (const int fd = Connect(service.Port(), "127.0.2.1"); fd >= 0) idle.push_back(fd);
    for (int i = 0; i < 200; ++i)
        if (const int fd = Connect(service.Port(), "127.0.3." + std::to_string(1 + i % 20));
            fd >= 0)
            idle.push_back(fd);
    ExpectOrdinaryClientServed();
    std::this_thread::sleep_for(200ms);
    EXPECT_LE(service.Server().OpenConnections(), 32 + 200);
    ExpectOrdinaryClientServed();
    // Silent for the idle time-out (counted in whole seconds): all closed.
    const auto until = Clock::now() + 4s;
    int stillOpen = 0;
    for (int fd : idle)
        stillOpen += !ClosedWithin(
            fd,
            std::max<std::chrono::milliseconds>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()), 10ms));
    EXPECT_EQ(stillOpen, 0);
    for (int fd : idle) close(fd);
    ExpectOrdinaryClientServed();
}

TEST_F(Hostile, HeaderFloodsAreRefusedWithoutReadingThemWhole) {
    std::string many;
    for (int i = 0; i < 100; ++i) many += "X-" + std::to_string(i) + ": y\r\n";
    std::string endless;  // 4 MB of headers
    while (endless.size() < 4 << 20) endless += "X-Flood: " + std::string(100, 'z') + "\r\n";
    std::string huge = "X-Huge: " + std::string(1 << 20, 'h') + "\r\n";
    for (const std::string* flood : {&many, &endless, &huge}) {
        std::vector<std::thread> floods;
        std::vector<Answer> answers(8);
        for (int i = 0; i < 8; ++i)
            floods.emplace_back([&, i] {
                answers[i] =
                    Ask(service.Port(), Get("/health", *flood), "127.0.4." + std::to_string(i + 1));
            });
        ExpectOrdinaryClientServed();
        for (std::thread& t : floods) t.join();
        for (const Answer& answer : answers) {
            // Refused with 431 (or cut off before the end of its headers), never served.
            EXPECT_NE(answer.Status(), 200);
            EXPECT_LT(answer.Took, 3s);
        }
    }
    EXPECT_EQ(Ask(service.Port(), Get("/health", many)).Status(), 431);
}

TEST_F(Hostile, RangeRequestsGetTheWholePageOnce) {
    const Answer plain = Ask(service.Port(), Get("/cgi/version.pl?prg=Quorvel&show&type=0"));
    ASSERT_EQ(plain.Status(), 200);
    std::string ranges = "Range: bytes=0-";
    for (int i = 0; i < 2700; ++i) ranges += ",0-" + std::to_string(i % 1000);
    const Answer ranged =
        Ask(service.Port(), Get("/cgi/version.pl?prg=Quorvel&show&type=0", ranges + "\r\n"));
    // The header alone is larger than a request may be; a shorter one is ignored.
    EXPECT_NE(ranged.Status(), 206);
    EXPECT_LT(ranged.Text.size(), plain.Text.size() + 100);
    const Answer few = Ask(service.Port(), Get("/cgi/version.pl?prg=Quorvel&show&type=0",
                                               "Range: bytes=0-10,0-10,0-10\r\n"));
    EXPECT_EQ(few.Status(), 200);
    EXPECT_EQ(few.Body(), plain.Body());
    EXPECT_NE(few.Text.find("Accept-Ranges: none"), std::string::npos);
}

TEST_F(Hostile, LogLinesCannotBeForged) {
    ::testing::internal::CaptureStderr();
    Ask(service.Port(), Get("/cgi/version.pl%0a2026-01-01T00:00:00Z%20127.0.0.1%20GET%20/x"));
    Ask(service.Port(), Get("/health%0d%0a%1b[31m%5c"));
    Ask(service.Port(), Get("/cgi/version.pl?version&prg=Quorvel%0aforged"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
    EXPECT_NE(log.find("/cgi/version.pl\\x0a2026-01-01T00:00:00Z\\x20127.0.0.1"), std::string::npos)
        << log;
    EXPECT_NE(log.find("/health\\x0d\\x0a\\x1b[31m\\x5c "), std::string::npos) << log;
}

TEST_F(Hostile, HeadAndPostStoreNothing) {
    const std::string token =
        records::VersionValueOf(platform::HttpGetUrl(service.Url("version&prg=Quorvel")).Body);
    const std::string query = "/cgi/version.pl?hs&prg=Quorvel&inf=" +
                              records::EncodeScoreMessage({"Head", 239110, "Q", token, ""});
    EXPECT_EQ(Ask(service.Port(), "HEAD " + query +
                                      " HTTP/1.1\r\nHost: x\r\n"
                                      "Connection: close\r\n\r\n")
                  .Status(),
              405);
    EXPECT_EQ(Ask(service.Port(), "POST " + query +
                                      " HTTP/1.1\r\nHost: x\r\n"
                                      "Content-Length: 0\r\nConnection: close\r\n\r\n")
                  .Status(),
              405);
    EXPECT_EQ(service.Store->Count(), 0);
    EXPECT_EQ(Ask(service.Port(),
                  "HEAD /cgi/version.pl?version&prg=Quorvel HTTP/1.1\r\n"
                  "Host: x\r\nConnection: close\r\n\r\n")
                  .Status(),
              405)
        << "a token is only handed out by GET";
    // The token was not spent: the GET stores the score.
    EXPECT_EQ(Ask(service.Port(), Get(query)).Status(), 200);
    EXPECT_EQ(service.Store->Count(), 1);
}

// A full house: idle connections make room for a new client; when every connection has a request
// under way, a new request gets a quick 503 instead of a place in a queue.
TEST(HostileFull, IdleConnectionsMakeRoomAndBusyOnesAQuickUnavailable) {
    scores::HttpLimits limits = TestLimits();
    limits.MaxConnections = 20;
    LiveService service("", {}, limits);
    std::vector<int> held;
    for (int i = 0; i < 20; ++i)
        held.push_back(Connect(service.Port(), "127.0.5." + std::to_string(i + 1)));
    std::this_thread::sleep_for(100ms);
    const Answer served = Ask(service.Port(), Get("/health"));
    EXPECT_EQ(served.Status(), 200) << served.Text;
    EXPECT_LT(served.Took, 1s);
    EXPECT_TRUE(ClosedWithin(held[0], 500ms)) << "the one idle longest made room";
    for (int fd : held) close(fd);
    held.clear();
    std::this_thread::sleep_for(100ms);

    // Uploads under way: their headers are in, their bodies still to come.
    for (int i = 0; i < 20; ++i) {
        held.push_back(Connect(service.Port(), "127.0.5." + std::to_string(i + 1)));
        SendAll(held.back(), "POST /cgi/replay?token=" + std::string(32, 'a') +
                                 " HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n");
    }
    std::this_thread::sleep_for(200ms);
    const Answer busy = Ask(service.Port(), Get("/health"));
    EXPECT_EQ(busy.Status(), 503) << busy.Text;
    EXPECT_NE(busy.Text.find("Retry-After: 5"), std::string::npos);
    EXPECT_LT(busy.Took, 1s);
    for (int fd : held) close(fd);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Ask(service.Port(), Get("/health")).Status(), 200);
}

// A route that takes a body, as an upload would: a body within its bound reaches the handler
// whole; a longer one, declared or sent in chunks, is refused with 413 and never handled.
TEST(HttpBody, BoundedPerRoute) {
    scores::HttpServer server(TestLimits());
    int handled = 0;
    server.Add({"/echo", scores::Method::Post, 16, false, [&](const scores::HttpRequest& request) {
                    ++handled;
                    scores::Reply reply;
                    reply.Body = "got " + request.Body;
                    return reply;
                }});
    std::string error;
    ASSERT_TRUE(server.Bind("127.0.0.1", 0, error)) << error;
    std::thread running([&] { server.Run(); });
    auto post = [&](const std::string& body, bool chunked) {
        const std::string head = "POST /echo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
        if (!chunked)
            return Ask(server.Port(),
                       head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", body.size());
        return Ask(server.Port(), head + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" +
                                      body + "\r\n0\r\n\r\n");
    };
    const Answer fits = post("0123456789abcdef", false);
    EXPECT_EQ(fits.Status(), 200);
    EXPECT_NE(fits.Text.find("got 0123456789abcdef"), std::string::npos);
    EXPECT_EQ(post(std::string(17, 'x'), false).Status(), 413);
    EXPECT_EQ(post(std::string(1000, 'x'), true).Status(), 413);
    EXPECT_EQ(post("chunk", true).Status(), 200);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(Ask(server.Port(), Get("/echo")).Status(), 405);
    server.Stop();
    running.join();
}

// ---- Against a database on each back-end: the queue of tapes and the page.

// A value the test reads from the service's database with its own connection.
int64_t Scalar(const std::string& database, const std::string& sql) {
    int64_t value = -1;
    if (database.starts_with("postgresql://")) {
        PGconn* connection = PQconnectdb(database.c_str());
        PGresult* result = PQexec(connection, sql.c_str());
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1)
            value = std::atoll(PQgetvalue(result, 0, 0));
        PQclear(result);
        PQfinish(connection);
        return value;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// What the database takes on disk: the file and its write-ahead log, or the whole database.
int64_t DatabaseBytes(const std::string& database) {
    if (database.starts_with("postgresql://"))
        return Scalar(database, "SELECT pg_database_size(current_database())");
    std::error_code error;
    int64_t bytes = 0;
    for (const std::string& file : {database, database + "-wal"})
        bytes += static_cast<int64_t>(std::filesystem::file_size(file, error));
    return bytes;
}

// The data-verified states of the page's rows, top to bottom.
std::vector<std::string> RowStates(const std::string& page) {
    std::vector<std::string> states;
    static const std::string mark = "<tr data-verified=\"";
    for (size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        states.push_back(page.substr(from, page.find('"', from) - from));
    }
    return states;
}

class HostileQueue : public LiveServiceTest {
protected:
    // A score sent from `source` as the game sends it; its token.
    std::string SendScore(const std::string& source, const std::string& name, int64_t score) {
        const std::string token = records::VersionValueOf(
            Ask(service->Port(), Get("/cgi/version.pl?version&prg=Quorvel"), source).Body());
        const Answer sent = Ask(service->Port(),
                                Get("/cgi/version.pl?hs&prg=Quorvel&inf=" +
                                    records::EncodeScoreMessage({name, score, "Q", token, ""})),
                                source);
        EXPECT_EQ(sent.Status(), 200) << sent.Text;
        return token;
    }
    int PostTape(const std::string& source, const std::string& token, const std::string& tape) {
        return Ask(service->Port(),
                   "POST /cgi/replay?token=" + token +
                       " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(tape.size()) + "\r\n\r\n" + tape,
                   source)
            .Status();
    }
    // A real tape, claiming `name` and its score; the score sent from `source` with it.
    void SendGame(const std::string& source, const std::string& name, int seed) {
        records::Tape tape;
        ASSERT_EQ(records::DecodeTape(AutoplayTape(seed), tape).Problem,
                  records::TapeProblem::None);
        tape.Name = name;
        EXPECT_EQ(PostTape(source, SendScore(source, name, tape.Score), records::EncodeTape(tape)),
                  200);
    }
    // A program in the replay's place: a shell script. The sandbox lets it start no process of
    // its own, so what it runs it runs with exec.
    std::string StandIn(const std::string& script) {
        const std::string path = dir / "stand-in";
        std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }
    std::vector<scores::StoredScore> Named(const std::string& prefix) {
        std::vector<scores::StoredScore> rows;
        for (const scores::StoredScore& row : service->Store->Best(100, scores::Listing::All))
            if (row.Name.starts_with(prefix)) rows.push_back(row);
        return rows;
    }
};

// Three tapes whose replays take long, from one address, and then an honest game from another:
// the worker takes the honest one next, not after the three.
TEST_P(HostileQueue, AnHonestTapeIsNotHeldUpBehindAnotherAddressesSlowOnes) {
    for (int i = 0; i < 3; ++i) SendGame("127.0.6.1", "Slow" + std::to_string(i), 1 + i);
    SendGame("127.0.6.2", "Honest", 1);
    const auto start = Clock::now();
    Worker worker(database, 30, 30, StandIn("exec sleep 3"));
    while (Clock::now() - start < 20s && Named("Honest").at(0).State == Verified::Pending)
        std::this_thread::sleep_for(50ms);
    const auto took = Clock::now() - start;
    EXPECT_EQ(Named("Honest").at(0).State, Verified::Yes) << worker.Log();
    EXPECT_LT(took, 10s) << worker.Log();
    int slowWaiting = 0;
    for (const scores::StoredScore& row : Named("Slow"))
        slowWaiting += row.State == Verified::Pending;
    EXPECT_GE(slowWaiting, 1) << "the honest game went before them";
    std::printf(
        "[ figures  ] honest tape verified %.1f s after the worker started, behind %d "
        "slow tapes of 3 s\n",
        std::chrono::duration<double>(took).count(), 3);
}

// An address posting big tapes as fast as it can fills no more than its share of the queue; the
// bytes of rejected tapes are dropped, so it cannot fill the database either.
TEST_P(HostileQueue, TapesFromOneAddressGrowTheDatabaseBoundedly) {
    std::mt19937 random(26);
    const std::string source = "127.0.6.3";
    const int64_t before = DatabaseBytes(database);
    const int limit = service->Settings.PendingPerAddress;
    int queued = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        std::string tape(scores::MaxTapeBytes, '\0');
        for (char& byte : tape) byte = static_cast<char>(random());
        const int status = PostTape(source, SendScore(source, "Noise", 100 + i), tape);
        queued += status == 200;
        refused += status == 429;
    }
    EXPECT_EQ(queued, limit);
    EXPECT_EQ(refused, 40 - limit);
    const int64_t grown = DatabaseBytes(database) - before;
    EXPECT_LT(grown, 4 << 20) << "grew " << grown << " bytes";
    EXPECT_EQ(Scalar(database, "SELECT COALESCE(SUM(length(tape)), 0) FROM jobs"),
              limit * static_cast<int64_t>(scores::MaxTapeBytes));

    {
        Worker worker(database, 30, 30, StandIn("exit 1"));
        ASSERT_TRUE(NonePending(*service->Store, 60)) << worker.Log();
    }
    EXPECT_EQ(Named("Noise").size(), 36u) << "rejected scores are not listed";
    EXPECT_EQ(Scalar(database, "SELECT COUNT(*) FROM jobs WHERE state = 'rejected'"), limit);
    EXPECT_EQ(Scalar(database, "SELECT COALESCE(SUM(length(tape)), 0) FROM jobs"), 0)
        << "a rejected tape's bytes are dropped";
    std::printf(
        "[ figures  ] 40 tapes of 256 KB from one address: %d queued, database grew "
        "%.2f MB\n",
        queued, grown / 1048576.0);
    // Its queue emptied, the address may post again.
    EXPECT_EQ(PostTape(source, SendScore(source, "Noise", 1), "tape"), 200);
}

// Forged highest scores sent without a tape stay off the page's first view and below every
// verified score in the view of all; a rejected score is shown in neither.
TEST_P(HostileQueue, ThePageShowsVerifiedScoresFirstAndNeverRejectedOnes) {
    for (int i = 0; i < 5; ++i) SendScore("127.0.6.4", "Forged" + std::to_string(i), 239110);
    scores::ScoreStore& store = *service->Store;
    const auto take = [&](int64_t score, scores::JobState verdict) {
        const std::string token = SendScore("127.0.6.5", "Played", score);
        ASSERT_EQ(store.Enqueue(store.FindByToken(token)->Id, "tape", 0, "127.0.6.5", 0),
                  scores::EnqueueOutcome::Queued);
        if (verdict == scores::JobState::Pending) return;
        const std::optional<scores::Job> job = store.TakeJob("w", service->Now, 60);
        ASSERT_TRUE(job);
        ASSERT_TRUE(store.FinishJob(job->Id, "w", verdict));
    };
    take(5000, scores::JobState::Verified);
    take(200000, scores::JobState::Rejected);
    take(9000, scores::JobState::Pending);

    const auto page = [&](const std::string& view) {
        return Ask(service->Port(), Get("/cgi/version.pl?prg=Quorvel&show&type=0" + view)).Body();
    };
    const std::string first = page(""), all = page("&all");
    EXPECT_EQ(RowStates(first), (std::vector<std::string>{"yes", "pending"})) << first;
    EXPECT_EQ(RowStates(all),
              (std::vector<std::string>{"yes", "pending", "no", "no", "no", "no", "no"}))
        << all;
    EXPECT_EQ(first.find("Forged"), std::string::npos);
    EXPECT_EQ(all.find("200000"), std::string::npos) << "the rejected score";
    EXPECT_NE(first.find("being checked"), std::string::npos);
    EXPECT_NE(all.find("unverified"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Backends, HostileQueue,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// ---- Floods of connections against the real program, its memory read from /proc.

class Floods : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    std::string database;
    std::unique_ptr<ServiceProcess> process;
    int port = 0;

    void SetUp() override {
        // A thousand connections are a thousand descriptors at each end.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_cur < 2500)
            GTEST_SKIP() << "an open-file limit of " << files.rlim_cur << " is too low here";
        database = FreshDatabase(GetParam(), dir);
        QUORVEL_NEED_DATABASE(database);
    }
    // Time-outs long enough that the flood is held for the whole test.
    void Start(std::vector<std::string> extra) {
        extra.insert(extra.end(), {"--idle-seconds", "60", "--request-seconds", "60"});
        process = std::make_unique<ServiceProcess>(database, extra);
        port = process->WaitForPort();
        ASSERT_GT(port, 0) << process->Log();
    }
    // The ordinary client from an address of its own, a few times: the slowest answer.
    Clock::duration OrdinaryClient() {
        Clock::duration slowest{};
        for (int i = 0; i < 5; ++i) {
            const Answer health = Ask(port, Get("/health"), "127.0.0.99");
            EXPECT_EQ(health.Status(), 200) << health.Text;
            slowest = std::max(slowest, health.Took);
        }
        EXPECT_LT(slowest, 1s);
        return slowest;
    }
    // Waits until the program's memory is back within `slack` KB of `base`; what it is then.
    long SettlesTo(long base, long slack) {
        long now = process->ResidentKb();
        for (auto until = Clock::now() + 5s; now > base + slack && Clock::now() < until;
             now = process->ResidentKb())
            std::this_thread::sleep_for(100ms);
        return now;
    }
};

// 960 idle connections, 30 from each of 32 addresses (within the limit per address), against a
// budget of 500: the idle ones make room, and another client is answered at once.
TEST_P(Floods, IdleConnectionsLeaveRoomForAnotherClient) {
    Start({"--max-connections", "500"});
    const long base = process->ResidentKb();
    std::vector<int> idle;
    for (int i = 0; i < 960; ++i)
        if (const int fd = Connect(port, "127.0.8." + std::to_string(1 + i % 32)); fd >= 0)
            idle.push_back(fd);
    EXPECT_EQ(idle.size(), 960u);
    std::this_thread::sleep_for(300ms);
    const long flooded = process->ResidentKb();
    const Clock::duration took = OrdinaryClient();
    int closed = 0;
    for (int fd : idle) {
        pollfd p{fd, POLLIN, 0};
        char byte;
        closed += poll(&p, 1, 0) > 0 && recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    EXPECT_GE(closed, 960 - 500) << "the oldest idle connections made room";
    for (int fd : idle) close(fd);
    const long after = SettlesTo(base, 4096);
    // A sanitizer's allocator keeps freed memory in quarantine: no figure to hold it to there.
    if (!Sanitized) {
        EXPECT_LT(flooded - base, 64 << 10);
        EXPECT_LE(after, base + 4096);
    }
    std::printf(
        "[ figures  ] 960 idle connections: %ld KB before, %ld KB held, %ld KB after; "
        "other client's slowest answer %.0f ms; %d idle ones closed to make room\n",
        base, flooded, after, std::chrono::duration<double, std::milli>(took).count(), closed);
}

// 880 uploads of a whole tape each, from 40 addresses (22 each), every one a byte short of its
// end: their bodies' memory is bounded in all, another client is answered at once, and the
// memory is given back once they are gone.
TEST_P(Floods, UnfinishedUploadsCostBoundedMemoryAndGiveItBack) {
    Start({});
    const long base = process->ResidentKb();
    const std::string head =
        "POST /cgi/replay?token=" + std::string(32, 'b') +
        " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(scores::MaxTapeBytes) +
        "\r\n\r\n";
    const std::string body(scores::MaxTapeBytes - 1, 't');
    std::vector<int> uploads;
    std::vector<size_t> sent;
    for (int i = 0; i < 880; ++i)
        if (const int fd = Connect(port, "127.0.9." + std::to_string(1 + i % 40)); fd >= 0) {
            SendAll(fd, head);
            fcntl(fd, F_SETFL, O_NONBLOCK);
            uploads.push_back(fd);
            sent.push_back(0);
        }
    EXPECT_EQ(uploads.size(), 880u);
    // Each sends what the server takes, until all is sent or refused.
    long peak = 0;
    for (auto until = Clock::now() + 3s; Clock::now() < until;) {
        bool more = false;
        for (size_t i = 0; i < uploads.size(); ++i)
            if (sent[i] < body.size()) {
                const ssize_t n =
                    send(uploads[i], body.data() + sent[i], body.size() - sent[i], MSG_NOSIGNAL);
                if (n > 0) sent[i] += static_cast<size_t>(n);
                if (n < 0 && errno != EAGAIN) sent[i] = body.size();  // refused and closed
                more |= sent[i] < body.size();
            }
        peak = std::max(peak, process->ResidentKb());
        if (!more) break;
        std::this_thread::sleep_for(20ms);
    }
    const Clock::duration took = OrdinaryClient();
    peak = std::max(peak, process->ResidentKb());
    for (int fd : uploads) close(fd);
    const long after = SettlesTo(base, 8192);
    if (!Sanitized) {
        EXPECT_LT(peak - base, 64 << 10);
        EXPECT_LE(after, base + 8192);
    }
    std::printf(
        "[ figures  ] 880 unfinished uploads of 256 KB: %ld KB before, %ld KB at the "
        "peak, %ld KB after; other client's slowest answer %.0f ms\n",
        base, peak, after, std::chrono::duration<double, std::milli>(took).count());
}

INSTANTIATE_TEST_SUITE_P(Backends, Floods, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
