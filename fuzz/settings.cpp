// The settings file (Config.cfg): whatever the file holds, reading it never fails, and what was
// read is written back and read again the same; the file is the only memory the records have.
#include "records/settings.h"

#include <filesystem>

#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::Scratch().File("Config.cfg");
    fuzzing::WriteFile(path, data, size);

    records::Records loaded;
    const records::FileResult read = records::LoadSettings(path, loaded);
    // Far more than a settings file holds is not read at all, and never written over.
    if (size > 64 * 1024) {
        FUZZ_CHECK(read.Status == records::FileStatus::Failed);
        FUZZ_CHECK(records::SaveSettings(path, loaded).Message.empty());
        return 0;
    }
    FUZZ_CHECK(read.Status == records::FileStatus::Ok ||
               read.Status == records::FileStatus::Damaged);
    FUZZ_CHECK((read.Status == records::FileStatus::Ok) == read.Message.empty());

    FUZZ_CHECK(records::SaveSettings(path, loaded).Status == records::FileStatus::Ok);
    std::filesystem::remove(path + ".damaged");  // the copy a damaged file leaves beside it
    records::Records again;
    const records::FileResult reread = records::LoadSettings(path, again);
    // Only a score that is not a number (kept as read) still reads as damage.
    bool numbers = true;
    for (const records::HighScore& entry : loaded.HighScores)
        numbers = numbers && (entry.Score.empty() || records::ScoreValue(entry.Score));
    FUZZ_CHECK(reread.Status == (numbers ? records::FileStatus::Ok : records::FileStatus::Damaged));
    FUZZ_CHECK(again.FullScreen == loaded.FullScreen);
    FUZZ_CHECK(again.MusicOn == loaded.MusicOn);
    FUZZ_CHECK(again.SoundOn == loaded.SoundOn);
    FUZZ_CHECK(again.AddText == loaded.AddText);
    FUZZ_CHECK(again.PlayerName == loaded.PlayerName);
    // An empty name or score is written as an empty line, which keeps the default on reading.
    const records::HighScoreTable defaults = records::DefaultHighScores();
    for (int i = 0; i < records::HighScoreCount; ++i) {
        const records::HighScore& was = loaded.HighScores[i];
        const records::HighScore& is = again.HighScores[i];
        FUZZ_CHECK(is.Name == (was.Name.empty() ? defaults[i].Name : was.Name));
        FUZZ_CHECK(is.Score == (was.Score.empty() ? defaults[i].Score : was.Score));
    }
    return 0;
}
