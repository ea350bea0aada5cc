// Hostile clients on loopback: slow senders, idle connections, header floods, range requests,
// forged log lines, HEAD requests and a full house. While each attack runs, an ordinary client
// is answered within a second; every attack ends within a few seconds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Limits small enough for the attacks to reach in a test, as the command line can set them.
scores::HttpLimits TestLimits() {
    scores::HttpLimits limits;
    limits.Threads = 2;
    limits.MaxConnections = 1200;
    limits.BusyConnections = 1100;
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

// A full house: past the busy mark every request gets a quick 503 instead of a place in a queue.
TEST(HostileFull, QuickUnavailableWhenBusy) {
    scores::HttpLimits limits = TestLimits();
    limits.BusyConnections = 20;
    LiveService service("", {}, limits);
    std::vector<int> held;
    for (int i = 0; i < 20; ++i)
        held.push_back(Connect(service.Port(), "127.0.5." + std::to_string(i + 1)));
    std::this_thread::sleep_for(100ms);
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

}  // namespace
