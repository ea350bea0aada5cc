// The score store on a PostgreSQL server through libpq: a few connections shared by the
// request threads, every query a prepared statement, the schema updated under an advisory lock
// so that instances starting together migrate it once.
#pragma once

#include "score_store.h"

namespace scores {

std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& uri, std::string& error,
                                              int connections);

}  // namespace scores
