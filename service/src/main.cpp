// quorvel-scores: the online score service of the game.
// Serves GET /cgi/version.pl, POST /cgi/replay and GET /health on 127.0.0.1:8765 by default;
// SIGTERM or SIGINT finishes the requests in progress, closes the database and ends it.
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "command_line.h"
#include "http_server.h"
#include "score_service.h"
#include "score_store.h"
#include "web_site.h"

namespace {

using scores::ParseNumber;

constexpr const char* Usage =
    "usage: quorvel-scores [--address A] [--port P] [--database FILE|postgresql://URI]\n"
    "                      [--message-key K] [--token-lifetime SECONDS] [--page-size N]\n"
    "                      [--tokens-per-minute N] [--tokens-per-day N]\n"
    "                      [--pending-per-address N] [--threads N]\n"
    "                      [--max-connections N] [--connections-per-address N]\n"
    "                      [--idle-seconds N] [--request-seconds N] [--body-budget-mb N]\n"
    "                      [--web DIR]\n"
    "defaults: --address 127.0.0.1 --port 8765 --database quorvel-scores.db --message-key Q\n"
    "          --token-lifetime 600 --page-size 100 --tokens-per-minute 120\n"
    "          --tokens-per-day 1000 --pending-per-address 4 --threads 4\n"
    "          --max-connections 1000 --connections-per-address 32 --idle-seconds 10\n"
    "          --request-seconds 10 --body-budget-mb 32\n"
    "--web DIR serves the browser's game (scripts/build-web.sh makes it) at /play/.\n"
    "A PostgreSQL password comes from PGPASSFILE or PGPASSWORD, never from the URI.\n";

// False with a message when the command line is not understood.
bool ParseArguments(int argc, char** argv, scores::ServiceSettings& settings,
                    scores::HttpLimits& limits, std::string& error) {
    return scores::ReadOptions(
        argc, argv, error, [&](const std::string& option, const std::string& value) {
            int64_t number = 0;
            if (option == "--address") {
                settings.Address = value;
            } else if (option == "--port" && ParseNumber(value, 0, 65535, number)) {
                settings.Port = static_cast<int>(number);
            } else if (option == "--web" && !value.empty()) {
                settings.WebDir = value;
            } else if (option == "--database" && !value.empty()) {
                settings.Database = value;
            } else if (option == "--message-key" && value.size() == 1 && value[0] > ' ' &&
                       value[0] < 127 && value[0] != '|') {
                settings.MessageKey = value[0];
            } else if (option == "--token-lifetime" && ParseNumber(value, 1, 86400, number)) {
                settings.TokenLifetime = number;
            } else if (option == "--page-size" && ParseNumber(value, 1, 1000, number)) {
                settings.PageSize = static_cast<int>(number);
            } else if (option == "--tokens-per-minute" && ParseNumber(value, 0, 1000000, number)) {
                settings.TokensPerMinute = static_cast<int>(number);
            } else if (option == "--tokens-per-day" && ParseNumber(value, 0, 100000000, number)) {
                settings.TokensPerDay = static_cast<int>(number);
            } else if (option == "--pending-per-address" && ParseNumber(value, 0, 10000, number)) {
                settings.PendingPerAddress = static_cast<int>(number);
            } else if (option == "--threads" && ParseNumber(value, 1, 64, number)) {
                limits.Threads = static_cast<int>(number);
            } else if (option == "--max-connections" && ParseNumber(value, 16, 100000, number)) {
                limits.MaxConnections = static_cast<int>(number);
            } else if (option == "--connections-per-address" &&
                       ParseNumber(value, 1, 100000, number)) {
                limits.MaxConnectionsPerAddress = static_cast<int>(number);
            } else if (option == "--idle-seconds" && ParseNumber(value, 1, 600, number)) {
                limits.IdleSeconds = static_cast<int>(number);
            } else if (option == "--request-seconds" && ParseNumber(value, 1, 600, number)) {
                limits.RequestSeconds = static_cast<int>(number);
            } else if (option == "--body-budget-mb" && ParseNumber(value, 1, 4096, number)) {
                limits.MaxBodyBytes = static_cast<size_t>(number) << 20;
            } else {
                return false;
            }
            return true;
        });
}

// Every connection is a descriptor, and one being closed to make room briefly needs a second:
// ask for all the system allows, and keep the budget within it.
void RaiseOpenFileLimit(scores::HttpLimits& limits) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    constexpr rlim_t Reserved = 64;  // the database, the log, libmicrohttpd's own
    const rlim_t room = files.rlim_cur > 2 * Reserved ? (files.rlim_cur - Reserved) / 2 : 16;
    if (room < static_cast<rlim_t>(limits.MaxConnections)) {
        limits.MaxConnections = static_cast<int>(room);
        scores::LogLine("open-file limit " + std::to_string(files.rlim_cur) + ": at most " +
                        std::to_string(room) + " connections");
    }
}

}  // namespace

int main(int argc, char** argv) {
    scores::ServiceSettings settings;
    scores::HttpLimits limits;
    std::string error;
    if (!ParseArguments(argc, argv, settings, limits, error)) {
        if (!error.empty()) std::fprintf(stderr, "quorvel-scores: %s\n", error.c_str());
        std::fputs(Usage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }

    // The signals are taken by one waiting thread, not by a handler that could strike anywhere.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    RaiseOpenFileLimit(limits);
    // A request body is reserved whole (up to a tape's 256 KB): with a fixed threshold glibc
    // maps each one of its own and hands it back when it is freed, instead of raising the
    // threshold and keeping the memory of a flood of uploads in its heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // A database connection for each thread that answers requests, so none waits for one.
    std::unique_ptr<scores::ScoreStore> store =
        scores::OpenStore(settings.Database, error, limits.Threads);
    if (!store) {
        std::fprintf(stderr, "quorvel-scores: %s\n", error.c_str());
        return 1;
    }
    scores::ScoreService service(*store, settings);
    scores::HttpServer server(limits);
    scores::AddScoreRoutes(server, service);
    if (!settings.WebDir.empty()) {
        if (!scores::CheckSiteFolder(settings.WebDir, error)) {
            std::fprintf(stderr, "quorvel-scores: %s\n", error.c_str());
            return 1;
        }
        scores::AddSiteRoutes(server, settings.WebDir);
    }
    if (!server.Bind(settings.Address, settings.Port, error)) {
        std::fprintf(stderr, "quorvel-scores: %s\n", error.c_str());
        return 1;
    }

    std::atomic<bool> finished = false;
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (finished) return;
        scores::LogLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        server.Stop();
    });

    scores::LogLine("serving http://" + settings.Address + ":" + std::to_string(server.Port()) +
                    "/ from " + settings.Database);
    server.Run();
    finished = true;
    kill(getpid(), SIGTERM);  // wakes the waiter when the server ended on its own
    waiter.join();
    store.reset();  // closes the database, the write-ahead log folded in
    scores::LogLine("stopped");
    return 0;
}
