/*
 * Checks the settings file. SaveSettings writes a Records as 25 lines: three flags, the added
 * text, the player name, and a name and a score for each of the ten table entries. Each line is
 * padded with '%', encoded and ended with CRLF. LoadSettings reads the lines into a Records that
 * already holds values, keeps what it can from short or damaged files, and reports Missing,
 * Damaged or Failed with a message. A failed save must leave the old file as it was.
 */
#include "records/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "../support/temp_dir.h"
#include "records/text_codec.h"

namespace records {
namespace {

// The 25 lines of a file, decoded, as a test can inspect them.
std::vector<std::string> DecodedLines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string bytes = ReadFile(path);
    // Each line, the last included, is expected to end in CRLF; the bytes between are decoded one
    // line at a time.
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        lines.push_back(DecodeText(bytes.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

// Appends CRLF after each already encoded line, so a test can write a file whose lines it chose
// itself.
std::string FileOf(const std::vector<std::string>& encodedLines) {
    std::string text;
    for (const std::string& line : encodedLines) text += line + "\r\n";
    return text;
}

class SettingsFile : public ::testing::Test {
protected:
    TempDir dir;
    const std::string path = dir / "Config.cfg";
};

TEST_F(SettingsFile, WritesTwentyFiveEncodedLinesWithTheirPadding) {
    Records r;
    r.FullScreen = 1;
    r.MusicOn = 0;
    r.SoundOn = 2;  // only exactly 1 is on
    r.AddText = "hi";
    // These texts are shorter than five bytes, so the lines below show the '%' padding and show
    // that a '%' of the name's own is kept in the file.
    r.HighScores[0] = {"Bob%", "100"};
    r.HighScores[1] = {"", "5"};
    ASSERT_EQ(SaveSettings(path, r).Status, FileStatus::Ok);

    const std::vector<std::string> lines = DecodedLines(path);
    ASSERT_EQ(lines.size(), 25u);
    // The first flag line is "true" after a NUL byte, five bytes long like "false".
    EXPECT_EQ(lines[0], std::string("\0true", 5));
    EXPECT_EQ(lines[1], "false");
    EXPECT_EQ(lines[2], "false");
    // The order is three flags, the added text, the player name, then a name and a score per
    // entry, so entry k's name is lines[5 + 2k].
    EXPECT_EQ(lines[3], "hi%%%");
    EXPECT_EQ(lines[4], "");  // empty PlayerName: an empty line
    EXPECT_EQ(lines[5], "Bob%%");
    EXPECT_EQ(lines[6], "100%%");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[24], "100%%");  // entry 10 keeps its default score
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SettingsFile, RoundTripsNamesOfEveryLength) {
    // Lengths 0 to 10 with a last byte of 'x' or '%' cover names with and without a trailing '%'
    // of their own.
    for (size_t length = 0; length <= 10; ++length) {
        for (char last : {'x', '%'}) {
            std::string name(length, '\xC9');  // Cyrillic "Й" in Windows-1251
            if (length > 0) name.back() = last;
            Records written;
            written.PlayerName = name;
            written.AddText = name;
            written.HighScores[3].Name = name;
            ASSERT_EQ(SaveSettings(path, written).Status, FileStatus::Ok);

            Records read;
            ASSERT_EQ(LoadSettings(path, read).Status, FileStatus::Ok) << length;
            // Padding "%" cannot be told from the name's own, so those go too (Bob% reads as Bob).
            std::string expected = name;
            while (!expected.empty() && expected.back() == '%') expected.pop_back();
            EXPECT_EQ(read.PlayerName, expected) << length;
            EXPECT_EQ(read.AddText, expected) << length;
            // An empty table name is not written and keeps the default.
            EXPECT_EQ(read.HighScores[3].Name, length == 0 ? "Anonymous" : expected);
            EXPECT_EQ(read.HighScores[3].Score, "6100");
        }
    }
}

TEST_F(SettingsFile, RoundTripsFlagsAndTable) {
    Records written;
    // Entry 9 gets a negative score, which comes back as written; the unset entries and flags keep
    // their defaults.
    written.MusicOn = 0;
    written.HighScores[0] = {"Alice", "123456"};
    written.HighScores[9] = {"Z", "-7"};
    ASSERT_EQ(SaveSettings(path, written).Status, FileStatus::Ok);

    Records read;
    ASSERT_EQ(LoadSettings(path, read).Status, FileStatus::Ok);
    EXPECT_EQ(read.FullScreen, 0);
    EXPECT_EQ(read.MusicOn, 0);
    EXPECT_EQ(read.SoundOn, 1);
    EXPECT_EQ(read.HighScores[0].Name, "Alice");
    EXPECT_EQ(read.HighScores[0].Score, "123456");
    EXPECT_EQ(read.HighScores[9].Score, "-7");
    EXPECT_EQ(read.HighScores[5].Score, "4100");
}

TEST_F(SettingsFile, MissingFileKeepsTheDefaults) {
    Records r;
    // A missing file is reported as Missing with no message and leaves every field of r untouched.
    const FileResult result = LoadSettings(path, r);
    EXPECT_EQ(result.Status, FileStatus::Missing);
    EXPECT_EQ(result.Message, "");
    EXPECT_EQ(r.FullScreen, 0);
    EXPECT_EQ(r.HighScores[0].Score, "9100");
}

TEST_F(SettingsFile, ShortFileReadsWhatIsThere) {
    WriteFile(path, FileOf({EncodeText("false"), EncodeText("false"), EncodeText("true"),
                            EncodeText("abcde"), EncodeText("Name%"), EncodeText("Eve%%")}));
    Records r;
    r.PlayerName = "old";
    const FileResult result = LoadSettings(path, r);
    EXPECT_EQ(result.Status, FileStatus::Damaged);
    EXPECT_NE(result.Message.find("ends after line 6"), std::string::npos) << result.Message;
    EXPECT_EQ(r.FullScreen, 0);
    EXPECT_EQ(r.MusicOn, 0);
    EXPECT_EQ(r.SoundOn, 1);
    EXPECT_EQ(r.AddText, "abcde");
    // The old PlayerName is replaced, while entry 0's score and all later entries keep what r held
    // before.
    EXPECT_EQ(r.PlayerName, "Name");
    EXPECT_EQ(r.HighScores[0].Name, "Eve");
    EXPECT_EQ(r.HighScores[0].Score, "9100");
    EXPECT_EQ(r.HighScores[1].Name, "Anonymous");
}

TEST_F(SettingsFile, GarbledOrMissingFullScreenLineTurnsFullScreenOn) {
    // A first line that is empty, not base32, or "False" in the wrong case turns full screen on,
    // and the next line still sets music, so reading goes on past a bad line.
    for (std::string first : {std::string(""), std::string("not base32!"), EncodeText("False")}) {
        WriteFile(path, FileOf({first, EncodeText("true"), EncodeText("true")}));
        Records r;
        const FileResult result = LoadSettings(path, r);
        EXPECT_EQ(result.Status, FileStatus::Damaged);
        EXPECT_EQ(r.FullScreen, 1) << first;
        EXPECT_EQ(r.MusicOn, 1);
    }
    // An empty file is reported as empty and also turns full screen on.
    WriteFile(path, "");
    Records r;
    EXPECT_NE(LoadSettings(path, r).Message.find("is empty"), std::string::npos);
    EXPECT_EQ(r.FullScreen, 1);
}

TEST_F(SettingsFile, BinaryGarbageNeverStopsTheReading) {
    std::string garbage;
    // (i * 7919) % 256 runs through every byte value because 7919 is odd, so CR and LF appear
    // among the garbage.
    for (int i = 0; i < 60000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    WriteFile(path, garbage);
    Records r;
    const FileResult result = LoadSettings(path, r);
    EXPECT_EQ(result.Status, FileStatus::Damaged);
    EXPECT_FALSE(result.Message.empty());
    // Far more than a settings file holds is not read at all, and never written over.
    WriteFile(path, garbage + garbage);
    EXPECT_EQ(LoadSettings(path, r).Status, FileStatus::Failed);
    EXPECT_EQ(r.File, SettingsFileState::Unreadable);
    EXPECT_EQ(SaveSettings(path, r).Status, FileStatus::Failed);
    EXPECT_EQ(ReadFile(path), garbage + garbage);
}

TEST_F(SettingsFile, DamagedScoreTextIsKeptAndReported) {
    Records written;
    written.HighScores[2].Score = "12a";
    ASSERT_EQ(SaveSettings(path, written).Status, FileStatus::Ok);
    Records read;
    const FileResult result = LoadSettings(path, read);
    EXPECT_EQ(result.Status, FileStatus::Damaged);
    EXPECT_NE(result.Message.find("line 11"), std::string::npos) << result.Message;
    EXPECT_EQ(read.HighScores[2].Score, "12a");
}

TEST_F(SettingsFile, DirectoryInPlaceOfTheFileIsAFailureNotACrash) {
    // A directory at the settings path makes loading fail without a crash, and the defaults stay.
    std::filesystem::create_directory(path);
    Records r;
    const FileResult result = LoadSettings(path, r);
    EXPECT_EQ(result.Status, FileStatus::Failed);
    EXPECT_EQ(r.HighScores[0].Score, "9100");
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
    Records old;
    old.HighScores[0] = {"Keeper", "99999"};
    ASSERT_EQ(SaveSettings(path, old).Status, FileStatus::Ok);
    const std::string before = ReadFile(path);

    // No file may grow past 10 bytes, as on a full disk (a limit that holds root too).
    signal(SIGXFSZ, SIG_IGN);
    rlimit room{};
    getrlimit(RLIMIT_FSIZE, &room);
    rlimit full = room;
    full.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    Records changed;
    const FileResult result = SaveSettings(path, changed);
    setrlimit(RLIMIT_FSIZE, &room);
    EXPECT_EQ(result.Status, FileStatus::Failed);
    EXPECT_NE(result.Message.find("previous"), std::string::npos) << result.Message;
    EXPECT_EQ(ReadFile(path), before);
    // The folder must hold only the settings file, so nothing written during the failed save is
    // left behind.
    int files = 0;  // nothing left behind
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        ++files;
    EXPECT_EQ(files, 1);

    // Once the disk has room again the next save goes through.
    EXPECT_EQ(SaveSettings(path, changed).Status, FileStatus::Ok);
    Records read;
    LoadSettings(path, read);
    EXPECT_EQ(read.HighScores[0].Name, "Anonymous");
}

TEST_F(SettingsFile, ResetRestoresTheDefaultTable) {
    Records r;
    r.HighScores[4] = {"X", "1"};
    r.PlayerName = "kept";
    // Only the table is reset: entry i gets Anonymous and 9100 - 1000 * i, from 9100 down to 100,
    // while the player name stays.
    ResetHighScores(r);
    for (int i = 0; i < HighScoreCount; ++i) {
        EXPECT_EQ(r.HighScores[i].Name, "Anonymous");
        EXPECT_EQ(r.HighScores[i].Score, std::to_string(9100 - 1000 * i));
    }
    EXPECT_EQ(r.PlayerName, "kept");
}

}  // namespace
}  // namespace records
