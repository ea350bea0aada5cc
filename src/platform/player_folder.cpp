#include "platform/player_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/outside_file.h"
#include "platform/platform.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Its pictures, or its houses when the pictures are what is missing (the game says so then).
bool IsGameFolder(const fs::path& folder) {
    std::error_code error;
    return fs::exists(folder / "Data" / "data.oil", error) ||
           fs::exists(folder / "Data" / "level1.vmap", error);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

GameFolders LocateGame(const std::string& dataOption, const std::string& programFolder,
                       const std::string& workingFolder) {
    if (!dataOption.empty()) return {dataOption, false};
    const fs::path program(programFolder);
    const fs::path installed = program.parent_path() / "share" / "quorvel";
    if (!workingFolder.empty() && IsGameFolder(workingFolder) &&
        !SameFolder(workingFolder, installed))
        return {workingFolder, true};
    if (IsGameFolder(program)) return {programFolder, true};
    return {installed.string(), false};
}

std::string ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

std::string DataHomeFolder(const char* xdgDataHome, const char* home) {
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "quorvel").string();
    if (home && home[0] == '/') return (fs::path(home) / ".local/share/quorvel").string();
    return {};
}

PlayerFolder PreparePlayerFolder(const std::string& dir, const std::string& gameFolder) {
    PlayerFolder folder;
    folder.Dir = dir;
    if (dir.empty()) return folder;
    std::error_code error;
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir)) {
        folder.Writable = false;
        folder.Problem = "Cannot create the folder " + dir + " for the settings and high scores" +
                         (error ? " (" + error.message() + ")" : std::string()) +
                         ". The game plays on, but nothing will be saved.";
        return folder;
    }
    // Permission bits do not tell it all (read-only mounts, root): only writing does. Under a
    // fresh name, so nothing planted in the folder is written through.
    std::string probe = (fs::path(dir) / ".quorvel-probe.XXXXXX").string();
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    folder.Writable = fd >= 0 && ::write(fd, "q", 1) == 1;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    if (!folder.Writable) {
        folder.Problem = "Cannot write in the folder " + dir +
                         ". The game plays on, but nothing will be saved, and what is stored there "
                         "stays as it is.";
        return folder;
    }
    const fs::path mine = fs::path(dir) / "Config.cfg";
    const fs::path theirs = fs::path(gameFolder) / "Config.cfg";
    if (!gameFolder.empty() && !fs::exists(mine, error) && fs::is_regular_file(theirs, error)) {
        // Read as any outside file and written as the game writes its own, so a copy cut short
        // never passes for the settings.
        std::string bytes, why;
        if (ReadOutsideFile(theirs.string(), MostPlayerFileBytes, bytes, why) == FileRead::Ok &&
            !WriteFileAtomically(mine.string(), bytes, why))
            Log(why);
    }
    return folder;
}

std::string PlayerFile(const PlayerFolder& folder, std::string_view name) {
    if (folder.Dir.empty()) return std::string(name);
    return (fs::path(folder.Dir) / name).string();
}

}  // namespace platform
