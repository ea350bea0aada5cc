/*
 * Implements the score store on PostgreSQL through libpq. OpenPostgresStore turns down a URI that
 * holds a password, then opens a fixed pool of connections. The first connection brings the schema
 * up to date under a transaction-scoped lock, and every connection prepares all the named queries.
 * Each store method runs prepared statements through Run, which borrows a free connection from the
 * pool, waiting up to five seconds for one. Limits, token use and job leases are checked inside
 * single statements, so instances sharing one database agree without holding locks between calls.
 * When a statement changes no row, follow-up queries find the reason.
 */
#include "postgres_store.h"

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <initializer_list>

namespace scores {
namespace {

// Each step of the schema; the table schema_version holds how many were taken.
constexpr const char* Migrations[] = {
    R"sql(
CREATE TABLE scores (
    id       bigserial PRIMARY KEY,
    name     text NOT NULL,
    score    bigint NOT NULL,
    add_text text NOT NULL,
    received bigint NOT NULL,
    token    text NOT NULL UNIQUE
);
CREATE INDEX scores_by_rank ON scores (score DESC, id);
)sql",
    R"sql(
ALTER TABLE scores ADD COLUMN verified text NOT NULL DEFAULT 'no'
    CHECK (verified IN ('no', 'pending', 'yes', 'rejected'));
CREATE TABLE tokens (
    token   text PRIMARY KEY,
    address text NOT NULL,
    issued  bigint NOT NULL,
    used    boolean NOT NULL DEFAULT false
);
CREATE INDEX tokens_by_address ON tokens (address, issued);
CREATE INDEX tokens_by_age ON tokens (issued);
CREATE TABLE jobs (
    id          bigserial PRIMARY KEY,
    score_id    bigint NOT NULL UNIQUE REFERENCES scores (id),
    tape        bytea NOT NULL CHECK (octet_length(tape) <= 262144),
    state       text NOT NULL DEFAULT 'pending'
                CHECK (state IN ('pending', 'verified', 'rejected')),
    lease_owner text,
    lease_until bigint NOT NULL DEFAULT 0,
    attempts    integer NOT NULL DEFAULT 0,
    queued      bigint NOT NULL
);
CREATE INDEX jobs_waiting ON jobs (id) WHERE state = 'pending';
)sql",
    // Who posted each tape (the address, or its /64 for IPv6) and when that client's jobs were
    // last taken, so that clients take turns at the workers.
    R"sql(
ALTER TABLE jobs ADD COLUMN client text NOT NULL DEFAULT '';
ALTER TABLE jobs ADD COLUMN turn bigint NOT NULL DEFAULT 0;
CREATE SEQUENCE job_turns;
CREATE INDEX jobs_by_client ON jobs (client, state, turn);
)sql",
};
// Migrate indexes Migrations by the stored version, so adding a step without raising
// SchemaVersion, or the reverse, fails to compile.
static_assert(std::size(Migrations) == SchemaVersion);

// Every query the store makes, prepared on each connection under its name.
struct Query {
    // The name the statement is prepared under on every connection and that Run is called with.
    const char* Name;
    const char* Sql;
};
// PQprepare is given no parameter types, so the casts such as $3::bigint fix them. Every parameter
// arrives as text except enqueue's tape, which Run sends in binary.
constexpr Query Queries[] = {
    // The limits per address are counted in the same statement that adds the token.
    {"issue",
     "INSERT INTO tokens (token, address, issued) SELECT $1, $2, $3::bigint WHERE ($4::int = 0 "
     "OR (SELECT COUNT(*) FROM tokens WHERE address = $2 AND issued > $3::bigint - 60) < $4) "
     "AND ($5::int = 0 OR (SELECT COUNT(*) FROM tokens WHERE address = $2 AND "
     "issued > $3::bigint - 86400) < $5)"},
    {"drop_tokens", "DELETE FROM tokens WHERE issued < $1::bigint"},
    // Using the token and storing the score are one statement: when two instances are asked
    // with one token at once, the second waits for the first's row lock and then finds it used.
    {"add_score",
     "WITH t AS (UPDATE tokens SET used = true WHERE token = $1 AND NOT used AND "
     "issued >= $2::bigint RETURNING token) "
     "INSERT INTO scores (name, score, add_text, received, token) "
     "SELECT $3, $4::bigint, $5, $6::bigint, token FROM t RETURNING id"},
    {"token_state", "SELECT used FROM tokens WHERE token = $1"},
    // Verified scores first, then pending ones, then (when $2 = 1) unverified ones.
    {"best",
     "SELECT id, name, score, received, verified FROM scores WHERE verified IN "
     "('yes', 'pending') OR ($2::int = 1 AND verified = 'no') "
     "ORDER BY CASE verified WHEN 'yes' THEN 0 WHEN 'pending' THEN 1 ELSE 2 END, "
     "score DESC, id LIMIT $1::int"},
    {"rank", "SELECT COUNT(*) FROM scores WHERE score > $1::bigint"},
    {"count", "SELECT COUNT(*) FROM scores"},
    {"find_score", "SELECT id, name, score, received, verified FROM scores WHERE id = $1::bigint"},
    {"find_by_token", "SELECT id, name, score, received, verified FROM scores WHERE token = $1"},
    // The client's tapes waiting are counted in the same statement ($5 = 0: no limit); requests
    // of one client arriving at the same moment may each miss the other's tape.
    {"enqueue",
     "WITH j AS (INSERT INTO jobs (score_id, tape, queued, client) "
     "SELECT id, $2::bytea, $3::bigint, $4 FROM scores WHERE id = $1::bigint AND ($5::int = 0 "
     "OR (SELECT COUNT(*) FROM jobs WHERE client = $4 AND state = 'pending') < $5::int) "
     "ON CONFLICT (score_id) DO NOTHING RETURNING score_id) "
     "UPDATE scores SET verified = 'pending' FROM j WHERE scores.id = j.score_id "
     "RETURNING scores.id"},
    {"job_of_score", "SELECT 1 FROM jobs WHERE score_id = $1::bigint"},
    // Round robin: the client whose jobs were taken longest ago (or never) goes first, its
    // oldest job first; each take gets the next turn. Workers skip the rows another is taking
    // instead of waiting for them.
    {"take_job",
     "UPDATE jobs SET lease_owner = $1, lease_until = $3::bigint, attempts = attempts + 1, "
     "turn = nextval('job_turns') WHERE id = (SELECT j.id FROM jobs j WHERE j.state = 'pending' "
     "AND j.lease_until <= $2::bigint ORDER BY (SELECT MAX(k.turn) FROM jobs k "
     "WHERE k.client = j.client), j.id LIMIT 1 FOR UPDATE SKIP LOCKED) "
     "RETURNING id, score_id, tape, attempts"},
    // A rejected tape is of no more use: its bytes go, its verdict stays.
    {"finish_job",
     "WITH j AS (UPDATE jobs SET state = $3, lease_until = 0, "
     "tape = CASE WHEN $3 = 'rejected' THEN ''::bytea ELSE tape END WHERE id = $1::bigint AND "
     "lease_owner = $2 AND state = 'pending' RETURNING score_id) "
     "UPDATE scores SET verified = $4 FROM j WHERE scores.id = j.score_id RETURNING scores.id"},
    {"job_state", "SELECT state FROM jobs WHERE id = $1::bigint"},
    {"verified_tape",
     "SELECT jobs.tape FROM jobs JOIN scores ON scores.id = jobs.score_id "
     "WHERE jobs.score_id = $1::bigint AND jobs.state = 'verified' AND scores.verified = 'yes'"},
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One query parameter. Binary sends Value's bytes unchanged (format 1), which is used for a tape
// going into a bytea. Otherwise it is text, so numbers travel as the decimal strings N makes.
struct Param {
    std::string Value;
    bool Binary = false;
};

// Copies a cell by the length libpq reports. Results are in text format because Run asks for text
// results (its last argument is 0).
std::string Text(const PGresult* result, int row, int column) {
    return std::string(PQgetvalue(result, row, column),
                       static_cast<size_t>(PQgetlength(result, row, column)));
}
// Parses the text form of a bigint or count cell. libpq gives a NULL cell as an empty string,
// which strtoll reads as 0.
int64_t Int(const PGresult* result, int row, int column) {
    return std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
}

// Expects the columns id, name, score, received, verified in that order, as best, find_score and
// find_by_token select them. A verified name that is not recognised reads as Verified::No.
StoredScore Row(const PGresult* result, int row) {
    return {Int(result, row, 0), Text(result, row, 1), Int(result, row, 2), Int(result, row, 3),
            VerifiedFromName(Text(result, row, 4)).value_or(Verified::No)};
}

// Stops at the first query that fails to prepare and names it in error. Prepared statements belong
// to a session, so this runs at connect time and again after a connection is reset.
bool Prepared(PGconn* connection, std::string& error) {
    for (const Query& query : Queries) {
        Result result(PQprepare(connection, query.Name, query.Sql, 0, nullptr), PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            error = std::string("preparing ") + query.Name + ": " + PQerrorMessage(connection);
            return false;
        }
    }
    return true;
}

// Accepts both a command result and a rows result, so one helper serves BEGIN, COMMIT and the
// SELECT that takes the advisory lock. On failure, error receives libpq's message.
bool Exec(PGconn* connection, const char* sql, std::string& error) {
    Result result(PQexec(connection, sql), PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
    error = PQerrorMessage(connection);
    return false;
}

// Brings the tables to this program's version in one transaction, under a lock that makes
// instances starting together wait for the first.
bool Migrate(PGconn* connection, std::string& error) {
    // The advisory lock is held until COMMIT or ROLLBACK. A second instance starting at the same
    // time blocks on it until the first has committed, then reads the version the first one wrote.
    if (!Exec(connection, "BEGIN", error)) return false;
    // Puts the failed step in front of the message already in error and rolls back, ignoring the
    // rollback's own error. It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& what) {
        error = what + ": " + error;
        std::string ignored;
        Exec(connection, "ROLLBACK", ignored);
        return false;
    };
    if (!Exec(connection, "SELECT pg_advisory_xact_lock(7470160917)", error) ||
        !Exec(connection, "CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)",
              error))
        return fail("locking the schema");
    Result found(PQexec(connection, "SELECT version FROM schema_version"), PQclear);
    if (PQresultStatus(found.get()) != PGRES_TUPLES_OK) {
        error = PQerrorMessage(connection);
        return fail("reading the schema version");
    }
    // An empty table means a fresh database at version 0. A row is inserted so that the UPDATE
    // marks below have a row to change.
    int version = PQntuples(found.get()) > 0 ? static_cast<int>(Int(found.get(), 0, 0)) : 0;
    if (PQntuples(found.get()) == 0 &&
        !Exec(connection, "INSERT INTO schema_version VALUES (0)", error))
        return fail("setting up the schema version");
    // A database from a newer program is left untouched. For example, with tables at version 5 and
    // SchemaVersion 3, error reads "its tables are of version 5: newer than this program's 3".
    if (version > SchemaVersion) {
        error = "newer than this program's " + std::to_string(SchemaVersion);
        return fail("its tables are of version " + std::to_string(version));
    }
    // Each step and its version mark run inside the one transaction. From version 1 it runs
    // Migrations[1] and sets version 2, then Migrations[2] and sets version 3. Any failure rolls
    // back every step, so the table never records a step that was not kept.
    for (; version < SchemaVersion; ++version) {
        const std::string mark =
            "UPDATE schema_version SET version = " + std::to_string(version + 1);
        if (!Exec(connection, Migrations[version], error) || !Exec(connection, mark.c_str(), error))
            return fail("updating its tables to version " + std::to_string(version + 1));
    }
    return Exec(connection, "COMMIT", error);
}

// all_ owns every connection opened, even one that failed, and the destructor closes each. free_
// holds the fully prepared connections not in use now, guarded by mutex_ and signalled through
// freed_.
class PostgresStore final : public ScoreStore {
public:
    ~PostgresStore() override {
        for (PGconn* connection : all_) PQfinish(connection);
    }

    // Opens the connections one at a time and stops at the first failure. Connections opened
    // before it stay in all_ and are closed when the store is destroyed. Only a connection that
    // has been prepared is put into free_.
    bool Connect(const std::string& uri, int connections, std::string& error) {
        for (int i = 0; i < connections; ++i) {
            // The URI's own words first, then what it does not say; the environment
            // (PGPASSWORD, PGPASSFILE, PGSSLMODE…) fills in the rest.
            const char* keys[] = {"dbname", "connect_timeout", "application_name", nullptr};
            const char* values[] = {uri.c_str(), "5", "quorvel-scores", nullptr};
            // With expand_dbname set to 1, the dbname value is parsed as a full connection string
            // or URI instead of being taken as a database name. A null return happens only when
            // libpq cannot allocate.
            PGconn* connection = PQconnectdbParams(keys, values, 1);
            if (!connection) {
                error = "out of memory";
                return false;
            }
            // Recorded before its status is checked, so a connection that failed to open is still
            // freed by the destructor.
            all_.push_back(connection);
            // The server's notices ("already exists, skipping") are not the log's business.
            PQsetNoticeProcessor(
                connection, [](void*, const char*) {}, nullptr);
            if (PQstatus(connection) != CONNECTION_OK) {
                error = PQerrorMessage(connection);
                return false;
            }
            // Only the first connection migrates; the later ones prepare their queries against
            // tables that are already up to date.
            if ((i == 0 && !Migrate(connection, error)) || !Prepared(connection, error))
                return false;
            free_.push_back(connection);
        }
        return true;
    }

    // PQcmdTuples gives the count of inserted rows as text. "0" means the WHERE clause refused a
    // limit. For example, with perMinute at 120 and 120 tokens issued to the address in the last
    // 60 seconds, the count is not below 120, so the result is TooMany. A limit of 0 means no
    // limit.
    IssueOutcome IssueToken(const std::string& token, const std::string& address, int64_t now,
                            int perMinute, int perDay) override {
        Result result = Run("issue", {{token}, {address}, {N(now)}, {N(perMinute)}, {N(perDay)}});
        if (!result) return IssueOutcome::Failed;
        return std::string_view(PQcmdTuples(result.get())) == "1" ? IssueOutcome::Issued
                                                                  : IssueOutcome::TooMany;
    }

    bool DropTokensBefore(int64_t before) override {
        return Run("drop_tokens", {{N(before)}}) != nullptr;
    }

    // Tokens issued before issuedSince count as expired. Marking the token used and inserting the
    // score happen in one statement, which returns the new id.
    AddOutcome AddScore(const NewScore& score, const std::string& token, int64_t issuedSince,
                        int64_t now, int64_t& id) override {
        Result added = Run(
            "add_score",
            {{token}, {N(issuedSince)}, {score.Name}, {N(score.Score)}, {score.AddText}, {N(now)}});
        if (!added) return AddOutcome::Failed;
        if (PQntuples(added.get()) == 1) {
            id = Int(added.get(), 0, 0);
            return AddOutcome::Stored;
        }
        // Not taken: say why.
        Result state = Run("token_state", {{token}});
        if (!state) return AddOutcome::Failed;
        // This second statement sees the token as it is now. No row means UnknownToken; "t" is
        // libpq's text form of true, giving UsedToken; a token that exists and is unused failed
        // only the issuedSince test, giving ExpiredToken.
        if (PQntuples(state.get()) == 0) return AddOutcome::UnknownToken;
        return Text(state.get(), 0, 0) == "t" ? AddOutcome::UsedToken : AddOutcome::ExpiredToken;
    }

    // Listing::All passes 1, which adds unverified scores at the end. A failed query gives an
    // empty list.
    std::vector<StoredScore> Best(int limit, Listing listing) override {
        std::vector<StoredScore> rows;
        Result result = Run("best", {{N(limit)}, {N(listing == Listing::All)}});
        if (result)
            for (int row = 0; row < PQntuples(result.get()); ++row)
                rows.push_back(Row(result.get(), row));
        return rows;
    }

    // One more than the count of strictly higher scores in every verification state, so ties share
    // a rank: among 900, 800 and 800, a score of 800 ranks 2. A failure gives 0.
    int64_t Rank(int64_t score) override {
        Result result = Run("rank", {{N(score)}});
        return result ? Int(result.get(), 0, 0) + 1 : 0;
    }

    // -1 on failure tells it apart from an empty table.
    int64_t Count() override {
        Result result = Run("count", {});
        return result ? Int(result.get(), 0, 0) : -1;
    }

    std::optional<StoredScore> Find(int64_t id) override {
        Result result = Run("find_score", {{N(id)}});
        if (!result || PQntuples(result.get()) != 1) return std::nullopt;
        return Row(result.get(), 0);
    }

    std::optional<StoredScore> FindByToken(const std::string& token) override {
        Result result = Run("find_by_token", {{token}});
        if (!result || PQntuples(result.get()) != 1) return std::nullopt;
        return Row(result.get(), 0);
    }

    // The size is checked before anything is sent to the server. In the statement, ON CONFLICT
    // makes a second tape for the same score insert nothing, and only an inserted job marks its
    // score pending.
    EnqueueOutcome Enqueue(int64_t scoreId, const std::string& tape, int64_t now,
                           const std::string& client, int maxPending) override {
        if (tape.size() > MaxTapeBytes) return EnqueueOutcome::TooLarge;
        Result queued =
            Run("enqueue", {{N(scoreId)}, {tape, true}, {N(now)}, {client}, {N(maxPending)}});
        if (!queued) return EnqueueOutcome::Failed;
        if (PQntuples(queued.get()) == 1) return EnqueueOutcome::Queued;
        // Not queued: say why.
        Result score = Run("find_score", {{N(scoreId)}});
        if (!score) return EnqueueOutcome::Failed;
        // The reasons are tested in order: the score is missing, then the score already has a job,
        // and otherwise the client's pending limit refused it.
        if (PQntuples(score.get()) == 0) return EnqueueOutcome::NoSuchScore;
        Result job = Run("job_of_score", {{N(scoreId)}});
        if (!job) return EnqueueOutcome::Failed;
        return PQntuples(job.get()) == 1 ? EnqueueOutcome::AlreadyQueued
                                         : EnqueueOutcome::TooManyPending;
    }

    // A pending job whose lease has passed can be taken again, and its attempts count grows by
    // one. The tape arrives in bytea's text form and is unescaped into raw bytes, with libpq's
    // buffer freed once copied.
    std::optional<Job> TakeJob(const std::string& worker, int64_t now, int64_t lease) override {
        Result taken = Run("take_job", {{worker}, {N(now)}, {N(now + lease)}});
        if (!taken || PQntuples(taken.get()) != 1) return std::nullopt;
        size_t length = 0;
        unsigned char* tape = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(taken.get(), 0, 2)), &length);
        if (!tape) return std::nullopt;
        Job job{Int(taken.get(), 0, 0), Int(taken.get(), 0, 1),
                std::string(reinterpret_cast<const char*>(tape), length),
                static_cast<int>(Int(taken.get(), 0, 3))};
        PQfreemem(tape);
        return job;
    }

    bool FinishJob(int64_t jobId, const std::string& worker, JobState result) override {
        // Pending is not a verdict. take_job overwrites lease_owner, so a worker whose job was
        // taken by another after its lease ran out matches no row here and gets false.
        if (result == JobState::Pending) return false;
        const Verified verdict = result == JobState::Verified ? Verified::Yes : Verified::Rejected;
        Result finished = Run(
            "finish_job", {{N(jobId)}, {worker}, {JobStateName(result)}, {VerifiedName(verdict)}});
        return finished && PQntuples(finished.get()) == 1;
    }

    std::optional<JobState> StateOf(int64_t jobId) override {
        Result state = Run("job_state", {{N(jobId)}});
        if (!state || PQntuples(state.get()) != 1) return std::nullopt;
        return JobStateFromName(Text(state.get(), 0, 0));
    }

    // Returns a tape only when the job is verified and its score is marked yes as well.
    std::optional<std::string> VerifiedTape(int64_t scoreId) override {
        Result found = Run("verified_tape", {{N(scoreId)}});
        if (!found || PQntuples(found.get()) != 1) return std::nullopt;
        size_t length = 0;
        unsigned char* tape = PQunescapeBytea(
            reinterpret_cast<const unsigned char*>(PQgetvalue(found.get(), 0, 0)), &length);
        if (!tape) return std::nullopt;
        std::string bytes(reinterpret_cast<const char*>(tape), length);
        PQfreemem(tape);
        return bytes;
    }

private:
    static std::string N(int64_t number) { return std::to_string(number); }

    // Runs a prepared query on a free connection; null (see LastError) when it failed. A
    // connection the server dropped is opened again for the next query, never retried for this
    // one: a change that may have been made is not made twice.
    Result Run(const char* name, std::initializer_list<Param> params) {
        // Null after five seconds when every connection stays in use; the caller sees this as a
        // failed query.
        PGconn* connection = Acquire();
        if (!connection) {
            SetError("no database connection free");
            return Result(nullptr, PQclear);
        }
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const Param& param : params) {
            values.push_back(param.Value.data());
            lengths.push_back(static_cast<int>(param.Value.size()));
            formats.push_back(param.Binary ? 1 : 0);
        }
        Result result(PQexecPrepared(connection, name, static_cast<int>(values.size()),
                                     values.data(), lengths.data(), formats.data(), 0),
                      PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        // Any result other than rows or command success is turned into null, and its message is
        // kept through SetError.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            SetError(std::string(name) + ": " + PQerrorMessage(connection));
            result.reset();
            // PQreset reconnects with the same parameters. The prepared statements died with the
            // old session, so they are prepared again.
            if (PQstatus(connection) == CONNECTION_BAD) {
                PQreset(connection);
                std::string error;
                if (PQstatus(connection) == CONNECTION_OK) Prepared(connection, error);
            }
        }
        // The connection goes back to the pool after a failure as well as after success.
        Release(connection);
        return result;
    }

    PGconn* Acquire() {
        std::unique_lock lock(mutex_);
        // The predicate guards against spurious wakeups. wait_for returns false only if no
        // connection is free after five seconds.
        if (!freed_.wait_for(lock, std::chrono::seconds(5), [this] { return !free_.empty(); }))
            return nullptr;
        PGconn* connection = free_.back();
        free_.pop_back();
        return connection;
    }
    void Release(PGconn* connection) {
        {
            std::lock_guard lock(mutex_);
            free_.push_back(connection);
        }
        // Notifies after the lock is released, so the woken thread does not block at once on
        // mutex_.
        freed_.notify_one();
    }

    std::vector<PGconn*> all_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<PGconn*> free_;
};

}  // namespace

// Opens at least one connection, however many are asked for.
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& uri, std::string& error,
                                              int connections) {
    // A password on the command line is seen by every user of the machine.
    char* parseError = nullptr;
    // Accepts either a URI or key=value settings. libpq allocates parseError, which is freed with
    // PQfreemem whether or not it was set.
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &parseError);
    if (!options) {
        error = std::string("not a PostgreSQL URI: ") + (parseError ? parseError : uri);
        PQfreemem(parseError);
        return nullptr;
    }
    bool password = false;
    // Any non-empty password value, from the URI or from settings text, refuses the whole URI.
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val && *option->val)
            password = true;
    PQconninfoFree(options);
    if (password) {
        error = "the database URI holds a password; give it in PGPASSFILE or PGPASSWORD instead";
        return nullptr;
    }
    auto store = std::make_unique<PostgresStore>();
    if (!store->Connect(uri, std::max(1, connections), error)) {
        error = "cannot use the PostgreSQL database: " + error;
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    return store;
}

}  // namespace scores
