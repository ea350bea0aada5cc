#include "sqlite_store.h"

#include <sqlite3.h>

#include <mutex>

namespace scores {
namespace {

// Each step of the schema, from an empty file; PRAGMA user_version says how many were taken.
// The first is the table files written before tokens and tapes moved into the database have.
constexpr const char* Migrations[] = {
    R"sql(
CREATE TABLE IF NOT EXISTS scores (
    id       INTEGER PRIMARY KEY,
    name     TEXT NOT NULL,
    score    INTEGER NOT NULL,
    add_text TEXT NOT NULL,
    received INTEGER NOT NULL,
    token    TEXT NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, id);
)sql",
    R"sql(
ALTER TABLE scores ADD COLUMN verified TEXT NOT NULL DEFAULT 'no'
    CHECK (verified IN ('no', 'pending', 'yes', 'rejected'));
CREATE TABLE tokens (
    token   TEXT PRIMARY KEY,
    address TEXT NOT NULL,
    issued  INTEGER NOT NULL,
    used    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tokens_by_address ON tokens (address, issued);
CREATE INDEX tokens_by_age ON tokens (issued);
CREATE TABLE jobs (
    id          INTEGER PRIMARY KEY,
    score_id    INTEGER NOT NULL UNIQUE REFERENCES scores (id),
    tape        BLOB NOT NULL CHECK (length(tape) <= 262144),
    state       TEXT NOT NULL DEFAULT 'pending'
                CHECK (state IN ('pending', 'verified', 'rejected')),
    lease_owner TEXT,
    lease_until INTEGER NOT NULL DEFAULT 0,
    attempts    INTEGER NOT NULL DEFAULT 0,
    queued      INTEGER NOT NULL
);
CREATE INDEX jobs_waiting ON jobs (id) WHERE state = 'pending';
)sql",
    // Who posted each tape (the address, or its /64 for IPv6) and when that client's jobs were
    // last taken, so that clients take turns at the workers.
    R"sql(
ALTER TABLE jobs ADD COLUMN client TEXT NOT NULL DEFAULT '';
ALTER TABLE jobs ADD COLUMN turn INTEGER NOT NULL DEFAULT 0;
CREATE INDEX jobs_by_client ON jobs (client, state, turn);
CREATE INDEX jobs_by_turn ON jobs (turn);
)sql",
};
// Step i takes a file from version i to i + 1, so a file at version 1 runs only the last two
// steps. A new step here needs SchemaVersion raised with it.
static_assert(std::size(Migrations) == SchemaVersion);

// A prepared statement in use: reset when the call that used it is over, whatever way it ends.
class Use {
public:
    // Wraps a prepared statement for the length of one call.
    explicit Use(sqlite3_stmt* s) : s_(s) {}
    // Resetting and clearing the bindings on every exit lets the next call reuse the statement,
    // even after an early return in the middle of a transaction.
    ~Use() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Use& Bind(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    // With SQLITE_TRANSIENT, SQLite copies the bytes. Passing the size keeps any NUL bytes in the
    // text.
    Use& Bind(int i, const std::string& v) {
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Use& BindBlob(int i, const std::string& v) {
        sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return sqlite3_step(s_); }
    int64_t Int(int column) { return sqlite3_column_int64(s_, column); }
    // The column is read as a blob, so a tape with any bytes, NUL included, comes back whole. A
    // NULL column gives an empty string.
    std::string Text(int column) {
        const void* bytes = sqlite3_column_blob(s_, column);
        return bytes ? std::string(static_cast<const char*>(bytes),
                                   static_cast<size_t>(sqlite3_column_bytes(s_, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* s_;
};

class SqliteStore final : public ScoreStore {
public:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    // Statements are finalized before the close, because SQLite does not close a connection that
    // still has unfinalized statements.
    ~SqliteStore() override {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        // Closing the last connection checkpoints the write-ahead log into the database file.
        sqlite3_close(db_);
    }

    bool SetUp(const std::string& path, std::string& error);

    // The INSERT … SELECT … WHERE adds no row once a limit is reached, so sqlite3_changes decides
    // between Issued and TooMany. For example, with perMinute 120 and 120 tokens of that address
    // issued after now - 60, no row is added and the answer is TooMany.
    IssueOutcome IssueToken(const std::string& token, const std::string& address, int64_t now,
                            int perMinute, int perDay) override {
        std::lock_guard lock(mutex_);
        Use issue(issue_);
        issue.Bind(1, token).Bind(2, address).Bind(3, now).Bind(4, perMinute).Bind(5, perDay);
        // The comma operator records the error, then returns the outcome.
        if (issue.Step() != SQLITE_DONE) return Failed(), IssueOutcome::Failed;
        return sqlite3_changes(db_) == 1 ? IssueOutcome::Issued : IssueOutcome::TooMany;
    }

    bool DropTokensBefore(int64_t before) override {
        std::lock_guard lock(mutex_);
        Use drop(dropTokens_);
        drop.Bind(1, before);
        // Failed records the error and makes the result false.
        return drop.Step() == SQLITE_DONE || Failed();
    }

    // BEGIN IMMEDIATE holds the write lock from the token check to the insert, so no other
    // instance can use the same token in between. The checks run in this order: unknown, used,
    // then expired, so an old used token is reported as used. Each Use sits in its own block, so
    // its statement is reset before the next step.
    AddOutcome AddScore(const NewScore& score, const std::string& token, int64_t issuedSince,
                        int64_t now, int64_t& id) override {
        std::lock_guard lock(mutex_);
        if (!Begin()) return AddOutcome::Failed;
        {
            Use find(findToken_);
            find.Bind(1, token);
            const int step = find.Step();
            if (step == SQLITE_DONE) return Rollback(AddOutcome::UnknownToken);
            if (step != SQLITE_ROW) return Rollback(AddOutcome::Failed);
            // Column 0 is issued and column 1 is used, as findToken_ selects them.
            if (find.Int(1) != 0) return Rollback(AddOutcome::UsedToken);
            if (find.Int(0) < issuedSince) return Rollback(AddOutcome::ExpiredToken);
        }
        {
            Use use(useToken_);
            if (use.Bind(1, token).Step() != SQLITE_DONE) return Rollback(AddOutcome::Failed);
        }
        {
            Use insert(insertScore_);
            insert.Bind(1, score.Name).Bind(2, score.Score).Bind(3, score.AddText);
            insert.Bind(4, now).Bind(5, token);
            if (insert.Step() != SQLITE_DONE) return Rollback(AddOutcome::Failed);
        }
        // The id is read under the mutex and before the commit, so it belongs to this insert.
        id = sqlite3_last_insert_rowid(db_);
        // If the commit fails, Commit rolls back, and the token stays unused.
        return Commit() ? AddOutcome::Stored : AddOutcome::Failed;
    }

    std::vector<StoredScore> Best(int limit, Listing listing) override {
        std::lock_guard lock(mutex_);
        std::vector<StoredScore> rows;
        Use best(best_);
        // The second parameter is 1 only for the full listing, which adds unverified scores.
        best.Bind(1, limit).Bind(2, listing == Listing::All ? 1 : 0);
        while (best.Step() == SQLITE_ROW) rows.push_back(Row(best));
        return rows;
    }

    int64_t Rank(int64_t score) override {
        std::lock_guard lock(mutex_);
        Use rank(rank_);
        rank.Bind(1, score);
        // On failure the error is recorded and 0 is returned, which no real rank can be.
        return rank.Step() == SQLITE_ROW ? rank.Int(0) + 1 : (Failed(), 0);
    }

    int64_t Count() override {
        std::lock_guard lock(mutex_);
        Use count(count_);
        return count.Step() == SQLITE_ROW ? count.Int(0) : (Failed(), -1);
    }

    std::optional<StoredScore> Find(int64_t id) override {
        std::lock_guard lock(mutex_);
        Use find(findScore_);
        find.Bind(1, id);
        // No row and a failed step both give nullopt, and neither records an error.
        if (find.Step() != SQLITE_ROW) return std::nullopt;
        return Row(find);
    }

    std::optional<StoredScore> FindByToken(const std::string& token) override {
        std::lock_guard lock(mutex_);
        Use find(findByToken_);
        find.Bind(1, token);
        if (find.Step() != SQLITE_ROW) return std::nullopt;
        return Row(find);
    }

    // The size is checked before any lock or transaction. Inside one transaction come the score's
    // existence, no job yet, the client's pending count, the insert, and marking the score
    // Pending. A score is therefore Pending only together with its job row.
    EnqueueOutcome Enqueue(int64_t scoreId, const std::string& tape, int64_t now,
                           const std::string& client, int maxPending) override {
        if (tape.size() > MaxTapeBytes) return EnqueueOutcome::TooLarge;
        std::lock_guard lock(mutex_);
        if (!Begin()) return EnqueueOutcome::Failed;
        {
            Use find(findScore_);
            find.Bind(1, scoreId);
            const int step = find.Step();
            if (step == SQLITE_DONE) return Rollback(EnqueueOutcome::NoSuchScore);
            if (step != SQLITE_ROW) return Rollback(EnqueueOutcome::Failed);
        }
        {
            // A second tape for a score is refused as that, whatever else waits.
            Use queued(jobOfScore_);
            const int step = queued.Bind(1, scoreId).Step();
            if (step == SQLITE_ROW) return Rollback(EnqueueOutcome::AlreadyQueued);
            if (step != SQLITE_DONE) return Rollback(EnqueueOutcome::Failed);
        }
        if (maxPending > 0) {
            Use waiting(pendingOf_);
            if (waiting.Bind(1, client).Step() != SQLITE_ROW)
                return Rollback(EnqueueOutcome::Failed);
            // Only jobs still pending count, leased ones included. For example, with maxPending 4
            // and four waiting, a fifth tape is refused, while finished jobs count for nothing.
            if (waiting.Int(0) >= maxPending) return Rollback(EnqueueOutcome::TooManyPending);
        }
        {
            Use insert(insertJob_);
            insert.Bind(1, scoreId).BindBlob(2, tape).Bind(3, now).Bind(4, client);
            const int step = insert.Step();
            // A failed constraint at the insert is reported as AlreadyQueued, the case the UNIQUE
            // on score_id covers.
            if (step == SQLITE_CONSTRAINT) return Rollback(EnqueueOutcome::AlreadyQueued);
            if (step != SQLITE_DONE) return Rollback(EnqueueOutcome::Failed);
        }
        if (!Mark(scoreId, Verified::Pending)) return Rollback(EnqueueOutcome::Failed);
        return Commit() ? EnqueueOutcome::Queued : EnqueueOutcome::Failed;
    }

    // A job whose lease_until is at or before now is open again. Turns example: if client A's jobs
    // last got turn 5 and client B's were never taken (their MAX is 0), B's oldest job goes first
    // and gets turn 6, one above the highest turn in the table.
    std::optional<Job> TakeJob(const std::string& worker, int64_t now, int64_t lease) override {
        std::lock_guard lock(mutex_);
        // One statement under the write lock: two workers never take the same job.
        Use take(takeJob_);
        take.Bind(1, worker).Bind(2, now).Bind(3, now + lease);
        const int step = take.Step();
        if (step != SQLITE_ROW) {
            if (step != SQLITE_DONE) Failed();
            return std::nullopt;
        }
        Job job{take.Int(0), take.Int(1), take.Text(2), static_cast<int>(take.Int(3))};
        // The RETURNING row comes before the UPDATE is done, so the statement is stepped once more
        // to finish it.
        return take.Step() == SQLITE_DONE ? std::optional(job) : (Failed(), std::nullopt);
    }

    bool FinishJob(int64_t jobId, const std::string& worker, JobState result) override {
        // Pending is no verdict and is refused without touching the database.
        if (result == JobState::Pending) return false;
        std::lock_guard lock(mutex_);
        if (!Begin()) return false;
        int64_t scoreId = 0;
        {
            Use finish(finishJob_);
            finish.Bind(1, jobId).Bind(2, worker).Bind(3, std::string(JobStateName(result)));
            const int step = finish.Step();
            // No row means the job is not pending under this worker. The lease's end is not
            // checked, so a worker whose lease ran out can still finish while no other has taken
            // the job.
            if (step != SQLITE_ROW) return Rollback(false);
            scoreId = finish.Int(0);
            if (finish.Step() != SQLITE_DONE) return Rollback(false);
        }
        // A verified job marks its score Yes; a rejected job marks it Rejected.
        const Verified verdict = result == JobState::Verified ? Verified::Yes : Verified::Rejected;
        if (!Mark(scoreId, verdict)) return Rollback(false);
        return Commit();
    }

    std::optional<JobState> StateOf(int64_t jobId) override {
        std::lock_guard lock(mutex_);
        Use state(jobState_);
        state.Bind(1, jobId);
        if (state.Step() != SQLITE_ROW) return std::nullopt;
        // A state word the code does not know reads as nullopt, like a missing job.
        return JobStateFromName(state.Text(0));
    }

    std::optional<std::string> VerifiedTape(int64_t scoreId) override {
        std::lock_guard lock(mutex_);
        Use tape(verifiedTape_);
        tape.Bind(1, scoreId);
        // Both the job must be verified and the score marked yes.
        if (tape.Step() != SQLITE_ROW) return std::nullopt;
        return tape.Text(0);
    }

private:
    // The column order must follow the SELECT lists: id, name, score, received, verified. An
    // unknown verified word reads as No.
    static StoredScore Row(Use& row) {
        return {row.Int(0), row.Text(1), row.Int(2), row.Int(3),
                VerifiedFromName(row.Text(4)).value_or(Verified::No)};
    }

    // Returns false so that it can end a || chain.
    bool Failed() {
        SetError(sqlite3_errmsg(db_));
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock at once, and waits for it up to the 5000 ms busy
    // timeout that SetUp sets.
    bool Begin() {
        Use begin(begin_);
        return begin.Step() == SQLITE_DONE || Failed();
    }
    // After a failed commit the transaction is rolled back, so the connection is never left inside
    // one. The rollback's own result is ignored.
    bool Commit() {
        Use commit(commit_);
        if (commit.Step() == SQLITE_DONE) return true;
        Failed();
        Use rollback(rollback_);
        rollback.Step();
        return false;
    }
    // Ends the transaction without a change, keeping the error that ended it.
    template <typename T>
    T Rollback(T outcome) {
        // The message is copied before the ROLLBACK, since that call replaces what sqlite3_errmsg
        // reports.
        const std::string error = sqlite3_errmsg(db_);
        Use rollback(rollback_);
        rollback.Step();
        SetError(error);
        return outcome;
    }
    bool Mark(int64_t scoreId, Verified state) {
        Use mark(markScore_);
        mark.Bind(1, std::string(VerifiedName(state))).Bind(2, scoreId);
        return mark.Step() == SQLITE_DONE || Failed();
    }
    // Runs a whole SQL text, which may hold several statements. SQLite's message is copied into
    // the error before it is freed.
    bool Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        SetError(message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    bool Migrate(std::string& error);
    // A failed statement is still pushed, as null, so SetUp finds the failure by scanning
    // statements_. PERSISTENT marks the statements as long-lived.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            SetError(sqlite3_errmsg(db_));
            s = nullptr;
        }
        statements_.push_back(s);
        return s;
    }

    sqlite3* db_;
    std::mutex mutex_;
    std::vector<sqlite3_stmt*> statements_;
    // All are prepared in SetUp and finalized through statements_ in the destructor.
    sqlite3_stmt *begin_, *commit_, *rollback_, *issue_, *dropTokens_, *findToken_, *useToken_,
        *insertScore_, *best_, *rank_, *count_, *findScore_, *findByToken_, *markScore_,
        *insertJob_, *jobOfScore_, *pendingOf_, *takeJob_, *finishJob_, *jobState_, *verifiedTape_;
};

// user_version is read under the write lock, and every step runs in the same transaction. A
// failure therefore leaves both the tables and the version as they were. For example, a new file
// at 0 runs the three steps and ends at 3.
bool SqliteStore::Migrate(std::string& error) {
    // The write lock first, so that two programs opening a new file migrate it once.
    if (!Exec("BEGIN IMMEDIATE")) {
        error = LastError();
        return false;
    }
    int version = -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        version = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    if (version < 0 || version > SchemaVersion) {
        error = version < 0 ? sqlite3_errmsg(db_)
                            : "its tables are of version " + std::to_string(version) +
                                  ", newer than this program's " + std::to_string(SchemaVersion);
        Exec("ROLLBACK");
        return false;
    }
    for (int step = version; step < SchemaVersion; ++step) {
        const std::string pragma = "PRAGMA user_version = " + std::to_string(step + 1);
        if (!Exec(Migrations[step]) || !Exec(pragma.c_str())) {
            error =
                "updating its tables to version " + std::to_string(step + 1) + ": " + LastError();
            Exec("ROLLBACK");
            return false;
        }
    }
    if (!Exec("COMMIT")) {
        error = LastError();
        return false;
    }
    return true;
}

bool SqliteStore::SetUp(const std::string& path, std::string& error) {
    // Calls that meet a lock held by another connection wait up to 5000 ms before failing.
    sqlite3_busy_timeout(db_, 5000);
    // WAL keeps the page readable while a score is written; FULL makes every accepted score
    // reach the disk before its answer goes out.
    if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = FULL") ||
        !Exec("PRAGMA foreign_keys = ON")) {
        error = "cannot set up " + path + ": " + LastError();
        return false;
    }
    if (!Migrate(error)) {
        error = "cannot use " + path + ": " + error;
        return false;
    }
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    // The limits per address are counted in the same statement that adds the token.
    issue_ = Prepare(
        "INSERT INTO tokens (token, address, issued) SELECT ?1, ?2, ?3 WHERE (?4 = 0 OR "
        "(SELECT COUNT(*) FROM tokens WHERE address = ?2 AND issued > ?3 - 60) < ?4) AND "
        "(?5 = 0 OR (SELECT COUNT(*) FROM tokens WHERE address = ?2 AND issued > ?3 - 86400) "
        "< ?5)");
    // DropTokensBefore deletes used and unused tokens alike.
    dropTokens_ = Prepare("DELETE FROM tokens WHERE issued < ?1");
    // Columns: issued, then used, as AddScore reads them.
    findToken_ = Prepare("SELECT issued, used FROM tokens WHERE token = ?1");
    useToken_ = Prepare("UPDATE tokens SET used = 1 WHERE token = ?1");
    insertScore_ = Prepare(
        "INSERT INTO scores (name, score, add_text, received, token) VALUES (?1, ?2, ?3, ?4, ?5)");
    // Verified scores first, then pending ones, then (when ?2 = 1) unverified ones.
    best_ = Prepare(
        "SELECT id, name, score, received, verified FROM scores WHERE verified IN "
        "('yes', 'pending') OR (?2 = 1 AND verified = 'no') "
        "ORDER BY CASE verified WHEN 'yes' THEN 0 WHEN 'pending' THEN 1 ELSE 2 END, "
        "score DESC, id LIMIT ?1");
    // Counts scores of every state, rejected ones included.
    rank_ = Prepare("SELECT COUNT(*) FROM scores WHERE score > ?1");
    count_ = Prepare("SELECT COUNT(*) FROM scores");
    findScore_ = Prepare("SELECT id, name, score, received, verified FROM scores WHERE id = ?1");
    findByToken_ =
        Prepare("SELECT id, name, score, received, verified FROM scores WHERE token = ?1");
    markScore_ = Prepare("UPDATE scores SET verified = ?1 WHERE id = ?2");
    // state, lease_until, attempts and turn take their defaults: pending, 0, 0 and 0.
    insertJob_ =
        Prepare("INSERT INTO jobs (score_id, tape, queued, client) VALUES (?1, ?2, ?3, ?4)");
    jobOfScore_ = Prepare("SELECT 1 FROM jobs WHERE score_id = ?1");
    // Leased jobs are still pending and count toward the limit.
    pendingOf_ = Prepare("SELECT COUNT(*) FROM jobs WHERE client = ?1 AND state = 'pending'");
    // Round robin: the client whose jobs were taken longest ago (or never) goes first, its
    // oldest job first; each take gets the next turn.
    takeJob_ = Prepare(
        "UPDATE jobs SET lease_owner = ?1, lease_until = ?3, attempts = attempts + 1, "
        "turn = (SELECT COALESCE(MAX(turn), 0) + 1 FROM jobs) "
        "WHERE id = (SELECT j.id FROM jobs j WHERE j.state = 'pending' AND j.lease_until <= ?2 "
        "ORDER BY (SELECT MAX(k.turn) FROM jobs k WHERE k.client = j.client), j.id LIMIT 1) "
        "RETURNING id, score_id, tape, attempts");
    // A rejected tape is of no more use: its bytes go, its verdict stays.
    finishJob_ = Prepare(
        "UPDATE jobs SET state = ?3, lease_until = 0, "
        "tape = CASE WHEN ?3 = 'rejected' THEN x'' ELSE tape END "
        "WHERE id = ?1 AND lease_owner = ?2 AND state = 'pending' RETURNING score_id");
    // Returns the job's state word, which StateOf turns back into an enum.
    jobState_ = Prepare("SELECT state FROM jobs WHERE id = ?1");
    verifiedTape_ = Prepare(
        "SELECT jobs.tape FROM jobs JOIN scores ON scores.id = jobs.score_id "
        "WHERE jobs.score_id = ?1 AND jobs.state = 'verified' AND scores.verified = 'yes'");
    // Any null statement fails the set-up with the last error.
    for (sqlite3_stmt* s : statements_)
        if (!s) {
            error = "cannot prepare the queries of " + path + ": " + LastError();
            return false;
        }
    return true;
}

}  // namespace

// FULLMUTEX opens the connection in serialized mode. When set-up fails, the store is destroyed,
// which finalizes its statements and closes the file.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still return a handle, which must be closed. A null handle means
        // SQLite could not allocate one.
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    auto store = std::make_unique<SqliteStore>(db);
    if (!store->SetUp(path, error)) return nullptr;
    return store;
}

}  // namespace scores
