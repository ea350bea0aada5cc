/*
 * Turns requests that are already parsed into Replies. Script checks the version.pl query and
 * sends it to Version, Submit or Page. Version hands out a random token through the store. Submit
 * decodes a score message, checks it against the limits and stores it with its token. Replay
 * queues the tape of the score a token brought in, and Tape serves the tape of a verified score.
 * Every refusal goes through Refuse, and the only state of its own is the time of the last token
 * sweep.
 */
#include "score_service.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "client_address.h"
#include "command_line.h"
#include "platform/platform.h"
#include "records/score_message.h"
#include "score_limits.h"
#include "score_page.h"

namespace scores {
namespace {

// A longer inf is refused before any decoding.
constexpr size_t MaxInfLength = 1024;  // a real message is a few hundred characters

// The reason goes both to the client, after ERROR|, and to the log note.
Reply Refuse(int status, const std::string& why) {
    Reply reply;
    reply.Status = status;
    reply.Body = "ERROR|" + why;
    reply.Note = "refused: " + why;
    return reply;
}

// The one value of `key`, when the query has it exactly once.
const std::string* Single(const QueryParams& query, const std::string& key) {
    if (query.count(key) != 1) return nullptr;
    return &query.find(key)->second;
}

// Only bytes below 0x20 and DEL count. Bytes from 0x80 up, which carry the letters of code page
// 1251, pass.
bool HasControlCharacters(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// Accepts exactly the shape that RandomToken produces, so upper-case hexadecimal is refused.
bool LooksLikeToken(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == text.npos;
}

// 32 lower-case hexadecimal digits from the system's random source.
std::string RandomToken() {
    // A short or failed call (n at most 0, or fewer bytes than asked) just asks again until all 16
    // bytes are filled. Each byte then becomes two digits, high half first: 0x3c gives 3c.
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n > 0) filled += static_cast<size_t>(n);
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += Hex[b >> 4];
        token += Hex[b & 15];
    }
    return token;
}

// The client learns only that the service is unavailable. What failed and the database's words go
// to the log note.
Reply Unavailable(const ScoreStore& store, const std::string& what) {
    Reply reply = Refuse(503, "service unavailable");
    reply.Note = what + " failed: " + store.LastError();
    return reply;
}

}  // namespace

ScoreService::ScoreService(ScoreStore& store, ServiceSettings settings)
    : store_(store), settings_(std::move(settings)) {}

int64_t ScoreService::Now() const {
    // Without a clock set, the wall clock is used.
    return settings_.Clock ? settings_.Clock() : static_cast<int64_t>(std::time(nullptr));
}

// Exactly one of version, hs and show must be present, and a key given several times counts once.
// For example, version&show is refused as an unknown request.
Reply ScoreService::Script(const QueryParams& query, const std::string& peer) {
    const std::string* program = Single(query, "prg");
    if (!program || *program != "Quorvel") return Refuse(400, "unknown program");
    const bool version = query.count("version"), hs = query.count("hs"), show = query.count("show");
    if (version + hs + show != 1) return Refuse(400, "unknown request");
    if (version) return Version(peer);
    if (show) {
        const std::string* type = Single(query, "type");
        if (!type || *type != "0") return Refuse(400, "unknown table");
        // The presence of all picks the full listing, whatever its value.
        return Page(query.count("all") ? Listing::All : Listing::Checked);
    }
    // What is left is hs, which needs exactly one inf.
    const std::string* inf = Single(query, "inf");
    if (!inf) return Refuse(400, "no score message");
    return Submit(*inf);
}

Reply ScoreService::Version(const std::string& peer) {
    const int64_t now = Now();
    // Used and expired tokens are swept about once a minute by whichever instance comes first;
    // the last minute, or day, stays for the limits per address.
    const int64_t keepSince =
        now - std::max<int64_t>({settings_.TokenLifetime, 60, settings_.TokensPerDay ? 86400 : 0}) -
        1;
    // keepSince example: with a 600-second lifetime and 1000 tokens per day, max(600, 60, 86400)
    // gives keepSince = now - 86401, so the tokens the daily limit still counts survive. With no
    // daily limit it is now - 601, which keeps every token Submit would still accept.
    int64_t last = lastTokenSweep_;
    // compare_exchange_strong lets one thread of this instance claim a minute. The others find
    // `last` changed and skip. The sweep's result is not checked; since the time is claimed first,
    // a failed sweep is tried again a minute later.
    if (now - last >= 60 && lastTokenSweep_.compare_exchange_strong(last, now))
        store_.DropTokensBefore(keepSince);

    // The token is drawn before the limits are checked, and a refused one is simply dropped.
    const std::string token = RandomToken();
    switch (store_.IssueToken(token, ClientKey(peer), now, settings_.TokensPerMinute,
                              settings_.TokensPerDay)) {
        case IssueOutcome::Issued:
            break;
        case IssueOutcome::TooMany:
            return Refuse(429, "too many tokens; try again later");
        case IssueOutcome::Failed:
            return Unavailable(store_, "issuing a token");
    }
    Reply reply;
    // The game keeps the fifth field; the others say who answers and how long the token lasts.
    reply.Body = "OK|Quorvel|1|" + std::to_string(settings_.TokenLifetime) + "|" + token + "|";
    reply.Note = "token issued";
    return reply;
}

// Cheap checks come first, in this order: length, decoding, key, name, text, score range and token
// shape. A malformed message therefore never reaches the database. Name and text lengths are
// counted in the message's code page 1251 bytes, before conversion, so a ten-letter Cyrillic name
// fits although its UTF-8 form is longer.
Reply ScoreService::Submit(const std::string& inf) {
    if (inf.size() > MaxInfLength) return Refuse(400, "message too long");
    records::ScoreMessage message;
    std::string error;
    if (!records::DecodeScoreMessage(inf, message, error)) return Refuse(400, error);
    if (message.Key != std::string(1, settings_.MessageKey))
        return Refuse(403, "not a message of this game");
    if (message.Name.empty() || message.Name.size() > settings_.MaxNameLength ||
        HasControlCharacters(message.Name))
        return Refuse(400, "bad name");
    if (message.AddText.size() > settings_.MaxAddTextLength ||
        HasControlCharacters(message.AddText))
        return Refuse(400, "bad text");
    // MaxScore is the bound that score_limits.h computes.
    if (message.Score < 0 || message.Score > MaxScore) return Refuse(400, "impossible score");
    // The message's Version field carries the token from the version request.
    if (!LooksLikeToken(message.Version)) return Refuse(403, "unknown token");

    const NewScore score{platform::Cp1251ToUtf8(message.Name), message.Score,
                         platform::Cp1251ToUtf8(message.AddText)};
    const int64_t now = Now();
    int64_t id = 0;
    // For example, with a lifetime of 600 at now = 10000, tokens issued at 9400 or later are
    // accepted. Using the token and storing the score are one store call, so a token never brings
    // in two scores.
    switch (store_.AddScore(score, message.Version, now - settings_.TokenLifetime, now, id)) {
        case AddOutcome::Stored:
            break;
        case AddOutcome::UnknownToken:
            return Refuse(403, "unknown token");
        case AddOutcome::UsedToken:
            return Refuse(403, "token already used");
        case AddOutcome::ExpiredToken:
            return Refuse(403, "token expired");
        case AddOutcome::Failed:
            return Unavailable(store_, "storing");
    }
    Reply reply;
    // Rank counts every stored score above this one, whatever its state. The number can therefore
    // differ from the row's place on the page, and it is 0 when the database failed after storing.
    const int64_t rank = store_.Rank(message.Score);
    reply.Body = "OK|" + std::to_string(rank) + "|";
    reply.Note = "stored #" + std::to_string(id) + " score " + std::to_string(message.Score);
    return reply;
}

// The token's shape and the tape's presence are checked before the database is asked.
Reply ScoreService::Replay(const QueryParams& query, const std::string& tape,
                           const std::string& peer) {
    const std::string* token = Single(query, "token");
    if (!token || !LooksLikeToken(*token)) return Refuse(403, "unknown token");
    if (tape.empty()) return Refuse(400, "no tape");
    // Only a token that brought in a score has a game to check; the tape is read by the
    // verifier, never here.
    const std::optional<StoredScore> score = store_.FindByToken(*token);
    // FindByToken gives nothing both for an unknown token and for a database failure, so Healthy
    // decides between 403 and 503.
    if (!score)
        return store_.Healthy() ? Refuse(403, "unknown token") : Unavailable(store_, "finding");
    // NoSuchScore, a score gone between the find and the queueing, is answered like an unknown
    // token.
    switch (store_.Enqueue(score->Id, tape, Now(), ClientKey(peer), settings_.PendingPerAddress)) {
        case EnqueueOutcome::Queued:
            break;
        case EnqueueOutcome::NoSuchScore:
            return Refuse(403, "unknown token");
        case EnqueueOutcome::AlreadyQueued:
            return Refuse(409, "this score already has its tape");
        case EnqueueOutcome::TooLarge:
            return Refuse(413, "tape too large");
        case EnqueueOutcome::TooManyPending:
            return Refuse(429, "too many tapes waiting; try again later");
        case EnqueueOutcome::Failed:
            return Unavailable(store_, "queueing");
    }
    Reply reply;
    reply.Body = "OK|pending|";
    reply.Note = "tape of #" + std::to_string(score->Id) + " queued, " +
                 std::to_string(tape.size()) + " bytes";
    return reply;
}

Reply ScoreService::Page(Listing listing) {
    Reply reply;
    reply.ContentType = "text/html; charset=utf-8";
    reply.Body =
        ScorePage(store_.Best(settings_.PageSize, listing), listing, !settings_.WebDir.empty());
    reply.Note = "page";
    return reply;
}

Reply ScoreService::Tape(const QueryParams& query) {
    const auto id = query.find("id");
    int64_t scoreId = 0;
    // The id must be present and parse as a number from 1 to INT64_MAX.
    if (id == query.end() || !ParseNumber(id->second, 1, INT64_MAX, scoreId))
        return Refuse(400, "which score?");
    std::optional<std::string> tape = store_.VerifiedTape(scoreId);
    // An unknown, unverified, pending or rejected score, and a database failure, all get this same
    // 404.
    if (!tape) return Refuse(404, "no verified score " + std::to_string(scoreId));
    Reply reply;
    reply.ContentType = "application/octet-stream";
    reply.Body = std::move(*tape);
    reply.Note = "tape of " + std::to_string(scoreId);
    return reply;
}

// The store's Count query serves as the probe.
Reply ScoreService::Health() {
    if (!store_.Healthy()) {
        Reply reply = Refuse(503, "database unavailable");
        reply.Note = "database unavailable: " + store_.LastError();
        return reply;
    }
    Reply reply;
    reply.Body = "OK\n";
    reply.Note = "healthy";
    return reply;
}

}  // namespace scores
