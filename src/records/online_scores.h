// The online score service as the game uses it: submitting a final score and opening the web
// page of the best scores.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "records/score_server.h"
#include "records/tape.h"

namespace records {

inline constexpr std::string_view NoConnectionMessage = "Can't connect to server!";

// The fifth "|"-separated field of a "version" answer (the answer's "OK" is the first); empty
// when the answer has fewer than five "|".
std::string VersionValueOf(std::string_view answer);

enum class SubmitOutcome : uint8_t {
    Sent,          // the score request went out (its answer is not looked at)
    NoConnection,  // no "OK" to the "version" request: the player was told, nothing was sent
};

// Asks the service for a fresh value, then sends the score with it. When the service cannot be
// reached or does not answer "OK", shows "Can't connect to server!" and sends nothing. Both
// requests are bounded by the platform's time-outs. Once the service has taken the score
// ("OK|rank|"), the game's tape follows (UploadTape), when there is one.
SubmitOutcome SubmitScore(platform::Platform& platform, const ScoreServer& server,
                          const std::string& playerName, int score, const std::string& addText,
                          std::string_view tape = {});

// http://HOST:PORT/cgi/replay?token=TOKEN, the token percent-encoded.
std::string ReplayUrl(const ScoreServer& server, std::string_view token);

// POSTs the tape of the game whose score the token brought in, so the service can replay it.
// A tape larger than a tape may be is not sent. Whatever happens is only logged: the player has
// already been told nothing, and is not bothered now. True when the service took it.
bool UploadTape(platform::Platform& platform, const ScoreServer& server, std::string_view token,
                std::string_view tape);

// Opens the service's page of the best scores in the browser.
void OpenWebScores(platform::Platform& platform, const ScoreServer& server);

}  // namespace records
