// Config.cfg when writing it goes wrong: the place cannot be written, the disk is full, or the
// program is killed in the middle of a write. The player's settings and high scores on disk are
// always either the old file or the new one, whole; a failed write is told once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <random>

#include "fault_support.h"
#include "records/settings.h"

namespace faults {
namespace {

// Records unlike the defaults, so that a file of them is told apart from a default one.
records::Records Recognisable(const std::string& name) {
    records::Records r;
    r.MusicOn = 0;
    r.PlayerName = name;
    r.AddText = "text of " + name;
    for (int i = 0; i < records::HighScoreCount; ++i) {
        r.HighScores[size_t(i)].Name = name + std::to_string(i);
        r.HighScores[size_t(i)].Score = std::to_string(100000 - i * 7);
    }
    return r;
}

// The game on the headless back-end over a Config.cfg of its own; a signal ends it, which
// writes Config.cfg on the way out. `limit` of `resource` holds while it does.
void PlayAndEnd(std::vector<std::string>& messages, int resource, rlim_t limit) {
    app::HeadlessGame game(1);
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.Form.Records.PlayerName, "Old");  // the old file was read
    ToMainMenu(game);
    game.Form.Records.PlayerName = "New";  // a change that closing would save
    platform::Event term;
    term.Kind = platform::Event::Type::Terminate;
    game.Platform.Inject(term);
    rlimit old{};
    getrlimit(resource, &old);
    rlimit lowered = old;
    lowered.rlim_cur = limit;
    ASSERT_EQ(setrlimit(resource, &lowered), 0);
    const bool running = game.Frame();
    setrlimit(resource, &old);
    EXPECT_FALSE(running);
    EXPECT_TRUE(game.Form.Closed);
    for (const auto& message : game.Platform.Messages) messages.push_back(message.Text);
}

TEST(ConfigFaults, AWriteThatCannotHappenKeepsTheOldFileAndIsToldOnce) {
    // Limits that hold root too: no file may be opened (the new file is written beside the old
    // one first, so it cannot even be made), or none may grow past 10 bytes (as on a full disk).
    signal(SIGXFSZ, SIG_IGN);
    const struct {
        const char* Case;
        int Resource;
        rlim_t Limit;
    } cases[] = {
        {"unwritable", RLIMIT_NOFILE, 3},
        {"disk full", RLIMIT_FSIZE, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FaultDir dir;
        records::Records old = Recognisable("Old");
        ASSERT_EQ(records::SaveSettings("Config.cfg", old).Status, records::FileStatus::Ok);
        const std::string before = dir.Read("Config.cfg");

        std::vector<std::string> messages;
        PlayAndEnd(messages, c.Resource, c.Limit);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Can't save the settings"), std::string::npos) << messages[0];
        EXPECT_EQ(dir.Read("Config.cfg"), before);
    }
}

// A child process writes the file again and again, alternating two contents, until it is
// killed without warning at a random moment; what is left on disk is one of the two, whole.
TEST(ConfigFaults, AKillInTheMiddleOfAWriteLeavesTheOldOrTheNewFile) {
    FaultDir dir;
    records::Records a = Recognisable("Alpha"), b = Recognisable("Bravo");
    ASSERT_EQ(records::SaveSettings("Config.cfg", a).Status, records::FileStatus::Ok);
    const std::string fileA = dir.Read("Config.cfg");
    ASSERT_EQ(records::SaveSettings("Config.cfg", b).Status, records::FileStatus::Ok);
    const std::string fileB = dir.Read("Config.cfg");

    std::mt19937 random(20240611);
    for (int round = 0; round < 40; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (uint64_t i = 0;; ++i) records::SaveSettings("Config.cfg", i % 2 ? b : a);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string left = dir.Read("Config.cfg");
        ASSERT_TRUE(left == fileA || left == fileB) << "round " << round;
        records::Records read;
        EXPECT_EQ(records::LoadSettings("Config.cfg", read).Status, records::FileStatus::Ok);
    }
}

}  // namespace
}  // namespace faults
