// Where the player's own files live (settings and high scores, the score-service file, the
// window's place, the keys): an installed game keeps them in the player's data folder, the build's
// game and the tests in the game folder itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The player's text files (Config.cfg, keys.cfg, window.cfg) are a few kilobytes; none is read
// past this.
inline constexpr size_t MostPlayerFileBytes = 64 * 1024;

struct PlayerFolder {
    std::string Dir;       // empty: the game folder, the working directory
    bool Writable = true;  // false: nothing can be saved there this run
    std::string Problem;   // why not, to be told to the player once
};

// Where the game's read-only data is, and whether that folder is the player's too.
struct GameFolders {
    std::string Data;
    bool PlayerInData = false;
};

// `dataOption`: the folder the player named (--data), or empty. A game started in a game folder
// (one with the game's Data) plays there and keeps the player's files there, as it always did;
// so does the build's program, staged beside its data; an installed program finds its data in
// `programFolder`/../share/quorvel and never writes there.
GameFolders LocateGame(const std::string& dataOption, const std::string& programFolder,
                       const std::string& workingFolder);
// The running program's folder; empty when the system will not say.
std::string ProgramFolder();

// $XDG_DATA_HOME/quorvel when that is an absolute path, else $HOME/.local/share/quorvel; empty
// when neither can be used. Either argument may be null.
std::string DataHomeFolder(const char* xdgDataHome, const char* home);

// Creates `dir` and its parents when missing and finds out whether files can be written there;
// an existing file is never touched. When `dir` holds no Config.cfg and `gameFolder` does, that
// one is copied over once, so a player's settings and high scores follow the game into its new
// place. An empty `dir` is the game folder itself and needs nothing.
PlayerFolder PreparePlayerFolder(const std::string& dir, const std::string& gameFolder);

// A file in the player folder.
std::string PlayerFile(const PlayerFolder& folder, std::string_view name);

}  // namespace platform
