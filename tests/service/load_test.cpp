// Eight players submitting 500 scores at once: every accepted score is stored exactly once.
// Prints the throughput and latencies it saw (a measurement, not a limit).
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"

namespace {

// Each client thread sends every eighth score value, starting at its own number.
constexpr int Clients = 8;
constexpr int Scores = 500;

TEST(ServiceLoad, EightClientsFiveHundredScores) {
    scores::ServiceSettings settings;
    settings.TokensPerMinute = 0;  // every client asks from the same address
    settings.TokensPerDay = 0;
    LiveService service("", settings);
    // The service's own clock, for tokens issued and used while the test runs.
    service.Now = std::time(nullptr);

    std::mutex mutex;
    std::vector<double> latencies;  // milliseconds, every request
    int accepted = 0;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c) {
        // The lambda captures by reference except `c`, which is copied so each thread keeps its
        // own number.
        clients.emplace_back([&, c] {
            // One keep-alive connection per thread, so the measured latency excludes connection
            // setup after the first request.
            httplib::Client client("127.0.0.1", service.Address().Port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::vector<double> mine;
            int mineAccepted = 0;
            // Every request is timed, failed ones too; a failed or non-200 reply comes back as an
            // empty string.
            auto get = [&](const std::string& query) -> std::string {
                const auto t0 = std::chrono::steady_clock::now();
                auto result = client.Get(("/cgi/version.pl?" + query).c_str());
                mine.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
                return result && result->status == 200 ? result->body : std::string();
            };
            // Client 0 sends 0, 8, …, 496, which is 63 values. Clients 0 to 3 send 63 each and
            // clients 4 to 7 send 62 each, so 500 in all.
            for (int i = c; i < Scores; i += Clients) {
                // Each score is preceded by a fresh version request for its token, so a run makes
                // two requests per score: 1000 timings.
                const std::string token = records::VersionValueOf(get("version&prg=Quorvel"));
                const records::ScoreMessage message{"C" + std::to_string(c), i, "Q", token, ""};
                if (get("hs&prg=Quorvel&inf=" + records::EncodeScoreMessage(message))
                        .starts_with("OK"))
                    ++mineAccepted;
            }
            // The shared totals are merged once per thread, after its requests, so the lock never
            // sits inside the timed loop.
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            accepted += mineAccepted;
        });
    }
    for (std::thread& t : clients) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(accepted, Scores);
    // Each score value was sent once; each must be stored once.
    std::map<int64_t, int> stored;
    // Asking for 10 more rows than were sent lets any duplicate rows show rather than be cut off.
    for (const scores::StoredScore& row : service.Store->Best(Scores + 10, scores::Listing::All))
        ++stored[row.Score];
    EXPECT_EQ(stored.size(), static_cast<size_t>(Scores));
    for (const auto& [score, times] : stored) EXPECT_EQ(times, 1) << score;

    std::sort(latencies.begin(), latencies.end());
    // With 1000 sorted timings the median is element 500 and p99 is element 990.
    const double median = latencies[latencies.size() / 2];
    const double p99 = latencies[latencies.size() * 99 / 100];
    std::printf("%zu requests in %.2f s: %.0f requests/s, latency median %.2f ms, p99 %.2f ms\n",
                latencies.size(), seconds, latencies.size() / seconds, median, p99);
    ::testing::Test::RecordProperty("requests_per_second",
                                    static_cast<int>(latencies.size() / seconds));
}

}  // namespace
