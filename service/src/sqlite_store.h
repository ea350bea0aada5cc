// The score store in one SQLite file: WAL mode, full synchronisation, prepared statements only.
// Several processes may share the file; each change is one transaction under SQLite's write lock.
#pragma once

#include "score_store.h"

namespace scores {

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string& error);

}  // namespace scores
