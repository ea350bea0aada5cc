// The game's client against services other than ours: odd "version" answers decide what it
// sends; services that are not there or answer wrongly each give one "Can't connect to server!"
// and no submission, and none keeps the game waiting beyond the client's time-outs.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "../support/loopback.h"
#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"

namespace {

// A loopback socket that listens but never accepts: connections wait in its queue unanswered.
class SilentListener {
public:
    SilentListener() { fd_ = testsupport::ListenOnLoopback(4, port_); }
    ~SilentListener() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port on which nothing listens: the one a closed listener had.
int RefusingPort() { return SilentListener().Port(); }

// Answers every request with `body`, keeping the score messages it is sent.
class WrongService {
public:
    explicit WrongService(std::string body) : body_(std::move(body)) {
        server_.Get("/cgi/version.pl", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.has_param("hs")) {
                std::lock_guard lock(mutex_);
                Messages.push_back(req.get_param_value("inf"));
                ++Submissions;
            }
            res.set_content(body_, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~WrongService() {
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }
    std::atomic<int> Submissions = 0;
    std::vector<std::string> Messages;  // encoded, as sent

private:
    std::mutex mutex_;
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// One submission against `port`; true when it ended as the game expects of a dead service.
void ExpectNoConnection(int port) {
    platform::HeadlessPlatform game;
    // The game's time-outs lowered: a silent service is given up on as it would be, only sooner.
    UseRealHttp(game, {.ConnectMs = 1000, .RequestMs = 1500});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(records::SubmitScore(game, {"127.0.0.1", port, 'Q'}, "Ann", 100, ""),
              records::SubmitOutcome::NoConnection);
    // This only catches a wait without end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_EQ(game.HttpRequests.size(), 1u);
    ASSERT_EQ(game.Messages.size(), 1u);
    EXPECT_EQ(game.Messages[0].Text, "Can't connect to server!");
}

TEST(OddService, TheFifthFieldOfTheAnswerIsSentBack) {
    const std::pair<const char*, const char*> answers[] = {{"OK|a|b|c|d|e|f", "d"},
                                                           {"OK|a|b|c|d", ""}};
    for (const auto& [answer, value] : answers) {
        WrongService service(answer);
        platform::HeadlessPlatform game;
        UseRealHttp(game);
        EXPECT_EQ(records::SubmitScore(game, {"127.0.0.1", service.Port(), 'Q'}, "Ann", 7, ""),
                  records::SubmitOutcome::Sent);
        ASSERT_EQ(service.Messages.size(), 1u);
        records::ScoreMessage sent;
        std::string error;
        ASSERT_TRUE(records::DecodeScoreMessage(service.Messages[0], sent, error)) << error;
        EXPECT_EQ(sent.Version, value) << answer;
        EXPECT_TRUE(game.Messages.empty());
    }
}

TEST(UnreachableService, LowerCaseOkIsNoAnswer) {
    WrongService service("ok|Quorvel|1|600|token|");
    ExpectNoConnection(service.Port());
    EXPECT_EQ(service.Submissions, 0);
}

TEST(UnreachableService, EmptyAnswerIsNoAnswer) {
    WrongService service("");
    ExpectNoConnection(service.Port());
    EXPECT_EQ(service.Submissions, 0);
}

TEST(UnreachableService, RefusedConnection) { ExpectNoConnection(RefusingPort()); }

TEST(UnreachableService, ServiceThatNeverAnswersTimesOut) {
    SilentListener silent;
    ExpectNoConnection(silent.Port());
}

}  // namespace
