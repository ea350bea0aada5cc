// The score service as the network may present it: speaking something that is not HTTP, failing,
// answering without end, or answering so slowly that the answer never finishes. Each time the
// game's real client tells the player "Can't connect to server!" once, sends no score, and gives
// the frames back within its own time-out.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>

#include "../support/loopback.h"
#include "fault_support.h"
#include "platform/headless.h"
#include "records/online_scores.h"

namespace faults {
namespace {

using namespace std::chrono_literals;

// A loopback server that answers every connection with `answer` (then holds it open for
// `hold`, sending one byte of `trickle` per second for as long as it has them) and closes it.
class RawServer {
public:
    RawServer(std::string answer, std::string trickle = {})
        : answer_(std::move(answer)), trickle_(std::move(trickle)) {
        fd_ = testsupport::ListenOnLoopback(4, port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    int Port() const { return port_; }
    std::atomic<int> Requests = 0;

private:
    void Serve() {
        while (!stop_) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            recv(client, request, sizeof request, 0);
            ++Requests;
            send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            for (char c : trickle_) {
                if (stop_) break;
                std::this_thread::sleep_for(1s);
                if (send(client, &c, 1, MSG_NOSIGNAL) != 1) break;
            }
            close(client);
        }
    }

    std::string answer_, trickle_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// One submission against the port with the game's real HTTP client.
void ExpectToldOnce(int port) {
    platform::HeadlessPlatform game;
    // The game's time-outs lowered: an answer without end is cut off as it would be, only sooner.
    game.HttpHandler = [](const std::string& url) {
        return platform::HttpGetUrl(url, {.ConnectMs = 1000, .RequestMs = 1500});
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(records::SubmitScore(game, {"127.0.0.1", port, 'Q'}, "Ann", 100, ""),
              records::SubmitOutcome::NoConnection);
    // This only catches a wait without end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 12s);
    EXPECT_EQ(game.HttpRequests.size(), 1u);  // no score was sent
    ASSERT_EQ(game.Messages.size(), 1u);
    EXPECT_EQ(game.Messages[0].Text, "Can't connect to server!");
}

std::string Http(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(ServiceFaults, AnswersThatAreNoAnswerAreToldOnce) {
    const struct {
        const char* Case;
        std::string Answer;
    } cases[] = {
        {"not HTTP at all", std::string("\x16\x03\x01\x00\xa5garbage\0\xff", 15)},
        {"OK behind a server error", Http("500 Internal Server Error", "OK|Quorvel|1|600|t|")},
        {"OK behind a redirection", Http("302 Found", "OK|Quorvel|1|600|t|")},
        {"OK in an answer larger than any real one",
         Http("200 OK", "OK|" + std::string(200 * 1024, 'x'))},
        {"an answer cut short", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nOK|Quor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        RawServer server(c.Answer);
        ExpectToldOnce(server.Port());
        EXPECT_EQ(server.Requests, 1);
    }
}

TEST(ServiceFaults, AnAnswerThatNeverEndsIsCutOffByTheTimeOut) {
    // "OK" arrives at once, the rest one byte a second: the request never completes.
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nOK", std::string(30, '|'));
    ExpectToldOnce(server.Port());
}

}  // namespace
}  // namespace faults
