// The service's database, behind one small interface with two back-ends: SQLite in a file for
// one machine, PostgreSQL for any number of instances on one database server. Everything that
// must outlive a request lives here and nowhere else: scores, the single-use tokens and the queue
// of tapes waiting to be replayed. Every operation that changes more than one row is one
// transaction, so an instance killed at any moment leaves either all of it or none.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "records/tape.h"

namespace scores {

// What is known of a score's tape: `No` tape came with it, it is `Pending` in the queue, it
// replayed to the same score and name (`Yes`), or it did not (`Rejected`).
enum class Verified { No, Pending, Yes, Rejected };
// A job ends `Verified` or `Rejected`; until then it is `Pending`, leased or not.
enum class JobState { Pending, Verified, Rejected };

enum class AddOutcome {
    Stored,
    UnknownToken,
    UsedToken,
    ExpiredToken,
    Failed,  // the database did not answer or refused: see LastError
};

enum class IssueOutcome { Issued, TooMany, Failed };

// What the page lists: the verified scores and those whose replay is under way (`Checked`), or
// the unverified ones below them as well (`All`). A rejected score is never listed.
enum class Listing { Checked, All };

enum class EnqueueOutcome { Queued, NoSuchScore, AlreadyQueued, TooLarge, TooManyPending, Failed };

// The queue takes no larger tape than the game sends. The schemas' CHECK on a job's tape says
// the same in bytes, for rows written by any program.
using records::MaxTapeBytes;
static_assert(MaxTapeBytes == 262144, "the jobs table's CHECK on length(tape) must follow");

struct NewScore {
    std::string Name;  // UTF-8
    int64_t Score = 0;
    std::string AddText;  // UTF-8
};

struct StoredScore {
    int64_t Id = 0;
    std::string Name;
    int64_t Score = 0;
    int64_t Received = 0;  // seconds since 1970, UTC
    Verified State = Verified::No;
};

struct Job {
    int64_t Id = 0;
    int64_t ScoreId = 0;
    std::string Tape;
    int Attempts = 0;  // this take included: a tape that keeps killing workers shows here
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Records a token issued to `address` at `now`, unless that address already had
    // `perMinute` tokens in the last minute or `perDay` in the last 24 hours (0: no limit).
    virtual IssueOutcome IssueToken(const std::string& token, const std::string& address,
                                    int64_t now, int perMinute, int perDay) = 0;
    // Forgets tokens issued before `before`, used or not.
    virtual bool DropTokensBefore(int64_t before) = 0;

    // Uses the token and stores the score in one step: the token must be known, unused and
    // issued at or after `issuedSince`. On disk before it returns.
    virtual AddOutcome AddScore(const NewScore& score, const std::string& token,
                                int64_t issuedSince, int64_t now, int64_t& id) = 0;
    // The best scores: verified ones first, then pending ones, then (for `All`) unverified ones,
    // each part highest first, equal scores in the order they came; never rejected ones.
    virtual std::vector<StoredScore> Best(int limit, Listing listing) = 0;
    // 1 + the number of stored scores above `score`; 0 when the database failed.
    virtual int64_t Rank(int64_t score) = 0;
    // -1 when the database failed.
    virtual int64_t Count() = 0;
    virtual std::optional<StoredScore> Find(int64_t id) = 0;
    // The score a token brought in, for what comes after it (its tape).
    virtual std::optional<StoredScore> FindByToken(const std::string& token) = 0;

    // The tape of a stored score, posted from `client` (see ClientKey), joins the queue, and the
    // score becomes Pending; unless that client already has `maxPending` tapes waiting (0: no
    // limit).
    virtual EnqueueOutcome Enqueue(int64_t scoreId, const std::string& tape, int64_t now,
                                   const std::string& client, int maxPending) = 0;
    // A pending job that nobody holds, leased to `worker` until `now + lease`: the oldest of the
    // client served longest ago, so that clients take turns however many tapes each has queued.
    // A job whose lease ran out is taken again. Empty when there is none or the database failed.
    virtual std::optional<Job> TakeJob(const std::string& worker, int64_t now, int64_t lease) = 0;
    // Ends a job `worker` still holds and marks its score Yes or Rejected; a rejected job's tape
    // is dropped, its verdict kept. False when the job is
    // not held by `worker` (its lease ran out and another took it) or the database failed.
    virtual bool FinishJob(int64_t jobId, const std::string& worker, JobState result) = 0;
    virtual std::optional<JobState> StateOf(int64_t jobId) = 0;
    // The tape that verified the score `scoreId`, for anyone to watch; nothing for a score that
    // is not verified (or when the database failed).
    virtual std::optional<std::string> VerifiedTape(int64_t scoreId) = 0;

    // The database answers.
    bool Healthy() { return Count() >= 0; }
    // What the database last said when it failed, for the log.
    std::string LastError() const {
        std::lock_guard lock(errorMutex_);
        return lastError_;
    }

protected:
    void SetError(std::string error) {
        std::lock_guard lock(errorMutex_);
        lastError_ = std::move(error);
    }

private:
    mutable std::mutex errorMutex_;
    std::string lastError_;
};

// `postgresql://…` or `postgres://…` opens PostgreSQL (the password from PGPASSFILE or
// PGPASSWORD, never from the URI) with `connections` connections for the request threads;
// anything else is the path of an SQLite file. Creates or updates the tables; null with `error`
// when that fails.
std::unique_ptr<ScoreStore> OpenStore(const std::string& database, std::string& error,
                                      int connections = 4);

// The newest version of the tables this program knows; a database newer than this is refused.
inline constexpr int SchemaVersion = 3;

const char* VerifiedName(Verified state);
const char* JobStateName(JobState state);
std::optional<Verified> VerifiedFromName(std::string_view name);
std::optional<JobState> JobStateFromName(std::string_view name);

}  // namespace scores
