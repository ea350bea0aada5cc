// The score message the game sends to the score service, one text in a fixed field order:
//   type=0|name=N|score=S|key=K|p=V|add=A|z=  then "0"s to a multiple of 5 bytes
// and encoded with the text codec. Both the game and the service build and read it here, so the
// two can never disagree about its layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace records {

// The one-character key that marks messages of this game; the service checks it. Both sides
// can set another one (server.cfg on the game's side, a command-line option on the service's).
inline constexpr char DefaultMessageKey = 'Q';

struct ScoreMessage {
    std::string Name;     // PlayerName, Windows-1251, as typed
    int64_t Score = 0;    // the final score
    std::string Key;      // the message key
    std::string Version;  // VersionValue: the token of the service's "version" answer
    std::string AddText;  // the options screen's free text
};

// The padded message before encoding; the names and texts go in as they are.
std::string ScoreMessageText(const ScoreMessage& message);
// The padded message encoded for the "inf" query value: only Base32Alphabet characters.
std::string EncodeScoreMessage(const ScoreMessage& message);

// Reads an "inf" value back. Refuses, with `error` saying why, anything the game cannot have
// sent: characters outside the table, a length that does not decode exactly, other fields or
// another order, a field too many (a "|" inside a name or text), a score that is not a plain
// decimal number, a padding that is not "0"s.
bool DecodeScoreMessage(std::string_view inf, ScoreMessage& message, std::string& error);

}  // namespace records
