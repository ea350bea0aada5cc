// The service's database: one row per accepted score, in SQLite (WAL mode, prepared statements
// only). One connection, used by one request at a time.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace scores {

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
};

class ScoreStore {
public:
    // Opens or creates the database and its tables; null with `error` when that fails.
    static std::unique_ptr<ScoreStore> Open(const std::string& path, std::string& error);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // Stores the score with the token it came with, on disk before it returns. False (see
    // LastError) when it could not be stored; a token is never stored twice.
    bool AddScore(const NewScore& score, const std::string& token, int64_t now, int64_t& id);

    // The best scores, highest first; equal scores in the order they came.
    std::vector<StoredScore> Best(int limit);
    // 1 + the number of stored scores above `score`.
    int64_t Rank(int64_t score);
    int64_t Count();
    // The database answers.
    bool Healthy();

    const std::string& LastError() const { return lastError_; }

private:
    explicit ScoreStore(sqlite3* db) : db_(db) {}
    struct Statement;
    bool Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::string lastError_;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt* insertScore_ = nullptr;
    sqlite3_stmt* best_ = nullptr;
    sqlite3_stmt* rank_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
};

}  // namespace scores
