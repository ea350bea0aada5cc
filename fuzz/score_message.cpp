// The score service's reading of the "inf" value of a score submission, which anyone can send.
// A message the decoder accepts is exactly what the game's encoder makes of it; and the whole
// submission, with a fresh token in place of the sent one, ends in a stored score or a refusal.
#include "records/score_message.h"

#include "score_limits.h"
#include "score_service.h"
#include "scratch.h"

namespace {

// An in-memory database, started afresh now and then so a long run does not fill it.
constexpr int64_t kScoresPerDatabase = 20000;

struct Service {
    std::unique_ptr<scores::ScoreStore> Store;
    std::unique_ptr<scores::ScoreService> Scripts;
    int64_t Submitted = 0;

    void Open() {
        Scripts.reset();
        std::string error;
        Store = scores::OpenStore(":memory:", error);
        FUZZ_CHECK(Store != nullptr);
        scores::ServiceSettings settings;
        settings.Clock = [] { return int64_t{1700000000}; };
        settings.TokensPerMinute = 0;  // one fuzzer asks for every token
        Scripts = std::make_unique<scores::ScoreService>(*Store, settings);
        Submitted = 0;
    }
};

constexpr const char* kPeer = "127.0.0.1";

// The token of a fresh "version" answer: its fifth field.
std::string FreshToken(scores::ScoreService& service) {
    const scores::Reply reply = service.Script({{"version", ""}, {"prg", "Quorvel"}}, kPeer);
    std::string_view rest = reply.Body;
    for (int i = 0; i < 4; ++i) rest.remove_prefix(rest.find('|') + 1);
    return std::string(rest.substr(0, rest.find('|')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Service service;
    if (!service.Scripts || service.Submitted >= kScoresPerDatabase) service.Open();

    const std::string inf(reinterpret_cast<const char*>(data), size);
    records::ScoreMessage message;
    std::string error;
    const bool read = records::DecodeScoreMessage(inf, message, error);
    FUZZ_CHECK(read || !error.empty());
    if (read) FUZZ_CHECK(records::EncodeScoreMessage(message) == inf);

    // As sent, the message carries no token the service gave out: it is refused.
    scores::Reply reply =
        service.Scripts->Script({{"hs", ""}, {"prg", "Quorvel"}, {"inf", inf}}, kPeer);
    FUZZ_CHECK(reply.Status == 400 || reply.Status == 403);
    FUZZ_CHECK(reply.Body.starts_with("ERROR|"));
    if (!read) return 0;

    // With a real token it gets as far as its own content allows.
    message.Version = FreshToken(*service.Scripts);
    const std::string signed_ = records::EncodeScoreMessage(message);
    reply = service.Scripts->Script({{"hs", ""}, {"prg", "Quorvel"}, {"inf", signed_}}, kPeer);
    ++service.Submitted;
    if (reply.Status == 200) {
        FUZZ_CHECK(reply.Body.starts_with("OK|"));
        FUZZ_CHECK(message.Score >= 0 && message.Score <= scores::MaxScore);
        // The same token never counts twice.
        reply = service.Scripts->Script({{"hs", ""}, {"prg", "Quorvel"}, {"inf", signed_}}, kPeer);
        FUZZ_CHECK(reply.Status == 403);
    } else {
        FUZZ_CHECK(reply.Status == 400 || reply.Status == 403);
    }
    return 0;
}
