// The real quorvel-scores program, stopped with SIGTERM: it ends cleanly and every score it
// accepted is in the database afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"

extern char** environ;

namespace {

class ServiceProcess {
public:
    explicit ServiceProcess(const std::string& database) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::string program = QUORVEL_SCORES_PROGRAM, portOption = "--port", port = "0",
                    databaseOption = "--database", path = database;
        char* argv[] = {program.data(),        portOption.data(), port.data(),
                        databaseOption.data(), path.data(),       nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            throw std::runtime_error("cannot start " + program);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        log_ = pipeFds[0];
    }
    ~ServiceProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(log_);
    }

    // The port from the program's first log line; 0 when it does not come within 10 s.
    int WaitForPort() {
        static const std::string serving = "serving http://127.0.0.1:";
        size_t at;
        while ((at = Log.find(serving)) == std::string::npos ||
               Log.find('/', at + serving.size()) == std::string::npos) {
            pollfd p{log_, POLLIN, 0};
            char buffer[512];
            if (poll(&p, 1, 10000) <= 0) return 0;
            const ssize_t n = read(log_, buffer, sizeof buffer);
            if (n <= 0) return 0;
            Log.append(buffer, static_cast<size_t>(n));
        }
        return std::atoi(Log.c_str() + at + serving.size());
    }

    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int Terminate() {
        kill(pid_, SIGTERM);
        char buffer[4096];
        for (ssize_t n; (n = read(log_, buffer, sizeof buffer)) > 0;)
            Log.append(buffer, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Log;

private:
    pid_t pid_ = 0;
    int log_ = -1;
};

TEST(ServiceShutdown, SigtermKeepsEveryAcceptedScore) {
    TempDir dir;
    const std::string database = (dir.Path / "scores.db").string();
    ServiceProcess process(database);
    const int port = process.WaitForPort();
    ASSERT_GT(port, 0) << process.Log;

    platform::HeadlessPlatform game;
    UseRealHttp(game);
    constexpr int Submitted = 20;
    for (int i = 0; i < Submitted; ++i)
        ASSERT_EQ(records::SubmitScore(game, {"127.0.0.1", port, 'Q'}, "P" + std::to_string(i),
                                       i * 10, ""),
                  records::SubmitOutcome::Sent);

    EXPECT_EQ(process.Terminate(), 0) << process.Log;
    EXPECT_NE(process.Log.find("stopping on SIGTERM"), std::string::npos) << process.Log;
    // One log line per request: 20 tokens and 20 stored scores.
    EXPECT_EQ(std::count(process.Log.begin(), process.Log.end(), '\n'), 2 * Submitted + 3)
        << process.Log;
    EXPECT_EQ(process.Log.find("p="), std::string::npos) << "tokens never reach the log";

    // Closed cleanly: the write-ahead log is folded into the database and gone.
    EXPECT_FALSE(std::filesystem::exists(database + "-wal"));
    std::string error;
    auto store = scores::OpenStore(database, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Count(), Submitted);
}

}  // namespace
