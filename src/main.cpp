// quorvel: the game. The build's program finds its data beside it in build/game, which keeps the
// player's files too; an installed one reads ../share/quorvel and keeps the player's files in the
// player's data folder. `quorvel --replay TAPE` shows a tape of a game (see app/replay_window.h).
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/command_line.h"
#include "app/form.h"
#include "app/loop.h"
#include "app/replay_window.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "platform/player_folder.h"

namespace {

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(argc, argv);
    switch (line.What) {
        case app::CommandLine::Action::Help:
            std::fputs(app::UsageText().c_str(), stdout);
            return 0;
        case app::CommandLine::Action::Version:
            std::puts("quorvel " QUORVEL_VERSION);
            return 0;
        case app::CommandLine::Action::BadUsage:
            std::fprintf(stderr, "quorvel: %s\n\n%s", line.Error.c_str(), app::UsageText().c_str());
            return 2;
        case app::CommandLine::Action::Play:
        case app::CommandLine::Action::Replay:
            break;
    }

    const platform::GameFolders folders =
        platform::LocateGame(line.DataDir, platform::ProgramFolder(), CurrentFolder());
    // The game names its data relative to its folder.
    if (chdir(folders.Data.c_str()) != 0) {
        std::fprintf(stderr, "quorvel: cannot find the game's data in %s\n", folders.Data.c_str());
        return 1;
    }
    platform::PlayerFolder player;
    if (!folders.PlayerInData) {
        const std::string home = platform::DataHomeFolder(getenv("XDG_DATA_HOME"), getenv("HOME"));
        if (home.empty()) {
            player = {"", false,
                      "Neither XDG_DATA_HOME nor HOME is set, so there is no folder for the "
                      "settings and high scores. The game plays on, but nothing will be saved."};
        } else {
            player = platform::PreparePlayerFolder(home, ".");
        }
    }
    platform::SdlOptions options;
    options.WindowFile = platform::PlayerFile(player, "window.cfg");
    options.KeysFile = platform::PlayerFile(player, "keys.cfg");
    options.SaveFiles = player.Writable;
    std::unique_ptr<platform::Platform> platform = platform::CreateSdlPlatform(options);
    if (line.What == app::CommandLine::Action::Replay)
        return app::ReplayInWindow(*platform, line.ReplayFile);
    app::TForm1 form(*platform);
    form.Player = player;
    form.Window = line.Window;
    form.Random.Seed(static_cast<uint64_t>(std::time(nullptr)));
    form.Tapes.Keep = true;
    // Without its pictures or its window the game cannot work: the reason has been shown.
    if (!app::FormCreate(form)) return 1;
    app::FormShow(form);
    app::FormActivate(form);
    return app::RunLoop(form);
}
