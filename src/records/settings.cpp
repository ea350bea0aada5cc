#include "records/settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "records/atomic_file.h"
#include "records/text_codec.h"

namespace records {
namespace {

constexpr int LineCount = 25;
constexpr int FirstEntryLine = 6;  // entry i's name is on line 6 + 2i, its score below it
// A real file is well under a kilobyte; more than this is not a settings file.
constexpr size_t MaxFileSize = 64 * 1024;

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

Lines SplitLines(const std::string& bytes) {
    Lines lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.Text.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Whether a flag line says "false". "true" is written unpadded and comes back behind a zero
// byte; anything but those two is noted.
bool IsFalse(Lines& lines, int n) {
    const std::string value = lines.Decoded(n, 1);
    if (value != "false" && value != std::string("\0true", 5)) lines.Garbled(n);
    return value == "false";
}

FileResult Failure(FileStatus status, std::string message) { return {status, std::move(message)}; }

}  // namespace

void ResetHighScores(Records& records) { records.HighScores = DefaultHighScores(); }

FileResult LoadSettings(const std::string& path, Records& records) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {FileStatus::Missing, {}};
    if (ec)
        return Failure(FileStatus::Failed, "Can't read " + path + ": " + ec.message() +
                                               ". The default settings are used.");
    if (status.type() == std::filesystem::file_type::directory)
        return Failure(FileStatus::Failed,
                       "Can't read " + path + ": it is not a file. The default settings are used.");

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Failure(FileStatus::Failed, "Can't read " + path + ": " + std::strerror(errno) +
                                               ". The default settings are used.");
    std::string bytes(MaxFileSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return Failure(FileStatus::Failed, "Can't read " + path + ": " + std::strerror(errno) +
                                               ". The default settings are used.");
    bytes.resize(static_cast<size_t>(in.gcount()));
    const bool tooLong = bytes.size() > MaxFileSize;

    Lines lines = SplitLines(bytes);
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
    else if (tooLong || lineCount > LineCount)
        problem = "it is longer than a settings file";
    if (problem.empty()) return {};
    return Failure(FileStatus::Damaged,
                   path + " is damaged (" + problem +
                       "). What could be read was kept; the rest has its default values.");
}

FileResult SaveSettings(const std::string& path, const Records& records) {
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
    if (!WriteFileAtomically(path, text, error))
        return Failure(FileStatus::Failed, "Can't save the settings and high scores (" + error +
                                               "). The previous " + path + " was kept.");
    return {};
}

}  // namespace records
