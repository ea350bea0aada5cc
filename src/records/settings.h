// The player's records: the settings, the two texts typed in the game and the high-score table,
// kept in Config.cfg as 25 encoded lines. The game object owns one Records and calls these.
#pragma once

#include <cstdint>
#include <string>

#include "records/high_scores.h"

namespace records {

struct Records {
    // Byte flags as the file knows them: a flag is on only when it is exactly 1.
    uint8_t FullScreen = 0;
    uint8_t MusicOn = 1;
    uint8_t SoundOn = 1;
    std::string AddText;     // the options screen's free text, sent with every online score
    std::string PlayerName;  // the name last typed on the final-score screen
    HighScoreTable HighScores = DefaultHighScores();
};

void ResetHighScores(Records& records);

enum class FileStatus : uint8_t {
    Ok,
    Missing,  // no file: the defaults stay, nothing to tell the player
    Damaged,  // read as far as it made sense; Message says so
    Failed,   // could not be read or written at all; Message says why
};

struct FileResult {
    FileStatus Status = FileStatus::Ok;
    std::string Message;  // for a message box, when not empty
};

// Reads the file into `records`, over the defaults already in place. A damaged file never stops
// the reading: every line that can be read is read and the rest keep their values; a missing or
// garbled full-screen line turns full screen on.
FileResult LoadSettings(const std::string& path, Records& records);

// Writes the whole file. It replaces the old one only once it is complete on disk, so a failed
// write (reported as Failed) keeps the previous settings and high scores.
FileResult SaveSettings(const std::string& path, const Records& records);

}  // namespace records
