/*
 * Builds the score message as one "|"-separated text, pads it with "0" to a multiple of 5 bytes
 * and encodes it with the text codec. DecodeScoreMessage reverses this and checks each field
 * against FieldNames, in the same order ScoreMessageText writes them, before anything is stored in
 * the caller's message.
 */
#include "records/score_message.h"

#include <array>

#include "records/text_codec.h"

namespace records {
namespace {

constexpr std::array<std::string_view, 7> FieldNames = {
    "type=", "name=", "score=", "key=", "p=", "add=", "z="};

}  // namespace

std::string ScoreMessageText(const ScoreMessage& message) {
    // Example: a 37-byte text gets three "0"s and becomes 40 bytes, eight whole 5-byte groups.
    std::string text = "type=0|name=" + message.Name + "|score=" + std::to_string(message.Score) +
                       "|key=" + message.Key + "|p=" + message.Version + "|add=" + message.AddText +
                       "|z=";
    while (text.size() % 5 != 0) text += '0';
    return text;
}

std::string EncodeScoreMessage(const ScoreMessage& message) {
    return EncodeText(ScoreMessageText(message));
}

bool DecodeScoreMessage(std::string_view inf, ScoreMessage& message, std::string& error) {
    // A whole number of 5-byte groups is 8 characters each; anything else was not made by
    // EncodeScoreMessage and would decode with stray bytes.
    if (inf.empty() || !IsBase32Text(inf) || inf.size() % 8 != 0) {
        error = "not an encoded score message";
        return false;
    }
    const std::string text = DecodeText(inf);

    // The views point into text, which lives until the function returns; they are copied into
    // message only after every check has passed.
    std::array<std::string_view, FieldNames.size()> values;
    std::string_view rest = text;
    for (size_t i = 0; i < FieldNames.size(); ++i) {
        const size_t bar = rest.find('|');
        std::string_view field = rest.substr(0, bar);
        // Only the seventh field may run to the end of the text; each earlier one must end at a
        // "|".
        if (i + 1 == FieldNames.size() && bar != std::string_view::npos) {
            error = "too many fields";
            return false;
        }
        if (i + 1 < FieldNames.size() && bar == std::string_view::npos) {
            error = "too few fields";
            return false;
        }
        if (!field.starts_with(FieldNames[i])) {
            error = "field " + std::to_string(i + 1) + " is not \"" +
                    std::string(FieldNames[i].substr(0, FieldNames[i].size() - 1)) + "\"";
            return false;
        }
        values[i] = field.substr(FieldNames[i].size());
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }

    // ScoreMessageText only ever writes type 0.
    if (values[0] != "0") {
        error = "type is not 0";
        return false;
    }
    const std::string_view score = values[2];
    // No sign and no leading zeros: exactly the text std::to_string gave the game.
    if (score.empty() || score.size() > 18 || (score.size() > 1 && score[0] == '0') ||
        score.find_first_not_of("0123456789") != std::string_view::npos) {
        error = "score is not a whole number";
        return false;
    }
    // At most four "0"s, since five would already have made a whole group.
    if (values[6].size() > 4 || values[6].find_first_not_of('0') != std::string_view::npos) {
        error = "padding is not zeros";
        return false;
    }

    message.Name = values[1];
    // The score has at most 18 digits, so std::stoll cannot overflow.
    message.Score = std::stoll(std::string(score));
    message.Key = values[3];
    message.Version = values[4];
    message.AddText = values[5];
    return true;
}

}  // namespace records
