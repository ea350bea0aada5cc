// What the fault tests share: a game directory made of the built game's files with some of them
// left out or replaced, the real programs run as child processes, and the game driven to the
// main menu.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/game_dir.h"
#include "app/headless_game.h"
#include "app/screen_state.h"

extern char** environ;

namespace faults {

namespace fs = std::filesystem;

// The built game directory's files a test may take over one by one.
inline const std::vector<std::string> kBuiltFiles = {"Data/data.oil",    "Data/level1.vmap",
                                                     "Data/level2.vmap", "Data/level3.vmap",
                                                     "Data/level4.vmap", "Data/level5.vmap",
                                                     "Data/level6.vmap", "Sounds",
                                                     "fonts.conf",       "wdata",
                                                     "moregames.url"};

// A game directory of the test's own (and its working directory) holding links to the built
// game's files, except those left out.
class FaultDir : public testsupport::GameDir {
public:
    explicit FaultDir(std::initializer_list<std::string> leftOut = {}) : GameDir(false) {
        for (const std::string& name : kBuiltFiles) {
            bool skip = false;
            for (const std::string& out : leftOut) skip = skip || name == out;
            const fs::path target = fs::path(QUORVEL_GAME_DIR) / name;
            if (skip || !fs::exists(target)) continue;
            fs::create_directories((fs::path(Path) / name).parent_path());
            fs::create_symlink(target, fs::path(Path) / name);
        }
    }
    // The built files as copies of their own rather than links into the build: a game run as
    // another user may not pass through the folders the build lies in.
    void CopyBuiltFiles() const {
        std::vector<fs::path> links;
        for (const auto& entry : fs::recursive_directory_iterator(Path))
            if (entry.is_symlink()) links.push_back(entry.path());
        for (const fs::path& link : links) {
            const fs::path target = fs::read_symlink(link);
            fs::remove(link);
            fs::copy(target, link, fs::copy_options::recursive);
        }
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(fs::path(Path) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

inline std::string BuiltFile(const std::string& name) {
    std::ifstream in(fs::path(QUORVEL_GAME_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program run as a child process in a directory, with its output kept.
struct Ended {
    int ExitStatus = -1;  // -1: ended by a signal, which Output then names
    std::string Output;   // standard output and error, together
};

struct Child {
    std::vector<std::string> Args;  // Args[0]: the program
    std::string Directory;
    std::map<std::string, std::optional<std::string>> Env;  // nullopt: unset
    // Stop it with SIGTERM after this long; it must be gone within `Grace` of that.
    std::chrono::milliseconds StopAfter{0};
    std::chrono::milliseconds Grace{20000};
};

// Runs the child to its end (stopping it as `child` says) and collects its output.
inline Ended RunChild(const Child& child) {
    // The environment: ours with the child's changes.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : child.Env) {
        if (value)
            env[name] = *value;
        else
            env.erase(name);
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp, argv;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = child.Args;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string outputFile = child.Directory + "/.child-output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, child.Directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    Ended run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.Output = "cannot start " + child.Args[0];
        return run;
    }

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    bool stopped = false;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const auto now = Clock::now();
        if (child.StopAfter.count() > 0 && !stopped && now - started >= child.StopAfter) {
            kill(pid, SIGTERM);
            stopped = true;
        }
        if (now - started > child.StopAfter + child.Grace) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(outputFile, std::ios::binary);
    run.Output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (WIFEXITED(status)) run.ExitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.Output += "\n(ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    fs::remove(outputFile);
    return run;
}

// The real game, `quorvel`, in `directory`.
inline Child Quorvel(const std::string& directory) {
    Child child;
    child.Args = {std::string(QUORVEL_GAME_DIR) + "/quorvel"};
    child.Directory = directory;
    child.Env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    return child;
}

// The game on the headless back-end, started and taken from the title to the main menu.
inline void ToMainMenu(app::HeadlessGame& game) {
    game.Frame();
    game.Press(platform::vk::Space);
    game.Frame();
}

}  // namespace faults
