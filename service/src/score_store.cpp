/*
 * Picks the back-end from the database string's scheme. It also turns the two state enums into the
 * words the tables store, and back again.
 */
#include "score_store.h"

#include "postgres_store.h"
#include "sqlite_store.h"

namespace scores {

std::unique_ptr<ScoreStore> OpenStore(const std::string& database, std::string& error,
                                      int connections) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return OpenPostgresStore(database, error, connections);
    return OpenSqliteStore(database, error);
}

// These words must match the CHECK lists in the schemas. The FromName functions invert them by
// trying each enumerator in turn.
const char* VerifiedName(Verified state) {
    switch (state) {
        case Verified::No:
            return "no";
        case Verified::Pending:
            return "pending";
        case Verified::Yes:
            return "yes";
        case Verified::Rejected:
            return "rejected";
    }
    return "no";
}

const char* JobStateName(JobState state) {
    switch (state) {
        case JobState::Pending:
            return "pending";
        case JobState::Verified:
            return "verified";
        case JobState::Rejected:
            return "rejected";
    }
    return "pending";
}

// A word not in the list gives nullopt; matching is exact, so Yes with a capital is unknown.
std::optional<Verified> VerifiedFromName(std::string_view name) {
    for (Verified state : {Verified::No, Verified::Pending, Verified::Yes, Verified::Rejected})
        if (name == VerifiedName(state)) return state;
    return std::nullopt;
}

std::optional<JobState> JobStateFromName(std::string_view name) {
    for (JobState state : {JobState::Pending, JobState::Verified, JobState::Rejected})
        if (name == JobStateName(state)) return state;
    return std::nullopt;
}

}  // namespace scores
