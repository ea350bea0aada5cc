// The client's reading of the score service's "version" answer, which comes from the network:
// whatever it says, the game either tells the player "Can't connect to server!" and sends
// nothing, or sends one score message that the service can read, carrying the answer's fifth
// field.
#include "platform/headless.h"
#include "records/online_scores.h"
#include "records/score_message.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::string value = records::VersionValueOf(answer);
    FUZZ_CHECK(value.find('|') == std::string::npos);
    FUZZ_CHECK(answer.find(value) != std::string::npos);

    platform::HeadlessPlatform game;
    std::string sent;
    game.HttpHandler = [&](const std::string& url) {
        platform::HttpAnswer reply;
        reply.Ok = true;
        reply.Status = 200;
        if (url.find("?version&") != std::string::npos)
            reply.Body = answer;
        else
            sent = url;
        return reply;
    };
    const records::ScoreServer server;
    const records::SubmitOutcome outcome = records::SubmitScore(game, server, "Ann", 4321, "hi");

    if (!answer.starts_with("OK")) {
        FUZZ_CHECK(outcome == records::SubmitOutcome::NoConnection);
        FUZZ_CHECK(game.HttpRequests.size() == 1 && sent.empty());
        FUZZ_CHECK(game.Messages.size() == 1 &&
                   game.Messages[0].Text == records::NoConnectionMessage);
        return 0;
    }
    FUZZ_CHECK(outcome == records::SubmitOutcome::Sent);
    FUZZ_CHECK(game.Messages.empty());
    const size_t inf = sent.find("&inf=");
    FUZZ_CHECK(inf != std::string::npos);
    records::ScoreMessage message;
    std::string error;
    FUZZ_CHECK(records::DecodeScoreMessage(sent.substr(inf + 5), message, error));
    FUZZ_CHECK(message.Version == value);
    FUZZ_CHECK(message.Name == "Ann" && message.Score == 4321 && message.AddText == "hi");
    return 0;
}
