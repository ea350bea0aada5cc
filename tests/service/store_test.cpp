// The score store, the same cases on SQLite and on PostgreSQL: tokens used once even when two
// instances race for one, the limit of tokens per address, and the queue of tapes with its
// leases, as a verifier worker uses it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "live_service.h"
#include "score_store.h"

namespace scores {
namespace {

constexpr int64_t T0 = 1'800'000'000;  // a fixed clock: nothing here depends on the real one

class Store : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    std::string database;
    std::unique_ptr<ScoreStore> store;

    void SetUp() override {
        database = FreshDatabase(GetParam(), dir);
        QUORVEL_NEED_DATABASE(database);
        store = Open();
    }
    // Another handle on the same database, as another instance has.
    std::unique_ptr<ScoreStore> Open() {
        std::string error;
        auto opened = OpenStore(database, error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }
    std::string Token(int n) {
        std::string token = std::to_string(n);
        return std::string(32 - token.size(), '0') + token;
    }
    // A stored score; its token issued just now.
    int64_t Score(int64_t points, const std::string& name = "Ann") {
        static int tokens = 0;
        const std::string token = Token(900000 + ++tokens);
        EXPECT_EQ(store->IssueToken(token, "10.0.0.9", T0, 0, 0), IssueOutcome::Issued);
        int64_t id = 0;
        EXPECT_EQ(store->AddScore({name, points, ""}, token, T0 - 600, T0, id), AddOutcome::Stored);
        return id;
    }
};

TEST_P(Store, ATokenLetsOneScoreInWhileFresh) {
    ASSERT_EQ(store->IssueToken(Token(1), "10.0.0.1", T0, 0, 0), IssueOutcome::Issued);
    ASSERT_EQ(store->IssueToken(Token(2), "10.0.0.1", T0 - 700, 0, 0), IssueOutcome::Issued);
    int64_t id = 0;
    const NewScore score{"Ann", 500, "hi"};
    EXPECT_EQ(store->AddScore(score, Token(1), T0 - 600, T0, id), AddOutcome::Stored);
    EXPECT_EQ(store->AddScore(score, Token(1), T0 - 600, T0, id), AddOutcome::UsedToken);
    EXPECT_EQ(store->AddScore(score, Token(2), T0 - 600, T0, id), AddOutcome::ExpiredToken);
    EXPECT_EQ(store->AddScore(score, Token(3), T0 - 600, T0, id), AddOutcome::UnknownToken);
    EXPECT_EQ(store->Count(), 1);

    const std::optional<StoredScore> stored = store->Find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, "Ann");
    EXPECT_EQ(stored->Score, 500);
    EXPECT_EQ(stored->State, Verified::No);
    EXPECT_EQ(store->FindByToken(Token(1))->Id, id);
    EXPECT_FALSE(store->FindByToken(Token(2)));

    // Swept tokens are unknown; a token issued since stays.
    ASSERT_EQ(store->IssueToken(Token(4), "10.0.0.1", T0 + 10, 0, 0), IssueOutcome::Issued);
    EXPECT_TRUE(store->DropTokensBefore(T0 + 1));
    EXPECT_EQ(store->AddScore(score, Token(1), T0 - 600, T0, id), AddOutcome::UnknownToken);
    EXPECT_EQ(store->AddScore(score, Token(4), T0 - 600, T0 + 10, id), AddOutcome::Stored);
}

TEST_P(Store, TokensPerAddressPerMinuteAndPerDay) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(store->IssueToken(Token(i), "10.0.0.1", T0 + i, 3, 0), IssueOutcome::Issued);
    EXPECT_EQ(store->IssueToken(Token(10), "10.0.0.1", T0 + 30, 3, 0), IssueOutcome::TooMany);
    EXPECT_EQ(store->IssueToken(Token(11), "10.0.0.2", T0 + 30, 3, 0), IssueOutcome::Issued);
    // A minute after the first, there is room for one more.
    EXPECT_EQ(store->IssueToken(Token(12), "10.0.0.1", T0 + 60, 3, 0), IssueOutcome::Issued);
    EXPECT_EQ(store->IssueToken(Token(13), "10.0.0.1", T0 + 60, 3, 0), IssueOutcome::TooMany);
    // Five in a day: the sixth waits until the first is a day old.
    EXPECT_EQ(store->IssueToken(Token(14), "10.0.0.1", T0 + 3600, 3, 5), IssueOutcome::Issued);
    EXPECT_EQ(store->IssueToken(Token(15), "10.0.0.1", T0 + 7200, 3, 5), IssueOutcome::TooMany);
    EXPECT_EQ(store->IssueToken(Token(16), "10.0.0.1", T0 + 86400, 3, 5), IssueOutcome::Issued);
}

TEST_P(Store, InstancesRacingForOneTokenStoreOneScore) {
    constexpr int Rounds = 20, Instances = 4;
    std::vector<std::unique_ptr<ScoreStore>> instances;
    for (int i = 0; i < Instances; ++i) instances.push_back(Open());
    for (int round = 0; round < Rounds; ++round)
        ASSERT_EQ(store->IssueToken(Token(round), "10.0.0.1", T0, 0, 0), IssueOutcome::Issued);

    std::atomic<int> stored = 0, refused = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < Instances; ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < Rounds; ++round) {
                int64_t id = 0;
                switch (instances[i]->AddScore({"P" + std::to_string(i), round, ""}, Token(round),
                                               T0 - 600, T0, id)) {
                    case AddOutcome::Stored:
                        ++stored;
                        break;
                    case AddOutcome::UsedToken:
                        ++refused;
                        break;
                    case AddOutcome::UnknownToken:
                    case AddOutcome::ExpiredToken:
                    case AddOutcome::Failed:
                        ADD_FAILURE() << instances[i]->LastError();
                }
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored, Rounds);
    EXPECT_EQ(refused, Rounds * (Instances - 1));
    EXPECT_EQ(store->Count(), Rounds);
}

TEST_P(Store, BestListsVerifiedThenPendingThenUnverifiedScoresAndNeverRejectedOnes) {
    const int64_t first = Score(300, "First"), low = Score(100), second = Score(300, "Second"),
                  waiting = Score(50);
    std::vector<StoredScore> best = store->Best(10, Listing::All);
    ASSERT_EQ(best.size(), 4u);
    EXPECT_EQ(best[0].Id, first);
    EXPECT_EQ(best[1].Id, second);
    EXPECT_EQ(best[2].Id, low);
    EXPECT_EQ(store->Best(1, Listing::All).size(), 1u);
    EXPECT_TRUE(store->Best(10, Listing::Checked).empty()) << "nothing verified or pending";

    // The low score's tape replays, the second's does not, the lowest waits.
    for (int64_t id : {low, second, waiting})
        ASSERT_EQ(
            store->Enqueue(id, id == low ? std::string("low\0tape", 8) : "tape", T0, "10.0.0.1", 0),
            EnqueueOutcome::Queued);
    EXPECT_FALSE(store->VerifiedTape(low)) << "queued, not verified yet";
    for (JobState result : {JobState::Verified, JobState::Rejected}) {
        const std::optional<Job> job = store->TakeJob("w", T0, 60);
        ASSERT_TRUE(job);
        ASSERT_TRUE(store->FinishJob(job->Id, "w", result));
    }
    const struct {
        Listing View;
        std::vector<int64_t> Ids;
    } views[] = {{Listing::All, {low, waiting, first}}, {Listing::Checked, {low, waiting}}};
    for (const auto& view : views) {
        std::vector<int64_t> ids;
        for (const StoredScore& row : store->Best(10, view.View)) ids.push_back(row.Id);
        EXPECT_EQ(ids, view.Ids);
    }
    EXPECT_EQ(store->Find(second)->State, Verified::Rejected) << "kept, but never listed";
    // Only a verified score's tape is handed out for watching.
    EXPECT_EQ(store->VerifiedTape(low), std::string("low\0tape", 8));
    EXPECT_FALSE(store->VerifiedTape(second)) << "rejected";
    EXPECT_FALSE(store->VerifiedTape(waiting)) << "not verified yet";
    EXPECT_FALSE(store->VerifiedTape(first)) << "no tape";
    EXPECT_FALSE(store->VerifiedTape(first + second + low + waiting)) << "no such score";
    // The rank a score is answered with counts every score, verified or not.
    EXPECT_EQ(store->Rank(300), 1);
    EXPECT_EQ(store->Rank(200), 3);
    EXPECT_EQ(store->Rank(50), 4);
}

// Three tapes from one address and one from another: the workers take turns between the two
// addresses, not the order the tapes came in; an address with its fill of tapes waiting is
// refused another until one is done.
TEST_P(Store, AddressesTakeTurnsAndEachHasABoundedQueue) {
    std::vector<int64_t> flood;
    for (int i = 0; i < 3; ++i) {
        flood.push_back(Score(10 + i));
        ASSERT_EQ(store->Enqueue(flood.back(), "slow", T0, "10.0.0.1", 3), EnqueueOutcome::Queued);
    }
    const int64_t spare = Score(20);
    EXPECT_EQ(store->Enqueue(spare, "more", T0, "10.0.0.1", 3), EnqueueOutcome::TooManyPending);
    EXPECT_EQ(store->Find(spare)->State, Verified::No);
    EXPECT_EQ(store->Enqueue(flood[0], "again", T0, "10.0.0.1", 3), EnqueueOutcome::AlreadyQueued)
        << "a second tape for a score is refused as that, full queue or not";
    const int64_t honest = Score(30);
    ASSERT_EQ(store->Enqueue(honest, "real", T0 + 5, "10.0.0.2", 3), EnqueueOutcome::Queued);

    std::vector<int64_t> order;
    while (std::optional<Job> job = store->TakeJob("w", T0 + 10, 60)) {
        order.push_back(job->ScoreId);
        ASSERT_TRUE(store->FinishJob(job->Id, "w", JobState::Rejected));
        if (order.size() == 1) {  // one done: room for another
            EXPECT_EQ(store->Enqueue(spare, "more", T0, "10.0.0.1", 3), EnqueueOutcome::Queued);
        }
    }
    EXPECT_EQ(order, (std::vector<int64_t>{flood[0], honest, flood[1], flood[2], spare}));
}

TEST_P(Store, QueueHandsEachTapeToOneWorkerAndMarksItsScore) {
    const int64_t good = Score(1000), bad = Score(2000);
    const std::string tape(MaxTapeBytes, '\0');  // the largest, with every byte value a tape has
    EXPECT_EQ(store->Enqueue(good, tape, T0, "10.0.0.1", 0), EnqueueOutcome::Queued);
    EXPECT_EQ(store->Enqueue(bad, "\x01\x02", T0, "10.0.0.1", 0), EnqueueOutcome::Queued);
    EXPECT_EQ(store->Find(good)->State, Verified::Pending);

    // Refused: a second tape for a score, a tape for no score, a tape too large.
    EXPECT_EQ(store->Enqueue(good, "again", T0, "10.0.0.1", 0), EnqueueOutcome::AlreadyQueued);
    EXPECT_EQ(store->Enqueue(999999, "x", T0, "10.0.0.1", 0), EnqueueOutcome::NoSuchScore);
    EXPECT_EQ(store->Enqueue(Score(5), std::string(MaxTapeBytes + 1, 'x'), T0, "10.0.0.1", 0),
              EnqueueOutcome::TooLarge);

    const std::optional<Job> a = store->TakeJob("worker-a", T0, 30);
    const std::optional<Job> b = store->TakeJob("worker-b", T0, 30);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ScoreId, good);
    EXPECT_EQ(a->Tape, tape);
    EXPECT_EQ(a->Attempts, 1);
    EXPECT_EQ(b->ScoreId, bad);
    EXPECT_EQ(b->Tape, "\x01\x02");
    EXPECT_FALSE(store->TakeJob("worker-c", T0 + 29, 30)) << "both are leased";

    EXPECT_TRUE(store->FinishJob(a->Id, "worker-a", JobState::Verified));
    EXPECT_FALSE(store->FinishJob(a->Id, "worker-a", JobState::Rejected)) << "finished once";
    EXPECT_FALSE(store->FinishJob(b->Id, "worker-a", JobState::Verified)) << "not a's job";
    EXPECT_TRUE(store->FinishJob(b->Id, "worker-b", JobState::Rejected));
    EXPECT_EQ(store->Find(good)->State, Verified::Yes);
    EXPECT_EQ(store->Find(bad)->State, Verified::Rejected);
    EXPECT_EQ(store->StateOf(a->Id), JobState::Verified);
    EXPECT_EQ(store->StateOf(b->Id), JobState::Rejected);
    EXPECT_FALSE(store->TakeJob("worker-c", T0 + 100, 30));
}

TEST_P(Store, AJobOfADeadWorkerIsTakenAgainAfterItsLease) {
    const int64_t score = Score(1000);
    ASSERT_EQ(store->Enqueue(score, "tape", T0, "10.0.0.1", 0), EnqueueOutcome::Queued);
    const std::optional<Job> first = store->TakeJob("dead", T0, 30);
    ASSERT_TRUE(first);
    // The worker died: after its lease another takes the job, and the dead one's late word no
    // longer counts.
    const std::optional<Job> again = Open()->TakeJob("alive", T0 + 31, 30);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Id, first->Id);
    EXPECT_EQ(again->Attempts, 2);
    EXPECT_FALSE(store->FinishJob(first->Id, "dead", JobState::Rejected));
    EXPECT_TRUE(store->FinishJob(first->Id, "alive", JobState::Verified));
    EXPECT_EQ(store->Find(score)->State, Verified::Yes);
}

TEST_P(Store, WorkersTakingAtOnceEachGetOtherJobs) {
    constexpr int Jobs = 24, Workers = 4;
    for (int i = 0; i < Jobs; ++i)
        ASSERT_EQ(store->Enqueue(Score(i), "tape", T0, "10.0.0.1", 0), EnqueueOutcome::Queued);
    std::vector<std::unique_ptr<ScoreStore>> instances;
    for (int i = 0; i < Workers; ++i) instances.push_back(Open());
    std::mutex mutex;
    std::multiset<int64_t> taken;
    std::vector<std::thread> threads;
    for (int i = 0; i < Workers; ++i)
        threads.emplace_back([&, i] {
            const std::string name = "w" + std::to_string(i);
            while (std::optional<Job> job = instances[i]->TakeJob(name, T0, 60)) {
                EXPECT_TRUE(instances[i]->FinishJob(job->Id, name, JobState::Verified));
                std::lock_guard lock(mutex);
                taken.insert(job->Id);
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(taken.size(), static_cast<size_t>(Jobs));
    EXPECT_EQ(std::set<int64_t>(taken.begin(), taken.end()).size(), taken.size());
}

INSTANTIATE_TEST_SUITE_P(Backends, Store, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

// A file from before tokens and tapes moved into the database keeps its scores, which count as
// unverified; a file of a newer program is refused, not changed.
TEST(SqliteSchema, OldFilesAreUpdatedAndNewerOnesRefused) {
    TempDir dir;
    const std::string path = dir / "old.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "score INTEGER NOT NULL, add_text TEXT NOT NULL, received INTEGER NOT "
                           "NULL, token TEXT NOT NULL UNIQUE);"
                           "INSERT INTO scores VALUES (1, 'Old', 4321, '', 1700000000, 'x');"
                           "PRAGMA user_version = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::string error;
    {
        auto store = OpenStore(path, error);
        ASSERT_TRUE(store) << error;
        const std::vector<StoredScore> best = store->Best(10, Listing::All);
        ASSERT_EQ(best.size(), 1u);
        EXPECT_EQ(best[0].Name, "Old");
        EXPECT_EQ(best[0].State, Verified::No);
        EXPECT_EQ(store->Enqueue(best[0].Id, "tape", T0, "10.0.0.1", 0), EnqueueOutcome::Queued);
    }

    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(OpenStore(path, error));
    EXPECT_NE(error.find("version 99"), std::string::npos) << error;
}

TEST(PostgresUri, APasswordInTheUriIsRefused) {
    std::string error;
    EXPECT_FALSE(OpenStore("postgresql://quorvel:secret@127.0.0.1:1/scores", error));
    EXPECT_NE(error.find("PGPASSFILE"), std::string::npos) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << "never repeated in a message";
}

}  // namespace
}  // namespace scores
