// Where the player's files go: the data folder's rules, finding the game, and preparing the
// player folder (created, checked, the old game folder's Config.cfg copied once).
#include "platform/player_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(PlayerFolder, FollowsTheDataHomeRules) {
    struct Case {
        const char* Xdg;
        const char* Home;
        std::string Expected;
    } cases[] = {
        {"/x/data", "/home/p", "/x/data/quorvel"},
        {nullptr, "/home/p", "/home/p/.local/share/quorvel"},
        {"", "/home/p", "/home/p/.local/share/quorvel"},
        {"relative/data", "/home/p", "/home/p/.local/share/quorvel"},  // ignored, as the rules say
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataHomeFolder(c.Xdg, c.Home), c.Expected)
            << (c.Xdg ? c.Xdg : "null") << " " << (c.Home ? c.Home : "null");
}

TEST(PlayerFolder, GameFoldersKeepTheirFilesAndAnInstallReadsShare) {
    TempDir root;
    for (const char* file : {"build/game/Data/data.oil", "copy/Data/level1.vmap",
                             "prefix/share/quorvel/Data/data.oil"}) {
        fs::create_directories(fs::path(root / file).parent_path());
        WriteFile(root / file, "data");
    }
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "home");
    struct Case {
        std::string Option, Program, Working;
        std::string Data;
        bool PlayerInData;
    } cases[] = {
        // The build's program, from anywhere.
        {"", root / "build/game", root / "home", root / "build/game", true},
        // Started in a game folder (its pictures may be what is missing).
        {"", root / "build/game", root / "copy", root / "copy", true},
        {"", root / "prefix/bin", root / "copy", root / "copy", true},
        // Installed: from anywhere, even from its own data folder.
        {"", root / "prefix/bin", root / "home", root / "prefix/share/quorvel", false},
        {"", root / "prefix/bin", root / "prefix/share/quorvel", root / "prefix/share/quorvel",
         false},
        // A folder named on the command line is data only, even a game folder.
        {root / "copy", root / "build/game", root / "build/game", root / "copy", false},
    };
    for (const Case& c : cases) {
        const GameFolders found = LocateGame(c.Option, c.Program, c.Working);
        EXPECT_EQ(found.Data, c.Data) << c.Program << " in " << c.Working;
        EXPECT_EQ(found.PlayerInData, c.PlayerInData) << c.Program << " in " << c.Working;
    }
}

TEST(PlayerFolder, AMissingFolderIsCreatedAndTheGameFoldersSettingsCopiedOnce) {
    TempDir root;
    fs::create_directory(root / "game");
    WriteFile(root / "game/Config.cfg", "old settings");
    const std::string dir = root / "home/.local/share/quorvel";

    const PlayerFolder first = PreparePlayerFolder(dir, root / "game");
    EXPECT_TRUE(first.Writable);
    EXPECT_EQ(first.Problem, "");
    EXPECT_EQ(ReadFile(PlayerFile(first, "Config.cfg")), "old settings");
    EXPECT_FALSE(fs::exists(dir + "/Config.cfg.tmp"));

    // The player's own settings are never overwritten by the game folder's again.
    WriteFile(dir + "/Config.cfg", "played since");
    WriteFile(root / "game/Config.cfg", "older still");
    PreparePlayerFolder(dir, root / "game");
    EXPECT_EQ(ReadFile(dir + "/Config.cfg"), "played since");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // Without one in the game folder there is nothing to copy.
    const std::string other = root / "other";
    PreparePlayerFolder(other, root / "nowhere");
    EXPECT_TRUE(fs::is_directory(other));
    EXPECT_FALSE(fs::exists(other + "/Config.cfg"));
}

TEST(PlayerFolder, AFolderThatCannotBeMadeIsSaidAndNothingIsTouched) {
    TempDir root;
    WriteFile(root / "file", "in the way");
    const PlayerFolder blocked = PreparePlayerFolder(root / "file/quorvel", root.Path.string());
    EXPECT_FALSE(blocked.Writable);
    EXPECT_NE(blocked.Problem.find(root / "file/quorvel"), std::string::npos);
    EXPECT_EQ(ReadFile(root / "file"), "in the way");
}

TEST(PlayerFolder, AReadOnlyFolderIsSaidAndWhatItHoldsIsKept) {
    TempDir root;
    fs::create_directory(root / "locked");
    WriteFile(root / "locked/Config.cfg", "stored");
    chmod(root.Path.c_str(), 0755);
    chmod((root / "locked").c_str(), 0555);
    // Permission bits stop everyone but root, so root looks at the folder as nobody, in a child.
    const bool asRoot = geteuid() == 0;
    const pid_t child = asRoot ? fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (asRoot && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const PlayerFolder locked = PreparePlayerFolder(root / "locked", root.Path.string());
        const bool said = !locked.Writable && !locked.Problem.empty();
        if (asRoot) _exit(said ? 0 : 1);
        EXPECT_TRUE(said) << locked.Problem;
    } else {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as nobody: " << status;
    }
    chmod((root / "locked").c_str(), 0755);
    EXPECT_EQ(ReadFile(root / "locked/Config.cfg"), "stored");
}

}  // namespace
}  // namespace platform
