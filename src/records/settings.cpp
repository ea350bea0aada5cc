#include "records/settings.h"

#include <vector>

#include "platform/atomic_file.h"
#include "platform/outside_file.h"
#include "platform/player_folder.h"
#include "records/text_codec.h"

namespace records {
namespace {

constexpr int LineCount = 25;
constexpr int FirstEntryLine = 6;  // entry i's name is on line 6 + 2i, its score below it
// A real file is well under a kilobyte; more than this is not a settings file.
constexpr size_t MaxFileSize = platform::MostPlayerFileBytes;

// Texts are padded with "%" to a multiple of 5 bytes, so that their encoding comes back exactly.
std::string PaddedLine(std::string text) {
    if (text.empty()) return text;
    while (text.size() % 5 != 0) text += '%';
    return EncodeText(text);
}

std::string FlagLine(uint8_t flag) { return EncodeText(flag == 1 ? "true" : "false"); }

std::string StripPadding(std::string text) {
    while (!text.empty() && text.back() == '%') text.pop_back();
    return text;
}

// The file's lines, each without its line end; lines past the end read as empty. Reading notes
// the first line that no writer of this file could have written, for the player's message.
struct Lines {
    std::vector<std::string> Text;
    int FirstGarbled = 0;  // 1-based; 0 while every line read looks right

    // Line n (1-based), decoded. A line with stray characters, or of a length that no encoded
    // "%"-padded value has (`group` characters), is still decoded, but noted.
    std::string Decoded(int n, size_t group) {
        if (n > static_cast<int>(Text.size())) return {};
        const std::string& line = Text[n - 1];
        if (!IsBase32Text(line) || line.size() % group != 0) Garbled(n);
        return DecodeText(line);
    }
    void Garbled(int n) {
        if (FirstGarbled == 0 || n < FirstGarbled) FirstGarbled = n;
    }
};

// Blanks at line ends and empty lines after the last one are what an editor leaves; they are
// dropped here and noted in `oddities`.
Lines SplitLines(const std::string& bytes, std::string& oddities) {
    Lines lines;
    bool blanks = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t kept = line.find_last_not_of(" \t") + 1;  // npos + 1 == 0: all blanks
        blanks = blanks || kept != line.size();
        line.resize(kept);
        lines.Text.push_back(std::move(line));
        start = end + 1;
    }
    int emptyAtEnd = 0;
    while (static_cast<int>(lines.Text.size()) > LineCount && lines.Text.back().empty()) {
        lines.Text.pop_back();
        ++emptyAtEnd;
    }
    if (blanks) oddities += "blanks at line ends were ignored";
    if (emptyAtEnd > 0)
        oddities += std::string(oddities.empty() ? "" : "; ") + std::to_string(emptyAtEnd) +
                    " empty line(s) after the last were ignored";
    return lines;
}

// Whether a flag line says "false". "true" is written unpadded and comes back behind a zero
// byte; anything but those two is noted.
bool IsFalse(Lines& lines, int n) {
    const std::string value = lines.Decoded(n, 1);
    if (value != "false" && value != std::string("\0true", 5)) lines.Garbled(n);
    return value == "false";
}

FileResult Failure(FileStatus status, std::string message) {
    return {status, std::move(message), {}};
}

// The first free name for a copy of the damaged file; empty when a hundred copies are there.
std::string DamagedCopyName(const std::string& path, const std::string& bytes) {
    for (int n = 1; n < 100; ++n) {
        const std::string name = path + ".damaged" + (n == 1 ? "" : std::to_string(n));
        std::string held, why;
        const platform::FileRead read = platform::ReadOutsideFile(name, MaxFileSize, held, why);
        if (read == platform::FileRead::Missing ||
            (read == platform::FileRead::Ok && held == bytes))
            return name;
    }
    return {};
}

}  // namespace

void ResetHighScores(Records& records) { records.HighScores = DefaultHighScores(); }

FileResult LoadSettings(const std::string& path, Records& records) {
    records.File = SettingsFileState::Whole;
    std::string bytes, why;
    switch (platform::ReadOutsideFile(path, MaxFileSize, bytes, why)) {
        case platform::FileRead::Ok:
            break;
        case platform::FileRead::Missing:
            return {FileStatus::Missing, {}, {}};
        case platform::FileRead::NotAFile:
        case platform::FileRead::TooLarge:
        case platform::FileRead::Failed:
            // Writing the defaults over a file the game could not read would lose the player's
            // settings and scores: the file is left as it is.
            records.File = SettingsFileState::Unreadable;
            return Failure(FileStatus::Failed,
                           "Can't read " + path + " (" + why +
                               "). The default settings are used, and nothing will be saved "
                               "over that file.");
    }

    std::string oddities;
    Lines lines = SplitLines(bytes, oddities);
    if (!IsFalse(lines, 1)) records.FullScreen = 1;
    if (IsFalse(lines, 2)) records.MusicOn = 0;
    if (IsFalse(lines, 3)) records.SoundOn = 0;
    records.AddText = StripPadding(lines.Decoded(4, 8));
    records.PlayerName = StripPadding(lines.Decoded(5, 8));
    for (int i = 0; i < HighScoreCount; ++i) {
        HighScore& entry = records.HighScores[i];
        const int line = FirstEntryLine + 2 * i;
        if (std::string name = lines.Decoded(line, 8); !name.empty())
            entry.Name = StripPadding(std::move(name));
        if (std::string score = lines.Decoded(line + 1, 8); !score.empty()) {
            entry.Score = StripPadding(std::move(score));
            if (!ScoreValue(entry.Score)) lines.Garbled(line + 1);
        }
    }

    std::string problem;
    const int lineCount = static_cast<int>(lines.Text.size());
    if (lines.FirstGarbled != 0 && lines.FirstGarbled <= lineCount)
        problem = "line " + std::to_string(lines.FirstGarbled) + " is garbled";
    else if (lineCount == 0)
        problem = "it is empty";
    else if (lineCount < LineCount)
        problem = "it ends after line " + std::to_string(lineCount);
    else if (lineCount > LineCount)
        problem = "it is longer than a settings file";
    if (problem.empty())
        return {FileStatus::Ok, {}, oddities.empty() ? "" : path + ": " + oddities};
    records.File = SettingsFileState::Damaged;
    return Failure(FileStatus::Damaged,
                   path + " is damaged (" + problem +
                       "). What could be read was kept; the rest has its default values. A copy "
                       "of the damaged file is kept beside it.");
}

FileResult SaveSettings(const std::string& path, Records& records) {
    switch (records.File) {
        case SettingsFileState::Whole:
            break;
        case SettingsFileState::Unreadable:
            return {FileStatus::Failed, {}, {}};
        case SettingsFileState::Damaged: {
            // What the game could not read of it may still matter to the player.
            std::string bytes, why, error;
            const platform::FileRead read =
                platform::ReadOutsideFile(path, MaxFileSize, bytes, why);
            const std::string copy =
                read == platform::FileRead::Ok ? DamagedCopyName(path, bytes) : std::string();
            if (read != platform::FileRead::Missing) {
                if (read != platform::FileRead::Ok)
                    error = why;
                else if (copy.empty())
                    error = "too many copies";
                else
                    platform::WriteFileAtomically(copy, bytes, error);
            }
            if (!error.empty())
                return Failure(FileStatus::Failed, "Can't keep a copy of the damaged " + path +
                                                       " (" + error + "), so it was not replaced.");
            records.File = SettingsFileState::Whole;
            break;
        }
    }
    std::string text;
    auto add = [&text](const std::string& line) { text += line + "\r\n"; };
    add(FlagLine(records.FullScreen));
    add(FlagLine(records.MusicOn));
    add(FlagLine(records.SoundOn));
    add(PaddedLine(records.AddText));
    add(PaddedLine(records.PlayerName));
    for (const HighScore& entry : records.HighScores) {
        add(PaddedLine(entry.Name));
        add(PaddedLine(entry.Score));
    }
    std::string error;
    if (!platform::WriteFileAtomically(path, text, error))
        return Failure(FileStatus::Failed, "Can't save the settings and high scores (" + error +
                                               "). The previous " + path + " was kept.");
    return {};
}

}  // namespace records
