#include "score_service.h"

#include <ctime>

#include "platform/platform.h"
#include "records/score_message.h"
#include "score_limits.h"
#include "score_page.h"

namespace scores {
namespace {

constexpr size_t MaxInfLength = 1024;  // a real message is a few hundred characters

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

bool HasControlCharacters(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

bool LooksLikeToken(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == text.npos;
}

}  // namespace

ScoreService::ScoreService(ScoreStore& store, ServiceSettings settings)
    : store_(store),
      settings_(std::move(settings)),
      tokens_(settings_.TokenLifetime, settings_.MaxOpenTokens) {}

int64_t ScoreService::Now() const {
    return settings_.Clock ? settings_.Clock() : static_cast<int64_t>(std::time(nullptr));
}

Reply ScoreService::Script(const QueryParams& query) {
    const std::string* program = Single(query, "prg");
    if (!program || *program != "Quorvel") return Refuse(400, "unknown program");
    const bool version = query.count("version"), hs = query.count("hs"), show = query.count("show");
    if (version + hs + show != 1) return Refuse(400, "unknown request");
    if (version) return Version();
    if (show) {
        const std::string* type = Single(query, "type");
        if (!type || *type != "0") return Refuse(400, "unknown table");
        return Page();
    }
    const std::string* inf = Single(query, "inf");
    if (!inf) return Refuse(400, "no score message");
    return Submit(*inf);
}

Reply ScoreService::Version() {
    const std::string token = tokens_.Issue(Now());
    Reply reply;
    // The game keeps the fifth field; the others say who answers and how long the token lasts.
    reply.Body = "OK|Quorvel|1|" + std::to_string(settings_.TokenLifetime) + "|" + token + "|";
    reply.Note = "token issued";
    return reply;
}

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
    if (message.Score < 0 || message.Score > MaxScore) return Refuse(400, "impossible score");
    if (!LooksLikeToken(message.Version)) return Refuse(403, "unknown token");

    switch (tokens_.Take(message.Version, Now())) {
        case TokenVerdict::Taken:
            break;
        case TokenVerdict::Unknown:
            return Refuse(403, "unknown token");
        case TokenVerdict::Used:
            return Refuse(403, "token already used");
        case TokenVerdict::Expired:
            return Refuse(403, "token expired");
    }
    const NewScore score{platform::Cp1251ToUtf8(message.Name), message.Score,
                         platform::Cp1251ToUtf8(message.AddText)};
    int64_t id = 0;
    if (!store_.AddScore(score, message.Version, Now(), id)) {
        tokens_.GiveBack(message.Version);
        Reply reply = Refuse(503, "service unavailable");
        reply.Note = "storing failed: " + store_.LastError();
        return reply;
    }
    Reply reply;
    const int64_t rank = store_.Rank(message.Score);
    reply.Body = "OK|" + std::to_string(rank) + "|";
    reply.Note = "stored #" + std::to_string(id) + " score " + std::to_string(message.Score);
    return reply;
}

Reply ScoreService::Page() {
    Reply reply;
    reply.ContentType = "text/html; charset=utf-8";
    reply.Body = ScorePage(store_.Best(settings_.PageSize));
    reply.Note = "page";
    return reply;
}

Reply ScoreService::Health() {
    if (!store_.Healthy()) return Refuse(503, "database unavailable");
    Reply reply;
    reply.Body = "OK\n";
    reply.Note = "healthy";
    return reply;
}

}  // namespace scores
