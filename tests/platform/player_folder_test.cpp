// Where the player's files go: the data folder's rules, finding the game, and preparing the
// player folder (created, checked, the old game folder's Config.cfg copied once).
#include "platform/player_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(PlayerFolder, TheBuildKeepsItsFilesBesideTheProgramAndAnInstallReadsShare) {
    TempDir root;
    fs::create_directories(root / "build/game/Data");
    WriteFile(root / "build/game/Data/data.oil", "oil");
    fs::create_directories(root / "prefix/bin");

    const GameFolders build = LocateGame("", root / "build/game");
    EXPECT_EQ(build.Data, root / "build/game");
    EXPECT_TRUE(build.PlayerInData);

    const GameFolders installed = LocateGame("", root / "prefix/bin");
    EXPECT_EQ(installed.Data, root / "prefix/share/quorvel");
    EXPECT_FALSE(installed.PlayerInData);

    // A folder named on the command line is data only, even the build's own.
    const GameFolders named = LocateGame(root / "build/game", root / "prefix/bin");
    EXPECT_EQ(named.Data, root / "build/game");
    EXPECT_FALSE(named.PlayerInData);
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

TEST(PlayerFolder, AFolderThatCannotBeMadeOrWrittenIsSaidAndNothingIsTouched) {
    TempDir root;
    WriteFile(root / "file", "in the way");
    const PlayerFolder blocked = PreparePlayerFolder(root / "file/quorvel", root.Path.string());
    EXPECT_FALSE(blocked.Writable);
    EXPECT_NE(blocked.Problem.find(root / "file/quorvel"), std::string::npos);
    EXPECT_EQ(ReadFile(root / "file"), "in the way");

    // Permission bits stop everyone but root.
    if (geteuid() == 0) GTEST_SKIP() << "root writes in a read-only folder";
    fs::create_directory(root / "locked");
    WriteFile(root / "locked/Config.cfg", "stored");
    chmod((root / "locked").c_str(), 0555);
    const PlayerFolder locked = PreparePlayerFolder(root / "locked", root.Path.string());
    chmod((root / "locked").c_str(), 0755);
    EXPECT_FALSE(locked.Writable);
    EXPECT_NE(locked.Problem, "");
    EXPECT_EQ(ReadFile(root / "locked/Config.cfg"), "stored");
}

}  // namespace
}  // namespace platform
