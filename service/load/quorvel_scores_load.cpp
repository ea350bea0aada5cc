// quorvel-scores-load: many players at once against running quorvel-scores instances, as the
// game asks (a token, then the score with it), spread over the instances in turn. Prints the
// requests a second, the latencies, the errors, and whether every accepted score is in the
// database exactly once.
//   quorvel-scores-load --ports P1,P2,... --database DB [--clients N] [--submissions N]
//                       [--tape-bytes N]
// With --tape-bytes, each accepted score's tape (N random-looking bytes) is posted to
// /cgi/replay when the service has that route.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "records/online_scores.h"
#include "records/score_message.h"
#include "score_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Filled by Parse; with no options given, 32 clients send 10000 submissions and no tapes.
struct Options {
    std::vector<int> Ports;
    std::string Database;
    int Clients = 32;
    int Submissions = 10000;
    size_t TapeBytes = 0;
};

// Reads "--option value" pairs and fails on any option it does not know. Numbers go through atoi
// and are then clamped: --clients and --submissions to at least 1, and --tape-bytes to at least 0.
// It succeeds only when there is at least one port and a database.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--ports") {
            std::stringstream list(value);
            for (std::string port; std::getline(list, port, ',');)
                options.Ports.push_back(std::atoi(port.c_str()));
        } else if (option == "--database") {
            options.Database = value;
        } else if (option == "--clients") {
            options.Clients = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--submissions") {
            options.Submissions = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--tape-bytes") {
            options.TapeBytes = static_cast<size_t>(std::max(0, std::atoi(value.c_str())));
        } else {
            return false;
        }
    }
    return !options.Ports.empty() && !options.Database.empty();
}

// A tape's worth of bytes that do not compress, from a fixed seed.
std::string Tape(size_t bytes, uint32_t seed) {
    std::string tape(bytes, '\0');
    for (char& c : tape) {
        // One linear congruential step per byte, and each byte is the state's top 8 bits, so the
        // same seed always gives the same bytes. Seed 0 steps to 1013904223, whose top byte is 60.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return tape;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(
            "usage: quorvel-scores-load --ports P1,P2,... --database DB [--clients N] "
            "[--submissions N] [--tape-bytes N]\n",
            stderr);
        return 2;
    }

    // Whether the instances take tapes yet.
    bool tapes = false;
    // Only the first instance is asked. Any answer but 404 counts as having the route, since a GET
    // to a POST-only route is refused with 405. No answer at all leaves tapes off.
    if (options.TapeBytes > 0) {
        httplib::Client probe("127.0.0.1", options.Ports[0]);
        auto answer = probe.Get("/cgi/replay");
        tapes = answer && answer->status != 404;
    }

    // The mutex guards latencies and accepted, which each client thread adds to only once, when it
    // ends; errors and tapesSent are counted per request without it.
    std::mutex mutex;
    std::vector<double> latencies;  // milliseconds, every request
    std::vector<int> accepted;      // score values answered "OK"
    std::atomic<int> errors = 0, tapesSent = 0;
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    // Client c takes submissions c, c + Clients, c + 2·Clients and so on, so exactly one thread
    // sends each index below Submissions. With 32 clients and 10000 submissions, client 0 sends
    // 313 and client 31 sends 312.
    for (int c = 0; c < options.Clients; ++c)
        clients.emplace_back([&, c] {
            // One kept-alive connection per instance, owned by this thread alone.
            std::vector<std::unique_ptr<httplib::Client>> connections;
            for (int port : options.Ports) {
                connections.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
                connections.back()->set_keep_alive(true);
                connections.back()->set_tcp_nodelay(true);
                connections.back()->set_read_timeout(10);
            }
            std::vector<double> mine;
            std::vector<int> mineAccepted;
            // Times any request and counts a missing answer or a status other than 200 as an
            // error. It hands back the body only for a 200 and an empty string otherwise.
            auto timed = [&](auto request) {
                const auto t0 = Clock::now();
                auto result = request();
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!result || result->status != 200) ++errors;
                return result && result->status == 200 ? result->body : std::string();
            };
            for (int i = c; i < options.Submissions; i += options.Clients) {
                // Submission i goes to instance i modulo the number of ports, and its token, score
                // and tape all go to that same instance.
                httplib::Client& client = *connections[static_cast<size_t>(i) % connections.size()];
                const std::string token = records::VersionValueOf(
                    timed([&] { return client.Get("/cgi/version.pl?version&prg=Quorvel"); }));
                // With no token, whether from a failed request or from an answer without the
                // field, the submission is skipped and is not accepted.
                if (token.empty()) continue;
                // Scores run from 1 to Submissions with no repeats, which lets the database check
                // count each one. Score 1234 is sent under the name "L234".
                const int score = i + 1;
                const records::ScoreMessage message{"L" + std::to_string(score % 1000), score, "Q",
                                                    token, ""};
                const std::string path =
                    "/cgi/version.pl?hs&prg=Quorvel&inf=" + records::EncodeScoreMessage(message);
                // Only an answer beginning "OK|" makes the score accepted; a 200 with any other
                // body is neither an error nor accepted.
                if (!timed([&] { return client.Get(path.c_str()); }).starts_with("OK|")) continue;
                mineAccepted.push_back(score);
                if (tapes) {
                    const std::string tape = Tape(options.TapeBytes, static_cast<uint32_t>(score));
                    const std::string target = "/cgi/replay?token=" + token;
                    timed([&] {
                        return client.Post(target.c_str(), tape, "application/octet-stream");
                    });
                    ++tapesSent;
                }
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            accepted.insert(accepted.end(), mineAccepted.begin(), mineAccepted.end());
        });
    for (std::thread& t : clients) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::sort(latencies.begin(), latencies.end());
    // Picks the latency at a share of the sorted list, clamped to the last entry: with 200
    // latencies, 0.5 gives index 100 and 0.99 gives index 198.
    const auto at = [&](double share) {
        return latencies.empty()
                   ? 0.0
                   : latencies[std::min(latencies.size() - 1,
                                        static_cast<size_t>(latencies.size() * share))];
    };
    // The request rate counts every timed request, so tokens, scores and tapes are all included.
    std::printf(
        "%zu instance(s), %d clients, %d submissions: %zu requests in %.1f s = %.0f requests/s, "
        "%.0f scores/s\n",
        options.Ports.size(), options.Clients, options.Submissions, latencies.size(), seconds,
        latencies.size() / seconds, accepted.size() / seconds);
    std::printf("latency median %.2f ms, p99 %.2f ms; errors %d; accepted %zu\n", at(0.5), at(0.99),
                errors.load(), accepted.size());
    if (options.TapeBytes > 0)
        std::printf(tapes ? "tapes: %d of %zu bytes posted to /cgi/replay\n"
                          : "tapes: none sent (%d; the service has no /cgi/replay route yet, "
                            "%zu bytes each were asked for)\n",
                    tapesSent.load(), options.TapeBytes);

    // Every accepted score in the database exactly once, and nothing else.
    std::string error;
    auto store = scores::OpenStore(options.Database, error, 1);
    if (!store) {
        std::fprintf(stderr, "quorvel-scores-load: %s\n", error.c_str());
        return 1;
    }
    // Rows are counted by score value. Asking for 100 rows more than there were submissions lets
    // rows beyond the accepted scores show up in the count.
    std::map<int64_t, int> stored;
    for (const scores::StoredScore& row :
         store->Best(options.Submissions + 100, scores::Listing::All))
        ++stored[row.Score];
    int missing = 0, twice = 0;
    for (int score : accepted) {
        const auto found = stored.find(score);
        if (found == stored.end())
            ++missing;
        else if (found->second != 1)
            ++twice;
    }
    // Accepted scores are all different, so equal sizes with nothing missing also rule out a
    // stored score that was never accepted.
    const bool exact = missing == 0 && twice == 0 && stored.size() == accepted.size();
    std::printf("stored %zu rows: %s (%d missing, %d more than once)\n", stored.size(),
                exact ? "every accepted score exactly once" : "NOT every accepted score once",
                missing, twice);
    // Exits with 1 when the database check fails or any request errored, even if every score was
    // stored.
    return exact && errors == 0 ? 0 : 1;
}
