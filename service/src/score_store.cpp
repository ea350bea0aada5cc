#include "score_store.h"

namespace scores {

namespace {

constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS scores (
    id       INTEGER PRIMARY KEY,
    name     TEXT NOT NULL,
    score    INTEGER NOT NULL,
    add_text TEXT NOT NULL,
    received INTEGER NOT NULL,
    token    TEXT NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, id);
PRAGMA user_version = 1;
)sql";

}  // namespace

// Resets a statement when the call that used it is over, whatever way it ends.
struct ScoreStore::Statement {
    sqlite3_stmt* s;
    explicit Statement(sqlite3_stmt* statement) : s(statement) {}
    ~Statement() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(s, i, v); }
    void Bind(int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(s); }
    int64_t Int(int column) { return sqlite3_column_int64(s, column); }
    std::string Text(int column) {
        const auto* text = sqlite3_column_text(s, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(s, column)))
                    : std::string();
    }
};

std::unique_ptr<ScoreStore> ScoreStore::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<ScoreStore> store(new ScoreStore(db));
    sqlite3_busy_timeout(db, 5000);
    // WAL keeps the page readable while a score is written; FULL makes every accepted score
    // reach the disk before its answer goes out.
    if (!store->Exec("PRAGMA journal_mode = WAL;") || !store->Exec("PRAGMA synchronous = FULL;") ||
        !store->Exec(Schema)) {
        error = "cannot set up " + path + ": " + store->lastError_;
        return nullptr;
    }
    store->insertScore_ = store->Prepare(
        "INSERT INTO scores (name, score, add_text, received, token) VALUES (?1, ?2, ?3, ?4, ?5)");
    store->best_ = store->Prepare(
        "SELECT id, name, score, received FROM scores ORDER BY score DESC, id LIMIT ?1");
    store->rank_ = store->Prepare("SELECT COUNT(*) FROM scores WHERE score > ?1");
    store->count_ = store->Prepare("SELECT COUNT(*) FROM scores");
    for (sqlite3_stmt* s : store->statements_)
        if (!s) {
            error = "cannot prepare the queries of " + path + ": " + store->lastError_;
            return nullptr;
        }
    return store;
}

ScoreStore::~ScoreStore() {
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    // Closing the last connection checkpoints the write-ahead log into the database file.
    sqlite3_close(db_);
}

bool ScoreStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

sqlite3_stmt* ScoreStore::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        s = nullptr;
    }
    statements_.push_back(s);
    return s;
}

bool ScoreStore::AddScore(const NewScore& score, const std::string& token, int64_t now,
                          int64_t& id) {
    std::lock_guard lock(mutex_);
    Statement insert(insertScore_);
    insert.Bind(1, score.Name);
    insert.Bind(2, score.Score);
    insert.Bind(3, score.AddText);
    insert.Bind(4, now);
    insert.Bind(5, token);
    if (insert.Step() != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        return false;
    }
    id = sqlite3_last_insert_rowid(db_);
    return true;
}

std::vector<StoredScore> ScoreStore::Best(int limit) {
    std::lock_guard lock(mutex_);
    std::vector<StoredScore> rows;
    Statement best(best_);
    best.Bind(1, limit);
    while (best.Step() == SQLITE_ROW)
        rows.push_back({best.Int(0), best.Text(1), best.Int(2), best.Int(3)});
    return rows;
}

int64_t ScoreStore::Rank(int64_t score) {
    std::lock_guard lock(mutex_);
    Statement rank(rank_);
    rank.Bind(1, score);
    return rank.Step() == SQLITE_ROW ? rank.Int(0) + 1 : 0;
}

int64_t ScoreStore::Count() {
    std::lock_guard lock(mutex_);
    Statement count(count_);
    return count.Step() == SQLITE_ROW ? count.Int(0) : -1;
}

bool ScoreStore::Healthy() { return Count() >= 0; }

}  // namespace scores
