// The player's files and the game's outside files when they are not what the game wrote: a
// Config.cfg that cannot be read or is damaged, links planted where the game writes, and FIFOs
// or devices in place of any file it reads. Nothing of the player's is lost, and nothing hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/startup.h"
#include "fault_support.h"
#include "promo/share_screen.h"
#include "records/links.h"
#include "records/score_server.h"
#include "records/settings.h"
#include "world/level_file.h"

namespace faults {
namespace {

// Records unlike the defaults, so that a file of them is told apart from a default one.
records::Records Recognisable() {
    records::Records r;
    r.MusicOn = 0;
    r.PlayerName = "Keeper";
    for (int i = 0; i < records::HighScoreCount; ++i)
        r.HighScores[size_t(i)] = {"Keeper" + std::to_string(i), std::to_string(90000 - i)};
    return r;
}

// Starts the game over the directory's Config.cfg, goes to the main menu, and ends it as the
// window's closing would (which saves Config.cfg). Returns the message boxes it showed.
std::vector<std::string> PlayAndEnd() {
    app::HeadlessGame game(1);
    EXPECT_TRUE(game.Start());
    ToMainMenu(game);
    platform::Event term;
    term.Kind = platform::Event::Type::Terminate;
    game.Platform.Inject(term);
    EXPECT_FALSE(game.Frame());
    EXPECT_TRUE(game.Form.Closed);
    std::vector<std::string> messages;
    for (const auto& message : game.Platform.Messages) messages.push_back(message.Text);
    return messages;
}

// A Config.cfg the game may not read (no read permission) is never written over. As root the
// permission would not stop the reading, so the game then runs in a child that is not root.
TEST(PlayerFiles, AnUnreadableConfigIsToldOnceAndKeptAsItWas) {
    FaultDir dir;
    std::string error;
    records::Records keeper = Recognisable();
    ASSERT_EQ(records::SaveSettings("Config.cfg", keeper).Status, records::FileStatus::Ok);
    const std::string before = dir.Read("Config.cfg");
    ASSERT_EQ(chmod("Config.cfg", 0200), 0);
    ASSERT_EQ(chmod(dir.Path.c_str(), 0777), 0);  // the game may still write beside it
    if (geteuid() == 0) dir.CopyBuiltFiles();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::vector<std::string> messages = PlayAndEnd();
        const bool toldOnce = messages.size() == 1 &&
                              messages[0].find("Can't read Config.cfg") != std::string::npos &&
                              messages[0].find("nothing will be saved") != std::string::npos;
        _exit(toldOnce ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not told exactly once; 3: cannot leave root";
    chmod("Config.cfg", 0600);
    EXPECT_EQ(dir.Read("Config.cfg"), before);
}

// A damaged file is read as far as it goes, the player is told, and the first save keeps a copy
// of it; what an editor leaves (blanks, LF line ends, no last line end) is no damage at all.
TEST(PlayerFiles, ADamagedConfigIsCopiedBeforeItIsReplacedAndHarmlessEditsAreNoDamage) {
    records::Records keeper = Recognisable();
    std::string whole;
    {
        FaultDir scratch;
        ASSERT_EQ(records::SaveSettings("Config.cfg", keeper).Status, records::FileStatus::Ok);
        whole = scratch.Read("Config.cfg");
    }
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const struct {
        const char* Case;
        std::string Bytes;
        bool Damaged;
    } cases[] = {
        {"blanks at line ends", replaced("\r\n", " \t\r\n"), false},
        {"LF line ends", replaced("\r\n", "\n"), false},
        {"no last line end", whole.substr(0, whole.size() - 2), false},
        {"empty lines after the last", whole + "\r\n\r\n", false},
        {"a garbled line",
         whole.substr(0, whole.find('\n') + 1) + "!" + whole.substr(whole.find('\n') + 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FaultDir dir;
        dir.Write("Config.cfg", c.Bytes);
        const std::vector<std::string> messages = PlayAndEnd();
        EXPECT_EQ(messages.size(), c.Damaged ? 1u : 0u);
        EXPECT_EQ(fs::exists(fs::path(dir.Path) / "Config.cfg.damaged"), c.Damaged);
        if (c.Damaged) {
            EXPECT_EQ(dir.Read("Config.cfg.damaged"), c.Bytes);
        }
        records::Records read;
        EXPECT_EQ(records::LoadSettings("Config.cfg", read).Status, records::FileStatus::Ok);
        EXPECT_EQ(read.HighScores[0].Name, "Keeper0");
    }
}

// Links planted where the game writes: the temporary file's old fixed name, and Config.cfg
// itself. Their targets stay untouched and Config.cfg becomes a file of its own.
TEST(PlayerFiles, SavingNeverWritesThroughAPlantedLink) {
    FaultDir dir;
    const fs::path victim = fs::path(dir.Path) / "victim";
    dir.Write("victim", "precious");
    for (const char* planted : {"Config.cfg.tmp", "Config.cfg"}) {
        SCOPED_TRACE(planted);
        fs::remove(fs::path(dir.Path) / planted);
        fs::create_symlink(victim, fs::path(dir.Path) / planted);
        records::Records r = Recognisable();
        ASSERT_EQ(records::SaveSettings("Config.cfg", r).Status, records::FileStatus::Ok);
        EXPECT_EQ(dir.Read("victim"), "precious");
        EXPECT_FALSE(fs::is_symlink(fs::path(dir.Path) / "Config.cfg"));
    }
    for (const auto& entry : fs::directory_iterator(dir.Path)) {  // no temporary file left
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("Config.cfg.", 0) != 0 || name == "Config.cfg.tmp") << name;
    }
}

// A FIFO (no writer ever comes) or /dev/zero (never ends) in place of each file the game reads
// from outside: every reader gives up at once with its usual outcome.
TEST(PlayerFiles, FifosAndDevicesInPlaceOfFilesNeitherHangNorFillMemory) {
    for (const char* kind : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(kind);
        FaultDir dir({"wdata", "moregames.url"});
        fs::create_directories(fs::path(dir.Path) / "wdata");
        for (const char* name :
             {"Config.cfg", "server.cfg", "wdata/config.ini", "moregames.url", "house.vmap"}) {
            const fs::path path = fs::path(dir.Path) / name;
            if (std::string(kind) == "fifo")
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << name;
            else
                fs::create_symlink(kind, path);
        }
        records::Records settings;
        EXPECT_EQ(records::LoadSettings("Config.cfg", settings).Status,
                  records::FileStatus::Failed);
        std::string warning;
        EXPECT_EQ(records::LoadScoreServer("server.cfg", warning).Host,
                  records::ScoreServer().Host);
        EXPECT_NE(warning.find("not a regular file"), std::string::npos) << warning;
        EXPECT_FALSE(records::ReadLinkFile("moregames.url"));
        auto house = std::make_unique<world::THouse>();
        std::string error;
        EXPECT_FALSE(world::ReadLevelFile("house.vmap", *house, error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        app::HeadlessGame game(1);
        ASSERT_TRUE(game.Start());  // Config.cfg and the exit page's description
        app::FinishStartup(game.Form);
        ASSERT_TRUE(game.Form.Share);
        EXPECT_FALSE(game.Form.Share->Enabled);
    }
}

}  // namespace
}  // namespace faults
