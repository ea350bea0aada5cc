/*
 * Talks to the score service in a fixed order: a "version" request whose answer must start with
 * "OK", then the encoded score message carrying that answer's fifth field, then, when the service
 * answers "OK|", a POST of the game's tape to a replay address built with the same value. Only a
 * failed version request reaches the player, as a message box; later failures are logged.
 */
#include "records/online_scores.h"

#include <cctype>

#include "records/score_message.h"

namespace records {

std::string VersionValueOf(std::string_view answer) {
    std::string_view rest = answer, field;
    // Five passes leave the fifth field: for "OK|a|b|c|d|e" the passes take OK, a, b, c and d, so
    // d is returned; a pass with no "|" left empties the field, and later passes keep it empty.
    for (int i = 0; i < 5; ++i) {
        const size_t bar = rest.find('|');
        if (bar == std::string_view::npos) {
            field = {};
            continue;
        }
        field = rest.substr(0, bar);
        rest.remove_prefix(bar + 1);
    }
    return std::string(field);
}

SubmitOutcome SubmitScore(platform::Platform& platform, const ScoreServer& server,
                          const std::string& playerName, int score, const std::string& addText,
                          std::string_view tape) {
    const platform::HttpAnswer version = platform.HttpGet(ScriptUrl(server, "version&prg=Quorvel"));
    // A failed request counts as an empty answer, so it fails the "OK" test just as a wrong answer
    // does.
    const std::string_view answer = version.Ok ? std::string_view(version.Body) : "";
    if (!answer.starts_with("OK")) {
        platform::Log("score service: no \"OK\" to the version request" +
                      (version.Error.empty() ? std::string() : ": " + version.Error));
        platform.MessageBox(std::string(NoConnectionMessage), "Information",
                            platform::MessageButtons::Ok, platform::MessageIcon::Information);
        return SubmitOutcome::NoConnection;
    }

    ScoreMessage message;
    message.Name = playerName;
    message.Score = score;
    message.Key = std::string(1, server.MessageKey);
    message.Version = VersionValueOf(answer);
    message.AddText = addText;
    const platform::HttpAnswer sent =
        platform.HttpGet(ScriptUrl(server, "hs&prg=Quorvel&inf=" + EncodeScoreMessage(message)));
    // Whatever the score request returns, the outcome is Sent; its answer only decides whether the
    // tape follows.
    if (!sent.Ok)
        platform::Log("score service: the score was not taken" +
                      (sent.Error.empty() ? std::string() : ": " + sent.Error));
    else if (sent.Body.starts_with("OK|") && !tape.empty())
        UploadTape(platform, server, message.Version, tape);
    return SubmitOutcome::Sent;
}

std::string ReplayUrl(const ScoreServer& server, std::string_view token) {
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and "-", "_", ".", "~" pass unchanged; every other byte becomes "%" and
        // two upper-case hex digits, so a space becomes "%20".
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 15];
        }
    }
    return "http://" + server.Host + ":" + std::to_string(server.Port) +
           "/cgi/replay?token=" + escaped;
}

bool UploadTape(platform::Platform& platform, const ScoreServer& server, std::string_view token,
                std::string_view tape) {
    if (tape.size() > MaxTapeBytes) {
        platform::Log("score service: the game's tape is too large to send");
        return false;
    }
    const platform::HttpAnswer sent = platform.HttpPost(ReplayUrl(server, token), tape);
    // When there is no transport error, the log shows the first 80 bytes of the answer instead.
    if (!sent.Ok || !sent.Body.starts_with("OK"))
        platform::Log("score service: the game's tape was not taken" +
                      (sent.Error.empty() ? ": " + sent.Body.substr(0, 80) : ": " + sent.Error));
    return sent.Ok && sent.Body.starts_with("OK");
}

void OpenWebScores(platform::Platform& platform, const ScoreServer& server) {
    platform.OpenUrl(ScriptUrl(server, "prg=Quorvel&show&type=0"));
}

}  // namespace records
