/*
 * Runs the score service end to end over real HTTP on each back-end, once through the game's own
 * SubmitScore client and otherwise through hand-built queries. Each ScoreServiceLive test gets a
 * fresh database in its own temporary folder, a LiveService on it, and a headless game whose HTTP
 * goes out for real. Scores are sent with a token from a "version" query, and what the service
 * kept is checked through its Store and through the score page. TwoInstances puts two services on
 * one database and races both of them for a single token.
 */
#include <gtest/gtest.h>

#include "live_service.h"
#include "records/online_scores.h"
#include "records/score_message.h"
#include "score_limits.h"

namespace {

using records::ScoreMessage;

// The whole service through the game's own client, on each back-end.
class ScoreServiceLive : public ::testing::TestWithParam<Backend> {
protected:
    // Declared before live, so members are destroyed in reverse order and the service goes before
    // the folder that may hold its database.
    TempDir dir;
    std::unique_ptr<LiveService> live;
    platform::HeadlessPlatform game;

    void SetUp() override {
        const std::string database = FreshDatabase(GetParam(), dir);
        QUORVEL_NEED_DATABASE(database);
        live = std::make_unique<LiveService>(database);
        UseRealHttp(game);
    }
    LiveService& service() { return *live; }

    // A fresh token, asked for as the game asks.
    std::string Token() {
        // VersionValueOf pulls the token out of the version answer's body; a failed request is
        // only recorded by the EXPECT, and the test carries on with whatever was parsed.
        const platform::HttpAnswer answer =
            platform::HttpGetUrl(service().Url("version&prg=Quorvel"));
        EXPECT_TRUE(answer.Ok) << answer.Error;
        return records::VersionValueOf(answer.Body);
    }
    // Skips SubmitScore, so the test chooses the token and every field, including values the game
    // itself would never send.
    platform::HttpAnswer Send(const ScoreMessage& message) {
        return platform::HttpGetUrl(
            service().Url("hs&prg=Quorvel&inf=" + records::EncodeScoreMessage(message)));
    }
    // type=0 with all asks for every score; RefusesWhatTheGameCannotHaveSent shows that type=1 is
    // answered with 400.
    std::string Page() {
        const platform::HttpAnswer page =
            platform::HttpGetUrl(service().Url("prg=Quorvel&show&type=0&all"));
        EXPECT_TRUE(page.Ok) << page.Error;
        return page.Body;
    }
};

// The client fetches its own token here; an empty Messages means nothing was shown to the player,
// and the score must then be in both the store and the page.
TEST_P(ScoreServiceLive, GameSubmitsAScoreThatReachesTheDatabaseAndThePage) {
    EXPECT_EQ(records::SubmitScore(game, service().Address(), "Ann", 12345, "hello"),
              records::SubmitOutcome::Sent);
    EXPECT_TRUE(game.Messages.empty());
    const std::vector<scores::StoredScore> best = service().Store->Best(10, scores::Listing::All);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].Name, "Ann");
    EXPECT_EQ(best[0].Score, 12345);
    const std::string page = Page();
    EXPECT_NE(page.find("<td class=\"name\">Ann</td><td class=\"score\">12345</td>"),
              std::string::npos);
    EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
}

TEST_P(ScoreServiceLive, VersionAnswerCarriesAFreshTokenInTheFifthField) {
    const std::string first = Token(), second = Token();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, second);
}

// Three ways to get 403: reusing a token, a token the service never issued, and one past
// Settings.TokenLifetime. Only the first send is stored, so Count ends at 1.
TEST_P(ScoreServiceLive, TokenIsUsedOnceAndOnlyWhileFresh) {
    const ScoreMessage message{"Bo", 500, "Q", Token(), ""};
    EXPECT_TRUE(Send(message).Ok);
    const platform::HttpAnswer again = Send(message);
    EXPECT_FALSE(again.Ok);
    EXPECT_EQ(again.Status, 403);

    EXPECT_EQ(Send({"Cy", 600, "Q", "0123456789abcdef0123456789abcdef", ""}).Status, 403);

    const std::string old = Token();
    // Moves the service's Now forward instead of sleeping; one second past the lifetime is enough
    // to expire the token.
    service().Now += service().Settings.TokenLifetime + 1;
    EXPECT_EQ(Send({"Di", 700, "Q", old, ""}).Status, 403);

    EXPECT_EQ(service().Store->Count(), 1);
}

TEST_P(ScoreServiceLive, RefusesWhatTheGameCannotHaveSent) {
    // Each message carries its own fresh token, so any refusal can only come from the field named
    // in its comment.
    const ScoreMessage refused[] = {
        {"Ann", 100, "X", Token(), ""},                     // another message key
        {"Ann", scores::MaxScore + 1, "Q", Token(), ""},    // more than six houses give
        {"", 100, "Q", Token(), ""},                        // no name
        {"Elevenchars", 100, "Q", Token(), ""},             // longer than the name field
        {"Tab\there", 100, "Q", Token(), ""},               // control character
        {"Pipe|name=x", 100, "Q", Token(), ""},             // a "|" makes another field
        {"Ann", 100, "Q", Token(), std::string(101, 'a')},  // free text too long
    };
    for (const ScoreMessage& message : refused) {
        const platform::HttpAnswer answer = Send(message);
        EXPECT_FALSE(answer.Ok) << message.Name;
        EXPECT_GE(answer.Status, 400);
    }
    // Malformed queries: bad encoding, missing inf, another program, version and hs together, a
    // page request without show, and one with another type; each must get exactly 400.
    for (const char* query : {"hs&prg=Quorvel&inf=NOT-BASE32", "hs&prg=Quorvel",
                              "hs&prg=Other&inf=", "version&prg=Other", "version&hs&prg=Quorvel",
                              "prg=Quorvel", "prg=Quorvel&show&type=1"})
        EXPECT_EQ(platform::HttpGetUrl(service().Url(query)).Status, 400) << query;
    // None of the refused sends stored anything.
    EXPECT_EQ(service().Store->Count(), 0);

    // The largest possible score is still taken.
    EXPECT_TRUE(Send({"Max", scores::MaxScore, "Q", Token(), ""}).Ok);
    EXPECT_EQ(service().Store->Count(), 1);
}

TEST_P(ScoreServiceLive, NamesAreShownEscapedAndInUtf8) {
    const std::pair<std::string, std::string> names[] = {
        {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
        {"a&b", "a&amp;b"},
        {"\"q'", "&quot;q&#39;"},
        {"\xC2\xEE\xF0", "\xD0\x92\xD0\xBE\xD1\x80"},  // Windows-1251 "Вор"
    };
    // A different score for each name keeps each row separate on the page.
    int score = 1000;
    for (const auto& [name, shown] : names)
        EXPECT_TRUE(Send({name, score--, "Q", Token(), ""}).Ok) << name;
    const std::string page = Page();
    for (const auto& [name, shown] : names) {
        EXPECT_NE(page.find("<td class=\"name\">" + shown + "</td>"), std::string::npos) << shown;
    }
    // The raw tag from the first name must not reach the page unescaped.
    EXPECT_EQ(page.find("<b>x"), std::string::npos);
}

// Health lives on its own path rather than the script's, so the URL is built from the port alone.
TEST_P(ScoreServiceLive, HealthAnswers) {
    const platform::HttpAnswer health = platform::HttpGetUrl(
        "http://127.0.0.1:" + std::to_string(service().Address().Port) + "/health");
    EXPECT_TRUE(health.Ok);
    EXPECT_EQ(health.Body, "OK\n");
}

// Every test above runs once per back-end, and BackendName gives each run its name.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreServiceLive,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// Two instances on one database: a token issued by one is taken by exactly one of two scores
// sent to both at the same moment.
class TwoInstances : public ::testing::TestWithParam<Backend> {};

TEST_P(TwoInstances, OneTokenOneScoreWhenBothAreAskedAtOnce) {
    TempDir dir;
    const std::string database = FreshDatabase(GetParam(), dir);
    QUORVEL_NEED_DATABASE(database);
    // Two separate services on the same database share tokens and scores only through that
    // database.
    LiveService first(database), second(database);
    constexpr int Rounds = 20;
    int stored = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::string token =
            records::VersionValueOf(platform::HttpGetUrl(first.Url("version&prg=Quorvel")).Body);
        const std::string query =
            "hs&prg=Quorvel&inf=" + records::EncodeScoreMessage({"Twin", round, "Q", token, ""});
        // A start barrier: each sender spins until both threads are running, so the two requests
        // go out as close together as possible.
        std::atomic<int> ready = 0;
        platform::HttpAnswer answers[2];
        std::thread senders[2];
        LiveService* instances[2] = {&first, &second};
        for (int i = 0; i < 2; ++i)
            senders[i] = std::thread([&, i] {
                ++ready;
                while (ready < 2) std::this_thread::yield();
                answers[i] = platform::HttpGetUrl(instances[i]->Url(query));
            });
        for (std::thread& t : senders) t.join();
        // Exactly one of the two must succeed; both succeeding would store one token twice.
        EXPECT_NE(answers[0].Ok, answers[1].Ok) << "round " << round;
        for (const platform::HttpAnswer& answer : answers) {
            stored += answer.Ok;
            if (!answer.Ok) {
                EXPECT_EQ(answer.Status, 403);
            }
        }
    }
    EXPECT_EQ(stored, Rounds);
    // Reading through first's store also counts the rows second wrote, so Rounds rows means no
    // round stored twice.
    EXPECT_EQ(first.Store->Count(), Rounds);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoInstances,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
