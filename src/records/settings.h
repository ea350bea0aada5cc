// The player's records: the settings, the two texts typed in the game and the high-score table,
// kept in Config.cfg as 25 encoded lines. The game object owns one Records and calls these.
#pragma once

#include <cstdint>
#include <string>

#include "records/high_scores.h"

namespace records {

// What became of Config.cfg when it was read, which decides how it may be written again.
enum class SettingsFileState : uint8_t {
    Whole,       // read as written, or missing: a save simply replaces it
    Damaged,     // partly read: the first save keeps a copy of it beside it (PATH.damaged)
    Unreadable,  // there, but it could not be read: never written over, so nothing is lost
};

struct Records {
    // Byte flags as the file knows them: a flag is on only when it is exactly 1.
    uint8_t FullScreen = 0;
    uint8_t MusicOn = 1;
    uint8_t SoundOn = 1;
    std::string AddText;     // the options screen's free text, sent with every online score
    std::string PlayerName;  // the name last typed on the final-score screen
    HighScoreTable HighScores = DefaultHighScores();
    SettingsFileState File = SettingsFileState::Whole;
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
    std::string Note;     // harmless oddities of a file that was read whole, for the log
};

// Reads the file into `records`, over the defaults already in place, and sets `records.File`. A
// damaged file never stops the reading: every line that can be read is read and the rest keep
// their values; a missing or garbled full-screen line turns full screen on. Blanks at line ends,
// CRLF or LF line ends, a missing last line end and empty lines after the last are not damage;
// they are only noted. A file that is there but cannot be read (no permission, an I/O error, not
// a regular file, far too long) is Failed, and the game then plays with the defaults.
FileResult LoadSettings(const std::string& path, Records& records);

// Writes the whole file. It replaces the old one only once it is complete on disk, so a failed
// write (reported as Failed) keeps the previous settings and high scores. An unreadable file is
// never replaced (Failed without a message: the player was told when it was read); a damaged one
// is first copied to PATH.damaged (or PATH.damaged2 .. when that holds another), and then
// `records.File` becomes Whole.
FileResult SaveSettings(const std::string& path, Records& records);

}  // namespace records
