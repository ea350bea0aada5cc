#include "records/online_scores.h"

#include "records/score_message.h"

namespace records {

std::string VersionValueOf(std::string_view answer) {
    std::string_view rest = answer, field;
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
                          const std::string& playerName, int score, const std::string& addText) {
    const platform::HttpAnswer version = platform.HttpGet(ScriptUrl(server, "version&prg=Quorvel"));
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
    if (!sent.Ok)
        platform::Log("score service: the score was not taken" +
                      (sent.Error.empty() ? std::string() : ": " + sent.Error));
    return SubmitOutcome::Sent;
}

void OpenWebScores(platform::Platform& platform, const ScoreServer& server) {
    platform.OpenUrl(ScriptUrl(server, "prg=Quorvel&show&type=0"));
}

}  // namespace records
