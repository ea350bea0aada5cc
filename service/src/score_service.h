// What the service answers, apart from HTTP: the "version" request hands out a single-use
// token, the "hs" request checks and stores a score sent with one, a tape posted with that token
// joins the queue of the verifier, and the "show" request serves the page of the best scores.
// Nothing is kept between requests but in the store, so any number of instances can answer for one
// database.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "score_store.h"

namespace scores {

struct ServiceSettings {
    std::string Address = "127.0.0.1";
    int Port = 8765;
    std::string Database = "quorvel-scores.db";
    char MessageKey = 'Q';          // must match the game's (records::DefaultMessageKey)
    int64_t TokenLifetime = 600;    // seconds from "version" to "hs"
    int TokensPerMinute = 120;      // for one address (see ClientKey); 0 for no limit
    int TokensPerDay = 1000;        // for one address; 0 for no limit
    int PendingPerAddress = 4;      // tapes of one address waiting for the verifier; 0: none
    int PageSize = 100;             // scores on the page
    size_t MaxNameLength = 10;      // the game's name field takes 10 characters
    size_t MaxAddTextLength = 100;  // the options field takes 10; older files may hold more
    std::string WebDir;             // the browser's game, served at /play/; empty: none
    // Seconds since 1970; tests set their own clock.
    std::function<int64_t()> Clock;
};

struct Reply {
    int Status = 200;
    std::string ContentType = "text/plain; charset=utf-8";
    std::string Body;
    std::string Note;  // for the request's log line: what happened, never a token
    // Headers of this answer; a Cache-Control or Content-Security-Policy here replaces the
    // service's own.
    std::vector<std::pair<std::string, std::string>> Headers;
};

using QueryParams = std::multimap<std::string, std::string>;

class ScoreService {
public:
    ScoreService(ScoreStore& store, ServiceSettings settings);

    // GET /cgi/version.pl with its query, already split into keys and values, from `peer`.
    Reply Script(const QueryParams& query, const std::string& peer);
    // POST /cgi/replay?token=TOKEN from `peer`: the tape of the game whose score that token
    // brought in.
    Reply Replay(const QueryParams& query, const std::string& tape, const std::string& peer);
    // GET /cgi/tape?id=ID: the tape of a verified score, for the browser's game to play; 404 for
    // any other score.
    Reply Tape(const QueryParams& query);
    // GET /health
    Reply Health();

private:
    Reply Version(const std::string& peer);
    Reply Submit(const std::string& inf);
    Reply Page(Listing listing);
    int64_t Now() const;

    ScoreStore& store_;
    ServiceSettings settings_;
    std::atomic<int64_t> lastTokenSweep_ = 0;
};

}  // namespace scores
