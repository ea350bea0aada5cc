// Runs a program as a player or a maintainer runs it from a shell, and takes what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "temp_dir.h"

namespace testsupport {

struct Outcome {
    int Status = -1;  // the exit status; -1 when the command did not run or did not exit
    std::string Out;  // standard output, with standard error too when Together
    std::string Err;  // standard error when Apart
};

// Together: both streams in Out, in the order they were written. Apart: standard error in Err,
// through a file of the test's own, so tests running side by side never read each other's.
enum class Streams { Together, Apart };

inline Outcome Execute(const std::string& command, Streams streams = Streams::Together) {
    const bool apart = streams == Streams::Apart;
    TempDir scratch;
    const std::string err = scratch / "stderr";
    Outcome run;
    FILE* pipe = popen((command + (apart ? " 2>" + err : std::string(" 2>&1"))).c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (apart) run.Err = ReadFile(err);
    return run;
}

// A program the build made, by its path under the build folder.
inline std::string Built(const std::string& path) {
    return std::string(QUORVEL_BINARY_DIR) + "/" + path;
}

}  // namespace testsupport
